/*
 * Gives access to the one view shell through a function-local slot that is built on first use.
 */
#include "views/ViewShell.h"

#include "foundation/ServiceSlot.h"

namespace modelyard {
namespace {

ServiceSlot<ViewShell>& slot()
{
    static ServiceSlot<ViewShell> service;
    return service;
}

}  // namespace

ViewShell& viewShell()
{
    return slot().get();
}

void installViewShell(ViewShell* shell)
{
    slot().install(shell);
}

}  // namespace modelyard
