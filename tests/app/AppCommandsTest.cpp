// The application's command table: every id it handles, in order, and the
// dispatch that refuses everything while the program is busy.
#include "app/AppCommands.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "model/DocumentBase.h"
#include "foundation/StringCatalog.h"
#include "kit/KitModalRunner.h"
#include "kit/KitProfile.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace modelyard {
namespace {

// Turns a state into the word used in the listing. A value outside the switch also comes out as
// "unknown".
const char* nameOf(CommandState state)
{
    switch (state) {
    case CommandState::handled: return "handled";
    case CommandState::unknown: break;
    }
    return "unknown";
}

// Every range in the table is walked id by id. That checks the order of the entries, the lookup
// for each id and the full listing in one pass.
TEST(AppCommandsTest, EveryCommandIdWithItsState)
{
    std::ostringstream listed;
    // Starting from 0 means that the first id has to be at least 1.
    std::uint16_t previous = 0;
    for (const AppCommandEntry& entry : appCommandTable()) {
        EXPECT_LE(entry.first, entry.last);
        // Comparing with the last id of the entry before catches wrong order, duplicates and
        // overlaps alike: after a range 726 to 733 the next entry may start at 734 at the
        // earliest.
        EXPECT_GT(entry.first, previous) << "the table is in id order without overlaps";
        previous = entry.last;
        // The counter is wider than an id on purpose. A 16-bit one would wrap from 65535 to 0 and
        // never get past a range that ends there.
        for (std::uint32_t id = entry.first; id <= entry.last; ++id) {
            listed << id << ' ' << nameOf(entry.state) << '\n';
            EXPECT_EQ(appCommandState(static_cast<std::uint16_t>(id)), entry.state) << id;
        }
    }
    // The whole table as it stands.
    EXPECT_EQ(listed.str(),
              "359 handled\n361 handled\n372 handled\n373 handled\n374 handled\n375 handled\n376 handled\n377 handled\n"
              "655 handled\n673 handled\n682 handled\n691 handled\n692 handled\n693 handled\n711 handled\n712 handled\n"
              "717 handled\n726 handled\n727 handled\n728 handled\n729 handled\n730 handled\n731 handled\n"
              "732 handled\n733 handled\n743 handled\n776 handled\n777 handled\n778 handled\n906 handled\n908 handled\n"
              "8609 handled\n8852 handled\n8866 handled\n8952 handled\n8997 handled\n9194 handled\n9206 handled\n"
              "9212 handled\n9216 handled\n9218 handled\n");
    EXPECT_EQ(appCommandState(669), CommandState::unknown);
}

TEST(AppCommandsTest, DispatchRefusesWhileBusyAndRunsTheHandledOnes)
{
    Application& application = Application::instance();
    // The list and its stored section are both emptied before loading, so files remembered from
    // earlier runs do not affect the ids below.
    application.recentFiles().clear();
    application.programProfile()->deleteSection(StringCatalog::kitText(11054));
    application.loadRecentFiles();
    const int size = application.recentFiles().size();
    struct Case {
        std::uint16_t id;
        bool handled;
    };
    // The accepted ids for recent files run from 8500 to 8500 + size. With a size of 0 the first
    // two cases are both 8500, and 8501 is the first one refused.
    const Case cases[] = {
        {8500, true},                                   // no entry: handled, nothing opens
        {static_cast<std::uint16_t>(8500 + size), true},  // both ends belong to the range
        {static_cast<std::uint16_t>(8501 + size), false},
        {730, true},
        {669, false},                                   // no application command
    };
    int dialogs = 0;
    // Every modal run is counted and ended at once with 0, so no dialog waits for a user.
    KitScopedModalRunner runner([&](KitModal&) -> std::uint16_t { return ++dialogs, 0; });
    for (const Case& c : cases)
        EXPECT_EQ(application.dispatchCommand(c.id), c.handled) << c.id;
    EXPECT_EQ(dialogs, 0);

    // The command flips the setting, whatever it was before, and the old value is put back for the
    // tests that follow.
    bool remembers = remembersWindowLayout();
    EXPECT_TRUE(application.dispatchCommand(8997));
    EXPECT_EQ(remembersWindowLayout(), !remembers);
    setRemembersWindowLayout(remembers);

    // Open, cancelled: one file dialog and nothing opened.
    EXPECT_TRUE(application.dispatchCommand(693));
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(application.documents().empty());

    // 693 and 730 were both accepted above, so only the busy state can be the reason for refusing
    // them here. The dialog count staying at 1 shows that the refused command did not run either.
    application.beginBusy();
    EXPECT_FALSE(application.dispatchCommand(693));
    EXPECT_FALSE(application.dispatchCommand(730));
    application.endBusy();
    EXPECT_EQ(dialogs, 1);
}

TEST(AppCommandsTest, BarSwitchesReadOnlyOneAsVisibleAndTheStatusBarToggles)
{
    Application& application = Application::instance();
    KitProfile& profile = *application.programProfile();
    // "1" and an empty value mean visible. Anything else hides the bar, even another number such
    // as "2".
    const std::pair<const char*, bool> values[] = {{"1", true}, {"", true}, {"0", false}, {"2", false}, {"x", false}};
    for (const auto& [value, visible] : values) {
        // Reading and writing name only a key, so the section has to be selected first.
        profile.selectSection(StringCatalog::kitText(11066));
        profile.writeKey(StringCatalog::kitText(11068), value);
        profile.writeKey(StringCatalog::kitText(11069), value);
        EXPECT_EQ(readToolBoxSetting(profile), visible) << value;
        EXPECT_EQ(readStatusBarSetting(profile), visible) << value;
    }
    profile.deleteSection(StringCatalog::kitText(11066));
    EXPECT_TRUE(readStatusBarSetting(profile));

    MainWindow window(nullptr, ResId(MainWindow::resourceId));
    // The application keeps a plain pointer to this local window, so it is set back to null before
    // the window goes out of scope.
    application.setMainWindow(&window);
    window.setPosSize(Point16(0, 0), Size16(400, 300));
    window.onResize();
    // Measured while the bar is shown, to compare with the height after it has been hidden and
    // shown again.
    const std::int16_t barHeight = window.statusBar().size().getHeight();
    EXPECT_GT(barHeight, 0);
    // One switch has to change three things together: the application's state, the stored value
    // and the height of the bar. The second dispatch reverses all of them.
    EXPECT_TRUE(application.dispatchCommand(908));
    EXPECT_FALSE(application.isStatusBarVisible());
    EXPECT_STREQ(profile.readKey(StringCatalog::kitText(11069)).chars(), "0");
    EXPECT_EQ(window.statusBar().size().getHeight(), 0);
    EXPECT_TRUE(application.dispatchCommand(908));
    EXPECT_TRUE(application.isStatusBarVisible());
    profile.selectSection(StringCatalog::kitText(11066));
    EXPECT_STREQ(profile.readKey(StringCatalog::kitText(11069)).chars(), "1");
    EXPECT_EQ(window.statusBar().size().getHeight(), barHeight);
    application.setMainWindow(nullptr);
    // Leaves no stored bar settings behind for later tests.
    profile.deleteSection(StringCatalog::kitText(11066));
}

}  // namespace
}  // namespace modelyard
