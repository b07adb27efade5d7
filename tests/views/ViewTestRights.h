#pragma once
// The edit rights of the view tests: a user of group "mine" logged in.

#include "app/Application.h"
#include "app/UserRecord.h"
#include "model/ModelClass.h"
#include "model/ModelRecords.h"

#include <utility>

namespace modelyard {

// A user of group "mine" logged in; classes owned by "high" may not be changed by
// him, classes owned by "mine" may.
class Rights {
public:
    Rights()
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
    ~Rights()
    {
        Application::instance().resetCurrentUser();
        Application::instance().groups().deleteAll();
    }
    Rights(const Rights&) = delete;
    Rights& operator=(const Rights&) = delete;

    static void own(ModelClass* modelClass, const char* groupName)
    {
        for (ItemListIter it(Application::instance().groups()); it.valid();) {
            auto* group = static_cast<UserGroup*>(it.advance());
            if (group->name.equals(DynString::fromChars(groupName)))
                modelClass->setOwnerGroup(*group);
        }
    }

private:
    UserRecord user_;
};

}  // namespace modelyard
