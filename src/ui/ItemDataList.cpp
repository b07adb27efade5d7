/*
 * Lets list boxes and combo boxes find the item pointer behind a row and the row behind a pointer.
 * Both classes share the helpers below, which work on the common KitEntryControl interface; the
 * list wraps a control it owns, while the combo box is one and passes itself. The pointers are
 * stored in the control's entries and are not freed here.
 */
#include "ui/ItemDataList.h"

namespace modelyard {
namespace {

// Turns npos into the last row: with three entries it gives 2. An empty control has no last row,
// so npos stays npos.
std::uint16_t resolved(const KitEntryControl& control, std::uint16_t position)
{
    if (position != KitEntryControl::npos)
        return position;
    const std::uint16_t count = control.entryCount();
    return count == 0 ? KitEntryControl::npos : static_cast<std::uint16_t>(count - 1);
}

void* dataOf(const KitEntryControl& control, std::uint16_t position)
{
    return control.dataAt(resolved(control, position));
}

void setDataOf(KitEntryControl& control, void* data, std::uint16_t position)
{
    control.setDataAt(resolved(control, position), data);
}

std::uint16_t indexOf(const KitEntryControl& control, const void* data)
{
    const std::uint16_t count = control.entryCount();
    for (std::uint16_t row = 0; row < count; ++row) {
        // The search is linear and ends at the first match; looking for null finds the first row
        // whose pointer is null.
        if (control.dataAt(row) == data)
            return row;
    }
    return KitEntryControl::npos;
}

// One helper serves both constructors, since the second argument may be a style or a resource id.
std::unique_ptr<KitListBox> makeListBox(KitWindow* parent, auto how, ItemDataList::Selection selection)
{
    if (selection == ItemDataList::Selection::multiple)
        return std::make_unique<KitMultiSelectListBox>(parent, how);
    return std::make_unique<KitListBox>(parent, how);
}

}  // namespace

ItemDataList::ItemDataList(KitWindow* parent, std::uint32_t style, Selection selection)
    : control_(makeListBox(parent, style, selection))
{
}

ItemDataList::ItemDataList(KitWindow* parent, ResId id, Selection selection) : control_(makeListBox(parent, id, selection))
{
}

ItemDataList::~ItemDataList() = default;

void ItemDataList::insertText(const KitString& text, std::uint16_t position)
{
    control_->insertText(text, position);
}

void ItemDataList::insertTextWithData(const KitString& text, void* data, std::uint16_t position)
{
    control_->insertTextWithData(text, data, position);
}

void ItemDataList::removeText(const KitString& text)
{
    control_->removeText(text);
}

void ItemDataList::removeAt(std::uint16_t position)
{
    // Here npos does not mean the last entry: the result of a failed indexOfData() can be passed
    // in and removes nothing.
    if (position != npos)
        control_->removeAt(position);
}

void ItemDataList::clear()
{
    control_->clear();
}

void* ItemDataList::dataAt(std::uint16_t position) const
{
    return dataOf(*control_, position);
}

void ItemDataList::setDataAt(void* data, std::uint16_t position)
{
    setDataOf(*control_, data, position);
}

std::uint16_t ItemDataList::indexOfData(const void* data) const
{
    return indexOf(*control_, data);
}

void ItemDataList::clearSelection()
{
    if (control_->entryCount() != 0)
        control_->clearSelection();
}

Delegate ItemDataList::swapSelectHandler(Delegate handler)
{
    // The copy is what selectHandler() returns, while the replaced handler comes from the control
    // itself.
    selectHandler_ = handler;
    return control_->setSelectHandler(handler);
}

Delegate ItemDataList::swapDoubleClickHandler(Delegate handler)
{
    doubleClickHandler_ = handler;
    return control_->setDoubleClickHandler(handler);
}

void* ItemDataComboBox::dataAt(std::uint16_t position) const
{
    return dataOf(*this, position);
}

void ItemDataComboBox::setDataAt(void* data, std::uint16_t position)
{
    setDataOf(*this, data, position);
}

std::uint16_t ItemDataComboBox::indexOfData(const void* data) const
{
    return indexOf(*this, data);
}

}  // namespace modelyard
