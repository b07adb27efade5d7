// Accelerator tables inserted into the application, the dialog key filter in
// front of them, and the mnemonic key of a caption.
#include "kit/KitAccelerator.h"
#include "kit/KitApplication.h"
#include "kit/KitDialog.h"
#include "kit/KitTextField.h"
#include "kit/KitTopWindow.h"

#include "support/KitPrinters.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>

#include "kit/KitQtConvert.h"
#include "kit/KitControlPrivate.h"

#include <gtest/gtest.h>

#include <vector>

namespace modelyard {
namespace {

// Records the accelerator events and answers as told.
struct CommandSink {
    // Nonzero means the key was used; 0 lets it go on to the next table and in the end to the
    // window.
    long answer = 1;
    std::vector<KitAcceleratorEvent> events;

    long onAccelerator(KitAcceleratorEvent* event)
    {
        // Stored as a copy, so a test can look at the event after the call has returned.
        events.push_back(*event);
        return answer;
    }
};

// A window that counts the keys it still gets.
struct KeyWindow : KitTopWindow {
    KeyWindow() : KitTopWindow(nullptr, std::uint32_t(0)) {}
    void onKeyInput(const KeyInput& input) override
    {
        // Input with neither a key code nor a character is not counted as a key.
        if (input.keyCode().value() != 0 || input.character() != 0)
            ++keys;
        KitTopWindow::onKeyInput(input);
    }
    int keys = 0;
};

// The character is zero, so such a key is known by its code and modifiers only.
KeyInput key(std::uint16_t code, std::uint16_t modifiers, std::uint16_t repeat = 1)
{
    return KeyInput('\0', KitKeyCode(code, modifiers), KeyFunction::none, repeat);
}

// Types a key into a window as the window system would deliver it; a repeat
// above 1 is an auto-repeated key.
void type(KitWindow& window, const KeyInput& input)
{
    KitKeyCode code = input.keyCode();
    // The Qt event carries only an auto-repeat flag here, so the exact count is lost: a repeat of
    // 3 is passed as true, and the accelerator event is expected to report 2.
    QKeyEvent event(QEvent::KeyPress, kitqt::toQtKey(code), Qt::KeyboardModifiers(kitqt::toQtModifiers(code.modifiers())),
                    QString(), input.repeatCount() > 1);
    // sendEvent() delivers before it returns, so the tests can check results on the next line
    // without running an event loop.
    QCoreApplication::sendEvent(kitWidget<QWidget>(window), &event);
}

// The application object is shared by the tests, so a table inserted by one must be out again
// before the next one starts.
class KitAcceleratorTest : public testing::Test {
protected:
    KitApplication& application = *KitApplication::instance();
};

TEST_F(KitAcceleratorTest, InsertedTableDrivesCommandsWithIdKeyAndRepeat)
{
    CommandSink sink;
    KitAccelerator table;
    // Modifiers are part of the key: F5 alone and Ctrl+F5 are two entries with their own ids, so
    // Ctrl+F5 below must give 750 and not 8843.
    table.addKey(KitKeyCode(KeyCodeScheme::function(5), 0), 8843);
    table.addKey(KitKeyCode(KeyCodeScheme::function(5), KeyCodeScheme::ctrl), 750);
    table.addKey(KitKeyCode(KeyCodeScheme::digit(1), KeyCodeScheme::ctrl), 9171);
    table.setHandler(Delegate::to<&CommandSink::onAccelerator>(&sink));
    KeyWindow window;

    type(window, key(KeyCodeScheme::function(5), 0));
    EXPECT_TRUE(sink.events.empty()) << "not active before it is inserted";
    EXPECT_EQ(window.keys, 1);

    application.insertAccelerator(&table, false);
    type(window, key(KeyCodeScheme::function(5), KeyCodeScheme::ctrl, 3));
    type(window, key(KeyCodeScheme::digit(1), KeyCodeScheme::ctrl));
    type(window, key(KeyCodeScheme::function(6), 0));
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_EQ(acceleratorCommandId(&sink.events[0]), 750);
    EXPECT_EQ(sink.events[0].key, KitKeyCode(KeyCodeScheme::function(5), KeyCodeScheme::ctrl));
    EXPECT_EQ(sink.events[0].repeat, 2);
    EXPECT_EQ(sink.events[0].accelerator, &table);
    EXPECT_EQ(acceleratorCommandId(&sink.events[1]), 9171);
    // F5 before the insertion made the count 1. Of the three keys typed since, the table used two
    // and only F6 was passed on, which makes 2.
    EXPECT_EQ(window.keys, 2) << "used keys do not reach the window, F6 does";

    application.removeAccelerator(&table);
    type(window, key(KeyCodeScheme::function(5), 0));
    EXPECT_EQ(sink.events.size(), 2u);
}

TEST_F(KitAcceleratorTest, FirstTableIsAskedFirstAndAnUnusedKeyGoesOn)
{
    CommandSink front, back;
    KitAccelerator frontTable, backTable;
    KitKeyCode y(KeyCodeScheme::letter('y'), 0);
    frontTable.addKey(y, 2);
    backTable.addKey(y, 9);
    frontTable.setHandler(Delegate::to<&CommandSink::onAccelerator>(&front));
    backTable.setHandler(Delegate::to<&CommandSink::onAccelerator>(&back));
    application.insertAccelerator(&backTable, false);
    // Inserting with true puts the table ahead of those already there, so frontTable is asked
    // first although it came later.
    application.insertAccelerator(&frontTable, true);
    application.insertAccelerator(&frontTable, true);
    KeyWindow window;

    type(window, key(y.code(), 0));
    EXPECT_EQ(front.events.size(), 1u);
    EXPECT_TRUE(back.events.empty());

    // With 0 as its answer the front table is still asked, but the key then moves on to the back
    // table, which uses it, so the window gets nothing.
    front.answer = 0;
    type(window, key(y.code(), 0));
    EXPECT_EQ(front.events.size(), 2u) << "a table inserted twice is asked once";
    ASSERT_EQ(back.events.size(), 1u);
    EXPECT_EQ(back.events[0].id, 9);
    EXPECT_EQ(window.keys, 0);

    // Now both tables decline, and the key finally reaches the window.
    back.answer = 0;
    type(window, key(y.code(), 0));
    EXPECT_EQ(window.keys, 1);

    application.removeAccelerator(&frontTable);
    application.removeAccelerator(&backTable);
}

// A command behind an accelerator that runs a dialog, as a message box with
// letter keys of its own does.
struct DialogCommand {
    KitAccelerator* dialogTable = nullptr;
    std::uint16_t code = 0;

    long onAccelerator(KitAcceleratorEvent*)
    {
        KitModalDialog box(nullptr, std::uint32_t(0));
        // Put in front while the outer key is still being handled, so the dialog's own table is
        // asked before the main one.
        KitApplication::instance()->insertAccelerator(dialogTable, true);
        // Replaces the dialog's modal loop: it types one y into the box and returns, so execute()
        // does not wait for a user. The code is 99 if the key did not end the dialog.
        KitScopedModalRunner runner([&](KitModal&) {
            type(box, key(KeyCodeScheme::letter('y'), 0));
            return std::uint16_t(box.isEnded() ? box.endCode() : 99);
        });
        code = box.execute();
        // Taken out before returning, because the table is meant to answer only while the box is
        // up.
        KitApplication::instance()->removeAccelerator(dialogTable);
        return 1;
    }
};

// One key press nests another: F5 reaches mainTable, its command runs the dialog, and the y typed
// there must reach boxTable before the F5 call returns. Blocking accelerators while a command runs
// would leave inner.events empty.
TEST_F(KitAcceleratorTest, DialogRunFromAnAcceleratorGetsItsOwnKeys)
{
    CommandSink inner;
    KitAccelerator boxTable;
    boxTable.addKey(KitKeyCode(KeyCodeScheme::letter('y'), 0), 2);
    boxTable.setHandler(Delegate::to<&CommandSink::onAccelerator>(&inner));
    // Only the table is given; code keeps its default of 0 until the dialog has run.
    DialogCommand command{&boxTable};
    KitAccelerator mainTable;
    mainTable.addKey(KitKeyCode(KeyCodeScheme::function(5), 0), 8843);
    mainTable.setHandler(Delegate::to<&DialogCommand::onAccelerator>(&command));
    application.insertAccelerator(&mainTable, false);
    KeyWindow window;

    type(window, key(KeyCodeScheme::function(5), 0));
    ASSERT_EQ(inner.events.size(), 1u);
    EXPECT_EQ(inner.events[0].id, 2);
    application.removeAccelerator(&mainTable);
}

TEST_F(KitAcceleratorTest, TableDeletedWhileInsertedIsNoLongerAsked)
{
    KeyWindow window;
    {
        // The table dies at the end of this block without removeAccelerator(). The application
        // must drop it by then, or the next key would be looked up in a dead object.
        KitAccelerator table;
        table.addKey(KitKeyCode(KeyCodeScheme::escape, 0), 5);
        application.insertAccelerator(&table, true);
    }
    type(window, key(KeyCodeScheme::escape, 0));
    // With the table gone, Escape is an ordinary key again and reaches the window.
    EXPECT_EQ(window.keys, 1);
}

TEST_F(KitAcceleratorTest, KeysAreRemovedAndClearedById)
{
    KitAccelerator table;
    table.addKey(KitKeyCode(KeyCodeScheme::function(12), KeyCodeScheme::shift), 669);
    table.addKey(KitKeyCode(KeyCodeScheme::function(12), 0), 670);
    EXPECT_EQ(table.idOf(KitKeyCode(KeyCodeScheme::function(12), KeyCodeScheme::shift)), 669);
    // Removal matches the modifiers too: Shift+F12 goes, and plain F12 with id 670 stays, so one
    // key is left.
    table.removeKey(KitKeyCode(KeyCodeScheme::function(12), KeyCodeScheme::shift));
    EXPECT_EQ(table.idOf(KitKeyCode(KeyCodeScheme::function(12), KeyCodeScheme::shift)), 0);
    EXPECT_EQ(table.keyCount(), 1);
    table.clear();
    EXPECT_EQ(table.keyCount(), 0);
    // A key that is not in the table gives 0, the same answer as a handler that declines.
    EXPECT_EQ(table.handleKey(KitKeyCode(KeyCodeScheme::function(12), 0)), 0);
}

TEST_F(KitAcceleratorTest, MnemonicKeyIsTheLetterAfterTheFirstTilde)
{
    struct Case {
        const char* caption;
        std::uint16_t key;
    };
    // The cases cover a tilde at the start, in the middle and twice, where "a~B~c" gives the
    // letter b whatever its case. No tilde, nothing after it, or a digit after it gives no key.
    for (const Case& c : {Case{"~Yes", KeyCodeScheme::letter('y')}, Case{"N~o", KeyCodeScheme::letter('o')},
                          Case{"a~B~c", KeyCodeScheme::letter('b')}, Case{"Retry", 0}, Case{"End~", 0},
                          Case{"~1", 0}}) {
        std::optional<KitKeyCode> found = kitMnemonicKey(KitString(c.caption));
        // A missing result is compared as 0, which is how the table writes "no key".
        EXPECT_EQ(found ? found->value() : 0, c.key) << c.caption;
    }
}

// Records what the dialog key filter sees and takes what it is told to.
struct KeyFilter {
    char take = 0;
    std::vector<KitKeyMessage> seen;

    long onKey(KitKeyMessage* message)
    {
        seen.push_back(*message);
        // The comparison becomes 1 or 0: 1 takes the key away from the window and the
        // accelerators, 0 lets it through.
        return message->character == take;
    }
};

TEST_F(KitAcceleratorTest, DialogKeyFilterSeesDialogKeysBeforeTheirWindowAndBeforeAccelerators)
{
    KeyFilter filter;
    KitModalDialog dialog(nullptr, std::uint32_t(0));
    // The two text fields differ only in their parent, a dialog or a plain top window, so a
    // difference in what the filter sees comes from that.
    KitTextField field(&dialog, std::uint32_t(0));
    KitTopWindow plain(nullptr, std::uint32_t(0));
    KitTextField outside(&plain, std::uint32_t(0));
    CommandSink sink;
    KitAccelerator table;
    table.addKey(KitKeyCode(KeyCodeScheme::letter('x'), 0), 4);
    table.setHandler(Delegate::to<&CommandSink::onAccelerator>(&sink));
    application.insertAccelerator(&table, true);
    // The call hands back the filter set before, which is kept so that it can be restored at the
    // end.
    Delegate previous = application.setDialogKeyFilter(Delegate::to<&KeyFilter::onKey>(&filter));
    filter.take = 'x';

    auto typeChar = [](KitWindow& window, char c) {
        // The qualified name calls KitWindow's own version directly instead of an override. Unlike
        // type(), this input carries a character, which the filter compares and the field inserts.
        window.KitWindow::onKeyInput(KeyInput(c, KitKeyCode(KeyCodeScheme::letter(c), 0)));
    };
    typeChar(field, 'a');
    typeChar(field, 'x');
    typeChar(outside, 'b');
    EXPECT_EQ(field.text(), KitString("a"));
    EXPECT_TRUE(sink.events.empty()) << "the filter took x before the accelerator";
    EXPECT_EQ(outside.text(), KitString("b"));
    // The field's a and x were seen, including the declined a; the b typed outside the dialog was
    // not.
    ASSERT_EQ(filter.seen.size(), 2u) << "keys outside dialogs do not reach the filter";
    EXPECT_EQ(filter.seen[1].kind, KitKeyMessage::keyDown);
    EXPECT_EQ(filter.seen[1].key, KitKeyCode(KeyCodeScheme::letter('x'), 0));

    application.setDialogKeyFilter(previous);
    // With the earlier filter back, the same x now gets as far as the accelerator table, and this
    // test's filter still counts two keys.
    typeChar(field, 'x');
    EXPECT_EQ(filter.seen.size(), 2u);
    EXPECT_EQ(sink.events.size(), 1u);
    application.removeAccelerator(&table);
}

}  // namespace
}  // namespace modelyard
