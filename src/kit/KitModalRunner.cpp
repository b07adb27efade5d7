#include "kit/KitModalRunner.h"

#include <utility>

namespace modelyard {
namespace {

KitModalRunner* installedRunner = nullptr;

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
    return installedRunner ? installedRunner->runModal(modal) : showAndRun();
}

KitScopedModalRunner::KitScopedModalRunner(Function function)
    : function_(std::move(function)), previous_(install(this))
{
}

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
