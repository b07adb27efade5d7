// The outline list's canvas and bars: layout, row-wise scrolling, drawing with
// connector lines and the focus frame, hit testing, and the mouse, key,
// type-ahead and focus handling that raise the list's events.
#include "ui/OutlineList.h"

#include "kit/KitBitmap.h"
#include "kit/KitKeyCode.h"
#include "kit/KitScrollBar.h"
#include "ui/ProgramShell.h"

#include <algorithm>

namespace modelyard {
namespace {

constexpr KitColour canvasColour(KitColour::window);
// A text with the font's full height.
const KitString referenceText("Ag|");

// Positions are computed in wider integers and pinned here, so a far row stays at the limit
// instead of wrapping: 40000 becomes 32767. The lower limit is -32767, so a result can be negated
// and still fit 16 bits.
std::int16_t clamp16(std::int64_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, -32767, 32767));
}

}  // namespace

// The canvas forwards its paint, mouse, key and focus events to the list, which holds the state.
// The list owns the canvas through canvas_, so the reference lasts as long as the canvas does.
OutlineCanvas::OutlineCanvas(OutlineList& list) : KitWindow(&list, 0), list_(list) {}

void OutlineCanvas::onPaint(const Rect16& rect)
{
    list_.paint(*this, rect);
}

void OutlineCanvas::onMouseDown(const MouseInput& input)
{
    list_.onMouseButtonDown(input);
}

void OutlineCanvas::onKeyInput(const KeyInput& input)
{
    list_.onKey(input);
}

void OutlineCanvas::onFocusGained()
{
    KitWindow::onFocusGained();
    list_.onCanvasFocusGained();
}

void OutlineCanvas::onFocusLost()
{
    KitWindow::onFocusLost();
    list_.onCanvasFocusLost();
}

// Must agree with the offsets in drawRow and hitTest. A text 50 wide gives 54; with an image 16
// wide it gives 72, where drawRow starts the text at 2 + 16 + 3 = 21 and ends it at 71.
std::int16_t OutlineItem::boxWidth(const OutlineList& list) const
{
    std::int32_t width = list.canvas().textSize(text_).getWidth() + 4;
    if (image_)
        width += image_->size().getWidth() + 2;
    return clamp16(width);
}

void OutlineItem::drawRow(OutlineList& list, KitOutputDevice& device, Point16 topLeft)
{
    std::int16_t rowHeight = list.rowSize().getHeight();
    std::int16_t x = clamp16(static_cast<std::int32_t>(list.indentPerLevel()) * depth_);
    Rect16 box = Rect16::fromPosSize(Point16(x, topLeft.getY()), Size16(boxWidth(list), rowHeight));
    KitColour boxColour(selected_ ? KitColour::highlight : KitColour::window);
    KitColour textColour(selected_ ? KitColour::highlightText : KitColour::windowText);

    // The push is matched by the pop at the end, so the brush, pen and font set here do not leak
    // into the connector lines that paint draws next.
    device.push();
    device.setBrush(KitBrush(boxColour));
    device.setPen(KitPen(boxColour));
    device.drawRect(box);
    KitFont font = list.canvas().font();
    font.setColour(textColour);
    font.setFillColour(boxColour);
    font.setTransparent(false);
    device.setFont(font);
    std::int32_t textX = box.getLeft() + 2;
    if (image_) {
        // A selected row without a selected image keeps its normal one. The text offset comes from
        // the normal image in both cases, so selecting a row does not shift its text.
        const KitBitmap& shown = selected_ && selectedImage_ ? *selectedImage_ : *image_;
        device.drawBitmap(Point16(clamp16(textX), clamp16(box.getTop() + 1)), shown);
        textX += image_->size().getWidth() + 3;
    }
    std::int32_t textY = box.getTop() + (box.getBottom() - box.getTop() - list.textHeight()) / 2;
    device.drawText(Point16(clamp16(textX), clamp16(textY)), text_);
    device.pop();
}

void OutlineItem::drawFrame(OutlineList& list, KitOutputDevice& device, Point16 topLeft, bool focus)
{
    // The frame stands one pixel outside the row's box on each side, hence the offsets of -1 and
    // the sizes of +2. repaintItem widens its area by the same pixel above and below.
    std::int16_t x = clamp16(static_cast<std::int32_t>(list.indentPerLevel()) * depth_);
    Rect16 frame = Rect16::fromPosSize(Point16(clamp16(x - 1), clamp16(topLeft.getY() - 1)),
                                       Size16(clamp16(boxWidth(list) + 2), clamp16(list.rowSize().getHeight() + 2)));
    list.drawFocusFrame(device, frame, focus);
}

// The order matters: textSize needs the canvas, and onResize reads the bar's thickness and places
// the three windows, so they must exist before it runs. The row layout itself is left pending for
// the first paint.
void OutlineList::initialise()
{
    canvas_ = std::make_unique<OutlineCanvas>(*this);
    canvas_->setBackground(KitBrush(canvasColour));
    horizontalBar_ = std::make_unique<KitScrollBar>(this, 0x5000);
    verticalBar_ = std::make_unique<KitScrollBar>(this, 0x6000);
    textHeight_ = static_cast<std::uint16_t>(std::max<std::int16_t>(canvas_->textSize(referenceText).getHeight(), 0));
    horizontalBar_->setScrollHandler(Delegate::to<&OutlineList::onHorizontalScroll>(this));
    verticalBar_->setScrollHandler(Delegate::to<&OutlineList::onVerticalScroll>(this));
    onResize();
    canvas_->show();
    horizontalBar_->show();
    verticalBar_->show();
}

// The height is the larger of text and image plus 2. The width reaches the canvas's right edge in
// logical units: the origin is minus the horizontal thumb, so a canvas 300 wide scrolled by 40
// gives rows 340 wide.
Size16 OutlineList::rowSize() const
{
    std::int32_t height = std::max<std::int32_t>(textHeight_, static_cast<std::uint16_t>(imageSize_.getHeight())) + 2;
    std::int32_t width = canvas_->outputSizePixel().getWidth() - canvas_->mapMode().origin().getX();
    return Size16(clamp16(width), clamp16(height));
}

// Returns index itself when that row is visible, and rows_.size() when no visible row follows,
// which callers must test before using the result.
std::size_t OutlineList::firstVisibleFrom(std::size_t index) const
{
    while (index < rows_.size() && !rows_[index]->isVisible())
        ++index;
    return index;
}

// Index must be that of an existing visible row, as it is read before a bounds check. A subtree
// directly follows its parent with greater depths: for depths 0, 1, 2, 1, 0 with row 1 collapsed,
// the step from 1 goes past row 2 to 3. The result may be rows_.size().
std::size_t OutlineList::nextVisibleAfter(std::size_t index) const
{
    // Below a visible row the next visible one is its first child when it is
    // expanded, else the first row past its subtree.
    const OutlineItem& row = *rows_[index];
    ++index;
    if (!row.isExpanded()) {
        while (index < rows_.size() && rows_[index]->depth() > row.depth())
            ++index;
    }
    return index;
}

bool OutlineList::hasListFocus() const
{
    return canvas_->hasFocus();
}

// The horizontal bar's height serves as the thickness of both bars, and the corner between them
// stays free. A list of 320 by 200 with a bar of 16 gets a canvas of 304 by 184 and a line step of
// 16. Row counts and ranges wait for the next paint.
void OutlineList::onResize()
{
    Size16 list = outputSizePixel();
    std::int16_t bar = horizontalBar_->size().getHeight();
    std::int16_t width = clamp16(list.getWidth() - bar);
    std::int16_t height = clamp16(list.getHeight() - bar);
    verticalBar_->setPosSize(Point16(width, 0), Size16(bar, height));
    horizontalBar_->setPosSize(Point16(0, height), Size16(width, bar));
    canvas_->setPosSize(Point16(0, 0), Size16(width, height));
    horizontalBar_->setPageSize(list.getWidth());
    horizontalBar_->setLineSize(static_cast<std::int16_t>(list.getWidth() / 20));
    layoutPending_ = true;
    canvas_->invalidate();
}

void OutlineList::updateLayout(bool fullInvalidation)
{
    // A hidden list just notes the work; paint does it once the list is shown.
    if (!isShown()) {
        layoutPending_ = true;
        return;
    }
    std::int32_t height = canvas_->outputSizePixel().getHeight();
    std::int32_t row = rowSize().getHeight();
    // perPage counts whole rows and inView adds a last row that is cut off: a height of 100 with
    // rows of 18 gives 5 and 6. Both are raised to at least 1, so paging and the view loops still
    // advance on a tiny canvas.
    std::int32_t perPage = row > 0 ? std::max(height, 0) / row : 0;
    std::int32_t inView = perPage + (row > 0 && std::max(height, 0) % row != 0 ? 1 : 0);
    rowsPerPage_ = static_cast<std::uint32_t>(std::max(perPage, 1));
    rowsInView_ = static_cast<std::uint32_t>(std::max(inView, 1));

    // Remembered because the new range can move the thumb. If it did, topRow_ no longer matches
    // the bar and is worked out again below.
    std::int16_t before = verticalBar_->thumbPosition();
    verticalBar_->setPageSize(clamp16(rowsPerPage_));
    verticalBar_->setLineSize(1);
    std::uint32_t visible = visibleRowCount();
    // The bar counts in 16 bits: rows beyond its range are reached with the keys.
    if (rowsPerPage_ >= visible) {
        verticalBar_->setRange(0, 0);
        verticalBar_->setThumbPosition(0);
    } else {
        verticalBar_->setRange(0, clamp16(visible));
    }
    verticalBar_->setVisibleSize(clamp16(rowsPerPage_));
    std::int16_t width = canvas_->outputSizePixel().getWidth();
    horizontalBar_->setRange(0, width <= drawingWidth ? static_cast<std::int16_t>(drawingWidth - width) : 0);
    if (verticalBar_->thumbPosition() != before)
        onVerticalScroll(nullptr);
    // Cleared before the canvas is invalidated: paint calls this function with a full
    // invalidation, and a flag still set would make the following paint lay out and invalidate
    // again.
    layoutPending_ = false;
    if (fullInvalidation)
        canvas_->invalidate();
}

// The thumb counts visible rows while topRow_ is an index into rows_, hidden rows included. If
// rows 1 and 2 of five are hidden, thumb 1 gives topRow_ 3. With a bar the existing pixels are
// shifted by its delta; a null bar means there is no delta to use, so the canvas is repainted.
long OutlineList::onVerticalScroll(KitScrollBar* bar)
{
    std::int32_t remaining = verticalBar_->thumbPosition();
    std::size_t index = 0;
    while (remaining != 0) {
        if (++index >= rows_.size())
            break;
        if (rows_[index]->isVisible())
            --remaining;
    }
    topRow_ = static_cast<std::uint32_t>(index);
    if (bar)
        canvas_->scroll(0, clamp16(-static_cast<std::int32_t>(rowSize().getHeight()) * bar->delta()));
    else
        canvas_->invalidate();
    return 0;
}

// Moving the origin to minus the thumb lets drawing and hit testing keep using unscrolled
// coordinates. With a null bar just the origin changes, and the caller moves the pixels.
long OutlineList::onHorizontalScroll(KitScrollBar* bar)
{
    KitMapMode mode = canvas_->mapMode();
    mode.setOrigin(Point16(clamp16(-horizontalBar_->thumbPosition()), 0));
    canvas_->setMapMode(mode);
    if (bar)
        canvas_->scroll(clamp16(-bar->delta()), 0);
    return 0;
}

void OutlineList::scrollHorizontallyBy(std::int16_t amount)
{
    std::int16_t old = horizontalBar_->thumbPosition();
    horizontalBar_->setThumbPosition(clamp16(old + amount));
    // Read back rather than assumed to be old + amount, so that the pixels move by the distance
    // the thumb really went.
    std::int16_t now = horizontalBar_->thumbPosition();
    // The origin follows the thumb; the pixels move once, by the change.
    onHorizontalScroll(nullptr);
    canvas_->scroll(clamp16(old - now), 0);
}

// The reverse of onVerticalScroll: row is an index, and the thumb position is the number of
// visible rows before it. With rows 1 and 2 hidden, row 3 needs thumb 1. When the thumb does not
// move, topRow_ is left alone too.
void OutlineList::scrollToRow(std::uint32_t row, bool smooth)
{
    if (row == topRow_)
        return;
    std::int64_t wanted = 0;
    for (std::size_t index = 0; index < row && index < rows_.size(); ++index)
        wanted += rows_[index]->isVisible() ? 1 : 0;
    std::int16_t old = verticalBar_->thumbPosition();
    if (old == wanted)
        return;
    verticalBar_->setThumbPosition(clamp16(wanted));
    std::int16_t now = verticalBar_->thumbPosition();
    if (now == old)
        return;
    topRow_ = row;
    if (smooth)
        canvas_->scroll(0, clamp16(static_cast<std::int32_t>(rowSize().getHeight()) * (old - now)));
    else
        canvas_->invalidate();
}

// Expands collapsed ancestors first, then scrolls as little as needed: a row above the view
// becomes the top row, and one below it becomes the last whole row.
void OutlineList::makeVisible(OutlineItem* row)
{
    if (!row)
        return;
    bool smooth = true;
    if (!row->isVisible()) {
        OutlineItem* highest = nullptr;
        for (OutlineItem* up = row->parent(); up; up = up->parent()) {
            if (!up->isExpanded()) {
                up->setExpanded(true);
                // The walk goes upwards, so this ends as the outermost ancestor that was opened,
                // and the repaint from it covers the rows that appeared below.
                highest = up;
            }
        }
        visibleCountStale_ = true;
        invalidateFrom(indexOf(highest));
        // The bar must know the rows just shown before it is moved to one.
        updateLayout(false);
        // The rows on screen no longer match the pixels, so shifting them would show stale
        // content; the scroll must repaint instead.
        smooth = false;
    }
    if (!itemRect(row, true).isEmpty())
        return;
    std::uint32_t p = indexOf(row);
    if (p == npos)
        return;
    std::uint32_t top = p;
    // Counts visible rows backwards, starting with the row itself, until a page is full. With 5
    // rows per page and no hidden rows, row 12 gives top row 8. The index is unsigned, so the test
    // for 0 has to come before the decrement.
    if (p >= topRow_) {
        std::uint32_t counted = 0;
        for (std::uint32_t index = p;; --index) {
            if (rows_[index]->isVisible() && ++counted == rowsPerPage_) {
                top = index;
                break;
            }
            if (index == 0) {
                top = 0;
                break;
            }
        }
    }
    scrollToRow(top, smooth);
}

// Gives the rectangle in the canvas's logical units, or an empty one for a null or hidden row or
// one outside the view. Asking for whole visibility leaves out a last row that is cut off, which
// makes makeVisible scroll to it.
Rect16 OutlineList::itemRect(const OutlineItem* row, bool whollyVisible) const
{
    if (!row || !row->isVisible())
        return Rect16();
    std::uint32_t limit = whollyVisible ? rowsPerPage_ : rowsInView_;
    Size16 size = rowSize();
    std::uint32_t k = 0;
    for (std::size_t index = firstVisibleFrom(topRow_); index < rows_.size() && k < limit;
         index = nextVisibleAfter(index)) {
        if (rows_[index].get() == row)
            return Rect16::fromPosSize(Point16(0, clamp16(static_cast<std::int64_t>(k) * size.getHeight())), size);
        ++k;
    }
    return Rect16();
}

// Uses the same walk and row height as paint, so a point finds the row drawn there. Row rectangles
// run to the right edge of the canvas, so a point beyond the text still belongs to the row; below
// the last row the result is npos.
std::uint32_t OutlineList::rowAtPoint(Point16 point) const
{
    Size16 size = rowSize();
    std::uint32_t k = 0;
    for (std::size_t index = firstVisibleFrom(topRow_); index < rows_.size(); index = nextVisibleAfter(index)) {
        if (k >= rowsInView_)
            return npos;
        Rect16 rect = Rect16::fromPosSize(Point16(0, clamp16(static_cast<std::int64_t>(k) * size.getHeight())), size);
        if (rect.contains(point))
            return static_cast<std::uint32_t>(index);
        ++k;
    }
    return npos;
}

// Repaints from the given row to the bottom of the canvas, since inserting, removing or expanding
// moves what follows. With topRow_ 0, no hidden rows and rows 18 high, row 3 starts the area at
// 54. The layout is marked pending first, so a change below the view still reaches the bars at the
// next paint.
void OutlineList::invalidateFrom(std::uint32_t row)
{
    if (!isShown())
        return;
    layoutPending_ = true;
    if (row == npos || row <= topRow_) {
        canvas_->invalidate();
        return;
    }
    std::int32_t rowHeight = rowSize().getHeight();
    std::int32_t y = 0;
    std::uint32_t counted = 0;
    // A hidden row counts as reached at the next visible one, and a row number
    // just past the last row at the end: the row that stood there was removed
    // and its pixels must go.
    for (std::size_t index = firstVisibleFrom(topRow_); counted < rowsInView_; index = nextVisibleAfter(index)) {
        if (row <= index) {
            Size16 canvasSize = canvas_->outputSizePixel();
            canvas_->invalidate(canvas_->pixelToLogic(
                Rect16(0, clamp16(y), clamp16(canvasSize.getWidth()), clamp16(canvasSize.getHeight()))));
            return;
        }
        if (index >= rows_.size())
            return;
        y += rowHeight;
        ++counted;
    }
}

// Draws nothing itself but marks the row for the next paint, so selection and current row may
// still change in the same handler. A row outside the view is skipped.
void OutlineList::repaintItem(OutlineItem* row)
{
    if (!isShown())
        return;
    Rect16 rect = itemRect(row, false);
    // The focus frame stands one pixel outside the row.
    if (!rect.isEmpty())
        canvas_->invalidate(Rect16(rect.getLeft(), clamp16(rect.getTop() - 1), rect.getRight(),
                                   clamp16(rect.getBottom() + 1)));
}

void OutlineList::paint(KitOutputDevice& device, const Rect16& area)
{
    if (!isShown())
        return;
    // Must come before the rows are walked: it can change topRow_ and rowsInView_, which bound the
    // loop below.
    if (layoutPending_)
        updateLayout(true);
    device.push();
    device.setPen(KitPen(KitColour(), 0, KitPen::none));
    device.setBrush(canvas_->background());
    device.drawRect(area);
    device.pop();

    struct Visit {
        OutlineItem* row;
        std::size_t index;
    };
    // The rows passed so far in screen order, so a position here times the row height is the row's
    // y. Rows outside the area are recorded too, because the connector lines of later rows are
    // measured from them.
    std::vector<Visit> visited;
    Size16 size = rowSize();
    std::int32_t rowHeight = size.getHeight();
    std::int32_t indent = indentPerLevel_;
    std::int32_t y = 0;
    const Visit* last = nullptr;
    for (std::size_t index = firstVisibleFrom(topRow_); index < rows_.size() && visited.size() < rowsInView_;
         index = nextVisibleAfter(index)) {
        OutlineItem* row = rows_[index].get();
        Point16 topLeft(0, clamp16(y));
        if (Rect16::fromPosSize(topLeft, size).intersects(area)) {
            row->drawRow(*this, device, topLeft);
            if (row == current_ && hasListFocus())
                row->drawFrame(*this, device, topLeft, true);
        }
        if (OutlineItem* parent = row->parent()) {
            auto found = std::find_if(visited.rbegin(), visited.rend(),
                                      [parent](const Visit& visit) { return visit.row == parent; });
            // The number of rows shown between the row and its parent. With rows 18 high, a row at
            // y 54 whose parent is at y 0 has after 2, mid 63 and top 63 - 36 - 9 = 18, the
            // parent's lower edge. A parent above the view takes a value large enough for the line
            // to start above the canvas: here 4, so top is -18.
            std::int32_t after = found != visited.rend() ? static_cast<std::int32_t>(found - visited.rbegin())
                                                         : static_cast<std::int32_t>(visited.size()) + 1;
            // Half an indent left of the row's box: with an indent of 20, a row at depth 2 gets
            // its vertical line at 30 and a horizontal one from there to 40.
            std::int32_t x = row->depth() * indent - indent / 2;
            std::int32_t mid = y + rowHeight / 2;
            std::int32_t top = mid - rowHeight * after - rowHeight / 2;
            device.drawLine(Point16(clamp16(x), clamp16(top)), Point16(clamp16(x), clamp16(mid)));
            device.drawLine(Point16(clamp16(x), clamp16(mid)), Point16(clamp16(row->depth() * indent), clamp16(mid)));
        }
        visited.push_back({row, index});
        y += rowHeight;
    }
    for (const Visit& visit : visited) {
        if (visit.row->parent())
            last = &visit;
    }
    if (last) {
        // The lines of the ancestors whose later children lie below the view.
        std::int16_t bottom = canvas_->pixelToLogic(Point16(0, canvas_->outputSizePixel().getHeight())).getY();
        for (const OutlineItem* ancestor = last->row->parent(); ancestor; ancestor = ancestor->parent()) {
            const OutlineItem* child = nullptr;
            // Searches from the row after the last one with a line. Depth bounds the search, as
            // the first row no deeper than the ancestor ends its subtree. A child found here means
            // that the ancestor's line has to run on to the lower edge.
            for (std::size_t index = last->index + 1;
                 index < rows_.size() && rows_[index]->depth() > ancestor->depth(); ++index) {
                if (rows_[index]->parent() == ancestor) {
                    child = rows_[index].get();
                    break;
                }
            }
            if (!child)
                continue;
            auto shown = std::find_if(visited.begin(), visited.end(),
                                      [ancestor](const Visit& visit) { return visit.row == ancestor; });
            // Starts at the lower edge of the ancestor's row, or at the top of the canvas if the
            // ancestor is above the view. An ancestor second from the top, with rows 18 high,
            // gives 2 * 18 = 36.
            std::int32_t from =
                shown != visited.end() ? static_cast<std::int32_t>(shown - visited.begin() + 1) * rowHeight : 0;
            std::int32_t x = child->depth() * indent - indent / 2;
            device.drawLine(Point16(clamp16(x), clamp16(from)), Point16(clamp16(x), bottom));
        }
    }
    if (!current_ && hasListFocus())
        drawEmptyFocusFrame(device, true);
}

// The white outline is drawn in both cases and the dotted black one over it when there is focus,
// so the gaps between the dots are white. Without focus the white outline alone replaces the
// dotted one. The empty brush keeps the row's content.
void OutlineList::drawFocusFrame(KitOutputDevice& device, const Rect16& rect, bool focus)
{
    device.push();
    device.setRasterOp(KitRasterOp::overpaint);
    device.setBrush(KitBrush::empty());
    device.setPen(KitPen(KitColour(KitColour::white)));
    device.drawRect(rect);
    if (focus) {
        device.setPen(KitPen(KitColour(KitColour::black), 0, KitPen::dotted));
        device.drawRect(rect);
    }
    device.pop();
}

void OutlineList::drawEmptyFocusFrame(KitOutputDevice& device, bool focus)
{
    drawFocusFrame(device,
                   Rect16::fromPosSize(Point16(2, 2), Size16(clamp16(canvas_->outputSizePixel().getWidth() - 4),
                                                             static_cast<std::int16_t>(textHeight_))),
                   focus);
}

// The canvas edges are tested in pixels first, and the flags can combine: a point beyond the upper
// left corner is both leftOf and above. Inside the canvas the position is converted to logical
// units, which takes the horizontal scroll into account.
OutlineHit OutlineList::hitTest(const MouseInput& input) const
{
    OutlineHit hit;
    hit.event = input;
    Point16 pixel = input.position();
    Size16 canvasSize = canvas_->outputSizePixel();
    if (pixel.getX() < 0)
        hit.flags |= static_cast<std::uint16_t>(OutlineHitFlag::leftOf);
    if (pixel.getX() >= canvasSize.getWidth())
        hit.flags |= static_cast<std::uint16_t>(OutlineHitFlag::rightOf);
    if (pixel.getY() < 0)
        hit.flags |= static_cast<std::uint16_t>(OutlineHitFlag::above);
    if (pixel.getY() >= canvasSize.getHeight())
        hit.flags |= static_cast<std::uint16_t>(OutlineHitFlag::below);
    if (hit.flags != 0)
        return hit;
    Point16 point = canvas_->pixelToLogic(pixel);
    std::uint32_t number = rowAtPoint(point);
    if (number == npos) {
        hit.flags = static_cast<std::uint16_t>(OutlineHitFlag::nowhere);
        return hit;
    }
    OutlineItem* row = rows_[number].get();
    hit.row = row;
    hit.flags = static_cast<std::uint16_t>(OutlineHitFlag::onRow);
    std::int32_t x = point.getX();
    // The limits follow boxWidth. At depth 2 with an indent of 20, an image 16 wide and a text 50
    // wide, x below 40 is the indent, 40 to 57 the image, 58 to 111 the text, and from 112 on it
    // is right of the text.
    std::int32_t edge = static_cast<std::int32_t>(row->depth()) * indentPerLevel_;
    OutlineHitFlag part = OutlineHitFlag::rightOfText;
    if (x < edge) {
        part = OutlineHitFlag::onIndent;
    } else {
        if (row->image())
            edge += row->image()->size().getWidth() + 2;
        if (row->image() && x < edge)
            part = OutlineHitFlag::onImage;
        else if (x < edge + canvas_->textSize(row->text()).getWidth() + 4)
            part = OutlineHitFlag::onText;
    }
    hit.flags |= static_cast<std::uint16_t>(part);
    return hit;
}

// Needs a current row, which both callers check. The repaint starts at eventRow_, not at an index
// looked up here, and the stale mark is set because expanding or collapsing changes how many rows
// are visible.
void OutlineList::toggleCurrent()
{
    current_->setExpanded(!current_->isExpanded());
    visibleCountStale_ = true;
    invalidateFrom(eventRow_);
}

void OutlineList::onMouseButtonDown(const MouseInput& input)
{
    canvas_->captureMouse();
    if (input.buttons() == MouseInput::rightButton) {
        OutlineHit hit = hitTest(input);
        eventItem_ = hit.row;
        eventRow_ = indexOf(hit.row);
        menuPoint_ = canvas_->toScreen(input.position());
        // The capture ends before the handler is raised, so a menu it opens does not start while
        // the canvas still holds the mouse. The current row stays as it was; the handler finds the
        // clicked one in eventItem_.
        canvas_->releaseMouse();
        userEvent_ = true;
        raise(contextMenuHandler_);
        return;
    }
    if (input.buttons() != MouseInput::leftButton)
        return;
    canvas_->grabFocus();
    if (input.clicks() == 2) {
        if (!current_)
            return;
        if (openHandler_.isSet()) {
            userEvent_ = true;
            raise(openHandler_);
        }
        // Tested again because the open handler may have changed the list and left no current row.
        if (current_)
            toggleCurrent();
        return;
    }
    OutlineHit hit = hitTest(input);
    eventItem_ = hit.row;
    eventRow_ = indexOf(hit.row);
    // The hit is recorded even when nothing else happens: a click on the indent, right of the
    // text, in empty space or on the current row does not change the selection or raise the event.
    if (!hit.row || !(hit.is(OutlineHitFlag::onText) || hit.is(OutlineHitFlag::onImage)) || hit.row == current_)
        return;
    if (current_) {
        current_->setSelected(false);
        repaintItem(current_);
    }
    current_ = hit.row;
    current_->setSelected(true);
    repaintItem(current_);
    currentRow_ = eventRow_;
    userEvent_ = true;
    raiseCurrentChange();
}

// Steps count visible rows, and the walk stops at either end of the list. With row 1 hidden, one
// step down from row 0 lands on row 2. Home and End rely on this by asking for 32767 steps. The
// state is complete and the row in view before the change event is raised.
void OutlineList::moveBy(std::int32_t steps)
{
    if (!current_)
        return;
    std::uint32_t start = indexOf(current_);
    std::uint32_t target = start;
    std::int32_t passed = 0;
    if (steps > 0) {
        for (std::size_t index = start + 1; index < rows_.size() && passed < steps; ++index) {
            if (rows_[index]->isVisible()) {
                target = static_cast<std::uint32_t>(index);
                ++passed;
            }
        }
    } else {
        // The index is lowered inside the body after the test for 0, so the unsigned value cannot
        // wrap below the first row.
        for (std::uint32_t index = start; index > 0 && passed < -steps;) {
            --index;
            if (rows_[index]->isVisible()) {
                target = index;
                ++passed;
            }
        }
    }
    if (target == start)
        return;
    current_->setSelected(false);
    repaintItem(current_);
    current_ = rows_[target].get();
    currentRow_ = target;
    current_->setSelected(true);
    repaintItem(current_);
    makeVisible(current_);
    eventRow_ = currentRow_;
    eventItem_ = current_;
    raiseCurrentChange();
}

void OutlineList::raiseContextMenuAtCurrent()
{
    eventRow_ = current_ ? indexOf(current_) : currentRow_;
    eventItem_ = current_;
    Size16 canvasSize = canvas_->outputSizePixel();
    // The middle of the canvas serves when there is no current row in view. Otherwise just y is
    // replaced by the row's top: on a canvas of 300 by 180, a row at 36 puts the menu at 150, 36
    // instead of 150, 90.
    Point16 point(static_cast<std::int16_t>(canvasSize.getWidth() / 2),
                  static_cast<std::int16_t>(canvasSize.getHeight() / 2));
    Rect16 rect = itemRect(current_, false);
    if (current_ && !rect.isEmpty())
        point = Point16(point.getX(), canvas_->logicToPixel(rect.topLeft()).getY());
    menuPoint_ = canvas_->toScreen(point);
    raise(contextMenuHandler_);
}

// Tries the key in three stages: the library's key function, then the key code, then the typed
// character for the type-ahead search. What none of them takes goes to the canvas's default
// handling.
void OutlineList::onKey(const KeyInput& input)
{
    userEvent_ = true;
    switch (input.keyFunction()) {
    case KeyFunction::newItem: raise(insertHandler_); return;
    case KeyFunction::cut: raise(cutHandler_); return;
    case KeyFunction::copy: raise(copyHandler_); return;
    case KeyFunction::paste: raise(pasteHandler_); return;
    case KeyFunction::none: break;
    }
    KitKeyCode key = input.keyCode();
    std::int32_t page = static_cast<std::int32_t>(std::min<std::uint32_t>(rowsPerPage_, 32767));
    switch (key.code()) {
    case KeyCodeScheme::down: moveBy(1); return;
    case KeyCodeScheme::up: moveBy(-1); return;
    case KeyCodeScheme::left: scrollHorizontallyBy(clamp16(-horizontalBar_->lineSize())); return;
    case KeyCodeScheme::right: scrollHorizontallyBy(horizontalBar_->lineSize()); return;
    case KeyCodeScheme::home: moveBy(-32767); return;
    case KeyCodeScheme::end: moveBy(32767); return;
    case KeyCodeScheme::pageUp: moveBy(-page); return;
    case KeyCodeScheme::pageDown: moveBy(page); return;
    // Starting one past the current row finds the next match for the text already typed, whereas
    // typing starts at the current row itself.
    case KeyCodeScheme::function(3): typeAheadSearch(currentRow_ + 1); return;
    case KeyCodeScheme::returnKey:
        if (current_) {
            // Set before the event so that the handler and toggleCurrent both work on the current
            // row. The handler may change the list, hence the second test of current_.
            eventItem_ = current_;
            eventRow_ = indexOf(current_);
            raise(openHandler_);
            if (current_)
                toggleCurrent();
        }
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
    // Handled ahead of the type-ahead search, so the space bar opens the menu and does not add a
    // space to the search text.
    case KeyCodeScheme::space: raiseContextMenuAtCurrent(); return;
    case KeyCodeScheme::insert:
        // Ctrl is tested before Shift, so with both held the copy handler is raised.
        raise(key.hasCtrl() ? copyHandler_ : key.hasShift() ? pasteHandler_ : insertHandler_);
        return;
    case KeyCodeScheme::deleteKey: raise(key.hasShift() ? cutHandler_ : deleteHandler_); return;
    case KeyCodeScheme::cut: raise(cutHandler_); return;
    case KeyCodeScheme::copy: raise(copyHandler_); return;
    case KeyCodeScheme::paste: raise(pasteHandler_); return;
    default: break;
    }
    // The cast to signed char makes bytes from 128 up negative, so they take the default path
    // together with the control characters; 32 to 127 can reach the search.
    if (static_cast<signed char>(input.character()) < 32 || key.hasCtrl() || key.hasAlt() || rows_.empty()) {
        canvas_->defaultKey(input);
        return;
    }
    typeAheadChar(input.character());
}

void OutlineList::showTypeAheadText() const
{
    programShell().setStatusText(typeAheadText_);
}

void OutlineList::typeAheadChar(char character)
{
    typeAheadText_.append(character);
    showTypeAheadText();
    // Starts at the current row, so if it still contains the longer text the search ends there and
    // the selection does not jump.
    typeAheadSearch(currentRow_);
}

// Finds the typed text anywhere in a visible row, ignoring case, and wraps at the end. With 5 rows
// and current row 3, typing probes 3, 4, 0, 1, 2, while F3 starts at 4 and stops before 3.
void OutlineList::typeAheadSearch(std::uint32_t start)
{
    std::size_t count = rows_.size();
    if (count == 0)
        return;
    // Removals do not renumber the current row: one left past the end stands
    // for the last row, and the search probes each row once at most.
    std::uint32_t stop = std::min<std::uint32_t>(currentRow_, static_cast<std::uint32_t>(count - 1));
    KitString key = typeAheadText_.toLower();
    OutlineItem* match = nullptr;
    for (std::size_t probes = 0; probes < count && !match; ++probes) {
        if (start >= count) {
            // Wrapping would land on the stop row itself, so there is nothing left to probe.
            if (stop == 0)
                return;
            start = 0;
        }
        OutlineItem* row = rows_[start].get();
        if (row->isVisible() && row->text().toLower().find(key) != KitString::npos) {
            match = row;
            break;
        }
        if (++start == stop)
            return;
    }
    // A failed search leaves the selection and the typed text as they are, so the user can shorten
    // the text with backspace.
    if (!match || match == current_)
        return;
    if (current_) {
        current_->setSelected(false);
        repaintItem(current_);
    }
    current_ = match;
    currentRow_ = start;
    match->setSelected(true);
    repaintItem(match);
    makeVisible(match);
    eventRow_ = currentRow_;
    eventItem_ = match;
    raiseCurrentChange();
}

void OutlineList::onCanvasFocusGained()
{
    // A list that gets the focus without a current row takes the first one, so the keys have a row
    // to move from. No change event is raised for this.
    if (!current_ && !rows_.empty()) {
        current_ = rows_.front().get();
        current_->setSelected(true);
        currentRow_ = 0;
    }
    if (current_)
        repaintItem(current_);
    else if (isShown())
        canvas_->invalidate();
}

void OutlineList::onCanvasFocusLost()
{
    // Paint draws the focus frame according to hasListFocus(), so repainting is what removes it.
    // Without a current row the frame is that of the empty list, and the whole canvas is
    // repainted.
    if (current_)
        repaintItem(current_);
    else if (isShown())
        canvas_->invalidate();
}

}  // namespace modelyard
