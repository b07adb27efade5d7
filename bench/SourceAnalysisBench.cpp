// Reading the inputs of reverse engineering: every class file of the JDK module
// java.base, read alone and read with its declaration text, in class files per second.
#include "analysis/JavaClassFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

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
        const std::string tool = jimage.string();
        const std::string into = folder_.string();
        const std::string image = modules.string();
        const pid_t child = fork();
        if (child == 0) {
            execl(tool.c_str(), tool.c_str(), "extract", "--dir", into.c_str(), "--include",
                  "regex:/java\\.base/.*", image.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
            modelyard::JavaClassFile file;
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

void BM_ReadJavaBaseClassFiles(benchmark::State& state)
{
    readJavaBase(state, false);
}

void BM_ReadJavaBaseClassFilesWithDeclarationText(benchmark::State& state)
{
    readJavaBase(state, true);
}

BENCHMARK(BM_ReadJavaBaseClassFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadJavaBaseClassFilesWithDeclarationText)->Unit(benchmark::kMillisecond);

}  // namespace
