#pragma once
// EditorList: the editor's doubly linked list with a cursor; TokenRunTable: the
// lexer's runs of a text range, one list per token kind.

#include "kit/KitString.h"

#include <array>
#include <cstdint>

namespace modelyard {

// Given the data of a node that goes: nonzero leaves the data alone, 0 lets the
// list free it as plain memory (std::free, no destructor).
using EditorListDispose = int (*)(void* data);

struct EditorListNode {
    EditorListNode* prev = nullptr;
    EditorListNode* next = nullptr;
    void* data = nullptr;
    EditorListDispose dispose = nullptr;
};

// Data is never null. Results are a node's data, or null. A list whose data
// needs a destructor, or belongs to someone else, gives a dispose callback.
class EditorList {
public:
    EditorList() = default;
    EditorList(const EditorList&) = delete;
    EditorList& operator=(const EditorList&) = delete;
    ~EditorList() { destroyNodes(); }

    void* first();
    void* last();
    // From no cursor there is no cursor.
    void* next();
    void* previous();
    void* current() const { return cursor_ ? cursor_->data : nullptr; }

    // The new node becomes the cursor; 0 for null data.
    int append(void* data, EditorListDispose dispose = nullptr);
    // Appends when there is no cursor.
    int insertBeforeCurrent(void* data, EditorListDispose dispose = nullptr);
    // The cursor moves to the node that followed; 0 without a cursor.
    int removeCurrent();
    // As removeCurrent, but the data is not disposed of.
    int detachCurrent();
    void removeAll();
    void detachAll();
    // Disposes of every node and its data without keeping the list in order:
    // what the destructor does.
    void destroyNodes();
    std::int32_t count() const { return count_; }

    // The first nonzero answer of test(data, argument), with the cursor on that
    // node; 0 and no cursor when every node answers 0.
    using Test = long (*)(void* data, void* argument);
    long find(Test test, void* argument);
    int contains(const void* data);

private:
    void unlinkCurrent(bool keepData);

    std::int32_t count_ = 0;
    EditorListNode* head_ = nullptr;
    EditorListNode* tail_ = nullptr;
    EditorListNode* cursor_ = nullptr;
};

// A run of characters of one token kind: its text with tabs expanded, and its
// cell (display column, row) relative to the top left of the range asked for.
struct TokenRun {
    KitString text;
    std::int16_t column = 0;
    std::int32_t row = 0;
};

// Deletes a TokenRun of a run list: a list's dispose callback.
int disposeTokenRun(void* run);

// The runs of kinds 1 to 14; the current kind chooses the list that
// firstRun() and nextRun() walk.
class TokenRunTable {
public:
    static constexpr int kindCount = 14;

    bool hasRuns(int kind) const;
    void setCurrentKind(int kind) { currentKind_ = kind; }
    int currentKind() const { return currentKind_; }
    TokenRun* firstRun();
    TokenRun* nextRun();
    // Takes a new run of a kind from 1 to 14.
    void add(int kind, TokenRun* run);

private:
    EditorList* currentList();

    std::int32_t currentKind_ = 0;
    TokenRun* currentRun_ = nullptr;
    std::array<EditorList, kindCount> runs_;
};

}  // namespace modelyard
