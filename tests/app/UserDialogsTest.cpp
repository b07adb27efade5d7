// The login and the user administration dialogs over a users list of real records.
#include "app/Application.h"
#include "app/LoginDialog.h"
#include "app/UserAdminDialog.h"
#include "app/UserStore.h"
#include "foundation/ItemList.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitModalRunner.h"
#include "support/Screenshots.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace modelyard {
namespace {

// Fixture that fills the application-wide groups and users lists with two groups and four users,
// each user with a different mix of rights. Because these lists live on the single Application
// instance, whatever a test leaves in them would reach the next one, so TearDown empties them
// again.
class UserDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(KitApplication::instance()->dataFolder().nativePath());
        Application& application = Application::instance();
        staff = addGroup("Staff", 10);
        addGroup("Guests", 0);
        // List order matters: the tests pick rows by position, so alice is row 0 and bob row 1,
        // while Staff is group 0 and Guests group 1.
        alice = addUser("alice", "AL", "Staff", "secret", true, false);
        bob = addUser("bob", "BO", "Staff", "", false, true);
        carol = addUser("carol", "CA", "Guests", "", false, false);
        dave = addUser("dave", "DA", "Guests", "", false, false);
        dave->isDisabled = 1;
        application.resetCurrentUser();
    }
    void TearDown() override
    {
        Application& application = Application::instance();
        // The current user can be one of the records in the list, so it is reset before the list
        // is deleted; otherwise the application would go on referring to a deleted record.
        application.resetCurrentUser();
        application.users().deleteAll();
        application.groups().deleteAll();
        // The result is ignored because a test that saved nothing has no file to remove.
        std::remove(UserStore::path().nativePath().c_str());
    }
    static UserGroup* addGroup(const char* name, std::int32_t level)
    {
        auto* group = new UserGroup;
        group->name.assignChars(name);
        group->level = level;
        Application::instance().groups().append(group);
        return group;
    }
    // Appends a new record and returns it still owned by the list. The group is linked by its name
    // only, so it must match a name given to addGroup. An empty password skips setPassword and
    // leaves the field as a new record has it.
    static UserRecord* addUser(const char* name, const char* shortName, const char* group, const char* password,
                               bool administrator, bool managesUsers)
    {
        auto* user = new UserRecord;
        user->name.assignChars(name);
        user->shortName.assignChars(shortName);
        user->groupName.assignChars(group);
        user->isAdministrator = administrator;
        user->mayManageUsers = managesUsers;
        if (*password)
            user->setPassword(password);
        Application::instance().users().append(user);
        return user;
    }

    // These point into the application's lists and own nothing. They are no longer usable once a
    // test calls deleteAll on the list.
    UserGroup* staff = nullptr;
    UserRecord* alice = nullptr;
    UserRecord* bob = nullptr;
    UserRecord* carol = nullptr;
    UserRecord* dave = nullptr;
};

TEST_F(UserDialogsTest, LoginResultsWithTheirTextsAndHelpIds)
{
    struct Case {
        const char* name;
        const char* password;
        LoginResult result;
        std::int32_t helpId;
    };
    // The accepted row stays last, since the check after the loop expects its name in the next
    // dialog.
    const Case cases[] = {
        {"", "secret", LoginResult::emptyName, 3059},
        {"nobody", "secret", LoginResult::unknownName, 3060},
        {"alice", "wrong", LoginResult::wrongPassword, 3061},
        // Disabled comes before the password test.
        {"dave", "", LoginResult::disabled, 3062},
        {"alice", "secret", LoginResult::accepted, 0},
    };
    for (const Case& c : cases) {
        Application::instance().resetCurrentUser();
        LoginDialog dialog(nullptr);
        dialog.nameBox().setText(c.name);
        dialog.passwordField().setText(c.password);
        // Starts at 0 for every row, so the accepted login, which expects 0, also shows that no
        // message box came up.
        std::int32_t shownHelpId = 0;
        // Answers each message box in the user's place and notes its help ID, so the click below
        // returns without waiting for input.
        KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
            shownHelpId = modal.modalDialog()->helpId();
            return resultOk;
        });
        dialog.logInButton().click();
        EXPECT_EQ(shownHelpId, c.helpId) << c.name;
        EXPECT_EQ(LoginDialog::helpIdOf(c.result), c.helpId) << c.name;
        EXPECT_EQ(dialog.isEnded(), c.result == LoginResult::accepted) << c.name;
        // Compares addresses, not names: after a login the current user is the very record in the
        // list, not a copy of it.
        EXPECT_EQ(&Application::instance().currentUser() == alice, c.result == LoginResult::accepted) << c.name;
    }
    // The name is remembered for the next login.
    LoginDialog next(nullptr);
    EXPECT_STREQ(next.nameBox().text().chars(), "alice");
}

TEST_F(UserDialogsTest, ReturnLogsInAndAWrongPasswordIsTypedAgain)
{
    LoginDialog dialog(nullptr);
    // Return clicks the default button.
    EXPECT_NE(dialog.logInButton().style() & KitPushButton::defaultStyle, 0u);
    dialog.show();
    dialog.nameBox().setText("alice");
    dialog.passwordField().setText("wrong");
    // The wrong password brings up a message box, which is answered with OK so that the click can
    // return.
    KitScopedModalRunner runner([](KitModal&) -> std::uint16_t { return resultOk; });
    dialog.logInButton().click();
    EXPECT_FALSE(dialog.isEnded());
    EXPECT_TRUE(dialog.passwordField().text().isEmpty());
    EXPECT_STREQ(dialog.nameBox().text().chars(), "alice");
}

TEST_F(UserDialogsTest, WithoutUsersTheBuiltInAdministratorIsLoggedInAtOnce)
{
    Application::instance().users().deleteAll();
    LoginDialog dialog(nullptr);
    // No runner is installed and no button clicked: with an empty list, execute has to return 1 by
    // itself.
    EXPECT_EQ(dialog.execute(), 1);
    EXPECT_TRUE(Application::instance().currentUser().isAdministrator);
}

TEST_F(UserDialogsTest, AUserManagerCannotGrantAdministratorRights)
{
    Application::instance().setCurrentUser(bob);
    UserAdminDialog admin(nullptr, AdminMode::users);
    EXPECT_TRUE(admin.newButton().isEnabled());
    // The administrator's row: no editing.
    admin.list().selectPos(0);
    // The selection handler is called by hand after selectPos, and the button states are checked
    // only after it has run.
    admin.onSelect(nullptr);
    EXPECT_FALSE(admin.editButton().isEnabled());
    EXPECT_FALSE(admin.deleteButton().isEnabled());
    int runs = 0;
    // The comma expression counts the modal window and then answers 0. editSelected is called
    // directly, past the disabled button, so a count of 0 shows that it checks the right itself
    // before opening a dialog.
    KitScopedModalRunner refuseAll([&](KitModal&) -> std::uint16_t { return ++runs, 0; });
    admin.editSelected();
    EXPECT_EQ(runs, 0);

    // A new user made by the manager cannot be made an administrator.
    KitScopedModalRunner create([&](KitModal& modal) -> std::uint16_t {
        // The cast is unchecked and relies on createRecord opening nothing but the edit dialog
        // here.
        auto* edit = static_cast<UserEditDialog*>(modal.modalDialog());
        EXPECT_FALSE(edit->administratorBox().isEnabled());
        EXPECT_FALSE(edit->managesUsersBox().isEnabled());
        EXPECT_FALSE(edit->administratorBox().isChecked());
        // Ticks the disabled box from code, which a user could not do. The record must still come
        // out without the right, so the result cannot rest on the box being disabled.
        edit->administratorBox().setChecked(true);
        edit->nameField().enterText("erin");
        edit->groupList().selectPos(1);
        edit->okButton1.click();
        // Hands the dialog's own end code back to createRecord, as if the dialog had been run and
        // closed with OK.
        return edit->endCode();
    });
    admin.createRecord();
    UserRecord* erin = findUserByName("erin");
    ASSERT_NE(erin, nullptr);
    EXPECT_EQ(erin->isAdministrator, 0);
    EXPECT_EQ(erin->mayManageUsers, 0);
    // No short name was entered. It comes from the initials of the name, and the single word
    // "erin" gives "e".
    EXPECT_STREQ(erin->shortName.chars(), "e");
    EXPECT_STREQ(erin->groupName.chars(), "Guests");
}

TEST_F(UserDialogsTest, OwnRecordOfANonAdministratorChangesOnlyThePassword)
{
    Application::instance().setCurrentUser(carol);
    UserEditDialog edit(nullptr, *carol);
    // The casts give all the elements one type, which the braced list of the loop needs for its
    // type to be deduced.
    for (KitWindow* field : {static_cast<KitWindow*>(&edit.nameField()), static_cast<KitWindow*>(&edit.shortNameField()),
                             static_cast<KitWindow*>(&edit.ownPasswordBox()), static_cast<KitWindow*>(&edit.disabledBox()),
                             static_cast<KitWindow*>(&edit.administratorBox()),
                             static_cast<KitWindow*>(&edit.managesUsersBox())})
        EXPECT_FALSE(field->isEnabled());
    EXPECT_TRUE(edit.passwordField().isEnabled());
    edit.passwordField().setText("new1");
    // The dialog works on carol herself by reference, so the new password is checked on the record
    // without looking it up again.
    edit.okButton1.click();
    EXPECT_TRUE(edit.isEnded());
    EXPECT_TRUE(carol->passwordEquals("new1"));
    EXPECT_EQ(carol->isAdministrator, 0);
}

TEST_F(UserDialogsTest, AnAdministratorGrantsAndDeletesButKeepsGroupsInUse)
{
    Application::instance().setCurrentUser(alice);
    {
        UserEditDialog edit(nullptr, *carol);
        EXPECT_TRUE(edit.administratorBox().isEnabled());
        edit.managesUsersBox().setChecked(true);
        edit.okButton1.click();
        EXPECT_EQ(carol->mayManageUsers, 1);
    }
    UserAdminDialog groups(nullptr, AdminMode::groups);
    // Row 0 is Staff, the group of alice and bob. Its delete button is enabled all the same; the
    // refusal comes only from deleteSelected.
    groups.list().selectPos(0);
    groups.onSelect(nullptr);
    ASSERT_TRUE(groups.deleteButton().isEnabled());
    std::int32_t lastHelpId = 0;
    // Says yes to whatever is asked and keeps the help ID of the last window. Even with every
    // question confirmed, the group in use must stay, so the count remains 2.
    KitScopedModalRunner yes([&](KitModal& modal) -> std::uint16_t {
        lastHelpId = modal.modalDialog()->helpId();
        return resultYes;
    });
    groups.deleteSelected();
    EXPECT_EQ(lastHelpId, 3070);
    EXPECT_EQ(Application::instance().groups().count(), 2);
}

// Escape and the title bar's close button end the dialog without its Close button.
TEST_F(UserDialogsTest, AUserMadeInTheAdministrationIsKeptHoweverItCloses)
{
    Application& application = Application::instance();
    application.setCurrentUser(alice);
    for (bool byCloseButton : {false, true}) {
        const char* name = byCloseButton ? "frank" : "erin";
        // Without this, the file written in the first pass could satisfy the read in the second.
        std::remove(UserStore::path().nativePath().c_str());
        UserAdminDialog admin(nullptr, AdminMode::users);
        // Serves two nested windows, told apart by address. Running the administration dialog
        // calls createRecord from inside this callback, which enters the callback again for the
        // edit dialog. Returning 0 without a click stands for closing by Escape or the title bar.
        KitScopedModalRunner run([&](KitModal& modal) -> std::uint16_t {
            if (modal.modalDialog() != &admin) {
                auto* edit = static_cast<UserEditDialog*>(modal.modalDialog());
                edit->nameField().enterText(name);
                edit->groupList().selectPos(0);
                edit->okButton1.click();
                return edit->endCode();
            }
            admin.createRecord();
            if (byCloseButton)
                admin.okButton1.click();
            return 0;
        });
        admin.execute();
        // Separate lists for what the file holds, so it can be compared with the application's
        // list. They are emptied at the end of each pass.
        ItemList groups;
        ItemList users;
        ASSERT_EQ(UserStore::readFile(UserStore::path(), groups, users), UsersFileRead::read) << name;
        bool saved = false;
        for (ItemListIter it(users); it.valid();)
            saved = saved || std::string(static_cast<UserRecord*>(it.advance())->name.chars()) == name;
        EXPECT_TRUE(saved) << name;
        // The application's list keeps growing over the passes: four users from SetUp and erin
        // make five, and frank makes six.
        EXPECT_EQ(users.count(), application.users().count()) << name;
        groups.deleteAll();
        users.deleteAll();
    }
}

// Stepping and typing have different limits. The steps stop at 990 and -990, while OK accepts a
// typed 999 and refuses 1000 with a message, leaving the dialog open for a correction.
TEST_F(UserDialogsTest, GroupLevelStepsStopAt990AndOkTakesUpTo999)
{
    Application::instance().setCurrentUser(alice);
    GroupEditDialog edit(nullptr, *staff);
    edit.levelField().setText("985");
    edit.stepUp();
    EXPECT_STREQ(edit.levelField().text().chars(), "990");
    edit.stepUp();
    EXPECT_STREQ(edit.levelField().text().chars(), "990");
    edit.levelField().setText("-985");
    edit.stepDown();
    EXPECT_STREQ(edit.levelField().text().chars(), "-990");
    std::int32_t refusedHelpId = 0;
    KitScopedModalRunner notice([&](KitModal& modal) -> std::uint16_t {
        refusedHelpId = modal.modalDialog()->helpId();
        return resultOk;
    });
    edit.levelField().setText("1000");
    edit.okButton1.click();
    EXPECT_EQ(refusedHelpId, 3067);
    EXPECT_FALSE(edit.isEnded());
    edit.levelField().setText("999");
    edit.okButton1.click();
    EXPECT_TRUE(edit.isEnded());
    // The level reaches the group only through an accepted OK; the refused 1000 left the dialog
    // open.
    EXPECT_EQ(staff->level, 999);
}

TEST_F(UserDialogsTest, ScreenshotsOfTheLoginAndTheAdministration)
{
    LoginDialog login(nullptr);
    login.nameBox().setText("alice");
    login.show();
    EXPECT_TRUE(writeScreenshot(login, "app-login-dialog"));
    // The login dialog was only shown, never confirmed, so the administrator has to be set by hand
    // before the administration opens.
    Application::instance().setCurrentUser(alice);
    UserAdminDialog admin(nullptr, AdminMode::users);
    // Row 1 is bob, the same user whose record is shown in the edit dialog below.
    admin.list().selectPos(1);
    admin.onSelect(nullptr);
    admin.show();
    EXPECT_TRUE(writeScreenshot(admin, "app-user-administration"));
    UserEditDialog edit(nullptr, *bob);
    edit.show();
    EXPECT_TRUE(writeScreenshot(edit, "app-user-edit"));
}

}  // namespace
}  // namespace modelyard
