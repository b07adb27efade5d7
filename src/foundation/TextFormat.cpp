/*
 * Builds a text by walking a format once and copying it character by character, taking the next
 * value at each placeholder; the catalogue variant only fetches the format first.
 */
#include "foundation/TextFormat.h"

#include "foundation/StringCatalog.h"

namespace modelyard {

DynString formatText(const char* format, std::initializer_list<const char*> values)
{
    DynString text;
    const char* const* value = values.begin();
    for (const char* at = format ? format : ""; *at; ++at) {
        // A "%%" is consumed as a pair, so "%%s" gives "%s" and uses up no value. Values left over
        // at the end are ignored.
        if (*at == '%' && (at[1] == 's' || at[1] == 'd')) {
            if (value != values.end())
                text.appendChars(*value++);
            ++at;
        } else if (*at == '%' && at[1] == '%') {
            text.appendChar('%');
            ++at;
        } else {
            text.appendChar(*at);
        }
    }
    return text;
}

DynString formatCatalogText(std::uint32_t formatId, std::initializer_list<const char*> values)
{
    // The temporary copy lives until formatText has returned, so its characters stay valid
    // throughout.
    return formatText(StringCatalog::text(formatId).chars(), values);
}

}  // namespace modelyard
