#pragma once
// What the view windows need of the main window beyond the program shell: the menus
// each kind of window installs when it comes forward, and the no-document menus once
// the last window goes. The application installs its answers when it is made; before
// that (and in a view run on its own) the plain shell changes nothing.

#include "foundation/ServiceSlot.h"

namespace modelyard {

class WindowBase;

class ViewShell {
public:
    virtual ~ViewShell() = default;

    // The class window's menus, unless they are current.
    virtual void setMenuKind4() {}
    // The menus of a further window or of a find or browser window, unless one of
    // the two is current.
    virtual void ensureMenuKind7() {}
    virtual void ensureMenuKind8() {}
    // True when the window is the only one the main window holds.
    virtual bool isOnlyWindow(const WindowBase*) { return false; }
    // The menus with no document open, the document name cleared.
    virtual void enterNoDocumentMenus() {}
};

// The installed shell, or the plain one.
inline ViewShell& viewShell()
{
    return ServiceSlot<ViewShell>::get();
}
// Installs a shell (none restores the plain one); the caller keeps it alive.
inline void installViewShell(ViewShell* shell)
{
    ServiceSlot<ViewShell>::install(shell);
}

}  // namespace modelyard
