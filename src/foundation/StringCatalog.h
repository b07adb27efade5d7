#pragma once
// Every user-visible text by its numeric id, cached for the rest of the run.

#include "foundation/DynString.h"
#include "kit/KitString.h"

#include <cstdint>
#include <string_view>

namespace modelyard {

// Texts come from the three string modules by id range: below 1434, 1434 to 9999,
// and 10000 and above. An id without a text is reported once as a user notice (help
// id 3188 below 1434, else 3187); it then reads as the empty text.
class StringCatalog {
public:
    static constexpr std::int32_t helpMissingText = 3187;
    static constexpr std::int32_t helpMissingTextLow = 3188;

    static DynString text(std::uint32_t id);
    static KitString kitText(std::uint32_t id);
    // The text as the cache keeps it, without a copy: good until the cache is emptied.
    static std::string_view view(std::uint32_t id);
    // Empties the cache; later requests load their texts again.
    static void freeAll();

private:
    static const DynString& cached(std::uint32_t id);
};

}  // namespace modelyard
