// The environment file: applied whole, lines of any length, then gone.
#include "app/EnvironmentFile.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace modelyard {
namespace {

std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    // The marker tells a missing variable from an empty one.
    return value ? value : "<unset>";
}

TEST(EnvironmentFileTest, AppliesEveryLineAfterTheSecondWithThePrefixThenDeletesTheFile)
{
    TestFolder folder;
    std::string path = folder.file("modelyard.env");
    std::string longValue(5000, 'v');
    // Line one is the prefix and line two is skipped. Of the rest, the blank line and NOEQUALS set
    // nothing, leaving A, B, LONG and C: 4. C is split at its first equals sign, and the last line
    // needs no line end.
    writeTextFile(path, "MYENV_\nnot used=1\nA=1\n\nB=two words\nLONG=" + longValue + "\nNOEQUALS\nC=x=y");
    EXPECT_EQ(applyEnvironmentFile(path), 4);
    EXPECT_EQ(environmentValue("MYENV_A"), "1");
    EXPECT_EQ(environmentValue("MYENV_B"), "two words");
    // A long line stays one entry: no cut value and no entry made of its rest.
    EXPECT_EQ(environmentValue("MYENV_LONG"), longValue);
    EXPECT_EQ(environmentValue("MYENV_C"), "x=y");
    EXPECT_EQ(environmentValue("MYENV_NOEQUALS"), "<unset>");
    EXPECT_EQ(environmentValue("not used"), "<unset>");
    EXPECT_FALSE(std::filesystem::exists(path));
    // Variables belong to the process and would reach later tests.
    for (const char* name : {"MYENV_A", "MYENV_B", "MYENV_LONG", "MYENV_C"})
        unsetenv(name);
}

TEST(EnvironmentFileTest, ShortOrMissingFilesSetNothing)
{
    TestFolder folder;
    std::string path = folder.file("modelyard.env");
    // In the last text D=1 is the second line, so it is skipped.
    for (const char* text : {"", "MYENV_\n", "MYENV_\nD=1"}) {
        writeTextFile(path, text);
        EXPECT_EQ(applyEnvironmentFile(path), 0) << text;
        EXPECT_FALSE(std::filesystem::exists(path)) << text;
    }
    EXPECT_EQ(environmentValue("MYENV_D"), "<unset>");
    // A missing file counts as 0 entries, not as an error.
    EXPECT_EQ(applyEnvironmentFile(folder.file("none.env")), 0);
}

}  // namespace
}  // namespace modelyard
