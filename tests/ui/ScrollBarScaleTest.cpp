// A 32-bit scroll position on a 16-bit scroll bar.
#include "ui/ScrollBarScale.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

// A long range has to share thumbs: 1700000 positions on a 16-bit bar put more than 50 on an
// average thumb. The first and last thumbs are kept for the exact ends, so position 1 already
// shows 1 and 1699999 still shows limit - 1.
TEST(ScrollBarScaleTest, ShortRangesCountOneToOneAndLongOnesKeepTheirEndsExact)
{
    struct Case {
        const char* name;
        std::int64_t last;
        std::int64_t position;
        std::int16_t thumb;
    };
    constexpr std::int16_t limit = ScrollBarScale::barLimit;
    const Case cases[] = {
        {"nothing scrolls", 0, 0, 0},
        {"short, inside", 1000, 417, 417},
        {"short, past the end", 1000, 5000, 1000},
        {"at the limit", limit, limit, limit},
        {"long, first position", 1700000, 0, 0},
        {"long, second position", 1700000, 1, 1},
        {"long, middle", 1700000, 850000, limit / 2 + 1},
        {"long, one before the last", 1700000, 1699999, limit - 1},
        {"long, last position", 1700000, 1700000, limit},
        {"long, before the first", 1700000, -40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollBarScale scale(c.last);
        // The template argument is spelled out because std::min can't deduce one type from a
        // 64-bit and a 16-bit value.
        EXPECT_EQ(scale.barMaximum(), std::min<std::int64_t>(c.last, limit));
        EXPECT_EQ(scale.toBar(c.position), c.thumb);
        // Every thumb stands for a position that shows that same thumb again.
        EXPECT_EQ(scale.toBar(scale.fromBar(c.thumb)), c.thumb);
    }
    ScrollBarScale scale(1700000);
    EXPECT_EQ(scale.fromBar(0), 0);
    EXPECT_EQ(scale.fromBar(limit), 1700000);
    // A thumb beyond the bar's end is clamped to the last position.
    EXPECT_EQ(scale.fromBar(limit + 10), 1700000);
}

// A step of 17 in 1700000 scales to less than one bar unit, yet must stay 1 or the bar would not
// move. Even a step of 0 becomes 1, and one longer than the range is capped at the bar's limit.
TEST(ScrollBarScaleTest, StepsShrinkWithTheScaleButNeverVanish)
{
    EXPECT_EQ(ScrollBarScale(1000).toBarSize(17), 17);
    EXPECT_EQ(ScrollBarScale(1000).toBarSize(0), 1);
    EXPECT_EQ(ScrollBarScale(1700000).toBarSize(17), 1);
    EXPECT_EQ(ScrollBarScale(1700000).toBarSize(520), 10);
    EXPECT_EQ(ScrollBarScale(1700000).toBarSize(5000000), ScrollBarScale::barLimit);
}

}  // namespace
}  // namespace modelyard
