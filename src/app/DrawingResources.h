#pragma once
// The colours, pens, brushes and icons that every diagram draws with.

#include "kit/KitBitmap.h"
#include "kit/KitColour.h"
#include "kit/KitPen.h"

namespace modelyard {

// One set for the whole program, made on first use. Each pen and brush keeps its own
// copy of its colour, so changing a colour later changes only what is made after.
struct DrawingResources {
    DrawingResources();

    KitColour lineColour{KitColour::black};
    KitColour markColour{KitColour::face};
    KitColour shadowColour{KitColour::faceShadow};
    KitColour fontColour{KitColour::face};
    KitColour secondFontColour{KitColour::white};
    KitColour markedFaceColour{KitColour::face};
    KitColour readOnlyClassColour{KitColour::faceShadow};
    KitColour classColour{KitColour::black};
    KitColour readOnlyCodeItemColour{KitColour::darkRed};
    KitColour codeItemColour{KitColour::lightRed};
    KitColour readOnlyRepeatedClassColour{KitColour::darkBlue};
    KitColour repeatedClassColour{KitColour::lightBlue};

    KitPen printConnectorPenKind2;
    KitPen printConnectorPenKind0;
    KitPen printConnectorPenKind1;
    KitPen connectorPenKind2;
    KitPen connectorPenKind0;
    KitPen connectorPenKind1;
    KitPen solidPen;
    KitPen shadowPen;
    KitPen facePen;
    KitPen markedFacePen;
    KitPen highlightPen;
    KitPen codeItemEdgePen;
    KitPen baseEdgePen;
    KitPen flaggedBaseEdgePen;
    KitPen markerPen;

    KitBrush markBrush;
    KitBrush shadowBrush;
    KitBrush faceBrush;
    KitBrush markedFaceBrush;
    KitBrush printBrush;

    // Images 8906, 8907 and 8908.
    KitBitmap templateIcon;
    KitBitmap inheritedOptionIcon;
    KitBitmap notGeneratedIcon;
};

DrawingResources& drawingResources();

}  // namespace modelyard
