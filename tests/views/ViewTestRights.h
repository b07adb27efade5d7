#pragma once
// The edit rights of the view tests: a user of group "mine" logged in; classes owned
// by "high" he may not change, classes owned by "mine" he may.

#include "model/ModelClass.h"
#include "support/GroupRights.h"

namespace modelyard {

class Rights : public GroupRights {
public:
    static void own(ModelClass* modelClass, const char* groupName) { GroupRights::own(*modelClass, groupName); }
};

}  // namespace modelyard
