#pragma once
// ItemOrderDialog: the modal dialog in which the user rearranges a list (layout 314).

#include "dialogs/layouts/ItemOrderDialogLayout.h"
#include "ui/ItemOrderPicker.h"

#include <memory>

namespace modelyard {

// Its buttons move the selected rows to the top, up, down, to the bottom, sort
// them among their places or gather them into one block; rows also move by a
// drag within the list. OK writes the new order into the source's list and ends
// with 1; Cancel ends with 0 and leaves the list as it was.
class ItemOrderDialog : public ItemOrderDialogLayout {
public:
    static constexpr std::uint16_t listId = 524;
    static constexpr std::uint16_t toTopId = 611;
    static constexpr std::uint16_t upId = 541;
    static constexpr std::uint16_t downId = 612;
    static constexpr std::uint16_t toBottomId = 613;
    static constexpr std::uint16_t sortId = 614;
    static constexpr std::uint16_t groupId = 615;

    ItemOrderDialog(KitWindow* parent, ItemOrderSource& source);
    ~ItemOrderDialog() override;

    ItemOrderPicker& picker() { return *picker_; }
    EditableItemList& list() { return editableList524; }

private:
    long onToTop(KitButton*);
    long onUp(KitButton*);
    long onDown(KitButton*);
    long onToBottom(KitButton*);
    long onSort(KitButton*);
    long onGroup(KitButton*);
    long onOk(KitButton*);

    std::unique_ptr<ItemOrderPicker> picker_;
};

}  // namespace modelyard
