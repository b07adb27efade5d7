// Replacements put in place together: every file goes in, or a failed one leaves its
// old file whole while the others go in all the same.
#include "kit/KitFileEntry.h"
#include "kit/KitFileReplacer.h"
#include "support/FileSizeLimit.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace modelyard {
namespace {

class KitFileBatchTest : public ::testing::Test {
protected:
    KitFileBatchTest()
    {
        std::filesystem::create_directories(folder.file("a"));
        std::filesystem::create_directories(folder.file("b"));
        for (const std::string& name : targets)
            writeTextFile(folder.file(name), "old " + name);
    }
    ~KitFileBatchTest() override { KitFileBatch::setSyncHook(nullptr); }

    // Writes the new text of the target into the batch, for its writers to put in a
    // file; false when the batch refused it.
    bool addNew(KitFileBatch& batch, const std::string& name, const std::string& text)
    {
        std::unique_ptr<KitFileReplacer> replacer = batch.newFile(KitFileEntry(KitString(folder.file(name).c_str())));
        replacer->write(text);
        return batch.add(std::move(replacer));
    }
    // The same through a replacer that writes its file itself.
    bool addWritten(KitFileBatch& batch, const std::string& name, const std::string& text)
    {
        auto replacer = std::make_unique<KitFileReplacer>(KitFileEntry(KitString(folder.file(name).c_str())));
        replacer->write(text);
        return batch.add(std::move(replacer));
    }
    // Every file below the folder, the folders themselves aside.
    std::vector<std::string> files() const
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
            if (entry.is_regular_file())
                found.push_back(std::filesystem::relative(entry.path(), folder.path()).string());
        std::sort(found.begin(), found.end());
        return found;
    }

    TestFolder folder;
    const std::vector<std::string> targets{"a/one.h", "a/two.h", "b/three.cpp"};
};

TEST_F(KitFileBatchTest, EveryFileGoesInPlaceAtTheCommitAndNotBefore)
{
    KitFileBatch batch;
    for (const std::string& name : targets)
        ASSERT_TRUE(addNew(batch, name, "new " + name));
    ASSERT_TRUE(addWritten(batch, "b/four.cpp", "new b/four.cpp"));
    for (const std::string& name : targets)
        EXPECT_EQ(readTextFile(folder.file(name)), "old " + name);

    std::vector<std::int64_t> times;
    EXPECT_EQ(batch.commit(&times), std::vector<bool>(4, true));
    ASSERT_EQ(times.size(), 4u);
    int i = 0;
    for (const char* name : {"a/one.h", "a/two.h", "b/three.cpp", "b/four.cpp"}) {
        EXPECT_EQ(readTextFile(folder.file(name)), std::string("new ") + name);
        EXPECT_EQ(times[i++], KitFileEntry(KitString(folder.file(name).c_str())).modifiedTime()) << name;
    }
    EXPECT_EQ(files(), (std::vector<std::string>{"a/one.h", "a/two.h", "b/four.cpp", "b/three.cpp"}));
    EXPECT_EQ(batch.size(), 0u);
    EXPECT_EQ(batch.commit(), std::vector<bool>());
}

// The first target's write fails past the size limit, the second cannot be renamed
// over (it is a folder that holds a file), the third goes in; a replacer that wrote
// its own file past the limit is refused at once, one for a missing folder too.
TEST_F(KitFileBatchTest, AFailedWriteOrRenameKeepsThatOldFileAndTheOthersGoIn)
{
    std::filesystem::remove(folder.file("a/two.h"));
    std::filesystem::create_directories(folder.file("a/two.h/inside"));
    KitFileBatch batch;
    {
        FileSizeLimit limit(64);
        EXPECT_FALSE(addWritten(batch, "b/three.cpp", std::string(1000, 'x')));
        // The writers meet the limit while the batch is committed.
        EXPECT_TRUE(addNew(batch, "a/one.h", std::string(1000, 'x')));
        EXPECT_TRUE(addNew(batch, "a/two.h", "new a/two.h"));
        EXPECT_TRUE(addNew(batch, "b/three.cpp", "new b/three.cpp"));
        EXPECT_FALSE(batch.add(nullptr));
        EXPECT_FALSE(
            batch.add(std::make_unique<KitFileReplacer>(KitFileEntry(KitString(folder.file("no/such/x").c_str())))));
        EXPECT_FALSE(addNew(batch, "no/such/y", "new"));
        EXPECT_EQ(batch.commit(), (std::vector<bool>{false, false, true}));
    }
    EXPECT_EQ(readTextFile(folder.file("a/one.h")), "old a/one.h");
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("a/two.h/inside")));
    EXPECT_EQ(readTextFile(folder.file("b/three.cpp")), "new b/three.cpp");
    EXPECT_EQ(files(), (std::vector<std::string>{"a/one.h", "b/three.cpp"}));
}

// Two files of one target go in in the order they were added, the last one staying.
TEST_F(KitFileBatchTest, TheLastFileOfATargetStays)
{
    KitFileBatch batch;
    for (int i = 0; i < 20; ++i) {
        for (const std::string& name : targets)
            ASSERT_TRUE(addNew(batch, name, name + " " + std::to_string(i)));
    }
    const std::vector<bool> inPlace = batch.commit();
    EXPECT_EQ(std::count(inPlace.begin(), inPlace.end(), true), 60);
    for (const std::string& name : targets)
        EXPECT_EQ(readTextFile(folder.file(name)), name + " 19");
    EXPECT_EQ(files(), (std::vector<std::string>{"a/one.h", "a/two.h", "b/three.cpp"}));
}

TEST_F(KitFileBatchTest, AFailedSyncKeepsThatOldFileAndTheOthersGoIn)
{
    KitFileBatch batch;
    for (const std::string& name : targets)
        ASSERT_TRUE(addNew(batch, name, "new " + name));
    KitFileBatch::setSyncHook([](const std::string& target) { return target.find("two") == std::string::npos; });
    std::vector<std::int64_t> times;
    EXPECT_EQ(batch.commit(&times), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(times[1], 0) << "no time for a file not in place";
    EXPECT_NE(times[2], 0);
    EXPECT_EQ(readTextFile(folder.file("a/one.h")), "new a/one.h");
    EXPECT_EQ(readTextFile(folder.file("a/two.h")), "old a/two.h");
    EXPECT_EQ(readTextFile(folder.file("b/three.cpp")), "new b/three.cpp");
    EXPECT_EQ(files(), (std::vector<std::string>{"a/one.h", "a/two.h", "b/three.cpp"}));
}

TEST_F(KitFileBatchTest, ABatchNotCommittedKeepsEveryOldFile)
{
    {
        KitFileBatch batch;
        for (const std::string& name : targets)
            ASSERT_TRUE(addNew(batch, name, "new " + name));
        ASSERT_TRUE(addWritten(batch, "b/four.cpp", "new b/four.cpp"));
    }
    for (const std::string& name : targets)
        EXPECT_EQ(readTextFile(folder.file(name)), "old " + name);
    EXPECT_EQ(files(), (std::vector<std::string>{"a/one.h", "a/two.h", "b/three.cpp"}));
}

// More files than the process may keep open, and than there are threads to sync them.
TEST_F(KitFileBatchTest, MoreFilesThanDescriptorsGoInTogether)
{
    constexpr int count = 300;
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    rlimit few = saved;
    few.rlim_cur = 200;
    setrlimit(RLIMIT_NOFILE, &few);
    KitFileBatch batch;
    bool added = true;
    for (int i = 0; i < count; ++i)
        added = addNew(batch, "b/f" + std::to_string(i), std::to_string(i)) && added;
    const std::vector<bool> inPlace = batch.commit();
    setrlimit(RLIMIT_NOFILE, &saved);

    EXPECT_TRUE(added);
    EXPECT_EQ(std::count(inPlace.begin(), inPlace.end(), true), count);
    for (int i : {0, 150, count - 1})
        EXPECT_EQ(readTextFile(folder.file("b/f" + std::to_string(i))), std::to_string(i));
    EXPECT_EQ(files().size(), targets.size() + count);
}

}  // namespace
}  // namespace modelyard
