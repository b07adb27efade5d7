/*
 * Works out connector geometry without keeping any state. The sides of a box are numbered 0 left,
 * 1 top, 2 right and 3 bottom, and y grows downward. One group of functions picks the sides a
 * connector uses, another turns ports on those sides into bend points, and the last orders
 * connectors that share a side.
 */
#include "diagram/ConnectorRouter.h"

#include "diagram/DiagramGraph.h"

#include <algorithm>

namespace modelyard {

BoxZone zoneOfPoint(const Rect16& rect, int x, int y)
{
    // Points on an edge count as within the range. For a box from (10, 10) to (20, 20), the point
    // (25, 5) gives 1 + 0, aboveRight, and (20, 15) gives 2 + 8, inside.
    const int xPart = x < rect.getLeft() ? 0 : x > rect.getRight() ? 1 : 2;
    const int yPart = y < rect.getTop() ? 0 : y > rect.getBottom() ? 4 : 8;
    return BoxZone(xPart + yPart);
}

std::int32_t sideForZone(BoxZone zone, bool vertical)
{
    switch (zone) {
    case BoxZone::aboveLeft: return vertical ? 1 : 0;
    case BoxZone::aboveRight: return vertical ? 1 : 2;
    case BoxZone::above: return 1;
    case BoxZone::belowLeft: return vertical ? 3 : 0;
    case BoxZone::belowRight: return vertical ? 3 : 2;
    case BoxZone::below: return 3;
    case BoxZone::left: return 0;
    case BoxZone::right: return 2;
    case BoxZone::inside: return 3;
    }
    return 3;
}

namespace {

// Inclusive ranges, as rectangles meet.
bool rangesMeet(int lowA, int highA, int lowB, int highB)
{
    return lowA <= highA && lowB <= highB && std::max(lowA, lowB) <= std::min(highA, highB);
}

}  // namespace

SidePair sidePairFor(const Rect16& a, const Rect16& b, std::int32_t m)
{
    const int dx = a.getRight() - b.getRight();
    const int dy = a.getTop() - b.getTop();
    // Only a is widened by m. The y ranges are compared only when the x ranges miss each other, so
    // at most one of the two flags is true.
    const bool xOverlap = rangesMeet(a.getLeft() - m, a.getRight() + m, b.getLeft(), b.getRight());
    const bool yOverlap = !xOverlap && rangesMeet(a.getTop() - m, a.getBottom() + m, b.getTop(), b.getBottom());
    if (dx == 0 && dy == 0)
        return {2, 1};
    if (yOverlap && dx < 0)
        return {2, 0};
    if (yOverlap && dx > 0)
        return {0, 2};
    if (xOverlap && dy > 0)
        return {1, 3};
    if (xOverlap && dy < 0)
        return {3, 1};
    if (xOverlap)
        return {1, 1};
    if (yOverlap)
        return {2, 2};
    // With a to the right of and below b, the wider gap decides: 10 units of height and 40 of
    // width between them give {0, 3}, out at the left of a and in at the bottom of b.
    if (dx > 0 && dy > 0) {
        const int v = a.getTop() - b.getBottom();
        const int h = a.getLeft() - b.getRight();
        return v > h ? SidePair{1, 2} : SidePair{0, 3};
    }
    // Here a lies above b, so v is the vertical gap negated: h = 10 and v = -30 give -10 > -30,
    // hence {3, 2}.
    if (dx > 0) {
        const int v = a.getBottom() - b.getTop();
        const int h = a.getLeft() - b.getRight();
        return -h > v ? SidePair{3, 2} : SidePair{0, 1};
    }
    if (dy > 0) {
        const int v = a.getBottom() - b.getTop();
        const int h = a.getRight() - b.getLeft();
        return -v < h ? SidePair{1, 0} : SidePair{2, 3};
    }
    // dx < 0 and dy < 0: a zero difference always comes with an overlap above.
    const int v = a.getTop() - b.getBottom();
    const int h = a.getRight() - b.getLeft();
    return v < h ? SidePair{3, 0} : SidePair{2, 1};
}

namespace {

Point16 at(int x, int y)
{
    return Point16(std::int16_t(x), std::int16_t(y));
}

}  // namespace

RouteBends sidePairBends(std::int32_t leave, std::int32_t enter, Point16 p, Point16 q, std::int32_t cellWidth)
{
    const int px = p.getX(), py = p.getY(), qx = q.getX(), qy = q.getY();
    const int half = cellWidth / 2;
    RouteBends bends;
    auto two = [&bends](Point16 first, Point16 second) {
        bends.count = 2;
        bends.points[0] = first;
        bends.points[1] = second;
    };
    auto one = [&bends](Point16 only) {
        bends.count = 1;
        bends.points[0] = only;
    };
    if (leave < 0 || leave > 3 || enter < 0 || enter > 3)
        return bends;
    const bool leaveAcross = leave == 0 || leave == 2;
    const bool enterAcross = enter == 0 || enter == 2;
    if (leaveAcross && !enterAcross)
        one(at(qx, py));
    else if (!leaveAcross && enterAcross)
        one(at(px, qy));
    else if (leaveAcross && leave != enter)
        two(at((px + qx) / 2, py), at((px + qx) / 2, qy));
    else if (leaveAcross) {
        // The reach is measured from p alone: with p (100, 20), q (100, 80) and a cell width of
        // 40, side 2 bends at (120, 20) and (120, 80).
        const int x = leave == 2 ? px + half : px - half;
        two(at(x, py), at(x, qy));
    } else if (leave != enter)
        two(at(px, (py + qy) / 2), at(qx, (py + qy) / 2));
    else {
        // The U of the top and bottom sides also reaches half a cell width out.
        const int y = leave == 3 ? py + half : py - half;
        two(at(px, y), at(qx, y));
    }
    return bends;
}

RouteBends selfLoopBends(Point16 p, Point16 q, std::int32_t boxTop, std::int32_t cellHeight)
{
    // With boxTop 100, cellHeight 20, p (200, 130) and q (150, 100), d is 30 and the loop bends at
    // (250, 130), (250, 50) and (150, 50).
    const int d = p.getY() - boxTop;
    const int x = p.getX() + cellHeight + d;
    const int y = boxTop - cellHeight - d;
    RouteBends bends;
    bends.count = 3;
    bends.points[0] = at(x, p.getY());
    bends.points[1] = at(x, y);
    bends.points[2] = at(q.getX(), y);
    return bends;
}

namespace {

int centreOf(int low, int extent)
{
    return low + extent / 2;
}

}  // namespace

std::int32_t farEndOrder(const GraphItem& box, const GraphItem& fa, const GraphItem& fb, bool leaving,
                         std::int32_t side)
{
    if (side < 0 || side > 3)
        return 0;
    const int xa = centreOf(fa.left(), fa.width()), ya = centreOf(fa.top(), fa.height());
    const int xb = centreOf(fb.left(), fb.width()), yb = centreOf(fb.top(), fb.height());
    auto horizontal = [&box](int x) { return x < box.left() ? 1 : x > box.right() ? -1 : 0; };
    auto vertical = [&box](int y) { return y < box.top() ? 1 : y > box.bottom() ? -1 : 0; };
    const int ha = horizontal(xa), hb = horizontal(xb), va = vertical(ya), vb = vertical(yb);
    const int first = leaving ? -1 : 1;
    // The far node is the box itself for a self-loop, which therefore has no direction to compare
    // and gets a fixed place.
    if (&fa == &box)
        return first;
    if (&fb == &box)
        return side == 0 ? first : -first;
    // The order runs clockwise round the box: up the left side, rightward along the top, down the
    // right side, leftward along the bottom. When both far nodes lie beyond the same end of the
    // side, the other coordinate decides, so that the bent connectors nest instead of crossing.
    switch (side) {
    case 0:
        if (va == vb && va != 0)
            return xb * va > xa * va ? -1 : 1;
        return yb < ya ? -1 : 1;
    case 2:
        if (va == vb && va != 0)
            return xb * va < xa * va ? 1 : -1;
        return yb > ya ? -1 : 1;
    case 1:
        if (ha == hb && ha != 0)
            return yb * ha > ya * ha ? 1 : -1;
        return xb > xa ? -1 : 1;
    default:
        if (ha == hb && ha != 0)
            return yb * ha > ya * ha ? 1 : -1;
        return xb < xa ? -1 : 1;
    }
}

std::int32_t connectorOrder(const GraphEdge& newEdge, const GraphEdge& listed, const GraphItem& box,
                            std::int32_t side, bool leaving)
{
    auto farNode = [&box](const GraphEdge& edge) -> const GraphItem* {
        return edge.from() == &box ? static_cast<const GraphItem*>(edge.to()) : edge.from();
    };
    const GraphItem* fa = farNode(newEdge);
    const GraphItem* fb = farNode(listed);
    const int first = leaving ? -1 : 1;
    if (fa == fb)
        return first;
    // Far nodes with the same top left corner count as equal, whatever their size; a new leaving
    // edge then goes before the listed one, an entering edge after it.
    if (fa->left() == fb->left() && fa->top() == fb->top())
        return first;
    return farEndOrder(box, *fa, *fb, leaving, side);
}

}  // namespace modelyard
