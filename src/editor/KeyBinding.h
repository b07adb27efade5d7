#pragma once
// KeyBinding: the editor's keys, each turned into an EditorAction code, with
// the two prefix keys Ctrl+K and Ctrl+Q.

#include "kit/KitInput.h"
#include "kit/KitString.h"

#include <cstdint>

namespace modelyard {

// The codes of the editor's actions that the view itself refers to; the
// dispatcher knows them all (0 to 105).
enum EditorAction : std::int32_t {
    actionLeft = 0, actionRight = 1, actionWordLeft = 2, actionWordRight = 3, actionUp = 4, actionDown = 5,
    actionPageUp = 6, actionPageDown = 7, actionLineStart = 8, actionLineEnd = 9, actionTextStart = 12,
    actionTextEnd = 13, actionScrollColumnLeft = 18, actionScrollColumnRight = 19, actionScrollLineUp = 20,
    actionScrollLineDown = 21, actionExtendFirst = 26, actionExtendLast = 39, actionCut = 46,
    actionCopy = 47, actionPaste = 48, actionToggleOverwrite = 54, actionIndentedBreak = 55,
    actionDeleteBefore = 56, actionSave = 61, actionUndo = 65, actionRedo = 66, actionSetMark = 67,
    actionGoToMark = 68, actionFind = 70, actionReplace = 71, actionFindAgain = 72, actionNoKey = 75,
    actionSelectAll = 82, actionInsertChar = 83, actionDeleteAt = 84, actionGoToLine = 86,
    actionPrefixPending = 88, actionTab = 91, actionBackTab = 92, actionLineBreak = 93,
    actionToggleBookmark = 100,
};

// The usual desktop keys: arrows, Home and End (with Ctrl to the text's ends,
// with Shift extending), Page Up and Down, Ctrl+C, X, V (and the Insert and
// Delete forms), Ctrl+Z, Y, F, H, G, A, S, F3, Insert, Delete, Backspace,
// Return, Tab. Ctrl+K or Ctrl+Q followed by a digit sets or goes to that
// mark; Ctrl+K then B or K sets the selection's start or end, then T switches
// the line's bookmark.
class KeyBinding {
public:
    // The action of a key: actionNoKey for a key that is no editor key,
    // actionPrefixPending after a prefix key.
    std::int32_t translate(const KeyInput& key);
    bool isPending() const { return pending_ != 0; }
    // The prefix waiting for its second key, or empty.
    void pendingText(KitString& out) const;
    void clear() { pending_ = 0; }

private:
    std::uint8_t pending_ = 0;  // 0, or the letter of the prefix key
};

}  // namespace modelyard
