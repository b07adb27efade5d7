// The editor view's cursor moves with and without extending the selection,
// marks, bookmarks and brackets; scrolling and the scroll bars.
#include "editor/EditorHost.h"
#include "editor/EditorView.h"
#include "editor/GoToLineDialog.h"
#include "editor/ViewRegion.h"
#include "foundation/StringCatalog.h"
#include "kit/KitCaret.h"
#include "kit/KitScrollBar.h"
#include "kit/KitWindow.h"
#include "ui/MessageBox.h"
#include "ui/ModalDialog.h"

#include <algorithm>

namespace modelyard {
namespace {

// Once the last line number is greater than this, the vertical bar's thumb runs on a scale up to
// this value, and scroll() and onVerticalBar() convert between thumb and line in proportion. At or
// below it the thumb position is the line number itself.
constexpr std::int32_t verticalLimit = 32766;
constexpr std::int16_t lastColumn = TextStore::maxDisplayColumn;

}  // namespace

// Changes the cursor for one action code, then hands the saved old cursor and old origin to
// afterCursorMove(), which settles selection, scrolling and repainting. A code that is no cursor
// move returns before that, so the selection stays as it was.
void EditorView::move(std::int32_t code, bool extend)
{
    TextPosition oldTopLeft = topLeft_;
    TextCursor old = cursor_;
    std::int32_t line = cursor_.line();
    std::int32_t last = textStore_.lineCount() - 1;
    switch (code) {
    case actionLeft:
        // At index 0 the cursor goes to the end of the line above. On the first line it stays, yet
        // afterCursorMove() still runs and hides the selection unless extend is set.
        if (cursor_.index() > 0)
            cursor_.setColumn(static_cast<std::int16_t>(cursor_.index() - 1));
        else if (line > 0)
            cursor_.setPosition(textStore_.lineAt(line - 1)->length(), line - 1);
        break;
    case actionRight:
        // At the last display column nothing happens at all.
        if (cursor_.displayColumn() >= lastColumn)
            return;
        cursor_.setColumn(static_cast<std::int16_t>(cursor_.index() + 1));
        break;
    case actionWordLeft: {
        TextPosition p = textStore_.wordStart(cursor_.index(), line);
        cursor_.setPosition(p.column, p.line);
        break;
    }
    case actionWordRight: {
        TextPosition p = textStore_.nextWord(cursor_.index(), line);
        cursor_.setPosition(p.column, p.line);
        break;
    }
    case actionUp:
        if (line > 0)
            cursor_.setLine(line - 1);
        break;
    case actionDown:
        if (line < last)
            cursor_.setLine(line + 1);
        break;
    case actionPageUp:
        if (line > 0) {
            cursor_.setLine(std::max(0, line - visibleLines_));
            scroll(actionScrollPageUp);
            // scroll() has already shifted the window for this page, so the new origin becomes the
            // old one; otherwise afterCursorMove() would count the page again when it shifts the
            // contents or the old highlight.
            oldTopLeft = topLeft_;
        }
        break;
    case actionPageDown:
        if (line < last) {
            cursor_.setLine(line + visibleLines_ + 1 >= last + 1 ? last : line + visibleLines_);
            scroll(actionScrollPageDown);
            oldTopLeft = topLeft_;
        }
        break;
    case actionLineStart:
        cursor_.setColumn(0);
        break;
    case actionLineEnd:
        cursor_.setColumn(textStore_.lineAt(line)->length());
        break;
    case actionWindowTop:
        cursor_.setLine(topLeft_.line);
        break;
    case actionWindowBottom:
        // A text that ends above the window's bottom has its last line taken instead.
        cursor_.setLine(std::min(topLeft_.line + visibleLines_ - 1, last));
        break;
    case actionTextStart:
        cursor_.setPosition(0, 0);
        break;
    case actionTextEnd: {
        TextPosition end = textStore_.endPosition();
        cursor_.setPosition(end.column, end.line);
        break;
    }
    case actionToSelectionStart:
    case actionToSelectionEnd: {
        // Jumping to an end of the selection hides the highlight, because extend is forced off,
        // but both stored ends stay and toggleSelection() can show them again. The end may be set
        // while the selection is hidden.
        TextPosition to = code == actionToSelectionStart ? selectionStart_ : selectionEnd_;
        if (to.isUnset())
            return;
        cursor_.setPosition(to.column, to.line);
        extend = false;
        break;
    }
    default:
        return;
    }
    afterCursorMove(extend, old, oldTopLeft);
}

// Goes to a given position through the same steps as move(). Called with the position the cursor
// already has, it still hides the selection and scrolls the cursor into view.
void EditorView::goToPosition(bool extend, TextPosition position)
{
    TextPosition oldTopLeft = topLeft_;
    TextCursor old = cursor_;
    cursor_.setPosition(position.column, position.line);
    afterCursorMove(extend, old, oldTopLeft);
}

void EditorView::moveCursorTo(const TextCursor& cursor)
{
    goToPosition(false, cursor.position());
}

// Runs after the cursor has changed and brings the rest into line with it: first the selection,
// then the origin, then the repainting. The order matters, since the old highlight must be
// recorded before the ends change and the new one painted after the origin is final.
void EditorView::afterCursorMove(bool extend, const TextCursor& oldCursor, TextPosition oldTopLeft)
{
    TextPosition o = oldCursor.position();
    TextPosition n = cursor_.position();
    TextPosition& s = selectionStart_;
    TextPosition& e = selectionEnd_;
    bool wasShown = selectionShown_ == 1;
    // The old highlight is taken in window coordinates with the old origin. This must come before
    // the changes below, because s and e refer to the members themselves.
    ViewRegion oldRegion = wasShown ? ViewRegion::withOrigin(*this, s, e, oldTopLeft) : ViewRegion::empty(*this);
    TextPosition oldStart = s, oldEnd = e;

    if (!extend) {
        selectionShown_ = 0;
    } else if (!wasShown) {
        s = o;
        e = n;
        selectionShown_ = 1;
    } else {
        // An old cursor at neither end of the shown selection cannot extend it, so a new selection
        // starts there. At the start or the end, that end follows the cursor and the other one
        // stays as the anchor.
        if (o < s || (s < o && o < e) || e < o) {
            s = o;
            e = n;
        } else if (o == s) {
            if (e == n)
                selectionShown_ = 0;
            else
                s = n;
        } else if (o == e) {
            // The moving end may pass the anchor. With columns 4 to 9 selected and the cursor
            // going from 9 to 2, e becomes 2, and the swap below turns the range into 2 to 4.
            if (n < s)
                e = n;
            else if (n == s)
                selectionShown_ = 0;
            else if (n != e)
                e = n;
        }
    }
    // From here on a shown selection has its start before its end; equal ends count as no
    // selection.
    if (selectionShown_ == 1) {
        if (s == e)
            selectionShown_ = 0;
        else if (e < s)
            std::swap(s, e);
    }

    // This is asked before topLeft_ changes, as the answer decides between shifting the contents
    // and a full repaint.
    bool oldInView = isCursorInView(oldCursor);
    TextPosition wanted = topLeft_;
    std::int16_t column = cursor_.displayColumn();
    if (column < wanted.column)
        wanted.column = column;
    else if (column > wanted.column + visibleColumns_)
        wanted.column = static_cast<std::int16_t>(column - visibleColumns_);
    if (cursor_.line() < wanted.line)
        wanted.line = cursor_.line();
    else if (cursor_.line() > wanted.line + visibleLines_ - 1)
        wanted.line = std::max(0, cursor_.line() - visibleLines_ + 1);
    if (wanted != topLeft_) {
        topLeft_ = wanted;
        scrolling_ = 1;
        // The caret is hidden while pixels move, so that its image is not carried along with the
        // text, and it is shown again only if it was visible before.
        bool caretShown = caret_->isVisible();
        if (caretShown)
            caret_->hide();
        if (!oldInView)
            repaintAll();
        else
            shiftContents(oldTopLeft);
        if (caretShown)
            caret_->show();
        scrolling_ = 0;
    }
    // The old highlight and the new one are painted again where they differ
    // in range; what the contents shift moved comes along.
    bool changed = !wasShown || selectionShown_ != 1 || oldStart != s || oldEnd != e;
    if (wasShown && changed) {
        // The old rectangles belong to the old origin, so they are shifted by the same columns and
        // lines as the contents before they are invalidated. After a page move the difference is
        // that of any further scrolling alone.
        std::unique_ptr<ViewRegion> shifted =
            oldRegion.shifted(static_cast<std::int16_t>(topLeft_.column - oldTopLeft.column),
                              topLeft_.line - oldTopLeft.line);
        for (const Rect16* rect = shifted->first(); rect; rect = shifted->next())
            window_->invalidate(*rect);
    }
    if (changed)
        repaintSelection();
    updateCaret();
}

void EditorView::goToLine()
{
    GoToLineDialog dialog(host_->dialogParent(), textStore_.lineCount());
    if (dialog.execute() != 1)
        return;
    goToPosition(false, TextPosition(0, dialog.chosenLine() - 1));
}

bool EditorView::isAtBracket()
{
    return textStore_.bracketAt(cursor_.position());
}

void EditorView::goToMatchingBracket()
{
    if (!isAtBracket())
        return;
    TextPosition at = cursor_.position();
    // A successful search leaves the matching bracket's position in at, which is where the cursor
    // then goes.
    if (textStore_.findMatchingBracket(at)) {
        goToPosition(false, at);
        return;
    }
    NoticeBox box(host_->dialogParent(), StringCatalog::kitText(noMatchText));
    box.setHelpId(noMatchHelp);
    box.execute();
    // The cursor keeps its place, but the selection is hidden and the caret brought up to date, as
    // after a successful jump.
    goToPosition(false, cursor_.position());
}

namespace {

// Turns a digit into an index from 0 to 9. Any other character gives mark 0, so the index stays in
// that range.
std::size_t markNumber(char digit)
{
    return digit >= '0' && digit <= '9' ? std::size_t(digit - '0') : 0;
}

}  // namespace

void EditorView::setMark(char digit)
{
    marks_[markNumber(digit)] = cursor_.position();
}

void EditorView::goToMark(char digit)
{
    TextPosition mark = marks_[markNumber(digit)];
    // A mark that has not been set leaves cursor and selection alone.
    if (!mark.isUnset())
        goToPosition(false, mark);
}

void EditorView::toggleBookmark()
{
    TextLine* text = line(cursor_.line());
    text->bookmark = text->bookmark ? 0 : 1;
    repaintMargin();
}

void EditorView::nextBookmark()
{
    std::int32_t count = textStore_.lineCount();
    // Once round the text, the cursor line last.
    for (std::int32_t step = 1; step <= count; ++step) {
        std::int32_t i = (cursor_.line() + step) % count;
        if (line(i)->bookmark) {
            goToPosition(false, TextPosition(0, i));
            return;
        }
    }
}

void EditorView::previousBookmark()
{
    std::int32_t count = textStore_.lineCount();
    for (std::int32_t step = 1; step <= count; ++step) {
        std::int32_t i = ((cursor_.line() - step) % count + count) % count;
        if (line(i)->bookmark) {
            goToPosition(false, TextPosition(0, i));
            return;
        }
    }
}

void EditorView::clearBookmarks()
{
    for (std::int32_t i = 0; i < textStore_.lineCount(); ++i)
        line(i)->bookmark = 0;
    repaintMargin();
}

// Moves the origin and leaves the cursor and the selection where they are in the text, so the
// cursor may go out of view. The window is touched only if the origin really changed, and a code
// that is no scroll returns at once.
void EditorView::scroll(std::int32_t code)
{
    TextPosition old = topLeft_;
    TextPosition& t = topLeft_;
    std::int32_t last = textStore_.lineCount() - 1;
    std::int16_t quarter = static_cast<std::int16_t>(visibleColumns_ / 4);
    switch (code) {
    case actionScrollColumnLeft:
        if (t.column > 0)
            --t.column;
        break;
    case actionScrollColumnRight:
        if (t.column < lastColumn)
            ++t.column;
        break;
    case actionScrollLineUp:
        if (t.line > 0)
            --t.line;
        break;
    case actionScrollLineDown:
        if (t.line < last)
            ++t.line;
        break;
    case actionScrollPageUp:
        if (t.line > 0)
            t.line = std::max(0, t.line - visibleLines_);
        break;
    case actionScrollPageDown:
        if (t.line < last)
            t.line = std::min(last, t.line + visibleLines_);
        break;
    case actionScrollTop:
        t.line = 0;
        break;
    case actionScrollBottom:
        // The last line becomes the top line of the window, not the bottom one.
        t.line = std::max(t.line, last);
        break;
    case actionScrollQuarterRight:
        if (t.column < lastColumn)
            t.column = static_cast<std::int16_t>(std::min<std::int32_t>(t.column + quarter, lastColumn));
        break;
    case actionScrollQuarterLeft:
        if (t.column > 0)
            t.column = static_cast<std::int16_t>(std::max(0, t.column - quarter));
        break;
    case actionScrollFirstColumn:
        t.column = 0;
        break;
    case actionScrollLastColumn:
        t.column = lastColumn;
        break;
    case actionFollowHorizontalBar:
        t.column = std::max<std::int16_t>(0, horizontalBar_->thumbPosition());
        break;
    case actionFollowVerticalBar: {
        std::int32_t thumb = verticalBar_->thumbPosition();
        std::int32_t line = last > verticalLimit ? std::int32_t(std::int64_t(last + 1) * thumb / verticalLimit) : thumb;
        t.line = std::clamp(line, std::int32_t(0), last);
        break;
    }
    default:
        return;
    }
    if (t != old)
        applyScroll(old);
}

// Shifts the window to the new origin with the caret hidden, then places the caret anew, since the
// unmoved cursor now lies elsewhere in the window.
void EditorView::applyScroll(TextPosition oldTopLeft)
{
    bool caretShown = caret_->isVisible();
    if (caretShown)
        caret_->hide();
    shiftContents(oldTopLeft);
    if (caretShown)
        caret_->show();
    updateCaret();
}

// Brings the window from the old origin to topLeft_ by moving pixels where that pays. Returns true
// if the contents were shifted or nothing changed, and false if everything is repainted instead.
bool EditorView::shiftContents(TextPosition old)
{
    int left = topLeft_.column < old.column, right = topLeft_.column > old.column;
    int up = topLeft_.line < old.line, down = topLeft_.line > old.line;
    if (left + right + up + down == 0)
        return true;
    // Pixels are shifted along one axis at a time, so a change of both column and line repaints
    // everything.
    if (left + right + up + down > 1) {
        repaintAll();
        return false;
    }
    auto cw = charWidth_, lh = lineHeight_;
    const Rect16& a = textArea_;
    if (left || right) {
        std::int32_t d = std::abs(topLeft_.column - old.column);
        // From half the window on, a full repaint replaces the shift: with 80 visible columns, 39
        // are shifted and 40 repainted. Lines follow the same rule below.
        if (d >= visibleColumns_ / 2) {
            repaintAll();
            return false;
        }
        // An origin further left moves the text to the right, hence the positive shift for left
        // and the negative one for right.
        auto shift = static_cast<std::int16_t>(d * cw);
        // The window moves the pixels inside the rectangle it is given (the
        // text area) and repaints the cells uncovered.
        window_->scroll(static_cast<std::int16_t>(left ? shift : -shift), 0, a);
        if (right)
            window_->invalidate(Rect16(static_cast<std::int16_t>((visibleColumns_ - d + 1) * cw + a.getLeft()),
                                       a.getTop(), a.getRight(), a.getBottom()));
    } else {
        std::int32_t d = std::abs(topLeft_.line - old.line);
        if (d >= visibleLines_ / 2) {
            repaintAll();
            return false;
        }
        auto shift = static_cast<std::int16_t>(d * lh);
        // The margin moves with its lines.
        window_->scroll(0, static_cast<std::int16_t>(up ? shift : -shift), Rect16(0, a.getTop(), a.getRight(), a.getBottom()));
    }
    // The uncovered part is painted now, before the callers show the caret again.
    window_->update();
    return true;
}

TextPosition EditorView::bottomRight() const
{
    return TextPosition(static_cast<std::int16_t>(topLeft_.column + visibleColumns_ - 1),
                        topLeft_.line + visibleLines_ - 1);
}

// Works out from the bar's new thumb position and its last change which scroll action was meant.
// The two ends are tested first, so reaching one goes exactly there however the thumb got to it.
long EditorView::onVerticalBar(KitScrollBar* bar)
{
    std::int32_t last = textStore_.lineCount() - 1;
    std::int32_t p = bar->thumbPosition();
    // On the scaled bar the highest thumb position gives exactly last, so the test for the bottom
    // below also holds for long texts.
    if (last > verticalLimit)
        p = std::int32_t(std::int64_t(p) * last / verticalLimit);
    std::int16_t delta = bar->delta();
    std::int16_t page = bar->pageSize();
    // A change of one moves a single line even where one thumb step stands for several. The page
    // tests exclude 0, as a change of 0 would otherwise match a page size of 0.
    if (p == 0)
        scroll(actionScrollTop);
    else if (p == last)
        scroll(actionScrollBottom);
    else if (delta == 1)
        scroll(actionScrollLineDown);
    else if (delta == -1)
        scroll(actionScrollLineUp);
    else if (page != 0 && delta == page)
        scroll(actionScrollPageDown);
    else if (page != 0 && delta == -page)
        scroll(actionScrollPageUp);
    else
        scroll(actionFollowVerticalBar);
    return 0;
}

// Follows the same order as the vertical bar, except that the ends come from the bar itself and a
// page moves a quarter of the visible columns.
long EditorView::onHorizontalBar(KitScrollBar* bar)
{
    std::int16_t p = bar->thumbPosition();
    std::int16_t delta = bar->delta();
    std::int16_t page = bar->pageSize();
    if (p == bar->minimum())
        scroll(actionScrollFirstColumn);
    else if (p == bar->maximum())
        scroll(actionScrollLastColumn);
    else if (delta == 1)
        scroll(actionScrollColumnRight);
    else if (delta == -1)
        scroll(actionScrollColumnLeft);
    else if (page != 0 && delta == page)
        scroll(actionScrollQuarterRight);
    else if (page != 0 && delta == -page)
        scroll(actionScrollQuarterLeft);
    else
        scroll(actionFollowHorizontalBar);
    return 0;
}

}  // namespace modelyard
