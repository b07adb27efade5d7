/*
 * Keeps a model document's relation list in step with its classes, members and inheritance links,
 * and serves the choice lists that dialogs show. Member and class events arrive through the on...
 * methods, which create, re-point or delete relations and mark the document modified. Two
 * relations can be paired as opposites; one of them may stand outside relations_ and is then
 * reached only through the other, so deletions cut the pair before freeing either. Inheritance
 * exists twice, as class references and as a relation, and the add and remove methods change one
 * or both. Views are told through viewNotice, which falls silent once the document is closing.
 */
#include "document/ModelDocument.h"

#include "foundation/StringCatalog.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/ItemListEntry.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/NameSuffix.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"
#include "ui/ItemDataList.h"
#include "ui/MessageBox.h"

#include <cstring>
#include <memory_resource>
#include <unordered_set>
#include <vector>

namespace modelyard {
namespace {

constexpr std::uint32_t textDeleteBothTitle = 1169;
constexpr std::uint32_t textDeleteBothQuestion = 1296;
constexpr std::int32_t helpDeleteBoth = 3092;
constexpr std::uint32_t textReconnectTitle = 937;
constexpr std::uint32_t textReconnectQuestion = 1297;
constexpr std::int32_t helpReconnectFirst = 3095;
constexpr std::int32_t helpReconnectSecond = 3100;
constexpr std::uint32_t textReferenceToItself = 1203;
constexpr std::uint32_t textInheritsFromItself = 1202;
constexpr std::uint32_t textWouldBeCycle = 972;
constexpr std::uint32_t textAlreadyInherits = 1227;

// The predefined entries of the two choice lists: string id and kind.
constexpr std::pair<std::uint32_t, std::int32_t> predefinedA[] = {{1307, 2}, {1308, 1}, {1309, 0}};
constexpr std::pair<std::uint32_t, std::int32_t> predefinedB[] = {{1310, 2}, {1311, 2}};

bool isClassTypeCode(std::int32_t code)
{
    return code == MemberTypeCode::classType || code == MemberTypeCode::classReference;
}

// Each code other than classType gives classReference, so a caller must first know that the member
// is class-typed, by isClassTypeCode or by a referenced class that is not null.
RelationKind kindForCode(std::int32_t code)
{
    return code == MemberTypeCode::classType ? RelationKind::classMember : RelationKind::classReference;
}

bool kindMatchesCode(RelationKind kind, std::int32_t code)
{
    return kindForCode(code) == kind;
}

// Each end's help id: the first end's, then the second end's.
struct EndHelp {
    std::int32_t first;
    std::int32_t second;
    std::int32_t of(RelationEnd end) const { return end == RelationEnd::first ? first : second; }
};

// The result is false in each case, so that a check can show its message and leave its method in
// one return statement.
bool refuse(KitWindow* view, std::uint32_t textId, std::int32_t helpId)
{
    ErrorBox box(view, MessageBoxStyle::ok, StringCatalog::kitText(textId));
    box.setHelpId(helpId);
    box.execute();
    return false;
}

// Each answer other than yes counts as no.
bool askYesNo(KitWindow* view, std::uint32_t titleId, std::uint32_t textId, std::int32_t helpId)
{
    TitledMessageBox box(view, MessageBoxStyle::yesNo, StringCatalog::kitText(titleId), StringCatalog::kitText(textId));
    box.setHelpId(helpId);
    return box.execute() == resultYes;
}

// The first list wins: a predefined entry hides a user entry of the same name. The comparison is
// exact, case included, and a null name looks for an entry with an empty name.
ItemListEntry* findEntry(ItemList& first, ItemList& second, const char* name)
{
    for (ItemList* list : {&first, &second}) {
        for (ItemListIter it(*list); it.valid();) {
            auto* entry = static_cast<ItemListEntry*>(it.advance());
            if (std::strcmp(entry->name().chars(), name ? name : "") == 0)
                return entry;
        }
    }
    return nullptr;
}

// The names are added to what the control already holds. A control only needs insertText and npos,
// so combo boxes and lists share this code.
template <class Control, class Accept>
void appendNames(Control& control, ItemList& list, Accept accept)
{
    for (ItemListIter it(list); it.valid();) {
        auto* entry = static_cast<ItemListEntry*>(it.advance());
        if (accept(*entry))
            control.insertText(entry->name().toKitString(), Control::npos);
    }
}

const auto everyEntry = [](const ItemListEntry&) { return true; };

// In the order in which deleteRelation would take them from the head of the list, each
// relation's opposite just before it, both cut apart first; but as the list goes whole,
// without looking up either of them in it.
void deleteAllRelations(ItemList& relations)
{
    std::vector<Relation*> order;
    // Opposites that are not in the list come on top of this count, so the vector may still grow.
    order.reserve(std::size_t(relations.count()));
    // Its entries go all at once with the arena, not one by one.
    std::pmr::monotonic_buffer_resource arena;
    // Declared after the arena, so that it is destroyed first, while its memory still exists.
    std::pmr::unordered_set<const Relation*> takenOpposites(&arena);
    for (ItemListIter it(relations); it.valid();) {
        auto* relation = static_cast<Relation*>(it.advance());
        // This relation was queued when its opposite was met. For a list R1, R2 that are each
        // other's opposites, R1 queues R2 and then R1, and R2 is passed over here; without this it
        // would be deleted twice.
        if (takenOpposites.erase(relation))
            continue;
        if (Relation* opposite = relation->oppositeRelation()) {
            relation->setOppositeRelation(nullptr);
            opposite->setOppositeRelation(nullptr);
            takenOpposites.insert(opposite);
            order.push_back(opposite);
        }
        order.push_back(relation);
    }
    // The list gives up its pointers before the first delete; from here on the vector alone leads
    // to the relations.
    relations.detachAll();
    for (Relation* relation : order)
        delete relation;
}

}  // namespace

// The predefined entries live in lists of their own, apart from the user's, so that saveDocument
// can write the user lists alone.
ModelDocument::ModelDocument()
{
    for (const auto& [textId, kind] : predefinedA)
        predefinedChoicesA_.append(new ItemListEntry(StringCatalog::text(textId).chars(), kind));
    for (const auto& [textId, kind] : predefinedB)
        predefinedChoicesB_.append(new ItemListEntry(StringCatalog::text(textId).chars(), kind));
}

// The relations go before the classes, so that no class going has relations to look
// through: closing stays linear in the size of the model.
ModelDocument::~ModelDocument()
{
    // Must come first: viewNotice and onClassRemoved ask isClosing, and the deletions below would
    // otherwise tell views about a document that is going away.
    markClosing();
    deleteAllRelations(relations_);
    deleteModelItems();
}

// The second class may be null when only one class is concerned.
void ModelDocument::viewNotice(ModelClass* first, ModelClass* second)
{
    if (!isClosing())
        updateViews(0, first, second);
}

// A successful find leaves the list's cursor on the relation, which is what detachCurrent then
// takes out. An unlisted relation is passed over, and the relation itself is not deleted.
void ModelDocument::detach(Relation* relation)
{
    if (relations_.find(relation))
        relations_.detachCurrent();
}

// The given relation lives on without an opposite. The links are cut on both sides before the
// delete, so that no pointer to the deleted one remains; detach does nothing when the opposite was
// not listed.
void ModelDocument::deleteOpposite(Relation* relation)
{
    Relation* opposite = relation->oppositeRelation();
    if (!opposite)
        return;
    relation->setOppositeRelation(nullptr);
    opposite->setOppositeRelation(nullptr);
    detach(opposite);
    delete opposite;
}

// A relation goes with its opposite: nothing else would delete that one.
void ModelDocument::deleteRelation(Relation* relation)
{
    // Only a listed relation is deleted here. An opposite held outside the list has to go through
    // its partner in the pair.
    if (!relation || !relations_.find(relation))
        return;
    deleteOpposite(relation);
    detach(relation);
    delete relation;
}

// onClassRemoved calls this until it returns null. Each hit comes from relations_, so
// deleteRelation finds it there and removes it, and that loop comes to an end.
Relation* ModelDocument::relationWithEnd(const ModelClass* modelClass)
{
    for (ItemListIter it(relations_); it.valid();) {
        auto* relation = static_cast<Relation*>(it.advance());
        if (relation->firstClass() == modelClass || relation->secondClass() == modelClass)
            return relation;
    }
    return nullptr;
}

// Searches listed relations only. A member whose relation is the unlisted opposite of another
// yields null, which is why removeRelationOfMember has a second search.
Relation* ModelDocument::relationOfMember(const ClassMember* member)
{
    for (ItemListIter it(relations_); it.valid();) {
        auto* relation = static_cast<Relation*>(it.advance());
        if (relation->linkedMember() == member)
            return relation;
    }
    return nullptr;
}

// The relation belongs to the document from here on. The document is not marked modified, so
// callers such as onMemberLinked and addInheritanceRelation do that themselves.
void ModelDocument::appendRelation(Relation* relation)
{
    relations_.append(relation);
    viewNotice(relation->firstClass(), relation->secondClass());
}

// Returns null, with nothing created, when there is no member or it refers to no class. A pattern
// lends the new relation its comment and name.
Relation* ModelDocument::createRelationForMember(ModelClass* modelClass, ClassMember* member, Relation* pattern)
{
    if (!member)
        return nullptr;
    ModelClass* referenced = member->referencedClass();
    if (!referenced)
        return nullptr;
    auto* relation = new Relation(modelClass, referenced, kindForCode(member->effectiveTypeCode()), member);
    if (pattern) {
        relation->setLinkedMemberComment(pattern->linkedMemberComment().chars());
        relation->setName(pattern->displayName().chars());
    }
    // Appended last, so that the views are told about a relation that already has its name and
    // comment.
    appendRelation(relation);
    return relation;
}

// A listed relation is changed in place and so keeps its name and comment. The lookup goes through
// the list, not through the member's own pointer, so a member with only an unlisted relation gets
// a new one.
void ModelDocument::updateRelationOfMember(ModelClass* modelClass, ClassMember* member)
{
    Relation* relation = relationOfMember(member);
    if (!relation) {
        createRelationForMember(modelClass, member, nullptr);
        return;
    }
    relation->setFirstClass(modelClass);
    relation->setSecondClass(member->referencedClass());
    relation->setKind(kindForCode(member->effectiveTypeCode()));
    relation->setLinkedMember(member);
    viewNotice(relation->firstClass(), relation->secondClass());
}

// Only asked for a class-typed member without a relation: when its partner's relation
// already leads back to this class, the pair stands as it is.
bool ModelDocument::relinkPartner(ModelClass* modelClass, ClassMember* member)
{
    ClassMember* partner = member->partnerMember();
    Relation* partnerRelation = partner ? partner->relation() : nullptr;
    // False leaves the creation of the relation to onMemberTypeChanged; true means that one
    // already serves the pair or has been created here.
    if (!partnerRelation)
        return false;
    if (partnerRelation->secondClass() == modelClass)
        return true;
    // The partner's relation leads to another class, so the pair no longer holds: the member drops
    // its partner, the partner's relation loses its opposite, and the member gets a relation of
    // its own.
    member->setPartnerMember(nullptr);
    deleteOpposite(partnerRelation);
    createRelationForMember(modelClass, member, nullptr);
    return true;
}

void ModelDocument::onMemberLinked(ModelClass* modelClass, ClassMember* member)
{
    createRelationForMember(modelClass, member, nullptr);
    markModified();
}

void ModelDocument::onMemberRelinked(ModelClass*, ClassMember* member)
{
    if (Relation* relation = relationOfMember(member))
        createRelationForMember(relation->firstClass(), member, nullptr);
    markModified();
}

// Compares the member's present type with the relation it has. A member changed from class B to a
// plain number loses its relation; one changed from B to a reference to B keeps its ends and gets
// a new kind; one that still fits returns early, without marking the document modified.
void ModelDocument::onMemberTypeChanged(ModelClass* modelClass, ClassMember* member)
{
    Relation* relation = member->relation();
    const std::int32_t code = member->effectiveTypeCode();
    if (!relation) {
        if (!isClassTypeCode(code))
            return;
        if (!relinkPartner(modelClass, member))
            createRelationForMember(modelClass, member, nullptr);
        markModified();
        return;
    }
    // A class-typed code whose class is not known counts like a plain type: without a second class
    // there can be no relation.
    ModelClass* referenced = isClassTypeCode(code) ? member->referencedClass() : nullptr;
    if (!referenced) {
        removeRelationOfMember(modelClass, member, false);
    } else if (referenced == relation->secondClass() && kindMatchesCode(relation->kind(), code)) {
        return;
    } else {
        updateRelationOfMember(modelClass, member);
    }
    markModified();
}

void ModelDocument::onMemberRemoved(ModelClass* modelClass, ClassMember* member)
{
    removeRelationOfMember(modelClass, member, false);
    markModified();
}

void ModelDocument::onClassRenamed(ModelClass* modelClass)
{
    viewNotice(modelClass, nullptr);
    markModified();
}

void ModelDocument::showClassInViews(ModelClass* modelClass)
{
    for (ItemListIter it(views()); it.valid();)
        static_cast<ViewDefinition*>(it.advance())->addClass(modelClass, false);
    viewNotice(modelClass, nullptr);
    markModified();
}

void ModelDocument::addMemberToClass(ModelClass* modelClass, ClassMember* member)
{
    member->setOwnerClass(modelClass);
    markModified();
}

void ModelDocument::removeRelationOfMember(ModelClass*, ClassMember* member, bool keepPartner)
{
    if (!member)
        return;
    if (Relation* relation = relationOfMember(member)) {
        // The ends and the partner are read now because deleteRelation frees the relation, while
        // the views are told only afterwards.
        ModelClass* first = relation->firstClass();
        ModelClass* second = relation->secondClass();
        ClassMember* partner = member->partnerMember();
        // The partner survives as a member in its own right. If A.m and B.n are partners and m
        // loses its relation, n gets a new one from B to the class it refers to. With keepPartner
        // no such relation is made.
        if (!keepPartner && partner) {
            partner->setPartnerMember(nullptr);
            member->setPartnerMember(nullptr);
            createRelationForMember(second, partner, nullptr);
        }
        deleteRelation(relation);
        viewNotice(first, second);
        return;
    }
    // Reached when no listed relation is linked to the member: it may still belong to the opposite
    // of a listed one. That opposite is deleted and the primary stays, except that a primary with
    // the option flag set loses its member as well.
    for (ItemListIter it(relations_); it.valid();) {
        auto* primary = static_cast<Relation*>(it.advance());
        Relation* opposite = primary->oppositeRelation();
        if (!opposite || opposite->linkedMember() != member)
            continue;
        primary->setOppositeRelation(nullptr);
        opposite->setOppositeRelation(nullptr);
        ModelClass* first = opposite->firstClass();
        ModelClass* second = opposite->secondClass();
        ClassMember* primaryMember = primary->linkedMember();
        if (primaryMember)
            primaryMember->setPartnerMember(nullptr);
        member->setPartnerMember(nullptr);
        delete opposite;
        if (primary->optionFlag() && primaryMember)
            primaryMember->ownerClass()->removeMember(primaryMember);
        viewNotice(first, second);
        return;
    }
}

void ModelDocument::onClassRemoved(ModelClass* modelClass)
{
    // A closing document deletes its relations before its classes: a class then
    // has no relation to take along, and no view is told.
    if (!modelClass || (isClosing() && relations_.count() == 0))
        return;
    // Opposites need not be in the list, so members of other classes that refer to this class by
    // way of an opposite are found through the primary. They go before the class's own relations,
    // because deleting those would take the opposites along.
    for (ItemListIter it(relations_); it.valid();) {
        auto* primary = static_cast<Relation*>(it.advance());
        Relation* opposite = primary->oppositeRelation();
        if (primary->optionFlag() || !opposite || opposite->secondClass() != modelClass)
            continue;
        if (ClassMember* partner = opposite->linkedMember())
            partner->ownerClass()->removeMember(partner);
    }
    for (ItemListIter it(modelClass->members()); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        // Only the relations of the class's own members go here, not the members. keepPartner is
        // true because a replacement relation for the partner would end at the class that is being
        // removed.
        if (isClassTypeCode(member->effectiveTypeCode()))
            removeRelationOfMember(modelClass, member, true);
    }
    for (ItemListIter it(relations_); it.valid();) {
        auto* relation = static_cast<Relation*>(it.advance());
        // Goes through removeInheritanceRelation so that the class at the other end loses its
        // reference to this one too, not just the relation.
        if (relation->kind() == RelationKind::inheritance &&
            (relation->firstClass() == modelClass || relation->secondClass() == modelClass))
            removeInheritanceRelation(relation->firstClass(), relation->secondClass());
    }
    // Members of other classes cannot keep a type that is gone: when A is removed, a member of
    // type A in class B is removed from B.
    for (ItemListIter it(relations_); it.valid();) {
        auto* relation = static_cast<Relation*>(it.advance());
        ClassMember* member = relation->linkedMember();
        if (relation->kind() != RelationKind::inheritance && relation->secondClass() == modelClass && member)
            member->ownerClass()->removeMember(member);
    }
    // What is left with the class at an end (an association without a member) would
    // point at a class that is gone.
    while (Relation* relation = relationWithEnd(modelClass))
        deleteRelation(relation);
    viewNotice(modelClass, nullptr);
    markModified();
}

void ModelDocument::removeRelation(Relation* relation, bool keepOpposite)
{
    if (!relation)
        return;
    ModelClass* first = relation->firstClass();
    ModelClass* second = relation->secondClass();
    // Without keepOpposite, the opposite is cut loose, its option flag cleared, and it joins the
    // list as a relation of its own. With keepOpposite the pair stays linked, and deleteRelation
    // takes both.
    if (!keepOpposite) {
        if (Relation* opposite = relation->oppositeRelation()) {
            relation->setOppositeRelation(nullptr);
            opposite->setOppositeRelation(nullptr);
            opposite->setOptionFlag(false);
            relations_.append(opposite);
        }
    }
    deleteRelation(relation);
    viewNotice(first, second);
}

void ModelDocument::deleteRelationship(Relation* relation)
{
    if (!relation)
        return;
    // Read before anything is deleted, since the relation is gone by the time the ends are needed
    // again.
    ModelClass* first = relation->firstClass();
    ModelClass* second = relation->secondClass();
    if (relation->kind() == RelationKind::inheritance) {
        removeInheritanceRelation(first, second);
        // removeInheritanceRelation does nothing when the list holds no such relation; this call
        // takes the class references out even then.
        removeInheritanceLink(first, second, true);
        markModified();
        return;
    }
    if (Relation* opposite = relation->oppositeRelation()) {
        // Yes removes the partner member and the opposite as well. After a no, the other side is
        // kept by the code below: removeRelationOfMember gives the partner a relation of its own,
        // or removeRelation lists the opposite by itself.
        if (askYesNo(nullptr, textDeleteBothTitle, textDeleteBothQuestion, helpDeleteBoth)) {
            relation->setOppositeRelation(nullptr);
            opposite->setOppositeRelation(nullptr);
            if (ClassMember* partner = opposite->linkedMember())
                deleteLinkedMember(second, first, partner);
            delete opposite;
        }
    }
    if (ClassMember* member = relation->linkedMember()) {
        // The relation goes first, while the member it is linked to still exists.
        removeRelationOfMember(first, member, false);
        deleteLinkedMember(first, second, member);
    } else {
        removeRelation(relation, false);
    }
    markModified();
}

// Has no member behind it, so no member event will find it. When one of its classes is removed,
// the last loop of onClassRemoved deletes it.
Relation* ModelDocument::createAssociation(ModelClass* first, ModelClass* second)
{
    auto* relation = new Relation(first, second, RelationKind::classMember, nullptr);
    appendRelation(relation);
    return relation;
}

void ModelDocument::deleteLinkedMember(ModelClass* modelClass, ModelClass* other, ClassMember* member)
{
    if (!modelClass)
        return;
    if (member && other) {
        // The partner must forget this member before removeMember takes it away.
        if (ClassMember* partner = member->partnerMember())
            partner->setPartnerMember(nullptr);
    }
    modelClass->removeMember(member);
    markModified();
}

// The relations that the new list does not take up again (the old inheritance
// relations, associations without a member) would be lost from every list: they go.
void ModelDocument::rebuildRelationList()
{
    std::vector<Relation*> previous;
    // Empties the list from its head without deleting; the old relations are held in previous
    // until it is known which of them are used again.
    while (relations_.rewind())
        previous.push_back(static_cast<Relation*>(relations_.detachCurrent()));
    for (ItemListIter it(classes()); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        for (ItemListIter links(modelClass->baseRefs()); links.valid();) {
            if (ModelClass* base = static_cast<BaseClassRef*>(links.advance())->targetClass())
                relations_.append(new Relation(base, modelClass, RelationKind::inheritance, nullptr));
        }
        for (ItemListIter members(modelClass->members()); members.valid();) {
            auto* member = static_cast<ClassMember*>(members.advance());
            const std::int32_t code = member->effectiveTypeCode();
            ModelClass* referenced = isClassTypeCode(code) ? member->referencedClass() : nullptr;
            if (!referenced)
                continue;
            // A member's own relation is taken over as it is, with its name and comment. If B is a
            // base of A and A.m is of type C, the new list holds a fresh relation from B to A and
            // the old one from A to C, and the old one from B to A is deleted below.
            Relation* relation = member->relation();
            if (!relation) {
                member->setPartnerMember(nullptr);
                relation = new Relation(modelClass, referenced, kindForCode(code), member);
            } else if (relation->optionFlag()) {
                // A relation with the option flag set is not listed by itself; the loop below
                // keeps it as long as its opposite is listed.
                continue;
            }
            relations_.append(relation);
        }
    }
    for (Relation* relation : previous) {
        const Relation* opposite = relation->oppositeRelation();
        if (!relations_.find(relation) && !(opposite && relations_.find(opposite)))
            delete relation;
    }
}

// Refuses a link that would close a cycle, which includes a class as its own base. It links the
// classes only; the relation is added by addBaseLink.
bool ModelDocument::linkStep(ModelClass* base, ModelClass* derived, std::uint8_t flag, std::int32_t access,
                             const char* name, std::int32_t option)
{
    if (base && derived && isBaseOf(derived, base))
        return false;
    return linkClasses(base, derived, flag, access, name, option);
}

bool ModelDocument::addBaseLink(ModelClass* base, ModelClass* derived, std::uint8_t flag, std::int32_t access,
                                const char* name, std::int32_t option)
{
    if (!linkStep(base, derived, flag, access, name, option))
        return false;
    addInheritanceRelation(base, derived);
    return true;
}

void ModelDocument::addInheritanceRelation(ModelClass* base, ModelClass* derived)
{
    appendRelation(new Relation(base, derived, RelationKind::inheritance, nullptr));
    markModified();
}

// Appends no relation itself, unlike addBaseLink, which lets moveInheritanceEnd keep and re-point
// the relation it already has. False means the link would close a cycle.
bool ModelDocument::addInheritance(ModelClass* base, ModelClass* derived)
{
    if (base && derived && isBaseOf(derived, base))
        return false;
    linkClasses(base, derived, newLinkFlag(), newLinkAccess(), "", 0);
    if (derived) {
        derived->updateMarkerFlag();
        derived->changed(false);
    }
    viewNotice(base, derived);
    markModified();
    return true;
}

// A link is recorded on both sides, in the derived class's base references and in the base's
// derived references, and both entries must go. Each find leaves the cursor on the entry that
// deleteCurrent removes.
void ModelDocument::removeBaseLink(ModelClass* base, ModelClass* derived, bool alsoRelation)
{
    if (derived && derived->findBaseRef(base)) {
        derived->baseRefs().deleteCurrent();
        derived->memberChanged(nullptr, false);
    }
    if (base && base->findDerivedRef(derived))
        base->derivedRefs().deleteCurrent();
    // removeInheritanceRelation calls back into this method, but with alsoRelation false, so the
    // two do not call each other endlessly.
    if (alsoRelation)
        removeInheritanceRelation(base, derived);
    viewNotice(base, derived);
}

void ModelDocument::removeInheritanceLink(ModelClass* base, ModelClass* derived, bool alsoRelation)
{
    removeBaseLink(base, derived, alsoRelation);
    if (derived) {
        derived->updateMarkerFlag();
        derived->changed(false);
    }
}

// Takes the class references and the relation together. Nothing at all happens when either class
// is null or the list has no such relation.
void ModelDocument::removeInheritanceRelation(ModelClass* base, ModelClass* derived)
{
    Relation* relation = base && derived ? findInheritance(base, derived) : nullptr;
    if (!relation)
        return;
    removeBaseLink(base, derived, false);
    derived->updateMarkerFlag();
    derived->changed(false);
    deleteRelation(relation);
    viewNotice(base, derived);
    markModified();
}

// The member goes first; then modelClass becomes the base and other the class derived from it.
void ModelDocument::replaceLinkByInheritance(ModelClass* modelClass, ModelClass* other, ClassMember* member)
{
    deleteLinkedMember(modelClass, other, member);
    addInheritance(modelClass, other);
    markModified();
}

void ModelDocument::moveMemberAfterUnlink(ModelClass* base, ModelClass* modelClass, ClassMember* member)
{
    removeBaseLink(base, modelClass, true);
    modelClass->updateMarkerFlag();
    modelClass->changed(false);
    member->setOwnerClass(modelClass);
    markModified();
}

// A walk with a visited set: a cycle that a file or an analysis brought in ends it.
bool ModelDocument::isBaseOf(ModelClass* upper, ModelClass* lower)
{
    // A missing class is related to nothing, so the cycle tests let it pass.
    if (!upper || !lower)
        return false;
    // The upper class is itself compared, so a class counts as its own base: isBaseOf(A, A) is
    // true, and linking A to itself is refused.
    std::unordered_set<const ModelClass*> seen{upper};
    std::vector<ModelClass*> pending{upper};
    const auto visit = [&](ModelClass* next) {
        if (next && seen.insert(next).second)
            pending.push_back(next);
    };
    while (!pending.empty()) {
        ModelClass* modelClass = pending.back();
        pending.pop_back();
        if (modelClass == lower)
            return true;
        for (ItemListIter it(modelClass->derivedRefs()); it.valid();)
            visit(static_cast<BaseClassRef*>(it.advance())->targetClass());
        // Nested classes count as lying below their outer class. With Inner nested in Outer,
        // isBaseOf(Outer, Inner) is true, so Outer cannot be made to derive from Inner.
        for (ItemListIter it(modelClass->members()); it.valid();)
            visit(static_cast<ClassMember*>(it.advance())->nestedClass());
    }
    return false;
}

Relation* ModelDocument::findInheritance(ModelClass* base, ModelClass* derived)
{
    for (ItemListIter it(relations_); it.valid();) {
        auto* relation = static_cast<Relation*>(it.advance());
        if (relation->kind() == RelationKind::inheritance && relation->firstClass() == base &&
            relation->secondClass() == derived)
            return relation;
    }
    return nullptr;
}

bool ModelDocument::hasInheritance(ModelClass* base, ModelClass* derived)
{
    return findInheritance(base, derived) != nullptr;
}

bool ModelDocument::containsRelation(const Relation* relation)
{
    return relations_.find(relation);
}

bool ModelDocument::hasRelationNamed(const char* name)
{
    return findRelationByName(name) != nullptr;
}

// Compares the displayed name exactly and returns the first hit; a null name is treated as an
// empty one.
Relation* ModelDocument::findRelationByName(const char* name)
{
    for (ItemListIter it(relations_); it.valid();) {
        auto* relation = static_cast<Relation*>(it.advance());
        if (std::strcmp(relation->displayName().chars(), name ? name : "") == 0)
            return relation;
    }
    return nullptr;
}

// The name's suffix is raised until the target has no attribute of that name. The member is
// renamed before it changes owner, so that it does not arrive under a name already in use there.
void ModelDocument::moveMemberTo(ClassMember* member, ModelClass* target)
{
    DynString name = member->nameRef();
    while (target->findAttribute(name.chars()))
        name = incrementNameSuffix(name);
    member->setName(name.chars());
    member->setOwnerClass(target);
}

bool ModelDocument::reconnectRelationshipEnd(Relation* relation, RelationEnd end, ModelClass* newClass,
                                             KitWindow* view)
{
    if (!relation || !newClass)
        return false;
    const EndHelp question{helpReconnectFirst, helpReconnectSecond};
    // The user is asked before any check, so a move that was confirmed may still be refused with a
    // message of its own. True means that the end has moved.
    if (!askYesNo(view, textReconnectTitle, textReconnectQuestion, question.of(end)))
        return false;
    if (relation->kind() == RelationKind::inheritance)
        return moveInheritanceEnd(relation, end, newClass, view);
    return moveMemberEnd(relation, end, newClass, view);
}

// Take a relation from A to B through A.m, with B.n as partner. Dragging the first end to C moves
// m into C and makes n refer to C; dragging the second end to C leaves m in A, now referring to C,
// and moves n into C.
bool ModelDocument::moveMemberEnd(Relation* relation, RelationEnd end, ModelClass* newClass, KitWindow* view)
{
    const bool first = end == RelationEnd::first;
    ModelClass* otherEnd = first ? relation->secondClass() : relation->firstClass();
    if (relation->kind() == RelationKind::classReference && newClass == otherEnd)
        return refuse(view, textReferenceToItself, EndHelp{3096, 3101}.of(end));
    Relation* opposite = relation->oppositeRelation();
    ClassMember* oppositeMember = opposite ? opposite->linkedMember() : nullptr;
    ClassMember* member = relation->linkedMember();
    // The member of the dragged end's class moves; the other end's member refers anew.
    ClassMember* moving = first ? member : oppositeMember;
    ClassMember* referring = first ? oppositeMember : member;
    if (moving)
        moveMemberTo(moving, newClass);
    if (referring) {
        referring->setReferencedClass(newClass);
        referring->changed(!first);
    }
    if (first) {
        // The opposite runs the other way, so its second class is this relation's first; both must
        // change together.
        relation->setFirstClass(newClass);
        if (opposite)
            opposite->setSecondClass(newClass);
    } else {
        relation->setSecondClass(newClass);
        if (opposite)
            opposite->setFirstClass(newClass);
    }
    return true;
}

bool ModelDocument::moveInheritanceEnd(Relation* relation, RelationEnd end, ModelClass* newClass, KitWindow* view)
{
    ModelClass* base = relation->firstClass();
    ModelClass* derived = relation->secondClass();
    const bool first = end == RelationEnd::first;
    ModelClass* staying = first ? derived : base;
    if (newClass == staying)
        return refuse(view, textInheritsFromItself, EndHelp{3097, 3102}.of(end));
    // A new derived class must not lie above the base either (a cycle), nor derive
    // from it already (a second link).
    if (isBaseOf(staying, newClass) || (!first && isBaseOf(newClass, staying)))
        return refuse(view, textWouldBeCycle, EndHelp{3098, 3103}.of(end));
    if (hasInheritance(newClass, staying) || (!first && hasInheritance(staying, newClass)))
        return refuse(view, textAlreadyInherits, EndHelp{3099, 3104}.of(end));
    // The checks have to be over before the old link goes. addInheritance repeats the cycle test
    // already passed above, and removing a link cannot create a cycle, so the new link is not
    // refused. alsoRelation is false because the same relation is re-pointed below.
    removeInheritanceLink(base, derived, false);
    if (first) {
        addInheritance(newClass, derived);
        relation->setFirstClass(newClass);
    } else {
        addInheritance(base, newClass);
        relation->setSecondClass(newClass);
    }
    return true;
}

ItemListEntry* ModelDocument::findChoiceA(const char* name)
{
    return findEntry(predefinedChoicesA_, userChoicesA_, name);
}

ItemListEntry* ModelDocument::findChoiceB(const char* name)
{
    return findEntry(predefinedChoicesB_, userChoicesB_, name);
}

// Predefined names come first, then the user's, in the same order in which findChoiceA searches.
void ModelDocument::fillChoiceComboA(ItemDataComboBox& combo)
{
    appendNames(combo, predefinedChoicesA_, everyEntry);
    appendNames(combo, userChoicesA_, everyEntry);
}

void ModelDocument::fillChoiceComboB(ItemDataComboBox& combo)
{
    appendNames(combo, predefinedChoicesB_, everyEntry);
    appendNames(combo, userChoicesB_, everyEntry);
}

// Offers entries of kind 2 only: of the three predefined ones, with kinds 2, 1 and 0, just the
// first, followed by the user's entries of that kind.
void ModelDocument::fillChoiceComboAKind2(ItemDataComboBox& combo)
{
    const auto kindTwo = [](const ItemListEntry& entry) { return entry.kind() == 2; };
    appendNames(combo, predefinedChoicesA_, kindTwo);
    appendNames(combo, userChoicesA_, kindTwo);
}

// Shows the user's entries alone, without the predefined ones that the combo boxes offer as well.
void ModelDocument::fillUserChoiceListA(ItemDataList& list)
{
    appendNames(list, userChoicesA_, everyEntry);
}

void ModelDocument::fillUserChoiceListB(ItemDataList& list)
{
    appendNames(list, userChoicesB_, everyEntry);
}

void ModelDocument::appendSideItem(ObjectBase* item)
{
    sideItems_.append(item);
}

}  // namespace modelyard
