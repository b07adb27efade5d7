#pragma once
// KitScrollBar: the scroll bar control.

#include "kit/KitControl.h"

#include <cstdint>

namespace modelyard {

// The style bit 0x2000 makes a vertical bar (0x6000, 0x6010), else it is
// horizontal (0x5000, 0x5010). The range runs from minimum to maximum; the
// thumb covers the visible size, so its position stays within minimum and
// maximum - visible size (maximum when no visible size is set). A bar built
// in code has the platform's standard thickness.
//
// The scroll handler is called when the user moves the thumb (a line, a page
// or by dragging), after the position changed; delta() tells by how much.
// The end-scroll handler follows when the move is over. setThumbPosition()
// and the other setters call no handler.
class KitScrollBar : public KitControl {
public:
    static constexpr KitControlKind controlKind = KitControlKind::scrollBar;
    static constexpr std::uint32_t verticalStyle = 0x2000;

    enum class Move : std::uint8_t { lineUp, lineDown, pageUp, pageDown };

    KitScrollBar(KitWindow* parent, std::uint32_t style);
    KitScrollBar(KitWindow* parent, ResId id);

    // The platform's thickness of a scroll bar, in pixels.
    static std::int16_t standardWidth();

    bool isVertical() const;
    void setRange(std::int16_t minimum, std::int16_t maximum);
    std::int16_t minimum() const { return minimum_; }
    std::int16_t maximum() const { return maximum_; }
    // Clamped to the thumb's range.
    void setThumbPosition(std::int16_t position);
    std::int16_t thumbPosition() const;
    void setLineSize(std::int16_t size);
    std::int16_t lineSize() const { return lineSize_; }
    void setPageSize(std::int16_t size);
    std::int16_t pageSize() const { return pageSize_; }
    void setVisibleSize(std::int16_t size);
    std::int16_t visibleSize() const { return visibleSize_; }
    // The last move of the thumb by the user.
    std::int16_t delta() const { return delta_; }

    Delegate setScrollHandler(Delegate handler);
    Delegate setEndScrollHandler(Delegate handler);

    // As the user: a line or page step, or a drag of the thumb to a position.
    void userMove(Move move);
    void userDrag(std::int16_t position);

private:
    void connectSignals();
    void applyRange();
    void userChanged(int value);
    void endScroll();

    std::int16_t minimum_ = 0;
    std::int16_t maximum_ = 100;
    std::int16_t lineSize_ = 1;
    std::int16_t pageSize_ = 1;
    std::int16_t visibleSize_ = 0;
    std::int16_t delta_ = 0;
    int last_ = 0;
    Delegate scrollHandler_;
    Delegate endScrollHandler_;
};

}  // namespace modelyard
