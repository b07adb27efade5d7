#pragma once
// KeyBinding: the editor's keys, each turned into an EditorAction code, with
// the two prefix keys Ctrl+K and Ctrl+Q.

#include "kit/KitInput.h"
#include "kit/KitString.h"

#include <cstdint>

namespace modelyard {

// The codes of the editor's actions (0 to 105); the codes 26 to 39 are the
// moves 0 to 13 extending the selection.
enum EditorAction : std::int32_t {
    actionLeft = 0, actionRight = 1, actionWordLeft = 2, actionWordRight = 3, actionUp = 4, actionDown = 5,
    actionPageUp = 6, actionPageDown = 7, actionLineStart = 8, actionLineEnd = 9, actionWindowTop = 10,
    actionWindowBottom = 11, actionTextStart = 12, actionTextEnd = 13, actionNothing = 14,
    actionToSelectionStart = 15, actionToSelectionEnd = 16, actionUnhandled = 17,
    actionScrollColumnLeft = 18, actionScrollColumnRight = 19, actionScrollLineUp = 20,
    actionScrollLineDown = 21, actionScrollPageUp = 22, actionScrollPageDown = 23, actionScrollTop = 24,
    actionScrollBottom = 25, actionExtendFirst = 26, actionExtendLast = 39, actionSetSelectionStart = 41,
    actionSetSelectionEnd = 42, actionContextMenu = 43, actionToggleSelection = 44, actionCut = 46,
    actionCopy = 47, actionPaste = 48, actionIndent = 50, actionUnindent = 51, actionInsertFile = 52,
    actionWriteSelection = 53, actionToggleOverwrite = 54, actionIndentedBreak = 55,
    actionDeleteBefore = 56, actionDeleteLine = 57, actionDeleteToLineEnd = 58, actionDeleteWord = 59,
    actionSave = 61, actionUndo = 65, actionRedo = 66, actionSetMark = 67, actionGoToMark = 68,
    actionMatchingBracket = 69, actionFind = 70, actionReplace = 71, actionFindAgain = 72,
    actionLookUpWord = 74, actionNoKey = 75, actionScrollQuarterRight = 76, actionScrollQuarterLeft = 77,
    actionScrollFirstColumn = 78, actionScrollLastColumn = 79, actionFollowHorizontalBar = 80,
    actionFollowVerticalBar = 81, actionSelectAll = 82, actionInsertChar = 83, actionDeleteAt = 84,
    actionDeleteSelection = 85, actionGoToLine = 86, actionClose = 87, actionPrefixPending = 88,
    actionSelectWord = 89, actionSelectLine = 90, actionTab = 91, actionBackTab = 92, actionLineBreak = 93,
    actionToggleRecording = 94, actionPlayMacro = 95, actionSaveMacro = 96, actionLoadMacro = 97,
    actionNumberUp = 98, actionNumberDown = 99, actionToggleBookmark = 100, actionNextBookmark = 101,
    actionPreviousBookmark = 102, actionClearBookmarks = 103, actionPrint = 104, actionPrinterSetup = 105,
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
