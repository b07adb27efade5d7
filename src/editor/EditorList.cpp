/*
 * Implements a linked list that is walked, searched and edited through one cursor of its own, and
 * a table of such lists indexed by kind. Removal, detaching and destruction all end in
 * disposeNode, which settles what becomes of the data. Because searches move the cursor too, a
 * caller in the middle of a walk loses its place when it searches.
 */
#include "editor/EditorList.h"

#include <cstdlib>
#include <new>

namespace modelyard {
namespace {

void disposeNode(EditorListNode* node)
{
    // Null data skips both the callback and the free, which is how a detached node goes without
    // touching its data.
    if (node->data && !(node->dispose && node->dispose(node->data)))
        std::free(node->data);
    delete node;
}

}  // namespace

void* EditorList::first()
{
    cursor_ = head_;
    return current();
}

void* EditorList::last()
{
    cursor_ = tail_;
    return current();
}

void* EditorList::next()
{
    if (cursor_)
        cursor_ = cursor_->next;
    return current();
}

void* EditorList::previous()
{
    if (cursor_)
        cursor_ = cursor_->prev;
    return current();
}

int EditorList::append(void* data, EditorListDispose dispose)
{
    if (!data)
        return 0;
    auto* node = new (std::nothrow) EditorListNode{tail_, nullptr, data, dispose};
    // On failure the list is unchanged and the data still belongs to the caller.
    if (!node)
        return 0;
    (tail_ ? tail_->next : head_) = node;
    tail_ = cursor_ = node;
    ++count_;
    return 1;
}

int EditorList::insertBeforeCurrent(void* data, EditorListDispose dispose)
{
    if (!cursor_)
        return append(data, dispose);
    if (!data)
        return 0;
    auto* node = new (std::nothrow) EditorListNode{cursor_->prev, cursor_, data, dispose};
    if (!node)
        return 0;
    (cursor_->prev ? cursor_->prev->next : head_) = node;
    cursor_->prev = node;
    cursor_ = node;
    ++count_;
    return 1;
}

void EditorList::unlinkCurrent(bool keepData)
{
    // Needs a cursor, which both callers check. With A, B, C and the cursor on B, A and C are
    // joined and the cursor goes to C; taking C next leaves A and no cursor.
    EditorListNode* node = cursor_;
    (node->prev ? node->prev->next : head_) = node->next;
    (node->next ? node->next->prev : tail_) = node->prev;
    cursor_ = node->next;
    --count_;
    if (keepData)
        node->data = nullptr;
    disposeNode(node);
}

int EditorList::removeCurrent()
{
    if (!cursor_)
        return 0;
    unlinkCurrent(false);
    return 1;
}

int EditorList::detachCurrent()
{
    if (!cursor_)
        return 0;
    unlinkCurrent(true);
    return 1;
}

void EditorList::removeAll()
{
    first();
    while (removeCurrent()) {
    }
}

void EditorList::detachAll()
{
    first();
    while (detachCurrent()) {
    }
}

void EditorList::destroyNodes()
{
    for (EditorListNode* node = head_; node;) {
        // Read before the node is deleted.
        EditorListNode* following = node->next;
        disposeNode(node);
        node = following;
    }
}

long EditorList::find(Test test, void* argument)
{
    for (first(); cursor_; next()) {
        if (long answer = test(cursor_->data, argument))
            return answer;
    }
    return 0;
}

int EditorList::contains(const void* data)
{
    // A match leaves the cursor on its node, and EditorManager::unregisterView relies on that to
    // detach it.
    return find([](void* node, void* wanted) -> long { return node == wanted; }, const_cast<void*>(data)) ? 1 : 0;
}

int disposeTokenRun(void* run)
{
    delete static_cast<TokenRun*>(run);
    // Nonzero, so that disposeNode does not free the deleted run again.
    return 1;
}

bool TokenRunTable::hasRuns(int kind) const
{
    // Kinds count from 1 and lists from 0: kind 14 is runs_[13], while 0 and 15 answer false
    // before any indexing.
    return kind >= 1 && kind <= kindCount && runs_[kind - 1].count() > 0;
}

EditorList* TokenRunTable::currentList()
{
    return currentKind_ >= 1 && currentKind_ <= kindCount ? &runs_[currentKind_ - 1] : nullptr;
}

TokenRun* TokenRunTable::firstRun()
{
    EditorList* list = currentList();
    currentRun_ = list ? static_cast<TokenRun*>(list->first()) : nullptr;
    return currentRun_;
}

TokenRun* TokenRunTable::nextRun()
{
    // Goes on from the cursor of the current kind's own list, so changing the kind between calls
    // continues in the other list.
    EditorList* list = currentList();
    currentRun_ = list ? static_cast<TokenRun*>(list->next()) : nullptr;
    return currentRun_;
}

void TokenRunTable::add(int kind, TokenRun* run)
{
    // The table owns the run from here on, even when it is refused: a kind out of range or a
    // failed append deletes it.
    if (kind < 1 || kind > kindCount || !runs_[kind - 1].append(run, disposeTokenRun))
        delete run;
}

}  // namespace modelyard
