#pragma once
// Sizes between a device's own mapping and points, and the font dialog on a font kept in device units.

#include "kit/Rect16.h"

#include <cstdint>

namespace modelyard {

class KitFont;
class KitOutputDevice;
class KitString;
class KitWindow;

// A size in points expressed in the device's current mapping, and back. Only
// the unit and scale count: a size is not a position, so the origin does not.
Size16 toDeviceSize(Size16 points, const KitOutputDevice& device);
Size16 fromDeviceSize(Size16 deviceSize, const KitOutputDevice& device);

// Runs the font dialog on a font whose size is in the device's units; the
// dialog works in tenths of a point, so one decimal survives the round trip.
// Confirmed: the font becomes the chosen one, its height in device units and
// its width 0, and the answer is true. Cancelled: the font is untouched.
// With useDevice, the dialog offers the device's fonts.
bool chooseFont(KitWindow* parent, const KitString* title, bool useDevice, KitOutputDevice& device, KitFont& font);

}  // namespace modelyard
