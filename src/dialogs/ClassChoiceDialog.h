#pragma once
// ClassChoiceDialog: existing classes chosen to become base or derived classes of a
// class, with the flag and access of the new links (layout 297).

#include "dialogs/layouts/ClassChoiceDialogLayout.h"

#include <cstdint>

namespace modelyard {

class DocumentBase;

// Lists the classes the user may change and starts from the document's defaults for
// new links. OK is enabled by a choice in the list, the flag or the access; it pushes
// the qualified names of the chosen classes on the document's chosen names (each to
// the front, so they come out in reverse list order) and ends with 1. Cancel ends
// with 0 and pushes nothing.
class ClassChoiceDialog : public ClassChoiceDialogLayout {
public:
    static constexpr std::uint32_t baseTitleText = 970;
    static constexpr std::uint32_t derivedTitleText = 971;

    ClassChoiceDialog(KitWindow* parent, DocumentBase& document, bool derivedMode);

    ItemDataList& classList() { return multiListBox483; }
    bool flagChecked() const { return checkBox494.isChecked(); }
    // 1 for the first option, 2 for the second, else 0.
    std::int32_t checkedOption() const;
    bool keepAsDefault() const { return checkBox596.isChecked(); }

private:
    long onChange(KitWindow*);
    long onOk(KitWindow*);

    DocumentBase& document_;
};

}  // namespace modelyard
