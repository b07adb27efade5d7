/*
 * Checks path pieces, path searches, moving and deleting files, and numbered backups, using real
 * files in a TestFolder wherever the disk matters. The batch tests change the disk while a
 * PathProbeScope is open, so a repeated search shows whether its answer was remembered or asked
 * anew. The backup tests lay out files with three-digit extensions and look at which of them are
 * left after a call. The tests share one variable, errorHelpIds, which a notice handler fills and
 * its test clears first.
 */
#include "foundation/FilePaths.h"
#include "foundation/FileStream.h"
#include "foundation/FileUtilities.h"
#include "foundation/NumberedBackup.h"
#include "foundation/UserNotice.h"
#include "kit/KitFileEntry.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace modelyard {
namespace {

TEST(FilePaths, PiecesOfPaths)
{
    DynString folder;
    DynString name;
    splitPath(DynString::fromChars("/models/shop/orders.mdl"), folder, name);
    EXPECT_STREQ(folder.chars(), "/models/shop");
    EXPECT_STREQ(name.chars(), "orders.mdl");

    DynString joined;
    joinPath(joined, "/models/shop", "orders.mdl");
    EXPECT_STREQ(joined.chars(), "/models/shop/orders.mdl");
    // A second part that begins with a slash stands alone: the result is "/b/c", not "/a/b/c".
    EXPECT_STREQ(joinPathChars("/a", "/b/c").chars(), "/b/c");
    // The new extension is passed without its dot. It takes the place of an old one, or is
    // appended together with a dot where the name has none.
    EXPECT_STREQ(replaceExtension("/m/orders.mdl", "007").chars(), "/m/orders.007");
    EXPECT_STREQ(replaceExtension("/m/orders", "lay").chars(), "/m/orders.lay");
}

TEST(FilePaths, SearchMoveAndDelete)
{
    TestFolder dir;
    std::filesystem::create_directory(dir.file("first"));
    std::filesystem::create_directory(dir.file("second"));
    writeTextFile(dir.file("second/tool.h"), "x");
    // Folders are separated by semicolons. The file is only in the second, so the search has to go
    // on after a miss in the first.
    std::string searchPath = dir.file("first") + ";" + dir.file("second");
    EXPECT_STREQ(findFileOnPath("tool.h", searchPath.c_str()).chars(), dir.file("second/tool.h").c_str());
    EXPECT_STREQ(findFileOnPath("none.h", searchPath.c_str()).chars(), "");

    writeTextFile(dir.file("old"), "old text");
    writeTextFile(dir.file("new"), "new text");
    // The source comes first, the target second, and a target that exists is replaced.
    EXPECT_EQ(renameFile(dir.file("new").c_str(), dir.file("old").c_str()), 0);
    EXPECT_EQ(readTextFile(dir.file("old")), "new text");
    // The same call again has no source left, since the first one moved it away, and so it must
    // give a non-zero result.
    EXPECT_NE(renameFile(dir.file("new").c_str(), dir.file("old").c_str()), 0);
    EXPECT_TRUE(deleteFile(dir.file("old").c_str()));
    EXPECT_FALSE(std::filesystem::exists(dir.file("old")));
}

TEST(FilePaths, SearchesInABatchAnswerAsTheLibrarySearchDoes)
{
    TestFolder dir;
    std::filesystem::create_directories(dir.file("one/sub"));
    std::filesystem::create_directory(dir.file("two"));
    writeTextFile(dir.file("two/found.h"), "x");
    writeTextFile(dir.file("one/sub/deep.h"), "x");
    const std::string one = dir.file("one"), two = dir.file("two");
    const std::string both = one + ";" + two;
    // No expected answers are listed: KitFileEntry::searchOnPath supplies them, so both searches
    // must also agree on empty list entries, a trailing slash and names that are folders.
    const struct {
        std::string name;
        std::string list;
    } cases[] = {
        {"found.h", both},
        {"missing.h", both},
        {"sub/deep.h", both},
        {"sub", both},  // a folder is there too
        {"", both},  // the first folder itself
        {"found.h", ";;" + one + ";;" + two + "/;"},
        {"found.h", two + "/"},
        {"found.h", ""},
        {two + "/found.h", one},  // an absolute name stands for itself
        {two + "/found.h", ""},
        {one + "/missing.h", both},
        {"nowhere/x.h", both},  // in no folder that is there
        {"found.h/x.h", two},  // below a file
    };
    // One scope spans all the cases, so what the batch keeps from one case is also put to the test
    // by later cases with the same names and folders.
    const PathProbeScope batch;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " along " + c.list);
        const std::string library =
            KitFileEntry::searchOnPath(KitString(c.name.c_str()), KitString(c.list.c_str())).text().chars();
        // Asked twice: the second answer comes from the batch.
        for (int time = 0; time < 2; ++time)
            EXPECT_EQ(std::string(findFileOnPath(c.name.c_str(), c.list.c_str()).chars()), library);
    }
}

TEST(FilePaths, ABatchSeesTheFoldersAsTheyWereWhenItFirstAsked)
{
    TestFolder dir;
    const std::string late = dir.file("late.h"), gone = dir.file("gone.h");
    writeTextFile(gone, "x");
    const std::string touched = dir.file("touched.h");
    writeTextFile(touched, "x");
    // A fixed time, so that the later change to 2000 tells a remembered time from one read anew.
    setFileTime(touched, 1000);
    const auto find = [&dir](const char* name) { return std::string(findFileOnPath(name, dir.path().c_str()).chars()); };
    {
        const PathProbeScope batch;
        // These four searches settle what the batch knows: late.h and later/late.h are absent,
        // gone.h and touched.h are present.
        EXPECT_EQ(find("late.h"), "");
        EXPECT_EQ(find("gone.h"), gone);
        EXPECT_EQ(find("touched.h"), touched);
        EXPECT_EQ(find("later/late.h"), "");
        // From here on the disk contradicts the batch: both missing files appear, gone.h goes, and
        // touched.h gets another time.
        writeTextFile(late, "x");
        std::filesystem::create_directory(dir.file("later"));
        writeTextFile(dir.file("later/late.h"), "x");
        std::filesystem::remove(gone);
        setFileTime(touched, 2000);
        {
            // A batch within the batch: its end keeps the answers.
            const PathProbeScope inner;
            EXPECT_EQ(find("late.h"), "");
        }
        // If the end of the inner scope dropped the answers, this search would ask the disk and
        // find late.h.
        EXPECT_EQ(find("late.h"), "");
        EXPECT_EQ(find("later/late.h"), "");
        EXPECT_EQ(find("gone.h"), gone);
        // The file's time is the one its search saw; a file it did not find has none.
        EXPECT_EQ(fileModifiedTime(touched.c_str()), 1000);
        EXPECT_EQ(fileModifiedTime(late.c_str()), 0);
    }
    // Outside a batch, and in the next one, the disk answers again.
    EXPECT_EQ(find("late.h"), late);
    EXPECT_EQ(find("later/late.h"), dir.file("later/late.h"));
    EXPECT_EQ(fileModifiedTime(touched.c_str()), 2000);
    // A new scope starts with nothing remembered, so it takes in the changed disk: late.h is
    // found, gone.h is not, and its time is 0.
    const PathProbeScope next;
    EXPECT_EQ(find("late.h"), late);
    EXPECT_EQ(find("gone.h"), "");
    EXPECT_EQ(fileModifiedTime(gone.c_str()), 0);
}

TEST(FilePaths, ARelativeFolderIsAskedEveryTimeInABatch)
{
    TestFolder dir;
    // The current folder may change within a batch: what a relative path names does too.
    const std::string relative = std::filesystem::relative(dir.path()).string();
    const PathProbeScope batch;
    // This miss must not be kept. With an absolute folder the second search would still answer "",
    // as in the test above.
    EXPECT_EQ(std::string(findFileOnPath("new.h", relative.c_str()).chars()), "");
    writeTextFile(dir.file("new.h"), "x");
    EXPECT_EQ(std::string(findFileOnPath("new.h", relative.c_str()).chars()), relative + "/new.h");
}

// Stands outside the test because the handler that fills it is a lambda without captures, which
// cannot reach the test's local variables.
std::vector<std::int32_t> errorHelpIds;

TEST(NumberedBackup, NumbersAreUsedAsARingWithOneGap)
{
    TestFolder dir;
    std::string model = dir.file("orders.mdl");
    auto backup = [&](int n) {
        char name[16];
        std::snprintf(name, sizeof name, "orders.%03d", n);
        return dir.file(name);
    };
    EXPECT_FALSE(makeNumberedBackup(model.c_str(), nullptr, 2));  // no file, nothing to keep

    // With 2 as the highest number there are three names, 000 to 002. Since 000 and 001 are taken,
    // the backup goes to 002, and 000, next in the ring, is removed to leave a gap.
    writeTextFile(backup(0), "zero");
    writeTextFile(backup(1), "one");
    writeTextFile(model, "current");
    // With an open stream the model is copied and stays in place, which is why the second backup
    // below still has a file to move.
    FileStream open;
    ASSERT_TRUE(open.open(model.c_str(), FileAccess::read));
    EXPECT_TRUE(makeNumberedBackup(model.c_str(), &open, 2));
    EXPECT_EQ(readTextFile(backup(2)), "current");
    EXPECT_FALSE(std::filesystem::exists(backup(0)));
    EXPECT_TRUE(std::filesystem::exists(backup(1)));

    // Without a stream the file itself moves to the backup.
    EXPECT_TRUE(makeNumberedBackup(model.c_str(), nullptr, 2));
    // The gap was at 000, so the numbering wraps round to it, and 001 is removed as the new gap.
    EXPECT_EQ(readTextFile(backup(0)), "current");
    EXPECT_FALSE(std::filesystem::exists(backup(1)));
    EXPECT_FALSE(std::filesystem::exists(model));
}

TEST(NumberedBackup, AFailedCopyIsShownAsAnError)
{
    TestFolder dir;
    std::string model = dir.file("orders.mdl");
    writeTextFile(model, "current");
    std::filesystem::create_directory(dir.file("orders.000"));  // a folder where the backup should go
    // A folder that has something in it is not removed by a plain remove nor replaced by a rename,
    // so the name 000 stays blocked.
    std::filesystem::create_directory(dir.file("orders.000/keep"));
    errorHelpIds.clear();
    UserNoticeHandler previous = setUserNoticeHandler([](UserNoticeKind kind, const KitString&, std::int32_t helpId) {
        if (kind == UserNoticeKind::error)
            errorHelpIds.push_back(helpId);
    });
    FileStream open;
    ASSERT_TRUE(open.open(model.c_str(), FileAccess::read));
    // With 0 as the highest number, orders.000 is the only name the backup can take.
    bool made = makeNumberedBackup(model.c_str(), &open, 0);
    // Put back straight after the call, as the handler set above would otherwise go on collecting
    // the errors of later tests.
    setUserNoticeHandler(previous);
    EXPECT_FALSE(made);
    EXPECT_EQ(errorHelpIds, std::vector<std::int32_t>{3111});
    EXPECT_EQ(readTextFile(model), "current");
}

}  // namespace
}  // namespace modelyard
