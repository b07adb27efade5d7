#pragma once
// drawFittedText: a text fitted into a fixed rectangle, centred, broken into lines
// or shortened in the middle.

#include "kit/KitString.h"
#include "kit/Rect16.h"

#include <cstdint>

namespace modelyard {

class KitOutputDevice;

// What the fitting needs of a device: the extent of a part of a text in its current
// font, and drawing a text with its top-left corner at a point.
class TextSurface {
public:
    virtual ~TextSurface() = default;
    virtual Size16 extent(const KitString& text, std::uint16_t start, std::uint16_t count) = 0;
    virtual void draw(Point16 topLeft, const KitString& text) = 0;
};

// The surface of an output device.
class DeviceTextSurface : public TextSurface {
public:
    explicit DeviceTextSurface(KitOutputDevice& device) : device_(device) {}
    Size16 extent(const KitString& text, std::uint16_t start, std::uint16_t count) override;
    void draw(Point16 topLeft, const KitString& text) override;

private:
    KitOutputDevice& device_;
};

// Measured for the height of one line and the width each line gives up to the
// ellipsis; and the marker put where a shortened text lost its middle.
inline constexpr const char* fittedLineSample = "Wg";
inline constexpr const char* fittedEllipsis = "...";

// Centred when the text fits; else broken into centred lines (by characters, not
// words); else shortened in the middle with the ellipsis. A rectangle narrower than
// one character draws nothing; one lower than a line draws the whole text from its
// top-left corner and leaves the rest to the clipping.
void drawFittedText(TextSurface& surface, const KitString& text, const Rect16& rect);
void drawFittedText(KitOutputDevice& device, const KitString& text, const Rect16& rect);

}  // namespace modelyard
