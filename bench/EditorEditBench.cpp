// Single edits with their repaint in the middle of generated C++ files of 1, 10
// and 100 MB (10^6 bytes), each timed on its own: a typed character (40 to a
// line, then on at the next line's end), a line break (the view scrolling by a
// line once the cursor reaches its bottom), and the undo of a typed character,
// by their median and maximum in microseconds, with the most processor time one
// of them took. An edit should cost the same whatever the file's length. Beside
// them, where vim is installed, the same characters typed through vim in ex mode
// on the same file: vim draws nothing there and times no single key, so its
// figure is the mean of a keystroke (its run with the typing less its run
// without it, over the count typed).
#include "EditorBenchSupport.h"
#include "editor/KeyBinding.h"

#include <string>
#include <vector>

namespace modelyard {
namespace {

constexpr int edits = 2000;

// A view of the file with the cursor at the end of a line in its middle: the
// same line of the generated text's ten at every size, so that the edits and
// what the rescan repaints after them are the same whatever the file's length.
struct EditedFile {
    explicit EditedFile(long megabytes) : window(BenchFile::ofMegabytes(megabytes).path), view(*window.view())
    {
        view.goToPosition(false, TextPosition(0, view.lineCount() / 2 / 10 * 10 + 5));
        view.dispatchAction(actionLineEnd, 0);
        window.update();
    }
    BenchWindow window;
    EditorView& view;
};

// Each edit timed with its repaint; with a line length, the cursor moves on to
// the end of the next line after that many edits, untimed, so that the typing
// stays in view rather than scrolling the view at every key.
void timeEdits(benchmark::State& state, std::int32_t action, char argument, const char* name, int lineLength = 0)
{
    EditedFile file(state.range(0));
    ActionTimes times;
    int count = 0;
    for (auto _ : state) {
        times.start();
        file.view.dispatchAction(action, argument);
        file.window.update();
        times.add(state);
        if (lineLength && ++count % lineLength == 0) {
            file.view.dispatchAction(actionDown, 0);
            file.view.dispatchAction(actionLineEnd, 0);
            file.window.update();
        }
    }
    times.report(state, name);
    state.counters["lines"] = double(file.view.lineCount());
}

void typeACharacter(benchmark::State& state)
{
    timeEdits(state, actionInsertChar, 'x', "keystroke", 40);
}
BENCHMARK(typeACharacter)->Arg(1)->Arg(10)->Arg(100)->Iterations(edits)->UseManualTime()->Unit(benchmark::kMicrosecond);

void breakALine(benchmark::State& state)
{
    timeEdits(state, actionLineBreak, 0, "line_break");
}
BENCHMARK(breakALine)->Arg(1)->Arg(10)->Arg(100)->Iterations(edits)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The characters are typed untimed first, then taken back one undo at a time.
void undoACharacter(benchmark::State& state)
{
    EditedFile file(state.range(0));
    for (int i = 0; i < edits; ++i)
        file.view.dispatchAction(actionInsertChar, 'x');
    file.window.update();
    ActionTimes times;
    for (auto _ : state) {
        times.start();
        file.view.dispatchAction(actionUndo, 0);
        file.window.update();
        times.add(state);
    }
    if (file.view.canUndo())
        state.SkipWithError("the typing did not all come back");
    times.report(state, "undo");
}
BENCHMARK(undoACharacter)->Arg(1)->Arg(10)->Arg(100)->Iterations(edits)->UseManualTime()->Unit(benchmark::kMicrosecond);

void peerVimTypeACharacter(benchmark::State& state)
{
    const BenchFile& file = BenchFile::ofMegabytes(state.range(0));
    // Each normal command is one undo step in vim, as each typed key is here.
    const std::string middle = std::to_string(file.size / 50 / 2);
    const auto typing = vimArguments(file, {middle, "for i in range(" + std::to_string(edits) + ") | exe \"normal! Ax\" | endfor"});
    const auto bare = vimArguments(file, {});
    std::vector<double> perKeystroke;
    for (auto _ : state) {
        std::optional<double> typed = runPeer(typing);
        std::optional<double> loaded = runPeer(bare);
        if (!typed || !loaded) {
            state.SkipWithError("vim is not installed or did not run: no peer figure");
            return;
        }
        perKeystroke.push_back(std::max(0.0, *typed - *loaded) / edits);
        state.SetIterationTime(perKeystroke.back());
    }
    state.counters["keystroke_mean_us"] = median(perKeystroke) * 1e6;
}
BENCHMARK(peerVimTypeACharacter)->Arg(1)->Arg(10)->Arg(100)->Iterations(3)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace modelyard

int main(int argc, char** argv)
{
    return modelyard::runOffscreenBenchmarks(argc, argv);
}
