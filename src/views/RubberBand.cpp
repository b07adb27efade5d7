/*
 * Keeps a drag outline on screen by inverting pixels, so showing and hiding are the same drawing
 * done twice over one rectangle. moveTo relies on the frame being visible when it is called, and
 * leaves it visible.
 */
#include "views/RubberBand.h"

#include "kit/KitOutputDevice.h"
#include "views/DiagramWindow.h"

#include <utility>

namespace modelyard {

void drawInvertedFrame(KitOutputDevice& device, const Rect16& rect)
{
    const KitPen pen = device.setPen(KitPen(KitColour(KitColour::black), 0, KitPen::solid));
    const KitBrush brush = device.setBrush(KitBrush::empty());
    const KitRasterOp op = device.setRasterOp(KitRasterOp::invert);
    device.drawRect(rect);
    device.setRasterOp(op);
    device.setBrush(brush);
    device.setPen(pen);
}

RubberBand::RubberBand(Point16 anchor)
    : rect_(anchor.getX(), anchor.getY(), anchor.getX(), anchor.getY()), anchor_(anchor), current_(0, 0)
{
}

void RubberBand::drawFrame(KitOutputDevice& canvas) const
{
    drawInvertedFrame(canvas, rect_);
}

void RubberBand::moveTo(DiagramWindow& view, Point16 point)
{
    KitOutputDevice& canvas = view.canvasDevice();
    // Erased ahead of the scroll, while the old rectangle still covers the pixels it was drawn on.
    drawFrame(canvas);
    view.autoScroll(canvas.logicToPixel(point));
    current_ = point;
    std::int16_t left = anchor_.getX(), right = point.getX();
    std::int16_t top = anchor_.getY(), bottom = point.getY();
    // Anchor (50, 40) and point (20, 60) give left 20, top 40, right 50, bottom 60.
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    rect_ = Rect16(left, top, right, bottom);
    drawFrame(canvas);
}

}  // namespace modelyard
