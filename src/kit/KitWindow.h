#pragma once
// KitWindow: the library's window (plain child window, and the base of top
// windows, dialogs and controls) and KitControlWindow.

#include "kit/KitBitmap.h"
#include "kit/KitDialogTemplate.h"
#include "kit/KitInput.h"
#include "kit/KitOutputDevice.h"
#include "kit/KitPointer.h"
#include "kit/KitString.h"
#include "kit/Rect16.h"
#include "kit/ResId.h"

#include <cstdint>
#include <memory>

namespace modelyard {

class KitControl;

// A window is an output device: what is drawn on it goes into the window's
// own pixels, which the screen shows. onPaint() is called for the parts that
// were invalidated (or newly shown); drawing at other times (tracks, carets)
// goes to the screen as well.
//
// Event handlers are virtual. The base versions are the default handlers: a
// derived window that wants the library's own handling of an event (a control
// that should still see its keys) passes the event on by calling them.
//
// A window may be deleted inside any of its own handlers, its close() above
// all; the Kit never touches it after the handler returns.
class KitWindow : public KitOutputDevice {
public:
    struct Impl;

    // A plain window; a window without a parent is a top-level window. The
    // style word is kept for the program (the Kit reads no bits of it).
    KitWindow(KitWindow* parent, std::uint32_t style);
    ~KitWindow() override;

    std::uint32_t style() const;

    // Position within the parent (on the screen for top-level windows) and
    // size, in pixels. The output size is the size of the drawing area.
    Point16 position() const;
    void setPosition(Point16 position);
    Size16 size() const;
    // Returns the previous size.
    Size16 setSize(Size16 size);
    void setPosSize(Point16 position, Size16 size);

    void show(bool visible = true);
    void hide() { show(false); }
    // The window's own state, whether or not its parent is shown.
    bool isShown() const;
    void enable(bool enabled = true);
    void disable() { enable(false); }
    bool isEnabled() const;
    void grabFocus();
    bool hasFocus() const;
    void toTop();

    KitString title() const;
    void setTitle(const KitString& title);
    std::int32_t helpId() const;
    void setHelpId(std::int32_t id);
    const KitString& helpText() const;
    void setHelpText(const KitString& text);

    // None for a top-level window without a parent.
    KitWindow* parent() const;
    // Moves the window under another parent (none: makes it top-level),
    // keeping its position and whether it is shown.
    void setParent(KitWindow* parent);

    // Invalidated parts are painted when events are next processed; update()
    // paints them at once. Logical coordinates.
    void invalidate();
    void invalidate(const Rect16& rect);
    void update();
    // Redraw off: invalidations wait until it is switched on again.
    void setUpdateMode(bool on);
    bool updateMode() const;
    // Moves the pixels of a pixel rectangle (the whole window when empty) by
    // (dx, dy) and invalidates the uncovered part; children stay where they are.
    void scroll(std::int16_t dx, std::int16_t dy, const Rect16& rect = Rect16());
    // The brush that paints the background before onPaint(); white at first.
    const KitBrush& background() const;
    void setBackground(const KitBrush& brush);

    void captureMouse();
    void releaseMouse();
    bool isMouseCaptured() const;
    const KitPointer& pointer() const;
    void setPointer(const KitPointer& pointer);

    // Pixel points of this window and of the screen.
    Point16 toScreen(Point16 pixel) const;
    Point16 fromScreen(Point16 screenPixel) const;

    // The window as it shows on the screen, children included; null when the
    // window has no pixels.
    KitBitmap screenshot() const;

    // The control of that kind and id among the window's controls, or none.
    KitControl* findControl(KitControlKind kind, std::uint16_t id) const;
    template <class Control>
    Control* control(std::uint16_t id) const
    {
        return static_cast<Control*>(findControl(Control::controlKind, id));
    }

    // A drop target receives onQueryDrop() while data is dragged over it and
    // onDrop() when it is dropped there.
    void setDropTarget(bool on = true);
    bool isDropTarget() const;

    // The close operation: asks onCloseRequest() and hides the window when it
    // may close. Returns whether it closed. The window system's close button
    // calls it; a derived window may delete itself in it.
    virtual bool close();

    // Default handlers.
    virtual void onPaint(const Rect16& rect);
    virtual void onResize();
    virtual void onMove();
    virtual void onActivate();
    virtual void onDeactivate();
    virtual void onFocusGained();
    virtual void onFocusLost();
    virtual void onMouseDown(const MouseInput& input);
    virtual void onMouseUp(const MouseInput& input);
    virtual void onMouseMove(const MouseInput& input);
    // The default handler hands the turn on to the parent window.
    virtual void onMouseWheel(const WheelInput& input);
    // Called from outside an event (a key forwarded by the program), the
    // default handler delivers the key to the window as if it were typed.
    virtual void onKeyInput(const KeyInput& input);
    // Whether the window may close; true by default.
    virtual bool onCloseRequest();
    // Whether the window takes the data at the point (false by default), and
    // whether it took the dropped data (false by default). While they run,
    // KitDrag::dropData() is the data offered.
    virtual bool onQueryDrop(KitDropEvent& event);
    virtual bool onDrop(KitDropEvent& event);

    Impl& impl() const { return *impl_; }

protected:
    explicit KitWindow(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

// A plain child window that takes the focus and the keys: the base of the
// program's own controls. It can be placed by a "control" entry of its
// parent's template.
class KitControlWindow : public KitWindow {
public:
    KitControlWindow(KitWindow* parent, std::uint32_t style);
    // The control of the given kind (one of the program's own kinds) and id in the
    // parent's template.
    KitControlWindow(KitWindow* parent, ResId id, KitControlKind kind = KitControlKind::control);
};

// Repainting stays off while a window is changed piece by piece (a list filled entry
// by entry), and the window is repainted once as the scope ends.
class KitFrozenUpdates {
public:
    explicit KitFrozenUpdates(KitWindow& window) : window_(window) { window_.setUpdateMode(false); }
    ~KitFrozenUpdates()
    {
        window_.setUpdateMode(true);
        window_.invalidate();
    }
    KitFrozenUpdates(const KitFrozenUpdates&) = delete;
    KitFrozenUpdates& operator=(const KitFrozenUpdates&) = delete;

private:
    KitWindow& window_;
};

}  // namespace modelyard
