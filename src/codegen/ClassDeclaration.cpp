/*
 * Writes one class as source text into a GeneratedText: comment, head with its base classes,
 * members, closing. writeClassDeclaration opens a link, builds the head in the output's own
 * buffer, then passes each member to writeMemberDeclaration one level deeper. That opens a link of
 * its own and picks a form by the member's type code: comment, verbatim text, relation member, a
 * text of its own, or a plain declaration. A nested class leads back into writeClassDeclaration,
 * so links and levels nest as the classes do. Text is appended in reading order, which makes the
 * order of the calls the order of the output; TargetTexts supplies what differs between the target
 * languages.
 */
#include "codegen/ClassDeclaration.h"

#include "codegen/CommentText.h"
#include "codegen/DeclarationTexts.h"
#include "codegen/DefinitionText.h"
#include "codegen/ExpandedText.h"
#include "codegen/GeneratedText.h"
#include "codegen/Placeholders.h"
#include "codegen/TargetTexts.h"
#include "foundation/ItemList.h"
#include "foundation/NamedCode.h"
#include "foundation/SourceMarkers.h"
#include "foundation/StringCatalog.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/ClassUnit.h"
#include "model/DocumentBase.h"
#include "model/ModelClass.h"
#include "model/NameTable.h"
#include "model/SourceModule.h"
#include "model/TypedefItem.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace modelyard {

namespace {

// Indexed by the member's visibility, 0 to 2. writePlainDeclaration checks the range first, and a
// value outside it writes no word.
constexpr std::uint32_t visibilityWordIds[] = {2174, 2183, 2184};
constexpr std::uint32_t textStatic = 2185;
constexpr std::uint32_t textFlagBWord = 11210;
constexpr std::uint32_t textNative = 11218;
constexpr std::uint32_t textAbstract = 11204;

// A plain substring search, so the word also counts when it is part of a longer one. An empty
// catalogue word counts as not mentioned: find() would report an empty word at position 0 of
// whatever text it is given.
bool mentions(const DynString& text, std::uint32_t id)
{
    // Most members have no text to look in: the word is not looked up for them.
    if (text.length() == 0)
        return false;
    const std::string_view word = StringCatalog::view(id);
    return !word.empty() && std::string_view(text.chars()).find(word) != std::string_view::npos;
}

// One list of base classes: lead, word, the names with their separator.
void appendBaseList(std::string& head, ClassUnit& unit, ModelClass& modelClass, bool flagged, std::string_view lead,
                    std::uint32_t wordId, std::string_view word, std::string_view afterWord,
                    std::string_view separator, bool fileOutput)
{
    // A unit without a module compares as the empty package name in writeBaseClassName.
    const DynString package = unit.module() ? unit.module()->packageName() : DynString();
    head.append(lead);
    // Word id 0 means the target has no catalogue text for this place and the literal word is
    // used.
    if (wordId != 0)
        head.append(StringCatalog::view(wordId));
    else
        head.append(word);
    head.append(afterWord);
    bool first = true;
    for (ItemListIter it(modelClass.baseRefs()); it.valid();) {
        auto* base = static_cast<BaseClassRef*>(it.advance());
        // The caller makes one pass per flag value over the same list. With A plain, B flagged and
        // C plain, the pass for false writes A, separator, C and the pass for true writes B; the
        // order within each pass is that of the model.
        if (base->isFlagged() != flagged)
            continue;
        // Tested after the flag, so that skipped bases leave no separator behind.
        if (!first)
            head.append(separator);
        first = false;
        writeBaseClassName(head, modelClass, *base, package, fileOutput);
    }
}

// The type of a data member whose multiplicity names a typedef: the typedef around
// the element type, or beside it when the typedef takes none.
void appendTypedefType(std::string& text, const TypedefItem& item, std::string_view element)
{
    text.append(item.definition().chars());
    appendTypedefElement(text, item.firstFlag(), element);
}

// A type, and the separator after it unless it is empty.
void appendType(std::string& text, std::string_view type)
{
    text.append(type);
    if (!type.empty())
        text.append(declarationTexts::typeSeparator);
}

// An operation's declaration from its type to the end of its head.
void appendOperationDeclarator(std::string& text, ClassMember& member, const TargetTexts& target)
{
    const std::string_view name = member.nameRef().chars();
    // This one name replaces type, name and parameters by fixed texts; the member's own return
    // type, parameters and exception clause are not written.
    if (name == declarationTexts::specialName) {
        appendType(text, declarationTexts::specialType);
        text.append(declarationTexts::specialNameText);
        text.append(declarationTexts::specialTail);
    } else {
        // Non-zero for operations named after their class. They get a fixed type text instead of
        // the stored return type, even when the owner below is null.
        const std::int32_t special = member.specialOperationKind();
        appendType(text, special != 0 ? declarationTexts::specialOperationType
                                      : std::string_view(member.returnType().chars()));
        ModelClass* owner = member.ownerClass();
        // The class name is taken from the owner, so a renamed class carries its special
        // operations along. For a class Foo, kind 1 gives "Foo" and a stored name "~" gives
        // "~Foo". Without an owner the stored name is written as it stands.
        if (special != 0 && owner) {
            // Every destructor is named "~": it is declared after its class.
            if (special != 1)
                text.append(name);
            text.append(owner->simpleNameChars());
        } else {
            text.append(name);
        }
        // Kind 2 takes a fixed text in place of the parameter list; the closing after it is shared
        // by both branches.
        if (special == 2) {
            text.append(declarationTexts::destructorParameters);
        } else {
            text.append(declarationTexts::parametersOpening);
            appendWrappedParameters(text, member, true, declarationTexts::parameterWidth);
        }
        text.append(declarationTexts::parametersClosing);
        // C++ says after the parameters what Java says before the type.
        if (member.operationFlagB() && !target.flagBWordBeforeType) {
            text.append(declarationTexts::afterParameters);
            text.append(NameTable::instance().view(NameTable::operationSuffixB));
        }
        appendExceptionClause(text, member);
    }
    // Comes last because C++ wants the pure specifier after the parameters, the qualifiers and the
    // exception clause.
    if (!target.java && member.isAbstractOperation())
        text.append(declarationTexts::pureSpecifier);
}

// One of the four reasons is enough. The last one covers the whole class: when its assigned item
// has the value 1, none of its operations gets a body. The owner and its item are tested first as
// either can be null.
bool hasNoBody(ClassMember& member)
{
    ModelClass* owner = member.ownerClass();
    return mentions(member.modifierText(), textNative) || mentions(member.modifierText(), textAbstract) ||
           member.isVirtual() || (owner && owner->assignedItem() && owner->assignedItem()->value() == 1);
}

// The declaration of an attribute or operation; an operation's body goes into the
// buffer inside its own link.
void writePlainDeclaration(GeneratedText& out, ClassMember& member, int level)
{
    std::string& text = out.appendable();
    const TargetTexts& target = targetTextsFor(member.document());
    const std::int32_t code = member.effectiveTypeCode();
    const bool operation = code == MemberTypeCode::operation;
    text.append(indentationFor(level));
    const std::int32_t visibility = member.visibility();
    // Guards the array access: visibilityWordIds has exactly three entries.
    if (visibility >= 0 && visibility < 3) {
        text.append(StringCatalog::view(visibilityWordIds[visibility]));
        text.append(target.afterVisibility);
    }
    if (member.isStatic()) {
        text.append(StringCatalog::view(textStatic));
        text.append(declarationTexts::afterStaticWord);
    }
    if (member.isVirtual())
        text.append(target.virtualWord);
    // Targets that put this word after the parameters get it from appendOperationDeclarator
    // instead; the two conditions exclude each other, so an operation shows it once.
    if (member.operationFlagB() && target.flagBWordBeforeType) {
        text.append(StringCatalog::view(textFlagBWord));
        text.append(declarationTexts::afterFlagBWord);
    }
    if (member.modifierText().length() != 0) {
        text.append(member.modifierText().chars());
        text.append(declarationTexts::afterModifier);
    }

    // The multiplicity is looked up once: the typedefs are a list.
    const TypedefItem* namedTypedef = member.multiplicityTypedef();
    if (operation) {
        appendOperationDeclarator(text, member, target);
    } else {
        // Remembers where the type begins, to tell afterwards whether anything was written for it.
        // The reference mark counts too; with neither type nor mark the name follows without a
        // separator.
        const std::size_t typeStart = text.size();
        // A typedef named by the multiplicity goes before the type code: the member's own type
        // then becomes the element type inside or beside it.
        if (namedTypedef)
            appendTypedefType(text, *namedTypedef, member.typeDeclarationText().chars());
        else if (code == MemberTypeCode::namedType)
            text.append(member.namedTypeText().chars());
        else if (code == MemberTypeCode::classType || code == MemberTypeCode::classReference)
            text.append(member.referencedClassText().chars());
        else
            text.append(MemberTypeCode::declaredName(code));
        // The definition of a static reference says '&' too.
        if (member.isReference())
            text.append(declarationTexts::referenceMark);
        if (text.size() != typeStart)
            text.append(declarationTexts::typeSeparator);
        text.append(member.nameRef().chars());
    }
    // An array size: neither the default nor a typedef's name.
    if (!namedTypedef && !member.isDefaultMultiplicity()) {
        // An attribute named buffer with the stored multiplicity 10 becomes the name, the opening,
        // 10 and the closing. With a named typedef the multiplicity is already part of the type
        // and must not appear again.
        text.append(declarationTexts::arrayOpening);
        text.append(member.storedMultiplicity().chars());
        text.append(declarationTexts::arrayClosing);
    }

    if (operation) {
        // Without a body the declaration ends here as a statement; with one, the body block ends
        // it and no statement end follows.
        if (hasNoBody(member)) {
            text.append(declarationTexts::statementEnd);
            return;
        }
        text.append(declarationTexts::beforeBody);
        // The expanded body is a temporary that lives until the end of this statement, so its view
        // must be used within the call and not be kept in a variable. writeLinkedBody opens and
        // closes the inner link itself, inside the member's link.
        writeLinkedBody(out, member, ExpandedText(member.body(), member.document(), expandForMember, &member).view(),
                        level);
        return;
    }
    // C++ gives a static attribute its value where it is defined, outside the class.
    if (member.initialValue().length() != 0 && !(member.isStatic() && !target.java)) {
        // For a static attribute with the value 0, Java gets the value here while C++ gets the
        // bare declaration.
        text.append(declarationTexts::initialValueLead);
        text.append(member.initialValue().chars());
    }
    text.append(declarationTexts::statementEnd);
}

// The members that are not declarations of their own: their text at the level, or
// false for a member that is declared.
bool writeOwnText(GeneratedText& out, ClassMember& member, int level, ClassUnit& unit)
{
    std::string& text = out.appendable();
    const std::string_view indent = indentationFor(level);
    // True means the member is dealt with, not that text was written: a data type without its
    // item, an include without its module or a nested class without its class writes nothing and
    // still returns true. Returning false there would make the caller write a plain declaration
    // for it.
    switch (member.effectiveTypeCode()) {
    case MemberTypeCode::dataType:
        if (DataTypeItem* type = member.typeItem())
            dataTypeDeclaration(text, *type, level, member.nameRef().chars());
        return true;
    case MemberTypeCode::sectionMarkerA:
    case MemberTypeCode::sectionMarkerB:
        text.append(indent);
        text.append(member.effectiveTypeCode() == MemberTypeCode::sectionMarkerA ? declarationTexts::sectionMarkerA
                                                                                 : declarationTexts::sectionMarkerB);
        return true;
    case MemberTypeCode::directive:
        // Directives and includes are written without the indentation, whatever the level.
        text.append(member.directiveText().chars());
        text.append(declarationTexts::directiveEnd);
        return true;
    case MemberTypeCode::include:
        if (SourceModule* included = member.includedModule()) {
            text.append(declarationTexts::includeLead);
            text.append(included->name().chars());
            text.append(declarationTexts::includeEnd);
        }
        return true;
    case MemberTypeCode::nestedClass:
        if (ModelClass* nested = member.nestedClass())
            writeClassDeclaration(unit, out, *nested, level);
        return true;
    default:
        return false;
    }
}

// A large model does not fit in the caches, and a member's declaration reads its
// block and a dozen texts of their own, in an order the processor does not foresee.
// The walk runs one member ahead of the writing: while a member is written, the block
// of the member after next and the texts of the next one come from memory. A prefetch
// of memory that is not the member's does no harm.
void prefetchBlock(const ClassMember& member)
{
    // One prefetch per 64 bytes of the object: a size of 200 would give the offsets 0, 64, 128 and
    // 192.
    const auto* start = reinterpret_cast<const char*>(&member);
    for (std::size_t offset = 0; offset < sizeof(ClassMember); offset += 64)
        __builtin_prefetch(start + offset);
}

void prefetchTexts(const ClassMember& member)
{
    // Getting these pointers reads the member's own block, which is why the walk asks for that
    // block one step before it asks for the texts.
    for (const DynString* text : {&member.nameRef(), &member.storedMultiplicity(), &member.comment(),
                                  &member.modifierText(), &member.returnType(), &member.body(), &member.initialValue()})
        __builtin_prefetch(text->chars());
}

}  // namespace

bool writeClassDeclaration(ClassUnit& unit, GeneratedText& out, ModelClass& modelClass, int level)
{
    // Left before the link is opened, so there is none to close. From openLinkTo on, the function
    // has no exit before closeLink; a new early return would have to close the link.
    if (modelClass.isNotGenerated())
        return true;
    out.openLinkTo<ClassSourceLink>(modelClass);
    DocumentBase* document = modelClass.document();
    const TargetTexts& target = targetTextsFor(document);
    const std::string_view indent = indentationFor(level);
    std::string& head = out.appendable();
    // The result is ignored: the text after the class comment is written even when the comment is
    // empty, unlike for members, where it depends on the result.
    writeCommentLines(head, ExpandedText(modelClass.comment(), document, expandForClass, &modelClass).view(), true,
                      level, true);
    head.append(declarationTexts::afterClassComment);
    head.append(indent);
    // A C++ template declares its parameters before the class.
    if (!target.java)
        appendTemplateLead(head, modelClass);
    if (modelClass.extraText().length() != 0) {
        head.append(modelClass.extraText().chars());
        head.append(declarationTexts::afterExtraText);
    }
    // A class without an assigned item has no kind word, but the text that follows the word is
    // still written.
    if (NamedValue* kind = modelClass.assignedItem())
        head.append(kind->name().chars());
    head.append(declarationTexts::afterKindWord);
    head.append(out.isFileOutput() ? modelClass.simpleNameChars() : modelClass.nameRef().chars());

    // Counted before anything is written, since each list begins with a lead that must not appear
    // for an empty list. The count of plain bases also picks the lead of the flagged list: with
    // two plain and one flagged it is flaggedLeadAfterBases, with no plain ones flaggedLead.
    std::int32_t plain = 0;
    std::int32_t flagged = 0;
    for (ItemListIter it(modelClass.baseRefs()); it.valid();)
        ++(static_cast<BaseClassRef*>(it.advance())->isFlagged() ? flagged : plain);
    if (plain > 0)
        appendBaseList(head, unit, modelClass, false, target.baseLead, target.baseWordId, target.baseWord,
                       target.afterBaseWord, target.baseSeparator, out.isFileOutput());
    if (flagged > 0)
        appendBaseList(head, unit, modelClass, true, plain > 0 ? target.flaggedLeadAfterBases : target.flaggedLead,
                       target.flaggedWordId, target.flaggedWord, target.afterFlaggedWord, target.flaggedSeparator,
                       out.isFileOutput());
    head.append(declarationTexts::beforeBodyOpening);
    head.append(indent);
    head.append(declarationTexts::bodyOpening);

    ItemListIter it(modelClass.members());
    auto* next = it.valid() ? static_cast<ClassMember*>(it.advance()) : nullptr;
    // With members A, B, C and D, writing A has B in next and the iterator on C: C's block and B's
    // texts are fetched. Near the end the iterator and then next run out, hence the null tests; an
    // empty list skips the loop.
    while (ClassMember* member = next) {
        next = it.valid() ? static_cast<ClassMember*>(it.advance()) : nullptr;
        if (const auto* afterNext = static_cast<const ClassMember*>(it.current()))
            prefetchBlock(*afterNext);
        if (next)
            prefetchTexts(*next);
        writeMemberDeclaration(unit, out, *member, level + 1);
    }

    // The closing stands at the class's own level, one less than its members.
    out.append(indent);
    out.append(target.classClosing);
    out.closeLink();
    return true;
}

bool writeMemberDeclaration(ClassUnit& unit, GeneratedText& out, ClassMember& member, int level)
{
    out.openLinkTo<MemberEditorLink>(member);
    DocumentBase* document = member.document();
    const std::string_view indent = indentationFor(level);
    const std::int32_t code = member.effectiveTypeCode();
    // Written in place: the member's text is not built apart and copied.
    std::string& text = out.appendable();
    const ExpandedText expanded(member.comment(), document, expandForMember, &member);
    const std::string_view comment = expanded.view();

    // Here the comment is the member itself, so it is written in line form. The indentation comes
    // first because writeCommentLines, called without a leading text, indents from the second line
    // on. An empty comment still gives its placeholder line.
    if (code == MemberTypeCode::comment) {
        text.append(indent);
        writeCommentLines(text, comment, false, level, false);
    } else if (code == MemberTypeCode::verbatim) {
        // The markers frame the text on lines of their own at the same level. The verbatim text
        // goes in unexpanded, unlike comments and bodies.
        const bool framed = member.isVerbatimFramed();
        if (framed) {
            text.append(indent);
            text.append(StringCatalog::text(SourceMarker::verbatimBegin).chars());
            text.append(declarationTexts::lineEnd);
        }
        indentLines(text, member.verbatimText().chars(), level, true);
        text.append(declarationTexts::lineEnd);
        if (framed) {
            text.append(indent);
            text.append(StringCatalog::text(SourceMarker::verbatimEnd).chars());
            text.append(declarationTexts::lineEnd);
        }
    } else {
        // An empty comment writes nothing and returns false, and then there must be no separator
        // either.
        if (writeCommentLines(text, comment, true, level, true))
            text.append(declarationTexts::afterMemberComment);
        ClassMember* partner = member.partnerMember();
        // The relation form needs all of these: a document of flavour B, a partner, and no array
        // multiplicity on either side. If one fails, the member is declared like the others below.
        if (document && document->isFlavourB() && partner && !member.hasArrayMultiplicity() &&
            !partner->hasArrayMultiplicity()) {
            relationMemberText(text, member, false, level);
        } else if (!writeOwnText(out, member, level, unit)) {
            // Reached when writeOwnText returned false; that call already writes the text of the
            // members it handles, so it must stay before this one and run once.
            writePlainDeclaration(out, member, level);
        }
    }
    out.closeLink();
    return true;
}

void writeBaseClassName(std::string& text, ModelClass&, BaseClassRef& base, const DynString& packageName,
                        bool fileOutput)
{
    ModelClass* baseClass = base.targetClass();
    // A base that is not a class of the model has just the name stored in the reference.
    if (!baseClass) {
        text.append(base.nameText().chars());
        return;
    }
    // Equal package names shorten the name in files, two empty ones included: with "a.b" on both
    // sides the simple name is written, with "a.b" and "a.c" the full one. Text not meant for a
    // file keeps the full name in either case.
    const bool samePackage = fileOutput && std::strcmp(baseClass->packagePart().chars(), packageName.chars()) == 0;
    text.append(samePackage ? baseClass->simpleNameChars() : baseClass->fullName().chars());
}

}  // namespace modelyard
