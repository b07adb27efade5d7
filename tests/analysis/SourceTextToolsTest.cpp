/*
 * These tests pin down the helpers that take source comments apart, shift indented text to the
 * left, strip blanks and count characters and lines. Each of the two larger tests walks a table: a
 * DynString is built from the case's text, the helper changes it in place, and the changed string
 * is compared with the expected one. The counting helpers take plain character pointers, and null
 * counts as empty text. A new edge case is one more row in a table.
 */
#include "analysis/SourceTextTools.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

TEST(SourceTextToolsTest, ClassifyCommentTakesOffPrefixAndCloser)
{
    struct Case {
        const char* text;
        CommentKind kind;
        const char* rest;
    };
    const Case cases[] = {
        {"// text", CommentKind::line, "text"},
        {"//text", CommentKind::line, "text"},
        {"//  two", CommentKind::line, " two"},
        {"//", CommentKind::line, ""},
        {"//# x", CommentKind::line, "# x"},
        {"//+ a", CommentKind::linePlus, "a"},
        {"//.a", CommentKind::lineDot, "a"},
        {"//: a b", CommentKind::lineColon, "a b"},
        {"//;   a", CommentKind::lineSemicolon, "a"},
        {" \t\r\n// padded \r\n", CommentKind::line, "padded"},
        // A mark or prefix that ends the text, before and after its blanks are cut.
        {"//+", CommentKind::linePlus, ""},
        {"//; \t", CommentKind::lineSemicolon, ""},
        {"// ", CommentKind::line, ""},
        {"\t/* padded */ \r\n", CommentKind::plain, "padded "},
        {"/** first\r\n * second */", CommentKind::docBlock, "first\r\n * second "},
        {"/* text */", CommentKind::plain, "text "},
        {"/*x*/", CommentKind::plain, "x"},
        {"/* a */ b", CommentKind::plain, "a */ b"},
        {"/** doc */", CommentKind::docBlock, "doc "},
        {"/** */", CommentKind::docBlock, ""},
        {"/***/", CommentKind::docBlock, ""},
        // The closer is cut only when the comment has one of its own.
        {"/**/", CommentKind::docBlock, ""},
        {"/*/", CommentKind::plain, "/"},
        {"/*", CommentKind::plain, ""},
        {"/**", CommentKind::docBlock, ""},
        {"/* cut off by the end", CommentKind::plain, "cut off by the end"},
        {"/** cut off", CommentKind::docBlock, "cut off"},
        {"/* ends in a star *", CommentKind::plain, "ends in a star *"},
        {"plain", CommentKind::plain, "plain"},
        {"", CommentKind::plain, ""},
    };
    for (const Case& c : cases) {
        DynString text = DynString::fromChars(c.text);
        // The call returns the kind and also cuts the text, so the next check has to read the same
        // string after it.
        EXPECT_EQ(classifyComment(text), c.kind) << c.text;
        EXPECT_STREQ(text.chars(), c.rest) << c.text;
    }
}

TEST(SourceTextToolsTest, RemoveCommonIndentKeepsRelativeIndentation)
{
    struct Case {
        const char* text;
        const char* result;
    };
    // What is cut is the leading run of blanks that the lines share, character by character: "
    // \ta" and "  \t\tb" share two spaces and a tab, which leaves "a" and "\tb". Line ends keep
    // their form, \r\n or \n, but blank lines at either end of the text go.
    const Case cases[] = {
        {"    a\r\n        b", "a\r\n    b"},
        {"  \r\n\t\r\n    a\r\n      b\r\n", "a\r\n  b"},
        {"\ta\r\n\t\tb", "a\r\n\tb"},
        {"  \ta\r\n  \t\tb", "a\r\n\tb"},
        // Lines of blanks only do not count, and lose what they have.
        {"    a\r\n\r\n  \r\n    b", "a\r\n\r\n\r\nb"},
        {"a\r\n  b", "a\r\n  b"},
        // Without common indentation, lines of blanks keep theirs; a blank first line
        // still goes.
        {"a\r\n  \r\n  b", "a\r\n  \r\n  b"},
        {"  \r\na\r\n b", "a\r\n b"},
        {"    a\n      b", "a\n  b"},
        {"  a  \r\n", "a"},
        {"   ", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        DynString text = DynString::fromChars(c.text);
        removeCommonIndent(text);
        EXPECT_STREQ(text.chars(), c.result) << c.text;
    }
}

TEST(SourceTextToolsTest, BlanksAndCounts)
{
    DynString text = DynString::fromChars(" a \t b\r\nc ");
    // Spaces, tabs and line ends go wherever they stand, not just at the ends.
    removeBlanks(text);
    EXPECT_STREQ(text.chars(), "abc");

    EXPECT_EQ(countChar("a,b,,c", ','), 3);
    EXPECT_EQ(countChar("", ','), 0);
    EXPECT_EQ(countChar(nullptr, ','), 0);

    // Line ends are what counts, with at least 1 for text that is not empty: "a" and "a\n" both
    // give 1, and "a\r\nb" gives 1 because the piece after the last line end adds nothing.
    EXPECT_EQ(countLines(""), 0);
    EXPECT_EQ(countLines(nullptr), 0);
    EXPECT_EQ(countLines("a"), 1);
    EXPECT_EQ(countLines("a\n"), 1);
    EXPECT_EQ(countLines("a\r\nb"), 1);
    EXPECT_EQ(countLines("a\nb\n"), 2);
}

}  // namespace
}  // namespace modelyard
