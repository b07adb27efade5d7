// The graph view's clicks, link drags, sibling reorders and row drags, driven through
// the canvas's handlers: what each leaves marked and selected, and what the model
// holds afterwards, in the document and in the model file saved and read back.

#include "GraphViewScene.h"
#include "ViewTestRights.h"
#include "app/Application.h"
#include "foundation/TransferFormat.h"
#include "kit/KitDrag.h"
#include "kit/KitKeyCode.h"
#include "kit/KitModalRunner.h"
#include "dialogs/SelectedMembersDialog.h"
#include "kit/KitApplication.h"
#include "model/MemberTypeCode.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Builds small class models, opens a graph scene on them and feeds it synthetic mouse input and
// command numbers, then compares the view and the model with expected values. The first test is a
// table: each case gets its own rights, scene and set of classes, so no state passes from one case
// to the next. Modal loops never wait for a user here, because a scoped runner installed before
// the input answers them with a callback, and the row drags perform their drop inside that
// callback. In the three tests the classes exist before the scene is opened, and points are taken
// from the open scene.
constexpr std::uint16_t left = MouseInput::leftButton;
constexpr std::uint16_t right = MouseInput::rightButton;
constexpr std::uint16_t ctrl = KeyCodeScheme::ctrl;
constexpr std::uint16_t shift = KeyCodeScheme::shift;

// Shape with its derived Circle and Square; Canvas with two member rows; Layer
// showing members but having none.
struct Classes {
    // The order of creation is part of the expected results: the document lists Shape, Circle,
    // Square, Canvas, Layer, and Shape's derived classes are Circle then Square. Adding or moving
    // a line here changes what the reorder cases must expect.
    explicit Classes(ProjectDocument& document)
    {
        shape = addGraphClass(document, "Shape");
        circle = addGraphClass(document, "Circle", shape);
        square = addGraphClass(document, "Square", shape);
        canvas = addGraphClass(document, "Canvas");
        width = addMember(canvas, "width");
        height = addMember(canvas, "height");
        layer = addGraphClass(document, "Layer");
        layer->setShowMembers(true);
    }
    ModelClass* shape;
    ModelClass* circle;
    ModelClass* square;
    ModelClass* canvas;
    ModelClass* layer;
    ClassMember* width;
    ClassMember* height;
};

std::vector<std::string> classOrder(ProjectDocument& document)
{
    std::vector<std::string> names;
    // The header has no step of its own because advance() in the body both yields the current item
    // and moves on. Calling it twice in one pass would skip a class.
    for (ItemListIter it(document.classes()); it.valid();)
        names.push_back(static_cast<ModelClass*>(it.advance())->name().chars());
    return names;
}

// Looks the class up by name because the same check also runs on the reloaded document, where the
// pointers held in Classes do not belong. A missing class is recorded as a failure but does not
// stop the test, so null still reaches the caller.
ModelClass* named(ProjectDocument& document, const char* name)
{
    ModelClass* modelClass = document.findClass(name);
    EXPECT_NE(modelClass, nullptr) << name;
    return modelClass;
}

using Names = std::vector<std::string>;

struct GestureCase {
    const char* name;
    std::function<void(GraphViewScene&, Classes&)> gesture;
    // Compared as vectors, so the order of the names counts as well as their presence.
    Names marked;
    Names rows;
    // Notices and other boxes the gesture showed.
    int boxes;
    // Runs twice, first on the live document and then on the reloaded one, so it must work from
    // its argument alone. A null function means the case checks only the view.
    std::function<void(ProjectDocument&)> model;
};

// The drag loop as the user ends it: the rows dropped on a class box with an action.
std::uint16_t dropRowsOn(GraphViewScene& scene, KitModal& modal, ModelClass* target, std::int32_t action)
{
    // The callback receives a general modal, so the cast picks out the drag loop. Anything else
    // ends with 0 and drops nothing.
    auto* drag = dynamic_cast<KitDrag*>(&modal);
    if (!drag)
        return 0;
    return drag->dropOn(scene.view->diagramCanvas(), scene.pixel(scene.centre(target)), action);
}

// The runner has to be in place before the first move, since the drag loop starts inside a move
// and is answered there with the drop. When that move returns, the drop is already done, and the
// release that follows only ends the button press.
void rowDrag(GraphViewScene& scene, ModelClass* source, ClassMember* member, ModelClass* target, std::int32_t action)
{
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        if (modal.modalKind() == KitModalKind::drag)
            return dropRowsOn(scene, modal, target, action);
        return 1;
    });
    const Point16 at = scene.row(source, member);
    scene.move(at);
    scene.press(left, 0, at);
    // This step stays under the drag distance: 3 * 3 = 9, where the last case of the table shows
    // that 29 is still too little. The next move gives 8 * 8 = 64 and starts the drag.
    scene.move(gpt(at.getX() + 3, at.getY()), left);
    scene.move(gpt(at.getX() + 8, at.getY()), left);
    scene.release(left, 0, gpt(at.getX() + 8, at.getY()));
    scene.paint();
}

TEST(GraphGestureTest, Table)
{
    const GestureCase cases[] = {
        {"a click marks the box alone",
         [](GraphViewScene& s, Classes& c) {
             // Circle is marked first so that finding Square alone proves the second click took
             // the earlier mark away.
             s.click(s.centre(c.circle));
             s.click(s.centre(c.square));
         },
         {"Square"}, {}, 0, nullptr},
        {"a click on the background unmarks all and clears the rows",
         [](GraphViewScene& s, Classes& c) {
             s.click(s.centre(c.circle));
             s.click(s.row(c.canvas, c.width));
             // The point must lie clear of the boxes as laid out for these five classes. If the
             // fixture grows and a box reaches it, the click would mark that box instead of
             // clearing.
             s.click(gpt(880, 680));
         },
         {}, {}, 0, nullptr},
        {"Ctrl adds a box, Ctrl again takes it out",
         [](GraphViewScene& s, Classes& c) {
             // The marks go from Circle to Circle and Square, then gain Layer and lose it again
             // with the second Ctrl click on it.
             s.click(s.centre(c.circle));
             s.click(s.centre(c.square), ctrl);
             s.click(s.centre(c.layer), ctrl);
             s.click(s.centre(c.layer), ctrl);
         },
         {"Circle", "Square"}, {}, 0, nullptr},
        {"Shift marks the box with its derived classes",
         [](GraphViewScene& s, Classes& c) {
             // Layer is marked beforehand and is absent from the expected names, which shows that
             // Shift replaces the marks and does not add to them.
             s.click(s.centre(c.layer));
             s.click(s.centre(c.shape), shift);
         },
         {"Shape", "Circle", "Square"}, {}, 0, nullptr},
        {"a click on a row selects it alone",
         [](GraphViewScene& s, Classes& c) {
             s.click(s.row(c.canvas, c.height));
             s.click(s.row(c.canvas, c.width));
         },
         {}, {"width"}, 0, nullptr},
        {"Ctrl adds rows; Shift takes every row of the class",
         [](GraphViewScene& s, Classes& c) {
             // Ctrl toggles a row: width, then width and height, then height alone, because the
             // last click takes width out again.
             s.click(s.row(c.canvas, c.width));
             s.click(s.row(c.canvas, c.height), ctrl);
             s.click(s.row(c.canvas, c.width), ctrl);
         },
         {}, {"height"}, 0, nullptr},
        {"Shift on a row selects the class's rows",
         [](GraphViewScene& s, Classes& c) { s.click(s.row(c.canvas, c.height), shift); },
         {}, {"width", "height"}, 0, nullptr},
        {"a class dropped on another becomes its base",
         [](GraphViewScene& s, Classes& c) { s.drag(left, 0, s.centre(c.canvas), s.centre(c.layer)); },
         {}, {}, 0,
         [](ProjectDocument& d) {
             // The class picked up becomes the base and the one it is dropped on becomes the
             // derived class. Both ends of the link are checked, since each class keeps its own
             // side.
             EXPECT_EQ(baseNames(named(d, "Layer")), Names{"Canvas"});
             EXPECT_EQ(derivedNames(named(d, "Canvas")), Names{"Layer"});
         }},
        {"a base dropped on its derived class loses it",
         [](GraphViewScene& s, Classes& c) { s.drag(left, 0, s.centre(c.shape), s.centre(c.circle)); },
         {}, {}, 0,
         [](ProjectDocument& d) {
             // The same gesture that makes a link removes one that already exists in that
             // direction. Square must keep its link to Shape.
             EXPECT_EQ(baseNames(named(d, "Circle")), Names{});
             EXPECT_EQ(derivedNames(named(d, "Shape")), Names{"Square"});
         }},
        {"a link that closes a cycle is refused with a notice",
         [](GraphViewScene& s, Classes& c) { s.drag(left, 0, s.centre(c.circle), s.centre(c.shape)); },
         {}, {}, 1,
         [](ProjectDocument& d) {
             // Dropping Circle on Shape would make Circle the base of its own base. The single box
             // counted is the notice, and the links stay as the fixture made them.
             EXPECT_EQ(baseNames(named(d, "Shape")), Names{});
             EXPECT_EQ(derivedNames(named(d, "Shape")), (Names{"Circle", "Square"}));
         }},
        {"a class the user may not change takes no base",
         [](GraphViewScene& s, Classes& c) {
             // Replaces the "mine" that the loop below gave to Layer. The target is the class to
             // restrict here, because it is the one that would gain a base; Canvas stays
             // changeable.
             Rights::own(c.layer, "high");
             s.drag(left, 0, s.centre(c.canvas), s.centre(c.layer));
         },
         {}, {}, 1, [](ProjectDocument& d) { EXPECT_EQ(baseNames(named(d, "Layer")), Names{}); }},
        {"a drag back onto its own box is a click",
         [](GraphViewScene& s, Classes& c) {
             // The release lies 2 across and 1 down from the press, still inside Layer, so the box
             // is marked and no link to itself is made.
             const Point16 from = s.centre(c.layer);
             s.drag(left, 0, from, gpt(from.getX() + 2, from.getY() + 1));
         },
         {"Layer"}, {}, 0, [](ProjectDocument& d) { EXPECT_EQ(baseNames(named(d, "Layer")), Names{}); }},
        {"Ctrl and the right button put a sibling first",
         [](GraphViewScene& s, Classes& c) {
             // Three units above Circle's top, at its horizontal centre, is the place before the
             // first sibling. Square lands there, turning Circle, Square into Square, Circle.
             s.drag(right, ctrl, s.centre(c.square), gpt(s.centre(c.circle).getX(), s.node(c.circle)->top() - 3));
         },
         {}, {}, 0, [](ProjectDocument& d) { EXPECT_EQ(derivedNames(named(d, "Shape")), (Names{"Square", "Circle"})); }},
        {"a root reordered before the first root",
         [](GraphViewScene& s, Classes& c) {
             // Only Layer moves in the document's list: Shape, Circle, Square, Canvas, Layer
             // becomes Layer, Shape, Circle, Square, Canvas, with the others in their former
             // order.
             s.drag(right, ctrl, s.centre(c.layer), gpt(s.centre(c.shape).getX(), s.node(c.shape)->top() - 3));
         },
         {}, {}, 0,
         [](ProjectDocument& d) { EXPECT_EQ(classOrder(d), (Names{"Layer", "Shape", "Circle", "Square", "Canvas"})); }},
        {"sorted children refuse the reorder",
         [](GraphViewScene& s, Classes& c) {
             // The option is followed by a refresh and a paint before the press, so that the press
             // meets the view with the option already applied.
             s.view->setOption774(1);
             s.view->refresh(0);
             s.paint();
             s.press(right, ctrl, s.centre(c.circle));
             // Checked between press and release, because after the release a refused drag and a
             // finished one would both read false.
             EXPECT_FALSE(s.view->isReorderDragging());
             s.release(right, ctrl, s.centre(c.circle));
         },
         {}, {}, 0, [](ProjectDocument& d) { EXPECT_EQ(derivedNames(named(d, "Shape")), (Names{"Circle", "Square"})); }},
        {"the left button ends a reorder without a change",
         [](GraphViewScene& s, Classes& c) {
             s.press(right, ctrl, s.centre(c.square));
             EXPECT_TRUE(s.view->isReorderDragging());
             s.move(gpt(s.centre(c.circle).getX(), s.node(c.circle)->top() - 3), right, ctrl);
             // Released at the very point that puts Square first in the earlier case, so the
             // unchanged order can only come from the change of button.
             s.release(left, 0, gpt(s.centre(c.circle).getX(), s.node(c.circle)->top() - 3));
             EXPECT_FALSE(s.view->isReorderDragging());
         },
         {}, {}, 0, [](ProjectDocument& d) { EXPECT_EQ(derivedNames(named(d, "Shape")), (Names{"Circle", "Square"})); }},
        {"a row dragged to another class moves there",
         [](GraphViewScene& s, Classes& c) { rowDrag(s, c.canvas, c.width, c.layer, KitDropAction::move); },
         {}, {}, 0,
         [](ProjectDocument& d) {
             // The row leaves Canvas and arrives in Layer, and the case expects no selected rows
             // afterwards: the selection does not follow the member. In the copy case below, the
             // source row stays and remains selected.
             EXPECT_EQ(memberNames(named(d, "Canvas")), Names{"height"});
             EXPECT_EQ(memberNames(named(d, "Layer")), Names{"width"});
         }},
        {"a row dragged as a copy stays",
         [](GraphViewScene& s, Classes& c) { rowDrag(s, c.canvas, c.height, c.layer, KitDropAction::copy); },
         {}, {"height"}, 0,
         [](ProjectDocument& d) {
             EXPECT_EQ(memberNames(named(d, "Canvas")), (Names{"width", "height"}));
             EXPECT_EQ(memberNames(named(d, "Layer")), Names{"height"});
         }},
        {"a member the user may not change is never moved",
         [](GraphViewScene& s, Classes& c) {
             Rights::own(c.canvas, "high");
             rowDrag(s, c.canvas, c.width, c.layer, KitDropAction::move);
         },
         {}, {"width"}, 0,
         [](ProjectDocument& d) {
             // The drop asks for a move, yet nothing arrives in Layer either, so a refused move
             // does not turn into a copy.
             EXPECT_EQ(memberNames(named(d, "Canvas")), (Names{"width", "height"}));
             EXPECT_EQ(memberNames(named(d, "Layer")), Names{});
         }},
        {"a move of squared distance 30 is no row drag",
         [](GraphViewScene& s, Classes& c) {
             // Takes the place of a drop: if a modal loop starts at all during these moves, the
             // case fails.
             KitScopedModalRunner runner([](KitModal&) -> std::uint16_t {
                 ADD_FAILURE() << "a drag started";
                 return 0;
             });
             const Point16 at = s.row(c.canvas, c.width);
             s.press(left, 0, at);
             // 5 * 5 + 2 * 2 = 29, then 5 * 5 + 3 * 3 = 34 with the button up.
             s.move(gpt(at.getX() + 5, at.getY() + 2), left);
             // The distance is now enough at 34, but no button is passed with the move, so it must
             // not start a drag. The row stays selected from the press.
             s.move(gpt(at.getX() + 5, at.getY() + 3));
             s.release(left, 0, gpt(at.getX() + 5, at.getY() + 3));
         },
         {}, {"width"}, 0, [](ProjectDocument& d) { EXPECT_EQ(memberNames(named(d, "Layer")), Names{}); }},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the scene and so destroyed after it, which keeps it alive while the
        // scene is torn down.
        Rights rights;
        GraphViewScene scene;
        Classes classes(*scene.document);
        // Ownership is set before the gesture runs, so a case that needs a refusal can override a
        // single class.
        for (ModelClass* modelClass : {classes.shape, classes.circle, classes.square, classes.canvas, classes.layer})
            Rights::own(modelClass, "mine");
        scene.open();
        int boxes = 0;
        {
            // Lives only for the gesture, so just the boxes shown by the gesture are counted.
            // Answering resultOk lets the gesture run on to its end.
            KitScopedModalRunner counter([&](KitModal&) -> std::uint16_t {
                ++boxes;
                return resultOk;
            });
            c.gesture(scene, classes);
        }
        scene.paint();
        EXPECT_EQ(scene.marked(), c.marked);
        EXPECT_EQ(scene.selectedRows(), c.rows);
        EXPECT_EQ(boxes, c.boxes);
        // Holds for refused and abandoned gestures too: no node may stay pressed, and autosave
        // must be allowed again. A new early exit in a handler has to restore both.
        EXPECT_EQ(scene.view->pressedNode(), nullptr);
        EXPECT_TRUE(Application::instance().isAutosaveAllowed());
        if (c.model) {
            c.model(*scene.document);
            c.model(scene.reloaded());
        }
    }
}

// The hot row follows the pointer and the cursor keys; 722 on the first row goes to
// the previous sibling's last row.
TEST(GraphGestureTest, HotRowFollowsPointerAndKeys)
{
    GraphViewScene scene;
    ModelClass* base = addGraphClass(*scene.document, "Base");
    ModelClass* first = addGraphClass(*scene.document, "First", base);
    ClassMember* a = addMember(first, "a");
    ClassMember* b = addMember(first, "b");
    ModelClass* second = addGraphClass(*scene.document, "Second", base);
    ClassMember* c = addMember(second, "c");
    ModelClass* empty = addGraphClass(*scene.document, "Empty");
    empty->setShowMembers(true);
    GraphDiagramView& view = scene.open();
    // The keys start from where the pointer left the hot row. The path from here is c, b, a with
    // 722, then b, c with 723, and finally up to Base with 720.
    scene.move(scene.row(second, c));
    EXPECT_EQ(view.currentNode(), scene.node(second));
    EXPECT_EQ(view.hotRow(), c);
    EXPECT_TRUE(view.onCommand(722));
    EXPECT_EQ(view.currentNode(), scene.node(first));
    EXPECT_EQ(view.hotRow(), b);
    EXPECT_TRUE(view.onCommand(722));
    EXPECT_EQ(view.hotRow(), a);
    // From a, the first 723 goes to b within First, and the second passes First's last row to the
    // first row of Second.
    EXPECT_TRUE(view.onCommand(723));
    EXPECT_TRUE(view.onCommand(723));
    EXPECT_EQ(view.currentNode(), scene.node(second));
    EXPECT_EQ(view.hotRow(), c);
    EXPECT_TRUE(view.onCommand(720));
    EXPECT_EQ(view.currentNode(), scene.node(base));
    // Base has no members, so arriving there must clear the hot row and not leave c behind.
    EXPECT_EQ(view.hotRow(), nullptr);
    // A box showing members without any has no rows and no hot row.
    scene.move(scene.centre(empty));
    EXPECT_EQ(view.currentNode(), scene.node(empty));
    EXPECT_EQ(view.hotRow(), nullptr);
    EXPECT_EQ(view.hotRowRect(), Rect16(0, 0, 0, 0));
    EXPECT_EQ(view.rowAt(scene.node(empty), scene.centre(empty)), nullptr);
    EXPECT_EQ(view.rowIndexAt(scene.node(empty), scene.centre(empty)), -1);
    // Insertion indexes: above the rows 0, on a row its index, below -1.
    GraphNode* node = scene.node(first);
    // Two units below the top edge is inside the box but above its first row, so an insertion
    // there goes before a.
    EXPECT_EQ(view.rowIndexAt(node, gpt(node->left() + 20, node->top() + 2)), 0);
    EXPECT_EQ(view.rowIndexAt(node, scene.row(first, b)), 1);
    // Five units under the bottom edge is outside the box, which gives the same -1 as a box
    // without rows.
    EXPECT_EQ(view.rowIndexAt(node, gpt(node->left() + 20, node->bottom() + 5)), -1);
}

}  // namespace
}  // namespace modelyard

namespace modelyard {
namespace {

// A double click on a member row opens an operation's property dialog and any other
// member's editor window; 8914 gives the selected rows of the current box to the
// dialog of several members.
TEST(GraphGestureTest, ADoubleClickOnARowOpensTheMember)
{
    Rights rights;
    GraphViewScene scene;
    ModelClass* canvas = addGraphClass(*scene.document, "Canvas");
    ClassMember* width = addMember(canvas, "width");
    ClassMember* draw = addMember(canvas, "draw");
    // Only draw is made an operation; width keeps the type addMember gave it. That difference
    // decides which window opens.
    draw->setTypeCode(MemberTypeCode::operation);
    Rights::own(canvas, "mine");
    scene.open();
    // The last argument is the click count, so one press with 2 stands for the double click.
    for (ClassMember* member : {width, draw})
        scene.press(left, 0, scene.row(canvas, member), 2);
    // Each member is checked for the window it should have and for the absence of the other kind,
    // so opening both would fail.
    EXPECT_NE(width->editorWindow(), nullptr);
    EXPECT_EQ(width->propertyDialog(), nullptr);
    EXPECT_NE(draw->propertyDialog(), nullptr);
    EXPECT_EQ(draw->editorWindow(), nullptr);
    EXPECT_TRUE(Application::instance().isAutosaveAllowed());

    std::vector<std::string> edited;
    // Answers the modal run that 8914 starts. The entries are read first, while the dialog is
    // still running, and then Cancel ends it so that no edit is applied.
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        auto* dialog = dynamic_cast<SelectedMembersDialog*>(modal.modalDialog());
        if (!dialog) {
            ADD_FAILURE() << "an unexpected modal run";
            return 0;
        }
        for (std::uint16_t entry = 0; entry < dialog->multiListBox485.entryCount(); ++entry)
            edited.emplace_back(dialog->multiListBox485.entryText(entry).chars());
        dialog->cancelButton2.click();
        // If Cancel did not end the dialog, 0 is returned in place of an end code that was never
        // set.
        return dialog->isEnded() ? dialog->endCode() : 0;
    });
    // The move makes Canvas the current box, which 8914 works on. The plain click then resets the
    // selection to width, whatever the double clicks left, and the Ctrl click adds draw.
    scene.move(scene.row(canvas, width));
    scene.click(scene.row(canvas, width));
    scene.click(scene.row(canvas, draw), ctrl);
    EXPECT_TRUE(scene.view->onCommand(8914));
    EXPECT_EQ(edited, (Names{"width", "draw"}));
    // The document is released by hand while the scene still exists, and the pending events are
    // then processed, so that work queued by closing the members' windows is done before the test
    // ends.
    scene.document.reset();
    KitApplication::instance()->processPendingEvents();
}

}  // namespace
}  // namespace modelyard
