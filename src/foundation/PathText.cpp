/*
 * Reads a path with either kind of slash, makes it absolute, and only then writes it in the asked
 * style.
 */
#include "foundation/PathText.h"

#include "kit/KitFileEntry.h"

#include <string>

namespace modelyard {

DynString platformPath(const char* path)
{
    DynString text = DynString::fromChars(path ? path : "");
    for (char* at = text.chars(); *at; ++at) {
        if (*at == '\\')
            *at = KitFileEntry::separator;
    }
    return text;
}

DynString pathText(const char* path, std::int32_t style, bool trailingSeparator)
{
    const DynString plain = platformPath(path);
    // Leaving here keeps an empty path empty even when a trailing separator is asked for.
    if (plain.length() == 0)
        return plain;
    std::string text = KitFileEntry(KitString(plain.chars())).absolute().text().chars();
    // Added before the styling, so this separator is converted too: /a/b with style 5 becomes
    // \a\b\.
    if (trailingSeparator && (text.empty() || text.back() != KitFileEntry::separator))
        text.push_back(KitFileEntry::separator);
    // Every style but 5 and 6 takes the text as it is.
    if (style != pathStyles::backslashes && style != pathStyles::escapedBackslashes)
        return DynString::fromChars(text.c_str());
    const char* replacement = style == pathStyles::backslashes ? "\\" : "\\\\";
    std::string styled;
    for (char c : text) {
        if (c == KitFileEntry::separator)
            styled.append(replacement);
        else
            styled.push_back(c);
    }
    return DynString::fromChars(styled.c_str());
}

}  // namespace modelyard
