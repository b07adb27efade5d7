// The modules that the units of model items need: what their declarations name.
#include "foundation/ItemList.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/ClassUnit.h"
#include "model/CodeItemUnits.h"
#include "model/DataTypeItem.h"
#include "model/DocumentBase.h"
#include "model/MemberTypeCode.h"
#include "model/MemberUnit.h"
#include "model/ModelClass.h"
#include "model/ModuleDependencies.h"
#include "model/TypedefItem.h"

namespace modelyard {
namespace {

// Null is let through, so callers can pass a base's target or a member's class without testing it
// first.
void addClassModule(ModuleDependencies& modules, ModelClass* modelClass)
{
    if (modelClass)
        modules.add(classModule(modelClass, true));
}

// A data type of a member is declared with that member's outermost class.
void addDataTypeModule(ModuleDependencies& modules, DataTypeItem* dataType)
{
    if (!dataType)
        return;
    if (ClassMember* owner = dataType->ownerMember())
        addClassModule(modules, owner->ownerClass());
    else
        modules.add(dataType->module());
}

// Adds the module behind the member's type, then the one behind its multiplicity. The two steps
// are independent, so one member can bring in both, one or neither.
void addMemberTypeModules(ModuleDependencies& modules, ClassMember& member, DocumentBase& document)
{
    switch (member.effectiveTypeCode()) {
    case MemberTypeCode::classReference:
        addClassModule(modules, member.referencedClass());
        break;
    case MemberTypeCode::classType:
        // A class reference counts in every document, a class type only in one with this option
        // set.
        if (document.genOptionB())
            addClassModule(modules, member.referencedClass());
        break;
    case MemberTypeCode::namedType:
        addDataTypeModule(modules, document.findTypeByName(member.namedTypeText().chars()));
        break;
    default:
        break;
    }
    // The multiplicity text is looked up as a typedef name. This runs for every type code, also
    // for those the switch passes over.
    if (TypedefItem* typedefItem = document.findTypedef(member.multiplicity(false).chars())) {
        if (typedefItem->secondFlag())
            modules.add(typedefItem->module());
    }
}

}  // namespace

void ClassUnit::collectDependencies(ModuleDependencies& modules) const
{
    DocumentBase* document = class_->document();
    for (ItemListIter it(class_->baseRefs()); it.valid();)
        addClassModule(modules, static_cast<BaseClassRef*>(it.advance())->targetClass());
    // Base classes come before this test because they need no document. The members do: their type
    // names and typedefs are looked up in it.
    if (!document)
        return;
    for (ItemListIter it(class_->members()); it.valid();)
        addMemberTypeModules(modules, *static_cast<ClassMember*>(it.advance()), *document);
}

// The owner's module is added in every case. The partner's module is a second need, and it has
// several conditions, each of which alone ends the work early.
void MemberUnit::collectDependencies(ModuleDependencies& modules) const
{
    addClassModule(modules, member_->ownerClass());
    DocumentBase* document = member_->document();
    const std::int32_t code = member_->effectiveTypeCode();
    if (!document || !document->isFlavourB() ||
        (code != MemberTypeCode::classType && code != MemberTypeCode::classReference))
        return;
    ClassMember* partner = member_->partnerMember();
    // Both ends must be without an array multiplicity. If the member is single but its partner is
    // an array, only the owner's module is added.
    if (partner && !member_->hasArrayMultiplicity() && !partner->hasArrayMultiplicity())
        addClassModule(modules, partner->ownerClass());
}

void CodeItemDeclarationUnit::collectDependencies(ModuleDependencies& modules) const
{
    addClassModule(modules, item_->ownerClass());
}

void CodeItemDefinitionUnit::collectDependencies(ModuleDependencies& modules) const
{
    addClassModule(modules, item_->ownerClass());
}

}  // namespace modelyard
