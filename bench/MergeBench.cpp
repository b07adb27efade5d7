// Merging a model file into the open document that was read from the same file, with
// every row of the choice list chosen (the dialog's Select All): every class clashes and
// is renamed, and its module, members and relation go over. Timed beside opening the
// same file, which the merge does once itself; a merge that is linear stays within a
// fixed multiple of the open at every size ("merge/open", the median of the rounds'
// ratios). Medians of several runs.
// Both are the document's work that the commands run, whole: the open is openModelFile
// (as the Open command reads a file, before it restores the file's windows); the merge
// is openAndMergeProject from the read of the second file to its discarding, with the
// choice list filled and every row chosen (as the Merge command runs it, without the
// dialog's window and the refresh of the open document's windows).
// The two meet the heap alike, in one of two states. Cold: each starts on a heap
// trimmed back to the system, as in a program that has just started, and takes every
// page new. Warm: each reuses the pages of a model freed just before (the open those
// of the round before, the merge's read those of a copy of the file opened and closed
// beside the open document). The cold figures hold the system's cost of new pages,
// which the two share, so the warm ratio is the harder one.
#include "OffscreenApplication.h"
#include "PeerRuns.h"

#include "model/SourceModule.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "document/ProjectMerge.h"
#include "kit/KitModalRunner.h"
#include "model/ClassMember.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "platform/TemporaryFile.h"
#include "ui/ItemDataList.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

constexpr int membersPerClass = 10;

// Classes "Class0" on, each in a module of its own, with members of type codes 1 and 5
// in turn and one member referring to the next class (which gives a relation).
bool saveMergeModel(int classCount, const std::string& path)
{
    ProjectDocument document;
    std::vector<ModelClass*> classes;
    for (int c = 0; c < classCount; ++c) {
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        modelClass->setName(("Class" + std::to_string(c)).c_str());
        classModule(modelClass, true);
        for (int m = 0; m < membersPerClass; ++m) {
            auto* member = new ClassMember(modelClass);
            member->setName(("member" + std::to_string(m)).c_str());
            member->setTypeCode(m % 2 == 0 ? 1 : 5);
        }
        classes.push_back(modelClass);
    }
    for (int c = 0; c < classCount; ++c) {
        auto* next = new ClassMember(classes[std::size_t(c)]);
        next->setName("next");
        next->setTypeCode(MemberTypeCode::classType);
        next->setReferencedClass(classes[std::size_t((c + 1) % classCount)]);
        document.createRelationForMember(classes[std::size_t(c)], next, nullptr);
    }
    const bool saved = saveProjectFile(document, nullptr, path.c_str());
    document.setModified(false);
    return saved;
}

enum HeapState : std::int64_t { cold = 0, warm = 1 };

// The time of opening the file, and of merging it into a document opened from it:
// the choice list filled, every row chosen at once, the merge performed.
void mergeEveryRow(benchmark::State& state)
{
    const bool warmHeap = state.range(1) == warm;
    const auto prepareHeap = [warmHeap] {
        if (!warmHeap)
            malloc_trim(0);
    };
    KitScopedModalRunner noDialogs([](KitModal&) -> std::uint16_t { return 0; });
    std::optional<TemporaryFile> file = TemporaryFile::create("merge-bench");
    const auto classCount = static_cast<int>(state.range(0));
    if (!saveMergeModel(classCount, file->path())) {
        state.SkipWithError("the model file could not be written");
        return;
    }
    std::vector<double> opens;
    std::vector<double> merges;
    for (auto _ : state) {
        auto opened = std::make_unique<ProjectDocument>();
        prepareHeap();
        auto start = std::chrono::steady_clock::now();
        const bool read = openModelFile(*opened, file->path().c_str(), nullptr);
        opens.push_back(secondsSince(start));
        opened->setModified(false);
        opened.reset();

        ProjectDocument target;
        if (!read || !openModelFile(target, file->path().c_str(), nullptr)) {
            state.SkipWithError("the model file did not read back");
            return;
        }
        if (warmHeap) {
            ProjectDocument spare;
            const bool spareRead = openModelFile(spare, file->path().c_str(), nullptr);
            spare.setModified(false);
            if (!spareRead) {
                state.SkipWithError("the model file did not read back");
                return;
            }
        }
        ItemDataList list(nullptr, std::uint32_t(0), ItemDataList::Selection::multiple);
        prepareHeap();
        start = std::chrono::steady_clock::now();
        openAndMergeProject(target, file->path().c_str(), nullptr, [&](ProjectMerge& merge) {
            merge.fillChoiceList(list);
            list.control().selectAll();
            merge.perform(list, false);
        });
        merges.push_back(secondsSince(start));
        state.SetIterationTime(merges.back());
        if (target.classes().count() != 2 * classCount) {
            state.SkipWithError("the merge did not copy every class");
            return;
        }
        target.setModified(false);
    }
    // Each round's merge beside its own open: the two run moments apart, so a spell in
    // which the machine is slower weighs on both.
    std::vector<double> ratios;
    for (std::size_t round = 0; round < merges.size(); ++round)
        ratios.push_back(merges[round] / opens[round]);
    state.counters["open_ms"] = median(opens) * 1000.0;
    state.counters["merge_ms"] = median(merges) * 1000.0;
    state.counters["merge/open"] = median(ratios);
}

constexpr int runs = 7;
BENCHMARK(mergeEveryRow)
    ->ArgsProduct({{1000, 4000, 10000, 16000}, {cold, warm}})
    ->ArgNames({"classes", "warm"})
    ->Iterations(runs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace modelyard

int main(int argc, char** argv)
{
    return modelyard::runOffscreenBenchmarks(argc, argv);
}
