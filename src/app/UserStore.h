#pragma once
// UserStore: the users file, which holds the application's groups and users.

#include <cstdint>
#include <memory>
#include <vector>

namespace modelyard {

class ItemList;
class KitFileEntry;
class ObjectBase;
class UserGroup;
class UserRecord;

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
//
// Everyone who works on the same models shares the file, and several program
// instances may have it open. A store remembers the records as it last read or
// wrote them; writing takes an advisory lock (KitFileLock), reads the file as it is
// by then and merges into it what this instance changed since: records it deleted
// go, records it changed or made replace the file's record of the same name (or are
// appended), and every other record is the file's, so another instance's new,
// changed and deleted records are kept. The result is written and becomes the
// lists' content; records this instance keeps pointers to stay the same objects.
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

    // A store over two lists, which it does not own.
    UserStore(ItemList& groups, ItemList& users);
    ~UserStore();
    UserStore(const UserStore&) = delete;
    UserStore& operator=(const UserStore&) = delete;

    // Appends the file's records to the lists and remembers them as read.
    UsersFileRead read(const KitFileEntry& file);
    // Merges and writes as above; false, with the file as it was, when the file is
    // there but cannot be read, or cannot be written.
    bool write(const KitFileEntry& file);

    // The store over the application's lists.
    static UserStore& application();
    // Reads the users file into the application's lists.
    static UsersFileRead load();
    // Writes the application's lists, merged. A file that cannot be written is
    // reported in an error box that names it; the old file then stays as it was.
    static bool save();

    static UsersFileRead readFile(const KitFileEntry& file, ItemList& groups, ItemList& users);
    // Written beside the file and renamed into place; false (nothing changed) when
    // that fails or a list holds more than maximumCount records.
    static bool writeFile(const KitFileEntry& file, ItemList& groups, ItemList& users);

    static std::uint32_t scrambleSeed();
    static void setScrambleSeed(std::uint32_t seed);

private:
    void remember();

    ItemList& groups_;
    ItemList& users_;
    // The records as last read or written, in file order.
    std::vector<UserGroup> readGroups_;
    std::vector<UserRecord> readUsers_;
    // The generation of the marks the lists' records carry.
    std::uint64_t generation_ = 0;
    // Records another instance deleted: kept alive, as the current user or a
    // dialog may still point at them.
    std::vector<std::unique_ptr<ObjectBase>> retired_;
};

}  // namespace modelyard
