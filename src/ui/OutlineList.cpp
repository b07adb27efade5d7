// The outline list's rows: the tree kept in display order, insertion and
// removal with their bookkeeping, queries, selection, expansion and handlers.
#include "ui/OutlineList.h"

#include "kit/KitBitmap.h"
#include "kit/KitScrollBar.h"

#include <iterator>
#include <utility>

namespace modelyard {

// Keeps a single-rooted tree as one flat vector in display order, where a row's subtree is the run
// of rows behind it that reach it through their parent links. Single insertions go through
// insertItem and batches through addLastChildren; both turn a parent into a vector position.
// Removing a row takes its subtree out first and then the row itself, and may raise the
// current-change handler on the way, after which row numbers are looked up again. Lookups by
// object or text yield a row number or npos, which itemAt turns into null.
OutlineItem::OutlineItem(OutlineItem* parent, ObjectBase* object, const KitString& text, const KitBitmap* image,
                         const KitBitmap* selectedImage)
    : parent_(parent), object_(object), text_(text), image_(image), selectedImage_(selectedImage)
{
    // Counted once here, so the ancestors must already be linked: the root gets 0, its child 1, a
    // grandchild 2.
    for (const OutlineItem* up = parent; up; up = up->parent_)
        ++depth_;
}

void OutlineItem::setExpanded(bool expanded)
{
    expanded_ = expanded;
    // Stays true after a later collapse, so hasBeenExpanded tells a row opened before from one
    // that never was.
    if (expanded)
        hasBeenExpanded_ = true;
}

// The row's own expanded_ plays no part: a collapsed row under expanded ancestors is visible and
// hides just what lies below it.
bool OutlineItem::isVisible() const
{
    for (const OutlineItem* up = parent_; up; up = up->parent_) {
        if (!up->expanded_)
            return false;
    }
    return true;
}

// True at any depth, but false for the row itself. The loops that look for the end of a subtree
// start one past its top row and stop at the first row for which this fails.
bool OutlineItem::isDescendantOf(const OutlineItem* row) const
{
    for (const OutlineItem* up = parent_; up; up = up->parent_) {
        if (up == row)
            return true;
    }
    return false;
}

OutlineList::OutlineList(KitWindow* parent, ResId id) : KitControlWindow(parent, id)
{
    initialise();
}

OutlineList::OutlineList(KitWindow* parent, std::uint32_t style) : KitControlWindow(parent, style)
{
    initialise();
}

OutlineList::~OutlineList()
{
    // The objects belong to the caller, so just the rows are destroyed.
    clear(false);
}

void OutlineList::show(bool visible)
{
    KitControlWindow::show(visible);
    canvas_->show(visible);
    horizontalBar_->show(visible);
    verticalBar_->show(visible);
    if (visible)
        updateLayout(true);
}

bool OutlineList::addFirstChild(OutlineItem* parent, ObjectBase* object, const KitString& text,
                                const KitBitmap* image, const KitBitmap* selectedImage)
{
    return add(parent, object, text, image, selectedImage, 0, nullptr, nullptr, false);
}

bool OutlineList::addLastChild(OutlineItem* parent, ObjectBase* object, const KitString& text,
                               const KitBitmap* image, const KitBitmap* selectedImage)
{
    return add(parent, object, text, image, selectedImage, npos, nullptr, nullptr, false);
}

bool OutlineList::addChildAt(OutlineItem* parent, ObjectBase* object, const KitString& text, std::uint32_t n,
                             const KitBitmap* image, const KitBitmap* selectedImage)
{
    return add(parent, object, text, image, selectedImage, n, nullptr, nullptr, false);
}

bool OutlineList::addChildSorted(OutlineItem* parent, ObjectBase* object, const KitString& text, Compare compare,
                                 void* arguments, const KitBitmap* image, const KitBitmap* selectedImage)
{
    return add(parent, object, text, image, selectedImage, 0, compare, arguments, true);
}

bool OutlineList::add(OutlineItem* parent, ObjectBase* object, const KitString& text, const KitBitmap* image,
                      const KitBitmap* selectedImage, std::uint32_t n, Compare compare, void* arguments,
                      bool sorted)
{
    // Keeps the tree single-rooted: a row without a parent is taken only while the list is empty.
    if (!parent && !rows_.empty())
        return false;
    auto row = std::make_unique<OutlineItem>(parent, object, text, image, selectedImage);
    if (sorted) {
        // The answer counts descendant rows, the unit insertItem expects. An npos here means that
        // the parent was not found, while insertItem reads npos as "after the last descendant", so
        // it must not be passed on.
        n = sortedPosition(*row, compare, arguments);
        if (n == npos)
            return false;
    }
    return insertItem(std::move(row), n);
}

std::uint32_t OutlineList::parentIndex(const OutlineItem* parent) const
{
    // From the end: a tree filled from the top adds under its latest rows.
    for (std::size_t index = rows_.size(); index-- > 0;) {
        if (rows_[index].get() == parent)
            return static_cast<std::uint32_t>(index);
    }
    return npos;
}

// n counts descendant rows of any depth, not direct children. With a first child that has two rows
// below it, n = 3 is needed to land behind that child's whole subtree; n = 0 lands directly behind
// the parent.
bool OutlineList::insertItem(std::unique_ptr<OutlineItem> row, std::uint32_t n)
{
    if (!row)
        return false;
    std::size_t position = 0;
    if (row->parent()) {
        std::uint32_t p = parentIndex(row->parent());
        if (p == npos)
            return false;
        position = p + 1;
        if (n == npos) {
            while (position < rows_.size() && rows_[position]->isDescendantOf(row->parent()))
                ++position;
        } else {
            // An n larger than the subtree stops at its end, so the new row cannot land among rows
            // that belong to another parent.
            for (std::uint32_t step = 0;
                 step < n && position < rows_.size() && rows_[position]->isDescendantOf(row->parent()); ++step)
                ++position;
        }
    } else if (!rows_.empty()) {
        return false;
    }
    OutlineItem* placed = row.get();
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(position), std::move(row));
    // A new row has nothing below it yet, so it can add at most itself to the count. While the
    // count is stale nothing is added, because the recount will include this row.
    if (!visibleCountStale_ && placed->isVisible())
        ++visibleCount_;
    // The first row of an empty list becomes current and selected without an event; being the only
    // row, its number is 0.
    if (!current_) {
        current_ = placed;
        currentRow_ = 0;
        placed->setSelected(true);
    }
    if (placed->image() && imageSize_.getHeight() == 0)
        imageSize_ = placed->image()->size();
    invalidateFrom(static_cast<std::uint32_t>(position));
    updateLayout(false);
    return true;
}

bool OutlineList::addLastChildren(OutlineItem* parent, const std::vector<NewRow>& rows)
{
    const std::uint32_t p = parent ? parentIndex(parent) : npos;
    // A null parent is refused even for an empty list, so the root has to come from one of the
    // single insertions.
    if (p == npos)
        return false;
    if (rows.empty())
        return true;
    std::size_t position = p + 1;
    while (position < rows_.size() && rows_[position]->isDescendantOf(parent))
        ++position;
    // The new rows are all built before rows_ is touched, and then go in with one insert, so the
    // rows behind them shift once rather than once per new row.
    std::vector<std::unique_ptr<OutlineItem>> made;
    made.reserve(rows.size());
    for (const NewRow& row : rows)
        made.push_back(std::make_unique<OutlineItem>(parent, row.object, row.text, row.image, row.selectedImage));
    if (made.front()->image() && imageSize_.getHeight() == 0)
        imageSize_ = made.front()->image()->size();
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(position), std::make_move_iterator(made.begin()),
                 std::make_move_iterator(made.end()));
    visibleCountStale_ = true;
    invalidateFrom(static_cast<std::uint32_t>(position));
    updateLayout(false);
    return true;
}

// Returns how many descendant rows of the parent to step over. With children A (two rows below it)
// and C, a new B steps over A and its two rows, stops at C and gives 3. The children must already
// be in the order of compare, as the walk ends at the first one that sorts after the new row.
std::uint32_t OutlineList::sortedPosition(const OutlineItem& row, Compare compare, void* arguments) const
{
    const OutlineItem* parent = row.parent();
    if (!parent)
        return 0;
    std::uint32_t p = parentIndex(parent);
    if (p == npos)
        return npos;
    std::uint32_t stepped = 0;
    for (std::size_t index = p + 1; index < rows_.size() && rows_[index]->isDescendantOf(parent); ++index) {
        const OutlineItem& child = *rows_[index];
        // Just direct children are compared; deeper rows are stepped over with their ancestor. An
        // equal answer does not stop the walk, so the new row goes behind its equals, and without
        // a compare it goes last.
        if (compare && child.parent() == parent && compare(row.object(), child.object(), arguments) < 0)
            break;
        ++stepped;
    }
    return stepped;
}

void OutlineList::removeObject(const ObjectBase* object, bool deleteObjects)
{
    removeRow(rowOfObject(object), deleteObjects);
}

void OutlineList::removeText(const KitString& text, bool deleteObjects)
{
    removeRow(rowOfText(text), deleteObjects);
}

// Can raise the current-change event twice. With rows R, A below R and B below A, B being current,
// removing A first makes A current and then, when A itself goes, R.
void OutlineList::removeRow(std::uint32_t row, bool deleteObjects)
{
    OutlineItem* item = itemAt(row);
    if (!item)
        return;
    // Holds the rows taken out until this method returns, so that their parent links stay usable
    // during the removal.
    std::vector<std::unique_ptr<OutlineItem>> removed;
    removeSubtree(item, deleteObjects, removed);
    // The handlers raised on the way may have changed the rows.
    std::uint32_t index = indexOf(item);
    // indexOf compares addresses without reading through the pointer, so the lookup works even if
    // a handler has already destroyed the row.
    if (index != npos)
        removed.push_back(removeAt(index, deleteObjects));
}

// The row number must be valid; it is not checked here. The row leaves rows_ before rowRemoved
// runs, so a handler raised there sees the list without it, while the returned pointer keeps it
// alive.
std::unique_ptr<OutlineItem> OutlineList::removeAt(std::uint32_t row, bool deleteObjects)
{
    std::unique_ptr<OutlineItem> taken = std::move(rows_[row]);
    rows_.erase(rows_.begin() + row);
    visibleCountStale_ = true;
    if (deleteObjects && taken->object()) {
        delete taken->object();
        taken->setObject(nullptr);
    }
    rowRemoved(taken.get(), row);
    return taken;
}

void OutlineList::removeDescendants(OutlineItem* row, bool deleteObjects)
{
    if (!row) {
        clear(deleteObjects);
        return;
    }
    std::vector<std::unique_ptr<OutlineItem>> removed;
    removeSubtree(row, deleteObjects, removed);
}

void OutlineList::removeSubtree(OutlineItem* row, bool deleteObjects, std::vector<std::unique_ptr<OutlineItem>>& removed)
{
    std::uint32_t index = indexOf(row);
    // The end of the row's subtree: the first row after it that is no descendant.
    auto subtreeEnd = [this, row](std::uint32_t from) {
        std::size_t end = from + 1;
        while (end < rows_.size() && rows_[end]->isDescendantOf(row))
            ++end;
        return end;
    };
    if (index == npos)
        return;
    std::size_t end = subtreeEnd(index);
    // A current row inside hands its place to the row first, as one change.
    for (std::size_t at = index + 1; at < end; ++at) {
        if (rows_[at].get() != current_)
            continue;
        makeCurrent(row, index);
        // The handler receives just the list, so the origin of the change and the row concerned
        // have to be stored before it is raised.
        userEvent_ = false;
        eventItem_ = current_;
        raiseCurrentChange();
        // The handler may have changed the rows.
        index = indexOf(row);
        if (index == npos)
            return;
        end = subtreeEnd(index);
        break;
    }
    if (end == index + 1)
        return;
    // Taken out in one go, in display order, parents before their children: the
    // rows stay alive (in removed) while the objects go, so later rows still reach
    // their ancestors through them.
    const std::size_t first = removed.size();
    // The moves leave null entries in rows_ until the erase below, so nothing may walk the rows in
    // between.
    for (std::size_t at = index + 1; at < end; ++at)
        removed.push_back(std::move(rows_[at]));
    rows_.erase(rows_.begin() + index + 1, rows_.begin() + static_cast<std::ptrdiff_t>(end));
    visibleCountStale_ = true;
    if (deleteObjects)
        for (std::size_t at = first; at < removed.size(); ++at)
            if (ObjectBase* object = removed[at]->object()) {
                // Cleared before the delete, so the row does not point at an object whose
                // destructor is running.
                removed[at]->setObject(nullptr);
                delete object;
            }
    invalidateFrom(index + 1);
    updateLayout(false);
}

void OutlineList::removeDescendantsOfRow(std::uint32_t row, bool deleteObjects)
{
    if (OutlineItem* item = itemAt(row))
        removeDescendants(item, deleteObjects);
}

// Expects the row to be out of rows_ but still alive, since its parent link is read. If it was
// current, its parent takes over; when the root goes, current_ becomes null and the event is
// raised with no event item.
void OutlineList::rowRemoved(OutlineItem* row, std::uint32_t formerRow)
{
    if (row == current_) {
        OutlineItem* parent = row->parent();
        std::uint32_t number = parent ? indexOf(parent) : npos;
        if (parent && number != npos) {
            makeCurrent(parent, number);
        } else {
            current_ = nullptr;
            currentRow_ = 0;
        }
        userEvent_ = false;
        eventItem_ = current_;
        raiseCurrentChange();
    }
    invalidateFrom(formerRow);
    updateLayout(false);
}

void OutlineList::clear(bool deleteObjects)
{
    // The rows move to a local vector and the state is reset before any object is deleted, so a
    // destructor that calls back into the list finds it empty. No event is raised.
    std::vector<std::unique_ptr<OutlineItem>> rows = std::move(rows_);
    rows_.clear();
    current_ = nullptr;
    eventItem_ = nullptr;
    topRow_ = 0;
    currentRow_ = 0;
    visibleCount_ = 0;
    visibleCountStale_ = false;
    for (std::unique_ptr<OutlineItem>& row : rows) {
        if (deleteObjects)
            delete row->object();
    }
    rows.clear();
    if (verticalBar_)
        updateLayout(true);
}

OutlineItem* OutlineList::itemAt(std::uint32_t row) const
{
    // npos is larger than any row number in use, so a failed lookup can be passed straight in and
    // comes out as null.
    return row < rows_.size() ? rows_[row].get() : nullptr;
}

ObjectBase* OutlineList::objectAt(std::uint32_t row) const
{
    OutlineItem* item = itemAt(row);
    return item ? item->object() : nullptr;
}

KitString OutlineList::textAt(std::uint32_t row) const
{
    OutlineItem* item = itemAt(row);
    return item ? item->text() : KitString();
}

OutlineItem* OutlineList::findItemByObject(const ObjectBase* object) const
{
    return itemAt(rowOfObject(object));
}

OutlineItem* OutlineList::findItemByText(const KitString& text) const
{
    return itemAt(rowOfText(text));
}

// The first match wins, so later rows with the same object are not reached. A null object matches
// the first row that carries none.
std::uint32_t OutlineList::rowOfObject(const ObjectBase* object) const
{
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (rows_[index]->object() == object)
            return static_cast<std::uint32_t>(index);
    }
    return npos;
}

std::uint32_t OutlineList::rowOfText(const KitString& text) const
{
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (rows_[index]->text() == text)
            return static_cast<std::uint32_t>(index);
    }
    return npos;
}

std::uint32_t OutlineList::rowOf(const OutlineItem* row) const
{
    return indexOf(row);
}

std::uint32_t OutlineList::indexOf(const OutlineItem* row) const
{
    if (!row)
        return npos;
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (rows_[index].get() == row)
            return static_cast<std::uint32_t>(index);
    }
    return npos;
}

// The number must be the row's index; it is stored unchecked. Raises no event, which is left to
// the callers that need one.
void OutlineList::makeCurrent(OutlineItem* row, std::uint32_t number)
{
    deselectAll();
    row->setSelected(true);
    current_ = row;
    currentRow_ = number;
    repaintItem(row);
}

void OutlineList::selectObject(const ObjectBase* object, bool selected)
{
    selectRow(rowOfObject(object), selected);
}

void OutlineList::selectText(const KitString& text, bool selected)
{
    selectRow(rowOfText(text), selected);
}

// An unknown row leaves the current selection as it was. With selected false the row still becomes
// current, but no row is selected afterwards.
void OutlineList::selectRow(std::uint32_t row, bool selected)
{
    OutlineItem* item = itemAt(row);
    if (!item)
        return;
    OutlineItem* old = current_;
    makeCurrent(item, row);
    item->setSelected(selected);
    // deselectAll repaints just the selected rows, and the old current row may have been
    // unselected, so it is repainted here.
    if (old && old != item)
        repaintItem(old);
}

void OutlineList::deselectAll()
{
    for (std::unique_ptr<OutlineItem>& row : rows_) {
        if (row->isSelected()) {
            row->setSelected(false);
            repaintItem(row.get());
        }
    }
}

std::uint32_t OutlineList::selectedCount() const
{
    std::uint32_t count = 0;
    for (const std::unique_ptr<OutlineItem>& row : rows_)
        count += row->isSelected() ? 1 : 0;
    return count;
}

std::uint32_t OutlineList::selectedRow(std::uint32_t n) const
{
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        // n counts down on selected rows alone, because the second test is skipped for the others.
        // With rows 2 and 5 selected and n = 1, row 2 lowers n to 0 and row 5 is returned.
        if (rows_[index]->isSelected() && n-- == 0)
            return static_cast<std::uint32_t>(index);
    }
    return npos;
}

KitString OutlineList::selectedText(std::uint32_t n) const
{
    return textAt(selectedRow(n));
}

ObjectBase* OutlineList::selectedObject(std::uint32_t n) const
{
    return objectAt(selectedRow(n));
}

bool OutlineList::isObjectSelected(const ObjectBase* object) const
{
    return isRowSelected(rowOfObject(object));
}

bool OutlineList::isTextSelected(const KitString& text) const
{
    return isRowSelected(rowOfText(text));
}

bool OutlineList::isRowSelected(std::uint32_t row) const
{
    OutlineItem* item = itemAt(row);
    return item && item->isSelected();
}

void OutlineList::setExpanded(OutlineItem* row, bool expanded)
{
    setExpandedRow(indexOf(row), expanded);
}

void OutlineList::setExpandedRow(std::uint32_t row, bool expanded)
{
    OutlineItem* item = itemAt(row);
    // A row already in the wanted state is left alone, which avoids a needless recount and
    // repaint.
    if (!item || item->isExpanded() == expanded)
        return;
    item->setExpanded(expanded);
    // One change can show or hide a whole subtree, depending on which rows below are expanded, so
    // the count is taken anew instead of adjusted.
    visibleCountStale_ = true;
    invalidateFrom(row);
}

namespace {

// Hands back the previous handler, so a caller can put it back later or call it from its own.
Delegate swapped(Delegate& slot, Delegate handler)
{
    return std::exchange(slot, handler);
}

}  // namespace

Delegate OutlineList::swapCurrentChangeHandler(Delegate handler) { return swapped(currentChangeHandler_, handler); }
Delegate OutlineList::swapOpenHandler(Delegate handler) { return swapped(openHandler_, handler); }
Delegate OutlineList::swapContextMenuHandler(Delegate handler) { return swapped(contextMenuHandler_, handler); }
Delegate OutlineList::swapInsertHandler(Delegate handler) { return swapped(insertHandler_, handler); }
Delegate OutlineList::swapDeleteHandler(Delegate handler) { return swapped(deleteHandler_, handler); }
Delegate OutlineList::swapCutHandler(Delegate handler) { return swapped(cutHandler_, handler); }
Delegate OutlineList::swapCopyHandler(Delegate handler) { return swapped(copyHandler_, handler); }
Delegate OutlineList::swapPasteHandler(Delegate handler) { return swapped(pasteHandler_, handler); }

void OutlineList::raise(const Delegate& handler)
{
    handler.invoke(this);
}

void OutlineList::raiseCurrentChange()
{
    raise(currentChangeHandler_);
}

std::uint32_t OutlineList::visibleRowCount() const
{
    countVisibleRows();
    return visibleCount_;
}

// Each row's test climbs its ancestors, so the result is cached until something marks it stale. A
// collapsed root with two children counts 1, and 3 once expanded.
void OutlineList::countVisibleRows() const
{
    if (!visibleCountStale_)
        return;
    std::uint32_t count = 0;
    for (const std::unique_ptr<OutlineItem>& row : rows_)
        count += row->isVisible() ? 1 : 0;
    visibleCount_ = count;
    visibleCountStale_ = false;
}

}  // namespace modelyard
