// Generating every unit of a 2,000-class model (20 members each) into memory, in MiB
// of generated text per second: each class's header module (its header comment and
// class declaration) and its definition module (the include of the header, the
// definitions of its operations and static members), each into a text of its own as
// the module writer fills one. There is no peer that generates our model in memory:
// the figure stands alone (ModuleFileBench sets g++ beside the files written).
#include "GenerationBenchSupport.h"
#include "codegen/GeneratedText.h"
#include "codegen/UnitGeneration.h"
#include "model/SourceModule.h"

#include <benchmark/benchmark.h>

#include <string>

namespace modelyard {
namespace {

// The bytes generated over all modules' units.
std::int64_t generateAll(ModelDocument& document)
{
    std::int64_t bytes = 0;
    for (ItemListIter modules(document.modules()); modules.valid();) {
        auto* module = static_cast<SourceModule*>(modules.advance());
        GeneratedText text(module, false, true);
        for (ItemListIter units(module->units()); units.valid();)
            generateUnit(*static_cast<ModuleUnit*>(units.advance()), text);
        bytes += static_cast<std::int64_t>(text.text().size());
        benchmark::DoNotOptimize(text.text().data());
    }
    return bytes;
}

void BM_GenerateEveryUnit(benchmark::State& state)
{
    const auto document = generationBenchModel();
    std::int64_t bytes = 0;
    for (auto _ : state)
        bytes = generateAll(*document);
    state.SetBytesProcessed(bytes * static_cast<std::int64_t>(state.iterations()));
    state.counters["MiB_generated"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_GenerateEveryUnit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace modelyard
