// The page-range texts of the print dialogs: what each selects and which are refused.
#include "reports/PageRanges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// Runs the page-range reader over a table of texts, then over a list kept between calls, and last
// asks single ranges which pages they hold. Each table row is read twice, once into a fresh list
// and once with no list, so the verdict must be the same whether or not the ranges are collected.
struct RangeCase {
    const char* text;
    bool valid;
    std::vector<PageRange> ranges;
};

TEST(PageRangesTest, TextsGiveTheirRangesOrAreRefused)
{
    // Spaces are dropped even inside a number, so " 1 2 - 1 4 " reads as 12 to 14. A missing start
    // is accepted but gives no range, while a missing end is refused.
    const std::vector<RangeCase> cases = {
        {"1-3;5", true, {{1, 3}, {5, 5}}},
        {"7", true, {{7, 7}}},
        {" 1 2 - 1 4 ", true, {{12, 14}}},
        {"7-5", true, {{7, 5}}},
        {"-3", true, {}},
        {"-3;4", true, {{4, 4}}},
        {"2;;4", true, {{2, 2}, {0, 0}, {4, 4}}},
        {";", true, {{0, 0}}},
        {"4;", true, {{4, 4}}},
        {"32767", true, {{32767, 32767}}},
        {"3-", false, {}},
        {"1--2", false, {}},
        {"1-2-3", false, {}},
        {"1-;2", false, {}},
        {"", false, {}},
        {"   ", false, {}},
        {"1,2", false, {}},
        {"1-x", false, {}},
        // Beyond the page numbers a range can hold: refused rather than wrapped.
        {"1-40000", false, {}},
        {"70000", false, {}},
    };
    for (const RangeCase& c : cases) {
        std::vector<PageRange> list;
        EXPECT_EQ(parsePageRanges(c.text, &list), c.valid) << '"' << c.text << '"';
        // Refused rows expect an empty list, so "1-;2" must not leave the 2 behind.
        EXPECT_EQ(list, c.ranges) << '"' << c.text << '"';
        EXPECT_EQ(parsePageRanges(c.text, nullptr), c.valid) << "checked without a list: " << c.text;
    }
}

TEST(PageRangesTest, ValidTextsAppendAndGrammarErrorsEmptyTheList)
{
    std::vector<PageRange> list = {{9, 9}};
    ASSERT_TRUE(parsePageRanges("1-2", &list));
    EXPECT_EQ(list, (std::vector<PageRange>{{9, 9}, {1, 2}}));
    // The good part "1" does not survive, and neither do 9-9 and 1-2 from before this call.
    EXPECT_FALSE(parsePageRanges("1;2-", &list));
    EXPECT_TRUE(list.empty()) << "a text with a grammar error leaves no range behind";
}

TEST(PageRangesTest, ARangeHoldsThePagesBetweenItsEnds)
{
    const PageRange range{2, 4};
    EXPECT_FALSE(range.holds(1));
    EXPECT_TRUE(range.holds(2));
    EXPECT_TRUE(range.holds(4));
    EXPECT_FALSE(range.holds(5));
    EXPECT_FALSE((PageRange{5, 3}).holds(4)) << "a reversed range holds nothing";
}

}  // namespace
}  // namespace modelyard
