// Saving and loading the model file of a large model: 5,000 classes of 20 members
// each, in bytes per second of the file.
#include "document/ModelDocument.h"
#include "document/ModelFile.h"
#include "document/ModelFileVersion.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "model/ModelRecords.h"
#include "platform/TemporaryFile.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

namespace modelyard {
namespace {

constexpr int classCount = 5000;
constexpr int membersPerClass = 20;

std::unique_ptr<ModelDocument> largeModel()
{
    auto document = std::make_unique<ModelDocument>();
    for (int c = 0; c < classCount; ++c) {
        auto* modelClass = new ModelClass(document.get());
        document->addItem(modelClass);
        modelClass->setName(("Class" + std::to_string(c)).c_str());
        for (int m = 0; m < membersPerClass; ++m) {
            auto* member = new ClassMember(modelClass);
            member->setName(("member" + std::to_string(m)).c_str());
            member->setTypeCode(m % 2 == 0 ? 1 : 5);
        }
    }
    return document;
}

std::int64_t save(ModelDocument& document, const std::string& path)
{
    FileStream out;
    out.open(path.c_str(), FileAccess::write);
    binWriteInt16(out, ModelFileMagic::plainWithRelations);
    const ClassNumberTable classIds = makeClassIdTable(document);
    writeModelFile(document, out, classIds);
    document.saveDocument(out);
    const std::int64_t length = out.position();
    out.close();
    return length;
}

// True when both parts read whole.
bool load(ModelDocument& document, const std::string& path)
{
    FileStream in;
    in.open(path.c_str(), FileAccess::read);
    std::int32_t magic = 0;
    binReadInt16(in, magic);
    const bool whole = readModelFile(document, in) == ModelFilePartRead::whole &&
                       document.loadDocument(in) == ModelFilePartRead::whole;
    setModelFileVersion(currentModelFileVersion);
    return whole;
}

void saveLargeModel(benchmark::State& state)
{
    std::optional<TemporaryFile> file = TemporaryFile::create("model-bench");
    std::unique_ptr<ModelDocument> document = largeModel();
    std::int64_t bytes = 0;
    for (auto _ : state)
        bytes += save(*document, file->path());
    state.SetBytesProcessed(bytes);
}
BENCHMARK(saveLargeModel)->Unit(benchmark::kMillisecond);

void loadLargeModel(benchmark::State& state)
{
    std::optional<TemporaryFile> file = TemporaryFile::create("model-bench");
    const std::int64_t length = save(*largeModel(), file->path());
    for (auto _ : state) {
        auto document = std::make_unique<ModelDocument>();
        const bool whole = load(*document, file->path());
        state.PauseTiming();
        if (!whole || document->classes().count() != classCount)
            state.SkipWithError("the model did not read back whole");
        document.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(length * state.iterations());
}
BENCHMARK(loadLargeModel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace modelyard
