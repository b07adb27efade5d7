#pragma once
// The clock behind every time stamp, which an operation can freeze so that all the
// stamps it writes are equal.

#include <cstdint>

namespace modelyard {

// Seconds since 1 January 1970; while the clock is frozen, the time it was frozen at.
std::int32_t currentTime();
// Freezing does not nest: a second freeze restamps the time, one unfreeze releases it.
void freezeClock();
void unfreezeClock();
bool isClockFrozen();

// Freezes the clock for its scope.
class FrozenClock {
public:
    FrozenClock() { freezeClock(); }
    ~FrozenClock() { unfreezeClock(); }
    FrozenClock(const FrozenClock&) = delete;
    FrozenClock& operator=(const FrozenClock&) = delete;
};

}  // namespace modelyard
