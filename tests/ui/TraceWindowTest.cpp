// The trace window: made by the first trace with an empty log, one list entry
// and one timed log line per trace, and a new window and log after closing.
#include "ui/TraceWindow.h"

#include "foundation/TimeClock.h"
#include "kit/KitApplication.h"
#include "kit/KitInternational.h"
#include "support/TestFolder.h"
#include "ui/ItemDataList.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Sends lines through traceLine and compares the window's list and the log file with what each
// call should have added. The current window and the log path are static state shared by all
// tests, so the fixture sets the path before each one and closes any remaining window after it.
// The clock is frozen meanwhile, so one formatted time can stand in front of every expected log
// line.
class TraceWindowTest : public testing::Test {
protected:
    TraceWindowTest()
    {
        TraceWindow::setTraceFile(KitFileEntry(KitString(log.c_str())));
        // Gives the log old content that the first trace has to remove. The temporary stream
        // closes at the end of the statement, so the text is in the file before a trace opens it.
        std::ofstream(log) << "left from an earlier run\n";
        // Must come before the time is read, or a second could pass between the expected text and
        // the trace.
        freezeClock();
        std::time_t now = currentTime();
        std::tm parts{};
        localtime_r(&now, &parts);
        // Formatted with the application's own international settings, so the expected text
        // follows the same time format as the log.
        time = KitApplication::instance()->international().formatTime(parts.tm_hour, parts.tm_min, parts.tm_sec).chars();
    }
    ~TraceWindowTest() override
    {
        // A window left open would still be current in the next test, and the first test expects
        // none.
        if (TraceWindow* window = TraceWindow::current())
            window->close();
        unfreezeClock();
    }

    // Reads the file while the trace window may still be open, so a line is found only if it has
    // reached the file by the time traceLine returns.
    std::vector<std::string> logLines() const
    {
        std::ifstream in(log);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Must stay above log, whose initialiser asks it for a path; members are initialised in the
    // order they are declared.
    TestFolder folder;
    std::string log = folder.file("trace.log");
    std::string time;
};

TEST_F(TraceWindowTest, TheFirstTraceMakesTheWindowAndEmptiesTheLog)
{
    EXPECT_EQ(TraceWindow::current(), nullptr);
    traceLine(KitString("first"));
    TraceWindow* window = TraceWindow::current();
    ASSERT_NE(window, nullptr);
    // Comparing the whole file also proves that the line from the constructor is gone.
    EXPECT_EQ(logLines(), std::vector<std::string>{time + " first"});
    EXPECT_EQ(window->title(), KitString("Trace"));
    Size16 screen = KitApplication::instance()->screenSize();
    EXPECT_EQ(window->size(), Size16(static_cast<std::int16_t>(screen.getWidth() / 4),
                                     static_cast<std::int16_t>(screen.getHeight() / 4)));
    // In the bottom-right corner, up to the window system's frame.
    EXPECT_NEAR(window->position().getX(), screen.getWidth() - window->size().getWidth(), 4);
    EXPECT_NEAR(window->position().getY(), screen.getHeight() - window->size().getHeight(), 4);
    EXPECT_TRUE(window->isShown());
}

TEST_F(TraceWindowTest, ThreeTracesThreeEntriesTheLastSelected)
{
    for (const char* text : {"one", "two", "three"})
        traceLine(KitString(text));
    ItemDataList& list = TraceWindow::current()->list();
    ASSERT_EQ(list.entryCount(), 3);
    EXPECT_EQ(list.selectedPos(), 2);
    // The list holds the bare text; the time stands only in the log.
    EXPECT_EQ(list.entryText(2), KitString("three"));
    EXPECT_EQ(logLines(), (std::vector<std::string>{time + " one", time + " two", time + " three"}));

    // The time is shown only; clearing keeps the log.
    TraceWindow::current()->appendTime();
    // The entry made by appendTime follows the three traces, so it is at index 3.
    EXPECT_EQ(list.entryText(3), KitString(time.c_str()));
    EXPECT_EQ(logLines().size(), 3u);
    TraceWindow::current()->clear();
    EXPECT_EQ(list.entryCount(), 0);
    EXPECT_EQ(logLines().size(), 3u);
}

TEST_F(TraceWindowTest, AClosedWindowIsGoneAndTheNextTraceStartsAFreshLog)
{
    traceLine(KitString("before"));
    TraceWindow::current()->close();
    EXPECT_EQ(TraceWindow::current(), nullptr);
    traceLine(KitString("after"));
    // The new window emptied the log again, so the line "before" is gone from the file as well as
    // from the list.
    EXPECT_EQ(logLines(), std::vector<std::string>{time + " after"});
    EXPECT_EQ(TraceWindow::current()->list().entryCount(), 1);
}

TEST_F(TraceWindowTest, ALogThatCannotBeOpenedStillShowsTheLines)
{
    // Replaces the path set by the constructor, and has to do so before the first trace opens the
    // log. Opening a file for writing does not create its folder, so the open fails.
    TraceWindow::setTraceFile(KitFileEntry(KitString(folder.file("no-such-folder/trace.log").c_str())));
    traceLine(KitString("shown"));
    // A second line shows that the window goes on working after the failed open.
    traceLine(KitString("anyway"));
    EXPECT_EQ(TraceWindow::current()->list().entryCount(), 2);
}

}  // namespace
}  // namespace modelyard
