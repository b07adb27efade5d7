/*
 * Checks that pathText turns a relative path into a full one, tidies it and writes it with the
 * separators of the asked style. The fixture makes a test folder the current directory, because
 * relative paths are resolved against it, and the expected texts are built from that folder's
 * path.
 */
#include "foundation/PathText.h"

#include "foundation/FilePaths.h"
#include "kit/KitFileEntry.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

class PathTextTest : public ::testing::Test {
protected:
    // The members are initialized before this body runs, so previous already holds the old
    // directory when the current one changes.
    PathTextTest() { setCurrentDirectory(folder.path().c_str()); }
    // The body runs before the members are destroyed, so the process has left the folder by the
    // time the folder's destructor runs.
    ~PathTextTest() override { setCurrentDirectory(previous.c_str()); }

    std::string previous = KitFileEntry::currentFolder().text().chars();
    TestFolder folder;
};

TEST_F(PathTextTest, PathsAreMadeFullAndWrittenInTheStyle)
{
    const std::string here = folder.path();
    std::string escaped;
    // Each slash becomes two backslash characters here, and a single one in the loop below.
    for (char c : here + "/gen/a.h")
        escaped += c == '/' ? std::string("\\\\") : std::string(1, c);
    std::string backslashed;
    for (char c : here + "/gen/")
        backslashed += c == '/' ? '\\' : c;
    struct Case {
        const char* path;
        std::int32_t style;
        bool trailing;
        std::string expected;
    };
    // A closing separator is added only where it is missing: "gen" and "gen/" both end in one
    // slash. An empty path stays empty, even with trailing set, and does not become the current
    // directory.
    const Case cases[] = {
        {"gen/a.h", pathStyles::platform, false, here + "/gen/a.h"},
        {"gen/a.h", 3, false, here + "/gen/a.h"},
        // A path stored on the old platform.
        {"gen\\sub\\..\\a.h", pathStyles::platform, false, here + "/gen/a.h"},
        {"./gen//a.h", pathStyles::shortNames, false, here + "/gen/a.h"},
        {"/abs/a.h", pathStyles::platform, false, "/abs/a.h"},
        {"gen", pathStyles::platform, true, here + "/gen/"},
        {"gen/", pathStyles::platform, true, here + "/gen/"},
        {"gen", pathStyles::backslashes, true, backslashed},
        {"gen/a.h", pathStyles::escapedBackslashes, false, escaped},
        {"", pathStyles::platform, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(pathText(c.path, c.style, c.trailing).chars(), c.expected.c_str()) << c.path << " " << c.style;
}

}  // namespace
}  // namespace modelyard
