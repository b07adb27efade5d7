// Replace all and its undo in the editor on texts of 10 MB and 100 MB (C++ lines
// in which "word" stands about four times in ten lines), "word" replaced by
// "other" as a plain text and as a regular expression; each repaints the window
// once. Beside them, when perl is installed, `perl -pi -e 's/word/other/g'` on a
// copy of the same text in a file, timed as a whole process. The counters are
// medians of the runs in milliseconds, and ours over perl's.
#include "EditorBenchSupport.h"
#include "editor/SearchState.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <unistd.h>
#include <vector>

namespace modelyard {
namespace {

// About the given megabytes of generated source, "count" written "word".
std::string wordSource(int megabytes)
{
    // The generated lines are 34 bytes long on average.
    const std::string source = generatedSource(megabytes * 1000000 / 34);
    std::string text;
    std::size_t copied = 0;
    for (std::size_t at = source.find("count"); at != std::string::npos; at = source.find("count", copied)) {
        text.append(source, copied, at - copied).append("word");
        copied = at + 5;
    }
    return text.append(source, copied);
}

void replaceAllThenUndo(benchmark::State& state)
{
    const std::string text = wordSource(int(state.range(0)));
    const std::uint32_t options =
        SearchOption::fromStart | (state.range(1) ? SearchOption::regularExpression : std::uint32_t(0));
    BenchWindow window;
    EditorView& view = *window.view();
    view.setText(text);
    char fileName[] = "/tmp/editorreplacebench-XXXXXX.cpp";
    int descriptor = mkstemps(fileName, 4);
    if (descriptor < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    close(descriptor);
    std::vector<double> replacing, undoing, perl;
    std::int32_t matches = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        matches = view.searchState().replaceAll(view, KitString("word"), KitString("other"), options);
        window.update();
        replacing.push_back(secondsSince(start) * 1e3);
        start = Clock::now();
        view.undo();
        window.update();
        undoing.push_back(secondsSince(start) * 1e3);
        state.SetIterationTime((replacing.back() + undoing.back()) / 1e3);
        // The peer gets a fresh copy of the text each time, written untimed.
        state.PauseTiming();
        std::ofstream(fileName, std::ios::binary | std::ios::trunc) << text;
        if (std::optional<double> ran = runPeer({"perl", "-pi", "-e", "s/word/other/g", fileName}))
            perl.push_back(*ran * 1e3);
        state.ResumeTiming();
    }
    std::remove(fileName);
    if (view.canUndo() || view.text() != text)
        state.SkipWithError("the text did not come back");
    state.counters["file_MB"] = double(text.size()) / 1e6;
    state.counters["matches"] = matches;
    state.counters["replace_ms"] = median(replacing);
    state.counters["undo_ms"] = median(undoing);
    if (perl.size() == replacing.size()) {
        state.counters["perl_ms"] = median(perl);
        state.counters["replace/perl"] = median(replacing) / median(perl);
        state.counters["undo/perl"] = median(undoing) / median(perl);
    } else {
        state.SetLabel("perl is not installed");
    }
}
BENCHMARK(replaceAllThenUndo)
    ->ArgNames({"MB", "regex"})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace
}  // namespace modelyard

int main(int argc, char** argv)
{
    return modelyard::runOffscreenBenchmarks(argc, argv);
}
