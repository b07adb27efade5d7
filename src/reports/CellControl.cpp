/*
 * Draws a cell as a column of ruled boxes with optional label text, sized by row measures that all
 * cells share. The constructor measures them for the first cell, and setFont does so again when a
 * cell's font changes; paint() reads them afresh, so one cell's new font changes how the others
 * are drawn next. Labels are kept by row number, while the cell's height decides how many rows
 * appear.
 */
#include "reports/CellControl.h"

#include "kit/KitOutputDevice.h"
#include "kit/KitPen.h"

#include <algorithm>

namespace modelyard {
namespace {

CellMetrics sharedMetrics;
bool measured = false;

// The cell fills behind its text with the window colour.
KitFont cellFont(const KitFont& font)
{
    KitFont copy = font;
    copy.setFillColour(KitColour(KitColour::white));
    return copy;
}

}  // namespace

CellControl::CellControl(KitWindow* parent, std::uint32_t style) : KitWindow(parent, style)
{
    setBackground(KitBrush(KitColour(KitColour::white)));
    // Calls the base setFont, since the class's own one could measure again for each new cell.
    KitOutputDevice::setFont(cellFont(font()));
    if (!measured)
        measure();
}

const CellMetrics& CellControl::metrics()
{
    return sharedMetrics;
}

void CellControl::measure()
{
    KitFontMetrics font = fontMetrics();
    CellMetrics m;
    // With average width 7, height 14 and leading 2 this gives margin 3, textHeight 16, gap 2 and
    // rowPitch 18. The lower limit on gap keeps rowPitch above 0 even for a text height of 0,
    // which the loop in paint() needs to advance.
    m.margin = static_cast<std::int16_t>(std::max(font.averageWidth / 2, 2));
    m.textHeight = static_cast<std::int16_t>(font.height + font.leading);
    m.gap = static_cast<std::int16_t>(std::max(m.textHeight / 6, 1));
    m.rowPitch = static_cast<std::int16_t>(m.textHeight + m.gap);
    sharedMetrics = m;
    measured = true;
}

KitFont CellControl::setFont(const KitFont& font)
{
    KitFont copy = cellFont(font);
    // Compared before the base call replaces the current font, and against the copy, so the fill
    // colour alone is no difference.
    bool differs = !(copy == this->font());
    KitFont previous = KitOutputDevice::setFont(copy);
    if (differs)
        measure();
    return previous;
}

void CellControl::setLabel(std::uint16_t row, const KitString& text)
{
    // Rows skipped by the resize stay empty optionals, for which label() gives null. The unsigned
    // 1 keeps row 65535 from wrapping.
    if (row >= labels_.size())
        labels_.resize(row + 1u);
    labels_[row] = text;
}

const KitString* CellControl::label(std::uint16_t row) const
{
    return row < labels_.size() && labels_[row] ? &*labels_[row] : nullptr;
}

void CellControl::paint(KitOutputDevice& device) const
{
    const CellMetrics& m = sharedMetrics;
    KitPen saved = device.pen();
    auto logicalWidth = [&](std::int16_t pixels) { return device.pixelToLogic(Size16(pixels, 0)).getWidth(); };
    auto at = [&](std::int32_t x, std::int32_t y) {
        return device.pixelToLogic(Point16(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)));
    };
    KitPen linePen(KitColour(), logicalWidth(m.gap));
    KitPen outerPen(KitColour(), logicalWidth(m.margin));
    KitPen innerPen(KitColour(), static_cast<std::int16_t>(logicalWidth(m.margin) / 2));

    Size16 cell = size();
    std::int32_t x0 = isFirst_ ? 0 : m.margin / 2;
    std::int32_t x1 = cell.getWidth() - 1;
    for (std::int32_t n = 0;; ++n) {
        std::int32_t y = m.gap / 2 + n * m.rowPitch;
        // With gap 2, rowPitch 18 and height 60, y runs 1, 19, 37; the next, 55, would end at 73,
        // so three rows are drawn.
        if (y + m.rowPitch > cell.getHeight())
            break;
        std::int32_t rowTop = n * m.rowPitch;
        std::int32_t rowBottom = rowTop + m.rowPitch;
        device.setPen(linePen);
        device.drawLine(at(x0, y), at(x1, y));
        device.setPen(isFirst_ ? outerPen : innerPen);
        device.drawLine(at(x0, rowTop), at(x0, rowBottom));
        device.setPen(isLast_ ? outerPen : innerPen);
        device.drawLine(at(x1, rowTop), at(x1, rowBottom));
        if (const KitString* text = label(static_cast<std::uint16_t>(n))) {
            std::int32_t textTop = rowTop + m.gap;
            device.setClipRect(Rect16::fromCorners(at(m.margin, textTop),
                                                   at(cell.getWidth() - 1 - 2 * m.margin, textTop + m.textHeight)));
            device.drawText(at(m.margin, textTop), *text);
            device.clearClip();
        }
    }
    device.setPen(saved);
}

void CellControl::onPaint(const Rect16&)
{
    paint(*this);
}

void CellControl::onResize()
{
    KitWindow::onResize();
    // The row count and the right edge depend on the size, so the whole cell is drawn again.
    invalidate();
}

}  // namespace modelyard
