/*
 * Decides whether a class member shows under the view's filter. The member's visibility and its
 * type code each map to a bit of the settings' flags, and both bits must be set; a type code
 * without a bit leaves the decision to the visibility alone.
 */
#include "document/ViewSettings.h"

namespace modelyard {
namespace {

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
        return code >= 0 && code <= MemberTypeCode::nestedClass ? 2 : -1;
    }
}

}  // namespace

bool ViewSettings::showsMember(std::int32_t visibility, std::int32_t typeCode) const
{
    if (isUnfiltered())
        return true;
    const std::int32_t codeBit = typeCodeBit(typeCode);
    // An operation of visibility 1 needs bits 4 and 1: flags of 5 show it, flags of 4 hide it.
    return (flags_ & visibilityBit(visibility)) != 0 && (codeBit < 0 || (flags_ & codeBit) != 0);
}

}  // namespace modelyard
