// The outline list with 100,000 rows: filling it, expanding it whole, and
// painting one page, which must cost the same however many rows there are.
// No peer tool draws this list, so there is no figure to print beside ours.
#include "OffscreenApplication.h"
#include "kit/KitRecordingDevice.h"
#include "kit/KitTopWindow.h"
#include "ui/OutlineList.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// A shown list in a window of its own, filled with a root and groups of 99
// rows each (rows in all, root included).
struct FilledList {
    explicit FilledList(int rows) : host(nullptr, 0), list(&host, 0)
    {
        host.setPosSize(Point16(0, 0), Size16(320, 420));
        list.setPosSize(Point16(0, 0), Size16(300, 400));
        host.show();
        list.show();
        fill(rows);
    }

    void fill(int rows)
    {
        list.addLastChild(nullptr, nullptr, KitString("model"));
        OutlineItem* root = list.itemAt(0);
        list.setExpanded(root, true);
        for (int made = 1; made < rows;) {
            list.addLastChild(root, nullptr, KitString(("group " + std::to_string(made)).c_str()));
            OutlineItem* group = list.itemAt(list.rowCount() - 1);
            groups.push_back(group);
            ++made;
            for (int child = 0; child < 99 && made < rows; ++child, ++made)
                list.addLastChild(group, nullptr, KitString(("member " + std::to_string(child)).c_str()));
        }
    }

    void expandAll(bool expanded)
    {
        for (OutlineItem* group : groups)
            list.setExpanded(group, expanded);
    }

    KitTopWindow host;
    OutlineList list;
    std::vector<OutlineItem*> groups;
};

constexpr int manyRows = 100000;

void perRow(benchmark::State& state, int rows)
{
    state.counters["per row"] =
        benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void insertRows(benchmark::State& state)
{
    for (auto _ : state) {
        FilledList filled(manyRows);
        benchmark::DoNotOptimize(filled.list.rowCount());
        state.PauseTiming();
        filled.list.clear(false);
        state.ResumeTiming();
    }
    perRow(state, manyRows);
}
BENCHMARK(insertRows)->Unit(benchmark::kMillisecond);

void expandWhole(benchmark::State& state)
{
    FilledList filled(manyRows);
    KitRecordingDevice device(Size16(300, 400));
    for (auto _ : state) {
        filled.expandAll(true);
        // The layout that counts the rows now shown runs with the next paint.
        filled.list.paint(device, Rect16(0, 0, 299, 399));
        state.PauseTiming();
        filled.expandAll(false);
        device.clear();
        state.ResumeTiming();
    }
    perRow(state, manyRows);
}
BENCHMARK(expandWhole)->Unit(benchmark::kMillisecond);

void paintOnePage(benchmark::State& state)
{
    FilledList filled(static_cast<int>(state.range(0)));
    filled.expandAll(true);
    KitRecordingDevice device(Size16(300, 400));
    filled.list.paint(device, Rect16(0, 0, 299, 399));
    for (auto _ : state) {
        device.clear();
        filled.list.paint(device, Rect16(0, 0, 299, 399));
    }
    state.counters["rows in view"] = static_cast<double>(filled.list.rowsInView());
}
BENCHMARK(paintOnePage)->Arg(1000)->Arg(10000)->Arg(manyRows)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace modelyard

int main(int argc, char** argv)
{
    return modelyard::runOffscreenBenchmarks(argc, argv);
}
