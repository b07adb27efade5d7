#pragma once
// LargeEditorDialog: the modal dialog with a big editor field in which an editor
// button lets the user edit its field's text.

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

}  // namespace modelyard
