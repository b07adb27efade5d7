/*
 * Turns a click on one of five buttons into an answer code: the buttons share one handler, which
 * ends the dialog with the control id of the clicked one. The run then passes on four known codes
 * and folds the rest into renameThis.
 */
#include "dialogs/NameClashDialog.h"

namespace modelyard {

NameClashDialog::NameClashDialog(KitWindow* parent, const DynString& takenName, const DynString& freeName)
    : NameClashDialogLayout(parent, ResId(resourceId), true)
{
    editField484.setText(takenName.toKitString());
    editField1389.setText(freeName.toKitString());
    for (KitPushButton* button : {&pushButton2, &pushButton50, &pushButton3, &pushButton51, &pushButton449})
        button->setClickHandler(Delegate::to<&NameClashDialog::onAnswer>(this));
}

std::uint16_t NameClashDialog::execute()
{
    // A dialog closed without a button may end with some other code; the default branch catches
    // it, so callers get one of five answers.
    const std::uint16_t code = ModalDialog::execute();
    switch (code) {
    case renameAll:
    case keepThis:
    case keepAll:
    case stopAsking:
        return code;
    default:
        return renameThis;
    }
}

DynString NameClashDialog::chosenName() const
{
    return DynString::fromKitString(editField1389.text());
}

long NameClashDialog::onAnswer(KitButton* button)
{
    endDialog(button->controlId());
    return 1;
}

}  // namespace modelyard
