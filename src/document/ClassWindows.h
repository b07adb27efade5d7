#pragma once
// What the document's window layout needs of the class windows, which the views make
// and the classes keep: the window a class has open, and opening one. The application
// installs the views' answers when it is made; before that no class has a window, and
// none opens.

#include "foundation/ServiceSlot.h"

namespace modelyard {

class KitTopWindow;
class ModelClass;

class ClassWindows {
public:
    virtual ~ClassWindows() = default;

    // The window the class has open, or none.
    virtual KitTopWindow* windowOf(const ModelClass&) { return nullptr; }
    // The class's window, made or brought forward; none when there are no windows.
    virtual KitTopWindow* open(ModelClass&) { return nullptr; }
};

// The installed class windows, or the plain ones.
inline ClassWindows& classWindows()
{
    return ServiceSlot<ClassWindows>::get();
}
// Installs the class windows (none restores the plain ones); the caller keeps them alive.
inline void installClassWindows(ClassWindows* windows)
{
    ServiceSlot<ClassWindows>::install(windows);
}

}  // namespace modelyard
