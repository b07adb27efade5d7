/*
 * Keeps one program-wide set of marker texts and keywords, filled from the string catalogue by
 * initScannerTables and read by the look-ups below it. Until that call the look-ups find nothing:
 * a marker text is empty, and a marker id or keyword code is 0.
 */
#include "foundation/ScannerTables.h"

#include "foundation/StringCatalog.h"

#include <algorithm>
#include <cstring>

namespace modelyard {
namespace {

struct LoadedTables {
    std::array<DynString, SourceMarker::count> markers;
    KeywordTable keywords;
};

LoadedTables& loaded()
{
    static LoadedTables tables;
    return tables;
}

}  // namespace

// The order is the code: 1153 stands second, so its keyword has code 2, Keyword::constWord. Moving
// an id changes what the analysis sees.
const std::array<std::uint32_t, KeywordTable::count> KeywordTable::stringIds = {
    2158, 1153, 2174, 2183, 2184, 2185, 1152, 11210, 11204, 11205,
    11206, 11207, 11123, 11208, 11209, 11211, 11212, 11213, 11214, 11215,
    11216, 11217, 11218, 11219, 11220, 11221, 11222, 11223, 11224, 11225,
};

KeywordTable::KeywordTable() = default;

// Needs a length of at least 1. For "const": 5 * 7 + 99 * 3 + 116 = 448, and 448 % 64 gives slot
// 0.
std::size_t KeywordTable::slotOf(const char* word, std::size_t length)
{
    const auto first = static_cast<unsigned char>(word[0]);
    const auto last = static_cast<unsigned char>(word[length - 1]);
    return (length * 7 + first * 3 + last) % slotCount;
}

void KeywordTable::load()
{
    entries_.deleteAll();
    slots_.fill(0);
    lengths_.fill(0);
    longest_ = 0;
    firstChars_.fill(false);
    for (int i = 0; i < count; ++i) {
        auto* entry = new KeywordEntry(StringCatalog::text(stringIds[static_cast<std::size_t>(i)]), i + 1);
        entries_.append(entry);
        byCode_[static_cast<std::size_t>(i)] = entry;
        const std::size_t length = entry->text.length();
        // Asks the half-built table, so of two equal texts the lower code wins. An empty or
        // repeated text keeps its place in byCode_ but gets no slot.
        if (length == 0 || codeOf(entry->text.chars()) != 0)
            continue;
        std::size_t slot = slotOf(entry->text.chars(), length);
        // At most 30 of the 64 slots fill, so a free one always ends this search and the one in
        // codeOf.
        while (slots_[slot] != 0)
            slot = (slot + 1) % slotCount;
        slots_[slot] = static_cast<std::uint8_t>(i + 1);
        lengths_[static_cast<std::size_t>(i)] = length;
        longest_ = std::max(longest_, length);
        firstChars_[static_cast<unsigned char>(entry->text.chars()[0])] = true;
    }
}

std::int32_t KeywordTable::codeOf(const char* word) const
{
    // The empty word too: no keyword starts with the zero byte.
    if (!firstChars_[static_cast<unsigned char>(word[0])])
        return 0;
    std::size_t length = 0;
    while (word[length] != '\0') {
        if (++length > longest_)
            return 0;
    }
    // Probes in the same order as load placed the codes; a free slot means the word is no keyword.
    for (std::size_t slot = slotOf(word, length); slots_[slot] != 0; slot = (slot + 1) % slotCount) {
        const std::size_t code = slots_[slot];
        if (lengths_[code - 1] == length && std::memcmp(byCode_[code - 1]->text.chars(), word, length) == 0)
            return byCode_[code - 1]->code;
    }
    return 0;
}

void initScannerTables()
{
    LoadedTables& tables = loaded();
    for (std::size_t i = 0; i < SourceMarker::ids.size(); ++i)
        tables.markers[i] = StringCatalog::text(SourceMarker::ids[i]);
    tables.keywords.load();
}

const DynString& markerCommentText(std::uint32_t markerId)
{
    static const DynString none;
    for (std::size_t i = 0; i < SourceMarker::ids.size(); ++i) {
        if (SourceMarker::ids[i] == markerId)
            return loaded().markers[i];
    }
    return none;
}

std::uint32_t markerCommentId(const DynString& text)
{
    const LoadedTables& tables = loaded();
    for (std::size_t i = 0; i < SourceMarker::ids.size(); ++i) {
        // A marker whose text is empty is passed over, so an empty text answers 0.
        if (tables.markers[i].length() > 0 && tables.markers[i].equals(text))
            return SourceMarker::ids[i];
    }
    return 0;
}

std::int32_t keywordCode(const char* word)
{
    return loaded().keywords.codeOf(word ? word : "");
}

}  // namespace modelyard
