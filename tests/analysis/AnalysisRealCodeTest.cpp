// Real headers analysed as files, beside Universal Ctags on the same files: the
// headers shipped with the tests must give the classes ctags lists, and the program's
// own headers must analyse to their end. The machine's headers, which differ from
// machine to machine, are left to the analysis benchmark.

#include "AnalysisFixture.h"
#include "support/RunProgram.h"

#include "foundation/UserNotice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace modelyard {
namespace {

namespace fs = std::filesystem;

int longTokenNotices = 0;
void countNotice(UserNoticeKind, const KitString&, std::int32_t)
{
    ++longTokenNotices;
}

std::vector<std::string> headersBelow(const fs::path& folder)
{
    std::vector<std::string> paths;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (error)
            break;
        if (it->path().extension() == ".h" && it->is_regular_file(error))
            paths.push_back(it->path().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The class names ctags lists for the files, each as often as it lists it.
std::map<std::string, int> ctagsClassNames(const std::vector<std::string>& paths)
{
    const std::string ctags = findProgram("ctags");
    EXPECT_FALSE(ctags.empty()) << "Universal Ctags is missing: scripts/install-deps.sh installs it";
    std::map<std::string, int> names;
    if (ctags.empty())
        return names;
    std::vector<std::string> arguments{ctags, "--c++-kinds=c", "--language-force=C++", "-f", "-"};
    arguments.insert(arguments.end(), paths.begin(), paths.end());
    std::string output;
    EXPECT_EQ(runProgram(arguments, output), 0) << output;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != '!')
            ++names[line.substr(0, line.find('\t'))];
    }
    return names;
}

class RealCodeTest : public ::testing::Test {
protected:
    RealCodeTest()
    {
        initScannerTables();
        previous = setUserNoticeHandler(countNotice);
        longTokenNotices = 0;
    }
    ~RealCodeTest() override { setUserNoticeHandler(previous); }

    // Every file analysed into the one document; the classes it holds afterwards,
    // by their names without qualification, each as often as it is there.
    std::map<std::string, int> analyse(const std::vector<std::string>& paths)
    {
        for (const std::string& path : paths)
            document.analyseSourceFile(path.c_str(), true);
        std::map<std::string, int> names;
        for (ItemListIter it(document.classes()); it.valid();) {
            const std::string name = static_cast<ModelClass*>(it.advance())->name().chars();
            const std::size_t scope = name.rfind("::");
            ++names[scope == std::string::npos ? name : name.substr(scope + 2)];
        }
        return names;
    }

    // The entries of ctags' list that the analysis did not find.
    static std::vector<std::string> misses(const std::map<std::string, int>& listed,
                                           const std::map<std::string, int>& found, int& total)
    {
        std::vector<std::string> missing;
        total = 0;
        for (const auto& [name, count] : listed) {
            total += count;
            const auto at = found.find(name);
            const int have = at == found.end() ? 0 : at->second;
            for (int n = have; n < count; ++n)
                missing.push_back(name);
        }
        return missing;
    }

    static std::string joined(const std::vector<std::string>& names)
    {
        std::string out;
        for (const std::string& name : names)
            out += (out.empty() ? "" : ", ") + name;
        return out.empty() ? "none" : out;
    }

    ProjectDocument document;
    UserNoticeHandler previous;
};

TEST_F(RealCodeTest, ShippedHeadersGiveTheClassesCtagsLists)
{
    const std::vector<std::string> paths = headersBelow(fs::path(MODELYARD_TEST_DATA) / "headers");
    ASSERT_EQ(paths.size(), 3u);
    const std::map<std::string, int> listed = ctagsClassNames(paths);
    ASSERT_FALSE(listed.empty());
    int total = 0;
    const std::vector<std::string> missing = misses(listed, analyse(paths), total);
    const double share = 1.0 - double(missing.size()) / double(total);
    std::cout << "ctags lists " << total << " classes; found " << total - int(missing.size()) << "; missed: "
              << joined(missing) << "\n";
    EXPECT_GE(share, 0.95) << "missed: " << joined(missing);
    EXPECT_EQ(longTokenNotices, 0) << "no token of the shipped headers is longer than the scanner's window";

    // The head of a class with a C++ base list links its bases.
    ModelClass* rectangle = document.findClass("Rectangle");
    ASSERT_NE(rectangle, nullptr);
    EXPECT_EQ(rectangle->baseRefs().count(), 2);
}

TEST_F(RealCodeTest, TheProgramsOwnHeadersAnalyseToTheirEnd)
{
    const std::vector<std::string> paths = headersBelow(fs::path(MODELYARD_SOURCE_DIR) / "src");
    ASSERT_GT(paths.size(), 100u);
    const std::map<std::string, int> found = analyse(paths);
    // Every file was read to its end and left the analysis as it found it.
    EXPECT_EQ(document.analysedFiles().size(), paths.size());
    EXPECT_EQ(document.depth(), 0);
    EXPECT_GT(found.size(), 100u);
}

}  // namespace
}  // namespace modelyard
