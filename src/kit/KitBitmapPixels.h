#pragma once
// Reading a bitmap's pixels: one pixel's colour, and whether two bitmaps are alike.

#include "kit/KitBitmap.h"

#include <cstdint>

namespace modelyard {

// The pixel's red, green and blue as 0xRRGGBB; 0 outside the bitmap.
std::uint32_t kitPixelRgb(const KitBitmap& bitmap, std::int16_t x, std::int16_t y);

// Same size and the same colour in every pixel (alpha aside). Two null bitmaps
// are alike.
bool kitSamePixels(const KitBitmap& a, const KitBitmap& b);

}  // namespace modelyard
