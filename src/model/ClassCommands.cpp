// The class's tests over its hierarchy, its texts for browsers, its find and replace
// and the take-over of texts from another version of the class.

#include "foundation/SourceScanner.h"
#include "foundation/TextEdits.h"
#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "model/FindDialog.h"
#include "foundation/StringCatalog.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ClassLinkWalk.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "model/ModelTexts.h"
#include "model/ViewDefinition.h"

#include <cstring>

namespace modelyard {
namespace {

// Text numbers. The first six are looked up for descriptionText, the others go into the field
// labels of findReplace.
constexpr std::uint32_t textClassHeading = 1147;
constexpr std::uint32_t textBaseClasses = 1039;
constexpr std::uint32_t textComment = 1041;
constexpr std::uint32_t textProperties = 1157;
constexpr std::uint32_t textNotGenerated = 1155;
constexpr std::uint32_t textOptionWord = 1156;
constexpr std::uint32_t textClassLabel = 2080;
constexpr std::uint32_t textNameField = 2066;
constexpr std::uint32_t textCommentField = 2058;
constexpr std::uint32_t textSecondCommentField = 2073;
constexpr std::uint32_t textTemplateField = 2079;
constexpr std::uint32_t textTagField = 2113;

// Null both for an empty base list and for a first link whose class is not resolved, so callers
// need a single test.
ModelClass* firstBaseClass(ModelClass& modelClass)
{
    auto* first = static_cast<BaseClassRef*>(modelClass.baseRefs().at(1));
    return first ? first->targetClass() : nullptr;
}

void appendCatalog(DynString& text, std::uint32_t id)
{
    text.append(StringCatalog::text(id));
}

// Sets the k-th of the targets where a multiplicity equals the k-th of the sources.
void convertMultiplicities(ItemList& members, const char* const (&from)[3], const char* const (&to)[3])
{
    for (ItemListIter it(members); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        const DynString multiplicity = member->multiplicity(false);
        for (int k = 0; k < 3; ++k) {
            // The first equal source ends the search. A multiplicity that equals none of the three
            // is left alone.
            if (std::strcmp(multiplicity.chars(), from[k]) == 0) {
                member->setMultiplicity(to[k]);
                break;
            }
        }
    }
}

// Places the unit in the module of the source's unit, at the source unit's position.
void takeOverPlace(ModuleUnit& unit, ModuleUnit& sourceUnit)
{
    // A source unit without a module leaves the unit where it is. Otherwise the unit gets the
    // index that the source unit has at that moment.
    if (SourceModule* module = sourceUnit.module())
        unit.setModuleAt(module, module->units().indexOf(&sourceUnit));
}

}  // namespace

// The answer depends on the view: a class whose bases are all outside it is a root there, though
// it has base links. Without a view, any base link counts, resolved or not.
bool ModelClass::isRootInView(ViewDefinition* view)
{
    if (!view)
        return baseRefs_.count() == 0;
    if (!view->containsClass(this))
        return false;
    for (ItemListIter it(baseRefs_); it.valid();) {
        if (view->containsClass(static_cast<BaseClassRef*>(it.advance())->targetClass()))
            return false;
    }
    return true;
}

// The class's own members come first, so a match here hides one further up. After that the search
// follows the first base alone, class by class; further bases are not looked at. The chain of
// first bases must end, as no visited classes are recorded.
ClassMember* ModelClass::findMarkedMember()
{
    char type[ModelText::typeTextLength];
    for (ItemListIter it(members_); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        member->typeTextInto(type, sizeof type);
        if (std::strcmp(type, ModelText::definitionAnchorType) == 0)
            return member;
    }
    ModelClass* base = firstBaseClass(*this);
    return base ? base->findMarkedMember() : nullptr;
}

// Goes up the chain of first bases before looking at the own members, so the topmost class in need
// wins. If C derives from B and B from A, and both A and C need definitions, the call on C returns
// A.
ModelClass* ModelClass::firstClassNeedingDefinitions()
{
    if (ModelClass* base = firstBaseClass(*this)) {
        if (ModelClass* found = base->firstClassNeedingDefinitions())
            return found;
    }
    for (ItemListIter it(members_); it.valid();) {
        if (static_cast<ClassMember*>(it.advance())->needsDefinition())
            return this;
    }
    return nullptr;
}

void ModelClass::convertMultiplicitiesForward()
{
    // Both directions share one routine and one pair of tables; swapping the arguments turns the
    // conversion round.
    convertMultiplicities(members_, ModelText::multiplicitiesForward, ModelText::multiplicitiesBack);
}

void ModelClass::convertMultiplicitiesBack()
{
    convertMultiplicities(members_, ModelText::multiplicitiesBack, ModelText::multiplicitiesForward);
}

// Builds the text from labelled parts in a fixed order: name, bases, comment, properties. The
// labels come from the catalog and are present even when the part after them is empty.
DynString ModelClass::descriptionText()
{
    DynString text;
    appendCatalog(text, textClassHeading);
    text.appendChars(ModelText::descriptionLabelEnd);
    text.append(name());
    text.appendChars(ModelText::descriptionLineEnd);
    appendCatalog(text, textBaseClasses);
    text.appendChars(ModelText::descriptionLabelEnd);
    bool first = true;
    for (ItemListIter it(baseRefs_); it.valid();) {
        auto* ref = static_cast<BaseClassRef*>(it.advance());
        // Unresolved links are skipped before the separator is considered, so they leave no stray
        // separator behind.
        if (!ref->targetClass())
            continue;
        if (!first)
            text.appendChars(ModelText::descriptionBaseSeparator);
        first = false;
        if (ref->isFlagged())
            text.appendChars(ModelText::descriptionFlaggedBase);
        text.append(ref->targetClass()->fullName());
    }
    text.appendChars(ModelText::descriptionLineEnd);
    appendCatalog(text, textComment);
    text.appendChars(ModelText::descriptionLabelEnd);
    text.append(comment_);
    text.appendChars(ModelText::descriptionLineEnd);
    appendCatalog(text, textProperties);
    text.appendChars(ModelText::descriptionLabelEnd);
    // Property lines are added just for what applies, so the properties label can stand alone.
    if (isNotGenerated()) {
        appendCatalog(text, textNotGenerated);
        text.appendChars(ModelText::descriptionLineEnd);
    }
    // Values 1 and 2 give the same line, with an indent before it for 2; any other value adds
    // nothing.
    if (optionWord_ == 1 || optionWord_ == 2) {
        if (optionWord_ == 2)
            text.appendChars(ModelText::descriptionIndent);
        appendCatalog(text, textOptionWord);
        text.appendChars(ModelText::descriptionLineEnd);
    }
    return text;
}

// Reduces a template parameter list to the names by keeping the last word seen before each
// separator. For class T, where the scanner reports two words, T overwrites class and is the one
// kept.
DynString ModelClass::templateArgumentNames() const
{
    DynString names;
    DynString pending;
    SourceScanner scanner(templateParameters_.chars());
    DynString token;
    for (ScanTokenCode code = scanToken(token, scanner); code != ScanTokenCode::end;
         code = scanToken(token, scanner)) {
        if (std::strcmp(token.chars(), ModelText::templateParameterSeparator) == 0) {
            names.append(pending);
            names.appendChars(ModelText::templateArgumentJoiner);
            // Cleared so that a parameter without a word does not repeat the name before it.
            pending.clear();
        } else if (code == ScanTokenCode::word) {
            pending = token;
        }
    }
    // No separator follows the last parameter, so its name is still pending when the scan ends.
    // For an empty list this adds nothing.
    names.append(pending);
    return names;
}

// Compares the full names byte by byte, so case matters; the result is negative, zero or positive
// as with strcmp.
int ModelClass::compareName(const ModelClass& other) const
{
    return std::strcmp(fullName_.chars(), other.fullName_.chars());
}

int classNameOrder(const ModelClass* a, const ModelClass* b)
{
    return a->compareName(*b);
}

void showMembersVisitor(ModelClass& modelClass, bool show)
{
    modelClass.setShowMembers(show);
}

void expandVisitor(ModelClass& modelClass, bool expand, bool recursive)
{
    if (!recursive) {
        // The class stores the opposite state, so expanding clears the collapsed flag.
        modelClass.setDerivedCollapsed(!expand);
        return;
    }
    // The recursive form follows the derived links from this class and sets the same flag on each
    // class the walk hands over.
    walkOnce(&modelClass, derivedLinksOf, [expand](ModelClass* reached) {
        reached->setDerivedCollapsed(!expand);
        return false;
    });
}

void ModelClass::replaceWord(const TextReplacement& replacement)
{
    for (ItemListIter it(members_); it.valid();)
        static_cast<ClassMember*>(it.advance())->replaceWord(replacement);
    for (ItemListIter it(codeItems_); it.valid();)
        static_cast<ClassCodeItem*>(it.advance())->replaceWord(replacement);
    replaceOwnWords(replacement);
}

void ModelClass::replaceOwnWords(const TextReplacement& replacement)
{
    // The name is worked out in a copy and goes through setName, while the other texts are edited
    // in place. Its notice carries true to mark a rename.
    DynString newName = name_;
    if (replacement.applyTo(newName)) {
        setName(newName.chars());
        changed(true);
    }
    for (DynString* text : {&comment_, &extraText_, &secondComment_, &tagText_}) {
        // Each text that changes sends its own notice, so one call can send several.
        if (replacement.applyTo(*text))
            changed(false);
    }
}

// Covers the parts but not the class's own texts. The code items are asked only when no member
// holds such a word.
bool ModelClass::partsHoldRenamedWord(const WordRenames& renames) const
{
    return members_.anyItem([&renames](const ObjectBase* member) {
        return static_cast<const ClassMember*>(member)->holdsRenamedWord(renames);
    }) || codeItems_.anyItem([&renames](const ObjectBase* item) {
        return static_cast<const ClassCodeItem*>(item)->holdsRenamedWord(renames);
    });
}

bool ModelClass::findReplace(FindDialog& dialog)
{
    // A class already visited in this run is passed over together with its members and code items;
    // true lets the run continue.
    if (dialog.markVisited(this))
        return true;
    const DynString prefix = findLabelPrefix(textClassLabel, fullName_);
    // Asked once for all the class's own fields. A class that may not change is still searched,
    // with replacing switched off.
    const bool mayReplace = mayChange();
    DynString newName = name_;
    const bool renamed = findNextInText(dialog, newName, findLabel(prefix, textNameField).chars(), mayReplace);
    if (renamed)
        setName(newName.chars());
    // Joining with |= runs every search, whatever the earlier ones returned.
    bool replaced = renamed;
    replaced |= findNextInText(dialog, comment_, findLabel(prefix, textCommentField).chars(), mayReplace);
    replaced |= findNextInText(dialog, secondComment_, findLabel(prefix, textSecondCommentField).chars(), mayReplace);
    replaced |= findNextInText(dialog, templateParameters_, findLabel(prefix, textTemplateField).chars(), mayReplace);
    replaced |= findNextInText(dialog, tagText_, findLabel(prefix, textTagField).chars(), mayReplace);
    DynString extraLabel = prefix;
    extraLabel.appendChars(ModelText::extraTextFieldLabel);
    replaced |= findNextInText(dialog, extraText_, extraLabel.chars(), mayReplace);
    // Unlike replaceOwnWords, this sends one notice for all the fields, marked as a rename if the
    // name was among them.
    if (replaced)
        changed(renamed);
    // The first part that returns false ends both loops.
    bool goOn = true;
    for (ItemListIter it(members_); goOn && it.valid();)
        goOn = static_cast<ClassMember*>(it.advance())->findReplace(dialog);
    for (ItemListIter it(codeItems_); goOn && it.valid();)
        goOn = static_cast<ClassCodeItem*>(it.advance())->findReplace(dialog);
    // The dialog is asked instead of goOn, which says nothing of a stop in the class's own fields.
    if (!dialog.hasStopped())
        return true;
    // This also applies when the stop came from a member or a code item, so the class window opens
    // for those matches too.
    if (dialog.opensItemAtMatch())
        openClassWindow();
    return false;
}

// For each member here, looks for its counterpart in the source by a rule that depends on the
// member's kind, and copies the texts from it. Members that exist only in the source are not
// added, and those without a counterpart keep their texts.
void ModelClass::takeOverTexts(ModelClass& source)
{
    for (ItemListIter it(members_); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        ClassMember* from = nullptr;
        switch (member->effectiveTypeCode()) {
        case MemberTypeCode::operation: {
            DynString name = member->nameRef();
            // A constructor is looked up under the source class's name, as the two classes may be
            // named differently. The destructor is looked up under a fixed text.
            if (member->isConstructor())
                name = source.name();
            else if (member->isDestructor())
                name = DynString::fromChars(ModelText::destructorName);
            // The parameters go along because a name alone does not tell overloads apart.
            from = source.findOperationLike(name.chars(), nullptr, member->parameters(),
                                            member->operationFlagB() ? 1 : 0);
            break;
        }
        case MemberTypeCode::nestedClass:
            from = source.findMember(member->nameRef().chars(), MemberTypeCode::nestedClass);
            break;
        // No counterpart is looked up for these kinds, so they are left untouched. They must be
        // listed here, or the default branch would search for them as attributes.
        case MemberTypeCode::namedType:
        case MemberTypeCode::dataType:
        case MemberTypeCode::namedTypeEntry:
        case MemberTypeCode::sectionMarkerA:
        case MemberTypeCode::sectionMarkerB:
        case MemberTypeCode::comment:
        case MemberTypeCode::directive:
        case MemberTypeCode::include:
        case MemberTypeCode::verbatim:
            break;
        default:
            from = source.findAttribute(member->nameRef().chars());
            break;
        }
        // With false, just the texts and the place are taken over; the name and the signature
        // stay.
        if (from)
            member->takeOverTexts(*from, false);
    }
    assignSecondModule(source.secondModule(false));
    takeOverPlace(declarationUnit_, source.declarationUnit());
}

// Copies from a member of the same kind; the branch follows this member's kind, not the source's.
// Without full, an operation gets the body and second comment, an attribute the initial value and
// second comment. With full, the name and the declaration come too.
void ClassMember::takeOverTexts(ClassMember& source, bool full)
{
    const std::int32_t code = effectiveTypeCode();
    if (code == MemberTypeCode::operation) {
        body_ = source.body_;
        secondComment_ = source.secondComment_;
        if (full) {
            // A copied operation gets its name from nameForCopyOf, whereas the attribute branch
            // below takes the source's name unchanged.
            name_ = nameForCopyOf(source);
            returnType_ = source.returnType_;
            operationFlagB_ = source.operationFlagB_;
            operationFlagC_ = source.operationFlagC_;
            parameters_.copyFrom(source.parameters_);
            hasThrowsClause_ = source.hasThrowsClause_;
            exceptionList_ = source.exceptionList_;
            copyModification(source);
        }
    } else if (code == MemberTypeCode::nestedClass) {
        // Recurses into the nested class member by member, which needs both classes to exist. The
        // full flag has no effect here.
        if (nestedClass_ && source.nestedClass_)
            nestedClass_->takeOverTexts(*source.nestedClass_);
    } else {
        initialValue_ = source.initialValue_;
        secondComment_ = source.secondComment_;
        if (full) {
            name_ = source.name_;
            multiplicity_ = source.multiplicity_;
            namedTypeText_ = source.namedTypeText_;
            operationFlagB_ = source.operationFlagB_;
        }
    }
    // Applies to every kind, with or without full, so the declaration moves to the source's place
    // even when no text differed.
    takeOverPlace(declarationUnit_, source.declarationUnit_);
}

}  // namespace modelyard
