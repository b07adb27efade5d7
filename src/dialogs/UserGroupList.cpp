/*
 * Keeps the one shared slot, built on first use, through which the user group list is installed
 * and read.
 */
#include "dialogs/UserGroupList.h"

#include "foundation/ServiceSlot.h"

namespace modelyard {
namespace {

ServiceSlot<UserGroupList>& slot()
{
    static ServiceSlot<UserGroupList> service;
    return service;
}

}  // namespace

UserGroupList& userGroupList()
{
    return slot().get();
}

void installUserGroupList(UserGroupList* list)
{
    slot().install(list);
}

}  // namespace modelyard
