// Modeless dialogs: the list of open dialogs, the focus going back to the previous
// dialog, change tracking against a baseline, and closing later from a handler.
#include "ui/AppDialog.h"

#include "MainWindowScope.h"
#include "support/KitPrinters.h"
#include "foundation/ItemList.h"
#include "kit/KitButton.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

// Lets a test drive the change tracking: level is what changeLevel() reports, and changes counts
// the calls of changed().
class CountingDialog : public AppDialog {
public:
    explicit CountingDialog(bool* gone = nullptr) : AppDialog(nullptr, std::uint32_t(0)), gone_(gone)
    {
        setSize(Size16(200, 100));
    }
    ~CountingDialog() override
    {
        // The flag belongs to the test and outlives the dialog, so it can be read after the
        // deletion; null means that nobody asks.
        if (gone_)
            *gone_ = true;
    }
    void changed() override { ++changes; }
    std::int32_t changeLevel() const override { return level; }

    std::int32_t level = 0;
    int changes = 0;

private:
    bool* gone_;
};

class AppDialogTest : public testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so dialogs left open are deleted while
    // their parent, the main window, still exists.
    void TearDown() override { AppDialog::deleteOpenDialogs(); }
    static void settle() { KitApplication::instance()->processPendingEvents(); }

    MainWindowScope main;
};

TEST_F(AppDialogTest, DialogsAreListedInOrderAsChildrenOfTheMainWindow)
{
    KitTopWindow other(nullptr, std::uint32_t(0));
    auto* a = new CountingDialog;
    // Asks for another parent on purpose: the dialog is still expected under the main window.
    auto* b = new AppDialog(&other, std::uint32_t(0));
    EXPECT_EQ(a->parent(), &main.window);
    EXPECT_EQ(b->parent(), &main.window);
    ItemList& open = AppDialog::openDialogs();
    ASSERT_EQ(open.count(), 2);
    // Positions in the list count from 1.
    EXPECT_EQ(open.at(1), static_cast<ObjectBase*>(a));
    EXPECT_EQ(open.at(2), static_cast<ObjectBase*>(b));
    EXPECT_EQ(AppDialog::current(), b);
    EXPECT_EQ(b->previousDialog(), a);
    // Deletes the dialog that b has as its previous one; b must stay current.
    delete a;
    EXPECT_EQ(open.count(), 1);
    EXPECT_EQ(AppDialog::current(), b);
}

TEST_F(AppDialogTest, ThePreviousDialogGetsTheFocusBackWhileItIsOpen)
{
    main.window.show();
    auto* a = new CountingDialog;
    a->show();
    auto* b = new CountingDialog;
    b->show();
    b->toTop();
    settle();
    b->grabFocus();
    delete b;
    settle();
    EXPECT_EQ(KitApplication::instance()->activeWindow(), a);

    auto* c = new CountingDialog;  // its previous dialog is b, which is gone
    c->show();
    auto* d = new CountingDialog;
    d->show();
    delete c;  // d stays current; c's previous is no longer listed
    EXPECT_EQ(AppDialog::current(), d);
    // Makes a the active window first, so that a wrongly raised window would show after d is
    // deleted.
    a->toTop();
    settle();
    delete d;  // its previous, c, is gone: nothing is brought forward
    settle();
    EXPECT_EQ(KitApplication::instance()->activeWindow(), a);
}

TEST_F(AppDialogTest, ChangedFiresWhileTheLevelStandsAboveTheBaseline)
{
    auto* dialog = new CountingDialog;
    auto* other = new CountingDialog;
    dialog->level = 3;
    // The baseline is 3. A level of 3 is not above it and fires nothing; 4 fires at both calls,
    // since firing does not move the baseline. Taken as unsigned, -1 would be a huge level and
    // fire a third time.
    dialog->setBaseline();
    dialog->noteChange();
    EXPECT_EQ(dialog->changes, 0);
    EXPECT_EQ(AppDialog::current(), dialog);  // an edit makes it current
    dialog->level = 4;
    dialog->noteChange();
    dialog->noteChange();
    EXPECT_EQ(dialog->changes, 2);
    dialog->level = -1;  // a signed comparison
    dialog->noteChange();
    EXPECT_EQ(dialog->changes, 2);
    EXPECT_EQ(other->changes, 0);
}

TEST_F(AppDialogTest, CloseLaterHidesAtOnceAndDeletesAfterTheHandlerReturned)
{
    bool gone = false;
    // A dialog with a button whose click handler closes the dialog it belongs to, so the button is
    // still running its click when the close is asked for.
    struct Closing : CountingDialog {
        explicit Closing(bool* g) : CountingDialog(g), close(this, std::uint32_t(0))
        {
            close.setClickHandler(Delegate::to<&Closing::onClose>(this));
        }
        long onClose(KitButton*)
        {
            EXPECT_TRUE(closeLater());
            EXPECT_FALSE(isShown());
            // Writes to a member after closeLater(): had the dialog been deleted at once, this
            // would touch freed memory.
            stillHere = true;  // the object lives on until the handler has returned
            return 1;
        }
        KitPushButton close;
        bool stillHere = false;
    };
    auto* dialog = new Closing(&gone);
    dialog->show();
    dialog->close.click();
    EXPECT_TRUE(dialog->stillHere);
    EXPECT_FALSE(gone);
    // Hidden but not yet deleted, the dialog still counts as open; processing the events in
    // settle() deletes it and takes it off the list.
    EXPECT_EQ(AppDialog::openDialogs().count(), 1);
    settle();
    EXPECT_TRUE(gone);
    EXPECT_EQ(AppDialog::openDialogs().count(), 0);
}

TEST_F(AppDialogTest, DialogsStillOpenAreDeletedWithTheList)
{
    bool firstGone = false;
    bool secondGone = false;
    // No pointer is kept: the list of open dialogs is what deletes them.
    new CountingDialog(&firstGone);
    new CountingDialog(&secondGone);
    AppDialog::deleteOpenDialogs();
    EXPECT_TRUE(firstGone);
    EXPECT_TRUE(secondGone);
    EXPECT_EQ(AppDialog::openDialogs().count(), 0);
}

TEST_F(AppDialogTest, AnElementsHelpTextGoesToTheStatusBar)
{
    auto* dialog = new CountingDialog;
    // On the stack, so it is destroyed before TearDown() deletes its parent dialog.
    KitPushButton button(dialog, std::uint32_t(0));
    button.setHelpText("Applies the changes");
    // Called directly, so the test does not depend on the button really getting the focus.
    button.onFocusGained();
    EXPECT_EQ(main.window.statusText(), KitString("Applies the changes"));
}

}  // namespace
}  // namespace modelyard
