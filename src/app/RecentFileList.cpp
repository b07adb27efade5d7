/*
 * Keeps the list in memory and its profile section in step. An add changes the list, notes the
 * change and writes the section, and a write ends by loading the section again. A removal changes
 * only memory and the notes. When the profile merges with the file on disk, the noted changes are
 * replayed over the file's list and then forgotten.
 */
#include "app/RecentFileList.h"

#include "foundation/StringCatalog.h"
#include "kit/KitProfile.h"

#include <algorithm>

namespace modelyard {
namespace {

constexpr std::uint32_t textSection = 11054;
constexpr std::uint32_t textSizeKey = 11055;
constexpr std::uint32_t textCountKey = 11056;


void erase(std::vector<KitString>& paths, const KitString& path)
{
    std::erase(paths, path);
}

// Puts the path at the head, taking it out from further down.
void moveToHead(std::vector<KitString>& paths, const KitString& path)
{
    erase(paths, path);
    paths.insert(paths.begin(), path);
}

}  // namespace

const RecentFileList::Keys& RecentFileList::keys()
{
    if (keys_.section.isEmpty())
        keys_ = Keys{StringCatalog::kitText(textSection), StringCatalog::kitText(textSizeKey),
                     StringCatalog::kitText(textCountKey)};
    return keys_;
}

KitString RecentFileList::entryKey(std::int32_t position)
{
    KitString key = keys().section;
    key.append(KitString::fromNumber(position));
    return key;
}

void RecentFileList::load(KitProfile& profile)
{
    profile.selectSection(keys().section);
    size_ = profile.readKey(keys().size).toInt32();
    if (size_ <= 0)
        size_ = defaultSize;
    std::int32_t count = profile.readKey(keys().count).toInt32();
    // Appends without clearing first and without a limit from size_; write empties the list before
    // it calls this.
    for (std::int32_t i = 0; i < count; ++i)
        entries_.push_back(profile.readKey(entryKey(i)));
}

void RecentFileList::attach(KitProfile& profile)
{
    profile.setListMerge(keys().section,
                         [this](KitProfile& merged, KitProfile& onDisk) { merge(merged, onDisk); });
}

void RecentFileList::merge(KitProfile& profile, KitProfile& onDisk)
{
    RecentFileList theirs;
    // Names already read are handed over, so that load finds them without the catalogue.
    theirs.keys_ = keys_;
    theirs.load(onDisk);
    for (const KitString& path : removed_)
        erase(theirs.entries_, path);
    // Replayed oldest first, so the newest add ends at the head: adds A then B over a file list C,
    // A give B, A, C.
    for (const KitString& path : added_)
        moveToHead(theirs.entries_, path);
    entries_ = std::move(theirs.entries_);
    added_.clear();
    removed_.clear();
    write(profile);
}

void RecentFileList::add(const KitString& path, KitProfile& profile)
{
    moveToHead(entries_, path);
    // A path stands in at most one of the two notes, so a merge cannot both take it out and put it
    // in.
    erase(removed_, path);
    erase(added_, path);
    added_.push_back(path);
    write(profile);
}

void RecentFileList::write(KitProfile& profile)
{
    // Removes the entry keys of a longer earlier list, which the loop below would not overwrite.
    profile.deleteSection(keys().section);
    profile.selectSection(keys().section);
    profile.writeKey(keys().size, KitString::fromNumber(size_));
    std::int32_t count = std::min<std::int32_t>(static_cast<std::int32_t>(entries_.size()), size_);
    profile.writeKey(keys().count, KitString::fromNumber(count));
    for (std::int32_t i = 0; i < count; ++i)
        profile.writeKey(entryKey(i), entries_[static_cast<std::size_t>(i)]);
    // Reading back cuts the list: of five entries with size 4 only four were stored, and the fifth
    // leaves memory too.
    entries_.clear();
    load(profile);
}

void RecentFileList::remove(const KitString& path)
{
    auto found = std::find(entries_.begin(), entries_.end(), path);
    if (found == entries_.end())
        return;
    entries_.erase(found);
    erase(added_, path);
    removed_.push_back(path);
}

const KitString* RecentFileList::entryForCommand(std::uint16_t commandId) const
{
    if (commandId < firstCommandId)
        return nullptr;
    std::size_t position = commandId - firstCommandId;
    // Command 8502 gives position 2. The second test matters after a load alone, which can leave
    // more entries than the size.
    if (position >= entries_.size() || position >= static_cast<std::size_t>(size_))
        return nullptr;
    return &entries_[position];
}

}  // namespace modelyard
