// A whole entity diagram connector between two ports drawn in one call, its shape
// chosen by the pair of sides it leaves and enters.

#include "diagram/ConnectorDrawing.h"
#include "diagram/DiagramNode.h"
#include "diagram/EntityDiagram.h"
#include "kit/KitOutputDevice.h"
#include "model/Relation.h"

#include <cstdlib>
#include <vector>

namespace modelyard {

namespace {

// The values match the side numbers that alignJunction() gets from sideOfConnector(), so they must
// not be reordered.
enum Side : std::int32_t { left = 0, top = 1, right = 2, bottom = 3 };
enum class Arrow { right, up, left, down };

// Coordinates are computed in int and narrowed here to the 16 bits of Point16.
Point16 at(int x, int y)
{
    return Point16(std::int16_t(x), std::int16_t(y));
}

// What one shape draws; the drawing order is the same for all of them.
struct SidePairShape {
    std::vector<Point16> path;
    // Also the tip of the arrow.
    Point16 label;
    Arrow arrow = Arrow::right;
    bool labelOnHorizontal = true;
    // The self-loop draws its lines before the arrow, the others after it.
    bool linesFirst = false;
    std::int32_t fromSide = right;
    std::int32_t toSide = left;
    // The two points differ in one shape: horizontalStraight() puts the marker at the start's
    // height and the handle at the end port itself.
    Point16 toMarker;
    Point16 toHandle;
};

// The line keeps the x of the start, so it stays vertical even if the end port lies a little
// aside. From y 40 to 140 the label sits at 140 - 100 / 2 = 90.
SidePairShape verticalStraight(Point16 s, Point16 e, std::int32_t leave)
{
    SidePairShape shape;
    const Point16 end = at(s.getX(), e.getY());
    shape.path = {s, end};
    shape.label = at(s.getX(), e.getY() - (e.getY() - s.getY()) / 2);
    shape.labelOnHorizontal = false;
    shape.arrow = leave == bottom ? Arrow::down : Arrow::up;
    shape.fromSide = leave;
    shape.toSide = leave == bottom ? top : bottom;
    shape.toMarker = end;
    shape.toHandle = end;
    return shape;
}

SidePairShape horizontalStraight(Point16 s, Point16 e, std::int32_t leave)
{
    SidePairShape shape;
    const Point16 end = at(e.getX(), s.getY());
    shape.path = {s, end};
    // Half the length is taken off the larger x in both branches, so both directions round alike:
    // between 101 and 300 the arrow sits at 300 - 199 / 2 = 201 either way.
    if (leave == right) {
        shape.label = at(e.getX() - (e.getX() - s.getX()) / 2, s.getY());
        shape.arrow = Arrow::right;
    } else {
        shape.label = at(s.getX() - (s.getX() - e.getX()) / 2, s.getY());
        shape.arrow = Arrow::left;
    }
    shape.fromSide = leave;
    shape.toSide = leave == right ? left : right;
    shape.toMarker = end;
    shape.toHandle = e;
    return shape;
}

// One bend at (E.x, S.y); the label on the longer of the two legs, on the vertical
// one when they are equal.
SidePairShape bent(Point16 s, Point16 e, std::int32_t leave, std::int32_t enter)
{
    SidePairShape shape;
    shape.path = {s, at(e.getX(), s.getY()), e};
    // From (100, 50) to (160, 150) dy is 100 and dx is 60, so the label goes on the vertical leg,
    // at (160, 150 - 100 / 2) = (160, 100).
    const int dy = std::abs(s.getY() - e.getY());
    const int dx = std::abs(s.getX() - e.getX());
    shape.labelOnHorizontal = dy < dx;
    if (!shape.labelOnHorizontal) {
        shape.label = at(e.getX(), e.getY() - (e.getY() - s.getY()) / 2);
        shape.arrow = enter == top ? Arrow::down : Arrow::up;
    } else if (leave == left) {
        shape.label = at(s.getX() - (s.getX() - e.getX()) / 2, s.getY());
        shape.arrow = Arrow::left;
    } else {
        shape.label = at(e.getX() - (e.getX() - s.getX()) / 2, s.getY());
        shape.arrow = Arrow::right;
    }
    shape.fromSide = leave;
    shape.toSide = enter;
    shape.toMarker = e;
    shape.toHandle = e;
    return shape;
}

// Out of the right side and into the top: as far beyond the box as the start port
// lies below its top, plus a cell height, and as high over it.
SidePairShape selfLoop(Point16 s, Point16 e, int boxTop, int cellHeight)
{
    SidePairShape shape;
    // With s at (200, 70), e at (150, 50), a top of 50 and a cell height of 30, d is 20 and the
    // path runs over (250, 70), (250, 0) and (150, 0) to (150, 50). A start port 10 higher makes
    // the loop 10 narrower and 10 less high, so the loops of one box nest.
    const int d = s.getY() - boxTop;
    const Point16 a = at(s.getX() + cellHeight + d, s.getY());
    const Point16 b = at(a.getX(), boxTop - cellHeight - d);
    const Point16 c = at(e.getX(), b.getY());
    const Point16 end = at(c.getX(), e.getY());
    shape.path = {s, a, b, c, end};
    shape.label = at(b.getX() - (b.getX() - c.getX()) / 2, b.getY());
    shape.arrow = Arrow::left;
    shape.linesFirst = true;
    shape.fromSide = right;
    shape.toSide = top;
    shape.toMarker = end;
    shape.toHandle = end;
    return shape;
}

}  // namespace

// The tip sits on the given point and the base lies behind it. With a marker size of 8 and the tip
// at (100, 50), the base runs from (92, 46) to (92, 54). The returned rectangle, (92, 46) to (100,
// 54), tells the label drawing which space the arrow takes.
Rect16 EntityDiagram::drawArrowRight(KitOutputDevice& device, Point16 tip)
{
    const int m = markerSize(), a2 = m / 2, x = tip.getX(), y = tip.getY();
    device.drawPolygon({tip, at(x - m, y - a2), at(x - m, y + a2)});
    return Rect16(std::int16_t(x - m), std::int16_t(y - a2), std::int16_t(x), std::int16_t(y + a2));
}

Rect16 EntityDiagram::drawArrowUp(KitOutputDevice& device, Point16 tip)
{
    // y grows downwards, so the base of an arrow pointing up has the larger y.
    const int m = markerSize(), a2 = m / 2, x = tip.getX(), y = tip.getY();
    device.drawPolygon({tip, at(x - a2, y + m), at(x + a2, y + m)});
    return Rect16(std::int16_t(x - a2), std::int16_t(y), std::int16_t(x + a2), std::int16_t(y + m));
}

Rect16 EntityDiagram::drawArrowLeft(KitOutputDevice& device, Point16 tip)
{
    const int m = markerSize(), a2 = m / 2, x = tip.getX(), y = tip.getY();
    device.drawPolygon({tip, at(x + m, y - a2), at(x + m, y + a2)});
    return Rect16(std::int16_t(x), std::int16_t(y - a2), std::int16_t(x + m), std::int16_t(y + a2));
}

Rect16 EntityDiagram::drawArrowDown(KitOutputDevice& device, Point16 tip)
{
    const int m = markerSize(), a2 = m / 2, x = tip.getX(), y = tip.getY();
    device.drawPolygon({tip, at(x - a2, y - m), at(x + a2, y - m)});
    return Rect16(std::int16_t(x - a2), std::int16_t(y - m), std::int16_t(x + a2), std::int16_t(y));
}

void EntityDiagram::drawHandleOnSide(KitOutputDevice& device, std::int32_t side, Point16 point)
{
    switch (side) {
    case left: drawHandleLeft(device, point.getX(), point.getY()); break;
    case top: drawHandleAbove(device, point.getX(), point.getY()); break;
    case right: drawHandleRight(device, point.getX(), point.getY()); break;
    default: drawHandleBelow(device, point.getX(), point.getY()); break;
    }
}

void EntityDiagram::drawSidePairConnector(Point16 start, Point16 end, std::int32_t leave, std::int32_t enter,
                                          GraphEdge& edge, KitOutputDevice& device, bool linesOnly, bool print)
{
    auto* relation = static_cast<Relation*>(edge.modelObject());
    if (!isRelationShown(relation))
        return;
    SidePairShape shape;
    // The loop is tested first, since leaving right and entering top would otherwise match the
    // bent shape. The null test keeps an edge without ends from passing as a loop.
    if (edge.from() && edge.from() == edge.to())
        shape = selfLoop(start, end, edge.from()->top(), cellHeight());
    else if ((leave == top && enter == bottom) || (leave == bottom && enter == top))
        shape = verticalStraight(start, end, leave);
    else if ((leave == left && enter == right) || (leave == right && enter == left))
        shape = horizontalStraight(start, end, leave);
    else if ((leave == left || leave == right) && (enter == top || enter == bottom))
        shape = bent(start, end, leave, enter);
    else
        return;

    // A pair of sides without a shape, such as top into left, has returned by now with the pen
    // untouched; from here on each way out puts the pen back.
    const KitPen kept = device.pen();
    selectConnectorPen(device, *relation, print, edge.isMarked());
    auto lines = [&] {
        for (std::size_t i = 1; i < shape.path.size(); ++i)
            drawSegment(device, shape.path[i - 1].getX(), shape.path[i - 1].getY(), shape.path[i].getX(),
                        shape.path[i].getY());
    };
    auto arrow = [&] {
        switch (shape.arrow) {
        case Arrow::right: return drawArrowRight(device, shape.label);
        case Arrow::up: return drawArrowUp(device, shape.label);
        case Arrow::left: return drawArrowLeft(device, shape.label);
        default: return drawArrowDown(device, shape.label);
        }
    };
    if (linesOnly) {
        lines();
        device.setPen(kept);
        return;
    }
    if (shape.linesFirst)
        lines();
    // Drawn here for its rectangle, which the label methods need, and once more further down so
    // that the arrow lies over the labels and lines.
    const Rect16 arrowRect = arrow();
    if (shape.labelOnHorizontal)
        drawLabelsOnHorizontal(device, shape.label, shape.label, edge, arrowRect);
    else
        drawLabelsOnVertical(device, shape.label, shape.label, edge, arrowRect);
    if (!shape.linesFirst)
        lines();
    arrow();
    // Handles replace the end markers only for a marked edge on the screen; in print a marked edge
    // shows its markers.
    if (!edge.isMarked() || print) {
        drawEndMarker(device, shape.fromSide, relation->secondEndMarker(), start, markerSize());
        drawEndMarker(device, shape.toSide, relation->firstEndMarker(), shape.toMarker, markerSize());
    } else {
        drawHandleOnSide(device, shape.fromSide, start);
        drawHandleOnSide(device, shape.toSide, shape.toHandle);
    }
    device.setPen(kept);
}

}  // namespace modelyard
