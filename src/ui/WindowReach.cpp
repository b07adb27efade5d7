/*
 * Clamps a stored window size or place to the desktop, each axis on its own in 32-bit numbers, and
 * hands the value back unchanged while the desktop area is empty.
 */
#include "ui/WindowReach.h"

#include "kit/KitApplication.h"

#include <algorithm>

namespace modelyard {
namespace {

Rect16 desktopArea()
{
    KitApplication* library = KitApplication::instance();
    return library ? library->desktopArea() : Rect16();
}

std::int32_t extentWithinReach(std::int32_t stored, std::int32_t room)
{
    // The inner min keeps the lower bound from passing the upper, as std::clamp requires: with
    // 1000 of room, 5 becomes 24 and 5000 becomes 1000; with 10 of room both become 10.
    return stored <= 0 ? stored : std::clamp(stored, std::min(windowHold, room), room);
}

std::int32_t placeWithinReach(std::int32_t at, std::int32_t size, std::int32_t start, std::int32_t room)
{
    const std::int32_t whole = size > 0 ? size : windowHold;
    const std::int32_t hold = std::min(whole, windowHold);
    // For a size of 200 on a desktop from 0 to 1000, lowest is -176 and the upper bound 976. The
    // max below matters when the desktop is narrower than the hold.
    const std::int32_t lowest = start - whole + hold;
    return std::clamp(at, lowest, std::max(lowest, start + room - hold));
}

}  // namespace

Size16 sizeWithinReach(Size16 stored)
{
    const Rect16 desktop = desktopArea();
    if (desktop.isEmpty())
        return stored;
    return Size16(static_cast<std::int16_t>(extentWithinReach(stored.getWidth(), desktop.getWidth())),
                  static_cast<std::int16_t>(extentWithinReach(stored.getHeight(), desktop.getHeight())));
}

Point16 placeWithinReach(Point16 stored, Size16 size)
{
    const Rect16 desktop = desktopArea();
    if (desktop.isEmpty())
        return stored;
    return Point16(
        static_cast<std::int16_t>(placeWithinReach(stored.getX(), size.getWidth(), desktop.getLeft(), desktop.getWidth())),
        static_cast<std::int16_t>(placeWithinReach(stored.getY(), size.getHeight(), desktop.getTop(), desktop.getHeight())));
}

}  // namespace modelyard
