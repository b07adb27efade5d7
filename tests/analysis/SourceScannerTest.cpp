/*
 * Checks the scanner that cuts source text into tokens, over strings in memory and over files read
 * through a window of fixed size. Table tests compare token codes and texts; others place tokens
 * across window borders, exceed the length limits or feed random bytes. The fixture loads the
 * scanner tables and records user notices, so tests can count the errors raised for overlong
 * tokens. File tests go through fileScanner, which writes the text to the test folder and scans it
 * through the fixture's stream.
 */
#include "foundation/SourceScanner.h"

#include "foundation/ScannerTables.h"
#include "foundation/SourceMarkers.h"
#include "foundation/FailedCheck.h"
#include "foundation/FileStream.h"
#include "foundation/StringCatalog.h"
#include "foundation/UserNotice.h"
#include "support/TestFolder.h"

#include "ScanTokens.h"

#include <gtest/gtest.h>

#include <random>

namespace modelyard {
namespace {

using namespace codes;

// One recorded call of the notice handler. The defaulted comparison covers kind, text and help id,
// so an expected error must match in all three.
struct Notice {
    UserNoticeKind kind;
    std::string text;
    std::int32_t helpId;

    friend bool operator==(const Notice&, const Notice&) = default;
};
// Shared by the handler and the tests because the handler is a plain function without a context
// argument. SetUp empties it, and tests with several rounds clear it themselves.
std::vector<Notice> notices;

void recordNotice(UserNoticeKind kind, const KitString& text, std::int32_t helpId)
{
    notices.push_back({kind, std::string(text.view()), helpId});
}

class SourceScannerTest : public testing::Test {
protected:
    void SetUp() override
    {
        initScannerTables();
        notices.clear();
        // The former handler is kept and put back in TearDown, so notices raised after the test do
        // not land in this vector.
        previousHandler_ = setUserNoticeHandler(recordNotice);
    }
    void TearDown() override { setUserNoticeHandler(previousHandler_); }

    // The error that every token longer than the window raises.
    static Notice longTokenError()
    {
        return {UserNoticeKind::error, StringCatalog::text(SourceScanner::longTokenMessage).chars(),
                SourceScanner::longTokenHelp};
    }

    static std::string markerText(std::uint32_t id) { return markerCommentText(id).chars(); }
    static std::string noTokenText() { return StringCatalog::text(SourceScanner::NoTokenText).chars(); }

    // A file scanner over the text, written to a file of the test folder.
    std::unique_ptr<SourceScanner> fileScanner(const std::string& text)
    {
        writeTextFile(folder.file("source.h"), text);
        // This helper returns a value, and the fatal ASSERT macros work only in void functions, so
        // a failed open is reported and the helper carries on.
        EXPECT_TRUE(file.open(folder.file("source.h").c_str(), FileAccess::read));
        return std::make_unique<SourceScanner>(file);
    }

    // Members are destroyed in reverse order, so the stream goes before the folder that holds its
    // file. A scanner made by fileScanner reads from this stream and must not be used beyond the
    // fixture's life.
    TestFolder folder;
    FileStream file;

private:
    UserNoticeHandler previousHandler_ = nullptr;
};

// An input and the complete list of tokens expected from it, blanks and comments included.
struct TokenCase {
    std::string text;
    std::vector<Token> tokens;
};

// Some operator characters join with their neighbours and some stand alone: "===" and "||" are one
// token, but "&&", "<<" and "->" come out as two. "=:" splits as well, though "==" and "::" do
// not. A caller that needs "->" has to put it together itself.
TEST_F(SourceScannerTest, SplitsTextIntoTokensWithTheirCodes)
{
    // In "0x1F" the x continues the number but F does not, so the result is "0x1" and the word
    // "F". A dot cannot start a number, so ".5" is a dot and a 5, while inside a word it belongs
    // to the word: "x.y.z" is one token.
    const TokenCase cases[] = {
        {"", {}},
        {"a::b", {{word, "a"}, {punct, "::"}, {word, "b"}}},
        {"a:::b", {{word, "a"}, {punct, ":::"}, {word, "b"}}},
        {"x == y", {{word, "x"}, {blanks, " "}, {punct, "=="}, {blanks, " "}, {word, "y"}}},
        {"a===b", {{word, "a"}, {punct, "==="}, {word, "b"}}},
        {"a=:b", {{word, "a"}, {punct, "="}, {punct, ":"}, {word, "b"}}},
        {"x.y.z", {{word, "x.y.z"}}},
        {".5", {{punct, "."}, {number, "5"}}},
        {"3.5e10", {{number, "3.5e10"}}},
        {"0x1F", {{number, "0x1"}, {word, "F"}}},
        {"~Foo()", {{word, "~Foo"}, {lparen, "("}, {rparen, ")"}}},
        {"_a1", {{word, "_a1"}}},
        {";&,(){}[]#*", {{semi, ";"}, {punct, "&"}, {punct, ","}, {lparen, "("}, {rparen, ")"}, {lbrace, "{"},
                         {rbrace, "}"}, {lbracket, "["}, {rbracket, "]"}, {hash, "#"}, {punct, "*"}}},
        {"&&", {{punct, "&"}, {punct, "&"}}},
        {"a->b", {{word, "a"}, {punct, "-"}, {punct, ">"}, {word, "b"}}},
        {"<<", {{punct, "<"}, {punct, "<"}}},
        {"a!=b", {{word, "a"}, {punct, "!="}, {word, "b"}}},
        {"a||b", {{word, "a"}, {punct, "||"}, {word, "b"}}},
        {"i++;", {{word, "i"}, {punct, "++"}, {semi, ";"}}},
        {"a%=b", {{word, "a"}, {punct, "%="}, {word, "b"}}},
        {"@x", {{punct, "@"}, {word, "x"}}},
        {"\xE4x\xFF", {{punct, "\xE4"}, {word, "x"}, {punct, "\xFF"}}},
        {"a/b", {{word, "a"}, {punct, "/"}, {word, "b"}}},
        {"#include <x.h>", {{hash, "#"}, {word, "include"}, {blanks, " "}, {punct, "<"}, {word, "x.h"}, {punct, ">"}}},
        // Blank runs and comments get CR LF line ends.
        {"a \t\r\n b", {{word, "a"}, {blanks, " \t\r\n "}, {word, "b"}}},
        {"a\nb", {{word, "a"}, {blanks, "\r\n"}, {word, "b"}}},
        {"a\rb", {{word, "a"}, {blanks, "\r\n"}, {word, "b"}}},
        {"a\n\r\n", {{word, "a"}, {blanks, "\r\n\r\n"}}},
        {"a\r\r\n\n\rb", {{word, "a"}, {blanks, "\r\n\r\n\r\n\r\n"}, {word, "b"}}},
        {"\n\n \r", {{blanks, "\r\n\r\n \r\n"}}},
        {"/*\n\r*/", {{comment, "/*\r\n\r\n*/"}}},
        {"/* x\n y */z", {{comment, "/* x\r\n y */"}, {word, "z"}}},
        {"/*1\n2\n\n*/\n\n\tz", {{comment, "/*1\r\n2\r\n\r\n*/"}, {blanks, "\r\n\r\n\t"}, {word, "z"}}},
        {"/*/ x */", {{comment, "/*/ x */"}}},
        {"/**/", {{comment, "/**/"}}},
        {"/***/x", {{comment, "/***/"}, {word, "x"}}},
        {"// end", {{comment, "// end"}}},
        {"// a\r\nb", {{comment, "// a"}, {blanks, "\r\n"}, {word, "b"}}},
        {"// a\\\r\nb\r\nc", {{comment, "// a\\\r\nb"}, {blanks, "\r\n"}, {word, "c"}}},
        {"// a\\\nb", {{comment, "// a\\\r\nb"}}},
        {"// a\\\\\nb", {{comment, "// a\\\\"}, {blanks, "\r\n"}, {word, "b"}}},
        // Literals: a backslash takes the next character; strings span lines.
        {"'a'b", {{character, "'a'"}, {word, "b"}}},
        {"'\\''", {{character, "'\\''"}}},
        {"'a\nb", {{character, "'a\n"}, {word, "b"}}},
        {"'a\r\nb", {{character, "'a\r\n"}, {word, "b"}}},
        {"'a\rb", {{character, "'a\r"}, {word, "b"}}},
        {"'a\n\rb", {{character, "'a\n"}, {blanks, "\r\n"}, {word, "b"}}},
        {"'a\tb", {{character, "'a\t"}, {word, "b"}}},
        {"\"a\\\"b\"c", {{string, "\"a\\\"b\""}, {word, "c"}}},
        {"\"one\ntwo\"", {{string, "\"one\ntwo\""}}},
        {"\"it's\"", {{string, "\"it's\""}}},
        // A backslash before a line end continues the line.
        {"\\\r\nx", {{blanks, "\\\r\n"}, {word, "x"}}},
        {"\\\n\rx", {{blanks, "\\\n\r"}, {word, "x"}}},
        {"\\\n\nx", {{blanks, "\\\n\n"}, {word, "x"}}},
        {"\\\nx", {{blanks, "\\\n"}, {word, "x"}}},
        {"\\x", {{punct, "\\"}, {word, "x"}}},
    };
    // Line ends are normalised in blank runs and comments: CR, CR LF, LF, CR in a row become four
    // CR LF pairs. Strings, character literals and a backslash with its line ends keep their
    // bytes. An unclosed character literal takes one line end and stops, so of LF CR the CR starts
    // a blank run. In a line comment a backslash pair cancels itself and does not continue the
    // line.
    for (const TokenCase& c : cases)
        EXPECT_EQ(scanText(c.text), c.tokens) << "text: " << c.text;
}

// The input ends inside a token: the token ends there with its own code.
TEST_F(SourceScannerTest, InputEndingInsideATokenEndsTheToken)
{
    const TokenCase cases[] = {
        {"\"abc", {{string, "\"abc"}}},
        {"\"abc\\", {{string, "\"abc\\"}}},
        {"'a", {{character, "'a"}}},
        {"'\\", {{character, "'\\"}}},
        {"'a\r", {{character, "'a\r"}}},
        {"/* abc", {{comment, "/* abc"}}},
        {"/*", {{comment, "/*"}}},
        {"/* *", {{comment, "/* *"}}},
        {"/", {{punct, "/"}}},
        {"//", {{comment, "//"}}},
        {"// a\\", {{comment, "// a\\"}}},
        {"// a\\\r", {{comment, "// a\\\r\n"}}},
        {"\\", {{punct, "\\"}}},
        {"\\\r", {{blanks, "\\\r"}}},
        {"x ", {{word, "x"}, {blanks, " "}}},
        {"12", {{number, "12"}}},
        {"::", {{punct, "::"}}},
        {"!", {{punct, "!"}}},
    };
    for (const TokenCase& c : cases) {
        // The scanner is kept here, unlike in the table test above, because its state after the
        // last token is checked too.
        SourceScanner scanner(c.text.c_str());
        EXPECT_EQ(scanAll(scanner), c.tokens) << "text: " << c.text;
        // The position counts input bytes, not text. A line comment ending in a backslash and a
        // lone CR has 6 bytes of input but a text of 7, because the CR became CR LF.
        EXPECT_EQ(scanner.position(), c.text.size());
        // Asking again at the end must return the end code once more and empty the text, so a
        // caller that reads on does not see its previous token.
        DynString token = DynString::fromChars("stale");
        EXPECT_EQ(scanToken(token, scanner), ScanTokenCode::end) << "the end stays the end";
        EXPECT_EQ(token.length(), 0u);
        EXPECT_EQ(scanner.getChar(), -1);
    }
}

TEST_F(SourceScannerTest, MarkerCommentsAreRecognisedOnlyWhenWhole)
{
    const std::string begin = markerText(SourceMarker::verbatimBegin);
    const std::string end = markerText(SourceMarker::verbatimEnd);
    const std::string imports = markerText(SourceMarker::generatedImports);
    // A marker counts only if it fills the comment exactly; even one trailing blank makes it a
    // plain comment. The begin marker yields a single block token without the marker lines, while
    // an end marker met outside a block is a token of its own. A block that is never closed runs
    // to the end of the input and keeps what it has collected, possibly nothing.
    const TokenCase cases[] = {
        {imports + "\r\nimport a;", {{marker, imports}, {blanks, "\r\n"}, {word, "import"}, {blanks, " "},
                                     {word, "a"}, {semi, ";"}}},
        {markerText(SourceMarker::initialValues), {{marker, markerText(SourceMarker::initialValues)}}},
        {imports + " ", {{comment, imports + " "}}},
        {end, {{endMarker, end}}},
        // The block holds everything between the markers, the line ends included.
        {begin + "\r\nint x; // kept\r\n" + end + "\r\ny",
         {{block, "\r\nint x; // kept\r\n"}, {blanks, "\r\n"}, {word, "y"}}},
        {begin + "\nx\n" + end, {{block, "\r\nx\r\n"}}},
        {begin, {{block, ""}}},
        {begin + "\r\nno end", {{block, "\r\nno end"}}},
        // Blocks nest: the inner block's text becomes part of the outer one.
        {begin + "\r\na" + begin + "\r\nb" + end + "\r\nc" + end + "\r\nd",
         {{block, "\r\na\r\nb\r\nc"}, {blanks, "\r\n"}, {word, "d"}}},
        {begin + "\n" + begin + "\nx", {{block, "\r\n\r\nx"}}},
        // A marker followed by more text on its line is a plain comment.
        {begin + "x", {{comment, begin + "x"}}},
    };
    // In the nested case the inner markers disappear from the text and only the second end marker
    // closes the block. The line end after that marker is not part of the block and follows as a
    // blank token.
    for (const TokenCase& c : cases)
        EXPECT_EQ(scanText(c.text), c.tokens) << "text: " << c.text;
}

TEST_F(SourceScannerTest, SignificantTokensSkipBlanksAndComments)
{
    // The marker is written as a comment, yet it has a code of its own and must come through while
    // the two ordinary comments are skipped.
    SourceScanner scanner(("a /* c */ // d\r\n b " + markerText(SourceMarker::generatedCode) + "\r\n;").c_str());
    DynString token;
    std::vector<Token> tokens;
    for (ScanTokenCode code; (code = scanSignificantToken(token, scanner)) != ScanTokenCode::end;)
        tokens.push_back({code, token.chars()});
    EXPECT_EQ(tokens, (std::vector<Token>{{word, "a"}, {word, "b"}, {marker, markerText(SourceMarker::generatedCode)},
                                          {semi, ";"}}));
}

// A reader that wants the codes alone gets the same codes at the same places, the
// markers among them, and the same notices for tokens too long for a text.
TEST_F(SourceScannerTest, CodesAloneAreTheCodesOfTheTokens)
{
    const std::string begin = markerText(SourceMarker::verbatimBegin);
    const std::string end = markerText(SourceMarker::verbatimEnd);
    const std::string imports = markerText(SourceMarker::generatedImports);
    // Ten characters beyond the window, so this word cannot be returned as text. The comment below
    // is too long in the same way.
    const std::string longWord(SourceScanner::windowSize + 10, 'q');
    const std::string longComment = "/* " + std::string(SourceScanner::windowSize + 10, 'c') + " */";
    const std::string texts[] = {
        "a /* c */ // d\r\n b(\"s\") 'c' 1.5 {x}[y]; a/b\n",
        begin + "\r\nint x; // kept\r\n" + end + "\r\ny",
        imports + "\r\nimport a;" + end,
        "// a\\\r\nb\r\nc",
        "x " + longWord + " " + longComment + " y",
    };
    for (const std::string& text : texts) {
        // Each code with the position after its token.
        using Step = std::pair<ScanTokenCode, std::uint32_t>;
        // Both scan functions have the same signature, so one loop serves them. Recording the
        // position after each token shows that skipping the text does not change where a token
        // ends.
        const auto steps = [&text](ScanTokenCode (*scan)(DynString&, SourceScanner&)) {
            SourceScanner scanner(text.c_str());
            DynString token;
            std::vector<Step> result;
            for (ScanTokenCode code; (code = scan(token, scanner)) != ScanTokenCode::end;)
                result.push_back({code, scanner.position()});
            return result;
        };
        // Cleared before each of the two runs, so that the notices of one are compared with those
        // of the other and not with their sum.
        notices.clear();
        const std::vector<Step> withText = steps(scanToken);
        const std::vector<Notice> noticesWithText = notices;
        notices.clear();
        EXPECT_TRUE(steps(scanTokenCode) == withText) << text.substr(0, 60);
        EXPECT_EQ(notices, noticesWithText) << text.substr(0, 60);
    }
    // After the loop the vector holds just the notices of the last text, scanned for codes alone.
    // Its long word and its long comment raise one error each.
    EXPECT_EQ(notices, (std::vector<Notice>{longTokenError(), longTokenError()}));
}

TEST_F(SourceScannerTest, TokenOfTheWindowSizeIsTheLongestThatIsKept)
{
    // Exactly the limit: the text is kept and no notice appears. The next step adds one letter,
    // and the token then keeps its code but loses its text.
    const std::string longest(SourceScanner::maxTokenLength, 'a');
    EXPECT_EQ(scanText(longest), (std::vector<Token>{{word, longest}}));
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(scanText(longest + "a;"), (std::vector<Token>{{word, noTokenText()}, {semi, ";"}}))
        << "one more letter: the token's text is the replacement and the scan goes on";
    EXPECT_EQ(notices, std::vector<Notice>{longTokenError()});
    // The quotes count towards the length, so this string is two characters over the limit
    // although its content alone would fit.
    EXPECT_EQ(scanText("\"" + longest + "\" x"), (std::vector<Token>{{string, noTokenText()}, {blanks, " "}, {word, "x"}}));
    // The vector was not cleared in between: one error comes from the long word, one from this
    // string.
    EXPECT_EQ(notices.size(), 2u) << "one error for each long token";
}

int failedChecks = 0;
void countFailedCheck(const char*, int)
{
    ++failedChecks;
}

TEST_F(SourceScannerTest, InMemoryTextLongerThanTheWindowLengthIsCut)
{
    // An in-memory text has a length limit of its own, and this one exceeds it by ten blanks.
    const std::string text(SourceScanner::maxTextLength + 10, ' ');
    failedChecks = 0;
    // The counting handler is installed around the constructor alone, so the single failed check
    // is the constructor's and not one from scanning.
    FailedCheckHandler previous = setFailedCheckHandler(countFailedCheck);
    SourceScanner scanner(text.c_str());
    setFailedCheckHandler(previous);
    EXPECT_EQ(failedChecks, 1) << "the caller broke the length limit";
    DynString token;
    EXPECT_EQ(scanToken(token, scanner), ScanTokenCode::blanks);
    // The ten surplus blanks are dropped: the blank run ends at the limit and the next token is
    // the end.
    EXPECT_EQ(scanner.position(), SourceScanner::maxTextLength);
    EXPECT_EQ(scanToken(token, scanner), ScanTokenCode::end);
}

TEST_F(SourceScannerTest, CharactersStepBackAndCountLines)
{
    SourceScanner scanner("a\nb");
    EXPECT_EQ(scanner.getChar(), 'a');
    EXPECT_EQ(scanner.getChar(), '\n');
    EXPECT_EQ(scanner.line(), 1);
    // Line and position must move back together, or reading the line feed again would count it
    // twice.
    scanner.ungetChar();
    EXPECT_EQ(scanner.line(), 0) << "stepping back over a line feed counts it off";
    EXPECT_EQ(scanner.position(), 1u);
    EXPECT_EQ(scanner.getChar(), '\n');
    EXPECT_EQ(scanner.getChar(), 'b');
    EXPECT_EQ(scanner.getChar(), -1);
    EXPECT_EQ(scanner.position(), 3u);

    // The counter still shows 1 at position 0, because seek neither resets nor recomputes it. A
    // caller that seeks must not take line() as the line of the new position.
    scanner.seek(0);
    EXPECT_EQ(scanner.line(), 1) << "seeking leaves the line counter";
    EXPECT_EQ(scanner.getChar(), 'a');
    scanner.seek(3);
    EXPECT_EQ(scanner.getChar(), -1) << "the end is a position";
    // Position 3 is the length of the text and may be sought, as the previous step shows. A target
    // of 10 is ignored and not clamped; the scanner was at 3 already.
    scanner.seek(10);
    EXPECT_EQ(scanner.position(), 3u) << "beyond the end the scanner stays";
    scanner.seek(0);
    scanner.ungetChar();
    EXPECT_EQ(scanner.position(), 0u) << "never before the start";
    EXPECT_EQ(scanner.getChar(), 'a');
}

TEST_F(SourceScannerTest, FileScannerRefillsItsWindowAcrossTheBorder)
{
    // A word, a CR LF pair, a comment and a string each straddle a window border;
    // semicolons fill the space between them.
    constexpr std::size_t w = SourceScanner::windowSize;
    std::string text;
    // Resizing pads with semicolons up to the given offset. The offsets must grow from call to
    // call, since a smaller one would cut off text already placed.
    auto fillTo = [&text](std::size_t position) { text.resize(position, ';'); };
    // The word starts five bytes before the border, so "strad" lies in the first window and
    // "dling" in the second.
    fillTo(w - 5);
    text += "straddling";
    // Puts the CR in the last byte of the second window and the LF in the first byte of the third.
    // The pair must still give one line end, not two.
    fillTo(2 * w - 1);
    text += "\r\n";
    fillTo(3 * w - 4);
    text += "/* across */";
    fillTo(4 * w - 2);
    text += "\"text\"end";
    auto scanner = fileScanner(text);
    std::vector<Token> tokens = scanAll(*scanner);
    std::vector<Token> significant;
    std::string joined;
    for (const Token& token : tokens) {
        joined += token.text;
        // Semicolons are only padding here, so they are left out of the comparison but stay in the
        // joined text.
        if (token.code != semi)
            significant.push_back(token);
    }
    EXPECT_EQ(significant, (std::vector<Token>{{word, "straddling"}, {blanks, "\r\n"}, {comment, "/* across */"},
                                               {string, "\"text\""}, {word, "end"}}));
    // Texts can be compared directly because the one line end in the input is already CR LF and
    // normalising leaves it unchanged.
    EXPECT_TRUE(joined == text) << "the token texts give the file back";
    EXPECT_EQ(scanner->line(), 1);
    EXPECT_EQ(scanner->position(), text.size());
}

// A comment is searched window by window for its closing pair: the window border
// falls at every place of one, between the star and the slash among them, and the
// lines inside it are counted whichever window holds them.
TEST_F(SourceScannerTest, FileScannerClosesACommentWhereverTheBorderFalls)
{
    constexpr std::size_t w = SourceScanner::windowSize;
    const std::string block = "/* a\n**\n*/";
    // The comment has ten characters, so eleven borders are tried. At 0 the comment starts the
    // second window, at 9 the border parts the closing star from its slash, and at 10 it falls
    // between the comment and the x.
    for (std::size_t cut = 0; cut <= block.size(); ++cut) {
        // Leaves exactly cut bytes of the first window for the start of the comment.
        std::string text(w - cut, ';');
        text += block + "x";
        auto scanner = fileScanner(text);
        std::vector<Token> significant;
        for (const Token& token : scanAll(*scanner)) {
            if (token.code != semi)
                significant.push_back(token);
        }
        EXPECT_EQ(significant, (std::vector<Token>{{comment, "/* a\r\n**\r\n*/"}, {word, "x"}}))
            << "border " << cut << " characters into the comment";
        // Two line feeds lie inside the comment. A counter that lost or repeated the part before a
        // refill would show here.
        EXPECT_EQ(scanner->line(), 2) << "border " << cut << " characters into the comment";
    }
}

// Lone CRs (no line feed, so the line counter does not tell) become CR LF pairs in
// comments and blank runs whichever window holds them: a later one after windows
// without any, one after a window with some, and one across a border.
TEST_F(SourceScannerTest, FileScannerConvertsLoneCarriageReturnsInEveryWindow)
{
    constexpr std::size_t w = SourceScanner::windowSize;
    // The first window holds a lone LF and no CR, and the second nothing but semicolons, so the CR
    // in the third window comes after windows without any.
    std::string text = "/* a\nb */";
    auto fillTo = [&text](std::size_t position) { text.resize(position, ';'); };
    fillTo(2 * w + 10);
    text += " \r ";
    // A comment without line ends, in a window that follows one with a CR; its text must come out
    // unchanged.
    fillTo(3 * w + 10);
    text += "/* c */";
    // The first three bytes of this comment end the fourth window, and its CR is the second byte
    // of the fifth.
    fillTo(4 * w - 3);
    text += "/* d\re */";
    auto scanner = fileScanner(text);
    std::vector<Token> significant;
    for (const Token& token : scanAll(*scanner)) {
        if (token.code != semi)
            significant.push_back(token);
    }
    EXPECT_EQ(significant, (std::vector<Token>{{comment, "/* a\r\nb */"}, {blanks, " \r\n "}, {comment, "/* c */"},
                                               {comment, "/* d\r\ne */"}}));
    // Only the LF in the first comment counts. The two lone CRs become CR LF in the token text but
    // do not move the line counter.
    EXPECT_EQ(scanner->line(), 1);
}

TEST_F(SourceScannerTest, FileScannerStepsBackAcrossTheBorder)
{
    constexpr std::uint32_t w = SourceScanner::windowSize;
    // The first line feed is the last byte of the first window, the second the first byte of the
    // next, and the y follows at w + 1.
    std::string text(w - 1, 'x');
    text += "\n\ny";
    auto scanner = fileScanner(text);
    scanner->seek(w - 1);
    EXPECT_EQ(scanner->getChar(), '\n');
    EXPECT_EQ(scanner->getChar(), '\n') << "the first byte of the second window";
    EXPECT_EQ(scanner->line(), 2);
    // The first step back crosses from after the border to the border itself, the second re-enters
    // the first window. Both line feeds must be counted off.
    scanner->ungetChar();
    scanner->ungetChar();
    EXPECT_EQ(scanner->line(), 0);
    EXPECT_EQ(scanner->position(), w - 1);
    scanner->ungetChar();
    EXPECT_EQ(scanner->position(), w - 2) << "back into the first window";
    EXPECT_EQ(scanner->getChar(), 'x');
    scanner->seek(w + 1);
    EXPECT_EQ(scanner->getChar(), 'y');
    EXPECT_EQ(scanner->getChar(), -1);
    // After the end of the input was reached in the second window, a seek to a small offset has to
    // bring the first window's bytes back.
    scanner->seek(5);
    EXPECT_EQ(scanner->getChar(), 'x');
}

// Runs are collected across window borders: one longer than two windows, one that
// stops at the last byte of a window, one at the first byte of the next, and one
// that stops at the end of the input.
TEST_F(SourceScannerTest, FileScannerAppendsRunsAcrossTheBorder)
{
    constexpr std::size_t w = SourceScanner::windowSize;
    const char* const stops = "|\n";
    // The stops fall at 2w + 100, at 3w - 1 (the last byte of the third window) and at 3w (the
    // first byte of the fourth). The final run reaches the end of the input at 4w + 7.
    std::string text(2 * w + 100, 'a');
    text += '|';
    text.resize(3 * w - 1, 'b');
    text += '|';
    text += '|';
    text.resize(4 * w + 7, 'c');
    auto scanner = fileScanner(text);
    std::vector<std::string> runs;
    for (;;) {
        // The leading "<" must survive, which shows that appendBefore adds to the string and does
        // not replace it.
        std::string run = "<";
        scanner->appendBefore(run, stops);
        runs.push_back(run);
        // Takes the stop character itself, which appendBefore leaves unread. Without this the next
        // run would stop at the same place and the loop would never end.
        if (scanner->getChar() < 0)
            break;
    }
    // The lone "<" is the empty run between the two neighbouring stops. Each other length is the
    // offset of the stop minus the offset after the previous one, as in 3w - 1 - (2w + 101).
    EXPECT_EQ(runs, (std::vector<std::string>{"<" + std::string(2 * w + 100, 'a'),
                                              "<" + std::string(3 * w - 1 - (2 * w + 101), 'b'), "<",
                                              "<" + std::string(4 * w + 7 - (3 * w + 1), 'c')}));
    EXPECT_EQ(scanner->position(), text.size());
    EXPECT_EQ(scanner->line(), 0);

    // In memory the same, and the character that stops a run is the next delivered:
    // a stop, a line feed or a zero byte of a file.
    SourceScanner memory("ab|cd\nef");
    // Not cleared between the calls below, so the text grows from "ab" to "abcdef".
    std::string run;
    memory.appendBefore(run, stops);
    EXPECT_EQ(run, "ab");
    EXPECT_EQ(memory.getChar(), '|');
    memory.appendBefore(run, stops);
    EXPECT_EQ(run, "abcd");
    EXPECT_EQ(memory.getChar(), '\n');
    EXPECT_EQ(memory.line(), 1);
    memory.appendBefore(run, stops);
    EXPECT_EQ(run, "abcdef");
    EXPECT_EQ(memory.getChar(), -1);

    // The explicit length keeps the zero byte and what follows it; built from the literal alone,
    // the string would end after "ab".
    auto zero = fileScanner(std::string("ab\0cd", 5));
    run.clear();
    zero->appendBefore(run, stops);
    EXPECT_EQ(run, "ab");
    // A zero byte in a file is delivered as 0, distinct from -1 for the end. Loops over getChar
    // must therefore test for a negative value, not for zero.
    EXPECT_EQ(zero->getChar(), 0);
    zero->appendBefore(run, stops);
    EXPECT_EQ(run, "abcd");
}

TEST_F(SourceScannerTest, FileTokenLongerThanTheWindowIsReplacedAndScanningGoesOn)
{
    // Longer than a whole window, so no single refill can hold the word. The short words on both
    // sides show that the scan resumes exactly behind it.
    const std::string longWord(SourceScanner::windowSize + 7000, 'q');
    auto scanner = fileScanner("a " + longWord + " b");
    EXPECT_EQ(scanAll(*scanner), (std::vector<Token>{{word, "a"}, {blanks, " "}, {word, noTokenText()}, {blanks, " "},
                                                     {word, "b"}}));
    EXPECT_EQ(notices, std::vector<Notice>{longTokenError()});
}

// A header's long block comment (some system headers hold one longer than the
// window) and a long string are pieces like a long word: each is replaced by the
// error text, the error shows once per piece, and what follows is read.
TEST_F(SourceScannerTest, FileCommentOrStringLongerThanTheWindowIsReplacedAndScanningGoesOn)
{
    const std::string body(SourceScanner::windowSize + 100, 'c');
    struct Case {
        std::string piece;
        ScanTokenCode code;
    };
    for (const Case& c : {Case{"/*" + body + "*/", comment}, Case{"\"" + body + "\"", string}}) {
        // Each round expects exactly one error, so the notice of the previous piece must be gone.
        notices.clear();
        auto scanner = fileScanner("a " + c.piece + " b");
        EXPECT_EQ(scanAll(*scanner), (std::vector<Token>{{word, "a"}, {blanks, " "}, {c.code, noTokenText()},
                                                         {blanks, " "}, {word, "b"}}))
            << c.piece.substr(0, 2);
        EXPECT_EQ(notices, std::vector<Notice>{longTokenError()});
        file.close();
    }
}

TEST_F(SourceScannerTest, EmptyOrUnreadableFileIsAtItsEnd)
{
    auto scanner = fileScanner("");
    DynString token;
    EXPECT_EQ(scanToken(token, *scanner), ScanTokenCode::end);
    EXPECT_EQ(scanner->position(), 0u);

    // This stream was never opened. Scanning it must report the end at once instead of failing.
    FileStream closed;
    SourceScanner unopened(closed);
    EXPECT_EQ(scanToken(token, unopened), ScanTokenCode::end);
}

// The bytes that start or end the scanner's rules, so that random texts hit them.
std::string randomSource(std::mt19937& random, std::size_t length, bool withZeros)
{
    // Concentrates on characters with rules of their own, such as quotes, backslash, both line end
    // bytes, slash and star, plus two bytes above 127.
    static const std::string alphabet = "ab_~09.ex/*\"'\\\r\n\t ;{}()[]#=:-<>!|+&,@\xE4\xFF";
    // Both bounds are inclusive. With zeros allowed, the range takes in one index past the last
    // letter, and the loop turns that index into a zero byte.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - (withZeros ? 0 : 1));
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        std::size_t k = pick(random);
        text += k < alphabet.size() ? alphabet[k] : '\0';
    }
    return text;
}

// Every token moves the scanner on, the end comes and stays, and nothing is read
// beyond the input.
void expectProgressToTheEnd(SourceScanner& scanner, std::size_t length)
{
    DynString token;
    std::uint32_t before = scanner.position();
    // Each token must take at least one byte, so a text of n bytes has at most n tokens. The round
    // after them is for the end, and the bound keeps a stuck scanner from looping forever.
    for (std::size_t count = 0; count <= length; ++count) {
        ScanTokenCode code = scanToken(token, scanner);
        if (code == ScanTokenCode::end) {
            EXPECT_EQ(scanner.position(), length);
            EXPECT_EQ(scanToken(token, scanner), ScanTokenCode::end);
            return;
        }
        ASSERT_GT(scanner.position(), before) << "a token that reads nothing";
        ASSERT_LE(scanner.position(), length);
        before = scanner.position();
    }
    ADD_FAILURE() << "more tokens than characters";
}

TEST_F(SourceScannerTest, RandomTextsAreScannedToTheirEnd)
{
    // The fixed seed repeats the same sequence on each run, so a failing text can be produced
    // again.
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        // Lengths grow by seven from 1 to 2094 characters. Zero bytes are left out because the
        // scanner receives this text as a zero-terminated string.
        std::string text = randomSource(random, 1 + round * 7, false);
        SourceScanner scanner(text.c_str());
        expectProgressToTheEnd(scanner, text.size());
        std::string joined;
        for (const Token& token : scanText(text))
            joined += token.text;
        // Both sides are reduced to plain line feeds, since the scanner rewrites line ends in
        // blank runs and comments but not in strings.
        ASSERT_EQ(withLineFeeds(joined), withLineFeeds(text)) << "nothing lost, nothing added";
    }
}

TEST_F(SourceScannerTest, RandomFilesWithZeroBytesAreScannedToTheirEnd)
{
    std::mt19937 random(7);
    // A short file, one that spills a single byte into the second window, and a long one.
    for (std::size_t length : {std::size_t(100), std::size_t(SourceScanner::windowSize + 1), std::size_t(75000)}) {
        // Zero bytes are allowed here because a file has a length of its own, so they must be
        // scanned like other bytes and not be taken for the end.
        std::string text = randomSource(random, length, true);
        auto scanner = fileScanner(text);
        expectProgressToTheEnd(*scanner, text.size());
        file.close();
    }
}

}  // namespace
}  // namespace modelyard
