#pragma once
// NamePromptDialog: the modal dialog that asks for one line of text (layout 302).

#include "dialogs/layouts/NamePromptDialogLayout.h"
#include "kit/KitString.h"

namespace modelyard {

// OK ends with 1, Cancel with 0; the text is read after the run.
class NamePromptDialog : public NamePromptDialogLayout {
public:
    explicit NamePromptDialog(KitWindow* parent);

    KitString text() const { return editField484.text(); }
    KitTextField& field() { return editField484; }
};

}  // namespace modelyard
