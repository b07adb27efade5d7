/*
 * Wraps a QScrollBar and turns its signals into two handlers. A user's change arrives through
 * valueChanged, where the delta is worked out from last_ before the scroll handler is called; the
 * end handler follows on slider release or, for a step, from a queued call. The setters for range
 * and sizes store their values and push them through applyRange(), with signals blocked so that no
 * handler runs. Code that moves the bar silently must also refresh last_, or the next delta would
 * be wrong.
 */
#include "kit/KitScrollBar.h"

#include "kit/KitControlPrivate.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

namespace modelyard {
namespace {

std::unique_ptr<KitWindow::Impl> makeScrollBar(KitWindow* parent, const KitControlPlan& plan)
{
    auto impl = kitMakeControl<QScrollBar>(parent, plan);
    auto* bar = static_cast<QScrollBar*>(impl->widget.data());
    bool vertical = (plan.style & KitScrollBar::verticalStyle) != 0;
    bar->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    if (!plan.entry) {
        int thickness = KitScrollBar::standardWidth();
        bar->resize(vertical ? QSize(thickness, 100) : QSize(100, thickness));
    }
    return impl;
}

}  // namespace

KitScrollBar::KitScrollBar(KitWindow* parent, std::uint32_t style)
    : KitControl(makeScrollBar(parent, kitControlPlan(controlKind, style)))
{
    connectSignals();
}

KitScrollBar::KitScrollBar(KitWindow* parent, ResId id)
    : KitControl(makeScrollBar(parent, kitControlPlan(parent, controlKind, id)))
{
    connectSignals();
}

std::int16_t KitScrollBar::standardWidth()
{
    return static_cast<std::int16_t>(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

bool KitScrollBar::isVertical() const
{
    return (style() & verticalStyle) != 0;
}

void KitScrollBar::connectSignals()
{
    auto* bar = kitWidget<QScrollBar>(*this);
    kitOnSignal(*this, bar, &QScrollBar::valueChanged,
                [](KitWindow& w, int value) { static_cast<KitScrollBar&>(w).userChanged(value); });
    kitOnSignal(*this, bar, &QScrollBar::sliderReleased, [](KitWindow& w) { static_cast<KitScrollBar&>(w).endScroll(); });
    // A step ends at once, but the position changes right after this signal.
    kitOnSignal(*this, bar, &QScrollBar::actionTriggered, [](KitWindow& w, int action) {
        if (action == QAbstractSlider::SliderMove || kitWidget<QScrollBar>(w)->isSliderDown())
            return;
        // Queued so that valueChanged, and with it the scroll handler, comes first. The window may
        // be gone by then, so the call holds a guarded pointer and checks it again.
        QPointer<KitEventBridge> bridge = w.impl().bridge;
        QMetaObject::invokeMethod(
            bridge, [bridge] {
                if (bridge && bridge->window)
                    bridge->run([](KitWindow& later) { static_cast<KitScrollBar&>(later).endScroll(); });
            },
            Qt::QueuedConnection);
    });
    // Replaces the widget's own default range and steps with those of the fields.
    applyRange();
}

void KitScrollBar::applyRange()
{
    auto* bar = kitWidget<QScrollBar>(*this);
    if (!bar)
        return;
    QSignalBlocker quiet(bar);
    // A range of 0 to 100 with 20 visible gives a top position of 80. With 150 visible the top
    // falls back to the minimum and the thumb can't move.
    int top = visibleSize_ > 0 ? std::max<int>(minimum_, maximum_ - visibleSize_) : maximum_;
    bar->setRange(minimum_, top);
    bar->setSingleStep(lineSize_);
    bar->setPageStep(std::max<int>(pageSize_, visibleSize_));
    // The new range may have pulled the value in, so the base for the next delta is read back.
    last_ = bar->value();
}

void KitScrollBar::setRange(std::int16_t minimum, std::int16_t maximum)
{
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    applyRange();
}

void KitScrollBar::setThumbPosition(std::int16_t position)
{
    auto* bar = kitWidget<QScrollBar>(*this);
    if (!bar)
        return;
    QSignalBlocker quiet(bar);
    bar->setValue(position);
    // Read back rather than copied, because Qt clamps: 95 in a range of 0 to 80 becomes 80.
    last_ = bar->value();
}

std::int16_t KitScrollBar::thumbPosition() const
{
    auto* bar = kitWidget<QScrollBar>(*this);
    return bar ? static_cast<std::int16_t>(bar->value()) : 0;
}

void KitScrollBar::setLineSize(std::int16_t size)
{
    lineSize_ = std::max<std::int16_t>(1, size);
    applyRange();
}

void KitScrollBar::setPageSize(std::int16_t size)
{
    pageSize_ = std::max<std::int16_t>(1, size);
    applyRange();
}

void KitScrollBar::setVisibleSize(std::int16_t size)
{
    visibleSize_ = std::max<std::int16_t>(0, size);
    applyRange();
}

Delegate KitScrollBar::setScrollHandler(Delegate handler)
{
    return std::exchange(scrollHandler_, handler);
}

Delegate KitScrollBar::setEndScrollHandler(Delegate handler)
{
    return std::exchange(endScrollHandler_, handler);
}

void KitScrollBar::userMove(Move move)
{
    // In the order of Move, whose value is the index.
    static constexpr QAbstractSlider::SliderAction actions[] = {
        QAbstractSlider::SliderSingleStepSub, QAbstractSlider::SliderSingleStepAdd,
        QAbstractSlider::SliderPageStepSub, QAbstractSlider::SliderPageStepAdd};
    if (auto* bar = kitWidget<QScrollBar>(*this))
        bar->triggerAction(actions[static_cast<int>(move)]);
}

void KitScrollBar::userDrag(std::int16_t position)
{
    // Taken before the move, since the scroll handler it sets off may destroy this window. A drag
    // to the present position sends no valueChanged, so the end handler alone runs.
    QPointer<KitEventBridge> bridge = impl().bridge;
    if (auto* bar = kitWidget<QScrollBar>(*this))
        bar->setValue(position);
    if (bridge && bridge->window)
        bridge->run([](KitWindow& w) { static_cast<KitScrollBar&>(w).endScroll(); });
}

void KitScrollBar::userChanged(int value)
{
    // A thumb going from 10 to 15 gives 5. last_ moves on before the handler runs, so a handler
    // that sets the thumb itself leaves the right base behind.
    delta_ = static_cast<std::int16_t>(value - last_);
    last_ = value;
    scrollHandler_.invoke(this);
}

void KitScrollBar::endScroll()
{
    endScrollHandler_.invoke(this);
}

}  // namespace modelyard
