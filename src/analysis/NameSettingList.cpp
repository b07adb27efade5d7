/*
 * Keeps one ordered list of named integer flags for the whole program and moves it between memory
 * and a profile section. Loading takes the stored entries first and the built-in defaults
 * afterwards, so a stored value wins over a default of the same name. An add that really appends
 * marks the list as changed, and saving writes nothing without that mark. The free functions at
 * the end forward to the one shared list.
 */
#include "analysis/NameSettingList.h"

#include "foundation/StringCatalog.h"
#include "kit/KitProfile.h"

#include <algorithm>

namespace modelyard {
namespace {

struct DefaultSetting {
    std::uint32_t nameId;
    std::int32_t value;
};

constexpr DefaultSetting defaults[] = {
    {1555, 0}, {1553, 0}, {1557, 0}, {11079, 0}, {11080, 0}, {1550, 0}, {2084, 0}, {2085, 0},
    {1548, 1}, {1559, 1}, {1560, 1}, {1561, 1}, {1563, 1}, {1564, 1}, {1566, 1}, {1567, 1}, {1568, 1},
};

KitString entryKey(std::int32_t i)
{
    return kitConcat(StringCatalog::kitText(NameSettingList::entryKeyPrefixId), KitString::fromNumber(i));
}

}  // namespace

NameSettingList& NameSettingList::global()
{
    static NameSettingList list;
    return list;
}

void NameSettingList::load(KitProfile& profile)
{
    profile.selectSection(StringCatalog::kitText(sectionId));
    // A count beyond the keys that the section holds cannot name entries.
    std::int32_t count = std::clamp<std::int32_t>(
        profile.readKey(StringCatalog::kitText(countKeyId)).toInt32(), 0, profile.keyCount());
    for (std::int32_t i = 1; i <= count; ++i) {
        KitString value = profile.readKey(entryKey(i));
        std::uint16_t comma = value.find(',');
        // An entry without a comma or with an empty name is skipped; "x,1" yields the name x and
        // the value 1.
        if (comma == KitString::npos || comma == 0)
            continue;
        add(value.substring(0, comma), value.substring(comma + 1).toInt32());
    }
    // Reset before the defaults go in: entries just read need no writing back, while a default
    // that the profile lacked sets the flag again and gets saved.
    changed_ = false;
    for (const DefaultSetting& setting : defaults)
        add(StringCatalog::kitText(setting.nameId), setting.value);
}

void NameSettingList::save(KitProfile& profile)
{
    if (!changed_)
        return;
    profile.selectSection(StringCatalog::kitText(sectionId));
    profile.writeKey(StringCatalog::kitText(countKeyId), KitString::fromNumber(count()));
    std::int32_t i = 0;
    for (ItemListIter it(entries_); it.valid();) {
        auto* setting = static_cast<NameSetting*>(it.advance());
        KitString value = kitConcat(setting->name, ",");
        value.append(KitString::fromNumber(setting->value));
        // The increment comes first, so keys start at 1 as load expects.
        profile.writeKey(entryKey(++i), value);
    }
    changed_ = false;
}

NameSetting* NameSettingList::find(const KitString& name)
{
    for (ItemListIter it(entries_); it.valid();) {
        auto* setting = static_cast<NameSetting*>(it.advance());
        if (setting->name == name)
            return setting;
    }
    return nullptr;
}

void NameSettingList::add(const KitString& name, std::int32_t value)
{
    // The first value of a name stays; adding it again neither changes the value nor marks the
    // list.
    if (find(name))
        return;
    auto* setting = new NameSetting(name, value);
    // An entry that the list did not take is still owned here and has to be deleted.
    if (!entries_.append(setting)) {
        delete setting;
        return;
    }
    changed_ = true;
}

void NameSettingList::clear()
{
    entries_.deleteAll();
    // A save right after clearing therefore writes nothing, and the profile keeps its entries.
    changed_ = false;
}

void loadNameSettings(KitProfile& profile)
{
    NameSettingList::global().load(profile);
}

void saveNameSettings(KitProfile& profile)
{
    NameSettingList::global().save(profile);
}

NameSetting* findNameSetting(const KitString& name)
{
    return NameSettingList::global().find(name);
}

void addNameSetting(const KitString& name, std::int32_t value)
{
    NameSettingList::global().add(name, value);
}

}  // namespace modelyard
