/*
 * Turns mouse moves over selected rows into drags and passes drop requests on to the owner's
 * handlers. The press kept in lastMouseEvent() is the point a drag is measured from. The move or
 * drop action is stored before the handler runs, so the handler can read it back from the list it
 * receives.
 */
#include "ui/EditableItemList.h"

#include <utility>

namespace modelyard {

EditableItemList::EditableItemList(KitWindow* parent, ResId id)
    : ItemListControl(parent, id, KitControlKind::editableItemList)
{
    setDropTarget();
}

EditableItemList::EditableItemList(KitWindow* parent, std::uint32_t style) : ItemListControl(parent, style)
{
    setDropTarget();
}

Delegate EditableItemList::swapDragHandler(Delegate handler)
{
    return std::exchange(dragHandler_, handler);
}

Delegate EditableItemList::swapDropQueryHandler(Delegate handler)
{
    return std::exchange(dropQueryHandler_, handler);
}

Delegate EditableItemList::swapDropHandler(Delegate handler)
{
    return std::exchange(dropHandler_, handler);
}

void EditableItemList::onMouseMove(const MouseInput& input)
{
    // Mode bit 2: the left button is held.
    if ((input.mode() & 2) != 0 && dragHandler_.isSet() && selectedCount() > 0) {
        Point16 p = pixelToLogic(input.position());
        Point16 q = pixelToLogic(lastMouseEvent().position());
        // Both points go through the same mapping, so the scroll origin cancels out: a move by (5,
        // 2) gives 29 and starts nothing, (5, 3) gives 34 and starts the drag.
        std::int64_t dx = p.getX() - q.getX();
        std::int64_t dy = p.getY() - q.getY();
        if (dx * dx + dy * dy > dragDistanceSquared) {
            dragEvent_ = input;
            dragHandler_.invoke(this);
            return;
        }
    }
    ItemListControl::onMouseMove(input);
}

bool EditableItemList::onQueryDrop(KitDropEvent& event)
{
    lastDropEvent_ = event.actionRecord();
    return dropQueryHandler_.isSet() && dropQueryHandler_.invoke(this) != 0;
}

bool EditableItemList::onDrop(KitDropEvent& event)
{
    lastDropEvent_ = event.actionRecord();
    return dropHandler_.isSet() && dropHandler_.invoke(this) != 0;
}

EditableItemList::Index EditableItemList::rowAtDropPoint()
{
    return rowAtPoint(pixelToLogic(lastDropEvent_.position));
}

}  // namespace modelyard
