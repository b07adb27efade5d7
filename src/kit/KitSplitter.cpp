/*
 * Moves a bar along one axis and reports where the user left it. A left press notes the grip and
 * captures the mouse, moves shift the bar at once, and the release ends in dragTo(), which calls
 * the split handler. Positions set on the way pass through clamped(), which keeps the bar inside
 * the drag area.
 */
#include "kit/KitSplitter.h"

#include "kit/KitControlPrivate.h"

#include <algorithm>

namespace modelyard {
namespace {

std::unique_ptr<KitWindow::Impl> makeSplitter(KitWindow* parent, const KitControlPlan& plan)
{
    auto impl = kitMakeControl<KitWidget>(parent, plan);
    bool across = (plan.style & KitSplitter::acrossStyle) != 0;
    impl->widget->setCursor(across ? Qt::SplitVCursor : Qt::SplitHCursor);
    if (!plan.entry)
        impl->widget->resize(across ? QSize(100, 4) : QSize(4, 100));
    return impl;
}

}  // namespace

KitSplitter::KitSplitter(KitWindow* parent, std::uint32_t style)
    : KitControl(makeSplitter(parent, kitControlPlan(controlKind, style)))
{
    setBackground(KitBrush(KitColour(KitColour::face)));
}

KitSplitter::KitSplitter(KitWindow* parent, ResId id)
    : KitControl(makeSplitter(parent, kitControlPlan(parent, controlKind, id)))
{
    setBackground(KitBrush(KitColour(KitColour::face)));
}

bool KitSplitter::isAcross() const
{
    return (style() & acrossStyle) != 0;
}

std::int16_t KitSplitter::splitPosition() const
{
    return isAcross() ? position().getY() : position().getX();
}

void KitSplitter::setSplitPosition(std::int16_t position)
{
    std::int16_t at = clamped(position);
    Point16 now = this->position();
    setPosition(isAcross() ? Point16(now.getX(), at) : Point16(at, now.getY()));
}

void KitSplitter::setDragArea(const Rect16& area)
{
    dragArea_ = area;
}

Rect16 KitSplitter::dragArea() const
{
    // An empty area counts as unset; the parent's size is then read at each call, so the limits
    // follow a resize.
    if (!dragArea_.isEmpty())
        return dragArea_;
    KitWindow* parent = this->parent();
    Size16 size = parent ? parent->size() : this->size();
    return Rect16::fromPosSize(Point16(0, 0), size);
}

Delegate KitSplitter::setSplitHandler(Delegate handler)
{
    return std::exchange(splitHandler_, handler);
}

long KitSplitter::dragTo(std::int16_t position)
{
    setSplitPosition(position);
    long result = 0;
    impl().bridge->run([&](KitWindow& w) { result = static_cast<KitSplitter&>(w).splitHandler_.invoke(&w); });
    return result;
}

std::int16_t KitSplitter::clamped(std::int16_t position) const
{
    Rect16 area = dragArea();
    std::int16_t thickness = isAcross() ? size().getHeight() : size().getWidth();
    int low = isAcross() ? area.getTop() : area.getLeft();
    // Edges are inclusive, hence the + 1: an area of 0 to 199 and a bar of 4 give 196. An area
    // thinner than the bar would put high below low, which std::clamp doesn't allow, so low wins.
    int high = (isAcross() ? area.getBottom() : area.getRight()) - thickness + 1;
    return static_cast<std::int16_t>(std::clamp<int>(position, low, std::max(low, high)));
}

std::int16_t KitSplitter::positionAt(Point16 point) const
{
    std::int16_t along = isAcross() ? point.getY() : point.getX();
    // The point is relative to the bar, which itself moves during the drag: bar at 50, grip 1 and
    // pointer at 3 give 52, which keeps the grabbed spot under the pointer.
    return static_cast<std::int16_t>(splitPosition() + along - grip_);
}

void KitSplitter::onMouseDown(const MouseInput& input)
{
    if (!(input.buttons() & MouseInput::leftButton))
        return;
    dragging_ = true;
    grip_ = isAcross() ? input.position().getY() : input.position().getX();
    captureMouse();
}

void KitSplitter::onMouseMove(const MouseInput& input)
{
    if (dragging_)
        setSplitPosition(positionAt(input.position()));
}

void KitSplitter::onMouseUp(const MouseInput& input)
{
    if (!dragging_)
        return;
    // Cleared before the handler runs, so that it finds the drag over.
    dragging_ = false;
    releaseMouse();
    dragTo(positionAt(input.position()));
}

}  // namespace modelyard
