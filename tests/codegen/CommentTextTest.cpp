#include "codegen/CommentText.h"

#include "codegen/GeneratedText.h"
#include "model/DocumentHost.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

struct WrapCase {
    const char* text;
    bool continuation;
    int width;
    const char* expected;
    const char* indent = "";
};

// What the appending form adds to an output that already holds a text.
template <class Append>
std::string appended(Append append, const WrapCase& c)
{
    std::string out = "before|";
    append(out, c.text, c.continuation, c.width, c.indent);
    return out.substr(7);
}

TEST(CommentTextTest, WrapAtIdentifierBreaksBeforeTheIdentifierThatCrossesTheWidth)
{
    const WrapCase cases[] = {
        // An identifier longer than the width is cut hard.
        {"abcdefghijklmnopqrstuvwxy", false, 10, "abcdefghij\nklmnopqrst\nuvwxy"},
        {"abcdefghijklmnopqrstuvwxy", true, 10, "abcdefghij ~\nklmnopqrst ~\nuvwxy"},
        // Words break before the blank nearest the width; the blank starts the next line.
        {"hello world foo bar", false, 10, "hello\n world foo\n bar"},
        {"a_b1 c", false, 4, "a_b1\n c"},
        {"fits", true, 4, "fits"},
        {"no width at all", true, 0, "no width at all"},
        // The indentation starts every line after the first.
        {"hello world foo bar", true, 10, "hello ~\n\t world foo ~\n\t bar", "\t"},
    };
    for (const WrapCase& c : cases)
        EXPECT_EQ(appended(appendWrappedAtIdentifier, c), c.expected) << c.text << " at " << c.width;
}

TEST(CommentTextTest, WrapLinesWrapsEveryLineAndUnifiesLineEnds)
{
    const WrapCase cases[] = {
        {"one\r\ntwo", false, 20, "one\r\ntwo"},  // fits: unchanged
        {"one\r\ntwo\rthree\nfour", false, 0, "one\ntwo\nthree\nfour"},
        {"abcdef\r\n\r\nxy", false, 3, "abc\ndef\n\nxy"},
        {"last line ends\n", false, 5, "last\n line\n ends\n"},
        {"", false, 0, ""},
        // The indentation follows every line end, kept or made, but not a lone CR
        // kept in a text that fits.
        {"one\ntwo\rthree\n", false, 20, "one\n\ttwo\rthree\n\t", "\t"},
        {"abcdef\r\n\r\nxy", false, 3, "abc\n\tdef\n\t\n\txy", "\t"},
        {"no width\nat all\n", true, 0, "no width\n\tat all\n\t", "\t"},
    };
    for (const WrapCase& c : cases)
        EXPECT_EQ(appended(appendWrappedLines, c), c.expected) << c.text;
}

TEST(CommentTextTest, StripCommentLeadersTakesOutTheLineFormLeaders)
{
    EXPECT_EQ(stripCommentLeaders("//+ first\n//+ second\n//. last"), "first\r\nsecond\r\nlast");
    EXPECT_EQ(stripCommentLeaders("plain\rtext"), "plain\r\ntext");
}

TEST(CommentTextTest, IndentLinesIndentsEveryLineButAFinalLineEnd)
{
    std::string out;
    indentLines(out, "a\nb\n", 2, true);
    EXPECT_EQ(out, "\t\ta\n\t\tb\n");
    out.clear();
    indentLines(out, "a\n\nb", 1, false);
    EXPECT_EQ(out, "a\n\t\n\tb");
    // Beyond the indentation text, a level takes all of it.
    EXPECT_EQ(indentationFor(40), std::string(11, '\t'));
    EXPECT_EQ(indentationFor(0), "");
}

struct CommentCase {
    const char* text;
    bool block;
    int level;
    bool leading;
    bool result;
    const char* expected;
};

TEST(CommentTextTest, CommentLinesTakeThePrefixOfTheirPlace)
{
    const CommentCase cases[] = {
        // One line: the prefix by its first character.
        {"note", false, 0, false, true, "//note\n"},
        {"-rule", false, 0, false, true, "// -rule\n"},
        {"/path", false, 0, false, true, "// /path\n"},
        {"*star", false, 0, false, true, "// *star\n"},
        {"{brace}", false, 0, false, true, "// {brace}\n"},
        // Several lines: the first and middle ones continue, the last ends.
        {"-a\n-b", false, 0, false, true, "//+ -a\n//. -b\n"},
        {"a\nb\nc", false, 0, false, true, "//+ a\n//+ b\n//. c\n"},
        {"{a\n}", false, 0, false, true, "//+ {a\n//. }\n"},
        {"a\r\nb", false, 2, false, true, "//+ a\n\t\t//. b\n"},
        // Leading: an empty line, then the indentation of the first line.
        {"a", false, 1, true, true, "\n\t//a\n"},
        // Empty: the placeholder line, or only the end when asked for room.
        {"", false, 0, false, true, "// -\n"},
        {"", false, 1, true, true, "\n"},
        // Block form.
        {"c", true, 1, true, true, "\n\t/** c */"},
        {"a\nb", true, 1, true, true, "\n\t/** a\n\tb */"},
        {"a\nb", true, 1, false, true, "/** a\n\tb */"},
        {"", true, 0, true, false, ""},
        // A text never ends its block early; a line comment needs no such care.
        {"a */ b*/", true, 0, false, true, "/** a * / b* / */"},
        {"*/", false, 0, false, true, "// */\n"},
        // A text that is already program text stays as it is.
        {"//!!\nint raw;", false, 1, true, true, "//!!\nint raw;\n"},
        {"//!!\r\nint raw;", true, 0, false, true, "//!!\r\nint raw;\n"},
    };
    for (const CommentCase& c : cases) {
        std::string out = "<";
        EXPECT_EQ(writeCommentLines(out, c.text, c.block, c.level, c.leading), c.result) << c.text;
        EXPECT_EQ(out, std::string("<") + c.expected) << c.text;
    }
}

class NarrowLines final : public DocumentHost {
public:
    int lineWidth() override { return 12; }
};

TEST(CommentTextTest, CommentsWrapAtTheProgramsLineWidth)
{
    std::string out;
    writeCommentLines(out, "short", false, 0, false);
    EXPECT_EQ(out, "//short\n");

    NarrowLines host;
    installDocumentHost(&host);
    out.clear();
    writeCommentLines(out, "wrapped at identifiers", false, 0, false);
    // The blank before the cut begins the next line.
    EXPECT_EQ(out, "//+ wrapped at ~\n//.  identifiers\n");
    out.clear();
    writeCommentLines(out, "wrapped at identifiers", true, 0, false);
    EXPECT_EQ(out, "/** wrapped at ~\n identifiers */");
    installDocumentHost(nullptr);
}

TEST(CommentTextTest, BodyBlocksStandBetweenTheNameTablesBraces)
{
    std::string out;
    writeBodyBlock(out, "x = 1;\nreturn x;", 1);
    EXPECT_EQ(out, "\n\t{\n\t\tx = 1;\n\t\treturn x;\n\t}\n");

    RecordingDocument document;
    ModelClass* shape = document.makeClass("Shape");
    ClassMember* area = makeMember(shape, "area", 5);
    GeneratedText text(nullptr, true, false);
    text.append("int area()");
    writeLinkedBody(text, *area, "return 0;", 1);
    EXPECT_EQ(text.text(), "int area()\n\t{\n\t\treturn 0;\n\t}\n");
    for (int line : {2, 3, 4}) {
        auto* link = dynamic_cast<MemberDialogLink*>(text.linkAt(line));
        ASSERT_NE(link, nullptr) << line;
        EXPECT_EQ(&link->member(), area);
    }
    EXPECT_EQ(text.linkAt(1), nullptr);
}

}  // namespace
}  // namespace modelyard
