/*
 * Keeps the program's modeless dialogs in one shared list and remembers the one built or edited
 * last. Both constructors link the new dialog to its predecessor through enlist(). The destructor
 * takes the dialog off the list and follows that link to return the focus.
 */
#include "ui/AppDialog.h"

#include "foundation/ItemList.h"
#include "ui/CenterWindow.h"
#include "ui/ProgramShell.h"
#include "ui/StatusText.h"

namespace modelyard {
namespace {

AppDialog* currentDialog = nullptr;

}  // namespace

AppDialog::AppDialog(KitWindow*, ResId id) : KitModelessDialog(programShell().mainWindow(), id)
{
    enlist();
}

AppDialog::AppDialog(KitWindow*, std::uint32_t style)
    : KitModelessDialog(programShell().mainWindow(), style)
{
    enlist();
}

void AppDialog::enlist()
{
    // Read before currentDialog is overwritten below, or the dialog would become its own
    // predecessor.
    previous_ = currentDialog;
    centerWindow(this);
    openDialogs().append(this);
    currentDialog = this;
}

AppDialog::~AppDialog()
{
    ItemList& open = openDialogs();
    if (open.find(this))
        open.detachCurrent();
    // The earlier dialog may be gone by now, so its pointer is looked up in the list before it is
    // followed.
    if (previous_ && open.find(previous_)) {
        // The focus brings the dialog to the front.
        previous_->toTop();
        previous_->grabFocus();
    }
}

ItemList& AppDialog::openDialogs()
{
    static ItemList dialogs;
    return dialogs;
}

void AppDialog::deleteOpenDialogs()
{
    openDialogs().deleteAll();
}

AppDialog* AppDialog::current()
{
    return currentDialog;
}

void AppDialog::setBaseline()
{
    baseline_ = changeLevel();
}

void AppDialog::noteChange()
{
    currentDialog = this;
    // With a baseline of 3, level 3 calls nothing and level 4 calls changed().
    if (changeLevel() > baseline_)
        changed();
}

bool AppDialog::closeLater()
{
    hide();
    programShell().postDeleteLater(this);
    return true;
}

long AppDialog::attachStatusText(KitControl* element)
{
    if (element)
        bindStatusText(*element);
    return 0;
}

}  // namespace modelyard
