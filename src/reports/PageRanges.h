#pragma once
// PageRange and parsePageRanges: the pages a print run selects, from the text the user types.

#include <cstdint>
#include <vector>

namespace modelyard {

// Holds page n when first <= n <= last; a range whose first is above its last holds none.
struct PageRange {
    std::int16_t first = 0;
    std::int16_t last = 0;

    bool holds(std::int32_t page) const { return first <= page && page <= last; }
    friend bool operator==(const PageRange&, const PageRange&) = default;
};

// The highest page number a range text may name.
inline constexpr std::int32_t maxPageNumber = 32767;

// Items separated by ';', each a number n (the pages n to n) or n-m. Blanks are
// ignored wherever they stand, so digits split by blanks form one number. An
// empty item gives the range 0 to 0; an item of only "-m" is accepted and adds
// nothing. False for a character other than digits, '-', ';' and blanks, for an
// item with two '-' or with '-' and no second number, for a text of only blanks,
// and for a number above maxPageNumber; the list, when given, is then emptied.
// Otherwise the ranges are appended in text order and the answer is true.
bool parsePageRanges(const char* text, std::vector<PageRange>* list);

}  // namespace modelyard
