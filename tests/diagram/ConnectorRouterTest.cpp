/*
 * Tests how connectors between class boxes get their shape, in two layers. The ConnectorGeometry
 * tests hand plain rectangles and points to free functions and compare exact results; sides are
 * numbered 0 left, 1 top, 2 right, 3 bottom, and y grows downward. The RouterTest tests fill a
 * document, let EntityDiagram populate itself from it, then assign sides, route, and read back
 * junctions, labels and stored routes. That order matters: cell size before populate, populate
 * before sides, sides before routing. The last tests take boxes and relations out again and check
 * what remains.
 */
#include "EntityScene.h"
#include "diagram/ConnectorRouter.h"
#include "diagram/DiagramNode.h"
#include "diagram/DiagramView.h"
#include "diagram/EntityDiagram.h"
#include "document/ProjectDocument.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"

#include <gtest/gtest.h>

#include <vector>

namespace modelyard {
namespace {

// Narrows to the 16-bit coordinates of the geometry, so a value passed here must lie within -32768
// to 32767 to come through the cast unchanged.
Point16 pt(int x, int y)
{
    return Point16(std::int16_t(x), std::int16_t(y));
}

Rect16 rect(int l, int t, int r, int b)
{
    return Rect16(std::int16_t(l), std::int16_t(t), std::int16_t(r), std::int16_t(b));
}

// Copies just the first count points, so that comparing two vectors checks the number of bends as
// well as their positions and ignores whatever lies in the array beyond count.
std::vector<Point16> bendsOf(const RouteBends& bends)
{
    return std::vector<Point16>(bends.points, bends.points + bends.count);
}

// x and y are compared with the box's ranges separately: 250,50 lies past the right side and over
// the top, hence aboveRight. One step outside is enough, as 99,151 shows, while the corner 200,150
// still counts as inside.
TEST(ConnectorGeometry, ZoneOfAPoint)
{
    const Rect16 r = rect(100, 100, 200, 150);
    struct Case {
        int x, y;
        BoxZone zone;
    } cases[] = {
        {50, 50, BoxZone::aboveLeft},   {250, 50, BoxZone::aboveRight}, {150, 50, BoxZone::above},
        {50, 200, BoxZone::belowLeft},  {250, 200, BoxZone::belowRight}, {150, 200, BoxZone::below},
        {50, 120, BoxZone::left},       {250, 120, BoxZone::right},     {150, 120, BoxZone::inside},
        // The sides themselves belong to the box's ranges.
        {100, 100, BoxZone::inside},    {200, 150, BoxZone::inside},    {99, 151, BoxZone::belowLeft},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zoneOfPoint(r, c.x, c.y), c.zone) << c.x << "," << c.y;
}

// Each row gives the side on which the connector leaves a and the side on which it enters b. In
// the first row the vertical gap is 200 - 50 = 150 and the horizontal one 200 - 100 = 100, so the
// connector leaves at the top. In the second the vertical gap is only 200 - 150 = 50, so it leaves
// at the left and enters at the bottom.
TEST(ConnectorGeometry, SidesOfADirectConnector)
{
    struct Case {
        // The order counts: the connector runs from a to b, and swapping the two swaps leave and
        // enter in the rows tested both ways.
        Rect16 a, b;
        SidePair sides;
    } cases[] = {
        // Diagonal, v = 150 > h = 100: leave at the top, enter at the right.
        {rect(200, 200, 300, 250), rect(0, 0, 100, 50), {1, 2}},
        {rect(200, 200, 300, 250), rect(0, 100, 100, 150), {0, 3}},
        // Side by side with overlapping y ranges, both ways.
        {rect(0, 0, 100, 50), rect(200, 10, 300, 60), {2, 0}},
        {rect(200, 10, 300, 60), rect(0, 0, 100, 50), {0, 2}},
        // Above each other, both ways.
        {rect(0, 200, 100, 250), rect(20, 0, 120, 50), {1, 3}},
        {rect(20, 0, 120, 50), rect(0, 200, 100, 250), {3, 1}},
        // The same rectangle.
        {rect(0, 0, 100, 50), rect(0, 0, 100, 50), {2, 1}},
        // Level tops, x ranges within the marker: top to top.
        {rect(0, 0, 100, 50), rect(50, 0, 120, 80), {1, 1}},
        // Equal right sides always overlap in x.
        {rect(0, 0, 100, 50), rect(60, 30, 100, 60), {3, 1}},
        {rect(0, 100, 100, 150), rect(-300, 20, 100, 60), {1, 3}},
        // The other diagonals.
        {rect(200, 0, 300, 50), rect(0, 300, 100, 350), {3, 2}},
        {rect(200, 0, 300, 50), rect(0, 60, 100, 110), {0, 1}},
        {rect(0, 300, 100, 350), rect(300, 0, 400, 50), {1, 0}},
        {rect(0, 60, 100, 110), rect(300, 0, 400, 50), {2, 3}},
        {rect(0, 0, 100, 50), rect(110, 300, 210, 350), {3, 0}},
        {rect(0, 0, 100, 50), rect(300, 60, 400, 110), {2, 1}},
    };
    for (const Case& c : cases) {
        const SidePair sides = sidePairFor(c.a, c.b, 4);
        EXPECT_EQ(sides, c.sides) << c.a.getLeft() << "," << c.a.getTop() << " to " << c.b.getLeft() << ","
                                  << c.b.getTop() << ": " << sides.leave << "," << sides.enter;
    }
}

// Bends between port p on the leaving side and port q on the entering side. Opposite sides meet
// halfway: 2 to 0 turns at x = (100 + 301) / 2 = 200, and 3 to 1 at y = (30 + 131) / 2 = 80. Equal
// sides step out from p by half of w: 0 to 0 gives x = 100 - 20 = 80. A horizontal side with a
// vertical one needs a single corner, built from one coordinate of each port. A side outside 0 to
// 3 gives no bends.
TEST(ConnectorGeometry, TheRouteTable)
{
    const Point16 p = pt(100, 30);
    // Odd coordinates make the sums 401 and 161 odd, so the rounding of the halves shows in the
    // expected values.
    const Point16 q = pt(301, 131);
    const int w = 41;  // half of it is 20
    struct Case {
        int leave, enter;
        std::vector<Point16> bends;
    } cases[] = {
        {2, 2, {pt(120, 30), pt(120, 131)}}, {2, 0, {pt(200, 30), pt(200, 131)}},
        {2, 3, {pt(301, 30)}},               {2, 1, {pt(301, 30)}},
        {0, 2, {pt(200, 30), pt(200, 131)}}, {0, 0, {pt(80, 30), pt(80, 131)}},
        {0, 3, {pt(301, 30)}},               {0, 1, {pt(301, 30)}},
        {3, 2, {pt(100, 131)}},              {3, 0, {pt(100, 131)}},
        {3, 3, {pt(100, 50), pt(301, 50)}},  {3, 1, {pt(100, 80), pt(301, 80)}},
        {1, 2, {pt(100, 131)}},              {1, 0, {pt(100, 131)}},
        {1, 3, {pt(100, 80), pt(301, 80)}},  {1, 1, {pt(100, 10), pt(301, 10)}},
        {4, 1, {}},                          {1, -1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bendsOf(sidePairBends(c.leave, c.enter, p, q, w)), c.bends) << c.leave << " to " << c.enter;
    // Halves truncate toward zero.
    EXPECT_EQ(bendsOf(sidePairBends(2, 0, pt(-5, 0), pt(-10, 9), w)),
              (std::vector<Point16>{pt(-7, 0), pt(-7, 9)}));
}

// The loop leaves at the right port, start, and returns to the top port, end. Its reach is the
// depth of start below the top of the box plus the cell height, used both to the right and upward:
// in the first row 30 - 0 + 20 = 50 gives x = 100 + 50 and y = 0 - 50. In the last row 110 - 100 +
// 10 = 20 gives 320 and 80.
TEST(ConnectorGeometry, SelfLoops)
{
    struct Case {
        Point16 start, end;
        int top, cellHeight;
        std::vector<Point16> bends;
    } cases[] = {
        {pt(100, 30), pt(50, 0), 0, 20, {pt(150, 30), pt(150, -50), pt(50, -50)}},
        // A lower right port runs further out and further up.
        {pt(100, 45), pt(50, 0), 0, 20, {pt(165, 45), pt(165, -65), pt(50, -65)}},
        {pt(300, 110), pt(250, 100), 100, 10, {pt(320, 110), pt(320, 80), pt(250, 80)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bendsOf(selfLoopBends(c.start, c.end, c.top, c.cellHeight)), c.bends);
}

// farEndOrder works like a comparator for two connectors on one side of the box: -1 puts the one
// leading to the first far end earlier, 1 later, and 0 means that the side is none of the four.
// Ordering by the far ends this way keeps neighbouring connectors from crossing near the box.
TEST(ConnectorGeometry, FarEndOrder)
{
    DiagramNode box(0, nullptr);
    box.setBounds(rect(100, 100, 200, 150));
    // Makes a 20 by 20 node around the given centre, so that the table can speak of far ends as
    // points.
    auto at = [](int cx, int cy) {
        auto node = std::make_unique<DiagramNode>(0, nullptr);
        node->setBounds(rect(cx - 10, cy - 10, cx + 10, cy + 10));
        return node;
    };
    struct Case {
        int side;
        int xa, ya, xb, yb;
        // Matters when a far end is the box itself, as the loop after the table checks.
        bool leaving;
        int order;
    } cases[] = {
        // Left side, counted upward: the lower far end first.
        {0, 0, 140, 0, 110, true, -1},
        {0, 0, 110, 0, 140, true, 1},
        // Both above the box on its left side: the smaller x first; both below: the larger.
        {0, 20, 50, 60, 50, true, -1},
        {0, 60, 50, 20, 50, true, 1},
        {0, 60, 300, 20, 300, true, -1},
        {0, 20, 300, 60, 300, false, 1},
        // Right side, counted downward: the higher far end first.
        {2, 300, 110, 300, 140, true, -1},
        {2, 300, 140, 300, 110, true, 1},
        {2, 300, 50, 260, 50, true, 1},
        {2, 260, 300, 300, 300, true, 1},
        // Top side: further left first; bottom side: further right first.
        {1, 120, 0, 180, 0, true, -1},
        {1, 180, 0, 120, 0, true, 1},
        {1, 20, 50, 20, 80, true, 1},
        {3, 180, 300, 120, 300, true, -1},
        {3, 120, 300, 180, 300, true, 1},
        {3, 300, 50, 300, 80, true, -1},
        // Outside the four sides.
        {4, 0, 0, 10, 10, true, 0},
        {-1, 0, 0, 10, 10, false, 0},
    };
    for (const Case& c : cases) {
        auto fa = at(c.xa, c.ya);
        auto fb = at(c.xb, c.yb);
        EXPECT_EQ(farEndOrder(box, *fa, *fb, c.leaving, c.side), c.order)
            << "side " << c.side << " a " << c.xa << "," << c.ya << " b " << c.xb << "," << c.yb;
    }
    // The box itself as a far end (a self-loop).
    auto other = at(0, 0);
    // With the box as first far end, the leaving connector gives -1 and the entering one 1 on all
    // four sides. With the box as second, the signs turn round on sides 1 to 3 but not on side 0,
    // so swapping the arguments does not negate the result on the left side.
    for (int side = 0; side < 4; ++side) {
        EXPECT_EQ(farEndOrder(box, box, *other, true, side), -1);
        EXPECT_EQ(farEndOrder(box, box, *other, false, side), 1);
        EXPECT_EQ(farEndOrder(box, *other, box, true, side), side == 0 ? -1 : 1);
        EXPECT_EQ(farEndOrder(box, *other, box, false, side), side == 0 ? 1 : -1);
    }
}

// Here the edges themselves are compared, so the function must first find which end of each is not
// the box: toFar starts at the box, toFarAgain ends there. The nodes and edges stand alone,
// without a diagram.
TEST(ConnectorGeometry, ConnectorOrderOfSharedFarEnds)
{
    DiagramNode box(0, nullptr);
    box.setBounds(rect(100, 100, 200, 150));
    DiagramNode far(0, nullptr);
    far.setBounds(rect(0, 0, 20, 20));
    // Shares its top left corner with far but not its size or centre, so the tie has to come from
    // the corner.
    DiagramNode twin(0, nullptr);
    twin.setBounds(rect(0, 0, 40, 40));
    DiagramNode lower(0, nullptr);
    lower.setBounds(rect(0, 200, 20, 220));
    GraphEdge toFar(nullptr, &box, &far);
    GraphEdge toFarAgain(nullptr, &far, &box);
    GraphEdge toTwin(nullptr, &box, &twin);
    GraphEdge toLower(nullptr, &box, &lower);
    // The same far node, or one at the same corner: leaving goes first, entering last.
    EXPECT_EQ(connectorOrder(toFar, toFarAgain, box, 0, true), -1);
    EXPECT_EQ(connectorOrder(toFar, toFarAgain, box, 0, false), 1);
    EXPECT_EQ(connectorOrder(toTwin, toFar, box, 2, true), -1);
    EXPECT_EQ(connectorOrder(toTwin, toFar, box, 2, false), 1);
    // Else by the far ends: on the left side the lower one first.
    EXPECT_EQ(connectorOrder(toLower, toFar, box, 0, false), -1);
    EXPECT_EQ(connectorOrder(toFar, toLower, box, 0, false), 1);
}

// Holds one document and a view on it; a test adds classes and relations, then makes its own
// EntityDiagram over the view. The helpers read results through the diagram's lists, so the tests
// depend on the graph that comes out and not on how the router works inside.
class RouterTest : public ::testing::Test {
protected:
    RouterTest() { view.setDocument(&document); }

    // x and y become the top left corner of the box, whose size is the cell size in force when the
    // diagram is populated: B at 200,100 with cells of 100 by 60 covers 200,100 to 300,160.
    ModelClass* add(const char* name, int x, int y) { return addPlacedClass(document, name, x, y); }
    Relation* relate(ModelClass* first, ModelClass* second)
    {
        return addRelation(document, first, second, RelationKind::inheritance);
    }
    // Must run before populate, which is when a diagram turns stored bends into junctions. A label
    // names its segment counted from 0, so a route with two bends has segments 0 to 2. The
    // attachment is asked for with true because a relation fresh from relate has no route yet and
    // the result is used at once.
    static void storeRoute(Relation* relation, std::vector<Point16> bends, std::vector<std::pair<int, Point16>> labels)
    {
        RelationAttachment* route = relation->attachmentFor(nullptr, true);
        for (Point16 bend : bends)
            route->bendPoints().append(new RelationLinkPair(bend.getX(), bend.getY()));
        for (auto [segment, offset] : labels)
            route->decorations().append(new RelationDecorationPoint(segment, offset));
    }
    // The chain of the relation from its first box, as bend points.
    static std::vector<Point16> chainOf(EntityDiagram& diagram, Relation* relation)
    {
        std::vector<Point16> bends;
        GraphNode* node = diagram.boxOfObject(relation->firstClass());
        // The step limit ends the walk if junctions were ever linked in a ring; the longest chain
        // expected here has three bends.
        for (int steps = 0; node && steps < 10; ++steps) {
            GraphNode* next = nullptr;
            for (ItemListIter it(node->successors()); it.valid();) {
                auto* candidate = static_cast<GraphNode*>(it.advance());
                // A box ends the walk even when another relation's connector leads to it. If such
                // a box comes before the junction among the successors, the result is empty, so
                // ask about a relation whose first box has no direct connector ahead of it.
                if (candidate->kind() == GraphItemKind::box || candidate->modelObject() == relation) {
                    next = candidate;
                    break;
                }
            }
            if (!next || next->kind() == GraphItemKind::box)
                break;
            bends.push_back(pt(next->centreX(), next->centreY()));
            node = next;
        }
        return bends;
    }
    // Edges, junctions and labels of a connector all carry its relation as model object, so one
    // count serves the three lists.
    static int countNamed(ItemList& list, const ObjectBase* object)
    {
        int n = 0;
        for (ItemListIter it(list); it.valid();)
            n += static_cast<GraphItem*>(it.advance())->modelObject() == object ? 1 : 0;
        return n;
    }
    // One routing pass over boxes already made.
    static std::uint8_t route(EntityDiagram& diagram)
    {
        // Set by the router when it finds a stored route it cannot use; it stays 0 when routes are
        // merely shaped or adjusted.
        std::uint8_t changed = 0;
        // The nodes are gathered first, so that junctions made while routing do not lengthen the
        // walk in progress. Two separate loops are needed too: a connector can be routed only once
        // it has a side at both of its boxes, and the second box may come later in the list.
        std::vector<GraphNode*> nodes;
        for (ItemListIter it(diagram.nodes()); it.valid();)
            nodes.push_back(static_cast<GraphNode*>(it.advance()));
        for (GraphNode* node : nodes)
            diagram.assignBoxSides(node);
        for (GraphNode* node : nodes)
            diagram.routeBoxConnectors(node, changed);
        return changed;
    }

    // Declared ahead of the view, which holds on to its address: members are destroyed in reverse
    // order, so the document outlives the view.
    ProjectDocument document;
    DiagramView view;
};

// Populate alone, without routing, for four relations between the same two boxes. Two stored
// routes with two bends each give four junctions and three edges apiece; the direct and the
// flagged relation give one edge each, which makes 6 nodes and 8 edges.
TEST_F(RouterTest, ConnectorsFromStoredRoutes)
{
    ModelClass* a = add("A", 0, 0);
    ModelClass* b = add("B", 400, 0);
    Relation* direct = relate(a, b);
    Relation* stored = relate(b, a);
    Relation* flagged = relate(a, b);
    Relation* unlabelled = relate(b, a);
    storeRoute(stored, {pt(450, 200), pt(50, 200)}, {{2, pt(7, -3)}, {3, pt(1, 1)}});
    storeRoute(flagged, {pt(50, 300)}, {});
    // A flagged route is passed over: its bend yields no junction and the relation is drawn as a
    // direct connector.
    flagged->attachmentFor(nullptr, false)->setFlag(true);
    storeRoute(unlabelled, {pt(450, 100), pt(50, 100)}, {{3, pt(1, 1)}});

    EntityDiagram diagram(&view);
    diagram.setCellSize(100, 60);
    diagram.populate();
    ASSERT_EQ(diagram.nodes().count(), 2 + 2 + 2);
    EXPECT_EQ(countNamed(diagram.edges(), direct), 1);
    EXPECT_EQ(countNamed(diagram.edges(), flagged), 1);
    EXPECT_EQ(countNamed(diagram.edges(), stored), 3);
    EXPECT_EQ(countNamed(diagram.nodes(), stored), 2);
    EXPECT_EQ(chainOf(diagram, stored), (std::vector<Point16>{pt(450, 200), pt(50, 200)}));
    // The label of segment 2 sits on the last edge; segment 3 lies past the end.
    ASSERT_EQ(countNamed(diagram.decorations(), stored), 1);
    auto* label = static_cast<DecorationItem*>(diagram.decorationOfObject(stored));
    // Segment 2 is the third edge, from the junction at 50,200 to box a.
    EXPECT_EQ(label->edge()->to(), diagram.boxOfObject(a));
    EXPECT_EQ(label->offsetX(), 7);
    EXPECT_EQ(label->offsetY(), -3);
    // No side list is filled yet, and only the connector without a label waits for one.
    EXPECT_EQ(diagram.boxOfObject(a)->side(0).count() + diagram.boxOfObject(a)->side(2).count(), 0);
    EXPECT_EQ(diagram.pendingLabelRelations().count(), 1);
    EXPECT_TRUE(diagram.pendingLabelRelations().find(unlabelled));
    // Each junction's square has the marker size as half side.
    auto* junction = static_cast<GraphNode*>(diagram.nodes().at(3));
    // Lists count from 1 and the boxes take the first two places, so item 3 is the junction at
    // 450,200; the marker size here is 10.
    EXPECT_EQ(junction->bounds(), rect(440, 190, 460, 210));
    // With no box to start from nothing is added, and the edge count stays at 1 + 1 + 3 + 3.
    EXPECT_EQ(diagram.addConnector(nullptr, diagram.boxOfObject(a), direct), 0);
    EXPECT_EQ(diagram.edges().count(), 8);
}

// Fills the side lists by hand to force a route from right to left, then lets a full pass choose
// for itself. The ports are 100,30 and 200,130, so the Z turns at x = 150 and its edges measure
// 50, 100 and 50.
TEST_F(RouterTest, RoutesAndTheirLabels)
{
    ModelClass* a = add("A", 0, 0);
    ModelClass* b = add("B", 200, 100);
    Relation* relation = relate(a, b);
    EntityDiagram diagram(&view);
    diagram.setCellSize(100, 60);
    diagram.populate();
    DiagramNode* boxA = diagram.boxOfObject(a);
    DiagramNode* boxB = diagram.boxOfObject(b);
    ASSERT_EQ(boxB->bounds(), rect(200, 100, 300, 160));
    auto* edge = static_cast<GraphEdge*>(diagram.edges().at(1));

    // From A's right to B's left: a Z whose middle edge is the longest.
    boxA->side(2).append(edge);
    boxB->side(0).append(edge);
    GraphEdge* longest = diagram.routeEdge(boxA, boxB, edge);
    EXPECT_EQ(chainOf(diagram, relation), (std::vector<Point16>{pt(150, 30), pt(150, 130)}));
    ASSERT_EQ(diagram.edges().count(), 3);
    EXPECT_EQ(longest, diagram.edges().at(2));
    auto* label = static_cast<DecorationItem*>(diagram.decorationOfObject(relation));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->edge(), longest);
    // Offsets count from the start of the edge: 0,50 from 150,30 is 150,80, the middle of the
    // vertical edge.
    EXPECT_EQ(std::pair(label->offsetX(), label->offsetY()), std::pair(0, 50));
    // After the split each box lists the edge that touches it: the first edge at A, the last one
    // at B. Side lookups later on rely on this.
    EXPECT_EQ(boxA->sideOfConnector(static_cast<GraphEdge*>(diagram.edges().at(1))), 2);
    EXPECT_EQ(boxB->sideOfConnector(static_cast<GraphEdge*>(diagram.edges().at(3))), 0);

    // A full pass chooses A's bottom and B's left: one bend.
    diagram.clearPresentation();
    diagram.populate();
    EXPECT_EQ(route(diagram), 0);
    EXPECT_EQ(chainOf(diagram, relation), (std::vector<Point16>{pt(50, 130)}));
}

// Ports 100,30 and 200,40 give edges of 50, 10 and 50. The first of the two longest gets the
// label, at half its length, 25. An empty list of edges has no longest one and yields null.
TEST_F(RouterTest, EqualSegmentsLabelTheEarlierOne)
{
    ModelClass* a = add("A", 0, 0);
    ModelClass* b = add("B", 200, 10);
    Relation* relation = relate(a, b);
    EntityDiagram diagram(&view);
    diagram.setCellSize(100, 60);
    diagram.populate();
    EXPECT_EQ(route(diagram), 0);
    EXPECT_EQ(chainOf(diagram, relation), (std::vector<Point16>{pt(150, 30), pt(150, 40)}));
    auto* label = static_cast<DecorationItem*>(diagram.decorationOfObject(relation));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->edge(), diagram.edges().at(1));
    EXPECT_EQ(std::pair(label->offsetX(), label->offsetY()), std::pair(25, 0));

    ItemList none;
    EXPECT_EQ(diagram.labelLongestSegment(none, relation), nullptr);
}

TEST_F(RouterTest, SelfLoop)
{
    ModelClass* a = add("A", 0, 0);
    Relation* relation = relate(a, a);
    EntityDiagram diagram(&view);
    diagram.setCellSize(100, 60);
    diagram.populate();
    // The box keeps the 100 by 60 it was populated with, while the loop takes the new cell height:
    // 30 + 20 = 50 to the right of 100 and above 0. With the old height the reach would be 90.
    diagram.setCellSize(40, 20);
    EXPECT_EQ(route(diagram), 0);
    EXPECT_EQ(chainOf(diagram, relation), (std::vector<Point16>{pt(150, 30), pt(150, -50), pt(50, -50)}));
    DiagramNode* box = diagram.boxOfObject(a);
    // One edge of the loop leaves at the right and another enters at the top, so each of these
    // sides lists one edge.
    EXPECT_EQ(box->side(2).count(), 1);
    EXPECT_EQ(box->side(1).count(), 1);
}

// The stored bend at 250,20 is 10 above A's right port at 100,30 but already over B's top port at
// 250,100, so only its y changes. The new position must reach the document as well, or the next
// populate would bring back the old one.
TEST_F(RouterTest, JunctionsOfStoredRoutesFollowTheirPorts)
{
    ModelClass* a = add("A", 0, 0);
    ModelClass* b = add("B", 200, 100);
    Relation* relation = relate(a, b);
    storeRoute(relation, {pt(250, 20)}, {{0, pt(0, 0)}});
    EntityDiagram diagram(&view);
    diagram.setCellSize(100, 60);
    diagram.populate();
    EXPECT_EQ(route(diagram), 0);
    // Moved level with A's right port and over B's top port; the stored bend follows.
    EXPECT_EQ(chainOf(diagram, relation), (std::vector<Point16>{pt(250, 30)}));
    auto* bend = static_cast<RelationLinkPair*>(relation->attachmentFor(nullptr, false)->bendPoints().at(1));
    EXPECT_EQ(std::pair(bend->x, bend->y), std::pair(250, 30));
    EXPECT_FALSE(relation->attachmentFor(nullptr, false)->isInvalid());
}

TEST_F(RouterTest, ABadJunctionFlagsOnlyAStoredRoute)
{
    ModelClass* a = add("A", 0, 0);
    ModelClass* b = add("B", 200, 100);
    Relation* relation = relate(a, b);
    // This bend lies in the middle of A, which covers 0,0 to 100,60, so no side of A can lead to
    // it.
    storeRoute(relation, {pt(50, 30)}, {});
    EntityDiagram diagram(&view);
    diagram.setCellSize(100, 60);
    diagram.populate();
    EXPECT_EQ(route(diagram), 1);
    EXPECT_TRUE(relation->attachmentFor(nullptr, false)->isInvalid());
    // Built anew next pass, as a direct connector that the router shapes.
    diagram.clearPresentation();
    diagram.populate();
    EXPECT_EQ(route(diagram), 0);
    EXPECT_EQ(chainOf(diagram, relation), (std::vector<Point16>{pt(50, 130)}));

    // A fresh chain whose junction lies on the line of its side stays as it is.
    Relation* fresh = relate(b, a);
    diagram.clearPresentation();
    diagram.populate();
    DiagramNode* boxB = diagram.boxOfObject(b);
    // The chain is made by hand because this relation has no stored route. The direct connector
    // from populate goes first, or the relation would be drawn twice. The junction sits exactly on
    // B's left port, 200,130, and must neither move nor raise the flag.
    auto* junction = new JunctionNode(fresh);
    diagram.addNode(junction);
    junction->setCentred(200, 130, diagram.markerSize());
    ASSERT_TRUE(diagram.removeConnectorEdge(boxB, diagram.boxOfObject(a), fresh));
    diagram.addEdgeLeaving(boxB, junction, fresh, 0);
    diagram.addEdgeEntering(junction, diagram.boxOfObject(a), fresh, 2);
    std::uint8_t changed = 0;
    diagram.routeBoxConnectors(boxB, changed);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(std::pair(junction->centreX(), junction->centreY()), std::pair(200, 130));
}

// The box covers 100,100 to 200,160 and the corner at 50,250 lies below and to the left, so the
// bottom and the left side are both possible. The direction of the following segment decides,
// since the first one has to run across it to make a proper turn.
TEST_F(RouterTest, LeaveSideAtACorner)
{
    ModelClass* a = add("A", 100, 100);
    Relation* relation = relate(a, a);
    EntityDiagram diagram(&view);
    diagram.setCellSize(100, 60);
    diagram.populate();
    DiagramNode* box = diagram.boxOfObject(a);
    diagram.removeConnectorEdge(box, box, relation);
    auto* corner = new JunctionNode(relation);
    auto* next = new JunctionNode(relation);
    diagram.addNode(corner);
    diagram.addNode(next);
    corner->setCentred(50, 250, 4);
    // Joins the nodes without naming a side, so the box has none for this edge until
    // assignLeaveSide gives it one.
    GraphEdge* edge = diagram.addPlainEdge(box, corner, relation);
    diagram.addPlainEdge(corner, next, relation);
    // The next segment horizontal: leave at the bottom; vertical: at the left.
    next->setCentred(0, 250, 4);
    diagram.assignLeaveSide(box, corner, edge);
    EXPECT_EQ(box->sideOfConnector(edge), 3);
    next->setCentred(50, 400, 4);
    diagram.assignLeaveSide(box, corner, edge);
    EXPECT_EQ(box->sideOfConnector(edge), 0);
    // Assigning again moves the edge; left in its old list it would count on two sides.
    EXPECT_EQ(box->side(3).count(), 0);
}

// Sides are assigned first so that the neighbours' side lists name the hub's edges. Removing the
// hub must clear them there and among successors and predecessors, while the document keeps its
// three relations.
TEST_F(RouterTest, RemovingABoxKeepsTheRelations)
{
    ModelClass* hub = add("Hub", 0, 0);
    ModelClass* east = add("East", 300, 0);
    ModelClass* south = add("South", 0, 300);
    relate(hub, east);
    relate(south, hub);
    relate(hub, south);
    EntityDiagram diagram(&view);
    diagram.setCellSize(100, 60);
    diagram.populate();
    std::vector<GraphNode*> boxes;
    for (ItemListIter it(diagram.nodes()); it.valid();)
        boxes.push_back(static_cast<GraphNode*>(it.advance()));
    for (GraphNode* node : boxes)
        diagram.assignBoxSides(node);
    DiagramNode* box = diagram.boxOfObject(hub);
    ASSERT_TRUE(diagram.removeNode(box));
    // A removed node no longer belongs to the diagram, so the caller deletes it.
    delete box;
    EXPECT_EQ(diagram.edges().count(), 0);
    EXPECT_EQ(document.relations().count(), 3);
    for (ModelClass* other : {east, south}) {
        DiagramNode* node = diagram.boxOfObject(other);
        for (int side = 0; side < 4; ++side)
            EXPECT_EQ(node->side(side).count(), 0);
        EXPECT_EQ(node->successors().count() + node->predecessors().count(), 0);
    }
    EXPECT_FALSE(diagram.removeNode(nullptr));
}

// The doomed relation and its opposite point at each other, and deleting one takes both out of the
// document: 3 relations become 1. Afterwards neither the diagram's lists nor its hit tests may
// still reach them.
TEST_F(RouterTest, DeletingARelationLeavesNothingNamingIt)
{
    ModelClass* a = add("A", 0, 0);
    ModelClass* b = add("B", 400, 0);
    Relation* kept = relate(a, b);
    Relation* doomed = relate(b, a);
    auto* opposite = new Relation(a, b, RelationKind::inheritance, nullptr);
    doomed->setOppositeRelation(opposite);
    opposite->setOppositeRelation(doomed);
    document.appendRelation(opposite);
    storeRoute(doomed, {pt(450, 200), pt(50, 200)}, {{1, pt(0, 0)}});
    EntityDiagram diagram(&view);
    diagram.setCellSize(100, 60);
    diagram.populate();
    EXPECT_EQ(route(diagram), 0);
    // Counted before the deletion, as the figure that must hold right after it and again after a
    // rebuild.
    const int keptEdges = countNamed(diagram.edges(), kept);
    DiagramNode* boxB = diagram.boxOfObject(b);
    GraphNode* firstJunction = nullptr;
    // The doomed relation runs from B to A and the others from A to B, so a junction that follows
    // B belongs to the doomed one.
    for (ItemListIter it(boxB->successors()); it.valid();) {
        auto* node = static_cast<GraphNode*>(it.advance());
        if (node->kind() == GraphItemKind::junction)
            firstJunction = node;
    }
    ASSERT_NE(firstJunction, nullptr);
    // Without a relation nothing is deleted, so the same edge can still be used in the next call.
    EXPECT_FALSE(diagram.deleteRelationWithEdge(boxB, firstJunction, nullptr));
    ASSERT_TRUE(diagram.deleteRelationWithEdge(boxB, firstJunction, doomed));
    EXPECT_EQ(document.relations().count(), 1);
    EXPECT_EQ(diagram.edges().count(), keptEdges);
    EXPECT_EQ(diagram.nodes().count(), 2 + countNamed(diagram.nodes(), kept));
    for (ItemListIter it(diagram.edges()); it.valid();)
        EXPECT_EQ(static_cast<GraphItem*>(it.advance())->modelObject(), kept);
    for (ItemListIter it(diagram.decorations()); it.valid();)
        EXPECT_EQ(static_cast<GraphItem*>(it.advance())->modelObject(), kept);
    // Hit tests and another pass run at once.
    EXPECT_EQ(diagram.nodeAt(pt(450, 200)), nullptr);
    EXPECT_EQ(diagram.edgeAtB(pt(450, 200)), nullptr);
    diagram.clearPresentation();
    diagram.populate();
    EXPECT_EQ(route(diagram), 0);
    EXPECT_EQ(countNamed(diagram.edges(), kept), keptEdges);
}

}  // namespace
}  // namespace modelyard
