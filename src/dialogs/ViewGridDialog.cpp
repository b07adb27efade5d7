/*
 * Edits a ViewGrid through a switch and two number fields. The constructor copies the grid into
 * the controls, a click on the switch or an edit enables OK, and onOk writes all three values back
 * in one set call before it ends the dialog.
 */
#include "dialogs/ViewGridDialog.h"

#include "model/ViewDefinition.h"

namespace modelyard {

ViewGridDialog::ViewGridDialog(KitWindow* parent, ViewGrid& grid)
    : ViewGridDialogLayout(parent, ResId(resourceId), true), grid_(grid)
{
    for (KitNumberField* field : {&numericField9094, &numericField9095}) {
        // A step below 1 would snap nothing, or divide by nothing.
        field->setRange(smallestStep, largestStep);
        field->setModifyHandler(Delegate::to<&ViewGridDialog::onEdit>(this));
    }
    checkBox9093.setChecked(grid.isOn());
    numericField9094.setValue(grid.size().getWidth());
    numericField9095.setValue(grid.size().getHeight());
    enableFields();
    // Stands after the setValue calls, so OK starts disabled even if they run onEdit.
    okButton1.disable();
    checkBox9093.setClickHandler(Delegate::to<&ViewGridDialog::onSwitch>(this));
    okButton1.setClickHandler(Delegate::to<&ViewGridDialog::onOk>(this));
}

void ViewGridDialog::enableFields()
{
    const bool on = checkBox9093.isChecked();
    numericField9094.enable(on);
    numericField9095.enable(on);
}

long ViewGridDialog::onSwitch(KitWindow*)
{
    enableFields();
    okButton1.enable();
    return 1;
}

long ViewGridDialog::onEdit(KitWindow*)
{
    okButton1.enable();
    return 1;
}

long ViewGridDialog::onOk(KitWindow*)
{
    // The casts lose nothing while the fields keep to their range: largestStep, 32767, is the
    // largest std::int16_t.
    grid_.set(checkBox9093.isChecked(), Size16(static_cast<std::int16_t>(numericField9094.value()),
                                               static_cast<std::int16_t>(numericField9095.value())));
    endDialog(1);
    return 1;
}

}  // namespace modelyard
