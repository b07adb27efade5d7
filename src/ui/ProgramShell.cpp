/*
 * Getter and installer share one function-local slot, built on the first call, so both reach the
 * same shell.
 */
#include "ui/ProgramShell.h"

#include "foundation/ServiceSlot.h"

namespace modelyard {
namespace {

ServiceSlot<ProgramShell>& slot()
{
    static ServiceSlot<ProgramShell> service;
    return service;
}

}  // namespace

ProgramShell& programShell()
{
    return slot().get();
}

void installProgramShell(ProgramShell* shell)
{
    slot().install(shell);
}

}  // namespace modelyard
