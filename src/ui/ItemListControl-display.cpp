// The item list's layout, scrolling, drawing, hit testing and its mouse, key
// and focus handling.
#include "ui/ItemListControl.h"

#include "kit/KitBitmap.h"
#include "kit/KitKeyCode.h"
#include "kit/KitOutputDevice.h"
#include "kit/KitScrollBar.h"
#include "ui/ProgramShell.h"

#include <algorithm>

namespace modelyard {
namespace {

constexpr KitColour plainTextColour(KitColour::black);
constexpr KitColour windowColour(KitColour::white);
constexpr KitColour highlightColour(KitColour::darkBlue);

// The drawing base moves in steps of this many pixels: the view's top is less
// than one step below it, so drawing coordinates stay 16-bit for any view up to
// this tall, and a list shorter than a step draws in plain list coordinates.
constexpr std::uint32_t drawingBaseStep = 0x4000;

// Row tops saturate here; no list of rows that fits in memory comes near it.
constexpr std::uint64_t greatestListY = 0x7FFFFFFF;

// The value -32768 is left out of the range, so the negative of a result also fits 16 bits.
std::int16_t clamp16(std::int64_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, -32767, 32767));
}

}  // namespace

Size16 ItemListRow::size(const ItemListControl& list)
{
    // Zero means not yet measured. The added 2 keeps a measured height above zero and leaves a
    // pixel above and below the content: an image 16 high beside text 13 high gives 18.
    if (height_ == 0) {
        std::int32_t height = image_ ? image_->size().getHeight() : 0;
        height = std::max<std::int32_t>(height, list.referenceTextHeight());
        height_ = static_cast<std::uint16_t>(height + 2);
    }
    return Size16(ItemListControl::listWidth, static_cast<std::int16_t>(height_));
}

// With an indent of 10, level 2 and an image 16 wide, the text starts at 20 + 3 + 16 + 3 = 42;
// without the image it starts at 23.
std::int16_t ItemListRow::textLeft(const ItemListControl& list) const
{
    std::int32_t x = list.indentPerLevel() * level_ + 3;
    if (image_)
        x += image_->size().getWidth() + 3;
    return clamp16(x);
}

Rect16 ItemListRow::textArea(const ItemListControl& list) const
{
    std::int16_t textHeight = list.referenceTextHeight();
    // Centres the text in the row: height 18 and text height 13 put it 2 below the row's top. This
    // reads height_ directly, so the row must have been measured through size() before.
    std::int64_t textTop = std::int64_t(top_) + (height_ - textHeight) / 2;
    return Rect16(clamp16(textLeft(list) - 1), list.toDrawing(textTop - 1), ItemListControl::listWidth + 1,
                  list.toDrawing(textTop + textHeight));
}

void ItemListRow::draw(const ItemListControl& list, KitOutputDevice& device)
{
    device.push();
    device.setBrush(list.background());
    device.setPen(KitPen(list.background().colour()));
    // The whole row is cleared first, which wipes an earlier highlight or focus frame before the
    // new state is drawn.
    device.drawRect(Rect16(0, list.toDrawing(top_), list.viewRight(), list.toDrawing(std::int64_t(top_) + height_)));

    KitFont font = list.font();
    Rect16 area = textArea(list);
    if (selected_) {
        font.setColour(windowColour);
        font.setFillColour(highlightColour);
        device.setBrush(KitBrush(highlightColour));
        device.setPen(KitPen(highlightColour));
        device.drawRect(area);
    } else {
        font.setColour(plainTextColour);
        font.setFillColour(windowColour);
    }
    device.setFont(font);
    std::int16_t x0 = clamp16(list.indentPerLevel() * level_ + 3);
    if (image_)
        device.drawBitmap(Point16(x0, list.toDrawing(std::int64_t(top_) + 1)), *image_);
    // The area begins one pixel above the text, so adding 1 brings the text back to its centred
    // position.
    device.drawText(Point16(textLeft(list), clamp16(area.getTop() + 1)), text_);
    device.pop();
}

// The row supplies the rectangle, the same one the highlight fills, and the list draws the frame
// and remembers it.
void ItemListRow::drawFocus(ItemListControl& list, KitOutputDevice& device, bool on)
{
    list.drawFocusFrame(device, textArea(list), on);
}

std::int16_t ItemListControl::referenceTextHeight() const
{
    // Every row measures itself with it: measuring the text each time made the
    // first layout of a long list take a noticeable while.
    if (referenceHeight_ == 0)
        referenceHeight_ = textSize(KitString("Ag|")).getHeight();
    return referenceHeight_;
}

void ItemListControl::fontChanged()
{
    // Zero makes the next referenceTextHeight() measure again. It comes before the base call so
    // that a height asked for in there already belongs to the new font.
    referenceHeight_ = 0;
    KitControlWindow::fontChanged();
}

std::int16_t ItemListControl::toDrawing(std::int64_t y) const
{
    // List y 20000 with a base of 16384 becomes 3616. Positions too far from the base end up at
    // the 16-bit limits instead of wrapping round into the view.
    return clamp16(y - drawingBase_);
}

std::int16_t ItemListControl::viewRight() const
{
    // The right edge in drawing coordinates: a view 300 wide scrolled right by 50 ends at 350.
    return clamp16(outputSizePixel().getWidth() + horizontalBar_->thumbPosition());
}

Rect16 ItemListControl::rowRect(const ItemListRow* row)
{
    if (!row)
        return Rect16();
    // Row tops may be out of date after a change to the rows, so they are settled before being
    // read.
    layoutRows();
    return Rect16(0, toDrawing(row->top()), viewRight(), toDrawing(std::int64_t(row->top()) + row->height() - 1));
}

ItemListControl::Index ItemListControl::rowAtListY(std::int64_t y)
{
    // Rows are stacked in order, so the first row whose bottom lies below the
    // point is the only candidate: painting and scrolling do not walk the list.
    layoutRows();
    // Without this test a negative y would match the first row, whose bottom also lies below it.
    if (y < 0)
        return npos;
    auto below = std::partition_point(rows_.begin(), rows_.end(), [&](const std::unique_ptr<ItemListRow>& row) {
        // A bottom edge belongs to the next row: with rows 18 high, y 17 is in row 0 and y 18 in
        // row 1.
        return std::int64_t(row->top()) + row->height() <= y;
    });
    return below == rows_.end() ? npos : static_cast<Index>(below - rows_.begin());
}

ItemListControl::Index ItemListControl::rowAtPoint(Point16 point)
{
    if (point.getX() < 0 || point.getX() > viewRight())
        return npos;
    // The point is in drawing coordinates, so the base is added back to get a list position.
    return rowAtListY(std::int64_t(drawingBase_) + point.getY());
}

ItemListControl::Index ItemListControl::lastIndex() const
{
    return rows_.empty() ? npos : static_cast<Index>(rows_.size() - 1);
}

ItemListControl::Index ItemListControl::indexAtOrLast(Point16 point)
{
    Index index = rowAtPoint(point);
    // A point outside the rows, such as the space below them, counts for the last row; an empty
    // list still gives npos.
    return index == npos ? lastIndex() : index;
}

void ItemListControl::markRowsStale(Index index)
{
    // Only the lowest marked index is kept, because a changed row shifts the ones after it:
    // marking 5 after 3 changes nothing, marking 1 moves the start down to 1.
    if (firstStaleRow_ == npos || firstStaleRow_ > index) {
        firstStaleRow_ = index;
        layoutPending_ = true;
    }
}

void ItemListControl::layoutRows()
{
    if (firstStaleRow_ == npos)
        return;
    // The marked index can exceed the row count after removals; the loop then has nothing to do
    // and just the total is computed afresh.
    std::size_t start = std::min<std::size_t>(firstStaleRow_, rows_.size());
    firstStaleRow_ = npos;
    std::uint64_t y = 0;
    // Rows before the start keep their tops, so stacking resumes at the bottom of the row before:
    // with heights of 18, start 2 continues at 18 + 18 = 36.
    if (start > 0) {
        ItemListRow& before = *rows_[start - 1];
        y = std::uint64_t(before.top()) + before.height();
    }
    for (std::size_t index = start; index < rows_.size(); ++index) {
        ItemListRow& row = *rows_[index];
        row.setTop(static_cast<std::uint32_t>(std::min(y, greatestListY)));
        // size() returns the height as signed 16 bits; the cast restores a height above 32767,
        // which would otherwise be subtracted.
        y += static_cast<std::uint16_t>(row.size(*this).getHeight());
    }
    totalHeight_ = static_cast<std::uint32_t>(std::min(y, greatestListY));
}

std::int64_t ItemListControl::lastVerticalPosition() const
{
    // A list 540 high in a view 200 high can scroll to 340; one that fits the view stays at 0.
    return std::max<std::int64_t>(0, std::int64_t(totalHeight_) - outputSizePixel().getHeight());
}

// Works out the page counts and both scroll bars from totalHeight_, so layoutRows() has to run
// first, as paint() and bringIntoView() do. While the list is hidden the work is put off to a
// later paint.
void ItemListControl::updateLayout()
{
    if (!isShown()) {
        layoutPending_ = true;
        return;
    }
    Size16 output = outputSizePixel();
    std::int32_t remaining = output.getHeight();
    rowsInView_ = 0;
    rowsPerPage_ = 0;
    // A row cut off at the bottom counts as in view but not towards the page: a view 100 high with
    // rows of 18 has 6 in view and 5 per page.
    for (std::size_t index = topIndex_; remaining > 0 && index < rows_.size(); ++index) {
        std::int32_t height = rows_[index]->size(*this).getHeight();
        ++rowsInView_;
        if (height <= remaining)
            ++rowsPerPage_;
        remaining -= height;
    }
    // Both counts are at least 1, even for an empty list or a row taller than the view.
    rowsInView_ = std::max<Index>(rowsInView_, 1);
    rowsPerPage_ = std::max<Index>(rowsPerPage_, 1);

    // Past 16 bits the bar is scaled; its line and page steps keep apart so that
    // its scroll handler tells them from each other by their size.
    verticalScale_ = ScrollBarScale(lastVerticalPosition());
    verticalBar_->setRange(0, verticalScale_.barMaximum());
    std::int16_t page = verticalScale_.toBarSize(output.getHeight());
    if (!rows_.empty()) {
        std::int16_t line = verticalScale_.toBarSize(totalHeight_ / rows_.size());
        verticalBar_->setLineSize(line);
        if (verticalScale_.isScaled())
            page = std::max<std::int16_t>(page, static_cast<std::int16_t>(line + 1));
    }
    verticalBar_->setPageSize(page);
    horizontalBar_->setRange(0, output.getWidth() > listWidth ? 0 : clamp16(listWidth - output.getWidth()));
    // Removed rows or a taller view can leave the old position beyond the new end; moving it back
    // also renews the top row and the drawing base.
    std::int64_t kept = std::min<std::int64_t>(verticalPosition_, verticalScale_.last());
    if (kept != verticalPosition_)
        scrollVerticallyTo(kept);
    else
        verticalBar_->setThumbPosition(verticalScale_.toBar(kept));
    layoutPending_ = false;
    invalidate();
}

void ItemListControl::scrollToOrigin()
{
    KitMapMode mode = mapMode();
    // Shifts drawing coordinates back to the view: at position 20000 with base 16384 the origin is
    // -3616, so a row at list y 20010, drawn at 3626, appears 10 below the view's top.
    mode.setOrigin(Point16(clamp16(-horizontalBar_->thumbPosition()),
                           clamp16(std::int64_t(drawingBase_) - verticalPosition_)));
    setMapMode(mode);
    invalidate();
}

// Changes the vertical position together with what depends on it: the thumb, the top row, the
// drawing base and the origin. The origin comes last because it is computed from the position and
// the base.
void ItemListControl::scrollVerticallyTo(std::int64_t y)
{
    verticalPosition_ = static_cast<std::uint32_t>(std::clamp<std::int64_t>(y, 0, verticalScale_.last()));
    verticalBar_->setThumbPosition(verticalScale_.toBar(verticalPosition_));
    if (rows_.empty()) {
        topIndex_ = 0;
    } else {
        Index top = rowAtListY(verticalPosition_);
        topIndex_ = top == npos ? lastIndex() : top;
    }
    topItem_ = rowObjectAt(topIndex_);
    // Rounds down to a whole step: position 20000 gives base 16384, and positions below 16384 give
    // 0.
    drawingBase_ = verticalPosition_ - verticalPosition_ % drawingBaseStep;
    scrollToOrigin();
}

long ItemListControl::onVerticalScroll(KitScrollBar* bar)
{
    std::int64_t y = verticalScale_.fromBar(bar->thumbPosition());
    if (verticalScale_.isScaled()) {
        // On a scaled bar a step of the thumb is more than a row: the bar's line
        // and page steps move by a row and by the view's height instead.
        std::int16_t delta = bar->delta();
        std::int64_t direction = delta < 0 ? -1 : 1;
        // The average row height serves as the line step, so rows of uneven height move by roughly
        // one. A delta matching neither step keeps the position read from the thumb.
        if (delta == bar->lineSize() || delta == -bar->lineSize())
            y = verticalPosition_ + direction * std::int64_t(rows_.empty() ? 0 : totalHeight_ / rows_.size());
        else if (delta == bar->pageSize() || delta == -bar->pageSize())
            y = verticalPosition_ + direction * outputSizePixel().getHeight();
    }
    scrollVerticallyTo(y);
    return 0;
}

long ItemListControl::onHorizontalScroll(KitScrollBar*)
{
    // The thumb position is itself the horizontal scroll state, so renewing the origin is enough.
    scrollToOrigin();
    return 0;
}

void ItemListControl::onResize()
{
    placeBars();
    std::int16_t width = outputSizePixel().getWidth();
    horizontalBar_->setPageSize(width);
    horizontalBar_->setLineSize(static_cast<std::int16_t>(width / 10));
    // The layout waits for the next paint, so several size changes in a row cost a single pass.
    layoutPending_ = true;
    invalidate();
}

void ItemListControl::onMove()
{
    placeBars();
}

void ItemListControl::paint(KitOutputDevice& device, const Rect16& rect)
{
    if (!isShown())
        return;
    if (layoutPending_) {
        // updateLayout() reads the total height that layoutRows() computes. It also clears
        // layoutPending_, so the repaint it asks for does not lay out again.
        layoutRows();
        updateLayout();
    }
    device.push();
    device.setPen(KitPen(KitColour(), 0, KitPen::none));
    device.setBrush(background());
    device.drawRect(rect);
    // Starts at the row under the top of the rectangle instead of at row 0. For an empty list the
    // index is npos and the loop ends at once.
    Index index = indexAtOrLast(rect.topLeft());
    std::int64_t y = index == npos ? 0 : std::int64_t(rows_[index]->top()) - drawingBase_;
    for (; y < rect.getBottom() && index < rows_.size(); ++index) {
        ItemListRow* row = rows_[index].get();
        // Below the rows the start index falls back to the last row, which this test then skips.
        if (rowRect(row).intersects(rect)) {
            row->draw(*this, device);
            if (row == current_ && hasFocus())
                row->drawFocus(*this, device, true);
        }
        y += row->height();
    }
    // A focused list without a current row still shows where the focus is.
    if (!current_ && hasFocus())
        drawEmptyFocusFrame(device, true);
    device.pop();
}

void ItemListControl::onPaint(const Rect16& rect)
{
    paint(*this, rect);
}

void ItemListControl::repaintRow(Index, ItemListRow* row)
{
    if (isShown() && row)
        invalidate(rowRect(row));
}

void ItemListControl::drawFocusFrame(KitOutputDevice& device, const Rect16& rect, bool on)
{
    device.push();
    device.setRasterOp(KitRasterOp::overpaint);
    device.setBrush(KitBrush::empty());
    // The solid line in the window colour removes the old frame; the dotted one follows only when
    // the frame is to be shown.
    device.setPen(KitPen(windowColour));
    device.drawRect(rect);
    if (on) {
        device.setPen(KitPen(plainTextColour, 0, KitPen::dotted));
        device.drawRect(rect);
    }
    device.pop();
    // Kept for invalidateFocus(), which has no row to go by when nothing is current.
    focusFrame_ = rect;
}

void ItemListControl::drawEmptyFocusFrame(KitOutputDevice& device, bool on)
{
    drawFocusFrame(device,
                   Rect16::fromPosSize(Point16(2, 2), Size16(clamp16(outputSizePixel().getWidth() - 4),
                                                             referenceTextHeight())),
                   on);
}

void ItemListControl::invalidateFocus()
{
    if (current_)
        repaintRow(currentIndex_, current_);
    else
        invalidate(focusFrame_.isEmpty() ? Rect16(0, 0, viewRight(), referenceTextHeight()) : focusFrame_);
}

// Mode 2 (Shift and Ctrl) gives the range from the anchor the anchor's state, 6 (Ctrl) toggles one
// row, 10 (Shift) does as 2 but clears the selection first, and 0 selects a single row. A mode
// already carried by the input wins over the modifiers.
std::uint16_t ItemListControl::selectionMode(const MouseInput& input)
{
    if (input.mode() != 0)
        return input.mode();
    bool shift = (input.modifiers() & KeyCodeScheme::shift) != 0;
    bool ctrl = (input.modifiers() & KeyCodeScheme::ctrl) != 0;
    if (shift && ctrl)
        return 2;
    if (ctrl)
        return 6;
    return shift ? 10 : 0;
}

bool ItemListControl::anchorSelected() const
{
    ItemListRow* anchor = rowObjectAt(anchorRow_);
    // Without an anchor row the answer is true, so a range step then selects rows.
    return !anchor || anchor->isSelected();
}

void ItemListControl::applySelectionStep(Index index, ItemListRow* row, ItemListRow* old,
                                         const SelectionStep& step, const MouseInput& input)
{
    if (step.clearFirst)
        deselectAll();
    if (row != old && old)
        repaintRow(indexOfRow(old), old);
    // Set before the loop, which compares rows with current_, and before the handler, which may
    // ask for the current row.
    current_ = row;
    currentIndex_ = index;
    Index from = std::min(index, step.rangeEnd);
    Index to = std::max(index, step.rangeEnd);
    // The range works in both directions: anchor 5 and index 2 cover rows 2 to 5. A range end past
    // the last row is cut off by the second test.
    for (std::uint64_t k = from; k <= to && k < rows_.size(); ++k) {
        ItemListRow* other = rows_[k].get();
        // The old and new current rows are repainted even if their selection stays the same,
        // because the focus frame moves between them.
        if (other->isSelected() != step.state || other == current_ || other == old) {
            other->setSelected(step.state);
            repaintRow(static_cast<Index>(k), other);
        }
    }
    if (selectionChangeHandler_.isSet()) {
        eventRow_ = index;
        eventItem_ = row;
        lastMouseEvent_ = input;
        selectionChangeHandler_.invoke(this);
    }
}

void ItemListControl::onMouseDown(const MouseInput& input)
{
    grabFocus();
    Index index = indexAtOrLast(pixelToLogic(input.position()));
    ItemListRow* row = rowObjectAt(index);
    // A right click on an empty list goes on, so the context menu can open without a row.
    if (!row && input.buttons() != MouseInput::rightButton)
        return;
    // Read after grabFocus(), since gaining the focus can make the first row current.
    ItemListRow* old = current_;
    pressedRow_ = index;
    lastMouseEvent_ = input;
    if (input.buttons() == MouseInput::rightButton) {
        eventRow_ = index;
        eventItem_ = row;
        menuPoint_ = toScreen(input.position());
        contextMenuHandler_.invoke(this);
        return;
    }
    if (input.buttons() != MouseInput::leftButton)
        return;
    if (input.clicks() == 2) {
        doubleClickHandler_.invoke(this);
        return;
    }
    // The three values are the state to set, the far end of the range and whether to clear the
    // selection first. Range steps take effect on the press; steps on one row may wait for the
    // release.
    SelectionStep step;
    bool deferred = true;
    switch (selectionMode(input)) {
    case 2: step = {anchorSelected(), anchorRow_, false}; deferred = false; break;
    case 6: step = {!row->isSelected(), index, false}; break;
    case 10: step = {anchorSelected(), anchorRow_, true}; deferred = false; break;
    default: step = {true, index, true}; break;
    }
    // A press on a selected row waits for the release, so that a drag can take
    // every selected row along.
    if (deferred && row->isSelected())
        return;
    // Single-row steps move the anchor to the pressed row; a range keeps it, so the next Shift
    // click starts from the same place.
    if (step.rangeEnd == index)
        anchorRow_ = index;
    applySelectionStep(index, row, old, step, input);
    // The press is finished; npos keeps onMouseUp() from applying a second step to the same row.
    pressedRow_ = npos;
}

void ItemListControl::onMouseUp(const MouseInput& input)
{
    Index index = indexAtOrLast(pixelToLogic(input.position()));
    ItemListRow* row = rowObjectAt(index);
    // The release counts only on the row where a deferred press began; letting go over another row
    // drops the step.
    if (!row || pressedRow_ != index) {
        pressedRow_ = npos;
        return;
    }
    ItemListRow* old = current_;
    pressedRow_ = npos;
    if (input.buttons() != MouseInput::leftButton)
        return;
    if (input.clicks() == 2) {
        doubleClickHandler_.invoke(this);
        return;
    }
    std::uint16_t mode = selectionMode(input);
    if (mode == 2 || mode == 10 || !row->isSelected())
        return;
    anchorRow_ = index;
    // Completes the deferred step: Ctrl takes this row out of the selection, a plain click reduces
    // the selection to it.
    if (mode == 6)
        applySelectionStep(index, row, old, {false, index, false}, input);
    else
        applySelectionStep(index, row, old, {true, index, true}, input);
}

void ItemListControl::onMouseWheel(const WheelInput& input)
{
    // With nothing to scroll, the wheel goes to the base class.
    if (verticalScale_.last() == 0 || rows_.empty()) {
        KitControlWindow::onMouseWheel(input);
        return;
    }
    constexpr std::int64_t rowsPerNotch = 3;
    std::int64_t line = totalHeight_ / rows_.size();
    // Multiplied before dividing, so that partial notches count: with rows averaging 18, a full
    // notch moves 54 and half a notch 27. A positive delta moves towards the start.
    scrollVerticallyTo(std::int64_t(verticalPosition_) - input.delta() * rowsPerNotch * line / WheelInput::notch);
}

void ItemListControl::onFocusGained()
{
    KitControlWindow::onFocusGained();
    // Gives the arrow keys a row to start from; the row becomes current but is not selected.
    if (!current_ && !rows_.empty()) {
        current_ = rows_.front().get();
        currentIndex_ = 0;
    }
    invalidateFocus();
}

void ItemListControl::onFocusLost()
{
    KitControlWindow::onFocusLost();
    invalidateFocus();
}

void ItemListControl::showTypeAheadText() const
{
    programShell().setStatusText(typeAheadText_);
}

ItemListControl::Index ItemListControl::typeAheadChar(char character)
{
    typeAheadText_.append(character);
    showTypeAheadText();
    // The search begins at the current row itself, so a row that still matches the longer text
    // stays current.
    return typeAheadSearch(currentIndex_);
}

ItemListControl::Index ItemListControl::typeAheadSearch(Index start) const
{
    if (rows_.empty())
        return currentIndex_;
    KitString key = typeAheadText_.toLower();
    Index index = start;
    // Once round the rows at most: a current index left beyond the last row by
    // removals is never met on the way.
    for (std::size_t visited = 0; visited <= rows_.size(); ++visited) {
        if (index >= rows_.size()) {
            if (currentIndex_ == 0)
                return 0;
            index = 0;
        }
        // The typed text may occur anywhere in a row's text, and case is ignored.
        if (rows_[index]->text().toLower().find(key) != KitString::npos)
            return static_cast<Index>(index);
        // Ends when the round is complete: with five rows, current 3 and start 4, rows 4, 0, 1 and
        // 2 are tried, then 3 is returned.
        if (++index == currentIndex_)
            break;
    }
    return currentIndex_;
}

void ItemListControl::raiseContextMenuAtCurrent()
{
    Size16 output = outputSizePixel();
    eventRow_ = currentIndex_;
    eventItem_ = current_;
    Point16 request(static_cast<std::int16_t>(output.getWidth() / 2),
                    current_ ? rowRect(current_).getTop() : static_cast<std::int16_t>(output.getHeight() / 2));
    // A current row's top is in drawing coordinates and has to be mapped to pixels; the middle of
    // the window, used when no row is current, already is in pixels.
    menuPoint_ = toScreen(current_ ? logicToPixel(request) : request);
    contextMenuHandler_.invoke(this);
}

void ItemListControl::bringIntoView()
{
    // Rows added since the last paint lie beyond the bar's range until the
    // layout catches up, and the view could not reach them.
    if (layoutPending_) {
        layoutRows();
        updateLayout();
    }
    std::int64_t height = outputSizePixel().getHeight();
    // There must be a current row here. The view moves as little as possible: 200 high at position
    // 100, it shows a row spanning 310 to 327 by moving to 327 - 200 + 1 = 128.
    std::int64_t top = current_->top();
    std::int64_t bottom = top + current_->height() - 1;
    std::int64_t y = verticalPosition_;
    if (y > top)
        y = top;
    if (y + height - 1 < bottom)
        y = bottom - height + 1;
    if (y != verticalPosition_)
        scrollVerticallyTo(y);
}

void ItemListControl::moveCurrentTo(Index index, KitKeyCode key)
{
    // Shift alone keeps the anchor and so extends the range; other modifiers, Ctrl with Shift
    // included, restart it at the new row.
    if (key.modifiers() != KeyCodeScheme::shift)
        anchorRow_ = index;
    ItemListRow* old = current_;
    currentIndex_ = index;
    current_ = rowObjectAt(index);
    // An unselected old row has no highlight to clear but may still show the focus frame, which
    // this repaint removes.
    if (old && !old->isSelected())
        repaintRow(indexOfRow(old), old);
    if (current_)
        bringIntoView();
    deselectAll();
    Index from = std::min(index, anchorRow_);
    Index to = std::max(index, anchorRow_);
    // The selection becomes exactly the range between anchor and current row, a single row when
    // the anchor has just moved.
    for (std::uint64_t k = from; k <= to && k < rows_.size(); ++k)
        setRowSelectedAt(static_cast<Index>(k), true);
    eventRow_ = currentIndex_;
    eventItem_ = current_;
    selectionChangeHandler_.invoke(this);
}

void ItemListControl::onKeyInput(const KeyInput& input)
{
    // Editing functions recognised from the key come first and do not depend on the key code
    // switch below.
    switch (input.keyFunction()) {
    case KeyFunction::newItem: insertHandler_.invoke(this); return;
    case KeyFunction::cut: cutHandler_.invoke(this); return;
    case KeyFunction::copy: copyHandler_.invoke(this); return;
    case KeyFunction::paste: pasteHandler_.invoke(this); return;
    case KeyFunction::none: break;
    }
    KitKeyCode key = input.keyCode();
    auto count = static_cast<std::int64_t>(rows_.size());
    std::int64_t at = currentIndex_;
    std::int64_t target = at;
    std::int64_t height = outputSizePixel().getHeight();
    // The page keys work from the current row's top and the total height, which must be up to
    // date.
    layoutRows();
    std::int64_t currentTop = current_ ? current_->top() : 0;
    switch (key.code()) {
    case KeyCodeScheme::down: target = at < count - 1 ? at + 1 : at; break;
    case KeyCodeScheme::up: target = at > 0 ? at - 1 : 0; break;
    case KeyCodeScheme::left:
    case KeyCodeScheme::right: {
        std::int16_t step = horizontalBar_->lineSize();
        horizontalBar_->setThumbPosition(
            clamp16(horizontalBar_->thumbPosition() + (key.code() == KeyCodeScheme::left ? -step : step)));
        // Sideways keys scroll the view and leave the current row and the selection alone.
        onHorizontalScroll(horizontalBar_.get());
        return;
    }
    case KeyCodeScheme::home: target = 0; break;
    case KeyCodeScheme::end: target = count - 1; break;
    case KeyCodeScheme::pageUp:
        if (height < currentTop) {
            // Goes to the row one view height up: from top 540 in a view 200 high, the row at 340.
            // If that is the same row, because it is taller than the view, the next test still
            // moves by one.
            target = rowAtListY(currentTop - height);
            target = target == npos ? lastIndex() : target;
            if (target == at && at > 0)
                target = at - 1;
        } else {
            target = 0;
        }
        break;
    case KeyCodeScheme::pageDown:
        // Jumps to the last row when less than a view remains: with a total of 900 and a view of
        // 200, a row at 540 goes to the row at 740, one at 720 to the end.
        if (totalHeight_ - height > currentTop) {
            target = rowAtListY(height + currentTop);
            target = target == npos ? lastIndex() : target;
            if (target == at && at < count - 1)
                target = at + 1;
        } else {
            target = count - 1;
        }
        break;
    // Starts one row further on, so that repeated presses walk through the matches.
    case KeyCodeScheme::function(3): target = typeAheadSearch(currentIndex_ + 1); break;
    case KeyCodeScheme::returnKey:
        if (returnHandler_.isSet())
            returnHandler_.invoke(this);
        else
            KitControlWindow::onKeyInput(input);
        return;
    case KeyCodeScheme::escape:
        typeAheadText_ = KitString();
        showTypeAheadText();
        return;
    case KeyCodeScheme::backspace:
        if (!typeAheadText_.isEmpty()) {
            typeAheadText_ = typeAheadText_.substring(0, static_cast<std::uint16_t>(typeAheadText_.length() - 1));
            showTypeAheadText();
        }
        return;
    case KeyCodeScheme::space: raiseContextMenuAtCurrent(); return;
    case KeyCodeScheme::insert:
        if (key.hasCtrl())
            copyHandler_.invoke(this);
        else if (key.hasShift())
            pasteHandler_.invoke(this);
        else
            insertHandler_.invoke(this);
        return;
    case KeyCodeScheme::deleteKey: (key.hasShift() ? cutHandler_ : deleteHandler_).invoke(this); return;
    case KeyCodeScheme::cut: cutHandler_.invoke(this); return;
    case KeyCodeScheme::copy: copyHandler_.invoke(this); return;
    case KeyCodeScheme::paste: pasteHandler_.invoke(this); return;
    default:
        // The signed cast also turns away characters from 128 up, which become negative, along
        // with control characters below 32.
        if (static_cast<signed char>(input.character()) >= 32 && !key.hasCtrl() && !key.hasAlt() && count > 0) {
            target = typeAheadChar(input.character());
            break;
        }
        KitControlWindow::onKeyInput(input);
        return;
    }
    // Keys that picked a target end here even if it is the current row, so the selection is
    // rebuilt and the change handler runs in that case too.
    moveCurrentTo(static_cast<Index>(target), key);
}

}  // namespace modelyard
