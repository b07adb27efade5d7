/*
 * Passes a member's change on: stampMemberChange runs touchOwnerModule first, then stamps the
 * member and flags its document, and a null owner, module or document is simply skipped.
 */
#include "dialogs/MemberWriteBack.h"

#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"

namespace modelyard {

void touchOwnerModule(ClassMember& member)
{
    if (ModelClass* owner = member.ownerClass())
        if (SourceModule* module = classModule(owner, true))
            module->touch(false);
}

void stampMemberChange(ClassMember& member)
{
    touchOwnerModule(member);
    member.touchModified();
    if (DocumentBase* document = member.document())
        document->setModified(true);
}

}  // namespace modelyard
