#pragma once
// The input values the library hands to handlers: MouseInput, WheelInput, KeyInput, KitDropEvent.

#include "kit/KitKeyCode.h"
#include "kit/Rect16.h"

#include <cstdint>

namespace modelyard {

class KitTransferData;

// A mouse event in window coordinates.
class MouseInput {
public:
    static constexpr std::uint16_t leftButton = 1;
    static constexpr std::uint16_t middleButton = 2;
    static constexpr std::uint16_t rightButton = 4;

    MouseInput() = default;
    MouseInput(Point16 position, std::uint16_t buttons, std::uint16_t modifiers, std::uint16_t clicks = 1,
               std::uint16_t mode = 0)
        : position_(position), buttons_(buttons), modifiers_(modifiers), clicks_(clicks), mode_(mode)
    {
    }

    Point16 position() const { return position_; }
    // Button bits in the low three bits: 1 left, 2 middle, 4 right.
    std::uint16_t buttons() const { return buttons_; }
    // KeyCodeScheme::shift, ctrl and alt bits.
    std::uint16_t modifiers() const { return modifiers_; }
    // 2 for a double click.
    std::uint16_t clicks() const { return clicks_; }
    // The selection or move mode bits the window gives with the event.
    std::uint16_t mode() const { return mode_; }

private:
    Point16 position_;
    std::uint16_t buttons_ = 0;
    std::uint16_t modifiers_ = 0;
    std::uint16_t clicks_ = 1;
    std::uint16_t mode_ = 0;
};

// A turn of the mouse wheel over a window, in window coordinates. The delta
// counts notches by 120 (finer wheels give parts of one); it is positive when
// the wheel turns away from the user, which scrolls up.
class WheelInput {
public:
    static constexpr std::int16_t notch = 120;

    WheelInput() = default;
    WheelInput(Point16 position, std::int16_t delta, std::uint16_t modifiers = 0)
        : position_(position), delta_(delta), modifiers_(modifiers)
    {
    }

    Point16 position() const { return position_; }
    std::int16_t delta() const { return delta_; }
    // KeyCodeScheme::shift, ctrl and alt bits.
    std::uint16_t modifiers() const { return modifiers_; }

private:
    Point16 position_;
    std::int16_t delta_ = 0;
    std::uint16_t modifiers_ = 0;
};

// Standard key functions that the platform attaches to certain keys.
enum class KeyFunction : std::uint16_t { none = 0, newItem = 1, cut = 8, copy = 9, paste = 10 };

// A key event: the key code with its modifiers, the key's character byte, and
// the standard function the platform gave the key, if any.
class KeyInput {
public:
    KeyInput() = default;
    KeyInput(char character, KitKeyCode key, KeyFunction function = KeyFunction::none,
             std::uint16_t repeat = 1)
        : key_(key), character_(character), function_(function), repeat_(repeat)
    {
    }

    KitKeyCode keyCode() const { return key_; }
    char character() const { return character_; }
    KeyFunction keyFunction() const { return function_; }
    std::uint16_t repeatCount() const { return repeat_; }

private:
    KitKeyCode key_;
    char character_ = '\0';
    KeyFunction function_ = KeyFunction::none;
    std::uint16_t repeat_ = 1;
};

// A key as the dialog key filter sees it: pressed or released, with the
// modifiers held at the time and the character it types (0 for none).
struct KitKeyMessage {
    enum Kind : std::uint8_t { keyDown, keyUp };

    Kind kind = keyDown;
    KitKeyCode key;
    char character = '\0';
    std::uint16_t repeat = 1;
};

// The drop action record: the action code (2 = copy), the drop point and one
// further word the Kit does not use.
struct KitDropAction {
    static constexpr std::int32_t copy = 2;
    static constexpr std::int32_t move = 1;

    std::int32_t action = 0;
    Point16 position;
    std::int32_t word = 0;
};

// A drop in progress: the action record and the data offered.
class KitDropEvent {
public:
    explicit KitDropEvent(const KitDropAction& action, const KitTransferData* data = nullptr)
        : action_(action), data_(data)
    {
    }

    KitDropAction actionRecord() const { return action_; }
    std::int32_t action() const { return action_.action; }
    Point16 position() const { return action_.position; }
    // The data offered; none when the event carries none.
    const KitTransferData* data() const { return data_; }

private:
    KitDropAction action_;
    const KitTransferData* data_;
};

}  // namespace modelyard
