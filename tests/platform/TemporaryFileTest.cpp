/*
 * Checks temporary files that belong to an object: how they are created, who removes them and
 * which directory they go to. The file lasts as long as its owner, unless it is removed early or
 * released. Moving the owner hands that duty on.
 */
#include "platform/TemporaryFile.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace modelyard {
namespace {

namespace fs = std::filesystem;

TEST(TemporaryFile, MakesAnEmptyPrivateFileUnderAFreshName)
{
    TestFolder scratch;
    std::string first;
    {
        std::optional<TemporaryFile> file = TemporaryFile::create("edit", scratch.path());
        ASSERT_TRUE(file);
        first = file->path();
        EXPECT_EQ(fs::path(first).parent_path(), fs::path(scratch.path()));
        EXPECT_EQ(fs::path(first).filename().string().rfind("edit", 0), 0u);
        struct stat info {};
        ASSERT_EQ(stat(first.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        // Readable and writable by the owning user alone.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(info.st_size, 0);

        // The first file still exists, so the same prefix has to lead to another name.
        std::optional<TemporaryFile> second = TemporaryFile::create("edit", scratch.path());
        ASSERT_TRUE(second);
        EXPECT_NE(second->path(), first);
    }
    // The owner removes the file.
    EXPECT_FALSE(fs::exists(first));
    // Both owners ended with the block, so the second file is gone as well.
    EXPECT_TRUE(fs::is_empty(scratch.path()));
}

TEST(TemporaryFile, ReleaseKeepsTheFileAndMovingPassesOwnership)
{
    TestFolder scratch;
    std::optional<TemporaryFile> file = TemporaryFile::create("log", scratch.path());
    ASSERT_TRUE(file);
    std::string path = file->path();
    TemporaryFile moved = std::move(*file);
    // Destroys the object that was moved from, which must not take the file with it.
    file.reset();
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(moved.path(), path);

    std::string kept = moved.release();
    EXPECT_EQ(kept, path);
    EXPECT_TRUE(moved.path().empty());
    // After release there is nothing left to remove. That counts as success, and the released file
    // stays.
    EXPECT_TRUE(moved.remove());
    EXPECT_TRUE(fs::exists(kept));

    std::optional<TemporaryFile> other = TemporaryFile::create("log", scratch.path());
    ASSERT_TRUE(other);
    std::string otherPath = other->path();
    EXPECT_TRUE(other->remove());
    EXPECT_FALSE(fs::exists(otherPath));
}

TEST(TemporaryFile, RefusesABadPrefixOrDirectory)
{
    TestFolder scratch;
    // A prefix that would lead out of the directory is refused, and a missing directory is not
    // created.
    EXPECT_FALSE(TemporaryFile::create("../escape", scratch.path()));
    EXPECT_FALSE(TemporaryFile::create("x", scratch.file("missing")));
}

TEST(TemporaryFile, UsesTheSystemTemporaryDirectory)
{
    TestFolder scratch;
    const char* old = std::getenv("TMPDIR");
    // Copied before setenv, which may invalidate the pointer from getenv.
    std::string saved = old ? old : "";
    setenv("TMPDIR", scratch.path().c_str(), 1);
    EXPECT_EQ(TemporaryFile::systemDirectory(), scratch.path());
    std::optional<TemporaryFile> file = TemporaryFile::create("out");
    // An empty value counts as not set, so /tmp is used.
    setenv("TMPDIR", "", 1);
    EXPECT_EQ(TemporaryFile::systemDirectory(), "/tmp");
    // The variable is restored before the ASSERT, which could leave the test early.
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    ASSERT_TRUE(file);
    EXPECT_EQ(fs::path(file->path()).parent_path(), fs::path(scratch.path()));
}

}  // namespace
}  // namespace modelyard
