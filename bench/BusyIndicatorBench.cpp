// The busy indicator's step, which long loops call once per item: one test outside an
// operation, one poll of the event queue inside one when nothing is waiting.
#include "kit/KitApplication.h"
#include "ui/BusyIndicator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace modelyard {
namespace {

// The window library on Qt's offscreen platform, made on first use.
struct OffscreenApplication {
    static int& offscreenArgc()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return argc;
    }
    static inline int argc = 1;
    static inline char name[] = "BusyIndicatorBench";
    static inline char* argv[] = {name, nullptr};
    KitApplication application{offscreenArgc(), argv};
};

KitApplication& application()
{
    static OffscreenApplication made;
    return made.application;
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
