#pragma once
// KitSplitter: the bar the user drags to share a window between two panes.

#include "kit/KitControl.h"

#include <cstdint>

namespace modelyard {

// With the style bit 0x2000 the bar lies across (its split position is its
// top edge, moved up and down); otherwise (0x1000) it stands upright and the
// position is its left edge. Positions are in the parent's pixels and stay
// within the drag area (the parent's whole area until one is set).
//
// The user drags the bar with the left button; when the button is released
// the bar moves to the new position and the split handler is called with the
// splitter. setSplitPosition() calls no handler.
class KitSplitter : public KitControl {
public:
    static constexpr KitControlKind controlKind = KitControlKind::splitter;
    static constexpr std::uint32_t acrossStyle = 0x2000;

    KitSplitter(KitWindow* parent, std::uint32_t style);
    KitSplitter(KitWindow* parent, ResId id);

    bool isAcross() const;
    std::int16_t splitPosition() const;
    void setSplitPosition(std::int16_t position);
    void setDragArea(const Rect16& area);
    Rect16 dragArea() const;

    Delegate setSplitHandler(Delegate handler);

    // As the user: drags the bar to a position and lets go. Answers the
    // handler's result.
    long dragTo(std::int16_t position);

    void onMouseDown(const MouseInput& input) override;
    void onMouseMove(const MouseInput& input) override;
    void onMouseUp(const MouseInput& input) override;

private:
    std::int16_t clamped(std::int16_t position) const;
    // The position the pointer at a point of the bar asks for.
    std::int16_t positionAt(Point16 point) const;

    Rect16 dragArea_;
    Delegate splitHandler_;
    bool dragging_ = false;
    std::int16_t grip_ = 0;
};

}  // namespace modelyard
