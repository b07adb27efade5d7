#pragma once
// UserStore: the users file, which holds the application's groups and users.

#include <cstdint>

namespace modelyard {

class ItemList;
class KitFileEntry;

// What reading the users file found.
enum class UsersFileRead : std::uint8_t {
    // No file: the lists stay as they were, and the program has no users.
    missing,
    // The file is there but could not be opened: the lists stay as they were.
    unreadable,
    read,
    // The file ended early or lied about a length: the records read whole are kept,
    // the one under way is dropped.
    damaged,
};

// The file, little-endian, with no magic: an int16 group count and the groups, an
// int16 user count and the users (UserGroup::write, UserRecord::write).
class UserStore {
public:
    static constexpr const char* fileName = "users.dat";
    // The seed of the scramble that older users files hold, unless a setting says
    // otherwise.
    static constexpr std::uint32_t defaultScrambleSeed = 6549;
    // The counts are 16-bit.
    static constexpr std::int32_t maximumCount = 32767;

    // The users file in the program's data folder.
    static KitFileEntry path();

    // Appends the file's groups and users to the application's lists.
    static UsersFileRead load();
    // Writes the application's lists. A file that cannot be written is reported
    // in an error box that names it; the old file then stays as it was.
    static bool save();

    static UsersFileRead readFile(const KitFileEntry& file, ItemList& groups, ItemList& users);
    // Written beside the file and renamed into place; false (nothing changed) when
    // that fails or a list holds more than maximumCount records.
    static bool writeFile(const KitFileEntry& file, ItemList& groups, ItemList& users);

    static std::uint32_t scrambleSeed();
    static void setScrambleSeed(std::uint32_t seed);
};

}  // namespace modelyard
