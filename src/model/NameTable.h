#pragma once
// The table of the target language's fixed words that generators and model texts ask for.

#include "foundation/DynString.h"
#include "foundation/ItemList.h"
#include "foundation/ObjectBase.h"

#include <cstdint>
#include <string_view>

namespace modelyard {

class KitProfile;

// Replaces the default text of one entry of the name table.
class NameOverride : public ObjectBase {
public:
    NameOverride(const char* text, const char* note, std::int32_t entry)
        : text_(DynString::fromChars(text)), note_(DynString::fromChars(note)), entry_(entry)
    {
    }

    const DynString& text() const { return text_; }
    const DynString& note() const { return note_; }
    std::int32_t entry() const { return entry_; }

private:
    DynString text_;
    DynString note_;
    std::int32_t entry_;
};

// One table for the whole run: 19 entries with a key name and a default text each;
// the first override of an entry wins over its default.
class NameTable : public ObjectBase {
public:
    static constexpr std::int32_t entryCount = 19;
    // The entries that generators and model texts read; 0, 3, 4, 9 and 10 nobody reads.
    static constexpr std::int32_t aliasWord = 1;
    static constexpr std::int32_t enumerationWord = 2;
    static constexpr std::int32_t bodyOpen = 5;
    static constexpr std::int32_t bodyClose = 6;
    static constexpr std::int32_t membersOpen = 7;
    static constexpr std::int32_t membersClose = 8;
    static constexpr std::int32_t abstractBody = 11;
    static constexpr std::int32_t visibility1Section = 12;
    static constexpr std::int32_t visibility2Section = 13;
    static constexpr std::int32_t visibility0Section = 14;
    static constexpr std::int32_t returnTypeProbe = 15;
    static constexpr std::int32_t templateWord = 16;
    static constexpr std::int32_t operationQualifierC = 17;
    static constexpr std::int32_t operationSuffixB = 18;

    // The overrides in the second profile: the count under the count key, override i
    // (from 0) under the key prefix followed by i, as "text#note#key name"; an
    // override of entry 0 leaves out the second '#' and the key name.
    static constexpr std::uint32_t sectionId = 11175;
    static constexpr std::uint32_t countKeyId = 11077;
    static constexpr char entryKeyPrefix[] = "Override";

    static NameTable& instance();

    // The entry's text; an index outside the table gives the empty text.
    DynString text(std::int32_t index) const;
    // The same without a copy, valid while the overrides stay as they are.
    std::string_view view(std::int32_t index) const;
    // The index of the first key name equal to the name; 0 when none is.
    static std::int32_t indexOf(const char* name);
    // The table owns it from now on.
    void addOverride(NameOverride* entry);
    // Deletes every override; the table then counts as unchanged.
    void removeOverrides();
    std::int32_t overrideCount() const { return overrides_.count(); }
    // Position from 1, in the order the overrides were added.
    const NameOverride* overrideAt(std::int32_t position) const
    {
        return static_cast<const NameOverride*>(overrides_.at(position));
    }

    // Appends the profile's overrides. A value without '#' is skipped; after the
    // second '#' stands a key name, and a name that is no key gives entry 0.
    void load(KitProfile& profile);
    // Writes every override; keys of an earlier, longer list stay in the profile.
    void save(KitProfile& profile);
    // True when an override was added since the table was emptied or saved: a table
    // that holds only what was loaded has nothing to write back.
    bool isChanged() const { return changed_; }

private:
    NameTable() = default;
    // False when the list had no room: the override is deleted.
    bool appendOverride(NameOverride* entry);

    mutable ItemList overrides_;  // walking it moves its cursor
    bool changed_ = false;
};

}  // namespace modelyard
