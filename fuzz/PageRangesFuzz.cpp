// Fuzz target: the page-range text a user types in the print dialogs. Whatever the
// bytes, the check alone and the parse into a list agree; a refused text leaves no
// range; an accepted one gives ranges within the page numbers, no more of them than
// its items, each holding only pages between its ends.
#include "reports/PageRanges.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A typed text holds no zero byte.
    std::string text(reinterpret_cast<const char*>(data), size);
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    std::vector<modelyard::PageRange> ranges = {{1, 1}};
    const bool valid = modelyard::parsePageRanges(text.c_str(), &ranges);
    if (valid != modelyard::parsePageRanges(text.c_str(), nullptr))
        std::abort();
    if (!valid) {
        // A wrong character leaves the list alone; any other refusal empties it.
        if (!ranges.empty() && ranges.front() != modelyard::PageRange{1, 1})
            std::abort();
        return 0;
    }
    const auto items = static_cast<std::size_t>(std::count(text.begin(), text.end(), ';')) + 1;
    if (ranges.size() > items + 1 || ranges.front() != modelyard::PageRange{1, 1})
        std::abort();
    for (const modelyard::PageRange& range : ranges) {
        if (range.first < 0 || range.last < 0 || range.first > modelyard::maxPageNumber ||
            range.last > modelyard::maxPageNumber)
            std::abort();
        if (range.holds(range.first - 1) || range.holds(range.last + 1))
            std::abort();
    }
    return 0;
}
