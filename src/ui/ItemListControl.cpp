/*
 * Keeps an ordered set of rows for a scrolling list window, with two scroll bars set along its
 * right and bottom edges. Insertions end in insertRowObject and single removals in removeIndex;
 * both repair the cached top and current row pointers, then mark rows stale and ask for a repaint.
 * Lookups by data or text yield an index, and npos stands for a miss that the bounds checks
 * further on turn into null, an empty string, false or no action. Selection is a flag held in each
 * row, so queries about it scan the rows. Callbacks are delegates that callers exchange through
 * the swap functions.
 */
#include "ui/ItemListControl.h"

#include "kit/KitScrollBar.h"

#include <algorithm>
#include <utility>

namespace modelyard {

ItemListRow::ItemListRow(void* data, const KitString& text, const KitBitmap* image, std::uint16_t level)
    : data_(data), text_(text), image_(image), level_(level)
{
}

ItemListRow::ItemListRow(void* data, const KitString& text, std::uint16_t level) : ItemListRow(data, text, nullptr, level)
{
}

ItemListControl::ItemListControl(KitWindow* parent, ResId id) : ItemListControl(parent, id, KitControlKind::itemList)
{
}

ItemListControl::ItemListControl(KitWindow* parent, ResId id, KitControlKind kind)
    : KitControlWindow(parent, id, kind),
      horizontalBar_(std::make_unique<KitScrollBar>(parent, std::uint32_t(0x5000))),
      verticalBar_(std::make_unique<KitScrollBar>(parent, std::uint32_t(0x6000)))
{
    // The bars take their room from the list's own rectangle.
    Size16 full = size();
    std::int16_t bar = KitScrollBar::standardWidth();
    // The clamp stops a small list from getting a negative size: with a bar of 16, a width of 200
    // becomes 184, and a width of 10 becomes 0, not -6.
    setSize(Size16(static_cast<std::int16_t>(std::max(0, full.getWidth() - bar)),
                   static_cast<std::int16_t>(std::max(0, full.getHeight() - bar))));
    // Has to follow setSize, because placeBars reads the reduced size.
    placeBars();
    initialise();
}

ItemListControl::ItemListControl(KitWindow* parent, std::uint32_t style)
    : KitControlWindow(parent, style),
      horizontalBar_(std::make_unique<KitScrollBar>(parent, std::uint32_t(0x5000))),
      verticalBar_(std::make_unique<KitScrollBar>(parent, std::uint32_t(0x6000)))
{
    // Nothing is taken off the size on this path, so the bars lie just outside the window's
    // rectangle.
    placeBars();
    initialise();
}

// Rows and bars are held by unique_ptr and go with the list. Deleting the bars needs the complete
// KitScrollBar type, which is included here.
ItemListControl::~ItemListControl() = default;

// Both bars must exist already, since each is dereferenced here.
void ItemListControl::initialise()
{
    swapScrollBarHandler(*horizontalBar_, Delegate::to<&ItemListControl::onHorizontalScroll>(this));
    swapScrollBarHandler(*verticalBar_, Delegate::to<&ItemListControl::onVerticalScroll>(this));
    // A list that its template lacks stays hidden, and so do its bars.
    horizontalBar_->show(isShown());
    verticalBar_->show(isShown());
    updateLayout();
    setBackground(KitBrush(KitColour(KitColour::white)));
    KitFont listFont = font();
    listFont.setTransparent(true);
    setFont(listFont);
}

// The bars are created with the list's parent as their own, so they are its siblings and have to
// be shown or hidden separately.
void ItemListControl::show(bool visible)
{
    KitControlWindow::show(visible);
    horizontalBar_->show(visible);
    verticalBar_->show(visible);
}

void ItemListControl::enable(bool enabled)
{
    KitControlWindow::enable(enabled);
    horizontalBar_->enable(enabled);
    verticalBar_->enable(enabled);
}

// Works from the list's current position and size, so it must run again after either changes. A
// list at (10, 20) of 184 by 84 with a bar of 16 puts the vertical bar at (194, 20) and the
// horizontal one at (10, 104). The square where they would meet stays uncovered.
void ItemListControl::placeBars()
{
    std::int16_t bar = KitScrollBar::standardWidth();
    std::int16_t x = position().getX();
    std::int16_t y = position().getY();
    Size16 list = size();
    verticalBar_->setPosSize(Point16(static_cast<std::int16_t>(x + list.getWidth()), y),
                             Size16(bar, list.getHeight()));
    horizontalBar_->setPosSize(Point16(x, static_cast<std::int16_t>(y + list.getHeight())),
                               Size16(list.getWidth(), bar));
}

bool ItemListControl::insertRow(void* data, const KitString& text, Index position)
{
    return insertRowObject(new ItemListRow(data, text), position);
}

bool ItemListControl::insertRowWithTag(void* data, const KitString& text, const KitBitmap* image,
                                       Index position)
{
    return insertRowObject(new ItemListRow(data, text, image, 0), position);
}

// The order holds only if the existing rows are already sorted by the same compare function.
bool ItemListControl::insertRowSorted(void* data, const KitString& text, Compare compare, void* arguments)
{
    return insertRow(data, text, sortedPosition(data, compare, arguments));
}

bool ItemListControl::insertRowWithTagSorted(void* data, const KitString& text, const KitBitmap* image,
                                             Compare compare, void* arguments)
{
    return insertRowWithTag(data, text, image, sortedPosition(data, compare, arguments));
}

// Takes ownership of row in every case. When it returns false the row has been deleted, so the
// caller must not touch it again.
bool ItemListControl::insertRowObject(ItemListRow* row, Index position)
{
    std::unique_ptr<ItemListRow> owned(row);
    // Row indices are 16-bit with npos for none: a further row could not be told apart.
    if (rows_.size() >= maxRows)
        return false;
    // Both npos and a position past the end mean append. The position is then set to the real
    // index, which the checks below depend on.
    if (position == npos || position >= rows_.size()) {
        position = static_cast<Index>(rows_.size());
        rows_.push_back(std::move(owned));
    } else {
        rows_.insert(rows_.begin() + position, std::move(owned));
    }
    // No index moves: a row put before the current row leaves the index one above it.
    if (topIndex_ == position)
        topItem_ = row;
    // After clear() both indices are 0, so the first row added becomes the top row and the current
    // row.
    if (currentIndex_ == position)
        current_ = row;
    markRowsStale(position);
    invalidate();
    return true;
}

// Finds the first row that the new data sorts before, so equal entries keep their order of
// insertion: adding 20 to 10, 20, 20, 30 gives index 3. If there is no such row, npos makes the
// insertion an append.
ItemListControl::Index ItemListControl::sortedPosition(const void* data, Compare compare, void* arguments) const
{
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (compare(data, rows_[index]->data(), arguments) < 0)
            return static_cast<Index>(index);
    }
    return npos;
}

ItemListControl::Index ItemListControl::indexOfRow(const ItemListRow* row) const
{
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (rows_[index].get() == row)
            return static_cast<Index>(index);
    }
    return npos;
}

// Removes the first match only; further rows with the same data stay.
void ItemListControl::removeRowOfData(const void* data)
{
    removeIndex(rowOfData(data));
}

void ItemListControl::removeRowOfText(const KitString& text)
{
    removeIndex(rowOfText(text));
}

void ItemListControl::removeRowAt(Index index)
{
    removeIndex(index);
}

void ItemListControl::removeIndex(Index index)
{
    if (index >= rows_.size())
        return;
    // The row is kept alive until rowRemoved has compared its address with the cached pointers,
    // and is freed on return.
    std::unique_ptr<ItemListRow> removed = std::move(rows_[index]);
    rows_.erase(rows_.begin() + index);
    rowRemoved(removed.get(), index);
}

void ItemListControl::rowRemoved(const ItemListRow* removed, Index index)
{
    // The row that followed takes the place, or the new last row.
    auto successor = [&]() -> ItemListRow* {
        if (rows_.empty())
            return nullptr;
        // The vector has already shrunk here. Removing index 2 of three rows leaves two, so the
        // row at index 1 is chosen.
        return index < rows_.size() ? rows_[index].get() : rows_.back().get();
    };
    if (topItem_ == removed)
        topItem_ = successor();
    if (current_ == removed)
        current_ = successor();
    if (eventItem_ == removed)
        eventItem_ = nullptr;
    markRowsStale(index);
    invalidate();
}

// The cached pointers refer to rows destroyed here, so they are reset before the layout calls run.
// Handlers stay installed.
void ItemListControl::clear()
{
    rows_.clear();
    topItem_ = nullptr;
    current_ = nullptr;
    eventItem_ = nullptr;
    topIndex_ = 0;
    currentIndex_ = 0;
    pressedRow_ = npos;
    totalHeight_ = 0;
    firstStaleRow_ = npos;
    layoutRows();
    updateLayout();
    invalidate();
}

// The returned pointer still belongs to the list and is valid only until that row is removed or
// the list is cleared.
ItemListRow* ItemListControl::rowObjectAt(Index index) const
{
    return index < rows_.size() ? rows_[index].get() : nullptr;
}

// Null can mean a bad index or a row that was stored with null data.
void* ItemListControl::dataAt(Index index) const
{
    ItemListRow* row = rowObjectAt(index);
    return row ? row->data() : nullptr;
}

KitString ItemListControl::textAt(Index index) const
{
    ItemListRow* row = rowObjectAt(index);
    return row ? row->text() : KitString();
}

ItemListRow* ItemListControl::findRowByData(const void* data) const
{
    return rowObjectAt(rowOfData(data));
}

ItemListRow* ItemListControl::findRowByText(const KitString& text) const
{
    return rowObjectAt(rowOfText(text));
}

// Compares addresses, not what they point to, and returns the first match.
ItemListControl::Index ItemListControl::rowOfData(const void* data) const
{
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (rows_[index]->data() == data)
            return static_cast<Index>(index);
    }
    return npos;
}

ItemListControl::Index ItemListControl::rowOfText(const KitString& text) const
{
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (rows_[index]->text() == text)
            return static_cast<Index>(index);
    }
    return npos;
}

void ItemListControl::setRowSelectedOf(const void* data, bool selected)
{
    setRowSelectedAt(rowOfData(data), selected);
}

void ItemListControl::setRowSelectedOfText(const KitString& text, bool selected)
{
    setRowSelectedAt(rowOfText(text), selected);
}

// Leaves other rows as they are, so several can be selected at once.
void ItemListControl::setRowSelectedAt(Index index, bool selected)
{
    if (ItemListRow* row = rowObjectAt(index)) {
        row->setSelected(selected);
        repaintRow(index, row);
    }
}

void ItemListControl::deselectAll()
{
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (rows_[index]->isSelected()) {
            rows_[index]->setSelected(false);
            repaintRow(static_cast<Index>(index), rows_[index].get());
        }
    }
}

ItemListControl::Index ItemListControl::selectedCount() const
{
    return static_cast<Index>(
        std::count_if(rows_.begin(), rows_.end(), [](const auto& row) { return row->isSelected(); }));
}

// Counts from zero. The && lets n drop only on selected rows: with rows 1, 4 and 5 selected and n
// = 1, row 1 lowers n to 0 and row 4 is returned.
ItemListControl::Index ItemListControl::selectedRow(Index n) const
{
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (rows_[index]->isSelected() && n-- == 0)
            return static_cast<Index>(index);
    }
    return npos;
}

KitString ItemListControl::selectedText(Index n) const
{
    return textAt(selectedRow(n));
}

void* ItemListControl::selectedData(Index n) const
{
    return dataAt(selectedRow(n));
}

bool ItemListControl::isRowSelected(Index index) const
{
    ItemListRow* row = rowObjectAt(index);
    return row && row->isSelected();
}

bool ItemListControl::isDataSelected(const void* data) const
{
    return isRowSelected(rowOfData(data));
}

bool ItemListControl::isTextSelected(const KitString& text) const
{
    return isRowSelected(rowOfText(text));
}

// Hands back the previous handler, so a caller can restore it later or call it from the new one.
// The other handler fields below follow the same pattern.
Delegate ItemListControl::swapSelectHandler(Delegate handler)
{
    return std::exchange(selectionChangeHandler_, handler);
}

Delegate ItemListControl::swapDoubleClickHandler(Delegate handler)
{
    return std::exchange(doubleClickHandler_, handler);
}

Delegate ItemListControl::swapContextMenuHandler(Delegate handler)
{
    return std::exchange(contextMenuHandler_, handler);
}

Delegate ItemListControl::swapReturnHandler(Delegate handler)
{
    return std::exchange(returnHandler_, handler);
}

Delegate ItemListControl::swapKeyHandlerA(Delegate handler)
{
    return std::exchange(insertHandler_, handler);
}

Delegate ItemListControl::swapKeyHandlerD(Delegate handler)
{
    return std::exchange(deleteHandler_, handler);
}

Delegate ItemListControl::swapCutHandler(Delegate handler)
{
    return std::exchange(cutHandler_, handler);
}

Delegate ItemListControl::swapCopyHandler(Delegate handler)
{
    return std::exchange(copyHandler_, handler);
}

Delegate ItemListControl::swapPasteHandler(Delegate handler)
{
    return std::exchange(pasteHandler_, handler);
}

// The handler is stored through the bar, not in a field of the list. The constructors use this to
// connect the list's own scroll methods.
Delegate ItemListControl::swapScrollBarHandler(KitScrollBar& bar, Delegate handler)
{
    return bar.setScrollHandler(handler);
}

}  // namespace modelyard
