#pragma once
// The program's owning list of objects with a cursor and an address index, its
// iterator, and the variant with lookup by name.

#include "foundation/DynString.h"
#include "foundation/ObjectBase.h"
#include "foundation/SlotPool.h"
#include "foundation/SortedIndex.h"

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace modelyard {

class ItemListNode final : public ObjectBase {
public:
    explicit ItemListNode(ObjectBase* held) : item(held) {}
    // A node that still holds its item destroys it.
    ~ItemListNode() override { delete item; }
    ItemListNode(const ItemListNode&) = delete;
    ItemListNode& operator=(const ItemListNode&) = delete;

    // Nodes take slots of a pool: a large model holds hundreds of thousands of them.
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept
    {
        return PooledSlots<ItemListNode>::takeOrNone(size);
    }
    static void operator delete(void* block, std::size_t size) noexcept { PooledSlots<ItemListNode>::give(block, size); }
    static void operator delete(void* block, const std::nothrow_t&) noexcept
    {
        PooledSlots<ItemListNode>::give(block, sizeof(ItemListNode));
    }

    ItemListNode* next = nullptr;
    ItemListNode* prev = nullptr;
    ObjectBase* item;
};

// A doubly linked list that owns its items: destroying the list, or deleting an
// entry, destroys the item. Most operations set the cursor, and callers read it right
// after. Membership tests of a long list go through an index from item address to
// node, made at the first search once the list holds more than indexFrom items and
// kept up from then on; a short list (most lists of a model: members, parameters,
// literals) is walked, and costs no index. The list does not refuse an item that it
// already holds, but an owning list must hold each item once: deleteAll takes an item
// it deletes to be gone from the list. Deleting or detaching the whole list drops its
// index once rather than entry by entry; items deleted meanwhile may still look
// themselves or others up in the list.
class ItemList : public ObjectBase {
public:
    static constexpr std::int32_t indexFrom = 16;

    ItemList();
    // Appends every item of the other list: the items are shared, not copied, so one
    // of the two lists must be emptied with detachAll before it is destroyed.
    explicit ItemList(const ItemList& other);
    ItemList& operator=(const ItemList&) = delete;
    ~ItemList() override;

    // Deletes the own items, then appends every item of the other (shared).
    void assignFrom(const ItemList& other);

    // 1, or 0 when no node could be allocated (nothing changes then).
    int append(ObjectBase* item);
    // Before the cursor node, at the tail without a cursor; the cursor moves to it.
    int insertBeforeCurrent(ObjectBase* item);
    // Inserts before the first item that `compare(item, other)` puts it before
    // (result < 0) and answers 0, or appends and answers 1.
    template <class Compare>
    int insertOrdered(ObjectBase* item, Compare&& compare);

    // Unlinks the cursor node; the cursor moves to the following node.
    ObjectBase* detachCurrent();
    void deleteCurrent();
    void deleteAll();
    void detachAll();
    bool deleteItem(ObjectBase* item);
    // Moves every entry of the other list, in order, behind the own ones by relinking
    // its nodes; the other list is left empty. The cursor goes to none.
    void takeAll(ItemList& other);

    // The cursor moves to the item's node, or none.
    bool find(const ObjectBase* item);
    // 1-based; positions of 1 and below give the first item, past the end none.
    ObjectBase* at(std::int32_t position);
    // 1-based position by a walk, 0 when absent.
    std::int32_t indexOf(const ObjectBase* item);
    std::int32_t count() const { return count_; }

    bool rewind();
    bool toLast();
    bool advanceCursor();
    bool retreatCursor();
    bool hasCurrent() const { return cursor_ != nullptr; }
    ObjectBase* currentItem() const { return cursor_ ? cursor_->item : nullptr; }
    ItemListNode* nextOfCursor() const { return cursor_ ? cursor_->next : nullptr; }
    void setCursor(ItemListNode* node) { cursor_ = node; }

    // Calls visit(item) from the head and stops at the first non-zero result, which it
    // answers (else 0). The next node is taken before each call, so the visitor may
    // remove the item it was given.
    template <class Visit>
    int forEachUntil(Visit&& visit);
    // Whether test(item) holds for an item, asked from the head. The cursor stays where
    // it is: a list that nothing changes meanwhile may be read so from several threads.
    template <class Test>
    bool anyItem(Test&& test) const;
    // Calls visit(item) for every item from the head, as anyItem reads the list.
    template <class Visit>
    void forEachItem(Visit&& visit) const
    {
        anyItem([&visit](ObjectBase* item) {
            visit(item);
            return false;
        });
    }

    // Sorts ascending: compare(a, b) >= 1 means that a belongs after b. Not stable.
    template <class Compare>
    void sort(Compare&& compare);

private:
    friend class ItemListIter;

    class AddressIndex;

    int addNode(ObjectBase* item, bool beforeCurrent);
    // Unlinks the node and frees it, or keeps it for later while the list is cleared.
    void release(ItemListNode* node);
    void buildIndex();

    // The item whose destructor deleteAll runs now, and its list: it left the list
    // before, so looking for it there (as most items do when they go) answers at once.
    // Lists live on the one thread of the user interface.
    struct DeletedItem {
        const ItemList* list = nullptr;
        const ObjectBase* item = nullptr;
    };
    static DeletedItem deletedItem_;
    template <class Compare>
    static void sortRange(std::vector<ObjectBase*>& items, std::int32_t lo, std::int32_t hi, Compare& compare);

    ItemListNode* head_ = nullptr;
    ItemListNode* tail_ = nullptr;
    ItemListNode* cursor_ = nullptr;
    std::int32_t count_ = 0;
    std::unique_ptr<AddressIndex> index_;
};

// Walks a list and tolerates removal of the item it has just handed out:
//   for (ItemListIter it(list); it.valid();) { ObjectBase* item = it.advance(); ... }
// It moves the list's cursor to the node after the returned item, so the returned
// item is removed with ItemList::deleteItem, never with ItemList::deleteCurrent.
class ItemListIter {
public:
    explicit ItemListIter(ItemList& list);

    bool valid() const { return current_ != nullptr; }
    ObjectBase* current() const { return current_; }
    ObjectBase* advance()
    {
        ObjectBase* handedOut = current_;
        list_.cursor_ = nextNode_;
        current_ = nextNode_ ? nextNode_->item : nullptr;
        nextNode_ = nextNode_ ? nextNode_->next : nullptr;
        // The nodes and items of a long list lie all over the heap: the next ones are
        // fetched while the caller works on this one.
        if (nextNode_)
            __builtin_prefetch(nextNode_);
        if (current_)
            __builtin_prefetch(current_);
        return handedOut;
    }

private:
    ObjectBase* current_ = nullptr;
    ItemListNode* nextNode_ = nullptr;
    ItemList& list_;
};

class NameEntry : public ObjectBase {
public:
    NameEntry(const char* entryName, ObjectBase* namedItem) : name(DynString::fromChars(entryName)), item(namedItem) {}

    DynString name;
    ObjectBase* item;  // not owned
};

// An ItemList in insertion order with a unique name per item. It never deletes its
// items: clearing and destroying it detach them.
class NamedItemList : public ItemList {
public:
    NamedItemList();
    ~NamedItemList() override;

    // False, adding nothing, when the name is present.
    bool add(const char* name, ObjectBase* item);
    using ItemList::find;
    ObjectBase* find(const char* name) const;
    // Detaches the item (not destroyed); false when the name is absent.
    bool remove(const char* name);
    void clear();

    static int compareNames(const void* a, const void* b);
    static const void* entryKey(const void* entry);

private:
    SortedIndex names_;
};

template <class Compare>
int ItemList::insertOrdered(ObjectBase* item, Compare&& compare)
{
    for (cursor_ = head_; cursor_; cursor_ = cursor_->next) {
        if (compare(item, cursor_->item) < 0) {
            insertBeforeCurrent(item);
            return 0;
        }
    }
    append(item);
    return 1;
}

template <class Visit>
int ItemList::forEachUntil(Visit&& visit)
{
    for (ItemListNode* node = head_; node;) {
        ItemListNode* following = node->next;
        cursor_ = node;
        if (node->item) {
            if (int result = visit(node->item))
                return result;
        }
        node = following;
    }
    cursor_ = nullptr;
    return 0;
}

template <class Test>
bool ItemList::anyItem(Test&& test) const
{
    for (const ItemListNode* node = head_; node; node = node->next) {
        if (node->item && test(node->item))
            return true;
    }
    return false;
}

template <class Compare>
void ItemList::sort(Compare&& compare)
{
    if (count_ < 2)
        return;
    std::vector<ObjectBase*> items;
    items.reserve(static_cast<std::size_t>(count_));
    for (ItemListNode* node = head_; node; node = node->next)
        items.push_back(node->item);
    sortRange(items, 0, static_cast<std::int32_t>(items.size()) - 1, compare);
    detachAll();
    for (ObjectBase* item : items)
        append(item);
}

// A diminishing-increment insertion sort with the gap sequence g := (5g - 1) / 11.
template <class Compare>
void ItemList::sortRange(std::vector<ObjectBase*>& items, std::int32_t lo, std::int32_t hi, Compare& compare)
{
    std::int32_t gap = hi - lo + 1;
    while (gap > 1) {
        gap = gap >= 5 ? (5 * gap - 1) / 11 : 1;
        for (std::int32_t i = hi - gap; i >= lo; --i) {
            ObjectBase* moving = items[i];
            std::int32_t j = i + gap;
            for (; j <= hi && compare(moving, items[j]) >= 1; j += gap)
                items[j - gap] = items[j];
            items[j - gap] = moving;
        }
    }
}

}  // namespace modelyard
