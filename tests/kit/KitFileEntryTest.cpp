/*
 * Checks paths both as plain text and against a real disk. The first tests take paths apart, join
 * them and resolve their dots without needing any file to exist. The fixture tests work inside a
 * temporary folder: they make files with the test helpers or the standard library, act on them
 * through KitFileEntry, and look at the result from outside again. The current folder belongs to
 * the whole process, so a test that changes it has to set the earlier one back before it ends.
 */
#include "kit/KitFileEntry.h"

#include "support/KitPrinters.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace modelyard {
namespace {

TEST(KitFileEntry, PartsOfAPath)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
    };
    // The extension starts after the last dot of the name alone, so "dir.d/file" has none, and
    // "/model.x.bak" gives "bak". A file directly under the root keeps "/" as its folder, while
    // "folder/" ends in an empty name.
    for (Case c : {Case{"/home/user/model.mdl", "/home/user", "model.mdl", "mdl"}, Case{"model", "", "model", ""},
                   Case{"/model.x.bak", "/", "model.x.bak", "bak"}, Case{"dir.d/file", "dir.d", "file", ""},
                   Case{"folder/", "folder", "", ""}}) {
        KitFileEntry entry(c.path);
        EXPECT_EQ(entry.folder(), KitString(c.folder)) << c.path;
        EXPECT_EQ(entry.name(), KitString(c.name)) << c.path;
        EXPECT_EQ(entry.extension(), KitString(c.extension)) << c.path;
    }
}

TEST(KitFileEntry, JoinAndReplaceExtension)
{
    EXPECT_EQ(KitFileEntry::join("/a", "b.txt").text(), KitString("/a/b.txt"));
    EXPECT_EQ(KitFileEntry::join("/a/", "b.txt").text(), KitString("/a/b.txt"));
    // An absolute second part replaces the first one instead of being appended to it.
    EXPECT_EQ(KitFileEntry::join("/a", "/abs").text(), KitString("/abs"));
    EXPECT_EQ(KitFileEntry::join("", "b").text(), KitString("b"));
    EXPECT_EQ(KitFileEntry("dir.d/file.mdl").withExtension("bak").text(), KitString("dir.d/file.bak"));
    // A name without an extension gets one added. The dot in "dir.d" must not be taken for the
    // start of an extension, or the folder would be cut.
    EXPECT_EQ(KitFileEntry("dir.d/file").withExtension("001").text(), KitString("dir.d/file.001"));
    // An empty extension takes the dot away too, leaving "file" and not "file.".
    EXPECT_EQ(KitFileEntry("file.mdl").withExtension("").text(), KitString("file"));
}

TEST(KitFileEntry, AbsoluteResolvesDotsAndComparesAsThePlatform)
{
    // "." and the doubled separator drop out and ".." takes "c" with it, which leaves /a/b/d. At
    // the root ".." has nothing to remove and stays at "/".
    EXPECT_EQ(KitFileEntry("/a/./b//c/../d").absolute().text(), KitString("/a/b/d"));
    EXPECT_EQ(KitFileEntry("/..").absolute().text(), KitString("/"));
    KitFileEntry relative("x/y");
    EXPECT_EQ(relative.absolute(), KitFileEntry::join(KitFileEntry::currentFolder().text(), "x/y"));
    EXPECT_TRUE(KitFileEntry("/a/b/../c").sameAs(KitFileEntry("/a//c")));
    EXPECT_FALSE(KitFileEntry("/a/C").sameAs(KitFileEntry("/a/c")));
    // Only the names count: "b" comes after "a" although the folder /x comes before /y.
    EXPECT_EQ(KitFileEntry("/x/b").compareName(KitFileEntry("/y/a")), 1);
    EXPECT_FALSE(KitFileEntry("").isValid());
    // The length is passed because a plain C string would end at the zero byte and leave the valid
    // path "a".
    EXPECT_FALSE(KitFileEntry(KitString("a\0b", 3)).isValid());
}

// gtest builds a new fixture for each test, so files left by one test are not seen by the next.
class KitFileEntryDiskTest : public testing::Test {
protected:
    KitFileEntry entry(const char* name) const { return KitFileEntry(KitString(folder.file(name))); }

    TestFolder folder;
};

TEST_F(KitFileEntryDiskTest, ExistsModifiedTimeCopyMoveDelete)
{
    KitFileEntry source = entry("a.txt");
    EXPECT_FALSE(source.exists());
    // A missing file has the time 0, which keeps it apart from the positive time checked after the
    // write.
    EXPECT_EQ(source.modifiedTime(), 0);
    writeTextFile(source.nativePath(), "content");
    EXPECT_TRUE(source.isFile());
    EXPECT_FALSE(source.isFolder());
    EXPECT_GT(source.modifiedTime(), 0);

    KitFileEntry copy = entry("b.txt");
    // The target starts out longer than the source, 14 characters against 7, so a copy that did
    // not shorten it would leave old text at the end.
    writeTextFile(copy.nativePath(), "old and longer");
    ASSERT_TRUE(source.copyTo(copy));
    EXPECT_EQ(readTextFile(copy.nativePath()), "content");

    KitFileEntry moved = entry("c.txt");
    ASSERT_TRUE(copy.moveTo(moved));
    EXPECT_FALSE(copy.exists());
    EXPECT_EQ(readTextFile(moved.nativePath()), "content");
    EXPECT_TRUE(moved.remove());
    EXPECT_FALSE(moved.remove());
    // A copy from a missing source has to fail without creating its target. b.txt was moved away
    // above, so it would show up here if it had been created.
    EXPECT_FALSE(entry("missing").copyTo(copy));
    EXPECT_FALSE(copy.exists());
}

TEST_F(KitFileEntryDiskTest, CopyKeepsTheTargetsPermissions)
{
    KitFileEntry source = entry("a"), target = entry("b");
    writeTextFile(source.nativePath(), "x");
    writeTextFile(target.nativePath(), "y");
    // The source keeps the mode it was created with, so a copy that carried over the source's mode
    // would normally show as something other than 0640.
    chmod(target.nativePath().c_str(), 0640);
    ASSERT_TRUE(source.copyTo(target));
    struct stat status {};
    stat(target.nativePath().c_str(), &status);
    // st_mode also holds the file type, which the mask removes before comparing.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(KitFileEntryDiskTest, Windows1252NamesAreUtf8OnDisk)
{
    // 0xFC is the u with two dots in Windows-1252. On disk it must be the two UTF-8 bytes C3 BC,
    // and listing the folder must turn them back into the single byte.
    KitFileEntry file = entry("M\xFCller.txt");
    writeTextFile(file.nativePath(), "x");
    EXPECT_TRUE(std::filesystem::exists(folder.file("M\xC3\xBCller.txt")));
    std::vector<KitFileEntry> listed = KitFileEntry(KitString(folder.path())).list("*.txt");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name(), KitString("M\xFCller.txt"));
}

TEST_F(KitFileEntryDiskTest, ListByPatternIsSorted)
{
    for (const char* name : {"b.mdt", "a.mdt", "c.txt"})
        writeTextFile(folder.file(name), "");
    std::filesystem::create_directory(folder.file("d.mdt"));
    std::vector<KitFileEntry> listed = KitFileEntry(KitString(folder.path())).list("*.mdt");
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].name(), KitString("a.mdt"));
    EXPECT_EQ(listed[1].name(), KitString("b.mdt"));
    EXPECT_TRUE(listed[2].isFolder());
    // The three files and the folder make four, so "." and ".." are not listed.
    EXPECT_EQ(KitFileEntry(KitString(folder.path())).list("*").size(), 4u);
    EXPECT_TRUE(entry("none").list("*").empty());
}

TEST_F(KitFileEntryDiskTest, SearchAlongAPathList)
{
    std::filesystem::create_directories(folder.file("one/pkg"));
    std::filesystem::create_directories(folder.file("two/pkg"));
    writeTextFile(folder.file("two/pkg/A.class"), "");
    // The doubled separator puts an empty element in the list, which must not stop the search. The
    // folder "one" comes first and has a pkg without the file, so the search has to go on to
    // "two".
    KitString list = KitString(folder.file("one")).append(";;").append(folder.file("two").c_str());
    EXPECT_EQ(KitFileEntry::searchOnPath("pkg/A.class", list).text(), KitString(folder.file("two/pkg/A.class")));
    EXPECT_TRUE(KitFileEntry::searchOnPath("pkg/B.class", list).text().isEmpty());
}

TEST_F(KitFileEntryDiskTest, ExistingCaseIsFoundFolderByFolder)
{
    // ORDER.h and order.h are meant to be two files, which needs a file system that tells case
    // apart.
    std::filesystem::create_directories(folder.file("Src/Model"));
    writeTextFile(folder.file("Src/Model/Order.cpp"), "");
    writeTextFile(folder.file("Src/Model/ORDER.h"), "");
    writeTextFile(folder.file("Src/Model/order.h"), "");
    writeTextFile(folder.file("Src/Model/Item.H"), "");
    const std::string base = folder.path() + "/";
    struct Case {
        const char* what;
        std::string path;
        std::string found;
    } cases[] = {
        {"an existing path stays", base + "Src/Model/Order.cpp", base + "Src/Model/Order.cpp"},
        {"every part upper-cased", base + "SRC/MODEL/ORDER.CPP", base + "Src/Model/Order.cpp"},
        {"dots and doubled separators pass", base + "SRC/./MODEL//ORDER.CPP", base + "Src/./Model/Order.cpp"},
        {"the exact name wins over the others", base + "src/model/order.h", base + "Src/Model/order.h"},
        {"else the first by name", base + "SRC/MODEL/Order.H", base + "Src/Model/ORDER.h"},
        {"nothing matches: the path as it stands", base + "SRC/MODEL/NONE.CPP", base + "SRC/MODEL/NONE.CPP"},
        {"a file is no folder", base + "SRC/MODEL/ORDER.CPP/X", base + "SRC/MODEL/ORDER.CPP/X"},
    };
    // With no exact match for Order.H both headers fit, and ORDER.h is taken because capitals sort
    // before small letters. When a later part has no match, the whole path comes back unchanged,
    // the folders that could have been corrected included.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KitFileEntry(KitString(c.path.c_str())).withExistingCase().text(), KitString(c.found.c_str()));
    }
    const KitFileEntry previous = KitFileEntry::currentFolder();
    ASSERT_TRUE(KitFileEntry::setCurrentFolder(KitFileEntry(KitString(folder.path()))));
    EXPECT_EQ(KitFileEntry("SRC/MODEL/ITEM.H").withExistingCase().text(), KitString("Src/Model/Item.H"))
        << "a relative path from the current folder";
    // Set back before the fixture deletes the temporary folder, which would otherwise still be the
    // current folder of the process.
    KitFileEntry::setCurrentFolder(previous);
}

TEST_F(KitFileEntryDiskTest, CurrentFolderGetAndSet)
{
    KitFileEntry before = KitFileEntry::currentFolder();
    ASSERT_TRUE(KitFileEntry::setCurrentFolder(KitFileEntry(KitString(folder.path()))));
    EXPECT_TRUE(KitFileEntry::currentFolder().sameAs(KitFileEntry(KitString(folder.path()))));
    // The failed change is made while the temporary folder is current; the earlier folder is set
    // back right after it.
    EXPECT_FALSE(KitFileEntry::setCurrentFolder(entry("missing")));
    ASSERT_TRUE(KitFileEntry::setCurrentFolder(before));
}

}  // namespace
}  // namespace modelyard
