// Entity diagrams of 50, 200 and 500 entities with as many relations between grid
// neighbours: rebuilt and routed from the model, and every box and connector painted
// to an image (most of them fall outside it and are clipped by the device). Goals: 200
// relations routed in under 50 ms, a paint of 500 boxes with their connectors in
// under 16 ms, a cost that grows no faster than n log n. Each figure is the median of
// five runs; the counters count the boxes, the relations and the connector segments
// of the diagram. No installed tool routes entity diagrams from our model, so no peer
// figure is shown.
#include "OffscreenApplication.h"
#include "diagram/DiagramView.h"
#include "diagram/EntityDiagram.h"
#include "document/ProjectDocument.h"
#include "kit/KitImageDevice.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace modelyard {
namespace {

// n entities on a square grid, n relations between neighbours along the rows and
// down the columns, every third one implemented by a member.
std::unique_ptr<ProjectDocument> gridOf(std::int64_t n)
{
    auto document = std::make_unique<ProjectDocument>();
    const int columns = int(std::ceil(std::sqrt(double(n))));
    std::vector<ModelClass*> made;
    for (std::int64_t i = 0; i < n; ++i) {
        auto* modelClass = new ModelClass(document.get());
        document->addItem(modelClass);
        const std::string name = std::string("Entity").append(std::to_string(i));
        modelClass->setName(name.c_str());
        modelClass->placements().append(new ViewPlacement(nullptr, 40 + int(i % columns) * 260, 80 + int(i / columns) * 200));
        made.push_back(modelClass);
    }
    std::int64_t relations = 0;
    for (std::int64_t i = 0; i < n && relations < n; ++i) {
        const RelationKind kind = i % 3 == 0 ? RelationKind::inheritance : RelationKind::classMember;
        if ((i + 1) % columns != 0 && i + 1 < n) {
            document->appendRelation(new Relation(made[std::size_t(i)], made[std::size_t(i + 1)], kind, nullptr));
            ++relations;
        }
        if (i + columns < n && relations < n) {
            document->appendRelation(new Relation(made[std::size_t(i + columns)], made[std::size_t(i)], kind, nullptr));
            ++relations;
        }
    }
    return document;
}

struct Subject {
    std::unique_ptr<ProjectDocument> document;
    DiagramView view;
    std::unique_ptr<EntityDiagram> diagram;
    KitImageDevice device{Size16(1600, 1200)};

    explicit Subject(std::int64_t n) : document(gridOf(n))
    {
        view.setDocument(document.get());
        view.setNameFont(KitFont(KitString(""), Size16(7, 12)));
        diagram = std::make_unique<EntityDiagram>(&view);
        diagram->setCellSize(120, 50);
        diagram->rebuild();
    }
};

// Emptied by main before the window library goes.
std::map<std::int64_t, std::unique_ptr<Subject>> subjects;

Subject& subject(std::int64_t n)
{
    std::unique_ptr<Subject>& entry = subjects[n];
    if (!entry)
        entry = std::make_unique<Subject>(n);
    return *entry;
}

void countItems(benchmark::State& state, Subject& s)
{
    EntityDiagram& diagram = *s.diagram;
    std::int64_t boxes = 0;
    for (ItemListIter it(diagram.nodes()); it.valid();)
        boxes += static_cast<GraphNode*>(it.advance())->kind() == GraphItemKind::box;
    state.counters["boxes"] = double(boxes);
    state.counters["relations"] = double(s.document->relations().count());
    state.counters["segments"] = double(diagram.edges().count());
    state.SetComplexityN(state.range(0));
}

// 50, 200 and 500 entities, five runs each, the median reported with the fit.
void sizesInFiveRuns(benchmark::internal::Benchmark* bench)
{
    bench->Arg(50)->Arg(200)->Arg(500)->Repetitions(5)->ReportAggregatesOnly(true);
    bench->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);
}

// From the model: boxes, connectors, sides, routes and labels.
void BM_RouteEntityDiagram(benchmark::State& state)
{
    Subject& s = subject(state.range(0));
    for (auto _ : state) {
        s.diagram->rebuild();
        benchmark::DoNotOptimize(s.diagram->edges().count());
    }
    countItems(state, s);
}
BENCHMARK(BM_RouteEntityDiagram)->Apply(sizesInFiveRuns);

// Every box and connector, with the whole extent as the area to paint.
void BM_PaintEntityDiagram(benchmark::State& state)
{
    Subject& s = subject(state.range(0));
    const Rect16 all = s.diagram->extentRef();
    for (auto _ : state)
        s.diagram->draw(s.device, false, all);
    countItems(state, s);
}
BENCHMARK(BM_PaintEntityDiagram)->Apply(sizesInFiveRuns);

// The diagrams go while the window library still stands.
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
