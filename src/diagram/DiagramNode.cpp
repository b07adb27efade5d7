/*
 * Works out where the edges meeting a box touch its four sides, what rectangles their connectors
 * and end markers fill, and which marker a point hits. It all rests on an edge's place in its side
 * list: positionOn gives it 1-based, portPoint takes it 0-based with the list's count, and the
 * rectangles are built on the resulting point. No port is stored, so a change to a side list moves
 * that side's ports at the next call.
 */
#include "diagram/DiagramNode.h"

namespace modelyard {

void portPoint(const GraphItem& item, Point16& point, std::int32_t k, std::int32_t n, std::int32_t side)
{
    const int l = item.left();
    const int t = item.top();
    const int w = item.width();
    const int h = item.height();
    const int length = side == 0 || side == 2 ? h : w;
    // Kept in single precision, as the port positions always were.
    const float step = float(double(length) / double(n + 1));
    // Dividing by n + 1 keeps the ports off the corners: on a left side of height 100 with 3 edges
    // the step is 25, so k = 0 lands at top + 75 and k = 2 at top + 25.
    const float offset = float(k + 1) * step;
    switch (side) {
    case 0: point.set(std::int16_t(l), std::int16_t(float(t + h) - offset)); break;
    case 1: point.set(std::int16_t(float(l) + offset), std::int16_t(t)); break;
    case 2: point.set(std::int16_t(l + w), std::int16_t(float(t) + offset)); break;
    case 3: point.set(std::int16_t(float(l + w) - offset), std::int16_t(t + h)); break;
    default: break;
    }
}

DiagramNode::~DiagramNode()
{
    for (ItemList& list : sides_)
        list.detachAll();
}

void DiagramNode::removeConnector(GraphEdge* edge, DiagramNode* other)
{
    for (ItemList& list : sides_) {
        if (list.find(edge)) {
            // The call on the other box passes null, which ends the recursion after one step. Only
            // one side is cleared per call, so an edge held on two sides of this box needs the box
            // itself as other.
            list.detachCurrent();
            if (other)
                other->removeConnector(edge, nullptr);
            return;
        }
    }
}

// 1-based, 0 when absent.
std::int32_t DiagramNode::positionOn(std::int32_t side, const GraphEdge* edge)
{
    // Side is not checked here; callers must keep it within 0 to 3.
    return sides_[side].indexOf(edge);
}

void DiagramNode::locateConnector(const GraphEdge* edge, Point16& point, std::int32_t& sideOut)
{
    for (std::int32_t side = 0; side < 4; ++side) {
        if (std::int32_t position = positionOn(side, edge)) {
            portPoint(*this, point, position - 1, sides_[side].count(), side);
            sideOut = side;
            return;
        }
    }
}

void DiagramNode::locateConnectorOnSide(const GraphEdge* edge, Point16& point, std::int32_t& sideOut,
                                        std::int32_t side)
{
    if (side < 0 || side > 3)
        return;
    if (std::int32_t position = positionOn(side, edge)) {
        portPoint(*this, point, position - 1, sides_[side].count(), side);
        sideOut = side;
    }
}

bool DiagramNode::sideHasConnector(std::int32_t side, const GraphEdge* edge)
{
    return side >= 0 && side <= 3 && positionOn(side, edge) > 0;
}

std::int32_t DiagramNode::sideOfConnector(const GraphEdge* edge)
{
    for (std::int32_t side = 0; side < 4; ++side)
        if (positionOn(side, edge) > 0)
            return side;
    return 1;
}

void DiagramNode::connectorPoint(Point16& point, const GraphEdge* edge)
{
    connectorPointOnSide(point, edge, sideOfConnector(edge));
}

void DiagramNode::connectorPointOnSide(Point16& point, const GraphEdge* edge, std::int32_t side)
{
    if (side < 0 || side > 3)
        return;
    // An edge that is not on this side has position 0, so k is -1 and the offset 0: the point is
    // the corner where the side starts, top-left for side 1.
    portPoint(*this, point, positionOn(side, edge) - 1, sides_[side].count(), side);
}

void DiagramNode::connectorRect(Rect16& rect, const GraphEdge* edge, std::int32_t side, std::int32_t size)
{
    Point16 p;
    connectorPointOnSide(p, edge, side);
    const int x = p.getX();
    const int y = p.getY();
    const int s = size;
    // For size 10 and a left port at (50, 20) the result is (40, 15, 50, 25). An odd size spans
    // one less along the side, as 7 / 2 gives 3.
    const int h = size / 2;
    auto set = [&rect](int l, int t, int r, int b) {
        rect.set(std::int16_t(l), std::int16_t(t), std::int16_t(r), std::int16_t(b));
    };
    switch (side) {
    case 0: set(x - s, y - h, x, y + h); break;
    case 1: set(x - h, y - s, x + h, y); break;
    case 2: set(x, y - h, x + s, y + h); break;
    case 3: set(x - h, y, x + h, y + s); break;
    default: rect = Rect16(); break;
    }
}

void DiagramNode::endMarkerRect(std::int32_t side, Rect16& rect, Point16 point, std::int32_t markerSize)
{
    const int x = point.getX();
    const int y = point.getY();
    const int m = markerSize;
    auto set = [&rect](int l, int t, int r, int b) {
        rect.set(std::int16_t(l), std::int16_t(t), std::int16_t(r), std::int16_t(b));
    };
    switch (side) {
    case 0: set(x - m, y - m, x, y + m); break;
    case 1: set(x - m, y - m, x + m, y); break;
    case 2: set(x, y - m, x + m, y + m); break;
    default: set(x - m, y, x + m, y + m); break;
    }
}

GraphEdge* DiagramNode::endMarkerAt(std::int32_t markerSize, Point16 point, std::int32_t& end, Rect16& rect)
{
    for (std::int32_t side = 0; side < 4; ++side) {
        std::int32_t k = 0;
        // k advances in the loop header so that skipped, unmarked edges still count; ports are
        // spaced over the whole list.
        for (ItemListIter it(sides_[side]); it.valid(); ++k) {
            auto* edge = static_cast<GraphEdge*>(it.advance());
            if (!edge->isMarked())
                continue;
            Point16 port;
            portPoint(*this, port, k, sides_[side].count(), side);
            Rect16 marker;
            endMarkerRect(side, marker, port, markerSize);
            if (!marker.contains(point))
                continue;
            // Both ends of a loop are at this box, so the side decides: top means the end, any
            // other side the start.
            if (edge->from() == edge->to())
                end = side == 1 ? 1 : 0;
            else
                end = edge->from() == this ? 0 : 1;
            rect = marker;
            return edge;
        }
    }
    return nullptr;
}

}  // namespace modelyard
