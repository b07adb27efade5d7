/*
 * Converts sizes between a device's mapping and points, and runs the font dialog on a device-unit
 * font. Both conversions share one helper that goes through whole pixels, so chooseFont() scales
 * by ten beforehand to keep the rounding small.
 */
#include "ui/FontChooser.h"

#include "kit/KitCommonDialog.h"
#include "kit/KitFont.h"
#include "kit/KitMapMode.h"
#include "kit/KitOutputDevice.h"
#include "kit/KitRatio.h"

#include <algorithm>

namespace modelyard {
namespace {

// Through the device's pixels, with the origin at 0 on both sides.
Size16 convertSize(Size16 size, const KitOutputDevice& device, bool fromPoints)
{
    KitMapMode own = device.mapMode();
    own.setOrigin(Point16());
    KitMapMode points = own;
    points.setUnit(KitMapMode::point);
    const KitMapMode& from = fromPoints ? points : own;
    const KitMapMode& to = fromPoints ? own : points;
    const KitDeviceMetrics& metrics = device.deviceMetrics();
    // The size travels as a point, which equals a size because both origins were set to 0.
    Point16 pixel = from.logicToPixel(Point16(size.getWidth(), size.getHeight()), metrics);
    Point16 result = to.pixelToLogic(pixel, metrics);
    return Size16(static_cast<std::int16_t>(KitRatio(result.getX(), 1).value()),
                  static_cast<std::int16_t>(KitRatio(result.getY(), 1).value()));
}

}  // namespace

Size16 toDeviceSize(Size16 points, const KitOutputDevice& device)
{
    return convertSize(points, device, true);
}

Size16 fromDeviceSize(Size16 deviceSize, const KitOutputDevice& device)
{
    return convertSize(deviceSize, device, false);
}

bool chooseFont(KitWindow* parent, const KitString* title, bool useDevice, KitOutputDevice& device, KitFont& font)
{
    KitFont working = font;
    auto tenTimes = [](std::int16_t value) {
        // Clamped before narrowing: 4000 would become 40000, which does not fit 16 bits, and is
        // held at 32767.
        return static_cast<std::int16_t>(std::clamp<std::int32_t>(value * 10, -32767, 32767));
    };
    Size16 tenfold(tenTimes(font.size().getWidth()), tenTimes(font.size().getHeight()));
    working.setSize(fromDeviceSize(tenfold, device));

    KitFontDialog dialog(parent, 4);
    if (useDevice)
        dialog.setDevice(&device);
    if (title)
        dialog.setTitle(*title);
    dialog.setFont(working);
    if (dialog.execute() != 1)
        return false;
    KitFont chosen = dialog.font();
    Size16 size = toDeviceSize(chosen.size(), device);
    // The dialog's tenths make the converted height ten times too large; where one unit is one
    // point, 12 goes in as 120 and comes back as 12.
    chosen.setSize(Size16(0, static_cast<std::int16_t>(size.getHeight() / 10)));
    font = chosen;
    return true;
}

}  // namespace modelyard
