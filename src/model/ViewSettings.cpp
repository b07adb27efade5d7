/*
 * Decides which members a view shows and keeps the three view settings in a profile. showsMember
 * turns a visibility and a type code into one bit each and tests both against flags_. save and
 * load share the same three keys, and numbers pass through the profile as text.
 */
#include "model/ViewSettings.h"

#include "foundation/StringCatalog.h"
#include "kit/KitProfile.h"

namespace modelyard {
namespace {

constexpr std::uint32_t textNotationKey = 11154;
constexpr std::uint32_t textFlagsKey = 11155;
constexpr std::uint32_t textScopeKey = 11156;

std::int32_t readNumber(const KitProfile& profile, std::uint32_t keyId, std::int32_t current)
{
    return profile.readKey(StringCatalog::kitText(keyId), KitString::fromNumber(current)).toInt32();
}

// Any value other than 0, 1 and 2 shares the last bit, so a visibility has a bit in every case,
// unlike a type code.
std::int32_t visibilityBit(std::int32_t visibility)
{
    switch (visibility) {
    case 0:
        return 16;
    case 1:
        return 4;
    case 2:
        return 8;
    default:
        return 512;
    }
}

// Codes beyond the known ones have no bit: they always show.
std::int32_t typeCodeBit(std::int32_t code)
{
    switch (code) {
    case MemberTypeCode::operation:
        return 1;
    case MemberTypeCode::dataType:
    case MemberTypeCode::namedTypeEntry:
    case MemberTypeCode::nestedClass:
        return 64;
    case MemberTypeCode::sectionMarkerA:
    case MemberTypeCode::sectionMarkerB:
    case MemberTypeCode::directive:
    case MemberTypeCode::include:
    case MemberTypeCode::verbatim:
        return 256;
    case MemberTypeCode::comment:
        return 128;
    default:
        // Relies on nestedClass being the highest known code: a new code above it would get -1 and
        // escape the type filter.
        return code >= 0 && code <= MemberTypeCode::nestedClass ? 2 : -1;
    }
}

}  // namespace

bool ViewSettings::showsMember(std::int32_t visibility, std::int32_t typeCode) const
{
    if (isUnfiltered())
        return true;
    const std::int32_t codeBit = typeCodeBit(typeCode);
    // A code bit of -1 lifts only the type test; the visibility bit must still be set. An
    // operation with visibility 1 needs bits 4 and 1, so flags of 5 show it and flags of 4 hide
    // it.
    return (flags_ & visibilityBit(visibility)) != 0 && (codeBit < 0 || (flags_ & codeBit) != 0);
}

void ViewSettings::save(KitProfile& profile) const
{
    profile.writeKey(StringCatalog::kitText(textNotationKey), KitString::fromNumber(notation_));
    profile.writeKey(StringCatalog::kitText(textFlagsKey), KitString::fromNumber(flags_));
    profile.writeKey(StringCatalog::kitText(textScopeKey), KitString::fromNumber(scope_));
}

void ViewSettings::load(const KitProfile& profile)
{
    // The notation goes through its setter, while the other two values are stored just as read.
    setNotation(readNumber(profile, textNotationKey, notation_));
    flags_ = readNumber(profile, textFlagsKey, flags_);
    scope_ = readNumber(profile, textScopeKey, scope_);
}

}  // namespace modelyard
