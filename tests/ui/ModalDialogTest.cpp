// Modal runs through the modal seam: the guarded run that disables the main window,
// the busy pointer lifted for a run, nested runs, the status texts of elements, and
// where centerWindow puts a window.
#include "ui/ModalDialog.h"

#include "MainWindowScope.h"
#include "support/KitPrinters.h"
#include "foundation/FailedCheck.h"
#include "kit/KitButton.h"
#include "ui/BusyIndicator.h"
#include "ui/CenterWindow.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

// Runs dialogs without a user: a KitScopedModalRunner hands execute() over to a lambda, which
// looks at the application's state in mid-run and whose return value becomes the result of
// execute(). The runner is in force while it is in scope, so each test creates it before calling
// execute(). The fixture's main window is the shared state: tests disable, move, minimise or
// deregister it and then read back window positions, the wait state or the ModalState record.
class ModalDialogTest : public testing::Test {
protected:
    MainWindowScope main;
};

TEST_F(ModalDialogTest, AGuardedRunDisablesTheMainWindowForItsLength)
{
    KitTopWindow other(nullptr, std::uint32_t(0));
    struct Case {
        KitWindow* parent;
        bool mainEnabledDuringRun;
    };
    // A dialog whose parent is the main window leaves it enabled during the run; one parented to
    // another window disables it. After either run it must be enabled again.
    const Case cases[] = {{&main.window, true}, {&other, false}};
    for (const Case& c : cases) {
        ModalDialog dialog(c.parent, std::uint32_t(0));
        bool enabledDuringRun = true;
        KitScopedModalRunner runner([&](KitModal&) -> std::uint16_t {
            enabledDuringRun = main.window.isEnabled();
            return 7;
        });
        EXPECT_EQ(dialog.execute(), 7);
        EXPECT_EQ(enabledDuringRun, c.mainEnabledDuringRun);
        EXPECT_TRUE(main.window.isEnabled());
    }
}

TEST_F(ModalDialogTest, ADisabledMainWindowStaysDisabled)
{
    KitTopWindow other(nullptr, std::uint32_t(0));
    // Disabled before the run, so a dialog that simply enabled the main window at its end, instead
    // of restoring the state it found, would fail here.
    main.window.disable();
    ModalDialog dialog(&other, std::uint32_t(0));
    KitScopedModalRunner runner([](KitModal&) -> std::uint16_t { return 1; });
    dialog.execute();
    EXPECT_FALSE(main.window.isEnabled());
    main.window.enable();
}

TEST_F(ModalDialogTest, TheBusyPointerIsLiftedForTheRunAndComesBack)
{
    BusyIndicator& busy = BusyIndicator::instance();
    KitApplication& application = *KitApplication::instance();
    busy.enterWait();
    ModalDialog dialog(&main.window, std::uint32_t(0));
    // Starts as true, so the test also fails if the runner is never called.
    bool waitingDuringRun = true;
    KitScopedModalRunner runner([&](KitModal&) -> std::uint16_t {
        waitingDuringRun = application.isWaitState();
        return 1;
    });
    dialog.execute();
    EXPECT_FALSE(waitingDuringRun);
    EXPECT_TRUE(application.isWaitState());
    busy.leaveWait();
    EXPECT_FALSE(application.isWaitState());
}

TEST_F(ModalDialogTest, NestedRunsKeepTheOuterDialogRecorded)
{
    ModalDialog outer(&main.window, std::uint32_t(0));
    ModalDialog inner(&outer, std::uint32_t(0));
    std::vector<std::string> seen;
    // One runner serves both dialogs. The outer run enters the lambda at depth 1, and
    // inner.execute() enters it again at depth 2 before the first call has returned.
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        seen.push_back("depth " + std::to_string(ModalState::depth()) +
                       (ModalState::outermost() == &outer ? " outer" : " other"));
        // Tells the two runs apart. Without this test the inner run would execute itself again and
        // never return.
        if (modal.modalDialog() == &outer) {
            EXPECT_EQ(inner.execute(), 2);
            EXPECT_TRUE(ModalState::isActive());
            seen.push_back("back at depth " + std::to_string(ModalState::depth()));
            return 1;
        }
        return 2;
    });
    EXPECT_FALSE(ModalState::isActive());
    EXPECT_EQ(outer.execute(), 1);
    EXPECT_FALSE(ModalState::isActive());
    EXPECT_EQ(ModalState::outermost(), nullptr);
    std::vector<std::string> expected = {"depth 1 outer", "depth 2 outer", "back at depth 1"};
    EXPECT_EQ(seen, expected);
}

// Lives outside the test because countFailedCheck has no captured state through which to reach a
// local. A test that uses it sets it to 0 first.
int failedChecks = 0;
void countFailedCheck(const char*, int)
{
    ++failedChecks;
}

TEST_F(ModalDialogTest, LeavingWithAnotherDialogFailsACheckAndClearsTheRecord)
{
    ModalDialog first(&main.window, std::uint32_t(0));
    ModalDialog second(&main.window, std::uint32_t(0));
    failedChecks = 0;
    // The previous handler is kept and put back at the end; otherwise failed checks in later tests
    // would just be counted here.
    FailedCheckHandler previous = setFailedCheckHandler(countFailedCheck);
    ModalState::enter(&first);
    // Leaving with a dialog that was not entered fails one check, yet still empties the record, so
    // the next leave finds depth 0 and fails a second one.
    ModalState::leave(&second);
    EXPECT_EQ(failedChecks, 1);
    EXPECT_FALSE(ModalState::isActive());
    EXPECT_EQ(ModalState::outermost(), nullptr);
    ModalState::leave(&first);  // one leave too many
    EXPECT_EQ(failedChecks, 2);
    EXPECT_EQ(ModalState::depth(), 0);
    setFailedCheckHandler(previous);
}

TEST_F(ModalDialogTest, AnElementsHelpTextGoesToTheStatusBarWhenItReports)
{
    ModalDialog dialog(&main.window, std::uint32_t(0));
    KitPushButton button(&dialog, std::uint32_t(0));
    button.setHelpText("Opens the class");
    button.onFocusGained();
    EXPECT_EQ(main.window.statusText(), KitString("Opens the class"));
    button.setHelpText("");
    button.onFocusGained();
    EXPECT_EQ(main.window.statusText(), KitString("Ready"));
}

TEST_F(ModalDialogTest, CenterWindowCentresOverTheMainWindowAndKeepsToTheScreen)
{
    const Size16 screen = KitApplication::instance()->screenSize();
    const std::int16_t sw = screen.getWidth();
    const std::int16_t sh = screen.getHeight();
    struct Case {
        const char* name;
        Point16 mainAt;
        Size16 mainSize;
        Size16 window;
        Point16 expected;
    };
    // Main window position plus half the size difference, then held to the screen. "centred" gives
    // 100 + (400 - 200) / 2 = 200 and 50 + (300 - 100) / 2 = 150. "kept off negative" would give x
    // = -50 and is raised to 0. At the right edge x would be sw, so it moves back to sw - 200.
    const Case cases[] = {
        {"centred", Point16(100, 50), Size16(400, 300), Size16(200, 100), Point16(200, 150)},
        {"odd difference truncates", Point16(0, 0), Size16(401, 301), Size16(200, 100), Point16(100, 100)},
        {"pushed left at the right edge", Point16(static_cast<std::int16_t>(sw - 100), 0), Size16(400, 300),
         Size16(200, 100), Point16(static_cast<std::int16_t>(sw - 200), 100)},
        {"kept off negative", Point16(0, 0), Size16(100, 100), Size16(200, 150), Point16(0, 0)},
        {"wider than the screen", Point16(100, 50), Size16(400, 300), Size16(static_cast<std::int16_t>(sw + 10), 100),
         Point16(0, 150)},
        {"taller than the screen", Point16(100, 50), Size16(400, 300), Size16(200, static_cast<std::int16_t>(sh)),
         Point16(200, 0)},
    };
    for (const Case& c : cases) {
        main.window.setPosSize(c.mainAt, c.mainSize);
        KitTopWindow window(nullptr, std::uint32_t(0));
        window.setSize(c.window);
        centerWindow(&window);
        EXPECT_EQ(window.position(), c.expected) << c.name;
    }
    // A null window is accepted; the test passes here by returning.
    centerWindow(nullptr);
}

TEST_F(ModalDialogTest, CenterWindowUsesTheScreenWithoutAMainWindowOrWhenItIsMinimised)
{
    const Size16 screen = KitApplication::instance()->screenSize();
    const Point16 overScreen(static_cast<std::int16_t>((screen.getWidth() - 200) / 2),
                             static_cast<std::int16_t>((screen.getHeight() - 100) / 2));
    KitTopWindow window(nullptr, std::uint32_t(0));
    window.setSize(Size16(200, 100));
    // Centring over this window would give (50, 50), so a result equal to overScreen shows that
    // the minimised window was not used.
    main.window.setPosSize(Point16(0, 0), Size16(300, 200));
    main.window.show();
    main.window.minimise();
    centerWindow(&window);
    EXPECT_EQ(window.position(), overScreen);
    main.window.restore();
    Application::instance().setMainWindow(nullptr);
    // Moved away first, so the last check can't pass on the position left by the call before.
    window.setPosition(Point16(0, 0));
    centerWindow(&window);
    EXPECT_EQ(window.position(), overScreen);
}

TEST_F(ModalDialogTest, ADialogIsCentredWhenBuilt)
{
    main.window.setPosSize(Point16(100, 100), Size16(400, 300));
    ModalDialog dialog(&main.window, ResId(315));
    // No centerWindow call is made here, so the position comes from the constructor. A 200 by 100
    // dialog, for example, would stand at (200, 200).
    EXPECT_EQ(dialog.position(), Point16(static_cast<std::int16_t>(100 + (400 - dialog.size().getWidth()) / 2),
                                         static_cast<std::int16_t>(100 + (300 - dialog.size().getHeight()) / 2)));
}

}  // namespace
}  // namespace modelyard
