/*
 * Checks how fields and text records are written to and read from a FileStream, using real files.
 * bytesWritten runs a writer and hands back the file's bytes, and ReadFixture puts given bytes
 * into a file and opens it, so a round trip passes from one to the other. A text record is a
 * four-byte little-endian length that counts the terminator, then the characters and a zero. Much
 * of the effort goes into damaged lengths and into records that fall across the end of the
 * stream's buffer. The last tests cover the stream itself: positions, short reads and write
 * errors.
 */
#include "foundation/BinaryIo.h"
#include "foundation/DynString.h"
#include "foundation/FileStream.h"
#include "kit/KitString.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>

namespace modelyard {
namespace {


// Writes with `write`, then answers the file's bytes.
template <class Write>
std::string bytesWritten(Write write)
{
    TestFolder dir;
    FileStream stream;
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(stream.open(dir.file("out").c_str(), FileAccess::write));
    write(stream);
    // Closed before the file is read back, since written bytes may still sit in the stream's
    // buffer. The failure flag is looked at after the close, which can itself meet an error.
    EXPECT_TRUE(stream.close());
    EXPECT_FALSE(stream.failed());
    return readTextFile(dir.file("out"));
}

// Opens a file holding `bytes` for reading.
struct ReadFixture {
    explicit ReadFixture(const std::string& bytes)
    {
        writeTextFile(dir.file("in"), bytes);
        EXPECT_TRUE(stream.open(dir.file("in").c_str(), FileAccess::read));
    }
    // Declared before the stream, so the folder is set up first and destroyed last, after the
    // stream.
    TestFolder dir;
    FileStream stream;
};

TEST(BinaryIo, FieldFormsAreLittleEndian)
{
    struct Case {
        const char* what;
        std::string expected;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*write)(FileStream&);
    };
    // Expected bytes carry an explicit count because std::string would otherwise stop at the first
    // zero. Literals are split before "ab" since a hex escape would take a and b as further
    // digits. The text "ab" has length 3, with its terminator counted, and null text is written as
    // the empty record. Raw text gets neither length nor terminator.
    const Case cases[] = {
        {"int32", std::string("\x78\x56\x34\x12", 4), [](FileStream& s) { binWriteInt32(s, 0x12345678); }},
        {"negative int32", std::string("\xFF\xFF\xFF\xFF", 4), [](FileStream& s) { binWriteInt32(s, -1); }},
        {"int16 keeps the low bits", std::string("\x34\x12", 2), [](FileStream& s) { binWriteInt16(s, 0x7F1234); }},
        {"flag", std::string("\x01\x00", 2), [](FileStream& s) { binWriteBool16(s, 1); }},
        {"byte", std::string("\xAB", 1), [](FileStream& s) { binWriteByte(s, 0xAB); }},
        {"empty string", std::string("\x01\x00\x00\x00\x00", 5), [](FileStream& s) { binWriteString(s, DynString()); }},
        {"string", std::string("\x03\x00\x00\x00" "ab\x00", 7), [](FileStream& s) { binWriteChars(s, "ab"); }},
        {"kit string", std::string("\x03\x00\x00\x00" "xy\x00", 7), [](FileStream& s) { binWriteKitString(s, KitString("xy")); }},
        {"null C text", std::string("\x01\x00\x00\x00\x00", 5), [](FileStream& s) { binWriteChars(s, nullptr); }},
        {"raw text", "raw", [](FileStream& s) { binWriteText(s, "raw"); }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bytesWritten(c.write), c.expected) << c.what;
}

TEST(BinaryIo, ValuesReadBack)
{
    std::string bytes = bytesWritten([](FileStream& s) {
        binWriteInt32(s, INT_MIN);
        binWriteInt16(s, -1);
        binWriteByte(s, 7);
        binWriteString(s, DynString::fromChars(std::string(1000, 'q').c_str()));
        binWriteKitString(s, KitString("kit"));
        binWriteChars(s, "");
    });
    ReadFixture f(bytes);
    // The starting values differ from what is expected, so a reader that leaves its target alone
    // is noticed.
    std::int32_t i32 = 1;
    std::int32_t i16 = 1;
    std::uint8_t byte = 0;
    DynString text;
    KitString kit;
    DynString empty = DynString::fromChars("not yet");
    binReadInt32(f.stream, i32);
    // The two bytes FF FF land in a 32-bit variable and must be sign-extended to -1, not read as
    // 65535. The reader both stores and returns the value.
    EXPECT_EQ(binReadInt16(f.stream, i16), -1);
    binReadByte(f.stream, byte);
    binReadString(f.stream, text);
    binReadKitString(f.stream, kit);
    binReadString(f.stream, empty);
    EXPECT_EQ(i32, INT_MIN);
    EXPECT_EQ(i16, -1);
    EXPECT_EQ(byte, 7);
    EXPECT_EQ(text.length(), 1000u);
    EXPECT_EQ(kit, KitString("kit"));
    EXPECT_STREQ(empty.chars(), "");
    EXPECT_FALSE(f.stream.failed());
    // Nothing left over means that the readers consumed exactly the bytes the writers produced.
    EXPECT_EQ(f.stream.bytesLeft(), 0);
}

TEST(BinaryIo, FlagsKeepTheLowByteOnly)
{
    // Read as one 16-bit number these bytes would be 257; the low byte alone gives 1.
    ReadFixture f(std::string("\x01\x01", 2));
    std::uint8_t flag = 0;
    binReadBool16(f.stream, flag);
    EXPECT_EQ(flag, 1);
}

TEST(BinaryIo, ReadsAtTheEndOfTheFile)
{
    ReadFixture f(std::string("\x34\x12", 2));
    std::int32_t value = -1;
    // Only two of the four bytes exist. The missing high ones become zero rather than keeping
    // those of the earlier -1, which would give 0xFFFF1234.
    binReadInt32(f.stream, value);
    EXPECT_EQ(value, 0x1234);  // a cut-off value keeps its low bytes
    EXPECT_TRUE(f.stream.failed());

    // With no byte left the value becomes 0, not the 0x1234 from before.
    binReadInt32(f.stream, value);
    EXPECT_EQ(value, 0);
    std::uint8_t byte = 9;
    // Differs from the 32-bit reader: 0 is returned, but the caller's variable keeps its 9.
    EXPECT_EQ(binReadByte(f.stream, byte), 0);
    EXPECT_EQ(byte, 9);
    DynString text = DynString::fromChars("old");
    binReadString(f.stream, text);
    EXPECT_STREQ(text.chars(), "");
}

TEST(BinaryIo, ALengthThatTheFileCannotHoldIsABadRead)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The lengths are -1, the largest 32-bit signed value, and 5 with only four bytes behind it.
    // The last is the closest miss, one byte too many.
    const Case cases[] = {
        {"negative", std::string("\xFF\xFF\xFF\xFF" "abc", 7)},
        {"huge", std::string("\xFF\xFF\xFF\x7F" "abc", 7)},
        {"one beyond the end", std::string("\x05\x00\x00\x00" "abc\x00", 8)},
    };
    for (const Case& c : cases) {
        // Every reader gets a fixture of its own, because a failed read marks the stream. The
        // targets start as "old" to show that a bad read empties them.
        ReadFixture dyn(c.bytes);
        DynString text = DynString::fromChars("old");
        binReadString(dyn.stream, text);
        EXPECT_STREQ(text.chars(), "") << c.what;
        EXPECT_TRUE(dyn.stream.failed()) << c.what;

        ReadFixture kit(c.bytes);
        KitString kitText("old");
        binReadKitString(kit.stream, kitText);
        EXPECT_TRUE(kitText.isEmpty()) << c.what;
        EXPECT_TRUE(kit.stream.failed()) << c.what;

        ReadFixture inPlace(c.bytes);
        DynString spare = DynString::fromChars("old");
        EXPECT_TRUE(binReadStringInPlace(inPlace.stream, spare).empty()) << c.what;
        EXPECT_TRUE(inPlace.stream.failed()) << c.what;

        ReadFixture field(c.bytes);
        char buffer[8] = "old";
        binReadCharsInto(field.stream, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, "") << c.what;
        EXPECT_TRUE(field.stream.failed()) << c.what;
    }

    // A record without its own terminator still ends in memory, also when it fills
    // the text's capacity exactly.
    for (const char* record : {"a", "abc", "abcd", "abcdefgh"}) {
        // The length here counts the characters alone, so "abc" becomes 03 00 00 00 and three
        // letters. Texts of 4 and 8 characters fill a capacity of that size with no room for a
        // terminator, so the reader has to provide the space.
        std::string bytes(1, static_cast<char>(std::strlen(record)));
        bytes += std::string(3, '\0') + record;
        ReadFixture unterminated(bytes);
        DynString text;
        binReadString(unterminated.stream, text);
        EXPECT_STREQ(text.chars(), record);
    }
}

// The readers take whole records from the stream's buffer and go field by field where
// a record crosses the buffer's end: both ways must read alike, into a text and in place.
TEST(BinaryIo, RecordsReadAlikeInsideAndAcrossTheStreamBuffer)
{
    using TextReader = std::string (*)(FileStream&);
    const TextReader intoText = [](FileStream& s) {
        DynString text = DynString::fromChars("old");
        binReadString(s, text);
        return std::string(text.chars());
    };
    const TextReader inPlace = [](FileStream& s) {
        DynString spare = DynString::fromChars("old");
        // Copied into a string at once, as the view may point into spare or the stream's buffer,
        // neither of which can be relied on after the return.
        return std::string(binReadStringInPlace(s, spare));
    };
    const std::string longText(300, 'w');
    // The records take 350 bytes together. The first padding puts the buffer's end 345 bytes into
    // them, inside the last record, and each further step moves it one byte forward until it lies
    // right before the first.
    for (std::size_t padding = FileStream::bufferSize - 345; padding <= FileStream::bufferSize; ++padding) {
        const std::string bytes = bytesWritten([&](FileStream& s) {
            s.writeAll(std::string(padding, 'p').data(), padding);
            binWriteChars(s, "name");
            binWriteInt32(s, -123456);
            binWriteInt16(s, -2);
            binWriteBool16(s, 1);
            binWriteString(s, DynString());
            binWriteChars(s, longText.c_str());
            s.writeAll("\x01\x00\x00\x00" "x", 5);  // one character, no terminator
            // The count of 10 is four length bytes, the five characters shown and the literal's
            // own terminator, which makes the stored length of 6 right. The reader must still
            // consume all six bytes, or "end" would be misread.
            s.writeAll("\x06\x00\x00\x00" "ab\0cd", 10);  // the text ends at the zero
            binWriteChars(s, "end");
        });
        for (const TextReader readText : {intoText, inPlace}) {
            ReadFixture f(bytes);
            // Read, not sought past, so that the buffer holds the file from its start.
            std::string skipped(padding, '\0');
            // Has to deliver the full padding, or all the reads below would start at the wrong
            // place.
            ASSERT_EQ(f.stream.readSome(skipped.data(), padding), padding);
            std::int32_t i32 = 0;
            std::int32_t i16 = 0;
            EXPECT_EQ(readText(f.stream), "name") << padding;
            binReadInt32(f.stream, i32);
            binReadInt16(f.stream, i16);
            const std::uint8_t flag = binReadFlag(f.stream);
            EXPECT_EQ(readText(f.stream), "") << padding;
            EXPECT_EQ(readText(f.stream), longText) << padding;
            EXPECT_EQ(readText(f.stream), "x") << padding;
            EXPECT_EQ(readText(f.stream), "ab") << padding;
            EXPECT_EQ(readText(f.stream), "end") << padding;
            EXPECT_EQ(i32, -123456) << padding;
            EXPECT_EQ(i16, -2) << padding;
            EXPECT_EQ(flag, 1) << padding;
            EXPECT_FALSE(f.stream.failed()) << padding;
            EXPECT_EQ(f.stream.bytesLeft(), 0) << padding;
        }
    }
}

// Only a record of exactly the text and its terminator is passed; anything else leaves
// the stream where it was, for the general reader.
TEST(BinaryIo, ARecordIsSkippedOnlyWhenItHoldsExactlyTheText)
{
    struct Case {
        const char* what;
        std::string record;
        std::string_view text;
        bool skipped;
    };
    // The record marked "cut off" runs on into the "next" that the loop appends, so its four bytes
    // are "anne": the text matches and the missing terminator alone rules it out.
    const Case cases[] = {
        {"the text", std::string("\x04\x00\x00\x00" "ann\0", 8), "ann", true},
        {"another text", std::string("\x04\x00\x00\x00" "bob\0", 8), "ann", false},
        {"a longer text", std::string("\x05\x00\x00\x00" "anne\0", 9), "ann", false},
        {"no terminator", std::string("\x04\x00\x00\x00" "annx", 8), "ann", false},
        {"the empty record", std::string("\x01\x00\x00\x00\0", 5), std::string_view(), true},
        {"the empty record for a text", std::string("\x01\x00\x00\x00\0", 5), "ann", false},
        {"a text for the empty one", std::string("\x04\x00\x00\x00" "ann\0", 8), std::string_view(), false},
        {"cut off", std::string("\x04\x00\x00\x00" "an", 6), "ann", false},
    };
    for (const Case& c : cases) {
        ReadFixture f("lead" + c.record + "next");
        // The first read fills the stream's buffer: only a buffered record is skipped.
        std::int32_t lead = 0;
        binReadInt32(f.stream, lead);
        EXPECT_EQ(binSkipStringIf(f.stream, c.text), c.skipped) << c.what;
        // After the four lead bytes a skipped "ann" record ends at 4 + 8 = 12, while a refused one
        // leaves the position at 4. A refusal isn't a failed read either.
        EXPECT_EQ(f.stream.position(), 4 + (c.skipped ? std::int64_t(c.record.size()) : 0)) << c.what;
        EXPECT_FALSE(f.stream.failed()) << c.what;
    }
}

// The writers put whole records into the stream's buffer and go field by field where
// one would cross its end: each record is written alike wherever it falls, around the
// end of the first buffer and of the larger one that follows it.
TEST(BinaryIo, RecordsWriteAlikeInsideAndAcrossTheStreamBuffer)
{
    const std::string longText(300, 'w');
    const auto writeRecords = [&](FileStream& s) {
        binWriteChars(s, "name");
        binWriteInt32(s, -123456);
        binWriteInt16(s, -2);
        binWriteBool16(s, 1);
        binWriteString(s, DynString());
        binWriteView(s, std::string_view("view"));
        binWriteChars(s, longText.c_str());
        binWriteKitString(s, KitString("kit"));
        binWriteByte(s, 7);
    };
    // Reference bytes, written from the start of a fresh stream with no padding ahead of them.
    const std::string alone = bytesWritten(writeRecords);
    const std::size_t firstEnd = FileStream::bufferSize;
    const std::size_t secondEnd = firstEnd + FileStream::largeWriteBufferSize;
    // Written in pieces, as fields are, so that the buffers fill up to their ends.
    const std::string piece(1000, 'p');
    for (std::size_t end : {firstEnd, secondEnd}) {
        // Runs from records that finish two bytes before the buffer's end to records that begin
        // two bytes after it, so the end passes through every byte of them.
        for (std::size_t padding = end - alone.size() - 2; padding <= end + 2; ++padding) {
            const std::string bytes = bytesWritten([&](FileStream& s) {
                // The last piece is cut to what remains: a padding of 2500 is written as 1000,
                // 1000 and 500.
                for (std::size_t written = 0; written < padding; written += piece.size())
                    s.writeAll(piece.data(), std::min(piece.size(), padding - written));
                writeRecords(s);
                // The position has to count bytes that are still in the buffer.
                EXPECT_EQ(s.position(), static_cast<std::int64_t>(padding + alone.size())) << padding;
            });
            // Fatal, because substr below throws if the file is shorter than the padding.
            ASSERT_EQ(bytes.size(), padding + alone.size()) << padding;
            EXPECT_EQ(bytes.substr(padding), alone) << padding;
        }
    }
}

TEST(BinaryIo, ARecordLongerThanItsFieldKeepsWhatFitsAndTheNextFieldReads)
{
    std::string bytes = bytesWritten([](FileStream& s) {
        binWriteChars(s, "a path that is far too long");
        binWriteInt32(s, 42);
    });
    ReadFixture f(bytes);
    char field[8];
    binReadCharsInto(f.stream, field, sizeof field);
    // Seven characters and a terminator fill the field. The record holds 28 bytes, and the rest
    // must be passed over for the 42 to be read from its proper place; a text cut this way is no
    // failure.
    EXPECT_STREQ(field, "a path ");
    std::int32_t next = 0;
    binReadInt32(f.stream, next);
    EXPECT_EQ(next, 42);
    EXPECT_FALSE(f.stream.failed());
}

TEST(FileStream, ShortTransfersAndPositions)
{
    ReadFixture f("0123456789");
    char buffer[16] = {};
    EXPECT_EQ(f.stream.read(buffer, 4), 0);
    EXPECT_EQ(f.stream.position(), 4);
    // Asks for ten bytes where six remain: the answer is 1 instead of 0, and the position returns
    // to 4.
    EXPECT_EQ(f.stream.read(buffer, 10), 1);
    EXPECT_EQ(f.stream.position(), 4);
    // Moves from 4 to 6, which is why the next byte is '6'.
    EXPECT_EQ(f.stream.seekBy(2), 0);
    EXPECT_EQ(f.stream.read(buffer, 1), 0);
    EXPECT_EQ(buffer[0], '6');
    f.stream.rewind();
    EXPECT_EQ(f.stream.position(), 0);
    EXPECT_EQ(f.stream.length(), 10);
    EXPECT_EQ(f.stream.seekTo(-1), -1);

    FileStream missing;
    EXPECT_FALSE(missing.open("/nonexistent/folder/file", FileAccess::read));
    // Closing a stream that never opened answers false.
    EXPECT_FALSE(missing.close());
}

TEST(FileStream, AFullDiskIsSeenAtTheClose)
{
    FileStream stream;
    // On Linux this device opens normally, but each write to it fails as if the disk were full.
    ASSERT_TRUE(stream.open("/dev/full", FileAccess::write));
    std::string block(100000, 'x');
    stream.writeAll(block.data(), block.size());
    bool closed = stream.close();
    // The error may show up during writeAll or only when the close flushes the buffer. Whichever
    // it is, a close that answers true must not go with a clear failure flag.
    EXPECT_FALSE(closed && !stream.failed());
    EXPECT_TRUE(stream.failed());
}

}  // namespace
}  // namespace modelyard
