/*
 * Reaches the class windows through one ServiceSlot, a function-local static that is made at the
 * first call.
 */
#include "document/ClassWindows.h"

#include "foundation/ServiceSlot.h"

namespace modelyard {
namespace {

ServiceSlot<ClassWindows>& slot()
{
    static ServiceSlot<ClassWindows> service;
    return service;
}

}  // namespace

ClassWindows& classWindows()
{
    return slot().get();
}

void installClassWindows(ClassWindows* windows)
{
    slot().install(windows);
}

}  // namespace modelyard
