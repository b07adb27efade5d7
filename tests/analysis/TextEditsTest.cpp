/*
 * These tests fix how words are found, replaced and joined in a text, and what happens when the
 * result would be too long. Finding and replacing share one idea of a word: with whole words asked
 * for, a match does not count if a letter, digit or underscore touches it. The replace functions
 * change a DynString in place and return whether they did, and a refused change leaves the length
 * as it was. The append functions differ in when they put a blank before the addition.
 */
#include "foundation/TextEdits.h"

#include <gtest/gtest.h>

#include <cstring>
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
    // Each of the 40000 letters would become two, and the resulting 80000 characters are more than
    // a text may hold. The answer is false and no part of the replacement is kept.
    const std::string many(40000, 'a');
    DynString text = DynString::fromChars(many.c_str());
    EXPECT_FALSE(replaceInText(text, "a", "bb", false));
    EXPECT_EQ(text.length(), many.size());
}

TEST(TextEditsTest, ReplaceWordLeavesATextThatIsTheReplacementAndRefusesWhatDoesNotFit)
{
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        const char* result;
        bool replaced;
    } cases[] = {
        {"ab", "a", "ab", "ab", false},
        {"a ab", "a", "ab", "ab ab", true},
        {"Shape* make(Shape s)", "Shape", "T", "T* make(T s)", true},
    };
    for (const Case& c : cases) {
        DynString text = DynString::fromChars(c.text);
        EXPECT_EQ(replaceWord(text, c.find, c.replacement, true), c.replaced) << c.text;
        EXPECT_STREQ(text.chars(), c.result) << c.text;
    }
    // Growing a text past what a text may hold is refused, never written past an end.
    const std::string many(40000, 'a');
    // The text has 40002 characters, and putting 40000 in place of the "x" would make 80001.
    DynString text = DynString::fromChars((many + " x").c_str());
    EXPECT_FALSE(replaceWord(text, "x", many.c_str(), true));
    EXPECT_EQ(text.length(), many.size() + 2);
}

TEST(TextEditsTest, FindWordFindsTheFirstWholeOccurrence)
{
    struct Case {
        const char* text;
        const char* find;
        bool wholeWords;
        int position;
    } cases[] = {
        {"ints int", "int", true, 5},
        {"ints int", "int", false, 0},
        {"_int int_ xint", "int", true, -1},
        {"int", "int", true, 0},
        {"abc", "", false, -1},
    };
    for (const Case& c : cases) {
        const char* found = findWord(c.text, c.find, c.wholeWords);
        // The pointer is turned into an offset so that a failed check prints a position; -1 stands
        // for a null result.
        EXPECT_EQ(found ? int(found - c.text) : -1, c.position) << c.text << " / " << c.find;
    }
    // Inside a longer text, the character before the start counts.
    const char* text = "xint int";
    // The search starts at "int int", but the fourth argument tells where the whole text begins.
    // The 'x' before the first "int" is therefore seen and rules it out, and the match is the one
    // at offset 5.
    EXPECT_EQ(findWord(text + 1, "int", true, text), text + 5);
}

TEST(TextEditsTest, AppendSeparatedPutsABlankBetweenWords)
{
    DynString text;
    appendSeparated(text, "one");
    appendSeparated(text, "two");
    EXPECT_STREQ(text.chars(), "one two");
    appendSeparated(text, nullptr);
    EXPECT_STREQ(text.chars(), "one two ") << "the blank goes first, as before any addition";
}

TEST(TextEditsTest, WordCharactersAreAsciiLettersDigitsAndUnderscore)
{
    for (char c : {'a', 'z', 'A', 'Z', '0', '9', '_'})
        EXPECT_TRUE(isWordChar(c)) << c;
    // The neighbours of the ranges, and bytes above ASCII whatever the locale says.
    for (char c : {'@', '[', '`', '{', '/', ':', ' ', '.', '~', '\0', '\xC0', '\xE9', '\xFF'})
        EXPECT_FALSE(isWordChar(c)) << static_cast<int>(static_cast<unsigned char>(c));
}

TEST(TextEditsTest, AppendSpacedKeepsTwoWordsApartOnly)
{
    struct Case {
        const char* text;
        const char* addition;
        const char* result;
    };
    // A blank goes in only where a word character would meet another one: "unsigned" and "int"
    // need it, "char" and "*" do not. The byte \xE9 is no word character, so "x" follows it
    // directly. An empty or null addition adds nothing, not even the blank.
    const Case cases[] = {
        {"", "int", "int"},
        {"unsigned", "int", "unsigned int"},
        {"a_", "1", "a_ 1"},
        {"char", "*", "char*"},
        {"char*", "p", "char*p"},
        {"A::", "B", "A::B"},
        {"caf\xE9", "x", "caf\xE9x"},
        {"x", "", "x"},
        {"x", nullptr, "x"},
    };
    for (const Case& c : cases) {
        DynString text = DynString::fromChars(c.text);
        appendSpaced(text, c.addition);
        EXPECT_STREQ(text.chars(), c.result) << c.text << " + " << (c.addition ? c.addition : "none");
        // A caller that keeps the length gets the same text and its length.
        DynString kept = DynString::fromChars(c.text);
        // The caller passes the current length and gets the new one back, so it can go on
        // appending without measuring the text again.
        EXPECT_EQ(appendSpacedAfter(kept, kept.length(), c.addition), std::strlen(c.result));
        EXPECT_STREQ(kept.chars(), c.result);
    }
    // At the limit of a text the blank still goes on, as a character does, and the
    // word is refused.
    DynString full = DynString::fromChars(std::string(DynString::appendLimit - 1, 'a').c_str());
    // The copy is taken before the first append, so both variants start from the same full text.
    DynString keptFull = full;
    appendSpaced(full, "b");
    EXPECT_EQ(full.length(), DynString::appendLimit);
    EXPECT_EQ(full.chars()[DynString::appendLimit - 1], ' ');
    EXPECT_EQ(appendSpacedAfter(keptFull, keptFull.length(), "b"), DynString::appendLimit);
    EXPECT_STREQ(keptFull.chars(), full.chars());
}

}  // namespace
}  // namespace modelyard
