/*
 * Checks the line readers and text writers, reading and copying of whole files, facts about files
 * and small text helpers. linesOf runs either line reader over given bytes until it returns null,
 * so both can be held against plain lists of lines. Failures show in the return values: null, 14
 * from copyFileBlocks, -1 from closeFile, or a time of 0. The copy test needs a system that has
 * /dev/full.
 */
#include "foundation/FileUtilities.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

namespace modelyard {
namespace {


// The lines a reader gives for the bytes of a file.
std::vector<std::string> linesOf(const std::string& bytes, int count, char* (*reader)(char*, int, FileStream&))
{
    TestFolder dir;
    writeTextFile(dir.file("lines"), bytes);
    FileStream stream;
    EXPECT_TRUE(stream.open(dir.file("lines").c_str(), FileAccess::read));
    // One char more than count, because count leaves out the closing zero: with 3 the reader
    // delivers "abc" and its terminator.
    std::vector<char> buffer(static_cast<std::size_t>(count) + 1);
    std::vector<std::string> lines;
    while (reader(buffer.data(), count, stream))
        lines.emplace_back(buffer.data());
    return lines;
}

TEST(FileUtilities, LineReaders)
{
    using Lines = std::vector<std::string>;
    // The raw reader keeps the line end as it stands, and a last line without one still counts.
    EXPECT_EQ(linesOf("one\r\ntwo\nlast", 80, readRawLine), (Lines{"one\r\n", "two\n", "last"}));
    // A line longer than the count comes in pieces, and only the last piece carries the line end.
    EXPECT_EQ(linesOf("abcdefg\n", 3, readRawLine), (Lines{"abc", "def", "g\n"}));
    // The byte 0x1A is dropped. The literal is in two parts because the b would otherwise be read
    // as another hex digit.
    EXPECT_EQ(linesOf("a\x1A" "b\n", 80, readRawLine), (Lines{"ab\n"}));
    // A zero byte ends a line. The length 5 is given because a string made from the bare literal
    // would stop at that zero.
    EXPECT_EQ(linesOf(std::string("ab\0cd", 5), 80, readRawLine), (Lines{"ab", "cd"}));

    // The text reader drops the line end and turns a tab into a space. An empty line comes as "",
    // which differs from the null at the end of the file.
    EXPECT_EQ(linesOf("one\r\n\ttab\n\nlast", 80, readTextLine), (Lines{"one", " tab", "", "last"}));
    EXPECT_EQ(linesOf("\r\n", 80, readTextLine), (Lines{""}));
    EXPECT_EQ(linesOf("", 80, readTextLine), Lines{});
}

TEST(FileUtilities, TextWritersUseCarriageReturnAndLineFeed)
{
    TestFolder dir;
    FileStream stream;
    ASSERT_TRUE(stream.open(dir.file("text").c_str(), FileAccess::write));
    // A lone line feed gains a carriage return, while an existing pair is not doubled. Nothing is
    // added after "c", so the empty writeTextLine ends that line.
    writeTextCrLf("a\nb\r\nc", stream);
    writeTextLine("", stream);
    writeTextLine("d\r", stream);
    writeChar('e', stream);
    ASSERT_TRUE(stream.close());
    EXPECT_EQ(readTextFile(dir.file("text")), "a\r\nb\r\nc\r\nd\r\ne");
}

TEST(FileUtilities, WholeFilesBelow65535Bytes)
{
    TestFolder dir;
    // 65534 bytes is the largest size that is read. One byte more gives null, just as a missing
    // file does.
    writeTextFile(dir.file("fits"), std::string(65534, 'f'));
    writeTextFile(dir.file("large"), std::string(65535, 'l'));
    std::unique_ptr<char[]> fits = readWholeFile(dir.file("fits").c_str());
    ASSERT_NE(fits, nullptr);
    EXPECT_EQ(std::strlen(fits.get()), 65534u);
    EXPECT_EQ(readWholeFile(dir.file("large").c_str()), nullptr);
    EXPECT_EQ(readWholeFile(dir.file("missing").c_str()), nullptr);
}

TEST(FileUtilities, BlockCopies)
{
    TestFolder dir;
    std::string content;
    // Multiplying by the odd 7 goes through all 256 byte values, zeros and line ends among them,
    // so a copy that treats the bytes as text would show.
    for (int i = 0; i < 60001; ++i)
        content.push_back(static_cast<char>(i * 7));
    writeTextFile(dir.file("source"), content);
    FileStream source;
    ASSERT_TRUE(source.open(dir.file("source").c_str(), FileAccess::read));
    // The copy must hold the whole source although the stream stands at 100.
    source.seekTo(100);
    EXPECT_EQ(copyFileBlocks(&source, dir.file("copy").c_str()), 0);
    EXPECT_EQ(readTextFile(dir.file("copy")), content);

    EXPECT_EQ(copyFileBlocks(nullptr, dir.file("none").c_str()), 14);
    EXPECT_EQ(copyFileBlocks(&source, (dir.path() + "/no/such/folder").c_str()), 14);
    // A full disk is reported, not taken for success.
    EXPECT_EQ(copyFileBlocks(&source, "/dev/full"), 14);
    EXPECT_TRUE(fileExists("/dev/full"));
}

TEST(FileUtilities, FileFacts)
{
    TestFolder dir;
    writeTextFile(dir.file("here"), "12345");
    EXPECT_TRUE(fileExists(dir.file("here").c_str()));
    EXPECT_FALSE(fileExists(dir.file("gone").c_str()));
    EXPECT_GT(fileModifiedTime(dir.file("here").c_str()), 1600000000);
    EXPECT_EQ(fileModifiedTime(dir.file("gone").c_str()), 0);
    std::unique_ptr<FileStream> stream = openFileShared(dir.file("here").c_str(), FileAccess::read, FileSharing::denyNone);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(fileLength(*stream), 5);
    // This closes the file only; the stream object still belongs to the unique_ptr.
    EXPECT_EQ(closeFile(stream.get()), 0);
    EXPECT_EQ(closeFile(nullptr), -1);
    EXPECT_EQ(openFileForWrite((dir.path() + "/no/such/file").c_str()), nullptr);
}

TEST(FileUtilities, TextPieces)
{
    struct Case {
        const char* name;
        const char* extension;
    };
    // Only a dot after the last slash, backslash or colon starts an extension, and of several dots
    // the last one counts.
    const Case cases[] = {
        {"model.mdl", ".mdl"}, {"dir.d\\name", ""}, {"dir.d/name", ""}, {"c:.x", ".x"},
        {"ends.", "."}, {"a.b.c", ".c"}, {"plain", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(extensionOf(c.name), c.extension) << c.name;
    EXPECT_EQ(extensionOf(nullptr), nullptr);
    const char* plain = "plain";
    // Without an extension the result points at the terminator of the argument itself, five
    // characters in.
    EXPECT_EQ(extensionOf(plain), plain + 5);

    // findDot goes by the first dot where extensionOf goes by the last, and gives null when there
    // is none.
    EXPECT_STREQ(findDot("a.b.c"), ".b.c");
    EXPECT_EQ(findDot("abc"), nullptr);

    char buffer[5];
    // The size includes the terminator, so 5 leaves room for four characters.
    EXPECT_STREQ(copyBounded(buffer, "0123456789", 5), "0123");
    EXPECT_EQ(copyBounded(nullptr, "x", 5), nullptr);
}

}  // namespace
}  // namespace modelyard
