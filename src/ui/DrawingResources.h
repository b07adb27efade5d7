#pragma once
// The colours, pens, brushes, images and tool palette that the whole program draws with.

#include "kit/KitBitmap.h"
#include "kit/KitColour.h"
#include "kit/KitPen.h"

#include <cstdint>
#include <vector>

namespace modelyard {

// A button image of the tool bar and the command it stands for.
struct ToolItem {
    KitBitmap image;
    std::uint16_t commandId = 0;
    std::uint8_t byteA = 0;
    std::uint8_t byteB = 0;
};

// One set for the whole program, made on first use (start-up makes it first) and
// kept until start-up's counterpart frees it. Each pen and brush keeps its own copy
// of its colour, so changing a colour later changes only what is made after.
struct DrawingResources {
    // The edge of the tool bar's images in pixels.
    static constexpr std::int16_t toolImageSize = 16;
    // The picture that start-up shows while it prepares.
    static constexpr std::uint16_t splashImageId = 8959;

    DrawingResources();

    // The images of the lists and the browsers by resource id (8200 to 8213, 9121
    // to 9129); any other id gives the image of 8211.
    const KitBitmap& imageById(std::uint16_t id) const;
    // The palette in its order; the tool bar takes its buttons from it.
    const std::vector<ToolItem>& toolPalette() const { return toolPalette_; }
    // The first entry for the command, or none.
    const ToolItem* findToolItem(std::uint16_t commandId) const;
    const KitBitmap* toolImage(std::uint16_t commandId) const;
    // The palette drawn at another edge length (the tool bar on a screen of more
    // pixels per inch): the same commands, each image drawn afresh, sharp.
    static std::vector<ToolItem> toolPaletteAt(std::int16_t edge);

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
    KitPen spareHighlightPen;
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

private:
    struct Image {
        std::uint16_t id;
        KitBitmap bitmap;
    };
    const KitBitmap& loaded(std::uint16_t id) const;

    std::vector<Image> images_;
    std::vector<ToolItem> toolPalette_;
};

// Made on first use.
DrawingResources& drawingResources();
// Start-up makes the set before anything draws, and shut-down frees it while the
// window library still stands; a later use makes it again.
void createDrawingResources();
void freeDrawingResources();

}  // namespace modelyard
