#pragma once
// KitDialog with KitModalDialog and KitModelessDialog: the library's dialogs,
// built from a dialog resource by number or from style bits.

#include "kit/KitModalRunner.h"
#include "kit/KitTopWindow.h"

#include <cstdint>

namespace modelyard {

class KitControl;

class KitDialog : public KitTopWindow, public KitModal {
public:
    KitModalKind modalKind() const override { return KitModalKind::dialog; }
    KitDialog* modalDialog() override { return this; }

    // A modal dialog's run returns the code; a modeless dialog hides.
    void endDialog(std::uint16_t code);
    // Whether endDialog() was called since the run began, and with what.
    bool isEnded() const { return ended_; }
    std::uint16_t endCode() const { return endCode_; }

    // Handed each control of the dialog as it is made (an element whose
    // status handler reports when the control gets the focus); the dialog may
    // bind it. Returns 0.
    virtual long attachStatusText(KitControl* element);

protected:
    KitDialog(KitWindow* parent, ResId id);
    KitDialog(KitWindow* parent, std::uint32_t style);
    void beginRun();

private:
    std::uint16_t endCode_ = 0;
    bool ended_ = false;
};

// Runs modally: execute() shows the dialog and returns when a handler ends it
// (or the installed KitModalRunner answers instead). Closing it from the
// window system, or the Escape key without a Cancel button, ends it with 0.
class KitModalDialog : public KitDialog {
public:
    KitModalDialog(KitWindow* parent, ResId id);
    KitModalDialog(KitWindow* parent, std::uint32_t style);

    std::uint16_t execute();
    bool isRunning() const { return running_; }

    bool close() override;

private:
    bool running_ = false;
};

class KitModelessDialog : public KitDialog {
public:
    KitModelessDialog(KitWindow* parent, ResId id);
    KitModelessDialog(KitWindow* parent, std::uint32_t style);
};

}  // namespace modelyard
