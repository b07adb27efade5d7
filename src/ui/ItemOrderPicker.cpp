/*
 * Keeps a private order of item pointers beside a parallel array of 0/1 marks, and lets the user
 * rearrange both through buttons or by dragging rows. A move, group, sort or drop reads the list's
 * selection into the marks, reorders the arrays and then rebuilds the rows from them. That works
 * because row i shows item i, so the list has to be filled from this order before a selection is
 * read. A drag passes through start, query and drop, and the drop moves the rows that are selected
 * at that moment. The source's own list is rewritten when the order is applied.
 */
#include "ui/ItemOrderPicker.h"

#include "foundation/ItemList.h"
#include "foundation/MemoryArchive.h"
#include "foundation/TransferFormat.h"
#include "kit/KitDrag.h"
#include "kit/KitPointer.h"
#include "ui/EditableItemList.h"

#include <algorithm>

namespace modelyard {
namespace {

// The format of the rows dragged inside the list.
constexpr int rowsFormat = 2;

}  // namespace

// Both references must outlive the picker. The rows are not inserted here: refill() has to run
// before the first operation that reads the selection.
ItemOrderPicker::ItemOrderPicker(EditableItemList& list, ItemOrderSource& source) : source_(source), list_(list)
{
    registerTransferFormats();
    list_.swapDragHandler(Delegate::to<&ItemOrderPicker::onDragStart>(this));
    list_.swapDropQueryHandler(Delegate::to<&ItemOrderPicker::onDropQuery>(this));
    list_.swapDropHandler(Delegate::to<&ItemOrderPicker::onDrop>(this));
    if (source_.items) {
        for (ItemListIter it(*source_.items); it.valid();)
            items_.push_back(it.advance());
    }
    // One mark per item from here on; the operations index both arrays with the same i.
    marks_.assign(items_.size(), 0);
}

ItemOrderPicker::~ItemOrderPicker()
{
    // The delegates hold a pointer to this picker, so they are taken off the list, which lives on
    // after it.
    list_.swapDragHandler(Delegate());
    list_.swapDropQueryHandler(Delegate());
    list_.swapDropHandler(Delegate());
}

// Clearing the rows loses their selection, so an operation calls takeMarks() before this; marks_
// then selects the right rows again.
void ItemOrderPicker::refill()
{
    list_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        DynString text = source_.textOf ? source_.textOf(items_[i]) : DynString();
        list_.insertRow(items_[i], text.toKitString());
        list_.setRowSelectedAt(static_cast<ItemListControl::Index>(i), marks_[i] != 0);
    }
}

void ItemOrderPicker::takeMarks()
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        marks_[i] = list_.isRowSelected(static_cast<ItemListControl::Index>(i)) ? 1 : 0;
}

bool ItemOrderPicker::anyMarked() const
{
    return std::find(marks_.begin(), marks_.end(), 1) != marks_.end();
}

void ItemOrderPicker::swap(std::size_t a, std::size_t b)
{
    std::swap(items_[a], items_[b]);
    std::swap(marks_[a], marks_[b]);
}

// Going upwards in index lets a marked item enter the place its marked neighbour has just left:
// marks 0 1 1 0 become 1 0 1 0, then 1 1 0 0. The other direction would swap the two marked items
// with each other.
bool ItemOrderPicker::stepUp()
{
    if (items_.empty() || marks_.front())
        return false;
    bool moved = false;
    for (std::size_t i = 1; i < items_.size(); ++i) {
        if (marks_[i]) {
            swap(i, i - 1);
            moved = true;
        }
    }
    return moved;
}

bool ItemOrderPicker::stepDown()
{
    if (items_.empty() || marks_.back())
        return false;
    bool moved = false;
    // The mirror of stepUp(), from the last but one down to 0. With three items i takes the values
    // 1 and 0; the test comes before the decrement, so the unsigned index is never used after
    // wrapping.
    for (std::size_t i = items_.size() - 1; i-- > 0;) {
        if (marks_[i]) {
            swap(i, i + 1);
            moved = true;
        }
    }
    return moved;
}

void ItemOrderPicker::moveSelectedUp()
{
    takeMarks();
    stepUp();
    refill();
}

void ItemOrderPicker::moveSelectedDown()
{
    takeMarks();
    stepDown();
    refill();
}

void ItemOrderPicker::moveSelectedToTop()
{
    takeMarks();
    // Repeats until the first place is marked, so the marked items travel the same distance: 0 0 1
    // 0 1 ends as 1 0 1 0 0 after two steps.
    if (anyMarked())
        while (stepUp()) {
        }
    refill();
}

void ItemOrderPicker::moveSelectedToBottom()
{
    takeMarks();
    if (anyMarked())
        while (stepDown()) {
        }
    refill();
}

void ItemOrderPicker::groupSelected()
{
    takeMarks();
    auto first = std::find(marks_.begin(), marks_.end(), 1);
    if (first != marks_.end()) {
        // A stable partition of the part from the first marked item on: marked first.
        std::size_t start = static_cast<std::size_t>(first - marks_.begin());
        // With A B C D E and B, D marked, the part from B on splits into B D and C E, giving A B D
        // C E.
        std::vector<ObjectBase*> marked, unmarked;
        for (std::size_t i = start; i < items_.size(); ++i)
            (marks_[i] ? marked : unmarked).push_back(items_[i]);
        std::size_t at = start;
        for (ObjectBase* item : marked) {
            items_[at] = item;
            marks_[at++] = 1;
        }
        for (ObjectBase* item : unmarked) {
            items_[at] = item;
            marks_[at++] = 0;
        }
    }
    refill();
}

void ItemOrderPicker::sortSelected()
{
    takeMarks();
    ItemList marked;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (marks_[i])
            marked.append(items_[i]);
    // Sorts a temporary list and deals the result back into the marked places, so marks_ stays
    // valid. With D and C marked in A D B C, the order becomes A C B D.
    marked.sort([this](ObjectBase* a, ObjectBase* b) {
        return source_.compare ? source_.compare(a, b, source_.userData) : 0;
    });
    ItemListIter it(marked);
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (marks_[i])
            items_[i] = it.advance();
    // The temporary list lets go of the items before it is destroyed; they still belong to the
    // source's order.
    marked.detachAll();
    refill();
}

void ItemOrderPicker::apply()
{
    if (!source_.items)
        return;
    // What goes back is the set of items read at construction, so the source's list must not gain
    // or lose items while the picker is in use.
    source_.items->detachAll();
    for (ObjectBase* item : items_)
        source_.items->append(item);
}

std::int32_t ItemOrderPicker::rowOfItem(const ObjectBase* item) const
{
    ItemListControl::Index row = list_.rowOfData(item);
    return row == ItemListControl::npos ? -1 : static_cast<std::int32_t>(row);
}

void ItemOrderPicker::deselectAll()
{
    list_.deselectAll();
}

// The target counts unmarked items, not rows. For A B C D E with B and D marked, target 2 gives A
// C B D E and marks 0 0 1 1 0. A target past the unmarked items is cut to their number.
void ItemOrderPicker::moveMarkedTo(std::size_t target)
{
    std::vector<ObjectBase*> marked, unmarked;
    for (std::size_t i = 0; i < items_.size(); ++i)
        (marks_[i] ? marked : unmarked).push_back(items_[i]);
    target = std::min(target, unmarked.size());
    items_.assign(unmarked.begin(), unmarked.begin() + static_cast<std::ptrdiff_t>(target));
    items_.insert(items_.end(), marked.begin(), marked.end());
    items_.insert(items_.end(), unmarked.begin() + static_cast<std::ptrdiff_t>(target), unmarked.end());
    std::fill(marks_.begin(), marks_.end(), 0);
    std::fill(marks_.begin() + static_cast<std::ptrdiff_t>(target),
              marks_.begin() + static_cast<std::ptrdiff_t>(target + marked.size()), 1);
}

long ItemOrderPicker::onDragStart(EditableItemList* list)
{
    ItemListControl::Index count = list->selectedCount();
    if (count == 0)
        return 0;
    MemoryArchive archive;
    archive.beginWrite();
    archive.writeInt(static_cast<std::int32_t>(count));
    for (ItemListControl::Index n = 0; n < count; ++n)
        archive.writeInt(static_cast<std::int32_t>(list->selectedRow(n)));
    KitDrag::clearData();
    if (!archive.setDragData(TransferFormat::id(rowsFormat)))
        return 0;
    KitPointer pointer(count == 1 ? KitPointer::dragMoveOne : KitPointer::dragMoveSeveral);
    KitDrag::start(*list, pointer, pointer, KitDrag::everyAction);
    return 1;
}

long ItemOrderPicker::onDropQuery(EditableItemList*)
{
    const KitTransferData* data = KitDrag::dropData();
    return data && data->holds(TransferFormat::id(rowsFormat)) ? 1 : 0;
}

long ItemOrderPicker::onDrop(EditableItemList* list)
{
    if (!onDropQuery(list))
        return 0;
    // No row under the pointer means the end of the list.
    ItemListControl::Index row = list->rowAtDropPoint();
    std::size_t under = row == ItemListControl::npos ? items_.size() : row;
    takeMarks();
    // The rows dragged from above the drop place leave it, so the place moves up by them.
    std::size_t above = 0;
    // With A and D marked in A B C D E and a drop on row 3, one marked row lies above, so the
    // target is 2 and the result is B C A D E.
    for (std::size_t i = 0; i < under && i < marks_.size(); ++i)
        above += marks_[i] ? 1 : 0;
    moveMarkedTo(under - above);
    refill();
    return 1;
}

}  // namespace modelyard
