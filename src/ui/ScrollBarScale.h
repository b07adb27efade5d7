#pragma once
// ScrollBarScale: shows a 32-bit scroll position on a scroll bar whose range is 16-bit.

#include <cstdint>

namespace modelyard {

// Up to barLimit the bar counts positions one to one. Past it the bar's range
// is barLimit and a thumb stands for the proportional position; the two ends
// stay exact (0 only at the first position, barLimit only at the last), so a
// line step of the bar is never swallowed at either end.
class ScrollBarScale {
public:
    static constexpr std::int32_t barLimit = 0x7FFF;

    ScrollBarScale() = default;
    // last: the greatest position (0 when nothing scrolls).
    explicit ScrollBarScale(std::int64_t last);

    std::int64_t last() const { return last_; }
    bool isScaled() const { return last_ > barLimit; }
    // The bar's maximum.
    std::int16_t barMaximum() const;
    // The thumb for a position, and the position for a thumb.
    std::int16_t toBar(std::int64_t position) const;
    std::int64_t fromBar(std::int32_t thumb) const;
    // A line or page step on the bar, at least 1.
    std::int16_t toBarSize(std::int64_t size) const;

private:
    std::int64_t last_ = 0;
};

}  // namespace modelyard
