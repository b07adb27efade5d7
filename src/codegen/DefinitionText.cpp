/*
 * Builds pieces of generated source text and appends them to a string the caller owns: constructor
 * and destructor definitions, alias and enumeration declarations, and the members that stand for a
 * relation. The definition builders share one path: operation head with template lead and class
 * scope, then parameters and exception clause, then the second comment and the body block. A
 * constructor gathers its initializer list in a separate string, because each new entry is checked
 * against what the list already holds. A definition without an owner class writes nothing and
 * still answers true, whereas a relation without owner or partner answers false.
 */
#include "codegen/DefinitionText.h"

#include "codegen/CommentText.h"
#include "codegen/DeclarationTexts.h"
#include "codegen/DefinitionTexts.h"
#include "codegen/ExpandedText.h"
#include "codegen/Placeholders.h"
#include "codegen/TargetTexts.h"
#include "foundation/ItemList.h"
#include "foundation/SourceMarkers.h"
#include "foundation/StringCatalog.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/DocumentBase.h"
#include "model/ModelClass.h"
#include "model/ModelTexts.h"
#include "model/NameTable.h"
#include "model/NamedTypeEntry.h"
#include "model/TypedefItem.h"

namespace modelyard {

namespace {

constexpr std::uint32_t textNewItemName = 1132;
// The relation forms by the multiplicities of member and partner, first / second form.
constexpr std::uint32_t formOneOne[] = {2170, 2157};
// "Many" here means a multiplicity that names a typedef. A single member whose partner names a
// typedef takes 2167 in the first form and 2176 in the second.
constexpr std::uint32_t formOneMany[] = {2167, 2176};
constexpr std::uint32_t formManyOne[] = {2172, 2175};
constexpr std::uint32_t formManyMany[] = {2171, 2179};
constexpr std::uint32_t textLinkByReference = 11178;
constexpr std::uint32_t textLinkByPointer = 11179;
constexpr std::uint32_t textDefined = 11180;
constexpr std::uint32_t textDeclared = 11181;

// Compares ASCII ranges directly, so the locale plays no part and bytes above 127 do not count as
// identifier characters.
bool isIdentifierChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Between the words before a definition's name (from `start` on) and the name,
// unless they end in one.
void appendHeadSeparator(std::string& head, std::size_t start)
{
    // The size test comes first: it shows whether anything was written since `start`, and it keeps
    // back() from being called on an empty string.
    if (head.size() != start && head.back() != ' ')
        head.append(definitionTexts::headSeparator);
}

// The second comment of a definition, or the text for none.
void appendSecondComment(std::string& out, ClassMember& member)
{
    const ExpandedText comment(member.secondComment(), member.document(), expandForMember, &member);
    // Block form writes nothing for an empty text and answers false, which is what selects the
    // replacement text.
    if (!writeCommentLines(out, comment.view(), true, 1, true))
        out.append(definitionTexts::noComment);
}

// The head of a constructor (with its parameters) or destructor, and its exceptions.
void appendSpecialHead(std::string& out, ClassMember& member, ModelClass& owner, bool withParameters)
{
    // The return type is empty, so the head goes straight to the class scope unless a template
    // lead, a qualifier or a named type entry puts words before it.
    appendOperationHead(out, member, owner, "");
    out.append(definitionTexts::parametersOpening);
    if (withParameters)
        appendWrappedParameters(out, member, false, definitionTexts::parameterWidth);
    out.append(definitionTexts::parametersClosing);
    appendExceptionClause(out, member);
}

// The first place where the list calls the name: the name, not part of a longer
// identifier, followed by '(' after blanks and line ends.
bool callsName(std::string_view list, std::string_view name)
{
    // An empty name would be found at every position and could pass as a call at the first '('.
    if (name.empty())
        return false;
    for (std::size_t at = list.find(name); at != std::string_view::npos; at = list.find(name, at + 1)) {
        // With the name "size", the list "maxsize(3), size (4)" is first hit at 3 and skipped
        // because of the 'x' before it; the hit at 12 counts, since only a blank stands before its
        // '('. The right edge needs no test of its own: in "sizes(1)" the next character is 's',
        // not '('.
        if (at > 0 && isIdentifierChar(list[at - 1]))
            continue;
        std::size_t next = at + name.size();
        while (next < list.size() && (list[next] == ' ' || list[next] == '\t' || list[next] == '\r' || list[next] == '\n'))
            ++next;
        if (next < list.size() && list[next] == '(')
            return true;
    }
    return false;
}

// A level of zero or less gives an empty text. The unit is repeated once per level, so there is no
// deepest level as there is with indentationFor.
std::string indentUnits(int level)
{
    std::string text;
    for (int i = 0; i < level; ++i)
        text.append(definitionTexts::indentUnit);
    return text;
}

// Emptiness is judged after expansion, so a comment that expands to nothing counts as none. In
// that case only `noComment` is written; `afterComment` follows a real comment only.
void appendDataTypeComment(std::string& out, DataTypeItem& dataType, int level, std::string_view noComment,
                           std::string_view afterComment)
{
    const ExpandedText expanded(dataType.comment(), dataType.document(), expandForTextItem, &dataType);
    const std::string_view comment = expanded.view();
    if (comment.empty()) {
        out.append(noComment);
        return;
    }
    out.append(definitionTexts::beforeComment);
    writeCommentLines(out, comment, true, level + 1, true);
    out.append(afterComment);
}

enum class Multiplicity { single, typedefName, other };

// The default multiplicity is tested first and wins. `other` covers what is neither default nor a
// typedef, and on either end of a relation it leaves the relation without form and container.
Multiplicity multiplicityOf(const ClassMember& member)
{
    if (member.isDefaultMultiplicity())
        return Multiplicity::single;
    return member.multiplicityIsTypedef() ? Multiplicity::typedefName : Multiplicity::other;
}

// The container text of a member whose multiplicity names a typedef.
std::string typedefContainer(ClassMember& member, std::string_view target, std::string_view opening,
                             std::string_view closing)
{
    // Without a typedef item the container is empty. The target class is wrapped in the opening
    // and closing only if the item has its first flag; otherwise the typedef's name stands alone.
    TypedefItem* item = member.multiplicityTypedef();
    std::string text = item ? item->name().chars() : "";
    if (item && item->firstFlag()) {
        text.append(opening);
        text.append(target);
        text.append(closing);
    }
    return text;
}

// A member that needs no definition is only marked as declared, and `isMember` matters in that
// branch alone. Otherwise the two owner names follow, both empty if the member has no owner class.
void appendDefinitionPlace(std::string& text, ClassMember& member, bool isMember)
{
    text.append(definitionTexts::relationSeparator);
    if (!member.needsDefinition()) {
        text.append(StringCatalog::view(textDeclared));
        if (isMember)
            text.append(definitionTexts::afterDeclaredMember);
        return;
    }
    text.append(StringCatalog::view(textDefined));
    std::string first;
    std::string second;
    if (ModelClass* owner = member.ownerClass())
        definitionOwnerNames(*owner, first, second);
    text.append(definitionTexts::ownerNamesOpening);
    text.append(first);
    text.append(definitionTexts::ownerNamesSeparator);
    text.append(second);
    text.append(definitionTexts::ownerNamesClosing);
}

}  // namespace

void appendTemplateLead(std::string& out, ModelClass& modelClass)
{
    if (!modelClass.isTemplate())
        return;
    out.append(NameTable::instance().view(NameTable::templateWord));
    out.append(definitionTexts::templateOpening);
    out.append(modelClass.templateParameters().chars());
    out.append(definitionTexts::templateClosing);
}

// A template's scope repeats the argument names only, while appendTemplateLead writes the full
// parameters; a definition needs both to refer to the same template.
void appendClassScope(std::string& out, ModelClass& modelClass)
{
    out.append(modelClass.fullName().chars());
    if (!modelClass.isTemplate())
        return;
    out.append(definitionTexts::argumentsOpening);
    out.append(modelClass.templateArgumentNames().chars());
    out.append(definitionTexts::argumentsClosing);
}

void appendOperationHead(std::string& head, ClassMember& member, ModelClass& owner, std::string_view returnType)
{
    // The head may already hold text from the caller, so only words written from here on decide
    // whether a separator goes before the class scope.
    const std::size_t start = head.size();
    appendTemplateLead(head, owner);
    if (member.operationFlagC()) {
        head.append(NameTable::instance().view(NameTable::operationQualifierC));
        head.append(definitionTexts::afterQualifierC);
    }
    head.append(returnType);
    // The named type goes after `returnType`, also when that is empty.
    if (member.typeCode() == MemberTypeCode::namedTypeEntry && member.namedTypeEntry())
        head.append(member.namedTypeEntry()->name().chars());
    appendHeadSeparator(head, start);
    appendClassScope(head, owner);
    head.append(definitionTexts::scope);
    head.append(member.nameRef().chars());
    // Every destructor is named "~": the definition names it after its class.
    if (member.isDestructor())
        head.append(owner.nameRef().chars());
}

// The unit must hold a member, as it is dereferenced unchecked. An abstract destructor gets its
// head only, with neither second comment nor body.
bool destructorDefinition(MemberUnit& unit, std::string& out)
{
    ClassMember& member = *unit.member();
    ModelClass* owner = member.ownerClass();
    if (!owner)
        return true;
    appendSpecialHead(out, member, *owner, false);
    if (member.isAbstractOperation())
        return true;
    appendSecondComment(out, member);
    writeBodyBlock(out, member.body().chars(), 0);
    return true;
}

bool constructorDefinition(MemberUnit& unit, std::string& out)
{
    ClassMember& member = *unit.member();
    ModelClass* owner = member.ownerClass();
    if (!owner)
        return true;
    appendSpecialHead(out, member, *owner, true);

    // Filled before the second comment is written but appended after it, so the comment stands
    // between the head and the initializers.
    std::string list;
    std::string separator;
    bool firstEntry = false;
    const std::string_view own = member.extraInitText().chars();
    // The member's own initializer text goes first, so that its entries take precedence over
    // initial values of the same attributes. Without it the separator stays empty and the first
    // generated entry follows the opening directly.
    if (!own.empty() || owner->hasInitialisedAttribute()) {
        list.append(definitionTexts::initializerOpening);
        if (!own.empty()) {
            list.append(own);
            separator = definitionTexts::initializerSeparator;
        }
        // Stays true until the first generated entry has written the marker line; if every
        // attribute is skipped, no marker appears.
        firstEntry = true;
        for (ItemListIter it(owner->members()); it.valid();)
            appendInitializerEntry(list, *static_cast<ClassMember*>(it.advance()), separator, firstEntry);
    }
    appendSecondComment(out, member);
    out.append(list);
    out.append(definitionTexts::afterInitializers);
    writeBodyBlock(out, member.body().chars(), 0);
    return true;
}

// Adds `member` with its initial value unless the list already initialises it. If the own text is
// "size(4)", an attribute `size` with the value 1 is skipped, and a following `width` with the
// value 2 gets the separator, the marker line and then its entry. `separator` and `firstEntry`
// carry the state from call to call, so one constructor must pass the same two variables
// throughout.
void appendInitializerEntry(std::string& list, ClassMember& member, std::string& separator, bool& firstEntry)
{
    // C++ allows only non-static data members and base classes in an initializer list, so
    // operations and static members stay out.
    if (member.effectiveTypeCode() == MemberTypeCode::operation || member.isStatic())
        return;
    if (callsName(list, member.nameRef().chars()))
        return;
    const std::string_view value = member.initialValue().chars();
    if (value.empty())
        return;
    // Written before the marker line, so that it closes the previous entry and does not end up
    // behind the marker comment.
    list.append(separator);
    if (firstEntry) {
        // On a line of its own, so that the analyser finds the marker comment.
        list.append(definitionTexts::markerLineLead);
        list.append(StringCatalog::view(SourceMarker::initialValues));
        list.append(definitionTexts::markerLineEnd);
        firstEntry = false;
    }
    separator = definitionTexts::initializerSeparator;
    list.append(member.nameRef().chars());
    list.append(definitionTexts::valueOpening);
    list.append(value);
    list.append(definitionTexts::valueClosing);
}

// Writes an alias on one line, or an enumeration in one of two layouts: named and spread over
// lines, or unnamed on a single line. It answers true in each case.
bool dataTypeDeclaration(std::string& out, DataTypeItem& dataType, int level, std::string_view typeName)
{
    const std::string indent = indentUnits(level);
    const NameTable& names = NameTable::instance();
    if (dataType.form() == DataTypeForm::alias) {
        out.append(indent);
        out.append(names.view(NameTable::aliasWord));
        out.append(definitionTexts::afterAliasWord);
        out.append(dataType.definition().chars());
        // The alias needs its name to declare anything.
        out.append(definitionTexts::beforeAliasName);
        out.append(typeName);
        out.append(definitionTexts::aliasEnd);
        appendDataTypeComment(out, dataType, level, definitionTexts::aliasNoComment, "");
        out.append(definitionTexts::aliasLineEnd);
        return true;
    }
    // A type that still carries the catalog's name for a new item counts as unnamed: the name is
    // left out and the enumeration goes on one line.
    const bool lines = typeName != StringCatalog::text(textNewItemName).chars();
    out.append(indent);
    out.append(names.view(NameTable::enumerationWord));
    if (lines) {
        out.append(definitionTexts::beforeTypeName);
        out.append(typeName);
        // The same text is passed for both cases, so what follows the name ends alike with or
        // without a comment.
        appendDataTypeComment(out, dataType, level, definitionTexts::enumAfterCommentLines,
                              definitionTexts::enumAfterCommentLines);
        out.append(indent);
    } else {
        appendDataTypeComment(out, dataType, level, definitionTexts::enumAfterCommentOneLine,
                              definitionTexts::enumAfterCommentOneLine);
    }
    out.append(definitionTexts::enumOpening);
    if (lines)
        out.append(definitionTexts::enumLineEnd);
    // Literals are counted from 1. With three of them, separators follow the first and second, and
    // the third gets the last line end; with none, the closing follows the opening directly.
    const std::int32_t count = dataType.literals().count();
    for (std::int32_t i = 1; i <= count; ++i) {
        const auto* literal = static_cast<const DataTypeLiteral*>(dataType.literals().at(i));
        if (lines) {
            out.append(indent);
            out.append(definitionTexts::literalLead);
        } else {
            out.append(definitionTexts::literalLeadOneLine);
        }
        out.append(literal->textOfEntry().chars());
        if (i < count)
            out.append(definitionTexts::literalSeparator);
        if (lines)
            out.append(i == count ? definitionTexts::lastLiteralLineEnd : definitionTexts::literalLineEnd);
    }
    if (lines) {
        out.append(indent);
        out.append(definitionTexts::enumClosing);
    } else {
        out.append(definitionTexts::enumClosingOneLine);
    }
    return true;
}

// The first form holds the container and repeats the member name before the closing, indented to
// the level. The second form holds the link kind and where both ends are defined, and is not
// indented. Nothing is written when the answer is false.
bool relationMemberText(std::string& out, ClassMember& member, bool secondForm, int level)
{
    ClassMember* partner = member.partnerMember();
    ModelClass* owner = member.ownerClass();
    if (!partner || !owner)
        return false;
    const std::string target = member.referencedClassText().chars();
    const Multiplicity own = multiplicityOf(member);
    const Multiplicity other = multiplicityOf(*partner);
    const std::uint32_t* form = nullptr;
    std::string container;
    // The member's own multiplicity shapes the container, the partner's selects the variant. A
    // single member with a typedef partner takes formOneMany and the target with the
    // single-to-many ending; a typedef member with a single partner takes formManyOne and the
    // typedef's container.
    if (own == Multiplicity::single && other != Multiplicity::other) {
        form = other == Multiplicity::single ? formOneOne : formOneMany;
        container = target;
        container.append(other == Multiplicity::single ? definitionTexts::singleContainerEnd
                                                       : definitionTexts::singleToManyContainerEnd);
    } else if (own == Multiplicity::typedefName && other != Multiplicity::other) {
        const bool single = other == Multiplicity::single;
        form = single ? formManyOne : formManyMany;
        container = typedefContainer(member, target,
                                     single ? definitionTexts::elementOpening : definitionTexts::manyElementOpening,
                                     single ? definitionTexts::elementClosing : definitionTexts::manyElementClosing);
    }
    std::string text;
    // `form` is null if either multiplicity is `other`; the names are still written, just without
    // a leading form word.
    if (form)
        text.append(StringCatalog::view(form[secondForm ? 1 : 0]));
    text.append(definitionTexts::relationOpening);
    text.append(owner->fullName().chars());
    text.append(definitionTexts::relationSeparator);
    text.append(member.nameRef().chars());
    text.append(definitionTexts::relationSeparator);
    text.append(target);
    text.append(definitionTexts::relationSeparator);
    text.append(partner->nameRef().chars());
    if (!secondForm) {
        text.append(definitionTexts::relationSeparator);
        text.append(container);
    } else {
        text.append(definitionTexts::relationSeparator);
        text.append(StringCatalog::view(member.effectiveTypeCode() == MemberTypeCode::classType ? textLinkByPointer
                                                                                               : textLinkByReference));
        text.append(definitionTexts::afterLinkKind);
        // The member's own place goes first, the partner's second; only the member's gets the
        // extra text after "declared".
        appendDefinitionPlace(text, member, true);
        appendDefinitionPlace(text, *partner, false);
    }
    text.append(definitionTexts::relationEnd);
    if (!secondForm) {
        text.append(definitionTexts::beforeMemberName);
        text.append(member.nameRef().chars());
    }
    text.append(definitionTexts::relationClosing);
    if (!secondForm)
        out.append(indentationFor(level));
    out.append(text);
    return true;
}

// With a marked member, `first` is the name of the class owning it and `second` its own name;
// otherwise the class names itself and `second` is empty. Both are overwritten on either path, so
// old contents do not matter.
void definitionOwnerNames(ModelClass& modelClass, std::string& first, std::string& second)
{
    if (ClassMember* anchor = modelClass.findMarkedMember()) {
        first = anchor->ownerClass() ? anchor->ownerClass()->name().chars() : "";
        second = anchor->nameRef().chars();
        return;
    }
    first = modelClass.nameRef().chars();
    second.clear();
}

void appendWrappedParameters(std::string& out, const ClassMember& member, bool withDefaults, int width)
{
    // Written in place: nearly every list fits and holds no CR, and goes in as it is.
    const std::size_t start = out.size();
    member.appendParameterText(out, withDefaults);
    const std::string_view list = std::string_view(out).substr(start);
    // At a width of 150, a list of 150 characters stays as it is and one of 151 is wrapped. A
    // width of 0 or less does not return here but goes through appendWrappedLines.
    if (width > 0 && list.size() <= static_cast<std::size_t>(width))
        return;
    // `list` is a view into `out`, so the text must be copied before `out` is cut back and written
    // again.
    const std::string whole(list);
    out.resize(start);
    appendWrappedLines(out, whole, false, width);
}

void appendExceptionClause(std::string& head, ClassMember& member)
{
    if (!member.hasThrowsClause())
        return;
    const TargetTexts& texts = targetTextsFor(member.document());
    head.append(texts.exceptionLead);
    head.append(texts.exceptionWord);
    // Declared outside the append because the view returned by blockCommentSafe may point into it.
    std::string safe;
    head.append(texts.java ? std::string_view(member.exceptionList().chars())
                           : blockCommentSafe(member.exceptionList().chars(), safe));
    head.append(texts.exceptionEnd);
}

void appendTypedefElement(std::string& out, bool container, std::string_view element)
{
    out.append(container ? declarationTexts::typedefOpening : declarationTexts::plainTypedefOpening);
    std::string safe;
    out.append(container ? element : blockCommentSafe(element, safe));
    out.append(container ? declarationTexts::typedefClosing : declarationTexts::plainTypedefClosing);
}

}  // namespace modelyard
