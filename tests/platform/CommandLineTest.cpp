/*
 * Checks how a command line is split into words and how words are joined into a line again.
 * Splitting gives an optional list: a blank line is valid and yields no words, while an unclosed
 * quote yields no list at all.
 */
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

struct SplitCase {
    const char* line;
    std::vector<std::string> words;
};

TEST(CommandLine, SplitsIntoWords)
{
    // Quotes may start inside a word, and an empty pair makes an empty word. A backslash escapes a
    // blank, a quote or another backslash, but stays as text in C:\tools and inside single quotes.
    // Shell signs such as ; | $ and * are ordinary characters.
    const SplitCase cases[] = {
        {"", {}},
        {" \t  ", {}},
        {"make all", {"make", "all"}},
        {"\t  cc  -c\tfile.c  ", {"cc", "-c", "file.c"}},
        {R"("my tool" "two  blanks")", {"my tool", "two  blanks"}},
        {R"(a"b c"d)", {"ab cd"}},
        {R"("" x)", {"", "x"}},
        {R"('' x)", {"", "x"}},
        {R"("say \"hi\"" "back\\slash")", {R"(say "hi")", R"(back\slash)"}},
        {R"("C:\tools\make" C:\tools\make)", {R"(C:\tools\make)", R"(C:\tools\make)"}},
        {R"('single \ "kept"' "don't")", {R"(single \ "kept")", "don't"}},
        {R"(a\ b \"c \'d \\e)", {"a b", R"("c)", "'d", R"(\e)"}},
        {R"(x;y $(rm -rf z) `id` |w >f &)", {"x;y", "$(rm", "-rf", "z)", "`id`", "|w", ">f", "&"}},
        {R"('$HOME' "$PATH" *)", {"$HOME", "$PATH", "*"}},
    };
    for (const SplitCase& c : cases) {
        std::optional<std::vector<std::string>> words = CommandLine::split(c.line);
        ASSERT_TRUE(words) << c.line;
        EXPECT_EQ(*words, c.words) << c.line;
    }
}

TEST(CommandLine, AnUnclosedQuoteMakesTheLineInvalid)
{
    // An escaped quote does not close the word, so "quote \" is still open at its end.
    for (const char* line : {R"("abc)", "'abc", R"(tool "file name)", R"("quote \")", R"(a\ "b)"})
        EXPECT_FALSE(CommandLine::split(line)) << line;
}

TEST(CommandLine, JoinedWordsSplitBackWordForWord)
{
    // Join adds double quotes only where a word is empty or holds blanks, quotes or backslashes;
    // x;y stays bare.
    const SplitCase cases[] = {
        {"make all", {"make", "all"}},
        {R"("" x)", {"", "x"}},
        {"a \"my file.c\" \"tab\there\"", {"a", "my file.c", "tab\there"}},
        {R"("say \"hi\"" "don't" "C:\\tools")", {R"(say "hi")", "don't", R"(C:\tools)"}},
        {R"x(x;y "$(rm -rf z)" `id`)x", {"x;y", "$(rm -rf z)", "`id`"}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(CommandLine::join(c.words), c.line);
        EXPECT_EQ(CommandLine::split(CommandLine::join(c.words)), c.words) << c.line;
    }
}

}  // namespace
}  // namespace modelyard
