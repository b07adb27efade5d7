/*
 * Builds and holds the one shared set of drawing tools and images, and looks images up by resource
 * id or by command. The constructor makes the pens and brushes from the colour members, loads the
 * listed images and then draws the tool palette from a constant table. drawingResources() creates
 * the set when there is none, and freeDrawingResources() drops it, which ends the life of every
 * reference and pointer handed out from it.
 */
#include "ui/DrawingResources.h"

#include <memory>

namespace modelyard {
namespace {

// The images in the order they are loaded.
constexpr std::uint16_t imageIds[] = {8203, 8206, 8201, 8207, 8212, 8209, 8208, 8210, 8200,
                                      9122, 9121, 9123, 9124, 9125, 9127, 9128, 9129, 9126,
                                      8202, 8213, 8204, 8205, 8211, 8906, 8907, 8908, 8917};
// Has to stay in imageIds, because imageById() asks loaded() for it whenever an id is outside its
// two ranges.
constexpr std::uint16_t fallbackImageId = 8211;

struct PaletteEntry {
    std::uint16_t commandId;
    std::uint16_t imageId;
};

// The tool bar's buttons: command and image. Editor commands come last.
constexpr PaletteEntry palette[] = {
    {8609, 1384}, {693, 909},   {669, 910},   {713, 1362},  {9040, 921},  {9070, 920},  {699, 1369},
    {9031, 9032}, {656, 915},   {682, 1370},  {707, 913},   {668, 914},   {767, 1372},  {657, 917},
    {658, 918},   {659, 919},   {744, 1363},  {745, 1364},  {679, 1350},  {674, 1351},  {758, 1358},
    {759, 1359},  {760, 1360},  {761, 1361},  {675, 1366},  {711, 912},   {828, 1352},  {829, 1353},
    {830, 1354},  {798, 8312},  {796, 1355},  {797, 1356},  {3935, 8842}, {3903, 1370}, {3902, 909},
    {3920, 910},  {3923, 917},  {3924, 918},  {3926, 919},  {3904, 911},  {3918, 912},  {686, 8954},
    {765, 8955},  {8843, 8956}, {8721, 8958}, {9111, 9112},
};

// The images that the desktop's icon theme may draw instead, by their names there.
struct ThemedImage {
    // Resource id as used in the palette table; it also goes to KitBitmap::themed() together with
    // the icon name.
    std::uint16_t imageId;
    const char* iconName;
};
constexpr ThemedImage themedImages[] = {
    {1384, "document-new"}, {909, "document-open"}, {910, "document-save"}, {1362, "document-print"},
    {917, "edit-cut"},      {918, "edit-copy"},     {919, "edit-paste"},    {8956, "edit-find"},
};

// The choice goes by image, not by command: image 917 serves commands 657 and 3923, so both get
// the "edit-cut" icon. An image without a row in themedImages, such as 1363, comes straight from
// the resources at the same edge length.
KitBitmap paletteImage(std::uint16_t imageId, std::int16_t edge)
{
    for (const ThemedImage& themed : themedImages)
        if (themed.imageId == imageId)
            return KitBitmap::themed(themed.iconName, ResId(imageId), Size16(edge, edge));
    return KitBitmap(ResId(imageId), Size16(edge, edge));
}

// Holds the pointer behind a function so that creating and freeing work on the same one. It is
// null before the first use and again after freeDrawingResources().
std::unique_ptr<DrawingResources>& madeResources()
{
    static std::unique_ptr<DrawingResources> resources;
    return resources;
}

}  // namespace

// The pens and brushes read the colour members, which works because the header declares the
// colours first and members are initialised in declaration order. Moving a colour below the pens
// would hand them an uninitialised value. The print connector pens are all black with width 0 and
// differ by line style, while the other connector pens are solid with width 1 and differ by
// colour.
DrawingResources::DrawingResources()
    : printConnectorPenKind2(KitColour(KitColour::black), 0, KitPen::solid),
      printConnectorPenKind0(KitColour(KitColour::black), 0, KitPen::dotted),
      printConnectorPenKind1(KitColour(KitColour::black), 0, KitPen::dashed),
      connectorPenKind2(KitColour(KitColour::black), 1, KitPen::solid),
      connectorPenKind0(KitColour(KitColour::darkGreen), 1, KitPen::solid),
      connectorPenKind1(KitColour(KitColour::darkBlue), 1, KitPen::solid),
      solidPen(lineColour, 1, KitPen::solid),
      shadowPen(shadowColour, 1, KitPen::solid),
      facePen(fontColour, 1, KitPen::solid),
      markedFacePen(markedFaceColour, 1, KitPen::solid),
      highlightPen(secondFontColour, 1, KitPen::solid),
      codeItemEdgePen(lineColour, 1, KitPen::dotted),
      baseEdgePen(lineColour, 1, KitPen::solid),
      flaggedBaseEdgePen(lineColour, 1, KitPen::dotted),
      spareHighlightPen(secondFontColour, 1, KitPen::solid),
      markerPen(readOnlyCodeItemColour, 1, KitPen::solid),
      markBrush(markColour),
      shadowBrush(shadowColour),
      faceBrush(fontColour),
      markedFaceBrush(markedFaceColour),
      printBrush(secondFontColour)
{
    // Must run before the three icons below are fetched, since loaded() searches images_ and calls
    // front() on it when nothing matches.
    for (std::uint16_t id : imageIds)
        images_.push_back({id, KitBitmap(ResId(id))});
    // Copies share the pixels of the loaded images.
    templateIcon = loaded(8906);
    inheritedOptionIcon = loaded(8907);
    notGeneratedIcon = loaded(8908);
    toolPalette_ = toolPaletteAt(toolImageSize);
}

const KitBitmap& DrawingResources::loaded(std::uint16_t id) const
{
    for (const Image& image : images_)
        if (image.id == id)
            return image.bitmap;
    // An id that was not loaded gets the first image, 8203. imageById() does not end up here, as
    // both of its ranges and its fallback are in imageIds.
    return images_.front().bitmap;
}

const KitBitmap& DrawingResources::imageById(std::uint16_t id) const
{
    // Only the images of the lists and the browsers are looked up by id; the class
    // graph's icons have their own members.
    bool listed = (id >= 8200 && id <= 8213) || (id >= 9121 && id <= 9129);
    // For example, 8205 and 9126 give their own images, while 8906 gives 8211 although it is
    // loaded too.
    return loaded(listed ? id : fallbackImageId);
}

// The result points into toolPalette_, which is not changed after construction, so it stays valid
// until the set is freed. Callers have to expect null for a command without a palette entry.
const ToolItem* DrawingResources::findToolItem(std::uint16_t commandId) const
{
    for (const ToolItem& item : toolPalette_)
        if (item.commandId == commandId)
            return &item;
    return nullptr;
}

const KitBitmap* DrawingResources::toolImage(std::uint16_t commandId) const
{
    const ToolItem* item = findToolItem(commandId);
    return item ? &item->image : nullptr;
}

// Reads just the constant tables, so it can serve another size without touching the shared set;
// the caller owns the returned items.
std::vector<ToolItem> DrawingResources::toolPaletteAt(std::int16_t edge)
{
    std::vector<ToolItem> items;
    // Each entry draws its own image, also where two entries show the same picture.
    for (const PaletteEntry& entry : palette)
        items.push_back({paletteImage(entry.imageId, edge), entry.commandId, 0, 0});
    return items;
}

DrawingResources& drawingResources()
{
    std::unique_ptr<DrawingResources>& resources = madeResources();
    // Also true after the set was freed, in which case a new one is built with the default
    // colours.
    if (!resources)
        resources = std::make_unique<DrawingResources>();
    return *resources;
}

void createDrawingResources()
{
    drawingResources();
}

void freeDrawingResources()
{
    madeResources().reset();
}

}  // namespace modelyard
