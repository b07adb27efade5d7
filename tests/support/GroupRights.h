#pragma once
// The edit rights of the tests: a user who may change the items of his group but
// not those of a higher one.

#include "app/Application.h"
#include "app/UserRecord.h"
#include "model/ModelItemBase.h"

#include <utility>

namespace modelyard {

// The user "user" of group "mine" (level 3) is logged in; items of group "high"
// (level 4) he may not change.
class GroupRights {
public:
    GroupRights()
    {
        for (auto [name, level] : {std::pair{"mine", 3}, {"high", 4}}) {
            auto* group = new UserGroup;
            group->name = DynString::fromChars(name);
            group->level = level;
            Application::instance().groups().append(group);
        }
        user_.shortName = DynString::fromChars("user");
        user_.groupName = DynString::fromChars("mine");
        user_.isAdministrator = 0;
        Application::instance().setCurrentUser(&user_);
    }
    ~GroupRights()
    {
        Application::instance().resetCurrentUser();
        Application::instance().groups().deleteAll();
    }
    GroupRights(const GroupRights&) = delete;
    GroupRights& operator=(const GroupRights&) = delete;

    static UserGroup& group(const char* name)
    {
        for (ItemListIter it(Application::instance().groups()); it.valid();) {
            auto* group = static_cast<UserGroup*>(it.advance());
            if (group->name.equals(DynString::fromChars(name)))
                return *group;
        }
        return *static_cast<UserGroup*>(Application::instance().groups().at(1));
    }
    static void own(ModelItemBase& item, const char* name) { item.setOwnerGroup(group(name).name); }

private:
    UserRecord user_;
};

}  // namespace modelyard
