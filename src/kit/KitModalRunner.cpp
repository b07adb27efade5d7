/*
 * Runs modals either through the installed runner or through the caller's own show function, and
 * returns the resulting code. The runner, the nesting depth and the refusal flag are globals
 * shared by all runs. A refused run returns 0 before either is called.
 */
#include "kit/KitModalRunner.h"

#include "kit/KitKeyDelivery.h"

#include <utility>

namespace modelyard {
namespace {

KitModalRunner* installedRunner = nullptr;
int modalDepth = 0;
bool refusing = false;

}  // namespace

KitModalRunner* KitModalRunner::installed()
{
    return installedRunner;
}

KitModalRunner* KitModalRunner::install(KitModalRunner* runner)
{
    return std::exchange(installedRunner, runner);
}

std::uint16_t KitModalRunner::run(KitModal& modal, const std::function<std::uint16_t()>& showAndRun)
{
    if (refusing)
        return 0;
    // A dialog run from a key's handler gets its own keys routed.
    bool outerKey = std::exchange(KitKeyDelivery::active, false);
    ++modalDepth;
    std::uint16_t code = installedRunner ? installedRunner->runModal(modal) : showAndRun();
    --modalDepth;
    KitKeyDelivery::active = outerKey;
    return code;
}

bool KitModalRunner::isModalActive()
{
    return modalDepth > 0;
}

void KitModalRunner::refuseRuns(bool refused)
{
    refusing = refused;
}

bool KitModalRunner::runsRefused()
{
    return refusing;
}

KitScopedModalRunner::KitScopedModalRunner(Function function)
    : function_(std::move(function)), previous_(install(this))
{
}

// Scoped runners must end in reverse order: if A ended before the later B, B's end would install A
// again after its destruction.
KitScopedModalRunner::~KitScopedModalRunner()
{
    install(previous_);
}

std::uint16_t KitScopedModalRunner::runModal(KitModal& modal)
{
    ++runs_;
    return function_(modal);
}

}  // namespace modelyard
