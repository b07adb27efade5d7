#pragma once
// KitFont: the window library's font value and its record in a profile.

#include "kit/KitColour.h"
#include "kit/KitString.h"
#include "kit/Rect16.h"

#include <cstdint>

namespace modelyard {

class KitProfile;

// A face name, a cell size in the device's logical units, the drawing
// attributes (weight, slant, orientation, text colour and the fill behind the
// text) and seven further attributes that the Kit keeps as opaque numbers.
// Copies are independent.
//
// An empty name, and a face the machine does not have, is realised as
// DejaVu Sans, which the Kit loads from its file so that text metrics are the
// same on every machine. A height of 0 is the default height. The width is
// kept but not used in drawing: faces keep their own proportions.
class KitFont {
public:
    static constexpr const char* defaultFace = "DejaVu Sans";
    static constexpr const char* defaultFixedFace = "DejaVu Sans Mono";
    // In pixels.
    static constexpr std::int16_t defaultHeight = 12;
    // Weight codes; 0 means the face's normal weight.
    static constexpr std::uint8_t weightLight = 1;
    static constexpr std::uint8_t weightNormal = 2;
    static constexpr std::uint8_t weightBold = 3;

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
    std::int32_t intAttrD() const { return intAttrD_; }
    std::uint8_t byteAttrB() const { return byteAttrB_; }
    std::uint8_t byteAttrC() const { return byteAttrC_; }

    void setName(const KitString& name) { name_ = name; }
    void setSize(Size16 size) { size_ = size; }
    void setIntAttrA(std::int32_t value) { intAttrA_ = value; }
    void setIntAttrB(std::int32_t value) { intAttrB_ = value; }
    void setIntAttrC(std::int32_t value) { intAttrC_ = value; }
    void setByteAttr(std::uint8_t value) { byteAttr_ = value; }
    void setIntAttrD(std::int32_t value) { intAttrD_ = value; }
    void setByteAttrB(std::uint8_t value) { byteAttrB_ = value; }
    void setByteAttrC(std::uint8_t value) { byteAttrC_ = value; }

    std::uint8_t weight() const { return weight_; }
    void setWeight(std::uint8_t weight) { weight_ = weight; }
    bool isItalic() const { return italic_; }
    void setItalic(bool italic) { italic_ = italic; }
    // Tenths of a degree, counter-clockwise: 900 writes upwards.
    std::int16_t orientation() const { return orientation_; }
    void setOrientation(std::int16_t tenths) { orientation_ = tenths; }
    KitColour colour() const { return colour_; }
    void setColour(KitColour colour) { colour_ = colour; }
    // The fill behind the text, unless the font is transparent.
    KitColour fillColour() const { return fillColour_; }
    void setFillColour(KitColour colour) { fillColour_ = colour; }
    bool isTransparent() const { return transparent_; }
    void setTransparent(bool transparent) { transparent_ = transparent; }

    // The editor's attributes. Switch A underlines, B slants (the italic
    // attribute), C strikes out and D makes the weight bold (off: the face's
    // normal weight). The fixed option asks for a face whose characters are
    // all one width: with it, an empty name is realised as DejaVu Sans Mono.
    // intAttrD (above) is an opaque number; intAttrE is 1 when the font names its face
    // and 0 for the default font.
    bool isUnderlined() const { return underline_; }
    void setSwitchA(bool on) { underline_ = on; }
    void setSwitchB(bool on) { italic_ = on; }
    bool isStruckOut() const { return strikeOut_; }
    void setSwitchC(bool on) { strikeOut_ = on; }
    void setSwitchD(bool on) { weight_ = on ? weightBold : 0; }
    bool hasFixedOption() const { return fixedOption_; }
    void setFixedOption(bool on) { fixedOption_ = on; }
    std::int32_t intAttrE() const { return name_.isEmpty() ? 0 : 1; }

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
    std::int32_t intAttrD_ = 0;
    std::uint8_t byteAttrB_ = 0;
    std::uint8_t byteAttrC_ = 0;
    std::uint8_t weight_ = 0;
    bool italic_ = false;
    std::int16_t orientation_ = 0;
    KitColour colour_;
    KitColour fillColour_ = KitColour(15);
    bool transparent_ = false;
    bool underline_ = false;
    bool strikeOut_ = false;
    bool fixedOption_ = false;
};

}  // namespace modelyard
