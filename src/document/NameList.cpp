/*
 * Keeps one shared names text and cuts comma lists into names, in a single pass that copies each
 * piece out.
 */
#include "document/NameList.h"

#include <cstring>
#include <string>

namespace modelyard {

DynString& namesText()
{
    static DynString text;
    return text;
}

std::vector<DynString> splitNameList(const char* text)
{
    std::vector<DynString> names;
    const char* at = text ? text : "";
    for (;;) {
        while (*at == ' ' || *at == '\t')
            ++at;
        const char* comma = std::strchr(at, ',');
        const std::size_t length = comma ? static_cast<std::size_t>(comma - at) : std::strlen(at);
        // For "A, ,B " the pieces are A, an empty one that is dropped, and B with its blank.
        if (length != 0)
            names.push_back(DynString::fromChars(std::string(at, length).c_str()));
        if (!comma)
            return names;
        at = comma + 1;
    }
}

}  // namespace modelyard
