/*
 * Edits one environment variable of the running process: the constructor fills the field from the
 * environment, an edit enables OK, and OK writes the field back.
 */
#include "app/EnvironmentVariableDialog.h"

#include "analysis/JavaImportList.h"
#include "kit/KitEnvironment.h"
#include "ui/CenterWindow.h"

namespace modelyard {

EnvironmentVariableDialog::EnvironmentVariableDialog(KitWindow* parent)
    : EnvironmentVariableDialogLayout(parent, ResId(resourceId), true)
{
    setHelpId(helpId);
    centerWindow(this);
    // The frame names the variable that the field shows.
    groupBox108.setText(KitString(classPathVariable));
    editField9220.setText(kitEnvironmentValue(classPathVariable).value_or(KitString()));
    editField9220.setModifyHandler(Delegate::to<&EnvironmentVariableDialog::onEdited>(this));
    okButton1.setClickHandler(Delegate::to<&EnvironmentVariableDialog::onOk>(this));
    // Disabled as the last step, so filling the field above cannot leave OK enabled.
    okButton1.disable();
}

long EnvironmentVariableDialog::onEdited(KitWindow*)
{
    okButton1.enable();
    return 1;
}

long EnvironmentVariableDialog::onOk(KitButton*)
{
    // The text is written before the dialog ends, while the field is certain to exist.
    setKitEnvironmentValue(classPathVariable, editField9220.text());
    endDialog(1);
    return 1;
}

}  // namespace modelyard
