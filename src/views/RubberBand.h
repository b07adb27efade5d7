#pragma once
// RubberBand: the selection frame dragged over empty space of an entity view.

#include "foundation/ObjectBase.h"
#include "kit/Rect16.h"

#include <cstdint>

namespace modelyard {

class DiagramWindow;
class KitOutputDevice;

// An outline drawn in the inverting mode, so that drawing it again at the same place
// erases it. The rectangle is kept normalised between the anchor and the last point,
// in diagram coordinates.
class RubberBand : public ObjectBase {
public:
    explicit RubberBand(Point16 anchor);

    void show(KitOutputDevice& canvas) const { drawFrame(canvas); }
    void hide(KitOutputDevice& canvas) const { drawFrame(canvas); }
    // Erases the frame, lets the view scroll toward the point and draws it anew.
    void moveTo(DiagramWindow& view, Point16 point);

    const Rect16& rect() const { return rect_; }
    Point16 anchor() const { return anchor_; }
    Point16 current() const { return current_; }
    std::int16_t left() const { return rect_.getLeft(); }
    std::int16_t top() const { return rect_.getTop(); }
    // Without the + 1 of Rect16's own width and height.
    std::int16_t width() const { return std::int16_t(rect_.getRight() - rect_.getLeft()); }
    std::int16_t height() const { return std::int16_t(rect_.getBottom() - rect_.getTop()); }

private:
    void drawFrame(KitOutputDevice& canvas) const;

    Rect16 rect_;
    Point16 anchor_;
    Point16 current_;
};

// An outline of the rectangle with an empty brush in the inverting mode; pen, brush
// and raster operation are restored.
void drawInvertedFrame(KitOutputDevice& device, const Rect16& rect);

}  // namespace modelyard
