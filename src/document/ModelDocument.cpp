#include "document/ModelDocument.h"

#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/Relation.h"

namespace modelyard {
namespace {

bool isClassTypeCode(std::int32_t code)
{
    return code == MemberTypeCode::classType || code == MemberTypeCode::classReference;
}

RelationKind kindForCode(std::int32_t code)
{
    return code == MemberTypeCode::classType ? RelationKind::classMember : RelationKind::classReference;
}

bool kindMatchesCode(RelationKind kind, std::int32_t code)
{
    return kindForCode(code) == kind;
}

}  // namespace

ModelDocument::~ModelDocument()
{
    markClosing();
    deleteModelItems();
    while (relations_.rewind())
        deleteRelation(static_cast<Relation*>(relations_.currentItem()));
}

void ModelDocument::viewNotice(ModelClass* first, ModelClass* second)
{
    if (!isClosing())
        refreshViews(0, first, second);
}

void ModelDocument::detach(Relation* relation)
{
    if (relations_.find(relation))
        relations_.detachCurrent();
}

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
    deleteOpposite(relation);
    detach(relation);
    delete relation;
}

Relation* ModelDocument::relationWithEnd(const ModelClass* modelClass)
{
    for (ItemListIter it(relations_); it.valid();) {
        auto* relation = static_cast<Relation*>(it.advance());
        if (relation->firstClass() == modelClass || relation->secondClass() == modelClass)
            return relation;
    }
    return nullptr;
}

Relation* ModelDocument::relationOfMember(const ClassMember* member)
{
    for (ItemListIter it(relations_); it.valid();) {
        auto* relation = static_cast<Relation*>(it.advance());
        if (relation->linkedMember() == member)
            return relation;
    }
    return nullptr;
}

void ModelDocument::appendRelation(Relation* relation)
{
    relations_.append(relation);
    viewNotice(relation->firstClass(), relation->secondClass());
}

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
    appendRelation(relation);
    return relation;
}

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
    if (!partnerRelation)
        return false;
    if (partnerRelation->secondClass() == modelClass)
        return true;
    member->setPartnerMember(nullptr);
    deleteOpposite(partnerRelation);
    createRelationForMember(modelClass, member, nullptr);
    return true;
}

void ModelDocument::memberChanged(ModelClass* modelClass, ClassMember* member)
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

void ModelDocument::memberRemoved(ModelClass* modelClass, ClassMember* member)
{
    removeRelationOfMember(modelClass, member, false);
    markModified();
}

void ModelDocument::removeRelationOfMember(ModelClass*, ClassMember* member, bool keepPartner)
{
    if (!member)
        return;
    if (Relation* relation = relationOfMember(member)) {
        ModelClass* first = relation->firstClass();
        ModelClass* second = relation->secondClass();
        ClassMember* partner = member->partnerMember();
        if (!keepPartner && partner) {
            partner->setPartnerMember(nullptr);
            member->setPartnerMember(nullptr);
            createRelationForMember(second, partner, nullptr);
        }
        deleteRelation(relation);
        viewNotice(first, second);
        return;
    }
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

void ModelDocument::forgetClass(ModelClass* modelClass)
{
    if (!modelClass)
        return;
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
        if (isClassTypeCode(member->effectiveTypeCode()))
            removeRelationOfMember(modelClass, member, true);
    }
    for (ItemListIter it(relations_); it.valid();) {
        auto* relation = static_cast<Relation*>(it.advance());
        if (relation->kind() == RelationKind::inheritance &&
            (relation->firstClass() == modelClass || relation->secondClass() == modelClass))
            removeInheritanceRelation(relation->firstClass(), relation->secondClass());
    }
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

bool ModelDocument::addBaseLink(ModelClass* base, ModelClass* derived, std::uint8_t flag, std::int32_t access,
                                const char* name, std::int32_t option)
{
    if (derived) {
        if (derived->findBaseRef(base))
            return false;
        derived->addBaseRef(base, flag, access, name, option);
    }
    if (base)
        base->addDerivedRef(derived, flag, access, name, option);
    appendRelation(new Relation(base, derived, RelationKind::inheritance, nullptr));
    markModified();
    return true;
}

void ModelDocument::removeBaseLink(ModelClass* base, ModelClass* derived, bool alsoRelation)
{
    if (derived && derived->findBaseRef(base)) {
        derived->baseRefs().deleteCurrent();
        derived->memberChanged(nullptr, false);
    }
    if (base && base->findDerivedRef(derived))
        base->derivedRefs().deleteCurrent();
    if (alsoRelation)
        removeInheritanceRelation(base, derived);
    viewNotice(base, derived);
}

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

}  // namespace modelyard
