/*
 * Turns typed page text into ranges in two passes: the first checks the characters, the second
 * builds numbers and closes an item at each ';'. Ranges gather in a local list and reach the
 * caller's only once the whole text has parsed, so "1 2-15;3" appends 12 to 15 and 3 to 3.
 */
#include "reports/PageRanges.h"

#include <cstdint>

namespace modelyard {

namespace {

// One item as it is read: the numbers seen so far and whether its '-' came.
struct RangeItem {
    // -1 means no digit yet, which keeps a typed 0 distinct from a missing number.
    std::int32_t first = -1;
    std::int32_t second = -1;
    bool dash = false;

    std::int32_t& current() { return dash ? second : first; }
};

bool fail(std::vector<PageRange>* list)
{
    if (list)
        list->clear();
    return false;
}

}  // namespace

bool parsePageRanges(const char* text, std::vector<PageRange>* list)
{
    const char* p = text ? text : "";
    bool anyContent = false;
    for (const char* c = p; *c; ++c) {
        if (*c == ' ' || *c == '\t')
            continue;
        if (!(*c >= '0' && *c <= '9') && *c != '-' && *c != ';')
            return false;
        anyContent = true;
    }
    if (!anyContent)
        return fail(list);

    std::vector<PageRange> found;
    RangeItem item;
    // Also resets the item for the next one.
    auto endItem = [&]() -> bool {
        if (item.dash && item.second < 0)
            return false;
        if (item.first >= 0)
            found.push_back({std::int16_t(item.first), std::int16_t(item.dash ? item.second : item.first)});
        else if (!item.dash)
            found.push_back({0, 0});
        item = RangeItem();
        return true;
    };
    for (const char* c = p; *c; ++c) {
        if (*c == ' ' || *c == '\t')
            continue;
        if (*c >= '0' && *c <= '9') {
            std::int32_t& number = item.current();
            number = (number < 0 ? 0 : number * 10) + (*c - '0');
            // Checked after each digit, so the product cannot overflow and the later 16-bit casts
            // lose nothing.
            if (number > maxPageNumber)
                return fail(list);
        } else if (*c == '-') {
            if (item.dash)
                return fail(list);
            item.dash = true;
        } else if (!endItem()) {
            return fail(list);
        }
    }
    // An empty item at the very end (after the last ';') is no item.
    const bool emptyTail = item.first < 0 && !item.dash;
    // "5;" therefore gives one range, while "5;;" adds 0 to 0.
    if (!emptyTail && !endItem())
        return fail(list);
    if (list)
        list->insert(list->end(), found.begin(), found.end());
    return true;
}

}  // namespace modelyard
