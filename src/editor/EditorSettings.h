#pragma once
// EditorSettings: the editor's base font, its styles per token kind with their
// fonts, and the background of the editor windows, kept in the program profile.

#include "kit/KitFont.h"
#include "kit/KitPen.h"

#include <array>
#include <cstdint>

namespace modelyard {

class KitProfile;

// One style of the table: how the runs of one token kind are drawn.
struct StyleEntry {
    std::uint8_t byteAttr = 0;      // the font's byteAttr
    std::uint8_t switchB = 0;       // slanted
    std::uint8_t intAttrC = 0;      // the font's intAttrC
    std::uint8_t switchC = 0;       // struck out
    std::uint8_t switchD = 0;       // bold
    std::uint8_t textColour = 0;    // 0 the base font's, n colour code n - 1
    std::uint8_t backColour = 0;    // 0 the base font's, n colour code n - 1
    std::uint8_t switchA = 0;       // underlined
    friend bool operator==(const StyleEntry&, const StyleEntry&) = default;
};

// Built on the program profile; reads (and completes) what it holds. Without a
// profile the settings are the defaults and nothing is stored. Style number k
// is the lexer's token kind k (1 to 14); 0 and 13 have no key.
class EditorSettings {
public:
    static constexpr int styleCount = 15;
    static constexpr std::uint16_t styleSection = 12026;
    static constexpr std::uint16_t fieldSeparator = 12021;
    static constexpr std::uint16_t missingMarker = 12039;
    static constexpr std::uint16_t defaultStyleFormat = 12072;
    static constexpr std::uint16_t fontSection = 12040;
    static constexpr std::uint16_t fontNameKey = 12041;
    static constexpr std::uint16_t fontHeightKey = 12042;
    static constexpr std::uint16_t fontAttrAKey = 12043;
    static constexpr std::uint16_t fontAttrDKey = 12044;
    static constexpr std::uint16_t fontAttrBKey = 12073;
    static constexpr std::uint16_t backgroundSection = 269;
    static constexpr std::uint16_t backgroundKey = 270;
    static constexpr std::int32_t defaultBackground = 15;

    using StyleTable = std::array<StyleEntry, styleCount>;
    using StyleFonts = std::array<KitFont, styleCount>;

    explicit EditorSettings(KitProfile* profile);
    EditorSettings(const EditorSettings&) = delete;
    EditorSettings& operator=(const EditorSettings&) = delete;

    // The key of a style (string id), or 0 for a style without one, and the
    // default number the key gets when missing.
    static std::uint16_t styleKey(int style);
    static std::uint8_t styleDefault(int style);

    StyleTable& styles() { return styles_; }
    const StyleTable& styles() const { return styles_; }
    StyleFonts& styleFonts() { return styleFonts_; }
    const StyleFonts& styleFonts() const { return styleFonts_; }
    KitFont baseFont() const { return baseFont_; }
    KitBrush background() const { return background_; }
    KitProfile* profile() const { return profile_; }

    // Saves the font; the style fonts stay until buildStyleFonts().
    void setBaseFont(const KitFont& font);
    void setBackground(const KitBrush& brush) { background_ = brush; }

    void loadStyles();
    void saveStyles();
    void loadBaseFont();
    void saveBaseFont();
    void loadBackground();
    void saveBackground();
    void buildStyleFonts();
    // Base font and styles again from the profile (not the background).
    void reload();

    // A style value as the profile holds it, and its reading into an entry:
    // fields at runs of separators; the fields that are there set their bytes.
    static KitString styleText(const StyleEntry& entry);
    static void parseStyle(const KitString& value, StyleEntry& entry);

private:
    StyleTable styles_{};
    KitProfile* profile_;
    StyleFonts styleFonts_;
    KitFont baseFont_;
    KitBrush background_;
};

}  // namespace modelyard
