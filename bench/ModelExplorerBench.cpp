// The model explorer on a model of 40,000 classes: opening a new explorer (goal
// 0.2 s), opening the classes folder, opening a class row of 100 members (goal
// 16 ms), and a search of the declaration texts of the whole model (goal 0.2 s).
// No installed tool shows such an explorer, so no peer figure is printed; each is
// reported as the median of five runs.
#include "OffscreenApplication.h"
#include "document/ProjectDocument.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "views/ExplorerNode.h"
#include "views/ExplorerPage.h"
#include "views/ModelExplorerWindow.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace modelyard {
namespace {

constexpr std::int64_t classCount = 40000;
constexpr int wideMembers = 100;
const char* const wideName = "Wide";

// The classes with three members each, and one class of 100.
std::unique_ptr<ProjectDocument> modelOf(std::int64_t n)
{
    auto document = std::make_unique<ProjectDocument>();
    for (std::int64_t i = 0; i < n; ++i) {
        auto* modelClass = new ModelClass(document.get());
        document->addItem(modelClass);
        modelClass->setName(i == 0 ? wideName : std::string("Class").append(std::to_string(i)).c_str());
        const int members = i == 0 ? wideMembers : 3;
        for (int m = 0; m < members; ++m)
            (new ClassMember(modelClass))->setName(std::string("member").append(std::to_string(m)).c_str());
    }
    return document;
}

struct Subject {
    std::unique_ptr<ProjectDocument> document = modelOf(classCount);
    ModelExplorerWindow* explorer = openModelExplorer(*document);
};

// Freed by main before the window library goes; the document deletes its explorer.
std::unique_ptr<Subject> kept;

Subject& subject()
{
    if (!kept)
        kept = std::make_unique<Subject>();
    return *kept;
}

OutlineItem* rowOfKind(OutlineList& list, ExplorerNodeKind kind, const char* text = nullptr)
{
    for (std::uint32_t n = 0; n < list.rowCount(); ++n) {
        OutlineItem* row = list.itemAt(n);
        const auto* node = static_cast<const ExplorerNode*>(row->object());
        if (node->kind() == kind && (!text || std::string(row->text().chars()) == text))
            return row;
    }
    return nullptr;
}

void BM_OpenExplorer(benchmark::State& state)
{
    ProjectDocument& document = *subject().document;
    for (auto _ : state) {
        ModelExplorerWindow* explorer = openModelExplorer(document);
        state.PauseTiming();
        delete explorer;
        state.ResumeTiming();
    }
    state.counters["classes"] = double(document.classes().count());
}
BENCHMARK(BM_OpenExplorer)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OpenClassesFolder(benchmark::State& state)
{
    ModelExplorerWindow& explorer = *subject().explorer;
    OutlineList& list = explorer.currentPage()->list();
    OutlineItem* folder = rowOfKind(list, ExplorerNodeKind::classesFolder);
    for (auto _ : state) {
        explorer.expandRow(list, folder);
        state.PauseTiming();
        explorer.collapseRow(*explorer.currentPage(), folder);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(classCount);
}
BENCHMARK(BM_OpenClassesFolder)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OpenClassOfHundredMembers(benchmark::State& state)
{
    ModelExplorerWindow& explorer = *subject().explorer;
    ExplorerPage& page = *explorer.currentPage();
    OutlineList& list = page.list();
    explorer.expandRow(list, rowOfKind(list, ExplorerNodeKind::classesFolder));
    OutlineItem* wide = rowOfKind(list, ExplorerNodeKind::modelClass, wideName);
    double rows = 0;
    for (auto _ : state) {
        explorer.expandRow(list, wide);
        state.PauseTiming();
        rows = double(list.rowCount());
        explorer.collapseRow(page, wide);
        state.ResumeTiming();
    }
    state.counters["member_rows"] = rows - double(list.rowCount());
}
BENCHMARK(BM_OpenClassOfHundredMembers)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SearchAllTexts(benchmark::State& state)
{
    ModelExplorerWindow& explorer = *subject().explorer;
    ExplorerSearchPage& page = *explorer.openSearchPage();
    const DynString text = DynString::fromChars("member99");
    for (auto _ : state) {
        page.run(text, false, true, false, ExplorerSearchScope());
        state.PauseTiming();
        state.counters["result_rows"] = double(page.list().rowCount() - 1);
        page.clearResults();
        state.ResumeTiming();
    }
    state.counters["classes_searched"] = double(classCount);
}
BENCHMARK(BM_SearchAllTexts)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace modelyard

int main(int argc, char** argv)
{
    return modelyard::runOffscreenBenchmarks(argc, argv, [] { modelyard::kept.reset(); });
}
