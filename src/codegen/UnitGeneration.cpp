/*
 * Turns one module unit into its source text by switching on the unit's kind. Statements, texts,
 * comment texts and the header section are written here between opening and closing a link to the
 * unit, and these answer true. The other handled kinds go to the generators of classes, members,
 * code items, data types, includes and numbered sections, whose answer is passed back. The
 * text-only form runs the same switch into a buffer of its own and copies the result out.
 */
#include "codegen/UnitGeneration.h"

#include "codegen/GeneratedText.h"
#include "codegen/GenerationTexts.h"
#include "codegen/IncludeGeneration.h"
#include "codegen/ClassDeclaration.h"
#include "codegen/MemberDefinition.h"
#include "codegen/ModelUnitTexts.h"
#include "model/ClassUnit.h"
#include "model/MemberUnit.h"
#include "model/CodeItemUnits.h"
#include "model/DataTypeUnit.h"
#include "model/ValueUnits.h"

#include <string>

namespace modelyard {

namespace {

// Blanks, tabs, CR and LF taken from both ends.
std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    // A text of blanks alone ends here; substr with npos as its start would throw.
    if (first == std::string_view::npos)
        return {};
    // For " a b\n" first is 1 and the last kept index is 3, so three characters remain, the inner
    // blank among them.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string_view viewOf(const DynString& text)
{
    return text.chars();
}

void generateStatement(StatementUnit& unit, GeneratedText& out)
{
    std::string& text = out.appendable();
    if (unit.flag())
        text.append(generationTexts::statementOpening);
    text.append(trimmed(viewOf(unit.text())));
    text.append(generationTexts::statementLineEnd);
    if (unit.flag())
        text.append(generationTexts::statementClosing);
}

// One preprocessor directive: a '#' first, and every line end but the last escaped
// by a backslash.
bool isDirectiveLine(std::string_view text)
{
    // The empty test comes first because front() on an empty view is undefined.
    if (text.empty() || text.front() != '#')
        return false;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
        // With CR LF line ends the backslash stands before the CR, so end steps back over the CR
        // first.
        const std::size_t end = at > 0 && text[at - 1] == '\r' ? at - 1 : at;
        // A line end at the very end of the text needs no backslash. "#if X\nint a;\n" fails at
        // index 5, as text follows an unescaped line end.
        if ((end == 0 || text[end - 1] != '\\') && at + 1 < text.size())
            return false;
    }
    return true;
}

void generateText(TextUnit& unit, GeneratedText& out)
{
    std::string_view body = viewOf(unit.text());
    // The source analysis reads a directive line into a text unit of its own, so
    // such a unit is written as the bare line.
    const bool marked = !isDirectiveLine(body);
    if (marked)
        out.append(generationTexts::textOpening);
    out.append(body);
    // The closing marker stands on a line of its own.
    if (!body.empty() && body.back() != '\n')
        out.append('\n');
    if (marked)
        out.append(generationTexts::textClosing);
}

}  // namespace

bool generateUnit(ModuleUnit& unit, GeneratedText& text)
{
    switch (unit.kind()) {
    case ModuleUnitKind::statement:
        // The link is opened before the text and closed after it, so that the lines appended in
        // between belong to this unit.
        text.openLinkTo<ItemSourceLink>(unit);
        generateStatement(static_cast<StatementUnit&>(unit), text);
        text.closeLink();
        return true;
    case ModuleUnitKind::text:
        text.openLinkTo<ItemSourceLink>(unit);
        generateText(static_cast<TextUnit&>(unit), text);
        text.closeLink();
        return true;
    case ModuleUnitKind::include:
        return generateInclude(static_cast<IncludeUnit&>(unit), text);
    case ModuleUnitKind::commentText:
        text.openLinkTo<ItemSourceLink>(unit);
        generateCommentText(static_cast<CommentTextUnit&>(unit), text);
        text.closeLink();
        return true;
    case ModuleUnitKind::classUnit: {
        auto& classUnit = static_cast<ClassUnit&>(unit);
        // A unit without a class answers false before the pointer is dereferenced, and nothing is
        // appended.
        return classUnit.modelClass() && writeClassDeclaration(classUnit, text, *classUnit.modelClass(), 0);
    }
    case ModuleUnitKind::member: {
        auto& memberUnit = static_cast<MemberUnit&>(unit);
        return memberUnit.member() && writeMemberDefinition(memberUnit, text);
    }
    case ModuleUnitKind::codeItemDeclaration:
        return generateCodeItemDeclaration(static_cast<CodeItemDeclarationUnit&>(unit), text);
    case ModuleUnitKind::codeItemDefinition:
        return generateCodeItemDefinition(static_cast<CodeItemDefinitionUnit&>(unit), text);
    case ModuleUnitKind::dataType:
        return generateDataType(static_cast<DataTypeUnit&>(unit), text);
    case ModuleUnitKind::number: {
        auto& number = static_cast<NumberUnit&>(unit);
        // Number 0 stands for the header section, written below; other numbers go to the numbered
        // sections, which may answer false.
        if (number.number() != 0)
            return generateNumberedSection(number, text);
        text.openLinkTo<ItemSourceLink>(unit);
        generateHeaderSection(number, text.appendable());
        text.closeLink();
        return true;
    }
    default:
        return false;
    }
}

bool generatedUnitText(ModuleUnit& unit, DynString& text)
{
    GeneratedText buffer(nullptr, false, false);
    // The caller's string is assigned on success alone, so it keeps its old content when this
    // answers false.
    if (!generateUnit(unit, buffer))
        return false;
    text = DynString::fromBytes(buffer.text().data(), static_cast<std::uint32_t>(buffer.text().size()));
    return true;
}

}  // namespace modelyard
