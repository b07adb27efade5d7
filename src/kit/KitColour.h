#pragma once
// The window library's colour: a named-colour code, or three components.

#include <cstdint>

namespace modelyard {

// Codes 0 to 28 name the library's colours, whose shades the drawing layer
// chooses; code 29 carries three components (0 to 255; the drawing layer
// clamps other values).
class KitColour {
public:
    // The sixteen plain colours, then the colours of window parts.
    enum Code : std::int32_t {
        black = 0, darkBlue = 1, darkGreen = 2, darkCyan = 3, darkRed = 4, darkMagenta = 5, brown = 6, grey = 7,
        lightGrey = 8, lightBlue = 9, lightGreen = 10, lightCyan = 11, lightRed = 12,
        lightMagenta = 13, yellow = 14, white = 15,
        menuBar = 16, menuBarText = 17, popupMenu = 18, popupMenuText = 19, windowText = 20,
        window = 21, highlight = 22, highlightText = 23, faceText = 24, face = 25,
        faceLight = 26, faceShadow = 27, scrollBar = 28,
    };
    static constexpr std::int32_t componentsCode = 29;

    constexpr KitColour() = default;
    constexpr explicit KitColour(std::int32_t code) : code_(code) {}
    static constexpr KitColour fromComponents(std::int16_t red, std::int16_t green, std::int16_t blue)
    {
        KitColour colour(componentsCode);
        colour.red_ = red;
        colour.green_ = green;
        colour.blue_ = blue;
        return colour;
    }

    constexpr std::int32_t code() const { return code_; }
    constexpr std::int16_t red() const { return red_; }
    constexpr std::int16_t green() const { return green_; }
    constexpr std::int16_t blue() const { return blue_; }

    friend constexpr bool operator==(const KitColour&, const KitColour&) = default;

private:
    std::int32_t code_ = 0;
    std::int16_t red_ = 0;
    std::int16_t green_ = 0;
    std::int16_t blue_ = 0;
};

}  // namespace modelyard
