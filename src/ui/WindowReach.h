#pragma once
// Keeps a stored window place or size within reach of the user's desktop.

#include "kit/Rect16.h"

#include <cstdint>

namespace modelyard {

// A window that a stored place or size puts on the screen keeps this much of
// itself on the desktop, enough to take hold of it again, and is never made smaller.
constexpr std::int32_t windowHold = 24;

// A size larger than the desktop (a damaged settings file, or one from a larger
// desktop) shrinks to the desktop, one below the hold grows to it; a size of zero
// or less stays as it is: it means none, and the window keeps its own.
Size16 sizeWithinReach(Size16 stored);
// A place off every screen moves until the window's hold lies on the desktop;
// size is the window's size (zero or less: none).
Point16 placeWithinReach(Point16 stored, Size16 size);

}  // namespace modelyard
