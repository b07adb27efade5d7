/*
 * Checks a byte buffer that grows in blocks, and an archive that writes typed fields and reads
 * them back. The archive tests share one path: beginWrite, the field writes, handedOver for the
 * flat bytes, then loadTransfer into a second archive that reads the fields in the order they were
 * written. The last test skips the writer and builds its bytes by hand, so that the counts in them
 * can be wrong. A load can return true and still leave the archive bad, so the tests ask isGood as
 * well.
 */
#include "foundation/DynString.h"
#include "foundation/FailedCheck.h"
#include "foundation/MemoryArchive.h"
#include "foundation/SegmentedBuffer.h"
#include "kit/KitString.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

// The bytes an archive hands over.
std::string handedOver(MemoryArchive& archive)
{
    // Taking the bytes does not empty the archive: a later call on the same archive returns them
    // again. The explicit length matters, since the bytes hold zeros.
    std::unique_ptr<char[]> bytes = archive.transferBytes();
    return std::string(bytes.get(), archive.usedSize());
}

TEST(SegmentedBuffer, BytesCrossBlockSeams)
{
    // The 25 bytes of text need four blocks of 7, hence a total of 28 while only 25 are used.
    SegmentedBuffer buffer(7);
    EXPECT_EQ(buffer.total(), 7u);
    SegmentedBufferCursor cursor(buffer);
    std::string text = "the quick brown fox jumps";
    ASSERT_TRUE(cursor.write(text.data(), static_cast<std::uint32_t>(text.size())));
    EXPECT_EQ(buffer.used(), text.size());
    EXPECT_EQ(buffer.total(), 28u);
    EXPECT_EQ(std::string(buffer.toContiguous().get(), buffer.used()), text);

    // Neither write nor read moves the cursor. It stays at 5 with 20 bytes left, so a read of 21
    // fails by one byte and an advance of 20 lands exactly on the end.
    ASSERT_EQ(cursor.seek(5), 5u);
    char piece[12] = {};
    ASSERT_TRUE(cursor.read(piece, 11));
    EXPECT_EQ(std::string(piece), "uick brown ");
    EXPECT_FALSE(cursor.read(piece, 21));
    EXPECT_TRUE(cursor.advance(20));
    EXPECT_FALSE(cursor.notAtEnd());
    EXPECT_FALSE(cursor.advance(1));
    // A seek past the end stops at the used size and returns the place reached, here 25.
    EXPECT_EQ(cursor.seek(100), buffer.used());
    EXPECT_EQ(cursor.position(), 25u);

    // Reserving 3 bytes sets the used size to 3 and keeps the four blocks; only reset goes back to
    // the first block of 7.
    EXPECT_TRUE(buffer.reserve(3));
    EXPECT_EQ(buffer.used(), 3u);
    EXPECT_EQ(buffer.total(), 28u);
    buffer.reset();
    EXPECT_EQ(buffer.used(), 0u);
    EXPECT_EQ(buffer.total(), 7u);
}

// Lives outside the test because the handler lambda below captures nothing and so cannot reach a
// local.
int reportedChecks = 0;

TEST(SegmentedBuffer, TheByteAtTheEndIsAFailedCheck)
{
    SegmentedBuffer buffer(16);
    SegmentedBufferCursor cursor(buffer);
    cursor.write("ab", 2);
    EXPECT_EQ(cursor.currentByte(), 'a');
    // The write left the cursor at 0, so this step puts it on the end, one past the last used
    // byte.
    cursor.advance(2);
    reportedChecks = 0;
    FailedCheckHandler previous = setFailedCheckHandler([](const char*, int) { ++reportedChecks; });
    // Asking for the byte at the end reports one failed check, yet the assignment still has a byte
    // to land in, and the used size stays 2.
    cursor.currentByte() = 'x';
    setFailedCheckHandler(previous);
    EXPECT_EQ(reportedChecks, 1);
    EXPECT_EQ(buffer.used(), 2u);
}

TEST(MemoryArchive, TheTransferHeaderCountsTheBytesAfterIt)
{
    MemoryArchive archive;
    EXPECT_FALSE(archive.hasData());
    archive.beginWrite();
    EXPECT_TRUE(archive.hasData());
    archive.writeInt(7);
    // The first four bytes are the count, low byte first: 4, for the one int that follows. The
    // header does not count itself, so usedSize is 8.
    EXPECT_EQ(handedOver(archive), std::string("\x04\x00\x00\x00\x07\x00\x00\x00", 8));

    MemoryArchive received;
    std::string bytes = handedOver(archive);
    ASSERT_TRUE(received.loadTransfer(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    EXPECT_TRUE(received.isGood());
    EXPECT_EQ(received.readIntValue(), 7);
    EXPECT_FALSE(received.notAtEnd());
}

TEST(MemoryArchive, FieldsRoundTripAcrossBlockSeams)
{
    // At 140000 characters the text alone is longer than two blocks, and the marks at 65503 and
    // 131007 would show a byte lost or shifted deep inside it.
    std::string longText(140000, 'L');
    longText[65503] = 'a';
    longText[131007] = 'b';
    MemoryArchive archive;
    archive.beginWrite();
    archive.writeChars(longText.c_str());
    archive.writeString(DynString());
    archive.writeKitString(KitString("kit"));
    archive.writeByte(200);
    archive.writeInt(-5);
    EXPECT_GT(archive.usedSize(), 2 * MemoryArchive::blockSize);

    std::string bytes = handedOver(archive);
    MemoryArchive received;
    ASSERT_TRUE(received.loadTransfer(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    DynString text;
    // Starts out filled, so that reading the empty string has to replace the old text.
    DynString empty = DynString::fromChars("x");
    received.readString(text);
    received.readString(empty);
    EXPECT_EQ(received.readKitString(), KitString("kit"));
    EXPECT_EQ(received.readByteValue(), 200);
    // Peeking leaves the int in place, so the read after it returns the same -5.
    EXPECT_EQ(received.peekInt(), -5);
    EXPECT_EQ(received.readIntValue(), -5);
    EXPECT_EQ(std::string(text.chars()), longText);
    EXPECT_STREQ(empty.chars(), "");
    EXPECT_TRUE(received.isGood());
    EXPECT_FALSE(received.notAtEnd());
}

// A library string holds bytes, zeros among them: the reader takes the whole count the
// writer wrote, and the next field stays in step.
TEST(MemoryArchive, AKitStringWithAZeroByteReadsBackWhole)
{
    // The lengths are given because a plain literal would end at its first zero. They are 3, 1, 4
    // and 0, with a zero in the middle, alone and at the end.
    const KitString texts[] = {KitString("a\0b", 3), KitString("\0", 1), KitString("end\0", 4), KitString()};
    MemoryArchive archive;
    archive.beginWrite();
    for (const KitString& text : texts)
        archive.writeKitString(text);
    archive.writeInt(42);

    std::string bytes = handedOver(archive);
    MemoryArchive received;
    ASSERT_TRUE(received.loadTransfer(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    for (const KitString& text : texts) {
        KitString read("stale");
        received.readIntoKitString(read);
        EXPECT_EQ(read.length(), text.length());
        EXPECT_EQ(read.view(), text.view());
    }
    EXPECT_EQ(received.readIntValue(), 42);
    EXPECT_TRUE(received.isGood());
    EXPECT_FALSE(received.notAtEnd());
}

TEST(MemoryArchive, DataFromOutsideThatLiesIsABadRead)
{
    struct Case {
        const char* what;
        std::string records;  // after the header
    };
    // The counts read as -5, as 16 with three bytes behind it, and as two bytes of a four-byte
    // int. The literals are split before "abc" because a hex escape would otherwise take those
    // letters as further digits.
    const Case cases[] = {
        {"negative count", std::string("\xFB\xFF\xFF\xFF" "abc", 7)},
        {"count beyond the data", std::string("\x10\x00\x00\x00" "abc", 7)},
        {"count cut off", std::string("\x03\x00", 2)},
    };
    for (const Case& c : cases) {
        // The header is truthful, 7, 7 or 2 in its low byte, so the load is good and only the
        // count inside the records is wrong.
        std::string bytes = std::string(1, char(c.records.size())) + std::string(3, '\0') + c.records;
        MemoryArchive archive;
        ASSERT_TRUE(archive.loadTransfer(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
        ASSERT_TRUE(archive.isGood()) << c.what;
        DynString text = DynString::fromChars("kept");
        archive.readString(text);
        // A failed read leaves the target as it was and marks the archive bad; an int read after
        // that gives 0.
        EXPECT_STREQ(text.chars(), "kept") << c.what;
        EXPECT_FALSE(archive.isGood()) << c.what;
        EXPECT_EQ(archive.readIntValue(), 0) << c.what;
    }

    // The header claims 9 bytes where 4 follow. The load still returns true, and only isGood
    // tells.
    std::string wrongHeader("\x09\x00\x00\x00\x01\x00\x00\x00", 8);
    MemoryArchive archive;
    ASSERT_TRUE(archive.loadTransfer(wrongHeader.data(), 8));
    EXPECT_FALSE(archive.isGood());

    // One byte cannot hold the four-byte header.
    MemoryArchive tooShort;
    ASSERT_TRUE(tooShort.loadTransfer("\x00", 1));
    EXPECT_FALSE(tooShort.isGood());
}

}  // namespace
}  // namespace modelyard
