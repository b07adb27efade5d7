// The editor view's edits: typing, deleting, indenting, the number step, the
// undo records with their stacks, and the view operations the records use.
#include "editor/EditorHost.h"
#include "editor/EditorView.h"
#include "editor/ViewRegion.h"
#include "kit/KitApplication.h"
#include "kit/KitCaret.h"
#include "kit/KitStatusBar.h"
#include "kit/KitWindow.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace modelyard {
namespace {

void beep()
{
    if (KitApplication* app = KitApplication::instance())
        app->beep();
}

}  // namespace

// Colours and repaints after a change at the given position. The two ends go into the scan holding
// the shown text and are tested only afterwards: an end before the start means there is nothing to
// repaint. Callers change the text first, since the scan reads the store as it now stands.
void EditorView::rescanAt(TextPosition at)
{
    std::int32_t bottomLine = std::min(topLeft_.line + visibleLines_, textStore_.lineCount() - 1);
    TextPosition from(textStore_.characterIndex(topLeft_.line, topLeft_.column), topLeft_.line);
    TextPosition to(textStore_.lineAt(bottomLine)->length(), bottomLine);
    tokenScan_.rescanFrom(at, from, to);
    if (to < from)
        return;
    ViewRegion region(*this, from, to);
    for (const Rect16* rect = region.first(); rect; rect = region.next())
        window_->invalidate(rect->intersection(textArea_));
}

void EditorView::repaintLineStrip(std::int32_t line)
{
    std::int32_t row = line - topLeft_.line;
    if (row < 0 || row >= visibleLines_) {
        repaintAll();
        return;
    }
    auto top = static_cast<std::int16_t>(row * lineHeight_ + textOrigin_.getY());
    window_->invalidate(Rect16(textArea_.getLeft(), top, textArea_.getRight(),
                               static_cast<std::int16_t>(top + lineHeight_ - 1)));
}

void EditorView::repaintBreak(std::int32_t line)
{
    std::int32_t row = line - topLeft_.line;
    if (row < 0 || row >= visibleLines_) {
        repaintAll();
        return;
    }
    // The lines below the break move down by a line with their margin; the
    // broken line and the new one are painted anew.
    auto top = static_cast<std::int16_t>((row + 1) * lineHeight_ + textOrigin_.getY());
    // When the broken line is the last row that fits, nothing below it is left to shift.
    if (top < textArea_.getBottom())
        window_->scroll(0, lineHeight_, Rect16(0, top, textArea_.getRight(), textArea_.getBottom()));
    repaintLineStrip(line);
    // Without this check a new line below the view would make repaintLineStrip repaint everything.
    if (row + 1 < visibleLines_)
        repaintLineStrip(line + 1);
}

// ---- undo records and their stacks

void EditorView::takeSnapshot(ViewSnapshot& snapshot) const
{
    snapshot.line = cursor_.line();
    snapshot.displayColumn = cursor_.displayColumn();
    snapshot.characterIndex = cursor_.index();
    snapshot.selectionStart = selectionStart_;
    snapshot.selectionEnd = selectionEnd_;
    snapshot.selectionShown = selectionShown_;
}

// Call this before the text changes. It also switches off a shown selection, so the snapshot keeps
// the selection's ends but not its highlight, and a caller that still needs to know whether one
// was shown must look first.
void EditorView::takeBefore(EditRecord* record)
{
    if (!record)
        return;
    if (selectionShown_ == 1) {
        // An edit starts without a highlighted selection.
        selectionShown_ = 0;
        repaintAll();
        window_->update();
    }
    takeSnapshot(record->before);
}

void EditorView::takeAfter(EditRecord* record)
{
    if (record)
        takeSnapshot(record->after);
}

// Takes ownership of the record. While an undo or redo runs, the record is dropped, because
// revertStep builds the inverse itself. In both cases the join request is used up, so joinNext
// must be called after the earlier record is pushed and before the next one.
void EditorView::pushEdit(std::unique_ptr<EditRecord> record)
{
    if (!record)
        return;
    if (!undoRunning_) {
        // A joined record is undone together with the one below it on the stack.
        if (joinNext_)
            record->joined = 1;
        if (undoStack_.size() >= undoLimit)
            undoStack_.erase(undoStack_.begin());
        // A new edit makes the redo records useless, since their positions refer to a text that no
        // longer exists.
        undoStack_.push_back(std::move(record));
        clearRedo();
    }
    joinNext_ = 0;
}

namespace {

// Pops and reverts one step (a record and those joined below it) from one
// stack; the inverses go on the other, all but the first joined.
void revertStep(EditorView& view, std::vector<std::unique_ptr<EditRecord>>& from,
                std::vector<std::unique_ptr<EditRecord>>& to, std::uint8_t& running)
{
    bool first = true;
    // Typing over a selection leaves a deletion D and a joined character C above it. Undo pops C,
    // goes on because it is joined, pops D and stops. The other stack then holds C's inverse with
    // D's joined above it, so redo takes D first and C second.
    while (!from.empty()) {
        std::unique_ptr<EditRecord> record = std::move(from.back());
        from.pop_back();
        // The flag keeps edits made during the revert from being pushed as new ones, which would
        // also clear the redo stack.
        running = 1;
        record->revert(view);
        running = 0;
        bool joined = record->joined != 0;
        std::unique_ptr<EditRecord> inverse = record->inverse();
        // The joins are rebuilt for the other stack, where the order is reversed: the inverse
        // pushed first lies at the bottom and ends the step there.
        if (!first)
            inverse->joined = 1;
        if (to.size() >= EditorView::undoLimit)
            to.erase(to.begin());
        to.push_back(std::move(inverse));
        first = false;
        if (!joined)
            break;
    }
}

}  // namespace

void EditorView::undo()
{
    if (!readOnly_)
        revertStep(*this, undoStack_, redoStack_, undoRunning_);
}

// Redo is undo with the stacks swapped. It sets the same running flag, because that is the one
// pushEdit tests.
void EditorView::redo()
{
    if (!readOnly_)
        revertStep(*this, redoStack_, undoStack_, undoRunning_);
}

// The text must already be back in the state the snapshot describes, because the character index
// and line are applied to the current text. The cursor is set from these two; the stored display
// column is not used.
void EditorView::restoreSnapshot(const ViewSnapshot& snapshot)
{
    selectionStart_ = snapshot.selectionStart;
    selectionEnd_ = snapshot.selectionEnd;
    selectionShown_ = snapshot.selectionShown;
    cursor_.setPosition(snapshot.characterIndex, snapshot.line);
    if (!isCursorInView())
        repaintAll();
    // Centring may scroll the view. Comparing the top left position before and after avoids a full
    // repaint when it stayed.
    TextPosition before = topLeft_;
    centreCursor();
    if (before != topLeft_)
        repaintAll();
    updateCaret();
    updateVerticalRange();
    window_->update();
}

// Makes no undo record and leaves the cursor where it is; a caller that wants either does it
// itself. The same holds for replaceAt and deleteRangeAt. Returns the position behind the inserted
// text.
TextPosition EditorView::insertAt(TextPosition position, std::string_view text)
{
    TextPosition end = textStore_.insertText(position.column, position.line, text);
    rescanAt(position);
    if (end.line == position.line)
        repaintLineStrip(position.line);
    else
        repaintAll();
    markModified();
    return end;
}

void EditorView::replaceAt(TextPosition position, char c)
{
    textStore_.replaceChar(position, c);
    rescanAt(position);
    repaintLineStrip(position.line);
    markModified();
}

void EditorView::deleteRangeAt(TextPosition from, TextPosition to)
{
    textStore_.deleteRange(from, to);
    rescanAt(from);
    if (from.line == to.line)
        repaintLineStrip(from.line);
    else
        repaintAll();
    markModified();
}

// The vector is changed in place: afterwards it holds the texts the lines had before, which is why
// replaceLineTexts can keep it as undo data and why a second exchange reverses the first.
void EditorView::exchangeLineTexts(std::vector<LineText>& lines)
{
    textStore_.exchangeLineTexts(lines);
    // The ranges the scans report are not used, since the whole view is repainted afterwards.
    for (const LineText& changed : lines) {
        TextPosition from, to;
        tokenScan_.rescanFrom(TextPosition(0, changed.line), from, to);
    }
    repaintAll();
    markModified();
}

void EditorView::replaceLineTexts(std::vector<LineText> lines, TextPosition cursor)
{
    if (readOnly_ || lines.empty())
        return;
    auto record = std::make_unique<LineTextsRecord>();
    takeBefore(record.get());
    exchangeLineTexts(lines);
    // Stored after the exchange, so that the record gets the old texts and not the new ones.
    record->lines = std::move(lines);
    // The cursor moves after the exchange because its position refers to the new texts.
    goToPosition(false, cursor);
    takeAfter(record.get());
    pushEdit(std::move(record));
}

// ---- typing

void EditorView::insertChar(char c, bool stepBack, bool stepForward, bool autoIndent)
{
    // A line break is asked for with CR and stored as LF; an LF passed in is ignored.
    if (readOnly_ || c == '\n')
        return;
    bool lineBreak = c == '\r';
    // In overwrite mode a break changes no text and pushes no record, which breakLineIndented
    // relies on to notice that no break was made.
    if (overwrite_ && lineBreak) {
        goToPosition(false, cursor_.position());
        markModified();
        return;
    }
    // The deletion and the typed character are two records undone in one step. The join is
    // requested after the deletion, whose own push would use it up.
    if (selectionShown_ == 1) {
        deleteSelection();
        joinNext();
    }
    auto record = std::make_unique<CharEditRecord>();
    takeBefore(record.get());
    const TextCursor typedAt = cursor_;
    // A line holds any number of characters: typing into a full piece of it
    // splits the piece, and the character may then stand on the next one.
    TextPosition at = cursor_.position();
    TextPosition after(static_cast<std::int16_t>(at.column + 1), at.line);
    TextPosition placed = at;
    char stored = lineBreak ? '\n' : c;
    // Overwriting needs a character under the cursor. In a line of length 3, typing at column 2
    // replaces the last character, while typing at column 3 inserts.
    if (!overwrite_ || lineBreak || at.column >= line(at.line)->length()) {
        after = textStore_.insertChar(at, stored);
        if (!lineBreak)
            placed = TextPosition(static_cast<std::int16_t>(after.column - 1), after.line);
    } else {
        record->removedChar = static_cast<unsigned char>(textStore_.replaceChar(at, c));
    }
    record->insertedChar = static_cast<unsigned char>(stored);
    record->position = placed;
    record->direction = stepBack;
    record->insertion = 1;
    record->insertMode = overwrite_ ? 0 : 1;

    std::unique_ptr<InsertionRecord> indent;
    bool bookmarkDown = false;
    if (lineBreak) {
        TextLine* old = line(at.line);
        // A break at column 0 pushes the whole text of the line down, so its bookmark goes with
        // it. It is set on the new line further below, once the view has been updated.
        if (at.column == 0 && old->bookmark) {
            old->bookmark = 0;
            bookmarkDown = true;
        }
        cursor_.setPosition(0, at.line + 1);
        // Taken before the indentation is copied, so that the break's record ends with the cursor
        // at column 0 of the new line. The indentation has a record of its own that starts from
        // there.
        takeAfter(record.get());
        if (autoIndent && textStore_.indentWidth(at.line) > 0) {
            indent = std::make_unique<InsertionRecord>();
            takeBefore(indent.get());
            // Length counts the characters to copy and width the columns they take up; with tabs
            // the two differ, so the text is cut by length and the cursor moved by width. Both are
            // measured on what the break left of the old line.
            std::int16_t length = textStore_.indentLength(at.line);
            indent->text = line(at.line)->text().substr(0, std::size_t(length));
            indent->from = TextPosition(0, at.line + 1);
            indent->to = textStore_.insertText(0, at.line + 1, indent->text);
            cursor_.moveTo(textStore_.indentWidth(at.line), at.line + 1);
        }
    }
    if (lineBreak) {
        // Moved first, so that what the rescan marks to repaint stays in place.
        updateVerticalRange();
        repaintBreak(at.line);
        rescanAt(at);
        // The cursor comes from the broken line, which is on screen: a view
        // that follows it below the last line shown moves up by a line.
        afterCursorMove(false, typedAt, topLeft_);
        if (bookmarkDown) {
            line(at.line + 1)->bookmark = 1;
            repaintMargin();
        }
    } else {
        rescanAt(at);
        // An end on another line means the piece was split and the lines below have moved.
        if (after.line == at.line)
            repaintLineStrip(at.line);
        else
            repaintAll();
        // With neither flag set, the cursor stays in front of the typed character.
        if (stepBack)
            move(actionLeft, false);
        else if (stepForward)
            goToPosition(false, after);
    }
    markModified();
    if (!lineBreak)
        takeAfter(record.get());
    pushEdit(std::move(record));
    // Pushed above the break and joined to it, so one undo first removes the indentation and then
    // the break. The reverse order would leave its position pointing into a line that is gone.
    if (indent) {
        joinNext();
        takeAfter(indent.get());
        pushEdit(std::move(indent));
    }
}

void EditorView::deleteChar(bool forward)
{
    if (readOnly_)
        return;
    // Deleting backwards is a step to the left followed by a forward deletion. The snapshot is
    // taken after that step, so it has the cursor in front of the character; the record's
    // direction tells the two kinds apart.
    if (!forward) {
        move(actionLeft, false);
        // The end of a piece that goes on stands where the next one starts:
        // the character before it is the piece's last.
        while (cursor_.index() == line(cursor_.line())->length() && line(cursor_.line())->continues &&
               cursor_.position() != TextPosition(0, 0))
            move(actionLeft, false);
    }
    // Nothing to delete at the text's end, nor before pieces left empty there.
    TextPosition at = cursor_.position();
    if (textStore_.positionToOffset(at) == textStore_.positionToOffset(textStore_.endPosition()))
        return;
    auto record = std::make_unique<CharEditRecord>();
    takeBefore(record.get());
    char gone = textStore_.deleteChar(at);
    record->removedChar = static_cast<unsigned char>(gone);
    record->direction = forward ? 1 : 0;
    record->position = at;
    record->insertion = 0;
    record->insertMode = 1;
    rescanAt(at);
    // A character taken from the next piece changes that line on screen too.
    if (gone == '\n' || at.column >= line(at.line)->length()) {
        updateVerticalRange();
        repaintAll();
    } else {
        repaintLineStrip(at.line);
    }
    markModified();
    takeAfter(record.get());
    pushEdit(std::move(record));
}

// At the text's start there is nothing to the left, and deleteChar would go on to delete the
// character ahead. This check prevents that.
void EditorView::backspace()
{
    if (readOnly_ || cursor_.position() == TextPosition(0, 0))
        return;
    deleteChar(false);
}

void EditorView::deleteKey()
{
    if (readOnly_)
        return;
    if (selectionShown_ == 1)
        deleteSelection();
    else
        deleteChar(true);
}

// The caller makes sure that the text may be edited and that the range is not empty. The text is
// copied before it is deleted, and the cursor is moved to the start first, so that it does not
// stand inside text that is gone.
void EditorView::deleteRangeRecorded(TextPosition from, TextPosition to)
{
    auto record = std::make_unique<DeletionRecord>();
    takeBefore(record.get());
    record->from = from;
    record->to = to;
    record->text = textStore_.textBetween(from, to);
    goToPosition(false, from);
    textStore_.deleteRange(from, to);
    rescanAt(from);
    updateVerticalRange();
    repaintAll();
    markModified();
    takeAfter(record.get());
    pushEdit(std::move(record));
}

void EditorView::deleteLine()
{
    if (readOnly_)
        return;
    std::int32_t n = cursor_.line();
    TextPosition to = n + 1 < textStore_.lineCount() ? TextPosition(0, n + 1) : textStore_.endPosition();
    if (to == TextPosition(0, n))
        return;
    deleteRangeRecorded(TextPosition(0, n), to);
}

// The range ends at the line's length, so the break itself stays.
void EditorView::deleteToLineEnd()
{
    if (readOnly_)
        return;
    TextPosition from = cursor_.position();
    TextPosition to(line(from.line)->length(), from.line);
    if (from != to)
        deleteRangeRecorded(from, to);
}

void EditorView::deleteWord()
{
    if (readOnly_)
        return;
    TextPosition from = textStore_.wordStart(cursor_.index(), cursor_.line());
    // The end is looked for from the word's start, so the whole word goes wherever in it the
    // cursor stands.
    TextPosition to = textStore_.wordEnd(from.column, from.line);
    if (from != to)
        deleteRangeRecorded(from, to);
}

void EditorView::breakLineIndented()
{
    if (readOnly_)
        return;
    // The selection is deleted here, before the top record is noted below. Left to insertChar, the
    // deletion's record would look like a break that was made.
    bool deleted = selectionShown_ == 1;
    if (deleted) {
        deleteSelection();
        joinNext();
    }
    // No break (overwrite mode, a full line): no blanks either.
    const EditRecord* top = undoStack_.empty() ? nullptr : undoStack_.back().get();
    insertChar('\r');
    // The top records are compared and not the stack sizes, because a full stack drops its oldest
    // record on a push and keeps its size.
    if (undoStack_.empty() || undoStack_.back().get() == top)
        return;
    std::int16_t width = textStore_.indentWidth(cursor_.line());
    if (width <= 0)
        return;
    std::string blanks(std::size_t(width), ' ');
    joinNext();
    insertText(&blanks, false);
}

void EditorView::tabKey()
{
    if (selectionShown_ == 1)
        indentLines(nullptr);
    else
        insertChar('\t');
}

void EditorView::backTabKey()
{
    if (selectionShown_ == 1)
        unindentLines();
    else
        backspace();
}

namespace {

// The lines a block indentation handles, from the selection's start line:
// when the selection ends at a line's start on a later line, that line is
// left out; otherwise the end moves to the next line's start (the text's end
// on the last line).
std::int32_t blockLines(TextStore& store, TextPosition& start, TextPosition& end)
{
    start.column = 0;
    if (start.line < end.line && end.column == 0)
        return end.line - 1;
    std::int32_t last = end.line;
    end = last + 1 < store.lineCount() ? TextPosition(0, last + 1) : store.endPosition();
    return last;
}

}  // namespace

// Without texts, each line of the block gets a tab. With texts, line i of the block gets entry i,
// and a line without an entry gets nothing.
void EditorView::indentLines(const std::vector<std::string>* texts)
{
    if (selectionShown_ != 1 || readOnly_)
        return;
    auto record = std::make_unique<IndentRecord>();
    record->indent = 1;
    TextPosition start = selectionStart_, end = selectionEnd_;
    takeBefore(record.get());
    std::int32_t last = blockLines(textStore_, start, end);
    record->firstLine = start.line;
    for (std::int32_t n = start.line; n <= last; ++n) {
        std::size_t i = std::size_t(n - start.line);
        if (texts) {
            std::string text = i < texts->size() ? (*texts)[i] : std::string();
            if (!text.empty())
                textStore_.insertText(0, n, text);
            // Empty texts are stored too, so that entry i in the record belongs to line firstLine
            // + i.
            record->removedTexts.push_back(std::move(text));
        } else {
            textStore_.indentLine(n);
            record->removedTexts.emplace_back("\t");
        }
        rescanAt(TextPosition(0, n));
    }
    // A column other than 0 means the block ends at the text's end, which moved when the last line
    // changed, so it is fetched again.
    if (end.column != 0)
        end = textStore_.endPosition();
    finishBlock(std::move(record), start, end);
}

void EditorView::unindentLines()
{
    if (selectionShown_ != 1 || readOnly_)
        return;
    auto record = std::make_unique<IndentRecord>();
    record->indent = 0;
    TextPosition start = selectionStart_, end = selectionEnd_;
    takeBefore(record.get());
    std::int32_t last = blockLines(textStore_, start, end);
    record->firstLine = start.line;
    for (std::int32_t n = start.line; n <= last; ++n) {
        // What was really removed is kept for each line, as lines can lose different blanks or
        // none.
        record->removedTexts.push_back(textStore_.unindentLine(n));
        rescanAt(TextPosition(0, n));
    }
    if (end.column != 0)
        end = textStore_.endPosition();
    finishBlock(std::move(record), start, end);
}

// Shared end of both block edits. The selection is set after the cursor move so that the move
// cannot disturb it, and the snapshot comes last so that it includes the selection. An empty block
// is left without a highlight.
void EditorView::finishBlock(std::unique_ptr<IndentRecord> record, TextPosition start, TextPosition end)
{
    goToPosition(false, TextPosition(0, end.line));
    selectionStart_ = start;
    selectionEnd_ = end;
    selectionShown_ = start < end ? 1 : 0;
    repaintAll();
    updateCaret();
    markModified();
    takeAfter(record.get());
    pushEdit(std::move(record));
}

void EditorView::toggleOverwrite()
{
    overwrite_ = overwrite_ ? 0 : 1;
    statusBar_->setFieldText(modeField, modeTexts_[overwrite_ ? 1 : 0]);
}

// Accepts digits with an optional leading minus and does nothing for other text. Stepping "-1" up
// gives "0", and stepping "9" up gives "10".
void EditorView::stepNumber(bool up)
{
    if (selectionShown_ != 1)
        return;
    std::string text;
    selectedText(text);
    if (text.empty())
        return;
    bool negative = text[0] == '-';
    if (!KitString(negative ? text.substr(1) : text).isNumber())
        return;
    // Digits past the range of an int, or a step beyond it, do not fit.
    errno = 0;
    long value = std::strtol(text.c_str(), nullptr, 10);
    // Both tests are needed: where long is wider than int, a value can pass strtol and still be
    // out of range. Stepping 2147483647 up beeps and leaves the text alone.
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN || (up && value == INT_MAX) ||
        (!up && value == INT_MIN)) {
        beep();
        return;
    }
    std::string result = std::to_string(up ? value + 1 : value - 1);
    insertText(&result, true);
}

}  // namespace modelyard
