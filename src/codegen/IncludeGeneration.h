#pragma once
// The units that write include lines: the include unit, and the numbered sections
// 1 to 4 of the number unit.

namespace modelyard {

class GeneratedText;
class IncludeUnit;
class NumberUnit;

// The include line of the unit's module, linked to the unit; a unit that refers to
// no module writes nothing. True.
bool generateInclude(IncludeUnit& unit, GeneratedText& out);
// Sections 1 (the includes of the modules the module's units need), 2 (the include
// of the document's selected module), 3 and 4 (the document's classes declared
// ahead, in the two list forms), linked to the unit. Other numbers write nothing
// and answer false.
bool generateNumberedSection(NumberUnit& unit, GeneratedText& out);

}  // namespace modelyard
