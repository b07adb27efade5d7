/*
 * Drags one segment of a relation's connector on a private copy of its route. The constructor
 * follows the chain of edges from the start box and copies its junctions into track_, with start_
 * and end_ as the outer points and grabbed_ as the edge being moved. moveTo shifts that edge,
 * adding a junction when it comes off a box and dropping junctions when it lands on one. drawTrack
 * shows the track, moveLabel ties a label to a near segment, and storeRoute hands the result on.
 * In a label record a null previous stands for start_ and a null next for end_.
 */
#include "diagram/SegmentDrag.h"

#include "diagram/ConnectorRoute.h"
#include "diagram/ConnectorRouter.h"
#include "diagram/DiagramNode.h"
#include "diagram/DiagramView.h"
#include "diagram/EntityDiagram.h"
#include "kit/KitOutputDevice.h"
#include "model/Relation.h"

#include <algorithm>
#include <vector>

namespace modelyard {

namespace {

Point16 at(int x, int y)
{
    return Point16(std::int16_t(x), std::int16_t(y));
}

Point16 centreOf(const GraphItem& item)
{
    return at(item.centreX(), item.centreY());
}

// Squares of 16-bit differences pass 32 bits: they are held at the largest value.
std::int32_t heldSquare(std::int64_t value)
{
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, INT32_MAX));
}

std::int32_t squared(Point16 a, Point16 b)
{
    // Differences reach 65535, whose square is 4294836225, so the sum is built in 64 bits.
    const std::int64_t dx = a.getX() - b.getX();
    const std::int64_t dy = a.getY() - b.getY();
    return heldSquare(dx * dx + dy * dy);
}

}  // namespace

// Gives a squared distance and expects a segment parallel to an axis: one with differing x values
// is taken as horizontal at p0's y. From (0, 10) to (100, 10), the point (30, 14) gives 16, and
// (103, 14), past the end, gives 9 + 16 = 25. A segment without length gives a fixed 32767.
std::int32_t segmentDistance(Point16 p0, Point16 p1, Point16 q)
{
    if (p0.getX() == p1.getX()) {
        if (p0.getY() == p1.getY())
            return 32767;
        const int low = std::min(p0.getY(), p1.getY()), high = std::max(p0.getY(), p1.getY());
        if (q.getY() >= low && q.getY() <= high)
            return heldSquare(std::int64_t(q.getX() - p0.getX()) * (q.getX() - p0.getX()));
        const bool pastEnd = p1.getY() > p0.getY() ? q.getY() > p1.getY() : q.getY() < p1.getY();
        return squared(pastEnd ? p1 : p0, q);
    }
    const int low = std::min(p0.getX(), p1.getX()), high = std::max(p0.getX(), p1.getX());
    if (q.getX() >= low && q.getX() <= high)
        return heldSquare(std::int64_t(q.getY() - p0.getY()) * (q.getY() - p0.getY()));
    const bool pastEnd = p1.getX() > p0.getX() ? q.getX() > p1.getX() : q.getX() < p1.getX();
    return squared(pastEnd ? p1 : p0, q);
}

JunctionNode* SegmentDrag::copyAt(Point16 point)
{
    auto* copy = new JunctionNode(relation_);
    copy->setCentred(point.getX(), point.getY(), 0);
    return copy;
}

SegmentDrag::SegmentDrag(EntityDiagram& diagram, GraphEdge* grabbed)
    : relation_(grabbed ? static_cast<Relation*>(grabbed->modelObject()) : nullptr), diagram_(diagram)
{
    if (!grabbed)
        return;
    auto firstEdge = [&](auto&& test) -> GraphEdge* {
        for (ItemListIter it(diagram.edges()); it.valid();) {
            auto* edge = static_cast<GraphEdge*>(it.advance());
            if (test(edge))
                return edge;
        }
        return nullptr;
    };
    // The grabbed edge may lie anywhere in the chain, so the walk starts at the relation's edge
    // that leaves a box.
    GraphEdge* edge = firstEdge([&](GraphEdge* e) {
        return e->modelObject() == relation_ && e->from() && e->from()->kind() == GraphItemKind::box;
    });
    if (!edge)
        return;
    GraphNode* fromCopy = nullptr;
    GraphNode* toCopy = nullptr;
    start_ = diagram.edgeStart(*edge);
    startBox_ = static_cast<DiagramNode*>(edge->from());
    JunctionNode* latest = copyAt(diagram.edgeEnd(*edge));
    track_.append(latest);
    if (edge == grabbed) {
        fromCopy = startBox_;
        toCopy = latest;
    }
    for (ItemListIter it(edge->decorations()); it.valid();)
        labels_.append(new DragLabelRecord(nullptr, latest, static_cast<DecorationItem*>(it.advance())));
    // Each junction of a chain has its one outgoing edge; the walk ends at the
    // chain's length in any case.
    for (std::int32_t steps = diagram.nodes().count(); steps > 0 && edge->to() &&
                                                       edge->to()->kind() == GraphItemKind::junction;
         --steps) {
        GraphNode* junction = edge->to();
        GraphEdge* next = firstEdge([&](GraphEdge* e) { return e->from() == junction; });
        if (!next)
            break;
        edge = next;
        GraphNode* before = latest;
        // Read before latest moves on: here it is still the copy at this edge's start.
        if (edge == grabbed)
            fromCopy = latest;
        GraphNode* after = nullptr;
        if (edge->to() && edge->to()->kind() == GraphItemKind::junction) {
            latest = copyAt(diagram.edgeEnd(*edge));
            track_.append(latest);
            after = latest;
            if (edge == grabbed)
                toCopy = latest;
        }
        for (ItemListIter it(edge->decorations()); it.valid();)
            labels_.append(new DragLabelRecord(before, after, static_cast<DecorationItem*>(it.advance())));
    }
    end_ = diagram.edgeEnd(*edge);
    endBox_ = edge->to() && edge->to()->kind() == GraphItemKind::box ? static_cast<DiagramNode*>(edge->to()) : nullptr;
    if (edge == grabbed) {
        fromCopy = latest;
        toCopy = endBox_;
    }
    // Made only when both ends and the end box are known; without it moveTo and storeRoute return
    // at once.
    if (fromCopy && toCopy && endBox_)
        grabbed_ = new GraphEdge(&diagram, fromCopy, toCopy, 0, relation_);
    vertical_ = diagram.edgeStart(*grabbed).getX() == diagram.edgeEnd(*grabbed).getX() ? 1 : 0;
}

SegmentDrag::~SegmentDrag()
{
    // The edge and the label records go first, as they point at the junctions in track_.
    delete grabbed_;
    labels_.deleteAll();
    track_.deleteAll();
}

// Removes the given copy and those on its outer side: from the head up to it, or from it to the
// tail. On return grabbed_ still points at the deleted copy, so the caller must set a new end at
// once.
void SegmentDrag::dropCopies(GraphNode* through, bool fromHead)
{
    std::vector<ObjectBase*> going;
    bool inside = fromHead;
    for (ItemListIter it(track_); it.valid();) {
        ObjectBase* copy = it.advance();
        if (copy == through) {
            going.push_back(copy);
            if (fromHead)
                break;
            inside = true;
            continue;
        }
        if (inside)
            going.push_back(copy);
    }
    auto gone = [&going](const GraphNode* node) {
        return node && std::find(going.begin(), going.end(), node) != going.end();
    };
    // A record whose segment began at a dropped copy goes, as does one between the start point and
    // a dropped copy. One that only ended at a dropped copy now runs to end_.
    for (ItemListIter it(labels_); it.valid();) {
        auto* record = static_cast<DragLabelRecord*>(it.advance());
        if (gone(record->previous) || (!record->previous && gone(record->next)))
            labels_.deleteItem(record);
        else if (gone(record->next))
            record->next = nullptr;
    }
    for (ObjectBase* copy : going)
        track_.deleteItem(copy);
}

// The order matters: both ends are shifted across, cut at the boxes they reach, given a junction
// where the segment has come off its box, and only then written back.
void SegmentDrag::moveTo(Point16 p)
{
    if (!grabbed_)
        return;
    DiagramNode* s = startBox_;
    DiagramNode* t = endBox_;
    const bool fromStart = grabbed_->from() == s;
    const bool toEnd = grabbed_->to() == t;
    Point16 a = fromStart ? start_ : centreOf(*grabbed_->from());
    Point16 b = toEnd ? end_ : centreOf(*grabbed_->to());
    bool startLanded = false;
    bool endLanded = false;
    const bool vertical = isVertical();
    // Along the segment: y for a vertical one, x for a horizontal one.
    auto along = [vertical](Point16 point) { return vertical ? point.getY() : point.getX(); };
    auto setAlong = [vertical](Point16& point, int value) {
        if (vertical)
            point.set(point.getX(), std::int16_t(value));
        else
            point.set(std::int16_t(value), point.getY());
    };
    if (vertical) {
        a.set(p.getX(), a.getY());
        b.set(p.getX(), b.getY());
    } else {
        a.set(a.getX(), p.getY());
        b.set(b.getX(), p.getY());
    }
    for (DiagramNode* box : {s, t}) {
        const int across = vertical ? p.getX() : p.getY();
        const int low = vertical ? box->left() : box->top();
        const int high = vertical ? box->right() : box->bottom();
        if (across < low || across > high)
            continue;
        const int near = vertical ? box->top() : box->left();
        const int far = vertical ? box->bottom() : box->right();
        // For a vertical segment and a box from y 100 to 160, ends at y 120 and 40 meet the first
        // case: the end at 120 moves to the edge at 100 and counts as landed.
        if (along(a) >= near && along(b) < near) {
            setAlong(a, near);
            startLanded = true;
        } else if (along(b) >= near && along(a) < near) {
            setAlong(b, near);
            endLanded = true;
        } else if (along(a) <= far && along(b) > far) {
            setAlong(a, far);
            startLanded = true;
        } else if (along(b) <= far && along(a) > far) {
            setAlong(b, far);
            endLanded = true;
        }
    }
    // Sides are numbered as in newPortPoint: 0 left, 1 top, 2 right, 3 bottom.
    auto sideToward = [&](DiagramNode* box) {
        if (vertical)
            return box->left() > p.getX() ? 0 : 2;
        return box->top() > p.getY() ? 1 : 3;
    };
    if (!startLanded && fromStart) {
        const Point16 n = newPortPoint(*s, sideToward(s), b, false);
        // This is the corner between box and segment: a port at (100, 40) and a pointer at x 150
        // give a junction at (150, 40), joined to the box by a level line.
        JunctionNode* copy = copyAt(vertical ? at(p.getX(), n.getY()) : at(n.getX(), p.getY()));
        track_.rewind();
        track_.insertBeforeCurrent(copy);
        grabbed_->setEnds(copy, grabbed_->to());
        start_ = n;
        setAlong(a, along(n));
    }
    if (!endLanded && toEnd) {
        const Point16 n = newPortPoint(*t, sideToward(t), a, true);
        JunctionNode* copy = copyAt(vertical ? at(p.getX(), n.getY()) : at(n.getX(), p.getY()));
        track_.append(copy);
        for (ItemListIter it(labels_); it.valid();) {
            auto* record = static_cast<DragLabelRecord*>(it.advance());
            // A label that ran to end_ now runs to the new junction; with next left null it would
            // count as lying on the new last leg.
            if (!record->next)
                record->next = copy;
        }
        grabbed_->setEnds(grabbed_->from(), copy);
        end_ = n;
        setAlong(b, along(n));
    }
    if (startLanded) {
        start_ = a;
        // The segment now meets the box itself, so the bends between them fall away.
        if (grabbed_->from() != s) {
            dropCopies(grabbed_->from(), true);
            grabbed_->setEnds(s, grabbed_->to());
        }
    } else {
        // Here from() is a copy, never the start box: had it been the box, a junction was put in
        // above. The neighbouring segment shares the junction and follows it.
        grabbed_->from()->setCentred(a.getX(), a.getY(), 0);
    }
    if (endLanded) {
        end_ = b;
        if (grabbed_->to() != t) {
            dropCopies(grabbed_->to(), false);
            grabbed_->setEnds(grabbed_->from(), t);
        }
    } else {
        grabbed_->to()->setCentred(b.getX(), b.getY(), 0);
    }
}

void SegmentDrag::drawTrack(KitOutputDevice& device)
{
    // Inverting lets a second drawing of the same track erase the first, so it has to be drawn
    // again before it changes.
    const KitRasterOp kept = device.setRasterOp(KitRasterOp::invert);
    Point16 from = start_;
    for (ItemListIter it(track_); it.valid();) {
        const Point16 to = centreOf(*static_cast<GraphItem*>(it.advance()));
        device.drawLine(from, to);
        from = to;
    }
    device.drawLine(from, end_);
    device.setRasterOp(kept);
}

// Finds the new line's place k on the side by comparing far ends, with a probe junction standing
// for the new one. If no existing line sorts after it, it comes last. The side's list is not
// changed.
Point16 SegmentDrag::newPortPoint(DiagramNode& box, std::int32_t side, Point16 toward, bool atEnd)
{
    JunctionNode probe(relation_);
    probe.setCentred(toward.getX(), toward.getY(), 0);
    ItemList& list = box.side(side);
    std::int32_t k = 0;
    for (ItemListIter it(list); it.valid(); ++k) {
        auto* edge = static_cast<GraphEdge*>(it.advance());
        const GraphNode* far = atEnd ? edge->from() : edge->to();
        if (far && farEndOrder(box, probe, *far, atEnd, side) < 0)
            break;
    }
    const std::int32_t n = list.count() + 1;
    const int length = side == 0 || side == 2 ? box.height() : box.width();
    const float step = float(double(length) / double(n + 1));
    // The new line is counted in: with two lines on a side 80 long, n is 3 and the step 20, so k =
    // 1 lies 40 along.
    const int off = int(float(k + 1) * step);
    const int l = box.left(), t = box.top(), r = box.left() + box.width(), b = box.top() + box.height();
    // Places run clockwise round the box: up the left side, right along the top, down the right
    // side and left along the bottom.
    switch (side) {
    case 0: return at(l, b - off);
    case 1: return at(l + off, t);
    case 2: return at(r, t + off);
    default: return at(r - off, b);
    }
}

void SegmentDrag::moveLabel(DecorationItem* label, int dx, int dy)
{
    if (!label)
        return;
    const Point16 q = at(label->left() + label->width() / 2 + dx, label->top() + label->height() / 2 + dy);
    Point16 c = start_;
    GraphNode* previous = nullptr;
    Point16 bestStart = start_;
    GraphNode* bestPrevious = nullptr;
    GraphNode* bestNext = nullptr;
    std::int32_t bestDistance = 32767;
    bool taken = false;
    const std::int32_t least = diagram_.markerSize() * diagram_.markerSize();
    for (ItemListIter it(track_); it.valid();) {
        auto* copy = static_cast<GraphNode*>(it.advance());
        const Point16 j = centreOf(*copy);
        const std::int32_t d = segmentDistance(c, j, q);
        // The first segment is taken whatever its distance. Later ones must be nearer and also
        // longer than a marker, so that a short jog does not attract the label.
        if (!taken || (d < bestDistance && squared(j, c) > least)) {
            taken = true;
            bestStart = c;
            bestPrevious = previous;
            bestNext = copy;
            bestDistance = d;
        }
        c = j;
        previous = copy;
    }
    if (segmentDistance(c, end_, q) < bestDistance || !taken) {
        bestStart = c;
        bestPrevious = previous;
        bestNext = nullptr;
    }
    for (ItemListIter it(labels_); it.valid();) {
        auto* record = static_cast<DragLabelRecord*>(it.advance());
        if (record->decoration != label)
            continue;
        record->previous = bestPrevious;
        record->next = bestNext;
    }
    // The offset counts from the start of the chosen segment: a start at (100, 50) and a label
    // centre at (130, 60) give (30, 10).
    label->setOffset(q.getX() - bestStart.getX(), q.getY() - bestStart.getY());
}

void SegmentDrag::storeRoute()
{
    if (!relation_ || !grabbed_)
        return;
    ConnectorRoute route;
    // The route only borrows the copies; track_ keeps them and the destructor deletes them.
    for (ItemListIter it(track_); it.valid();)
        route.junctions.push_back(static_cast<GraphItem*>(it.advance()));
    for (ItemListIter it(labels_); it.valid();) {
        auto* record = static_cast<DragLabelRecord*>(it.advance());
        // A label on the last leg has no next junction and gets -1.
        const std::int32_t index = record->next ? track_.indexOf(record->next) - 1 : -1;
        route.labels.push_back({index, at(record->decoration->offsetX(), record->decoration->offsetY())});
    }
    DiagramView* view = diagram_.ownerView();
    rebuildAttachment(*relation_->attachmentFor(view ? view->appliedViewDefinition() : nullptr, true), route);
}

}  // namespace modelyard
