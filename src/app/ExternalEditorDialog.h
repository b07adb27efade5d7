#pragma once
// ExternalEditorDialog: the built-in text editor or another program (layout 264).

#include "dialogs/layouts/ExternalEditorDialogLayout.h"

#include <cstdint>

namespace modelyard {

// Shows the editor choice: the other program while an external editor is set,
// with its command line. OK with the built-in editor chosen clears the external
// editor; otherwise the command line (an empty one too) becomes the external
// editor, switched on. Either button ends the dialog with 0: the opener asks
// the editor part, not the dialog. Kept in the program profile at shut-down.
class ExternalEditorDialog : public ExternalEditorDialogLayout {
public:
    static constexpr std::int32_t helpId = 97;

    explicit ExternalEditorDialog(KitWindow* parent);

private:
    long onOk(KitButton*);
};

}  // namespace modelyard
