/*
 * Asks for a name and stores it before ending with 1; an empty field keeps the dialog open
 * instead.
 */
#include "dialogs/ViewChoiceDialog.h"

namespace modelyard {

ViewChoiceDialog::ViewChoiceDialog(KitWindow* parent) : ViewChoiceDialogLayout(parent, ResId(resourceId), true)
{
    okButton1.setClickHandler(Delegate::to<&ViewChoiceDialog::onOk>(this));
}

long ViewChoiceDialog::onOk(KitButton*)
{
    const KitString name = editField484.text();
    if (name.isEmpty())
        return 1;
    text_ = name;
    endDialog(1);
    return 1;
}

}  // namespace modelyard
