#pragma once
// TextBodyDialog: one text of a model item edited in place, with a reset to a default (layout 277).

#include "dialogs/layouts/TextBodyDialogLayout.h"

namespace modelyard {

class DynString;

// Modal. OK takes the whole field into the text (unless the larger editor refuses to
// close) and ends with 1; the reset button only fills the field; Cancel ends with 0 and
// stores nothing. A read-only dialog shows the text and stores nothing: its reset
// button is disabled.
class TextBodyDialog : public TextBodyDialogLayout {
public:
    TextBodyDialog(KitWindow* parent, DynString& text, const DynString& resetText, bool readOnly);

    long onOk(KitButton*);
    long onReset(KitButton*);

private:
    long onTextModified(EditorControl*);

    DynString& text_;
    const DynString& resetText_;
    bool readOnly_;
};

}  // namespace modelyard
