#pragma once
// How GoogleTest shows Kit values in failure messages.

#include "kit/KitString.h"

#include <cstdio>
#include <ostream>

namespace modelyard {

// The text in quotes, with bytes outside printable ASCII as \xHH.
inline void PrintTo(const KitString& text, std::ostream* out)
{
    *out << '"';
    for (char c : text.view()) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            *out << c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            *out << escaped;
        }
    }
    *out << '"';
}

}  // namespace modelyard
