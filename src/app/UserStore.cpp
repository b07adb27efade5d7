/*
 * Keeps two lists of groups and users in step with a file that other program instances write too.
 * Reading appends the file's records to the lists, and remember() then stamps each record with a
 * mark and keeps a copy of it. Writing reads the file again, merges it with the lists by means of
 * those marks and copies, refills the lists and replaces the file. Marks, copies and generation
 * belong together, so they are renewed in one place, after a read and after a write that
 * succeeded.
 */
#include "app/UserStore.h"

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/UserRecord.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "foundation/ItemList.h"
#include "foundation/TextFormat.h"
#include "kit/KitApplication.h"
#include "kit/KitFileEntry.h"
#include "kit/KitFileLock.h"
#include "kit/KitFileReplacer.h"
#include "platform/TemporaryFile.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <memory>
#include <string>

namespace modelyard {
namespace {

// "The users file %s could not be written ..."
constexpr std::uint32_t textUsersFileNotWritten = 1665;

// One setting for the whole process, not one for each store. It has to be set before a file with
// scrambled passwords is read, since those are hashed during the read.
std::uint32_t scrambleSeedSetting = UserStore::defaultScrambleSeed;

// Reads up to count records of one kind; a record the file ends in is dropped.
template <class Record>
bool readRecords(FileStream& stream, ItemList& list)
{
    std::int32_t count = 0;
    binReadInt16(stream, count);
    if (count < 0)
        return false;
    for (std::int32_t i = 0; i < count && !stream.failed(); ++i) {
        auto record = std::make_unique<Record>();
        record->read(stream);
        if (stream.failed() || !list.append(record.get()))
            return false;
        // Released only once the list has accepted the record; until then a failed read or append
        // frees it here.
        record.release();
    }
    // Also catches a count that could not be read, in which case the loop never ran.
    return !stream.failed();
}

template <class Record>
void writeRecords(FileStream& stream, ItemList& list)
{
    // The count goes out as 16 bits, so writeFile checks it against maximumCount before coming
    // here.
    binWriteInt16(stream, list.count());
    for (ItemListIter it(list); it.valid();)
        static_cast<Record*>(it.advance())->write(stream);
}

// The whole content of a file that was just written, or false.
bool readBack(const std::string& path, std::string& bytes)
{
    FileStream stream;
    if (!stream.open(path.c_str(), FileAccess::read))
        return false;
    bytes.resize(static_cast<std::size_t>(stream.length()));
    return stream.read(bytes.data(), bytes.size()) == 0;
}

// The records go through the file field forms into a private temporary file, whose
// bytes then replace the users file in one step.
bool writeThroughReplacer(const KitFileEntry& file, ItemList& groups, ItemList& users)
{
    std::optional<TemporaryFile> scratch = TemporaryFile::create("users");
    if (!scratch)
        return false;
    FileStream stream;
    if (!stream.open(scratch->path().c_str(), FileAccess::write))
        return false;
    writeRecords<UserGroup>(stream, groups);
    writeRecords<UserRecord>(stream, users);
    // The file must be closed before readBack opens it, and a failed close ends the attempt before
    // the users file is touched.
    if (!stream.close())
        return false;
    std::string bytes;
    if (!readBack(scratch->path(), bytes))
        return false;
    // The file holds the password hashes: only its owner may read it.
    KitFileReplacer replacer(file, KitFileAccess::ownerOnly);
    return replacer.write(bytes) && replacer.commit();
}

// Marks are unique over every store of the process, so no record is taken for one
// of another reading.
std::uint64_t nextGeneration()
{
    // The first generation handed out is 1, so the mark 0 of a newly made record never matches a
    // reading.
    static std::uint64_t generation = 0;
    return ++generation;
}

std::uint64_t markOf(std::uint64_t generation, std::size_t position)
{
    // The low 16 bits hold the position plus one, the bits above them the generation: generation 3
    // and position 4 give 0x30005. The position must stay below 65535, or it would spill into the
    // generation.
    return (generation << 16) | (position + 1);
}

// Empties the list but keeps its records alive. Until refill puts them back, the merge is
// responsible for each of them: it has to place, drop or delete it.
std::vector<ObjectBase*> takeAll(ItemList& list)
{
    std::vector<ObjectBase*> items;
    for (ItemListIter it(list); it.valid();)
        items.push_back(it.advance());
    list.detachAll();
    return items;
}

// The three-way merge of one kind of record (see UserStore). Ours are the list's
// records, remembered those as last read, theirs the file's now (owned here until
// placed). Our records that the result leaves out are handed to dropped.
template <class Record>
std::vector<Record*> mergeRecords(const std::vector<ObjectBase*>& ours, const std::vector<Record>& remembered,
                                  std::uint64_t generation, const std::vector<ObjectBase*>& theirsIn,
                                  std::vector<ObjectBase*>& dropped)
{
    std::vector<Record*> theirs;
    for (ObjectBase* item : theirsIn)
        theirs.push_back(static_cast<Record*>(item));
    // The result in the file's order: each slot holds the record that will stand there, or null
    // where this instance deleted it.
    std::vector<Record*> slots = theirs;
    std::vector<bool> taken(theirs.size(), false);
    std::vector<Record*> appended;
    // Finds the first unclaimed file record of that name, or returns theirs.size(). Each is
    // claimed once, so duplicate names pair off in order. The taken test must come first, because
    // replace may already have deleted a claimed record.
    auto claim = [&](const DynString& name) -> std::size_t {
        for (std::size_t j = 0; j < theirs.size(); ++j)
            if (!taken[j] && theirs[j]->name.equals(name)) {
                taken[j] = true;
                return j;
            }
        return theirs.size();
    };
    auto replace = [&](std::size_t j, Record* record) {
        delete slots[j];
        slots[j] = record;
    };
    std::vector<Record*> fromRead(remembered.size(), nullptr);
    std::vector<Record*> made;
    for (ObjectBase* item : ours) {
        auto* record = static_cast<Record*>(item);
        std::size_t position = static_cast<std::size_t>(record->storeMark & 0xFFFF);
        // A record counts as read only with a mark of this generation, in range and not yet seen.
        // A copied record carries the same mark as its source; the first one met keeps the place
        // and the other is treated as newly made.
        if (record->storeMark >> 16 == generation && position >= 1 && position <= remembered.size() &&
            !fromRead[position - 1])
            fromRead[position - 1] = record;
        else
            made.push_back(record);
    }
    // Example: A, B and C were read, A was deleted and B changed here, while the file now holds A,
    // B and D. A's slot becomes null, B's takes our record, C is dropped as deleted elsewhere, and
    // D stays, which leaves B and D.
    for (std::size_t i = 0; i < remembered.size(); ++i) {
        Record* mine = fromRead[i];
        // Looked up by the name as read, so a record renamed here still replaces its old entry
        // instead of standing beside it.
        const std::size_t j = claim(remembered[i].name);
        const bool inFile = j < theirs.size();
        if (!mine) {
            if (inFile)
                replace(j, nullptr);
        } else if (!mine->sameFields(remembered[i])) {
            // A change made here wins over a change made elsewhere, and it brings the record back
            // when another instance deleted it.
            if (inFile)
                replace(j, mine);
            else
                appended.push_back(mine);
        } else if (inFile) {
            // Unchanged here: the file's version, in the object others point at.
            const std::uint64_t mark = mine->storeMark;
            *mine = *theirs[j];
            // The assignment overwrote the mark too. It is put back because a later merge still
            // needs it if this write fails. The copy has to be made before replace deletes
            // theirs[j].
            mine->storeMark = mark;
            replace(j, mine);
        } else {
            dropped.push_back(mine);
        }
    }
    // Comes after the remembered records, so a new record can only claim a file record that none
    // of them matched, such as one of the same name that another instance added.
    for (Record* record : made) {
        const std::size_t j = claim(record->name);
        if (j < theirs.size())
            replace(j, record);
        else
            appended.push_back(record);
    }
    std::vector<Record*> result;
    std::copy_if(slots.begin(), slots.end(), std::back_inserter(result), [](Record* r) { return r != nullptr; });
    result.insert(result.end(), appended.begin(), appended.end());
    return result;
}

template <class Record>
void refill(ItemList& list, const std::vector<Record*>& records)
{
    for (Record* record : records)
        list.append(record);
}

}  // namespace

UserStore::UserStore(ItemList& groups, ItemList& users) : groups_(groups), users_(users) {}

// Defined here because destroying the vectors needs the complete record types, which the header
// only declares.
UserStore::~UserStore() = default;

UserStore& UserStore::application()
{
    Application& application = Application::instance();
    static UserStore store(application.groups(), application.users());
    return store;
}

// Call it only when the lists are to count as read. The position in each mark must equal the index
// of the copy, as mergeRecords finds one through the other; earlier marks stop matching.
void UserStore::remember()
{
    generation_ = nextGeneration();
    readGroups_.clear();
    readUsers_.clear();
    std::size_t position = 0;
    for (ItemListIter it(groups_); it.valid(); ++position) {
        auto* group = static_cast<UserGroup*>(it.advance());
        group->storeMark = markOf(generation_, position);
        readGroups_.push_back(*group);
    }
    position = 0;
    for (ItemListIter it(users_); it.valid(); ++position) {
        auto* user = static_cast<UserRecord*>(it.advance());
        user->storeMark = markOf(generation_, position);
        readUsers_.push_back(*user);
    }
}

UsersFileRead UserStore::read(const KitFileEntry& file)
{
    UsersFileRead result = readFile(file, groups_, users_);
    remember();
    return result;
}

bool UserStore::write(const KitFileEntry& file)
{
    if (groups_.count() > maximumCount || users_.count() > maximumCount)
        return false;
    // Held until the function returns, so that reading, merging and replacing are one step for
    // other instances that take the lock. Without it, a write between our read and our commit
    // would be lost.
    KitFileLock lock(file.nativePath());
    ItemList theirGroups;
    ItemList theirUsers;
    // Returns before takeAll empties the lists, so they are unchanged after this failure.
    if (readFile(file, theirGroups, theirUsers) == UsersFileRead::unreadable)
        return false;
    std::vector<ObjectBase*> dropped;
    std::vector<UserGroup*> groups = mergeRecords<UserGroup>(takeAll(groups_), readGroups_, generation_,
                                                             takeAll(theirGroups), dropped);
    std::vector<UserRecord*> users = mergeRecords<UserRecord>(takeAll(users_), readUsers_, generation_,
                                                              takeAll(theirUsers), dropped);
    refill(groups_, groups);
    refill(users_, users);
    for (ObjectBase* record : dropped)
        retired_.emplace_back(record);
    // On failure the lists keep the merged records, but marks and copies still describe the
    // previous reading, and the next write compares against that.
    if (!writeFile(file, groups_, users_))
        return false;
    remember();
    return true;
}

KitFileEntry UserStore::path()
{
    return KitApplication::instance()->dataFile(fileName);
}

UsersFileRead UserStore::load()
{
    return application().read(path());
}

bool UserStore::save()
{
    Application& application = Application::instance();
    KitFileEntry file = path();
    // The qualified name is needed because the local variable hides the function.
    if (UserStore::application().write(file))
        return true;
    DynString text = formatCatalogText(textUsersFileNotWritten, {file.text().chars()});
    ErrorBox box(application.mainWindow(), MessageBoxStyle::ok, text.toKitString());
    box.execute();
    return false;
}

UsersFileRead UserStore::readFile(const KitFileEntry& file, ItemList& groups, ItemList& users)
{
    FileStream stream;
    // A failed open does not tell an absent file from a blocked one, so the file's existence
    // decides.
    if (!stream.open(file.text().chars(), FileAccess::read, FileSharing::denyWrite))
        return file.exists() ? UsersFileRead::unreadable : UsersFileRead::missing;
    // The users follow the groups directly, so after a group that failed to read there is no known
    // place to go on from, and the users are not tried.
    bool whole = readRecords<UserGroup>(stream, groups) && readRecords<UserRecord>(stream, users);
    return whole ? UsersFileRead::read : UsersFileRead::damaged;
}

bool UserStore::writeFile(const KitFileEntry& file, ItemList& groups, ItemList& users)
{
    // Checked again although write() has done so: the merge may have made the lists longer, and
    // this function can be called by itself.
    if (groups.count() > maximumCount || users.count() > maximumCount)
        return false;
    return writeThroughReplacer(file, groups, users);
}

std::uint32_t UserStore::scrambleSeed()
{
    return scrambleSeedSetting;
}

void UserStore::setScrambleSeed(std::uint32_t seed)
{
    scrambleSeedSetting = seed;
}

}  // namespace modelyard
