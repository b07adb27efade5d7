/*
 * Keeps the class of the selected row as the choice and ends with 1 or 0, so a caller reads the
 * choice once the dialog has ended.
 */
#include "dialogs/RelationshipDialog.h"

#include "model/DocumentBase.h"
#include "model/ModelClass.h"

namespace modelyard {

RelationshipDialog::RelationshipDialog(KitWindow* parent, ModelClass& firstClass)
    : RelationshipDialogLayout(parent, ResId(resourceId), true)
{
    editField812.setText(firstClass.qualifiedName().toKitString());
    editField812.setReadOnly(true);
    if (DocumentBase* document = firstClass.document())
        document->fillClassChoices(listBox843, false);
    listBox843.swapSelectHandler(Delegate::to<&RelationshipDialog::onSelect>(this));
    okButton1.setClickHandler(Delegate::to<&RelationshipDialog::onOk>(this));
    cancelButton2.setClickHandler(Delegate::to<&RelationshipDialog::onCancel>(this));
    okButton1.disable();
}

long RelationshipDialog::onSelect(void*)
{
    const std::uint16_t position = listBox843.selectedPos();
    // Position 0xFFFF means that no row is selected. It gives a null choice, which also disables
    // OK again below.
    chosen_ = position == 0xFFFF ? nullptr : static_cast<ModelClass*>(listBox843.dataAt(position));
    okButton1.enable(chosen_ != nullptr);
    return 0;
}

long RelationshipDialog::onOk(KitButton*)
{
    endDialog(1);
    return 1;
}

long RelationshipDialog::onCancel(KitButton*)
{
    // Dropped before the dialog ends, so that chosenClass() gives null after Cancel even if a row
    // was selected.
    chosen_ = nullptr;
    endDialog(0);
    return 1;
}

}  // namespace modelyard
