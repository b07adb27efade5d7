/*
 * Shows the editor part's current settings and writes the choice back on OK; the dialog keeps no
 * copy of its own.
 */
#include "app/ExternalEditorDialog.h"

#include "editor/EditorButton.h"
#include "ui/CenterWindow.h"

namespace modelyard {

ExternalEditorDialog::ExternalEditorDialog(KitWindow* parent)
    : ExternalEditorDialogLayout(parent, ResId(resourceId), true)
{
    setHelpId(helpId);
    centerWindow(this);
    okButton1.setClickHandler(Delegate::to<&ExternalEditorDialog::onOk>(this));
    (externalEditorEnabled() ? radioButton643 : radioButton642).setChecked(true);
    // The command is shown even while the built-in editor is chosen, so switching over starts from
    // that text.
    editField600.setText(externalEditorCommand());
}

long ExternalEditorDialog::onOk(KitButton*)
{
    if (radioButton642.isChecked())
        clearExternalEditor();
    else
        setExternalEditor(editField600.text());
    endDialog(0);
    return 1;
}

}  // namespace modelyard
