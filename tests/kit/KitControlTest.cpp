// The controls' own operations: entries and selection, texts and limits,
// radio groups, states, stepping, and handler setters.
#include "kit/KitButton.h"
#include "kit/KitImageDevice.h"
#include "kit/KitListBox.h"
#include "kit/KitMenu.h"
#include "kit/KitModalRunner.h"
#include "kit/KitStaticControl.h"
#include "kit/KitTextField.h"
#include "kit/KitTopWindow.h"

#include "kit/KitControlPrivate.h"
#include "kit/KitQtConvert.h"
#include "support/KitPrinters.h"

#include <QtGui/QClipboard>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtGui/QMouseEvent>
#include <QtGui/QPalette>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Counts the handler calls it receives.
struct Counter {
    int calls = 0;
    void* last = nullptr;
    long count(KitControl* control)
    {
        ++calls;
        last = control;
        return 1;
    }
    // Bound to this very object: a copy of the Counter would not see the calls.
    Delegate delegate() { return Delegate::to<&Counter::count>(this); }
};

class KitControlTest : public testing::Test {
protected:
    // Parent of the controls that the tests build. As a fixture member it is made anew for each
    // test and outlives the controls, which are locals of the test body.
    KitTopWindow window{nullptr, std::uint32_t(0)};
};

// Reads the control row by row through its public calls, so that one comparison covers order,
// duplicates and count together.
std::vector<std::string> entries(const KitEntryControl& control)
{
    std::vector<std::string> result;
    for (std::uint16_t i = 0; i < control.entryCount(); ++i)
        result.emplace_back(control.entryText(i).view());
    return result;
}

TEST_F(KitControlTest, SortedListInsertsInByteOrderAfterEquals)
{
    KitListBox list(&window, KitEntryControl::sortedStyle);
    int a = 1, b = 2;
    EXPECT_EQ(list.insertText("pear", 0), 0);
    EXPECT_EQ(list.insertText("Apple", 0), 0);
    // 'A' is 0x41 and 'a' is 0x61, so in byte order "apple" goes between "Apple" and "pear", at 1.
    EXPECT_EQ(list.insertText("apple"), 1);
    // Position 0 is asked for, but the sorted style overrules it: the new "pear" goes behind its
    // equal, at 3.
    EXPECT_EQ(list.insertTextWithData("pear", &a, 0), 3);
    // 0xC4 comes after the ASCII letters only if bytes compare as unsigned. As a signed char it
    // would be negative and sort first.
    EXPECT_EQ(list.insertTextWithData("\xC4pfel", &b), 4);
    EXPECT_EQ(entries(list), (std::vector<std::string>{"Apple", "apple", "pear", "pear", "\xC4pfel"}));
    EXPECT_EQ(list.dataAt(3), &a);
    EXPECT_EQ(list.dataAt(4), &b);
    EXPECT_EQ(list.dataAt(KitEntryControl::npos), nullptr);
}

TEST_F(KitControlTest, UnsortedListKeepsPositionsAndRemoves)
{
    KitListBox list(&window, std::uint32_t(0));
    list.insertText("b");
    list.insertText("a");
    list.insertText("c", 1);
    // 200 lies past the end, so the entry is appended instead of being refused.
    list.insertText("d", 200);
    EXPECT_EQ(entries(list), (std::vector<std::string>{"b", "c", "a", "d"}));
    EXPECT_EQ(list.entryPos("a"), 2);
    EXPECT_EQ(list.entryPos("x"), KitEntryControl::npos);
    list.removeText("c");
    list.removeAt(0);
    // Two entries are left here, so position 9 names none and the call changes nothing.
    list.removeAt(9);
    EXPECT_EQ(entries(list), (std::vector<std::string>{"a", "d"}));
    list.clear();
    EXPECT_EQ(list.entryCount(), 0);
    EXPECT_EQ(list.entryText(0), KitString());
}

// The rows of a control as text=data pairs, data as its index in `cells` or '-'.
std::string rowsOf(const KitEntryControl& control, const std::vector<int>& cells)
{
    std::string text;
    for (std::uint16_t row = 0; row < control.entryCount(); ++row) {
        const void* data = control.dataAt(row);
        text += std::string(control.entryText(row).view()) + "=";
        // The distance from the start of `cells` is the index, so the data must be null or point
        // into that vector: &cells[2] prints as 2.
        text += data ? std::to_string(static_cast<const int*>(data) - cells.data()) : "-";
        text += " ";
    }
    return text;
}

// Both kinds of list box and the combo box with one style, so that a single loop holds all three
// to the same entry rules. The caller owns the controls.
std::vector<std::unique_ptr<KitEntryControl>> entryControls(KitWindow* parent, std::uint32_t style)
{
    std::vector<std::unique_ptr<KitEntryControl>> controls;
    controls.push_back(std::make_unique<KitListBox>(parent, style));
    controls.push_back(std::make_unique<KitMultiSelectListBox>(parent, style));
    controls.push_back(std::make_unique<KitComboBox>(parent, style));
    return controls;
}

// qobject_cast gives null for a widget of another class, which is how the list boxes are told from
// the combo box. The control has to be one of the two.
QAbstractItemModel* modelOfControl(KitEntryControl& control)
{
    if (auto* list = qobject_cast<QListWidget*>(control.impl().widget))
        return list->model();
    return kitWidget<QComboBox>(control)->model();
}

TEST_F(KitControlTest, ManyEntriesAtOnceStandWhereOneByOneTheyWould)
{
    struct Case {
        std::uint32_t style;
        // Entered one by one into both controls before the added ones.
        std::vector<const char*> present;
        std::vector<const char*> added;
        // Where the first of the added entries goes; npos appends them. With the sorted style the
        // order decides instead.
        std::uint16_t position;
        // Model insertions of the added entries.
        int insertions;
    };
    // The last case adds seven entries that fall into four runs between the present rows: "a"
    // before "b"; "b" and "c" before the first "d"; "d", "d" and "e" before "f"; "g" at the end. A
    // run costs one model insertion, so 4 are expected and not 7.
    const Case cases[] = {
        {0, {"x", "y"}, {"b", "a", "c"}, KitEntryControl::npos, 1},
        {0, {"x", "y"}, {"b", "a", "c"}, 1, 1},
        {0, {}, {"b", "a"}, 0, 1},
        {0, {"x"}, {"b", "a"}, 200, 1},
        {KitEntryControl::sortedStyle, {}, {"pear", "Apple", "apple", "pear", "\xC4pfel"}, 0, 1},
        // Equals go after the present ones and after each other, in their order.
        {KitEntryControl::sortedStyle, {"b", "d", "d", "f"}, {"e", "d", "a", "g", "d", "c", "b"}, KitEntryControl::npos, 4},
    };
    for (const Case& c : cases) {
        // Each added entry carries the address of its own cell, which tells equal texts apart. The
        // vector has its full size before an address is taken, since growing it would move the
        // cells.
        std::vector<int> cells(c.added.size());
        std::vector<KitEntry> added;
        for (std::size_t i = 0; i < c.added.size(); ++i)
            added.push_back({c.added[i], &cells[i]});
        auto batch = entryControls(&window, c.style);
        auto oneByOne = entryControls(&window, c.style);
        for (std::size_t k = 0; k < batch.size(); ++k) {
            for (const char* text : c.present) {
                batch[k]->insertText(text);
                oneByOne[k]->insertText(text);
            }
            for (std::size_t i = 0; i < added.size(); ++i) {
                // Going in singly, the entries need a position that moves along: from 1 on, "b"
                // goes to 1, "a" to 2 and "c" to 3, as the block does. npos has to stay as it is,
                // because adding to it would no longer mean the end.
                const std::uint16_t at = c.position == KitEntryControl::npos ? c.position : std::uint16_t(c.position + i);
                oneByOne[k]->insertTextWithData(added[i].text, added[i].data, at);
            }
            int insertions = 0;
            // Connected after the present rows are in, so only the insertions of the batch are
            // counted.
            QObject::connect(modelOfControl(*batch[k]), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
            EXPECT_EQ(batch[k]->insertEntries(added, c.position), added.size());
            SCOPED_TRACE(rowsOf(*oneByOne[k], cells));
            EXPECT_EQ(rowsOf(*batch[k], cells), rowsOf(*oneByOne[k], cells));
            EXPECT_EQ(insertions, c.insertions);
        }
    }
}

// Entries that view one block of the caller's text take the texts that entries of
// their own would, also a text cut at the length limit, and sort alike.
TEST_F(KitControlTest, EntriesThatViewTheCallersTextEqualEntriesOfTheirOwn)
{
    // One character longer than a KitString holds, and starting with 'm' so that it sorts between
    // "apple" and "pear".
    const std::string longText = "m" + std::string(KitString::maxLength, 'x');
    const std::string block = "pear" + longText + "apple";
    // The three views lie back to back in `block` with no terminator between them. Code that read
    // past the length of a view would run into the next text.
    const std::vector<KitEntryView> views = {{std::string_view(block).substr(0, 4)},
                                             {std::string_view(block).substr(4, longText.size())},
                                             {std::string_view(block).substr(4 + longText.size())}};
    const std::vector<KitEntry> own = {{"pear"}, {KitString(longText)}, {"apple"}};
    for (std::uint32_t style : {std::uint32_t(0), KitEntryControl::sortedStyle}) {
        auto viewed = entryControls(&window, style);
        auto owning = entryControls(&window, style);
        for (std::size_t k = 0; k < viewed.size(); ++k) {
            EXPECT_EQ(viewed[k]->insertEntries(std::span<const KitEntryView>(views)), 3);
            owning[k]->insertEntries(own);
            for (std::uint16_t row = 0; row < 3; ++row)
                EXPECT_EQ(viewed[k]->entryText(row), owning[k]->entryText(row)) << style << " " << row;
            // The long text is in row 1 with either style, as the second one given and as the
            // middle one when sorted. Its last character is cut off.
            EXPECT_EQ(viewed[k]->entryText(1).length(), KitString::maxLength);
        }
    }
}

TEST_F(KitControlTest, EntriesAtOnceLeaveTheSelectionTheEditTextAndTheHandlersAlone)
{
    const std::vector<KitEntry> added = {{"a"}, {"b"}};
    KitListBox list(&window, std::uint32_t(0));
    Counter selected;
    list.setSelectHandler(selected.delegate());
    list.insertText("x");
    list.selectPos(0);
    // Two rows go in ahead of the selected one, so the selection has to move with its entry from 0
    // to 2 without a call to the handler.
    list.insertEntries(added, 0);
    EXPECT_EQ(list.selectedText(), KitString("x"));
    EXPECT_EQ(list.selectedPos(), 2);
    EXPECT_EQ(selected.calls, 0);

    KitComboBox combo(&window, std::uint32_t(0));
    Counter modified, chosen;
    combo.setModifyHandler(modified.delegate());
    combo.setSelectHandler(chosen.delegate());
    combo.setText("typed");
    // QComboBox makes the first entry put into an empty box the current one, which would replace
    // the typed text. That is why the first batch goes into an empty combo box.
    combo.insertEntries(added);
    EXPECT_EQ(combo.text(), KitString("typed"));
    combo.insertEntries(added, 1);
    EXPECT_EQ(combo.text(), KitString("typed"));
    EXPECT_EQ(modified.calls + chosen.calls, 0);
}

TEST_F(KitControlTest, EntriesAtOnceStopAtTheEntryLimitTakingTheFirstOnes)
{
    const std::uint16_t room = 3;
    for (std::uint32_t style : {std::uint32_t(0), KitEntryControl::sortedStyle}) {
        for (auto& control : entryControls(&window, style)) {
            // npos means "no entry", so the last usable position is npos - 1 and a control holds
            // at most npos entries. This filling leaves room for three more.
            const std::vector<KitEntry> filling(KitEntryControl::npos - room, KitEntry{"m"});
            ASSERT_EQ(control->insertEntries(filling), filling.size());
            int z = 0, a = 0, y = 0, b = 0;
            const std::vector<KitEntry> added = {{"z", &z}, {"a", &a}, {"y", &y}, {"b", &b}};
            // The entries are taken in the order given, also with the sorted style: "z", "a" and
            // "y" go in, and "b" is left out although it would sort ahead of two of them.
            EXPECT_EQ(control->insertEntries(added), room);
            EXPECT_EQ(control->entryCount(), KitEntryControl::npos);
            const bool sorted = style != 0;
            // Sorted, "a" stands before the "m" rows and "z" ends the list. Unsorted, the three
            // follow the filling as given, "z" at npos - 3 and "y" at npos - 1.
            EXPECT_EQ(control->dataAt(sorted ? 0 : KitEntryControl::npos - room), sorted ? &a : &z);
            EXPECT_EQ(control->dataAt(KitEntryControl::npos - 1), sorted ? &z : &y);
            EXPECT_EQ(control->entryPos("b"), KitEntryControl::npos);
            // A full control takes nothing more: the batch reports 0 entries, the single insertion
            // reports npos as its position.
            EXPECT_EQ(control->insertEntries(added), 0);
            EXPECT_EQ(control->insertText("b"), KitEntryControl::npos);
        }
    }
}

TEST_F(KitControlTest, TheFirstClickSelectsARowInTheHighlightColourOfAnActiveList)
{
    for (bool multiple : {false, true}) {
        KitTopWindow top(nullptr, std::uint32_t(0));
        top.setSize(Size16(200, 200));
        std::unique_ptr<KitListBox> list = multiple ? std::make_unique<KitMultiSelectListBox>(&top, std::uint32_t(0))
                                                 : std::make_unique<KitListBox>(&top, std::uint32_t(0));
        list->setPosSize(Point16(0, 0), Size16(200, 200));
        Counter selected;
        list->setSelectHandler(selected.delegate());
        for (const char* text : {"a", "b", "c"})
            list->insertText(text);
        top.show();
        auto* widget = kitWidget<QListWidget>(*list);
        // visualItemRect answers in viewport coordinates, so the events are sent to the viewport
        // and not to the list widget itself.
        const QPoint row = widget->visualItemRect(widget->item(1)).center();
        QMouseEvent press(QEvent::MouseButtonPress, row, widget->viewport()->mapToGlobal(row), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // QMouseEvent takes the button that changed and then the buttons still held. A release
        // therefore names the left button but holds none.
        QMouseEvent release(QEvent::MouseButtonRelease, row, widget->viewport()->mapToGlobal(row), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget->viewport(), &press);
        QCoreApplication::sendEvent(widget->viewport(), &release);
        EXPECT_EQ(list->selectedPos(), 1) << multiple;
        EXPECT_EQ(selected.calls, 1) << multiple;
        const QPalette palette = widget->palette();
        // Qt paints a window that is not active with the Inactive colours. With both groups equal,
        // a selected row looks the same whether or not the window is active.
        EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Highlight),
                  palette.color(QPalette::Active, QPalette::Highlight));
        EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::HighlightedText),
                  palette.color(QPalette::Active, QPalette::HighlightedText));
    }
}

TEST_F(KitControlTest, SingleSelectionKeepsOneAndProgramChangesCallNoHandler)
{
    KitListBox list(&window, std::uint32_t(0));
    Counter selected;
    list.setSelectHandler(selected.delegate());
    for (const char* text : {"a", "b", "c"})
        list.insertText(text);
    list.selectPos(0);
    // Selecting "c" takes the selection from "a", since this list keeps one at most.
    list.selectText("c");
    EXPECT_EQ(list.selectedCount(), 1);
    EXPECT_EQ(list.selectedPos(), 2);
    EXPECT_EQ(list.selectedPos(1), KitEntryControl::npos);
    EXPECT_EQ(selected.calls, 0);
    // chooseEntry acts as the user does: it selects the entry and calls the handler, which gets
    // the list as its argument. The select calls above are the program's and stay silent.
    list.chooseEntry(1);
    EXPECT_EQ(list.selectedText(), KitString("b"));
    EXPECT_EQ(selected.calls, 1);
    EXPECT_EQ(selected.last, &list);
    list.clearSelection();
    EXPECT_EQ(list.selectedPos(), KitEntryControl::npos);
}

TEST_F(KitControlTest, MultiSelectionCountsInListOrder)
{
    KitMultiSelectListBox list(&window, std::uint32_t(0));
    Counter doubleClicked;
    list.setDoubleClickHandler(doubleClicked.delegate());
    for (const char* text : {"a", "b", "c", "d"})
        list.insertText(text);
    list.selectPos(3);
    list.selectPos(1);
    // Choosing toggles an entry in this kind of list: 0 joins the selection, while 3, selected
    // before, leaves it. That keeps 0 and 1.
    list.chooseEntry(0);
    list.chooseEntry(3);
    EXPECT_EQ(list.selectedCount(), 2);
    EXPECT_EQ(list.selectedPos(0), 0);
    EXPECT_EQ(list.selectedPos(1), 1);
    EXPECT_TRUE(list.isSelected(1));
    EXPECT_FALSE(list.isSelected(3));
    // A double click also selects its entry and leaves the others selected, so 2 joins 0 and 1.
    list.doubleClickEntry(2);
    EXPECT_EQ(doubleClicked.calls, 1);
    EXPECT_TRUE(list.isSelected(2));
    EXPECT_EQ(list.selectedPositions(), (std::vector<std::uint16_t>{0, 1, 2}));
    // Selected out of order and twice, the positions still come once and in order.
    list.clearSelection();
    for (std::uint16_t position : {3, 0, 3, 2})
        list.selectPos(position);
    EXPECT_EQ(list.selectedPositions(), (std::vector<std::uint16_t>{0, 2, 3}));
    list.selectAll();
    EXPECT_EQ(list.selectedPositions(), (std::vector<std::uint16_t>{0, 1, 2, 3}));
    EXPECT_EQ(list.selectedCount(), 4);
    // The argument counts the selected rows in list order from 0. With four selected, 3 is the
    // last one and 4 gives npos.
    EXPECT_EQ(list.selectedPos(3), 3);
    EXPECT_EQ(list.selectedPos(4), KitEntryControl::npos);
    // One selection at most: select all leaves it.
    KitListBox single(&window, std::uint32_t(0));
    for (const char* text : {"a", "b"})
        single.insertText(text);
    single.selectPos(1);
    single.selectAll();
    EXPECT_EQ(single.selectedPositions(), std::vector<std::uint16_t>{1});
}

TEST_F(KitControlTest, ComboBoxKeepsItsEditTextThroughEntryChanges)
{
    KitComboBox combo(&window, std::uint32_t(0));
    Counter modified, selected;
    combo.setModifyHandler(modified.delegate());
    combo.setSelectHandler(selected.delegate());
    combo.setText("typed");
    combo.insertText("one");
    // Goes in ahead of "one", which moves to position 1 and is chosen there below.
    combo.insertText("two", 0);
    EXPECT_EQ(combo.text(), KitString("typed"));
    // The edit text equals no entry, so it has no position.
    EXPECT_EQ(combo.textPos(), KitEntryControl::npos);
    combo.chooseEntry(1);
    EXPECT_EQ(combo.text(), KitString("one"));
    EXPECT_EQ(combo.textPos(), 1);
    // Removes "two" from above the chosen entry. The edit text must stay although the row of "one"
    // changes.
    combo.removeAt(0);
    EXPECT_EQ(combo.text(), KitString("one"));
    combo.enterText("x");
    // One call each over the whole test: modify for the entered text and not for setText or the
    // choice, select for the choice alone.
    EXPECT_EQ(modified.calls, 1);
    EXPECT_EQ(selected.calls, 1);
}

TEST_F(KitControlTest, TextFieldLimitsWhatTheUserEnters)
{
    KitTextField field(&window, std::uint32_t(0));
    Counter modified;
    field.setModifyHandler(modified.delegate());
    field.setMaxTextLength(3);
    EXPECT_EQ(field.maxTextLength(), 3);
    // Three of the six characters fit. The handler is called once for the whole text and not for
    // each character.
    field.enterText("abcdef");
    EXPECT_EQ(field.text(), KitString("abc"));
    EXPECT_EQ(modified.calls, 1);
    field.setText("\xE9t\xE9");  // Windows-1252 bytes survive
    EXPECT_EQ(field.text(), KitString("\xE9t\xE9"));
    EXPECT_EQ(modified.calls, 1);
    field.disable();
    // A disabled field takes no input from the user, so the text set by the program stays.
    field.enterText("zz");
    EXPECT_EQ(field.text(), KitString("\xE9t\xE9"));
    EXPECT_FALSE(field.isPassword());
    field.setPassword(true);
    EXPECT_TRUE(field.isPassword());
}

// The library's own default would cut a paste at 32,767 characters without a word.
TEST_F(KitControlTest, APasteTakesWhatTheLimitAllowsAndSaysWhenItWasCut)
{
    struct Case {
        // 0 sets no limit of the field's own; KitString::maxLength still holds then.
        std::uint16_t limit;
        const char* before;
        int selectFrom, selectLength;  // -1: the cursor at the end, nothing selected
        std::size_t pasted;
        std::size_t after;
        bool cut;
    };
    // The room is the limit less the text that stays. "abc" with limit 0 leaves maxLength - 3, so
    // three of the pasted characters are dropped. "abcdef" with limit 19 leaves 13 of the 15
    // pasted. With those six selected, all 19 fit.
    const Case cases[] = {
        {0, "", -1, 0, 40000, 40000, false},
        {0, "abc", -1, 0, KitString::maxLength, KitString::maxLength, true},
        {19, "", -1, 0, 19, 19, false},
        {19, "", -1, 0, 20, 19, true},
        {19, "abcdef", -1, 0, 15, 19, true},
        // A selection makes room: it is replaced.
        {19, "abcdef", 0, 6, 19, 19, false},
    };
    for (const Case& c : cases) {
        KitTextField field(&window, std::uint32_t(0));
        Counter modified;
        field.setModifyHandler(modified.delegate());
        field.setMaxTextLength(c.limit);
        field.setText(c.before);
        auto* edit = kitWidget<QLineEdit>(field);
        if (c.selectFrom >= 0)
            edit->setSelection(c.selectFrom, c.selectLength);
        else
            edit->end(false);
        // A cut is reported with the limit that applied, the field's own or else maxLength. So 0
        // can stand for "not called".
        std::uint32_t notedLimit = 0;
        // The handler is static and thus shared by all text fields. This one refers to a local
        // variable, so it has to be taken out again before the round ends.
        KitTextField::setPasteCutHandler([&](KitTextField&, std::uint32_t limit) { notedLimit = limit; });
        field.pasteText(KitString(std::string(c.pasted, 'x')));
        KitTextField::setPasteCutHandler(nullptr);
        EXPECT_EQ(field.text().length(), c.after) << c.limit << " " << c.pasted;
        EXPECT_EQ(notedLimit != 0, c.cut) << c.limit << " " << c.pasted;
        if (c.cut) {
            EXPECT_EQ(notedLimit, c.limit ? c.limit : KitString::maxLength);
        }
        // A cut paste is still one change by the user, and setText before it counted none.
        EXPECT_EQ(modified.calls, 1);
    }
}

TEST_F(KitControlTest, CtrlVPastesThroughTheLimit)
{
    KitTextField field(&window, std::uint32_t(0));
    field.setMaxTextLength(5);
    int cuts = 0;
    KitTextField::setPasteCutHandler([&](KitTextField&, std::uint32_t) { ++cuts; });
    auto* edit = kitWidget<QLineEdit>(field);
    QApplication::clipboard()->setText("clipboard text");
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    // Sent straight to the line edit, so the test depends neither on focus nor on a shown window.
    // The first five characters of the clipboard text fit.
    QCoreApplication::sendEvent(edit, &paste);
    EXPECT_EQ(field.text(), KitString("clipb"));
    EXPECT_EQ(cuts, 1);
    KitTextField::setPasteCutHandler(nullptr);
}

TEST_F(KitControlTest, HandlerSettersReturnThePreviousHandler)
{
    KitPushButton button(&window, std::uint32_t(0));
    Counter first, second;
    // A new button has no handler, so the first setter hands back an unset delegate. The second
    // hands back the first, which a caller can keep to restore it.
    EXPECT_FALSE(button.setClickHandler(first.delegate()).isSet());
    EXPECT_EQ(button.setClickHandler(second.delegate()), first.delegate());
    button.click();
    // A setter replaces the handler and does not add one, so the first Counter hears nothing of
    // the click.
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);
}

TEST_F(KitControlTest, MnemonicsShowAsQtMarksAndReadBackAsGiven)
{
    KitPushButton button(&window, std::uint32_t(0));
    // Qt takes '&' for the mnemonic mark, while this text has '~' before its letter and '&' as an
    // ordinary character. It reads back unchanged only if the two are kept apart in both
    // directions.
    button.setText("Save ~As & Close");
    EXPECT_EQ(button.text(), KitString("Save ~As & Close"));
}

TEST_F(KitControlTest, RadioButtonsBuiltInCodeExcludeEachOther)
{
    KitRadioButton a(&window, std::uint32_t(0)), b(&window, std::uint32_t(0));
    a.setChecked();
    b.click();
    EXPECT_FALSE(a.isChecked());
    EXPECT_TRUE(b.isChecked());
    // In an exclusive group Qt itself does not let the checked button be cleared. Here the program
    // may do so, which leaves both unchecked.
    b.setChecked(false);
    EXPECT_FALSE(a.isChecked());
    EXPECT_FALSE(b.isChecked());
}

TEST_F(KitControlTest, ThreeStateBoxCyclesThroughItsStates)
{
    KitThreeStateBox box(&window, std::uint32_t(0));
    Counter clicked;
    box.setClickHandler(clicked.delegate());
    // From mixed, three clicks go through set and clear back to mixed, so each step of the cycle
    // is seen once. Setting the state here calls no handler, which keeps the count at 3.
    box.setState(KitThreeStateBox::mixed);
    EXPECT_EQ(box.state(), KitThreeStateBox::mixed);
    std::vector<int> states;
    for (int i = 0; i < 3; ++i) {
        box.click();
        states.push_back(box.state());
    }
    EXPECT_EQ(states, (std::vector<int>{KitThreeStateBox::set, KitThreeStateBox::clear, KitThreeStateBox::mixed}));
    EXPECT_EQ(clicked.calls, 3);
}

// A dialog's handlers that step the number of a spin field themselves.
struct Stepper {
    // Not owned; has to be set before a step handler runs, since both handlers use it unchecked.
    KitSpinField* field = nullptr;
    long up(KitControl*)
    {
        field->setValue(field->value() + 1);
        return 0;
    }
    long down(KitControl*)
    {
        field->setValue(field->value() - 1);
        return 0;
    }
};

TEST_F(KitControlTest, SpinFieldLeavesSteppingToItsHandlers)
{
    KitSpinField field(&window, std::uint32_t(0));
    Stepper stepper{&field};
    field.setValue(5);
    // Without a handler the step has no effect: the field does not change its own value.
    field.spinUp();
    EXPECT_EQ(field.value(), 5);
    field.setUpHandler(Delegate::to<&Stepper::up>(&stepper));
    field.setDownHandler(Delegate::to<&Stepper::down>(&stepper));
    // Two steps up and one down take 5 to 6, each made by the Stepper. The result is read as text
    // to show that the value reaches the display.
    field.spinUp();
    field.spinUp();
    field.spinDown();
    EXPECT_EQ(field.text(), KitString("6"));
}

TEST_F(KitControlTest, NumberFieldStepsItselfWithinItsRange)
{
    KitNumberField field(&window, std::uint32_t(0));
    Counter modified;
    field.setModifyHandler(modified.delegate());
    field.setRange(0, 10);
    // Above the range, so the value becomes 10, the upper end. As a change by the program it calls
    // no handler.
    field.setValue(50);
    EXPECT_EQ(field.value(), 10);
    EXPECT_EQ(modified.calls, 0);
    // At 10 the step up changes nothing and counts no modification. The two steps down give 9 and
    // 8, hence two calls.
    field.spinUp();
    field.spinDown();
    field.spinDown();
    EXPECT_EQ(field.value(), 8);
    EXPECT_EQ(modified.calls, 2);
}

TEST_F(KitControlTest, SpinButtonStepsNothingWhileDisabled)
{
    KitSpinButton button(&window, std::uint32_t(0));
    Counter up, down;
    button.setUpHandler(up.delegate());
    button.setDownHandler(down.delegate());
    button.spinUp();
    button.spinDown();
    button.disable();
    // The button is disabled by now, so `up` stays at the one call from before.
    button.spinUp();
    EXPECT_EQ(up.calls, 1);
    EXPECT_EQ(down.calls, 1);
}

TEST_F(KitControlTest, MenuButtonReportsTheChosenEntry)
{
    KitMenuButton button(&window, std::uint32_t(0));
    Counter selected;
    button.setSelectHandler(selected.delegate());
    button.selectItem(4199);
    EXPECT_EQ(button.selectedItem(), 4199);
    EXPECT_EQ(selected.calls, 1);
}

TEST_F(KitControlTest, MenuButtonRunsItsPopupMenuWhenClicked)
{
    KitMenuButton button(&window, std::uint32_t(0));
    Counter selected;
    button.setSelectHandler(selected.delegate());
    button.click();
    EXPECT_EQ(selected.calls, 0) << "no menu attached: nothing to choose";

    KitPopupMenu menu;
    menu.appendItem(611, KitString("First"));
    menu.appendItem(612, KitString("Second"));
    // The setter returns the menu attached before, at first none.
    EXPECT_EQ(button.setPopupMenu(&menu), nullptr);
    std::uint16_t answer = 612;
    // Answers in place of a user when the menu is run. It refers to `answer`, so assigning that
    // variable later changes what the next click gets.
    KitScopedModalRunner runner([&](KitModal& modal) {
        EXPECT_EQ(modal.modalKind(), KitModalKind::popupMenu);
        return answer;
    });
    button.click();
    EXPECT_EQ(button.selectedItem(), 612);
    EXPECT_EQ(selected.calls, 1);
    // 0 stands for a menu closed without a choice.
    answer = 0;
    button.click();
    EXPECT_EQ(selected.calls, 1) << "a dismissed menu selects nothing";
    // Detaches the menu and hands it back. It is a local declared after the button and so is
    // destroyed before it.
    EXPECT_EQ(button.setPopupMenu(nullptr), &menu);
}

TEST_F(KitControlTest, TextFieldsRaiseModifyOnlyForTheUsersChanges)
{
    KitTextField field(&window, std::uint32_t(0));
    KitMultiLineEdit multi(&window, std::uint32_t(0));
    Counter fieldChanges, multiChanges;
    field.setModifyHandler(fieldChanges.delegate());
    multi.setModifyHandler(multiChanges.delegate());
    // The handlers are already set here, so a call made for the program's own text would show in
    // the counts. enterText below plays the user's part.
    field.setText(KitString("set by the program"));
    multi.setText(KitString("set by\nthe program"));
    EXPECT_EQ(fieldChanges.calls, 0);
    EXPECT_EQ(multiChanges.calls, 0);
    field.enterText(KitString("typed"));
    multi.enterText(KitString("typed"));
    EXPECT_EQ(fieldChanges.calls, 1);
    EXPECT_EQ(multiChanges.calls, 1);
}

TEST_F(KitControlTest, FixedTextBreaksAtWordsWithinItsBox)
{
    window.setSize(Size16(140, 80));
    // The label is far narrower than its text but high enough for several lines.
    KitLabel label(&window, std::uint32_t(0));
    label.setPosSize(Point16(0, 0), Size16(120, 80));
    label.setText(KitString("A fixed text that is far too long for one line of its box"));
    window.show();
    QImage image = kitqt::toQImage(window.screenshot()).convertToFormat(QImage::Format_RGB32);
    // The rows are scanned from the top down, so the last dark pixel found is the lowest one. If
    // nothing dark was drawn, -1 remains and fails the check too.
    int lowestInk = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                lowestInk = y;
    EXPECT_GT(lowestInk, 30) << "the text goes on below its first line";
}

TEST_F(KitControlTest, ImageControlTakesTheBitmapsSize)
{
    KitImageControl image(&window, std::uint32_t(0));
    KitImageButton button(&window, std::uint32_t(0));
    // An image button has a size of its own before it gets an image.
    EXPECT_EQ(button.size(), Size16(16, 16));
    KitBitmap bitmap = KitImageDevice(Size16(24, 10)).bitmap();
    ASSERT_FALSE(bitmap.isNull());
    image.setImage(bitmap);
    EXPECT_EQ(image.size(), bitmap.size());
    // An id that yields no bitmap gives a null one of empty size, which can still be asked for its
    // size.
    KitBitmap missing(ResId(4711));
    EXPECT_TRUE(missing.isNull());
    EXPECT_EQ(missing.size(), Size16());
}

TEST_F(KitControlTest, CommonOperationsWorkOnEveryControl)
{
    KitLabel label(&window, std::uint32_t(0));
    KitGroupBox group(&window, std::uint32_t(0));
    for (KitControl* control : std::vector<KitControl*>{&label, &group}) {
        control->setText("Text");
        EXPECT_EQ(control->text(), KitString("Text"));
        control->disable();
        EXPECT_FALSE(control->isEnabled());
        // The test does not show the window, so isShown answers for the control's own setting and
        // not for what is on the screen.
        control->hide();
        EXPECT_FALSE(control->isShown());
        control->show();
        EXPECT_TRUE(control->isShown());
    }
}

}  // namespace
}  // namespace modelyard
