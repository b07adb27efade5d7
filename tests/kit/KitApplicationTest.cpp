/*
 * Exercises the one application object: its event queue and loop, timers, file locations and
 * settings. Posted user events pass through the handler that the fixture installs into a Recorder,
 * which logs them and can end run() from inside the handler. Ticker writes timer runs to the same
 * log, so a single string shows the order of both kinds. Because the object outlives each test,
 * the fixture puts the earlier handler back.
 */
#include "kit/KitApplication.h"

#include "kit/KitTimer.h"
#include "support/KitPrinters.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

KitApplication& app()
{
    return *KitApplication::instance();
}

// Records what arrives and ends the loop on request.
struct Recorder {
    std::string log;
    // An event with this code ends the loop. Left at 0, it lets events with other codes pass
    // without quitting.
    std::uint16_t quitCode = 0;
    void* lastData = nullptr;

    long onUserEvent(KitUserEvent* event)
    {
        log += 'e';
        log += std::to_string(event->code);
        log += ' ';
        lastData = event->data;
        // Checked after logging, so the event that ends the loop is still in the log. The 7 given
        // here is what run() returns.
        if (event->code == quitCode)
            app().quit(7);
        return 1;
    }
};

// Restores the user-event handler after each test.
class KitApplicationTest : public testing::Test {
protected:
    // The handler points at this fixture's recorder, so TearDown() must restore the earlier one
    // before the recorder is destroyed.
    void SetUp() override { previous = app().setUserEventHandler(Delegate::to<&Recorder::onUserEvent>(&recorder)); }
    void TearDown() override { app().setUserEventHandler(previous); }

    Recorder recorder;
    Delegate previous;
};

TEST_F(KitApplicationTest, PostedEventsArriveInOrder)
{
    int data = 0;
    recorder.quitCode = 3;
    // The events are posted before the loop runs and have to wait in the queue until run()
    // delivers them.
    app().postUserEvent(1, nullptr);
    app().postUserEvent(2, nullptr);
    app().postUserEvent(3, &data);
    EXPECT_EQ(app().run(), 7);
    EXPECT_EQ(recorder.log, "e1 e2 e3 ");
    EXPECT_EQ(recorder.lastData, &data);
}

TEST_F(KitApplicationTest, OnePassDeliversWaitingEventsWithoutTheLoop)
{
    app().postUserEvent(5, nullptr);
    app().postUserEvent(6, nullptr);
    // Delivers what is queued and returns by itself; quitCode is 0, so neither 5 nor 6 asks to
    // quit.
    app().processPendingEvents();
    EXPECT_EQ(recorder.log, "e5 e6 ");
}

// A timer handler that restarts its timer a number of times, then posts an event.
struct Ticker {
    Recorder* recorder;
    const char* name;
    int restarts;
    std::uint16_t postWhenDone;

    long onTimeout(KitTimer* timer)
    {
        recorder->log += std::string(name) + " ";
        // A timer fires once per start, so repeating means starting it again here. With restarts
        // at 2, the handler logs at 2, 1 and 0: three runs for two restarts.
        if (restarts-- > 0)
            timer->start();
        else if (postWhenDone)
            app().postUserEvent(postWhenDone, nullptr);
        return 0;
    }
};

TEST_F(KitApplicationTest, TimersAndPostedEventsRunInOrderOnTheLoop)
{
    // Event 9 ends the loop; slow posts it on its only run.
    recorder.quitCode = 9;
    // Three runs of fast at 5 each are over long before slow at 300. The guard at 10000 also posts
    // 9, so if slow never fired the loop would still end, and the log comparison would fail
    // instead of the test hanging.
    KitTimer fast, slow, guard;
    Ticker fastTicks{&recorder, "fast", 2, 0}, slowTick{&recorder, "slow", 0, 9};
    fast.setTimeout(5);
    fast.setTimeoutHandler(Delegate::to<&Ticker::onTimeout>(&fastTicks));
    slow.setTimeout(300);
    slow.setTimeoutHandler(Delegate::to<&Ticker::onTimeout>(&slowTick));
    Ticker guardTick{&recorder, "guard", 0, 9};
    guard.setTimeout(10000);
    guard.setTimeoutHandler(Delegate::to<&Ticker::onTimeout>(&guardTick));
    slow.start();
    fast.start();
    guard.start();
    app().postUserEvent(1, nullptr);
    EXPECT_EQ(app().run(), 7);
    EXPECT_EQ(recorder.log, "e1 fast fast fast slow e9 ");
    EXPECT_FALSE(fast.isActive());
    // The loop ended before the guard was due, so it is still running when it goes out of scope.
    EXPECT_TRUE(guard.isActive());
}

TEST(KitTimer, HandlerSwapReturnsThePreviousOne)
{
    KitTimer timer;
    Recorder recorder;
    Ticker ticker{&recorder, "t", 0, 0};
    Delegate first = Delegate::to<&Ticker::onTimeout>(&ticker);
    // A new timer has no handler, so the first swap returns an empty delegate.
    EXPECT_EQ(timer.setTimeoutHandler(first), Delegate());
    EXPECT_EQ(timer.setTimeoutHandler(Delegate()), first);
    timer.setTimeout(60000);
    EXPECT_EQ(timer.timeout(), 60000u);
    timer.start();
    EXPECT_TRUE(timer.isActive());
    timer.stop();
    EXPECT_FALSE(timer.isActive());
}

TEST(KitApplication, ArgumentsStartWithTheProgramFileAndLeaveOutKitOptions)
{
    // The test main passes only the Kit's own two options.
    ASSERT_EQ(app().arguments().size(), 1u);
    // The one argument left is the program file itself, in the same text form as programFile()
    // gives.
    EXPECT_EQ(app().arguments()[0], app().programFile().text());
    EXPECT_TRUE(app().programFile().isAbsolute());
    EXPECT_EQ(app().programFile().name(), KitString("kit_tests"));
    EXPECT_EQ(app().programFolder().text(), app().programFile().folder());
}

TEST(KitApplication, DataAndProfileFoldersFollowTheOptions)
{
    EXPECT_EQ(app().dataFolder().name(), KitString("data"));
    EXPECT_EQ(app().dataFile("users.dat").folder(), app().dataFolder().text());
    EXPECT_EQ(app().configFolder().name(), KitString("config"));
    KitFileEntry profile = app().profileFile("modelyard.ini");
    EXPECT_TRUE(app().configFolder().isFolder());
    EXPECT_EQ(profile.folder(), app().configFolder().text());
}

TEST(KitApplication, ScreenBeepHelpAndSettings)
{
    EXPECT_GT(app().screenSize().getWidth(), 0);
    EXPECT_GT(app().screenSize().getHeight(), 0);
    EXPECT_GT(app().screenResolution(), 0);
    // Beeps add up over the life of the application, so the test compares with the count before
    // its own beep.
    int beeps = app().beepCount();
    app().beep();
    EXPECT_EQ(app().beepCount(), beeps + 1);
    // Requests from earlier calls would stay in the list, so it is emptied before the exact
    // comparison.
    app().clearHelpRequests();
    app().requestHelp(55);
    app().requestHelp(-2);
    EXPECT_EQ(app().helpRequests(), (std::vector<std::int32_t>{55, -2}));
    app().setInternational(KitInternational(KitInternational::german));
    EXPECT_EQ(app().international().languageId(), KitInternational::german);
    // Language and line end are set back because the tests that follow use the same application
    // object.
    app().setInternational(KitInternational());
    app().setLineEnd(KitLineEnd::crLf);
    EXPECT_EQ(app().lineEnd(), KitLineEnd::crLf);
    app().setLineEnd(KitLineEnd::lf);
}

}  // namespace
}  // namespace modelyard
