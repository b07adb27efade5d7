#pragma once
// ViewChoiceDialog: asks for the name of a class whose views are looked for (layout 9109).

#include "dialogs/layouts/ViewChoiceDialogLayout.h"

namespace modelyard {

// OK with a name ends with 1 and keeps the name; OK with an empty field does nothing;
// Cancel ends with 0.
class ViewChoiceDialog final : public ViewChoiceDialogLayout {
public:
    explicit ViewChoiceDialog(KitWindow* parent);

    const KitString& text() const { return text_; }

private:
    long onOk(KitButton*);

    KitString text_;
};

}  // namespace modelyard
