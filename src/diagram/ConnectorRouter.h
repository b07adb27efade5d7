#pragma once
// The plain geometry of entity diagram connectors: where a point lies around a box,
// the sides a connector takes, the bend points of a route and the port order rules.

#include "kit/Rect16.h"

#include <cstdint>

namespace modelyard {

class GraphEdge;
class GraphItem;

// The x part (0 left of the box, 1 right of it, 2 within its x range) plus the y
// part (0 above, 4 below, 8 within its y range).
enum class BoxZone : std::int32_t {
    aboveLeft = 0,
    aboveRight = 1,
    above = 2,
    belowLeft = 4,
    belowRight = 5,
    below = 6,
    left = 8,
    right = 9,
    inside = 10,
};

BoxZone zoneOfPoint(const Rect16& rect, int x, int y);
inline bool isCornerZone(BoxZone zone)
{
    return zone == BoxZone::aboveLeft || zone == BoxZone::aboveRight || zone == BoxZone::belowLeft ||
           zone == BoxZone::belowRight;
}

// The side of a box at which a connector meets it, from the zone of its junction
// next to the box; at a corner `vertical` chooses the top or bottom over the side.
std::int32_t sideForZone(BoxZone zone, bool vertical);

struct SidePair {
    std::int32_t leave;
    std::int32_t enter;
    friend bool operator==(const SidePair&, const SidePair&) = default;
};

// The sides of a direct connector from box a to box b, with marker size m.
SidePair sidePairFor(const Rect16& a, const Rect16& b, std::int32_t markerSize);

// At most three bend points, each in 16 bits.
struct RouteBends {
    std::int32_t count = 0;
    Point16 points[3];
};

// The bend points from start port p on the leave side to end port q on the enter
// side; none when a side lies outside 0 to 3. Perpendicular sides give an L,
// opposite ones a Z through the middle, equal ones a U half a cell width out.
RouteBends sidePairBends(std::int32_t leave, std::int32_t enter, Point16 p, Point16 q, std::int32_t cellWidth);
// From p on the right side up over the top to q on the top side; the lower the right
// port lies, the further out the loop runs.
RouteBends selfLoopBends(Point16 p, Point16 q, std::int32_t boxTop, std::int32_t cellHeight);

// Where the connector to far node fa goes against the listed one to fb on that side
// of the box: -1 before it, 1 after it; 0 for a side outside 0 to 3.
std::int32_t farEndOrder(const GraphItem& box, const GraphItem& fa, const GraphItem& fb, bool leaving,
                         std::int32_t side);
// The port order of the side lists: -1 puts the new edge before the listed one.
std::int32_t connectorOrder(const GraphEdge& newEdge, const GraphEdge& listed, const GraphItem& box,
                            std::int32_t side, bool leaving);

}  // namespace modelyard
