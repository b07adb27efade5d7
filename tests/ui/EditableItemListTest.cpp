// The editable item list: the drag threshold and the two drop questions.
#include "ui/EditableItemList.h"

#include "kit/KitDialog.h"
#include "kit/KitTopWindow.h"
#include "support/DialogTemplates.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

// A dialog made from template 9901 with the list as its one member control. The template must be
// registered before the dialog is constructed.
class ListDialog : public KitModalDialog {
public:
    ListDialog() : KitModalDialog(nullptr, ResId(9901)), list(this, ResId(1))
    {
        // The list has been built in the initialiser list by now, so its template entry has
        // already been read.
        KitResourceManager::instance().releaseResource(*this);
    }

    EditableItemList list;
};

// Stands in for the drag, drop and key handlers: it counts the calls, notes the row under the drop
// point during the call, and returns result, where 1 accepts and 0 refuses a drop.
struct Answer {
    long onEvent(EditableItemList* list)
    {
        ++count;
        dropRow = list->rowAtDropPoint();
        return result;
    }
    long result = 1;
    int count = 0;
    std::uint16_t dropRow = 0;
};

class EditableItemListTest : public testing::Test {
protected:
    EditableItemListTest() : templates_(std::string(MODELYARD_TEST_DATA) + "/dialogs")
    {
        for (const char* text : {"a", "b", "c"})
            list().insertRow(nullptr, KitString(text));
    }

    EditableItemList& list() { return dialog_.list; }

    // Left button pressed at (10, 5) on row 0, then moved by (dx, dy) with it held.
    void pressAndMove(std::int16_t dx, std::int16_t dy)
    {
        list().onMouseDown(MouseInput(Point16(10, 5), MouseInput::leftButton, 0));
        list().onMouseMove(MouseInput(Point16(static_cast<std::int16_t>(10 + dx), static_cast<std::int16_t>(5 + dy)),
                                      MouseInput::leftButton, 0, 1, 2));
    }

    Answer answer;

private:
    // Declared before dialog_ so that it is constructed first: the dialog looks up its template
    // while being built. Swapping the two members would break that.
    ScopedDialogTemplates templates_;
    ListDialog dialog_;
};

TEST_F(EditableItemListTest, ADragStartsPastThirtySquaredPixels)
{
    list().swapDragHandler(Delegate::to<&Answer::onEvent>(&answer));
    struct Case {
        std::int16_t dx, dy;
        int drags;
    };
    // The squared distance has to exceed 30: 25 + 4 = 29 starts nothing, 36 and 16 + 16 = 32 start
    // a drag, and 25 does not.
    const Case cases[] = {{5, 2, 0}, {6, 0, 1}, {-4, -4, 1}, {0, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        answer.count = 0;
        pressAndMove(c.dx, c.dy);
        EXPECT_EQ(answer.count, c.drags);
    }
    // Left from the third case, (10 - 4, 5 - 4); the last case started no drag and so did not
    // replace it.
    EXPECT_EQ(list().dragEvent().position(), Point16(6, 1));
}

TEST_F(EditableItemListTest, NoDragWithoutSelectedRowsOrHandlerOrButton)
{
    pressAndMove(20, 0);  // no handler
    list().swapDragHandler(Delegate::to<&Answer::onEvent>(&answer));
    list().deselectAll();
    // The button went down at (10, 5), so this is 30 pixels away and well past the threshold; the
    // missing selection is what prevents the drag.
    list().onMouseMove(MouseInput(Point16(40, 5), MouseInput::leftButton, 0, 1, 2));
    list().setRowSelectedAt(0, true);
    list().onMouseMove(MouseInput(Point16(40, 5), 0, 0, 1, 1));  // no button held
    EXPECT_EQ(answer.count, 0);
}

TEST_F(EditableItemListTest, DropsAreRefusedWithoutHandlersAndAnsweredByThem)
{
    // The point lies below the three short rows, so no row is found there and rowAtDropPoint()
    // gives npos.
    KitDropEvent below(KitDropAction{KitDropAction::copy, Point16(10, 120), 0});
    EXPECT_FALSE(list().onQueryDrop(below));
    EXPECT_FALSE(list().onDrop(below));
    // The event is kept although the drop was refused.
    EXPECT_EQ(list().lastDropEvent().position, Point16(10, 120));
    EXPECT_EQ(list().rowAtDropPoint(), ItemListControl::npos);

    list().swapDropQueryHandler(Delegate::to<&Answer::onEvent>(&answer));
    list().swapDropHandler(Delegate::to<&Answer::onEvent>(&answer));
    // The row is found from a logical point, but a drop event carries pixels, hence the
    // conversion.
    KitDropEvent onRow(KitDropAction{KitDropAction::move, list().logicToPixel(Point16(5, 1)), 0});
    EXPECT_TRUE(list().onQueryDrop(onRow));
    EXPECT_EQ(answer.dropRow, 0);
    answer.result = 0;
    EXPECT_FALSE(list().onDrop(onRow));
    // One call for the query and one for the drop.
    EXPECT_EQ(answer.count, 2);
    EXPECT_TRUE(list().isDropTarget());
}

TEST_F(EditableItemListTest, IsPlacedByItsOwnTemplateEntryAndKeepsTheKeyEventsOfTheList)
{
    EXPECT_EQ(list().position(), Point16(220, 10));  // not the item list 1 of the same template

    list().swapKeyHandlerD(Delegate::to<&Answer::onEvent>(&answer));
    list().onKeyInput(KeyInput(0, KitKeyCode(KeyCodeScheme::deleteKey, 0)));
    EXPECT_EQ(answer.count, 1);
}

}  // namespace
}  // namespace modelyard
