// Reading inheritance shapes whose cost once grew faster than their size: chains of
// classes each deriving from the next, and a ladder of classes each deriving from the
// two after it (derived classes first in the file), read and freed; classes per second,
// beside the same number of classes without links.
#include "ModelFileBenchSupport.h"
#include "document/ModelDocument.h"
#include "model/ModelClass.h"
#include "platform/TemporaryFile.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Classes 0..n-1; class k derives from the classes k+1 .. k+width that exist.
std::unique_ptr<ModelDocument> shape(int classes, int width)
{
    auto document = std::make_unique<ModelDocument>();
    std::vector<ModelClass*> made;
    for (int k = 0; k < classes; ++k) {
        auto* modelClass = new ModelClass(document.get());
        document->addItem(modelClass);
        modelClass->setName(("Class" + std::to_string(k)).c_str());
        made.push_back(modelClass);
    }
    for (int k = 0; k < classes; ++k) {
        for (int base = k + 1; base <= k + width && base < classes; ++base) {
            made[k]->addBaseRef(made[base], 0, 1, made[base]->name().chars(), 0);
            made[base]->addDerivedRef(made[k], 0, 1, made[k]->name().chars(), 0);
        }
    }
    return document;
}

// Arguments: the class count and the number of bases of each class.
void readShape(benchmark::State& state)
{
    const int classes = int(state.range(0));
    std::optional<TemporaryFile> file = TemporaryFile::create("shape-bench");
    saveModelFileForBench(*shape(classes, int(state.range(1))), file->path());
    for (auto _ : state) {
        auto document = std::make_unique<ModelDocument>();
        if (!loadModelFileForBench(*document, file->path()) || document->classes().count() != classes)
            state.SkipWithError("the shape did not read back whole");
        document.reset();
    }
    state.SetItemsProcessed(std::int64_t(classes) * state.iterations());
}
BENCHMARK(readShape)
    ->ArgNames({"classes", "bases"})
    ->Args({10000, 1})
    ->Args({20000, 1})
    ->Args({40000, 0})
    ->Args({40000, 1})
    ->Args({40, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace modelyard
