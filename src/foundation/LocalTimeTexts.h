#pragma once
// A clock reading (seconds since 1970) as the program's language writes its date
// and time, in local time.

#include "kit/KitInternational.h"
#include "kit/KitString.h"

#include <cstdint>

namespace modelyard {

// The Kit application's formats; English while there is none.
KitInternational programInternational();
KitString localDateText(std::int32_t seconds);
KitString localTimeText(std::int32_t seconds, bool withSeconds = true);

}  // namespace modelyard
