// The entity view through its window as the user sees it, in a 1200 x 900 window:
// the visible area repainted at 100, 500, 1,000 and 2,000 entities with nothing
// changed; 500 entities zoomed out until all of them are on the screen and repainted;
// one box dragged by the mouse (press, move, release) and the repaint that follows,
// at 500 and 2,000 entities; and a page down and back up. Goals: the whole view of 500
// boxes and a box drag with its repaint at 2,000 entities each under 16 ms in every
// run. Each figure is the median (and the slowest) of five runs. The counters count
// the boxes of the diagram, those that lie in the visible area and so are painted,
// and the rebuilds of the diagram per timed step. No installed tool shows our entity
// diagrams, so no peer figure is printed.
#include "OffscreenApplication.h"
#include "diagram/DiagramNode.h"
#include "diagram/EntityDiagram.h"
#include "document/ProjectDocument.h"
#include "kit/KitInput.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"
#include "views/EntityDiagramView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

constexpr int columnSpacing = 160;
constexpr int rowSpacing = 110;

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
        modelClass->placements().append(
            new ViewPlacement(nullptr, 40 + int(i % columns) * columnSpacing, 40 + int(i / columns) * rowSpacing));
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
        paint();
    }
    void paint()
    {
        view->diagramCanvas().invalidate();
        view->diagramCanvas().update();
    }
    std::int64_t boxes()
    {
        std::int64_t count = 0;
        for (ItemListIter it(view->diagram().nodes()); it.valid();)
            count += static_cast<GraphNode*>(it.advance())->kind() == GraphItemKind::box;
        return count;
    }
    // The boxes that a paint of the visible area draws.
    std::int64_t visibleBoxes()
    {
        const Rect16 visible = view->visibleDiagramRect();
        std::int64_t count = 0;
        for (ItemListIter it(view->diagram().nodes()); it.valid();) {
            auto* node = static_cast<GraphNode*>(it.advance());
            count += node->kind() == GraphItemKind::box && node->bounds().intersects(visible);
        }
        return count;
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

void countBoxes(benchmark::State& state, Subject& s, std::int64_t rebuildsBefore)
{
    state.counters["boxes"] = double(s.boxes());
    state.counters["visibleBoxes"] = double(s.visibleBoxes());
    state.counters["rebuildsPerStep"] =
        benchmark::Counter(double(s.view->diagram().rebuildCount() - rebuildsBefore) / double(state.iterations()));
}

double slowest(const std::vector<double>& runs)
{
    return *std::max_element(runs.begin(), runs.end());
}

// Five runs each; the median and the slowest of them are reported.
void fiveRuns(benchmark::internal::Benchmark* bench)
{
    bench->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("max", slowest)->Unit(benchmark::kMillisecond);
}

// The visible area painted again with nothing changed.
void BM_PaintEntityView(benchmark::State& state)
{
    Subject& s = subject(state.range(0));
    const std::int64_t before = s.view->diagram().rebuildCount();
    for (auto _ : state)
        s.paint();
    countBoxes(state, s, before);
}
BENCHMARK(BM_PaintEntityView)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Apply(fiveRuns);

// Zoomed out so far that every box of the diagram is on the screen.
void BM_PaintWholeEntityView(benchmark::State& state)
{
    Subject& s = subject(state.range(0));
    s.view->setZoom(std::int16_t(state.range(1)));
    s.paint();
    const std::int64_t before = s.view->diagram().rebuildCount();
    for (auto _ : state)
        s.paint();
    countBoxes(state, s, before);
    s.view->setZoom(100);
    s.paint();
}
BENCHMARK(BM_PaintWholeEntityView)->Args({500, 20})->Apply(fiveRuns);

// A box of the visible area moved by the mouse a quarter of a column
// to the right (into the free space before its neighbour) and back in the next step,
// each followed by the repaint that shows it.
void BM_DragEntityBox(benchmark::State& state)
{
    Subject& s = subject(state.range(0));
    EntityDiagramView& view = *s.view;
    DiagramCanvas& canvas = view.diagramCanvas();
    // The class in the third column of the third row; the repetition before may have
    // left it a step to the right.
    const int columns = int(std::ceil(std::sqrt(double(state.range(0)))));
    auto* moved = static_cast<ModelClass*>(s.document->classes().at(2 * columns + 3));
    DiagramNode* box = view.diagram().boxOfObject(moved);
    if (!box || !box->bounds().intersects(view.visibleDiagramRect())) {
        state.SkipWithError("no box in the view to drag");
        return;
    }
    const std::uint16_t button = MouseInput::rightButton;
    const std::uint16_t ctrl = KeyCodeScheme::ctrl;
    int step = columnSpacing / 4;
    const std::int64_t before = view.diagram().rebuildCount();
    for (auto _ : state) {
        box = view.diagram().boxOfObject(moved);
        const Point16 from(std::int16_t(box->centreX()), std::int16_t(box->centreY()));
        const Point16 to(std::int16_t(from.getX() + step), from.getY());
        const Point16 middle(std::int16_t(from.getX() + step / 2), from.getY());
        canvas.onMouseDown(MouseInput(view.canvasDevice().logicToPixel(from), button, ctrl));
        canvas.onMouseMove(MouseInput(view.canvasDevice().logicToPixel(middle), button, ctrl));
        canvas.onMouseMove(MouseInput(view.canvasDevice().logicToPixel(to), button, ctrl));
        canvas.onMouseUp(MouseInput(view.canvasDevice().logicToPixel(to), button, ctrl));
        canvas.update();
        step = -step;
    }
    countBoxes(state, s, before);
}
BENCHMARK(BM_DragEntityBox)->Arg(500)->Arg(2000)->Apply(fiveRuns);

// One page down and one back up: each moves the pixels and paints what they uncover.
void BM_ScrollEntityViewByAPage(benchmark::State& state)
{
    Subject& s = subject(state.range(0));
    KitScrollBar& bar = s.view->verticalBar();
    const std::int64_t before = s.view->diagram().rebuildCount();
    for (auto _ : state) {
        bar.userMove(KitScrollBar::Move::pageDown);
        s.view->diagramCanvas().update();
        bar.userMove(KitScrollBar::Move::pageUp);
        s.view->diagramCanvas().update();
    }
    state.SetItemsProcessed(state.iterations() * 2);
    countBoxes(state, s, before);
}
BENCHMARK(BM_ScrollEntityViewByAPage)->Arg(100)->Arg(500)->Arg(1000)->Apply(fiveRuns);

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
