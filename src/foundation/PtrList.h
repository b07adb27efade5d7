#pragma once
// The light doubly linked list of element pointers in which each node records
// whether the list owns its element.

#include "foundation/LinkedChain.h"
#include "foundation/ObjectBase.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace modelyard {

// Releases an owned object through its virtual destructor.
struct DeleteElement {
    void operator()(ObjectBase* element) const { delete element; }
};

// Releases an owned block of raw storage allocated with std::malloc.
struct FreeStorage {
    void operator()(void* element) const { std::free(element); }
};

template <class T>
struct PtrListNode {
    T* data = nullptr;
    PtrListNode* next = nullptr;
    PtrListNode* prev = nullptr;
    bool owned = false;
};

// A list with a cursor and no index. An element is released when its node goes
// only when the node was added as owned; copies never own.
template <class T, class Release = DeleteElement>
class PtrList {
public:
    using Node = PtrListNode<T>;

    PtrList() = default;
    // Appends every element of the other, not owned.
    explicit PtrList(const PtrList& other) { appendAll(other); }
    PtrList& operator=(const PtrList&) = delete;
    ~PtrList() { deleteAll(); }

    // The new node is current; none (and no cursor) when no node can be allocated.
    Node* append(T* element, bool owned)
    {
        auto* node = new (std::nothrow) Node{element, nullptr, nullptr, owned};
        cursor_ = node;
        if (!node)
            return nullptr;
        chain::linkAtTail(node, head_, tail_);
        ++count_;
        return node;
    }

    // Before the cursor node; the cursor stays where it was. Without a cursor, appends.
    Node* insertBeforeCurrent(T* element, bool owned)
    {
        if (!cursor_)
            return append(element, owned);
        auto* node = new (std::nothrow) Node{element, nullptr, nullptr, owned};
        if (!node)
            return nullptr;
        chain::linkBefore(node, cursor_, head_);
        ++count_;
        return node;
    }

    void appendAll(const PtrList& other)
    {
        for (Node* node = other.head_; node; node = node->next)
            append(node->data, false);
    }

    void assign(const PtrList& other)
    {
        if (&other == this)
            return;
        deleteAll();
        appendAll(other);
    }

    T* first() { return moveTo(head_); }
    T* last() { return moveTo(tail_); }
    T* next() { return cursor_ ? moveTo(cursor_->next) : nullptr; }
    T* previous() { return cursor_ ? moveTo(cursor_->prev) : nullptr; }
    T* current() const { return cursor_ ? cursor_->data : nullptr; }
    std::int32_t count() const { return count_; }

    // True with the cursor on the first node holding the element, else no cursor.
    bool contains(const T* element)
    {
        for (cursor_ = head_; cursor_; cursor_ = cursor_->next) {
            if (cursor_->data == element)
                return true;
        }
        return false;
    }

    // Unlinks the cursor node, releasing an owned element; the cursor moves on.
    void deleteCurrent() { removeCurrent(true); }
    void detachCurrent() { removeCurrent(false); }

    bool removeItem(const T* element)
    {
        if (!contains(element))
            return false;
        detachCurrent();
        return true;
    }

    void deleteAll()
    {
        while (count_ > 0) {
            last();
            deleteCurrent();
        }
    }

    void detachAll()
    {
        while (count_ > 0) {
            last();
            detachCurrent();
        }
    }

    // Calls visit(element) from the head; stops at the first non-zero result and
    // answers it, else 0. The next node is taken before each call.
    template <class Visit>
    int forEach(Visit&& visit)
    {
        for (Node* node = head_; node;) {
            Node* following = node->next;
            if (node->data) {
                if (int result = visit(node->data))
                    return result;
            }
            node = following;
        }
        return 0;
    }

private:
    T* moveTo(Node* node)
    {
        cursor_ = node;
        return current();
    }

    void removeCurrent(bool release)
    {
        Node* node = cursor_;
        if (!node)
            return;
        cursor_ = node->next;
        chain::unlink(node, head_, tail_);
        --count_;
        if (release && node->owned && node->data)
            Release()(node->data);
        delete node;
    }

    std::int32_t count_ = 0;
    Node* head_ = nullptr;
    Node* cursor_ = nullptr;
    Node* tail_ = nullptr;
};

using ObjectPtrList = PtrList<ObjectBase>;
using RawPtrList = PtrList<void, FreeStorage>;

}  // namespace modelyard
