#pragma once
// The images of the tool bar's buttons, looked up by command id.

#include "kit/KitBitmap.h"

#include <cstdint>

namespace modelyard {

// The image of the tool palette entry for the command; a null bitmap when the
// command has no button. A menu item gets a tool button exactly when this
// gives an image.
KitBitmap toolImage(std::uint16_t commandId);

// A tool bar image by its resource id, at the palette's size.
KitBitmap toolImageById(std::uint16_t imageId);

}  // namespace modelyard
