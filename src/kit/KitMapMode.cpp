/*
 * Converts points, sizes and rectangles between logical units and device pixels. Each axis
 * combines an origin, a scale ratio and the unit's pixel size as fractions, multiplied in 64 bits
 * and rounded in one division at the end. Points go through toPixel() or toLogic() and are then
 * clamped to 16 bits; sizes and rectangles are built on the point conversions.
 */
#include "kit/KitMapMode.h"

#include <algorithm>

namespace modelyard {
namespace {

struct Fraction {
    std::int64_t numerator;
    std::int64_t denominator;
};

// Pixels per logical unit on one axis.
Fraction pixelsPerUnit(std::uint8_t unit, bool vertical, const KitDeviceMetrics& metrics)
{
    // Units per inch as a fraction, for the physical units.
    static constexpr Fraction perInch[10] = {{2540, 1}, {254, 1}, {254, 10}, {254, 100}, {1000, 1},
                                             {100, 1},  {10, 1},  {1, 1},    {72, 1},    {1440, 1}};
    if (unit < 10) {
        std::int64_t dpi = vertical ? metrics.dotsPerInchY : metrics.dotsPerInchX;
        // The table holds units per inch, so the fraction is turned over to give pixels per unit.
        // At 96 dpi, unit 0 gives 96/2540: 2540 units make 96 pixels.
        return {dpi * perInch[unit].denominator, perInch[unit].numerator};
    }
    // A unit is an eighth of the application font's height or a quarter of its width; a height of
    // 16 makes one vertical unit 2 pixels.
    if (unit == KitMapMode::appFont)
        return vertical ? Fraction{metrics.appFontHeight, 8} : Fraction{metrics.appFontWidth, 4};
    return {1, 1};
}

// a / b rounded to the nearest, halves away from zero; 0 when b is 0.
std::int64_t roundedDivide(std::int64_t a, std::int64_t b)
{
    if (b == 0)
        return 0;
    // The sign moves to a, because the rounding below adds half of a positive b.
    if (b < 0) {
        a = -a;
        b = -b;
    }
    // Negative values are rounded by magnitude: 7 / 2 gives 4 and -7 / 2 gives -4.
    return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

std::int16_t clamped(std::int64_t value)
{
    // Saturates instead of wrapping: 40000 becomes 32767, not -25536.
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, -32768, 32767));
}

}  // namespace

std::int32_t KitMapMode::toPixel(std::int32_t logical, bool vertical, const KitDeviceMetrics& metrics) const
{
    KitRatio scale = vertical ? scaleY_ : scaleX_;
    Fraction unit = pixelsPerUnit(unit_, vertical, metrics);
    std::int64_t origin = vertical ? origin_.getY() : origin_.getX();
    if (!scale.isValid())
        return 0;
    // The origin is in logical units and is added before scaling. At 96 dpi with unit 0, scale 1/1
    // and origin 100, logical 2440 becomes 2540 and then pixel 96.
    return static_cast<std::int32_t>(roundedDivide((logical + origin) * scale.numerator() * unit.numerator,
                                                   std::int64_t(scale.denominator()) * unit.denominator));
}

std::int32_t KitMapMode::toLogic(std::int32_t pixel, bool vertical, const KitDeviceMetrics& metrics) const
{
    KitRatio scale = vertical ? scaleY_ : scaleX_;
    Fraction unit = pixelsPerUnit(unit_, vertical, metrics);
    std::int64_t origin = vertical ? origin_.getY() : origin_.getX();
    std::int64_t denominator = std::int64_t(scale.numerator()) * unit.numerator;
    // Without a usable scale the result is that of pixel 0, which also avoids dividing by zero.
    if (!scale.isValid() || denominator == 0)
        return static_cast<std::int32_t>(-origin);
    // Undoes toPixel() in reverse order, taking the origin off last: pixel 96 gives 2540 - 100 =
    // 2440. Rounding can lose detail, as logical 2441 also maps to pixel 96.
    return static_cast<std::int32_t>(
        roundedDivide(std::int64_t(pixel) * scale.denominator() * unit.denominator, denominator) - origin);
}

Point16 KitMapMode::logicToPixel(Point16 logical, const KitDeviceMetrics& metrics) const
{
    return Point16(clamped(toPixel(logical.getX(), false, metrics)), clamped(toPixel(logical.getY(), true, metrics)));
}

Point16 KitMapMode::pixelToLogic(Point16 pixel, const KitDeviceMetrics& metrics) const
{
    return Point16(clamped(toLogic(pixel.getX(), false, metrics)), clamped(toLogic(pixel.getY(), true, metrics)));
}

Size16 KitMapMode::logicToPixel(Size16 logical, const KitDeviceMetrics& metrics) const
{
    // A size is a distance, so it is mapped as a point with the origin at zero; the real origin
    // would be added to the width and height.
    KitMapMode noOrigin(unit_, Point16(), scaleX_, scaleY_);
    Point16 corner = noOrigin.logicToPixel(Point16(logical.getWidth(), logical.getHeight()), metrics);
    return Size16(corner.getX(), corner.getY());
}

Size16 KitMapMode::pixelToLogic(Size16 pixel, const KitDeviceMetrics& metrics) const
{
    KitMapMode noOrigin(unit_, Point16(), scaleX_, scaleY_);
    Point16 corner = noOrigin.pixelToLogic(Point16(pixel.getWidth(), pixel.getHeight()), metrics);
    return Size16(corner.getX(), corner.getY());
}

Rect16 KitMapMode::logicToPixel(const Rect16& logical, const KitDeviceMetrics& metrics) const
{
    // The PointMap parameter type picks the Point16 overload here.
    return mapRect(logical, metrics, &KitMapMode::logicToPixel);
}

Rect16 KitMapMode::pixelToLogic(const Rect16& pixel, const KitDeviceMetrics& metrics) const
{
    return mapRect(pixel, metrics, &KitMapMode::pixelToLogic);
}

Rect16 KitMapMode::mapRect(const Rect16& rect, const KitDeviceMetrics& metrics, PointMap map) const
{
    Point16 topLeft = (this->*map)(rect.topLeft(), metrics);
    Point16 bottomRight = (this->*map)(rect.bottomRight(), metrics);
    // A side equal to emptySide is a marker, not a coordinate, and passes through unmapped so that
    // an empty rectangle stays empty. The other sides come from the mapped corners, so equal
    // widths at different places can differ by a pixel through rounding.
    return Rect16(topLeft.getX(), topLeft.getY(),
                  rect.getRight() == Rect16::emptySide ? Rect16::emptySide : bottomRight.getX(),
                  rect.getBottom() == Rect16::emptySide ? Rect16::emptySide : bottomRight.getY());
}

}  // namespace modelyard
