#pragma once
// The height-balanced tree algorithm shared by AvlTree and SortedIndex.
//
// A node type has the fields `left`, `right` (node pointers) and `balance` (the
// height of the right subtree minus that of the left, always -1, 0 or +1). Placement
// uses an order comparison order(a, b) that never answers 0 for two distinct nodes.
// There are no parent links: neighbours are found by walking down from the root.

#include <cstdint>
#include <initializer_list>

namespace modelyard::avl {

// side 0 is the left child, side 1 the right child.
template <class Node>
Node*& child(Node* node, int side)
{
    return side ? node->right : node->left;
}

inline int sign(int side)
{
    return side ? 1 : -1;
}

// Lifts the child on `side` into the place of `node`.
template <class Node>
void rotate(Node*& node, int side)
{
    Node* lifted = child(node, side);
    child(node, side) = child(lifted, 1 - side);
    child(lifted, 1 - side) = node;
    node = lifted;
}

// `node` leans two steps towards `side`: rotates it back into balance and answers
// whether its height is now one less than before the rebalancing.
template <class Node>
bool restore(Node*& node, int side)
{
    int s = sign(side);
    Node* heavy = child(node, side);
    if (heavy->balance != -s) {
        bool wasBalanced = heavy->balance == 0;
        rotate(node, side);
        Node* lowered = child(heavy, 1 - side);
        heavy->balance = wasBalanced ? -s : 0;
        lowered->balance = wasBalanced ? s : 0;
        return !wasBalanced;
    }
    Node* inner = child(heavy, 1 - side);
    int innerBalance = inner->balance;
    rotate(child(node, side), 1 - side);
    rotate(node, side);
    child(inner, 1 - side)->balance = innerBalance == s ? -s : 0;
    child(inner, side)->balance = innerBalance == -s ? s : 0;
    inner->balance = 0;
    return true;
}

// The subtree on `side` grew by one; answers whether `node` grew.
template <class Node>
bool grew(Node*& node, int side)
{
    int s = sign(side);
    if (node->balance == -s) {
        node->balance = 0;
        return false;
    }
    if (node->balance == 0) {
        node->balance = s;
        return true;
    }
    restore(node, side);
    return false;
}

// The subtree on `side` shrank by one; answers whether `node` shrank.
template <class Node>
bool shrank(Node*& node, int side)
{
    int s = sign(side);
    if (node->balance == s) {
        node->balance = 0;
        return true;
    }
    if (node->balance == 0) {
        node->balance = -s;
        return false;
    }
    return restore(node, 1 - side);
}

// Inserts `added` (its links cleared) below `node`; answers whether `node` grew.
template <class Node, class Order>
bool insert(Node*& node, Node* added, Order& order)
{
    if (!node) {
        node = added;
        return true;
    }
    int side = order(added, node) < 0 ? 0 : 1;
    return insert(child(node, side), added, order) && grew(node, side);
}

// Takes the leftmost node out of the subtree `node` into `taken`; answers whether
// the subtree shrank.
template <class Node>
bool takeLeftmost(Node*& node, Node*& taken)
{
    if (!node->left) {
        taken = node;
        node = node->right;
        return true;
    }
    return takeLeftmost(node->left, taken) && shrank(node, 0);
}

// Takes `removed` out of the subtree `node`; sets `found` and answers whether the
// subtree shrank. A node with two children is replaced by its successor.
template <class Node, class Order>
bool remove(Node*& node, Node* removed, Order& order, bool& found)
{
    if (!node)
        return false;
    if (node != removed) {
        int side = order(removed, node) < 0 ? 0 : 1;
        return remove(child(node, side), removed, order, found) && shrank(node, side);
    }
    found = true;
    if (!removed->left || !removed->right) {
        node = removed->left ? removed->left : removed->right;
        return true;
    }
    Node* successor = nullptr;
    bool rightShrank = takeLeftmost(removed->right, successor);
    successor->left = removed->left;
    successor->right = removed->right;
    successor->balance = removed->balance;
    node = successor;
    return rightShrank && shrank(node, 1);
}

// The outermost node on `side` (0 first, 1 last), none for an empty tree.
template <class Node>
Node* outermost(Node* node, int side)
{
    while (node && child(node, side))
        node = child(node, side);
    return node;
}

// The in-order neighbour of `node` on `side` (0 predecessor, 1 successor).
template <class Node, class Order>
Node* neighbour(Node* root, Node* node, int side, Order& order)
{
    if (Node* below = child(node, side))
        return outermost(below, 1 - side);
    Node* candidate = nullptr;
    for (Node* walk = root; walk && walk != node;) {
        int step = order(node, walk) < 0 ? 0 : 1;
        if (step != side)
            candidate = walk;
        walk = child(walk, step);
    }
    return candidate;
}

// Walks from `found` to the first node of its run of equal nodes.
template <class Node, class Equal, class Neighbour>
Node* firstOfRun(Node* found, Equal equal, Neighbour neighbourOf)
{
    while (found) {
        Node* before = neighbourOf(found, 0);
        if (!before || !equal(before))
            break;
        found = before;
    }
    return found;
}

// Discards the run of equal nodes around `found`, `found` last; each neighbour is
// taken before the current node goes. Answers how many were discarded.
template <class Node, class Equal, class Neighbour, class Discard>
std::int32_t discardRun(Node* found, Equal equal, Neighbour neighbourOf, Discard discard)
{
    if (!found)
        return 0;
    std::int32_t discarded = 1;
    for (int side : {1, 0}) {
        Node* walk = neighbourOf(found, side);
        while (walk && equal(walk)) {
            Node* following = neighbourOf(walk, side);
            discard(walk);
            ++discarded;
            walk = following;
        }
    }
    discard(found);
    return discarded;
}

// Calls destroy(node) for every node, children first.
template <class Node, class Destroy>
void destroyAll(Node* node, Destroy& destroy)
{
    if (!node)
        return;
    destroyAll(node->left, destroy);
    destroyAll(node->right, destroy);
    destroy(node);
}

}  // namespace modelyard::avl
