// The entity view painted at 100, 500 and 1,000 entities, and scrolled by one page,
// through its window as the user sees it: the visible area laid out once, then every
// paint of the whole visible area, and one page down and back; and the 500 entities
// zoomed out until all of them are on the screen. Goal: a repaint of 500 boxes with
// their connectors under 16 ms. No installed tool shows our entity diagrams, so no
// peer figure is printed.
#include "OffscreenApplication.h"
#include "diagram/EntityDiagram.h"
#include "document/ProjectDocument.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"
#include "views/EntityDiagramView.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// n entities on a square grid and a relation to the right-hand neighbour of each.
std::unique_ptr<ProjectDocument> gridOf(std::int64_t n)
{
    auto document = std::make_unique<ProjectDocument>();
    const int columns = int(std::ceil(std::sqrt(double(n))));
    std::vector<ModelClass*> made;
    for (std::int64_t i = 0; i < n; ++i) {
        auto* modelClass = new ModelClass(document.get());
        document->addItem(modelClass);
        modelClass->setName(std::string("Entity").append(std::to_string(i)).c_str());
        modelClass->placements().append(new ViewPlacement(nullptr, 40 + int(i % columns) * 160, 40 + int(i / columns) * 110));
        made.push_back(modelClass);
    }
    for (std::int64_t i = 0; i + 1 < n; ++i)
        if ((i + 1) % columns != 0)
            document->appendRelation(new Relation(made[std::size_t(i)], made[std::size_t(i + 1)],
                                                  RelationKind::classMember, nullptr));
    return document;
}

struct Subject {
    std::unique_ptr<ProjectDocument> document;
    EntityDiagramView* view;

    explicit Subject(std::int64_t n) : document(gridOf(n)), view(new EntityDiagramView(*document, nullptr))
    {
        view->setSize(Size16(1200, 900));
        view->show();
        view->diagramCanvas().invalidate();
        view->diagramCanvas().update();
    }
};

// Emptied by main before the window library goes; each document deletes its view.
std::map<std::int64_t, std::unique_ptr<Subject>> subjects;

Subject& subject(std::int64_t n)
{
    std::unique_ptr<Subject>& entry = subjects[n];
    if (!entry)
        entry = std::make_unique<Subject>(n);
    return *entry;
}

void BM_PaintEntityView(benchmark::State& state)
{
    Subject& s = subject(state.range(0));
    DiagramCanvas& canvas = s.view->diagramCanvas();
    for (auto _ : state) {
        canvas.invalidate();
        canvas.update();
    }
    state.counters["boxes"] = double(s.view->diagram().nodes().count());
}
BENCHMARK(BM_PaintEntityView)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// Zoomed out so far that every box of the diagram is on the screen.
void BM_PaintWholeEntityView(benchmark::State& state)
{
    Subject& s = subject(state.range(0));
    DiagramCanvas& canvas = s.view->diagramCanvas();
    s.view->setZoom(std::int16_t(state.range(1)));
    for (auto _ : state) {
        canvas.invalidate();
        canvas.update();
    }
    state.counters["visibleWidth"] = s.view->visibleDiagramRect().getWidth();
    state.counters["extentWidth"] = s.view->extent().getWidth();
    s.view->setZoom(100);
}
BENCHMARK(BM_PaintWholeEntityView)->Args({500, 20})->Unit(benchmark::kMillisecond);

// One page down and one back up: each moves the pixels and paints what they uncover.
void BM_ScrollEntityViewByAPage(benchmark::State& state)
{
    Subject& s = subject(state.range(0));
    KitScrollBar& bar = s.view->verticalBar();
    for (auto _ : state) {
        bar.userMove(KitScrollBar::Move::pageDown);
        s.view->diagramCanvas().update();
        bar.userMove(KitScrollBar::Move::pageUp);
        s.view->diagramCanvas().update();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ScrollEntityViewByAPage)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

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
