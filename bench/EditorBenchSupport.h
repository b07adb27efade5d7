#pragma once
// What the editor's benchmark programs share: a generated C++ text and its file
// of a given size, a window that shows a view, the heap in use, and the timing of
// single actions by their median and maximum.

#include "OffscreenApplication.h"
#include "PeerRuns.h"
#include "editor/EditorHost.h"
#include "editor/EditorManager.h"
#include "editor/EditorView.h"
#include "kit/KitTopWindow.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {

// Classes with members, comments, strings and directives, about 35 bytes a line.
inline std::string generatedSource(int lines)
{
    static const char* const pattern[] = {
        "#include \"module.h\"",
        "/* The counter of a part of the model, and its limits. */",
        "class Counter%d : public Base {",
        "public:",
        "\t// How many items there were, counted once per pass.",
        "\tint count(const char* text, long limit = 0x7FFF) const;",
        "\tstatic constexpr double scale = 1.5e-3;",
        "\tconst char* name = \"counter number %d\";",
        "\tchar separator = ',';",
        "};",
    };
    std::string text;
    char line[160];
    for (int i = 0; i < lines; ++i) {
        std::snprintf(line, sizeof line, pattern[i % 10], i);
        text += line;
        text += '\n';
    }
    return text;
}

// The word that only the last line of a benchmark file holds.
inline constexpr const char* lastLineWord = "zebra";

// A file of the generated text of about the given MB (10^6 bytes) whose last
// line holds lastLineWord, made once per size and removed at the end.
class BenchFile {
public:
    static const BenchFile& ofMegabytes(long megabytes)
    {
        static std::map<long, BenchFile> files;
        auto found = files.find(megabytes);
        if (found == files.end())
            found = files.try_emplace(megabytes, megabytes).first;
        return found->second;
    }

    explicit BenchFile(long megabytes)
    {
        const double lineBytes = double(generatedSource(1000).size()) / 1000;
        std::string text = generatedSource(int(double(megabytes) * 1e6 / lineBytes));
        text += std::string("// the last line: ") + lastLineWord + "\n";
        size = static_cast<std::int64_t>(text.size());
        char name[] = "/tmp/editorbench-XXXXXX.cpp";
        int descriptor = mkstemps(name, 4);
        path = name;
        std::ofstream(path, std::ios::binary) << text;
        if (descriptor >= 0)
            close(descriptor);
    }
    ~BenchFile() { std::remove(path.c_str()); }
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;

    std::string path;
    std::int64_t size = 0;
};

// vim in ex mode on the file, without settings, swap file or history, running
// the commands and quitting.
inline std::vector<std::string> vimArguments(const BenchFile& file, std::vector<std::string> commands)
{
    std::vector<std::string> arguments{"vim", "-Nu", "NONE", "-i", "NONE", "-n", "-es"};
    commands.push_back("qa!");
    for (const std::string& command : commands) {
        arguments.push_back("-c");
        arguments.push_back(command);
    }
    arguments.push_back(file.path);
    return arguments;
}

// A view in a window that paints through its host: empty, or opened on a file
// as the editor windows open one.
class BenchWindow : public KitTopWindow, public EditorHost {
public:
    BenchWindow() : KitTopWindow(nullptr, std::uint32_t(0))
    {
        show();
        setView(std::make_unique<EditorView>(this, this, &manager, false));
    }
    explicit BenchWindow(const std::string& fileName) : KitTopWindow(nullptr, std::uint32_t(0))
    {
        show();
        setView(EditorView::openFile(this, this, this, &manager, fileName.c_str(), KitString("bench"), ""));
    }
    ~BenchWindow() override { setView(nullptr); }
    void onPaint(const Rect16& rect) override { EditorHost::onPaint(rect); }

    EditorManager manager{nullptr};

private:
    void show()
    {
        setSize(Size16(900, 700));
        KitWindow::show();
    }
};

// The heap's bytes in use.
inline double heapInUse()
{
    return double(mallinfo2().uordblks);
}

// The times of single actions: their median and maximum as counters in
// microseconds, the iteration's time being the action's. Beside the maximum,
// the most processor time this thread took for one action: on a machine that
// other programs load, the largest wall time may be theirs.
class ActionTimes {
public:
    // Just before the action.
    void start()
    {
        wallStart_ = std::chrono::steady_clock::now();
        processorStart_ = threadSeconds();
    }
    void add(benchmark::State& state)
    {
        processorTimes_.push_back(threadSeconds() - processorStart_);
        times_.push_back(secondsSince(wallStart_));
        state.SetIterationTime(times_.back());
    }
    void report(benchmark::State& state, const char* name) const
    {
        if (times_.empty())
            return;
        state.counters[std::string(name) + "_median_us"] = median(times_) * 1e6;
        state.counters[std::string(name) + "_max_us"] = *std::max_element(times_.begin(), times_.end()) * 1e6;
        state.counters[std::string(name) + "_max_cpu_us"] =
            *std::max_element(processorTimes_.begin(), processorTimes_.end()) * 1e6;
    }

private:
    static double threadSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    }

    std::chrono::steady_clock::time_point wallStart_;
    double processorStart_ = 0;
    std::vector<double> times_;
    std::vector<double> processorTimes_;
};

}  // namespace modelyard
