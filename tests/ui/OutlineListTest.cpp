// The outline list: the tree in display order, insertion and removal with their
// events, selection, expansion, and its layout, drawing, hit test, keys and
// type-ahead.
#include "ui/OutlineList.h"

#include "kit/KitBitmap.h"
#include "kit/KitKeyCode.h"
#include "kit/KitRecordingDevice.h"
#include "kit/KitScrollBar.h"
#include "kit/KitTopWindow.h"
#include "support/Screenshots.h"
#include "ui/MainWindowScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Drives a real OutlineList by direct calls and made-up key, mouse and paint input, then checks
// its rows, current item, scroll positions and raised events. The fixture puts the list in a shown
// host window, and fillTree supplies the six-row tree that many tests start from. Events come back
// through delegates bound to EventLog objects, which copy the list's event state during the
// callback. Row numbers count hidden rows as well, while scroll positions and the rows of the view
// count visible ones, so the two differ once a branch is closed. After a resize the tests call
// updateLayout before they read the geometry.
constexpr std::uint32_t npos = OutlineList::npos;

// A user object that counts its deletion and carries a sort key.
struct Thing : ObjectBase {
    // Without a counter the deletion goes unrecorded, which suits the stack objects that serve
    // just as sort keys.
    Thing(int key = 0, int* deletions = nullptr) : key(key), deletions(deletions) {}
    ~Thing() override
    {
        if (deletions)
            ++*deletions;
    }
    int key;
    // Borrowed: the counter must outlive the Thing, since the destructor writes through it.
    int* deletions;
};

// A negative result puts the added object before the child: key 1 against key 5 gives -4. Both
// casts need a Thing behind the pointer, so each direct child of the parent must carry one; a row
// added without an object must not reach this comparison.
std::int32_t byKey(const ObjectBase* added, const ObjectBase* child, void*)
{
    return static_cast<const Thing*>(added)->key - static_cast<const Thing*>(child)->key;
}

// Zero does not count as "before", so the new row passes each sibling and ends up last. Equal keys
// would likewise keep their order of insertion.
std::int32_t neverBefore(const ObjectBase*, const ObjectBase*, void*)
{
    return 0;
}

// Remembers what the list said with each event.
struct EventLog {
    // Must read the list during the callback, because eventItem, isUserEvent and eventRow describe
    // the latest event and change with the next one.
    void onEvent(OutlineList* list)
    {
        items.push_back(list->eventItem());
        user.push_back(list->isUserEvent());
        rows.push_back(list->eventRow());
        // The text is copied because the item may have left the list by the time a test compares,
        // as "A" has after its own removal. A null item, reported when no row is current, is
        // logged as "(none)".
        texts.push_back(list->eventItem() ? std::string(list->eventItem()->text().view()) : "(none)");
    }
    // The four vectors grow together, so index i describes the same event in each of them.
    std::vector<OutlineItem*> items;
    std::vector<std::string> texts;
    std::vector<bool> user;
    std::vector<std::uint32_t> rows;
};

// Holds the window, the list and the log that each test gets afresh. The host is declared before
// the list because the list takes its address as parent and has to be destroyed first.
class OutlineListTest : public testing::Test {
protected:
    OutlineListTest() : host(nullptr, 0), list(&host, 0)
    {
        host.setPosSize(Point16(40, 40), Size16(260, 220));
        list.setPosSize(Point16(0, 0), Size16(240, 200));
        host.show();
        list.show();
    }

    // Looks the new row up by its text, since addLastChild just reports success. The texts in a
    // tree must therefore be unique, or the pointer may belong to an earlier row.
    OutlineItem* add(OutlineItem* parent, const char* text, ObjectBase* object = nullptr)
    {
        EXPECT_TRUE(list.addLastChild(parent, object, KitString(text)));
        return list.findItemByText(KitString(text));
    }

    // The row texts in display order, as "root A A1 B".
    std::string texts() const
    {
        std::string out;
        for (std::uint32_t i = 0; i < list.rowCount(); ++i)
            out += (i ? " " : "") + std::string(list.textAt(i).view());
        return out;
    }

    // root { A { A1, A2 }, B, C }, all expanded.
    void fillTree()
    {
        root = add(nullptr, "root");
        a = add(root, "A");
        add(a, "A1");
        add(a, "A2");
        add(root, "B");
        add(root, "C");
        list.setExpanded(root, true);
        list.setExpanded(a, true);
    }

    // Calls onKey directly, so the list needs no keyboard focus. The character stays '\0' for keys
    // that type nothing; type() passes a code and a character together.
    void key(std::uint16_t code, std::uint16_t modifiers = 0, char character = '\0',
             KeyFunction function = KeyFunction::none)
    {
        list.onKey(KeyInput(character, KitKeyCode(code, modifiers), function));
    }
    void type(const char* text)
    {
        for (const char* c = text; *c; ++c)
            key(KeyCodeScheme::letter(*c), 0, *c);
    }

    // A point on row k of the view, x pixels from the canvas's left edge.
    Point16 onRow(std::uint32_t k, std::int16_t x) const
    {
        // Half a row is added to land inside the row: with a height of 20, row 2 gives y = 50.
        // Here k counts rows in the view, so rows under a closed item have no k.
        std::int16_t h = list.rowSize().getHeight();
        return Point16(x, static_cast<std::int16_t>(k * h + h / 2));
    }
    // Each level indents by 20 pixels, and 3 more lands inside the text: a row at depth 1 gives
    // 23. This holds for rows without an image and a view that is not scrolled sideways.
    std::int16_t textX(const OutlineItem* row) const { return static_cast<std::int16_t>(row->depth() * 20 + 3); }

    // Sends the press alone, with no release after it.
    void click(Point16 point, std::uint16_t clicks = 1, std::uint16_t buttons = MouseInput::leftButton)
    {
        list.onMouseButtonDown(MouseInput(point, buttons, 0, clicks));
    }

    // Binds to the address of the log member, so assigning a fresh EventLog to it empties the log
    // and leaves the connection intact.
    void logCurrentChanges() { list.swapCurrentChangeHandler(Delegate::to<&EventLog::onEvent>(&log)); }

    KitTopWindow host;
    OutlineList list;
    // Both pointers are null until a test or fillTree sets them, and go stale when their rows are
    // removed or the list is cleared, so a rebuilt tree must assign them again.
    OutlineItem* root = nullptr;
    OutlineItem* a = nullptr;
    EventLog log;
};

TEST_F(OutlineListTest, TheRootIsRowZeroCurrentAndSelectedAndASecondRootIsRefused)
{
    OutlineItem* first = add(nullptr, "root");
    EXPECT_EQ(list.itemAt(0), first);
    EXPECT_EQ(list.current(), first);
    EXPECT_TRUE(first->isSelected());
    EXPECT_FALSE(list.addLastChild(nullptr, nullptr, KitString("other")));
    // Built outside the list. As a parent it is refused, and the row count stays the same.
    OutlineItem stranger(nullptr, nullptr, KitString("stranger"));
    EXPECT_FALSE(list.addLastChild(&stranger, nullptr, KitString("orphan")));
    EXPECT_EQ(texts(), "root");
    EXPECT_EQ(list.findItemByText(KitString("A")), nullptr);
    EXPECT_EQ(list.rowOfText(KitString("A")), npos);
    EXPECT_FALSE(list.isTextSelected(KitString("nobody")));
}

TEST_F(OutlineListTest, InsertionPositionsCountDescendantRows)
{
    // n counts the rows below the parent, grandchildren included. In root A A1 B, n = 1 passes A
    // and puts X before A1, and n = 2 passes A1 too. From 3 on, X goes to the end. X stays at
    // depth 1 whichever place it gets.
    struct Case {
        std::uint32_t n;
        const char* expected;
    } cases[] = {
        {0, "root X A A1 B"},
        {1, "root A X A1 B"},
        {2, "root A A1 X B"},
        {3, "root A A1 B X"},
        {50, "root A A1 B X"},
        {npos, "root A A1 B X"},
    };
    for (const Case& c : cases) {
        // X from the previous round has to go, and root and a are assigned again because clear
        // drops the items they pointed to.
        list.clear(false);
        root = add(nullptr, "root");
        a = add(root, "A");
        add(a, "A1");
        add(root, "B");
        ASSERT_TRUE(list.addChildAt(root, nullptr, KitString("X"), c.n));
        EXPECT_EQ(texts(), c.expected) << "n = " << c.n;
        EXPECT_EQ(list.findItemByText(KitString("X"))->depth(), 1);
    }
    // Under A, n stops at the first row outside A's subtree.
    ASSERT_TRUE(list.addChildAt(a, nullptr, KitString("Y"), 9));
    EXPECT_EQ(texts(), "root A A1 Y B X");
    ASSERT_TRUE(list.addFirstChild(a, nullptr, KitString("Z")));
    EXPECT_EQ(texts(), "root A Z A1 Y B X");
}

TEST_F(OutlineListTest, ManyLastChildrenGoAfterTheParentsSubtreeInTheirOrder)
{
    fillTree();
    ASSERT_TRUE(list.addLastChildren(a, {{nullptr, KitString("A3")}, {nullptr, KitString("A4")}}));
    EXPECT_EQ(texts(), "root A A1 A2 A3 A4 B C");
    EXPECT_EQ(list.findItemByText(KitString("A4"))->parent(), a);
    // The six rows of the tree and the two new ones under A, which is open.
    EXPECT_EQ(list.visibleRowCount(), 8u);
    ASSERT_TRUE(list.addLastChildren(list.findItemByText(KitString("C")), {{nullptr, KitString("C1")}}));
    EXPECT_EQ(texts(), "root A A1 A2 A3 A4 B C C1");
    EXPECT_EQ(list.visibleRowCount(), 8u) << "C is closed";
    // A parent that is not in the list: nothing changes.
    OutlineItem stranger(nullptr, nullptr, KitString("x"));
    EXPECT_FALSE(list.addLastChildren(&stranger, {{nullptr, KitString("D")}}));
    // An empty batch succeeds and adds nothing, so the count stays at 9: the six original rows,
    // A3, A4 and C1.
    EXPECT_TRUE(list.addLastChildren(root, {}));
    EXPECT_EQ(list.rowCount(), 9u);
}

TEST_F(OutlineListTest, SortedInsertionComparesDirectChildrenOnly)
{
    // Index i pairs a key with a name. The fixture's list outlives these stack objects, which
    // works because the list leaves objects alone when it ends.
    Thing things[] = {Thing(5), Thing(1), Thing(3), Thing(4), Thing(2)};
    root = add(nullptr, "root");
    const char* names[] = {"five", "one", "three", "four", "two"};
    for (int i = 0; i < 5; ++i) {
        // Adding "four" compares 4 with 1, then with 3, steps over three.child, and stops at 5,
        // where 4 - 5 = -1 puts it before "five".
        ASSERT_TRUE(list.addChildSorted(root, &things[i], KitString(names[i]), &byKey));
        if (i == 2)
            add(list.findItemByText(KitString("three")), "three.child");  // a grandchild is stepped over
    }
    EXPECT_EQ(texts(), "root one two three three.child four five");

    Thing last(0);
    // Key 0 would come first under byKey. With a comparison that returns 0 it goes last, and so
    // does a row added with no comparison at all.
    ASSERT_TRUE(list.addChildSorted(root, &last, KitString("never"), &neverBefore));
    ASSERT_TRUE(list.addChildSorted(root, &last, KitString("none"), nullptr));
    EXPECT_EQ(texts(), "root one two three three.child four five never none");
    OutlineItem stranger(nullptr, nullptr, KitString("stranger"));
    OutlineItem orphan(&stranger, nullptr, KitString("orphan"));
    // The orphan's parent is not in the list, so there is no position to give.
    EXPECT_EQ(list.sortedPosition(orphan, &byKey, nullptr), npos);
}

TEST_F(OutlineListTest, RemovingTheCurrentRowMakesItsParentCurrentAndRaisesTheChange)
{
    fillTree();
    logCurrentChanges();
    // Selecting from code raises no change event, so the single entry checked below comes from the
    // removal.
    list.selectText(KitString("A1"), true);
    ASSERT_EQ(list.current()->text(), KitString("A1"));
    list.removeText(KitString("A1"), false);
    ASSERT_EQ(log.items.size(), 1u);
    EXPECT_EQ(log.items[0], a);
    EXPECT_FALSE(log.user[0]);
    EXPECT_EQ(list.current(), a);
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(list.currentRow(), 1u);

    // Removing another row raises nothing.
    list.removeText(KitString("C"), false);
    // Still one entry, because C was not the current row when it went.
    EXPECT_EQ(log.items.size(), 1u);

    // Removing the root empties the list and reports no current row.
    // Removing the root: it takes over from A while its descendants go, then
    // the list empties and reports no current row.
    list.removeRow(0, false);
    EXPECT_EQ(list.rowCount(), 0u);
    EXPECT_EQ(log.texts, (std::vector<std::string>{"A", "root", "(none)"}));
    EXPECT_EQ(list.current(), nullptr);
}

TEST_F(OutlineListTest, RemovingASubtreeThatHoldsTheCurrentRowRaisesTwice)
{
    fillTree();
    logCurrentChanges();
    list.selectText(KitString("A2"), true);
    // The descendants go as a group: the current row jumps from A2 straight to root, without a
    // stop at A, and then to none when root itself goes.
    list.removeRow(0, false);
    EXPECT_EQ(log.texts, (std::vector<std::string>{"root", "(none)"}));

    fillTree();
    list.selectText(KitString("A2"), true);
    // Drops the two entries of the first half, so the comparison below sees just the removal of A.
    log = EventLog();
    logCurrentChanges();
    list.removeText(KitString("A"), false);
    // First A takes over while its descendants go, then A's parent when A goes.
    EXPECT_EQ(log.texts, (std::vector<std::string>{"A", "root"}));
    EXPECT_EQ(log.user, (std::vector<bool>{false, false}));
    EXPECT_EQ(texts(), "root B C");
    EXPECT_EQ(list.current(), root);
}

TEST_F(OutlineListTest, RemovalDeletesObjectsOnlyWhenToldAndTheListNeverDoes)
{
    int deletions = 0;
    auto* r = new Thing(0, &deletions);
    {
        OutlineList other(&host, 0);
        ASSERT_TRUE(other.addLastChild(nullptr, r, KitString("root")));
        OutlineItem* top = other.itemAt(0);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(other.addLastChild(top, new Thing(i, &deletions), KitString("child")));
        // Fetched before the removal, since afterwards the list has no row that leads to this
        // object and the test must delete it itself.
        ObjectBase* kept = other.objectAt(1);
        other.removeRow(1, false);
        EXPECT_EQ(deletions, 0);
        delete kept;
        EXPECT_EQ(deletions, 1);
        // Two children are left after row 1 went. Deleting their objects takes the count from 1 to
        // 3, and the root's own object stays.
        other.removeDescendantsOfRow(0, true);
        EXPECT_EQ(deletions, 3);
        EXPECT_EQ(other.rowCount(), 1u);
        // The list's end leaves the root's object alive.
    }
    EXPECT_EQ(deletions, 3);
    delete r;
    Thing* survivor = nullptr;
    {
        OutlineList other(&host, 0);
        survivor = new Thing(0, &deletions);
        other.addLastChild(nullptr, survivor, KitString("root"));
    }
    // The fourth deletion is that of r above. The survivor is still alive after its list has
    // ended; had the list deleted it, the count would be 5.
    EXPECT_EQ(deletions, 4);
    delete survivor;
}

TEST_F(OutlineListTest, ClearRaisesNothingAndKeepsTheImageSize)
{
    KitBitmap image(ResId(284));
    ASSERT_FALSE(image.isNull());
    // Connected before the first row is added, so the empty log also shows that a new root becomes
    // current without an event.
    logCurrentChanges();
    root = add(nullptr, "root");
    ASSERT_TRUE(list.addLastChild(root, nullptr, KitString("pictured"), &image));
    EXPECT_EQ(list.imageSize(), image.size());
    list.clear(false);
    EXPECT_TRUE(log.items.empty());
    EXPECT_EQ(list.imageSize(), image.size());
    EXPECT_EQ(list.current(), nullptr);
}

TEST_F(OutlineListTest, SelectionQueriesAndHandlerSwaps)
{
    fillTree();
    list.selectText(KitString("B"), true);
    EXPECT_EQ(list.selectedCount(), 1u);
    EXPECT_EQ(list.selectedRow(0), 4u);
    EXPECT_EQ(list.selectedText(0), KitString("B"));
    EXPECT_EQ(list.selectedRow(1), npos);
    EXPECT_TRUE(list.isRowSelected(4));
    // Makes row 2 current without selecting it, and B loses its selection. Being current and being
    // selected are separate states.
    list.selectRow(2, false);
    EXPECT_EQ(list.selectedCount(), 0u);
    EXPECT_EQ(list.currentRow(), 2u);
    // A row past the end is ignored: row 2 stays current.
    list.selectRow(99, true);
    EXPECT_EQ(list.currentRow(), 2u);

    EventLog first, second;
    Delegate one = Delegate::to<&EventLog::onEvent>(&first);
    Delegate two = Delegate::to<&EventLog::onEvent>(&second);
    using Swap = Delegate (OutlineList::*)(Delegate);
    // Each setter returns the handler it replaces, so the three calls give back nothing, then one,
    // then two. The last call also disconnects the local logs before they go out of scope.
    for (Swap swap : {&OutlineList::swapCurrentChangeHandler, &OutlineList::swapOpenHandler,
                      &OutlineList::swapContextMenuHandler, &OutlineList::swapInsertHandler,
                      &OutlineList::swapDeleteHandler, &OutlineList::swapCutHandler, &OutlineList::swapCopyHandler,
                      &OutlineList::swapPasteHandler}) {
        EXPECT_EQ((list.*swap)(one), Delegate());
        EXPECT_EQ((list.*swap)(two), one);
        EXPECT_EQ((list.*swap)(Delegate()), two);
    }
}

TEST_F(OutlineListTest, ExpansionShowsAndHidesSubtrees)
{
    fillTree();
    EXPECT_EQ(list.visibleRowCount(), 6u);
    // Closing A hides A1 and A2 and leaves 4 visible rows; closing root then leaves itself.
    // hasBeenExpanded stays true after the closing.
    list.setExpanded(a, false);
    EXPECT_FALSE(list.itemAt(2)->isVisible());
    EXPECT_EQ(list.visibleRowCount(), 4u);
    EXPECT_TRUE(a->hasBeenExpanded());
    list.setExpanded(root, false);
    EXPECT_EQ(list.visibleRowCount(), 1u);
    OutlineItem stranger(nullptr, nullptr, KitString("stranger"));
    list.setExpanded(&stranger, true);
    EXPECT_FALSE(stranger.isExpanded());
    // Descent goes by the tree and not by what is visible: A2 in row 3 is hidden by now, and B in
    // row 4 is A's sibling.
    EXPECT_TRUE(list.itemAt(3)->isDescendantOf(root));
    EXPECT_FALSE(list.itemAt(4)->isDescendantOf(a));
}

TEST_F(OutlineListTest, RowsPerPageAndInViewFollowTheCanvasHeight)
{
    // The horizontal bar takes its height from the list, so it is added to the canvas height that
    // each case asks for.
    std::int16_t bar = list.horizontalBar().size().getHeight();
    std::int16_t h = list.rowSize().getHeight();
    // rowsPerPage rounds down and rowsInView rounds up, both to at least 1. A canvas of 3 * h + 2
    // holds 3 whole rows and shows part of a fourth; one of height 0 still gives 1 and 1, so
    // paging can't come to a standstill.
    struct Case {
        int canvasHeight;
        std::uint32_t perPage, inView;
    } cases[] = {{3 * h, 3, 3}, {3 * h + 2, 3, 4}, {h - 1, 1, 1}, {0, 1, 1}};
    for (const Case& c : cases) {
        list.setSize(Size16(240, static_cast<std::int16_t>(c.canvasHeight + bar)));
        list.updateLayout(false);
        EXPECT_EQ(list.canvas().outputSizePixel().getHeight(), c.canvasHeight);
        EXPECT_EQ(list.rowsPerPage(), c.perPage) << c.canvasHeight;
        EXPECT_EQ(list.rowsInView(), c.inView) << c.canvasHeight;
    }
}

TEST_F(OutlineListTest, ScrollRangesCountVisibleRowsAndTheDrawingWidth)
{
    fillTree();
    std::int16_t bar = list.horizontalBar().size().getHeight();
    std::int16_t h = list.rowSize().getHeight();
    list.setSize(Size16(240, static_cast<std::int16_t>(3 * h + bar)));
    list.updateLayout(false);
    // The range is the number of visible rows, 6 here, and not the 3 that lie outside the view.
    EXPECT_EQ(list.verticalBar().maximum(), 6);
    EXPECT_EQ(list.horizontalBar().maximum(), OutlineList::drawingWidth - list.canvas().outputSizePixel().getWidth());

    // The thumb counts visible rows and topRow is a row number in the whole list. They agree here
    // because the tree is fully open; with A closed, thumb 2 means B, which is row 4.
    list.verticalBar().userDrag(3);
    EXPECT_EQ(list.topRow(), 3u);
    list.setExpanded(a, false);  // now 4 visible rows: root A B C, 2 of them per page
    list.setSize(Size16(240, static_cast<std::int16_t>(2 * h + bar)));
    list.updateLayout(false);
    list.verticalBar().userDrag(1);
    EXPECT_EQ(list.topRow(), 1u);
    list.verticalBar().userDrag(2);
    EXPECT_EQ(list.topRow(), 4u);  // A's hidden children are stepped over

    list.setSize(Size16(240, 400));
    list.updateLayout(false);
    // The 4 visible rows now fit, so the range shrinks to 0 and the view goes back to the top.
    EXPECT_EQ(list.verticalBar().maximum(), 0);
    EXPECT_EQ(list.verticalBar().thumbPosition(), 0);
    EXPECT_EQ(list.topRow(), 0u);

    list.setSize(Size16(3200, 400));
    list.updateLayout(false);
    EXPECT_EQ(list.horizontalBar().maximum(), 0);
}

TEST_F(OutlineListTest, ConnectorLinesJoinEachRowToItsParent)
{
    fillTree();
    KitRecordingDevice device;
    list.paint(device, Rect16(0, 0, 239, 199));
    std::int16_t h = list.rowSize().getHeight();
    // Builds text in the form of the device's records, so that the comparison covers coordinates
    // and drawing order at once.
    auto line = [](int x0, int y0, int x1, int y1) {
        return "line " + std::to_string(x0) + "," + std::to_string(y0) + " " + std::to_string(x1) + "," +
               std::to_string(y1);
    };
    std::vector<std::string> lines;
    for (const std::string& record : device.records()) {
        if (record.rfind("line ", 0) == 0)
            lines.push_back(record);
    }
    // Each row below the root draws a vertical line down to its middle, then a stub to the right.
    // With h = 20, A2 in row 3 starts at 60 + 10 - 20 - 10 = 40, the lower edge of its parent's
    // row, and ends at 70. The column is 10 for children of the root and 30 for children of A.
    int mid = h / 2;
    std::vector<std::string> expected = {
        // A (row 1), right under the root: a stub from its own top.
        line(10, h + mid - h / 2, 10, h + mid), line(10, h + mid, 20, h + mid),
        // A1 (row 2) under A, A2 (row 3) reaching back over A1.
        line(30, 2 * h + mid - h / 2, 30, 2 * h + mid), line(30, 2 * h + mid, 40, 2 * h + mid),
        line(30, 3 * h + mid - h - h / 2, 30, 3 * h + mid), line(30, 3 * h + mid, 40, 3 * h + mid),
        // B (row 4) and C (row 5) reach back to the root.
        line(10, 4 * h + mid - 3 * h - h / 2, 10, 4 * h + mid), line(10, 4 * h + mid, 20, 4 * h + mid),
        line(10, 5 * h + mid - 4 * h - h / 2, 10, 5 * h + mid), line(10, 5 * h + mid, 20, 5 * h + mid),
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(OutlineListTest, TheLinesOfLaterChildrenGoOnBelowTheView)
{
    fillTree();
    std::int16_t bar = list.horizontalBar().size().getHeight();
    std::int16_t h = list.rowSize().getHeight();
    list.setSize(Size16(240, static_cast<std::int16_t>(3 * h + bar)));
    list.updateLayout(false);
    KitRecordingDevice device;
    list.paint(device, Rect16(0, 0, 239, static_cast<std::int16_t>(3 * h - 1)));
    // Rows root, A, A1 are in view; A2 (under A) and B, C (under the root) follow.
    std::string canvasBottom = std::to_string(3 * h);
    std::vector<std::string> below;
    for (const std::string& record : device.records()) {
        // Keeps the lines that end on the canvas's lower edge. The comma in the comparison stops
        // 60 from matching 160, and the size test keeps the subtraction from wrapping below zero.
        if (record.rfind("line ", 0) == 0 && record.size() > canvasBottom.size() &&
            record.compare(record.size() - canvasBottom.size() - 1, std::string::npos, "," + canvasBottom) == 0)
            below.push_back(record);
    }
    // A2 gives the line in column 30, from under A. B and C share a single line in column 10, from
    // under the root, as both hang from the same parent.
    EXPECT_EQ(below, (std::vector<std::string>{"line 30," + std::to_string(2 * h) + " 30," + canvasBottom,
                                              "line 10," + std::to_string(h) + " 10," + canvasBottom}));
}

TEST_F(OutlineListTest, HitTestFlags)
{
    KitBitmap image(ResId(284));
    root = add(nullptr, "root");
    ASSERT_TRUE(list.addLastChild(root, nullptr, KitString("pictured"), &image));
    // The root must be open, or row 1 would not be in the view and could not be hit.
    list.setExpanded(root, true);
    OutlineItem* pictured = list.itemAt(1);
    Size16 canvas = list.canvas().outputSizePixel();
    // The image starts after the 20-pixel indent and is followed by a gap of 2. An image 16 pixels
    // wide would put the start of the text at 38.
    std::int16_t imageEnd = static_cast<std::int16_t>(20 + image.size().getWidth() + 2);
    std::int16_t textEnd = static_cast<std::int16_t>(imageEnd + list.canvas().textSize(KitString("pictured")).getWidth() + 4);
    // Each part of a row owns its first pixel and ends before the next part: x = 19 is still
    // indent and x = 20 is image. Flags combine, so a point outside at the left and the top gives
    // 0x401, which is 0x400 and 0x001 together. A point below the last row gives 0x004 and no row.
    struct Case {
        Point16 point;
        std::uint16_t flags;
        OutlineItem* row;
    } cases[] = {
        {Point16(-1, 5), 0x400, nullptr},
        {Point16(canvas.getWidth(), 5), 0x800, nullptr},
        {Point16(5, -1), 0x001, nullptr},
        {Point16(5, canvas.getHeight()), 0x002, nullptr},
        {Point16(-1, -1), 0x401, nullptr},
        {onRow(5, 5), 0x004, nullptr},
        {onRow(1, 19), 0x048, pictured},
        {onRow(1, 20), 0x028, pictured},
        {onRow(1, static_cast<std::int16_t>(imageEnd - 1)), 0x028, pictured},
        {onRow(1, imageEnd), 0x088, pictured},
        {onRow(1, static_cast<std::int16_t>(textEnd - 1)), 0x088, pictured},
        {onRow(1, textEnd), 0x108, pictured},
        {onRow(0, 0), 0x088, root},
    };
    for (const Case& c : cases) {
        OutlineHit hit = list.hitTest(MouseInput(c.point, MouseInput::leftButton, 0));
        EXPECT_EQ(hit.flags, c.flags) << c.point.getX() << "," << c.point.getY();
        EXPECT_EQ(hit.row, c.row) << c.point.getX() << "," << c.point.getY();
    }
}

TEST_F(OutlineListTest, ClicksMakeARowCurrentOnlyOnItsTextOrImage)
{
    fillTree();
    logCurrentChanges();
    OutlineItem* b = list.findItemByText(KitString("B"));
    // The press leaves the root current and raises nothing, yet the list still notes B and row 4
    // as the item and row of the event.
    click(onRow(4, 5));  // B's indent
    EXPECT_EQ(list.current(), root);
    EXPECT_EQ(list.eventItem(), b);
    EXPECT_EQ(list.eventRow(), 4u);
    EXPECT_TRUE(log.items.empty());

    click(onRow(4, textX(b)));
    EXPECT_EQ(list.current(), b);
    EXPECT_TRUE(b->isSelected());
    EXPECT_FALSE(root->isSelected());
    ASSERT_EQ(log.items.size(), 1u);
    EXPECT_TRUE(log.user[0]);
    // Pressing the row that is already current raises no second change.
    click(onRow(4, textX(b)));
    EXPECT_EQ(log.items.size(), 1u);

    // A double click toggles the current row, wherever the first click hit.
    EventLog opens;
    list.swapOpenHandler(Delegate::to<&EventLog::onEvent>(&opens));
    list.selectRow(1, true);
    // x = 2 lies in A's indent. The double click acts on the current row, which selectRow has just
    // set to A, and closes it because fillTree had opened it.
    click(onRow(1, 2), 2);
    EXPECT_EQ(opens.items.size(), 1u);
    EXPECT_FALSE(a->isExpanded());

    EventLog menus;
    list.swapContextMenuHandler(Delegate::to<&EventLog::onEvent>(&menus));
    click(onRow(2, 40), 1, MouseInput::rightButton);
    ASSERT_EQ(menus.items.size(), 1u);
    EXPECT_EQ(menus.items[0], b);  // A's children are hidden: row 2 of the view is B
    // The menu point is given in screen coordinates, while the press came in those of the canvas.
    EXPECT_EQ(list.menuPoint(), list.canvas().toScreen(onRow(2, 40)));
    // No release follows the right press, so a capture still held here would have nothing to end
    // it.
    EXPECT_FALSE(list.canvas().isMouseCaptured());
}

TEST_F(OutlineListTest, CursorKeysMoveOverVisibleRows)
{
    fillTree();
    logCurrentChanges();
    // Each step starts from the row the previous one reached and goes to a different row, so the
    // seven steps must raise exactly seven changes.
    struct Step {
        std::uint16_t key;
        const char* current;
    } steps[] = {
        {KeyCodeScheme::down, "A"},     {KeyCodeScheme::down, "A1"},      {KeyCodeScheme::end, "C"},
        {KeyCodeScheme::up, "B"},       {KeyCodeScheme::home, "root"},    {KeyCodeScheme::pageDown, "C"},
        {KeyCodeScheme::pageUp, "root"},
    };
    list.setExpanded(a, true);
    for (const Step& step : steps) {
        key(step.key);
        EXPECT_EQ(list.current()->text(), KitString(step.current)) << step.key;
        EXPECT_TRUE(list.current()->isSelected());
        EXPECT_EQ(list.selectedCount(), 1u);
    }
    EXPECT_EQ(log.items.size(), std::size(steps));
    key(KeyCodeScheme::end);
    std::size_t before = log.items.size();
    key(KeyCodeScheme::pageDown);
    EXPECT_EQ(log.items.size(), before);  // already at the last row: nothing
    list.setExpanded(a, false);
    list.selectText(KitString("A"), true);
    // A is closed, so moving down from it passes the hidden A1 and A2 and reaches B.
    key(KeyCodeScheme::down);
    EXPECT_EQ(list.current()->text(), KitString("B"));
}

TEST_F(OutlineListTest, MovingToARowBelowTheViewScrollsItIn)
{
    fillTree();
    std::int16_t bar = list.horizontalBar().size().getHeight();
    std::int16_t h = list.rowSize().getHeight();
    list.setSize(Size16(240, static_cast<std::int16_t>(3 * h + bar)));
    list.updateLayout(false);
    key(KeyCodeScheme::end);
    // C is row 5 and the view holds 3 rows, so the list scrolls just far enough to show rows 3 to
    // 5.
    EXPECT_EQ(list.topRow(), 3u);
    EXPECT_FALSE(list.itemRect(list.current(), true).isEmpty());
    key(KeyCodeScheme::home);
    EXPECT_EQ(list.topRow(), 0u);
    // A hidden row is shown first: its collapsed ancestors expand.
    list.setExpanded(a, false);
    list.selectText(KitString("A2"), true);
    list.makeVisible(list.current());
    EXPECT_TRUE(a->isExpanded());
    EXPECT_FALSE(list.itemRect(list.current(), true).isEmpty());
}

TEST_F(OutlineListTest, LeftAndRightScrollSidewaysByALineWithinTheDrawingArea)
{
    fillTree();
    KitScrollBar& bar = list.horizontalBar();
    // One line is a twentieth of the width, 12 pixels, so two presses of the right key give 24.
    ASSERT_EQ(bar.lineSize(), 240 / 20);
    key(KeyCodeScheme::right);
    key(KeyCodeScheme::right);
    EXPECT_EQ(bar.thumbPosition(), 24);
    // Scrolling right moves the origin of the drawing to the left, and the row grows by the same
    // 24 pixels so that it still reaches the right edge of the canvas.
    EXPECT_EQ(list.canvas().mapMode().origin(), Point16(-24, 0));
    EXPECT_EQ(list.rowSize().getWidth(), list.canvas().outputSizePixel().getWidth() + 24);
    // Two presses return to 0. The other three must stop there and not go negative.
    for (int i = 0; i < 5; ++i)
        key(KeyCodeScheme::left);
    EXPECT_EQ(bar.thumbPosition(), 0);
    EXPECT_EQ(list.canvas().mapMode().origin(), Point16(0, 0));
    // Presses are hit-tested in the scrolled drawing: B's text starts at 20.
    key(KeyCodeScheme::right);
    // After one line the view is shifted by 12: x = 7 is 19 in the drawing, the last pixel of the
    // indent, and x = 8 is 20, the first of the text.
    EXPECT_TRUE(list.hitTest(MouseInput(onRow(4, 7), MouseInput::leftButton, 0)).is(OutlineHitFlag::onIndent));
    EXPECT_TRUE(list.hitTest(MouseInput(onRow(4, 8), MouseInput::leftButton, 0)).is(OutlineHitFlag::onText));
}

TEST_F(OutlineListTest, KeysRaiseTheirEvents)
{
    fillTree();
    EventLog insert, del, cut, copy, paste, open, menu;
    list.swapInsertHandler(Delegate::to<&EventLog::onEvent>(&insert));
    list.swapDeleteHandler(Delegate::to<&EventLog::onEvent>(&del));
    list.swapCutHandler(Delegate::to<&EventLog::onEvent>(&cut));
    list.swapCopyHandler(Delegate::to<&EventLog::onEvent>(&copy));
    list.swapPasteHandler(Delegate::to<&EventLog::onEvent>(&paste));
    list.swapOpenHandler(Delegate::to<&EventLog::onEvent>(&open));
    list.swapContextMenuHandler(Delegate::to<&EventLog::onEvent>(&menu));
    struct Case {
        std::uint16_t code, modifiers;
        KeyFunction function;
        EventLog* raised;
    } cases[] = {
        {KeyCodeScheme::insert, KeyCodeScheme::ctrl, KeyFunction::none, &copy},
        {KeyCodeScheme::insert, KeyCodeScheme::shift, KeyFunction::none, &paste},
        {KeyCodeScheme::insert, 0, KeyFunction::none, &insert},
        {KeyCodeScheme::deleteKey, KeyCodeScheme::shift, KeyFunction::none, &cut},
        {KeyCodeScheme::deleteKey, 0, KeyFunction::none, &del},
        {KeyCodeScheme::cut, 0, KeyFunction::none, &cut},
        {KeyCodeScheme::copy, 0, KeyFunction::none, &copy},
        {KeyCodeScheme::paste, 0, KeyFunction::none, &paste},
        {KeyCodeScheme::letter('n'), KeyCodeScheme::ctrl, KeyFunction::newItem, &insert},
        {KeyCodeScheme::letter('x'), KeyCodeScheme::ctrl, KeyFunction::cut, &cut},
        {KeyCodeScheme::letter('c'), KeyCodeScheme::ctrl, KeyFunction::copy, &copy},
        {KeyCodeScheme::letter('v'), KeyCodeScheme::ctrl, KeyFunction::paste, &paste},
        {KeyCodeScheme::space, 0, KeyFunction::none, &menu},
    };
    for (const Case& c : cases) {
        // Several keys share a log, copy for one being reached in three ways, so each case
        // compares with the count just before its key.
        std::size_t before = c.raised->items.size();
        key(c.code, c.modifiers, '\0', c.function);
        EXPECT_EQ(c.raised->items.size(), before + 1) << c.code << " " << c.modifiers;
        EXPECT_TRUE(list.isUserEvent());
    }
    // Space puts the menu at half the width, on the top edge of the current row.
    Point16 expected = list.canvas().toScreen(Point16(static_cast<std::int16_t>(list.canvas().outputSizePixel().getWidth() / 2), 0));
    EXPECT_EQ(list.menuPoint(), expected);
    EXPECT_EQ(menu.items.back(), root);

    list.selectRow(1, true);
    // The return key does what a double click does: it raises the open event and toggles the
    // current row. A starts open, so the first press closes it and the second opens it again.
    key(KeyCodeScheme::returnKey);
    ASSERT_EQ(open.items.size(), 1u);
    EXPECT_EQ(open.items[0], a);
    EXPECT_FALSE(a->isExpanded());
    key(KeyCodeScheme::returnKey);
    EXPECT_TRUE(a->isExpanded());
}

TEST_F(OutlineListTest, TypeAheadSearchesAnywhereInTheTextIgnoringCase)
{
    MainWindowScope main;
    root = add(nullptr, "root");
    for (const char* text : {"first", "xxABCyy", "abd", "last"})
        add(root, text);
    list.setExpanded(root, true);
    logCurrentChanges();
    // "a" finds xxABCyy, and "ab" stays there because a search for typed text begins at the
    // current row. Had it begun one row later, "ab" would already have gone to abd.
    type("ab");
    EXPECT_EQ(list.current()->text(), KitString("xxABCyy"));
    type("d");
    EXPECT_EQ(list.current()->text(), KitString("abd"));
    EXPECT_EQ(list.typeAheadText(), KitString("abd"));
    key(KeyCodeScheme::backspace);
    EXPECT_EQ(list.typeAheadText(), KitString("ab"));
    EXPECT_EQ(list.current()->text(), KitString("abd"));  // no search
    // F3 repeats the search for "ab" from the row after the current one: "last" does not match,
    // then it goes on from the top to xxABCyy.
    key(KeyCodeScheme::function(3));
    EXPECT_EQ(list.current()->text(), KitString("xxABCyy"));  // wrapped past the end
    key(KeyCodeScheme::escape);
    EXPECT_EQ(list.typeAheadText(), KitString());
    std::size_t events = log.items.size();
    key(KeyCodeScheme::letter('a'), 0, static_cast<char>(0xE4));  // from 128 up: not typed
    // An "r" would have found "root", but with ctrl held the character is not taken as typed text.
    key(KeyCodeScheme::letter('r'), KeyCodeScheme::ctrl, 'r');
    EXPECT_EQ(list.typeAheadText(), KitString());
    EXPECT_EQ(log.items.size(), events);

    // F3 from the last row wraps to row 0.
    list.selectText(KitString("last"), true);
    // "last" holds no "o", so the search goes on at row 0, where "root" matches.
    type("o");
    EXPECT_EQ(list.current()->text(), KitString("root"));
}

TEST_F(OutlineListTest, TypeAheadEndsWhenTheCurrentRowNumberLiesPastTheEnd)
{
    root = add(nullptr, "root");
    for (const char* text : {"a", "b", "c", "d"})
        add(root, text);
    list.setExpanded(root, true);
    list.selectText(KitString("d"), true);
    ASSERT_EQ(list.currentRow(), 4u);
    // Three rows above "d" go, but the current row number stays at 4 in a list that now has rows 0
    // and 1.
    list.removeText(KitString("a"), false);
    list.removeText(KitString("b"), false);
    list.removeText(KitString("c"), false);
    ASSERT_EQ(list.rowCount(), 2u);
    ASSERT_EQ(list.currentRow(), 4u);  // other rows went; the number stays
    logCurrentChanges();
    // Nothing matches "z", so the search has to stop by itself. A loop that waited to come back to
    // its starting row, 4, would never meet it.
    type("z");
    key(KeyCodeScheme::function(3));
    EXPECT_TRUE(log.items.empty());
    EXPECT_EQ(list.current()->text(), KitString("d"));
    key(KeyCodeScheme::escape);
    // With the old text cleared by escape, a search that has a match still finds it from the same
    // out-of-range number.
    type("r");
    EXPECT_EQ(list.current(), root);
}

TEST_F(OutlineListTest, FocusMakesTheFirstRowCurrent)
{
    OutlineList other(&host, 0);
    other.setPosSize(Point16(0, 0), Size16(100, 100));
    other.show();
    other.addLastChild(nullptr, nullptr, KitString("root"));
    // The first root is unselected and removed, so that the focus arrives in a list that was
    // emptied once and then given a new root.
    other.selectRow(0, false);
    other.removeRow(0, false);
    other.addLastChild(nullptr, nullptr, KitString("again"));
    // Called directly, without moving the real keyboard focus.
    other.onCanvasFocusGained();
    EXPECT_EQ(other.current(), other.itemAt(0));
    EXPECT_TRUE(other.itemAt(0)->isSelected());
}

TEST_F(OutlineListTest, ScreenshotOfThreeLevels)
{
    KitBitmap image(ResId(286));
    root = add(nullptr, "Model");
    OutlineItem* classes = add(root, "Classes");
    for (const char* name : {"Customer", "Order", "Invoice"})
        ASSERT_TRUE(list.addLastChild(classes, nullptr, KitString(name), &image));
    OutlineItem* diagrams = add(root, "Diagrams");
    add(diagrams, "Overview");
    add(root, "Packages");
    list.setExpanded(root, true);
    list.setExpanded(classes, true);
    list.setExpanded(diagrams, true);
    list.selectText(KitString("Order"), true);
    // Focus and update come before the picture is taken, so that it shows the selected row in a
    // focused and freshly painted list.
    list.canvas().grabFocus();
    list.canvas().update();
    // Checks that the picture could be written; its content is not compared with anything here.
    ASSERT_TRUE(writeScreenshot(host, "outline-list-three-levels"));
}

}  // namespace
}  // namespace modelyard
