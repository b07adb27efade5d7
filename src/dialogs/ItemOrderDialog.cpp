/*
 * Ties the buttons of the layout to an ItemOrderPicker that works on the layout's list and the
 * caller's source. A click goes from its button through a handler to one call of the picker, so
 * the dialog holds no order of its own. The source is given the result in onOk alone, and ending
 * the dialog any other way skips that step.
 */
#include "dialogs/ItemOrderDialog.h"

namespace modelyard {

ItemOrderDialog::ItemOrderDialog(KitWindow* parent, ItemOrderSource& source)
    : ItemOrderDialogLayout(parent, ResId(resourceId), true),
      picker_(std::make_unique<ItemOrderPicker>(editableList524, source))
{
    pushButton611.setClickHandler(Delegate::to<&ItemOrderDialog::onToTop>(this));
    pushButton541.setClickHandler(Delegate::to<&ItemOrderDialog::onUp>(this));
    pushButton612.setClickHandler(Delegate::to<&ItemOrderDialog::onDown>(this));
    pushButton613.setClickHandler(Delegate::to<&ItemOrderDialog::onToBottom>(this));
    pushButton614.setClickHandler(Delegate::to<&ItemOrderDialog::onSort>(this));
    pushButton615.setClickHandler(Delegate::to<&ItemOrderDialog::onGroup>(this));
    okButton1.setClickHandler(Delegate::to<&ItemOrderDialog::onOk>(this));
    picker_->refill();
}

// The picker is a member of this class, so it goes before the base layout and the list control it
// was given.
ItemOrderDialog::~ItemOrderDialog() = default;

long ItemOrderDialog::onToTop(KitButton*)
{
    picker_->moveSelectedToTop();
    return 1;
}

long ItemOrderDialog::onUp(KitButton*)
{
    picker_->moveSelectedUp();
    return 1;
}

long ItemOrderDialog::onDown(KitButton*)
{
    picker_->moveSelectedDown();
    return 1;
}

long ItemOrderDialog::onToBottom(KitButton*)
{
    picker_->moveSelectedToBottom();
    return 1;
}

long ItemOrderDialog::onSort(KitButton*)
{
    picker_->sortSelected();
    return 1;
}

long ItemOrderDialog::onGroup(KitButton*)
{
    picker_->groupSelected();
    return 1;
}

long ItemOrderDialog::onOk(KitButton*)
{
    picker_->apply();
    endDialog(1);
    return 1;
}

}  // namespace modelyard
