#pragma once
// LayoutTable: the dialog layout table (one block per dialog resource: its layout
// class, base and controls in order) as the layout generator reads it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace modelyard::layouts {

// How a control takes part in a template's arrangement.
enum class Shape : std::uint8_t { text, frame, button, choice, field, small, tall };

// One control kind: its word in the table and in templates, the type a layout
// holds, the header of that type, the stem of member names and the Kit's kind.
struct KindInfo {
    std::string_view word;
    std::string_view type;
    std::string_view header;
    std::string_view memberStem;
    std::string_view kitKind;
    // Passed after (this, ResId(id)) to the member's constructor, if any.
    std::string_view extraArgument;
    Shape shape;
    // The height the arrangement gives a control of this kind.
    int height;
    // The caption a control of this kind has when the table gives none.
    std::string_view defaultCaption;
    // How a member gives its window, when it is not the window itself.
    std::string_view windowAccess = "";
    // The widest the arrangement makes a control of this kind (0: any width).
    int widest = 0;
};

const KindInfo* kindNamed(std::string_view word);

enum class Base : std::uint8_t { modalDialog, appDialog, kitModalDialog };

std::string_view baseName(Base base);

struct Control {
    const KindInfo* kind = nullptr;
    std::uint16_t id = 0;
    // As written in the table, quotes and escapes included.
    std::string quotedCaption;
    // The group box that frames the control (0: the default frame).
    std::uint16_t frame = 0;
    // Placed at the right of the line before it instead of in a row of buttons.
    bool beside = false;
    // A label placed before this field (kind and id) rather than where it stands.
    const KindInfo* labelledKind = nullptr;
    std::uint16_t labelledId = 0;
    // The template's style word for the control (a password field, a sorted list).
    std::uint32_t style = 0;
    int line = 0;

    std::string memberName() const;
};

struct Layout {
    std::uint16_t resource = 0;
    std::string name;
    Base base = Base::modalDialog;
    // A modeless layout that leaves its window hidden.
    bool hidden = false;
    std::string quotedCaption;
    // What the dialog is for: the comment lines just before the block.
    std::string purpose;
    std::vector<Control> controls;
    int line = 0;
};

// The control of that kind and id, or none.
const Control* findControl(const Layout& layout, const KindInfo* kind, std::uint16_t id);

struct LayoutTable {
    std::vector<Layout> layouts;
};

// Reads the table; every problem is reported as "line N: what" and makes the
// result unusable.
LayoutTable readLayoutTable(std::string_view text, std::vector<std::string>& problems);

}  // namespace modelyard::layouts
