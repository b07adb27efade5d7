#pragma once
// Dragging a segment of an entity diagram connector, or its label, on a private copy
// of the connector's route that is stored into the relation when the drag ends.

#include "diagram/DiagramGraph.h"
#include "foundation/ItemList.h"

#include <cstdint>

namespace modelyard {

class DiagramNode;
class JunctionNode;
class EntityDiagram;
class KitOutputDevice;
class Relation;

// A label of the dragged connector and the segment it lies on: between the copies
// before and after it, none before on the first segment and none after on the last.
class DragLabelRecord : public ObjectBase {
public:
    DragLabelRecord(GraphNode* previous, GraphNode* next, DecorationItem* decoration)
        : previous(previous), next(next), decoration(decoration)
    {
    }
    GraphNode* previous;
    GraphNode* next;
    DecorationItem* decoration;
};

// The squared distance of the point from a horizontal or vertical segment: across it
// where the point lies beside it, else to the nearer end; 32767 for a vertical
// segment of no length.
std::int32_t segmentDistance(Point16 start, Point16 end, Point16 point);

// The track holds one zero-size junction copy per bend point from the start box on;
// the real graph is left alone until the route is stored and the diagram rebuilt.
class SegmentDrag : public ObjectBase {
public:
    SegmentDrag(EntityDiagram& diagram, GraphEdge* grabbed);
    ~SegmentDrag() override;
    SegmentDrag(const SegmentDrag&) = delete;
    SegmentDrag& operator=(const SegmentDrag&) = delete;

    // Moves the grabbed segment sideways to the point: a segment that crosses an edge
    // of the connector's boxes snaps onto it and drops the bends beyond it; an end
    // segment moved off its box side gains a bend and a port on the side it moved to.
    void moveTo(Point16 point);
    // In the inverting mode, so that drawing it again erases it.
    void drawTrack(KitOutputDevice& device);
    // The label moves to the nearest segment long enough to carry it.
    void moveLabel(DecorationItem* label, int dx, int dy);
    // The port a new connector toward the point would get on that side of the box.
    Point16 newPortPoint(DiagramNode& box, std::int32_t side, Point16 toward, bool atEnd);
    // The track's bends and the labels become the relation's stored route for the
    // view, which is valid again.
    void storeRoute();

    bool hasRoute() const { return grabbed_ != nullptr; }
    ItemList& track() { return track_; }
    ItemList& labelRecords() { return labels_; }
    Point16 startPoint() const { return start_; }
    Point16 endPoint() const { return end_; }
    bool isVertical() const { return vertical_ != 0; }
    const GraphEdge* grabbedCopy() const { return grabbed_; }

private:
    JunctionNode* copyAt(Point16 point);
    // The copies from the head through the given one, or from it to the end, go;
    // the label records on segments that went are dropped first.
    void dropCopies(GraphNode* through, bool fromHead);

    Relation* relation_;
    EntityDiagram& diagram_;
    GraphEdge* grabbed_ = nullptr;
    ItemList track_;
    ItemList labels_;
    Point16 start_;
    Point16 end_;
    std::uint8_t vertical_ = 0;
    DiagramNode* startBox_ = nullptr;
    DiagramNode* endBox_ = nullptr;
};

}  // namespace modelyard
