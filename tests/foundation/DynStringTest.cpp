/*
 * Pins down how DynString sizes its storage, where appends stop, and how texts are assigned,
 * copied, moved and compared. Three numbers recur: capacity is the storage held, requestedSize is
 * the size last asked for with the terminator included, and length is counted up to the first
 * zero. Several tests feed a text its own characters or change one of two copies, since those are
 * the cases where storage handling goes wrong. The last tests cover the trimming helpers and the
 * handler for failed checks, which is shared by the whole process and therefore restored.
 */
#include "foundation/DynString.h"
#include "foundation/FailedCheck.h"
#include "kit/KitString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace modelyard {
namespace {

TEST(DynString, CapacityRule)
{
    struct Case {
        std::uint32_t requested;
        std::uint32_t capacity;
    };
    // The capacity is the next multiple of four strictly above the request: 3 gives 4, but 4 gives
    // 8. From 4294967292 on, that multiple would no longer fit into 32 bits, so the largest value
    // is used instead.
    const Case cases[] = {
        {0, 4}, {1, 4}, {3, 4}, {4, 8}, {7, 8}, {8, 12},
        {65279, 65280}, {4294967288u, 4294967292u}, {4294967291u, 4294967292u},
        {4294967292u, 4294967295u}, {4294967295u, 4294967295u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharBuffer::capacityFor(c.requested), c.capacity) << "requested " << c.requested;
}

TEST(DynString, ReserveAndAppendFollowTheCapacityRule)
{
    DynString text;
    EXPECT_EQ(text.capacity(), 4u);
    EXPECT_EQ(text.requestedSize(), 1u);
    EXPECT_EQ(text.length(), 0u);

    // Four bytes already fit, so nothing grows, although the rule would turn a request of 4 into
    // 8. It is applied only once the storage is too small, as with 5.
    EXPECT_TRUE(text.reserve(4));
    EXPECT_EQ(text.capacity(), 4u);
    EXPECT_TRUE(text.reserve(5));
    EXPECT_EQ(text.capacity(), 8u);
    EXPECT_EQ(text.requestedSize(), 5u);

    DynString appended;
    appended.appendChars("abc");
    EXPECT_EQ(appended.capacity(), 8u);
    // An append asks for the old length, the added length and two more: 0 + 3 + 2 = 5.
    EXPECT_EQ(appended.requestedSize(), 5u);
    EXPECT_STREQ(appended.chars(), "abc");

    // Storage never shrinks.
    EXPECT_TRUE(appended.reserve(1));
    EXPECT_EQ(appended.capacity(), 8u);
    EXPECT_STREQ(appended.chars(), "abc");
}

TEST(DynString, TextAppendsStopBelow65278Characters)
{
    struct Case {
        std::size_t added;
        std::uint32_t expectedLength;
    };
    // 65000 + 277 = 65277 is still taken, while one character more is refused. A refused append
    // adds nothing at all; the text isn't filled up to the limit.
    const Case cases[] = {{277, 65277}, {278, 65000}, {10000, 65000}};
    for (const Case& c : cases) {
        DynString text = DynString::fromChars(std::string(65000, 'a').c_str());
        std::uint32_t capacity = text.capacity();
        std::uint32_t requested = text.requestedSize();
        std::string added(c.added, 'b');

        text.appendChars(added.c_str());
        EXPECT_EQ(text.length(), c.expectedLength) << "adding " << c.added;
        // A refusal must come before any growth, so the storage figures stay as they were.
        if (c.expectedLength == 65000) {
            EXPECT_EQ(text.capacity(), capacity);
            EXPECT_EQ(text.requestedSize(), requested);
        }

        DynString viaKit = DynString::fromChars(std::string(65000, 'a').c_str());
        viaKit.appendKit(KitString(added));
        EXPECT_EQ(viaKit.length(), c.expectedLength) << "adding " << c.added << " as a KitString";

        DynString known = DynString::fromChars(std::string(65000, 'a').c_str());
        // Takes the current length from the caller and answers the new one, or the old one when
        // the addition is refused.
        EXPECT_EQ(known.appendAfter(65000, added.data(), static_cast<std::uint32_t>(added.size())), c.expectedLength)
            << "adding " << c.added << " after the known length";
        EXPECT_EQ(known.length(), c.expectedLength);
    }
}

TEST(DynString, BytesOfAKnownCountAreAssignedAndAppendedAsTexts)
{
    DynString text = DynString::fromChars("abcdefgh");
    const std::uint32_t capacity = text.capacity();
    // Only the counted three bytes are taken, with a terminator set behind them.
    text.assignBytes("xyz-not-taken", 3);
    EXPECT_STREQ(text.chars(), "xyz");
    EXPECT_EQ(text.capacity(), capacity) << "a shorter text keeps the storage";
    text.assignBytes("", 0);
    EXPECT_STREQ(text.chars(), "");

    // Pieces added after the length the caller keeps, the own text among them.
    DynString grown;
    std::uint32_t length = 0;
    // The length runs through 2, 2, 5 and 6; an empty piece changes nothing.
    for (const char* piece : {"ab", "", "cde", "f"})
        length = grown.appendAfter(length, piece, static_cast<std::uint32_t>(std::strlen(piece)));
    // The source lies in the text's own storage, which may be replaced while growing, so its
    // characters have to survive that.
    length = grown.appendAfter(length, grown.chars(), length);
    EXPECT_EQ(length, 12u);
    EXPECT_STREQ(grown.chars(), "abcdefabcdef");
}

TEST(DynString, AppendCharHasNoLimit)
{
    DynString text;
    // Assigning isn't bound by the limit on text appends either.
    text.assignChars(std::string(70000, 'x').c_str());
    text.appendChar('y');
    EXPECT_EQ(text.length(), 70001u);
    EXPECT_EQ(text.chars()[70000], 'y');

    // A reserve below the text must not let the next character overrun the storage.
    DynString shrunk = DynString::fromChars("abcdefgh");
    // The requested size may now be lower than the text needs, so appendChar has to go by the real
    // length when it decides whether to grow.
    shrunk.reserve(1);
    for (int i = 0; i < 10; ++i)
        shrunk.appendChar('z');
    EXPECT_STREQ(shrunk.chars(), "abcdefghzzzzzzzzzz");
}

TEST(DynString, AppendingTheOwnTextWorksAcrossAReallocation)
{
    DynString text = DynString::fromChars("abc");
    text.append(text);
    EXPECT_STREQ(text.chars(), "abcabc");
    // The source is the tail "bc" of "abcabc", inside the storage being extended.
    text.appendChars(text.chars() + 4);
    EXPECT_STREQ(text.chars(), "abcabcbc");
    // Source and target overlap here: "bcabcbc" no longer applies, as the text from place 3 on,
    // "abcbc", moves to the front.
    text.assignChars(text.chars() + 3);
    EXPECT_STREQ(text.chars(), "abcbc");
}

TEST(DynString, KitStringConversions)
{
    KitString withZero("a\0b", 3);
    DynString copied = DynString::fromKitString(withZero);
    // All three characters and a terminator are copied, so 'b' is there at place 2, yet length
    // stops at the inner zero and answers 1.
    EXPECT_EQ(copied.requestedSize(), 4u);
    EXPECT_EQ(copied.length(), 1u);
    EXPECT_EQ(copied.chars()[2], 'b');
    EXPECT_EQ(copied.chars()[3], '\0');

    DynString assigned;
    assigned.assignKit(withZero);
    EXPECT_STREQ(assigned.chars(), "a");

    EXPECT_EQ(DynString::fromChars("hello").toKitString(), KitString("hello"));
}

TEST(DynString, AssignCopyAndCompare)
{
    DynString empty;
    empty.assignChars(nullptr);
    EXPECT_STREQ(empty.chars(), "");

    DynString source = DynString::fromChars("beta");
    DynString copy(source);
    EXPECT_TRUE(copy.equals(source));
    // Changing the copy must leave the source alone, which the check on "beta" confirms.
    copy.appendChars("x");
    EXPECT_TRUE(copy.differs(source));
    EXPECT_STREQ(source.chars(), "beta");

    DynString moved(std::move(copy));
    // Reads from the moved-from text on purpose: it has to remain usable, both as a source and for
    // the append below.
    DynString fromMoved(copy);  // a source without storage copies as the empty text
    EXPECT_STREQ(fromMoved.chars(), "");
    copy.appendChars("again");
    EXPECT_STREQ(copy.chars(), "again");

    EXPECT_TRUE(source.lessThan("gamma"));
    EXPECT_TRUE(source.greaterThan("alpha"));
    // Equal texts are not less than each other.
    EXPECT_FALSE(source.lessThan("beta"));
    // Byte-wise, as unsigned characters: 0xE9 sorts after 'z'.
    EXPECT_TRUE(DynString::fromChars("z").lessThan("\xE9"));

    source.clear();
    EXPECT_EQ(source.length(), 0u);
    // Clearing keeps the storage that "beta" and its terminator needed.
    EXPECT_EQ(source.capacity(), 8u);
}

// Empty strings share no storage: whatever is written into one stays in that one.
TEST(DynString, EmptyStringsGetStorageOfTheirOwnWhenWrittenInto)
{
    DynString first;
    DynString copy(first);
    DynString fromKit = DynString::fromKitString(KitString());
    DynString assigned = DynString::fromChars("text");
    assigned.assign(first);
    // However an empty text came about, it reports the same figures as a fresh one.
    for (DynString* text : {&first, &copy, &fromKit}) {
        EXPECT_EQ(text->capacity(), 4u);
        EXPECT_EQ(text->requestedSize(), 1u);
        EXPECT_EQ(text->length(), 0u);
    }
    EXPECT_STREQ(assigned.chars(), "");
    // Had room for "text" and its terminator before, and assigning an empty text gives none of it
    // back.
    EXPECT_EQ(assigned.capacity(), 8u);

    first.charAt(0) = 'a';
    first.charAt(1) = '\0';
    // The pointer may be written through up to the capacity of 4; "bc" and its terminator use
    // three bytes.
    char* writable = copy.chars();
    writable[0] = 'b';
    writable[1] = 'c';
    writable[2] = '\0';
    fromKit.appendChar('d');
    EXPECT_STREQ(first.chars(), "a");
    EXPECT_STREQ(copy.chars(), "bc");
    EXPECT_STREQ(fromKit.chars(), "d");
    EXPECT_EQ(copy.capacity(), 4u);

    const DynString untouched;
    EXPECT_STREQ(untouched.chars(), "");
    DynString appended;
    appended.appendChars("");
    appended.append(untouched);
    EXPECT_STREQ(appended.chars(), "");
    // Both appends added nothing, so the request is 0 + 0 + 2.
    EXPECT_EQ(appended.requestedSize(), 2u);
    appended.appendKit(KitString("xyz"));
    EXPECT_STREQ(appended.chars(), "xyz");
}

// Short texts take storage by their capacity from a few sizes and give it back by
// it: texts of every short length, grown across those sizes, copied, moved and freed
// in a mixed order, each keep exactly their own characters.
TEST(DynString, ManyShortTextsGrownAndFreedInAnyOrderKeepTheirOwnCharacters)
{
    constexpr int count = 3000;
    // The index shifts the starting letter by 7, so neighbouring texts differ and characters that
    // strayed from one into another are seen.
    const auto textOf = [](int i, std::size_t length) {
        std::string text;
        for (std::size_t k = 0; k < length; ++k)
            text.push_back(static_cast<char>('a' + (i * 7 + int(k)) % 26));
        return text;
    };
    // The second round takes storage that the first gave back when its vector was destroyed.
    for (int round = 0; round < 2; ++round) {
        std::vector<DynString> texts(count);
        std::vector<std::size_t> lengths(count);
        for (int i = 0; i < count; ++i) {
            lengths[std::size_t(i)] = std::size_t(i % 41);
            texts[std::size_t(i)].assignChars(textOf(i, lengths[std::size_t(i)]).c_str());
        }
        // Every third text goes, every other one grows past the next size, and the
        // ones left are copied and moved among each other.
        for (int i = 0; i < count; i += 3)
            texts[std::size_t(i)] = DynString();
        // Odd places include some emptied just before, such as 3 and 9, which get a text again.
        // Only multiples of six stay empty.
        for (int i = 1; i < count; i += 2) {
            const std::size_t grown = lengths[std::size_t(i)] + 17;
            texts[std::size_t(i)].assignChars(textOf(i, grown).c_str());
            lengths[std::size_t(i)] = grown;
        }
        // Swaps places 2 and 3, 8 and 9 and so on, one way by a move and the other through a copy.
        // The lengths are swapped along with the texts.
        for (int i = 2; i + 1 < count; i += 6) {
            DynString copy(texts[std::size_t(i)]);
            texts[std::size_t(i)] = std::move(texts[std::size_t(i) + 1]);
            texts[std::size_t(i) + 1] = copy;
            std::swap(lengths[std::size_t(i)], lengths[std::size_t(i) + 1]);
        }
        for (int i = 0; i < count; ++i) {
            // Needs a flag of its own because the entry in lengths wasn't reset when the text was
            // emptied.
            const bool emptied = i % 3 == 0 && i % 2 == 0;
            // Undoes the swap: place 2 now holds the text made for 3, with 20 characters, and
            // place 3 the one made for 2, with 2 characters.
            const int written = (i % 6 == 2) ? i + 1 : (i % 6 == 3 ? i - 1 : i);
            const std::string expected = emptied ? std::string() : textOf(written, lengths[std::size_t(i)]);
            ASSERT_STREQ(texts[std::size_t(i)].chars(), expected.c_str()) << i;
        }
    }
}

TEST(DynString, CharAtOutsideTheCapacityGivesTheSpareCharacter)
{
    DynString text = DynString::fromChars("abc");
    std::int32_t capacity = static_cast<std::int32_t>(text.capacity());
    EXPECT_EQ(&text.charAt(0), text.chars());
    // The valid range is the whole capacity, not just the text, so places beyond the terminator
    // count as well.
    EXPECT_EQ(&text.charAt(capacity - 1), text.chars() + capacity - 1);

    // Any place outside gives the same spare character, so writing to it can't reach the text or
    // what lies behind its storage.
    char& outside = text.charAt(capacity);
    EXPECT_EQ(&outside, &text.charAt(-1));
    EXPECT_NE(&outside, text.chars() + capacity);
    outside = 'q';
    EXPECT_STREQ(text.chars(), "abc");
}

TEST(TextHelpers, TrimAndDuplicate)
{
    struct Case {
        const char* input;
        const char* trimmed;
        const char* trailingTrimmed;
    };
    const Case cases[] = {
        {"\t  ab c \r\n", "ab c", "\t  ab c"},
        {" \t\r\n", "", ""},
        {"", "", ""},
        {"plain", "plain", "plain"},
    };
    for (const Case& c : cases) {
        // The helpers edit in place, so each gets a writable copy, terminator included.
        std::vector<char> both(c.input, c.input + std::strlen(c.input) + 1);
        trimBlanks(both.data());
        EXPECT_STREQ(both.data(), c.trimmed);
        std::vector<char> trailing(c.input, c.input + std::strlen(c.input) + 1);
        trimTrailingBlanks(trailing.data());
        EXPECT_STREQ(trailing.data(), c.trailingTrimmed);
    }
    trimBlanks(nullptr);
    trimTrailingBlanks(nullptr);

    char* copy = duplicateText("copy me");
    EXPECT_STREQ(copy, "copy me");
    // The copy belongs to the caller and is released with delete[].
    delete[] copy;
    EXPECT_EQ(duplicateText(nullptr), nullptr);
}

// Global because the handler is a plain function and has no other place to leave its findings.
std::vector<std::pair<std::string, int>> reports;

void recordReport(const char* file, int line)
{
    reports.emplace_back(file, line);
}

TEST(FailedCheck, AnInstalledHandlerSeesTheFileAndLine)
{
    // Cleared first, as the test may run more than once in a process.
    reports.clear();
    FailedCheckHandler previous = setFailedCheckHandler(recordReport);
    // Relies on the failed check standing on the very next line; nothing may be put between the
    // two.
    int line = __LINE__ + 1;
    MODELYARD_FAILED_CHECK();
    // Put back before the assertions, since a fatal one would leave the test with recordReport
    // still installed.
    setFailedCheckHandler(previous);

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].first.find("DynStringTest.cpp"), std::string::npos);
    EXPECT_EQ(reports[0].second, line);
    // Each call answers the handler it replaces, which proves here that the earlier one was in
    // place again.
    EXPECT_EQ(setFailedCheckHandler(nullptr), previous);
}

}  // namespace
}  // namespace modelyard
