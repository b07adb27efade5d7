#pragma once
// KitCaret: the text cursor of a window, with the draw and erase operations
// that a derived caret supplies.

#include "kit/Rect16.h"

#include <memory>

namespace modelyard {

class KitWindow;

// The Kit decides when the caret is drawn and erased: while it is shown and
// its window is shown, it blinks; it is erased before its window paints or
// scrolls and before it moves or changes size, and drawn again afterwards.
// draw() and erase() do the pixels: by default both invert the caret's
// rectangle. A copy takes the position and size, not the window, and starts
// hidden.
class KitCaret {
public:
    KitCaret();
    KitCaret(const KitCaret& other);
    KitCaret& operator=(const KitCaret&) = delete;
    virtual ~KitCaret();

    // The window the caret belongs to (none: no window); it leaves the one it
    // had. A window has one caret at a time.
    void setWindow(KitWindow* window);
    KitWindow* window() const;

    // The window's pixels.
    void setPosition(Point16 position);
    Point16 position() const { return position_; }
    void setSize(Size16 size);
    Size16 size() const { return size_; }

    void show();
    void hide();
    bool isVisible() const { return visible_; }
    // Whether the caret is on the screen at this moment.
    bool isDrawn() const { return drawn_; }

    // Called by the Kit. Erases when drawn; draws when it should be.
    void takeOff();
    void putOn();

    struct Impl;

protected:
    virtual void draw();
    virtual void erase();

private:
    void invert();
    bool shouldShow() const;

    std::unique_ptr<Impl> impl_;
    Point16 position_;
    Size16 size_ = Size16(1, 16);
    bool visible_ = false;
    bool drawn_ = false;
};

}  // namespace modelyard
