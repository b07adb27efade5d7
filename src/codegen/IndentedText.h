#pragma once
// Appending a text with every line indented, as generated bodies are written.

#include "foundation/DynString.h"

namespace modelyard {

// Appends the lines of the text (ending at LF), each after `steps` tabs, the first
// line included; an empty line gets no indentation.
void appendIndented(DynString& target, const char* text, int steps);

}  // namespace modelyard
