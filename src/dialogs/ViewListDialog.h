#pragma once
// ViewListDialog: the modal dialog that chooses the view definition a diagram window
// shows (layout 316).

#include "dialogs/layouts/ViewListDialogLayout.h"

namespace modelyard {

class DocumentBase;
class ViewDefinition;

// Lists the document's view definitions. OK with a row chosen ends with 1 and keeps
// that view; Cancel ends with 0. The view list button shows the document's view
// manager.
class ViewListDialog : public ViewListDialogLayout {
public:
    ViewListDialog(KitWindow* parent, DocumentBase& document);

    ViewDefinition* chosenView() const { return chosenView_; }
    ItemDataList& list() { return listBox601; }

private:
    long onOk(KitButton*);
    long onDoubleClick(void*);
    long onViewManager(KitButton*);

    DocumentBase* document_;
    ViewDefinition* chosenView_ = nullptr;
};

}  // namespace modelyard
