#pragma once
// DiagramArranger: lays a directed graph out as trees from left to right (or from
// the top down), and PlacedArea, the rectangles placed so far.

#include "diagram/DiagramGraph.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace modelyard {

// Every rectangle placed during one arrangement, with their union. Rectangles include
// their right and bottom side. Coordinates are kept in 32 bits, so that a graph too
// tall for the 16-bit node rectangles still ends its search.
class PlacedArea {
public:
    struct Box {
        std::int32_t left, top, right, bottom;
    };

    // Whether the rectangle meets any placed one.
    bool overlaps(const Box& rect) const { return overlapping(rect) != nullptr; }
    // A placed rectangle that meets it, or none.
    const Box* overlapping(const Box& rect) const;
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
// keeps clear of everything placed before it. A node that no root reaches (only
// possible on a cycle) keeps its rectangle.
class DiagramArranger : public DiagramGraph {
public:
    DiagramArranger() = default;

    std::int32_t margin() const { return margin_; }
    void setMargin(std::int32_t margin) { margin_ = margin; }
    std::int32_t spacing() const { return spacing_; }
    void setSpacing(std::int32_t spacing) { spacing_ = spacing; }

    // Places the nodes and the edge squares and sets the bounds.
    void arrange();
    // The same with x and y exchanged: levels become rows.
    void arrangeTransposed();
    static void transposeNode(GraphNode& node);
    // The side of the square in the middle of each edge: spacing / 8, at least 9.
    std::int32_t edgeSquareSize() const;

private:
    struct Cursor;

    void placeNode(GraphNode& node, Cursor& cursor);
    void shiftSubtree(GraphNode& node, std::int32_t dy);
    void placeEdges();

    std::int32_t margin_ = 20;
    std::int32_t spacing_ = 50;
    PlacedArea* area_ = nullptr;
};

}  // namespace modelyard
