#pragma once
// The users and groups of the multi-user bookkeeping, as records of the users file.

#include "foundation/DynString.h"
#include "foundation/ObjectBase.h"

#include <cstdint>

namespace modelyard {

class FileStream;

class UserGroup : public ObjectBase {
public:
    DynString name;
    // Higher means more rights; -999 to 999 when typed in the dialog.
    std::int32_t level = 0;
    // Which record of the users file as its store last read it this one is; 0 for
    // a record made since (UserStore).
    std::uint64_t storeMark = 0;

    // The fields the file holds are the same.
    bool sameFields(const UserGroup& other) const;

    // True when some user of the application's list names this group.
    bool isInUse() const;

    // Name (string), level (int16).
    void read(FileStream& stream);
    void write(FileStream& stream) const;
};

// Copied field by field: the dialogs keep a copy to restore on Cancel.
class UserRecord : public ObjectBase {
public:
    std::uint8_t isAdministrator = 1;
    // Empty (the empty password), or the password's salted hash; never the
    // password itself.
    DynString password;
    std::uint8_t mayManageUsers = 0;
    // The login name, unique among users.
    DynString name;
    std::uint8_t isDisabled = 0;
    // Written into audit stamps as creator and modifier.
    DynString shortName;
    DynString groupName;
    std::uint8_t mayChangeOwnPassword = 1;
    // As UserGroup::storeMark.
    std::uint64_t storeMark = 0;

    bool sameFields(const UserRecord& other) const;

    // Stores the password's hash with a fresh salt; false when no hash could be
    // made, and then no password matches until one is set.
    bool setPassword(const char* clearText);
    bool passwordEquals(const char* clearText) const;

    // Name, short name, password, group name (strings), then the four flags as
    // int16 words: administrator, manages users, changes own password, disabled.
    // A scrambled password of an older file is hashed as it is read; the scramble's
    // seed is UserStore's setting.
    void read(FileStream& stream);
    void write(FileStream& stream) const;
};

}  // namespace modelyard
