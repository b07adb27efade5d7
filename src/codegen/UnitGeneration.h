#pragma once
// Generating a module unit into a generated text.

#include "foundation/DynString.h"

namespace modelyard {

class GeneratedText;
class ModuleUnit;

// Appends the unit's text, its lines linked to the unit while the text tracks; true
// when the unit produced its text. Statement, text and include units and the numbered
// sections 1 to 4 write theirs; the other kinds produce nothing yet and answer false.
bool generateUnit(ModuleUnit& unit, GeneratedText& text);

// The unit's text alone, as lists and dialogs show it; false when it produced none.
bool generatedUnitText(ModuleUnit& unit, DynString& text);

}  // namespace modelyard
