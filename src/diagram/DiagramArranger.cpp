#include "diagram/DiagramArranger.h"

#include <algorithm>

namespace modelyard {

namespace {

bool meets(const PlacedArea::Box& a, const PlacedArea::Box& b)
{
    return std::max(a.left, b.left) <= std::min(a.right, b.right) &&
           std::max(a.top, b.top) <= std::min(a.bottom, b.bottom);
}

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

const PlacedArea::Box* PlacedArea::overlapping(const Box& rect) const
{
    if (boxes_.empty() || !meets(rect, union_))
        return nullptr;
    for (std::int32_t column = cellOf(rect.left, cellShift); column <= cellOf(rect.right, cellShift); ++column) {
        for (std::int32_t row = cellOf(rect.top, cellShift); row <= cellOf(rect.bottom, cellShift); ++row) {
            auto found = cells_.find(cellKey(column, row));
            if (found == cells_.end())
                continue;
            for (std::uint32_t index : found->second)
                if (meets(rect, boxes_[index]))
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

// The state of one column of the recursion.
struct DiagramArranger::Cursor {
    std::int32_t x = 0;
    std::int32_t smallestTop = 0x7fff;
    std::int32_t largestBottom = -32767;
    std::int32_t nextTop = 0;
    bool startBelowAll = false;
    std::int32_t level = 0;
    std::int32_t placedCount = 0;
};

namespace {

PlacedArea::Box boxOf(const GraphItem& item)
{
    return {item.left(), item.top(), item.right(), item.bottom()};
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
    for (ItemListIter it(node.successors()); it.valid();)
        placeNode(*static_cast<GraphNode*>(it.advance()), children);

    std::int32_t y = cursor.nextTop;
    if (children.smallestTop != 0x7fff) {
        y = (children.smallestTop + children.largestBottom - h) / 2;
        cursor.nextTop = children.largestBottom;
    }

    // The test rectangle keeps five units clear above and ten more around. Sliding
    // down one unit at a time would stop at the first place where it meets nothing;
    // it can only get there past the bottom of every rectangle it meets on the way,
    // so it jumps past each of them.
    PlacedArea::Box test{cursor.x - 5, y - 5, cursor.x + w + 9, y + h + 9};
    std::int32_t slide = 0;
    while (const PlacedArea::Box* hit = area_->overlapping(test)) {
        const std::int32_t step = hit->bottom - test.top + 1;
        test.top += step;
        test.bottom += step;
        slide += step;
    }
    y += slide;
    if (slide > 0 && children.placedCount > 0)
        shiftSubtree(node, slide);

    cursor.nextTop = std::max(cursor.nextTop, y);
    cursor.smallestTop = std::min(cursor.smallestTop, y);
    cursor.largestBottom = std::max(cursor.largestBottom, y + h);

    node.setBounds(Rect16(std::int16_t(cursor.x), std::int16_t(y), std::int16_t(cursor.x + w - 1),
                          std::int16_t(y + h - 1)));
    node.setScratch(node.scratch() + 1);
    area_->add({cursor.x, y, cursor.x + w - 1, y + h - 1});
}

// The old rectangles stay in the placed area: the subtree keeps clear of them too.
void DiagramArranger::shiftSubtree(GraphNode& node, std::int32_t dy)
{
    for (ItemListIter it(node.successors()); it.valid();) {
        auto* child = static_cast<GraphNode*>(it.advance());
        if (child->level() != node.level() + 1)
            continue;
        child->moveBy(0, dy);
        area_->add(boxOf(*child));
        shiftSubtree(*child, dy);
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

void DiagramArranger::arrange()
{
    PlacedArea area;
    area_ = &area;
    clearScratch();
    Cursor rootsCursor;
    rootsCursor.x = margin_;
    rootsCursor.nextTop = margin_;
    rootsCursor.startBelowAll = true;
    for (ItemListIter it(roots()); it.valid();)
        placeNode(*static_cast<GraphNode*>(it.advance()), rootsCursor);
    const PlacedArea::Box& all = area.unionRect();
    boundsRef().set(std::int16_t(all.left - margin_), std::int16_t(all.top - margin_),
                    std::int16_t(all.right + margin_), std::int16_t(all.bottom + margin_));
    placeEdges();
    area_ = nullptr;
}

void DiagramArranger::transposeNode(GraphNode& node)
{
    const int width = node.width();
    const int height = node.height();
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
    const Rect16 arranged = bounds();
    boundsRef().set(arranged.getTop(), arranged.getLeft(), arranged.getBottom(), arranged.getRight());
    placeEdges();
}

}  // namespace modelyard
