/*
 * Checks two collectors that gather source text up to a closing token, and the test of whether a
 * block's brackets balance. Tables of cases go through expectCollected, which runs one collector
 * on a fresh scanner and compares the returned code, the gathered text and the token that follows.
 * The balance check needs only a text and a yes or no. The fixture prepares the scanner tables
 * before each test, and the last test repeats the work on very deep nesting.
 */
#include "analysis/BracketedText.h"

#include "foundation/ScannerTables.h"
#include "foundation/SourceMarkers.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

struct Case {
    std::string text;
    ScanTokenCode closing;
    ScanTokenCode result;
    std::string collected;
    std::string next;  // the token after the collection
};

void expectCollected(const Case& c, ScanTokenCode (*collector)(SourceScanner&, DynString&, ScanTokenCode))
{
    SourceScanner scanner(c.text.c_str());
    // Starts with old content, so a collector that appends instead of replacing fails, even on the
    // empty input.
    DynString out = DynString::fromChars("stale");
    EXPECT_EQ(collector(scanner, out, c.closing), c.result) << c.text;
    EXPECT_EQ(std::string(out.chars()), c.collected) << c.text;
    // Reading on with the same scanner shows how far the collector went: after "a, b; c" the next
    // token is the blank, so the semicolon was consumed though it is not in the text.
    DynString token;
    scanToken(token, scanner);
    EXPECT_EQ(std::string(token.chars()), c.next) << c.text;
}

class BracketedTextTest : public testing::Test {
protected:
    void SetUp() override { initScannerTables(); }
};

constexpr ScanTokenCode semi = ScanTokenCode::semicolon;
constexpr ScanTokenCode end = ScanTokenCode::end;

TEST_F(BracketedTextTest, CollectsUpToTheClosingTokenWithNestedBracketsWhole)
{
    const Case cases[] = {
        {"a, b; c", semi, semi, "a, b", " "},
        {"f(a;b) x; y", semi, semi, "f(a;b) x", " "},
        {"{a{b;}c}d;", semi, semi, "{a{b;}c}d", ""},
        {"a[i;j] /* ; */ b;", semi, semi, "a[i;j] /* ; */ b", ""},
        {"int a, char b) rest", ScanTokenCode::closeParen, ScanTokenCode::closeParen, "int a, char b", " "},
        // Closers of another kind are text like any other.
        {"a ) b;", semi, semi, "a ) b", ""},
        // At the end of the input every open bracket is closed in the text.
        {"a (b [c", semi, end, "a (b [c])", ""},
        {"", semi, end, "", ""},
    };
    for (const Case& c : cases)
        expectCollected(c, collectBracketedText);
}

TEST_F(BracketedTextTest, CheckedCollectionStopsAtAMismatchedCloser)
{
    const std::string begin = markerCommentText(SourceMarker::verbatimBegin).chars();
    const std::string finish = markerCommentText(SourceMarker::verbatimEnd).chars();
    // For "x(a] y;" only "x(" is kept: the text gathered inside the failed bracket is dropped, yet
    // the scanner already stands after the ']', so the blank comes next.
    const Case cases[] = {
        {"f(a[1]) {b;} ;", semi, semi, "f(a[1]) {b;} ", ""},
        {"a ) b;", semi, end, "a ", " "},
        // A nested bracket that fails ends the collection with its opener's code.
        {"x(a] y;", semi, ScanTokenCode::openParen, "x(", " "},
        {"x[a} y;", semi, ScanTokenCode::openBracket, "x[", " "},
        {"x{a", semi, ScanTokenCode::openBrace, "x{", ""},
        {"a b", semi, end, "a b", ""},
        // A marked block stays between its markers.
        {begin + "\r\nv;\r\n" + finish + "\r\n;", semi, semi, begin + "\r\nv;\r\n" + finish + "\r\n", ""},
    };
    for (const Case& c : cases)
        expectCollected(c, collectCheckedBracketedText);
}

TEST_F(BracketedTextTest, BalancedBlockText)
{
    const std::string begin = markerCommentText(SourceMarker::verbatimBegin).chars();
    const std::string finish = markerCommentText(SourceMarker::verbatimEnd).chars();
    struct Balance {
        std::string text;
        bool balanced;
    };
    // Brackets inside comments, quotes and marked blocks do not count, so the lone openers in
    // those cases still balance.
    const Balance cases[] = {
        {"", true},
        {"a;", true},
        {"if (a) { b[1]; }", true},
        {"x = 1;\r\n// c\r\n", true},
        {"/* { */ s = \"(\"; c = '[';", true},
        {begin + "\r\n{\r\n" + finish + "\r\n", true},
        {"{", false},
        {"}", false},
        {"(]", false},
        {"a)", false},
        {"f(", false},
        // The closing brace would be commented out: it joins the last line comment.
        {"a; // c", false},
        {begin + "\r\n{\r\n" + finish, false},
    };
    for (const Balance& c : cases)
        EXPECT_EQ(isBalancedBlockText(c.text.c_str()), c.balanced) << c.text;
    // Null counts as balanced, as the empty text does.
    EXPECT_TRUE(isBalancedBlockText(nullptr));
}

TEST_F(BracketedTextTest, DeepNestingIsCollectedWithoutExhaustingTheStack)
{
    constexpr std::size_t depth = 20000;
    const std::string deep = std::string(depth, '(') + std::string(depth, ')');
    EXPECT_TRUE(isBalancedBlockText(deep.c_str()));
    SourceScanner scanner((std::string(depth, '{') + ";").c_str());
    DynString out;
    EXPECT_EQ(collectBracketedText(scanner, out, semi), end);
    // That is 40001 characters: 20000 openers, the semicolon and 20000 added closers.
    EXPECT_EQ(out.length(), 2 * depth + 1) << "every brace closed; the ';' is inside them";
}

}  // namespace
}  // namespace modelyard
