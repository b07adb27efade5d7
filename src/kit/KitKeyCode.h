#pragma once
// The window library's key codes: KeyCodeScheme numbering and the KitKeyCode value.

#include <cstdint>

namespace modelyard {

// Key codes: the key in the low 12 bits, or-ed with the modifier bits.
struct KeyCodeScheme {
    static constexpr std::uint16_t digit0 = 0x100;   // to 0x109
    static constexpr std::uint16_t letterA = 0x200;  // a to z
    static constexpr std::uint16_t f1 = 0x300;       // to F12 = 0x30B
    static constexpr std::uint16_t down = 0x400;
    static constexpr std::uint16_t up = 0x401;
    static constexpr std::uint16_t left = 0x402;
    static constexpr std::uint16_t right = 0x403;
    static constexpr std::uint16_t home = 0x404;
    static constexpr std::uint16_t end = 0x405;
    static constexpr std::uint16_t pageUp = 0x406;
    static constexpr std::uint16_t pageDown = 0x407;
    static constexpr std::uint16_t returnKey = 0x500;
    static constexpr std::uint16_t escape = 0x501;
    static constexpr std::uint16_t tab = 0x502;
    static constexpr std::uint16_t backspace = 0x503;
    static constexpr std::uint16_t space = 0x504;
    static constexpr std::uint16_t insert = 0x505;
    static constexpr std::uint16_t deleteKey = 0x506;
    static constexpr std::uint16_t cut = 0x511;
    static constexpr std::uint16_t copy = 0x512;
    static constexpr std::uint16_t paste = 0x513;

    static constexpr std::uint16_t shift = 0x1000;
    static constexpr std::uint16_t ctrl = 0x2000;
    static constexpr std::uint16_t alt = 0x4000;
    static constexpr std::uint16_t codeMask = 0x0FFF;
    static constexpr std::uint16_t modifierMask = shift | ctrl | alt;

    static constexpr std::uint16_t digit(int d) { return static_cast<std::uint16_t>(digit0 + d); }
    // Lower-case letter 'a' to 'z'.
    static constexpr std::uint16_t letter(char c) { return static_cast<std::uint16_t>(letterA + (c - 'a')); }
    // Function key Fn, n from 1 to 12.
    static constexpr std::uint16_t function(int n) { return static_cast<std::uint16_t>(f1 + n - 1); }
};

// A key with its modifiers as one 16-bit value.
class KitKeyCode {
public:
    constexpr KitKeyCode() = default;
    constexpr KitKeyCode(std::uint16_t code, std::uint16_t modifiers)
        : value_(static_cast<std::uint16_t>(code | modifiers))
    {
    }

    constexpr std::uint16_t value() const { return value_; }
    constexpr std::uint16_t code() const { return value_ & KeyCodeScheme::codeMask; }
    constexpr std::uint16_t modifiers() const { return value_ & KeyCodeScheme::modifierMask; }
    constexpr bool hasShift() const { return (value_ & KeyCodeScheme::shift) != 0; }
    constexpr bool hasCtrl() const { return (value_ & KeyCodeScheme::ctrl) != 0; }
    constexpr bool hasAlt() const { return (value_ & KeyCodeScheme::alt) != 0; }

    friend constexpr bool operator==(const KitKeyCode&, const KitKeyCode&) = default;

private:
    std::uint16_t value_ = 0;
};

}  // namespace modelyard
