/*
 * Prints a diagram larger than a page by cutting its extent into tiles of the body size, one tile
 * to a page. computeBodySize() must come before countTiles(), which stores the extent and the page
 * count that drawPage() walks through. For its tile, drawPage() draws the header and marks, then
 * shifts the origin so that the tile falls into the body, and has the derived job draw the whole
 * diagram under a clip. Printer and preview share this path; only the printer starts and ends
 * pages.
 */
#include "reports/PrintJob.h"

#include "kit/KitFont.h"
#include "kit/KitOutputDevice.h"
#include "kit/KitPen.h"
#include "kit/KitPrinter.h"
#include "ui/DrawingResources.h"

#include <algorithm>

namespace modelyard {
namespace {

constexpr std::int32_t markSteps = 21;
constexpr std::int32_t dashLength = 2;

std::int16_t clamp16(std::int32_t value)
{
    // Coordinates are worked out in 32 bits and limited here, so 40000 becomes 32767 instead of
    // wrapping to a negative number.
    return std::int16_t(std::clamp<std::int32_t>(value, -32767, 32767));
}

Point16 at(std::int32_t x, std::int32_t y)
{
    return Point16(clamp16(x), clamp16(y));
}

// How many steps from `from` it takes to pass `to`; none for an empty span or step.
std::int32_t stepsToPass(std::int32_t from, std::int32_t to, std::int32_t step)
{
    if (to <= from || step <= 0)
        return 0;
    // Rounds up: a span of 250 with step 100 takes 3 steps, a span of 200 takes 2. The loops in
    // drawPage() visit the same number of tiles.
    return (to - from + step - 1) / step;
}

}  // namespace

bool DiagramPrintJob::hasPage(std::int32_t page)
{
    // Page 1 counts as present even with no tiles; drawPage() then draws nothing for it.
    return page == 1 || (page > 1 && page <= pageCount_);
}

void DiagramPrintJob::printPage(std::int32_t page)
{
    // The page selection applies to the printer alone; a preview can show any page.
    if (!previewDevice() && !isPageSelected(page))
        return;
    drawPage(page);
}

void DiagramPrintJob::layoutPage()
{
    layoutFromSection(diagramMarginsSection, defaultDiagramMargin, defaultDiagramMargin, defaultDiagramMargin,
                      defaultDiagramMargin);
}

void DiagramPrintJob::computeBodySize()
{
    // The body loses half a mark band on each side, and the header line at the top. A page of 2000
    // by 2800 with markSize_ 60 and line height 40 leaves 1940 by 2700, starting 30 from the left
    // and 70 from the top.
    setBodySize(Size16(clamp16(pageRect().getWidth() - markSize_),
                       clamp16(pageRect().getHeight() - lineHeight() - markSize_)));
}

void DiagramPrintJob::usePageCoordinates()
{
    setOrigin(Point16());
}

void DiagramPrintJob::useBodyCoordinates()
{
    setOrigin(at(pageRect().getLeft() + markSize_ / 2, pageRect().getTop() + lineHeight() + markSize_ / 2));
}

void DiagramPrintJob::countTiles(const Rect16& extent)
{
    extent_ = extent;
    columns_ = stepsToPass(extent.getLeft(), extent.getRight(), bodySize().getWidth());
    rows_ = stepsToPass(extent.getTop(), extent.getBottom(), bodySize().getHeight());
    // An extent empty in one direction has no tiles at all. The zero page count also keeps
    // drawPage() out of its loops when a body side is not positive, where they would not advance.
    if (columns_ == 0 || rows_ == 0)
        columns_ = rows_ = 0;
    pageCount_ = columns_ * rows_;
}

void DiagramPrintJob::drawPageDecoration()
{
    KitOutputDevice& device = outputDevice();
    usePageCoordinates();
    const Rect16& page = pageRect();
    device.drawText(page.topLeft(), headerText());
    const KitString number = pageNumberLabel();
    const Size16 numberSize = device.textSize(number);
    device.drawText(at((page.getLeft() + page.getRight() - numberSize.getWidth()) / 2, page.getTop()), number);
    const Size16 stampSize = device.textSize(timeStampText());
    device.drawText(at(page.getRight() - stampSize.getWidth(), page.getTop()), timeStampText());

    // The band of marks around the printed area: a cross at each corner and a
    // dotted line along each side.
    const std::int32_t m = markSize_;
    const std::int32_t left = page.getLeft() + m / 2;
    const std::int32_t top = page.getTop() + lineHeight() + m / 2;
    const std::int32_t right = page.getRight() - m / 2;
    const std::int32_t bottom = page.getBottom() - m / 2;
    const KitPen kept = device.setPen(drawingResources().solidPen);
    for (const auto& [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
        device.drawLine(at(x - m / 2, y), at(x + m / 2, y));
        device.drawLine(at(x, y - m / 2), at(x, y + m / 2));
    }
    const std::int32_t stepX = (right - left) / markSteps;
    const std::int32_t stepY = (bottom - top) / markSteps;
    // Starting at 1 leaves the first corner to its cross. The step is rounded down, so a side of
    // 1940 gives steps of 92 and its last dash starts at 1932, just short of the far corner.
    for (std::int32_t i = 1; i <= markSteps; ++i) {
        const std::int32_t x = left + i * stepX;
        const std::int32_t y = top + i * stepY;
        device.drawLine(at(x, top), at(x + dashLength, top));
        device.drawLine(at(x, bottom), at(x + dashLength, bottom));
        device.drawLine(at(left, y), at(left, y + dashLength));
        device.drawLine(at(right, y), at(right, y + dashLength));
    }
    device.setPen(kept);
    // drawPage() reads the origin right after this call and expects that of the body.
    useBodyCoordinates();
}

void DiagramPrintJob::drawPage(std::int32_t page)
{
    if (!hasPage(page) || pageCount_ == 0)
        return;
    const std::int32_t width = bodySize().getWidth();
    const std::int32_t height = bodySize().getHeight();
    std::int32_t tile = 0;
    for (std::int32_t x = extent_.getLeft(); x < extent_.getRight(); x += width) {
        for (std::int32_t y = extent_.getTop(); y < extent_.getBottom(); y += height) {
            // Tiles are numbered down each column, then to the right: with 2 rows, page 3 is the
            // top of the second column.
            if (++tile != page)
                continue;
            const bool printing = !previewDevice();
            // A page that did not start is left before push(), so neither pop() nor endPage() is
            // owed.
            if (printing && !printer().startPage())
                return;
            setCurrentPage(std::int16_t(page));
            KitOutputDevice& device = outputDevice();
            device.push();
            KitFont font = printer().font();
            font.setColour(KitColour(KitColour::windowText));
            device.setFont(font);
            drawPageDecoration();
            const Point16 body = device.mapMode().origin();
            // For a body origin of (30, 70) and a tile at (1940, 0) the origin becomes (-1910,
            // 70), which puts diagram position 1940 at 30 on the page.
            setOrigin(at(body.getX() - x, body.getY() - y));
            const std::int32_t h = device.textSize(KitString(clipSample)).getHeight();
            // The clip reaches past the tile by h at the left and top and by twice that at the
            // right and bottom, so text crossing a tile's edge is not cut exactly there.
            device.setClipRect(Rect16(clamp16(x - h), clamp16(y - h), clamp16(x + width + 2 * h),
                                      clamp16(y + height + 2 * h)));
            drawDiagram(device);
            device.clearClip();
            device.pop();
            if (printing)
                printer().endPage();
            return;
        }
    }
}

}  // namespace modelyard
