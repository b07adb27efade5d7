/*
 * Draws the whole diagram of a DiagramWindow scaled to fill this window, with an inverted frame
 * over the part the view shows. Painting sets the mapping first, then has the view draw itself
 * here, then inverts the frame. Dragging runs the other way: a pointer position becomes a frame
 * origin, and the view scrolls to it. Both paths depend on applyMapping, which also renews the
 * frame size that drawing and clamping use.
 */
#include "views/OverviewWindow.h"

#include "foundation/StringCatalog.h"
#include "ui/ProgramShell.h"
#include "views/DiagramWindow.h"
#include "views/RubberBand.h"

namespace modelyard {
namespace {

constexpr std::uint32_t textOverview = 1009;
constexpr std::uint32_t textOverviewHelp = 1639;
constexpr std::uint16_t commandOverview = 674;
constexpr const char* titleSeparator = " - ";

// Limits to -32767..32767, so 40000 becomes 32767; leaving out -32768 means a result can be
// negated and still fit.
std::int16_t clamp16(std::int32_t value)
{
    return static_cast<std::int16_t>(value < -32767 ? -32767 : value > 32767 ? 32767 : value);
}

}  // namespace

OverviewWindow::OverviewWindow(DiagramWindow& view) : KitWindow(&view, windowStyle), view_(view)
{
    updateTitle();
    setPosSize(Point16(0, 0), Size16(0, 0));
    setHelpText(StringCatalog::kitText(textOverviewHelp));
}

ProjectDocument* OverviewWindow::document() const
{
    return view_.projectDocument();
}

void OverviewWindow::updateTitle()
{
    setTitle(kitConcat(kitConcat(StringCatalog::kitText(textOverview), KitString(titleSeparator)), view_.title()));
}

// Only stores the origin and asks for a repaint; the frame shows at its new place with the next
// paint.
void OverviewWindow::setFramePosition(Point16 point)
{
    framePosition_ = point;
    invalidate();
}

bool OverviewWindow::applyMapping()
{
    const KitMapMode viewMode = view_.canvasDevice().mapMode();
    // The view's own scale with a zero origin comes first, so that outputSize() measures this
    // window in the units the extent is compared with.
    setMapMode(KitMapMode(viewMode.unit(), Point16(), viewMode.scaleX(), viewMode.scaleY()));
    const Rect16 extent = view_.mapExtent();
    const std::int32_t width = extent.isEmpty() ? 0 : extent.getRight() - extent.getLeft();
    const std::int32_t height = extent.isEmpty() ? 0 : extent.getBottom() - extent.getTop();
    const Size16 output = outputSize();
    const Size16 visible = view_.visibleDiagramRect().getSize();
    const std::int32_t shrink = view_.mapShrink();
    frameSize_ = Size16(clamp16(visible.getWidth() / shrink), clamp16(visible.getHeight() / shrink));
    const Size16 pixels = outputSizePixel();
    // An empty diagram gives no scale: nothing is drawn.
    if (pixels.getWidth() <= 0 || pixels.getHeight() <= 0 || width <= 0 || height <= 0)
        return false;
    // The negated corner brings the extent's left top to the window's origin. Each axis gets its
    // own ratio: an output of 200 over an extent of 800 quarters the view's scale, so proportions
    // may change.
    setMapMode(KitMapMode(viewMode.unit(), Point16(clamp16(-extent.getLeft()), clamp16(-extent.getTop())),
                          viewMode.scaleX() * KitRatio(output.getWidth(), width),
                          viewMode.scaleY() * KitRatio(output.getHeight(), height)));
    return true;
}

void OverviewWindow::drawFrame()
{
    drawInvertedFrame(*this, Rect16::fromPosSize(framePosition_, frameSize_));
}

void OverviewWindow::onPaint(const Rect16&)
{
    if (!applyMapping())
        return;
    view_.drawOnDevice(*this);
    drawFrame();
}

void OverviewWindow::onResize()
{
    invalidate();
    update();
}

Point16 OverviewWindow::frameOriginAt(Point16 point) const
{
    const Rect16 extent = view_.mapExtent();
    // Centres the frame on the pointer. With an extent of 0 to 100 and a frame 40 wide, a pointer
    // at 90 gives 70, which the right limit lowers to 60.
    std::int32_t x = point.getX() - frameSize_.getWidth() / 2;
    std::int32_t y = point.getY() - frameSize_.getHeight() / 2;
    const std::int32_t right = extent.getRight() - frameSize_.getWidth();
    const std::int32_t bottom = extent.getBottom() - frameSize_.getHeight();
    if (x < extent.getLeft())
        x = extent.getLeft();
    // Tested last, so a frame wider than the extent lines up with the right edge and starts left
    // of the extent.
    if (x > right)
        x = right;
    if (y < extent.getTop())
        y = extent.getTop();
    if (y > bottom)
        y = bottom;
    return Point16(clamp16(x), clamp16(y));
}

void OverviewWindow::followPointer(Point16 pixel)
{
    // The pending paint leaves the frame on the screen; drawn again, it goes.
    update();
    if (!applyMapping())
        return;
    drawFrame();
    framePosition_ = frameOriginAt(pixelToLogic(pixel));
    drawFrame();
    // The view tells the frame where it ended up, within its bars' ranges.
    view_.scrollToDiagram(view_.fromMap(framePosition_));
}

void OverviewWindow::onMouseDown(const MouseInput& input)
{
    // A second button pressed during a drag must not suspend autosave again, since the release
    // resumes it once.
    if (!pressed_) {
        captureMouse();
        programShell().suspendAutosave();
        pressed_ = true;
    }
    followPointer(input.position());
}

void OverviewWindow::onMouseMove(const MouseInput& input)
{
    // Mode 1 is a move without a button.
    if (input.mode() == 1 || input.buttons() == 0)
        return;
    followPointer(input.position());
}

void OverviewWindow::onMouseUp(const MouseInput&)
{
    // A release whose press went elsewhere resumes nothing.
    if (!pressed_)
        return;
    pressed_ = false;
    releaseMouse();
    programShell().resumeAutosave();
}

bool OverviewWindow::onCloseRequest()
{
    view_.onCommand(commandOverview);
    return true;
}

bool OverviewWindow::onCommand(std::uint16_t id)
{
    return view_.onCommand(id);
}

}  // namespace modelyard
