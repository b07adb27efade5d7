/*
 * Puts the focus in the text field, ready for typing.
 */
#include "dialogs/NamePromptDialog.h"

namespace modelyard {

NamePromptDialog::NamePromptDialog(KitWindow* parent) : NamePromptDialogLayout(parent, ResId(resourceId), true)
{
    editField484.grabFocus();
}

}  // namespace modelyard
