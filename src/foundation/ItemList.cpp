#include "foundation/ItemList.h"

#include "foundation/LinkedChain.h"

#include <cstring>

namespace modelyard {

ItemList::ItemList(const ItemList& other) : ObjectBase()
{
    for (ItemListNode* node = other.head_; node; node = node->next)
        append(node->item);
}

ItemList::~ItemList()
{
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
        (*index_)[item] = node;
    else if (count_ > indexFrom)
        buildIndex();
    return 1;
}

void ItemList::buildIndex()
{
    auto index = std::make_unique<std::unordered_map<const ObjectBase*, ItemListNode*>>();
    index->reserve(static_cast<std::size_t>(count_) * 2);
    // An item held twice maps to its last node, as when each append entered it.
    for (ItemListNode* node = head_; node; node = node->next)
        (*index)[node->item] = node;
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

void ItemList::unlink(ItemListNode* node)
{
    chain::unlink(node, head_, tail_);
    --count_;
    if (!index_)
        return;
    if (count_ == 0) {
        index_.reset();
        return;
    }
    auto entry = index_->find(node->item);
    if (entry != index_->end() && entry->second == node)
        index_->erase(entry);
}

ObjectBase* ItemList::detachCurrent()
{
    if (!cursor_)
        return nullptr;
    ItemListNode* node = cursor_;
    cursor_ = node->next;
    unlink(node);
    ObjectBase* item = node->item;
    node->item = nullptr;
    delete node;
    return item;
}

void ItemList::deleteCurrent()
{
    delete detachCurrent();
}

void ItemList::deleteAll()
{
    while (rewind())
        deleteCurrent();
}

void ItemList::detachAll()
{
    while (rewind())
        detachCurrent();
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
    if (index_) {
        auto entry = index_->find(item);
        cursor_ = entry == index_->end() ? nullptr : entry->second;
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

ObjectBase* ItemListIter::advance()
{
    ObjectBase* handedOut = current_;
    list_.cursor_ = nextNode_;
    current_ = nextNode_ ? nextNode_->item : nullptr;
    nextNode_ = nextNode_ ? nextNode_->next : nullptr;
    return handedOut;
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

