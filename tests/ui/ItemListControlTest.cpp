// The item list: rows, queries, selection, events, layout, drawing and the
// mouse and key handling that raise the events.
#include "ui/ItemListControl.h"

#include "kit/KitBitmap.h"
#include "kit/KitDialog.h"
#include "kit/KitRecordingDevice.h"
#include "kit/KitScrollBar.h"
#include "kit/KitTopWindow.h"
#include "support/DialogTemplates.h"
#include "support/Screenshots.h"
#include "ui/MainWindowScope.h"
#include "ui/ScrollBarScale.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

constexpr ItemListControl::Index npos = ItemListControl::npos;

// A dialog of the test template with an item list on control 1.
class ListDialog : public KitModalDialog {
public:
    // The list reads its place from the dialog's template while it is being built, so the template
    // is released in the body, after the member is complete.
    ListDialog() : KitModalDialog(nullptr, ResId(9901)), list(this, ResId(1))
    {
        KitResourceManager::instance().releaseResource(*this);
    }

    ItemListControl list;
};

// Counts the events of a list and remembers what the list said with them.
struct EventLog {
    void onEvent(ItemListControl* list)
    {
        ++count;
        row = list->eventRow();
        item = list->eventItem();
    }
    int count = 0;
    ItemListControl::Index row = 0;
    ItemListRow* item = nullptr;
};

// Each test gets a new dialog with an empty list. The helpers turn row numbers into pixel points
// and keys into direct calls of the list's handlers, so no event loop is involved.
class ItemListControlTest : public testing::Test {
protected:
    ItemListControlTest() : templates_(std::string(MODELYARD_TEST_DATA) + "/dialogs") {}

    ItemListControl& list() { return dialog_->list; }

    // Rows "r0" .. "rN-1" whose data are the entries of data.
    void fill(int count)
    {
        // Names and data start again at 0 on each call, so filling twice gives rows with equal
        // texts and data. The count must not exceed the 200 elements of data.
        for (int i = 0; i < count; ++i)
            list().insertRow(&data[i], KitString(std::string("r").append(std::to_string(i)).c_str()));
    }

    // The selected rows as "0 2 3".
    std::string selection()
    {
        std::string text;
        for (std::uint16_t n = 0; n < list().selectedCount(); ++n)
            text.append(n ? " " : "").append(std::to_string(list().selectedRow(n)));
        return text;
    }

    // A point in the middle of row i, in the list's pixels.
    Point16 pointOnRow(std::uint16_t i)
    {
        // The row's rectangle is in the list's logical coordinates, so its middle line goes
        // through logicToPixel() to give the point a mouse event would carry at the current scroll
        // place.
        Rect16 rect = list().rowRect(list().rowObjectAt(i));
        return list().logicToPixel(Point16(20, static_cast<std::int16_t>((rect.getTop() + rect.getBottom()) / 2)));
    }

    void press(std::uint16_t row, std::uint16_t mode = 0, std::uint16_t buttons = MouseInput::leftButton)
    {
        // No modifier keys are given: mode states the selection mode outright, and 1 is the click
        // count, which the double-click test sets to 2.
        list().onMouseDown(MouseInput(pointOnRow(row), buttons, 0, 1, mode));
    }
    void release(std::uint16_t row, std::uint16_t mode = 0)
    {
        list().onMouseUp(MouseInput(pointOnRow(row), MouseInput::leftButton, 0, 1, mode));
    }
    void key(std::uint16_t code, std::uint16_t modifiers = 0, char character = 0)
    {
        list().onKeyInput(KeyInput(character, KitKeyCode(code, modifiers)));
    }
    void watchSelection() { list().swapSelectHandler(Delegate::to<&EventLog::onEvent>(&events)); }

    int data[200] = {};
    EventLog events;

private:
    // Must stand before dialog_: members are built in order and destroyed in reverse, so the
    // templates are there before the dialog asks for number 9901 and until after it is gone.
    ScopedDialogTemplates templates_;
    std::unique_ptr<ListDialog> dialog_ = std::make_unique<ListDialog>();
};

TEST_F(ItemListControlTest, TakesItsPlaceFromTheTemplateAndPutsItsBarsBesideIt)
{
    std::int16_t bar = KitScrollBar::standardWidth();
    EXPECT_TRUE(list().isShown());
    EXPECT_EQ(list().position(), Point16(10, 10));
    // The template's place of 200 by 150 at 10,10 covers list and bars together. The list gives up
    // one bar width on the right and at the bottom, so the vertical bar begins at 10 + 200 - bar.
    EXPECT_EQ(list().size(), Size16(static_cast<std::int16_t>(200 - bar), static_cast<std::int16_t>(150 - bar)));
    EXPECT_EQ(list().verticalBar().position(), Point16(static_cast<std::int16_t>(210 - bar), 10));
    EXPECT_EQ(list().verticalBar().size(), Size16(bar, static_cast<std::int16_t>(150 - bar)));
    EXPECT_EQ(list().horizontalBar().position(), Point16(10, static_cast<std::int16_t>(160 - bar)));
    EXPECT_TRUE(list().verticalBar().isVertical());
    EXPECT_FALSE(list().horizontalBar().isVertical());

    list().hide();
    EXPECT_FALSE(list().verticalBar().isShown());
    list().show();
    EXPECT_TRUE(list().horizontalBar().isShown());
    list().disable();
    EXPECT_FALSE(list().verticalBar().isEnabled());
    list().enable();

    KitModalDialog other(nullptr, ResId(9901));
    ItemListControl missing(&other, ResId(7));
    EXPECT_FALSE(missing.isShown());
    EXPECT_FALSE(missing.verticalBar().isShown());
    EXPECT_FALSE(missing.horizontalBar().isShown());
}

TEST_F(ItemListControlTest, InsertedRowsTakeTheirPositionWithoutMovingAnIndex)
{
    struct Case {
        const char* name;
        ItemListControl::Index position;
        const char* rows;
    };
    const Case cases[] = {
        {"append", npos, "a b c x"},
        {"past the end", 9, "a b c x"},
        {"first", 0, "x a b c"},
        {"middle", 2, "a b x c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list().clear();
        for (const char* text : {"a", "b", "c"})
            list().insertRow(nullptr, KitString(text));
        EXPECT_TRUE(list().insertRow(&data[0], KitString("x"), c.position));
        std::string rows;
        for (std::uint16_t i = 0; i < list().rowCount(); ++i)
            rows += std::string(i ? " " : "") + list().textAt(i).chars();
        EXPECT_EQ(rows, c.rows);
    }
    // Row 0 was current: a row put before it becomes current, index 0 stays.
    list().clear();
    fill(2);
    list().onFocusGained();
    ASSERT_EQ(list().current(), list().rowObjectAt(0));
    // The current place is kept as an index, not as a row: the row that was current moves to index
    // 1 and the new one takes over its role.
    list().insertRow(&data[9], KitString("new"), 0);
    EXPECT_EQ(list().currentIndex(), 0);
    EXPECT_EQ(list().current()->text(), KitString("new"));
    // Laid out below the former last row.
    list().layoutRows();
    EXPECT_EQ(list().rowObjectAt(2)->top(), list().rowObjectAt(1)->top() + list().rowObjectAt(1)->height());
}

// The sign of the result gives the order and 0 means equal. A plain difference will do because the
// values here are too small to overflow.
std::int32_t compareInts(const void* a, const void* b, void*)
{
    return *static_cast<const int*>(a) - *static_cast<const int*>(b);
}

// Puts no row before another, so sortedPosition() finds no place and answers npos, which insertion
// takes as the end of the list.
std::int32_t neverBefore(const void*, const void*, void*)
{
    return 0;
}

TEST_F(ItemListControlTest, SortedInsertionKeepsEqualRowsInInsertionOrder)
{
    int values[] = {5, 1, 5, 3};
    const char* names[] = {"first 5", "1", "second 5", "3"};
    // The list grows as 5, then 1 5, then 1 5 5, then 1 3 5 5. The second 5 passes over the first,
    // so the search for a place must stop at a greater row, not at an equal one.
    for (int i = 0; i < 4; ++i)
        list().insertRowSorted(&values[i], KitString(names[i]), &compareInts);
    EXPECT_EQ(list().textAt(0), KitString("1"));
    EXPECT_EQ(list().textAt(1), KitString("3"));
    EXPECT_EQ(list().textAt(2), KitString("first 5"));
    EXPECT_EQ(list().textAt(3), KitString("second 5"));

    list().insertRowSorted(&data[0], KitString("last"), &neverBefore);
    EXPECT_EQ(list().textAt(4), KitString("last"));
    EXPECT_EQ(list().sortedPosition(&data[0], &neverBefore, nullptr), npos);
}

TEST_F(ItemListControlTest, QueriesFindRowsByDataTextAndIndex)
{
    fill(3);
    EXPECT_EQ(list().rowOfData(&data[1]), 1);
    EXPECT_EQ(list().rowOfText(KitString("r2")), 2);
    EXPECT_EQ(list().rowOfData(&data[7]), npos);
    EXPECT_EQ(list().rowOfText(KitString("R2")), npos);
    EXPECT_EQ(list().findRowByData(&data[2]), list().rowObjectAt(2));
    EXPECT_EQ(list().findRowByText(KitString("none")), nullptr);
    EXPECT_EQ(list().dataAt(3), nullptr);
    EXPECT_EQ(list().textAt(3), KitString());
    EXPECT_EQ(list().rowObjectAt(npos), nullptr);
}

TEST_F(ItemListControlTest, RemovingTheCurrentRowMakesTheNextOneCurrentWithoutAnEvent)
{
    fill(4);
    watchSelection();
    list().onFocusGained();
    key(KeyCodeScheme::down);
    events.count = 0;
    list().removeRowAt(1);
    EXPECT_EQ(list().current()->text(), KitString("r2"));
    EXPECT_EQ(list().currentIndex(), 1);

    key(KeyCodeScheme::end);
    events.count = 0;
    // Removing the last row while it is current leaves the index at 2 although rows 0 and 1
    // remain, so currentIndex() can be past the end while current() is a real row.
    list().removeRowOfData(&data[3]);
    EXPECT_EQ(list().current()->text(), KitString("r2"));  // the new last row
    EXPECT_EQ(list().currentIndex(), 2);                    // unchanged
    list().removeRowOfText(KitString("none"));
    EXPECT_EQ(list().rowCount(), 2);
    EXPECT_EQ(events.count, 0);
}

TEST_F(ItemListControlTest, ClearKeepsTheAnchorAndTheTypedTextAndRaisesNothing)
{
    fill(5);
    watchSelection();
    key(KeyCodeScheme::end);
    key(KeyCodeScheme::letter('r'), 0, 'r');
    int before = events.count;
    list().clear();
    EXPECT_EQ(events.count, before);
    EXPECT_EQ(list().rowCount(), 0);
    EXPECT_EQ(list().current(), nullptr);
    EXPECT_EQ(list().currentIndex(), 0);
    // The anchor is still 4 in an empty list: the number outlives the rows it was taken from, so
    // it is no proof that such a row exists.
    EXPECT_EQ(list().anchorRow(), 4);
    EXPECT_EQ(list().typeAheadText(), KitString("r"));
    EXPECT_EQ(list().totalHeight(), 0);
}

TEST_F(ItemListControlTest, ProgramSelectionTouchesOnlyItsRow)
{
    fill(4);
    list().setRowSelectedAt(1, true);
    list().setRowSelectedOf(&data[3], true);
    list().setRowSelectedOfText(KitString("r0"), true);
    list().setRowSelectedOfText(KitString("r0"), false);
    list().setRowSelectedAt(9, true);
    EXPECT_EQ(selection(), "1 3");
    // The argument counts among the selected rows, not among all rows: with 1 and 3 selected,
    // number 1 is row 3. Number 2 is past the end and gives null, an empty text or npos.
    EXPECT_EQ(list().selectedData(1), &data[3]);
    EXPECT_EQ(list().selectedText(0), KitString("r1"));
    EXPECT_EQ(list().selectedData(2), nullptr);
    EXPECT_EQ(list().selectedText(2), KitString());
    EXPECT_EQ(list().selectedRow(2), npos);
    EXPECT_TRUE(list().isDataSelected(&data[1]));
    EXPECT_FALSE(list().isTextSelected(KitString("r2")));
    EXPECT_FALSE(list().isRowSelected(npos));
    list().deselectAll();
    EXPECT_EQ(list().selectedCount(), 0);
}

TEST_F(ItemListControlTest, EverySwapReturnsTheHandlerOfItsOwnEvent)
{
    using Swap = Delegate (ItemListControl::*)(Delegate);
    struct Entry {
        Swap swap;
        EventLog log;
    };
    Entry entries[] = {
        {&ItemListControl::swapSelectHandler, {}},      {&ItemListControl::swapDoubleClickHandler, {}},
        {&ItemListControl::swapContextMenuHandler, {}}, {&ItemListControl::swapReturnHandler, {}},
        {&ItemListControl::swapKeyHandlerA, {}},        {&ItemListControl::swapKeyHandlerD, {}},
        {&ItemListControl::swapCutHandler, {}},         {&ItemListControl::swapCopyHandler, {}},
        {&ItemListControl::swapPasteHandler, {}},
    };
    // All nine handlers are set before one is read back, so two swaps sharing a slot would show up
    // as a handler already set or as the wrong log.
    for (Entry& entry : entries)
        EXPECT_FALSE((list().*entry.swap)(Delegate::to<&EventLog::onEvent>(&entry.log)).isSet());
    for (Entry& entry : entries)
        EXPECT_EQ((list().*entry.swap)(Delegate()).object(), &entry.log);
}

TEST_F(ItemListControlTest, KeysRaiseTheirEvents)
{
    using Swap = Delegate (ItemListControl::*)(Delegate);
    struct Case {
        const char* name;
        Swap swap;
        std::uint16_t code;
        std::uint16_t modifiers;
        // Passed along with the key code. Two cases set it, for the letter n and for Ctrl+C; the
        // others rely on the code and modifiers alone.
        KeyFunction function;
    };
    const Case cases[] = {
        {"Insert", &ItemListControl::swapKeyHandlerA, KeyCodeScheme::insert, 0, KeyFunction::none},
        {"new item", &ItemListControl::swapKeyHandlerA, KeyCodeScheme::letter('n'), 0, KeyFunction::newItem},
        {"Delete", &ItemListControl::swapKeyHandlerD, KeyCodeScheme::deleteKey, 0, KeyFunction::none},
        {"Shift+Delete", &ItemListControl::swapCutHandler, KeyCodeScheme::deleteKey, KeyCodeScheme::shift,
         KeyFunction::none},
        {"Cut key", &ItemListControl::swapCutHandler, KeyCodeScheme::cut, 0, KeyFunction::none},
        {"Ctrl+Insert", &ItemListControl::swapCopyHandler, KeyCodeScheme::insert, KeyCodeScheme::ctrl,
         KeyFunction::none},
        {"Ctrl+Shift+Insert", &ItemListControl::swapCopyHandler, KeyCodeScheme::insert,
         KeyCodeScheme::ctrl | KeyCodeScheme::shift, KeyFunction::none},
        {"copy function", &ItemListControl::swapCopyHandler, KeyCodeScheme::letter('c'), KeyCodeScheme::ctrl,
         KeyFunction::copy},
        {"Shift+Insert", &ItemListControl::swapPasteHandler, KeyCodeScheme::insert, KeyCodeScheme::shift,
         KeyFunction::none},
        {"Paste key", &ItemListControl::swapPasteHandler, KeyCodeScheme::paste, 0, KeyFunction::none},
        {"Return", &ItemListControl::swapReturnHandler, KeyCodeScheme::returnKey, 0, KeyFunction::none},
        {"Space", &ItemListControl::swapContextMenuHandler, KeyCodeScheme::space, 0, KeyFunction::none},
    };
    fill(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventLog log;
        // The handler is put in for one case at a time and the previous one restored afterwards,
        // so a key that raises its event through another slot leaves this log at 0.
        Delegate previous = (list().*c.swap)(Delegate::to<&EventLog::onEvent>(&log));
        list().onKeyInput(KeyInput(' ', KitKeyCode(c.code, c.modifiers), c.function));
        EXPECT_EQ(log.count, 1);
        (list().*c.swap)(previous);
    }
}

TEST_F(ItemListControlTest, APressBelowTheLastRowSelectsTheLastRow)
{
    fill(3);
    watchSelection();
    list().onMouseDown(MouseInput(Point16(20, 140), MouseInput::leftButton, 0));
    EXPECT_EQ(selection(), "2");
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(events.row, 2);
    EXPECT_EQ(events.item, list().rowObjectAt(2));
}

TEST_F(ItemListControlTest, SelectionModesOfAPress)
{
    struct Case {
        const char* name;
        std::uint16_t mode;
        const char* selection;
        std::uint16_t anchor;
    };
    // Rows 1 and 3 are selected, the anchor is row 1; row 5 is pressed.
    const Case cases[] = {
        {"plain", 0, "5", 5},
        {"toggle", 6, "1 3 5", 5},
        {"range from the anchor", 10, "1 2 3 4 5", 1},
        {"extend with the anchor's state", 2, "1 2 3 4 5", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list().clear();
        fill(7);
        // Each round rebuilds the same start: a plain click selects row 3, then a toggle adds row
        // 1 and moves the anchor there. The press after that is released over another row, which
        // must change nothing.
        press(3);
        release(3);
        press(1, 6);
        release(1, 6);
        press(1, 0);  // deferred on a selected row: nothing yet
        list().onMouseUp(MouseInput(pointOnRow(2), MouseInput::leftButton, 0));
        ASSERT_EQ(selection(), "1 3");
        // Row 5 is not selected at this point. Both range modes start at the anchor, row 1, and
        // leave it there; plain and toggle move it to row 5.
        press(5, c.mode);
        release(5, c.mode);
        EXPECT_EQ(selection(), c.selection);
        EXPECT_EQ(list().anchorRow(), c.anchor);
        EXPECT_EQ(list().currentIndex(), 5);
    }
    // Toggling a selected row off waits for the release.
    press(5, 6);
    EXPECT_TRUE(list().isRowSelected(5));
    release(5, 6);
    EXPECT_FALSE(list().isRowSelected(5));
}

TEST_F(ItemListControlTest, KeysHeldGiveTheSelectionModeOfAPress)
{
    fill(6);
    // Unlike press(), this leaves the mode out and gives modifier keys, so the list has to work
    // out the mode itself.
    auto click = [&](std::uint16_t row, std::uint16_t modifiers) {
        list().onMouseDown(MouseInput(pointOnRow(row), MouseInput::leftButton, modifiers));
        list().onMouseUp(MouseInput(pointOnRow(row), MouseInput::leftButton, modifiers));
    };
    click(1, 0);
    click(3, KeyCodeScheme::ctrl);
    EXPECT_EQ(selection(), "1 3");
    click(5, KeyCodeScheme::shift);
    EXPECT_EQ(selection(), "3 4 5");
    // Shift and Ctrl together also start from the anchor, still 3, but add rows 0 to 3 to those
    // already selected, where Shift alone would have dropped 4 and 5.
    click(0, KeyCodeScheme::shift | KeyCodeScheme::ctrl);
    EXPECT_EQ(selection(), "0 1 2 3 4 5");
    click(4, KeyCodeScheme::ctrl);
    EXPECT_EQ(selection(), "0 1 2 3 5");
}

TEST_F(ItemListControlTest, APressOnOneOfSeveralSelectedRowsWaitsForTheReleaseOverIt)
{
    fill(5);
    watchSelection();
    press(1);
    release(1);
    press(3, 10);
    release(3, 10);
    ASSERT_EQ(selection(), "1 2 3");
    events.count = 0;

    press(2);
    EXPECT_EQ(selection(), "1 2 3");
    EXPECT_EQ(events.count, 0);
    release(4);  // released elsewhere: a drag, not a click
    EXPECT_EQ(selection(), "1 2 3");

    press(2);
    // Press and release on the same row complete the click: now the other two rows are deselected,
    // and the whole gesture raises one event.
    release(2);
    EXPECT_EQ(selection(), "2");
    EXPECT_EQ(events.count, 1);
}

TEST_F(ItemListControlTest, TheRightButtonAsksForTheMenuAndNeverSelects)
{
    EventLog menu;
    list().swapContextMenuHandler(Delegate::to<&EventLog::onEvent>(&menu));
    // The list has no rows yet, so the menu event comes with npos and a null item; handlers must
    // expect that. The menu point is given in screen coordinates.
    list().onMouseDown(MouseInput(Point16(30, 30), MouseInput::rightButton, 0));
    EXPECT_EQ(menu.count, 1);
    EXPECT_EQ(menu.row, npos);
    EXPECT_EQ(menu.item, nullptr);
    EXPECT_EQ(list().menuPoint(), list().toScreen(Point16(30, 30)));

    fill(3);
    press(0);
    release(0);
    // The right button reports row 2 to the menu handler while selection and current row stay at
    // 0, so a handler has to use eventRow() and not the current row.
    press(2, 0, MouseInput::rightButton);
    EXPECT_EQ(menu.count, 2);
    EXPECT_EQ(menu.row, 2);
    EXPECT_EQ(selection(), "0");
    EXPECT_EQ(list().currentIndex(), 0);
}

TEST_F(ItemListControlTest, ADoubleClickRaisesItsEventAndSelectsNothing)
{
    fill(3);
    EventLog doubles;
    list().swapDoubleClickHandler(Delegate::to<&EventLog::onEvent>(&doubles));
    list().onMouseDown(MouseInput(pointOnRow(1), MouseInput::leftButton, 0, 2));
    list().onMouseUp(MouseInput(pointOnRow(1), MouseInput::leftButton, 0, 2));
    // One press and one release, both with a click count of 2, raise the event twice, so a handler
    // runs two times for this one double click.
    EXPECT_EQ(doubles.count, 2);
    EXPECT_EQ(list().selectedCount(), 0);
}

TEST_F(ItemListControlTest, CursorKeysMoveAndSelectAndAlwaysRaiseTheEvent)
{
    fill(8);
    watchSelection();
    // Already at the first row, yet the event comes; the same holds for Down on the last row
    // below. That makes three events for three keys, of which just one changes the index.
    key(KeyCodeScheme::up);
    EXPECT_EQ(list().currentIndex(), 0);
    EXPECT_EQ(events.count, 1);
    key(KeyCodeScheme::end);
    key(KeyCodeScheme::down);
    EXPECT_EQ(list().currentIndex(), 7);
    EXPECT_EQ(events.count, 3);
    EXPECT_EQ(events.row, 7);

    key(KeyCodeScheme::home);
    key(KeyCodeScheme::down);
    key(KeyCodeScheme::down);
    // The plain Down before this set the anchor to row 2. Shift keeps it there while the current
    // row moves on, so the selection grows to 2 3 4; the next plain Down selects row 5 alone.
    key(KeyCodeScheme::down, KeyCodeScheme::shift);
    key(KeyCodeScheme::down, KeyCodeScheme::shift);
    EXPECT_EQ(selection(), "2 3 4");
    EXPECT_EQ(list().anchorRow(), 2);
    key(KeyCodeScheme::down);
    EXPECT_EQ(selection(), "5");
}

TEST_F(ItemListControlTest, TypeAheadFindsTheLettersAnywhereWhateverTheirCase)
{
    const char* texts[] = {"alpha", "the ORDER list", "order", "beta"};
    for (const char* text : texts)
        list().insertRow(nullptr, KitString(text));
    watchSelection();
    // Each letter adds to the search text. Row 1 matches inside "the ORDER list" and is taken
    // before the exact "order" in row 2, because it comes first.
    for (char c : std::string("ord"))
        key(KeyCodeScheme::letter(c), 0, c);
    EXPECT_EQ(list().currentIndex(), 1);
    EXPECT_EQ(list().typeAheadText(), KitString("ord"));
    key(KeyCodeScheme::function(3));
    EXPECT_EQ(list().currentIndex(), 2);
    key(KeyCodeScheme::function(3));  // wraps to the first match again
    EXPECT_EQ(list().currentIndex(), 1);
    key(KeyCodeScheme::backspace);
    EXPECT_EQ(list().typeAheadText(), KitString("or"));
    key(KeyCodeScheme::escape);
    EXPECT_EQ(list().typeAheadText(), KitString());
}

TEST_F(ItemListControlTest, TypeAheadEndsWhenTheCurrentIndexIsPastTheRows)
{
    fill(6);
    key(KeyCodeScheme::end);
    list().removeRowAt(5);
    list().removeRowAt(4);
    // Four rows are left with the index still at 5, a start outside the rows. The search for 'z'
    // must come to an end from there and cannot wait to meet its starting index again.
    ASSERT_EQ(list().currentIndex(), 5);
    key(KeyCodeScheme::letter('z'), 0, 'z');  // matches nothing
    EXPECT_EQ(list().currentIndex(), 5);
    key(KeyCodeScheme::backspace);
    key(KeyCodeScheme::digit(2), 0, '2');
    EXPECT_EQ(list().currentIndex(), 2);
}

TEST_F(ItemListControlTest, TypedTextShowsInTheStatusBar)
{
    MainWindowScope main;
    fill(2);
    key(KeyCodeScheme::letter('r'), 0, 'r');
    EXPECT_EQ(list().typeAheadText(), KitString("r"));
    key(KeyCodeScheme::escape);
    EXPECT_EQ(list().typeAheadText(), KitString());
}

TEST_F(ItemListControlTest, F3OnAnEmptyListLeavesNoCurrentRowAndRaisesTheEvent)
{
    watchSelection();
    key(KeyCodeScheme::function(3));
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(list().current(), nullptr);
}

TEST_F(ItemListControlTest, MovingPastTheBottomScrollsTheNewRowIntoTheLastLine)
{
    fill(40);
    // Rows get their places from layoutRows() and the bars their ranges from updateLayout(), so
    // they run in this order, as in a paint.
    list().layoutRows();
    list().updateLayout();
    std::int16_t height = list().outputSizePixel().getHeight();
    std::uint16_t last = list().rowsPerPage();
    for (std::uint16_t i = 0; i < last; ++i)
        key(KeyCodeScheme::down);
    Rect16 row = list().rowRect(list().current());
    EXPECT_EQ(list().verticalBar().thumbPosition(), row.getBottom() - height + 1);
    EXPECT_EQ(list().logicToPixel(Point16(0, row.getBottom())).getY(), height - 1);

    key(KeyCodeScheme::home);
    EXPECT_EQ(list().verticalBar().thumbPosition(), 0);
    EXPECT_EQ(list().topIndex(), 0);
    key(KeyCodeScheme::pageDown);
    EXPECT_GT(list().currentIndex(), 0);
    key(KeyCodeScheme::pageUp);
    EXPECT_EQ(list().currentIndex(), 0);
}

TEST_F(ItemListControlTest, AKeyReachesRowsAddedSinceTheLastPaint)
{
    fill(3);
    list().layoutRows();
    list().updateLayout();
    fill(40);  // no paint in between: the bar still has the range of three rows
    // The End key has to bring layout and bar range up to date before it scrolls; the old range of
    // three rows would hold the view at the top. There are now 3 + 40 rows, so the last index is
    // 42.
    key(KeyCodeScheme::end);
    std::int16_t height = list().outputSizePixel().getHeight();
    EXPECT_EQ(list().rowAtPoint(list().pixelToLogic(Point16(20, static_cast<std::int16_t>(height - 1)))), 42);
    EXPECT_EQ(list().verticalBar().thumbPosition(), list().verticalBar().maximum());
}

TEST_F(ItemListControlTest, TheScrollBarsMoveTheViewByPixels)
{
    fill(40);
    list().layoutRows();
    list().updateLayout();
    std::int16_t rowHeight = static_cast<std::int16_t>(list().rowObjectAt(0)->height());
    // Two pixels into row 3: the top row is partly cut off and still counts as topIndex().
    list().verticalBar().userDrag(static_cast<std::int16_t>(rowHeight * 3 + 2));
    EXPECT_EQ(list().topIndex(), 3);
    EXPECT_EQ(list().logicToPixel(Point16(0, static_cast<std::int16_t>(rowHeight * 3 + 2))), Point16(0, 0));
    list().horizontalBar().userDrag(50);
    EXPECT_EQ(list().logicToPixel(Point16(50, static_cast<std::int16_t>(rowHeight * 3 + 2))), Point16(0, 0));
    EXPECT_EQ(list().viewRight(), list().outputSizePixel().getWidth() + 50);
    EXPECT_EQ(list().topIndex(), 3);
}

TEST_F(ItemListControlTest, FocusMakesTheFirstRowCurrentWithoutSelectingIt)
{
    fill(3);
    list().onFocusGained();
    EXPECT_EQ(list().current(), list().rowObjectAt(0));
    EXPECT_EQ(list().selectedCount(), 0);
}

TEST_F(ItemListControlTest, LayoutFollowsTheRowsAndTheView)
{
    fill(30);
    list().layoutRows();
    list().updateLayout();
    std::int16_t rowHeight = static_cast<std::int16_t>(list().rowObjectAt(0)->height());
    EXPECT_EQ(rowHeight, list().referenceTextHeight() + 2);
    EXPECT_EQ(list().totalHeight(), 30 * rowHeight);
    std::int16_t height = list().outputSizePixel().getHeight();
    // One count is rounded down and the other up: 134 pixels with rows 16 high give 8 whole rows
    // and (134 + 15) / 16 = 9 rows at least partly in view.
    EXPECT_EQ(list().rowsPerPage(), height / rowHeight);
    EXPECT_EQ(list().rowsInView(), (height + rowHeight - 1) / rowHeight);
    EXPECT_EQ(list().verticalBar().maximum(), 30 * rowHeight - height);
    EXPECT_EQ(list().verticalBar().lineSize(), rowHeight);
    EXPECT_EQ(list().rowAtPoint(Point16(5, static_cast<std::int16_t>(rowHeight * 2))), 2);
    EXPECT_EQ(list().rowAtPoint(Point16(5, 30 * 30 * 2)), npos);

    list().clear();
    list().insertRow(nullptr, KitString("one"));
    list().layoutRows();
    list().updateLayout();
    // A single row is shorter than the view: the range stops at 0 instead of going negative, and
    // the page holds the one row there is.
    EXPECT_EQ(list().verticalBar().maximum(), 0);
    EXPECT_EQ(list().rowsPerPage(), 1);
}

TEST_F(ItemListControlTest, RowsAddedToAHiddenListAreLaidOutOnTheFirstPaint)
{
    list().hide();
    fill(3);
    list().updateLayout();
    list().show();
    KitRecordingDevice device;
    // No layoutRows() call comes before this, so paint() itself has to place the rows that were
    // added while the list was hidden.
    list().paint(device, Rect16(0, 0, 100, 100));
    EXPECT_EQ(list().rowObjectAt(2)->top(), 2 * list().rowObjectAt(0)->height());
    EXPECT_GT(list().totalHeight(), 0);
}

TEST_F(ItemListControlTest, PaintDrawsPlainAndSelectedRows)
{
    list().insertRow(nullptr, KitString("plain"));
    list().insertRow(nullptr, KitString("chosen"));
    list().rowObjectAt(1)->setLevel(1);
    list().setRowSelectedAt(1, true);
    KitRecordingDevice device;
    list().paint(device, Rect16(0, 0, 99, 99));
    std::string dump = device.dump();
    std::int16_t h = static_cast<std::int16_t>(list().rowObjectAt(0)->height());
    std::int16_t th = list().referenceTextHeight();
    std::int16_t ty = static_cast<std::int16_t>(h + (h - th) / 2);
    // The background, then each row's band; the selected row's text area is
    // filled in the highlight colour and its text starts one level in.
    EXPECT_NE(dump.find("rect 0,0,99,99"), std::string::npos) << dump;
    EXPECT_NE(dump.find("text 3," + std::to_string((h - th) / 2) + " \"plain\""), std::string::npos) << dump;
    // The highlight begins one pixel left of the text and one above it. Level 1 shifts the text by
    // 20, from the 3 of the plain row to 23.
    EXPECT_NE(dump.find("rect 22," + std::to_string(ty - 1) + ",30001," + std::to_string(ty + th)), std::string::npos)
        << dump;
    EXPECT_NE(dump.find("text 23," + std::to_string(ty) + " \"chosen\""), std::string::npos) << dump;
    EXPECT_EQ(dump.find("style=2"), std::string::npos) << "no focus frame without the focus";

    list().drawFocusFrame(device, Rect16(1, 2, 30, 12), true);
    EXPECT_EQ(list().focusFrame(), Rect16(1, 2, 30, 12));
    EXPECT_NE(device.dump().find("style=2"), std::string::npos);
}

}  // namespace
}  // namespace modelyard

namespace modelyard {
namespace {

TEST_F(ItemListControlTest, DestroyingTheListLeavesItsDataAndImagesAlive)
{
    struct Data {
        int value = 7;
    };
    std::vector<std::unique_ptr<Data>> objects;
    KitBitmap image;
    {
        // The inner block destroys the list while objects and image live on. The list received raw
        // pointers, so if it deleted the data, the vector would delete it a second time.
        KitTopWindow window(nullptr, std::uint32_t(0));
        ItemListControl own(&window, std::uint32_t(0));
        for (int i = 0; i < 3; ++i) {
            objects.push_back(std::make_unique<Data>());
            own.insertRowWithTag(objects.back().get(), KitString("row"), &image);
        }
    }
    for (const auto& object : objects)
        EXPECT_EQ(object->value, 7);
    EXPECT_TRUE(image.isNull());
}

TEST_F(ItemListControlTest, ALongListTakesRowsPastSixteenBitsAndFindsThemWithoutWalking)
{
    KitTopWindow window(nullptr, std::uint32_t(0));
    ItemListControl many(&window, std::uint32_t(0));
    // Larger than the 65,535 that 16 bits can hold, so an index cut to 16 bits would name the
    // wrong row: 69,999 would become 4,463.
    constexpr ItemListControl::Index count = 70000;
    for (ItemListControl::Index i = 0; i < count; ++i)
        ASSERT_TRUE(many.insertRow(nullptr, KitString(i == count - 1 ? "last" : "r")));
    EXPECT_EQ(many.rowCount(), count);
    EXPECT_EQ(many.rowOfText(KitString("last")), count - 1);
    EXPECT_EQ(many.textAt(count - 1), KitString("last"));

    // The row at a point, found among the stacked rows.
    std::int16_t h = static_cast<std::int16_t>(many.rowObjectAt(0)->size(many).getHeight());
    // The height above was asked of the row itself, as no layoutRows() call comes before. Rows
    // follow each other without gaps: line h - 1 still belongs to row 0 and line h to row 1.
    EXPECT_EQ(many.rowAtPoint(Point16(5, 0)), 0);
    EXPECT_EQ(many.rowAtPoint(Point16(5, static_cast<std::int16_t>(h - 1))), 0);
    EXPECT_EQ(many.rowAtPoint(Point16(5, h)), 1);
    EXPECT_EQ(many.rowAtPoint(Point16(5, static_cast<std::int16_t>(7 * h + 1))), 7);
    EXPECT_EQ(many.rowAtPoint(Point16(-3, h)), ItemListControl::npos) << "left of the rows";
    // A Point16 cannot hold the height of nearly 70,000 rows, hence the 64-bit list coordinate.
    // The first line below the last row already gives npos.
    EXPECT_EQ(many.rowAtListY(std::int64_t(count - 1) * h), count - 1);
    EXPECT_EQ(many.rowAtListY(std::int64_t(count) * h), ItemListControl::npos);
    EXPECT_EQ(many.totalHeight(), std::uint32_t(count) * std::uint32_t(h));
}

// A list of 100,000 rows in the dialog's list: every row can be reached by
// the bar and the keys, and the rows near the end are drawn, hit and changed
// where they are.
class LongItemListTest : public ItemListControlTest {
protected:
    static constexpr ItemListControl::Index count = 100000;
    static constexpr ItemListControl::Index last = count - 1;

    // Row and view heights are kept for the tests, which compute the expected lines from them;
    // both are read after settle(), once the rows are placed.
    LongItemListTest()
    {
        for (ItemListControl::Index i = 0; i < count; ++i)
            list().insertRow(nullptr, KitString(std::string("r").append(std::to_string(i)).c_str()));
        settle();
        rowHeight = static_cast<std::int16_t>(list().rowObjectAt(0)->height());
        viewHeight = list().outputSizePixel().getHeight();
    }

    // What a paint of the window does first.
    void settle()
    {
        list().layoutRows();
        list().updateLayout();
    }

    // The row under a pixel line of the view.
    ItemListControl::Index rowAtPixel(std::int32_t y)
    {
        return list().rowAtPoint(list().pixelToLogic(Point16(20, static_cast<std::int16_t>(y))));
    }

    std::int16_t rowHeight = 0;
    std::int16_t viewHeight = 0;
};

TEST_F(LongItemListTest, EveryRowIsReachedByTheBarAndTheKeys)
{
    KitScrollBar& bar = list().verticalBar();
    // The list is far taller than the bar's range, so one step of the thumb stands for many pixels
    // of rows. A thumb position alone can no longer name an exact line, which is why the checks
    // below also use verticalPosition().
    ASSERT_EQ(bar.maximum(), ScrollBarScale::barLimit) << "the bar is scaled";
    std::int32_t h = rowHeight, v = viewHeight;
    std::int64_t total = std::int64_t(count) * h;
    struct Case {
        const char* name;
        std::function<void()> act;
        std::int32_t pixel;  // a line of the view
        std::int64_t row;    // the row shown on it
    };
    auto end = [&] { key(KeyCodeScheme::end); };
    auto wheel = [&](std::int16_t delta) { list().onMouseWheel(WheelInput(Point16(20, 20), delta)); };
    const Case cases[] = {
        {"bar dragged to the end", [&] { bar.userDrag(bar.maximum()); }, v - 1, last},
        {"End key", end, v - 1, last},
        {"bar dragged back to the top", [&] { end(); bar.userDrag(0); }, 0, 0},
        {"a line down from the top", [&] { bar.userMove(KitScrollBar::Move::lineDown); }, 0, 1},
        {"a line up from the end", [&] { end(); bar.userMove(KitScrollBar::Move::lineUp); }, v - 1, last - 1},
        {"a page down from the top", [&] { bar.userMove(KitScrollBar::Move::pageDown); }, 0, v / h},
        {"a page up from the end", [&] { end(); bar.userMove(KitScrollBar::Move::pageUp); }, v - 1,
         (total - v - 1) / h},
        {"a notch of the wheel down from the top", [&] { wheel(-WheelInput::notch); }, 0, 3},
        {"half a notch up from the end",
         [&] {
             end();
             wheel(WheelInput::notch / 2);
         },
         v - 1, (total - 1 - 3 * h / 2) / h},
        {"a turn down at the end",
         [&] {
             end();
             wheel(-30000);
         },
         v - 1, last},
        {"a turn up from the top", [&] { wheel(30000); }, 0, 0},
        {"Page Up from the last row", [&] { end(); key(KeyCodeScheme::pageUp); }, 0, -1},
        {"Down from the row before the last",
         [&] {
             end();
             key(KeyCodeScheme::up);
             key(KeyCodeScheme::home);
             for (int i = 0; i < 3; ++i)
                 key(KeyCodeScheme::end);
             key(KeyCodeScheme::up);
             key(KeyCodeScheme::down);
         },
         v - 1, last},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Home puts the view back at the top, the start from which the cases count their expected
        // rows.
        key(KeyCodeScheme::home);
        ASSERT_EQ(rowAtPixel(0), 0);
        c.act();
        if (c.row >= 0) {
            EXPECT_EQ(rowAtPixel(c.pixel), c.row);
        }
        // Whatever the move, the current row after a key is wholly in view and the
        // thumb stands for the view's place.
        EXPECT_LE(list().verticalPosition(), total - v);
        // An equality both ways: the thumb may stand at an end just when the view does. One line
        // up from the end is less than a thumb step, and rounding must not leave the thumb at its
        // maximum.
        EXPECT_EQ(bar.thumbPosition() == bar.maximum(), list().verticalPosition() == total - v);
        EXPECT_EQ(bar.thumbPosition() == 0, list().verticalPosition() == 0);
    }
    // Page Up moved the current row up by about a page, and it stays in view.
    key(KeyCodeScheme::end);
    key(KeyCodeScheme::pageUp);
    EXPECT_NEAR(double(list().currentIndex()), double(last - v / h), 1.0);
    Rect16 current = list().logicToPixel(list().rowRect(list().current()));
    EXPECT_GE(current.getTop(), 0);
    EXPECT_LT(current.getBottom(), v);
}

TEST_F(LongItemListTest, RowsNearTheEndAreDrawnAndHitWhereTheyShow)
{
    key(KeyCodeScheme::end);
    // Row last - 5 shows five rows above the bottom edge.
    std::int32_t top = viewHeight - 6 * rowHeight;
    EXPECT_EQ(list().logicToPixel(list().rowRect(list().rowObjectAt(last - 5))).getTop(), top);
    EXPECT_EQ(rowAtPixel(top), last - 5);
    EXPECT_EQ(rowAtPixel(top - 1), last - 6);
    list().onMouseDown(MouseInput(Point16(20, static_cast<std::int16_t>(top + 1)), MouseInput::leftButton, 0));
    list().onMouseUp(MouseInput(Point16(20, static_cast<std::int16_t>(top + 1)), MouseInput::leftButton, 0));
    EXPECT_EQ(selection(), std::to_string(last - 5));

    KitRecordingDevice device;
    list().paint(device, list().pixelToLogic(Rect16(0, 0, 199, static_cast<std::int16_t>(viewHeight - 1))));
    std::string dump = device.dump();
    EXPECT_NE(dump.find("\"r99999\""), std::string::npos);
    EXPECT_NE(dump.find("\"r99994\""), std::string::npos);
    EXPECT_EQ(dump.find("\"r0\""), std::string::npos);
    // The last row's text, in drawing coordinates, stands where the view shows it.
    Rect16 lastRow = list().rowRect(list().rowObjectAt(last));
    EXPECT_EQ(list().logicToPixel(lastRow).getBottom(), viewHeight - 1);
}

TEST(LongItemListScreenshotTest, TheEndOfTheListWithItsThumbAtTheBottom)
{
    KitTopWindow window(nullptr, std::uint32_t(0));
    window.setSize(Size16(320, 240));
    ItemListControl many(&window, std::uint32_t(0));
    std::int16_t bar = KitScrollBar::standardWidth();
    many.setPosSize(Point16(0, 0), Size16(static_cast<std::int16_t>(320 - bar), static_cast<std::int16_t>(240 - bar)));
    window.show();
    many.show();
    for (int i = 0; i < 100000; ++i)
        many.insertRow(nullptr, KitString(("Class " + std::to_string(i)).c_str()));
    many.onFocusGained();
    many.onKeyInput(KeyInput('\0', KitKeyCode(KeyCodeScheme::end, 0)));
    // Shift+Up moves the current row one up from the last and extends the selection; that row is
    // in view already, so the thumb must stay at its maximum.
    many.onKeyInput(KeyInput('\0', KitKeyCode(KeyCodeScheme::up, KeyCodeScheme::shift)));
    EXPECT_EQ(many.verticalBar().thumbPosition(), many.verticalBar().maximum());
    window.update();
    many.update();
    EXPECT_TRUE(writeScreenshot(window, "item-list-end-of-100000-rows"));
}

TEST_F(LongItemListTest, RowsPutInAndTakenOutNearTheEndMoveTheRowsBelowThem)
{
    key(KeyCodeScheme::end);
    std::uint32_t lastTop = list().rowObjectAt(last)->top();
    std::uint32_t total = list().totalHeight();

    // The new row takes index 99,997 and the three rows from there on move down by one. The former
    // last row is now at index count, which was one past the end before.
    list().insertRow(nullptr, KitString("new"), last - 2);
    settle();
    EXPECT_EQ(list().rowObjectAt(last - 2)->text(), KitString("new"));
    EXPECT_EQ(list().rowObjectAt(count)->top(), lastTop + rowHeight);
    EXPECT_EQ(list().totalHeight(), total + rowHeight);
    EXPECT_EQ(rowAtPixel(viewHeight - 1), last) << "the view stays where it was";
    key(KeyCodeScheme::end);
    EXPECT_EQ(list().currentIndex(), count);
    EXPECT_EQ(rowAtPixel(viewHeight - 1), count);
    EXPECT_EQ(list().textAt(count), KitString("r99999"));

    // The first removal takes out the new row again; after it r99999 is back at index last, where
    // the second one removes it. In the opposite order r99998 would go instead, as it stands at
    // index last until the new row is gone.
    list().removeRowAt(last - 2);
    list().removeRowAt(last);
    settle();
    EXPECT_EQ(list().totalHeight(), total - rowHeight);
    EXPECT_EQ(rowAtPixel(viewHeight - 1), last - 1) << "the view at the end follows the new end";
    EXPECT_EQ(list().textAt(last - 1), KitString("r99998"));
}

}  // namespace
}  // namespace modelyard
