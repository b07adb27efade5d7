#pragma once
// The intrusive balanced search tree that owns its elements.

#include "foundation/AvlBalance.h"

#include <cstdint>
#include <functional>

namespace modelyard {

// The tree fields that an element of an AvlTree carries.
template <class Element>
struct AvlLinks {
    Element* left = nullptr;
    Element* right = nullptr;
    std::int32_t balance = 0;
};

// An element derives from AvlLinks<Element> and provides
//   static int compareAvlKeys(const Key& a, const Key& b)   (-1, 0 or 1)
//   Key avlKey() const
// for a key type of its choice. Equal keys are allowed: elements with equal keys are
// ordered by address, the lower first. The tree deletes its elements.
template <class Element>
class AvlTree {
public:
    AvlTree() = default;
    AvlTree(const AvlTree&) = delete;
    AvlTree& operator=(const AvlTree&) = delete;
    ~AvlTree() { clear(); }

    std::int32_t count() const { return count_; }
    Element* root() const { return root_; }

    void insert(Element* element)
    {
        element->left = element->right = nullptr;
        element->balance = 0;
        avl::insert(root_, element, order_);
        ++count_;
    }

    // Takes the element out without destroying it.
    void remove(Element* element)
    {
        bool found = false;
        avl::remove(root_, element, order_, found);
        if (found)
            --count_;
    }

    // An element whose key compares equal: the first met on the way down.
    template <class Key>
    Element* find(const Key& key) const
    {
        Element* walk = root_;
        while (walk) {
            int c = Element::compareAvlKeys(key, walk->avlKey());
            if (c == 0)
                return walk;
            walk = c < 0 ? walk->left : walk->right;
        }
        return nullptr;
    }

    // The first element in order whose key compares equal.
    template <class Key>
    Element* findFirst(const Key& key) const
    {
        return avl::firstOfRun(find(key), equalTo(key), neighbourOf());
    }

    // Removes and destroys every element equal to the key; answers how many.
    template <class Key>
    std::int32_t removeAllEqual(const Key& key)
    {
        auto discard = [this](Element* element) {
            remove(element);
            delete element;
        };
        return avl::discardRun(find(key), equalTo(key), neighbourOf(), discard);
    }

    Element* first() const { return avl::outermost(root_, 0); }
    Element* last() const { return avl::outermost(root_, 1); }
    Element* nextNode(Element* element) const { return neighbour(element, 1); }
    Element* previousNode(Element* element) const { return neighbour(element, 0); }

    void clear()
    {
        auto destroy = [](Element* element) { delete element; };
        avl::destroyAll(root_, destroy);
        root_ = nullptr;
        count_ = 0;
    }

private:
    // The key comparison with ties broken by address, so distinct elements never tie.
    struct Order {
        int operator()(const Element* a, const Element* b) const
        {
            int c = Element::compareAvlKeys(a->avlKey(), b->avlKey());
            if (c != 0 || a == b)
                return c;
            return std::less<const Element*>()(a, b) ? -1 : 1;
        }
    };

    Element* neighbour(Element* element, int side) const
    {
        Order order;
        return avl::neighbour(root_, element, side, order);
    }

    auto neighbourOf() const
    {
        return [this](Element* element, int side) { return neighbour(element, side); };
    }

    template <class Key>
    static auto equalTo(const Key& key)
    {
        return [&key](const Element* element) { return Element::compareAvlKeys(key, element->avlKey()) == 0; };
    }

    Element* root_ = nullptr;
    std::int32_t count_ = 0;
    Order order_;
};

}  // namespace modelyard
