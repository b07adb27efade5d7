// The source scanner over a large C++ text: the machine's headers put together in
// one file, read through the scanner's window; reports tokens per second.
#include "analysis/ScannerTables.h"
#include "analysis/SourceScanner.h"
#include "foundation/FileStream.h"
#include "platform/TemporaryFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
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
    // With an error code the walk ends at a failure instead of throwing, and the paths found so
    // far are used.
    for (auto it = fs::recursive_directory_iterator("/usr/include", fs::directory_options::skip_permission_denied, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (error)
            break;
        // Links to files are left out, so a header is not added again under a second name.
        if (it->is_regular_file(error) && !it->is_symlink(error))
            paths.push_back(it->path().string());
    }
    // Directory order is unspecified; sorting makes the text repeatable on one machine.
    std::sort(paths.begin(), paths.end());
    std::string text;
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Tested after a whole file is added, so the text can pass 16 MiB by part of a header, or
        // stay shorter when the headers run out.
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
        // The unnamed stream is closed at the end of this statement, so the text is written out
        // before a scan opens the file.
        std::ofstream(file->path(), std::ios::binary) << text;
    }
    std::optional<TemporaryFile> file;
    std::size_t size;
};

void scanMachineHeaders(benchmark::State& state)
{
    // Built on the first call and kept for later ones, outside the timed loop.
    static LargeSource source;
    std::int64_t tokens = 0;
    for (auto _ : state) {
        // A new stream and scanner make each pass start at the beginning of the file.
        FileStream stream;
        stream.open(source.file->path().c_str(), FileAccess::read);
        SourceScanner scanner(stream);
        DynString token;
        while (scanToken(token, scanner) != ScanTokenCode::end)
            ++tokens;
        benchmark::DoNotOptimize(token.chars());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size));
    // The count runs over all passes, and kIsRate divides it by the total time.
    state.counters["tokens_per_second"] = benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
}
BENCHMARK(scanMachineHeaders)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace modelyard
