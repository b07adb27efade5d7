#pragma once
// NameSettingList: the program-wide named flags kept in the second profile.

#include "foundation/ItemList.h"
#include "kit/KitString.h"

#include <cstdint>

namespace modelyard {

class KitProfile;

class NameSetting : public ObjectBase {
public:
    NameSetting(const KitString& settingName, std::int32_t settingValue) : name(settingName), value(settingValue) {}

    KitString name;
    std::int32_t value;
};

// Entries in the order they were added, unique by name. The list is written back
// only when an entry was added since it was loaded or saved.
class NameSettingList {
public:
    // The profile section and keys: the count under the count key, entry i (from
    // 1) under the entry prefix followed by i, as "name,value".
    static constexpr std::uint32_t sectionId = 11076;
    static constexpr std::uint32_t countKeyId = 11077;
    static constexpr std::uint32_t entryKeyPrefixId = 11078;

    // The program's one list.
    static NameSettingList& global();

    // Reads the entries from the profile, then adds the defaults that are missing.
    void load(KitProfile& profile);
    // Writes the entries when the list changed.
    void save(KitProfile& profile);

    NameSetting* find(const KitString& name);
    // Adds an entry unless one of that name exists.
    void add(const KitString& name, std::int32_t value);

    std::int32_t count() const { return entries_.count(); }
    NameSetting* at(std::int32_t position) { return static_cast<NameSetting*>(entries_.at(position)); }
    bool isChanged() const { return changed_; }
    // Deletes every entry; the list then counts as unchanged.
    void clear();

private:
    ItemList entries_;
    bool changed_ = false;
};

// The application's start-up and shut-down calls on the global list.
void loadNameSettings(KitProfile& profile);
void saveNameSettings(KitProfile& profile);
NameSetting* findNameSetting(const KitString& name);
void addNameSetting(const KitString& name, std::int32_t value);

}  // namespace modelyard
