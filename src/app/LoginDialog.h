#pragma once
// LoginDialog: the user logs in with name and password (layout 281).

#include "dialogs/layouts/LoginDialogLayout.h"

#include <cstdint>

namespace modelyard {

// What LoginDialog::check found; each refusal has its text and help id.
enum class LoginResult : std::int8_t {
    accepted = 0,
    emptyName = -1,
    unknownName = -2,
    wrongPassword = -3,
    disabled = -4,
};

// execute() ends with 1 after a login, 0 after Quit. With no users at all the
// built-in administrator is the current user and the dialog ends with 1 at once.
// Log in is the default button, so Return in either field logs in; after a
// refusal the focus goes to the field to put right (the password field, emptied,
// after a wrong password).
class LoginDialog : public LoginDialogLayout {
public:
    static constexpr std::uint16_t nameId = 508;
    static constexpr std::uint16_t passwordId = 516;
    static constexpr std::uint16_t logInId = 424;
    static constexpr std::uint16_t quitId = 425;

    explicit LoginDialog(KitWindow* parent);

    std::uint16_t execute() override;
    // Checks the name and password in the fields; on success the user becomes the
    // current user and the name is remembered in the program profile.
    LoginResult check();
    // The text id and help id of a refusal.
    static std::uint32_t textOf(LoginResult result);
    static std::int32_t helpIdOf(LoginResult result);

    ItemDataComboBox& nameBox() { return comboBox508; }
    KitTextField& passwordField() { return editField516; }
    KitPushButton& logInButton() { return pushButton424; }
    KitPushButton& quitButton() { return pushButton425; }

private:
    long onLogIn(KitButton*);
    long onQuit(KitButton*);
    long onEdited(KitWindow*);

    bool noUsers_ = false;
};

}  // namespace modelyard
