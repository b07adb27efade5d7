/*
 * Keeps pointers to values sorted in an AVL tree, with the key lookup and comparison supplied at
 * run time. Insertion and removal order nodes by key, then by address; lookups compare keys alone
 * and may land anywhere in a run of equal ones. The run operations start from such a hit and step
 * through neighbours. Changes to the tree drop the remembered hit first.
 */
#include "foundation/SortedIndex.h"

#include "foundation/AvlBalance.h"

#include <functional>
#include <new>

namespace modelyard {

int SortedIndex::Order::operator()(const SortedIndexNode* a, const SortedIndexNode* b) const
{
    int c = index->compare_(index->keyOf_(a->value_), index->keyOf_(b->value_));
    if (c != 0 || a == b)
        return c;
    // Different nodes never tie, so a removal can single out one of several with the same key.
    // std::less orders unrelated pointers, which a bare < does not promise.
    return std::less<const SortedIndexNode*>()(a, b) ? -1 : 1;
}

int SortedIndex::compareKey(const SortedIndexNode* node, const void* key) const
{
    return compare_(keyOf_(node->value_), key);
}

int SortedIndex::insert(void* value)
{
    auto* node = new (std::nothrow) SortedIndexNode(value);
    if (!node)
        return -1;
    lastFound_ = nullptr;
    Order order{this};
    avl::insert(root_, node, order);
    ++count_;
    return 0;
}

SortedIndexNode* SortedIndex::findNode(const void* key) const
{
    if (lastFound_ && compareKey(lastFound_, key) == 0)
        return lastFound_;
    SortedIndexNode* walk = root_;
    while (walk) {
        int c = compareKey(walk, key);
        if (c == 0) {
            lastFound_ = walk;
            return walk;
        }
        // Below zero, this node's key comes before the wanted one: at 5 looking for 8, an
        // ascending comparison sends the walk right.
        walk = c < 0 ? walk->right : walk->left;
    }
    return nullptr;
}

void* SortedIndex::find(const void* key) const
{
    SortedIndexNode* node = findNode(key);
    return node ? node->value_ : nullptr;
}

SortedIndexNode* SortedIndex::findFirstNode(const void* key) const
{
    return avl::firstOfRun(findNode(key), equalTo(key), neighbourOf());
}

void SortedIndex::removeNode(SortedIndexNode* node)
{
    lastFound_ = nullptr;
    Order order{this};
    bool found = false;
    avl::remove(root_, node, order, found);
    // A node not found in this tree is neither counted off nor freed.
    if (found) {
        --count_;
        delete node;
    }
}

std::int32_t SortedIndex::removeAllEqual(const void* key)
{
    auto discard = [this](SortedIndexNode* node) { removeNode(node); };
    return avl::discardRun(findNode(key), equalTo(key), neighbourOf(), discard);
}

SortedIndexNode* SortedIndex::neighbour(SortedIndexNode* node, int side) const
{
    // Nodes hold no parent link, so the step starts from the root and needs the full order.
    Order order{this};
    return avl::neighbour(root_, node, side, order);
}

std::function<bool(const SortedIndexNode*)> SortedIndex::equalTo(const void* key) const
{
    // Holds the key's pointer, not a copy: the key must outlive the returned test.
    return [this, key](const SortedIndexNode* node) { return compareKey(node, key) == 0; };
}

std::function<SortedIndexNode*(SortedIndexNode*, int)> SortedIndex::neighbourOf() const
{
    return [this](SortedIndexNode* node, int side) { return neighbour(node, side); };
}

SortedIndexNode* SortedIndex::firstNode() const
{
    return avl::outermost(root_, 0);
}

SortedIndexNode* SortedIndex::lastNode() const
{
    return avl::outermost(root_, 1);
}

SortedIndexNode* SortedIndex::nextNode(SortedIndexNode* node) const
{
    return neighbour(node, 1);
}

SortedIndexNode* SortedIndex::previousNode(SortedIndexNode* node) const
{
    return neighbour(node, 0);
}

void SortedIndex::removeAll()
{
    auto destroy = [](SortedIndexNode* node) { delete node; };
    avl::destroyAll(root_, destroy);
    root_ = nullptr;
    lastFound_ = nullptr;
    count_ = 0;
}

}  // namespace modelyard
