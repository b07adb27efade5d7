/*
 * Installing and fetching the progress windows both go through one shared slot.
 */
#include "analysis/AnalysisProgressWindows.h"

#include "foundation/ServiceSlot.h"

namespace modelyard {
namespace {

ServiceSlot<AnalysisProgressWindows>& slot()
{
    // Built on the first call, so static initialisers elsewhere can already use it.
    static ServiceSlot<AnalysisProgressWindows> service;
    return service;
}

}  // namespace

AnalysisProgressWindows& analysisProgressWindows()
{
    return slot().get();
}

void installAnalysisProgressWindows(AnalysisProgressWindows* windows)
{
    slot().install(windows);
}

}  // namespace modelyard
