#pragma once
// BusyIndicator: the one long-operation service (progress texts in the status bar or
// a progress dialog, the event pump, cancelling), the nested wait state and the mouse
// pointer shape.

#include "kit/KitPointer.h"
#include "kit/KitPtrArray.h"
#include "kit/KitString.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace modelyard {

class KitWindow;
class ProgressDialog;

// The caller's side: begin(); step() in every loop, testing its own cancel flag after
// each step and stopping when it is 1; end() on every way out.
//
// Texts are formats of the program (catalogue texts, or fixed ones) whose %s
// placeholders take the values in order (see formatText); a user's text goes in as a
// value, never as the format. A formatted text is cut to 199 characters.
//
// Operations nest: begin() while a progress dialog is open ends that operation first;
// begin() during a status-bar operation (mode 0) keeps the outer one, and the inner
// end() gives it back its owner, mode, cancel flag and title.
class BusyIndicator {
public:
    static constexpr std::uint16_t maxTextLength = 199;

    static BusyIndicator& instance();
    ~BusyIndicator();
    BusyIndicator(const BusyIndicator&) = delete;
    BusyIndicator& operator=(const BusyIndicator&) = delete;

    // Disables the owner (none: nothing disabled) for the operation. Mode 0 shows the
    // title in the status bar; any other mode opens a progress dialog, whose Cancel
    // button sets the cancel flag to 1 (the flag is set to 0 here; without one there
    // is no Cancel button).
    void begin(KitWindow* owner, const KitString& title, std::uint8_t mode, std::uint8_t* cancel);
    // The progress text: the dialog's second line, or the title and the text in the
    // status bar. A null format clears it.
    void setStatus(const char* format, std::initializer_list<const char*> values = {});
    // A new title: the dialog's first line, or the status bar's title.
    void setTitle(const char* format, std::initializer_list<const char*> values = {});
    // One pass over the pending events while an operation runs; nothing otherwise.
    void step();
    void end();
    void tick() {}

    // The nested wait state: the busy pointer is on while the depth is above 0.
    void enterWait();
    void leaveWait();
    // Take the application out of its wait state around a dialog, and back; they nest.
    void suspendWait();
    void resumeWait();

    // The shape of the mouse pointer over the main and the active window; reset
    // gives the normal one.
    void setPointer(const KitPointer& shape);
    void resetPointer();
    const KitPointer& currentPointer() const { return currentPointer_; }

    bool canCancel() const { return mode_ != 0 && cancel_ != nullptr; }
    void requestCancel();
    bool isActive() const { return active_ != 0; }
    bool isWaiting() const { return waiting_ != 0; }
    std::int32_t waitDepth() const { return waitDepth_; }
    // Open while an operation with a mode other than 0 runs.
    ProgressDialog* progressDialog() const { return progress_.get(); }
    // The running operation's title; none between operations.
    const std::optional<KitString>& title() const { return title_; }

private:
    // What an inner operation keeps of the one it runs inside.
    struct Operation {
        KitWindow* owner;
        std::uint8_t mode;
        std::uint8_t* cancel;
        std::optional<KitString> title;
    };

    BusyIndicator() = default;
    void applyPointer();
    bool ownsOuterOperation(const KitWindow* window) const;
    KitString keptTitle() const { return title_.value_or(KitString()); }
    static KitString formatted(const char* format, std::initializer_list<const char*> values);

    KitWindow* owner_ = nullptr;
    std::unique_ptr<ProgressDialog> progress_;
    std::uint8_t mode_ = 0;
    std::uint8_t* cancel_ = nullptr;
    KitPointer currentPointer_;
    std::optional<KitString> title_;
    std::int32_t waitDepth_ = 0;
    std::uint8_t active_ = 0;
    std::uint8_t waiting_ = 0;
    KitArray<bool> waitStack_;
    std::vector<Operation> outer_;
};

}  // namespace modelyard
