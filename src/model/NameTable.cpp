/*
 * Answers lookups of fixed generator words by index, from a constant table of defaults that a list
 * of owned overrides can shadow. A lookup walks the overrides first and falls back on the default.
 * Load and save carry the overrides through one section of a profile, and the changed flag tells
 * whether additions still need writing. Loading appends, so a caller that wants only the profile's
 * overrides empties the table first.
 */
#include "model/NameTable.h"

#include "foundation/StringCatalog.h"
#include "kit/KitProfile.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace modelyard {
namespace {

// The default texts are read for nearly every member a generator writes: their
// lengths are known without a scan.
struct TableEntry {
    const char* key;
    std::string_view defaultText;
};

// Entries 0, 3, 4, 9 and 10 are read by no generator.
constexpr TableEntry entries[NameTable::entryCount] = {
    {"unused0", ""},
    {"aliasWord", "typedef"},
    {"enumWord", "enum"},
    {"unused3", ""},
    {"unused4", ""},
    {"bodyOpen", "{"},
    {"bodyClose", "}"},
    {"membersOpen", "Members:"},
    {"membersClose", ""},
    {"unused9", ""},
    {"unused10", ""},
    {"abstractBody", "abstract"},
    {"publicSection", "public"},
    {"protectedSection", "protected"},
    {"privateSection", "private"},
    {"returnTypeProbe", "friend"},
    {"templateWord", "template"},
    {"operationQualifier", "inline"},
    {"operationSuffix", "const"},
};

constexpr char valueSeparator = '#';

KitString entryKey(std::int32_t i)
{
    return kitConcat(KitString(NameTable::entryKeyPrefix), KitString::fromNumber(i));
}

}  // namespace

NameTable& NameTable::instance()
{
    static NameTable table;
    return table;
}

DynString NameTable::text(std::int32_t index) const
{
    const std::string_view text = view(index);
    return DynString::fromBytes(text.data(), static_cast<std::uint32_t>(text.size()));
}

std::string_view NameTable::view(std::int32_t index) const
{
    if (index < 0 || index >= entryCount)
        return {};
    // Walking from the front lets the earliest override of an entry win; a later one for the same
    // entry stays in the list and is saved, but is not seen here.
    for (ItemListIter it(overrides_); it.valid();) {
        auto* entry = static_cast<NameOverride*>(it.advance());
        if (entry->entry() == index)
            return entry->text().chars();
    }
    return entries[index].defaultText;
}

std::int32_t NameTable::indexOf(const char* name)
{
    // A null name compares as the empty text, which equals no key, so it ends at 0 like an unknown
    // name.
    for (std::int32_t i = 0; i < entryCount; ++i) {
        if (std::strcmp(entries[i].key, name ? name : "") == 0)
            return i;
    }
    return 0;
}

void NameTable::addOverride(NameOverride* entry)
{
    if (appendOverride(entry))
        changed_ = true;
}

bool NameTable::appendOverride(NameOverride* entry)
{
    if (overrides_.append(entry))
        return true;
    // The caller gave up the entry with the call, so a refused one is freed here and must not be
    // used after addOverride returns.
    delete entry;
    return false;
}

void NameTable::removeOverrides()
{
    overrides_.deleteAll();
    changed_ = false;
}

void NameTable::load(KitProfile& profile)
{
    profile.selectSection(StringCatalog::kitText(sectionId));
    // A count beyond the keys that the section holds cannot name overrides.
    const std::int32_t count =
        std::clamp<std::int32_t>(profile.readKey(StringCatalog::kitText(countKeyId)).toInt32(), 0, profile.keyCount());
    for (std::int32_t i = 0; i < count; ++i) {
        const KitString value = profile.readKey(entryKey(i));
        const std::uint16_t first = value.find(valueSeparator);
        if (first == KitString::npos)
            continue;
        // In word#note#enumWord the separators sit at 4 and 9, so the text is word, the note takes
        // 9 - 4 - 1 = 4 characters, and the key from position 10 gives entry 2.
        const std::uint16_t second = value.find(valueSeparator, static_cast<std::uint16_t>(first + 1));
        const KitString text = value.substring(0, first);
        const KitString note = value.substring(
            first + 1, second == KitString::npos ? KitString::npos : static_cast<std::uint16_t>(second - first - 1));
        const std::int32_t entry = second == KitString::npos ? 0 : indexOf(value.substring(second + 1).chars());
        // appendOverride leaves changed_ alone, where addOverride would mark overrides just read
        // as needing a save.
        appendOverride(new NameOverride(text.chars(), note.chars(), entry));
    }
}

void NameTable::save(KitProfile& profile)
{
    profile.selectSection(StringCatalog::kitText(sectionId));
    profile.writeKey(StringCatalog::kitText(countKeyId), KitString::fromNumber(overrides_.count()));
    std::int32_t i = 0;
    for (ItemListIter it(overrides_); it.valid();) {
        auto* entry = static_cast<NameOverride*>(it.advance());
        KitString value = entry->text().toKitString();
        value.append(valueSeparator).append(entry->note().toKitString());
        // An index outside the table has no key name and comes back as entry 0.
        if (entry->entry() > 0 && entry->entry() < entryCount)
            value.append(valueSeparator).append(entries[entry->entry()].key);
        // Numbering from 0 in list order lets load rebuild the same order, which decides between
        // two overrides of one entry.
        profile.writeKey(entryKey(i++), value);
    }
    changed_ = false;
}

}  // namespace modelyard
