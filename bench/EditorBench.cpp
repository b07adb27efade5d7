// The editor on a generated C++ file of 10,000 and 100,000 lines (about 5 MB for
// the larger): loading and colouring it, one character typed in its middle with
// the repaint that follows, and the jump to its last line. The edit and the jump
// should cost the same whatever the file's length.
#include "EditorBenchSupport.h"
#include "editor/KeyBinding.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <string>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace modelyard {
namespace {

// A file of the generated text, removed at the end.
struct SourceFile {
    explicit SourceFile(int lines) : text(generatedSource(lines))
    {
        char name[] = "/tmp/editorbench-XXXXXX.cpp";
        int descriptor = mkstemps(name, 4);
        path = name;
        std::ofstream(path, std::ios::binary) << text;
        if (descriptor >= 0)
            close(descriptor);
    }
    ~SourceFile() { std::remove(path.c_str()); }
    std::string text;
    std::string path;
};

void loadAndColour(benchmark::State& state)
{
    SourceFile file(static_cast<int>(state.range(0)));
    std::int32_t lines = 0;
    for (auto _ : state) {
        // A file opened in a new view: the store's end is not the load's cost.
        auto scan = std::make_unique<TokenScan>(nullptr);
        auto store = std::make_unique<TextStore>(scan.get());
        scan->bind(store.get());
        bool loaded = store->load(file.path.c_str());
        benchmark::DoNotOptimize(loaded);
        lines = store->lineCount();
        // The view's end, with the heap's tidying of what it gave back, while
        // the clock stands.
        state.PauseTiming();
        store.reset();
        scan.reset();
        malloc_trim(0);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * std::int64_t(file.text.size()));
    state.counters["lines"] = double(lines);
}
BENCHMARK(loadAndColour)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The peer: ctags reads and tokenises the same file, when it is installed.
void peerCtagsOnTheSameFile(benchmark::State& state)
{
    const char* ctags = "/usr/bin/ctags";
    if (access(ctags, X_OK) != 0) {
        state.SkipWithError("ctags is not installed");
        return;
    }
    SourceFile file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        char* arguments[] = {const_cast<char*>(ctags), const_cast<char*>("-f"), const_cast<char*>("/dev/null"),
                             const_cast<char*>(file.path.c_str()), nullptr};
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, ctags, nullptr, nullptr, arguments, environ) != 0 || waitpid(child, &status, 0) < 0) {
            state.SkipWithError("ctags did not run");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * std::int64_t(file.text.size()));
}
BENCHMARK(peerCtagsOnTheSameFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void typeInTheMiddleAndRepaint(benchmark::State& state)
{
    BenchWindow window;
    EditorView& view = *window.view();
    view.setText(generatedSource(static_cast<int>(state.range(0))));
    view.goToPosition(false, TextPosition(0, view.lineCount() / 2 - 1));
    view.dispatchAction(actionLineEnd, 0);
    window.update();
    bool typed = false;
    for (auto _ : state) {
        // Typing and taking it out again keeps the line as it was.
        if (typed)
            view.dispatchAction(actionDeleteBefore, 0);
        else
            view.dispatchAction(actionInsertChar, '/');
        typed = !typed;
        window.update();
    }
    state.counters["lines"] = double(view.lineCount());
}
BENCHMARK(typeInTheMiddleAndRepaint)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void goToTheLastLine(benchmark::State& state)
{
    BenchWindow window;
    EditorView& view = *window.view();
    view.setText(generatedSource(static_cast<int>(state.range(0))));
    window.update();
    bool atEnd = false;
    for (auto _ : state) {
        view.goToPosition(false, TextPosition(0, atEnd ? 0 : view.lineCount() - 1));
        atEnd = !atEnd;
        window.update();
    }
}
BENCHMARK(goToTheLastLine)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace modelyard

int main(int argc, char** argv)
{
    return modelyard::runOffscreenBenchmarks(argc, argv);
}
