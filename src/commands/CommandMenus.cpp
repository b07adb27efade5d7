/*
 * Keeps one slot for the program's menus, made on first use, and passes reading and installing
 * through to it.
 */
#include "commands/CommandMenus.h"

#include "foundation/ServiceSlot.h"

namespace modelyard {
namespace {

ServiceSlot<CommandMenus>& slot()
{
    static ServiceSlot<CommandMenus> service;
    return service;
}

}  // namespace

CommandMenus& commandMenus()
{
    return slot().get();
}

void installCommandMenus(CommandMenus* menus)
{
    slot().install(menus);
}

}  // namespace modelyard
