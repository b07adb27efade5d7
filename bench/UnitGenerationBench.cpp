// Generating every unit of a 2,000-class model (20 members each) into memory, in MiB
// of generated text per second: each class's header module (its header comment and
// class declaration) and its definition module (the definitions of its operations and
// static members), each into a text of its own as the module writer fills one. There
// is no peer that generates our model: the figure stands alone.
#include "ModelFileBenchSupport.h"
#include "codegen/GeneratedText.h"
#include "codegen/UnitGeneration.h"
#include "model/SourceModule.h"

#include <benchmark/benchmark.h>

#include <string>

namespace modelyard {
namespace {

constexpr int classCount = 2000;

// Every fourth member an operation with parameters and a body, every fifth a
// static attribute with an initial value; comments on all of them.
std::unique_ptr<ModelDocument> generationModel()
{
    auto document = std::make_unique<ModelDocument>();
    for (int c = 0; c < classCount; ++c) {
        auto* modelClass = new ModelClass(document.get());
        document->addItem(modelClass);
        modelClass->setName(("Class" + std::to_string(c)).c_str());
        modelClass->setComment("A class of the benchmark's model,\nwith a comment of two lines.");
        SourceModule* definitions = modelClass->secondModule(true);
        for (int m = 0; m < benchMembersPerClass; ++m) {
            auto* member = new ClassMember(modelClass);
            member->setName(("member" + std::to_string(m)).c_str());
            member->setComment("What the member holds, in one line.");
            member->setVisibility(m % 3);
            if (m % 4 == 0) {
                member->setTypeCode(5);
                member->setReturnType("int");
                member->setParameterText("int first, const char* second");
                member->setBody("int sum = first;\nfor (const char* c = second; *c; ++c)\n    sum += *c;\nreturn sum;\n");
                member->setModule(definitions);
            } else {
                member->setTypeCode(1);
                if (m % 5 == 0) {
                    member->setStatic(true);
                    member->setInitialValue("42");
                    member->setModule(definitions);
                }
            }
        }
    }
    return document;
}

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
    const auto document = generationModel();
    std::int64_t bytes = 0;
    for (auto _ : state)
        bytes = generateAll(*document);
    state.SetBytesProcessed(bytes * static_cast<std::int64_t>(state.iterations()));
    state.counters["MiB_generated"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_GenerateEveryUnit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace modelyard
