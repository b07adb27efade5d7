#pragma once
// ItemOrderSource and ItemOrderPicker: the working order of a list that the user rearranges.

#include "foundation/DynString.h"

#include <cstdint>
#include <vector>

namespace modelyard {

class EditableItemList;
class ItemList;
class ObjectBase;

// Which list is ordered, how an item is shown, and how Sort compares two items
// (no compare: every pair is equal). Lives with the caller for the dialog's run.
struct ItemOrderSource {
    using TextOf = DynString (*)(ObjectBase* item);
    using Compare = std::int32_t (*)(ObjectBase* a, ObjectBase* b, void* userData);

    ItemList* items = nullptr;
    TextOf textOf = nullptr;
    Compare compare = nullptr;
    void* userData = nullptr;
};

// Holds the working order and does every operation on it; the list shows it,
// one row per item with the item as its data. Each operation takes the marks
// from the list's selection first, and the refill selects the marked items
// again, so the selection follows what moved. The source's list changes only
// in apply().
class ItemOrderPicker {
public:
    ItemOrderPicker(EditableItemList& list, ItemOrderSource& source);
    ~ItemOrderPicker();
    ItemOrderPicker(const ItemOrderPicker&) = delete;
    ItemOrderPicker& operator=(const ItemOrderPicker&) = delete;

    void refill();
    // Every marked item one place up; nothing at all when the first is marked.
    void moveSelectedUp();
    // Every marked item one place down; nothing at all when the last is marked.
    void moveSelectedDown();
    // The gaps between marked items are kept.
    void moveSelectedToTop();
    void moveSelectedToBottom();
    // The marked items as one block at the first marked place, in their order.
    void groupSelected();
    // The marked items sorted among the marked places.
    void sortSelected();
    // The source's list in the working order; no item is deleted.
    void apply();

    // -1 when no row holds the item.
    std::int32_t rowOfItem(const ObjectBase* item) const;
    void deselectAll();

    const std::vector<ObjectBase*>& order() const { return items_; }

private:
    void takeMarks();
    bool anyMarked() const;
    void swap(std::size_t a, std::size_t b);
    bool stepUp();
    bool stepDown();
    // The marked items moved to begin at the target place, the others around them.
    void moveMarkedTo(std::size_t target);

    long onDragStart(EditableItemList* list);
    long onDropQuery(EditableItemList* list);
    long onDrop(EditableItemList* list);

    ItemOrderSource& source_;
    EditableItemList& list_;
    std::vector<ObjectBase*> items_;
    std::vector<std::int32_t> marks_;
};

}  // namespace modelyard
