/*
 * Answers the current time from the system clock, or from one held value that the whole program
 * shares while frozen.
 */
#include "foundation/TimeClock.h"

#include <ctime>

namespace modelyard {
namespace {

bool frozen = false;
std::int32_t frozenTime = 0;

}  // namespace

std::int32_t currentTime()
{
    return frozen ? frozenTime : static_cast<std::int32_t>(std::time(nullptr));
}

void freezeClock()
{
    // Cleared first so that currentTime() reads the system clock; otherwise a second freeze would
    // just store the old time again.
    frozen = false;
    frozenTime = currentTime();
    frozen = true;
}

void unfreezeClock()
{
    frozen = false;
    frozenTime = 0;
}

bool isClockFrozen()
{
    return frozen;
}

}  // namespace modelyard
