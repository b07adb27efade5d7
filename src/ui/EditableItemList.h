#pragma once
// EditableItemList: an item list whose selected rows can be dragged out and
// onto which dragged data can be dropped.

#include "kit/KitInput.h"
#include "ui/ItemListControl.h"

namespace modelyard {

// The drag itself and what a drop does belong to the owner's handlers, which
// get the list as argument and read rowAtDropPoint(), the selected rows and
// lastMouseEvent() as they need.
class EditableItemList : public ItemListControl {
public:
    // A drag starts when the pointer has moved more than this far (squared
    // pixels) from the press with the left button held over selected rows.
    static constexpr std::int32_t dragDistanceSquared = 30;

    EditableItemList(KitWindow* parent, ResId id);
    EditableItemList(KitWindow* parent, std::uint32_t style);

    Delegate swapDragHandler(Delegate handler);
    Delegate swapDropQueryHandler(Delegate handler);
    Delegate swapDropHandler(Delegate handler);

    // The move that started the latest drag, and the latest drop request.
    const MouseInput& dragEvent() const { return dragEvent_; }
    const KitDropAction& lastDropEvent() const { return lastDropEvent_; }
    // The row under the latest drop request's point, or npos.
    Index rowAtDropPoint();

    void onMouseMove(const MouseInput& input) override;
    bool onQueryDrop(KitDropEvent& event) override;
    bool onDrop(KitDropEvent& event) override;

private:
    Delegate dragHandler_;
    Delegate dropQueryHandler_;
    Delegate dropHandler_;
    MouseInput dragEvent_;
    KitDropAction lastDropEvent_;
};

}  // namespace modelyard
