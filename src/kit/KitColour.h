#pragma once
// The window library's colour: a named-colour code, or three components.

#include <cstdint>

namespace modelyard {

// Codes 0 to 28 name the library's colours, whose shades the drawing layer
// chooses; code 29 carries three 16-bit components.
class KitColour {
public:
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
