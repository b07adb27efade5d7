#pragma once
// The table of the target language's fixed words that generators and model texts ask for.

#include "foundation/DynString.h"
#include "foundation/ItemList.h"
#include "foundation/ObjectBase.h"

#include <cstdint>

namespace modelyard {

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
    // The entries that the model items read.
    static constexpr std::int32_t aliasWord = 1;
    static constexpr std::int32_t enumerationWord = 2;
    static constexpr std::int32_t abstractBody = 11;
    static constexpr std::int32_t returnTypeProbe = 15;
    static constexpr std::int32_t templateWord = 16;
    static constexpr std::int32_t operationQualifierC = 17;
    static constexpr std::int32_t operationSuffixB = 18;

    static NameTable& instance();

    // The entry's text; an index outside the table gives the empty text.
    DynString text(std::int32_t index) const;
    // The index of the first key name equal to the name; 0 when none is.
    static std::int32_t indexOf(const char* name);
    // The table owns it from now on.
    void addOverride(NameOverride* entry) { overrides_.append(entry); }
    void removeOverrides() { overrides_.deleteAll(); }

private:
    NameTable() = default;

    mutable ItemList overrides_;  // walking it moves its cursor
};

}  // namespace modelyard
