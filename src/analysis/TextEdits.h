#pragma once
// Small edits of texts shared by the model and the analysis: whole-word replacement
// and appending with a separator.

#include "foundation/DynString.h"

namespace modelyard {

// A letter, a digit or '_': what a whole word may not touch on either side.
bool isWordChar(char c);

// Replaces every occurrence of the find text, left to right; the search goes on
// behind each inserted replacement, so a replacement is never searched again. With
// whole words, an occurrence next to a word character is skipped. True when anything
// was replaced. An empty find text, or a result too long for a text, changes nothing.
bool replaceInText(DynString& text, const char* find, const char* replacement, bool wholeWords);

// Appends the addition, with a blank first when the text is not empty.
void appendSeparated(DynString& text, const char* addition);
// Appends the addition, with a blank first only where two words would otherwise
// run together (a letter, digit or '_' on both sides).
void appendSpaced(DynString& text, const char* addition);

}  // namespace modelyard
