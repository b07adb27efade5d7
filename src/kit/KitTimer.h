#pragma once
// KitTimer: the window library's timer, which calls its handler once per start.

#include "kit/Delegate.h"

#include <cstdint>
#include <memory>

namespace modelyard {

// After the time-out the handler is invoked with the timer as its argument; a
// handler that wants another tick starts the timer again.
class KitTimer {
public:
    KitTimer();
    ~KitTimer();
    KitTimer(const KitTimer&) = delete;
    KitTimer& operator=(const KitTimer&) = delete;

    void setTimeout(std::uint32_t milliseconds);
    std::uint32_t timeout() const;
    // Starts afresh when running.
    void start();
    void stop();
    bool isActive() const;
    // Stores the handler and returns the previous one.
    Delegate setTimeoutHandler(Delegate handler);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace modelyard
