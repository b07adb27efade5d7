#pragma once
// KitFont: the window library's font value and its record in a profile.

#include "kit/KitString.h"
#include "kit/Rect16.h"

#include <cstdint>

namespace modelyard {

class KitProfile;

// A face name, a cell size and four further attributes that the Kit keeps as
// opaque numbers for the drawing layer. Copies are independent.
class KitFont {
public:
    // Strings whose texts are the record's keys, after the caller's prefix.
    static constexpr std::uint16_t nameKeyId = 11036;
    static constexpr std::uint16_t intAttrAKeyId = 11037;
    static constexpr std::uint16_t widthKeyId = 11038;
    static constexpr std::uint16_t heightKeyId = 11039;
    static constexpr std::uint16_t intAttrBKeyId = 11040;
    static constexpr std::uint16_t intAttrCKeyId = 11041;
    static constexpr std::uint16_t byteAttrKeyId = 11042;

    KitFont() = default;
    KitFont(const KitString& name, Size16 size) : name_(name), size_(size) {}

    const KitString& name() const { return name_; }
    Size16 size() const { return size_; }
    std::int32_t intAttrA() const { return intAttrA_; }
    std::int32_t intAttrB() const { return intAttrB_; }
    std::int32_t intAttrC() const { return intAttrC_; }
    std::uint8_t byteAttr() const { return byteAttr_; }

    void setName(const KitString& name) { name_ = name; }
    void setSize(Size16 size) { size_ = size; }
    void setIntAttrA(std::int32_t value) { intAttrA_ = value; }
    void setIntAttrB(std::int32_t value) { intAttrB_ = value; }
    void setIntAttrC(std::int32_t value) { intAttrC_ = value; }
    void setByteAttr(std::uint8_t value) { byteAttr_ = value; }

    // Reads the record under the prefix in the profile's selected section.
    // When the stored name is empty nothing is set and the result is false.
    bool readProfileRecord(const KitProfile& profile, const KitString& prefix);
    // Writes all seven keys, numbers in decimal, into the selected section.
    void writeProfileRecord(KitProfile& profile, const KitString& prefix) const;

    friend bool operator==(const KitFont&, const KitFont&) = default;

private:
    KitString name_;
    Size16 size_;
    std::int32_t intAttrA_ = 0;
    std::int32_t intAttrB_ = 0;
    std::int32_t intAttrC_ = 0;
    std::uint8_t byteAttr_ = 0;
};

}  // namespace modelyard
