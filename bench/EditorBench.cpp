// The editor on generated C++ files of 1, 10 and 100 MB (10^6 bytes): a file
// opened in a view with its first paint, the word of the file's last line found
// from its start and shown, the file saved, and the jump to the last line and
// back; each beside vim (ex mode: `vim -es`), grep and perl on the same file where
// they are installed, a missing peer named in the run's label. Ours and the peers'
// runs alternate and the figures are their medians in MB/s of the file. vim's
// find and save are its run with the command less its run without it (its load).
// The heap in use after a load is given against the file's size.
#include "EditorBenchSupport.h"
#include "editor/KeyBinding.h"
#include "editor/SearchState.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace modelyard {
namespace {

constexpr int pairedRuns = 5;

// A peer's job on the file: its arguments, the file its output goes to, and
// whether vim's bare load is taken off.
struct Peer {
    Peer(const char* n, std::vector<std::string> a, std::string o = "/dev/null", bool less = false)
        : name(n), arguments(std::move(a)), output(std::move(o)), lessTheLoad(less)
    {
    }

    const char* name;
    std::vector<std::string> arguments;
    std::string output;
    bool lessTheLoad;
    std::vector<double> seconds;
    bool failed = false;

    void run(const BenchFile& file)
    {
        std::optional<double> time = runPeer(arguments, output.c_str());
        if (time && lessTheLoad) {
            std::optional<double> load = runPeer(vimArguments(file, {}));
            time = load ? std::optional<double>(std::max(0.0, *time - *load)) : std::nullopt;
        }
        if (time)
            seconds.push_back(*time);
        else
            failed = true;
    }
};

void report(benchmark::State& state, std::int64_t bytes, const std::vector<double>& ours, std::vector<Peer>& peers)
{
    const double megabytes = double(bytes) / 1e6;
    const double ourSpeed = megabytes / median(ours);
    state.counters["file_MB"] = megabytes;
    state.counters["MB/s"] = ourSpeed;
    state.counters["median_ms"] = median(ours) * 1e3;
    std::string missing;
    for (Peer& peer : peers) {
        if (peer.failed || peer.seconds.empty()) {
            missing += std::string(missing.empty() ? "" : ", ") + peer.name;
            continue;
        }
        const double speed = megabytes / median(peer.seconds);
        state.counters[std::string(peer.name) + "_MB/s"] = speed;
        state.counters["ours/" + std::string(peer.name)] = ourSpeed / speed;
    }
    if (!missing.empty())
        state.SetLabel("without " + missing + " (not installed or failed)");
    state.SetBytesProcessed(bytes * state.iterations());
}

// Opening the file in a new view and painting it once; the heap it holds after.
void loadWithFirstPaint(benchmark::State& state)
{
    const BenchFile& file = BenchFile::ofMegabytes(state.range(0));
    std::vector<Peer> peers{{"vim", vimArguments(file, {})},
                            {"grep", {"grep", "-c", lastLineWord, file.path}},
                            {"perl", {"perl", "-ne", "", file.path}}};
    std::vector<double> ours;
    double heap = 0;
    for (auto _ : state) {
        const double before = heapInUse();
        const auto start = std::chrono::steady_clock::now();
        auto window = std::make_unique<BenchWindow>(file.path);
        window->update();
        ours.push_back(secondsSince(start));
        state.SetIterationTime(ours.back());
        heap = heapInUse() - before;
        bool loaded = !window->viewFailed() && window->view()->lineCount() > 1;
        window.reset();
        malloc_trim(0);
        if (!loaded) {
            state.SkipWithError("the file did not load");
            return;
        }
        for (Peer& peer : peers)
            peer.run(file);
    }
    state.counters["heap/file"] = heap / double(file.size);
    report(state, file.size, ours, peers);
}
BENCHMARK(loadWithFirstPaint)->Arg(1)->Arg(10)->Arg(100)->Iterations(pairedRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

// The word of the last line found from the text's start, selected and shown.
void findTheLastLine(benchmark::State& state)
{
    const BenchFile& file = BenchFile::ofMegabytes(state.range(0));
    std::vector<Peer> peers{{"vim", vimArguments(file, {std::string("/") + lastLineWord}), "/dev/null", true},
                            {"grep", {"grep", "-c", lastLineWord, file.path}},
                            {"perl", {"perl", "-ne", std::string("print if /") + lastLineWord + "/", file.path}}};
    BenchWindow window(file.path);
    EditorView& view = *window.view();
    window.update();
    std::vector<double> ours;
    for (auto _ : state) {
        view.goToPosition(false, TextPosition(0, 0));
        window.update();
        const auto start = std::chrono::steady_clock::now();
        bool found = view.searchState().search(view, KitString(lastLineWord), 0);
        window.update();
        ours.push_back(secondsSince(start));
        state.SetIterationTime(ours.back());
        if (!found || view.cursorObject().line() != view.lineCount() - 2) {
            state.SkipWithError("the last line was not found");
            return;
        }
        for (Peer& peer : peers)
            peer.run(file);
    }
    report(state, file.size, ours, peers);
}
BENCHMARK(findTheLastLine)->Arg(1)->Arg(10)->Arg(100)->Iterations(pairedRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

// The view's save of its file, which goes through a file beside it.
void saveTheFile(benchmark::State& state)
{
    const BenchFile& file = BenchFile::ofMegabytes(state.range(0));
    const std::string copy = file.path + ".copy";
    std::vector<Peer> peers{{"vim", vimArguments(file, {"w! " + copy}), "/dev/null", true},
                            {"grep", {"grep", "", file.path}, copy},
                            {"perl", {"perl", "-pe", "", file.path}, copy}};
    BenchWindow window(file.path);
    EditorView& view = *window.view();
    window.update();
    std::vector<double> ours;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bool saved = view.save();
        ours.push_back(secondsSince(start));
        state.SetIterationTime(ours.back());
        std::error_code error;
        if (!saved || std::int64_t(std::filesystem::file_size(file.path, error)) != file.size) {
            state.SkipWithError("the file was not saved whole");
            return;
        }
        for (Peer& peer : peers)
            peer.run(file);
    }
    std::remove(copy.c_str());
    report(state, file.size, ours, peers);
}
BENCHMARK(saveTheFile)->Arg(1)->Arg(10)->Arg(100)->Iterations(pairedRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

// The jump to the last line and back, each with its repaint.
void goToTheLastLine(benchmark::State& state)
{
    BenchWindow window(BenchFile::ofMegabytes(state.range(0)).path);
    EditorView& view = *window.view();
    window.update();
    ActionTimes jumps;
    bool atEnd = false;
    for (auto _ : state) {
        jumps.start();
        view.goToPosition(false, TextPosition(0, atEnd ? 0 : view.lineCount() - 1));
        window.update();
        jumps.add(state);
        atEnd = !atEnd;
    }
    jumps.report(state, "jump");
}
BENCHMARK(goToTheLastLine)->Arg(1)->Arg(10)->Arg(100)->Iterations(400)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace modelyard

int main(int argc, char** argv)
{
    return modelyard::runOffscreenBenchmarks(argc, argv);
}
