#pragma once
// Generating a module unit into a generated text.

#include "foundation/DynString.h"

namespace modelyard {

class GeneratedText;
class ModuleUnit;

// Appends the unit's text, its lines linked to the unit (or, for class and member
// units, to the class and member) while the text tracks; true when the unit produced
// its text. A number unit of a number that names no section answers false.
bool generateUnit(ModuleUnit& unit, GeneratedText& text);

// The unit's text alone, as lists and dialogs show it; false when it produced none.
bool generatedUnitText(ModuleUnit& unit, DynString& text);

}  // namespace modelyard
