// The scanner over the machine's own headers: every file is read to its end and
// the token texts put together give the file back. Which headers a machine has
// depends on its packages, so a file holding a piece longer than the scanner's
// window (a long comment, say) or one of the program's own marker comments, both
// of which the scanner tests show on files of their own, is counted and left
// aside rather than failed.
#include "foundation/ScannerTables.h"
#include "foundation/SourceScanner.h"
#include "foundation/FileStream.h"
#include "foundation/StringCatalog.h"
#include "support/TestFolder.h"

#include "ScanTokens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace modelyard {
namespace {

constexpr std::size_t sampleSize = 300;

// A deterministic sample: the sorted header paths at an even stride.
std::vector<std::string> sampleHeaders()
{
    std::vector<std::string> all;
    std::error_code error;
    namespace fs = std::filesystem;
    for (auto it = fs::recursive_directory_iterator("/usr/include", fs::directory_options::skip_permission_denied, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (error)
            break;
        if (it->is_regular_file(error) && !it->is_symlink(error))
            all.push_back(it->path().string());
    }
    std::sort(all.begin(), all.end());
    std::vector<std::string> sample;
    std::size_t stride = std::max<std::size_t>(1, all.size() / sampleSize);
    for (std::size_t i = 0; i < all.size() && sample.size() < sampleSize; i += stride)
        sample.push_back(all[i]);
    return sample;
}

TEST(SourceScannerHeadersTest, MachineHeadersAreScannedToTheEndAndGiveTheFileBack)
{
    initScannerTables();
    std::vector<std::string> headers = sampleHeaders();
    if (headers.empty())
        GTEST_SKIP() << "/usr/include holds no files on this machine";
    const std::string noTokenText = StringCatalog::text(SourceScanner::NoTokenText).chars();
    std::size_t scanned = 0;
    std::size_t leftAside = 0;
    for (const std::string& path : headers) {
        std::string content = readTextFile(path);
        // Token texts end at a zero byte, so such a file cannot be put together again.
        if (content.find('\0') != std::string::npos)
            continue;
        FileStream file;
        ASSERT_TRUE(file.open(path.c_str(), FileAccess::read)) << path;
        SourceScanner scanner(file);
        std::string joined;
        DynString token;
        std::size_t tokens = 0;
        bool aside = false;
        for (ScanTokenCode code; (code = scanToken(token, scanner)) != ScanTokenCode::end; ++tokens) {
            ASSERT_LE(tokens, content.size()) << path;
            if (token.chars() == noTokenText || code == ScanTokenCode::markedBlock) {
                aside = true;
                break;
            }
            joined += token.chars();
        }
        if (aside) {
            ++leftAside;
            continue;
        }
        EXPECT_EQ(scanner.position(), content.size()) << path;
        EXPECT_EQ(scanner.line(), std::count(content.begin(), content.end(), '\n')) << path;
        ASSERT_EQ(withLineFeeds(joined), withLineFeeds(content)) << path;
        ++scanned;
    }
    RecordProperty("scanned", static_cast<int>(scanned));
    RecordProperty("leftAside", static_cast<int>(leftAside));
    std::cout << "scanned " << scanned << " headers; " << leftAside << " with a piece longer than the window or a marker comment left aside\n";
}

}  // namespace
}  // namespace modelyard
