// The class graph view of 2,000 and 40,000 classes: opening it (the graph built from
// the model, arranged, and the first paint of the visible area), a repaint of the
// visible area as it stands (nodes_drawn counts the nodes that meet it), and a paint
// of the whole graph, scrolled through page by page; also with every tenth class
// listing its members. No installed tool shows our class graphs, so no peer figure
// is printed.
#include "OffscreenApplication.h"
#include "document/ProjectDocument.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "views/GraphDiagramView.h"
#include "diagram/DiagramArranger.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace modelyard {
namespace {

// n classes in trees of fan-out 4 under 20 roots; with members, every tenth class
// shows four member rows.
std::unique_ptr<ProjectDocument> hierarchyOf(std::int64_t n, bool members)
{
    auto document = std::make_unique<ProjectDocument>();
    std::vector<ModelClass*> made;
    for (std::int64_t i = 0; i < n; ++i) {
        auto* modelClass = new ModelClass(document.get());
        document->addItem(modelClass);
        modelClass->setName(std::string("Class").append(std::to_string(i)).c_str());
        if (i >= 20)
            document->addBaseLink(made[std::size_t((i - 20) / 4)], modelClass, 0, 1, "", 0);
        if (members && i % 10 == 0) {
            for (const char* name : {"name", "size", "owner", "next"})
                (new ClassMember(modelClass))->setName(name);
            modelClass->setShowMembers(true);
        }
        made.push_back(modelClass);
    }
    return document;
}

void BM_OpenGraphView(benchmark::State& state)
{
    auto document = hierarchyOf(state.range(0), state.range(1) != 0);
    for (auto _ : state) {
        auto* view = new GraphDiagramView(*document, nullptr);
        view->setSize(Size16(1200, 900));
        view->show();
        view->diagramCanvas().invalidate();
        view->diagramCanvas().update();
        state.PauseTiming();
        state.counters["graph_nodes"] = double(view->graph()->nodes().count());
        delete view;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenGraphView)->Args({2000, 0})->Args({2000, 1})->Args({40000, 0})->Unit(benchmark::kMillisecond);

struct Subject {
    std::unique_ptr<ProjectDocument> document;
    GraphDiagramView* view;

    Subject(std::int64_t n, bool members) : document(hierarchyOf(n, members)), view(new GraphDiagramView(*document, nullptr))
    {
        view->setSize(Size16(1200, 900));
        view->show();
        view->diagramCanvas().invalidate();
        view->diagramCanvas().update();
    }
};

// Emptied by main before the window library goes; each document deletes its view.
std::map<std::int64_t, std::unique_ptr<Subject>> subjects;

Subject& subject(benchmark::State& state)
{
    std::unique_ptr<Subject>& entry = subjects[state.range(0) * 2 + state.range(1)];
    if (!entry)
        entry = std::make_unique<Subject>(state.range(0), state.range(1) != 0);
    return *entry;
}

// The nodes that meet the visible part.
double nodesShown(GraphDiagramView& view)
{
    const DiagramRect visible = view.visibleDiagramArea();
    double count = 0;
    for (ItemListIter it(view.graph()->nodes()); it.valid();)
        count += static_cast<GraphNode*>(it.advance())->area().meets(visible) ? 1 : 0;
    return count;
}

void BM_RepaintGraphView(benchmark::State& state)
{
    GraphDiagramView& view = *subject(state).view;
    view.scrollToDiagram({0, 0});
    DiagramCanvas& canvas = view.diagramCanvas();
    for (auto _ : state) {
        canvas.invalidate();
        canvas.update();
    }
    state.counters["graph_nodes"] = double(view.graph()->nodes().count());
    state.counters["nodes_drawn"] = nodesShown(view);
}
BENCHMARK(BM_RepaintGraphView)->Args({2000, 0})->Args({2000, 1})->Args({40000, 0})->Unit(benchmark::kMillisecond);

// Every page of the extent scrolled to and painted.
void BM_PaintWholeGraphView(benchmark::State& state)
{
    GraphDiagramView& view = *subject(state).view;
    DiagramCanvas& canvas = view.diagramCanvas();
    const DiagramRect all = view.diagramExtent();
    const DiagramRect page = view.visibleDiagramArea();
    const std::int32_t width = page.right - page.left + 1;
    const std::int32_t height = page.bottom - page.top + 1;
    double pages = 0;
    for (auto _ : state) {
        pages = 0;
        for (std::int32_t y = all.top; y <= all.bottom; y += height) {
            for (std::int32_t x = all.left; x <= all.right; x += width) {
                view.scrollToDiagram({x, y});
                canvas.update();
                ++pages;
            }
        }
    }
    state.counters["graph_nodes"] = double(view.graph()->nodes().count());
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PaintWholeGraphView)->Args({2000, 0})->Args({40000, 0})->Unit(benchmark::kMillisecond);

void freeSubjects()
{
    subjects.clear();
}

}  // namespace
}  // namespace modelyard

int main(int argc, char** argv)
{
    return modelyard::runOffscreenBenchmarks(argc, argv, modelyard::freeSubjects);
}
