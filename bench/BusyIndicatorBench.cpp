// The busy indicator's step, which long loops call once per item: one test outside an
// operation, one poll of the event queue inside one when nothing is waiting.
#include "kit/KitApplication.h"
#include "ui/BusyIndicator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace modelyard {
namespace {

KitApplication& application()
{
    static int argc = 1;
    static char name[] = "BusyIndicatorBench";
    static char* argv[] = {name, nullptr};
    static bool offscreen = setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0;
    static KitApplication made(argc, argv);
    (void)offscreen;
    return made;
}

void stepOutsideAnOperation(benchmark::State& state)
{
    application();
    BusyIndicator& busy = BusyIndicator::instance();
    for (auto _ : state)
        busy.step();
}
BENCHMARK(stepOutsideAnOperation);

void stepWithNothingWaiting(benchmark::State& state)
{
    application();
    BusyIndicator& busy = BusyIndicator::instance();
    busy.begin(nullptr, "Benchmark", 0, nullptr);
    for (auto _ : state)
        busy.step();
    busy.end();
}
BENCHMARK(stepWithNothingWaiting);

}  // namespace
}  // namespace modelyard
