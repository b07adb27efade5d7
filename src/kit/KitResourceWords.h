#pragma once
// Kit-private: the words of a line of a text resource (dialog templates,
// menus): plain words, numbers in decimal or 0x hex, and quoted texts with
// the escapes of the string tables.

#include "kit/KitString.h"

#include <charconv>
#include <string_view>
#include <system_error>
#include <vector>

namespace modelyard {

// Splits a line into words; a quoted text is one word, kept with its quotes.
// False when a quoted text has no closing quote.
bool kitSplitWords(std::string_view line, std::vector<std::string_view>& words);

template <class Number>
bool kitReadNumber(std::string_view word, Number& value)
{
    int base = 10;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        word.remove_prefix(2);
        base = 16;
    }
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    return error == std::errc() && end == word.data() + word.size();
}

// A quoted word as Windows-1252 text.
bool kitReadText(std::string_view word, KitString& text);

}  // namespace modelyard
