/*
 * Writes the definition that a class member needs outside its class body. writeMemberDefinition
 * picks the form from the member's type code, its static flag and the document's flavour and
 * options, and the chosen builder appends straight to the output buffer. Operations go through
 * defineOperation, which sends predefined names, constructors, destructors and ordinary operations
 * to separate builders; attributes go to defineDataMember or, for a partner in flavour B, to the
 * relation text. The builders use the owner class without testing it, so a caller must be sure
 * that there is one.
 */
#include "codegen/MemberDefinition.h"

#include "codegen/CommentText.h"
#include "codegen/DeclarationTexts.h"
#include "codegen/DefinitionText.h"
#include "codegen/DefinitionTexts.h"
#include "codegen/ExpandedText.h"
#include "codegen/GeneratedText.h"
#include "codegen/Placeholders.h"
#include "codegen/TargetTexts.h"
#include "foundation/ItemList.h"
#include "foundation/SourceMarkers.h"
#include "foundation/StringCatalog.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/DocumentBase.h"
#include "model/ModelClass.h"
#include "model/NameTable.h"
#include "model/TypedefItem.h"

#include <algorithm>
#include <memory>

namespace modelyard {

namespace {

constexpr std::uint32_t textClassInfo = 1572;
constexpr std::uint32_t textClassInfoLine = 1573;
constexpr std::uint32_t textDeclareType = 1550;
constexpr std::uint32_t textDeclareDynamicType = 2084;
constexpr std::uint32_t textInitialise = 1548;
constexpr std::uint32_t textRegister = 2195;
constexpr std::uint32_t textDescribe = 2197;
// An operation with one of these names is written as a block by definePredefinedOperation,
// whatever its special kind.
constexpr std::uint32_t predefinedNames[] = {textDeclareType, textDeclareDynamicType, textInitialise, textRegister,
                                             textDescribe};
// These catalog texts are only the start of a block's opening line; the class name and the
// arguments are appended to them.
constexpr std::uint32_t textTypeBlock = 1551;
constexpr std::uint32_t textDynamicTypeBlock = 2087;
constexpr std::uint32_t textInitialiseBlock = 1547;
constexpr std::uint32_t textRegisterBlock = 2196;
constexpr std::uint32_t textDescribeBlock = 2198;

bool isNamed(const ClassMember& member, std::uint32_t id)
{
    return StringCatalog::view(id) == member.nameRef().chars();
}

// The fixed text of the first entry whose name the member has; none when none has.
const std::string_view* textFor(const ClassMember& member, const declarationTexts::NamedText* begin,
                                const declarationTexts::NamedText* end)
{
    // The table's order decides when several entries would match. The result points into the table
    // and is no copy, so the table has to outlive its use.
    for (const auto* entry = begin; entry != end; ++entry)
        if (isNamed(member, entry->nameId))
            return &entry->text;
    return nullptr;
}

template <std::size_t N>
const std::string_view* textFor(const ClassMember& member, const declarationTexts::NamedText (&table)[N])
{
    return textFor(member, table, table + N);
}

// The second comment of a definition and the text after it, or the text for none.
void appendSecondComment(std::string& text, ClassMember& member, std::string_view afterComment,
                         std::string_view noComment)
{
    // Held in a local because the view may point into the expanded text inside this object.
    const ExpandedText comment(member.secondComment(), member.document(), expandForMember, &member);
    // The call writes the comment lines first; its answer then picks what is appended after them.
    text.append(writeCommentLines(text, comment.view(), true, 1, true) ? afterComment : noComment);
}

// The type of an attribute's definition before its flavour's cut and its typedef.
void appendPlainDataMemberType(std::string& out, ClassMember& member)
{
    const std::int32_t code = member.effectiveTypeCode();
    if (code == MemberTypeCode::classType) {
        out.append(member.referencedClassText().chars());
        out.append(declarationTexts::classTypeEnd);
    } else if (code == MemberTypeCode::classReference) {
        out.append(member.referencedClassText().chars());
    } else if (code == MemberTypeCode::namedType) {
        out.append(member.namedTypeText().chars());
    } else {
        out.append(MemberTypeCode::declaredName(code));
    }
}

// The type of an attribute's definition.
void appendDataMemberType(std::string& out, ClassMember& member)
{
    DocumentBase* document = member.document();
    const bool cut = document && document->isFlavourA() && member.languageFlagB();
    TypedefItem* item = member.multiplicityTypedef();
    if (!cut && !item) {
        appendPlainDataMemberType(out, member);
    } else {
        // The type is built apart from the output here, since the cut shortens it and the
        // typedef's definition has to come before it.
        std::string type;
        appendPlainDataMemberType(type, member);
        if (cut) {
            std::string kept(declarationTexts::languageOpening);
            // When the cut mark does not occur, find gives npos and substr keeps the whole type.
            kept.append(type.substr(0, type.find(declarationTexts::languageCut)));
            kept.append(declarationTexts::languageClosing);
            type = kept;
        }
        // The typedef's definition leads and the type, already cut if need be, follows as its
        // element.
        if (item) {
            out.append(item->definition().chars());
            appendTypedefElement(out, item->firstFlag(), type);
        } else {
            out.append(type);
        }
    }
    // The reference mark comes last, so it applies to the typedef as a whole where there is one.
    if (member.isReference())
        out.append(declarationTexts::referenceMark);
}

void appendBaseNames(std::string& text, ModelClass& modelClass, std::string_view separator)
{
    // The step is taken by advance in the body. Each name brings its separator in front, so the
    // list can directly follow the class's own name; a reference without a target class adds
    // nothing.
    for (ItemListIter it(modelClass.baseRefs()); it.valid();) {
        if (ModelClass* base = static_cast<BaseClassRef*>(it.advance())->targetClass()) {
            text.append(separator);
            text.append(base->fullName().chars());
        }
    }
}

}  // namespace

bool writeMemberDefinition(MemberUnit& unit, GeneratedText& out)
{
    ClassMember& member = *unit.member();
    ModelClass* owner = member.ownerClass();
    // Left before the link is opened, so opening and closing stay paired. A member without an
    // owner class ends here, which is what lets the builders dereference the owner.
    if (!owner || owner->isNotGenerated())
        return true;
    out.openLinkTo<MemberDialogLink>(member);
    DocumentBase* document = member.document();
    // Builders append to the buffer itself. The link's lines still come out right, because they
    // are counted when it is opened and closed.
    std::string& text = out.appendable();
    if (member.effectiveTypeCode() == MemberTypeCode::operation) {
        // An abstract operation, or one whose return type mentions the keyword, gets an empty link
        // and no text.
        if (!member.isAbstractOperation() && !member.returnTypeMentionsKeyword())
            defineOperation(unit, text);
    } else if (member.isStatic()) {
        // Tested before the flavour, so a static attribute gets its data definition even when
        // flavour B would find a partner for it.
        defineDataMember(unit, text);
    } else if (document && document->isFlavourB()) {
        ClassMember* partner = member.partnerMember();
        // An array on either side rules out the relation text; such a member is then treated like
        // one without a partner and defined only if it needs it.
        if (partner && !member.hasArrayMultiplicity() && !partner->hasArrayMultiplicity())
            relationMemberText(text, member, true, 0);
        else if (member.needsDefinition())
            defineDataMember(unit, text);
    } else if (document && document->option784() && isNamed(member, textClassInfo)) {
        writeClassLine(unit, text, StringCatalog::text(textClassInfoLine).chars(), true);
    }
    out.closeLink();
    return true;
}

bool defineDataMember(MemberUnit& unit, std::string& text)
{
    ClassMember& member = *unit.member();
    ModelClass& owner = *member.ownerClass();
    DocumentBase* document = member.document();
    appendTemplateLead(text, owner);
    // A static member can come here in any flavour, so flavour B alone does not select the
    // pattern: the member must also need a definition.
    const bool pattern = document && document->isFlavourB() && member.needsDefinition();
    if (pattern) {
        std::string type;
        appendDataMemberType(type, member);
        // The separator travels with the type, so an empty type leaves its place in the pattern
        // wholly empty.
        if (!type.empty())
            type.append(declarationTexts::typeSeparator);
        std::string first;
        std::string second;
        // These two names say which class and member hold the definition anchor; the second may be
        // empty, and its separator is written all the same.
        definitionOwnerNames(owner, first, second);
        text.append(declarationTexts::patternOpening);
        text.append(owner.fullName().chars());
        text.append(declarationTexts::patternSeparator);
        text.append(member.nameRef().chars());
        text.append(declarationTexts::patternSeparator);
        text.append(type);
        text.append(declarationTexts::patternSeparator);
        text.append(first);
        text.append(declarationTexts::patternSeparator);
        text.append(second);
        text.append(declarationTexts::patternClosing);
    } else {
        // Flavour B writes the same form: C++ wants the template arguments after the
        // class name whatever the flavour.
        if (member.operationFlagB()) {
            text.append(NameTable::instance().view(NameTable::operationSuffixB));
            text.append(declarationTexts::afterFlagBWord);
        }
        // Remembers where the type begins: if nothing was appended, no separator is written and
        // the class name follows directly.
        const std::size_t typeStart = text.size();
        appendDataMemberType(text, member);
        if (text.size() != typeStart)
            text.append(declarationTexts::typeSeparator);
        appendClassScope(text, owner);
        text.append(definitionTexts::scope);
        text.append(member.nameRef().chars());
        if (member.hasArrayMultiplicity()) {
            text.append(declarationTexts::arrayOpening);
            text.append(member.multiplicity(false).chars());
            text.append(declarationTexts::arrayClosing);
        }
        // A value after the pattern would not be a statement: the pattern carries none.
        if (member.initialValue().length() != 0) {
            text.append(declarationTexts::initialValueLead);
            text.append(member.initialValue().chars());
        }
    }
    // Ends both forms. The second comment comes after it and so stands behind the finished
    // statement.
    text.append(declarationTexts::statementEndOnly);
    appendSecondComment(text, member, declarationTexts::lineEnd, declarationTexts::noDataComment);
    return true;
}

bool defineOperation(MemberUnit& unit, std::string& text)
{
    ClassMember& member = *unit.member();
    // An attribute is no error here: nothing is written and the answer is true.
    if (member.effectiveTypeCode() != MemberTypeCode::operation)
        return true;
    // Asked of every operation: the name is measured once.
    const std::string_view name = member.nameRef().chars();
    // Names are compared before the special kind is looked at, so a predefined name wins over the
    // switch below.
    if (std::any_of(std::begin(predefinedNames), std::end(predefinedNames),
                    [name](std::uint32_t id) { return StringCatalog::view(id) == name; }))
        return definePredefinedOperation(unit, text);
    switch (member.specialOperationKind()) {
    case 1: return constructorDefinition(unit, text);
    case 2: return destructorDefinition(unit, text);
    default: return defineOrdinaryOperation(unit, text);
    }
}

bool defineOrdinaryOperation(MemberUnit& unit, std::string& text)
{
    ClassMember& member = *unit.member();
    ModelClass& owner = *member.ownerClass();
    DocumentBase* document = member.document();
    const NameTable& names = NameTable::instance();
    const bool option8612 = document && document->option8612();
    const bool option784 = document && document->option784();
    // Option 8612 shuts out the two tables of option 784, so an opening never meets a handler or
    // kind test head. If a name stood in both of those tables, the handler would win below.
    const std::string_view* opening = option8612 ? textFor(member, declarationTexts::classParameterOpenings) : nullptr;
    const std::string_view* handler =
        !option8612 && option784 ? textFor(member, declarationTexts::handlerHeads) : nullptr;
    const std::string_view* kindTest =
        !option8612 && option784 ? textFor(member, declarationTexts::kindTestHeads) : nullptr;
    // A handler's or kind test's head stands in place of the operation's own.
    if (handler) {
        text.append(*handler);
        appendWrappedParameters(text, member, true, declarationTexts::parameterWidth);
    } else if (kindTest) {
        text.append(*kindTest);
        text.append(owner.fullName().chars());
    } else {
        appendOperationHead(text, member, owner, member.returnType().chars());
        if (opening) {
            // The class's full name takes the place of the member's own parameters, which are not
            // written in this form.
            text.append(*opening);
            text.append(owner.fullName().chars());
        } else {
            // The defaults are left out: C++ allows a default argument only once, and a definition
            // outside the class must not repeat it.
            text.append(declarationTexts::parametersOpening);
            appendWrappedParameters(text, member, false, declarationTexts::parameterWidth);
        }
    }
    // Closes the list for every form above, so the fixed heads and openings have to leave theirs
    // open.
    text.append(declarationTexts::parametersClosing);
    if (member.operationFlagB()) {
        text.append(declarationTexts::afterParameters);
        text.append(names.view(NameTable::operationSuffixB));
    }
    appendExceptionClause(text, member);
    // The body block starts on a line of its own.
    appendSecondComment(text, member, "", declarationTexts::noOperationComment);
    // The temporary lives until the end of this statement, so its view stays valid for the whole
    // call.
    writeBodyBlock(text, ExpandedText(member.body(), document, expandForMember, &member).view(), 0);
    return true;
}

bool definePredefinedOperation(MemberUnit& unit, std::string& text)
{
    ClassMember& member = *unit.member();
    ModelClass& owner = *member.ownerClass();
    DocumentBase* document = member.document();
    const std::string fullName = owner.fullName().chars();
    std::string opening;
    std::string closing;
    // Opening and closing are both made ready before anything is appended, as the body has to
    // stand between them. Under option 8612 the block names the class and its first base;
    // otherwise it names the class and its arguments.
    if (document && document->option8612()) {
        const bool plainType = isNamed(member, textDeclareType);
        opening = StringCatalog::text(plainType ? textTypeBlock : textDynamicTypeBlock).chars();
        opening.append(declarationTexts::blockOpening);
        opening.append(fullName);
        opening.append(declarationTexts::blockSeparator);
        BaseClassRef* first = static_cast<BaseClassRef*>(owner.baseRefs().at(1));
        // With no base, or one whose target class is not set, a fixed text fills the place, so the
        // block keeps its number of arguments.
        if (first && first->targetClass())
            opening.append(first->targetClass()->fullName().chars());
        else
            opening.append(declarationTexts::noBaseClass);
        opening.append(declarationTexts::blockOpeningEnd);
        closing = plainType ? declarationTexts::typeBlockClosing : declarationTexts::dynamicTypeBlockClosing;
    } else {
        const bool initialise = isNamed(member, textInitialise);
        if (initialise) {
            opening = StringCatalog::text(textInitialiseBlock).chars();
            closing = declarationTexts::initialiseBlockClosing;
        } else {
            const bool registers = isNamed(member, textRegister);
            opening = StringCatalog::text(registers ? textRegisterBlock : textDescribeBlock).chars();
            closing = registers ? declarationTexts::registerClosingOpening : declarationTexts::describeClosingOpening;
            // In the register and describe blocks the return type belongs to the closing, so it is
            // written after the body.
            closing.append(member.returnType().chars());
            closing.append(declarationTexts::blockClosingEnd);
        }
        const std::string list = member.parameterText(true).chars();
        // The class's own name is the first argument in every case; the parameters or base names
        // come after it.
        std::string arguments = fullName;
        if (list.empty()) {
            // Without parameters, an initialise block lists the base classes and carries their
            // number: for class A with bases B and C, a 2 is added to the opening text and the
            // arguments are A, B and C.
            if (initialise) {
                opening.append(std::to_string(owner.baseRefs().count()));
                appendBaseNames(arguments, owner, declarationTexts::blockSeparator);
            }
        } else if (list != SourceText::emptyParameterWord) {
            arguments.append(declarationTexts::blockSeparator);
            arguments.append(list);
            // The number is the count of commas in the joined arguments, the class name not
            // counting as one of them: if the separator is a comma, class A with the list "B, C"
            // gives two commas and so 2.
            if (initialise)
                opening.append(std::to_string(std::count(arguments.begin(), arguments.end(), ',')));
        }
        opening.append(declarationTexts::blockOpening);
        opening.append(arguments);
        opening.append(declarationTexts::blockOpeningEnd);
    }
    text.append(opening);
    // The body is indented one step between opening and closing; the view's temporary lasts until
    // the call is done.
    indentLines(text, ExpandedText(member.body(), document, expandForMember, &member).view(), 1, true);
    text.append(closing);
    return true;
}

bool writeClassLine(MemberUnit& unit, std::string& text, std::string_view prefix, bool withCount)
{
    ModelClass& owner = *unit.member()->ownerClass();
    text.append(prefix);
    // A class without bases gets the bare prefix, not a 0. With bases B and C, class A gives the
    // prefix, 2, the opening, the three names with separators, and the closing.
    if (withCount && owner.baseRefs().count() > 0)
        text.append(std::to_string(owner.baseRefs().count()));
    text.append(declarationTexts::classLineOpening);
    text.append(owner.fullName().chars());
    // Without the count the line names the class alone, so number and base names appear together
    // or not at all.
    if (withCount)
        appendBaseNames(text, owner, declarationTexts::classLineSeparator);
    text.append(declarationTexts::classLineClosing);
    return true;
}

}  // namespace modelyard
