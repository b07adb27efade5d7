/*
 * Keeps the provider slot in a function-local static, made on first use, behind one getter and one
 * installer.
 */
#include "model/ItemWindows.h"

#include "foundation/ServiceSlot.h"

namespace modelyard {
namespace {

ServiceSlot<ItemWindows>& slot()
{
    static ServiceSlot<ItemWindows> service;
    return service;
}

}  // namespace

ItemWindows& itemWindows()
{
    return slot().get();
}

void installItemWindows(ItemWindows* provider)
{
    slot().install(provider);
}

}  // namespace modelyard
