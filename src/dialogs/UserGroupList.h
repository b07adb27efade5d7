#pragma once
// What the dialogs and reports need of the users file: each group with its name and
// its level, and each user, in file order. The application installs its list when it is made; before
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

// A user as reports list it; the password is never handed out.
struct UserEntry {
    std::string name;
    std::string secondName;
    std::string groupName;
    bool administrator = false;
    // May manage users, may change the own password.
    bool flagB = false;
    bool flagC = false;
    bool disabled = false;
};

class UserGroupList {
public:
    virtual ~UserGroupList() = default;

    virtual std::vector<UserGroupEntry> groups() { return {}; }
    // The users of the users file, in file order.
    virtual std::vector<UserEntry> users() { return {}; }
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
