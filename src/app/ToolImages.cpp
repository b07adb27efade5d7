// The tool bar's images come from the application's tool palette.
#include "app/ToolImages.h"
#include "ui/DrawingResources.h"


namespace modelyard {

KitBitmap toolImage(std::uint16_t commandId)
{
    const KitBitmap* image = drawingResources().toolImage(commandId);
    return image ? *image : KitBitmap();
}

KitBitmap toolImageById(std::uint16_t imageId)
{
    constexpr std::int16_t edge = DrawingResources::toolImageSize;
    return KitBitmap(ResId(imageId), Size16(edge, edge));
}

}  // namespace modelyard
