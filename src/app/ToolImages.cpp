// The commands of the tool palette with their image ids, in palette order, and
// plain stand-in drawings for them until the palette's own images are drawn.
#include "app/ToolImages.h"

#include "kit/KitImageDevice.h"
#include "kit/KitPen.h"

#include <array>

namespace modelyard {
namespace {

struct PaletteEntry {
    std::uint16_t commandId;
    std::uint16_t imageId;
};

// The first entry of a command counts.
constexpr std::array<PaletteEntry, 46> palette = {{
    {8609, 1384}, {693, 909},   {669, 910},   {713, 1362},  {9040, 921},  {9070, 920},
    {699, 1369},  {9031, 9032}, {656, 915},   {682, 1370},  {707, 913},   {668, 914},
    {767, 1372},  {657, 917},   {658, 918},   {659, 919},   {744, 1363},  {745, 1364},
    {679, 1350},  {674, 1351},  {758, 1358},  {759, 1359},  {760, 1360},  {761, 1361},
    {675, 1366},  {711, 912},   {828, 1352},  {829, 1353},  {830, 1354},  {798, 8312},
    {796, 1355},  {797, 1356},  {3935, 8842}, {3903, 1370}, {3902, 909},  {3920, 910},
    {3923, 917},  {3924, 918},  {3926, 919},  {3904, 911},  {3918, 912},  {686, 8954},
    {765, 8955},  {8843, 8956}, {8721, 8958}, {9111, 9112},
}};

constexpr std::int16_t edge = 16;

// A framed square whose colour and inner mark follow the image id, so that
// neighbouring buttons differ.
KitBitmap standInImage(std::uint16_t imageId)
{
    KitImageDevice device(Size16(edge, edge));
    auto part = [imageId](int shift) { return static_cast<std::int16_t>(64 + (imageId >> shift) * 53 % 160); };
    device.setPen(KitPen(KitColour::fromComponents(40, 40, 40)));
    device.setBrush(KitBrush(KitColour::fromComponents(part(0), part(3), part(6))));
    device.drawRect(Rect16(1, 1, edge - 2, edge - 2));
    device.setBrush(KitBrush(KitColour::fromComponents(250, 250, 250)));
    const std::int16_t inset = static_cast<std::int16_t>(4 + imageId % 3);
    device.drawRect(Rect16(inset, inset, static_cast<std::int16_t>(edge - 1 - inset), static_cast<std::int16_t>(edge - 1 - inset)));
    return device.bitmap();
}

}  // namespace

std::uint16_t toolImageId(std::uint16_t commandId)
{
    for (const PaletteEntry& entry : palette)
        if (entry.commandId == commandId)
            return entry.imageId;
    return 0;
}

KitBitmap toolImageById(std::uint16_t imageId)
{
    return standInImage(imageId);
}

KitBitmap toolImage(std::uint16_t commandId)
{
    std::uint16_t imageId = toolImageId(commandId);
    return imageId ? toolImageById(imageId) : KitBitmap();
}

}  // namespace modelyard
