#pragma once
// The users and groups of the multi-user bookkeeping, as records of the users file.

#include "foundation/DynString.h"
#include "foundation/ObjectBase.h"

#include <cstdint>

namespace modelyard {

class UserGroup : public ObjectBase {
public:
    DynString name;
    // Higher means more rights; -999 to 999 when typed in the dialog.
    std::int32_t level = 0;
};

// Copied field by field: the dialogs keep a copy to restore on Cancel.
class UserRecord : public ObjectBase {
public:
    std::uint8_t isAdministrator = 1;
    // The password's salted hash; never the password itself.
    DynString password;
    std::uint8_t mayManageUsers = 0;
    // The login name, unique among users.
    DynString name;
    std::uint8_t isDisabled = 0;
    // Written into audit stamps as creator and modifier.
    DynString shortName;
    DynString groupName;
    std::uint8_t mayChangeOwnPassword = 1;
};

}  // namespace modelyard
