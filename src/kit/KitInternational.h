#pragma once
// KitInternational: the library's date and time formats for a language id.

#include "kit/KitString.h"
#include "kit/PackedDate.h"

#include <cstdint>

namespace modelyard {

// Two language ids are known: 1031 (German: 19.11.1996, 15:04:05) and 9
// (English: 11/19/1996, 3:04:05 PM); any other id formats as English.
class KitInternational {
public:
    static constexpr std::uint16_t german = 1031;
    static constexpr std::uint16_t english = 9;

    explicit KitInternational(std::uint16_t languageId = english)
        : languageId_(languageId == german ? german : english)
    {
    }

    std::uint16_t languageId() const { return languageId_; }
    KitString formatDate(PackedDate date) const;
    // A clock time from its parts (hour 0 to 23), with or without the seconds.
    KitString formatTime(int hour, int minute, int second, bool withSeconds = true) const;

private:
    std::uint16_t languageId_;
};

}  // namespace modelyard
