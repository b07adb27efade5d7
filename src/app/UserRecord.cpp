/*
 * Holds the field comparison, password handling and file form of users and groups. read() and
 * write() of a type must keep the same field order, since the fields are read back purely by
 * position. A user's password is kept as a hash: setPassword() produces it, passwordEquals() tests
 * against it, and read() converts a stored value that is not yet one.
 */
#include "app/UserRecord.h"

#include "app/Application.h"
#include "app/PasswordHash.h"
#include "app/UserStore.h"
#include "foundation/BinaryIo.h"
#include "foundation/ItemList.h"

#include <vector>

namespace modelyard {

// Compares group names, as a user record holds its group's name and no pointer to it.
bool UserGroup::isInUse() const
{
    for (ItemListIter it(Application::instance().users()); it.valid();) {
        if (static_cast<UserRecord*>(it.advance())->groupName.equals(name))
            return true;
    }
    return false;
}

bool UserGroup::sameFields(const UserGroup& other) const
{
    return name.equals(other.name) && level == other.level;
}

void UserGroup::read(FileStream& stream)
{
    binReadString(stream, name);
    binReadInt16(stream, level);
}

void UserGroup::write(FileStream& stream) const
{
    binWriteString(stream, name);
    binWriteInt16(stream, level);
}

bool UserRecord::sameFields(const UserRecord& other) const
{
    return name.equals(other.name) && shortName.equals(other.shortName) && password.equals(other.password) &&
           groupName.equals(other.groupName) && isAdministrator == other.isAdministrator &&
           mayManageUsers == other.mayManageUsers && mayChangeOwnPassword == other.mayChangeOwnPassword &&
           isDisabled == other.isDisabled;
}

bool UserRecord::setPassword(const char* clearText)
{
    return hashPassword(clearText, password);
}

// Without a stored password, null and empty text both match and anything else fails.
bool UserRecord::passwordEquals(const char* clearText) const
{
    // The empty password needs no hash: there is nothing to hide.
    if (password.length() == 0)
        return !clearText || !*clearText;
    return passwordMatchesHash(clearText, password);
}

void UserRecord::read(FileStream& stream)
{
    binReadString(stream, name);
    binReadString(stream, shortName);
    binReadString(stream, password);
    // An empty password stays empty. Any other value that is not a hash is unscrambled in a copy
    // and hashed, so the next write() stores the hash.
    if (password.length() != 0 && !isPasswordHash(password)) {
        // One extra byte takes the terminator: a password of 5 characters needs 6.
        std::vector<char> clear(password.chars(), password.chars() + password.length() + 1);
        wipeText(password.chars(), password.length());
        unscramblePassword(clear.data(), UserStore::scrambleSeed());
        setPassword(clear.data());
        // Clears the readable copy before the vector releases its memory.
        wipeText(clear.data(), clear.size());
    }
    binReadString(stream, groupName);
    binReadBool16(stream, isAdministrator);
    binReadBool16(stream, mayManageUsers);
    binReadBool16(stream, mayChangeOwnPassword);
    binReadBool16(stream, isDisabled);
}

void UserRecord::write(FileStream& stream) const
{
    binWriteString(stream, name);
    binWriteString(stream, shortName);
    binWriteString(stream, password);
    binWriteString(stream, groupName);
    binWriteBool16(stream, isAdministrator);
    binWriteBool16(stream, mayManageUsers);
    binWriteBool16(stream, mayChangeOwnPassword);
    binWriteBool16(stream, isDisabled);
}

}  // namespace modelyard
