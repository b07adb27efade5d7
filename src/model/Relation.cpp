/*
 * Keeps a relation between two model classes in step with the class members that implement it, and
 * reads and writes its model-file record. A two-way relation is two objects pointing at each
 * other, so most questions about the far end are answered by asking the opposite the near-end
 * question. Loading resolves the stored names against the document, so the classes and their
 * members must be there already; it then rebuilds the member links and the opposite. The record
 * has no field tags, so the loader and the writer must handle the same fields in the same order.
 */
#include "model/Relation.h"

#include "model/DocumentBase.h"
#include "model/FindDialog.h"
#include "model/ModelFile.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "foundation/StringCatalog.h"
#include "model/ClassMember.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/ModelTexts.h"
#include "model/ViewDefinition.h"

#include <cstring>
#include <utility>

namespace modelyard {
namespace {

constexpr std::uint32_t textClassMemberRelation = 1307;
constexpr std::uint32_t textClassReferenceRelation = 1308;
constexpr std::uint32_t textInheritance = 1309;
constexpr std::uint32_t textRelationLabel = 2081;
constexpr std::uint32_t textNameField = 2066;
constexpr std::uint32_t textNoteField = 2058;

// Versions of the entity/relationship part.
constexpr std::int32_t erVersionKeepingOrder = 3;
// Gates for loadRelation: a version 3 record ends after the role name, version 4 adds views with
// bend points, and version 5 adds labels after the bend points of each view.
constexpr std::int32_t erVersionWithAttachments = 4;
constexpr std::int32_t erVersionWithDecorations = 5;

bool sameName(const DynString& text, const DynString& other)
{
    return std::strcmp(text.chars(), other.chars()) == 0;
}

// A multiplicity equal to the single text gives an odd marker, any other text an even one; an
// optional end is 2 above its mandatory twin. Single with mandatory 0 gives 3, another text with
// mandatory 1 gives 2.
std::int32_t endMarker(const DynString& multiplicity, std::int32_t mandatory)
{
    const bool single = std::strcmp(multiplicity.chars(), ModelText::singleMultiplicity) == 0;
    if (single)
        return mandatory != 0 ? 1 : 3;
    return mandatory != 0 ? 2 : 4;
}

// Every kind but classMember maps to the reference code, inheritance too, so loadRelation asks
// only after it has dealt with inheritance.
std::int32_t codeForKind(RelationKind kind)
{
    return kind == RelationKind::classMember ? MemberTypeCode::classType : MemberTypeCode::classReference;
}

// The first member of the class of that name that refers to the other class,
// of the member code of the kind when one is given.
ClassMember* memberReferring(ModelClass* owner, const DynString& name, ModelClass* target, std::int32_t code)
{
    for (ItemListIter it(owner->members()); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        if (sameName(member->nameRef(), name) && member->referencedClass() == target &&
            (code < 0 || member->effectiveTypeCode() == code))
            return member;
    }
    return nullptr;
}

// The least bytes of an attachment (view name and point count), a bend point and a
// label point.
constexpr std::int64_t smallestAttachment = 6;
// Two 16-bit values make 4 bytes here, three make 6 below; a change to what is read per point must
// change these too.
constexpr std::int64_t bendPointRecord = 4;
constexpr std::int64_t labelPointRecord = 6;

void readAttachments(Relation& relation, FileStream& file, DocumentBase& document, std::int32_t erVersion)
{
    const std::int32_t count = readModelFileCount(file, smallestAttachment);
    for (std::int32_t i = 0; i < count && !file.failed(); ++i) {
        DynString viewName;
        binReadString(file, viewName);
        // The view is stored by name and looked up here, so the document's views must exist before
        // its relations are read.
        auto* attachment = new RelationAttachment(&relation, document.findViewByName(viewName.chars()));
        relation.attachments().append(attachment);
        const std::int32_t points = readModelFileCount(file, bendPointRecord);
        for (std::int32_t p = 0; p < points && !file.failed(); ++p) {
            std::int32_t x = 0;
            std::int32_t y = 0;
            binReadInt16(file, x);
            binReadInt16(file, y);
            attachment->bendPoints().append(new RelationLinkPair(x, y));
        }
        // Before version 5 the next attachment follows the bend points directly; reading a label
        // count here would take its bytes and shift the rest of the record.
        if (erVersion < erVersionWithDecorations)
            continue;
        const std::int32_t labels = readModelFileCount(file, labelPointRecord);
        for (std::int32_t l = 0; l < labels && !file.failed(); ++l) {
            std::int32_t segment = 0;
            std::int32_t x = 0;
            std::int32_t y = 0;
            binReadInt16(file, segment);
            binReadInt16(file, x);
            binReadInt16(file, y);
            attachment->decorations().append(
                new RelationDecorationPoint(segment, Point16(std::int16_t(x), std::int16_t(y))));
        }
    }
}

// An unset class gives an empty text, so search labels and records can be built for a relation
// that lacks an end.
DynString fullNameOf(const ModelClass* modelClass)
{
    return modelClass ? modelClass->fullName() : DynString();
}

}  // namespace

Relation::Relation() = default;

// For inheritance a member passed in is ignored and its own relation pointer stays as it was. The
// opposite is not linked here; the caller sets both directions.
Relation::Relation(ModelClass* first, ModelClass* second, RelationKind kind, ClassMember* member)
    : firstClass_(first), secondClass_(second), kind_(kind)
{
    if (kind == RelationKind::inheritance || !member)
        return;
    linkedMember_ = member;
    member->setRelation(this);
}

Relation::~Relation()
{
    // The dialog goes first, while the relation's links are still in place.
    closeEditor();
    // The member or the opposite may have been tied to another relation since, so each back
    // pointer is cleared only if it still leads here.
    if (linkedMember_ && linkedMember_->relation() == this)
        linkedMember_->setRelation(nullptr);
    if (opposite_ && opposite_->opposite_ == this)
        opposite_->opposite_ = nullptr;
    attachments_.deleteAll();
}

// The document is reached through the first class. Without one only the modification stamp is
// renewed, and no view is refreshed.
void Relation::changed()
{
    touchModified();
    DocumentBase* document = firstClass_ ? firstClass_->document() : nullptr;
    if (!document)
        return;
    document->setModified(true);
    document->updateViews(0, firstClass_, secondClass_);
}

DynString Relation::displayName()
{
    if (kind_ == RelationKind::inheritance)
        return StringCatalog::text(textInheritance);
    // The fallback is stored without calling changed(), so merely showing a relation does not mark
    // the document modified. An unnamed relation whose member is "orders" keeps that name even if
    // the member is renamed later.
    if (name_.length() == 0) {
        if (linkedMember_)
            name_ = linkedMember_->nameRef();
        else
            name_ = StringCatalog::text(kind_ == RelationKind::classMember ? textClassMemberRelation
                                                                          : textClassReferenceRelation);
    }
    return name_;
}

DynString Relation::linkedMemberName() const
{
    return kind_ != RelationKind::inheritance && linkedMember_ ? linkedMember_->nameRef() : DynString();
}

DynString Relation::oppositeLinkedMemberName() const
{
    return kind_ != RelationKind::inheritance && opposite_ ? opposite_->linkedMemberName() : DynString();
}

// Inheritance and one-way relations give an empty text. Asking can alter the opposite, because
// displayName stores the name it falls back on.
DynString Relation::oppositeRoleName()
{
    if (kind_ == RelationKind::inheritance || !opposite_)
        return DynString();
    DynString role = opposite_->displayName();
    if (role.length() == 0) {
        role = opposite_->linkedMemberName();
        opposite_->name_ = role;
    }
    return role;
}

DynString Relation::multiplicityText(bool asShown) const
{
    return linkedMember_ ? linkedMember_->multiplicity(asShown) : DynString::fromChars(ModelText::noMemberMultiplicity);
}

// Three cases end in a fixed text: inheritance, no opposite, and, through multiplicityText, an
// opposite without a member.
DynString Relation::oppositeMultiplicityText(bool asShown) const
{
    if (kind_ == RelationKind::inheritance)
        return DynString::fromChars(ModelText::inheritanceMultiplicity);
    if (!opposite_)
        return DynString::fromChars(ModelText::noOppositeMultiplicity);
    return opposite_->multiplicityText(asShown);
}

std::int32_t Relation::mandatoryValue() const
{
    // The member's length serves as the mandatory flag, where 0 means optional. Without a member
    // the end counts as mandatory, so endMarker can then give only 1 or 2.
    return linkedMember_ ? linkedMember_->length() : 1;
}

std::int32_t Relation::oppositeMandatoryValue() const
{
    return kind_ != RelationKind::inheritance && opposite_ ? opposite_->mandatoryValue() : 1;
}

DynString Relation::linkedMemberComment() const
{
    return linkedMember_ ? linkedMember_->comment() : DynString::fromChars(ModelText::noMemberComment);
}

void Relation::setLinkedMemberComment(const char* text)
{
    if (linkedMember_)
        linkedMember_->setComment(text);
}

// The previous content of out is replaced, and the lead text is there even when no comment
// follows.
void Relation::copyOppositeComment(DynString& out) const
{
    out.assignChars(ModelText::oppositeCommentLead);
    if (kind_ != RelationKind::inheritance && opposite_ && opposite_->linkedMember_)
        out.append(opposite_->linkedMember_->comment());
}

std::int32_t Relation::firstEndMarker() const
{
    if (kind_ == RelationKind::inheritance)
        return 0;
    return endMarker(multiplicityText(false), mandatoryValue());
}

// Uses the opposite's member, where firstEndMarker uses this relation's own. Without an opposite
// the mandatory value is 1, so the result is 1 or 2.
std::int32_t Relation::secondEndMarker() const
{
    if (kind_ == RelationKind::inheritance)
        return 0;
    return endMarker(oppositeMultiplicityText(false), oppositeMandatoryValue());
}

bool Relation::findReplace(FindDialog& dialog)
{
    // A relation already visited reports true, so the search carries on with the next item instead
    // of stopping.
    if (dialog.markVisited(this))
        return true;
    DynString prefix = StringCatalog::text(textRelationLabel);
    prefix.append(fullNameOf(firstClass_));
    prefix.appendChars(ModelText::relationFindSeparator);
    prefix.append(fullNameOf(secondClass_));
    prefix.appendChars(ModelText::findSeparator);
    const bool mayReplace = mayChange();
    bool replaced = findNextInText(dialog, name_, findLabel(prefix, textNameField).chars(), mayReplace);
    // The |= evaluates the note search even after a replacement in the name, and changed() then
    // runs once for both.
    replaced |= findNextInText(dialog, note_, findLabel(prefix, textNoteField).chars(), mayReplace);
    if (replaced)
        changed();
    return !dialog.hasStopped();
}

// An attachment marked invalid is returned like any other, so callers must check isInvalid
// themselves. With create false, null means the view has no stored route; a created attachment
// starts with empty lists and belongs to the relation.
RelationAttachment* Relation::attachmentFor(ViewDefinition* view, bool create)
{
    for (ItemListIter it(attachments_); it.valid();) {
        auto* attachment = static_cast<RelationAttachment*>(it.advance());
        if (attachment->view() == view)
            return attachment;
    }
    if (!create)
        return nullptr;
    auto* attachment = new RelationAttachment(this, view);
    attachments_.append(attachment);
    return attachment;
}

bool loadRelation(Relation& relation, FileStream& file, DocumentBase& document, std::int32_t erVersion)
{
    std::int32_t kind = 0;
    std::int32_t reserved = 0;
    DynString firstName, memberName, secondName, oppositeMemberName, roleName;
    binReadInt16(file, kind);
    binReadString(file, firstName);
    binReadString(file, memberName);
    binReadString(file, relation.name_);
    binReadString(file, relation.note_);
    binReadInt16(file, reserved);
    binReadInt16(file, reserved);
    binReadBool16(file, relation.isOpposite_);
    binReadString(file, secondName);
    binReadString(file, oppositeMemberName);
    binReadString(file, roleName);
    relation.kind_ = RelationKind(kind);
    relation.firstClass_ = document.findClass(firstName.chars());
    relation.secondClass_ = document.findClass(secondName.chars());
    // Read before the classes are checked, so that a rejected relation still leaves the file at
    // the start of the next record.
    if (erVersion >= erVersionWithAttachments)
        readAttachments(relation, file, document, erVersion);
    if (!relation.firstClass_ || !relation.secondClass_) {
        relation.attachments_.deleteAll();
        return false;
    }
    // The stored flag is read only to keep the position: the relation of a record is the primary
    // of its pair, and only the opposite built below gets the flag.
    relation.isOpposite_ = 0;
    if (relation.kind_ == RelationKind::inheritance) {
        // Versions 1 and 2 hold the two classes the other way round; after the swap the first
        // class is the base, as in later versions.
        if (erVersion < erVersionKeepingOrder)
            std::swap(relation.firstClass_, relation.secondClass_);
        return true;
    }
    ModelClass* first = relation.firstClass_;
    ModelClass* second = relation.secondClass_;
    // A member that is not found leaves the link null, and the relation is still kept.
    relation.linkedMember_ = memberReferring(first, memberName, second, codeForKind(relation.kind_));
    if (relation.linkedMember_)
        relation.linkedMember_->setRelation(&relation);
    // The search runs from the second class back to the first, and -1 accepts either member code,
    // so the two directions may differ in type.
    ClassMember* oppositeMember =
        oppositeMemberName.length() != 0 ? memberReferring(second, oppositeMemberName, first, -1) : nullptr;
    // An opposite is built for a member that was found, or for a role name stored without a member
    // name. A stored member name that finds nothing leaves the relation one-way, even with a role
    // name.
    if (oppositeMember || (oppositeMemberName.length() == 0 && roleName.length() != 0)) {
        auto* opposite = new Relation(second, first, relation.kind_, oppositeMember);
        opposite->opposite_ = &relation;
        opposite->isOpposite_ = 1;
        opposite->name_ = roleName;
        relation.opposite_ = opposite;
        // Members become partners only when both ends have one; the constructor above has already
        // tied the opposite member to its relation.
        if (oppositeMember && relation.linkedMember_) {
            oppositeMember->setPartnerMember(relation.linkedMember_);
            relation.linkedMember_->setPartnerMember(oppositeMember);
        }
    }
    return true;
}

void saveRelation(Relation& relation, FileStream& file)
{
    const bool withMembers = relation.kind() != RelationKind::inheritance;
    Relation* opposite = withMembers ? relation.oppositeRelation() : nullptr;
    binWriteInt16(file, std::int32_t(relation.kind()));
    binWriteString(file, fullNameOf(relation.firstClass()));
    binWriteString(file, relation.linkedMemberName());
    binWriteString(file, relation.name_);
    binWriteString(file, relation.note_);
    // Two unused 16-bit fields, which loadRelation reads and drops; they must stay to keep the
    // later fields in place.
    binWriteInt16(file, 0);
    binWriteInt16(file, 0);
    binWriteBool16(file, relation.optionFlag() ? 1 : 0);
    binWriteString(file, fullNameOf(relation.secondClass()));
    binWriteString(file, relation.oppositeLinkedMemberName());
    // displayName fills an empty name, so an opposite without a member gets a role name here, from
    // which loadRelation can rebuild the pair.
    binWriteString(file, opposite ? opposite->displayName() : DynString());
    // The count precedes the entries, so valid attachments are counted first; with three
    // attachments, one of them invalid, 2 is written. Both loops must skip by the same test.
    std::int32_t valid = 0;
    for (ItemListIter it(relation.attachments()); it.valid();)
        valid += static_cast<RelationAttachment*>(it.advance())->isInvalid() ? 0 : 1;
    writeModelFileCount(file, valid);
    for (ItemListIter it(relation.attachments()); it.valid();) {
        auto* attachment = static_cast<RelationAttachment*>(it.advance());
        if (attachment->isInvalid())
            continue;
        ViewDefinition* view = attachment->view();
        binWriteString(file, view ? view->nameRef() : DynString::fromChars(ModelText::noViewName));
        writeModelFileCount(file, attachment->bendPoints().count());
        for (ItemListIter points(attachment->bendPoints()); points.valid();) {
            auto* point = static_cast<RelationLinkPair*>(points.advance());
            binWriteInt16(file, point->x);
            binWriteInt16(file, point->y);
        }
        // Labels are written unconditionally, which is the layout of version 5 and up; a reader
        // given a lower version would take this count for the next attachment.
        writeModelFileCount(file, attachment->decorations().count());
        for (ItemListIter labels(attachment->decorations()); labels.valid();) {
            auto* label = static_cast<RelationDecorationPoint*>(labels.advance());
            binWriteInt16(file, label->segment);
            binWriteInt16(file, label->position.getX());
            binWriteInt16(file, label->position.getY());
        }
    }
}

}  // namespace modelyard
