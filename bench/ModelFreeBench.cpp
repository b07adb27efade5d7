// Freeing a model read from its model file (1,000, 5,000 and 20,000 classes of 20
// members each): the time of closing the document alone, its median in milliseconds
// and in nanoseconds per member, which a linear cost keeps the same at every size. The
// load before each run is not timed. The same model again with each class in a module
// of its own and a member referring to the next class (a relation per class): the
// modules and relations that a closing document deletes besides its classes.
#include "ModelFileBenchSupport.h"
#include "document/ModelDocument.h"
#include "model/MemberTypeCode.h"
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

void giveModulesAndRelations(ModelDocument& document)
{
    std::vector<ModelClass*> classes;
    for (ItemListIter it(document.classes()); it.valid();)
        classes.push_back(static_cast<ModelClass*>(it.advance()));
    for (std::size_t c = 0; c < classes.size(); ++c) {
        classModule(classes[c], true);
        auto* next = new ClassMember(classes[c]);
        next->setName("next");
        next->setTypeCode(MemberTypeCode::classType);
        next->setReferencedClass(classes[(c + 1) % classes.size()]);
        document.createRelationForMember(classes[c], next, nullptr);
    }
}

void freeModelFile(benchmark::State& state, bool withModulesAndRelations)
{
    std::optional<TemporaryFile> file = TemporaryFile::create("model-free-bench");
    const auto classCount = static_cast<std::int32_t>(state.range(0));
    std::unique_ptr<ModelDocument> model = largeModelForBench(classCount);
    if (withModulesAndRelations)
        giveModulesAndRelations(*model);
    saveModelFileForBench(*model, file->path());
    model.reset();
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
    const int membersPerClass = benchMembersPerClass + (withModulesAndRelations ? 1 : 0);
    state.counters["ns/member"] = median * 1e9 / (double(classCount) * membersPerClass);
}

void freeModel(benchmark::State& state)
{
    freeModelFile(state, false);
}

void freeModelWithModulesAndRelations(benchmark::State& state)
{
    freeModelFile(state, true);
}

BENCHMARK(freeModel)->Arg(1000)->Arg(5000)->Arg(20000)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(freeModelWithModulesAndRelations)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace modelyard
