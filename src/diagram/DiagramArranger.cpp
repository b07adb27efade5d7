#include "diagram/DiagramArranger.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace modelyard {

namespace {

std::int32_t cellOf(std::int32_t coordinate, int shift)
{
    // Rounds toward minus infinity also for negative coordinates.
    return coordinate >= 0 ? coordinate >> shift : -((-coordinate - 1) >> shift) - 1;
}

}  // namespace

std::int64_t PlacedArea::cellKey(std::int32_t column, std::int32_t row)
{
    return (std::int64_t(column) << 32) ^ std::int64_t(std::uint32_t(row));
}

const PlacedArea::Box* PlacedArea::overlapping(const Box& rect, std::size_t limit) const
{
    if (boxes_.empty() || !rect.meets(union_))
        return nullptr;
    for (std::int32_t column = cellOf(rect.left, cellShift); column <= cellOf(rect.right, cellShift); ++column) {
        for (std::int32_t row = cellOf(rect.top, cellShift); row <= cellOf(rect.bottom, cellShift); ++row) {
            auto found = cells_.find(cellKey(column, row));
            if (found == cells_.end())
                continue;
            for (std::uint32_t index : found->second)
                if (index < limit && rect.meets(boxes_[index]))
                    return &boxes_[index];
        }
    }
    return nullptr;
}

void PlacedArea::add(const Box& rect)
{
    if (boxes_.empty()) {
        union_ = rect;
    } else {
        union_ = {std::min(union_.left, rect.left), std::min(union_.top, rect.top),
                  std::max(union_.right, rect.right), std::max(union_.bottom, rect.bottom)};
    }
    const auto index = std::uint32_t(boxes_.size());
    boxes_.push_back(rect);
    for (std::int32_t column = cellOf(rect.left, cellShift); column <= cellOf(rect.right, cellShift); ++column)
        for (std::int32_t row = cellOf(rect.top, cellShift); row <= cellOf(rect.bottom, cellShift); ++row)
            cells_[cellKey(column, row)].push_back(index);
}

// The state of one column of the recursion. The smallest top and the largest bottom
// start at values no placed node can have.
struct DiagramArranger::Cursor {
    std::int32_t x = 0;
    std::int32_t smallestTop = std::numeric_limits<std::int32_t>::max();
    std::int32_t largestBottom = std::numeric_limits<std::int32_t>::min();
    std::int32_t nextTop = 0;
    bool startBelowAll = false;
    std::int32_t level = 0;
    std::int32_t placedCount = 0;
};

namespace {

// A node keeps five units clear above and left of it and ten more around.
PlacedArea::Box testRectOf(const DiagramRect& rect)
{
    return {rect.left - 5, rect.top - 5, rect.right + 10, rect.bottom + 10};
}

}  // namespace

void DiagramArranger::placeNode(GraphNode& node, Cursor& cursor)
{
    if (node.level() != cursor.level)
        return;
    if (node.scratch() > 0 && node.left() >= cursor.x)
        return;
    ++cursor.placedCount;
    const std::int32_t w = node.width() + 1;
    const std::int32_t h = node.height() + 1;

    Cursor children;
    children.x = cursor.x + spacing_ + w;
    children.level = cursor.level + 1;
    children.nextTop = cursor.startBelowAll ? area_->unionRect().bottom + margin_ : cursor.nextTop;
    const std::size_t firstNode = placed_.size();
    const std::size_t firstBox = area_->count();
    for (ItemListIter it(node.successors()); it.valid();)
        placeNode(*static_cast<GraphNode*>(it.advance()), children);

    std::int32_t y = cursor.nextTop;
    if (children.placedCount > 0) {
        y = std::int32_t((std::int64_t(children.smallestTop) + children.largestBottom - h) / 2);
        cursor.nextTop = children.largestBottom;
    }

    const DiagramRect rect{cursor.x, y, cursor.x + w - 1, y + h - 1};
    const std::int32_t slide = slideClear(testRectOf(rect), firstNode, firstBox);
    y += slide;
    if (slide > 0)
        shiftSubtree(firstNode, slide);

    cursor.nextTop = std::max(cursor.nextTop, y);
    cursor.smallestTop = std::min(cursor.smallestTop, y);
    cursor.largestBottom = std::max(cursor.largestBottom, y + h);

    node.setArea(rect.movedBy(0, slide));
    node.setScratch(node.scratch() + 1);
    area_->add(node.area());
    placed_.push_back(&node);
}

// Sliding down one unit at a time would stop at the first place where nothing is
// met; it can only get there past the bottom of every rectangle met on the way, so
// it jumps past each of them. The subtree is tested only once the node has moved:
// where it was placed it kept clear already. It is tested against what was placed
// before it, not against its own rectangles.
std::int32_t DiagramArranger::slideClear(PlacedArea::Box test, std::size_t firstNode, std::size_t firstBox) const
{
    std::int32_t slide = 0;
    for (;;) {
        if (const PlacedArea::Box* hit = area_->overlapping(test.movedBy(0, slide))) {
            slide += hit->bottom - (test.top + slide) + 1;
            continue;
        }
        if (slide == 0)
            return 0;
        const PlacedArea::Box* hit = nullptr;
        std::int32_t top = 0;
        for (std::size_t k = firstNode; k < placed_.size() && !hit; ++k) {
            const PlacedArea::Box moved = testRectOf(placed_[k]->area()).movedBy(0, slide);
            hit = area_->overlapping(moved, firstBox);
            top = moved.top;
        }
        if (!hit)
            return slide;
        slide += hit->bottom - top + 1;
    }
}

// The old rectangles stay in the placed area: what comes later keeps clear of them
// too. A node placed twice under the node moves once.
void DiagramArranger::shiftSubtree(std::size_t firstNode, std::int32_t dy)
{
    std::unordered_set<GraphNode*> moved;
    const std::size_t end = placed_.size();
    for (std::size_t k = firstNode; k < end; ++k) {
        GraphNode* child = placed_[k];
        if (!moved.insert(child).second)
            continue;
        child->moveBy(0, dy);
        area_->add(child->area());
    }
}

std::int32_t DiagramArranger::edgeSquareSize() const
{
    const std::int32_t step = spacing_ / 8;
    return step <= 9 ? 9 : step;
}

void DiagramArranger::placeEdges()
{
    const std::int32_t s = edgeSquareSize();
    for (ItemListIter it(edges()); it.valid();) {
        auto* edge = static_cast<GraphEdge*>(it.advance());
        const GraphNode* a = edge->from();
        const GraphNode* b = edge->to();
        const std::int32_t cx = (a->right() + b->left()) / 2;
        const std::int32_t ya = a->top() + a->height() / 2;
        const std::int32_t yb = b->top() + b->height() / 2;
        const std::int32_t cy = (yb + ya) / 2;
        edge->moveTo(cx - s / 2, cy - s / 2);
        edge->setWidth(s);
        edge->setHeight(s);
    }
}

void DiagramArranger::setArrangedArea(const DiagramRect& area)
{
    arrangedArea_ = area;
    boundsRef() = area.clamped16();
}

void DiagramArranger::arrange()
{
    PlacedArea area;
    area_ = &area;
    placed_.clear();
    clearScratch();
    Cursor rootsCursor;
    rootsCursor.x = margin_;
    rootsCursor.nextTop = margin_;
    rootsCursor.startBelowAll = true;
    for (ItemListIter it(roots()); it.valid();)
        placeNode(*static_cast<GraphNode*>(it.advance()), rootsCursor);
    const PlacedArea::Box& all = area.unionRect();
    setArrangedArea({all.left - margin_, all.top - margin_, all.right + margin_, all.bottom + margin_});
    placeEdges();
    placed_.clear();
    placed_.shrink_to_fit();
    area_ = nullptr;
}

void DiagramArranger::transposeNode(GraphNode& node)
{
    const std::int32_t width = node.width();
    const std::int32_t height = node.height();
    node.moveTo(node.top(), node.left());
    node.setWidth(height);
    node.setHeight(width);
}

void DiagramArranger::arrangeTransposed()
{
    for (ItemListIter it(nodes()); it.valid();)
        transposeNode(*static_cast<GraphNode*>(it.advance()));
    arrange();
    for (ItemListIter it(nodes()); it.valid();)
        transposeNode(*static_cast<GraphNode*>(it.advance()));
    const DiagramRect arranged = arrangedArea_;
    setArrangedArea({arranged.top, arranged.left, arranged.bottom, arranged.right});
    placeEdges();
}

}  // namespace modelyard
