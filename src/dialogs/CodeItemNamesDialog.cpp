/*
 * Builds the dialog and puts the focus straight into its name field.
 */
#include "dialogs/CodeItemNamesDialog.h"

namespace modelyard {

CodeItemNamesDialog::CodeItemNamesDialog(KitWindow* parent) : CodeItemNamesDialogLayout(parent, ResId(resourceId), true)
{
    editField500.grabFocus();
}

}  // namespace modelyard
