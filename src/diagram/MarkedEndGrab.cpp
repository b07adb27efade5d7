/*
 * Turns a hit on a box's end marker into a grab: end number 1 fills the to box, any other number
 * the from box.
 */
#include "diagram/MarkedEndGrab.h"

#include "diagram/DiagramNode.h"
#include "diagram/EntityDiagram.h"

namespace modelyard {

GraphEdge* grabMarkedEnd(EntityDiagram& diagram, DiagramNode& box, Point16 point, MarkedEndGrab& grab)
{
    grab = MarkedEndGrab();
    std::int32_t end = 0;
    Rect16 rect;
    GraphEdge* edge = box.endMarkerAt(diagram.markerSize(), point, end, rect);
    if (!edge)
        return nullptr;
    (end == 1 ? grab.toBox : grab.fromBox) = &box;
    grab.rect = rect;
    return edge;
}

}  // namespace modelyard
