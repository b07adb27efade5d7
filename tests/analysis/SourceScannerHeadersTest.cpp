// The scanner over a large body of real C and C++ that the tests ship, the
// program's own sources: every file is read to its end and the token texts put
// together give the file back. (The machine's own headers depend on its packages;
// pieces longer than the scanner's window and marker comments have tests of
// their own on files those tests write.)
#include "foundation/ScannerTables.h"
#include "foundation/SourceScanner.h"
#include "foundation/FileStream.h"
#include "foundation/StringCatalog.h"
#include "support/TestFolder.h"

#include "ScanTokens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Every header and source file of the program, in path order.
std::vector<std::string> shippedSources()
{
    std::vector<std::string> all;
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(MODELYARD_SOURCE_DIR "/src"))
        if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
            all.push_back(entry.path().string());
    std::sort(all.begin(), all.end());
    return all;
}

TEST(SourceScannerHeadersTest, ShippedSourcesAreScannedToTheEndAndGiveTheFileBack)
{
    initScannerTables();
    const std::vector<std::string> sources = shippedSources();
    ASSERT_GT(sources.size(), 500u);
    const std::string noTokenText = StringCatalog::text(SourceScanner::NoTokenText).chars();
    for (const std::string& path : sources) {
        std::string content = readTextFile(path);
        FileStream file;
        ASSERT_TRUE(file.open(path.c_str(), FileAccess::read)) << path;
        SourceScanner scanner(file);
        std::string joined;
        DynString token;
        std::size_t tokens = 0;
        for (ScanTokenCode code; (code = scanToken(token, scanner)) != ScanTokenCode::end; ++tokens) {
            ASSERT_LE(tokens, content.size()) << path;
            ASSERT_NE(token.chars(), noTokenText) << path;
            ASSERT_NE(code, ScanTokenCode::markedBlock) << path;
            joined += token.chars();
        }
        EXPECT_EQ(scanner.position(), content.size()) << path;
        EXPECT_EQ(scanner.line(), std::count(content.begin(), content.end(), '\n')) << path;
        ASSERT_EQ(withLineFeeds(joined), withLineFeeds(content)) << path;
    }
}

}  // namespace
}  // namespace modelyard
