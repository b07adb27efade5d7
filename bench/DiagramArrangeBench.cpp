// The whole class graph of random inheritance forests of 100, 500 and 2,000 classes,
// beside Graphviz's dot on the same graph. Ours: the graph built from the model, its
// boxes measured, arranged, and every part of it drawn (the whole extent, tile by
// tile, into a 2048 x 2048 image). The peer: one whole `dot -Tsvg` process on the same
// graph written as DOT with the same box sizes (start, parse, layout, drawing into an
// SVG file). Each iteration is one paired run, ours then dot's; the counters are the
// medians and the median of the pairs' ratios. Without dot only our figure is shown,
// and the label says so. BM_ArrangeClassGraph times the arrangement alone, with no
// peer: no tool lays out without also starting, reading and writing.
#include "OffscreenApplication.h"
#include "PeerRuns.h"
#include "diagram/DiagramArranger.h"
#include "diagram/DiagramView.h"
#include "diagram/GraphRenderer.h"
#include "document/ProjectDocument.h"
#include "kit/KitImageDevice.h"
#include "model/ModelClass.h"
#include "platform/TemporaryFile.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace modelyard {
namespace {

// n classes; each after the first few derives from a class made before it, so the
// classes form a forest of a few trees.
std::unique_ptr<ProjectDocument> forestOf(std::int64_t n)
{
    auto document = std::make_unique<ProjectDocument>();
    std::mt19937 generator{std::uint32_t(n)};
    std::vector<ModelClass*> made;
    for (std::int64_t i = 0; i < n; ++i) {
        auto* modelClass = new ModelClass(document.get());
        document->addItem(modelClass);
        const std::string name = std::string("C").append(std::to_string(i));
        modelClass->setName(name.c_str());
        if (i >= 5)
            document->addBaseLink(made[generator() % made.size()], modelClass, 0, 1, "", 0);
        made.push_back(modelClass);
    }
    return document;
}

constexpr std::int16_t tileSide = 2048;

struct Subject {
    std::unique_ptr<ProjectDocument> document;
    DiagramView view;
    KitImageDevice device{Size16(tileSide, tileSide)};

    explicit Subject(std::int64_t n) : document(forestOf(n))
    {
        view.setDocument(document.get());
        view.setNameFont(KitFont(KitString(""), Size16(7, 12)));
        document->relayoutGraph(view, device);
    }

    // Every tile of the arranged extent drawn; the count of tiles.
    int drawWhole()
    {
        DiagramArranger& graph = *view.graph();
        const DiagramRect& all = graph.arrangedArea();
        int tiles = 0;
        for (std::int32_t y = all.top; y <= all.bottom; y += tileSide) {
            for (std::int32_t x = all.left; x <= all.right; x += tileSide) {
                const GraphPlacement placement{{x, y}, {x, y, x + tileSide - 1, y + tileSide - 1}};
                document->drawGraph(device, graph, placement, &view);
                ++tiles;
            }
        }
        return tiles;
    }
};

std::map<std::int64_t, std::unique_ptr<Subject>> made;

Subject& subject(std::int64_t n)
{
    std::unique_ptr<Subject>& entry = made[n];
    if (!entry)
        entry = std::make_unique<Subject>(n);
    return *entry;
}

// The arranged graph as DOT, each box of its own size in points (our units).
void writeDot(DiagramArranger& graph, const std::string& path)
{
    std::ofstream out(path);
    out << "digraph classes {\n rankdir=LR;\n node [shape=box, fontsize=9];\n";
    std::map<const GraphNode*, int> numbers;
    for (ItemListIter it(graph.nodes()); it.valid();) {
        auto* node = static_cast<GraphNode*>(it.advance());
        const int number = int(numbers.size());
        numbers[node] = number;
        out << " n" << number << " [label=\"C" << number << "\", width=" << node->width() / 72.0
            << ", height=" << node->height() / 72.0 << ", fixedsize=true];\n";
    }
    for (ItemListIter it(graph.edges()); it.valid();) {
        auto* edge = static_cast<GraphEdge*>(it.advance());
        out << " n" << numbers[edge->from()] << " -> n" << numbers[edge->to()] << ";\n";
    }
    out << "}\n";
}

void BM_WholeClassGraph(benchmark::State& state)
{
    Subject& s = subject(state.range(0));
    // Run by its name: dot is a link, and takes its layout from the name it is run by.
    const bool hasDot = !onSearchPath("dot").empty();
    auto dotFile = TemporaryFile::create("arrange-bench-dot");
    auto svgFile = TemporaryFile::create("arrange-bench-svg");
    if (!dotFile || !svgFile) {
        state.SkipWithError("no temporary file");
        return;
    }
    writeDot(*s.view.graph(), dotFile->path());
    PairedRuns runs;
    int tiles = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        s.document->relayoutGraph(s.view, s.device);
        tiles = s.drawWhole();
        const double ours = secondsSince(start);
        std::optional<double> peer;
        if (hasDot) {
            state.PauseTiming();
            peer = runPeer({"dot", "-Tsvg", "-o", svgFile->path(), dotFile->path()});
            state.ResumeTiming();
        }
        runs.add(ours, peer);
    }
    runs.report(state, "dot");
    state.counters["classes"] = double(state.range(0));
    state.counters["tiles_drawn"] = tiles;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WholeClassGraph)->Arg(100)->Arg(500)->Arg(2000)->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_ArrangeClassGraph(benchmark::State& state)
{
    DiagramArranger& graph = *subject(state.range(0)).view.graph();
    for (auto _ : state) {
        graph.arrange();
        benchmark::DoNotOptimize(graph.arrangedArea());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ArrangeClassGraph)->Arg(100)->Arg(500)->Arg(2000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity(
    benchmark::oNLogN);

// The graphs go while the window library still stands.
void freeSubjects()
{
    made.clear();
}

}  // namespace
}  // namespace modelyard

int main(int argc, char** argv)
{
    return modelyard::runOffscreenBenchmarks(argc, argv, modelyard::freeSubjects);
}
