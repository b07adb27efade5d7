// The busy indicator's step, which long loops call once per item: one test outside an
// operation, one poll of the event queue inside one when nothing is waiting.
#include "OffscreenApplication.h"
#include "ui/BusyIndicator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace modelyard {
namespace {

void stepOutsideAnOperation(benchmark::State& state)
{
    BusyIndicator& busy = BusyIndicator::instance();
    for (auto _ : state)
        busy.step();
}
BENCHMARK(stepOutsideAnOperation);

void stepWithNothingWaiting(benchmark::State& state)
{
    BusyIndicator& busy = BusyIndicator::instance();
    busy.begin(nullptr, "Benchmark", 0, nullptr);
    for (auto _ : state)
        busy.step();
    busy.end();
}
BENCHMARK(stepWithNothingWaiting);

}  // namespace
}  // namespace modelyard

int main(int argc, char** argv)
{
    return modelyard::runOffscreenBenchmarks(argc, argv);
}
