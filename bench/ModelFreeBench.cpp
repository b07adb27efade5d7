// Freeing a model read from its model file (1,000, 5,000 and 20,000 classes of 20
// members each): the time of closing the document alone, its median in milliseconds
// and in nanoseconds per member, which a linear cost keeps the same at every size. The
// load before each run is not timed.
#include "ModelFileBenchSupport.h"
#include "document/ModelDocument.h"
#include "platform/TemporaryFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

void freeModel(benchmark::State& state)
{
    std::optional<TemporaryFile> file = TemporaryFile::create("model-free-bench");
    const auto classCount = static_cast<std::int32_t>(state.range(0));
    saveModelFileForBench(*largeModelForBench(classCount), file->path());
    std::vector<double> seconds;
    for (auto _ : state) {
        auto document = std::make_unique<ModelDocument>();
        if (!loadModelFileForBench(*document, file->path()) || document->classes().count() != classCount) {
            state.SkipWithError("the model did not read back whole");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        document.reset();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(seconds.back());
    }
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2];
    state.counters["median_ms"] = median * 1e3;
    state.counters["ns/member"] = median * 1e9 / (double(classCount) * benchMembersPerClass);
}

BENCHMARK(freeModel)->Arg(1000)->Arg(5000)->Arg(20000)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace modelyard
