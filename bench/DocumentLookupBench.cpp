// The document's class and module lookups, which go through a hash of the names
// beside their balanced indexes: the time of one lookup should stay the same
// whatever the number of classes.
#include "OffscreenApplication.h"
#include "model/SourceModule.h"
#include "document/ModelDocument.h"
#include "model/ModelClass.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace modelyard {
namespace {

std::string className(std::int64_t n)
{
    return "Class" + std::to_string(n * 7919 % 1000003);
}

// A document of n classes, each with its own module.
std::unique_ptr<ModelDocument> documentOf(std::int64_t n)
{
    auto document = std::make_unique<ModelDocument>();
    for (std::int64_t i = 0; i < n; ++i) {
        auto* modelClass = new ModelClass(document.get());
        document->addItem(modelClass);
        modelClass->setName(className(i).c_str());
    }
    return document;
}

void findClassAmong(benchmark::State& state)
{
    std::unique_ptr<ModelDocument> document = documentOf(state.range(0));
    std::int64_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(document->findClass(className(n % state.range(0)).c_str()));
        ++n;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(findClassAmong)->RangeMultiplier(8)->Range(64, 32768)->Complexity(benchmark::o1);

void findModuleAmong(benchmark::State& state)
{
    std::unique_ptr<ModelDocument> document = documentOf(state.range(0));
    std::int64_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(document->findModule(className(n % state.range(0)).c_str()));
        ++n;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(findModuleAmong)->RangeMultiplier(8)->Range(64, 32768)->Complexity(benchmark::o1);

}  // namespace
}  // namespace modelyard

int main(int argc, char** argv)
{
    return modelyard::runOffscreenBenchmarks(argc, argv);
}
