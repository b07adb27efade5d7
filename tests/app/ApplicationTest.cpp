#include "app/Application.h"
#include "app/TimeClock.h"
#include "app/UserRecord.h"
#include "foundation/StringCatalog.h"

#include <gtest/gtest.h>

#include <ctime>

namespace modelyard {
namespace {

TEST(TimeClock, AFrozenClockGivesOneTimeUntilReleased)
{
    freezeClock();
    std::int32_t frozen = currentTime();
    EXPECT_TRUE(isClockFrozen());
    EXPECT_EQ(currentTime(), frozen);
    freezeClock();  // no nesting: one release frees it
    unfreezeClock();
    EXPECT_FALSE(isClockFrozen());
    EXPECT_LE(std::abs(currentTime() - static_cast<std::int32_t>(std::time(nullptr))), 1);
}

TEST(Application, TheBusyCounterNeverGoesBelowZero)
{
    Application& application = Application::instance();
    application.endBusy();
    EXPECT_FALSE(application.isBusy());
    application.beginBusy();
    application.beginBusy();
    application.endBusy();
    EXPECT_TRUE(application.isBusy());
    application.endBusy();
    EXPECT_FALSE(application.isBusy());
}

TEST(Application, CurrentUserAndGroup)
{
    Application& application = Application::instance();
    application.resetCurrentUser();
    EXPECT_TRUE(application.currentUser().isAdministrator);
    EXPECT_TRUE(application.currentUser().shortName.equals(StringCatalog::text(11052)));
    ASSERT_NE(application.currentGroup(), nullptr);
    EXPECT_EQ(application.currentGroup()->level, 0);

    auto* first = new UserGroup;
    first->name = DynString::fromChars("design");
    first->level = 5;
    auto* second = new UserGroup;
    second->name = DynString::fromChars("design");
    application.groups().append(first);
    application.groups().append(second);
    auto* user = new UserRecord;
    user->name = DynString::fromChars("ann");
    user->shortName = DynString::fromChars("an");
    user->groupName = DynString::fromChars("design");
    application.users().append(user);

    EXPECT_EQ(findUserGroup("design"), first);
    EXPECT_EQ(findUserGroup("Design"), nullptr);
    EXPECT_EQ(findUserByName("ann"), user);
    EXPECT_EQ(findUserByShortName("an"), user);
    EXPECT_EQ(findUserByShortName("ann"), nullptr);

    application.setCurrentUser(user);
    EXPECT_EQ(&application.currentUser(), user);
    EXPECT_EQ(application.currentGroup(), first);

    // A login whose group was removed gets the built-in group.
    user->groupName = DynString::fromChars("gone");
    application.setCurrentUser(user);
    ASSERT_NE(application.currentGroup(), nullptr);
    EXPECT_TRUE(application.currentGroup()->name.equals(StringCatalog::text(11052)));
    EXPECT_EQ(application.currentGroup()->level, 0);

    application.resetCurrentUser();
    application.users().deleteAll();
    application.groups().deleteAll();
}

}  // namespace
}  // namespace modelyard
