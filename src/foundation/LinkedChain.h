#pragma once
// Linking and unlinking in a doubly linked chain of nodes with `next` and `prev`.

namespace modelyard::chain {

template <class Node>
void linkAtTail(Node* node, Node*& head, Node*& tail)
{
    node->prev = tail;
    node->next = nullptr;
    if (tail)
        tail->next = node;
    else
        head = node;
    tail = node;
}

// Links `node` before `before`, which is in the chain.
template <class Node>
void linkBefore(Node* node, Node* before, Node*& head)
{
    node->next = before;
    node->prev = before->prev;
    if (before->prev)
        before->prev->next = node;
    else
        head = node;
    before->prev = node;
}

template <class Node>
void unlink(Node* node, Node*& head, Node*& tail)
{
    if (node->prev)
        node->prev->next = node->next;
    else
        head = node->next;
    if (node->next)
        node->next->prev = node->prev;
    else
        tail = node->prev;
}

}  // namespace modelyard::chain
