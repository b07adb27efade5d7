#pragma once
// KitStatusBar: the bar at the bottom of a frame with a message area and
// fields of fixed width.

#include "kit/KitControl.h"

#include <cstdint>

namespace modelyard {

// The message area takes the room the fields leave, on the left. In help-text
// mode (while a menu is open or the pointer is over the tool box) the fields
// are hidden and the message area spans the whole bar. A new bar is as wide
// as its parent and its natural height high, at the parent's bottom; the
// program places it again when the parent's size changes.
class KitStatusBar : public KitControl {
public:
    static constexpr KitControlKind controlKind = KitControlKind::statusBar;

    KitStatusBar(KitWindow* parent, std::uint32_t style);
    KitStatusBar(KitWindow* parent, ResId id);

    void setMessage(const KitString& text);
    KitString message() const;

    void enterHelpMode();
    void leaveHelpMode();
    bool isHelpMode() const;

    // A field of the given width in pixels, after the last one, with the
    // spacing in pixels before it. An id given twice adds nothing.
    void appendField(std::uint16_t id, std::uint16_t width, std::uint16_t spacing = 0);
    void removeField(std::uint16_t id);
    std::uint16_t fieldCount() const;
    void setFieldText(std::uint16_t id, const KitString& text);
    // "" for a field that is not there.
    KitString fieldText(std::uint16_t id) const;
    std::uint16_t fieldWidth(std::uint16_t id) const;

    // The height the bar wants: one line of its font and a small frame.
    std::int16_t naturalHeight() const;
};

}  // namespace modelyard
