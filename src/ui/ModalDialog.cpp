/*
 * Runs a program dialog and keeps three things in step with it: the main window's enabled state,
 * the wait state and the record of running dialogs. execute() changes them before the library's
 * run and restores them in reverse order afterwards, so each enter is paired with a leave. Nested
 * runs share one static record, which counts the depth and holds the outermost dialog.
 */
#include "ui/ModalDialog.h"

#include "foundation/FailedCheck.h"
#include "kit/KitApplication.h"
#include "kit/KitWindow.h"
#include "ui/CenterWindow.h"
#include "ui/ProgramShell.h"
#include "ui/StatusText.h"

namespace modelyard {
namespace {

bool isWithin(const KitWindow* window, const KitWindow* outer)
{
    for (; window; window = window->parent())
        if (window == outer)
            return true;
    return false;
}

}  // namespace

ModalDialog::ModalDialog(KitWindow* parent, ResId id) : KitModalDialog(parent, id)
{
    centerWindow(this);
}

ModalDialog::ModalDialog(KitWindow* parent, std::uint32_t style) : KitModalDialog(parent, style)
{
    centerWindow(this);
}

std::uint16_t ModalDialog::execute()
{
    KitApplication& application = *KitApplication::instance();
    KitWindow* main = programShell().mainWindow();
    KitWindow* active = application.activeWindow();
    // A dialog over a window inside the main window would be disabled with it,
    // and no answer could reach it.
    bool guarded = parent() != active && !isWithin(parent(), main);
    // A main window already disabled, for instance by an outer run, is left as it is, so the inner
    // run does not enable it too early.
    bool disablesMain = guarded && main && main->isEnabled();
    bool hadFocus = false;
    if (disablesMain) {
        // Read before disable(), while the focus is still where the user left it.
        hadFocus = (active && active->hasFocus()) || main->hasFocus();
        main->disable();
    }
    ModalState::enter(this);
    bool liftsWait = application.isWaitState();
    if (liftsWait)
        application.setWaitState(false);
    std::uint16_t code = KitModalDialog::execute();
    if (liftsWait)
        application.setWaitState(true);
    ModalState::leave(this);
    if (disablesMain) {
        main->enable();
        if (hadFocus) {
            // The main window comes first and the formerly active one second, so the latter ends
            // up with the focus.
            main->grabFocus();
            if (active)
                active->grabFocus();
        }
    }
    return code;
}

long ModalDialog::attachStatusText(KitControl* element)
{
    if (element)
        bindStatusText(*element);
    return 0;
}

ModalState& ModalState::record()
{
    static ModalState state;
    return state;
}

void ModalState::enter(KitModal* dialog)
{
    ModalState& state = record();
    if (state.depth_ == 0) {
        state.active_ = 1;
        state.dialogs_.insert(dialog);
    }
    ++state.depth_;
}

void ModalState::leave(KitModal* dialog)
{
    ModalState& state = record();
    if (state.depth_ <= 0) {
        MODELYARD_FAILED_CHECK();
        return;
    }
    // With two nested runs the inner leave goes from 2 to 1 and returns here; the dialog is
    // compared when the depth reaches 0.
    if (--state.depth_ > 0)
        return;
    state.active_ = 0;
    if (state.dialogs_.at(0) != dialog)
        MODELYARD_FAILED_CHECK();
    state.dialogs_.clear();
}

bool ModalState::isActive()
{
    return record().active_ != 0;
}

std::int32_t ModalState::depth()
{
    return record().depth_;
}

KitModal* ModalState::outermost()
{
    return record().dialogs_.at(0);
}

}  // namespace modelyard
