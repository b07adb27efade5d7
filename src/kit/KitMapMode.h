#pragma once
// KitMapMode: how an output device maps logical coordinates to its pixels.

#include "kit/KitRatio.h"
#include "kit/Rect16.h"

#include <cstdint>

namespace modelyard {

// The units of a device's pixels for the map conversions: its resolution and
// the cell of the application font (for the font-relative unit).
struct KitDeviceMetrics {
    std::int32_t dotsPerInchX = 96;
    std::int32_t dotsPerInchY = 96;
    std::int32_t appFontWidth = 7;
    std::int32_t appFontHeight = 15;
};

// A map unit, an origin in logical units and a scale per axis:
//   pixel = (logical + origin) * scale * pixels per unit, rounded to the nearest.
// Units: 0 1/100 mm, 1 1/10 mm, 2 mm, 3 cm, 4 1/1000 inch, 5 1/100 inch,
// 6 1/10 inch, 7 inch, 8 point (1/72 inch), 9 twip (1/1440 inch), 10 pixel, and
// 12 the application-font unit (a quarter of its average character width
// across, an eighth of its height down). Any other code counts as pixels.
class KitMapMode {
public:
    enum Unit : std::uint8_t {
        hundredthMm = 0, tenthMm = 1, mm = 2, cm = 3, thousandthInch = 4, hundredthInch = 5,
        tenthInch = 6, inch = 7, point = 8, twip = 9, pixel = 10, appFont = 12,
    };

    constexpr KitMapMode() = default;
    constexpr explicit KitMapMode(std::uint8_t unit, Point16 origin = Point16(), KitRatio scaleX = KitRatio(1, 1),
                                  KitRatio scaleY = KitRatio(1, 1))
        : unit_(unit), origin_(origin), scaleX_(scaleX), scaleY_(scaleY)
    {
    }

    constexpr std::uint8_t unit() const { return unit_; }
    constexpr Point16 origin() const { return origin_; }
    constexpr KitRatio scaleX() const { return scaleX_; }
    constexpr KitRatio scaleY() const { return scaleY_; }
    void setUnit(std::uint8_t unit) { unit_ = unit; }
    void setOrigin(Point16 origin) { origin_ = origin; }
    void setScale(KitRatio x, KitRatio y)
    {
        scaleX_ = x;
        scaleY_ = y;
    }

    // Values beyond the 16-bit range stop at its bounds. A scale of 0 maps every
    // pixel back to logical 0 minus the origin.
    Point16 logicToPixel(Point16 logical, const KitDeviceMetrics& metrics) const;
    Point16 pixelToLogic(Point16 pixel, const KitDeviceMetrics& metrics) const;
    Size16 logicToPixel(Size16 logical, const KitDeviceMetrics& metrics) const;
    Size16 pixelToLogic(Size16 pixel, const KitDeviceMetrics& metrics) const;
    // Corner by corner; empty sides stay empty.
    Rect16 logicToPixel(const Rect16& logical, const KitDeviceMetrics& metrics) const;
    Rect16 pixelToLogic(const Rect16& pixel, const KitDeviceMetrics& metrics) const;

    friend constexpr bool operator==(const KitMapMode&, const KitMapMode&) = default;

private:
    using PointMap = Point16 (KitMapMode::*)(Point16, const KitDeviceMetrics&) const;
    Rect16 mapRect(const Rect16& rect, const KitDeviceMetrics& metrics, PointMap map) const;
    std::int32_t toPixel(std::int32_t logical, bool vertical, const KitDeviceMetrics& metrics) const;
    std::int32_t toLogic(std::int32_t pixel, bool vertical, const KitDeviceMetrics& metrics) const;

    std::uint8_t unit_ = pixel;
    Point16 origin_;
    KitRatio scaleX_ = KitRatio(1, 1);
    KitRatio scaleY_ = KitRatio(1, 1);
};

}  // namespace modelyard
