// Typing with undo records and taking it all back: 10,000 characters typed one
// by one into the middle of a 100,000-line text, each with its undo record,
// then 10,000 undos; the time is given per operation. Beside it, when vim is
// installed, the same edits through vim in ex mode on the same text.
#include "EditorBenchSupport.h"
#include "editor/KeyBinding.h"

#include <chrono>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace modelyard {
namespace {

constexpr int textLines = 100000;
constexpr int edits = 10000;

void typeThenUndo(benchmark::State& state)
{
    BenchWindow window;
    EditorView& view = *window.view();
    view.setText(generatedSource(textLines));
    double typing = 0, undoing = 0;
    for (auto _ : state) {
        view.goToPosition(false, TextPosition(0, textLines / 2));
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < edits; ++i)
            view.dispatchAction(actionInsertChar, char('a' + i % 26));
        auto typed = std::chrono::steady_clock::now();
        for (int i = 0; i < edits; ++i)
            view.dispatchAction(actionUndo, 0);
        auto undone = std::chrono::steady_clock::now();
        typing += std::chrono::duration<double, std::micro>(typed - start).count();
        undoing += std::chrono::duration<double, std::micro>(undone - typed).count();
    }
    if (view.canUndo() || view.lineCount() != textLines + 1)
        state.SkipWithError("the text did not come back");
    // Per operation: one typed character or one undo.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * edits);
    double runs = double(state.iterations()) * edits;
    state.counters["per_typed_us"] = typing / runs;
    state.counters["per_undo_us"] = undoing / runs;
    state.counters["per_operation_us"] = (typing + undoing) / (2 * runs);
}
BENCHMARK(typeThenUndo)->Unit(benchmark::kMillisecond)->UseRealTime();

// vim runs a script over the file; the run without edits is taken off.
double vimSeconds(const std::string& vim, const std::string& file, const std::string& script)
{
    char scriptName[] = "/tmp/editoreditbench-XXXXXX.vim";
    int descriptor = mkstemps(scriptName, 4);
    if (descriptor < 0)
        return -1;
    close(descriptor);
    std::ofstream(scriptName) << script;
    std::string source = std::string("source ") + scriptName;
    char* arguments[] = {const_cast<char*>(vim.c_str()), const_cast<char*>("-Nu"), const_cast<char*>("NONE"),
                         const_cast<char*>("-es"), const_cast<char*>("-c"), const_cast<char*>(source.c_str()),
                         const_cast<char*>(file.c_str()), nullptr};
    auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int status = 0;
    bool ran = posix_spawn(&child, vim.c_str(), nullptr, nullptr, arguments, environ) == 0 &&
               waitpid(child, &status, 0) >= 0;
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::remove(scriptName);
    return ran ? seconds : -1;
}

void peerVimTypeThenUndo(benchmark::State& state)
{
    const std::string vim = "/usr/bin/vim";
    if (access(vim.c_str(), X_OK) != 0) {
        state.SkipWithError("vim is not installed");
        return;
    }
    char fileName[] = "/tmp/editoreditbench-XXXXXX.cpp";
    int descriptor = mkstemps(fileName, 4);
    if (descriptor < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    close(descriptor);
    std::ofstream(fileName, std::ios::binary) << generatedSource(textLines);
    // Each normal command is one undo step in vim, as each typed key is here.
    std::string edit = "set undolevels=20000\n" + std::to_string(textLines / 2) +
                       "\nfor i in range(" + std::to_string(edits) + ")\n  exe \"normal! ix\"\nendfor\n"
                       "for i in range(" + std::to_string(edits) + ")\n  undo\nendfor\nqa!\n";
    std::string none = "qa!\n";
    double total = 0;
    for (auto _ : state) {
        double edited = vimSeconds(vim, fileName, edit);
        double bare = vimSeconds(vim, fileName, none);
        if (edited < 0 || bare < 0) {
            state.SkipWithError("vim did not run");
            break;
        }
        state.SetIterationTime(std::max(0.0, edited - bare));
        total += edited - bare;
    }
    std::remove(fileName);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * edits);
    state.counters["per_operation_us"] = state.iterations() ? total / double(state.iterations()) / (2 * edits) * 1e6 : 0;
}
BENCHMARK(peerVimTypeThenUndo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace modelyard

int main(int argc, char** argv)
{
    return modelyard::runOffscreenBenchmarks(argc, argv);
}
