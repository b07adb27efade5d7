#pragma once
// Comparison of parameter lists by their types: names and default values do not
// make two lists differ.

#include "foundation/DynString.h"

namespace modelyard {

// The parameter's type: its tokens without blanks and comments, a trailing name
// left out (a single word stays). A parameter with a parenthesis (a function
// pointer) keeps its whole text.
void parameterTypeText(DynString& out, const char* text);
// 0 when the two parameters have the same type, 1 when they differ.
int sameParameter(const char* a, const char* b);
// 0 when the two comma-separated lists have the same types, 1 when they differ.
int parameterListsDiffer(const char* a, const char* b);

}  // namespace modelyard
