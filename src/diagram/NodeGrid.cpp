/*
 * Files nodes by the grid cells their bounds touch, so that meetsOther can compare a node with
 * those sharing a cell and with the wide ones kept apart. Only pointers are stored: the nodes must
 * outlive the grid.
 */
#include "diagram/NodeGrid.h"

#include "diagram/DiagramGraph.h"

#include <algorithm>

namespace modelyard {

namespace {

// Past this many buckets a node goes to the list tested every time.
constexpr std::int64_t wideBuckets = 64;

std::int64_t floorDiv(std::int64_t value, std::int64_t by)
{
    // -50 with buckets of 100 gives -((50 + 99) / 100) = -1; plain division would give 0.
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

bool meets(const GraphNode& a, const GraphNode& b)
{
    return &a != &b && a.bounds().intersects(b.bounds());
}

}  // namespace

NodeGrid::NodeGrid(std::int32_t bucketWidth, std::int32_t bucketHeight, std::size_t expected)
    : bucketWidth_(std::max(bucketWidth, 1)), bucketHeight_(std::max(bucketHeight, 1))
{
    // Such a node touches up to four buckets.
    buckets_.reserve(expected * 4);
}

NodeGrid::Range NodeGrid::bucketsOf(const GraphNode& node) const
{
    // The min and max allow for bounds whose sides are reversed.
    const Rect16& r = node.bounds();
    return {floorDiv(std::min(r.getLeft(), r.getRight()), bucketWidth_),
            floorDiv(std::min(r.getTop(), r.getBottom()), bucketHeight_),
            floorDiv(std::max(r.getLeft(), r.getRight()), bucketWidth_),
            floorDiv(std::max(r.getTop(), r.getBottom()), bucketHeight_)};
}

void NodeGrid::add(const GraphNode* node)
{
    const Range range = bucketsOf(*node);
    // Ranges are inclusive: x from -50 to 250 with buckets 100 wide spans columns -1 to 2, which
    // makes 4.
    if ((range.right - range.left + 1) * (range.bottom - range.top + 1) > wideBuckets) {
        wide_.push_back(node);
        return;
    }
    for (std::int64_t column = range.left; column <= range.right; ++column)
        for (std::int64_t row = range.top; row <= range.bottom; ++row)
            buckets_[key(column, row)].push_back(node);
}

bool NodeGrid::meetsOther(const GraphNode& node) const
{
    for (const GraphNode* other : wide_)
        if (meets(*other, node))
            return true;
    const Range range = bucketsOf(node);
    // Looking up so many buckets would cost more than walking the filled ones. A node may be
    // tested repeatedly, which does not change the answer.
    if ((range.right - range.left + 1) * (range.bottom - range.top + 1) > wideBuckets) {
        for (const auto& [bucket, nodes] : buckets_)
            for (const GraphNode* other : nodes)
                if (meets(*other, node))
                    return true;
        return false;
    }
    for (std::int64_t column = range.left; column <= range.right; ++column)
        for (std::int64_t row = range.top; row <= range.bottom; ++row) {
            auto found = buckets_.find(key(column, row));
            if (found == buckets_.end())
                continue;
            for (const GraphNode* other : found->second)
                if (meets(*other, node))
                    return true;
        }
    return false;
}

}  // namespace modelyard
