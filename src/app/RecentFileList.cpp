#include "app/RecentFileList.h"

#include "foundation/StringCatalog.h"
#include "kit/KitProfile.h"

#include <algorithm>

namespace modelyard {
namespace {

constexpr std::uint32_t textSection = 11054;
constexpr std::uint32_t textSizeKey = 11055;
constexpr std::uint32_t textCountKey = 11056;

KitString entryKey(std::int32_t position)
{
    KitString key = StringCatalog::kitText(textSection);
    key.append(KitString::fromNumber(position));
    return key;
}

}  // namespace

void RecentFileList::load(KitProfile& profile)
{
    profile.selectSection(StringCatalog::kitText(textSection));
    size_ = profile.readKey(StringCatalog::kitText(textSizeKey)).toInt32();
    if (size_ <= 0)
        size_ = defaultSize;
    std::int32_t count = profile.readKey(StringCatalog::kitText(textCountKey)).toInt32();
    for (std::int32_t i = 0; i < count; ++i)
        entries_.push_back(profile.readKey(entryKey(i)));
}

void RecentFileList::add(const KitString& path, KitProfile& profile)
{
    auto found = std::find(entries_.begin(), entries_.end(), path);
    if (found != entries_.end())
        entries_.erase(found);
    entries_.insert(entries_.begin(), path);
    KitString section = StringCatalog::kitText(textSection);
    profile.deleteSection(section);
    profile.selectSection(section);
    profile.writeKey(StringCatalog::kitText(textSizeKey), KitString::fromNumber(size_));
    std::int32_t count = std::min<std::int32_t>(static_cast<std::int32_t>(entries_.size()), size_);
    profile.writeKey(StringCatalog::kitText(textCountKey), KitString::fromNumber(count));
    for (std::int32_t i = 0; i < count; ++i)
        profile.writeKey(entryKey(i), entries_[static_cast<std::size_t>(i)]);
    entries_.clear();
    load(profile);
}

void RecentFileList::remove(const KitString& path)
{
    auto found = std::find(entries_.begin(), entries_.end(), path);
    if (found != entries_.end())
        entries_.erase(found);
}

const KitString* RecentFileList::entryForCommand(std::uint16_t commandId) const
{
    if (commandId < firstCommandId)
        return nullptr;
    std::size_t position = commandId - firstCommandId;
    if (position >= entries_.size() || position >= static_cast<std::size_t>(size_))
        return nullptr;
    return &entries_[position];
}

}  // namespace modelyard
