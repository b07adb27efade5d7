/*
 * Turns references to modules into include lines, either for one include unit or for a numbered
 * section. Both ways end in appendIncludeLine, which puts the path between the delimiters and, if
 * asked, the guard test around the line. Section 1 first gathers the needs of the module's units
 * and then writes one include per module; section 2 writes the selected module alone.
 */
#include "codegen/IncludeGeneration.h"

#include "codegen/GeneratedText.h"
#include "codegen/IncludeTexts.h"
#include "model/DocumentBase.h"
#include "model/MemberTexts.h"
#include "model/ModuleDependencies.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"

#include <string>

namespace modelyard {
namespace {

// The include of one module between the opening and closing given, inside a test of
// its guard symbol under generator option A. A header the project does not generate
// is tested only when its symbol was read from the header itself: any other symbol
// would be made up.
void appendIncludeLine(std::string& line, SourceModule& included, bool guarded, std::string_view open,
                       std::string_view close)
{
    // The narrowed flag is stored back because it also decides over the closing line below, so
    // that a test and its end are written as a pair or not at all.
    guarded = guarded && (!included.isExcludedFromGeneration() || included.guardSymbolText().length() != 0);
    if (guarded) {
        line.append(includeTexts::guardTestOpening);
        appendIncludeGuardSymbol(line, included);
        line.append(includeTexts::guardTestEnd);
    }
    line.append(open);
    included.appendIncludePath(line);
    line.append(close);
    if (guarded)
        line.append(includeTexts::guardEnd);
}

void appendProjectInclude(std::string& text, SourceModule& included, bool guarded)
{
    if (included.isExcludedFromGeneration())
        appendIncludeLine(text, included, guarded, includeTexts::libraryIncludeOpen, includeTexts::libraryIncludeClose);
    else
        appendIncludeLine(text, included, guarded, includeTexts::projectIncludeOpen, includeTexts::projectIncludeClose);
}

std::string dependencyIncludes(SourceModule& module)
{
    DocumentBase& document = *module.document();
    ModuleDependencies needed;
    for (ItemListIter it(module.units()); it.valid();)
        static_cast<ModuleUnit*>(it.advance())->collectDependencies(needed);
    std::string text(includeTexts::dependenciesOpening);
    for (SourceModule* included : needed.modules()) {
        // The module does not include itself, and the selected module is left to section 2, which
        // would otherwise repeat it.
        if (included != &module && included != document.selectedModule())
            appendProjectInclude(text, *included, document.genOptionA() != 0);
    }
    text.append(includeTexts::dependenciesClosing);
    return text;
}

std::string selectedInclude(SourceModule& module)
{
    DocumentBase& document = *module.document();
    SourceModule* selected = document.selectedModule();
    // Without a selected module the section is empty, with no closing line either; section 1
    // writes its closing even when nothing is needed.
    if (!selected)
        return {};
    std::string text(includeTexts::selectedOpening);
    appendProjectInclude(text, *selected, document.genOptionA() != 0);
    text.append(includeTexts::selectedClosing);
    return text;
}

}  // namespace

bool generateInclude(IncludeUnit& unit, GeneratedText& out)
{
    SourceModule* included = unit.includedModule();
    out.openLinkTo<ItemSourceLink>(unit);
    if (included) {
        // A unit outside a module has no document to ask for the option, so its include goes out
        // without the guard test.
        const bool guarded = unit.module() && unit.module()->document()->genOptionA() != 0;
        const bool pairA = unit.delimiterFlag() != 0;
        std::string open(includeTexts::includePrefix);
        open.append(pairA ? includeTexts::delimiterOpenA : includeTexts::delimiterOpenB);
        appendIncludeLine(out.appendable(), *included, guarded, open,
                          pairA ? includeTexts::delimiterCloseA : includeTexts::delimiterCloseB);
    }
    out.closeLink();
    return true;
}

bool generateNumberedSection(NumberUnit& unit, GeneratedText& out)
{
    const std::int32_t number = unit.number();
    // Tested before the link is opened, so a refused number leaves neither text nor a link.
    if (number < 1 || number > NumberUnit::highestSection)
        return false;
    SourceModule* module = unit.module();
    out.openLinkTo<ItemSourceLink>(unit);
    bool produced = true;
    // The number itself tells classForwardDeclarations which list form to write, and its answer
    // becomes the result. Sections 1 and 2 need a module; without one they write nothing and still
    // answer true.
    if (number == 3 || number == 4) {
        DynString list;
        produced = classForwardDeclarations(unit, number, list);
        out.append(std::string_view(list.chars(), list.length()));
    } else if (module) {
        out.append(number == 1 ? dependencyIncludes(*module) : selectedInclude(*module));
    }
    out.closeLink();
    return produced;
}

}  // namespace modelyard
