/*
 * Shows the application's proxy host and port for editing and gives them back on OK. The
 * constructor fills the fields and connects the handlers; an edit goes through onEdited, which
 * brings the port field and the OK button up to date. Nothing reaches the application before onOk.
 */
#include "app/ServerSettingsDialog.h"

#include "app/Application.h"
#include "ui/CenterWindow.h"

namespace modelyard {

ServerSettingsDialog::ServerSettingsDialog(KitWindow* parent)
    : ServerSettingsDialogLayout(parent, ResId(resourceId), true)
{
    setHelpId(helpId);
    centerWindow(this);
    Application& application = Application::instance();
    editField9214.setMaxTextLength(hostCapacity);
    editField9215.setMaxTextLength(portCapacity);
    editField9214.setText(application.serverName());
    editField9215.setText(KitString::fromNumber(application.serverPort()));
    const Delegate edited = Delegate::to<&ServerSettingsDialog::onEdited>(this);
    editField9214.setModifyHandler(edited);
    editField9215.setModifyHandler(edited);
    pushButton507.setClickHandler(Delegate::to<&ServerSettingsDialog::onDefaults>(this));
    okButton1.setClickHandler(Delegate::to<&ServerSettingsDialog::onOk>(this));
    // The texts were set before the handlers were connected, so the port field's state is worked
    // out here directly.
    updatePortField();
    okButton1.disable();
}

void ServerSettingsDialog::updatePortField()
{
    if (editField9214.text().isEmpty())
        editField9215.disable();
    else
        editField9215.enable();
}

long ServerSettingsDialog::onEdited(KitWindow*)
{
    updatePortField();
    okButton1.enable();
    return 1;
}

long ServerSettingsDialog::onDefaults(KitButton*)
{
    editField9214.setText(KitString(Application::defaultProxyHost));
    editField9215.setText(KitString(Application::defaultProxyPort));
    updatePortField();
    okButton1.enable();
    return 1;
}

long ServerSettingsDialog::onOk(KitButton*)
{
    // An emptied host is passed on as an empty name, together with the port that the disabled
    // field still shows.
    Application::instance().setServerSettings(editField9214.text(), editField9215.text().toInt32());
    endDialog(1);
    return 1;
}

}  // namespace modelyard
