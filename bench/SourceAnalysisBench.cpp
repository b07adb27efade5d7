// The inputs of reverse engineering: a large C++ text (the machine's headers put
// together in one file, read through the scanner's window) in tokens per second, and
// every class file of the JDK module java.base, read alone and with its declaration
// text, in class files per second.
#include "analysis/JavaClassFile.h"
#include "analysis/ScannerTables.h"
#include "analysis/SourceScanner.h"
#include "foundation/FileStream.h"
#include "platform/ChildProcess.h"
#include "platform/TemporaryFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace modelyard {
namespace {

constexpr std::size_t textSize = 16 * 1024 * 1024;

// The sorted headers under /usr/include, appended until the text is large enough.
std::string machineHeaders()
{
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator("/usr/include", fs::directory_options::skip_permission_denied, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (error)
            break;
        if (it->is_regular_file(error) && !it->is_symlink(error))
            paths.push_back(it->path().string());
    }
    std::sort(paths.begin(), paths.end());
    std::string text;
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (text.size() >= textSize)
            break;
    }
    return text;
}

struct LargeSource {
    LargeSource() : file(TemporaryFile::create("scanner-bench")), size(0)
    {
        initScannerTables();
        std::string text = machineHeaders();
        size = text.size();
        std::ofstream(file->path(), std::ios::binary) << text;
    }
    std::optional<TemporaryFile> file;
    std::size_t size;
};

void scanMachineHeaders(benchmark::State& state)
{
    static LargeSource source;
    std::int64_t tokens = 0;
    for (auto _ : state) {
        FileStream stream;
        stream.open(source.file->path().c_str(), FileAccess::read);
        SourceScanner scanner(stream);
        DynString token;
        while (scanToken(token, scanner) != ScanTokenCode::end)
            ++tokens;
        benchmark::DoNotOptimize(token.chars());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size));
    state.counters["tokens_per_second"] = benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
}
BENCHMARK(scanMachineHeaders)->Unit(benchmark::kMillisecond);

namespace fs = std::filesystem;

// The class files of java.base, extracted once with the JDK's jimage into a
// temporary folder (removed at exit) and held in memory, so that the benchmark
// measures the reader and not the disk. Empty when there is no JDK.
class JavaBaseImage {
public:
    JavaBaseImage()
    {
        std::string pattern = (fs::temp_directory_path() / "modelyard-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        folder_ = pattern;
        const fs::path jdk = jdkHome();
        if (jdk.empty() || !extract(jdk / "bin" / "jimage", jdk / "lib" / "modules"))
            return;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder_)) {
            if (entry.path().extension() != ".class")
                continue;
            std::ifstream stream(entry.path(), std::ios::binary);
            files_.emplace_back(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        }
    }
    ~JavaBaseImage()
    {
        std::error_code ignored;
        if (!folder_.empty())
            fs::remove_all(folder_, ignored);
    }
    JavaBaseImage(const JavaBaseImage&) = delete;
    JavaBaseImage& operator=(const JavaBaseImage&) = delete;

    const std::vector<std::string>& files() const { return files_; }

private:
    // The JDK that holds the javac found first on the search path.
    static fs::path jdkHome()
    {
        std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
        for (std::string folder; std::getline(path, folder, ':');) {
            std::error_code error;
            const fs::path javac = fs::canonical(fs::path(folder) / "javac", error);
            if (!error)
                return javac.parent_path().parent_path();
        }
        return {};
    }

    bool extract(const fs::path& jimage, const fs::path& modules) const
    {
        ChildProcess child;
        if (!child.start({jimage.string(), "extract", "--dir", folder_.string(), "--include",
                          "regex:/java\\.base/.*", modules.string()}))
            return false;
        std::string output;
        while (child.waitForOutput(1000) || child.isRunning()) {
            ChildProcess::ReadResult result = child.readAvailable(output);
            if (result == ChildProcess::ReadResult::ended || result == ChildProcess::ReadResult::failed)
                break;
        }
        while (child.isRunning())
            child.waitForOutput(10);
        return child.exitCode() == 0;
    }

    fs::path folder_;
    std::vector<std::string> files_;
};

const JavaBaseImage& javaBase()
{
    static const JavaBaseImage image;
    return image;
}

void readJavaBase(benchmark::State& state, bool withTexts)
{
    const std::vector<std::string>& files = javaBase().files();
    if (files.empty()) {
        state.SkipWithError("java.base could not be extracted (no JDK with jimage behind javac on the search path)");
        return;
    }
    std::size_t bytes = 0;
    for (const std::string& file : files)
        bytes += file.size();
    for (auto _ : state) {
        for (const std::string& bytesOfFile : files) {
            std::istringstream stream(bytesOfFile);
            JavaClassFile file;
            if (!file.read(stream)) {
                state.SkipWithError("a class file of java.base did not read");
                return;
            }
            if (withTexts) {
                benchmark::DoNotOptimize(file.declarationText());
                benchmark::DoNotOptimize(file.referencedClasses());
            }
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * files.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["class_files_per_second"] =
        benchmark::Counter(static_cast<double>(files.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void readJavaBaseClassFiles(benchmark::State& state)
{
    readJavaBase(state, false);
}

void readJavaBaseWithDeclarationTexts(benchmark::State& state)
{
    readJavaBase(state, true);
}

BENCHMARK(readJavaBaseClassFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(readJavaBaseWithDeclarationTexts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace modelyard
