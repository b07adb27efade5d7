#include "dialogs/ViewListDialog.h"

#include "model/DocumentBase.h"

namespace modelyard {

ViewListDialog::ViewListDialog(KitWindow* parent, DocumentBase& document)
    : ViewListDialogLayout(parent, ResId(resourceId), true)
{
    checkBox602.hide();
    // The view manager that this button opens is not part of the program yet.
    pushButton525.disable();
    document.fillViewChoices(listBox601);
    listBox601.swapDoubleClickHandler(Delegate::to<&ViewListDialog::onDoubleClick>(this));
    okButton1.setClickHandler(Delegate::to<&ViewListDialog::onOk>(this));
}

long ViewListDialog::onOk(KitButton*)
{
    const std::uint16_t row = listBox601.selectedPos();
    if (row == ItemDataList::npos)
        return 1;
    chosenView_ = static_cast<ViewDefinition*>(listBox601.dataAt(row));
    endDialog(1);
    return 1;
}

long ViewListDialog::onDoubleClick(void*)
{
    return onOk(nullptr);
}

}  // namespace modelyard
