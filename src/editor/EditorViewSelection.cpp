// The editor view's selection: the anchors, cut, copy and paste through the
// clipboard, the insertion of a text, and the selection calls of the hosts.
#include "editor/EditorHost.h"
#include "editor/EditorView.h"
#include "editor/ViewRegion.h"
#include "foundation/StringCatalog.h"
#include "kit/KitClipboard.h"
#include "kit/KitWindow.h"
#include "ui/MessageBox.h"

namespace modelyard {
namespace {

// Shows a message with its help topic and returns once the box has been closed.
void notice(KitWindow* parent, std::uint16_t text, std::int32_t help)
{
    NoticeBox box(parent, StringCatalog::kitText(text));
    box.setHelpId(help);
    box.execute();
}

}  // namespace

// Invalidates the rectangles of the shown selection. Code that changes or hides a selection must
// call this while the flag and the old ends still stand, because a hidden selection is skipped
// here; the painting itself happens later, with the new state.
void EditorView::repaintSelection()
{
    if (selectionShown_ != 1 || selectionStart_.isUnset() || selectionEnd_.isUnset())
        return;
    ViewRegion region(*this, selectionStart_, selectionEnd_);
    for (const Rect16* rect = region.first(); rect; rect = region.next())
        window_->invalidate(*rect);
}

// Both setters share one routine and differ in which end is moved and which is the other.
void EditorView::setSelectionStart()
{
    placeSelectionEnd(selectionStart_, selectionEnd_);
}

void EditorView::setSelectionEnd()
{
    placeSelectionEnd(selectionEnd_, selectionStart_);
}

// One end of the selection goes to the cursor. The selection shows once both ends
// are set and in order; ends out of order drop the other one.
void EditorView::placeSelectionEnd(TextPosition& moved, TextPosition& other)
{
    TextPosition p = cursor_.position();
    if (moved == p)
        return;
    // The old highlight is invalidated while its ends are still the old ones.
    if (selectionShown_ == 1)
        repaintSelection();
    moved = p;
    selectionShown_ = 0;
    if (other.isUnset())
        return;
    // With the start at column 4 and the end at 9, a new start at 12 is out of order: the end
    // becomes unset and nothing shows until it is set again.
    if (selectionStart_ <= selectionEnd_) {
        selectionShown_ = 1;
        repaintAll();
        window_->update();
    } else {
        other = TextPosition::unset();
    }
}

void EditorView::contextMenu()
{
    host_->openPopupMenu(Point16(0, 0));
}

// Hides a shown selection but keeps its ends, so that the next call can show it again. Before
// showing, the ends are checked against the text, which may have changed in the meantime.
void EditorView::toggleSelection()
{
    if (selectionShown_ == 1) {
        selectionShown_ = 0;
        repaintAll();
        window_->update();
        return;
    }
    TextPosition s = selectionStart_, e = selectionEnd_;
    if (s.isUnset() || e.isUnset() || !textStore_.isValid(s) || !textStore_.isValid(e) || !(s < e))
        return;
    selectionShown_ = 1;
    // True if the range begins above the window and reaches into it, or begins inside the window.
    // In that case the cursor stays where it is.
    bool visible = (s < topLeft_ && topLeft_ < e) || (!(s < topLeft_) && !(bottomRight() < s));
    if (visible) {
        repaintAll();
        window_->update();
    } else {
        goToPosition(false, s);
        // goToPosition() hides the selection as any plain move does, so the flag has to be set a
        // second time.
        selectionShown_ = 1;
        repaintAll();
    }
}

// Returns true once the clipboard has been given the text. cut() relies on this and deletes
// nothing after a failed copy; in a read-only view cut() still copies.
bool EditorView::copy()
{
    if (selectionShown_ != 1)
        return false;
    std::string text;
    selectedText(text);
    if (text.empty()) {
        notice(window_, copyFailedText, copyFailedHelp);
        return false;
    }
    KitClipboard::clear();
    KitClipboard::putText(KitString(text));
    return true;
}

void EditorView::cut()
{
    if (copy())
        deleteSelection();
}

void EditorView::deleteSelection()
{
    if (selectionShown_ != 1 || readOnly_)
        return;
    auto record = std::make_unique<DeletionRecord>();
    TextPosition start = selectionStart_, end = selectionEnd_;
    // The state before the edit and the text to be removed go into the record before the store
    // changes; afterwards they could not be read any more.
    takeBefore(record.get());
    record->from = start;
    record->to = end;
    record->text = textStore_.textBetween(start, end);
    // The cursor leaves the range before it is deleted, so it does not stand on text that is gone.
    goToPosition(false, start);
    textStore_.deleteRange(start, end);
    rescanAt(start);
    updateVerticalRange();
    selectionShown_ = 0;
    // A deletion within one line leaves the other lines in place, so one strip is enough.
    if (start.line == end.line)
        repaintLineStrip(start.line);
    else
        repaintAll();
    window_->update();
    markModified();
    takeAfter(record.get());
    pushEdit(std::move(record));
}

// Inserts the given text at the cursor, or the clipboard's text when the pointer is null. A shown
// selection is replaced.
void EditorView::insertText(const std::string* text, bool selectAfter)
{
    if (readOnly_)
        return;
    std::string pasted;
    if (!text) {
        if (!KitClipboard::holdsText())
            return;
        // The size is checked before the selection is deleted, so a refused paste changes nothing.
        if (KitClipboard::textSize() >= pasteLimit) {
            notice(window_, pasteTooLongText, pasteTooLongHelp);
            return;
        }
        pasted = KitClipboard::text().chars();
        text = &pasted;
    }
    bool deleted = selectionShown_ == 1;
    if (deleted)
        deleteSelection();
    auto record = std::make_unique<InsertionRecord>();
    takeBefore(record.get());
    record->from = cursor_.position();
    record->text = *text;
    record->to = textStore_.insertText(record->from.column, record->from.line, *text);
    cursor_.setPosition(record->to.column, record->to.line);
    centreCursor();
    updateCaret();
    rescanAt(record->from);
    updateVerticalRange();
    if (record->to.line == record->from.line)
        repaintLineStrip(record->from.line);
    else
        repaintAll();
    // The pointer now tells the two sources apart: it equals the local string for a paste and the
    // caller's string otherwise.
    if (text != &pasted) {
        window_->update();
        goToPosition(false, cursor_.position());
    } else {
        repaintAll();
    }
    markModified();
    // No selection is shown at this point, so the toggle turns it on. After an empty text both
    // ends are equal and it stays off.
    if (selectAfter) {
        selectionStart_ = record->from;
        selectionEnd_ = record->to;
        toggleSelection();
    }
    takeAfter(record.get());
    // The replaced selection has already pushed a deletion record of its own, so joinNext() is
    // called between that push and this one.
    if (deleted)
        joinNext();
    pushEdit(std::move(record));
}

void EditorView::selectAll()
{
    selectRange(TextPosition(0, 0), textStore_.endPosition());
}

void EditorView::selectLine()
{
    std::int32_t n = cursor_.line();
    selectRange(TextPosition(0, n),
                n + 1 < textStore_.lineCount() ? TextPosition(0, n + 1) : TextPosition(line(n)->length(), n));
}

void EditorView::selectWord()
{
    if (selectionShown_ == 1) {
        repaintSelection();
        selectionShown_ = 0;
    }
    // The end is looked for from the word's start, not from the cursor. If both are equal there is
    // no word to select and the selection stays hidden.
    selectionStart_ = textStore_.wordStart(cursor_.index(), cursor_.line());
    selectionEnd_ = textStore_.wordEnd(selectionStart_.column, selectionStart_.line);
    if (selectionStart_ == selectionEnd_)
        return;
    selectionShown_ = 1;
    repaintSelection();
    updateCaret();
}

// Shows the range as given without comparing the ends, so callers pass them in order. The cursor
// does not move.
void EditorView::selectRange(TextPosition start, TextPosition end)
{
    if (selectionShown_ == 1)
        repaintSelection();
    selectionStart_ = start;
    selectionEnd_ = end;
    selectionShown_ = 1;
    repaintAll();
    updateCaret();
    window_->update();
}

void EditorView::selectInLine(std::int16_t column, std::int32_t line, std::int16_t length)
{
    auto end = static_cast<std::int16_t>(column + length);
    if (selectionShown_ == 1) {
        repaintSelection();
        selectionShown_ = 0;
    }
    // The move comes first because it hides the selection. It leaves the cursor at the end of the
    // range, so a following extending move shifts that end: column 4 and length 5 select 4 to 9
    // with the cursor at 9.
    goToPosition(false, TextPosition(end, line));
    selectionStart_ = TextPosition(column, line);
    selectionEnd_ = TextPosition(end, line);
    selectionShown_ = 1;
    repaintSelection();
    updateCaret();
}

// The ends are kept, so toggleSelection() can bring the selection back.
void EditorView::clearSelection()
{
    if (selectionShown_ == 1)
        repaintSelection();
    selectionShown_ = 0;
    updateCaret();
}

// When nothing is shown, the result is false and both arguments keep their values.
bool EditorView::getSelection(TextPosition& start, TextPosition& end) const
{
    if (selectionShown_ != 1)
        return false;
    start = selectionStart_;
    end = selectionEnd_;
    return true;
}

// Goes by the stored ends and not by the flag, so the text of a hidden selection is returned too.
void EditorView::selectedText(std::string& out)
{
    out.clear();
    if (!selectionStart_.isUnset() && !selectionEnd_.isUnset())
        out = textStore_.textBetween(selectionStart_, selectionEnd_);
}

void EditorView::cursorLineText(std::string& out)
{
    std::int32_t n = cursor_.line();
    out = textStore_.textBetween(TextPosition(0, n), n + 1 < textStore_.lineCount() ? TextPosition(0, n + 1)
                                                                                     : textStore_.endPosition());
}

// Gives the selection as text offsets, or the cursor twice when nothing is shown. Offsets are held
// in 16 bits, so the pair covers positions up to 65535.
std::pair<std::uint16_t, std::uint16_t> EditorView::selectionOffsets()
{
    auto offset = [this](TextPosition p) { return static_cast<std::uint16_t>(textStore_.positionToOffset(p)); };
    if (selectionShown_ == 1)
        return {offset(selectionStart_), offset(selectionEnd_)};
    std::uint16_t at = offset(cursor_.position());
    return {at, at};
}

std::pair<std::uint16_t, std::uint16_t> EditorView::setSelectionOffsets(std::pair<std::uint16_t, std::uint16_t> offsets)
{
    // The old pair is read before anything changes, so that a caller can hand it back later to
    // restore it.
    std::pair<std::uint16_t, std::uint16_t> previous = selectionOffsets();
    TextPosition start = textStore_.offsetToPosition(offsets.first);
    TextPosition end = textStore_.offsetToPosition(offsets.second);
    if (selectionShown_ == 1)
        repaintSelection();
    selectionStart_ = start;
    selectionEnd_ = end;
    // Equal offsets, such as 120 and 120, just place the cursor there.
    selectionShown_ = start < end ? 1 : 0;
    cursor_.setPosition(start.column, start.line);
    centreCursor();
    repaintAll();
    updateCaret();
    window_->update();
    return previous;
}

}  // namespace modelyard
