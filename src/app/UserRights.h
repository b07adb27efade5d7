#pragma once
// What the current user may do in the user administration, and the short names made from names.

#include "kit/KitString.h"

#include <cstdint>

namespace modelyard {

class UserRecord;

enum class AdminMode : std::uint8_t { groups = 0, users = 1 };
enum class AdminAction : std::uint8_t { create, edit, remove };

// The rights table of the administration dialog. In users mode an administrator
// may do everything; a user manager may create users and edit any record but an
// administrator's (the rights that an administrator holds are no one else's to
// change); anyone else may edit only the own record, and that only when it may
// change its own password. Only administrators delete, and work on groups. The
// target is the record to edit or delete, none for create.
bool mayAdminister(const UserRecord& current, AdminMode mode, AdminAction action, const UserRecord* target);

// Only an administrator sets or clears the administrator and user-manager rights.
bool mayGrantRights(const UserRecord& current);
// The user dialog's name, short name, group and rights: not for a non-administrator
// on the own record, who changes only the password there.
bool mayEditAccount(const UserRecord& current, const UserRecord& target);

// A record as the current user creates it: an administrator's new record starts
// as an administrator, anyone else's as a plain user.
void applyNewUserDefaults(const UserRecord& current, UserRecord& record);

// The first character of each of the first three words; words are separated by blanks.
KitString makeInitials(const KitString& text);

}  // namespace modelyard
