#include "foundation/ScannerTables.h"

#include "foundation/StringCatalog.h"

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

int compareKeywords(const void* a, const void* b)
{
    int c = std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

const void* keywordKey(const void* entry)
{
    return static_cast<const KeywordEntry*>(entry)->text.chars();
}

}  // namespace

const std::array<std::uint32_t, KeywordTable::count> KeywordTable::stringIds = {
    2158, 1153, 2174, 2183, 2184, 2185, 1152, 11210, 11204, 11205,
    11206, 11207, 11123, 11208, 11209, 11211, 11212, 11213, 11214, 11215,
    11216, 11217, 11218, 11219, 11220, 11221, 11222, 11223, 11224, 11225,
};

KeywordTable::KeywordTable()
{
    index_.setCompare(compareKeywords);
    index_.setKeyOf(keywordKey);
}

void KeywordTable::load()
{
    index_.removeAll();
    entries_.deleteAll();
    for (int i = 0; i < count; ++i) {
        auto* entry = new KeywordEntry(StringCatalog::text(stringIds[static_cast<std::size_t>(i)]), i + 1);
        entries_.append(entry);
        index_.insert(entry);
    }
}

std::int32_t KeywordTable::codeOf(const char* word) const
{
    const auto* entry = static_cast<const KeywordEntry*>(index_.find(word));
    return entry ? entry->code : 0;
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
