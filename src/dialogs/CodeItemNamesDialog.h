#pragma once
// CodeItemNamesDialog: the names of new class code items, separated by commas
// (layout 299).

#include "dialogs/layouts/CodeItemNamesDialogLayout.h"
#include "kit/KitString.h"

namespace modelyard {

// OK ends with 1 and Cancel with 0; the names are read after the run.
class CodeItemNamesDialog : public CodeItemNamesDialogLayout {
public:
    explicit CodeItemNamesDialog(KitWindow* parent);

    KitString text() const { return editField500.text(); }
};

}  // namespace modelyard
