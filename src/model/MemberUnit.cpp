/*
 * Lets a module treat a class member as one of its units by forwarding each request to the member,
 * whose owner class supplies the document and its view settings.
 */
#include "model/MemberUnit.h"

#include "model/DocumentBase.h"
#include "model/ClassMember.h"
#include "model/MemberTexts.h"
#include "model/ModelClass.h"

#include <memory>

namespace modelyard {

// The unit lies inside the member, so nothing of it may be used after this call.
void MemberUnit::remove()
{
    ModelClass* owner = member_->ownerClass();
    if (owner)
        owner->removeMember(member_);
    else
        delete member_;
}

DynString MemberUnit::label() const
{
    ModelClass* owner = member_->ownerClass();
    DocumentBase* document = owner ? owner->document() : nullptr;
    const ViewSettings settings = document ? document->viewSettings() : ViewSettings();
    std::unique_ptr<DynString> text(memberDisplayLabel(*member_, settings));
    // A notation without a label falls back to the plain name.
    return text ? *text : member_->nameRef();
}

bool MemberUnit::findReplace(FindDialog& dialog)
{
    return member_->findReplace(dialog);
}

void MemberUnit::openProperties(KitWindow* parent)
{
    member_->openEditor(parent);
}

}  // namespace modelyard
