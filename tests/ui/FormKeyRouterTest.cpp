// The form key router on a plain window that holds one control of each kind:
// which control gets the focus or the click for each key.
#include "ui/FormKeyRouter.h"

#include "kit/KitAccelerator.h"
#include "kit/KitApplication.h"
#include "kit/KitButton.h"
#include "kit/KitStaticControl.h"
#include "kit/KitTextField.h"
#include "kit/KitTopWindow.h"
#include "ui/ItemDataList.h"
#include "ui/ItemListControl.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace modelyard {
namespace {

using K = KeyCodeScheme;

// A window that is not a dialog, with its controls registered in this order.
struct FormWindow : KitTopWindow {
    // The members below are built before this body runs, so the controls exist when they are
    // registered. The tests name controls by these entry indices, so a control added in the middle
    // shifts the numbers that the case tables rely on.
    FormWindow() : KitTopWindow(nullptr, std::uint32_t(0))
    {
        setSize(Size16(400, 300));
        setHelpId(4242);
        nameLabel.setText("~Name:");
        // A label gets no entry of its own: its letter waits for the controls registered after it.
        // This one serves entries 0 to 3, until the label before the list replaces it.
        router.setPendingMnemonic(nameLabel);
        router.addControl(name);                 // 0  kind 1, 'n' from the label
        router.addTextEditor(notes);             // 1  kind 2
        router.addItemList(items);               // 2  kind 3
        router.addReturnControl(search);         // 3  kind 4
        listLabel.setText("~Classes");
        router.setPendingMnemonic(listLabel);
        router.addListWrapper(classes);          // 4  kind 5, 'c'
        router.addComboBox(kinds);               // 5  kind 6, 'c' too
        plainLabel.setText("Plain");
        // A caption without a tilde replaces the waiting letter with none, so the script control
        // does not inherit the 'c' of the classes label.
        router.setPendingMnemonic(plainLabel);
        router.addTabReturnControl(script);      // 6  kind 7, none
        strict.setText("~Strict");
        router.addCheckBox(strict);              // 7  kind 8
        wide.setText("~Wide");
        router.addRadioButton(wide);             // 8  kind 9
        apply.setText("~Apply");
        router.addButton(apply, true);           // 9  kind 0, default
        help.setText("~Help");
        router.addHelpButton(help);              // 10 kind 10
        cancel.setText("Cance~l");
        router.addCancelButton(cancel);          // 11 kind 11
        for (std::size_t i = 0; i < router.entryCount(); ++i)
            router.entry(i).control->show();
        // Help gets no click handler, so its presses do not appear in clicks; the F1 test reads
        // the application's help requests instead.
        for (KitButton* button : {static_cast<KitButton*>(&strict), static_cast<KitButton*>(&wide),
                                  static_cast<KitButton*>(&apply), static_cast<KitButton*>(&cancel)})
            button->setClickHandler(Delegate::to<&FormWindow::onClick>(this));
    }

    // The sender is told by its address, and a button that is not strict, wide or apply counts as
    // Cancel. That holds while those four are the buttons connected to this handler; a fifth would
    // need its own name here.
    long onClick(KitButton* button)
    {
        clicks.push_back(button == &strict ? "strict" : button == &wide ? "wide" : button == &apply ? "apply" : "cancel");
        return 1;
    }

    KitWindow* focused()
    {
        for (std::size_t i = 0; i < router.entryCount(); ++i)
            if (router.entry(i).control->hasFocus())
                return router.entry(i).control;
        return nullptr;
    }

    KitLabel nameLabel{this, std::uint32_t(0)};
    KitTextField name{this, std::uint32_t(0)};
    KitMultiLineEdit notes{this, std::uint32_t(0)};
    ItemListControl items{this, std::uint32_t(0)};
    KitTextField search{this, std::uint32_t(0)};
    KitLabel listLabel{this, std::uint32_t(0)};
    ItemDataList classes{this, std::uint32_t(0)};
    ItemDataComboBox kinds{this, std::uint32_t(0)};
    KitLabel plainLabel{this, std::uint32_t(0)};
    KitMultiLineEdit script{this, std::uint32_t(0)};
    KitCheckBox strict{this, std::uint32_t(0)};
    KitRadioButton wide{this, std::uint32_t(0)};
    KitPushButton apply{this, std::uint32_t(0)};
    KitHelpButton help{this, std::uint32_t(0)};
    KitCancelButton cancel{this, std::uint32_t(0)};
    std::vector<std::string> clicks;
    // Declared last, so it is destroyed first, while the controls its entries point to still
    // exist.
    FormKeyRouter router;
};

class FormKeyRouterTest : public testing::Test {
protected:
    // The window is shown and its pending events are handled before a test moves the focus. The
    // application object is shared between tests, so help requests left by an earlier one are
    // dropped; the F1 test compares the whole list of them.
    FormKeyRouterTest()
    {
        form.show();
        form.toTop();
        KitApplication::instance()->processPendingEvents();
        KitApplication::instance()->clearHelpRequests();
    }

    // Types a key into a control as the user would: the shared accelerator
    // catches it on its way to the control.
    void type(KitWindow* focus, KitKeyCode key)
    {
        focus->grabFocus();
        // The qualified call runs KitWindow's own handling and skips an override in the control's
        // class; this is the step where the accelerator gets its chance.
        focus->KitWindow::onKeyInput(KeyInput('\0', key));
    }

    // The router's answer to a key that it does not pass on.
    std::int32_t answer(KitWindow* focus, KitKeyCode key)
    {
        // Hands the router an event made by hand, because typing a key gives no result to check.
        // The id comes from the shared table, so the router must be installed first.
        focus->grabFocus();
        KitAcceleratorEvent event;
        event.accelerator = &FormKeyRouter::sharedAccelerator();
        event.key = key;
        event.id = FormKeyRouter::sharedAccelerator().idOf(key);
        return form.router.onAccelerator(&event);
    }

    KitWindow* entry(std::size_t i) { return form.router.entry(i).control; }

    FormWindow form;
};

TEST_F(FormKeyRouterTest, MnemonicsComeFromOwnCaptionsOrThePendingLabel)
{
    // Letters are stored as their distance from 'a', so 'n' is 13 and 'c' is 2, and -1 stands for
    // no letter. One label's letter goes to each control without a caption that follows it: four
    // times 'n', then twice 'c'.
    std::vector<std::int32_t> expected = {'n' - 'a', 'n' - 'a', 'n' - 'a', 'n' - 'a', 'c' - 'a', 'c' - 'a',
                                          -1,        's' - 'a', 'w' - 'a', 'a' - 'a', 'h' - 'a', 'l' - 'a'};
    ASSERT_EQ(form.router.entryCount(), expected.size());
    const std::vector<int> kinds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 10, 11};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(form.router.entry(i).mnemonic, expected[i]) << i;
        EXPECT_EQ(static_cast<int>(form.router.entry(i).kind), kinds[i]) << i;
    }
    EXPECT_TRUE(form.router.entry(9).isDefault);
    EXPECT_FALSE(form.router.entry(10).isDefault);

    form.router.install();
    KitAccelerator& table = FormKeyRouter::sharedAccelerator();
    // Eight fixed keys plus one key for each of the 11 entries with a letter. The script entry
    // adds none, while repeated letters count each time, as with the four 'n' entries.
    EXPECT_EQ(table.keyCount(), 8 + 11);
    EXPECT_EQ(table.idOf(KitKeyCode(K::tab, 0)), FormKeyCommand::tab);
    EXPECT_EQ(table.idOf(KitKeyCode(K::returnKey, K::ctrl)), FormKeyCommand::ctrlReturn);
    // Mnemonic ids are one above the entry index: Strict is entry 7, so its id is mnemonicBase +
    // 8.
    EXPECT_EQ(table.idOf(KitKeyCode(K::letter('s'), K::alt)), FormKeyCommand::mnemonicBase + 8);
    EXPECT_EQ(table.idOf(KitKeyCode(K::letter('c'), K::alt)), FormKeyCommand::mnemonicBase + 5)
        << "of two entries with one letter, the first answers";
    // The table is shared by the routers, so the test takes its keys out before the form goes
    // away.
    form.router.uninstall();
}

// For each key and focused control: which control has the focus afterwards,
// which buttons were clicked, and the answer.
TEST_F(FormKeyRouterTest, KeysByTheKindOfTheFocusedControl)
{
    form.router.install();
    struct Case {
        const char* what;
        int focus;  // entry index
        KitKeyCode key;
        int focusAfter;
        std::vector<std::string> clicks;
    };
    // The cases share one window and run in this order, so text and check marks carry over from
    // one to the next. The checks after the loop count on that: the table toggles the check box
    // just once, and a second toggle would clear it again.
    const std::vector<Case> cases = {
        {"Tab in a field moves on", 0, KitKeyCode(K::tab, 0), 1, {}},
        {"Shift+Tab in a field moves back", 2, KitKeyCode(K::tab, K::shift), 1, {}},
        {"Tab on the last control wraps", 11, KitKeyCode(K::tab, 0), 0, {}},
        {"Shift+Tab on the first wraps", 0, KitKeyCode(K::tab, K::shift), 11, {}},
        {"Tab in a text editor stays", 1, KitKeyCode(K::tab, 0), 1, {}},
        {"Ctrl+Tab in a text editor moves on", 1, KitKeyCode(K::tab, K::ctrl), 2, {}},
        {"Ctrl+Shift+Tab in a tab control moves back", 6, KitKeyCode(K::tab, K::ctrl | K::shift), 5, {}},
        {"Ctrl+Tab elsewhere goes to the program", 0, KitKeyCode(K::tab, K::ctrl), 0, {}},
        {"Return in a list wrapper clicks the default", 4, KitKeyCode(K::returnKey, 0), 4, {"apply"}},
        {"Return in a combo box clicks the default", 5, KitKeyCode(K::returnKey, 0), 5, {"apply"}},
        {"Return in an item list stays with it", 2, KitKeyCode(K::returnKey, 0), 2, {}},
        {"Return in a return control stays with it", 3, KitKeyCode(K::returnKey, 0), 3, {}},
        {"Return on Cancel clicks Cancel", 11, KitKeyCode(K::returnKey, 0), 11, {"cancel"}},
        {"Return on a check box clicks the default", 7, KitKeyCode(K::returnKey, 0), 7, {"apply"}},
        {"Ctrl+Return on a button clicks it", 9, KitKeyCode(K::returnKey, K::ctrl), 9, {"apply"}},
        {"Ctrl+Return in a field goes to the field", 0, KitKeyCode(K::returnKey, K::ctrl), 0, {}},
        {"Escape clicks Cancel from anywhere", 3, KitKeyCode(K::escape, 0), 11, {"cancel"}},
        {"Alt+S toggles the check box", 0, KitKeyCode(K::letter('s'), K::alt), 7, {"strict"}},
        {"Alt+W checks the radio button", 0, KitKeyCode(K::letter('w'), K::alt), 8, {"wide"}},
        {"Alt+A clicks the button", 0, KitKeyCode(K::letter('a'), K::alt), 9, {"apply"}},
        {"Alt+C goes to the list after its label", 0, KitKeyCode(K::letter('c'), K::alt), 4, {}},
        {"Alt+L gives Cancel the focus only", 0, KitKeyCode(K::letter('l'), K::alt), 11, {}},
    };
    for (const Case& c : cases) {
        form.clicks.clear();
        type(entry(c.focus), c.key);
        EXPECT_EQ(form.focused(), entry(c.focusAfter)) << c.what;
        EXPECT_EQ(form.clicks, c.clicks) << c.what;
    }
    EXPECT_TRUE(form.strict.isChecked());
    EXPECT_TRUE(form.wide.isChecked());
    EXPECT_EQ(form.notes.text(), KitString("\t")) << "only the Tab given to the editor typed anything";
    form.router.uninstall();
}

TEST_F(FormKeyRouterTest, KeysReachTheEditorsThemselves)
{
    form.router.install();
    type(entry(1), KitKeyCode(K::tab, 0));
    EXPECT_EQ(form.notes.text(), KitString("\t")) << "Tab is typed into the text editor";
    // Entry 6 is registered as taking Return itself, so the key makes a line end there instead of
    // clicking the default button as it does from the classes list.
    type(entry(6), KitKeyCode(K::returnKey, 0));
    EXPECT_EQ(form.script.text().length(), 1) << "Return makes a line in a control that takes it";
    form.router.uninstall();
}

TEST_F(FormKeyRouterTest, HiddenAndDisabledControlsAreSkipped)
{
    form.router.install();
    // Entries 1 and 2 drop out for different reasons, one hidden and one disabled, so Tab from 0
    // lands on 3 and Shift+Tab from 3 goes back to 0.
    form.notes.hide();
    form.items.disable();
    type(entry(0), KitKeyCode(K::tab, 0));
    EXPECT_EQ(form.focused(), entry(3));
    type(entry(3), KitKeyCode(K::tab, K::shift));
    EXPECT_EQ(form.focused(), entry(0));

    // A hidden or disabled mnemonic target answers "not handled".
    form.strict.disable();
    form.clicks.clear();
    EXPECT_EQ(answer(entry(0), KitKeyCode(K::letter('s'), K::alt)), 0);
    EXPECT_TRUE(form.clicks.empty());

    // With Cancel disabled, Escape goes to the focused control.
    form.cancel.disable();
    type(entry(0), KitKeyCode(K::escape, 0));
    EXPECT_TRUE(form.clicks.empty());
    EXPECT_EQ(form.focused(), entry(0));
    form.router.uninstall();
}

TEST_F(FormKeyRouterTest, F1AsksForTheHelpOfTheWindow)
{
    form.router.install();
    // The answer 1 goes with two effects checked next: one request with the help id set in
    // FormWindow, and the focus on the Help button, entry 10.
    EXPECT_EQ(answer(entry(4), KitKeyCode(K::f1, 0)), 1);
    EXPECT_EQ(KitApplication::instance()->helpRequests(), std::vector<std::int32_t>{4242});
    EXPECT_EQ(form.focused(), entry(10));
    form.help.hide();
    EXPECT_EQ(answer(entry(4), KitKeyCode(K::f1, 0)), 0) << "no help button to press";
    form.router.uninstall();
}

TEST_F(FormKeyRouterTest, WithoutADefaultButtonReturnIsNotHandled)
{
    // A router of the test's own, because the form's router has Apply as its default button.
    FormKeyRouter router;
    router.addListWrapper(form.classes);
    router.addButton(form.apply, false);
    router.install();
    KitAcceleratorEvent event;
    event.key = KitKeyCode(K::returnKey, 0);
    event.id = FormKeyCommand::returnKey;
    form.classes.control().grabFocus();
    form.clicks.clear();
    EXPECT_EQ(router.onAccelerator(&event), 0);
    EXPECT_TRUE(form.clicks.empty());
    // With nothing focused, nothing happens and the key counts as used.
    form.classes.control().hide();
    // The same event gets a different answer now: 0 with a focused list and no default button, 1
    // with no focused control.
    EXPECT_EQ(router.onAccelerator(&event), 1);
    router.uninstall();
}

TEST_F(FormKeyRouterTest, KeysTypedReachTheRouterOnlyWhileItIsInstalled)
{
    // Hides the fixture's type(), which grabs the focus with each key; here the focus is moved by
    // separate calls.
    auto type = [](KitWindow& window, KitKeyCode key) { window.KitWindow::onKeyInput(KeyInput('\0', key)); };
    form.router.install();
    form.name.grabFocus();
    type(form.name, KitKeyCode(K::letter('a'), K::alt));
    EXPECT_EQ(form.clicks, std::vector<std::string>{"apply"});
    EXPECT_TRUE(form.apply.hasFocus());

    // Deactivated: the window's keys no longer reach the router.
    form.router.uninstall();
    form.clicks.clear();
    form.name.grabFocus();
    type(form.name, KitKeyCode(K::letter('a'), K::alt));
    EXPECT_TRUE(form.clicks.empty());

    // A second router takes the shared table over; the first one's
    // deactivation afterwards leaves it in place.
    form.router.install();
    // Knows Cancel alone. Escape still reaching it after the first router's uninstall() shows that
    // a router which has lost the table can no longer empty it.
    FormKeyRouter other;
    other.addCancelButton(form.cancel);
    other.install();
    form.router.uninstall();
    type(form.name, KitKeyCode(K::escape, 0));
    EXPECT_EQ(form.clicks, std::vector<std::string>{"cancel"});
    other.uninstall();
}

}  // namespace
}  // namespace modelyard
