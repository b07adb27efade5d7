/*
 * Forwards the opening of member windows to the item windows and closes those the member or its
 * relation holds.
 */
#include "model/MemberWindows.h"

#include "model/ClassMember.h"
#include "model/ItemWindows.h"
#include "model/Relation.h"

namespace modelyard {

void openMemberDialog(ClassMember& member, KitWindow* parent)
{
    itemWindows().openMemberDialog(member, parent);
}

void ClassMember::openEditor(KitWindow* parent)
{
    itemWindows().openMemberEditor(*this, parent);
}

void ClassMember::closePropertyDialog()
{
    ObjectBase* dialog = propertyDialog_;
    // Cleared first, so the member holds no pointer to a dialog being destroyed.
    propertyDialog_ = nullptr;
    delete dialog;
}

void ClassMember::closeRelationDialog()
{
    if (relation_)
        relation_->closeEditor();
}

}  // namespace modelyard
