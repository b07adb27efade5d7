/*
 * One function-local slot, built on the first call, serves both getter and installer, so both see
 * the same log.
 */
#include "ui/OutputLogService.h"

#include "foundation/ServiceSlot.h"

namespace modelyard {
namespace {

ServiceSlot<OutputLogService>& slot()
{
    static ServiceSlot<OutputLogService> service;
    return service;
}

}  // namespace

OutputLogService& outputLog()
{
    return slot().get();
}

void installOutputLogService(OutputLogService* service)
{
    slot().install(service);
}

}  // namespace modelyard
