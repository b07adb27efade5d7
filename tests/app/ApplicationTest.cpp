/*
 * Exercises the state that the whole program shares: the freezable clock, the busy and autosave
 * counters, the current user and group, the default type mappings, the settings read at start-up
 * and the command route. Apart from the clock test, the tests work on the one object from
 * Application::instance(), so what a test changes there would reach the tests after it. Those that
 * add users, write profile sections or install a route therefore put things back before they
 * return, and the counter tests end with their begins and ends balanced.
 */
#include "app/Application.h"
#include "foundation/TimeClock.h"
#include "app/UserRecord.h"
#include "app/UserStore.h"
#include "model/TypeMapping.h"
#include "model/DocumentBase.h"
#include "model/DocumentHost.h"
#include "foundation/StringCatalog.h"
#include "kit/KitProfile.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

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
    // One second of difference is allowed because the second may turn between the two readings.
    EXPECT_LE(std::abs(currentTime() - static_cast<std::int32_t>(std::time(nullptr))), 1);
}

TEST(Application, TheBusyCounterNeverGoesBelowZero)
{
    Application& application = Application::instance();
    // Nothing is busy yet, so this surplus call must leave the count at 0. Were it to drop to -1,
    // two begins and one end would give 0, and the isBusy check after them would fail.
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

    // Both groups carry the same name, so the lookup below shows that the first one appended wins.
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
    // Names are compared with their case: "Design" does not find "design".
    EXPECT_EQ(findUserGroup("Design"), nullptr);
    EXPECT_EQ(findUserByName("ann"), user);
    EXPECT_EQ(findUserByShortName("an"), user);
    // The short name lookup does not fall back on the full name.
    EXPECT_EQ(findUserByShortName("ann"), nullptr);

    application.setCurrentUser(user);
    // Comparing addresses shows that the application refers to the caller's record and keeps no
    // copy, so the record must outlive its time as current user.
    EXPECT_EQ(&application.currentUser(), user);
    EXPECT_EQ(application.currentGroup(), first);

    // A login whose group was removed gets the built-in group.
    user->groupName = DynString::fromChars("gone");
    application.setCurrentUser(user);
    ASSERT_NE(application.currentGroup(), nullptr);
    EXPECT_TRUE(application.currentGroup()->name.equals(StringCatalog::text(11052)));
    EXPECT_EQ(application.currentGroup()->level, 0);

    // The reset comes before deleteAll, since the current user is still the record that the list
    // is about to delete.
    application.resetCurrentUser();
    application.users().deleteAll();
    application.groups().deleteAll();
}

// The test run's second profile starts without mappings: the application's list holds
// the built-in pairs, the profile holds them from then on, and every new document starts
// with a copy of its own.
TEST(Application, NewDocumentsStartWithACopyOfTheDefaultTypeMappings)
{
    Application& application = Application::instance();
    const TypeMappingList& defaults = application.defaultTypeMappings();
    EXPECT_EQ(defaults.count(), 9);
    EXPECT_STREQ(defaults.targetFor("int").chars(), "INTEGER");
    KitProfile& profile = *application.secondProfile();
    // keyCount counts within the selected section, so the section is chosen first.
    profile.selectSection(KitString(typeMappingSection));
    EXPECT_EQ(profile.keyCount(), 9);

    DocumentBase document;
    EXPECT_EQ(document.typeMappings().count(), 9);
    EXPECT_STREQ(document.typeMappings().targetFor("String").chars(), defaults.targetFor("String").chars());
    // Emptying the document's list must leave the application's nine pairs alone, which a shared
    // list would not.
    document.typeMappings().clear();
    EXPECT_EQ(application.defaultTypeMappings().count(), 9);
}

TEST(Application, StartUpTakesTheScrambleSeedAndTheLayoutSwitchFromTheProgramProfile)
{
    Application& application = Application::instance();
    KitProfile& profile = *application.programProfile();
    // A null seed or layouts means that the key is not written, so the case tests a missing entry.
    struct Case {
        const char* seed;
        const char* layouts;
        std::uint32_t seedAfter;
        bool layoutsAfter;
    } cases[] = {
        {"424242", "0", 424242, false},
        {nullptr, nullptr, UserStore::defaultScrambleSeed, true},
        {"-5", "1", UserStore::defaultScrambleSeed, true},
        {"seed", "2", UserStore::defaultScrambleSeed, true},
    };
    for (const Case& c : cases) {
        // Both sections go before each case. Otherwise the second case, which writes nothing,
        // would still read 424242 and "0" from the first.
        for (std::uint32_t section : {11052u, 11066u})
            profile.deleteSection(StringCatalog::kitText(section));
        if (c.seed) {
            profile.selectSection(StringCatalog::kitText(11052));
            profile.writeKey(StringCatalog::kitText(11287), KitString(c.seed));
        }
        if (c.layouts) {
            profile.selectSection(StringCatalog::kitText(11066));
            profile.writeKey(StringCatalog::kitText(11067), KitString(c.layouts));
        }
        application.readStartUpSettings();
        // "-5" and "seed" are no usable seeds and give the default, as a missing key does. For the
        // layout switch "0" turns it off, while "1", "2" and a missing key leave it on.
        EXPECT_EQ(UserStore::scrambleSeed(), c.seedAfter) << (c.seed ? c.seed : "none");
        EXPECT_EQ(remembersWindowLayout(), c.layoutsAfter) << (c.layouts ? c.layouts : "none");
    }
    for (std::uint32_t section : {11052u, 11066u})
        profile.deleteSection(StringCatalog::kitText(section));
    // The seed and the switch are global, so deleting the sections is not enough: the values
    // already read must be set back too.
    UserStore::setScrambleSeed(UserStore::defaultScrambleSeed);
    setRemembersWindowLayout(true);
}

// The generators reach the width through the document host.
TEST(Application, StartUpTakesTheCommentLineWidthFromTheProgramProfile)
{
    Application& application = Application::instance();
    KitProfile& profile = *application.programProfile();
    const KitString section(Application::lineWidthSection);
    // "72" is taken as it is; a missing, negative or non-numeric width becomes 0.
    struct Case {
        const char* width;
        int widthAfter;
    } cases[] = {{"72", 72}, {nullptr, 0}, {"-3", 0}, {"wide", 0}};
    for (const Case& c : cases) {
        profile.deleteSection(section);
        if (c.width) {
            profile.selectSection(section);
            profile.writeKey(KitString(Application::lineWidthKey), KitString(c.width));
        }
        application.readStartUpSettings();
        EXPECT_EQ(application.lineWidth(), c.widthAfter) << (c.width ? c.width : "none");
        EXPECT_EQ(documentHost().lineWidth(), c.widthAfter) << (c.width ? c.width : "none");
    }
    profile.deleteSection(section);
    // Reading again with the section gone brings the width back to 0 for later tests.
    application.readStartUpSettings();
}

TEST(Application, CommandsGoThroughTheInstalledRouteUnlessBusy)
{
    struct Recorder {
        long onCommand(std::uint16_t* id)
        {
            ids.push_back(*id);
            // The non-zero answer for 669 comes out of routeCommand as true, the zero for other
            // ids as false.
            return *id == 669;
        }
        std::vector<std::uint16_t> ids;
    } recorder;
    Application& application = Application::instance();
    // The route points at a local object, so the previous one is kept and must be installed again
    // before the recorder goes out of scope.
    Delegate previous = application.setCommandRoute(Delegate::to<&Recorder::onCommand>(&recorder));
    EXPECT_TRUE(application.routeCommand(669));
    EXPECT_FALSE(application.routeCommand(1));
    application.beginBusy();
    EXPECT_FALSE(application.routeCommand(669));
    application.endBusy();
    // Two ids and not three: the 669 sent while busy was refused without reaching the route.
    EXPECT_EQ(recorder.ids, (std::vector<std::uint16_t>{669, 1}));
    application.setCommandRoute(previous);
    EXPECT_FALSE(application.routeCommand(669)) << "the application stage alone handles none yet";
}

TEST(Application, TheReadyCounterHoldsAutosave)
{
    Application& application = Application::instance();
    EXPECT_TRUE(application.isAutosaveAllowed());
    application.suspendAutosave();
    application.suspendAutosave();
    application.resumeAutosave();
    // Two suspensions need two resumptions; after the first the count is still 1.
    EXPECT_FALSE(application.isAutosaveAllowed());
    application.resumeAutosave();
    EXPECT_TRUE(application.isAutosaveAllowed());
}

}  // namespace
}  // namespace modelyard
