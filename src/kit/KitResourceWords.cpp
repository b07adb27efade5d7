/*
 * Cuts a resource line into views and turns a quoted view into text. The views point into the
 * line, so it must outlive them.
 */
#include "kit/KitResourceWords.h"

#include "kit/KitStringTable.h"

#include <string>

namespace modelyard {

bool kitSplitWords(std::string_view line, std::vector<std::string_view>& words)
{
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::size_t start = i;
        if (line[i] == '"') {
            // A backslash also skips the next character, so an escaped quote doesn't close the
            // text. A skip past the end is caught below as a missing quote.
            for (++i; i < line.size() && line[i] != '"'; ++i)
                if (line[i] == '\\')
                    ++i;
            if (i >= line.size())
                return false;
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                ++i;
        }
        words.push_back(line.substr(start, i - start));
    }
    return true;
}

bool kitReadText(std::string_view word, KitString& text)
{
    // A lone quote would pass as both first and last character, hence the length check.
    if (word.size() < 2 || word.front() != '"' || word.back() != '"')
        return false;
    std::string bytes;
    if (!KitStringTable::unescape(word.substr(1, word.size() - 2), bytes) || bytes.size() > KitString::maxLength)
        return false;
    text = KitString(bytes);
    return true;
}

}  // namespace modelyard
