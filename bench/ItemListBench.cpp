// The item list with many rows: filling it, the first End key after filling (it
// lays out every row), scrolling to its end with the End key again, and painting
// the page in view there. Painting a page must cost the same whatever the number
// of rows; "last shown" says that the page painted is the one at the end.
#include "OffscreenApplication.h"
#include "kit/KitImageDevice.h"
#include "kit/KitInput.h"
#include "kit/KitTopWindow.h"
#include "ui/ItemListControl.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// A shown window with a list of 400 by 300 pixels.
struct ListWindow {
    ListWindow()
    {
        window.setSize(Size16(440, 340));
        list.setPosSize(Point16(0, 0), Size16(400, 300));
        window.show();
        list.show();
    }

    void fill(std::int64_t rows)
    {
        texts.reserve(static_cast<std::size_t>(rows));
        for (std::int64_t i = 0; i < rows; ++i) {
            texts.push_back(KitString(("Row " + std::to_string(i)).c_str()));
            list.insertRow(&texts.back(), texts.back());
        }
    }

    void pressEnd() { list.onKeyInput(KeyInput('\0', KitKeyCode(KeyCodeScheme::end, 0))); }

    // The part in view, in list coordinates.
    Rect16 page() const { return list.pixelToLogic(Rect16(0, 0, 399, 299)); }

    KitTopWindow window{nullptr, std::uint32_t(0)};
    ItemListControl list{&window, std::uint32_t(0)};
    std::vector<KitString> texts;
};

void fillRows(benchmark::State& state)
{
    for (auto _ : state) {
        ListWindow shown;
        shown.fill(state.range(0));
        benchmark::DoNotOptimize(shown.list.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(fillRows)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void firstEndKeyAfterFilling(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<ListWindow>();
        shown->fill(state.range(0));
        state.ResumeTiming();
        shown->pressEnd();
        state.PauseTiming();
        shown.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(firstEndKeyAfterFilling)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void scrollToTheEnd(benchmark::State& state)
{
    ListWindow shown;
    shown.fill(state.range(0));
    for (auto _ : state) {
        shown.list.onKeyInput(KeyInput('\0', KitKeyCode(KeyCodeScheme::home, 0)));
        shown.pressEnd();
    }
    state.counters["rows"] = shown.list.rowCount();
}
BENCHMARK(scrollToTheEnd)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void paintThePageAtTheEnd(benchmark::State& state)
{
    ListWindow shown;
    shown.fill(state.range(0));
    shown.pressEnd();
    KitImageDevice device(Size16(400, 300));
    Rect16 page = shown.page();
    for (auto _ : state)
        shown.list.paint(device, page);
    state.counters["rows"] = shown.list.rowCount();
    state.counters["last shown"] = shown.list.rowAtPoint(shown.list.pixelToLogic(Point16(5, 299))) ==
                                   shown.list.rowCount() - 1;
}
BENCHMARK(paintThePageAtTheEnd)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace modelyard

int main(int argc, char** argv)
{
    return modelyard::runOffscreenBenchmarks(argc, argv);
}
