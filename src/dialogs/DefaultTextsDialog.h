#pragma once
// DefaultTextsDialog: the six texts that new items of a document start with
// (layout 305), edited one at a time in one editor field.

#include "dialogs/layouts/DefaultTextsDialogLayout.h"
#include "foundation/DynString.h"

#include <array>
#include <cstddef>

namespace modelyard {

class DocumentBase;

// The slots, in order: the new-module text, the first and second comment of a
// new class, the first and second comment of a new member, the comment of a new
// data type. OK carries every changed default into the items that still hold the
// old one exactly, touching their modules without a notice, then stores all six
// and marks the document modified (end code 1); when nothing differs nothing is
// written. Cancel writes nothing (0).
class DefaultTextsDialog : public DefaultTextsDialogLayout {
public:
    static constexpr std::size_t slotCount = 6;

    DefaultTextsDialog(KitWindow* parent, DocumentBase& document);

    // The write-back of OK.
    void applyDefaults();
    std::size_t currentSlot() const { return current_; }
    KitRadioButton& slotButton(std::size_t slot);

private:
    long onSlot(KitButton* button);
    long onTextModified(EditorControl*);
    long onOk(KitButton*);
    long onCancel(KitButton*);
    void showSlot(std::size_t slot);
    void keepEditorText();

    DocumentBase& document_;
    std::array<DynString, slotCount> texts_;
    std::size_t current_ = 0;
};

}  // namespace modelyard
