#pragma once
// DiagramArranger: lays a directed graph out as trees from left to right (or from
// the top down), and PlacedArea, the rectangles placed so far.

#include "diagram/DiagramGraph.h"
#include "diagram/DiagramRect.h"

#include <cstdint>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace modelyard {

// Every rectangle placed during one arrangement, in the order placed, with their
// union. Rectangles include their right and bottom side.
class PlacedArea {
public:
    using Box = DiagramRect;

    // Whether the rectangle meets any placed one.
    bool overlaps(const Box& rect) const { return overlapping(rect) != nullptr; }
    // A placed rectangle that meets it, or none; with a limit, only among the
    // rectangles placed before the limit-th.
    const Box* overlapping(const Box& rect, std::size_t limit = SIZE_MAX) const;
    void add(const Box& rect);
    // (0, 0, 0, 0) while nothing has been placed.
    const Box& unionRect() const { return union_; }
    std::size_t count() const { return boxes_.size(); }

private:
    // Rectangles are found through the cells of a coarse grid that they cover.
    static constexpr int cellShift = 6;
    static std::int64_t cellKey(std::int32_t column, std::int32_t row);

    std::vector<Box> boxes_;
    std::unordered_map<std::int64_t, std::vector<std::uint32_t>> cells_;
    Box union_{0, 0, 0, 0};
};

// Every root starts a tree; the nodes of level k + 1 stand in a column right of their
// parent, a parent is centred on its children, and each node slides down until it
// keeps clear of everything placed before it, taking the subtree placed under it
// along only as far as that keeps clear too. A node that no root reaches (only
// possible on a cycle) keeps its rectangle. Everything is computed in 32 bits: the
// 16-bit bounds of the graph are clamped, arrangedArea() holds the whole.
class DiagramArranger : public DiagramGraph {
public:
    DiagramArranger() = default;

    std::int32_t margin() const { return margin_; }
    void setMargin(std::int32_t margin) { margin_ = margin; }
    std::int32_t spacing() const { return spacing_; }
    void setSpacing(std::int32_t spacing) { spacing_ = spacing; }

    // Places the nodes and the edge squares and sets the bounds.
    void arrange();
    // The union of the placed nodes grown by the margin, after an arrangement.
    const DiagramRect& arrangedArea() const { return arrangedArea_; }
    // After the nodes and edges were moved by as much.
    void moveArrangedArea(std::int32_t dx, std::int32_t dy) { setArrangedArea(arrangedArea_.movedBy(dx, dy)); }
    // The same with x and y exchanged: levels become rows.
    void arrangeTransposed();
    static void transposeNode(GraphNode& node);
    // The side of the square in the middle of each edge: spacing / 8, at least 9.
    std::int32_t edgeSquareSize() const;

private:
    struct Cursor;

    void placeNode(GraphNode& node, Cursor& cursor);
    // How far the node's test rectangle and the subtree placed under it (from the
    // first-th placed node on, their rectangles from the first-th box on) slide
    // down together to keep clear of what was placed before them.
    std::int32_t slideClear(PlacedArea::Box test, std::size_t firstNode, std::size_t firstBox) const;
    void shiftSubtree(std::size_t firstNode, std::int32_t dy);
    void placeEdges();
    void setArrangedArea(const DiagramRect& area);

    std::int32_t margin_ = 20;
    std::int32_t spacing_ = 50;
    PlacedArea* area_ = nullptr;
    // The nodes in the order placed during the arrangement (a node placed again
    // appears again).
    std::vector<GraphNode*> placed_;
    DiagramRect arrangedArea_;
};

}  // namespace modelyard
