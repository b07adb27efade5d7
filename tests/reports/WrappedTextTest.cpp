// Wrapped text: words, blanks, tabs and CR LF breaks laid out in a rectangle, drawn on
// the recording device or only measured.
#include "ui/WrappedText.h"

#include "kit/KitRecordingDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// With these flags drawWrappedText returns the height of the whole text and records no text; with
// draw it records the pieces it places and stops at the bottom of the rectangle.
constexpr std::uint32_t measure = 0x611;
constexpr std::uint32_t draw = 0x210;

class WrappedTextTest : public testing::Test {
protected:
    std::int32_t lineHeight() const
    {
        KitFontMetrics metrics = device.fontMetrics();
        return metrics.height + metrics.leading;
    }
    std::int16_t width(const char* text) const { return device.textSize(text).getWidth(); }
    // The text records, in drawing order.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> result;
        // rfind from position 0 can match only at the start, so this is a prefix test that other
        // kinds of record fail.
        for (const std::string& record : device.records())
            if (record.rfind("text ", 0) == 0)
                result.push_back(record);
        return result;
    }

    KitRecordingDevice device;
};

// scanTextWord packs two counts: the word's length in the high 16 bits and, in the low 16, the
// characters to step over, which include the blanks or the CR LF after the word. "ab  cd" gives 2
// and 4. A tab ends the word but is not stepped over, hence 2 and 2, so it is left for the caller
// to place. A CR without LF belongs to the word.
TEST(ScanTextWord, WordsEndAtBlanksTabsAndCrLf)
{
    struct Case {
        const char* text;
        std::int32_t count;
        std::uint32_t word;
        std::uint32_t consumed;
    };
    const Case cases[] = {
        {"ab  cd", 6, 2, 4},  {"ab\tcd", 5, 2, 2}, {"ab\r\ncd", 6, 2, 4}, {"ab\rcd", 5, 5, 5},
        {"  x", 3, 0, 2},     {"abcdef", 3, 3, 3}, {"ab\r", 3, 3, 3},     {"\r\n", 2, 0, 2},
    };
    for (const Case& c : cases) {
        std::uint32_t packed = scanTextWord(c.text, c.count);
        EXPECT_EQ(packed >> 16, c.word) << c.text;
        EXPECT_EQ(packed & 0xFFFF, c.consumed) << c.text;
    }
}

TEST_F(WrappedTextTest, NothingToLayOutGivesZero)
{
    Rect16 wide(0, 0, 399, 99);
    EXPECT_EQ(drawWrappedText(device, nullptr, -1, wide, draw), 0);
    EXPECT_EQ(drawWrappedText(device, "", -1, wide, draw), 0);
    EXPECT_EQ(drawWrappedText(device, "Class", 0, wide, draw), 0);
    // The right side is inclusive, so 10 to 9 is a width of 0.
    EXPECT_EQ(drawWrappedText(device, "Class", -1, Rect16(10, 0, 9, 99), draw), 0);
    EXPECT_EQ(drawWrappedText(device, "Class", -1, Rect16(0, 0, 399, Rect16::emptySide), draw), 0);
    EXPECT_TRUE(texts().empty());
}

TEST_F(WrappedTextTest, LineBreaksAreCrLfPairs)
{
    // The rectangle is one row high, yet measuring returns the height of all lines.
    Rect16 wide(0, 0, 399, 0);
    const std::int32_t line = lineHeight();
    EXPECT_EQ(drawWrappedText(device, "Class Member", -1, wide, measure), line);
    EXPECT_EQ(drawWrappedText(device, "Class\r\nMember", -1, wide, measure), 2 * line);
    // A break at the end opens a last, empty line that counts.
    EXPECT_EQ(drawWrappedText(device, "Class\r\n", -1, wide, measure), 2 * line);
    EXPECT_EQ(drawWrappedText(device, "Class\r\n\r\nMember", -1, wide, measure), 3 * line);
    EXPECT_EQ(drawWrappedText(device, "Class\rMember", -1, wide, measure), line);
    EXPECT_EQ(drawWrappedText(device, "Class\r\nMember", 5, wide, measure), line);  // a length cuts the text
    EXPECT_TRUE(texts().empty());  // measuring draws nothing
}

TEST_F(WrappedTextTest, WordsWrapAndTrailingBlanksDoNot)
{
    const std::int16_t word = width("Member");
    Rect16 twoWords(0, 0, static_cast<std::int16_t>(word + width(" ") + word), 200);
    EXPECT_EQ(drawWrappedText(device, "Member Member Member", -1, twoWords, draw), 2 * lineHeight());
    std::vector<std::string> expected = {"text 0,0 \"Member\"", "text " + std::to_string(word + width(" ")) + ",0 \"Member\"",
                                         "text 0," + std::to_string(lineHeight()) + " \"Member\""};
    EXPECT_EQ(texts(), expected);

    // There is room for the word but not for the blanks after it; they run past the right edge
    // without opening a new line.
    Rect16 oneWord(0, 0, static_cast<std::int16_t>(word + 2), 200);
    EXPECT_EQ(drawWrappedText(device, "Member                ", -1, oneWord, measure), lineHeight());
}

TEST_F(WrappedTextTest, TabsStopEveryEightAverageWidths)
{
    const std::int32_t tab = 8 * device.fontMetrics().averageWidth;
    Rect16 wide(0, 0, 999, 99);
    // With an average width of 6 the stops would lie at 48, 96 and 144: b lands on the first, and
    // the two tabs after it move c to the third.
    drawWrappedText(device, "i\tb\t\tc", -1, wide, draw);
    std::vector<std::string> expected = {"text 0,0 \"i\"", "text " + std::to_string(tab) + ",0 \"b\"",
                                         "text " + std::to_string(3 * tab) + ",0 \"c\""};
    EXPECT_EQ(texts(), expected);
}

TEST_F(WrappedTextTest, AWordWiderThanTheLineIsCutIntoPiecesThatFit)
{
    const std::int16_t three = width("abc");
    Rect16 narrow(0, 0, static_cast<std::int16_t>(three), 200);
    const std::int32_t line = lineHeight();
    EXPECT_EQ(drawWrappedText(device, "abcabcab", -1, narrow, draw), 3 * line);
    std::vector<std::string> expected = {"text 0,0 \"abc\"", "text 0," + std::to_string(line) + " \"abc\"",
                                         "text 0," + std::to_string(2 * line) + " \"ab\""};
    EXPECT_EQ(texts(), expected);

    device.clear();
    Rect16 thin(0, 0, 1, 200);  // narrower than any character: one per line
    // At least one character goes on each line even when it does not fit; otherwise the layout
    // would never get past it.
    EXPECT_EQ(drawWrappedText(device, "W", -1, thin, draw), line);
    EXPECT_EQ(drawWrappedText(device, "ab", -1, thin, draw), 2 * line);
    EXPECT_EQ(texts().size(), 3u);
}

TEST_F(WrappedTextTest, DrawingStopsAtTheBottomAndMeasuringDoesNot)
{
    const std::int32_t line = lineHeight();
    const char* four = "one\r\ntwo\r\nthree\r\nfour";
    // With a line height of 16 the bottom is 39: a third line would start at 32 and have 8 rows,
    // and after a CR LF that is not enough for it to be drawn. A line that comes from wrapping
    // needs only its top row inside, as lastRow shows below.
    Rect16 twoLines(0, 0, 399, static_cast<std::int16_t>(2 * line + line / 2 - 1));
    EXPECT_EQ(drawWrappedText(device, four, -1, twoLines, measure), 4 * line);
    EXPECT_EQ(drawWrappedText(device, four, -1, twoLines, draw), 2 * line);
    EXPECT_EQ(texts().size(), 2u);

    device.clear();
    const std::int16_t word = width("Member");
    // The second line's top lies just below a one-line rectangle, then on its last row.
    Rect16 oneLine(0, 0, word, static_cast<std::int16_t>(line - 1));
    EXPECT_EQ(drawWrappedText(device, "Member Member", -1, oneLine, draw), line);
    EXPECT_EQ(texts().size(), 1u);
    Rect16 lastRow(0, 0, word, static_cast<std::int16_t>(line));
    EXPECT_EQ(drawWrappedText(device, "Member Member", -1, lastRow, draw), 2 * line);
    // The records add up over both calls: one from oneLine and two from lastRow.
    EXPECT_EQ(texts().size(), 3u);
}

TEST_F(WrappedTextTest, AClipShowsOnlyTheLinesWhollyInsideIt)
{
    const std::int32_t line = lineHeight();
    const char* three = "one\r\ntwo\r\nthree";
    Rect16 area(10, 10, 399, 399);
    // The clip covers exactly the rows of the second line. It holds back the drawing only: the
    // result still counts all three lines.
    Rect16 middle(0, static_cast<std::int16_t>(10 + line), 500, static_cast<std::int16_t>(10 + 2 * line - 1));
    EXPECT_EQ(drawWrappedText(device, three, -1, area, draw, &middle), 3 * line);
    std::vector<std::string> expected = {"text 10," + std::to_string(10 + line) + " \"two\""};
    EXPECT_EQ(texts(), expected);
}

// In centimetres a screen font's average width (and height) reads as 0: the tab
// stops still move forward and the layout ends.
TEST_F(WrappedTextTest, AFontOfNoAverageWidthKeepsItsTabStepPositive)
{
    device.setMapMode(KitMapMode(KitMapMode::cm));
    ASSERT_EQ(device.fontMetrics().averageWidth, 0);
    const Rect16 rect(0, 0, 20, 20);
    // The line height may read as 0 here as well, so a result of 0 is allowed; what counts is that
    // the call returns.
    EXPECT_GE(drawWrappedText(device, "a\tb\tc\t\td", -1, rect, measure), 0);
    drawWrappedText(device, "a\tb\tc\t\td", -1, rect, draw);
    EXPECT_EQ(texts().size(), 4u) << "every word drawn, the tabs stepping on";
}

}  // namespace
}  // namespace modelyard
