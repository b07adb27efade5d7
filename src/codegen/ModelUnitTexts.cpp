/*
 * Builds the text of comment units, code items, data types and the head section of a module's
 * file. Each unit is composed in a local string from the fixed pieces in unitTexts and the item's
 * own names, and reaches the output in one append. Bodies and descriptions go through ExpandedText
 * first, which fills in their placeholders. The boolean results matter to the caller: false ends
 * the writing of the module's file, so a unit that has nothing to say answers true instead.
 */
#include "codegen/ModelUnitTexts.h"

#include "codegen/CommentText.h"
#include "codegen/DefinitionText.h"
#include "codegen/ExpandedText.h"
#include "codegen/GeneratedText.h"
#include "codegen/Placeholders.h"
#include "codegen/UnitTexts.h"
#include "foundation/ItemList.h"
#include "model/ClassCodeItem.h"
#include "model/DataTypeItem.h"
#include "model/DocumentBase.h"
#include "model/ModelClass.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"

namespace modelyard {

namespace {

// Both code-item units: the head, then the body as a block comment.
bool generateCodeItem(ClassCodeItem* item, GeneratedText& out, bool definition)
{
    ModelClass* owner = item ? item->ownerClass() : nullptr;
    // A null item and an item without an owner class end here alike, before anything has reached
    // out.
    if (!owner)
        return false;
    std::string text(definition ? unitTexts::codeItemDefinitionOpening : unitTexts::codeItemOpening);
    text.append(owner->fullName().chars());
    if (owner->isTemplate()) {
        text.append(unitTexts::codeItemArgumentsOpening);
        text.append(item->templateArguments().chars());
        text.append(unitTexts::codeItemArgumentsClosing);
    }
    text.append(unitTexts::codeItemScope);
    text.append(item->name().chars());
    text.append(unitTexts::codeItemNameEnd);
    // The first text belongs to the definition form only, and an empty one leaves out its brackets
    // too.
    if (definition && item->firstText().length() != 0) {
        text.append(unitTexts::codeItemFirstOpening);
        text.append(item->firstText().chars());
        text.append(unitTexts::codeItemFirstClosing);
    }
    text.append(unitTexts::codeItemBeforeBody);
    const ExpandedText body(item->body(), owner->document(), expandForCodeItem, item);
    // Emptiness is judged after expansion. An empty body gets a fixed closing text that differs
    // between declaration and definition; otherwise the end text follows only if comment lines
    // were really written.
    if (body.view().empty())
        text.append(definition ? unitTexts::codeItemEmptyDefinitionBody : unitTexts::codeItemEmptyBody);
    else if (writeCommentLines(text, body.view(), true, 1, true))
        text.append(unitTexts::codeItemEnd);
    out.append(text);
    return true;
}

void appendBlock(std::string& out, std::string_view text)
{
    // The trailing text depends on the result, so a block that wrote nothing leaves no stray
    // separator behind.
    if (writeCommentLines(out, text, true, 0, false))
        out.append(unitTexts::afterBlock);
}

}  // namespace

void generateCommentText(CommentTextUnit& unit, GeneratedText& out)
{
    std::string text;
    if (unit.flag()) {
        writeCommentLines(text, unit.text().chars(), false, 0, false);
    } else {
        text.append(unitTexts::commentOpening);
        std::string safe;
        appendWrappedLines(text, blockCommentSafe(unit.text().chars(), safe), true, commentLineWidth());
        text.append(unitTexts::commentClosing);
    }
    out.append(text);
}

bool generateCodeItemDeclaration(CodeItemDeclarationUnit& unit, GeneratedText& out)
{
    return generateCodeItem(unit.item(), out, false);
}

bool generateCodeItemDefinition(CodeItemDefinitionUnit& unit, GeneratedText& out)
{
    return generateCodeItem(unit.item(), out, true);
}

bool generateDataType(DataTypeUnit& unit, GeneratedText& out)
{
    DataTypeItem* dataType = unit.item();
    // True without text lets the run go on to the next unit.
    if (!dataType || dataType->notGenerated())
        return true;
    std::string text;
    // A declaration that fails may have left a partial text, which is dropped here instead of
    // reaching out.
    const bool produced = dataTypeDeclaration(text, *dataType, 0, dataType->nameRef().chars());
    if (produced)
        out.append(text);
    return produced;
}

void generateHeaderSection(NumberUnit& unit, std::string& out)
{
    SourceModule* module = unit.module();
    if (!module)
        return;
    DocumentBase* document = module->document();
    std::string marker(unitTexts::moduleMarker);
    marker.append(module->name().chars());
    writeCommentLines(out, marker, false, 0, false);
    const ExpandedText text(module->text(), document, expandForModule, module);
    appendBlock(out, text.view().empty() ? unitTexts::noModuleText : text.view());
    // Without a document the class list is left out, but the marker, the module's text and the
    // closing line are still written.
    if (document) {
        for (ItemListIter it(module->secondModuleClasses()); it.valid();) {
            auto* modelClass = static_cast<ModelClass*>(it.advance());
            std::string name(unitTexts::classMarker);
            name.append(modelClass->fullName().chars());
            appendBlock(out, name);
            const ExpandedText comment(modelClass->secondComment(), document, expandForClass, modelClass);
            appendBlock(out, comment.view().empty() ? unitTexts::noClassComment : comment.view());
        }
    }
    out.append(unitTexts::headerEnd);
}

}  // namespace modelyard
