#include "foundation/TextEdits.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

TEST(TextEditsTest, ReplaceInTextReplacesEveryOccurrenceOnce)
{
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        bool wholeWords;
        const char* result;
        bool replaced;
    } cases[] = {
        {"int x; print(int_y); ints", "int", "long", true, "long x; print(int_y); ints", true},
        {"int x; print(int_y); ints", "int", "long", false, "long x; prlong(long_y); longs", true},
        {"xxa", "a", "ab", false, "xxab", true},
        {"aaa", "a", "", false, "", true},
        {"abc", "", "x", false, "abc", false},
        {"abc", "d", "x", false, "abc", false},
        {"_a a1 a", "a", "b", true, "_a a1 b", true},
    };
    for (const Case& c : cases) {
        DynString text = DynString::fromChars(c.text);
        EXPECT_EQ(replaceInText(text, c.find, c.replacement, c.wholeWords), c.replaced) << c.text;
        EXPECT_STREQ(text.chars(), c.result) << c.text;
    }
}

TEST(TextEditsTest, AReplacementTooLongForATextChangesNothing)
{
    const std::string many(40000, 'a');
    DynString text = DynString::fromChars(many.c_str());
    EXPECT_FALSE(replaceInText(text, "a", "bb", false));
    EXPECT_EQ(text.length(), many.size());
}

TEST(TextEditsTest, AppendSeparatedPutsABlankBetweenWords)
{
    DynString text;
    appendSeparated(text, "one");
    appendSeparated(text, "two");
    EXPECT_STREQ(text.chars(), "one two");
}

}  // namespace
}  // namespace modelyard
