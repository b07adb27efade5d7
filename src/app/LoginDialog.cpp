/*
 * Checks a typed name and password against the user list and makes the matching user current. The
 * constructor fills the name list and recalls the last name from the profile; the Log in button
 * runs the check, which either ends the dialog or yields a refusal. A table maps each refusal to
 * its message and help page. With an empty user list the constructor stops early and running the
 * dialog succeeds without showing it.
 */
#include "app/LoginDialog.h"

#include "app/Application.h"
#include "app/UserRecord.h"
#include "foundation/StringCatalog.h"
#include "kit/KitProfile.h"
#include "ui/MessageBox.h"

namespace modelyard {
namespace {

constexpr std::uint32_t textUsersSection = 11052;
constexpr std::uint32_t textLastUserKey = 11099;

struct Refusal {
    LoginResult result;
    std::uint32_t textId;
    std::int32_t helpId;
};

// A new refusal needs a row here, or its text and help id come out as 0.
constexpr Refusal refusals[] = {
    {LoginResult::emptyName, 1661, 3059},
    {LoginResult::unknownName, 1662, 3060},
    {LoginResult::wrongPassword, 1663, 3061},
    {LoginResult::disabled, 1664, 3062},
};

const Refusal* refusalOf(LoginResult result)
{
    for (const Refusal& refusal : refusals)
        if (refusal.result == result)
            return &refusal;
    // Reached for accepted, which has no row.
    return nullptr;
}

}  // namespace

LoginDialog::LoginDialog(KitWindow* parent) : LoginDialogLayout(parent, ResId(resourceId), true)
{
    pushButton424.setClickHandler(Delegate::to<&LoginDialog::onLogIn>(this));
    pushButton425.setClickHandler(Delegate::to<&LoginDialog::onQuit>(this));
    pushButton424.disable();
    Application& application = Application::instance();
    if (application.users().count() == 0) {
        // Execute tests this flag, since a constructor cannot end the dialog with a code. The
        // fields and their edit handlers stay unset in this case.
        noUsers_ = true;
        application.resetCurrentUser();
        return;
    }
    for (ItemListIter it(application.users()); it.valid();) {
        auto* user = static_cast<UserRecord*>(it.advance());
        // The advance above has already moved the iterator on, which is why the loop header has no
        // step.
        comboBox508.insertTextWithData(user->name.toKitString(), user);
    }
    editField516.setMaxTextLength(9);
    KitString lastUser;
    if (KitProfile* profile = application.programProfile()) {
        profile->selectSection(StringCatalog::kitText(textUsersSection));
        lastUser = profile->readKey(StringCatalog::kitText(textLastUserKey));
    }
    // On a first run, or without a profile, this is empty and the focus goes to the name instead
    // of the password.
    comboBox508.setText(lastUser);
    if (lastUser.isEmpty())
        comboBox508.grabFocus();
    else
        editField516.grabFocus();
    pushButton424.enable();
    comboBox508.setModifyHandler(Delegate::to<&LoginDialog::onEdited>(this));
    editField516.setModifyHandler(Delegate::to<&LoginDialog::onEdited>(this));
}

std::uint16_t LoginDialog::execute()
{
    if (noUsers_)
        return 1;
    return LoginDialogLayout::execute();
}

LoginResult LoginDialog::check()
{
    KitString name = comboBox508.text();
    if (name.isEmpty())
        return LoginResult::emptyName;
    // Looked up from the typed text, not from the selected list entry, so a name typed by hand
    // works too.
    UserRecord* user = findUserByName(name.chars());
    if (!user)
        return LoginResult::unknownName;
    // Tested before the password, so a disabled user gets this answer whatever was typed there.
    if (user->isDisabled)
        return LoginResult::disabled;
    if (!user->passwordEquals(editField516.text().chars()))
        return LoginResult::wrongPassword;
    Application& application = Application::instance();
    // Reached after every test has passed; a refusal changes neither the current user nor the
    // remembered name.
    application.setCurrentUser(user);
    if (KitProfile* profile = application.programProfile()) {
        // Selected again because the shared profile may have been moved to another section since
        // the constructor ran.
        profile->selectSection(StringCatalog::kitText(textUsersSection));
        profile->writeKey(StringCatalog::kitText(textLastUserKey), name);
    }
    return LoginResult::accepted;
}

std::uint32_t LoginDialog::textOf(LoginResult result)
{
    const Refusal* refusal = refusalOf(result);
    return refusal ? refusal->textId : 0;
}

std::int32_t LoginDialog::helpIdOf(LoginResult result)
{
    const Refusal* refusal = refusalOf(result);
    return refusal ? refusal->helpId : 0;
}

long LoginDialog::onLogIn(KitButton*)
{
    LoginResult result = check();
    if (result == LoginResult::accepted) {
        endDialog(1);
        return 1;
    }
    // The box is modal to this dialog, which stays open for another try.
    ErrorBox box(this, MessageBoxStyle::ok, StringCatalog::kitText(textOf(result)));
    box.setHelpId(helpIdOf(result));
    box.execute();
    // Back to the field to put right: a wrong password is typed again from empty.
    if (result == LoginResult::wrongPassword) {
        editField516.setText(KitString());
        editField516.grabFocus();
    } else {
        comboBox508.grabFocus();
    }
    return 1;
}

long LoginDialog::onQuit(KitButton*)
{
    endDialog(0);
    return 1;
}

long LoginDialog::onEdited(KitWindow*)
{
    pushButton424.enable();
    return 1;
}

}  // namespace modelyard
