// The busy indicator: operations in the status bar and in the progress dialog, cancel
// through the dialog's button during a step, nested operations, the wait state and its
// stack, and the pointer shape.
#include "ui/BusyIndicator.h"

#include "MainWindowScope.h"
#include "support/KitPrinters.h"
#include "ui/AppDialog.h"
#include "ui/ProgressDialog.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

// The indicator and the application object are shared by all tests here, while each test gets its
// own main window. Whatever a test changes in the shared objects has to be undone before the next
// one starts.
class BusyIndicatorTest : public testing::Test {
protected:
    void TearDown() override
    {
        // A failed ASSERT leaves a test early, perhaps with operations still nested; one end()
        // closes one level, hence the loop. Waits entered with enterWait() are not undone here but
        // reported by the depth check.
        while (busy.isActive())
            busy.end();
        EXPECT_EQ(busy.waitDepth(), 0);
        EXPECT_FALSE(application.isWaitState());
    }

    BusyIndicator& busy = BusyIndicator::instance();
    KitApplication& application = *KitApplication::instance();
    MainWindowScope main;
};

TEST_F(BusyIndicatorTest, ProgressDialogCancelSetsTheFlagDuringTheNextStep)
{
    // Starts at a value other than 0 to show that begin() clears the caller's flag.
    std::uint8_t cancel = 7;
    busy.begin(&main.window, "Loading orders.mdl", 1, &cancel);
    EXPECT_EQ(cancel, 0);
    EXPECT_TRUE(busy.isActive());
    EXPECT_TRUE(busy.isWaiting());
    EXPECT_TRUE(application.isWaitState());
    EXPECT_FALSE(main.window.isEnabled());
    ProgressDialog* dialog = busy.progressDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isShown());
    EXPECT_TRUE(dialog->cancelButton().isShown());
    EXPECT_EQ(dialog->firstLine(), KitString("Loading orders.mdl"));
    EXPECT_TRUE(dialog->secondLine().isEmpty());
    EXPECT_TRUE(busy.canCancel());

    // The user's click waits in the event queue until the operation steps.
    UserEventHook click([&](const KitUserEvent&) { dialog->cancelButton().click(); });
    // Posting only queues the event. The first step() processes it, the hook clicks the cancel
    // button, and the click sets cancel to 1, so the loop ends after one pass. The limit of 10
    // stops the loop if the click never arrives.
    application.postUserEvent(99, nullptr);
    int steps = 0;
    while (cancel == 0 && steps < 10) {
        busy.setStatus("Class %s", {"Order"});
        EXPECT_EQ(dialog->secondLine(), KitString("Class Order"));
        busy.step();
        ++steps;
    }
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(cancel, 1);
    // Changes the line shown in the dialog but not the title kept by begin(), which title()
    // returns.
    busy.setTitle("Saving %s", {"orders.mdl"});
    EXPECT_EQ(dialog->firstLine(), KitString("Saving orders.mdl"));
    EXPECT_EQ(busy.title(), KitString("Loading orders.mdl"));  // the kept title stays
    busy.setStatus(nullptr);
    EXPECT_TRUE(dialog->secondLine().isEmpty());

    busy.end();
    // end() has deleted the dialog, so the local pointer dialog must not be used from here on; the
    // indicator is asked again instead.
    EXPECT_EQ(busy.progressDialog(), nullptr);
    EXPECT_EQ(AppDialog::openDialogs().count(), 0);
    EXPECT_FALSE(busy.isActive());
    EXPECT_FALSE(busy.title().has_value());
    EXPECT_TRUE(main.window.isEnabled());
    EXPECT_FALSE(application.isWaitState());
    EXPECT_EQ(main.window.statusText(), KitString("Ready"));
}

TEST_F(BusyIndicatorTest, WithoutACancelFlagThereIsNoCancelButton)
{
    busy.begin(nullptr, "Generating", 1, nullptr);
    ASSERT_NE(busy.progressDialog(), nullptr);
    EXPECT_FALSE(busy.canCancel());
    EXPECT_FALSE(busy.progressDialog()->cancelButton().isShown());
    busy.requestCancel();  // nothing to set
    busy.end();
}

TEST_F(BusyIndicatorTest, ModeZeroShowsTheTextsInTheStatusBar)
{
    std::uint8_t cancel = 0;
    // Mode 0 has no dialog and so no button: the flag passed here is not used for cancelling, and
    // requestCancel() below leaves it at 0.
    busy.begin(&main.window, "Analysing", 0, &cancel);
    EXPECT_EQ(busy.progressDialog(), nullptr);
    EXPECT_FALSE(busy.canCancel());
    EXPECT_EQ(main.window.statusText(), KitString("Analysing"));
    // Values are passed as text even for %d. The status is joined to the title with ": ", which
    // gives "Analysing: 5"; a null status leaves the title alone.
    busy.setStatus("%d", {"5"});
    EXPECT_EQ(main.window.statusText(), KitString("Analysing: 5"));
    busy.setStatus(nullptr);
    EXPECT_EQ(main.window.statusText(), KitString("Analysing"));
    busy.requestCancel();
    EXPECT_EQ(cancel, 0);
    // Replaces the shown title, and the next status is joined to this one, not to the title given
    // to begin().
    busy.setTitle("Analysing %s", {"main.cpp"});
    EXPECT_EQ(main.window.statusText(), KitString("Analysing main.cpp"));
    busy.setStatus("line %d", {"12"});
    EXPECT_EQ(main.window.statusText(), KitString("Analysing main.cpp: line 12"));
    busy.end();
    EXPECT_EQ(main.window.statusText(), KitString("Ready"));
}

TEST_F(BusyIndicatorTest, AValueIsNeverAFormatAndLongTextsAreCut)
{
    busy.begin(nullptr, "Reading", 1, nullptr);
    // The value itself looks like a format. It has to come out character for character: formatting
    // it a second time would read arguments that do not exist, and %n would even write to memory.
    busy.setStatus("Class %s", {"%s%d%n%%"});
    EXPECT_EQ(busy.progressDialog()->secondLine(), KitString("Class %s%d%n%%"));
    std::string longName(300, 'x');
    // "Class " and 300 letters make 306 characters. The text is cut at its end to maxTextLength,
    // so the first eight characters are still "Class xx".
    busy.setStatus("Class %s", {longName.c_str()});
    KitString shown = busy.progressDialog()->secondLine();
    EXPECT_EQ(shown.length(), BusyIndicator::maxTextLength);
    EXPECT_EQ(shown.substring(0, 8), KitString("Class xx"));
    busy.end();
}

TEST_F(BusyIndicatorTest, BeginWhileADialogIsOpenEndsThatOperationAndKeepsTheNewTitle)
{
    busy.begin(&main.window, "First", 1, nullptr);
    // The first dialog is deleted, and a new one may get its address: it is told
    // apart by a text that only the first one shows.
    busy.progressDialog()->setSecondLine(KitString("of the first operation"));
    // A begin() while a dialog is open ends that operation first instead of nesting in it. The
    // wait depth is therefore 1 and not 2, and the single end() below finishes everything.
    busy.begin(&main.window, "Second", 1, nullptr);
    ASSERT_NE(busy.progressDialog(), nullptr);
    EXPECT_EQ(AppDialog::openDialogs().count(), 1);
    EXPECT_NE(busy.progressDialog()->secondLine(), KitString("of the first operation"));
    EXPECT_EQ(busy.title(), KitString("Second"));
    EXPECT_EQ(busy.progressDialog()->firstLine(), KitString("Second"));
    EXPECT_EQ(busy.waitDepth(), 1);
    busy.end();
    EXPECT_FALSE(busy.isActive());
    EXPECT_TRUE(main.window.isEnabled());
}

TEST_F(BusyIndicatorTest, AnOperationInsideAStatusBarOperationGivesItBackItsState)
{
    // A second owner, so that the test can tell which operation's window is disabled or enabled
    // again.
    KitTopWindow other(nullptr, std::uint32_t(0));
    std::uint8_t outerCancel = 0;
    busy.begin(&main.window, "Merging", 0, &outerCancel);
    // Without an open dialog, begin() nests: the outer title and owner are kept aside, the depth
    // becomes 2, and end() brings them back.
    busy.begin(&main.window, "Reading", 0, nullptr);
    EXPECT_EQ(busy.waitDepth(), 2);
    EXPECT_EQ(main.window.statusText(), KitString("Reading"));
    busy.end();
    EXPECT_TRUE(busy.isActive());
    EXPECT_FALSE(main.window.isEnabled());  // still the outer operation's owner
    EXPECT_EQ(busy.title(), KitString("Merging"));
    EXPECT_EQ(main.window.statusText(), KitString("Merging"));
    EXPECT_EQ(busy.waitDepth(), 1);

    // An inner operation with a dialog and another owner, ended by the next begin.
    std::uint8_t innerCancel = 0;
    busy.begin(&other, "Copying", 1, &innerCancel);
    EXPECT_FALSE(other.isEnabled());
    EXPECT_TRUE(busy.canCancel());
    // Ends "Copying", because its dialog is open, and so enables its owner again. "Checking" then
    // nests directly in "Merging", which leaves two levels and needs the two end() calls below.
    busy.begin(&main.window, "Checking", 0, nullptr);
    EXPECT_TRUE(other.isEnabled());
    EXPECT_EQ(busy.progressDialog(), nullptr);
    busy.end();
    EXPECT_EQ(busy.title(), KitString("Merging"));
    busy.step();  // the outer operation still pumps events
    EXPECT_TRUE(busy.isActive());
    busy.end();
    EXPECT_FALSE(busy.isActive());
    EXPECT_TRUE(main.window.isEnabled());
    EXPECT_EQ(main.window.statusText(), KitString("Ready"));
}

TEST_F(BusyIndicatorTest, StepOutsideAnOperationProcessesNoEvents)
{
    int delivered = 0;
    UserEventHook hook([&](const KitUserEvent&) { ++delivered; });
    application.postUserEvent(98, nullptr);
    // With no operation active, step() leaves the posted event in the queue;
    // processPendingEvents() then delivers it, which shows that it was waiting and not lost.
    busy.step();
    EXPECT_EQ(delivered, 0);
    application.processPendingEvents();
    EXPECT_EQ(delivered, 1);
}

TEST_F(BusyIndicatorTest, NestedWaitsSwitchTheBusyPointerOnceAndOffOnce)
{
    busy.enterWait();
    busy.enterWait();
    // The depth goes from 2 to 1, so the busy pointer stays; it is switched off when the depth
    // reaches 0.
    busy.leaveWait();
    EXPECT_TRUE(application.isWaitState());
    EXPECT_TRUE(busy.isWaiting());
    busy.leaveWait();
    EXPECT_FALSE(application.isWaitState());
    EXPECT_FALSE(busy.isWaiting());
    busy.leaveWait();  // one too many changes nothing
    EXPECT_EQ(busy.waitDepth(), 0);
    // Shows that the surplus leaveWait() did not take the depth below 0: from -1 this call would
    // reach just 0 and the busy pointer would stay off.
    busy.enterWait();
    EXPECT_TRUE(application.isWaitState());
    busy.leaveWait();
}

TEST_F(BusyIndicatorTest, SuspendedWaitStatesComeBackAsTheyWere)
{
    busy.enterWait();
    // Saves the state "on" and switches it off; the second suspend saves "off". Resuming takes
    // them back in reverse order, so the first resume finds "off" and the second "on".
    busy.suspendWait();
    EXPECT_FALSE(application.isWaitState());
    busy.suspendWait();
    busy.resumeWait();
    EXPECT_FALSE(application.isWaitState());  // the inner suspend found it off
    busy.resumeWait();
    EXPECT_TRUE(application.isWaitState());
    busy.resumeWait();  // nothing left to resume
    EXPECT_TRUE(application.isWaitState());
    // Balances the enterWait() at the start; suspending and resuming do not replace it, and
    // TearDown() expects a depth of 0.
    busy.leaveWait();
}

TEST_F(BusyIndicatorTest, PointerShapeGoesToTheMainWindow)
{
    busy.setPointer(KitPointer(KitPointer::cross));
    EXPECT_EQ(main.window.pointer(), KitPointer(KitPointer::cross));
    EXPECT_EQ(busy.currentPointer(), KitPointer(KitPointer::cross));
    // Also needed for the tests that follow, as the shared indicator would otherwise keep the
    // cross.
    busy.resetPointer();
    EXPECT_EQ(main.window.pointer(), KitPointer(KitPointer::arrow));
}

}  // namespace
}  // namespace modelyard
