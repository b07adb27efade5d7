#pragma once
// DiagramPoint and DiagramRect: diagram coordinates in 32 bits, for what is computed
// and never stored in 16 (an arranged class graph, its extent, a long member list).

#include "kit/Rect16.h"

#include <algorithm>
#include <cstdint>

namespace modelyard {

// A value stored in 16 bits stops at the limit rather than wrapping.
constexpr std::int16_t clampTo16(std::int64_t value)
{
    return std::int16_t(std::clamp<std::int64_t>(value, INT16_MIN, INT16_MAX));
}

struct DiagramPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend constexpr bool operator==(const DiagramPoint&, const DiagramPoint&) = default;
};

// Right and bottom belong to the rectangle, as with Rect16; there is no empty marker.
struct DiagramRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    static constexpr DiagramRect of(const Rect16& rect)
    {
        return {rect.getLeft(), rect.getTop(), rect.getRight(), rect.getBottom()};
    }
    Rect16 clamped16() const { return Rect16(clampTo16(left), clampTo16(top), clampTo16(right), clampTo16(bottom)); }

    constexpr bool contains(DiagramPoint point) const
    {
        return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
    }
    constexpr bool meets(const DiagramRect& other) const
    {
        return std::max(left, other.left) <= std::min(right, other.right) &&
               std::max(top, other.top) <= std::min(bottom, other.bottom);
    }
    constexpr DiagramRect united(const DiagramRect& other) const
    {
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
    constexpr DiagramRect movedBy(std::int32_t dx, std::int32_t dy) const
    {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }

    friend constexpr bool operator==(const DiagramRect&, const DiagramRect&) = default;
};

}  // namespace modelyard
