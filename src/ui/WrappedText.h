#pragma once
// drawWrappedText and scanTextWord: text laid out in a rectangle with tab stops,
// explicit CR LF breaks and word wrap, drawn or only measured.

#include "kit/Rect16.h"

#include <cstdint>

namespace modelyard {

class KitOutputDevice;

// The one flag the layout reads: measure only, draw nothing and ignore the bottom of
// the rectangle. Callers pass further bits of their own (0x611, 0x610, 0x210).
constexpr std::uint32_t wrappedTextMeasureOnly = 0x400;

// Lays out the text (its first `length` characters, -1 for all of it up to its zero
// byte) in the rectangle's width in the device's current font: tab stops every 8
// average character widths, a line break at every CR LF pair, wraps between words,
// and a word wider than the line cut into pieces that fit. Drawing stops at the last
// line that fits the rectangle; with a clip rectangle a line is drawn only when its
// left edge lies inside it from top to bottom. Returns the height used in pixels
// (lines times line height), 0 for a null or empty text or an empty rectangle.
// `above` says how far the text's first line starts above the rectangle's top (a
// row continued on a page, whose lines above the rectangle are clipped away); it
// may reach beyond 16 bits.
std::int32_t drawWrappedText(KitOutputDevice& device, const char* text, std::int32_t length, const Rect16& rect,
                             std::uint32_t flags, const Rect16* clip = nullptr, std::int32_t above = 0);

// The next word within `count` characters: its length in the high 16 bits, the
// characters it consumes in the low 16 bits. A blank ends the word and the blanks
// after it are consumed; a tab ends it unconsumed; a CR LF pair ends it and is
// consumed. A lone CR is an ordinary character.
std::uint32_t scanTextWord(const char* text, std::int32_t count);

}  // namespace modelyard
