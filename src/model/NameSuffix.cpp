/*
 * Raises the decimal number behind a name's final underscore within the text itself; the DynString
 * form wraps the in-place one.
 */
#include "model/NameSuffix.h"

#include <cctype>
#include <string>

namespace modelyard {

DynString incrementNameSuffix(const DynString& name)
{
    std::string text = name.chars();
    incrementNameSuffix(text);
    return DynString::fromChars(text.c_str());
}

void incrementNameSuffix(std::string& text)
{
    std::size_t digits = text.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(text[digits - 1])))
        --digits;
    if (digits == text.size() || digits == 0 || text[digits - 1] != '_') {
        text += "_1";
        return;
    }
    // Counting up in the text keeps a number of any length exact.
    std::size_t at = text.size();
    // Trailing nines turn to zeros as the carry moves left: a_199 becomes a_200, while a_99 runs
    // out of digits and gains a leading 1.
    while (at > digits && text[at - 1] == '9')
        text[--at] = '0';
    if (at == digits)
        text.insert(text.begin() + std::ptrdiff_t(digits), '1');
    else
        ++text[at - 1];
}

}  // namespace modelyard
