#pragma once
// KitTopWindow and KitFrameWindow: windows with a title bar of their own, and
// KitResourceManager, which closes the resource a window was built from.

#include "kit/KitWindow.h"

namespace modelyard {

// A top-level window; with a parent it stays over the parent and goes with
// it. Built from a window resource it takes the resource's caption, size,
// style and help id, and its controls are found in the resource by kind and
// id until the resource is released.
class KitTopWindow : public KitWindow {
public:
    KitTopWindow(KitWindow* parent, std::uint32_t style);
    KitTopWindow(KitWindow* parent, ResId id);

    void minimise();
    void maximise();
    // Back to the normal state from minimised or maximised.
    void restore();
    bool isMinimised() const;
    bool isMaximised() const;
    // Position and size in the normal state, also while minimised or maximised.
    Rect16 normalRect() const;
    // Where windows can stand on the screen the window is on (the first screen
    // before it is shown): the screen less the desktop's own panels; empty
    // without a screen.
    Rect16 screenArea() const;

    // Whether the window's resource is still open for its controls.
    bool holdsResource() const;

protected:
    explicit KitTopWindow(std::unique_ptr<Impl> impl);
};

class KitMenuBar;

// The top-level frame of documents and panes; the menu bar and the status bar
// attach to it.
class KitFrameWindow : public KitTopWindow {
public:
    using KitTopWindow::KitTopWindow;

    // Shows the bar along the window's top edge, as wide as the window, until
    // another bar (or none) is set; the bar is not owned. The client area
    // starts below it: menuBarHeight() is where the window's own children go.
    void setMenuBar(KitMenuBar* bar);
    KitMenuBar* menuBar() const;
    // 0 without a menu bar.
    std::int16_t menuBarHeight() const;
};

// Holds the resources of windows open while their controls are made.
class KitResourceManager {
public:
    static KitResourceManager& instance();
    // Controls made after this no longer find their template.
    void releaseResource(KitWindow& window);

private:
    KitResourceManager() = default;
};

}  // namespace modelyard
