#pragma once
// Grabbing a marked connector's end marker at a box, to move that end of its
// relation to another box.

#include "kit/Rect16.h"

namespace modelyard {

class DiagramNode;
class EntityDiagram;
class GraphEdge;

// The box at the grabbed end: the from box when the edge's start was grabbed, the to
// box when its end was; the other stays none. The rectangle is the grabbed marker's.
struct MarkedEndGrab {
    DiagramNode* fromBox = nullptr;
    DiagramNode* toBox = nullptr;
    Rect16 rect{0, 0, 0, 0};
};

// The marked edge whose end marker at the box holds the point, with the grab filled
// in; none, with the grab cleared, otherwise.
GraphEdge* grabMarkedEnd(EntityDiagram& diagram, DiagramNode& box, Point16 point, MarkedEndGrab& grab);

}  // namespace modelyard
