/*
 * Loads the editor's base font, style table and background from a profile, writes them back, and
 * derives one ready font per style. Section names, key names and formats come from the string
 * catalogue by number. Reading a key depends on the section selected before it, so the loaders and
 * savers select their own section first. Style fonts are copies made by buildStyleFonts, which has
 * to run again after the base font or a style changes. Without a profile the defaults are used and
 * saving does nothing.
 */
#include "editor/EditorSettings.h"

#include "foundation/StringCatalog.h"
#include "kit/KitProfile.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// A key of 0 marks a style that is neither read nor written; for the others, defaultNumber goes
// into the text made when the profile has no value.
struct StyleKey {
    std::uint16_t key;
    std::uint8_t defaultNumber;
};

// Indexed by style number; 0 and 13 have no key.
constexpr StyleKey styleKeys[EditorSettings::styleCount] = {
    {0, 0},     {12028, 3}, {12070, 2}, {12071, 5}, {12041, 0}, {12029, 2}, {12030, 0}, {12031, 0},
    {12032, 0}, {12033, 0}, {12034, 0}, {12035, 0}, {12036, 0}, {0, 0},     {12038, 4},
};

KitString text(std::uint16_t id)
{
    return StringCatalog::kitText(id);
}

// The C run-time's reading of a decimal number: leading blanks, a sign, the
// digits; anything else ends it, and no digits read as 0.
long integerOf(std::string_view field)
{
    // strtol needs a terminated string, and a field cut from the middle of a value is not one.
    std::string copy(field);
    return std::strtol(copy.c_str(), nullptr, 10);
}

KitString flagText(std::uint8_t value)
{
    // Any nonzero value is stored as 1, so a flag of 4 comes back as 1 after saving and loading.
    return KitString(value ? "1" : "0");
}

}  // namespace

EditorSettings::EditorSettings(KitProfile* profile) : profile_(profile)
{
    loadBaseFont();
    loadStyles();
    loadBackground();
    // Last of the font steps, because it combines the base font with the styles loaded above.
    buildStyleFonts();
}

std::uint16_t EditorSettings::styleKey(int style)
{
    return style >= 0 && style < styleCount ? styleKeys[style].key : 0;
}

std::uint8_t EditorSettings::styleDefault(int style)
{
    return style >= 0 && style < styleCount ? styleKeys[style].defaultNumber : 0;
}

void EditorSettings::setBaseFont(const KitFont& font)
{
    // Stored in the profile at once, but the style fonts keep the old base until buildStyleFonts
    // is called.
    baseFont_ = font;
    saveBaseFont();
}

void EditorSettings::parseStyle(const KitString& value, StyleEntry& entry)
{
    KitString separatorText = text(fieldSeparator);
    std::string_view separators = separatorText.view();
    std::vector<std::string_view> fields;
    std::string_view rest = value.view();
    while (!rest.empty()) {
        // The separator text is used as a set of characters, and a run of them counts as one. If
        // it were a comma, "1,,0" would give the two fields 1 and 0, so an empty field does not
        // hold its place.
        std::size_t start = rest.find_first_not_of(separators);
        if (start == std::string_view::npos)
            break;
        rest.remove_prefix(start);
        std::size_t end = rest.find_first_of(separators);
        // For the last field end is npos; substr then takes all that is left, and the next line
        // empties rest to end the loop.
        fields.push_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    }
    // The order here must match the one styleText writes, or saved styles come back with their
    // flags exchanged.
    std::uint8_t* flags[] = {&entry.byteAttr, &entry.switchB, &entry.intAttrC, &entry.switchC, &entry.switchD};
    // Fields after the eighth are ignored, and a value with fewer leaves the remaining members of
    // the entry as they were.
    for (std::size_t field = 0; field < fields.size() && field < 8; ++field) {
        long number = integerOf(fields[field]);
        if (field < 5) {
            *flags[field] = number != 0;
        } else if (field < 7) {
            // Colours run from 0 to 16, where 0 means none chosen; 17 or -1 is stored as 0.
            auto colour = static_cast<std::int8_t>(number);
            (field == 5 ? entry.textColour : entry.backColour) =
                colour < 0 || colour > 16 ? 0 : static_cast<std::uint8_t>(colour);
        } else {
            entry.switchA = number != 0;
        }
    }
}

KitString EditorSettings::styleText(const StyleEntry& entry)
{
    KitString separator = text(fieldSeparator);
    // Writes eight fields in the order parseStyle reads them. Flags all clear except byteAttr,
    // with text colour 3 and back colour 16, give 1, 0, 0, 0, 0, 3, 16, 0 with the separator
    // between them.
    KitString value = flagText(entry.byteAttr);
    for (std::uint8_t flag : {entry.switchB, entry.intAttrC, entry.switchC, entry.switchD})
        value.append(separator).append(flagText(flag));
    value.append(separator).append(KitString::fromNumber(entry.textColour));
    value.append(separator).append(KitString::fromNumber(entry.backColour));
    value.append(separator).append(flagText(entry.switchA));
    return value;
}

void EditorSettings::loadStyles()
{
    // Passed as the default answer, so that an absent key can be told from one that is present
    // with some other text. Without a profile it stands for the value itself, which sends the
    // style down the same default path.
    KitString missing = text(missingMarker);
    if (profile_)
        profile_->selectSection(text(styleSection));
    // Styles without a key, 0 and 13, keep the entry they were constructed with.
    for (int style = 1; style < styleCount; ++style) {
        if (!styleKeys[style].key)
            continue;
        KitString key = text(styleKeys[style].key);
        KitString value = profile_ ? profile_->readKey(key, missing) : missing;
        if (value == missing) {
            KitString format = text(defaultStyleFormat);
            char made[128];
            // The catalogue's format has to take two ints in this order; text beyond 127
            // characters is cut off.
            std::snprintf(made, sizeof made, format.chars(), int(styleKeys[style].defaultNumber), 16);
            value = KitString(made);
            if (profile_)
                profile_->writeKey(key, value);
        }
        parseStyle(value, styles_[style]);
    }
}

void EditorSettings::saveStyles()
{
    if (!profile_)
        return;
    profile_->selectSection(text(styleSection));
    for (int style = 1; style < styleCount; ++style) {
        if (styleKeys[style].key)
            profile_->writeKey(text(styleKeys[style].key), styleText(styles_[style]));
    }
}

void EditorSettings::loadBaseFont()
{
    if (!profile_) {
        baseFont_ = KitFont();
        baseFont_.setFixedOption(true);
        return;
    }
    profile_->selectSection(text(fontSection));
    KitString name = profile_->readKey(text(fontNameKey));
    KitString height = profile_->readKey(text(fontHeightKey));
    KitString attrA = profile_->readKey(text(fontAttrAKey));
    KitString attrD = profile_->readKey(text(fontAttrDKey));
    KitString attrB = profile_->readKey(text(fontAttrBKey));

    KitFont font;
    font.setFixedOption(true);
    font.setIntAttrD(static_cast<std::int32_t>(integerOf(attrD.view())));
    font.setIntAttrA(static_cast<std::int32_t>(integerOf(attrA.view())));
    auto tenths = static_cast<std::uint32_t>(std::strtoul(height.chars(), nullptr, 10));
    // Heights are stored times ten. 120 gives 12, which reads back as 120 and passes the check
    // below; 125 also gives 12 but reads back as 120, so the font is refused.
    font.setSize(Size16(0, static_cast<std::int16_t>(tenths / 10)));
    font.setName(name);
    font.setIntAttrB(static_cast<std::int32_t>(integerOf(attrB.view())));

    // Only a font that reads back exactly as it was stored is taken.
    bool same = font.intAttrE() == 1 && KitString::fromNumber(font.intAttrD()) == attrD &&
                KitString::fromNumber(font.size().getHeight() * 10) == height &&
                KitString::fromNumber(font.intAttrA()) == attrA && KitString::fromNumber(font.intAttrB()) == attrB;
    // One mismatch drops the whole font. An empty number fails as well, since it is read as 0 and
    // turns back into "0".
    if (same) {
        baseFont_ = font;
    } else {
        baseFont_ = KitFont();
        baseFont_.setFixedOption(true);
    }
}

void EditorSettings::saveBaseFont()
{
    if (!profile_)
        return;
    profile_->selectSection(text(fontSection));
    profile_->writeKey(text(fontNameKey), baseFont_.name());
    // Times ten, as loadBaseFont divides by ten and compares the result with this text.
    profile_->writeKey(text(fontHeightKey), KitString::fromNumber(baseFont_.size().getHeight() * 10));
    profile_->writeKey(text(fontAttrAKey), KitString::fromNumber(baseFont_.intAttrA()));
    profile_->writeKey(text(fontAttrDKey), KitString::fromNumber(baseFont_.intAttrD()));
    profile_->writeKey(text(fontAttrBKey), KitString::fromNumber(baseFont_.intAttrB()));
}

void EditorSettings::loadBackground()
{
    // Kept as text, so that the default and a stored value go through the same conversion below.
    KitString value = KitString::fromNumber(defaultBackground);
    if (profile_) {
        profile_->selectSection(text(backgroundSection));
        value = profile_->readKey(text(backgroundKey), value);
    }
    background_ = KitBrush(KitColour(static_cast<std::int32_t>(integerOf(value.view()))));
}

void EditorSettings::saveBackground()
{
    if (!profile_)
        return;
    profile_->selectSection(text(backgroundSection));
    profile_->writeKey(text(backgroundKey), KitString::fromNumber(background_.colour().code()));
}

void EditorSettings::buildStyleFonts()
{
    for (int style = 0; style < styleCount; ++style) {
        const StyleEntry& entry = styles_[style];
        // Starting from the base font gives the styles its name and size; the entry then sets the
        // switches.
        KitFont font = baseFont_;
        font.setByteAttr(entry.byteAttr);
        font.setSwitchA(entry.switchA != 0);
        font.setSwitchB(entry.switchB != 0);
        font.setIntAttrC(entry.intAttrC != 0);
        font.setSwitchC(entry.switchC != 0);
        font.setSwitchD(entry.switchD != 0);
        // Entry colours are one above the colour code, which leaves 0 free to mean the base font's
        // own colour: 1 gives code 0 and 16 gives code 15.
        if (entry.textColour)
            font.setColour(KitColour(entry.textColour - 1));
        if (entry.backColour)
            font.setFillColour(KitColour(entry.backColour - 1));
        styleFonts_[style] = font;
    }
}

void EditorSettings::reload()
{
    // Font and styles come before the fonts built from them. The background keeps its value, and
    // open views are not told; EditorManager::applySettingsToAll does that.
    loadBaseFont();
    loadStyles();
    buildStyleFonts();
}

}  // namespace modelyard
