/*
 * Saves a font to a profile and loads it back, one key per value, each key being the caller's
 * prefix followed by a resource string. Reader and writer build their keys from the same ids, so a
 * change to one must be made in the other. Weight, slant, colours and the other attributes without
 * a key id are not stored, and a read leaves them as they were.
 */
#include "kit/KitFont.h"

#include "kit/KitProfile.h"
#include "kit/KitResourceModule.h"

namespace modelyard {
namespace {

KitString keyOf(const KitString& prefix, std::uint16_t keyId)
{
    return kitConcat(prefix, kitResourceString(ResId(keyId)));
}

std::int32_t readNumber(const KitProfile& profile, const KitString& prefix, std::uint16_t keyId)
{
    return profile.readKey(keyOf(prefix, keyId)).toInt32();
}

std::int16_t readNumber16(const KitProfile& profile, const KitString& prefix, std::uint16_t keyId)
{
    return static_cast<std::int16_t>(readNumber(profile, prefix, keyId));
}

void writeNumber(KitProfile& profile, const KitString& prefix, std::uint16_t keyId, std::int32_t value)
{
    profile.writeKey(keyOf(prefix, keyId), KitString::fromNumber(value));
}

}  // namespace

bool KitFont::readProfileRecord(const KitProfile& profile, const KitString& prefix)
{
    KitString name = profile.readKey(keyOf(prefix, nameKeyId));
    // Checked before the first assignment, so a refused record changes nothing. A font with an
    // empty name can be written, but its record is refused here.
    if (name.isEmpty())
        return false;
    name_ = name;
    intAttrA_ = readNumber(profile, prefix, intAttrAKeyId);
    size_ = Size16(readNumber16(profile, prefix, widthKeyId), readNumber16(profile, prefix, heightKeyId));
    intAttrB_ = readNumber(profile, prefix, intAttrBKeyId);
    intAttrC_ = readNumber(profile, prefix, intAttrCKeyId);
    // Keeps the low 8 bits: a stored 256 becomes 0.
    byteAttr_ = static_cast<std::uint8_t>(readNumber(profile, prefix, byteAttrKeyId));
    return true;
}

void KitFont::writeProfileRecord(KitProfile& profile, const KitString& prefix) const
{
    profile.writeKey(keyOf(prefix, nameKeyId), name_);
    writeNumber(profile, prefix, intAttrAKeyId, intAttrA_);
    writeNumber(profile, prefix, widthKeyId, size_.getWidth());
    writeNumber(profile, prefix, heightKeyId, size_.getHeight());
    writeNumber(profile, prefix, intAttrBKeyId, intAttrB_);
    writeNumber(profile, prefix, intAttrCKeyId, intAttrC_);
    writeNumber(profile, prefix, byteAttrKeyId, byteAttr_);
}

}  // namespace modelyard
