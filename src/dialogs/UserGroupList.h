#pragma once
// What the dialogs need of the users file's groups: each group with its name and its
// level, in file order. The application installs its list when it is made; before
// that the plain list holds no group.

#include "foundation/ServiceSlot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace modelyard {

class UserGroup;

struct UserGroupEntry {
    // The group itself, to give to the model items; the application owns it.
    UserGroup* group = nullptr;
    std::string name;
    std::int32_t level = 0;
};

class UserGroupList {
public:
    virtual ~UserGroupList() = default;

    virtual std::vector<UserGroupEntry> groups() { return {}; }
};

// The installed list, or the plain one.
inline UserGroupList& userGroupList()
{
    return ServiceSlot<UserGroupList>::get();
}
// Installs a list (none restores the plain one); the caller keeps it alive.
inline void installUserGroupList(UserGroupList* list)
{
    ServiceSlot<UserGroupList>::install(list);
}

}  // namespace modelyard
