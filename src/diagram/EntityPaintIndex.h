#pragma once
// EntityPaintIndex: where each box or connector segment of an entity diagram may
// paint, in square buckets, so that a paint visits only the items that may reach
// the area it paints rather than every item of the diagram.

#include "kit/Rect16.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace modelyard {

class GraphItem;

class EntityPaintIndex {
public:
    void clear();
    // The item may paint within the rectangle; items are added in their list's order.
    void add(GraphItem* item, const Rect16& reach);
    // The items whose rectangles meet the area, in the order they were added, each once.
    std::vector<GraphItem*> meeting(const Rect16& area) const;

private:
    struct Range {
        std::int32_t left, top, right, bottom;
        std::int64_t count() const { return std::int64_t(right - left + 1) * (bottom - top + 1); }
    };
    static Range bucketsOf(const Rect16& rect);
    static std::int64_t key(std::int32_t column, std::int32_t row) { return std::int64_t(column) * 0x10000 + row; }

    std::vector<Rect16> reaches_;
    std::vector<GraphItem*> items_;
    // Indexes into the two lists above.
    std::unordered_map<std::int64_t, std::vector<std::int32_t>> buckets_;
    std::vector<std::int32_t> wide_;
};

}  // namespace modelyard
