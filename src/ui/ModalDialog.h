#pragma once
// ModalDialog, the base of the program's modal dialogs, and ModalState, the record of
// the modal runs in progress.

#include "kit/KitDialog.h"
#include "kit/KitPtrArray.h"

#include <cstdint>

namespace modelyard {

// Placed with centerWindow when built; run once or more with execute().
class ModalDialog : public KitModalDialog {
public:
    ModalDialog(KitWindow* parent, ResId id);
    ModalDialog(KitWindow* parent, std::uint32_t style);

    // Runs the dialog and returns its end code. A dialog whose parent is neither the
    // main window nor the active window disables the main window for the run (its
    // own parent the library takes care of) and gives the focus back afterwards; the
    // busy pointer is lifted for the run.
    virtual std::uint16_t execute();

    // Each element's help text goes to the status bar when the element reports.
    long attachStatusText(KitControl* element) override;
};

// Whether one of the program's modal dialogs is running, and the outermost one. The
// library's own modal runs (file, font and printer dialogs, pop-up menus) are in its
// modal state, KitModalRunner::isModalActive, which covers these dialogs too.
class ModalState {
public:
    static void enter(KitModal* dialog);
    // The last leave checks that the dialog is the one recorded by the first enter.
    static void leave(KitModal* dialog);
    static bool isActive();
    static std::int32_t depth();
    // The outermost running dialog, or none.
    static KitModal* outermost();

private:
    ModalState() = default;
    static ModalState& record();

    std::uint8_t active_ = 0;
    std::int32_t depth_ = 0;
    KitArray<KitModal*> dialogs_;
};

}  // namespace modelyard
