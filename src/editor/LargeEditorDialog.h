#pragma once
// LargeEditorDialog: a modal dialog with a big editor field of its own (the
// editor buttons open an editor frame instead), and openLargeEditorDialog.

#include "editor/EditorControl.h"
#include "kit/KitButton.h"
#include "ui/ModalDialog.h"

#include <cstdint>

namespace modelyard {

// Builds its controls from its own resource and stands centred on the screen.
class LargeEditorDialog : public ModalDialog {
public:
    static constexpr std::uint16_t resourceId = 4106;
    static constexpr std::int32_t editorHelpId = 55;

    explicit LargeEditorDialog(KitWindow* parent);

    KitOkButton ok;
    KitCancelButton cancel;
    EditorControl editor;
};

// Runs the dialog over the parent; what it ended with.
std::uint16_t openLargeEditorDialog(KitWindow* parent);

}  // namespace modelyard
