/*
 * Keeps flags and string lists as plain text in a profile; the list functions change which section
 * is selected, while the flag functions use the current one.
 */
#include "ui/ProfileHelpers.h"

#include "kit/KitProfile.h"

#include <algorithm>
#include <string>

namespace modelyard {

void writeProfileFlag(const KitString& key, KitProfile& profile, bool flag)
{
    profile.writeKey(key, KitString(flag ? "1" : "0"));
}

bool readProfileFlag(const KitProfile& profile, const KitString& key, bool defaultFlag)
{
    KitString value = profile.readKey(key);
    // An empty value counts as missing.
    return value.isEmpty() ? defaultFlag : value.toInt32() != 0;
}

void writeProfileStringList(KitProfile& profile, const KitString& section, const std::vector<KitString>& list)
{
    // Without this, a shorter list would leave the old higher-numbered entries behind.
    profile.deleteSection(section);
    if (list.empty())
        return;
    profile.selectSection(section);
    for (std::size_t i = 0; i < list.size(); ++i)
        profile.writeKey(KitString(std::to_string(i).c_str()), list[i]);
}

std::vector<KitString> readProfileStringList(KitProfile& profile, const KitString& section)
{
    std::vector<KitString> list;
    profile.selectSection(section);
    for (std::uint16_t i = 0; i < profile.keyCount(); ++i) {
        KitString value = profile.valueAt(i);
        // Keeps the first occurrence, so a, b, a reads back as a, b.
        if (std::find(list.begin(), list.end(), value) == list.end())
            list.push_back(value);
    }
    return list;
}

}  // namespace modelyard
