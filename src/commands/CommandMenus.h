#pragma once
// What the document's commands need of the program's menus: the options menu, whose
// flavour items follow the document's flavours. The application installs its menus
// when it is made; before that (and without a main window) there is no menu.

#include "foundation/ServiceSlot.h"

namespace modelyard {

class KitMenu;

class CommandMenus {
public:
    virtual ~CommandMenus() = default;

    // The options menu of the main window's menu bar; none without one.
    virtual KitMenu* optionsMenu() { return nullptr; }
};

// The installed menus, or the plain ones.
inline CommandMenus& commandMenus()
{
    return ServiceSlot<CommandMenus>::get();
}
// Installs menus (none restores the plain ones); the caller keeps them alive.
inline void installCommandMenus(CommandMenus* menus)
{
    ServiceSlot<CommandMenus>::install(menus);
}

}  // namespace modelyard
