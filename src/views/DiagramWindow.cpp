/*
 * Shows a project document's diagram on a scrolled and zoomed canvas, with an optional side column
 * for an overview and a class browser. Diagram positions are 32-bit but the canvas draws in 16-bit
 * units, so canvas coordinates are counted from base_, which moves along with the scroll position.
 * The bar thumbs hold the scroll position and the zoom: resizing, scrolling, zooming and a new
 * extent change them and then go through applyOrigin, which sets base_ and the canvas mapping.
 * Refresh requests merge into one pending mode, except a rebuild, which runs at once. Commands,
 * drops, layout files and the clipboard build on these parts.
 */
#include "views/DiagramWindow.h"

#include "model/DocumentBase.h"
#include "document/DocumentFile.h"
#include "dialogs/DiagramWindowDialogs.h"
#include "document/ProjectDocument.h"
#include "dialogs/ListChoiceDialog.h"
#include "document/WindowLayout.h"
#include "foundation/StringCatalog.h"
#include "foundation/TransferFormat.h"
#include "foundation/MemoryArchive.h"
#include "kit/KitClipboard.h"
#include "kit/KitFileEntry.h"
#include "kit/KitMenu.h"
#include "kit/KitPictureDevice.h"
#include "kit/KitProfile.h"
#include "kit/KitTransferData.h"
#include "model/ModelClass.h"
#include "model/ViewDefinition.h"
#include "reports/DocumentPrinting.h"
#include "ui/ProgramShell.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace modelyard {
namespace {

constexpr std::uint32_t canvasStyle = 2;
constexpr std::uint32_t horizontalBarStyle = 0x5000;
constexpr std::uint32_t verticalBarStyle = 0x6000;
constexpr std::uint32_t cornerBoxStyle = 0;
constexpr std::uint32_t columnSplitStyle = 0x1000;
// A step of automatic scrolling is this many bar widths.
constexpr std::int32_t autoScrollBars = 8;

// onViewBaseCommand switches on these ids. knowsCommand learns the ids from the menu resources,
// apart from commandReport, which it names itself, so a number changed here has to change in the
// menus too.
constexpr std::uint16_t commandOverview = 674;
constexpr std::uint16_t commandBrowserPanel = 679;
constexpr std::uint16_t commandReport = 713;
// The report command's spare: older menus may still send it; it does nothing.
constexpr std::uint16_t commandReportSpare = 715;
constexpr std::uint16_t commandWholeDocument = 745;
constexpr std::uint16_t commandClassSettings = 749;
constexpr std::uint16_t commandViewStatistics = 8962;
constexpr std::uint16_t commandMarkedStatistics = 8963;

// The window's keys in its section of the layout file.
constexpr const char* layoutZoomKey = "Zoom";
// readLayout looks up the same keys that writeLayout writes. A renamed key makes the value in an
// existing layout file count as absent.
constexpr const char* layoutAppliedKey = "ViewApplied";
constexpr const char* layoutHasViewKey = "HasView";
constexpr const char* layoutViewNameKey = "ViewName";
constexpr const char* layoutNameFontKey = "NameFont";
constexpr const char* layoutLabelFontKey = "LabelFont";
constexpr const char* layoutOverviewShownKey = "OverviewShown";
constexpr const char* layoutPanelShownKey = "PanelShown";
constexpr const char* layoutSideWidthKey = "SideWidth";
constexpr const char* layoutOverviewHeightKey = "OverviewHeight";

// Saturates instead of wrapping, so an oversized value ends at the edge of the range: 40000
// becomes 32767. The lower limit is -32767, not -32768, so that negating a result, as the scroll
// calls do, still fits 16 bits.
std::int16_t clamp16(std::int32_t value)
{
    return static_cast<std::int16_t>(value < -32767 ? -32767 : value > 32767 ? 32767 : value);
}

// An extent within this many units of 0 fits the 16-bit range as it is; the scroll
// bars take offsets up to barRange in single steps.
constexpr std::int32_t fitsRange = 30000;
constexpr std::int32_t barRange = 30000;
// The canvas base moves by multiples of this, and keeps the visible corner within
// two of them of itself.
constexpr std::int32_t baseStep = 8192;

bool fits(std::int32_t low, std::int32_t high)
{
    return low >= -fitsRange && high <= fitsRange;
}

// Keeps the old base while the visible corner lies from 0 to 16383 units past it, so small scrolls
// leave the canvas coordinates alone. With base 32768, a corner at 40000 changes nothing, while
// one at 32767 moves the base to 24576; going back to 32768 then keeps 24576, so the base doesn't
// flip to and fro at a boundary.
std::int32_t baseAxis(std::int32_t base, std::int32_t visible)
{
    // Taken in 64 bits, since the difference of two 32-bit positions may not fit in 32.
    const std::int64_t offset = std::int64_t(visible) - base;
    if (offset >= 0 && offset < 2 * baseStep)
        return base;
    // Rounds down to a whole step for negative positions too, where plain division would round
    // towards 0: 40000 gives 4 steps, or 32768, and -1 gives -1 step, or -8192. The base therefore
    // never lies right of or below the visible corner.
    const std::int32_t steps = visible >= 0 ? visible / baseStep : -((-visible + baseStep - 1) / baseStep);
    return steps * baseStep;
}

}  // namespace

DiagramCanvas::DiagramCanvas(DiagramWindow& owner) : KitWindow(&owner, canvasStyle), owner_(owner)
{
    setBackground(owner.background());
    show();
}

// The canvas decides nothing itself. Painting, mouse, keys and drops all go to the owning window,
// which holds the scroll position and the diagram.
void DiagramCanvas::onPaint(const Rect16& rect)
{
    owner_.onCanvasPaint(rect);
}

void DiagramCanvas::onMouseDown(const MouseInput& input)
{
    owner_.onMouseDown(input);
}

void DiagramCanvas::onMouseUp(const MouseInput& input)
{
    owner_.onMouseUp(input);
}

void DiagramCanvas::onMouseMove(const MouseInput& input)
{
    owner_.onMouseMove(input);
}

void DiagramCanvas::onKeyInput(const KeyInput& input)
{
    owner_.onKeyInput(input);
}

bool DiagramCanvas::onQueryDrop(KitDropEvent& event)
{
    return owner_.onQueryDrop(event);
}

bool DiagramCanvas::onDrop(KitDropEvent& event)
{
    return owner_.onDrop(event);
}

DiagramWindow::DiagramWindow(ProjectDocument* document, KitProfile* profile)
    : WindowBase(profile), projectDocument_(document), canvas_(*this), horizontalBar_(&canvas_, horizontalBarStyle),
      verticalBar_(&canvas_, verticalBarStyle), zoomBar_(&canvas_, horizontalBarStyle),
      cornerBox_(&canvas_, cornerBoxStyle)
{
    setDocument(document);
    setViewApplied(true);
    // Set before setExtent, which takes the bar width into account when it works out the scroll
    // ranges.
    scrollBarWidth_ = KitScrollBar::standardWidth();
    setExtent(Rect16());
    horizontalBar_.setScrollHandler(Delegate::to<&DiagramWindow::onHorizontalScroll>(this));
    verticalBar_.setScrollHandler(Delegate::to<&DiagramWindow::onVerticalScroll>(this));
    horizontalBar_.setEndScrollHandler(Delegate::to<&DiagramWindow::onScrollEnd>(this));
    verticalBar_.setEndScrollHandler(Delegate::to<&DiagramWindow::onScrollEnd>(this));
    zoomBar_.setScrollHandler(Delegate::to<&DiagramWindow::onZoomScroll>(this));
    zoomBar_.setEndScrollHandler(Delegate::to<&DiagramWindow::onZoomScrollEnd>(this));
    zoomBar_.setRange(zoomMinimum, zoomMaximum);
    zoomBar_.setLineSize(1);
    zoomBar_.setPageSize(10);
    // The zoom bar's thumb is the only store of the zoom, and mapping() reads it. It has to stand
    // at its starting value before the canvas gets its mapping below.
    zoomBar_.setThumbPosition(zoomMaximum);
    cornerBox_.setBackground(KitBrush(KitColour(KitColour::scrollBar)));
    horizontalBar_.show();
    verticalBar_.show();
    zoomBar_.show();
    cornerBox_.show();
    canvas_.setMapMode(mapping(Point16()));
    setMapMode(KitMapMode(mapUnit));
}

// The splitters and side panes go first, while the window they refer to is still whole. After
// close() has detached the window, projectDocument_ is null and the detaching here is skipped.
DiagramWindow::~DiagramWindow()
{
    closeSideColumn();
    overview_.reset();
    panel_.reset();
    hide();
    if (projectDocument_)
        projectDocument_->detachWindow(this);
    elementList_.deleteAll();
}

DocumentBase* DiagramWindow::shownDocument() const
{
    return projectDocument_;
}

// The base class and the panel are each told of the document separately, so all three must change
// together. The panel exists only once it has been shown.
void DiagramWindow::setProjectDocument(ProjectDocument* document)
{
    projectDocument_ = document;
    setDocument(document);
    if (panel_)
        panel_->setDocument(document);
}

// Zoom is a percentage applied equally to both axes: a thumb at 50 gives the ratio 50/100. With an
// empty origin the result serves to convert sizes, where the scroll position must play no part.
KitMapMode DiagramWindow::mapping(Point16 origin) const
{
    const std::int32_t zoom = zoomBar_.thumbPosition();
    return KitMapMode(mapUnit, origin, KitRatio(zoom, 100), KitRatio(zoom, 100));
}

Size16 DiagramWindow::toDiagram(Size16 pixels) const
{
    return mapping(Point16()).pixelToLogic(pixels, canvas_.deviceMetrics());
}

// In canvas pixels, without the strips that the vertical bar covers at the right and the
// horizontal bars cover at the bottom. A canvas smaller than a bar width gives size 0, never a
// negative one.
Rect16 DiagramWindow::visibleRect() const
{
    const Size16 size = canvas_.outputSizePixel();
    const std::int32_t width = size.getWidth() - scrollBarWidth_;
    const std::int32_t height = size.getHeight() - scrollBarWidth_;
    return Rect16::fromPosSize(Point16(0, 0), Size16(clamp16(width < 0 ? 0 : width), clamp16(height < 0 ? 0 : height)));
}

// The thumbs count steps from the left and top of the extent, not units. With the extent's left at
// -10000, a step of 2 and a thumb at 3000, the corner is at -4000. Changing the extent or a step
// without resetting the thumb thus moves the view.
DiagramPoint DiagramWindow::visibleDiagramOrigin() const
{
    return {diagramExtent_.left + horizontalBar_.thumbPosition() * stepX_,
            diagramExtent_.top + verticalBar_.thumbPosition() * stepY_};
}

DiagramRect DiagramWindow::visibleDiagramArea() const
{
    const DiagramPoint origin = visibleDiagramOrigin();
    const Size16 size = toDiagram(visibleRect().getSize());
    // The right and bottom edges belong to the area, hence the 1 taken off: an origin of 100 and a
    // width of 50 end at 149.
    return {origin.x, origin.y, origin.x + size.getWidth() - 1, origin.y + size.getHeight() - 1};
}

// The same corner in canvas coordinates, that is, counted from base_. On an axis with a moving
// base the difference stays below two base steps, so it fits 16 bits.
Point16 DiagramWindow::visibleOrigin() const
{
    const DiagramPoint origin = visibleDiagramOrigin();
    return Point16(clamp16(origin.x - base_.x), clamp16(origin.y - base_.y));
}

Rect16 DiagramWindow::visibleDiagramRect() const
{
    return Rect16::fromPosSize(visibleOrigin(), toDiagram(visibleRect().getSize()));
}

Size16 DiagramWindow::canvasDiagramSize() const
{
    return toDiagram(canvas_.outputSizePixel());
}

// An axis whose whole extent fits the 16-bit range keeps base 0, so canvas and diagram coordinates
// are equal there. Each axis is judged alone: a wide but low diagram moves its base only sideways.
DiagramPoint DiagramWindow::baseFor(DiagramPoint visible) const
{
    const DiagramRect& e = diagramExtent_;
    return {fits(e.left, e.right) ? 0 : baseAxis(base_.x, visible.x),
            fits(e.top, e.bottom) ? 0 : baseAxis(base_.y, visible.y)};
}

// Brings everything that depends on the scroll position into line with the thumbs. Callers set the
// thumbs, steps and diagramExtent_ first, because the origin is worked out from them here.
void DiagramWindow::applyOrigin()
{
    const DiagramPoint origin = visibleDiagramOrigin();
    const DiagramPoint base = baseFor(origin);
    if (!(base == base_)) {
        const std::int32_t dx = base.x - base_.x;
        const std::int32_t dy = base.y - base_.y;
        // The new base must be in place before the extent is converted to canvas coordinates and
        // before onCanvasBaseMoved is told how far the base went.
        base_ = base;
        DiagramView::setExtent(toCanvas(diagramExtent_));
        onCanvasBaseMoved(dx, dy);
    }
    // The mapping's origin is the corner's distance from the base, negated: with base 32768 and
    // the corner at 40000 it is -7232, so canvas position 7232 falls on the left edge.
    canvas_.setMapMode(mapping(Point16(clamp16(base_.x - origin.x), clamp16(base_.y - origin.y))));
    // Every scroll, zoom and new extent comes here: the overview's frame follows.
    if (overview_)
        overview_->setFramePosition(toMap(origin));
}

// An unshrunk map uses diagram coordinates as they are. A shrunk one counts from the extent's
// corner, so its positions start at 0.
DiagramPoint DiagramWindow::mapOrigin() const
{
    return mapShrink_ == 1 ? DiagramPoint{} : DiagramPoint{diagramExtent_.left, diagramExtent_.top};
}

// With an extent from -10000 to 60000 and a shrink of 3, the right edge maps to 70000 / 3 = 23333.
// The division drops the remainder, so fromMap returns a point up to two units off in this case.
Point16 DiagramWindow::toMap(DiagramPoint point) const
{
    const DiagramPoint origin = mapOrigin();
    return Point16(clamp16((point.x - origin.x) / mapShrink_), clamp16((point.y - origin.y) / mapShrink_));
}

DiagramPoint DiagramWindow::fromMap(Point16 point) const
{
    const DiagramPoint origin = mapOrigin();
    return {origin.x + point.getX() * mapShrink_, origin.y + point.getY() * mapShrink_};
}

Rect16 DiagramWindow::mapExtent() const
{
    if (mapShrink_ == 1)
        return extent();
    const Point16 corner = toMap({diagramExtent_.right, diagramExtent_.bottom});
    return Rect16(0, 0, corner.getX(), corner.getY());
}

void DiagramWindow::setThumbFor(KitScrollBar& bar, std::int32_t offset, std::int32_t step)
{
    bar.setThumbPosition(clamp16(offset / step));
}

// The 16-bit way in, for extents that are already in range. An empty rectangle is passed on as a
// zero-sized one at its corner, because the bar ranges are worked out from differences of its
// edges.
void DiagramWindow::setExtent(const Rect16& extent)
{
    // An empty extent has no size.
    setDiagramExtent(extent.isEmpty() ? DiagramRect{extent.getLeft(), extent.getTop(), extent.getLeft(), extent.getTop()}
                                      : DiagramRect::of(extent));
    // setDiagramExtent has just stored the zero-sized rectangle in the base class. Storing the
    // empty one again lets reapplyExtent recognise it by isEmpty.
    if (extent.isEmpty())
        DiagramView::setExtent(extent);
}

// Works out the ranges again for the same extent after the canvas size or the zoom has changed.
// The stored 32-bit extent is used unless it is empty, since the 16-bit one is relative to the
// base.
void DiagramWindow::reapplyExtent()
{
    if (extent().isEmpty())
        setExtent(extent());
    else
        setDiagramExtent(diagramExtent_);
}

void DiagramWindow::setDiagramExtent(const DiagramRect& extent)
{
    // Read before anything changes: the corner depends on the old extent, thumbs and steps, and it
    // is what the bars are set back to below.
    const DiagramPoint visible = visibleDiagramOrigin();
    diagramExtent_ = extent;
    const std::int64_t span = std::max(std::int64_t(extent.right) - extent.left, std::int64_t(extent.bottom) - extent.top);
    // The shrink is the span divided by 30000, rounded up, so that the longer side of the map
    // fits: a span of 70000 gives 3. The span is formed in 64 bits to avoid overflow.
    mapShrink_ = fits(extent.left, extent.right) && fits(extent.top, extent.bottom)
                     ? 1
                     : std::int32_t((span + fitsRange - 1) / fitsRange);
    DiagramView::setExtent(toCanvas(extent));
    const Size16 canvasSize = canvasDiagramSize();
    // canvasDiagramSize includes the strips under the bars, so a bar width is added back to each
    // offset. Without it the diagram's last strip could not be scrolled out from under the bars.
    const Size16 bar = toDiagram(Size16(clamp16(scrollBarWidth_), clamp16(scrollBarWidth_)));
    const std::int32_t width = extent.right - extent.left;
    const std::int32_t height = extent.bottom - extent.top;
    const std::int32_t x = width - canvasSize.getWidth() + bar.getWidth();
    const std::int32_t y = height - canvasSize.getHeight() + bar.getHeight();
    // The offsets the bars cover, in steps that keep them in range; the visible corner
    // stays where it was as far as the new range allows.
    auto setBar = [](KitScrollBar& scrollBar, std::int32_t span, std::int32_t& step, std::int32_t offset) {
        // Nothing to scroll on this axis: the thumb goes to 0, and the step to 1 because other
        // methods multiply and divide by it.
        if (span <= 0) {
            step = 1;
            scrollBar.setThumbPosition(0);
            scrollBar.setRange(0, 0);
            return;
        }
        // Both divisions round up. A span of 45000 gives a step of 2 and a range of 0 to 22500; a
        // span of 30000 or less keeps single steps. Rounding down could leave the end of the
        // diagram out of reach.
        step = span > barRange ? (span + barRange - 1) / barRange : 1;
        scrollBar.setRange(0, clamp16((span + step - 1) / step));
        // The range is set before the thumb, so that the thumb is placed against the new limits
        // and not the old ones.
        setThumbFor(scrollBar, offset, step);
    };
    setBar(horizontalBar_, x - extent.left, stepX_, visible.x - extent.left);
    setBar(verticalBar_, y - extent.top, stepY_, visible.y - extent.top);
    applyOrigin();
}

void DiagramWindow::onResize()
{
    WindowBase::onResize();
    if (isMinimised())
        return;
    // Comes before the canvas is sized, since it may correct sideWidth_, and the canvas width is
    // what the column leaves over.
    placeSideColumn();
    const Size16 size = outputSizePixel();
    const std::int16_t w = clamp16(columnSplitter_ ? size.getWidth() - (sideWidth_ + 2) : size.getWidth());
    const std::int16_t h = size.getHeight();
    const std::int16_t s = clamp16(scrollBarWidth_);
    canvas_.setPosSize(Point16(0, 0), Size16(w, h));
    const std::int16_t bars = clamp16(w - s);
    // The horizontal bar gets eight tenths of the bottom strip and the zoom bar the rest: of 1000
    // pixels, 800 and 200. Taking the rest by subtraction leaves no gap from rounding.
    const std::int16_t horizontal = clamp16(bars * 8 / 10);
    horizontalBar_.setPosSize(Point16(0, clamp16(h - s)), Size16(horizontal, s));
    zoomBar_.setPosSize(Point16(horizontal, clamp16(h - s)), Size16(clamp16(bars - horizontal), s));
    verticalBar_.setPosSize(Point16(bars, 0), Size16(s, clamp16(h - s)));
    cornerBox_.setPosSize(Point16(bars, clamp16(h - s)), Size16(s, s));
    cornerBox_.show();
    const Size16 visible = toDiagram(visibleRect().getSize());
    // Needs the canvas at its new size, and has to run before the line and page sizes are set,
    // because it may change stepX_ and stepY_.
    reapplyExtent();
    // A line is a tenth of the visible width and a page all of it, both in bar steps: 5000 visible
    // units with a step of 2 give 250 and 2500.
    horizontalBar_.setLineSize(clamp16(visible.getWidth() / 10 / stepX_));
    horizontalBar_.setPageSize(clamp16(visible.getWidth() / stepX_));
    verticalBar_.setLineSize(clamp16(visible.getHeight() / 10 / stepY_));
    verticalBar_.setPageSize(clamp16(visible.getHeight() / stepY_));
    canvas_.invalidate();
    canvas_.update();
}

// Moves the pixels already drawn and leaves just the uncovered strip to be painted. The first
// update paints what is still due under the old mapping, as it would otherwise be shifted
// unpainted. The bar's delta is in steps, so it is multiplied up to diagram units before it is
// converted to pixels.
void DiagramWindow::scrollByBar(KitScrollBar& bar, bool vertical)
{
    canvas_.update();
    const std::int32_t d = bar.delta() * (vertical ? stepY_ : stepX_);
    canvas_.setMapMode(mapping(Point16()));
    const Size16 step = canvas_.logicToPixel(Size16(clamp16(vertical ? 0 : d), clamp16(vertical ? d : 0)));
    // Limited to visibleRect, so the scroll bars lying on the canvas are not shifted with the
    // picture.
    canvas_.scroll(clamp16(-step.getWidth()), clamp16(-step.getHeight()), visibleRect());
    applyOrigin();
    canvas_.update();
}

long DiagramWindow::onHorizontalScroll(KitScrollBar* bar)
{
    scrollByBar(*bar, false);
    return 0;
}

long DiagramWindow::onVerticalScroll(KitScrollBar* bar)
{
    scrollByBar(*bar, true);
    return 0;
}

long DiagramWindow::onScrollEnd(KitScrollBar*)
{
    // While the thumb moves, the picture is shifted by whole pixels. One full repaint at the end
    // replaces the shifted parts with a fresh drawing.
    canvas_.invalidate();
    canvas_.update();
    return 0;
}

long DiagramWindow::onZoomScroll(KitScrollBar*)
{
    programShell().setStatusText(
        kitConcat(kitConcat(KitString("Zoom "), KitString::fromNumber(zoomBar_.thumbPosition())), KitString(" %")));
    // The zoom changes how many diagram units the canvas shows, so the scroll ranges are worked
    // out again. The visible corner is kept as far as they allow.
    reapplyExtent();
    canvas_.invalidate();
    return 0;
}

long DiagramWindow::onZoomScrollEnd(KitScrollBar*)
{
    // An empty text shows the ready text.
    programShell().setStatusText(KitString());
    return 0;
}

void DiagramWindow::setZoom(std::int16_t percent)
{
    zoomBar_.setThumbPosition(percent);
    reapplyExtent();
}

void DiagramWindow::scrollTo(Point16 point)
{
    scrollToDiagram(toDiagramPoint(point));
}

void DiagramWindow::scrollToDiagram(DiagramPoint point)
{
    setThumbFor(horizontalBar_, point.x - diagramExtent_.left, stepX_);
    setThumbFor(verticalBar_, point.y - diagramExtent_.top, stepY_);
    applyOrigin();
    canvas_.invalidate();
}

// Takes canvas coordinates; adding the base turns them into diagram coordinates, in which
// makeAreaVisible compares.
void DiagramWindow::makeVisible(const Rect16& rect)
{
    makeAreaVisible(DiagramRect::of(rect).movedBy(base_.x, base_.y));
}

// Scrolls no further than needed, and not at all if the area is already in view. When the area
// sticks out at the right, the shift stops at its left edge, so an area wider than the window
// shows its start. With 0 to 999 visible, an area from 900 to 1099 scrolls to 100, and one from
// 500 to 1800 scrolls to 500, not 801. Heights work the same way.
void DiagramWindow::makeAreaVisible(const DiagramRect& rect)
{
    const DiagramRect visible = visibleDiagramArea();
    const DiagramPoint old = visibleDiagramOrigin();
    std::int32_t x = old.x, y = old.y;
    if (rect.left < visible.left)
        x = rect.left;
    else if (visible.right < rect.right)
        x = x + (rect.right - visible.right) < rect.left ? x + (rect.right - visible.right) : rect.left;
    if (rect.top < visible.top)
        y = rect.top;
    else if (visible.bottom < rect.bottom)
        y = y + (rect.bottom - visible.bottom) < rect.top ? y + (rect.bottom - visible.bottom) : rect.top;
    if (x != old.x || y != old.y)
        scrollToDiagram({x, y});
}

void DiagramWindow::autoScroll(Point16 pixel)
{
    Rect16 quiet = visibleRect();
    quiet.resize(Size16(clamp16(quiet.getWidth() - 6), clamp16(quiet.getHeight() - 6)));
    quiet.left() = clamp16(quiet.getLeft() - 3);
    quiet.top() = clamp16(quiet.getTop() - 3);
    // In bar units: at least one where the pointer asks for a scroll.
    const std::int32_t step = autoScrollBars * scrollBarWidth_;
    // The distance is turned into bar steps. With a bar width of 17 it is 136 units: a step of 2
    // gives 68, and a step of 200 would give 0, which is raised to 1 so that scrolling doesn't
    // stall on very large diagrams.
    const std::int32_t stepX = std::max(step / stepX_, 1);
    const std::int32_t stepY = std::max(step / stepY_, 1);
    std::int32_t dx = 0, dy = 0;
    if (pixel.getX() < quiet.getLeft())
        dx = -stepX;
    else if (pixel.getX() > quiet.getRight())
        dx = stepX;
    if (pixel.getY() < quiet.getTop())
        dy = -stepY;
    else if (pixel.getY() > quiet.getBottom())
        dy = stepY;
    const std::int32_t h = horizontalBar_.thumbPosition(), v = verticalBar_.thumbPosition();
    // Cuts the move at the ends of the range, so the pixels shift exactly as far as the thumb
    // will: at 95 of 100, a move of 10 becomes 5. At the end itself both moves are 0 and nothing
    // is drawn.
    if (horizontalBar_.minimum() > h + dx)
        dx = horizontalBar_.minimum() - h;
    if (horizontalBar_.maximum() < h + dx)
        dx = horizontalBar_.maximum() - h;
    if (verticalBar_.minimum() > v + dy)
        dy = verticalBar_.minimum() - v;
    if (verticalBar_.maximum() < v + dy)
        dy = verticalBar_.maximum() - v;
    if (dx == 0 && dy == 0)
        return;
    canvas_.setMapMode(mapping(Point16()));
    const Size16 shift = canvas_.logicToPixel(Size16(clamp16(dx * stepX_), clamp16(dy * stepY_)));
    canvas_.scroll(clamp16(-shift.getWidth()), clamp16(-shift.getHeight()), visibleRect());
    // The thumbs are set before applyOrigin, which reads the new corner from them.
    horizontalBar_.setThumbPosition(clamp16(h + dx));
    verticalBar_.setThumbPosition(clamp16(v + dy));
    applyOrigin();
    canvas_.update();
}

// Inverts the pixels under the line, so drawing the same line a second time removes it without a
// repaint. Both calls need the same end points and the same mapping between them.
void DiagramWindow::drawXorLine(Point16 from, Point16 to)
{
    const KitRasterOp op = canvas_.setRasterOp(KitRasterOp::invert);
    canvas_.drawLine(from, to);
    canvas_.setRasterOp(op);
}

void DiagramWindow::noteRefresh(int mode)
{
    // The first request records its mode and invalidates the whole canvas; later ones merge into
    // it. Nothing is laid out here.
    if (!refreshPending_) {
        refreshPending_ = 1;
        pendingMode_ = mode;
        canvas_.invalidate();
        return;
    }
    // A pending relayout is never weakened to a repaint.
    const bool invalidate = pendingMode_ == 1 || mode == 0;
    // Mode 0 stays once it is pending. A pending 1 followed by 0 becomes 0 and invalidates again,
    // while a pending 0 followed by 1 stays 0 and adds no further invalidation.
    if (pendingMode_ != 0)
        pendingMode_ = mode;
    if (invalidate)
        canvas_.invalidate();
}

void DiagramWindow::refresh(int mode)
{
    if (!projectDocument_ || projectDocument_->isClosing())
        return;
    // A rebuild is done at once and bypasses the pending mode. The side panes are resized
    // afterwards so that they follow the new diagram.
    if (mode == static_cast<int>(RefreshMode::rebuild)) {
        buildDiagram();
        if (panel_)
            panel_->onResize();
        if (overview_)
            overview_->onResize();
        return;
    }
    noteRefresh(mode);
}

// Merges modes as noteRefresh does, but invalidates just the given rectangle.
void DiagramWindow::refreshRect(int mode, const Rect16& rect)
{
    if (!projectDocument_ || projectDocument_->isClosing())
        return;
    if (!refreshPending_) {
        refreshPending_ = 1;
        pendingMode_ = mode;
    } else if (pendingMode_ != 0) {
        pendingMode_ = mode;
    }
    canvas_.invalidate(rect);
}

void DiagramWindow::sidePaneState(bool& overviewShown, bool& panelShown, std::int32_t& sideWidth,
                                  std::int32_t& overviewHeight) const
{
    overviewShown = isOverviewShown();
    panelShown = isBrowserPanelShown();
    // A size is reported as 0 when its splitter isn't there. Handed back through setSidePaneState,
    // 0 makes showPane choose its default when it creates the splitter.
    sideWidth = columnSplitter_ ? sideWidth_ : 0;
    overviewHeight = paneSplitter_ ? overviewHeight_ : 0;
}

void DiagramWindow::setSidePaneState(bool overviewShown, bool panelShown, std::int32_t sideWidth,
                                     std::int32_t overviewHeight)
{
    // The sizes are set before the panes are shown, because showPane reads them when it creates
    // the splitters.
    sideWidth_ = sideWidth;
    overviewHeight_ = overviewHeight;
    if (overviewShown)
        showOverview();
    if (panelShown)
        showBrowserPanel();
}

void DiagramWindow::showOverview()
{
    if (!overview_) {
        overview_ = std::make_unique<OverviewWindow>(*this);
        // A new pane is hidden first, since showPane returns at once for a pane that is already
        // shown and would then create no splitter.
        overview_->hide();
    }
    overview_->updateTitle();
    overview_->setFramePosition(toMap(visibleDiagramOrigin()));
    showPane(overview_.get());
}

void DiagramWindow::showBrowserPanel()
{
    if (!panel_) {
        panel_ = std::make_unique<ClassBrowserPanel>(*this, projectDocument_);
        panel_->hide();
    } else {
        // A panel kept from before may be out of date, as diagramLaidOut fills it only while it is
        // shown.
        panel_->fillClassBrowser();
    }
    panel_->updateTitle();
    showPane(panel_.get());
    panel_->onResize();
}

void DiagramWindow::mirrorMark(GraphItem* node)
{
    auto* graphNode = dynamic_cast<GraphNode*>(node);
    // The cast relies on a box's model object being a ModelClass; other kinds of node are left out
    // by the test.
    if (panel_ && graphNode && graphNode->kind() == GraphItemKind::box && graphNode->modelObject())
        panel_->setClassSelected(static_cast<const ModelClass*>(graphNode->modelObject()), graphNode->isMarked());
}

void DiagramWindow::diagramLaidOut()
{
    if (isBrowserPanelShown())
        panel_->fillClassBrowser();
    if (overview_)
        overview_->invalidate();
}

// Refreshes just the windows that show the same definition as this one, this window included. A
// window on the whole document has no definition, and then every view is updated through the
// document.
void DiagramWindow::refreshDefinitionViews(int mode)
{
    if (!projectDocument_)
        return;
    ViewDefinition* definition = currentViewDefinition();
    if (!definition) {
        projectDocument_->updateViews(mode, nullptr, nullptr);
        return;
    }
    for (ItemListIter it(projectDocument_->windows()); it.valid();) {
        auto* window = static_cast<ProjectDocumentWindow*>(it.advance());
        if (window->viewDefinition() == definition)
            window->refresh(mode);
    }
}

void DiagramWindow::refreshAllViews(int mode)
{
    if (projectDocument_)
        projectDocument_->updateViews(mode, nullptr, nullptr);
}

// With marked true the view gets the chosen classes, with false all the others. An empty choice
// makes no view in either case.
void DiagramWindow::newViewFromClasses(ItemList& chosen, bool marked, std::uint32_t nameText, int refreshMode)
{
    if (chosen.count() == 0 || !projectDocument_)
        return;
    ProjectDocument& document = *projectDocument_;
    const DynString base = StringCatalog::text(nameText);
    DynString name = base;
    // Tries the plain name first, then the name with 1, 2 and so on appended, starting from the
    // base each time. The definition joins the document's views only after this, so the search
    // can't find the new view itself.
    for (std::int32_t number = 1; document.findViewByName(name.chars()); ++number) {
        name = base;
        name.appendChars(std::to_string(number).c_str());
    }
    auto* definition = new ViewDefinition(&document);
    definition->setName(name.chars());
    document.views().append(definition);
    document.setModified(true);
    for (ItemListIter it(document.classes()); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        if (chosen.find(modelClass) != marked)
            continue;
        definition->addClass(modelClass, true);
        // The class keeps the position it has in the whole document, whose placement is the one
        // stored under a null definition.
        if (ViewPlacement* whole = modelClass->placementIn(nullptr))
            if (ViewPlacement* placement = modelClass->placementIn(definition)) {
                placement->x = whole->x;
                placement->y = whole->y;
            }
    }
    chosen.detachAll();
    // The new view must be current before the refresh, which picks its windows by the current
    // definition.
    showViewDefinition(definition);
    refreshDefinitionViews(refreshMode);
}

bool DiagramWindow::offersFiles(const KitTransferData* data)
{
    return data && data->holds(KitTransferFormat::fileList);
}

bool DiagramWindow::offers(const KitTransferData* data, int format)
{
    return data && data->holds(TransferFormat::id(format));
}

bool DiagramWindow::loadDropped(const KitTransferData* data, int format, MemoryArchive& archive)
{
    const std::string* bytes = data ? data->find(TransferFormat::id(format)) : nullptr;
    return bytes && archive.loadTransfer(bytes->data(), std::uint32_t(bytes->size()));
}

// Returns whether the data was of a kind handled here; taken tells whether it had an effect. Data
// that is offered but can't be loaded gives true with taken false. A view name comes before a
// class list, and a class list is accepted only while a view definition is shown.
bool DiagramWindow::dropNames(const KitTransferData* data, int refreshMode, bool& taken)
{
    taken = false;
    if (!projectDocument_)
        return false;
    ProjectDocument& document = *projectDocument_;
    if (offers(data, viewNameFormat)) {
        MemoryArchive archive;
        if (!loadDropped(data, viewNameFormat, archive))
            return true;
        const KitString name = archive.readKitString();
        if (ViewDefinition* definition = archive.isGood() ? document.findViewByName(name.chars()) : nullptr) {
            showViewDefinition(definition);
            setViewApplied(true);
            refresh(refreshMode);
        }
        // Set even if no view has that name.
        taken = true;
        return true;
    }
    ViewDefinition* definition = currentViewDefinition();
    if (!definition || !offers(data, classListFormat))
        return false;
    MemoryArchive archive;
    if (!loadDropped(data, classListFormat, archive))
        return true;
    const std::int32_t count = archive.readIntValue();
    // Stops at the first failed read, whatever count says. Unknown classes and those already in
    // the view are passed over, and the views are refreshed once, after the loop, if at least one
    // was added.
    for (std::int32_t i = 0; i < count && archive.isGood(); ++i) {
        const KitString name = archive.readKitString();
        ModelClass* modelClass = archive.isGood() ? document.findClass(name.chars()) : nullptr;
        if (modelClass && !definition->containsClass(modelClass)) {
            definition->addClass(modelClass, true);
            taken = true;
        }
    }
    if (taken)
        refreshDefinitionViews(refreshMode);
    return true;
}

bool DiagramWindow::mergeDroppedFiles(const KitTransferData& data)
{
    if (!offersFiles(&data) || !projectDocument_)
        return false;
    // Model files are merged one by one as they are met. All other files are gathered and handed
    // over in a single call, after the last merge.
    std::vector<DynString> sources;
    for (const KitFileEntry& file : data.fileList()) {
        if (file.extension().compareNoCase(KitString(modelFileExtension)) == 0)
            mergeModelFile(*projectDocument_, DynString::fromKitString(file.text()).chars(), this);
        else
            sources.push_back(DynString::fromKitString(file.text()));
    }
    if (!sources.empty())
        projectDocument_->collectSourceFiles(this, &sources);
    return true;
}

void DiagramWindow::showPane(KitWindow* pane)
{
    if (!pane || pane->isShown())
        return;
    const Size16 size = outputSizePixel();
    const std::int32_t w = size.getWidth(), h = size.getHeight();
    // The first pane shown creates the column, the second the grip between the two panes. A width
    // that leaves no room on either side falls back to a quarter of the window: at 1000 pixels, a
    // split at 750 and a column of 250.
    if (!columnSplitter_) {
        columnSplitter_ = std::make_unique<KitSplitter>(this, columnSplitStyle);
        std::int32_t split = w - sideWidth_;
        if (split < 1 || split >= w) {
            split = w * 3 / 4;
            sideWidth_ = w - split;
        }
        columnSplitter_->setSplitHandler(Delegate::to<&DiagramWindow::onColumnSplitMoved>(this));
        columnSplitter_->show();
    } else if (!paneSplitter_) {
        paneSplitter_ = std::make_unique<KitSplitter>(this, KitSplitter::acrossStyle);
        if (overviewHeight_ < 1 || overviewHeight_ >= h)
            overviewHeight_ = h / 2;
        paneSplitter_->setSplitHandler(Delegate::to<&DiagramWindow::onPaneSplitMoved>(this));
        paneSplitter_->show();
    }
    // Shown before onResize, because placeSideColumn checks which pane is shown to decide what
    // fills the column.
    pane->show();
    onResize();
}

void DiagramWindow::hidePane(KitWindow* pane)
{
    if (!pane || !pane->isShown())
        return;
    pane->hide();
    // A pane splitter means that both panes were shown, so removing it leaves the column to the
    // other pane. Without one, this was the last pane and the column goes too.
    if (paneSplitter_)
        paneSplitter_.reset();
    else
        closeSideColumn();
    onResize();
}

void DiagramWindow::closeSideColumn()
{
    paneSplitter_.reset();
    columnSplitter_.reset();
}

void DiagramWindow::placeSideColumn()
{
    if (!columnSplitter_)
        return;
    const Size16 size = outputSizePixel();
    const std::int32_t w = size.getWidth(), h = size.getHeight();
    const std::int32_t s = scrollBarWidth_;
    // The stored value is the column's width, not the split position, so the column keeps its
    // width when the window is resized. If the window has become narrower than the column, the
    // quarter of the width is used again.
    std::int32_t split = w - sideWidth_;
    if (split > w || split < 1) {
        split = w * 3 / 4;
        sideWidth_ = w - split;
    }
    // A grip's split position is its left or top edge, two pixels before the split.
    columnSplitter_->setPosSize(Point16(clamp16(split - 2), clamp16(h - s)), Size16(4, clamp16(s)));
    columnSplitter_->setDragArea(Rect16::fromPosSize(Point16(0, 0), size));
    columnSplitter_->setSplitPosition(clamp16(split - 2));
    // The four pixels around the split stay free: with a width of 1000 and a column of 250, the
    // canvas ends at 748 and the pane starts at 752. onResize and the handlers use the same
    // two-pixel offset, so all of them must change together.
    const Point16 column(clamp16(split + 2), 0);
    const std::int16_t width = clamp16(sideWidth_ - 2);
    if (paneSplitter_ && overview_ && panel_) {
        // The window may have become lower than the stored height; half of it leaves room for both
        // panes.
        if (h < overviewHeight_)
            overviewHeight_ = h / 2;
        overview_->setPosSize(column, Size16(width, clamp16(overviewHeight_ - 2)));
        panel_->setPosSize(Point16(column.getX(), clamp16(overviewHeight_ + 2)),
                           Size16(width, clamp16(h - overviewHeight_ - 2)));
        paneSplitter_->setPosSize(Point16(clamp16(w - s), clamp16(overviewHeight_ - 2)), Size16(clamp16(s), 4));
        paneSplitter_->setDragArea(Rect16::fromPosSize(column, Size16(width, clamp16(h))));
        paneSplitter_->setSplitPosition(clamp16(overviewHeight_ - 2));
        return;
    }
    KitWindow* pane = isBrowserPanelShown() ? static_cast<KitWindow*>(panel_.get()) : overview_.get();
    if (pane)
        pane->setPosSize(column, Size16(width, clamp16(h)));
}

long DiagramWindow::onColumnSplitMoved(KitSplitter* grip)
{
    const std::int32_t w = outputSizePixel().getWidth();
    // Adds back the two pixels that placeSideColumn took off. Without this the column would grow
    // by two pixels with every drag.
    const std::int32_t x = grip->splitPosition() + 2;
    if (w - x > 2) {
        sideWidth_ = w - x;
        onResize();
        return 0;
    }
    // Dragged to the right edge: the column closes.
    hideBrowserPanel();
    hideOverview();
    return 0;
}

long DiagramWindow::onPaneSplitMoved(KitSplitter* grip)
{
    const std::int32_t h = outputSizePixel().getHeight();
    // Dragging the grip to the top closes the overview, and dragging it to the bottom closes the
    // panel. Anywhere between, the position becomes the new overview height.
    const std::int32_t y = grip->splitPosition() + 2;
    if (y <= 2)
        hideOverview();
    else if (y >= h - 2)
        hideBrowserPanel();
    else {
        overviewHeight_ = y;
        onResize();
    }
    return 0;
}

// Appends to the caller's list without duplicates. The result tells whether something was added,
// so it is false when every marked object was in the list already.
bool DiagramWindow::collectMarkedObjects(ItemList& list)
{
    bool appended = false;
    for (ObjectBase* object : DiagramView::collectMarkedObjects()) {
        if (!list.find(object)) {
            list.append(object);
            appended = true;
        }
    }
    return appended;
}

bool DiagramWindow::close()
{
    // Being the only window is tested by count and by identity. In that case the document is
    // closed and takes this window with it, so no member may be used after that call.
    ProjectDocument* document = projectDocument_;
    if (document && document->windows().count() == 1 && document->windows().find(this)) {
        // The document deletes its windows, this one among them, when it closes.
        document->close(remembersWindowLayout());
        return true;
    }
    if (document)
        document->detachWindow(this);
    // Cleared so that the destructor doesn't detach the window a second time. After the delete no
    // member may be touched.
    projectDocument_ = nullptr;
    delete this;
    return true;
}

// The menu is released before the command runs, and a result of 0 means that nothing was chosen.
// The autosave holds are lifted in both cases, and no member is used after onCommand.
void DiagramWindow::runContextMenu(std::unique_ptr<KitPopupMenu> menu, Point16 at)
{
    const std::uint16_t chosen = menu->execute(&diagramCanvas(), at);
    menu.reset();
    if (chosen != 0)
        onCommand(chosen);
    programShell().liftAutosaveHolds();
}

// Collects the ids of all menus and submenus on the first call and answers from the set
// afterwards. The pending list takes the place of recursion; its pointers lead into menu, which
// lives until the walk is done.
bool DiagramWindow::knowsCommand(std::uint16_t id) const
{
    if (commandIds_.empty()) {
        for (std::uint16_t resource : menuResources()) {
            const KitPopupMenu menu{ResId(resource)};
            std::vector<const KitMenu*> pending = {&menu};
            while (!pending.empty()) {
                const KitMenu* current = pending.back();
                pending.pop_back();
                for (std::uint16_t position = 0; position < current->itemCount(); ++position) {
                    const std::uint16_t item = current->itemId(position);
                    // A submenu is looked up by id, and an id may occur more than once. The
                    // position test follows it only from the entry that the id leads to, so the
                    // same submenu isn't walked twice. Entries with id 0 are left out.
                    if (const KitMenu* sub = current->popupMenu(item); sub && current->itemPosition(item) == position)
                        pending.push_back(sub);
                    else if (item != 0)
                        commandIds_.insert(item);
                }
            }
        }
    }
    // The model report sits in the main window's Model menu, and a diagram view runs it.
    return id == commandReport || commandIds_.count(id) != 0;
}

bool DiagramWindow::onViewBaseCommand(std::uint16_t id)
{
    // While the shell is busy, false reports the command as not handled. Otherwise a known command
    // gives true even when its conditions aren't met and nothing happens.
    if (programShell().isBusy())
        return false;
    switch (id) {
    case commandOverview:
        if (isOverviewShown())
            hideOverview();
        else
            showOverview();
        return true;
    case commandBrowserPanel:
        if (isBrowserPanelShown())
            hideBrowserPanel();
        else
            showBrowserPanel();
        return true;
    case commandWholeDocument:
        if (currentViewDefinition()) {
            // The definition is cleared first, so that the rebuild, which runs at once, works on
            // the whole document. The relayout before it is only noted as pending.
            showViewDefinition(nullptr);
            refresh(static_cast<int>(RefreshMode::relayout));
            refresh(static_cast<int>(RefreshMode::rebuild));
        }
        return true;
    case commandClassSettings:
        if (projectDocument_)
            chooseClassesAndModules(*projectDocument_, this, *this);
        return true;
    case commandReport:
        if (projectDocument_)
            printReport(*projectDocument_, this, this);
        return true;
    case commandReportSpare:
        return true;
    case commandViewStatistics:
        if (projectDocument_ && currentViewDefinition())
            showMemberStatistics(*projectDocument_, this, StatisticsScope::view, this);
        return true;
    case commandMarkedStatistics:
        if (projectDocument_ && !collectMarkedObjects().empty())
            showMemberStatistics(*projectDocument_, this, StatisticsScope::marked, this);
        return true;
    default:
        return false;
    }
}

void DiagramWindow::writeLayout(WindowLayoutWriter& writer) const
{
    writer.writeNumber(layoutZoomKey, zoomBar_.thumbPosition());
    writer.writeFlag(layoutAppliedKey, DiagramView::isViewApplied());
    ViewDefinition* definition = currentViewDefinition();
    // A separate flag, so that a window on the whole document can be told from one whose view name
    // is empty.
    writer.writeFlag(layoutHasViewKey, definition != nullptr);
    writer.writeText(layoutViewNameKey, definition ? definition->nameRef().toKitString() : KitString());
    writer.writeFont(layoutNameFontKey, nameFont());
    writer.writeFont(layoutLabelFontKey, labelFont());
    bool overviewShown = false;
    bool panelShown = false;
    std::int32_t width = 0;
    std::int32_t height = 0;
    sidePaneState(overviewShown, panelShown, width, height);
    writer.writeFlag(layoutOverviewShownKey, overviewShown);
    writer.writeFlag(layoutPanelShownKey, panelShown);
    writer.writeNumber(layoutSideWidthKey, width);
    writer.writeNumber(layoutOverviewHeightKey, height);
}

void DiagramWindow::readLayout(const KitProfile& profile)
{
    // Each value is applied only if its key or record is there, so an incomplete layout leaves the
    // current zoom and fonts as they are.
    const KitString zoom = profile.readKey(KitString(layoutZoomKey));
    if (!zoom.isEmpty())
        setZoom(static_cast<std::int16_t>(zoom.toInt32()));
    KitFont font = nameFont();
    if (font.readProfileRecord(profile, KitString(layoutNameFontKey)))
        setNameFont(font);
    font = labelFont();
    if (font.readProfileRecord(profile, KitString(layoutLabelFontKey)))
        setLabelFont(font);
    ViewDefinition* definition = nullptr;
    // A view that no longer exists is not found, and the window then shows the whole document.
    if (projectDocument_ && profile.readKey(KitString(layoutHasViewKey)).toInt32() != 0)
        definition = projectDocument_->findViewByName(profile.readKey(KitString(layoutViewNameKey)).chars());
    // A layout without this key counts as applied, through the default of 1.
    setViewApplied(profile.readKey(KitString(layoutAppliedKey), KitString("1")).toInt32() != 0);
    showViewDefinition(definition);
    // A layout of before the side column was kept leaves the column as it is.
    const KitString width = profile.readKey(KitString(layoutSideWidthKey));
    if (!width.isEmpty())
        setSidePaneState(profile.readKey(KitString(layoutOverviewShownKey)).toInt32() != 0,
                         profile.readKey(KitString(layoutPanelShownKey)).toInt32() != 0, width.toInt32(),
                         profile.readKey(KitString(layoutOverviewHeightKey)).toInt32());
}

bool DiagramWindow::copyVisibleArea()
{
    DiagramCanvas& canvas = diagramCanvas();
    // Paints whatever is still due, so that the bitmap doesn't pick up stale parts.
    canvas.update();
    // visibleRect is in pixels, so the canvas is switched to pixel units for the copy. The old
    // mapping is put back before the result is tested, so a failure leaves no trace on the canvas.
    const KitMapMode kept = canvas.setMapMode(KitMapMode(KitMapMode::pixel));
    const KitBitmap bitmap = canvas.copyToBitmap(visibleRect());
    canvas.setMapMode(kept);
    if (bitmap.isNull())
        return false;
    // The clipboard is cleared only once there is a bitmap to put in it; a failed copy keeps its
    // former content.
    KitClipboard::clear();
    return KitClipboard::putBitmap(bitmap);
}

// Returns the bytes of the picture, or an empty string if one of the steps fails.
std::string DiagramWindow::wholeDiagramPicture()
{
    // The picture device writes a file; it is made in a private temporary file.
    std::string pattern = (std::filesystem::temp_directory_path() / "modelyard-pictureXXXXXX").string();
    // mkstemp replaces the X characters in pattern with the name it chose and creates the file.
    // The descriptor is closed again because the picture device is given the name, not the
    // descriptor.
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0)
        return std::string();
    ::close(descriptor);
    const Rect16 whole = pictureBounds();
    const KitMapMode canvasMode = canvasDevice().mapMode();
    // Keeps the canvas unit and zoom but moves the origin, so that the picture's top left corner
    // falls on 0: bounds starting at -500 give an origin of 500.
    const KitMapMode mode(canvasMode.unit(), Point16(clamp16(-whole.getLeft()), clamp16(-whole.getTop())), canvasMode.scaleX(),
                          canvasMode.scaleY());
    const Size16 pixels = mode.logicToPixel(whole.getSize(), canvasDevice().deviceMetrics());
    bool written = false;
    {
        // The inner block ends the picture device's life before the file is read below and
        // removed.
        KitPictureDevice picture(KitFileEntry(KitString(pattern.c_str())), pixels, pictureTitle());
        picture.setMapMode(mode);
        drawPicture(picture, whole);
        written = picture.finish();
    }
    std::string bytes;
    if (written) {
        std::ifstream file(pattern, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Reached whether or not the picture was written, so no temporary file stays behind.
    std::remove(pattern.c_str());
    return bytes;
}

bool DiagramWindow::copyWholeDiagram()
{
    // Canvas updates are held back while the whole diagram is drawn for the picture. They are
    // switched on again before the empty test, so that a failed picture doesn't leave the canvas
    // without updates.
    diagramCanvas().setUpdateMode(false);
    const std::string picture = wholeDiagramPicture();
    diagramCanvas().setUpdateMode(true);
    if (picture.empty())
        return false;
    KitClipboard::clear();
    return KitClipboard::putPicture(picture);
}

}  // namespace modelyard
