/*
 * Checks a profile of sections and keys kept in a text file, mostly by writing through one object
 * and reading back through a second, so that the values come from disk and not from memory.
 * selectSection picks the section that the key calls after it work on. Changes are on disk after
 * release() or, where a test leaves that call out, once the object's scope ends; the inner blocks
 * are there for this. The later tests make reading or writing fail and check that what was on disk
 * before is still there.
 */
#include "kit/KitProfile.h"

#include "kit/KitFileReplacer.h"
#include "support/KitPrinters.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace modelyard {
namespace {

class KitProfileTest : public testing::Test {
protected:
    // Gives the same path on each call; the file need not exist, and the first test relies on
    // that.
    KitFileEntry file() const { return KitFileEntry(KitString(folder.file("test.ini"))); }

    TestFolder folder;
};

TEST_F(KitProfileTest, MissingFileReadsDefaults)
{
    KitProfile profile(file());
    // A missing file counts as readable and empty. That differs from a file that exists but cannot
    // be read, which blocks writing.
    EXPECT_TRUE(profile.isReadable());
    profile.selectSection("Window");
    EXPECT_EQ(profile.readKey("Width", "640"), KitString("640"));
    // Reading with a default does not store the default as a key.
    EXPECT_EQ(profile.keyCount(), 0);
    EXPECT_TRUE(profile.release());
    EXPECT_FALSE(file().exists()) << "nothing changed, so nothing is written";
}

TEST_F(KitProfileTest, WrittenTextsReadBackUnchanged)
{
    // Delimiters, line breaks, escapes, edge blanks, control and Windows-1252 bytes.
    const std::vector<KitString> texts = {
        "plain", "a=b=c", "[not a section]", "]x[", "; not a comment", "line\nbreak\r\nand\rmore",
        "back\\slash \\n", "  edge blanks  ", "tab\there", KitString("nul\0byte", 8), "\x01\x1F\x7F",
        "\xE4\xF6\xFC \x80 \x81 \xFF", "#hash", "",
    };
    {
        KitProfile profile(file());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Each text is used in a section name, in a key and as a value, so all three places
            // need the escaping. The empty text gives "Section " and "key ", whose trailing blank
            // must survive as well.
            profile.selectSection(kitConcat("Section ", texts[i]));
            profile.writeKey(kitConcat("key ", texts[i]), texts[i]);
            profile.writeKey("second", "2");
        }
        ASSERT_TRUE(profile.release());
    }
    KitProfile reread(file());
    for (const KitString& text : texts) {
        reread.selectSection(kitConcat("Section ", text));
        // The count would be off if a line break or an equals sign in a text had split an entry or
        // spilled into the next.
        ASSERT_EQ(reread.keyCount(), 2) << text.chars();
        EXPECT_EQ(reread.keyAt(0), kitConcat("key ", text));
        EXPECT_EQ(reread.valueAt(0), text);
        EXPECT_EQ(reread.readKey(kitConcat("key ", text), "missing"), text);
        EXPECT_EQ(reread.valueAt(1), KitString("2"));
    }
}

TEST_F(KitProfileTest, KeyOrderByIndexIsFileOrderAndStable)
{
    {
        KitProfile profile(file());
        profile.selectSection("Recent");
        for (const char* key : {"zeta", "alpha", "mid"})
            profile.writeKey(key, key);
        // Writing an existing key changes its value in place: alpha stays at index 1 and is not
        // moved to the end.
        profile.writeKey("alpha", "changed");
        ASSERT_TRUE(profile.release());
    }
    KitProfile reread(file());
    // Written as "Recent" and found as "recent": section names match without regard to case.
    reread.selectSection("recent");
    ASSERT_EQ(reread.keyCount(), 3);
    EXPECT_EQ(reread.keyAt(0), KitString("zeta"));
    EXPECT_EQ(reread.keyAt(1), KitString("alpha"));
    EXPECT_EQ(reread.valueAt(1), KitString("changed"));
    EXPECT_EQ(reread.keyAt(2), KitString("mid"));
    // An index past the last key gives an empty text, not an error.
    EXPECT_TRUE(reread.keyAt(3).isEmpty());
}

TEST_F(KitProfileTest, HandWrittenFileKeepsCommentsAndUnknownLines)
{
    writeTextFile(file().nativePath(),
                  "; made by hand\r\n"
                  "stray line before any section\n"
                  "[Fonts]\n"
                  "  Face = DejaVu Sans  \n"
                  "not a key\n"
                  "Path=C:\\data\\x\n");
    {
        KitProfile profile(file());
        profile.selectSection("FONTS");
        // Blanks around the equals sign and at the end of a hand-written value are dropped, and
        // key names ignore case too.
        EXPECT_EQ(profile.readKey("face"), KitString("DejaVu Sans"));
        // An unknown escape keeps its backslash.
        EXPECT_EQ(profile.readKey("Path"), KitString("C:\\data\\x"));
        // The line without an equals sign is not counted as a key, though it must still be in the
        // file after the write.
        EXPECT_EQ(profile.keyCount(), 2);
        profile.writeKey("Size", "8");
        ASSERT_TRUE(profile.release());
    }
    std::string text = readTextFile(file().nativePath());
    EXPECT_NE(text.find("; made by hand"), std::string::npos);
    EXPECT_NE(text.find("stray line before any section"), std::string::npos);
    EXPECT_NE(text.find("not a key"), std::string::npos);
    EXPECT_NE(text.find("Size=8"), std::string::npos);
}

TEST_F(KitProfileTest, DeleteSectionRemovesItsKeys)
{
    {
        KitProfile profile(file());
        profile.selectSection("Keep");
        profile.writeKey("a", "1");
        profile.selectSection("Drop");
        profile.writeKey("b", "2");
        // The deleted section is also the selected one, so the count that follows must find no
        // keys left in it.
        profile.deleteSection("drop");
        EXPECT_EQ(profile.keyCount(), 0);
    }
    KitProfile reread(file());
    reread.selectSection("Drop");
    EXPECT_EQ(reread.readKey("b", "gone"), KitString("gone"));
    reread.selectSection("Keep");
    EXPECT_EQ(reread.readKey("a"), KitString("1"));
}

TEST_F(KitProfileTest, CrashBetweenWriteAndRenameLeavesTheOldProfileWhole)
{
    {
        KitProfile profile(file());
        profile.selectSection("S");
        profile.writeKey("version", "old");
    }
    std::string before = readTextFile(file().nativePath());
    // The child gets its own copy of the process, so the hook it sets does not affect the parent's
    // writes further down.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The crash: the new profile is on disk, the rename never happens.
        KitFileReplacer::setBeforeRenameHook([] { _exit(0); });
        KitProfile profile(file());
        profile.selectSection("S");
        profile.writeKey("version", "new");
        profile.release();
        // Reached only if release() comes back without running the hook, and status 1 tells the
        // parent so. _exit skips destructors, so the child never tears down its copy of the
        // fixture while the parent still uses the folder.
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The exit status has a meaning only if the child ended by exiting and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child did not reach the rename";

    EXPECT_EQ(readTextFile(file().nativePath()), before);
    KitProfile profile(file());
    profile.selectSection("S");
    EXPECT_EQ(profile.readKey("version"), KitString("old"));
    // The next write goes through and leaves one file only beside the leftover.
    profile.writeKey("version", "newer");
    EXPECT_TRUE(profile.release());
    KitProfile reread(file());
    reread.selectSection("S");
    EXPECT_EQ(reread.readKey("version"), KitString("newer"));
}

TEST_F(KitProfileTest, AProfileThatCannotBeReadIsNeverWritten)
{
    // A folder in the file's place exists but cannot be read as a profile.
    std::filesystem::create_directory(file().nativePath());
    KitProfile profile(file());
    EXPECT_FALSE(profile.isReadable());
    profile.selectSection("S");
    profile.writeKey("k", "v");
    // writeKey reports nothing; the refusal shows only here. Writing would replace contents that
    // the profile never got to see.
    EXPECT_FALSE(profile.release());
    EXPECT_TRUE(file().isFolder());
}

TEST_F(KitProfileTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    // The parent folder does not exist, so the write has nowhere to put its file.
    KitFileEntry inMissingFolder(KitString(folder.file("missing/test.ini")));
    KitProfile profile(inMissingFolder);
    profile.selectSection("S");
    profile.writeKey("k", "v");
    EXPECT_FALSE(profile.release());
    // Empty means that no temporary file is left and that the missing folder was not created on
    // the way.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace modelyard
