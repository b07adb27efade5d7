#pragma once
// Who changes the model: the current user's short name, which the audit stamps take
// as creator and modifier, the current group's name, which a new item takes as its
// owner, and the user's right to change an item of a group. The application installs
// its logged-in user when it is made; before that (and in a program part run on its
// own) the plain user answers: no names, and every item may be changed.

#include "foundation/ServiceSlot.h"

namespace modelyard {

class ModelUser {
public:
    virtual ~ModelUser() = default;

    // None: no name.
    virtual const char* shortName() { return nullptr; }
    // None: no current group.
    virtual const char* groupName() { return nullptr; }
    // Whether the user may change an item owned by the named group.
    virtual bool mayChange(const char*) { return true; }
};

// The installed user, or the plain one.
inline ModelUser& modelUser()
{
    return ServiceSlot<ModelUser>::get();
}
// Installs a user (none restores the plain one); the caller keeps it alive.
inline void installModelUser(ModelUser* user)
{
    ServiceSlot<ModelUser>::install(user);
}

}  // namespace modelyard
