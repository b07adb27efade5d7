/*
 * Rebuilds small entity diagrams and checks what a rebuild takes from the document, what it writes
 * back and what it carries over. Each test fills a document first, then sets a fixed cell of 100
 * by 60 and rebuilds, so that expected coordinates can be worked out by hand. Placements and the
 * invalid state of a route change in the model, while boxes, edges and labels live in the diagram
 * and are looked up there by their model object. The view counts selection calls instead of acting
 * on them.
 */
#include "EntityScene.h"
#include "diagram/DiagramNode.h"
#include "diagram/DiagramView.h"
#include "diagram/EntityDiagram.h"
#include "model/DiagramAnnotation.h"
#include "document/ProjectDocument.h"
#include "kit/KitRecordingDevice.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

Point16 pt(int x, int y)
{
    return Point16(std::int16_t(x), std::int16_t(y));
}

// Counts what the window would show as selected.
class CountingView : public DiagramView {
public:
    void select(GraphItem*, bool) override { ++selected; }
    void deselect(GraphItem*) override { ++deselected; }
    // Box mark changes, either way, come through select.
    int selected = 0;
    int deselected = 0;
};

class EntityRebuildTest : public ::testing::Test {
protected:
    EntityRebuildTest() { view.setDocument(&document); }

    ModelClass* add(const char* name, int x, int y) { return addPlacedClass(document, name, x, y); }
    Relation* relate(ModelClass* first, ModelClass* second)
    {
        return addRelation(document, first, second, RelationKind::classMember);
    }
    // The null view is the document's default one, and true has the attachment made where the
    // relation has none yet.
    static RelationAttachment* storeRoute(Relation* relation, std::initializer_list<Point16> bends)
    {
        RelationAttachment* route = relation->attachmentFor(nullptr, true);
        for (Point16 bend : bends)
            route->bendPoints().append(new RelationLinkPair(bend.getX(), bend.getY()));
        return route;
    }
    // A connector with two bends is three edges with the same model object, so this gives the
    // number of segments for edges and the number of labels for decorations.
    static int countNamed(ItemList& list, const ObjectBase* object)
    {
        int n = 0;
        for (ItemListIter it(list); it.valid();)
            n += static_cast<GraphItem*>(it.advance())->modelObject() == object ? 1 : 0;
        return n;
    }
    static bool allStraight(EntityDiagram& diagram)
    {
        for (ItemListIter it(diagram.edges()); it.valid();) {
            auto* edge = static_cast<GraphEdge*>(it.advance());
            const Point16 s = diagram.edgeStart(*edge);
            const Point16 e = diagram.edgeEnd(*edge);
            if (s.getX() != e.getX() && s.getY() != e.getY())
                return false;
        }
        return true;
    }

    ProjectDocument document;
    CountingView view;
};

TEST_F(EntityRebuildTest, UnplacedClassesAreArrangedOnce)
{
    ModelClass* a = add("A", 0, 0);
    ModelClass* b = add("B", 0, 0);
    // C has no placement at all, while A and B have one at the origin. None of them has a real
    // position, and each must still get a box.
    auto* c = new ModelClass(&document);
    document.addItem(c);
    c->setName("C");
    EntityDiagram diagram(&view);
    diagram.setCellSize(100, 60);
    diagram.rebuild();
    EXPECT_EQ(diagram.nodes().count(), 3);
    const ViewPlacement* first = a->placementIn(nullptr);
    const ViewPlacement* second = b->placementIn(nullptr);
    EXPECT_TRUE(first->x != 0 || first->y != 0);
    EXPECT_NE(std::pair(first->x, first->y), std::pair(second->x, second->y));
    // The arrangement is written to the placements and not just to the boxes, so the two must
    // agree.
    EXPECT_EQ(diagram.boxOfObject(a)->left(), first->x);

    // One class away from the origin: nothing is arranged.
    ProjectDocument other;
    CountingView otherView;
    otherView.setDocument(&other);
    auto* placed = new ModelClass(&other);
    other.addItem(placed);
    placed->placements().append(new ViewPlacement(nullptr, 0, 10));
    auto* origin = new ModelClass(&other);
    other.addItem(origin);
    origin->placements().append(new ViewPlacement(nullptr, 0, 0));
    EntityDiagram kept(&otherView);
    kept.setCellSize(100, 60);
    kept.rebuild();
    // Only slid down by whole cells off the other box.
    EXPECT_EQ(std::pair(placed->placementIn(nullptr)->x, placed->placementIn(nullptr)->y), std::pair(0, 10));
    // The other box covers y 10 to 70. This one moves from 0 to 60, which still overlaps, and then
    // to 120, which is clear; the class that was added first stays where it is.
    EXPECT_EQ(std::pair(origin->placementIn(nullptr)->x, origin->placementIn(nullptr)->y), std::pair(0, 120));
}

TEST_F(EntityRebuildTest, ASlantedStoredRouteIsGivenUp)
{
    ModelClass* a = add("A", 0, 0);
    ModelClass* b = add("B", 400, 300);
    Relation* relation = relate(a, b);
    // The piece from A's right side to (200, 30) can be level, but from there to (250, 200) both
    // coordinates change. The first pass gives the route up and marks it invalid, and the second
    // routes without it, hence two passes.
    RelationAttachment* route = storeRoute(relation, {pt(200, 30), pt(250, 200)});
    EntityDiagram diagram(&view);
    diagram.setCellSize(100, 60);
    diagram.rebuild();
    EXPECT_EQ(diagram.lastRebuildPasses(), 2);
    EXPECT_TRUE(route->isInvalid());
    EXPECT_TRUE(allStraight(diagram));
    // Routed afresh, with one default label.
    EXPECT_GE(countNamed(diagram.edges(), relation), 2);
    EXPECT_EQ(countNamed(diagram.decorations(), relation), 1);
}

TEST_F(EntityRebuildTest, PassesAreBoundedAndTheLastPictureKept)
{
    // So close that the fresh chain's last bend lies on B's bottom line: the
    // junction test fails in every pass.
    ModelClass* a = add("A", 0, 61);
    ModelClass* b = add("B", 105, 0);
    Relation* relation = relate(a, b);
    RelationAttachment* route = storeRoute(relation, {pt(50, 90)});
    EntityDiagram diagram(&view);
    diagram.setCellSize(100, 60);
    diagram.rebuild();
    // The third pass is the last one, even though its picture fails the test too.
    EXPECT_EQ(diagram.lastRebuildPasses(), 3);
    EXPECT_TRUE(route->isInvalid());
    // One chain with two bends. Chains left from the earlier passes would add to the count.
    EXPECT_EQ(countNamed(diagram.edges(), relation), 3);
    EXPECT_EQ(countNamed(diagram.decorations(), relation), 1);
    KitRecordingDevice device;
    diagram.draw(device, false, Rect16(0, 0, 1000, 1000));
}

TEST_F(EntityRebuildTest, MarksSurviveARebuild)
{
    ModelClass* a = add("A", 0, 0);
    ModelClass* b = add("B", 400, 0);
    ModelClass* c = add("C", 0, 300);
    Relation* relation = relate(a, b);
    relate(b, c);
    EntityDiagram diagram(&view);
    diagram.setCellSize(100, 60);
    diagram.rebuild();
    diagram.boxOfObject(a)->setMarkValue(1);
    diagram.boxOfObject(c)->setMarkValue(1);
    diagram.markRelationEdges(relation);
    auto* label = static_cast<GraphItem*>(diagram.decorationOfObject(relation));
    ASSERT_NE(label, nullptr);
    label->setMarkValue(1);
    diagram.rebuild();
    EXPECT_EQ(diagram.lastRebuildPasses(), 1);
    // The items are looked up again after the rebuild, not reached through pointers taken before
    // it.
    EXPECT_TRUE(diagram.boxOfObject(a)->isMarked());
    EXPECT_FALSE(diagram.boxOfObject(b)->isMarked());
    EXPECT_TRUE(diagram.boxOfObject(c)->isMarked());
    ItemList relations;
    diagram.collectMarkedRelations(relations);
    EXPECT_EQ(relations.count(), 1);
    EXPECT_TRUE(relations.find(relation));
    // The relation was handed to the document, so the local list lets go of it before it goes out
    // of scope.
    relations.detachAll();
    // Unlike boxes and connectors, a label does not keep its mark.
    EXPECT_FALSE(diagram.decorationOfObject(relation)->isMarked());

    // Two of three marked: marking all tells the view of one more.
    view.selected = 0;
    diagram.markAllBoxes();
    EXPECT_EQ(view.selected, 1);
    ItemList classes;
    EXPECT_TRUE(diagram.collectMarkedClasses(classes));
    EXPECT_EQ(classes.count(), 3);
    classes.detachAll();
    diagram.unmarkAll();
    // One call from marking B and three from unmarking A, B and C make four.
    EXPECT_EQ(view.selected, 4);
    EXPECT_FALSE(diagram.collectMarkedClasses(classes));

    // A click on nothing changes nothing; on a box it toggles it.
    diagram.clickBox(pt(250, 250));
    EXPECT_EQ(view.selected, 4);
    diagram.clickBox(pt(410, 10));
    EXPECT_TRUE(diagram.boxOfObject(b)->isMarked());
    diagram.selectOnly(diagram.boxOfObject(a));
    EXPECT_TRUE(diagram.boxOfObject(a)->isMarked());
    EXPECT_FALSE(diagram.boxOfObject(b)->isMarked());
}

TEST_F(EntityRebuildTest, AnnotationsOfTheCurrentViewBecomeFreeDecorations)
{
    add("A", 0, 10);
    auto* definition = new ViewDefinition(&document);
    auto* mine = new DiagramAnnotation(&document, nullptr);
    mine->setBounds(Rect16(10, 20, 109, 69));
    // This note belongs to another view definition than the default one on show, so the rebuild
    // has to pass it over.
    auto* theirs = new DiagramAnnotation(&document, definition);
    document.annotations().append(mine);
    document.annotations().append(theirs);
    EntityDiagram diagram(&view);
    diagram.setCellSize(100, 60);
    diagram.rebuild();
    ASSERT_EQ(countNamed(diagram.decorations(), mine), 1);
    EXPECT_EQ(countNamed(diagram.decorations(), theirs), 0);
    auto* item = static_cast<DecorationItem*>(diagram.decorationOfObject(mine));
    EXPECT_EQ(item->edge(), nullptr);
    EXPECT_EQ(item->bounds(), Rect16(10, 20, 109, 69));
    // The definition was not added to the document, so the test has to free it.
    delete definition;
}

TEST_F(EntityRebuildTest, AnnotationsArePaintedFramedWhileMarked)
{
    add("A", 0, 10);
    auto* note = new DiagramAnnotation(&document, nullptr);
    note->setBounds(Rect16(10, 200, 109, 249));
    note->setText("Note");
    document.annotations().append(note);
    EntityDiagram diagram(&view);
    diagram.setCellSize(100, 60);
    diagram.rebuild();
    // Paints into a fresh device and returns how often the note's own frame was drawn. The text is
    // required each time, so a count of 0 cannot come from a note that was left out altogether.
    auto frames = [&](auto paint) {
        KitRecordingDevice device;
        paint(device);
        int rects = 0;
        bool text = false;
        for (const std::string& line : device.records()) {
            rects += line == "rect 10,200,109,249 round=0,0" ? 1 : 0;
            text = text || line == "text 10,200 \"Note\"";
        }
        EXPECT_TRUE(text) << device.dump();
        return rects;
    };
    const Rect16 all(0, 0, 1000, 1000);
    EXPECT_EQ(frames([&](KitOutputDevice& d) { diagram.draw(d, false, all); }), 0);
    diagram.decorationOfObject(note)->setMarkValue(1);
    EXPECT_EQ(frames([&](KitOutputDevice& d) { diagram.draw(d, false, all); }), 1);
    // Not while the font is kept, nor in print.
    EXPECT_EQ(frames([&](KitOutputDevice& d) { diagram.draw(d, true, all); }), 0);
    EXPECT_EQ(frames([&](KitOutputDevice& d) { diagram.printDraw(d, true, view.labelFont()); }), 0);
}

TEST_F(EntityRebuildTest, HitTestsAfterDeletingARelation)
{
    ModelClass* a = add("A", 0, 0);
    ModelClass* b = add("B", 400, 300);
    Relation* doomed = relate(a, b);
    relate(b, a);
    EntityDiagram diagram(&view);
    diagram.setCellSize(100, 60);
    diagram.rebuild();
    KitRecordingDevice device;
    diagram.draw(device, false, Rect16(0, 0, 2000, 2000));
    auto* edge = static_cast<GraphEdge*>(diagram.edges().at(1));
    // Makes sure that the first edge is one of doomed's before its end nodes are handed to the
    // deletion.
    ASSERT_EQ(edge->modelObject(), doomed);
    edge->setMarkValue(1);
    ASSERT_TRUE(diagram.deleteRelationWithEdge(edge->from(), edge->to(), doomed));
    // Straight on, before any rebuild.
    for (int x = 0; x < 600; x += 7)
        for (int y = 0; y < 400; y += 7) {
            // The answers do not matter here. The sweep in steps of 7 covers both boxes and the
            // space between them, so that each query runs over the graph as the deletion left it,
            // with no rebuild to tidy it.
            diagram.edgeAtB(pt(x, y));
            diagram.junctionAt(pt(x, y));
            diagram.markedConnectorEndAt(pt(x, y));
            diagram.decorationAt(pt(x, y));
        }
    diagram.draw(device, false, Rect16(0, 0, 2000, 2000));
    diagram.drawOutline(device);
    EXPECT_EQ(document.relations().count(), 1);
    EXPECT_NE(diagram.boxAt(pt(410, 310)), nullptr);
    EXPECT_EQ(diagram.boxAt(pt(250, 250)), nullptr);
}

}  // namespace
}  // namespace modelyard
