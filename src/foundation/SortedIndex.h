#pragma once
// The general balanced search tree: nodes that point at values it does not own.

#include <cstdint>
#include <functional>

namespace modelyard {

class SortedIndexNode {
public:
    void* value() const { return value_; }

    // Tree links, kept by the shared tree algorithm.
    SortedIndexNode* left = nullptr;
    SortedIndexNode* right = nullptr;
    std::int32_t balance = 0;

private:
    friend class SortedIndex;
    explicit SortedIndexNode(void* value) : value_(value) {}

    void* value_;
};

// Configured at run time with a key function and a comparison of two keys.
// Nodes with equal keys are kept, ordered by node address.
class SortedIndex {
public:
    using Compare = int (*)(const void* keyA, const void* keyB);
    using KeyOf = const void* (*)(const void* value);

    SortedIndex() = default;
    SortedIndex(const SortedIndex&) = delete;
    SortedIndex& operator=(const SortedIndex&) = delete;
    ~SortedIndex() { removeAll(); }

    // Install both before the first insertion.
    void setCompare(Compare compare) { compare_ = compare; }
    void setKeyOf(KeyOf keyOf) { keyOf_ = keyOf; }

    std::int32_t count() const { return count_; }

    // 0, or -1 when no node could be allocated.
    int insert(void* value);
    // The value of a node whose key compares equal, or none.
    void* find(const void* key) const;
    SortedIndexNode* findNode(const void* key) const;
    SortedIndexNode* findFirstNode(const void* key) const;
    // Takes the node out of the tree and frees it.
    void removeNode(SortedIndexNode* node);
    // Frees every node whose key compares equal (values untouched); answers how many.
    std::int32_t removeAllEqual(const void* key);

    SortedIndexNode* firstNode() const;
    SortedIndexNode* lastNode() const;
    SortedIndexNode* nextNode(SortedIndexNode* node) const;
    SortedIndexNode* previousNode(SortedIndexNode* node) const;

    // Frees every node (values untouched).
    void removeAll();
    void clearNodes() { removeAll(); }

    SortedIndexNode* rootNode() const { return root_; }

private:
    struct Order {
        const SortedIndex* index;
        int operator()(const SortedIndexNode* a, const SortedIndexNode* b) const;
    };
    int compareKey(const SortedIndexNode* node, const void* key) const;
    SortedIndexNode* neighbour(SortedIndexNode* node, int side) const;
    std::function<bool(const SortedIndexNode*)> equalTo(const void* key) const;
    std::function<SortedIndexNode*(SortedIndexNode*, int)> neighbourOf() const;

    SortedIndexNode* root_ = nullptr;
    // The node that the last search found: lookups often ask for one key many times in
    // a row (every member of a class for the class's module). Forgotten at every change
    // of the tree, so a search answers the node that its walk would reach.
    mutable SortedIndexNode* lastFound_ = nullptr;
    std::int32_t count_ = 0;
    Compare compare_ = nullptr;
    KeyOf keyOf_ = nullptr;
};

}  // namespace modelyard
