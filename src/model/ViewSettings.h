#pragma once
// The member filter and label settings of a document's class views.

#include "model/MemberTypeCode.h"

#include <cstdint>

namespace modelyard {

class KitProfile;

// Which members a class view lists, in which notation and order. The flag word has
// one bit per visibility and per kind of member; bit 32 switches the filter on.
class ViewSettings {
public:
    static constexpr std::int32_t defaultFlags = 32735;
    static constexpr std::int32_t filterBit = 32;
    // Class views list the members of the base classes too.
    static constexpr std::int32_t inheritedBit = 1024;

    explicit ViewSettings(std::uint8_t value = 0) : value_(value) {}

    std::int32_t flags() const { return flags_; }
    void setFlags(std::int32_t flags) { flags_ = flags; }
    // Member labels: 0 words, 1 marked, 2 declarations. Any other number (a damaged
    // file or profile) is taken as the default notation.
    static constexpr std::int32_t defaultNotation = 1;
    std::int32_t notation() const { return notation_; }
    void setNotation(std::int32_t notation) { notation_ = notation >= 0 && notation <= 2 ? notation : defaultNotation; }
    // The sort order of the members.
    MemberSortOrder sortOrder() const { return MemberSortOrder(scope_); }
    std::int32_t scope() const { return scope_; }
    void setScope(std::int32_t scope) { scope_ = scope; }
    void setValue(std::uint8_t value) { value_ = value; }
    bool hasValue() const { return value_ != 0; }

    bool isUnfiltered() const { return (flags_ & filterBit) == 0 || value_ == 0; }
    // The filter goes on while the value is set, unless overridden; otherwise off.
    void setFilter(bool override) { flags_ = value_ != 0 && !override ? flags_ | filterBit : flags_ & ~filterBit; }
    // Whether the bits of the visibility and of the stored type code are both set; every
    // member passes while the filter is off.
    bool showsMember(std::int32_t visibility, std::int32_t typeCode) const;
    bool showsInherited() const { return (flags_ & inheritedBit) != 0; }

    // Notation, flags and scope as keys of the profile's selected section; a key
    // that is missing keeps its value.
    void save(KitProfile& profile) const;
    void load(const KitProfile& profile);

private:
    std::int32_t flags_ = defaultFlags;
    std::int32_t notation_ = defaultNotation;
    std::int32_t scope_ = 0;
    std::uint8_t value_;
};

}  // namespace modelyard
