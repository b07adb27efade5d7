// The inputs of reverse engineering, each beside the tool a user would otherwise
// run on the same input: every .h file under /usr/include through the scanner's
// file window beside Universal Ctags (ctags -L list -f -); the same files analysed
// into one model beside ctags -L list with its tags thrown away, with the peak
// memory; and every class file of the JDK module java.base read with its
// declaration text and referenced classes. From the files, as an analysis run reads
// the class files chosen: read ahead on worker threads and taken one by one in their
// order, beside javap -p -s on the same files with every core it wants (the same
// work: each file opened, parsed and written out as declarations), and beside the
// bare opening and reading of the same files on one thread. From memory, the
// reader's own cost on one core, beside javap pinned to one core with taskset. Each
// iteration is one paired run, ours then the peer's; the counters give the medians
// and the median of the pairs' ratios. A missing peer leaves only our figure.
#include "analysis/ClassFileReading.h"
#include "analysis/JavaClassFile.h"
#include "document/ModelDocument.h"
#include "model/ModelClass.h"
#include "foundation/FilePaths.h"
#include "foundation/ScannerTables.h"
#include "foundation/SourceScanner.h"
#include "foundation/FileStream.h"
#include "foundation/UserNotice.h"
#include "platform/TemporaryFile.h"

#include "PeerRuns.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace modelyard {
namespace {

namespace fs = std::filesystem;

// The .h files under /usr/include (links to files included, as ctags takes them),
// sorted, and a list file of them for ctags -L. The environment variable
// MODELYARD_BENCH_HEADERS names another folder to take them from, such as one
// part of /usr/include for a quick profile.
// A few headers hold a token longer than the window; the notice is counted, not shown.
int longTokens = 0;
void countNotice(UserNoticeKind, const KitString&, std::int32_t)
{
    ++longTokens;
}

struct MachineHeaders {
    MachineHeaders() : list(TemporaryFile::create("scanner-bench-list"))
    {
        initScannerTables();
        setUserNoticeHandler(countNotice);
        const char* chosen = std::getenv("MODELYARD_BENCH_HEADERS");
        const fs::path folder = chosen && *chosen ? chosen : "/usr/include";
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
             it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (error)
                break;
            if (it->path().extension() == ".h" && it->is_regular_file(error))
                paths.push_back(it->path().string());
        }
        std::sort(paths.begin(), paths.end());
        for (const std::string& path : paths)
            bytes += static_cast<std::int64_t>(fs::file_size(path, error));
        if (list) {
            std::ofstream out(list->path());
            for (const std::string& path : paths)
                out << path << '\n';
        }
    }
    std::optional<TemporaryFile> list;
    std::vector<std::string> paths;
    std::int64_t bytes = 0;
};

// The headers, read once per program; none (the run skipped) when there are none.
const MachineHeaders* machineHeaders(benchmark::State& state)
{
    static const MachineHeaders headers;
    if (headers.paths.empty() || !headers.list) {
        state.SkipWithError("no .h files in the folder of the headers");
        return nullptr;
    }
    return &headers;
}

void scanMachineHeaders(benchmark::State& state)
{
    const MachineHeaders* found = machineHeaders(state);
    if (!found)
        return;
    const MachineHeaders& headers = *found;
    const fs::path ctags = onSearchPath("ctags");
    PairedRuns runs;
    std::int64_t tokens = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        DynString token;
        for (const std::string& path : headers.paths) {
            FileStream stream;
            if (!stream.open(path.c_str(), FileAccess::read))
                continue;
            SourceScanner scanner(stream);
            while (scanToken(token, scanner) != ScanTokenCode::end)
                ++tokens;
        }
        benchmark::DoNotOptimize(token.chars());
        const double ours = secondsSince(start);
        state.SetIterationTime(ours);
        runs.add(ours, ctags.empty() ? std::nullopt : runPeer({ctags.string(), "-L", headers.list->path(), "-f", "-"}));
    }
    runs.report(state, "ctags");
    state.SetBytesProcessed(state.iterations() * headers.bytes);
    state.counters["files"] = static_cast<double>(headers.paths.size());
    state.counters["long_tokens_per_run"] = static_cast<double>(longTokens) / static_cast<double>(state.iterations());
    state.counters["tokens_per_second"] = benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
}
BENCHMARK(scanMachineHeaders)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The same .h files analysed into one model, a fresh document per run, beside
// ctags -L list with its tags thrown away. A user's analysis ends with the model
// built (and its members counted here); closing the document is a later action of
// its own, so its time is not in ours but in its own counter, close_s (the median
// of the runs). The peak memory is the growth of the process's peak resident size
// over the runs, against the bytes of source analysed.
long peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024L;
}

void analyseMachineHeaders(benchmark::State& state)
{
    const MachineHeaders* found = machineHeaders(state);
    if (!found)
        return;
    const MachineHeaders& headers = *found;
    const fs::path ctags = onSearchPath("ctags");
    PairedRuns runs;
    std::vector<double> closes;
    std::int64_t classes = 0;
    std::int64_t units = 0;
    std::int64_t members = 0;
    const long residentBefore = peakResidentBytes();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        // The model layers need no application; base classes stay unlinked.
        auto document = std::make_unique<ModelDocument>();
        {
            // One batch, as a run of these files is: each path is asked once.
            const PathProbeScope probes;
            for (const std::string& path : headers.paths)
                document->analyseSourceFile(path.c_str(), true);
        }
        classes = document->classes().count();
        units = document->units().count();
        members = 0;
        for (ItemListIter it(document->classes()); it.valid();)
            members += static_cast<ModelClass*>(it.advance())->members().count();
        const double ours = secondsSince(start);
        const Clock::time_point closing = Clock::now();
        document.reset();
        closes.push_back(secondsSince(closing));
        state.SetIterationTime(ours);
        // ctags cannot truncate /dev/null as a tag file: it writes to its output,
        // which the peer run sends there.
        runs.add(ours, ctags.empty() ? std::nullopt : runPeer({ctags.string(), "-L", headers.list->path(), "-f", "-"}));
    }
    runs.report(state, "ctags");
    state.SetBytesProcessed(state.iterations() * headers.bytes);
    state.counters["close_s"] = median(closes);
    state.counters["files"] = static_cast<double>(headers.paths.size());
    state.counters["classes"] = static_cast<double>(classes);
    state.counters["members"] = static_cast<double>(members);
    state.counters["module_units"] = static_cast<double>(units);
    state.counters["source_bytes"] = static_cast<double>(headers.bytes);
    state.counters["peak_memory_growth_per_source_byte"] =
        static_cast<double>(peakResidentBytes() - residentBefore) / static_cast<double>(headers.bytes);
}
BENCHMARK(analyseMachineHeaders)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The class files of java.base, extracted once per run with the JDK's jimage into
// a temporary folder (removed at exit). Empty when there is no JDK.
class JavaBaseImage {
public:
    JavaBaseImage()
    {
        std::string pattern = (fs::temp_directory_path() / "modelyard-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        folder_ = pattern;
        const fs::path javac = onSearchPath("javac");
        if (javac.empty())
            return;
        jdk_ = javac.parent_path().parent_path();
        if (!extract(jdk_ / "bin" / "jimage", jdk_ / "lib" / "modules"))
            return;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder_)) {
            if (entry.path().extension() == ".class")
                paths_.push_back(entry.path().string());
        }
        std::sort(paths_.begin(), paths_.end());
    }
    ~JavaBaseImage()
    {
        std::error_code ignored;
        if (!folder_.empty())
            fs::remove_all(folder_, ignored);
    }
    JavaBaseImage(const JavaBaseImage&) = delete;
    JavaBaseImage& operator=(const JavaBaseImage&) = delete;

    const std::vector<std::string>& paths() const { return paths_; }
    fs::path javap() const { return jdk_.empty() ? fs::path() : jdk_ / "bin" / "javap"; }

private:
    bool extract(const fs::path& jimage, const fs::path& modules) const
    {
        return runPeer({jimage.string(), "extract", "--dir", folder_.string(), "--include", "regex:/java\\.base/.*",
                        modules.string()})
            .has_value();
    }

    fs::path folder_;
    fs::path jdk_;
    std::vector<std::string> paths_;
};

// The bytes of every class file, read once: the reader's own cost without the
// file system's.
const std::vector<std::string>& javaBaseBytes(const JavaBaseImage& image)
{
    static const std::vector<std::string> bytes = [&image] {
        std::vector<std::string> files;
        for (const std::string& path : image.paths()) {
            std::ifstream stream(path, std::ios::binary);
            files.emplace_back(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        }
        return files;
    }();
    return bytes;
}

// What opening and reading the same files costs with nothing else done: the file
// system's share of reading them from their files.
double readFilesAlone(const std::vector<std::string>& files)
{
    const Clock::time_point start = Clock::now();
    std::string bytes;
    for (const std::string& path : files) {
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status;
        if (descriptor < 0 || ::fstat(descriptor, &status) != 0)
            return 0;
        bytes.resize(static_cast<std::size_t>(status.st_size));
        benchmark::DoNotOptimize(::pread(descriptor, bytes.data(), bytes.size(), 0));
        ::close(descriptor);
    }
    return secondsSince(start);
}

// The bytes of the texts read from one class file, or none when it did not read.
std::optional<std::size_t> textBytesOf(const ClassFileReading& reading)
{
    if (reading.outcome != ClassFileReading::Outcome::read)
        return std::nullopt;
    return reading.sourceName.size() + reading.declarationText.size() + reading.referencedClasses.size();
}

std::optional<std::size_t> textBytesOf(const JavaClassFile& file)
{
    return file.declarationText().size() + file.referencedClasses().size();
}

// Reads every class file of java.base with its declaration text and referenced
// classes: from the files as a run reads them, or parsed from memory one after the
// other; the bytes of the texts, none when one did not read.
std::optional<std::size_t> readJavaBaseOnce(const std::vector<std::string>& files,
                                            const std::vector<std::string>& bytes, bool fromFiles)
{
    std::size_t textBytes = 0;
    if (fromFiles) {
        ClassFileReadAhead readAhead(files);
        for (const std::string& path : files) {
            const std::optional<ClassFileReading> reading = readAhead.take(path);
            const std::optional<std::size_t> size = reading ? textBytesOf(*reading) : std::nullopt;
            if (!size)
                return std::nullopt;
            textBytes += *size;
        }
        return textBytes;
    }
    for (const std::string& contents : bytes) {
        JavaClassFile file;
        if (!file.readContents(contents))
            return std::nullopt;
        textBytes += *textBytesOf(file);
    }
    return textBytes;
}

// Reads every class file of java.base, from its file or from memory, paired with
// javap on the same files. From files, the plain reading of the same files is timed
// beside ours too.
void readJavaBase(benchmark::State& state, bool fromFiles)
{
    static const JavaBaseImage image;
    const std::vector<std::string>& files = image.paths();
    if (files.empty()) {
        state.SkipWithError("java.base could not be extracted (no JDK with jimage behind javac on the search path)");
        return;
    }
    const std::vector<std::string>& bytes = javaBaseBytes(image);
    // From memory javap runs on one core, as ours does; from files both use the cores.
    std::vector<std::string> javap;
    const fs::path taskset = fromFiles ? fs::path() : onSearchPath("taskset");
    if (!taskset.empty())
        javap = {taskset.string(), "-c", "0"};
    javap.insert(javap.end(), {image.javap().string(), "-p", "-s"});
    javap.insert(javap.end(), files.begin(), files.end());

    PairedRuns runs;
    std::vector<double> filesAlone;
    std::size_t textBytes = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const std::optional<std::size_t> read = readJavaBaseOnce(files, bytes, fromFiles);
        const double ours = secondsSince(start);
        if (!read) {
            state.SkipWithError("a class file of java.base did not read");
            return;
        }
        textBytes += *read;
        state.SetIterationTime(ours);
        runs.add(ours, runPeer(javap));
        if (fromFiles)
            filesAlone.push_back(readFilesAlone(files));
    }
    benchmark::DoNotOptimize(textBytes);
    runs.report(state, taskset.empty() ? "javap" : "javap_one_core");
    if (fromFiles)
        state.counters["files_alone_one_thread_s"] = median(filesAlone);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * files.size()));
    state.counters["files"] = static_cast<double>(files.size());
}

void readJavaBaseFilesWithDeclarationTexts(benchmark::State& state)
{
    readJavaBase(state, true);
}

void readJavaBaseInMemoryWithDeclarationTexts(benchmark::State& state)
{
    readJavaBase(state, false);
}

BENCHMARK(readJavaBaseFilesWithDeclarationTexts)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(readJavaBaseInMemoryWithDeclarationTexts)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace modelyard
