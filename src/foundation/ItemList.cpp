#include "foundation/ItemList.h"

#include "foundation/LinkedChain.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace modelyard {

// Item address to node, by open addressing with linear probing: one block for the
// whole table instead of one per entry, so that filling and dropping it are cheap.
// An item held twice maps to its last node. While the list is cleared, nodes taken
// out of it are kept (marked by pointing at themselves) and their entries stay: a
// lookup that lands on such a node finds nothing, and all go at once at the end.
class ItemList::AddressIndex {
public:
    explicit AddressIndex(std::int32_t count) { resize(slotsFor(count)); }

    ItemListNode* find(const ObjectBase* item) const
    {
        if (!item)
            return nullNode_;
        for (std::size_t i = home(item);; i = (i + 1) & mask_) {
            if (slots_[i].item == item)
                return slots_[i].node;
            if (!slots_[i].item)
                return nullptr;
        }
    }

    void set(const ObjectBase* item, ItemListNode* node)
    {
        if (!item) {
            nullNode_ = node;
            return;
        }
        if ((used_ + 1) * 4 > (mask_ + 1) * 3)
            resize((mask_ + 1) * 2);
        std::size_t i = home(item);
        while (slots_[i].item && slots_[i].item != item)
            i = (i + 1) & mask_;
        if (!slots_[i].item)
            ++used_;
        slots_[i] = {item, node};
    }

    // Removes the item's entry when it leads to this node.
    void erase(const ObjectBase* item, const ItemListNode* node)
    {
        if (!item) {
            if (nullNode_ == node)
                nullNode_ = nullptr;
            return;
        }
        std::size_t i = home(item);
        while (slots_[i].item != item) {
            if (!slots_[i].item)
                return;
            i = (i + 1) & mask_;
        }
        if (slots_[i].node != node)
            return;
        // Moves back each later entry of the run that may stand in the freed slot, so
        // that no lookup stops at a gap before its entry.
        for (std::size_t j = (i + 1) & mask_; slots_[j].item; j = (j + 1) & mask_) {
            const std::size_t wanted = home(slots_[j].item);
            const bool stays = i <= j ? (i < wanted && wanted <= j) : (i < wanted || wanted <= j);
            if (!stays) {
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i] = {};
        --used_;
    }

    static bool isRetired(const ItemListNode* node) { return node->prev == node; }
    void retire(ItemListNode* node)
    {
        node->prev = node;
        node->next = retired_;
        retired_ = node;
    }
    // Frees the kept nodes; their items are gone already.
    void freeRetired()
    {
        while (ItemListNode* node = retired_) {
            retired_ = node->next;
            node->item = nullptr;
            delete node;
        }
    }

    bool clearing = false;

private:
    struct Slot {
        const ObjectBase* item = nullptr;
        ItemListNode* node = nullptr;
    };

    static std::size_t slotsFor(std::int32_t count)
    {
        std::size_t slots = 32;
        while (static_cast<std::size_t>(count) * 4 > slots * 3)
            slots *= 2;
        return slots;
    }

    std::size_t home(const ObjectBase* item) const
    {
        const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(item));
        return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    void resize(std::size_t slots)
    {
        std::unique_ptr<Slot[]> old = std::move(slots_);
        const std::size_t oldCount = old ? mask_ + 1 : 0;
        slots_ = std::make_unique<Slot[]>(slots);
        mask_ = slots - 1;
        shift_ = 64;
        for (std::size_t s = slots; s > 1; s >>= 1)
            --shift_;
        used_ = 0;
        for (std::size_t k = 0; k < oldCount; ++k) {
            if (old[k].item)
                set(old[k].item, old[k].node);
        }
    }

    std::unique_ptr<Slot[]> slots_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
    int shift_ = 64;
    ItemListNode* nullNode_ = nullptr;
    ItemListNode* retired_ = nullptr;
};

ItemList::DeletedItem ItemList::deletedItem_;

ItemList::ItemList() = default;

ItemList::ItemList(const ItemList& other) : ObjectBase()
{
    for (ItemListNode* node = other.head_; node; node = node->next)
        append(node->item);
}

ItemList::~ItemList()
{
    // Most lists of a model (literals, parameters) go empty.
    if (head_)
        deleteAll();
}

void ItemList::assignFrom(const ItemList& other)
{
    if (&other == this)
        return;
    deleteAll();
    for (ItemListNode* node = other.head_; node; node = node->next)
        append(node->item);
}

int ItemList::addNode(ObjectBase* item, bool beforeCurrent)
{
    auto* node = new (std::nothrow) ItemListNode(item);
    if (!node)
        return 0;
    if (beforeCurrent && cursor_)
        chain::linkBefore(node, cursor_, head_);
    else
        chain::linkAtTail(node, head_, tail_);
    cursor_ = node;
    ++count_;
    if (index_)
        index_->set(item, node);
    return 1;
}

void ItemList::buildIndex()
{
    auto index = std::make_unique<AddressIndex>(count_);
    // An item held twice maps to its last node, as when each append entered it.
    for (ItemListNode* node = head_; node; node = node->next)
        index->set(node->item, node);
    index_ = std::move(index);
}

int ItemList::append(ObjectBase* item)
{
    return addNode(item, false);
}

int ItemList::insertBeforeCurrent(ObjectBase* item)
{
    return addNode(item, true);
}

void ItemList::release(ItemListNode* node)
{
    chain::unlink(node, head_, tail_);
    --count_;
    if (index_ && index_->clearing) {
        index_->retire(node);
        return;
    }
    if (index_) {
        if (count_ == 0)
            index_.reset();
        else
            index_->erase(node->item, node);
    }
    node->item = nullptr;
    delete node;
}

ObjectBase* ItemList::detachCurrent()
{
    if (!cursor_)
        return nullptr;
    ItemListNode* node = cursor_;
    cursor_ = node->next;
    ObjectBase* item = node->item;
    release(node);
    return item;
}

void ItemList::deleteCurrent()
{
    delete detachCurrent();
}

void ItemList::deleteAll()
{
    // An item's destructor may call back into the list (remove itself, delete others,
    // even clear the list): only the outermost call drops the index.
    const bool dropsIndex = index_ && !index_->clearing;
    if (dropsIndex)
        index_->clearing = true;
    const DeletedItem outer = deletedItem_;
    while (rewind()) {
        ObjectBase* item = detachCurrent();
        deletedItem_ = {this, item};
        delete item;
    }
    deletedItem_ = outer;
    if (dropsIndex) {
        index_->freeRetired();
        index_.reset();
    }
}

void ItemList::detachAll()
{
    if (index_ && index_->clearing) {
        while (rewind())
            detachCurrent();
        return;
    }
    // No item runs code here, so the nodes go in one walk.
    for (ItemListNode* node = head_; node;) {
        ItemListNode* following = node->next;
        node->item = nullptr;
        delete node;
        node = following;
    }
    head_ = tail_ = cursor_ = nullptr;
    count_ = 0;
    index_.reset();
}

void ItemList::takeAll(ItemList& other)
{
    cursor_ = nullptr;
    if (&other == this || !other.head_)
        return;
    if ((index_ && index_->clearing) || (other.index_ && other.index_->clearing)) {
        // A list that is being cleared keeps its index to the end.
        while (other.rewind())
            append(other.detachCurrent());
        cursor_ = nullptr;
        return;
    }
    other.head_->prev = tail_;
    if (tail_)
        tail_->next = other.head_;
    else
        head_ = other.head_;
    tail_ = other.tail_;
    count_ += other.count_;
    // The index, if any, is made again at the next search.
    index_.reset();
    other.head_ = other.tail_ = other.cursor_ = nullptr;
    other.count_ = 0;
    other.index_.reset();
}

bool ItemList::deleteItem(ObjectBase* item)
{
    if (!find(item))
        return false;
    deleteCurrent();
    return true;
}

bool ItemList::find(const ObjectBase* item)
{
    if (item == deletedItem_.item && this == deletedItem_.list) {
        cursor_ = nullptr;
        return false;
    }
    // Made at the first search, not as items join: a model file's reader fills
    // hundreds of thousands of lists that nothing searches before they go.
    if (!index_ && count_ > indexFrom)
        buildIndex();
    if (index_) {
        ItemListNode* node = index_->find(item);
        cursor_ = node && !AddressIndex::isRetired(node) ? node : nullptr;
    } else {
        // From the tail: an item held twice is found at its last node, as by the index.
        cursor_ = tail_;
        while (cursor_ && cursor_->item != item)
            cursor_ = cursor_->prev;
    }
    return cursor_ != nullptr;
}

ObjectBase* ItemList::at(std::int32_t position)
{
    // From the nearer end: the last items of a long list are asked for as often as
    // the first.
    if (position > count_ / 2 && position <= count_) {
        cursor_ = tail_;
        for (std::int32_t step = count_; step > position; --step)
            cursor_ = cursor_->prev;
        return currentItem();
    }
    cursor_ = head_;
    for (std::int32_t step = 1; step < position && cursor_; ++step)
        cursor_ = cursor_->next;
    return currentItem();
}

std::int32_t ItemList::indexOf(const ObjectBase* item)
{
    std::int32_t position = 1;
    for (cursor_ = head_; cursor_; cursor_ = cursor_->next, ++position) {
        if (cursor_->item == item)
            return position;
    }
    return 0;
}

bool ItemList::rewind()
{
    cursor_ = head_;
    return cursor_ != nullptr;
}

bool ItemList::toLast()
{
    cursor_ = tail_;
    return cursor_ != nullptr;
}

bool ItemList::advanceCursor()
{
    if (cursor_)
        cursor_ = cursor_->next;
    return cursor_ != nullptr;
}

bool ItemList::retreatCursor()
{
    if (cursor_)
        cursor_ = cursor_->prev;
    return cursor_ != nullptr;
}

ItemListIter::ItemListIter(ItemList& list) : list_(list)
{
    list.cursor_ = list.head_;
    if (list.head_) {
        current_ = list.head_->item;
        nextNode_ = list.head_->next;
    }
}

NamedItemList::NamedItemList()
{
    names_.setCompare(compareNames);
    names_.setKeyOf(entryKey);
}

NamedItemList::~NamedItemList()
{
    clear();
}

int NamedItemList::compareNames(const void* a, const void* b)
{
    int c = std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

const void* NamedItemList::entryKey(const void* entry)
{
    return static_cast<const NameEntry*>(entry)->name.chars();
}

bool NamedItemList::add(const char* name, ObjectBase* item)
{
    if (!name)
        name = "";
    if (names_.find(name))
        return false;
    auto* entry = new NameEntry(name, item);
    if (names_.insert(entry) != 0) {
        delete entry;
        return false;
    }
    append(item);
    return true;
}

ObjectBase* NamedItemList::find(const char* name) const
{
    auto* entry = static_cast<NameEntry*>(names_.find(name ? name : ""));
    return entry ? entry->item : nullptr;
}

bool NamedItemList::remove(const char* name)
{
    SortedIndexNode* node = names_.findNode(name ? name : "");
    if (!node)
        return false;
    auto* entry = static_cast<NameEntry*>(node->value());
    names_.removeNode(node);
    if (ItemList::find(entry->item))
        detachCurrent();
    delete entry;
    return true;
}

void NamedItemList::clear()
{
    // The walk compares entry names, so the entries go only after the index is empty.
    std::vector<NameEntry*> entries;
    entries.reserve(static_cast<std::size_t>(names_.count()));
    for (SortedIndexNode* node = names_.firstNode(); node; node = names_.nextNode(node))
        entries.push_back(static_cast<NameEntry*>(node->value()));
    names_.removeAll();
    for (NameEntry* entry : entries)
        delete entry;
    detachAll();
}

}  // namespace modelyard

