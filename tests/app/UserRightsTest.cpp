// The rights of the user administration, the administrator rule, and short names.
#include "app/UserRecord.h"
#include "app/UserRights.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

// Sets just the three rights and leaves the other fields as a new record has them. Two calls with
// equal arguments give records that differ only in identity, which is how the table tells the own
// record from another one.
UserRecord makeUser(bool administrator, bool managesUsers, bool ownPassword)
{
    UserRecord user;
    user.isAdministrator = administrator;
    user.mayManageUsers = managesUsers;
    user.mayChangeOwnPassword = ownPassword;
    return user;
}

TEST(UserRightsTest, RightsTableWithTheAdministratorRule)
{
    UserRecord administrator = makeUser(true, false, true);
    UserRecord manager = makeUser(false, true, true);
    UserRecord plain = makeUser(false, false, true);
    UserRecord locked = makeUser(false, false, false);
    UserRecord otherPlain = makeUser(false, false, true);
    UserRecord otherAdministrator = makeUser(true, false, true);
    using enum AdminAction;
    constexpr AdminMode users = AdminMode::users;
    constexpr AdminMode groups = AdminMode::groups;
    struct Case {
        const char* what;
        // Refers to the records declared above, which must outlive the table.
        const UserRecord& current;
        AdminMode mode;
        AdminAction action;
        // Null where there is no user to act on: when creating, and for the groups rows.
        const UserRecord* target;
        bool allowed;
    };
    // The own record cuts both ways: an administrator may not delete it, while a manager or plain
    // user may edit it, provided the right to change the own password is there.
    const Case cases[] = {
        {"administrator creates users", administrator, users, create, nullptr, true},
        {"administrator edits an administrator", administrator, users, edit, &otherAdministrator, true},
        {"administrator deletes a user", administrator, users, remove, &otherPlain, true},
        {"administrator keeps the own record", administrator, users, remove, &administrator, false},
        {"administrator works on groups", administrator, groups, create, nullptr, true},
        {"administrator deletes groups", administrator, groups, remove, nullptr, true},
        {"manager creates users", manager, users, create, nullptr, true},
        {"manager edits a plain user", manager, users, edit, &otherPlain, true},
        {"manager edits the own record", manager, users, edit, &manager, true},
        {"manager may not edit an administrator", manager, users, edit, &otherAdministrator, false},
        {"manager may not delete", manager, users, remove, &otherPlain, false},
        {"manager may not touch groups", manager, groups, edit, nullptr, false},
        {"plain user edits the own record", plain, users, edit, &plain, true},
        {"plain user may not edit others", plain, users, edit, &otherPlain, false},
        {"plain user may not create", plain, users, create, nullptr, false},
        {"user without own password right edits nothing", locked, users, edit, &locked, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mayAdminister(c.current, c.mode, c.action, c.target), c.allowed) << c.what;

    EXPECT_TRUE(mayGrantRights(administrator));
    EXPECT_FALSE(mayGrantRights(manager));
    // Narrower than the edit action in the table: a manager may open the own record, but
    // mayEditAccount refuses the account fields in it. For an administrator both are allowed.
    EXPECT_TRUE(mayEditAccount(administrator, administrator));
    EXPECT_TRUE(mayEditAccount(manager, otherPlain));
    EXPECT_FALSE(mayEditAccount(manager, manager));
}

TEST(UserRightsTest, NewRecordsOfNonAdministratorsStartWithoutTheRights)
{
    UserRecord administrator = makeUser(true, false, true);
    UserRecord manager = makeUser(false, true, true);
    UserRecord byAdministrator;
    applyNewUserDefaults(administrator, byAdministrator);
    EXPECT_EQ(byAdministrator.isAdministrator, 1);
    UserRecord byManager;
    // Set beforehand, so the 0 expected below shows that the defaults clear the right rather than
    // just leave it alone.
    byManager.mayManageUsers = 1;
    applyNewUserDefaults(manager, byManager);
    EXPECT_EQ(byManager.isAdministrator, 0);
    EXPECT_EQ(byManager.mayManageUsers, 0);
    EXPECT_EQ(byManager.mayChangeOwnPassword, 1);
}

// Letters keep their case and a fourth word is dropped: "Mary Ann de Vries" gives "MAd". Leading,
// repeated and trailing blanks do not count as words.
TEST(UserRightsTest, InitialsOfTheFirstThreeWords)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"Ann", "A"},
        {"Ann Lee", "AL"},
        {"Mary Ann de Vries", "MAd"},
        {"  Mary   Ann ", "MA"},
        {" ", ""},
    };
    // The quotes make names of nothing but blanks visible in a failure message.
    for (const auto& [name, initials] : cases)
        EXPECT_STREQ(makeInitials(name).chars(), initials) << '"' << name << '"';
}

}  // namespace
}  // namespace modelyard
