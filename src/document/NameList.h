#pragma once
// The lists of names that the user types to make several classes at once.

#include "foundation/DynString.h"

#include <vector>

namespace modelyard {

// The last list typed in one of the name dialogs; the commands that have no dialog
// of their own use it. One for the whole program.
DynString& namesText();

// Split at commas: blanks before a name are skipped and a name that is then empty is
// left out; blanks after a name belong to it.
std::vector<DynString> splitNameList(const char* text);

}  // namespace modelyard
