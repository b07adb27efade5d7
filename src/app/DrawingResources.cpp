/*
 * Builds the drawing tools from the colours held in the same object, then shares that one set by
 * reference. Connector pens come in a screen and a print set: on screen the kinds differ by colour
 * at width 1, in print by line style in black at width 0.
 */
#include "app/DrawingResources.h"

namespace modelyard {

// The pens and brushes read the colour members, which are declared first and so already hold their
// values. Declaring a colour after a pen that uses it would break this.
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
      markerPen(readOnlyCodeItemColour, 1, KitPen::solid),
      markBrush(markColour),
      shadowBrush(shadowColour),
      faceBrush(fontColour),
      markedFaceBrush(markedFaceColour),
      printBrush(secondFontColour),
      templateIcon(ResId(8906)),
      inheritedOptionIcon(ResId(8907)),
      notGeneratedIcon(ResId(8908))
{
}

DrawingResources& drawingResources()
{
    // Constructed on the first call, so no kit object is made during static initialisation on its
    // account.
    static DrawingResources resources;
    return resources;
}

}  // namespace modelyard
