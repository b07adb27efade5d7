/*
 * Lets a class code item stand twice among module units, as declaration and as definition, with
 * both units handing their work to the same item.
 */
#include "model/CodeItemUnits.h"

#include "model/ClassCodeItem.h"

namespace modelyard {
namespace {

const char* const declarationSuffix = " (declaration)";
const char* const definitionSuffix = " (definition)";

// The suffix goes onto a copy, so the item's own name stays as it is: "draw" is shown as "draw
// (declaration)" or "draw (definition)".
DynString labelOf(const ClassCodeItem& item, const char* suffix)
{
    DynString text = item.name();
    text.appendChars(suffix);
    return text;
}

}  // namespace

void CodeItemDeclarationUnit::remove()
{
    delete item_;
}

DynString CodeItemDeclarationUnit::label() const
{
    return labelOf(*item_, declarationSuffix);
}

bool CodeItemDeclarationUnit::findReplace(FindDialog&)
{
    return true;
}

void CodeItemDefinitionUnit::remove()
{
    delete item_;
}

DynString CodeItemDefinitionUnit::label() const
{
    return labelOf(*item_, definitionSuffix);
}

bool CodeItemDefinitionUnit::findReplace(FindDialog& dialog)
{
    return item_->findReplace(dialog);
}

void CodeItemDeclarationUnit::openProperties(KitWindow* parent)
{
    item_->openModulesDialog(parent);
}

void CodeItemDefinitionUnit::openProperties(KitWindow* parent)
{
    item_->openModulesDialog(parent);
}

}  // namespace modelyard
