/*
 * Checks how a diagram box places the ends of its edges along its four sides and finds the markers
 * drawn there. A helper builds a graph with the box under test and a second box as the far end,
 * then puts edges on a chosen side by hand. Sides are numbered 0 left, 1 top, 2 right and 3
 * bottom. A port depends on how many edges share its side, so the edges are attached before ports
 * are read.
 */
#include "diagram/DiagramNode.h"

#include <gtest/gtest.h>

#include <vector>

namespace modelyard {
namespace {

struct Box {
    DiagramGraph graph;
    DiagramNode* box;
    DiagramNode* other;
    std::vector<GraphEdge*> edges;

    Box(Rect16 bounds)
    {
        box = new DiagramNode(0, nullptr);
        other = new DiagramNode(0, nullptr);
        box->setBounds(bounds);
        graph.addNode(box);
        graph.addNode(other);
    }
    // addEdge puts the new edge last in the graph's list, and positions start at 1, so the count
    // is its position. The edge is then put on a side of box only; the far box's sides stay as
    // they were.
    GraphEdge* attach(std::int32_t side, bool leaving = true, bool marked = false)
    {
        graph.addEdge(leaving ? box : other, leaving ? other : box);
        auto* edge = static_cast<GraphEdge*>(graph.edges().at(graph.edges().count()));
        edge->setMarkValue(marked ? 1 : 0);
        box->side(side).append(edge);
        edges.push_back(edge);
        return edge;
    }
    Point16 port(std::size_t index)
    {
        Point16 point;
        box->connectorPoint(point, edges[index]);
        return point;
    }
};

TEST(DiagramNode, PortsAreSpreadAlongEachSide)
{
    struct Case {
        Rect16 bounds;
        std::int32_t side;
        std::vector<Point16> ports;
    };
    // A side is divided by the number of its edges plus one, rounding down: three edges on a width
    // of 100 stand 25 apart, and two on a height of 10 stand at 3 and 6. The order runs clockwise,
    // so the bottom goes from right to left and the left side upwards.
    const Case cases[] = {
        {Rect16(0, 0, 100, 60), 0, {Point16(0, 30)}},
        {Rect16(10, 0, 110, 40), 1, {Point16(35, 0), Point16(60, 0), Point16(85, 0)}},
        {Rect16(10, 0, 110, 40), 3, {Point16(85, 40), Point16(60, 40), Point16(35, 40)}},
        {Rect16(0, 0, 50, 10), 2, {Point16(50, 3), Point16(50, 6)}},
        {Rect16(0, 0, 50, 90), 0, {Point16(0, 60), Point16(0, 30)}},
    };
    for (const Case& c : cases) {
        Box b(c.bounds);
        for (std::size_t k = 0; k < c.ports.size(); ++k)
            b.attach(c.side);
        for (std::size_t k = 0; k < c.ports.size(); ++k) {
            EXPECT_EQ(b.port(k), c.ports[k]) << "side " << c.side << " port " << k;
            Point16 located;
            std::int32_t side = -1;
            b.box->locateConnector(b.edges[k], located, side);
            EXPECT_EQ(located, c.ports[k]);
            EXPECT_EQ(side, c.side);
        }
    }
}

TEST(DiagramNode, AnEdgeOnNoSideSitsAtTheTopLeft)
{
    Box b(Rect16(10, 20, 110, 60));
    b.attach(2);
    GraphEdge* loose = b.edges[0];
    b.box->removeConnector(loose, nullptr);
    // Side 1 is also the answer for an edge on no side, so this result alone does not prove that
    // the edge is attached.
    EXPECT_EQ(b.box->sideOfConnector(loose), 1);
    EXPECT_EQ(b.port(0), Point16(10, 20));
    // The start values show that locateConnector writes neither output when it does not find the
    // edge.
    Point16 untouched(7, 7);
    std::int32_t side = 9;
    b.box->locateConnector(loose, untouched, side);
    EXPECT_EQ(untouched, Point16(7, 7));
    EXPECT_EQ(side, 9);
}

TEST(DiagramNode, PortAndMarkerRectanglesLieOutsideTheSide)
{
    Box b(Rect16(0, 0, 100, 60));
    GraphEdge* left = b.attach(0);
    Rect16 rect;
    // The port is at (0, 30). The square of 8 reaches its full size outwards and half of it, 4, to
    // either side of the port.
    b.box->connectorRect(rect, left, 0, 8);
    EXPECT_EQ(rect, Rect16(-8, 26, 0, 34));
    b.box->connectorRect(rect, left, 7, 8);
    EXPECT_TRUE(rect.isEmpty());

    const Point16 p(50, 40);
    struct Case {
        std::int32_t side;
        Rect16 rect;
    } cases[] = {{0, Rect16(46, 36, 50, 44)}, {1, Rect16(46, 36, 54, 40)}, {2, Rect16(50, 36, 54, 44)},
                 {3, Rect16(46, 40, 54, 44)}, {9, Rect16(46, 40, 54, 44)}};
    // The marker reaches 4 outwards from the point and 4 both ways along the side. A side number
    // outside 0 to 3 is treated as the bottom.
    for (const Case& c : cases) {
        DiagramNode::endMarkerRect(c.side, rect, p, 4);
        EXPECT_EQ(rect, c.rect) << c.side;
    }
}

TEST(DiagramNode, EndMarkerHitsOnlyMarkedEdgesButCountsAll)
{
    Box b(Rect16(0, 0, 100, 60));
    b.attach(1, true, false);              // port x 33, not marked
    GraphEdge* marked = b.attach(1, false, true);  // port x 66
    std::int32_t end = -1;
    Rect16 rect;
    EXPECT_EQ(b.box->endMarkerAt(4, Point16(33, -2), end, rect), nullptr);
    // The unmarked edge still takes its share of the side, so the marked port is at 66 and not at
    // the middle, 50. End 1 means that the edge arrives at this box.
    EXPECT_EQ(b.box->endMarkerAt(4, Point16(66, -2), end, rect), marked);
    EXPECT_EQ(end, 1);
    EXPECT_EQ(rect, Rect16(62, -4, 70, 0));
}

TEST(DiagramNode, ASelfLoopTellsItsEndBySide)
{
    Box b(Rect16(0, 0, 100, 60));
    b.graph.addEdge(b.box, b.box);
    auto* loop = static_cast<GraphEdge*>(b.graph.edges().at(1));
    loop->setMarkValue(1);
    // Both ends of the loop are the same box, so the node cannot tell them apart. The side does:
    // the marker on top reports end 1, the one on the right end 0.
    b.box->side(2).append(loop);
    b.box->side(1).append(loop);
    std::int32_t end = -1;
    Rect16 rect;
    EXPECT_EQ(b.box->endMarkerAt(4, Point16(50, -1), end, rect), loop);
    EXPECT_EQ(end, 1);
    EXPECT_EQ(b.box->endMarkerAt(4, Point16(102, 30), end, rect), loop);
    EXPECT_EQ(end, 0);
}

TEST(DiagramNode, RemoveConnectorTakesTheEdgeFromBothBoxes)
{
    Box b(Rect16(0, 0, 100, 60));
    GraphEdge* edge = b.attach(3);
    b.other->side(0).append(edge);
    b.box->removeConnector(edge, b.other);
    EXPECT_FALSE(b.box->sideHasConnector(3, edge));
    EXPECT_FALSE(b.other->sideHasConnector(0, edge));
    b.box->removeConnector(edge, b.other);  // attached to neither: nothing happens
    // Detaching from the sides leaves the edge in the graph.
    EXPECT_EQ(b.graph.edges().count(), 1);
}

}  // namespace
}  // namespace modelyard
