// Docking and undocking panes, their splitters and floating frames, the
// reserved bottom and the host's resizing.
#include "ui/PaneHost.h"

#include "ui/ProgramShell.h"

#include <algorithm>
#include <utility>

namespace modelyard {
namespace {

// Limits to a symmetric 16-bit range instead of wrapping: 40000 becomes 32767, not a negative
// coordinate.
std::int16_t clamp16(std::int32_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, -32767, 32767));
}

}  // namespace

PaneSplitter::PaneSplitter(PaneHost& host) : KitSplitter(&host, style)
{
    setBackground(KitBrush(KitColour(KitColour::face)));
}

// Rows 2 and 3 get no line and keep the face background set in the constructor. The push and pop
// keep the pen changes from leaking into later drawing.
void PaneSplitter::paint(KitOutputDevice& device)
{
    device.push();
    auto right = static_cast<std::int16_t>(device.outputSize().getWidth() - 1);
    struct Line {
        std::int16_t row;
        KitColour::Code colour;
    };
    for (Line line : {Line{0, KitColour::black}, Line{1, KitColour::faceLight}, Line{4, KitColour::faceShadow},
                      Line{5, KitColour::black}}) {
        device.setPen(KitPen(KitColour(line.colour)));
        device.drawLine(Point16(0, line.row), Point16(right, line.row));
    }
    device.pop();
}

void PaneSplitter::onPaint(const Rect16&)
{
    paint(*this);
}

PaneFrame::PaneFrame(PaneHost& host) : KitFrameWindow(&host, style) {}

bool PaneFrame::releasePane()
{
    return pane_ ? pane_->setDocked(false) : false;
}

void PaneFrame::onResize()
{
    if (pane_)
        pane_->setPosSize(Point16(0, 0), outputSizePixel());
}

// With a pane inside, the frame does not close itself: the pane owns it and takes it along when
// deleted.
bool PaneFrame::close()
{
    return pane_ ? pane_->close() : KitFrameWindow::close();
}

PaneWindow::PaneWindow(PaneHost& host, std::uint32_t style) : KitWindow(&host, style), host_(host)
{
    frame_ = std::make_unique<PaneFrame>(host);
    frame_->setPane(this);
    setParent(frame_.get());
    KitWindow::hide();
}

// Undocking first makes the host drop its pointer to this pane and close the gap. The pane then
// goes back under the host, so that it is no longer the frame's child when the frame is destroyed.
PaneWindow::~PaneWindow()
{
    if (docked_)
        host_.setPaneDocked(*this, false);
    setParent(&host_);
    frame_.reset();
}

// While the pane is hidden the wish is only stored, so true does not prove that the pane is
// docked; isDocked() tells.
bool PaneWindow::setDocked(bool docked)
{
    if (!isShown()) {
        pendingDocked_ = docked;
        return true;
    }
    if (docked == docked_)
        return true;
    return host_.setPaneDocked(*this, docked);
}

void PaneWindow::show()
{
    if (isShown())
        return;
    // The window must be shown first, because setDocked only records a wish while the pane is
    // hidden. If the host has no room, the pane stays in its frame, which is shown below; after
    // docking there is no frame left.
    KitWindow::show();
    if (pendingDocked_)
        setDocked(true);
    if (frame_)
        frame_->show();
}

void PaneWindow::hide()
{
    if (!isShown())
        return;
    // Saved before undocking clears docked_, so that the next show() docks again. Undocking also
    // has to come before KitWindow::hide(), since on a hidden pane it would only be recorded.
    pendingDocked_ = docked_;
    if (docked_)
        setDocked(false);
    // Undocking shows a frame; a hidden pane leaves no empty frame behind.
    if (frame_)
        frame_->hide();
    KitWindow::hide();
}

bool PaneWindow::close()
{
    // The frame that passed the request on is still handling it: the pane,
    // and the frame with it, go once the request is over.
    if (closing_)
        return true;
    closing_ = true;
    hide();
    programShell().postDeleteLater(this);
    return true;
}

void PaneWindow::setTitle(const KitString& title)
{
    if (frame_)
        frame_->setTitle(title);
    KitWindow::setTitle(title);
}

// The frame exists just while the pane floats. The kept position is not updated then, so
// floatingPosition() gives the value from the last docking or the last change made while docked.
Point16 PaneWindow::setFloatingPosition(Point16 position)
{
    if (!frame_)
        return std::exchange(floatingPosition_, position);
    Point16 previous = frame_->position();
    frame_->setPosition(position);
    return previous;
}

Size16 PaneWindow::setFloatingSize(Size16 size)
{
    if (!frame_)
        return std::exchange(floatingSize_, size);
    return frame_->setSize(size);
}

void PaneWindow::setFloatingPlacement(Point16 position, Size16 size)
{
    if (!frame_) {
        floatingPosition_ = position;
        floatingSize_ = size;
        return;
    }
    placeFrame(position, size);
}

void PaneWindow::placeFrame(Point16 position, Size16 size)
{
    // Position and size apart: for a top-level window setPosSize places the
    // client area, while position() and setPosition() are the outer frame's.
    frame_->setPosition(position);
    frame_->setSize(size);
}

// The frame's placement is read before the frame goes, and the pane gets its new parent before its
// old one is destroyed.
void PaneWindow::moveIntoHost()
{
    floatingPosition_ = frame_->position();
    floatingSize_ = frame_->size();
    setParent(&host_);
    frame_.reset();
    docked_ = true;
}

void PaneWindow::moveIntoFrame()
{
    frame_ = std::make_unique<PaneFrame>(host_);
    frame_->setPane(this);
    frame_->setTitle(title());
    frame_->show();
    setParent(frame_.get());
    docked_ = false;
    placeFrame(floatingPosition_, floatingSize_);
    // Fits the pane to the frame explicitly, rather than relying on the size change above to do
    // it.
    frame_->onResize();
}

// The size taken here is the baseline from which the first onResize works out its differences.
PaneHost::PaneHost(KitWindow* parent, std::uint32_t style) : KitFrameWindow(parent, style), lastSize_(outputSizePixel())
{
}

PaneHost::PaneHost(KitWindow* parent, ResId id) : KitFrameWindow(parent, id), lastSize_(outputSizePixel()) {}

// Deletes no panes. A pane's destructor still uses its host, so panes must be destroyed before it.
PaneHost::~PaneHost() = default;

// The topmost bar marks the limit. In a host 600 high with 20 reserved this is 580 without panes,
// and 474 once a pane 100 high is docked at 480 with its bar above it.
std::uint16_t PaneHost::dockedTop() const
{
    std::int32_t top = outputSizePixel().getHeight() - reservedBottom_;
    for (const PaneWindow* pane : panes_)
        top = std::min<std::int32_t>(top, pane->splitter()->position().getY());
    return static_cast<std::uint16_t>(std::max(top, 0));
}

// Expects a pane that is not yet in the wanted state: docking reads the frame, which a docked pane
// lacks. PaneWindow::setDocked checks this.
bool PaneHost::setPaneDocked(PaneWindow& pane, bool dock)
{
    if (dock) {
        std::int32_t top = dockedTop();
        if (top - pane.height() < PaneSplitter::thickness)
            return false;
        Size16 size = outputSizePixel();
        pane.moveIntoHost();
        // The bar must exist before the pane is placed, because placing also sizes and moves the
        // bar.
        pane.splitter_ = std::make_unique<PaneSplitter>(*this);
        placePaneSized(pane, clamp16(top - pane.height()), size.getWidth());
        pane.splitter_->setSplitHandler(Delegate::to<&PaneHost::onSplitterMoved>(this));
        pane.splitter_->show();
        panes_.push_back(&pane);
        panesChanged();
        return true;
    }
    // Panes above drop by the pane's height plus its bar. If a pane 100 high at 480 leaves, the
    // one at 374 moves down 106 to 480.
    std::int32_t gap = pane.height() + PaneSplitter::thickness;
    std::erase(panes_, &pane);
    std::int32_t barTop = pane.splitter_ ? pane.splitter_->position().getY() : 0;
    for (PaneWindow* other : panes_) {
        if (other->position().getY() < barTop)
            placePane(*other, clamp16(other->position().getY() + gap));
    }
    pane.moveIntoFrame();
    pane.splitter_.reset();
    panesChanged();
    return true;
}

void PaneHost::setReservedBottom(std::uint16_t height)
{
    if (height == reservedBottom_)
        return;
    // A growing band gives a negative shift: from 20 to 30 the panes move up by 10.
    std::int32_t shift = static_cast<std::int32_t>(reservedBottom_) - height;
    for (PaneWindow* pane : panes_)
        placePane(*pane, clamp16(pane->position().getY() + shift));
    reservedBottom_ = height;
}

// Moving each pane by the change in height keeps its distance from the bottom. Sizes are set again
// only when the width changed.
void PaneHost::onResize()
{
    Size16 size = outputSizePixel();
    std::int32_t dy = size.getHeight() - lastSize_.getHeight();
    std::int32_t dw = size.getWidth() - lastSize_.getWidth();
    for (PaneWindow* pane : panes_) {
        std::int16_t y = clamp16(pane->position().getY() + dy);
        if (dw != 0)
            placePaneSized(*pane, y, size.getWidth());
        else
            placePane(*pane, y);
    }
    lastSize_ = size;
}

// Moves pane and bar together without resizing them. For a pane 100 high at y 480, the bar goes to
// 474 and its drag area ends at 574. Setting the pane top keeps the bar's split position in step,
// as onSplitterMoved reads it back.
void PaneHost::placePane(PaneWindow& pane, std::int16_t y)
{
    pane.setPosition(Point16(0, y));
    PaneSplitter& bar = *pane.splitter_;
    bar.setDragArea(Rect16::fromPosSize(
        Point16(0, 0), Size16(outputSizePixel().getWidth(), clamp16(y + pane.height() - PaneSplitter::thickness))));
    bar.setPosition(Point16(0, clamp16(y - PaneSplitter::thickness)));
    bar.setPaneTop(y);
}

// The pane's height is just a stored number until it is passed to the window here, so a changed
// height needs this call and not placePane alone.
void PaneHost::placePaneSized(PaneWindow& pane, std::int16_t y, std::int16_t width)
{
    pane.setSize(Size16(width, clamp16(pane.height())));
    pane.splitter_->setSize(Size16(width, PaneSplitter::thickness));
    placePane(pane, y);
}

long PaneHost::onSplitterMoved(KitSplitter* splitter)
{
    Size16 size = outputSizePixel();
    // A copy: placing panes does not change the list, but the handler must not
    // depend on that.
    std::vector<PaneWindow*> docked = panes_;
    for (PaneWindow* pane : docked) {
        if (pane->splitter() != splitter)
            continue;
        // The pane has not moved yet, so its position still gives the old top, while the bar
        // already gives the new one. The lower edge stays put: dragging from 480 to 450 turns a
        // height of 100 into 130, and both end at 580.
        std::int32_t oldTop = pane->position().getY();
        std::int16_t newTop = pane->splitter()->paneTop();
        pane->setHeight(static_cast<std::uint16_t>(std::max<std::int32_t>(pane->height() + oldTop - newTop, 0)));
        placePaneSized(*pane, newTop, size.getWidth());
        std::int32_t shift = newTop - oldTop;
        std::int32_t bottom = newTop + pane->height();
        // Panes that start above the unchanged lower edge lie higher in the stack and move by the
        // same shift, here -30. Those below start beyond that edge and stay.
        for (PaneWindow* other : docked) {
            if (other != pane && other->position().getY() < bottom)
                placePane(*other, clamp16(other->position().getY() + shift));
        }
    }
    panesChanged();
    return 0;
}

void PaneHost::destroyPanes()
{
    // Each delete undocks the pane, which removes it from the list and so ends the loop. The last
    // entry is the topmost pane, so no other has to move.
    while (!panes_.empty())
        delete panes_.back();
}

}  // namespace modelyard
