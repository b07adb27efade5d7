// Writing the module files of a 2,000-class model (20 members each: a header and a
// source per class, 4,000 files), in MiB written per second, as the generation run
// writes them: each module generated unit by unit into memory and handed to the
// batch's writers, which put it in a file beside its target while the next module is
// generated; then one sync of them all, then each renamed over its target. Beside it, on the
// same files, `g++ -std=c++17 -fsyntax-only` over every source (each includes its
// class's header), run whole once per run of ours; the ratio is ours / g++. Figures
// are medians of the runs.
// Two floors on the same files' bytes, already in memory, tell what the file system
// leaves: the file batch alone (every file written beside its target, synced and
// renamed over it, as the run does), and bare writes (each file truncated and
// written in place, one after another, with no sync: what the least careful
// writer would cost, and the one that can leave half a file over a good one).
// The files go to $TMPDIR (else /tmp): on a disk the one sync of the run waits for all
// the data written to it, also other programs'; on tmpfs what is left is the
// generation and the file system's own work per file.
#include "GenerationBenchSupport.h"
#include "PeerRuns.h"
#include "codegen/ModuleFiles.h"
#include "kit/KitFileEntry.h"
#include "kit/KitFileReplacer.h"
#include "kit/KitString.h"
#include "platform/TemporaryFile.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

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

struct FileBytes {
    std::string path;
    std::string bytes;
};

// The modules' files read back, each to be written at the same place under the
// other folder (the modules' own files must keep the times the modules stored);
// none when one could not be read.
std::vector<FileBytes> readFiles(const std::vector<SourceModule*>& modules, const std::string& folder,
                                 const std::string& otherFolder)
{
    std::vector<FileBytes> files;
    for (SourceModule* module : modules) {
        const std::string path = module->resolvedPath(false).chars();
        FileBytes file{otherFolder + path.substr(folder.size()), {}};
        file.bytes.resize(std::filesystem::file_size(path));
        const int descriptor = open(path.c_str(), O_RDONLY);
        const bool read = descriptor >= 0 && ::read(descriptor, file.bytes.data(), file.bytes.size()) == static_cast<ssize_t>(file.bytes.size());
        if (descriptor >= 0)
            close(descriptor);
        if (!read)
            return {};
        files.push_back(std::move(file));
    }
    return files;
}

// The files put in place by a file batch, as a run puts them; none when one failed.
std::optional<double> replaceThroughBatch(const std::vector<FileBytes>& files)
{
    const Clock::time_point start = Clock::now();
    KitFileBatch batch;
    for (const FileBytes& file : files) {
        auto replacer = batch.newFile(KitFileEntry(KitString(file.path.c_str())));
        if (!replacer->write(file.bytes) || !batch.add(std::move(replacer)))
            return std::nullopt;
    }
    for (bool placed : batch.commit())
        if (!placed)
            return std::nullopt;
    return secondsSince(start);
}

std::optional<double> writeInPlace(const std::vector<FileBytes>& files)
{
    const Clock::time_point start = Clock::now();
    for (const FileBytes& file : files) {
        const int descriptor = open(file.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const bool written = descriptor >= 0 && write(descriptor, file.bytes.data(), file.bytes.size()) == static_cast<ssize_t>(file.bytes.size());
        if (descriptor >= 0)
            close(descriptor);
        if (!written)
            return std::nullopt;
    }
    return secondsSince(start);
}

void BM_WriteModuleFiles(benchmark::State& state)
{
    BenchFolder folder;
    const auto document = generationBenchModel(folder.path);
    std::error_code error;
    BenchFolder floors;
    for (const std::string& base : {folder.path, floors.path})
        for (const char* sub : {"/include", "/src"})
            std::filesystem::create_directories(base + sub, error);
    if (folder.path.empty() || floors.path.empty() || error) {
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
    std::vector<double> batchOnly;
    std::vector<double> bareWrites;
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
        const std::vector<FileBytes> files = readFiles(modules, folder.path, floors.path);
        const std::optional<double> batched = files.empty() ? std::nullopt : replaceThroughBatch(files);
        const std::optional<double> bare = files.empty() ? std::nullopt : writeInPlace(files);
        if (!batched || !bare) {
            state.SkipWithError("the written files could not be written again");
            return;
        }
        batchOnly.push_back(*batched);
        bareWrites.push_back(*bare);
    }
    state.SetBytesProcessed(bytes * static_cast<std::int64_t>(state.iterations()));
    state.counters["files"] = static_cast<double>(modules.size());
    state.counters["MiB_written"] = static_cast<double>(bytes) / mebibyte;
    state.counters["MiB/s"] = static_cast<double>(bytes) / mebibyte / median(ours);
    state.counters["batch_only_MiB/s"] = static_cast<double>(bytes) / mebibyte / median(batchOnly);
    state.counters["bare_writes_MiB/s"] = static_cast<double>(bytes) / mebibyte / median(bareWrites);
    paired.report(state, "g++");
}
BENCHMARK(BM_WriteModuleFiles)->Iterations(runs)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace modelyard
