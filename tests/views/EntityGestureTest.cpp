// The mouse gestures of the entity view, driven through the canvas's handlers: what
// each leaves selected, moved, resized, connected or reconnected, in the view and in
// the model file saved afterwards.

#include "EntityViewScene.h"
#include "app/Application.h"
#include "model/DiagramAnnotation.h"
#include "kit/KitInput.h"
#include "kit/KitModalRunner.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Plays left, right and Ctrl mouse input on an entity diagram and compares the outcome with the
// expected selection and model. The large table pairs a function that drives the mouse with one
// that checks a document. That check runs on the live document and again on the reloaded one, so
// it looks classes up by name instead of using the pointers in Square. The smaller tests stop in
// the middle of a gesture to read the view's state. Classes are placed before the scene is opened,
// and pointer positions are then taken from the laid out boxes or chosen to fit the placements.
constexpr std::uint16_t left = MouseInput::leftButton;
constexpr std::uint16_t right = MouseInput::rightButton;
constexpr std::uint16_t ctrl = KeyCodeScheme::ctrl;

// Four classes on a square and one relation from Alpha to Beta.
struct Square {
    // Leaves wide gaps between the boxes, so bands and drags can reach one box without touching
    // its neighbours. Alpha and Beta share a row, which gives their connector a horizontal course
    // with a middle that is easy to hit. The pointers are borrowed; Square frees nothing.
    explicit Square(EntityViewScene& scene)
    {
        alpha = addPlacedClass(*scene.document, "Alpha", 40, 40);
        beta = addPlacedClass(*scene.document, "Beta", 300, 40);
        gamma = addPlacedClass(*scene.document, "Gamma", 40, 300);
        delta = addPlacedClass(*scene.document, "Delta", 300, 300);
        relation = addRelation(*scene.document, alpha, beta);
    }
    ModelClass* alpha;
    ModelClass* beta;
    ModelClass* gamma;
    ModelClass* delta;
    Relation* relation;
};

std::vector<std::string> markedNames(EntityDiagramView& view)
{
    // The names come in the order in which the view collects the classes, and the comparison with
    // the expected list depends on that order.
    std::vector<std::string> names;
    ItemList classes;
    view.collectMarkedClasses(classes);
    for (ItemListIter it(classes); it.valid();)
        names.push_back(static_cast<ModelClass*>(it.advance())->name().chars());
    // The document's classes are still read after this call, so the list has to let go of them
    // before it is destroyed.
    classes.detachAll();
    return names;
}

// "first-second" for every relation, in list order.
std::vector<std::string> relationNames(ProjectDocument& document)
{
    std::vector<std::string> names;
    // The loop header has no step because advance() both returns the item and moves on.
    for (ItemListIter it(document.relations()); it.valid();) {
        auto* relation = static_cast<Relation*>(it.advance());
        // A self-relation shows the same name twice, as in Alpha-Alpha, and a reconnection shows
        // as a changed second name.
        names.push_back(std::string(relation->firstClass()->name().chars()) + "-" + relation->secondClass()->name().chars());
    }
    return names;
}

// Matches edges by the model object they carry and takes the first in list order. The result is
// null if the relation has no edge, which callers assert against before they use it.
GraphEdge* firstEdgeOf(EntityDiagramView& view, Relation* relation)
{
    for (ItemListIter it(view.diagram().edges()); it.valid();) {
        auto* edge = static_cast<GraphEdge*>(it.advance());
        if (edge->modelObject() == relation)
            return edge;
    }
    return nullptr;
}

// A point of the end marker of a marked connector at the box.
Point16 endMarkerPoint(EntityDiagramView& view, DiagramNode& box)
{
    // The search reaches beyond the box by twice the marker size on all four sides, because a
    // marker need not lie within the box's border.
    const int m = view.diagram().markerSize() * 2;
    for (int y = box.top() - m; y <= box.bottom() + m; ++y)
        for (int x = box.left() - m; x <= box.right() + m; ++x) {
            // The marker's end and rectangle are only outputs the call requires; the scan needs
            // just the first point that hits, going row by row from the top left.
            std::int32_t end = 0;
            Rect16 rect;
            if (box.endMarkerAt(view.diagram().markerSize(), pt(x, y), end, rect))
                return pt(x, y);
        }
    // Stands for "no marker found"; the caller asserts against it before it starts a drag.
    return pt(-1, -1);
}

// Tells a missing relation or route, -1, from a route without bends, 0. A check for at least two
// bends therefore fails in both situations.
std::int32_t bendCount(Relation* relation)
{
    RelationAttachment* route = relation ? relation->attachmentFor(nullptr, false) : nullptr;
    return route ? route->bendPoints().count() : -1;
}

struct GestureCase {
    const char* name;
    // Runs on a scene that is already open, so boxes and edges can be looked up in it.
    std::function<void(EntityViewScene&, Square&)> gesture;
    // Class names only, so a marked connector or annotation does not appear here. The order is not
    // that of marking: in the Ctrl band case Delta is clicked before Alpha is caught, yet Alpha
    // comes first.
    std::vector<std::string> marked;
    // What the model holds afterwards; checked on the document and on the model file
    // saved and read back.
    std::function<void(ProjectDocument&)> model;
};

// A missing class is recorded as a failure and null is returned. EXPECT is used because the ASSERT
// macros need a function that returns void.
ModelClass* named(ProjectDocument& document, const char* name)
{
    ModelClass* modelClass = document.findClass(name);
    EXPECT_NE(modelClass, nullptr) << name;
    return modelClass;
}

TEST(EntityGestureTest, Table)
{
    const GestureCase cases[] = {
        {"a click selects the box alone",
         [](EntityViewScene& s, Square& q) {
             // Beta is clicked first so that there is a selection for the click on Alpha to
             // replace.
             s.press(left, 0, s.centre(q.beta));
             s.release(left, 0, s.centre(q.beta));
             s.press(left, 0, s.centre(q.alpha));
             s.release(left, 0, s.centre(q.alpha));
         },
         {"Alpha"},
         [](ProjectDocument& d) { EXPECT_EQ(relationNames(d), (std::vector<std::string>{"Alpha-Beta"})); }},
        {"Ctrl adds a box to the selection",
         [](EntityViewScene& s, Square& q) {
             s.press(left, 0, s.centre(q.alpha));
             s.release(left, 0, s.centre(q.alpha));
             s.press(left, ctrl, s.centre(q.gamma));
             s.release(left, ctrl, s.centre(q.gamma));
         },
         {"Alpha", "Gamma"},
         nullptr},
        {"a move of 2 and 2 stays a click",
         [](EntityViewScene& s, Square& q) { s.drag(left, 0, s.centre(q.alpha), pt(s.centre(q.alpha).getX() + 2, s.centre(q.alpha).getY() + 2), 1); },
         {"Alpha"},
         [](ProjectDocument& d) { EXPECT_EQ(d.relations().count(), 1); }},
        {"a release just outside every box selects nothing",
         [](EntityViewScene& s, Square& q) {
             s.press(left, 0, s.centre(q.alpha));
             // Alpha's placement begins at x 40, so the release falls at x 37, level with the
             // box's centre but outside it.
             s.release(left, 0, pt(q.alpha->placementIn(nullptr)->x - 3, s.centre(q.alpha).getY()));
         },
         {},
         nullptr},
        {"a band selects the boxes wholly inside it",
         [](EntityViewScene& s, Square&) { s.drag(left, 0, pt(20, 20), pt(380, 120)); },
         {"Alpha", "Beta"},
         nullptr},
        {"a band that only partly covers a box selects nothing",
         [](EntityViewScene& s, Square&) { s.drag(left, 0, pt(20, 20), pt(55, 120)); },
         {},
         nullptr},
        {"a band with Ctrl keeps the selection",
         [](EntityViewScene& s, Square& q) {
             s.press(left, 0, s.centre(q.delta));
             s.release(left, 0, s.centre(q.delta));
             // This band holds Alpha alone, since Beta starts at x 300 and Gamma at y 300. Delta
             // can only be in the result because it was kept.
             s.drag(left, ctrl, pt(20, 20), pt(120, 120));
         },
         {"Alpha", "Delta"},
         nullptr},
        {"dragging from a box to another makes a relation",
         [](EntityViewScene& s, Square& q) { s.drag(left, 0, s.centre(q.alpha), s.centre(q.gamma)); },
         {},
         [](ProjectDocument& d) { EXPECT_EQ(relationNames(d), (std::vector<std::string>{"Alpha-Beta", "Alpha-Gamma"})); }},
        {"a drag back onto the pressed box near the press makes none",
         [](EntityViewScene& s, Square& q) {
             const Point16 c = s.centre(q.alpha);
             // Six units each way is past the threshold at which a line starts, so it is the
             // release close by on the same box that prevents a relation.
             s.drag(left, 0, c, pt(c.getX() + 6, c.getY() + 6));
         },
         {},
         [](ProjectDocument& d) { EXPECT_EQ(d.relations().count(), 1); }},
        {"a drag across the pressed box makes a self-relation",
         [](EntityViewScene& s, Square& q) {
             DiagramNode* box = s.box(q.alpha);
             // The path runs along the top of the box, away from the bottom right corner, where a
             // press would start a resize instead.
             s.drag(left, 0, pt(box->left() + 3, box->top() + 5), pt(box->right() - 12, box->top() + 5));
         },
         {},
         [](ProjectDocument& d) { EXPECT_EQ(relationNames(d), (std::vector<std::string>{"Alpha-Beta", "Alpha-Alpha"})); }},
        {"Ctrl and the right button move a box",
         [](EntityViewScene& s, Square& q) {
             const Point16 c = s.centre(q.gamma);
             // The placement snaps to a grid of ten: x goes from 40 to 160, and y from 300 to 301
             // and back to 300.
             s.drag(right, ctrl, c, pt(c.getX() + 120, c.getY() + 1));
         },
         {},
         [](ProjectDocument& d) { EXPECT_EQ(EntityViewScene::placement(named(d, "Gamma")), pt(160, 300)); }},
        {"a box moved onto another is pushed down until it lies free",
         [](EntityViewScene& s, Square& q) {
             const Point16 c = s.centre(q.gamma);
             // A shift of 260 takes Gamma from x 40 to 300, right onto Delta. The final y depends
             // on the height of the boxes, so the check asks only for a grid position below 300.
             s.drag(right, ctrl, c, pt(c.getX() + 260, c.getY()));
         },
         {},
         [](ProjectDocument& d) {
             const Point16 gamma = EntityViewScene::placement(named(d, "Gamma"));
             EXPECT_EQ(gamma.getX(), 300);
             EXPECT_GT(gamma.getY(), 300);
             EXPECT_EQ(gamma.getY() % 10, 0);
         }},
        {"the marked boxes move together",
         [](EntityViewScene& s, Square& q) {
             s.drag(left, 0, pt(20, 20), pt(380, 120));
             // Only Alpha is gripped, but Beta is marked as well and has to move down by the same
             // 100. Gamma is unmarked and must stay.
             s.drag(right, ctrl, s.centre(q.alpha), pt(s.centre(q.alpha).getX(), s.centre(q.alpha).getY() + 100));
         },
         {"Alpha", "Beta"},
         [](ProjectDocument& d) {
             EXPECT_EQ(EntityViewScene::placement(named(d, "Alpha")), pt(40, 140));
             EXPECT_EQ(EntityViewScene::placement(named(d, "Beta")), pt(300, 140));
             EXPECT_EQ(EntityViewScene::placement(named(d, "Gamma")), pt(40, 300));
         }},
        {"a segment dragged sideways gets bends that the file keeps",
         [](EntityViewScene& s, Square& q) {
             GraphEdge* edge = firstEdgeOf(*s.view, q.relation);
             // A failed ASSERT leaves only this lambda; the loop at the end still makes its own
             // checks for the case.
             ASSERT_NE(edge, nullptr);
             const Point16 a = s.view->diagram().edgeStart(*edge), b = s.view->diagram().edgeEnd(*edge);
             // The midpoint of the two ends lies on the connector only while it runs straight, as
             // it does between two boxes in one row.
             const Point16 middle = pt((a.getX() + b.getX()) / 2, (a.getY() + b.getY()) / 2);
             s.drag(right, ctrl, middle, pt(middle.getX(), middle.getY() + 100));
         },
         {},
         [](ProjectDocument& d) {
             // Positions in these lists count from 1, so this is the only relation.
             auto* relation = static_cast<Relation*>(d.relations().at(1));
             EXPECT_GE(bendCount(relation), 2);
         }},
        {"a label dragged along is stored with the route",
         [](EntityViewScene& s, Square& q) {
             DecorationItem* label = nullptr;
             for (ItemListIter it(s.view->diagram().decorations()); it.valid() && !label;) {
                 auto* decoration = static_cast<DecorationItem*>(it.advance());
                 // Decorations that belong to no edge are passed over, and the loop ends at the
                 // first label of the relation.
                 if (decoration->edge() && decoration->edge()->modelObject() == q.relation)
                     label = decoration;
             }
             ASSERT_NE(label, nullptr);
             const Point16 grip = pt(label->centreX(), label->centreY());
             s.drag(right, ctrl, grip, pt(grip.getX() + 40, grip.getY()));
         },
         {},
         [](ProjectDocument& d) {
             auto* relation = static_cast<Relation*>(d.relations().at(1));
             RelationAttachment* route = relation->attachmentFor(nullptr, false);
             ASSERT_NE(route, nullptr);
             EXPECT_EQ(route->decorations().count(), 1);
         }},
        {"a marked connector's end moved to another box reconnects the relation",
         [](EntityViewScene& s, Square& q) {
             GraphEdge* edge = firstEdgeOf(*s.view, q.relation);
             ASSERT_NE(edge, nullptr);
             const Point16 a = s.view->diagram().edgeStart(*edge), b = s.view->diagram().edgeEnd(*edge);
             const Point16 middle = pt((a.getX() + b.getX()) / 2, (a.getY() + b.getY()) / 2);
             // The click marks the connector first, because the end marker searched for below is
             // that of a marked connector.
             s.press(left, 0, middle);
             s.release(left, 0, middle);
             ASSERT_TRUE(edge->isMarked());
             const Point16 grip = endMarkerPoint(*s.view, *s.box(q.beta));
             ASSERT_NE(grip, pt(-1, -1));
             // Beta is the second end, so dropping its marker on Delta must turn Alpha-Beta into
             // Alpha-Delta without adding a relation.
             s.drag(right, ctrl, grip, s.centre(q.delta));
         },
         {},
         [](ProjectDocument& d) { EXPECT_EQ(relationNames(d), (std::vector<std::string>{"Alpha-Delta"})); }},
        {"Ctrl and the right button on empty space do nothing",
         [](EntityViewScene& s, Square&) { s.drag(right, ctrl, pt(200, 200), pt(250, 250)); },
         {},
         [](ProjectDocument& d) {
             EXPECT_EQ(EntityViewScene::placement(named(d, "Alpha")), pt(40, 40));
             EXPECT_EQ(relationNames(d), (std::vector<std::string>{"Alpha-Beta"}));
         }},
        {"a box resized at its handle fixes the cell size",
         [](EntityViewScene& s, Square& q) {
             DiagramNode* box = s.box(q.alpha);
             // The press is 2 units inside the bottom right corner, which is the resize handle.
             // The release 120 units from the left side asks for about that width.
             s.drag(left, 0, pt(box->right() - 2, box->bottom() - 2), pt(box->left() + 120, box->top() + 70));
             s.paint();
             EXPECT_TRUE(s.view->diagram().hasFixedTextScale());
             // The box is looked up again after the paint, and widths from 108 to 132 pass.
             EXPECT_NEAR(s.box(q.alpha)->width(), 120, 12);
         },
         {},
         nullptr},
    };
    // The reconnection asks first; the user agrees.
    KitScopedModalRunner yes([](KitModal&) { return std::uint16_t(resultYes); });
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene keeps one case's selection and model changes out of the next.
        EntityViewScene scene;
        Square square(scene);
        scene.open();
        c.gesture(scene, square);
        // Whatever the gesture did, its release must end it and leave autosave allowed again.
        EXPECT_EQ(scene.view->mouseState(), EntityMouseState::idle);
        EXPECT_TRUE(Application::instance().isAutosaveAllowed());
        scene.paint();
        std::vector<std::string> marked = markedNames(*scene.view);
        EXPECT_EQ(marked, c.marked);
        if (c.model) {
            c.model(*scene.document);
            // Reading the file back catches changes that reached the live model but were not
            // saved.
            c.model(scene.reloaded());
        }
    }
}

TEST(EntityGestureTest, ThresholdStartsALineOnlyBeyondFourUnits)
{
    // The offsets count together: 4 and 0 is still a press, while 4 and 4 starts a line although
    // neither exceeds four.
    struct Case {
        int dx, dy;
        EntityMouseState state;
    } cases[] = {{2, 2, EntityMouseState::pressedBox}, {4, 0, EntityMouseState::pressedBox},
                 {4, 4, EntityMouseState::newRelation}, {0, 5, EntityMouseState::newRelation}};
    for (const Case& c : cases) {
        EntityViewScene scene;
        Square square(scene);
        scene.open();
        const Point16 from = scene.centre(square.alpha);
        scene.press(left, 0, from);
        scene.move(pt(from.getX() + c.dx, from.getY() + c.dy), left);
        EXPECT_EQ(scene.view->mouseState(), c.state) << c.dx << "," << c.dy;
        // Releasing at the press point ends the gesture before the scene goes away.
        scene.release(left, 0, from);
    }
}

TEST(EntityGestureTest, ResizeFrameNeverBelowFiveUnits)
{
    EntityViewScene scene;
    Square square(scene);
    scene.open();
    DiagramNode* box = scene.box(square.alpha);
    scene.press(left, 0, pt(box->right() - 2, box->bottom() - 2));
    ASSERT_EQ(scene.view->mouseState(), EntityMouseState::resizingBox);
    // The pointer passes the box's top left corner, which would turn the frame inside out without
    // a lower limit.
    scene.move(pt(box->left() - 30, box->top() - 30), left);
    // Right and bottom belong to the frame, hence the added 1: from 40 to 44 is five units.
    EXPECT_EQ(scene.view->resizeFrame().getRight() - scene.view->resizeFrame().getLeft() + 1, 5);
    EXPECT_EQ(scene.view->resizeFrame().getBottom() - scene.view->resizeFrame().getTop() + 1, 5);
    scene.release(left, 0, pt(box->left() - 30, box->top() - 30));
    scene.paint();
    // Even the smallest frame must leave a cell size of at least 1 in both directions.
    EXPECT_GE(scene.view->diagram().textScaleWidth(), 1);
    EXPECT_GE(scene.view->diagram().textScaleHeight(), 1);
}

// The other button's release ends no gesture.
TEST(EntityGestureTest, ReleaseOfTheOtherButtonLeavesTheGesture)
{
    EntityViewScene scene;
    Square square(scene);
    scene.open();
    const Point16 c = scene.centre(square.alpha);
    scene.press(right, ctrl, c);
    ASSERT_EQ(scene.view->mouseState(), EntityMouseState::movingBoxes);
    scene.release(left, 0, pt(c.getX() + 100, c.getY()));
    EXPECT_EQ(scene.view->mouseState(), EntityMouseState::movingBoxes);
    // No move event comes before this, so the shift of 100 is taken from the release itself: x
    // goes from 40 to 140.
    scene.release(right, ctrl, pt(c.getX() + 100, c.getY()));
    EXPECT_EQ(scene.view->mouseState(), EntityMouseState::idle);
    EXPECT_EQ(EntityViewScene::placement(square.alpha), pt(140, 40));
}

TEST(EntityGestureTest, HoverHighlightsTheBoxUnderThePointerAndKeepsIt)
{
    EntityViewScene scene;
    Square square(scene);
    scene.open();
    scene.move(scene.centre(square.beta));
    EXPECT_EQ(scene.view->hoveredBox(), scene.box(square.beta));
    // This point lies in the gap between the four boxes, so the highlight stays on Beta until
    // another box is reached.
    scene.move(pt(200, 200));
    EXPECT_EQ(scene.view->hoveredBox(), scene.box(square.beta));
    DiagramNode* box = scene.box(square.alpha);
    scene.move(pt(box->right() - 2, box->bottom() - 2));
    EXPECT_EQ(scene.view->hoveredBox(), box);
    EXPECT_EQ(scene.view->diagramCanvas().pointer().style(), KitPointer::Style(2));
}

TEST(EntityGestureTest, ScrollToObjectCentresTheBox)
{
    EntityViewScene scene;
    Square square(scene);
    ModelClass* far = addPlacedClass(*scene.document, "Far", 2500, 1800);
    EntityDiagramView& view = scene.open(Size16(400, 300));
    EXPECT_TRUE(view.scrollToObject(far));
    const Size16 size = view.canvasDiagramSize();
    // The placement point, the box's top left corner, comes to the middle. The size is asked from
    // the view because the canvas need not fill the whole 400 by 300 window.
    EXPECT_EQ(view.visibleOrigin(), pt(2500 - size.getWidth() / 2, 1800 - size.getHeight() / 2));
    // An object the diagram shows nowhere.
    ViewDefinition unshown(scene.document.get());
    EXPECT_FALSE(view.scrollToObject(&unshown));
}

TEST(EntityGestureTest, AnnotationsMoveAndResize)
{
    EntityViewScene scene;
    Square square(scene);
    auto* note = new DiagramAnnotation(scene.document.get(), nullptr);
    note->setText("A note");
    note->setBounds(Rect16::fromPosSize(pt(150, 150), Size16(60, 40)));
    scene.document->annotations().append(note);
    scene.open();
    // Pressed and released inside it: marked alone.
    scene.press(left, 0, pt(170, 160));
    EXPECT_EQ(scene.view->mouseState(), EntityMouseState::pressedAnnotation);
    scene.release(left, 0, pt(170, 160));
    // The shift is 62 and 39, so 150, 150 becomes 212, 189 and snaps to 210, 190: the grid rounds
    // to the nearest ten, not down.
    scene.drag(right, ctrl, pt(170, 160), pt(232, 199));
    EXPECT_EQ(note->position(), pt(210, 190));
    scene.paint();
    // The moved note covers x 210 to 269 and y 190 to 229, so the press is 2 units inside its
    // corner. The release lies 90 by 70 from its top left, which is the new size.
    scene.drag(left, 0, pt(267, 227), pt(300, 260));
    EXPECT_EQ(note->size(), Size16(90, 70));
    DiagramAnnotation* read = static_cast<DiagramAnnotation*>(scene.reloaded().annotations().at(1));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->position(), pt(210, 190));
    EXPECT_EQ(read->size(), Size16(90, 70));
}

}  // namespace
}  // namespace modelyard
