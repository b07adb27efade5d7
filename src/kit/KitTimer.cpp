/*
 * Wraps a single-shot QTimer together with the delegate its time-out invokes. The connection
 * captures the KitTimer's address, which holds because the class cannot be copied and the QTimer
 * is destroyed with its owner.
 */
#include "kit/KitTimer.h"

#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace modelyard {

struct KitTimer::Impl {
    QTimer timer;
    Delegate handler;
};

KitTimer::KitTimer() : impl_(std::make_unique<Impl>())
{
    impl_->timer.setSingleShot(true);
    QObject::connect(&impl_->timer, &QTimer::timeout, [this] { impl_->handler.invoke(this); });
}

KitTimer::~KitTimer() = default;

void KitTimer::setTimeout(std::uint32_t milliseconds)
{
    // QTimer takes a signed int, so 3000000000 is held at 2147483647 instead of turning negative.
    impl_->timer.setInterval(static_cast<int>(std::min<std::uint32_t>(milliseconds, INT32_MAX)));
}

std::uint32_t KitTimer::timeout() const
{
    return static_cast<std::uint32_t>(impl_->timer.interval());
}

void KitTimer::start()
{
    impl_->timer.start();
}

void KitTimer::stop()
{
    impl_->timer.stop();
}

bool KitTimer::isActive() const
{
    return impl_->timer.isActive();
}

Delegate KitTimer::setTimeoutHandler(Delegate handler)
{
    return std::exchange(impl_->handler, handler);
}

}  // namespace modelyard
