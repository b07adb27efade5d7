#pragma once
// Small in-place edits of source texts: comment classification, common
// indentation, blanks, and counts of characters and lines.

#include "foundation/DynString.h"

#include <cstdint>

namespace modelyard {

// What a comment token is, by its prefix.
enum class CommentKind : int {
    plain = 0,       // a "/*" block comment, or a text with none of the prefixes
    line = 1,        // "//" followed by anything but the four marks below
    linePlus = 2,    // "//+"
    lineDot = 3,     // "//."
    lineColon = 4,   // "//:"
    lineSemicolon = 5,  // "//;"
    docBlock = 6,    // a "/**" block comment
};

// Trims the text, takes off the prefix (with one blank after it) and, from a block
// comment, the closing "*/" when it ends with one; answers the kind.
CommentKind classifyComment(DynString& text);
std::int32_t countChar(const char* text, char c);
// Takes the smallest indentation of blanks, then of tabs, off every line (lines
// end at CR; blank leading lines go), then trailing blanks off the text.
void removeCommonIndent(DynString& text);
// Removes every blank, tab, CR and LF.
void removeBlanks(DynString& text);
// The line feeds; a text without one counts as 1 line, an empty text as 0.
std::int32_t countLines(const char* text);

}  // namespace modelyard
