#pragma once
// The user's hand on an item list that takes drags: rows chosen, a row's point, a drag
// started from a row.

#include "ui/EditableItemList.h"

#include <initializer_list>

namespace modelyard {

// As the user selects them: the list's owner hears of the change.
inline void chooseRows(EditableItemList& list, std::initializer_list<ItemListControl::Index> rows)
{
    list.deselectAll();
    for (ItemListControl::Index row : rows)
        list.setRowSelectedAt(row, true);
    const Delegate handler = list.swapSelectHandler(Delegate());
    list.swapSelectHandler(handler);
    handler.invoke(&list);
}

// The middle of the row, in the list's pixels; for npos, below the last row.
inline Point16 rowPoint(EditableItemList& list, ItemListControl::Index row)
{
    if (row == ItemListControl::npos)
        return list.logicToPixel(Point16(10, static_cast<std::int16_t>(list.totalHeight() + 5)));
    Rect16 rect = list.rowRect(list.rowObjectAt(row));
    return list.logicToPixel(Point16(10, static_cast<std::int16_t>((rect.getTop() + rect.getBottom()) / 2)));
}

// Presses on the row and moves beyond the drag distance with the button held.
inline void dragRow(EditableItemList& list, ItemListControl::Index row)
{
    const Point16 at = rowPoint(list, row);
    list.onMouseDown(MouseInput(at, MouseInput::leftButton, 0));
    list.onMouseMove(
        MouseInput(Point16(at.getX(), static_cast<std::int16_t>(at.getY() + 10)), MouseInput::leftButton, 0, 1, 2));
    list.onMouseUp(MouseInput(at, MouseInput::leftButton, 0));
}

}  // namespace modelyard
