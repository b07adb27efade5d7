/*
 * Keeps a class member consistent with its owner class, its document and its source modules while
 * it is created, edited, moved and destroyed. The document is reached only through the owner, so a
 * member without one has no lookups by name and sends no document notices. A type given as text is
 * classified into typeCode_ plus a class pointer, an entry pointer or a plain text, and typeText
 * turns that state back into words. Edits reported to changed() travel from the declaration unit
 * to the owner and on to the document and its views. While a document closes, most of these
 * notices are left out.
 */
#include "model/ClassMember.h"

#include "foundation/SourceScanner.h"
#include "model/NameTable.h"
#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "model/ModelTexts.h"
#include "model/NamedTypeEntry.h"
#include "model/Relation.h"

#include <cstring>
#include <string>
#include <string_view>

namespace modelyard {
namespace {

// A null other counts as an empty text, so callers may pass an optional string.
bool sameText(const DynString& text, const char* other)
{
    return std::strcmp(text.chars(), other ? other : "") == 0;
}

// The type text with template arguments placed after its first word.
DynString withTemplateArguments(const char* text, const DynString& arguments)
{
    // The text is rebuilt token by token behind the prefix. For Vec followed by a star and the
    // arguments int, the result is the prefix, Vec, the bracketed int, then the star. A text
    // without a word token gets no arguments at all.
    DynString result = DynString::fromChars(ModelText::namedTypePrefix);
    SourceScanner scanner(text);
    DynString token;
    bool placed = false;
    for (ScanTokenCode code = scanToken(token, scanner); code != ScanTokenCode::end; code = scanToken(token, scanner)) {
        result.append(token);
        if (!placed && code == ScanTokenCode::word) {
            result.appendChars(ModelText::templateOpen);
            result.append(arguments);
            result.appendChars(ModelText::templateClose);
            placed = true;
        }
    }
    return result;
}

}  // namespace

// The record constructor runs first and puts the member into its owner's list. document()
// therefore already works here, and the defaults of a new member are added on top.
ClassMember::ClassMember(ModelClass* owner) : ClassMember(owner, FromRecord{})
{
    stampAsNew();
    typeItem_->stampAsNew();
    multiplicity_.assignChars(ModelText::defaultMultiplicity);
    if (DocumentBase* document = this->document()) {
        comment_ = document->newMemberTextA();
        secondComment_ = document->newMemberTextB();
    }
}

// Sets up only the links and the data type item and leaves the texts at their initial values,
// without stamps or default comments. The member joins the end of the owner's list, but no view or
// module is told.
ClassMember::ClassMember(ModelClass* owner, FromRecord)
    : ModelItemBase(FromRecord{}),
      declarationUnit_(this, nullptr),
      owner_(owner)
{
    // typeItemStorage_ owns the item; typeItem_ is a plain pointer into it and must be cleared
    // when the storage is reset.
    typeItem_ = &typeItemStorage_.emplace(this, FromRecord{});
    if (owner_)
        owner_->members().append(this);
}

// The order matters: windows close first, modules and views are told while the member is still in
// the owner's list, then the parts it owns go, then the list entry, and last the pointers other
// objects hold to it.
ClassMember::~ClassMember()
{
    // The windows forget the member as they go, so none can reach it afterwards.
    closePropertyDialog();
    delete editorWindow_;
    editorWindow_ = nullptr;
    DocumentBase* document = this->document();
    // While the document closes, modules and views are not told, but the member still leaves the
    // list and its nested class is still deleted.
    const bool closing = document && document->isClosing();
    if (owner_ && !closing) {
        if (SourceModule* module = classModule(owner_, true)) {
            if (document)
                document->notifyMemberViews(owner_, this, true);
            module->touch(false);
            // A member with an initial value also concerns the constructors, so their modules are
            // touched as well. This needs owner_ and its list, and so comes before the detachment.
            if (initialValue_.length() != 0)
                touchConstructorModules();
        }
    }
    typeItemStorage_.reset();
    typeItem_ = nullptr;
    // The member owns its nested class. Both pointers between them are cleared before the delete,
    // so the class cannot reach back into this half-destroyed member.
    if (ModelClass* nested = nestedClass_) {
        nestedClass_ = nullptr;
        nested->setHoldingMember(nullptr);
        delete nested;
    }
    if (owner_) {
        // find comes directly before detachCurrent, which removes the list's current entry;
        // nothing may move the list in between.
        if (owner_->members().find(this))
            owner_->members().detachCurrent();
        if (!closing)
            owner_->memberChanged(this, true);
        if (document && (typeCode_ == MemberTypeCode::classReference || typeCode_ == MemberTypeCode::classType))
            document->onMemberRemoved(owner_, this);
        if (document && !closing)
            document->updateViews(0, owner_, nullptr);
    }
    // Nothing may keep pointing at a member that is gone.
    if (relation_ && relation_->linkedMember() == this)
        relation_->setLinkedMember(nullptr);
    if (partnerMember_ && partnerMember_->partnerMember() == this)
        partnerMember_->setPartnerMember(nullptr);
}

// An empty or null text creates no RareTexts, since a missing set already reads as empty. If the
// set exists, the text is assigned even when empty, which clears the old value.
void ClassMember::setRareText(RareField field, const char* text)
{
    if (rare_ || (text && *text))
        (rareTexts().*field).assignChars(text);
}

// Creates the set on first use. Call it only to write; readers test rare_ first, so that members
// without rare texts stay small.
ClassMember::RareTexts& ClassMember::rareTexts()
{
    if (!rare_)
        rare_ = std::make_unique<RareTexts>();
    return *rare_;
}

DocumentBase* ClassMember::document() const
{
    return owner_ ? owner_->document() : nullptr;
}

// With a module, both the module and the owner must allow the change. Without one the owner
// decides alone, and without an owner the base class does.
bool ClassMember::mayChange() const
{
    if (!owner_)
        return ModelItemBase::mayChange();
    if (SourceModule* module = declarationUnit_.module())
        return module->mayChange() && owner_->mayChange();
    return owner_->mayChange();
}

// The member's own stamp and its declaration unit are updated in every case. The owner and the
// document hear of it only if there is an owner and the document is not closing. notifyRelations
// adds just the onMemberTypeChanged call.
void ClassMember::changed(bool notifyRelations)
{
    touchModified();
    declarationUnit_.notifyChanged();
    DocumentBase* document = this->document();
    if (!owner_ || (document && document->isClosing()))
        return;
    owner_->changed(false);
    owner_->memberChanged(this, false);
    if (!document)
        return;
    if (notifyRelations)
        document->onMemberTypeChanged(owner_, this);
    document->setModified(true);
    document->itemChanged(0, this);
    document->notifyMemberViews(owner_, this, false);
}

bool ClassMember::acceptsInitialValue(const char*) const
{
    return true;
}

// Moves the member between lists; null takes it out of its class. The old owner is told after the
// member has left its list and the new one after it has joined, so each sees its list in the final
// state.
void ClassMember::setOwnerClass(ModelClass* owner)
{
    if (owner == owner_)
        return;
    if (owner_) {
        if (owner_->members().find(this))
            owner_->members().detachCurrent();
        owner_->memberChanged(this, true);
    }
    owner_ = owner;
    if (!owner_)
        return;
    // The member may already be in the new list; appending it again would list it twice.
    if (!owner_->members().find(this))
        owner_->members().append(this);
    owner_->memberChanged(this, false);
}

// Looks through a named type entry to the code it stands for. If the entry is missing, the member
// counts as a plain named type.
std::int32_t ClassMember::effectiveTypeCode() const
{
    if (typeCode_ != MemberTypeCode::namedTypeEntry)
        return typeCode_;
    return namedTypeEntry_ ? namedTypeEntry_->value() : MemberTypeCode::namedType;
}

// Sets typeCode_ itself: namedTypeEntry if the document knows the name, otherwise namedType with
// the name kept as text. Without a document the name is always kept as text.
void ClassMember::resolveNamedType(const char* name)
{
    DocumentBase* document = this->document();
    namedTypeEntry_ = document ? document->findNamedType(name) : nullptr;
    if (namedTypeEntry_) {
        typeCode_ = MemberTypeCode::namedTypeEntry;
        return;
    }
    typeCode_ = MemberTypeCode::namedType;
    namedTypeText_.assignChars(name);
}

// Does nothing without a document, because the classification and the lookups of classes and
// entries all belong to it.
void ClassMember::setTypeFromText(const char* text)
{
    DocumentBase* document = this->document();
    if (!document)
        return;
    DynString type = DynString::fromChars(text);
    bool reference = false;
    const std::int32_t code = document->classifyTypeText(type, reference);
    if (reference)
        isReference_ = 1;
    switch (code) {
    case MemberTypeCode::classType: {
        // Only the first significant token is looked up as a class name, so whatever follows the
        // name in the type text plays no part.
        SourceScanner scanner(type.chars());
        DynString token;
        scanSignificantToken(token, scanner);
        if (ModelClass* modelClass = document->findClass(token.chars()))
            referencedClass_ = modelClass;
        typeCode_ = code;
        break;
    }
    case MemberTypeCode::namedType:
        typeCode_ = code;
        namedTypeText_ = templateArguments().length() == 0 ? type : withTemplateArguments(type.chars(), templateArguments());
        break;
    case MemberTypeCode::namedTypeEntry:
        // typeCode_ is not set here, since resolveNamedType may fall back to namedType when no
        // entry is found.
        resolveNamedType(type.chars());
        break;
    default:
        typeCode_ = code;
        break;
    }
}

// The stored pointer may outlive its class. It is checked against the document's classes before
// anyone follows it, and dropped if it is not among them or there is no document. Read the class
// through this method, not through the field.
ModelClass* ClassMember::referencedClass()
{
    DocumentBase* document = this->document();
    if (referencedClass_ && (!document || !document->containsClass(referencedClass_)))
        referencedClass_ = nullptr;
    return referencedClass_;
}

void ClassMember::resolveReferencedClass(const char* name)
{
    DocumentBase* document = this->document();
    referencedClass_ = document ? document->findClass(name) : nullptr;
}

// Works on the effective code, so an entry is written as the type it stands for. qualified matters
// only for classes, declared only for codes in the default branch. A classType reference comes out
// as class name, bracketed template arguments, class type suffix, reference suffix, in that order.
DynString ClassMember::typeText(bool declared, bool qualified, const char* noClassText)
{
    const std::int32_t code = effectiveTypeCode();
    DynString text;
    switch (code) {
    case MemberTypeCode::classType:
    case MemberTypeCode::classReference:
        if (ModelClass* modelClass = referencedClass())
            text = qualified ? modelClass->qualifiedName() : modelClass->name();
        else
            text.assignChars(noClassText);
        if (templateArguments().length() != 0) {
            text.appendChars(ModelText::templateOpen);
            text.append(templateArguments());
            text.appendChars(ModelText::templateClose);
        }
        if (code == MemberTypeCode::classType)
            text.appendChars(ModelText::classTypeSuffix);
        break;
    // Returns at once, so a data type gets no reference suffix.
    case MemberTypeCode::dataType:
        return NameTable::instance().text(typeItem_->form() == DataTypeForm::enumeration ? NameTable::enumerationWord
                                                                                         : NameTable::aliasWord);
    case MemberTypeCode::namedType:
        text = namedTypeText_;
        break;
    default:
        text.assignChars(declared ? MemberTypeCode::declaredName(code) : MemberTypeCode::shownName(code));
        break;
    }
    if (isReference_)
        text.appendChars(ModelText::referenceSuffix);
    return text;
}

DynString ClassMember::typeDisplayText()
{
    return typeText(false, false, "");
}

DynString ClassMember::typeDeclarationText()
{
    return typeText(true, false, "");
}

void ClassMember::typeTextInto(char* buffer, std::size_t size)
{
    // A size of zero must stop here, as size - 1 would wrap around to a huge count.
    if (!buffer || size == 0)
        return;
    const DynString text = typeText(false, true, ModelText::noReferencedClass);
    // strncpy writes no end mark when the text fills the count, so the last byte is set by hand.
    // With size 8, at most 7 characters are kept and buffer[7] is the zero.
    std::strncpy(buffer, text.chars(), size - 1);
    buffer[size - 1] = '\0';
}

// Unlike typeText, adds no class type or reference suffix. Without a class the name part is empty,
// but template arguments are still written.
DynString ClassMember::referencedClassText()
{
    ModelClass* modelClass = referencedClass();
    DynString text = modelClass ? modelClass->qualifiedName() : DynString();
    if (templateArguments().length() != 0) {
        text.appendChars(ModelText::templateOpen);
        text.append(templateArguments());
        text.appendChars(ModelText::templateClose);
    }
    return text;
}

DynString ClassMember::qualifiedName() const
{
    QualifiedNameBuffer buffer;
    const std::string_view name = qualifiedNameIn(buffer);
    // The view points into the local buffer, so the characters are copied out before it goes.
    return DynString::fromBytes(name.data(), std::uint32_t(name.size()));
}

// The returned view points into buffer and holds only until the buffer is reused or destroyed. It
// carries no terminating zero, so use its size. Without an owner the separator still stands before
// the name.
std::string_view ClassMember::qualifiedNameIn(QualifiedNameBuffer& buffer) const
{
    // Put together in one buffer: a merge asks it of every member. A part that would
    // take the text to the append limit is left out, as appending it would be.
    const DynString& outer = owner_ ? owner_->fullName() : noText();
    const std::string_view parts[] = {{outer.chars(), outer.length()},
                                      {scopeSeparator, sizeof scopeSeparator - 1},
                                      {name_.chars(), name_.length()}};
    char* text = buffer.shortText;
    // The room is reckoned for all three parts, even if one is skipped below. An outer name of 10,
    // a separator of 2 and a name of 4 need 16 bytes; longText is used only if shortText is
    // smaller than that.
    if (parts[0].size() + parts[1].size() + parts[2].size() > sizeof buffer.shortText) {
        buffer.longText.resize(parts[0].size() + parts[1].size() + parts[2].size());
        text = buffer.longText.data();
    }
    std::uint32_t length = 0;
    for (std::string_view part : parts) {
        // Each part is measured against the length so far, so a skipped part does not keep out a
        // shorter one after it. With a limit of 100 and 90 characters written, a part of 10 is
        // skipped and one of 9 is copied.
        if (length + part.size() >= DynString::appendLimit)
            continue;
        std::memcpy(text + length, part.data(), part.size());
        length += std::uint32_t(part.size());
    }
    return {text, length};
}

DynString ClassMember::multiplicity(bool asShown) const
{
    return asShown && isDefaultMultiplicity() ? DynString::fromChars(ModelText::shownDefaultMultiplicity) : multiplicity_;
}

// The input form of the default is stored as the default text itself, because
// isDefaultMultiplicity compares with that text alone.
void ClassMember::setMultiplicity(const char* text)
{
    const bool meansDefault = std::strcmp(text ? text : "", ModelText::defaultMultiplicityInput) == 0;
    multiplicity_.assignChars(meansDefault ? ModelText::defaultMultiplicity : text);
}

bool ClassMember::isDefaultMultiplicity() const
{
    return sameText(multiplicity_, ModelText::defaultMultiplicity);
}

TypedefItem* ClassMember::multiplicityTypedef() const
{
    DocumentBase* document = this->document();
    return document ? document->findTypedef(multiplicity_.chars()) : nullptr;
}

// A multiplicity that names a typedef is not an array size, and neither is the default one.
bool ClassMember::hasArrayMultiplicity() const
{
    return !isDefaultMultiplicity() && !multiplicityIsTypedef();
}

bool ClassMember::isConstructorNamed(const char* className) const
{
    return typeCode_ == MemberTypeCode::operation && sameText(name_, className);
}

bool ClassMember::isConstructor() const
{
    // Asked only of operations.
    return owner_ && typeCode_ == MemberTypeCode::operation && isConstructorNamed(owner_->nameRef().chars());
}

// Compares with a fixed name, not with the class name, so renaming the class does not affect the
// answer.
bool ClassMember::isDestructor() const
{
    return owner_ && typeCode_ == MemberTypeCode::operation && sameText(name_, ModelText::destructorName);
}

// Gives 1 for a constructor, 2 for a destructor and 0 for anything else.
std::int32_t ClassMember::specialOperationKind() const
{
    if (isConstructor())
        return 1;
    return isDestructor() ? 2 : 0;
}

// Only a virtual operation qualifies. A body that begins with an equals sign, such as = 0, is
// enough; otherwise the whole body must equal the abstract word.
bool ClassMember::isAbstractOperation() const
{
    return typeCode_ == MemberTypeCode::operation && isVirtual_ &&
           (body_.chars()[0] == '=' || NameTable::instance().view(NameTable::abstractBody) == body_.chars());
}

bool ClassMember::returnTypeMentionsKeyword() const
{
    if (typeCode_ != MemberTypeCode::operation)
        return false;
    // Asked of every operation a generator writes: no probe text is made.
    const std::string_view word = NameTable::instance().view(NameTable::returnTypeProbe);
    const std::string_view type = returnType_.chars();
    for (std::size_t at = type.find(word); at != std::string_view::npos; at = type.find(word, at + 1)) {
        // The word counts only if the end character follows directly. A word of 3 characters found
        // at 6 needs it at index 9, and the size test keeps that index inside the text. After a
        // miss the search goes on one character further.
        if (at + word.size() < type.size() && type[at + word.size()] == ModelText::returnTypeProbeEnd)
            return true;
    }
    return false;
}

void ClassMember::copyParametersKeepingDefaults(const ParameterList& other)
{
    // The old list is copied before copyFrom overwrites it, as its defaults are put back
    // afterwards.
    const ParameterList old(parameters_);
    parameters_.copyFrom(other);
    parameters_.copyDefaultsFrom(old);
}

// False means only that the text was refused. An unchanged value returns true without touching a
// module, so setting the same text again marks nothing as changed.
bool ClassMember::setInitialValue(const char* text)
{
    if (!acceptsInitialValue(text))
        return false;
    if (sameText(initialValue_, text))
        return true;
    initialValue_.assignChars(text);
    touchConstructorModules();
    return true;
}

void ClassMember::touchConstructorModules()
{
    if (!owner_)
        return;
    // Constructors without a module are passed over. A module that holds several constructors is
    // touched once for each.
    for (ItemListIter it(owner_->members()); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        if (member->isConstructor() && member->module())
            member->module()->touch(false);
    }
}

bool ClassMember::isStatic() const
{
    // The flag counts only for type codes below sectionMarkerA, so the order of the code values
    // matters here.
    return typeCode_ < MemberTypeCode::sectionMarkerA && isStatic_ != 0;
}

// True only in a flavour B document. Operations, data types and nested classes give false whatever
// the stored flag says.
bool ClassMember::needsDefinition() const
{
    DocumentBase* document = this->document();
    if (!document || !document->isFlavourB())
        return false;
    if (typeCode_ == MemberTypeCode::operation || typeCode_ == MemberTypeCode::dataType ||
        typeCode_ == MemberTypeCode::nestedClass)
        return false;
    return needsDefinition_ != 0;
}

}  // namespace modelyard
