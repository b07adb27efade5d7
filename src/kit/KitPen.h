#pragma once
// KitPen and KitBrush: the line and fill tools of an output device.

#include "kit/KitColour.h"

#include <cstdint>

namespace modelyard {

// A pen of a colour, a width in the device's logical units (0 draws one pixel
// wide whatever the mapping) and a line style.
class KitPen {
public:
    enum Style : std::uint8_t { none = 0, solid = 1, dotted = 2, dashed = 3 };

    constexpr KitPen() = default;
    constexpr explicit KitPen(KitColour colour, std::int16_t width = 0, Style style = solid)
        : colour_(colour), width_(width), style_(style)
    {
    }

    constexpr KitColour colour() const { return colour_; }
    constexpr std::int16_t width() const { return width_; }
    constexpr Style style() const { return style_; }
    void setColour(KitColour colour) { colour_ = colour; }
    void setWidth(std::int16_t width) { width_ = width; }
    void setStyle(Style style) { style_ = style; }

    friend constexpr bool operator==(const KitPen&, const KitPen&) = default;

private:
    KitColour colour_;
    std::int16_t width_ = 0;
    Style style_ = solid;
};

// A brush of a colour and a fill style; style hollow fills nothing.
class KitBrush {
public:
    enum Style : std::uint8_t {
        hollow = 0, solid = 1, horizontal = 2, vertical = 3, cross = 4, diagonalCross = 5,
        upDiagonal = 6, downDiagonal = 7,
    };

    constexpr KitBrush() = default;
    constexpr explicit KitBrush(KitColour colour, Style style = solid) : colour_(colour), style_(style) {}
    static constexpr KitBrush empty() { return KitBrush(KitColour(), hollow); }

    constexpr KitColour colour() const { return colour_; }
    constexpr Style style() const { return style_; }
    constexpr bool isHollow() const { return style_ == hollow; }

    friend constexpr bool operator==(const KitBrush&, const KitBrush&) = default;

private:
    KitColour colour_;
    Style style_ = solid;
};

// How drawing combines with what is there: plain painting, or inverting the
// pixels under the shape, so that drawing a track twice leaves no trace.
enum class KitRasterOp : std::uint8_t { overpaint = 0, invert = 1 };

}  // namespace modelyard
