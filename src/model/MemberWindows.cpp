#include "model/MemberWindows.h"

#include "model/ClassMember.h"

namespace modelyard {
namespace {

MemberWindowOpeners& openers()
{
    static MemberWindowOpeners installed;
    return installed;
}

}  // namespace

void setMemberWindowOpeners(const MemberWindowOpeners& installed)
{
    openers() = installed;
}

void openMemberDialog(ClassMember& member, KitWindow* parent)
{
    if (openers().dialog)
        openers().dialog(member, parent);
}

void ClassMember::openEditor(KitWindow* parent)
{
    if (openers().editor)
        openers().editor(*this, parent);
}

void ClassMember::closePropertyDialog()
{
    ObjectBase* dialog = propertyDialog_;
    propertyDialog_ = nullptr;
    delete dialog;
}

}  // namespace modelyard
