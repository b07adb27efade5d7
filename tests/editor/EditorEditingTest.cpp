// The editor view's editing: undo and redo over sequences of actions, the
// moves with and without extending, marks and bookmarks, scrolling, the
// clipboard, typing limits and block indentation, the number step, macros.
#include "EditorViewFixture.h"

#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitBitmapPixels.h"
#include "kit/KitClipboard.h"
#include "kit/KitStaticControl.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitModalRunner.h"
#include "kit/KitScrollBar.h"
#include "support/TestFolder.h"
#include "ui/MessageBox.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace modelyard {
namespace {

using Actions = std::vector<std::pair<std::int32_t, char>>;

// Shared helpers for the editing tests: a view with a given text, a way to run lists of actions,
// and short forms of the state the tests compare. Positions are written column first, then line.
class EditorEditingTest : public EditorViewFixture {
protected:
    EditorView& viewWith(const std::string& text)
    {
        // The fixture takes the view over and hands back a reference, so a loop can ask for a new
        // view for each case and start with no undo steps, marks or selection from the last one.
        EditorView& view = makeView(std::make_unique<EditorView>(&window, &host, &manager, false));
        view.setText(text);
        return view;
    }

    // Sends each pair of code and argument through dispatchAction in order, the same entry that
    // macro recording listens to.
    static void run(EditorView& view, const Actions& actions)
    {
        for (auto [code, argument] : actions)
            view.dispatchAction(code, argument);
    }

    // Gives both ends of the selection as one value. Without a selection both are unset, so a test
    // can compare that case in the same way as a range.
    static std::pair<TextPosition, TextPosition> selection(EditorView& view)
    {
        TextPosition s, e;
        if (!view.getSelection(s, e))
            return {TextPosition::unset(), TextPosition::unset()};
        return {s, e};
    }

    // The count runs on through the whole program, so tests compare it with a value taken earlier
    // rather than with zero.
    static int beeps() { return KitApplication::instance()->beepCount(); }
};

// Extending moves are the plain move codes shifted by actionExtendFirst. Two of them from column 1
// of "abcd" select "bc".
Actions extendRight(int n)
{
    return Actions(std::size_t(n), {actionRight + actionExtendFirst, 0});
}
// One insert action for each character up to the terminating null, so "cd" becomes two actions and
// two undo steps.
Actions typed(const char* text)
{
    Actions actions;
    for (const char* c = text; *c; ++c)
        actions.emplace_back(actionInsertChar, *c);
    return actions;
}
// The left list is taken by value, so it can be extended and returned while the caller's list
// stays as it was.
Actions operator+(Actions a, const Actions& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(EditorEditingTest, UndoAndRedoStepThroughEditSequences)
{
    KitClipboard::clear();
    // The text the paste case inserts; it has to be there before the table runs.
    KitClipboard::putText(KitString("xy"));
    struct Case {
        const char* name;
        const char* text;
        TextPosition at;
        Actions actions;
        const char* after;
        int steps;  // undo steps back to the text
    };
    // Most rows show which changes belong together. Typing over a selection removes and inserts in
    // one step, and a Tab over several lines is one step however many lines it indents. Two typed
    // characters are two steps, and switching to overwrite is none. Ctrl+Return after an indent of
    // 2 starts the next line with 4 spaces.
    const Case cases[] = {
        {"typing", "ab", {2, 0}, typed("cd"), "abcd", 2},
        {"return copies the indent", "    x", {5, 0}, {{actionLineBreak, 0}}, "    x\n    ", 1},
        {"return at a line start", "ab", {0, 0}, {{actionLineBreak, 0}}, "\nab", 1},
        {"ctrl+return adds the width again", "  x", {3, 0}, {{actionIndentedBreak, 0}}, "  x\n    ", 1},
        {"typing over a selection", "abcd", {1, 0}, extendRight(2) + typed("X"), "aXd", 1},
        {"backspace joins lines", "ab\ncd", {0, 1}, {{actionDeleteBefore, 0}}, "abcd", 1},
        {"delete at the cursor", "abc", {1, 0}, {{actionDeleteAt, 0}}, "ac", 1},
        {"delete the last line", "a\nb", {0, 1}, {{actionDeleteLine, 0}}, "a\n", 1},
        {"delete to the line end", "abc def\nx", {3, 0}, {{actionDeleteToLineEnd, 0}}, "abc\nx", 1},
        {"delete a word", "one two three", {5, 0}, {{actionDeleteWord, 0}}, "one  three", 1},
        {"overwrite", "abc", {0, 0}, Actions{{actionToggleOverwrite, 0}} + typed("Z"), "Zbc", 1},
        {"overwrite at the line end appends", "ab", {2, 0}, Actions{{actionToggleOverwrite, 0}} + typed("c"),
         "abc", 1},
        {"paste over a selection", "abc", {1, 0}, extendRight(1) + Actions{{actionPaste, 0}}, "axyc", 1},
        {"cut", "abc", {0, 0}, extendRight(2) + Actions{{actionCut, 0}}, "c", 1},
        {"block indent twice", "a\nb\n", {0, 0}, {{actionSelectAll, 0}, {actionTab, 0}, {actionTab, 0}},
         "\t\ta\n\t\tb\n", 2},
        {"block unindent", "\ta\n    b", {0, 0}, {{actionSelectAll, 0}, {actionBackTab, 0}}, "a\nb", 1},
        {"tab without a selection", "ab", {1, 0}, {{actionTab, 0}}, "a\tb", 1},
        {"back tab without a selection", "ab", {1, 0}, {{actionBackTab, 0}}, "b", 1},
        {"number step", "x -5 y", {2, 0}, extendRight(2) + Actions{{actionNumberUp, 0}}, "x -4 y", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorView& view = viewWith(c.text);
        view.goToPosition(false, c.at);
        run(view, c.actions);
        std::string after = view.text();
        EXPECT_EQ(after, c.after);
        // The second round undoes what the redo of the first has rebuilt, so a redo that restored
        // the text but not its undo steps would fail here.
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < c.steps; ++i) {
                // Checked before each step, and denied after the last, so the number in the table
                // is exact: a change split into more steps or joined into fewer fails.
                EXPECT_TRUE(view.canUndo());
                view.dispatchAction(actionUndo, 0);
            }
            EXPECT_FALSE(view.canUndo());
            EXPECT_EQ(view.text(), c.text);
            for (int i = 0; i < c.steps; ++i)
                view.dispatchAction(actionRedo, 0);
            // Redo has to run out after the same number of steps, with the edited text back in
            // full.
            EXPECT_FALSE(view.canRedo());
            EXPECT_EQ(view.text(), after);
        }
    }
}

TEST_F(EditorEditingTest, UndoRestoresTheCursorAndANewEditEndsRedo)
{
    EditorView& view = viewWith("abcd");
    view.goToPosition(false, TextPosition(1, 0));
    // Selects "bc" and types over it, which gives "aXd"; the cursor stood at column 3 when the
    // selecting ended.
    run(view, extendRight(2) + typed("X"));
    view.undo();
    // The selection comes back as its text, not highlighted, with the
    // cursor where the selecting left it.
    EXPECT_EQ(view.text(), "abcd");
    EXPECT_FALSE(view.isSelectionShown());
    EXPECT_EQ(selection(view).first, TextPosition::unset());
    // The start of the old range is still remembered while the selection is hidden.
    EXPECT_EQ(view.selectionStartCopy(), TextPosition(1, 0));
    EXPECT_EQ(view.cursorObject().position(), TextPosition(3, 0));
    EXPECT_FALSE(view.canUndo());
    EXPECT_TRUE(view.canRedo());
    // The new edit goes in at column 3 and gives "abcqd". The undone X can no longer be brought
    // back, since the text it belonged to has changed.
    run(view, typed("q"));
    EXPECT_FALSE(view.canRedo());

    // A read-only view undoes nothing.
    view.setReadOnly(true);
    // There is a step to undo, the typed q, so the unchanged text comes from the read-only state
    // and not from an empty undo list.
    view.undo();
    EXPECT_EQ(view.text(), "abcqd");
}

TEST_F(EditorEditingTest, MovesExtendAndSwapTheAnchors)
{
    EditorView& view = viewWith("abcdefgh\nsecond line\nthird");
    view.goToPosition(false, TextPosition(2, 0));
    run(view, extendRight(3));
    EXPECT_EQ(selection(view), std::make_pair(TextPosition(2, 0), TextPosition(5, 0)));
    // Four moves left from column 5 end at column 1, past the anchor at 2. The range is still
    // reported in text order, so the anchor is now its end.
    run(view, Actions(4, {actionLeft + actionExtendFirst, 0}));
    EXPECT_EQ(selection(view), std::make_pair(TextPosition(1, 0), TextPosition(2, 0)));
    // Back onto the anchor: no selection.
    run(view, extendRight(1));
    EXPECT_FALSE(view.isSelectionShown());
    // A plain move drops a selection.
    run(view, extendRight(1) + Actions{{actionDown, 0}});
    EXPECT_FALSE(view.isSelectionShown());

    struct Case {
        std::int32_t code;
        TextPosition from;
        TextPosition to;
    };
    // The ends of lines are not treated alike: left from the start of a line goes to the end of
    // the line before, but right at the end of a line stays put. Moves that would leave the text
    // stay where they are, as up and down do at its edges and left at its start.
    const Case cases[] = {
        {actionLeft, {0, 1}, {8, 0}},        {actionLeft, {0, 0}, {0, 0}},
        {actionRight, {8, 0}, {8, 0}},       {actionWordLeft, {9, 1}, {7, 1}},
        {actionWordRight, {0, 1}, {7, 1}},   {actionUp, {5, 2}, {5, 1}},
        {actionDown, {3, 1}, {3, 2}},        {actionDown, {1, 2}, {1, 2}},
        {actionLineStart, {4, 1}, {0, 1}},   {actionLineEnd, {4, 1}, {11, 1}},
        {actionWindowTop, {4, 2}, {4, 0}},   {actionWindowBottom, {0, 0}, {0, 2}},
        {actionTextStart, {4, 2}, {0, 0}},   {actionTextEnd, {0, 0}, {5, 2}},
        {actionPageUp, {2, 2}, {2, 0}},      {actionPageDown, {2, 0}, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Each move runs twice from the same place, plain and then extending; both must land on
        // the same position.
        for (bool extend : {false, true}) {
            view.goToPosition(false, c.from);
            view.dispatchAction(c.code + (extend ? actionExtendFirst : 0), 0);
            EXPECT_EQ(view.cursorObject().position(), c.to);
            // A selection is expected only if the move extends and really goes somewhere. The ends
            // are sorted, because moves such as left or page up finish before the place they
            // began.
            auto expected = extend && c.from != c.to ? std::make_pair(std::min(c.from, c.to), std::max(c.from, c.to))
                                                      : std::make_pair(TextPosition::unset(), TextPosition::unset());
            EXPECT_EQ(selection(view), expected);
        }
    }
    // To the selection's ends, never extending.
    view.selectRange(TextPosition(1, 1), TextPosition(4, 1));
    view.dispatchAction(actionToSelectionEnd, 0);
    EXPECT_EQ(view.cursorObject().position(), TextPosition(4, 1));
    EXPECT_FALSE(view.isSelectionShown());
    // The range was hidden by the jump to its end, yet its start can still be reached, so hiding
    // does not forget the range.
    view.dispatchAction(actionToSelectionStart, 0);
    EXPECT_EQ(view.cursorObject().position(), TextPosition(1, 1));
}

TEST_F(EditorEditingTest, PageDownNearTheEndAndTheAnchorsOfTheSelection)
{
    std::string text;
    // A hundred lines that each end in a break leave an empty line after the last, so the final
    // line has the number 100.
    for (int i = 0; i < 100; ++i)
        text += "line " + std::to_string(i) + "\n";
    EditorView& view = viewWith(text);
    std::int16_t page = view.visibleLineCount();
    ASSERT_GT(page, 4);
    // Starts half a page before the end. A full page down would go past the last line, so both the
    // cursor and the top line have to stop at 100.
    view.setTopLeft(TextPosition(0, 100 - page / 2));
    view.goToPosition(false, TextPosition(0, 100 - page / 2));
    view.dispatchAction(actionPageDown, 0);
    EXPECT_EQ(view.cursorObject().line(), 100);
    EXPECT_EQ(view.topLeft().line, 100);

    // 41 at the cursor, a move, 42: the range is shown; 42 before 41 drops it.
    view.goToPosition(false, TextPosition(0, 3));
    view.dispatchAction(actionSetSelectionStart, 0);
    view.goToPosition(false, TextPosition(4, 3));
    view.dispatchAction(actionSetSelectionEnd, 0);
    EXPECT_EQ(selection(view), std::make_pair(TextPosition(0, 3), TextPosition(4, 3)));
    view.goToPosition(false, TextPosition(0, 2));
    view.dispatchAction(actionSetSelectionEnd, 0);
    EXPECT_FALSE(view.isSelectionShown());
    EXPECT_TRUE(view.selectionStartCopy().isUnset());
    // The toggle shows a valid range again and hides it.
    view.selectRange(TextPosition(0, 50), TextPosition(2, 50));
    view.dispatchAction(actionToggleSelection, 0);
    EXPECT_FALSE(view.isSelectionShown());
    view.goToPosition(false, TextPosition(0, 0));
    // Works on the remembered range although the cursor is elsewhere, and takes the cursor to the
    // start of that range.
    view.dispatchAction(actionToggleSelection, 0);
    EXPECT_TRUE(view.isSelectionShown());
    EXPECT_EQ(view.cursorObject().position(), TextPosition(0, 50));
}

TEST_F(EditorEditingTest, MarksBookmarksAndBrackets)
{
    EditorView& view = viewWith("f(a,\n  {b}) [\nc\nd");
    view.goToPosition(false, TextPosition(2, 1));
    // The argument is the character of the digit, not its number. The x on the next line is no
    // digit and must not disturb mark 7.
    view.dispatchAction(actionSetMark, '7');
    view.dispatchAction(actionSetMark, 'x');
    view.goToPosition(false, TextPosition(0, 3));
    view.dispatchAction(actionGoToMark, '7');
    EXPECT_EQ(view.cursorObject().position(), TextPosition(2, 1));
    view.goToPosition(false, TextPosition(0, 3));
    // No action here names mark 0, yet going to it leads to the position of mark 7.
    view.dispatchAction(actionGoToMark, '0');
    EXPECT_EQ(view.cursorObject().position(), TextPosition(2, 1));
    // Mark 5 was not set, so the cursor stays where it is.
    view.dispatchAction(actionGoToMark, '5');
    EXPECT_EQ(view.cursorObject().position(), TextPosition(2, 1));

    // The bracket at the cursor to its partner, across lines and back.
    view.goToPosition(false, TextPosition(1, 0));
    // The round bracket at column 1 closes at column 5 of the next line; the pair of braces in
    // between is passed over.
    view.dispatchAction(actionMatchingBracket, 0);
    EXPECT_EQ(view.cursorObject().position(), TextPosition(5, 1));
    view.dispatchAction(actionMatchingBracket, 0);
    EXPECT_EQ(view.cursorObject().position(), TextPosition(1, 0));
    std::vector<std::pair<std::string, std::int32_t>> notices;
    // Answers modal dialogs in place of a user and notes the text and help number of each message
    // box. It has to exist before the search for a missing partner, which opens one.
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        auto* box = dynamic_cast<MessageBox*>(modal.modalDialog());
        if (box)
            notices.emplace_back(box->textControl().text().chars(), box->helpId());
        return 1;
    });
    // The square bracket at column 7 has no partner. The cursor stays, and exactly one notice
    // appears.
    view.goToPosition(false, TextPosition(7, 1));
    view.dispatchAction(actionMatchingBracket, 0);
    EXPECT_EQ(view.cursorObject().position(), TextPosition(7, 1));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], std::make_pair(std::string(StringCatalog::kitText(12016).chars()), 3090));

    // Bookmarks wrap; with only the cursor line marked, next goes to its start.
    view.goToPosition(false, TextPosition(1, 2));
    // With no bookmark in the text the action does nothing; the cursor keeps its column.
    view.dispatchAction(actionNextBookmark, 0);
    EXPECT_EQ(view.cursorObject().position(), TextPosition(1, 2));
    view.dispatchAction(actionToggleBookmark, 0);
    view.dispatchAction(actionNextBookmark, 0);
    EXPECT_EQ(view.cursorObject().position(), TextPosition(0, 2));
    view.goToPosition(false, TextPosition(0, 0));
    view.dispatchAction(actionToggleBookmark, 0);
    view.goToPosition(false, TextPosition(0, 3));
    view.dispatchAction(actionNextBookmark, 0);
    EXPECT_EQ(view.cursorObject().line(), 0);
    view.dispatchAction(actionPreviousBookmark, 0);
    EXPECT_EQ(view.cursorObject().line(), 2);
    view.dispatchAction(actionPreviousBookmark, 0);
    EXPECT_EQ(view.cursorObject().line(), 0);
    view.dispatchAction(actionClearBookmarks, 0);
    for (std::int32_t i = 0; i < view.lineCount(); ++i)
        EXPECT_EQ(view.line(i)->bookmark, 0);
}

TEST_F(EditorEditingTest, ScrollingByLinePageAndBar)
{
    std::string text;
    // Two hundred lines with a break after each, so the last line is the empty one numbered 200.
    for (int i = 0; i < 200; ++i)
        text += std::string(100, 'a') + "\n";
    EditorView& view = viewWith(text);
    std::int16_t page = view.visibleLineCount();
    std::int16_t columns = view.visibleColumnCount();
    // The steps below use half and quarter pages, which need a window with more than a few lines.
    ASSERT_GT(page, 4);
    view.dispatchAction(actionScrollLineDown, 0);
    EXPECT_EQ(view.topLeft(), TextPosition(0, 1));
    view.dispatchAction(actionScrollPageDown, 0);
    EXPECT_EQ(view.topLeft(), TextPosition(0, 1 + page));
    view.dispatchAction(actionScrollBottom, 0);
    EXPECT_EQ(view.topLeft().line, 200);
    // The top line may go as far as the last line but not past it, so another page down changes
    // nothing. Line up at the top is held in the same way.
    view.dispatchAction(actionScrollPageDown, 0);
    EXPECT_EQ(view.topLeft().line, 200);
    view.dispatchAction(actionScrollTop, 0);
    view.dispatchAction(actionScrollLineUp, 0);
    EXPECT_EQ(view.topLeft(), TextPosition(0, 0));
    view.dispatchAction(actionScrollLastColumn, 0);
    // The last column is the largest 16-bit signed value and does not depend on the text, whose
    // lines are only 100 characters long.
    EXPECT_EQ(view.topLeft().column, 32767);
    view.dispatchAction(actionScrollQuarterLeft, 0);
    EXPECT_EQ(view.topLeft().column, 32767 - columns / 4);
    view.dispatchAction(actionScrollFirstColumn, 0);
    view.dispatchAction(actionScrollColumnRight, 0);
    EXPECT_EQ(view.topLeft().column, 1);
    // Scrolling never moves the cursor.
    EXPECT_EQ(view.cursorObject().position(), TextPosition(0, 0));

    // Half a page or more, or two directions at once, repaint everything.
    struct Shift {
        TextPosition from;
        TextPosition to;
        bool shifted;
    };
    // The rows sit on both sides of the limit: one less than half a page or half the columns is
    // moved, exactly half is not. A change of line and column together is refused even when both
    // are a single step.
    const Shift shifts[] = {
        {{0, 10}, {0, std::int32_t(10 + page / 2 - 1)}, true},
        {{0, 10}, {0, std::int32_t(10 + page / 2)}, false},
        {{0, 40}, {0, std::int32_t(40 - page / 2 + 1)}, true},
        {{0, 10}, {1, 11}, false},
        {{5, 10}, {std::int16_t(5 + columns / 2 - 1), 10}, true},
        {{5, 10}, {std::int16_t(5 + columns / 2), 10}, false},
    };
    for (const Shift& s : shifts) {
        // The view has to stand at its new place first; shiftContents is given the old one and
        // works out the distance between them.
        view.setTopLeft(s.to);
        EXPECT_EQ(view.shiftContents(s.from), s.shifted) << s.to.column << "," << s.to.line;
    }

    // The bars: a line step, a page step, and the ends.
    view.dispatchAction(actionScrollTop, 0);
    KitScrollBar& bar = view.verticalBar();
    bar.userMove(KitScrollBar::Move::lineDown);
    EXPECT_EQ(view.topLeft().line, 1);
    bar.userMove(KitScrollBar::Move::pageDown);
    EXPECT_EQ(view.topLeft().line, 1 + page);
    // This text is short enough for one bar unit to be one line, so 200 is the last line.
    bar.userDrag(200);
    EXPECT_EQ(view.topLeft().line, 200);
    bar.userDrag(0);
    EXPECT_EQ(view.topLeft().line, 0);
    // The horizontal bar does not count columns: its position 480 stands for the last column,
    // 32767.
    view.horizontalBar().userDrag(480);
    EXPECT_EQ(view.topLeft().column, 32767);
}

TEST_F(EditorEditingTest, ALongTextScalesTheVerticalBar)
{
    std::string text;
    for (int i = 0; i < 70000; ++i)
        text += "x\n";
    EditorView& view = viewWith(text);
    // There are more lines than the bar's range can count, so its maximum stops at 32766 and
    // positions are scaled between the two.
    EXPECT_EQ(view.verticalBar().maximum(), 32766);
    view.dispatchAction(actionScrollBottom, 0);
    EXPECT_EQ(view.topLeft().line, 70000);
    EXPECT_EQ(view.verticalBar().thumbPosition(), 32766);
    view.verticalBar().userDrag(16383);
    EXPECT_NEAR(view.topLeft().line, 35000, 3);
    // Moving the view to the scaled line must not push the thumb away from where the user left it.
    EXPECT_EQ(view.verticalBar().thumbPosition(), 16383);
    view.verticalBar().userDrag(0);
    EXPECT_EQ(view.topLeft().line, 0);
}

TEST_F(EditorEditingTest, CutCopyAndPasteThroughTheClipboard)
{
    EditorView& view = viewWith("alpha beta\ngamma");
    std::vector<std::pair<std::string, std::int32_t>> notices;
    // Answers message boxes in place of a user and keeps their text and help number, so the test
    // can tell a refused paste from one that went through.
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        if (auto* box = dynamic_cast<MessageBox*>(modal.modalDialog()))
            notices.emplace_back(box->textControl().text().chars(), box->helpId());
        return 1;
    });
    KitClipboard::clear();
    // Nothing selected: nothing copied.
    EXPECT_FALSE(view.copy());
    EXPECT_FALSE(KitClipboard::holdsText());

    view.goToPosition(false, TextPosition(6, 0));
    view.dispatchAction(actionSelectWord, 0);
    EXPECT_EQ(selection(view), std::make_pair(TextPosition(6, 0), TextPosition(10, 0)));
    view.dispatchAction(actionCopy, 0);
    EXPECT_EQ(KitClipboard::text(), KitString("beta"));
    view.dispatchAction(actionSelectLine, 0);
    // A selected line includes its break, so the range ends at the start of the next line. Cutting
    // it joins nothing and leaves "gamma" as the first line.
    EXPECT_EQ(selection(view), std::make_pair(TextPosition(0, 0), TextPosition(0, 1)));
    view.dispatchAction(actionCut, 0);
    EXPECT_EQ(view.text(), "gamma");
    EXPECT_EQ(KitClipboard::text(), KitString("alpha beta\n"));
    view.dispatchAction(actionTextEnd, 0);
    view.dispatchAction(actionPaste, 0);
    // The pasted text ends in a break, so the cursor finishes on a new empty line.
    EXPECT_EQ(view.text(), "gammaalpha beta\n");
    EXPECT_EQ(view.cursorObject().position(), TextPosition(0, 1));
    view.dispatchAction(actionTextStart, 0);
    view.dispatchAction(actionSelectLine, 0);
    view.dispatchAction(actionDeleteSelection, 0);
    EXPECT_EQ(view.text(), "");
    // The last line is selected to its last character.
    view.setText("ab\ncd");
    view.goToPosition(false, TextPosition(1, 1));
    view.dispatchAction(actionSelectLine, 0);
    // There is no break after the last line to take in, so the range ends at its column 2 instead
    // of on a following line.
    EXPECT_EQ(selection(view), std::make_pair(TextPosition(0, 1), TextPosition(2, 1)));

    // The limit: one byte short is pasted, the limit itself is refused.
    view.setText("");
    KitClipboard::clear();
    std::string lines;
    // Fills up to exactly 65528 bytes: 655 lines of 100 bytes make 65500, and the next line adds
    // the 28 that are left. The text is cut into lines so that it is not one very long line.
    while (lines.size() + 100 <= 65528)
        lines += std::string(99, 'p') + "\n";
    lines += std::string(65528 - lines.size(), 'q');
    KitClipboard::putText(KitString(lines));
    view.dispatchAction(actionPaste, 0);
    EXPECT_EQ(view.text(), lines);
    EXPECT_TRUE(notices.empty());
    view.setText("kept");
    KitClipboard::clear();
    // One byte more than the text that was just accepted. The paste is refused as a whole: the old
    // text stays, a notice appears, and no undo step is left behind.
    KitClipboard::putText(KitString(std::string(65529, 'p')));
    view.dispatchAction(actionPaste, 0);
    EXPECT_EQ(view.text(), "kept");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], std::make_pair(std::string(StringCatalog::kitText(12009).chars()), 3088));
    EXPECT_FALSE(view.canUndo());

    // An insertion that selects what it inserted, and the offsets.
    std::string inserted = "new";
    view.goToPosition(false, TextPosition(2, 0));
    // Goes in after "ke", so the three new characters cover columns 2 to 5, and the flag leaves
    // them selected.
    view.insertText(&inserted, true);
    EXPECT_EQ(view.text(), "kenewpt");
    EXPECT_EQ(selection(view), std::make_pair(TextPosition(2, 0), TextPosition(5, 0)));
    EXPECT_EQ(view.selectionOffsets(), (std::pair<std::uint16_t, std::uint16_t>(2, 5)));
    // Returns the offsets from before the change, still 2 and 5, and then selects the first
    // character.
    EXPECT_EQ(view.setSelectionOffsets({0, 1}), (std::pair<std::uint16_t, std::uint16_t>(2, 5)));
    std::string selected;
    view.selectedText(selected);
    EXPECT_EQ(selected, "k");
}

TEST_F(EditorEditingTest, TypingIntoLongLinesReturnAndBookmarks)
{
    // A line of any length takes typing, with its undo and without a beep:
    // typing into a full piece of it splits the piece.
    std::string longLine;
    // Repeating digits make a character that is lost or out of place show up when the whole text
    // is compared.
    for (int i = 0; i < 32767; ++i)
        longLine.push_back(char('0' + i % 10));
    // A plain string that gets the same edits as the view. The long line is kept in pieces, and
    // comparing against the model shows that the pieces never appear as breaks in the text.
    std::string model = longLine + "\nab";
    EditorView& view = viewWith(model);
    int before = beeps();
    auto typeAt = [&](TextPosition at, const char* c) {
        view.goToPosition(false, at);
        // The offset must be taken before the key is typed, since the typing can split a piece and
        // change what the position refers to.
        model.insert(std::size_t(view.textStore().positionToOffset(at)), c);
        run(view, typed(c));
        EXPECT_EQ(view.text(), model);
    };
    typeAt(TextPosition(5, 0), "z");
    EXPECT_EQ(view.cursorObject().position(), TextPosition(6, 0));
    // At the end of a full piece the character starts the next one.
    std::int32_t full = 0;
    // Looks for the first piece that is completely full; it relies on the text still having one.
    // The first piece was split by the z, so the search goes past it.
    while (view.line(full)->length() < TextLine::maxLength)
        ++full;
    typeAt(TextPosition(TextLine::maxLength, full), "y");
    EXPECT_EQ(view.cursorObject().position(), TextPosition(1, full + 1));
    // Backspace at the start of a piece takes the last character of the one before.
    TextPosition start(0, full);
    // Taken before the deletion, while the position still has its old meaning. The piece is not
    // the first one, so there is a character before it to remove.
    std::size_t offset = std::size_t(view.textStore().positionToOffset(start));
    view.goToPosition(false, start);
    view.dispatchAction(actionDeleteBefore, 0);
    model.erase(offset - 1, 1);
    EXPECT_EQ(view.text(), model);
    // None of the three edits met a length limit that would have beeped.
    EXPECT_EQ(beeps(), before);
    // One undo for each edit: the backspace, the y and the z.
    for (int i = 0; i < 3; ++i)
        view.dispatchAction(actionUndo, 0);
    EXPECT_EQ(view.text(), longLine + "\nab");
    // A piece emptied at the text's end leaves nothing to delete before it.
    const std::size_t piece = std::size_t(TextLine::maxLength);
    // One full piece and a second with two characters, which the two deletions below empty.
    view.setText(std::string(piece + 2, 'e'));
    view.goToPosition(false, TextPosition(0, 1));
    view.dispatchAction(actionDeleteAt, 0);
    view.dispatchAction(actionDeleteAt, 0);
    view.goToPosition(false, TextPosition(TextLine::maxLength, 0));
    // At the end of the full piece there is nothing left to delete, so this must not add an undo
    // step. The undo that follows then brings back one of the two deleted characters. An extra
    // step here would leave the text one shorter.
    view.dispatchAction(actionDeleteAt, 0);
    view.dispatchAction(actionUndo, 0);
    EXPECT_EQ(view.text(), std::string(piece + 1, 'e'));

    view.setText(longLine.substr(0, 3) + "\nab");
    // Return at the start of a bookmarked line takes the bookmark down.
    view.goToPosition(false, TextPosition(0, 1));
    view.dispatchAction(actionToggleBookmark, 0);
    view.dispatchAction(actionLineBreak, 0);
    EXPECT_EQ(view.line(1)->bookmark, 0);
    EXPECT_EQ(view.line(2)->bookmark, 1);
    EXPECT_EQ(view.line(2)->text(), "ab");
    // In overwrite mode Return changes nothing; a line feed is never typed.
    view.dispatchAction(actionToggleOverwrite, 0);
    view.dispatchAction(actionLineBreak, 0);
    view.dispatchAction(actionIndentedBreak, 0);
    view.dispatchAction(actionInsertChar, '\n');
    // Still the three lines from before: "012", the empty one and "ab".
    EXPECT_EQ(view.lineCount(), 3);
    EXPECT_EQ(view.line(2)->text(), "ab");
    // A read-only view takes no keys.
    view.setReadOnly(true);
    view.dispatchAction(actionInsertChar, 'q');
    view.dispatchAction(actionDeleteLine, 0);
    EXPECT_EQ(view.lineCount(), 3);
}

// What a window shows after the view's own partial repaint is pixel for pixel
// what a whole new paint of the view shows.
class EditorPaintTest : public EditorEditingTest {
protected:
    EditorPaintTest() { window.setSize(Size16(400, 180)); }

    void expectAsAWholePaint(EditorView& view)
    {
        // Lets the partial repaint that is still waiting reach the window. Only then is the
        // picture taken; a full repaint asked for earlier would cover up what the partial one did
        // wrong.
        window.update();
        KitBitmap shown = window.screenshot();
        view.repaintAll();
        window.update();
        EXPECT_TRUE(kitSamePixels(shown, window.screenshot()));

    }

    // Coloured syntax, tabs, an open comment, and a line wider than the window.
    static std::string sample()
    {
        // The comment opened here is closed only in the fifth line, so a break inside it affects
        // how several lines are coloured.
        std::string text = "/* a comment\nint count = 0;\n\tdouble scale = 1.5;\nchar c = 'x';\n";
        for (int i = 0; i < 20; ++i)
            text += "line " + std::to_string(i) + " */ int x" + std::to_string(i) + ";\t\"s\" // " +
                    std::string(std::size_t(i % 3 == 0 ? 90 : 2), '=') + "\n";
        return text;
    }
};

// A line break moves the lines below it down on screen rather than painting
// them all again; at the last line shown, the lines above move up.
TEST_F(EditorPaintTest, ALineBreakShowsWhatAWholePaintShows)
{
    // A short name for the rows that have no selection but set one of the later fields.
    const TextPosition none = TextPosition::unset();
    const struct {
        const char* what;
        TextPosition at;
        // The view moves up by a line.
        bool moves = false;
        // Where a selection starts that ends at the position above; unset when the case has none.
        TextPosition selectedFrom = TextPosition::unset();
        bool bookmark = false;
        bool plain = false;
    } cases[] = {
        {"in the middle of a line", TextPosition(6, 1)},
        {"inside an indented line", TextPosition(8, 2)},
        {"before a tab", TextPosition(12, 5)},
        {"at a bookmarked line's start", TextPosition(0, 3), false, none, true},
        {"inside an open comment", TextPosition(3, 0)},
        {"over a selection of lines", TextPosition(4, 4), false, TextPosition(2, 3)},
        {"inside a line wider than the window", TextPosition(30, 7)},
        {"at the end of a line wider than the window", TextPosition(110, 7)},
        {"without colours", TextPosition(6, 1), false, none, false, true},
        {"on the last line shown", TextPosition(2, 10), true},
        {"on the last line shown, bookmarked", TextPosition(0, 10), true, none, true},
        {"on the last line shown, over a selection", TextPosition(6, 10), true, TextPosition(1, 10)},
        {"on the last line shown, in a line wider than the window", TextPosition(40, 10), true},
        {"on the last line shown, without colours", TextPosition(2, 10), true, none, false, true},
        {"past the last line shown", TextPosition(2, 14)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditorView& view = viewWith(sample());
        if (c.plain)
            view.setDisplayToggle(false);
        view.goToPosition(false, c.at);
        if (c.bookmark)
            view.dispatchAction(actionToggleBookmark, 0);
        if (!c.selectedFrom.isUnset())
            view.selectRange(c.selectedFrom, c.at);
        // Brings the screen up to date before the break. Otherwise the whole view would still be
        // waiting to be painted, and there would be nothing on screen to move.
        window.update();
        std::int32_t top = view.topLeft().line;
        view.dispatchAction(actionLineBreak, 0);
        // Only the cases on the last line shown have to scroll, and by one line exactly, so that
        // the new line is visible.
        if (c.moves) {
            EXPECT_EQ(view.topLeft().line, top + 1);
        }
        expectAsAWholePaint(view);
    }
}

// Scrolling by lines and columns moves what is shown and paints what comes in.
TEST_F(EditorPaintTest, ScrollingShowsWhatAWholePaintShows)
{
    const std::int32_t codes[] = {actionScrollLineDown, actionScrollLineUp, actionScrollColumnRight,
                                  actionScrollColumnLeft};
    for (std::int32_t code : codes) {
        SCOPED_TRACE(code);
        EditorView& view = viewWith(sample());
        view.goToPosition(false, TextPosition(0, 3));
        view.toggleBookmark();
        // One step down and one to the right, so that each of the four directions has somewhere to
        // go. From the top left corner, scrolling up or left would change nothing.
        view.scroll(actionScrollLineDown);
        view.scroll(actionScrollColumnRight);
        // The moved picture must start from a finished one, so the steps above are painted first.
        window.update();
        TextPosition before = view.topLeft();
        view.scroll(code);
        EXPECT_NE(view.topLeft(), before);
        expectAsAWholePaint(view);
    }
}

TEST_F(EditorEditingTest, BlockIndentKeepsTheSelectionAndALineEndingAtItsStart)
{
    EditorView& view = viewWith("a\nb\nc");
    view.selectRange(TextPosition(0, 0), TextPosition(0, 2));
    view.dispatchAction(actionIndent, 0);
    EXPECT_EQ(view.text(), "\ta\n\tb\nc");
    EXPECT_TRUE(view.isSelectionShown());
    view.dispatchAction(actionUnindent, 0);
    // The second unindent finds no indent to remove and leaves the text alone.
    view.dispatchAction(actionUnindent, 0);
    EXPECT_EQ(view.text(), "a\nb\nc");
    // A selection inside one line takes that whole line.
    view.selectRange(TextPosition(0, 2), TextPosition(1, 2));
    view.dispatchAction(actionTab, 0);
    EXPECT_EQ(view.text(), "a\nb\n\tc");
    // The indent of the single line is one step, like that of a block.
    view.undo();
    EXPECT_EQ(view.text(), "a\nb\nc");
}

TEST_F(EditorEditingTest, TheNumberStepStaysInRange)
{
    struct Case {
        const char* number;
        std::int32_t code;
        const char* after;
        bool beep;
    };
    // Text that is not a number, such as "12a" or a lone minus, is left alone in silence. A number
    // that would leave the 32-bit signed range, or is already outside it, is left alone with a
    // beep.
    const Case cases[] = {
        {"-5", actionNumberUp, "-4", false},
        {"9", actionNumberUp, "10", false},
        {"0", actionNumberDown, "-1", false},
        {"12a", actionNumberUp, "12a", false},
        {"-", actionNumberUp, "-", false},
        {"2147483646", actionNumberUp, "2147483647", false},
        {"2147483647", actionNumberUp, "2147483647", true},
        {"-2147483648", actionNumberDown, "-2147483648", true},
        {"99999999999999999999", actionNumberUp, "99999999999999999999", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EditorView& view = viewWith(std::string("[") + c.number + "]");
        // Selects what lies between the brackets. The brackets show that the step replaces the
        // number alone, even when it gets longer, as from 9 to 10.
        view.selectRange(TextPosition(1, 0), TextPosition(std::int16_t(1 + std::string(c.number).size()), 0));
        int before = beeps();
        view.dispatchAction(c.code, 0);
        EXPECT_EQ(view.text(), std::string("[") + c.after + "]");
        EXPECT_EQ(beeps(), before + (c.beep ? 1 : 0));
        std::string selected;
        view.selectedText(selected);
        // The result stays selected, so the step can be repeated at once.
        EXPECT_TRUE(view.isSelectionShown());
        EXPECT_EQ(selected, c.after);
    }
}

TEST_F(EditorEditingTest, RecordingFollowsTheRecordableCodes)
{
    EditorView& view = viewWith("text");
    // The print dialog is cancelled and the search's notice confirmed.
    KitScopedModalRunner dialogs([](KitModal&) -> std::uint16_t { return 0; });
    // Between the two toggles come codes that must not be recorded: playing a macro, the cancelled
    // print, the empty action and 200, which is no known code. Find again runs twice, without a
    // pattern and with one, but is recorded once.
    view.dispatchAction(actionToggleRecording, 0);
    EXPECT_TRUE(view.isRecording());
    view.dispatchAction(actionUnhandled, 0);
    view.dispatchAction(actionPlayMacro, 0);
    view.dispatchAction(actionPrint, 0);
    view.dispatchAction(actionFindAgain, 0);
    view.searchState().setPattern(KitString("x"));
    view.dispatchAction(actionFindAgain, 0);
    view.dispatchAction(actionNothing, 0);
    view.dispatchAction(200, 0);
    view.dispatchAction(actionInsertChar, 'k');
    view.dispatchAction(actionToggleRecording, 0);
    EXPECT_FALSE(view.isRecording());
    std::vector<std::int32_t> codes;
    for (const MacroStep& step : view.macroSteps())
        codes.push_back(step.code);
    EXPECT_EQ(codes, (std::vector<std::int32_t>{actionUnhandled, actionFindAgain, actionInsertChar}));
    EXPECT_EQ(view.macroSteps().back().argument, 'k');
    // A new recording starts empty; a guard stops dispatch while recording.
    view.dispatchAction(actionToggleRecording, 0);
    // The steps of the last recording are gone as soon as the new one starts, before anything is
    // typed.
    EXPECT_TRUE(view.macroSteps().empty());
    view.setPlaybackGuard(true);
    // The guard stops the whole action, not just its recording: the m is missing from the text
    // below as well.
    view.dispatchAction(actionInsertChar, 'm');
    EXPECT_TRUE(view.macroSteps().empty());
    // The search found the x and selected it; the typed k replaced it.
    EXPECT_EQ(view.text(), "tekt");
}

// Answers the macro file dialogs with a path.
class MacroDialogs {
public:
    explicit MacroDialogs(std::string path)
        : path_(std::move(path)), runner_([this](KitModal& modal) -> std::uint16_t {
              // The kind is checked first, which is what makes the static cast below valid. The
              // styles are kept because they show whether a save or a load dialog was opened.
              if (modal.modalKind() == KitModalKind::fileDialog) {
                  auto& dialog = static_cast<KitFileDialog&>(modal);
                  styles.push_back(dialog.style());
                  dialog.choosePath(KitFileEntry(KitString(path_.c_str())));
                  return 1;
              }
              if (auto* box = dynamic_cast<MessageBox*>(modal.modalDialog()))
                  boxes.emplace_back(box->textControl().text().chars());
              return 1;
          })
    {
    }
    // These lists and the path are declared before the runner, so they exist when its function
    // first runs, and the runner is destroyed before them. The function holds a pointer to this
    // object, which therefore has to stay in place.
    std::vector<std::uint32_t> styles;
    std::vector<std::string> boxes;

private:
    std::string path_;
    KitScopedModalRunner runner_;
};

// Gives the bytes of a file as pairs of hex digits with one space between them. The options leave
// out the addresses and write repeated rows in full, so the result can be compared with a literal.
std::string octalDump(const std::string& path)
{
    std::string command = "od -An -v -tx1 '" + path + "'";
    std::string out;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        pclose(pipe);
    }
    std::string words;
    // Drops the line ends and the leading or doubled spaces. Each row starts with a space, and
    // that is what separates it from the row before.
    for (char c : out)
        if (c != '\n' && !(c == ' ' && (words.empty() || words.back() == ' ')))
            words += c;
    return words;
}

TEST_F(EditorEditingTest, AMacroIsSavedLoadedAndPlayedBack)
{
    TestFolder folder;
    std::string path = folder.file("keys.mac");
    EditorView& view = viewWith("");
    MacroDialogs dialogs(path);
    // An empty macro opens no dialog.
    view.dispatchAction(actionSaveMacro, 0);
    EXPECT_TRUE(dialogs.styles.empty());

    view.dispatchAction(actionToggleRecording, 0);
    run(view, typed("if") + Actions{{actionLineBreak, 0}, {actionTab, 0}, {actionLeft, 0}, {actionSetMark, '3'}});
    view.dispatchAction(actionToggleRecording, 0);
    std::string recorded = view.text();
    view.dispatchAction(actionSaveMacro, 0);
    EXPECT_EQ(dialogs.styles, std::vector<std::uint32_t>{8228});
    // Three bytes for each of the six steps: the code with its low byte first, then the argument.
    // 53 00 69 is the typed i, and 43 00 33 sets mark 3.
    EXPECT_EQ(octalDump(path), "53 00 69 53 00 66 5d 00 00 5b 00 00 00 00 00 43 00 33");

    // Text and steps are both emptied, so what is checked below can only come from the file.
    view.setText("");
    view.clearMacroSteps();
    view.dispatchAction(actionLoadMacro, 0);
    EXPECT_EQ(dialogs.styles.back(), 4132u);
    ASSERT_EQ(view.macroSteps().size(), 6u);
    view.dispatchAction(actionPlayMacro, 0);
    EXPECT_EQ(view.text(), recorded);
    // Setting the mark was the last recorded step, so playing it back puts mark 3 where the cursor
    // ends.
    EXPECT_EQ(view.mark(3), view.cursorObject().position());

    // Seven bytes: two steps and a stray byte load as nothing.
    writeTextFile(path, std::string("\x53\x00\x61\x53\x00\x62\x01", 7));
    view.dispatchAction(actionLoadMacro, 0);
    EXPECT_TRUE(view.macroSteps().empty());
    // A hand-made file that plays itself, and codes outside the table.
    writeTextFile(path, std::string("\x53\x00\x61\x5f\x00\x00\xff\xff\x00\xc8\x00\x00\x53\x00\x62", 15));
    view.dispatchAction(actionLoadMacro, 0);
    ASSERT_EQ(view.macroSteps().size(), 5u);
    // The code is read as a signed 16-bit number, so ff ff becomes -1. Loading keeps such codes;
    // they are dealt with in playing.
    EXPECT_EQ(view.macroSteps()[2].code, -1);
    view.setText("");
    view.dispatchAction(actionPlayMacro, 0);
    // The step that plays the macro is not followed, or the playing would never end, and the two
    // unknown codes do nothing. Only the two typed characters are left.
    EXPECT_EQ(view.text(), "ab");
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(EditorEditingTest, AFailedMacroSaveIsReportedAndLeavesNoFile)
{
    TestFolder folder;
    std::string path = folder.file("big.mac");
    EditorView& view = viewWith("");
    view.dispatchAction(actionToggleRecording, 0);
    // Six steps take 18 bytes, well over the 4 that the limit below lets through.
    run(view, typed("abcdef"));
    view.dispatchAction(actionToggleRecording, 0);
    {
        // The disk is full after four bytes.
        MacroDialogs dialogs(path);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        // A write past the limit raises this signal, which ends the process by default. Ignored,
        // it lets the write fail with an error that the save can report.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // Only the soft limit is lowered. The hard one stays, so the old value can be set again
        // without special rights.
        small.rlim_cur = 4;
        setrlimit(RLIMIT_FSIZE, &small);
        view.dispatchAction(actionSaveMacro, 0);
        // The limit holds for the whole process, so it is lifted before the checks, whose own
        // output might go to a file.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        // The bytes that did fit must not stay behind as a damaged macro.
        EXPECT_FALSE(std::filesystem::exists(path));
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0], std::string(StringCatalog::kitText(12012).chars()) + path);
    }
    {
        // A folder that does not exist.
        std::string missing = folder.file("none/keys.mac");
        MacroDialogs dialogs(missing);
        view.dispatchAction(actionSaveMacro, 0);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        // The file could not even be opened here; the notice still has to name the path.
        EXPECT_NE(dialogs.boxes[0].find(missing), std::string::npos);
    }
}

TEST_F(EditorEditingTest, ScreenshotOfASelectionAndBookmarks)
{
    EditorView& view = viewWith("class Shape {\npublic:\n\tvirtual double area() const = 0;\n\tint sides = 4;\n};\n");
    view.goToPosition(false, TextPosition(1, 2));
    view.dispatchAction(actionToggleBookmark, 0);
    // Twelve steps right and one down, so the selection starts inside the bookmarked line and runs
    // over its end into the next.
    run(view, Actions(12, {actionRight + actionExtendFirst, 0}) + Actions{{actionDown + actionExtendFirst, 0}});
    window.update();
    // The picture is written out for looking at and is not compared with anything; the only check
    // is that the selection is shown.
    writeScreenshot(window, "editor-view-selection.png");
    EXPECT_TRUE(view.isSelectionShown());
}

}  // namespace
}  // namespace modelyard
