/*
 * Drives FileStream with sizes and places around the edges of its buffers and compares the outcome
 * with bytes worked out in memory. The content mostly comes from pattern, whose values make a
 * wrong offset visible. Where a test writes a file, it closes the stream before it looks at the
 * file with readTextFile, since bytes may wait in the buffer until then. Other tests settle what
 * each access kind permits, which file a name opens, and that a stream on a KitFileReplacer
 * changes the target only after a commit.
 */
#include "foundation/FileStream.h"
#include "kit/KitFileEntry.h"
#include "kit/KitFileReplacer.h"
#include "kit/KitString.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// Bytes that differ at every place, so that a byte read from the wrong offset shows.
std::string pattern(std::size_t count, std::size_t seed = 0)
{
    std::string bytes(count, '\0');
    // 131 and 251 share no factor, so the values repeat only after 251 places: 0, 131, 11 and so
    // on for seed 0. As 251 is an odd prime, a slip by any power of two gives a different byte
    // too.
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>((i + seed) * 131 % 251);
    return bytes;
}

// Taken from the class, so that the edge cases below move along when a buffer size changes.
constexpr std::size_t block = FileStream::bufferSize;
constexpr std::size_t largeBlock = FileStream::largeWriteBufferSize;

// Pieces of every kind around the buffer's edges: field-sized writes, one that fills
// the buffer exactly, larger ones that go past it, and empty ones; first in the buffer
// a stream starts with, then in the larger one it takes once that was full.
TEST(FileStream, PiecesOfEverySizeWriteAndReadBackAcrossTheBuffer)
{
    // The first four pieces add up to exactly one block, 1 + 4 + 2 + (block - 7), so the empty one
    // after them comes just at the edge. The pieces 3 and block then run across the next edge.
    const std::vector<std::size_t> pieces = {1, 4, 2, block - 7, 0, 3, block, 5, 3 * block + 11, 1, block - 1, 2,
                                             largeBlock - 9, 0, 6, largeBlock, 1, 2 * largeBlock + 3, largeBlock - 1, 4};
    std::string expected;
    // The index serves as seed, so even pieces of equal length differ and a swapped or repeated
    // one shows.
    for (std::size_t i = 0; i < pieces.size(); ++i)
        expected += pattern(pieces[i], i);

    TestFolder dir;
    FileStream out;
    ASSERT_TRUE(out.open(dir.file("f").c_str(), FileAccess::write));
    std::size_t at = 0;
    for (std::size_t piece : pieces) {
        out.writeAll(expected.data() + at, piece);
        at += piece;
        // The position counts every byte handed over, whether it still waits in the buffer or is
        // already in the file.
        EXPECT_EQ(out.position(), static_cast<std::int64_t>(at));
    }
    // Asked before the close, so the length has to include bytes that are still buffered.
    EXPECT_EQ(out.length(), static_cast<std::int64_t>(expected.size()));
    ASSERT_TRUE(out.close());
    EXPECT_FALSE(out.failed());
    ASSERT_EQ(readTextFile(dir.file("f")), expected);

    FileStream in;
    ASSERT_TRUE(in.open(dir.file("f").c_str(), FileAccess::read));
    std::string back;
    // Reading in the same cuts meets the same edges as the writing did.
    for (std::size_t piece : pieces) {
        std::string part(piece, '\0');
        EXPECT_EQ(in.readSome(part.data(), piece), piece);
        back += part;
    }
    EXPECT_EQ(back, expected);
    EXPECT_FALSE(in.failed());
    // Meeting the end with getChar gives -1 and is no failure. Asking readSome for 8 bytes there
    // gives 0 and does set failed().
    EXPECT_EQ(in.getChar(), -1);
    EXPECT_FALSE(in.failed());
    char beyond[8];
    EXPECT_EQ(in.readSome(beyond, sizeof beyond), 0u);
    EXPECT_TRUE(in.failed());
}

TEST(FileStream, SeeksInsideAndOutsideTheBufferedBytesReadTheRightPlace)
{
    TestFolder dir;
    const std::string bytes = pattern(3 * block + 100);
    writeTextFile(dir.file("f"), bytes);
    FileStream in;
    ASSERT_TRUE(in.open(dir.file("f").c_str(), FileAccess::read));
    // The places jump forwards and backwards. block - 1 and block lie on either side of an edge,
    // and 3 * block + 99 is the last byte of the file.
    const std::vector<std::int64_t> places = {10, 5, 5000, block - 1, block, 2 * block + 7, 3, 3 * block + 99, 0};
    for (std::int64_t place : places) {
        ASSERT_EQ(in.seekTo(place), 0);
        EXPECT_EQ(in.position(), place);
        // getChar gives the byte as an unsigned value, so that a byte of 255 could not be taken
        // for the -1 at the end. The expected char needs the same cast.
        EXPECT_EQ(in.getChar(), static_cast<unsigned char>(bytes[static_cast<std::size_t>(place)])) << place;
        // The byte just read is the extra 1: after the last place nothing is left.
        EXPECT_EQ(in.bytesLeft(), static_cast<std::int64_t>(bytes.size()) - place - 1);
    }
    ASSERT_EQ(in.seekTo(block - 2), 0);
    // Relative to block - 2, three back is block - 5, where the two bytes are then expected.
    ASSERT_EQ(in.seekBy(-3), 0);
    char two[2];
    EXPECT_EQ(in.read(two, 2), 0);
    EXPECT_EQ(std::string(two, 2), bytes.substr(block - 5, 2));

    // A short read leaves the position where it was.
    ASSERT_EQ(in.seekTo(static_cast<std::int64_t>(bytes.size()) - 2), 0);
    char four[4];
    // Unlike readSome, which gives a count, read returns 0 when it got everything. Here 4 bytes
    // are asked for and 2 are left, so it returns 1.
    EXPECT_EQ(in.read(four, 4), 1);
    EXPECT_EQ(in.position(), static_cast<std::int64_t>(bytes.size()) - 2);
    EXPECT_EQ(in.getChar(), static_cast<unsigned char>(bytes[bytes.size() - 2]));
}

TEST(FileStream, HoldsAnswersFromTheBufferAndFromTheFile)
{
    TestFolder dir;
    writeTextFile(dir.file("f"), pattern(block + 10));
    FileStream in;
    ASSERT_TRUE(in.open(dir.file("f").c_str(), FileAccess::read));
    // The count runs from the current position. All block + 10 bytes are there at first, more than
    // one buffer can tell, and one fewer after getChar.
    EXPECT_TRUE(in.holds(block + 10));
    EXPECT_FALSE(in.holds(block + 11));
    in.getChar();
    EXPECT_TRUE(in.holds(block + 9));
    EXPECT_FALSE(in.holds(block + 10));
    EXPECT_FALSE(in.holds(-1));
}

// An open document holds its file for reading and writing: both must see each other.
TEST(FileStream, AReadWriteStreamSeesItsOwnWrites)
{
    TestFolder dir;
    std::string bytes = pattern(2 * block);
    writeTextFile(dir.file("f"), bytes);
    FileStream file;
    ASSERT_TRUE(file.open(dir.file("f").c_str(), FileAccess::readWrite));
    char first[4];
    // This read may bring more than 4 bytes into the buffer. The write after it must still land at
    // offset 4, and the next getChar must give byte 8.
    ASSERT_EQ(file.read(first, 4), 0);
    file.writeAll("WXYZ", 4);
    bytes.replace(4, 4, "WXYZ");
    EXPECT_EQ(file.position(), 8);
    EXPECT_EQ(file.getChar(), static_cast<unsigned char>(bytes[8]));
    // Two of the four bytes overwrite the end and two extend the file, so its length becomes 2 *
    // block + 2. The replace of 2 characters by 4 does the same to the expected bytes.
    ASSERT_EQ(file.seekTo(2 * block - 2), 0);
    file.writeAll("tail", 4);
    bytes.replace(2 * block - 2, 2, "tail");
    EXPECT_EQ(file.length(), static_cast<std::int64_t>(bytes.size()));
    file.rewind();
    std::string back(bytes.size(), '\0');
    EXPECT_EQ(file.readSome(back.data(), back.size()), back.size());
    EXPECT_EQ(back, bytes);
    EXPECT_TRUE(file.close());
    EXPECT_EQ(readTextFile(dir.file("f")), bytes);
}

TEST(FileStream, EachAccessKindTransfersOnlyWhatItMay)
{
    TestFolder dir;
    writeTextFile(dir.file("f"), "start");

    FileStream appended;
    ASSERT_TRUE(appended.open(dir.file("f").c_str(), FileAccess::append));
    appended.writeAll("-more", 5);
    // An appending stream counts from its opening: the position is 5 although the file now has 10
    // bytes.
    EXPECT_EQ(appended.position(), 5);
    char c;
    EXPECT_EQ(appended.readSome(&c, 1), 0u);
    EXPECT_TRUE(appended.failed());
    appended.close();
    EXPECT_EQ(readTextFile(dir.file("f")), "start-more");

    FileStream reading;
    ASSERT_TRUE(reading.open(dir.file("f").c_str(), FileAccess::read));
    // A transfer of nothing is no failure, even with a null pointer and in a direction the stream
    // does not permit.
    reading.writeAll(nullptr, 0);
    EXPECT_EQ(reading.readSome(nullptr, 0), 0u);
    EXPECT_FALSE(reading.failed());
    // The refused write returns 1, sets failed() and leaves the position alone. Reading still
    // works afterwards, and close still succeeds.
    EXPECT_EQ(reading.write("x", 1), 1);
    EXPECT_EQ(reading.position(), 0);
    EXPECT_TRUE(reading.failed());
    EXPECT_EQ(reading.getChar(), 's');
    EXPECT_TRUE(reading.close());
    EXPECT_EQ(readTextFile(dir.file("f")), "start-more");

    FileStream writing;
    // Opening for writing empties the file at once, so it ends up empty though nothing was
    // written.
    ASSERT_TRUE(writing.open(dir.file("f").c_str(), FileAccess::write));
    EXPECT_EQ(writing.getChar(), -1);
    EXPECT_TRUE(writing.close());
    EXPECT_EQ(readTextFile(dir.file("f")), "");

    FileStream missing;
    // Opening for reading and writing needs a file that exists; the next line checks that the
    // attempt did not create one.
    EXPECT_FALSE(missing.open(dir.file("none").c_str(), FileAccess::readWrite));
    EXPECT_FALSE(KitFileEntry(KitString(dir.file("none").c_str())).exists());
}

// A name in plain ASCII is opened as it is; any other goes through the Kit, so that
// both name the file the Kit's own file entries name.
TEST(FileStream, NamesOpenTheFileTheKitNames)
{
    TestFolder dir;
    for (const char* name : {"plain.txt", "caf\xE9.txt"}) {
        const std::string path = dir.file(name);
        FileStream writing;
        ASSERT_TRUE(writing.open(path.c_str(), FileAccess::write)) << name;
        writing.writeAll("x", 1);
        ASSERT_TRUE(writing.close());
        const KitFileEntry entry(KitString(path.c_str()));
        EXPECT_TRUE(entry.exists()) << name;
        // The native path holds the name as the disk has it, which for the second name is not the
        // same bytes as path.
        EXPECT_EQ(readTextFile(entry.nativePath()), "x") << name;
    }
    // The Windows-1252 e acute is two bytes on the disk.
    EXPECT_EQ(readTextFile(dir.file("caf\xC3\xA9.txt")), "x");
}

TEST(FileStream, AReplacementStreamWritesOnlyThroughTheReplacer)
{
    TestFolder dir;
    writeTextFile(dir.file("target"), "old");
    const std::string bytes = pattern(2 * block + 3);
    {
        // Declared before the stream that writes through it, and so destroyed after it.
        KitFileReplacer replacer{KitFileEntry(KitString(dir.file("target").c_str()))};
        FileStream out;
        ASSERT_TRUE(out.openReplacement(replacer));
        out.writeAll(bytes.data(), 10);
        // Seeking to where the stream already stands is accepted, but going back to 3 is refused.
        // The refusal does not move the stream: the next write goes on at 10.
        EXPECT_EQ(out.seekTo(10), 0);
        EXPECT_EQ(out.seekTo(3), -1);
        out.writeAll(bytes.data() + 10, bytes.size() - 10);
        EXPECT_EQ(out.length(), static_cast<std::int64_t>(bytes.size()));
        // The close hands over the last bytes but leaves the target alone; it is the commit after
        // it that puts the new content in place.
        ASSERT_TRUE(out.close());
        EXPECT_EQ(readTextFile(dir.file("target")), "old");
        ASSERT_TRUE(replacer.commit());
    }
    EXPECT_EQ(readTextFile(dir.file("target")), bytes);

    // Without a commit the target stays as it was.
    {
        KitFileReplacer replacer{KitFileEntry(KitString(dir.file("target").c_str()))};
        FileStream out;
        ASSERT_TRUE(out.openReplacement(replacer));
        out.writeAll("new", 3);
        EXPECT_TRUE(out.close());
    }
    EXPECT_EQ(readTextFile(dir.file("target")), bytes);

    // The folder does not exist, so the replacement cannot be started, and the stream must stay
    // closed.
    KitFileReplacer nowhere{KitFileEntry(KitString(dir.file("no/such/folder/file").c_str()))};
    FileStream out;
    EXPECT_FALSE(out.openReplacement(nowhere));
    EXPECT_FALSE(out.isOpen());
}

}  // namespace
}  // namespace modelyard
