#pragma once
// KitDialogTemplate: a window or dialog resource (caption, size, style, help
// id and its controls), read from its text under resources/dialogs/.

#include "kit/KitRatio.h"
#include "kit/KitString.h"
#include "kit/Rect16.h"
#include "kit/ResId.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modelyard {

// The kinds of control a template can hold. A control is found in its
// template by kind and id together: one template may hold a check box 1 and
// an OK button 1.
enum class KitControlKind : std::uint8_t {
    label, groupBox, pushButton, okButton, cancelButton, helpButton, checkBox, radioButton,
    threeStateBox, textField, multiLineEdit, spinField, numberField, spinButton, menuButton,
    listBox, multiSelectListBox, comboBox, imageControl, imageButton,
    statusBar, toolBox, scrollBar, splitter,
    // Plain control windows for the program's own controls; each kind has its own
    // ids within a template.
    control, editorField, editorButton, itemList, editableItemList, weightedPanel,
};

// The word of a kind in template files ("checkbox"), and back.
std::string_view kitControlKindName(KitControlKind kind);
std::optional<KitControlKind> kitControlKindNamed(std::string_view name);

struct KitControlTemplate {
    KitControlKind kind = KitControlKind::label;
    std::uint16_t id = 0;
    Point16 position;
    Size16 size;
    KitString text;
    std::uint32_t style = 0;
    // Radio buttons on consecutive lines form one group; every other control
    // has group 0.
    std::uint16_t group = 0;
};

// The text form, one item per line (blank lines and lines starting with '#'
// are skipped):
//   caption "Find"            the window's title
//   size 320 200              its client size in pixels
//   style 0x10                optional style word (decimal or 0x hex)
//   help 55                   optional help id
//   <kind> <id> <x> <y> <width> <height> "<text>" [<style>]
// Texts are UTF-8 in double quotes with the escapes of the string tables and
// are kept as Windows-1252. An id may appear once per kind.
class KitDialogTemplate {
public:
    KitDialogTemplate() = default;

    // Problems are "line N: what"; a line with a problem is left out.
    static KitDialogTemplate read(std::string_view utf8Text, std::vector<std::string>* problems = nullptr);
    // The compiled-in resource resources/dialogs/<id>.txt, or none.
    static std::optional<KitDialogTemplate> load(ResId id);

    // Tests only: a source asked first for a template's text (none: not
    // there), so that a test can build dialogs from its own templates.
    using TestSource = std::optional<std::string> (*)(std::uint16_t id);
    static void setTestSource(TestSource source);

    const KitString& caption() const { return caption_; }
    Size16 size() const { return size_; }
    std::uint32_t style() const { return style_; }
    std::int32_t helpId() const { return helpId_; }
    const std::vector<KitControlTemplate>& controls() const { return controls_; }
    // The control of that kind and id, or none.
    const KitControlTemplate* find(KitControlKind kind, std::uint16_t id) const;
    // Every place and size times the ratios, across and down. Edges are scaled,
    // so that controls that touch keep touching.
    void scale(KitRatio across, KitRatio down);

private:
    bool readLine(std::string_view line, std::string& problem);

    KitString caption_;
    Size16 size_;
    std::uint32_t style_ = 0;
    std::int32_t helpId_ = 0;
    std::vector<KitControlTemplate> controls_;
    bool previousWasRadio_ = false;
    std::uint16_t groups_ = 0;
};

}  // namespace modelyard
