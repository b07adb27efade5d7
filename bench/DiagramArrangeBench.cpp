// The class graph of random inheritance forests of 100, 500 and 2,000 classes: built
// from the document, arranged, and drawn to an image. The goal: 2,000 classes
// arranged in under 0.1 s, at least ten times faster than Graphviz's dot on the same
// graph, with a cost that grows no faster than n log n. When /usr/bin/dot is there,
// its time for `dot -Tplain` on the graph written as DOT is shown beside ours.
#include "OffscreenApplication.h"
#include "diagram/DiagramArranger.h"
#include "diagram/DiagramView.h"
#include "document/ProjectDocument.h"
#include "kit/KitImageDevice.h"
#include "model/ModelClass.h"
#include "platform/ChildProcess.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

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

struct Subject {
    std::unique_ptr<ProjectDocument> document = std::make_unique<ProjectDocument>();
    DiagramView view;
    KitImageDevice device{Size16(1600, 1200)};

    explicit Subject(std::int64_t n) : document(forestOf(n))
    {
        view.setDocument(document.get());
        view.setNameFont(KitFont(KitString(""), Size16(7, 12)));
        document->relayoutGraph(view, device);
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

// Seconds of one `dot -Tplain` run on the arranged graph written as DOT, or below 0
// without dot.
double dotSeconds(DiagramArranger& graph)
{
    const char* dot = "/usr/bin/dot";
    if (access(dot, X_OK) != 0)
        return -1;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("modelyard-bench-" + std::to_string(getpid()) + ".dot");
    {
        std::ofstream out(file);
        out << "digraph classes {\n rankdir=LR;\n node [shape=box];\n";
        std::map<const GraphNode*, int> numbers;
        for (ItemListIter it(graph.nodes()); it.valid();) {
            auto* node = static_cast<GraphNode*>(it.advance());
            const int number = int(numbers.size());
            numbers[node] = number;
            out << " n" << number << " [width=" << node->width() / 72.0 << ", height=" << node->height() / 72.0
                << ", fixedsize=true];\n";
        }
        for (ItemListIter it(graph.edges()); it.valid();) {
            auto* edge = static_cast<GraphEdge*>(it.advance());
            out << " n" << numbers[edge->from()] << " -> n" << numbers[edge->to()] << ";\n";
        }
        out << "}\n";
    }
    const auto start = std::chrono::steady_clock::now();
    ChildProcess child;
    double seconds = -1;
    if (child.start({dot, "-Tplain", "-o", "/dev/null", file.string()})) {
        std::string output;
        while (child.isRunning()) {
            child.waitForOutput(50);
            child.readAvailable(output);
        }
        if (child.exitCode() == 0)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::filesystem::remove(file);
    return seconds;
}

void BM_ArrangeClassGraph(benchmark::State& state)
{
    Subject& s = subject(state.range(0));
    DiagramArranger& graph = *s.view.graph();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        graph.arrange();
        benchmark::DoNotOptimize(graph.bounds());
    }
    const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.SetComplexityN(state.range(0));
    static std::map<std::int64_t, double> dotTimes;
    if (!dotTimes.count(state.range(0)))
        dotTimes[state.range(0)] = dotSeconds(graph);
    const double dot = dotTimes[state.range(0)];
    if (dot > 0) {
        state.counters["dot_s"] = dot;
        // How many times longer dot takes than our arrangement.
        state.counters["dot_ratio"] = ours > 0 ? dot / ours : 0;
    }
}
BENCHMARK(BM_ArrangeClassGraph)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity(
    benchmark::oNLogN);

// Built from the model, sized and arranged: what a view does when it is rebuilt.
void BM_RelayoutClassGraph(benchmark::State& state)
{
    Subject& s = subject(state.range(0));
    for (auto _ : state)
        s.document->relayoutGraph(s.view, s.device);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RelayoutClassGraph)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity(
    benchmark::oNLogN);

void BM_DrawClassGraph(benchmark::State& state)
{
    Subject& s = subject(state.range(0));
    DiagramArranger& graph = *s.view.graph();
    const Rect16 visible(0, 0, 1599, 1199);
    for (auto _ : state)
        s.document->drawGraph(s.device, graph, visible, &s.view);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DrawClassGraph)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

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
