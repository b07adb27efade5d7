/*
 * Offers a document's views and hands the chosen one back through chosenView_, which is set just
 * before the dialog ends with 1 and stays null otherwise.
 */
#include "dialogs/ViewListDialog.h"

#include "dialogs/ViewManagerWindow.h"
#include "document/ProjectDocument.h"

namespace modelyard {

ViewListDialog::ViewListDialog(KitWindow* parent, DocumentBase& document)
    : ViewListDialogLayout(parent, ResId(resourceId), true), document_(&document)
{
    checkBox602.hide();
    pushButton525.setClickHandler(Delegate::to<&ViewListDialog::onViewManager>(this));
    document.fillViewChoices(listBox601);
    listBox601.swapDoubleClickHandler(Delegate::to<&ViewListDialog::onDoubleClick>(this));
    okButton1.setClickHandler(Delegate::to<&ViewListDialog::onOk>(this));
}

long ViewListDialog::onOk(KitButton*)
{
    const std::uint16_t row = listBox601.selectedPos();
    if (row == ItemDataList::npos)
        return 1;
    auto* view = static_cast<ViewDefinition*>(listBox601.dataAt(row));
    // The view manager this dialog opens may have deleted the view since.
    if (!document_->views().find(view))
        return 1;
    chosenView_ = view;
    endDialog(1);
    return 1;
}

long ViewListDialog::onViewManager(KitButton*)
{
    // The view manager needs a ProjectDocument; for another kind of document the button does
    // nothing.
    if (auto* project = dynamic_cast<ProjectDocument*>(document_))
        showViewManagerWindow(this, *project);
    return 1;
}

// Goes through onOk, so a double click meets the same checks and leaves the dialog open when they
// fail.
long ViewListDialog::onDoubleClick(void*)
{
    return onOk(nullptr);
}

}  // namespace modelyard
