#pragma once
// NodeGrid: the rectangles of graph nodes in buckets of a fixed size, so that an
// overlap test looks only at the nodes near a rectangle.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace modelyard {

class GraphNode;

// Nodes are kept where they stood when added; the grid serves while they stay put.
// A node wider than many buckets is tested against every other.
class NodeGrid {
public:
    // Room for about `expected` nodes of a bucket's size.
    NodeGrid(std::int32_t bucketWidth, std::int32_t bucketHeight, std::size_t expected);

    void add(const GraphNode* node);
    // Whether the rectangle of any node added, other than this one, meets its own.
    bool meetsOther(const GraphNode& node) const;

private:
    struct Range {
        std::int64_t left, top, right, bottom;
    };
    Range bucketsOf(const GraphNode& node) const;
    static std::int64_t key(std::int64_t column, std::int64_t row) { return column * 0x20000 + row; }

    std::int32_t bucketWidth_;
    std::int32_t bucketHeight_;
    std::unordered_map<std::int64_t, std::vector<const GraphNode*>> buckets_;
    std::vector<const GraphNode*> wide_;
};

}  // namespace modelyard
