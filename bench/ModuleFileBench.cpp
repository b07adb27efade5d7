// Writing the module files of a 2,000-class model (20 members each: a header and a
// source per class, 4,000 files), in MiB written per second, as the generation run
// writes them: each module generated unit by unit into memory and handed to the
// batch's writers, which put it in a file beside its target while the next module is
// generated; then one sync of them all, then each renamed over its target. Beside it, on the
// same files, `g++ -std=c++17 -fsyntax-only` over every source (each includes its
// class's header), run whole once per run of ours; the ratio is ours / g++. Figures
// are medians of the runs.
// The files go to $TMPDIR (else /tmp): on a disk the one sync of the run waits for all
// the data written to it, also other programs'; on tmpfs what is left is the
// generation and the file system's own work per file.
#include "GenerationBenchSupport.h"
#include "PeerRuns.h"
#include "codegen/ModuleFiles.h"
#include "platform/TemporaryFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace modelyard {
namespace {

constexpr int runs = 3;
constexpr double mebibyte = 1024.0 * 1024.0;

// A fresh folder of this user's in the temporary directory, removed with what it holds.
class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern = TemporaryFile::systemDirectory() + "/module-bench-XXXXXX";
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~BenchFolder()
    {
        std::error_code error;
        if (!path.empty())
            std::filesystem::remove_all(path, error);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::string path;
};

void BM_WriteModuleFiles(benchmark::State& state)
{
    BenchFolder folder;
    const auto document = generationBenchModel(folder.path);
    std::error_code error;
    for (const char* sub : {"/include", "/src"})
        std::filesystem::create_directories(folder.path + sub, error);
    if (folder.path.empty() || error) {
        state.SkipWithError("no folder for the files");
        return;
    }

    std::vector<SourceModule*> modules;
    std::vector<std::string> compile{"g++", "-std=c++17", "-fsyntax-only", "-I", folder.path + "/include"};
    for (ItemListIter it(document->modules()); it.valid();) {
        auto* module = static_cast<SourceModule*>(it.advance());
        // The default module is never a file of its own.
        if (module->isExcludedFromGeneration() || module->isEmpty())
            continue;
        modules.push_back(module);
        if (!module->isHeader())
            compile.push_back(module->resolvedPath(false).chars());
    }
    const bool peerInstalled = !onSearchPath("g++").empty();

    PairedRuns paired;
    std::vector<double> ours;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        ModuleFileBatch batch;
        bool written = true;
        for (SourceModule* module : modules)
            written = batch.write(*module, false) && written;
        if (!batch.commit() || !written) {
            state.SkipWithError("a module file could not be written");
            return;
        }
        ours.push_back(secondsSince(start));
        state.SetIterationTime(ours.back());
        bytes = 0;
        for (SourceModule* module : modules)
            bytes += static_cast<std::int64_t>(std::filesystem::file_size(module->resolvedPath(false).chars(), error));
        paired.add(ours.back(), peerInstalled ? runPeer(compile) : std::nullopt);
    }
    state.SetBytesProcessed(bytes * static_cast<std::int64_t>(state.iterations()));
    state.counters["files"] = static_cast<double>(modules.size());
    state.counters["MiB_written"] = static_cast<double>(bytes) / mebibyte;
    state.counters["MiB/s"] = static_cast<double>(bytes) / mebibyte / median(ours);
    paired.report(state, "g++");
}
BENCHMARK(BM_WriteModuleFiles)->Iterations(runs)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace modelyard
