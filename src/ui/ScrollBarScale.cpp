/*
 * Converts scroll positions held in 64 bits to thumbs that fit 16 bits and back, clamping the
 * input first and rounding to the nearest step.
 */
#include "ui/ScrollBarScale.h"

#include <algorithm>

namespace modelyard {

ScrollBarScale::ScrollBarScale(std::int64_t last) : last_(std::max<std::int64_t>(0, last)) {}

std::int16_t ScrollBarScale::barMaximum() const
{
    return static_cast<std::int16_t>(std::min<std::int64_t>(last_, barLimit));
}

std::int16_t ScrollBarScale::toBar(std::int64_t position) const
{
    position = std::clamp<std::int64_t>(position, 0, last_);
    if (!isScaled())
        return static_cast<std::int16_t>(position);
    if (position == 0 || position == last_)
        return static_cast<std::int16_t>(position == 0 ? 0 : barLimit);
    std::int64_t thumb = (position * barLimit + last_ / 2) / last_;
    // With last_ 65534, position 65533 rounds to 32767, which is reserved for the last position,
    // so the clamp returns 32766.
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(thumb, 1, barLimit - 1));
}

std::int64_t ScrollBarScale::fromBar(std::int32_t thumb) const
{
    thumb = std::clamp<std::int32_t>(thumb, 0, barMaximum());
    if (!isScaled())
        return thumb;
    if (thumb == barLimit)
        return last_;
    return (thumb * last_ + barLimit / 2) / barLimit;
}

std::int16_t ScrollBarScale::toBarSize(std::int64_t size) const
{
    // With last_ 65534 a step of 10 becomes 5; a step of 1 becomes 0 and is raised to 1.
    std::int64_t scaled = isScaled() ? size * barLimit / last_ : size;
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(scaled, 1, barLimit));
}

}  // namespace modelyard
