// The map modes: units, origin and scales between logical units and pixels.
#include "kit/KitMapMode.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

TEST(KitMapModeTest, ConvertsByUnitOriginAndScale)
{
    KitDeviceMetrics metrics;  // 96 dpi, application font cell 7 x 15
    struct Case {
        const char* name;
        KitMapMode mode;
        Point16 logical;
        Point16 pixel;
    };
    // At 96 dpi, 72 points make 96 pixels, and 10 mm make 37.8, rounded to 38. The origin is added
    // before scaling, so 100 - 100 gives 0. The zoom takes 96 pixels times 1.5 to 144 across and
    // times 0.5 to 48 down. The application font counts in quarters of the cell's width and
    // eighths of its height: 8 / 4 * 7 = 14 and 16 / 8 * 15 = 30.
    std::vector<Case> cases = {
        {"pixels", KitMapMode(), Point16(10, -4), Point16(10, -4)},
        {"points", KitMapMode(KitMapMode::point), Point16(72, 36), Point16(96, 48)},
        {"inch", KitMapMode(KitMapMode::inch), Point16(2, 1), Point16(192, 96)},
        {"mm rounds", KitMapMode(KitMapMode::mm), Point16(10, 1), Point16(38, 4)},
        {"twips", KitMapMode(KitMapMode::twip), Point16(1440, -720), Point16(96, -48)},
        {"origin", KitMapMode(KitMapMode::pixel, Point16(-100, -50)), Point16(100, 60), Point16(0, 10)},
        {"zoom", KitMapMode(KitMapMode::point, Point16(), KitRatio(150, 100), KitRatio(50, 100)), Point16(72, 72),
         Point16(144, 48)},
        {"app font", KitMapMode(KitMapMode::appFont), Point16(8, 16), Point16(14, 30)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.mode.logicToPixel(c.logical, metrics), c.pixel) << c.name;
        EXPECT_EQ(c.mode.pixelToLogic(c.pixel, metrics).getY(), c.logical.getY()) << c.name;
    }
}

TEST(KitMapModeTest, SizesIgnoreTheOriginAndEmptySidesStay)
{
    KitDeviceMetrics metrics;
    KitMapMode mode(KitMapMode::point, Point16(500, 500));
    EXPECT_EQ(mode.logicToPixel(Size16(72, 9), metrics), Size16(96, 12));
    EXPECT_EQ(mode.pixelToLogic(Size16(96, 12), metrics), Size16(72, 9));
    // emptySide is a mark and not a coordinate; scaling it would turn an empty rectangle into one
    // with an extent.
    Rect16 empty(0, 0, Rect16::emptySide, 10);
    EXPECT_EQ(mode.logicToPixel(empty, metrics).getRight(), Rect16::emptySide);
}

TEST(KitMapModeTest, InvalidScaleAndOverflowStayInRange)
{
    KitDeviceMetrics metrics;
    KitMapMode zero(KitMapMode::pixel, Point16(3, 3), KitRatio(0, 1), KitRatio(1, 0));
    // A scale of 0/1 or 1/0 must not lead to a division by zero. Both sides become 0, and on the
    // way back only the origin is taken off: 0 - 3 = -3.
    EXPECT_EQ(zero.logicToPixel(Point16(10, 10), metrics), Point16(0, 0));
    EXPECT_EQ(zero.pixelToLogic(Point16(10, 10), metrics), Point16(-3, -3));
    KitMapMode huge(KitMapMode::inch);
    // 1000 inches are 96000 pixels, more than 16 bits hold. The result stops at the limit instead
    // of wrapping round to 30464.
    EXPECT_EQ(huge.logicToPixel(Point16(1000, -1000), metrics), Point16(32767, -32768));
}

}  // namespace
}  // namespace modelyard
