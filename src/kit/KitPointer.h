#pragma once
// KitPointer: a mouse pointer shape, one of the library's styles or an image
// from the program's resources.

#include "kit/KitBitmap.h"
#include "kit/ResId.h"

#include <cstdint>

namespace modelyard {

class KitPointer {
public:
    enum Style : std::uint8_t {
        arrow = 0, wait = 1, cross = 2, text = 3, help = 4, hand = 5,
        dragMoveOne = 6, dragCopyOne = 7, dragMoveSeveral = 8, dragCopySeveral = 9,
        // A pointer made from a resource image.
        image = 255,
    };

    KitPointer() = default;
    explicit KitPointer(Style style) : style_(style) {}
    // resources/pointers/<id>.png; the hot spot is the image's centre unless
    // the PNG carries a text entry "hotspot" of the form "x,y". A missing
    // resource gives the arrow.
    explicit KitPointer(ResId id);

    Style style() const { return style_; }
    const KitBitmap& bitmap() const { return bitmap_; }
    Point16 hotSpot() const { return hotSpot_; }

    friend bool operator==(const KitPointer& a, const KitPointer& b)
    {
        return a.style_ == b.style_ && a.resource_ == b.resource_;
    }

private:
    Style style_ = arrow;
    std::uint16_t resource_ = 0;
    KitBitmap bitmap_;
    Point16 hotSpot_;
};

}  // namespace modelyard
