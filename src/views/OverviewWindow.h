#pragma once
// OverviewWindow: a small map of a diagram view's whole diagram with the visible part
// framed; pressing and dragging in it scrolls the view.

#include "kit/KitWindow.h"

#include <cstdint>

namespace modelyard {

class DiagramWindow;
class ProjectDocument;

// The whole extent of the view's diagram, in the view's map units, is stretched over
// the window, each axis on its own, whatever the view's zoom. The frame is drawn inverted, so that drawing it
// a second time at the same place removes it. The view owns the window and tells it
// of every scroll.
class OverviewWindow : public KitWindow {
public:
    static constexpr std::uint32_t windowStyle = 7;

    explicit OverviewWindow(DiagramWindow& view);

    DiagramWindow& view() const { return view_; }
    ProjectDocument* document() const;
    // The top-left corner of the view's visible part, in the view's map units
    // (DiagramWindow::toMap: diagram units while the diagram fits in 16 bits).
    Point16 framePosition() const { return framePosition_; }
    // The visible part's size in map units, taken at every paint.
    Size16 frameSize() const { return frameSize_; }
    void updateTitle();
    // The view scrolled to show the part from the point on.
    void setFramePosition(Point16 point);
    // The frame's top-left corner for a pointer at a diagram point: centred on it,
    // then held within the extent, the left and top side winning when the frame is
    // wider or higher than the extent.
    Point16 frameOriginAt(Point16 point) const;
    // Commands go to the view.
    bool onCommand(std::uint16_t id);

    void onPaint(const Rect16& rect) override;
    void onResize() override;
    void onMouseDown(const MouseInput& input) override;
    void onMouseMove(const MouseInput& input) override;
    void onMouseUp(const MouseInput& input) override;
    // Closing it takes the overview out of the view's side column.
    bool onCloseRequest() override;

private:
    // The extent stretched over the window as the mapping, and the frame's size;
    // false, with nothing to draw, when the window or the extent is empty.
    bool applyMapping();
    void drawFrame();
    // Moves the frame to the pointer and scrolls the view there.
    void followPointer(Point16 pixel);

    DiagramWindow& view_;
    Point16 framePosition_;
    Size16 frameSize_;
    // From a press in the window to its release.
    bool pressed_ = false;
};

}  // namespace modelyard
