/*
 * Checks compiling patterns, searching with them and the offsets reported for the whole match and
 * its groups. A compiled program also carries the result of its latest search, so the tests read
 * the sub-matches before searching again. Searches that continue within a line are compared with
 * what the installed grep prints for the same pattern and text. The remaining tests cover bad
 * patterns and text in an eight-bit encoding.
 */
#include "platform/PatternEngine.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace modelyard {

// Found by the test framework to print a sub-match.
void PrintTo(const PatternProgram::SubMatch& m, std::ostream* os)
{
    *os << "(" << m.start << ", " << m.end << ")";
}

namespace {

using SubMatch = PatternProgram::SubMatch;

// Returns null after recording the failure and the compiler's message, so callers have to check
// the pointer before they use it.
std::unique_ptr<PatternProgram> compileOrFail(const char* pattern)
{
    std::string error;
    std::unique_ptr<PatternProgram> program = PatternEngine::compile(pattern, &error);
    EXPECT_TRUE(program) << pattern << ": " << error;
    return program;
}

TEST(PatternEngine, ReportsSubMatchesAsOffsets)
{
    auto program = compileOrFail("([a-z]+)=([0-9]+)(;)?");
    ASSERT_TRUE(program);
    ASSERT_TRUE(PatternEngine::execute(*program, "  key=42 rest"));
    // Offsets count from 0 and the end is exclusive: "key" fills 2 to 5, "=" sits at 5 and "42"
    // fills 6 to 8.
    EXPECT_EQ(program->subMatch(0), (SubMatch{2, 8}));
    EXPECT_EQ(program->subMatch(1), (SubMatch{2, 5}));
    EXPECT_EQ(program->subMatch(2), (SubMatch{6, 8}));
    // An optional group that took no part, and groups the pattern does not have.
    EXPECT_EQ(program->subMatch(3), (SubMatch{-1, -1}));
    EXPECT_EQ(program->subMatch(9), (SubMatch{-1, -1}));
}

TEST(PatternEngine, ReportsTenSubMatchesAtMost)
{
    // More groups than can be reported. The whole match still runs to the end, 1 to 12. The
    // leading x shifts the text by one, so group n covers n to n + 1. An index outside the range,
    // negative included, gives -1, -1.
    auto program = compileOrFail("(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)");
    ASSERT_TRUE(program);
    ASSERT_TRUE(PatternEngine::execute(*program, "xabcdefghijk"));
    EXPECT_EQ(program->subMatch(0), (SubMatch{1, 12}));
    for (int n = 1; n < PatternProgram::subMatchCount; ++n)
        EXPECT_EQ(program->subMatch(n), (SubMatch{n, n + 1})) << n;
    EXPECT_EQ(program->subMatch(PatternProgram::subMatchCount), (SubMatch{-1, -1}));
    EXPECT_EQ(program->subMatch(-1), (SubMatch{-1, -1}));
}

TEST(PatternEngine, AFailedSearchClearsTheSubMatches)
{
    auto program = compileOrFail("b+");
    ASSERT_TRUE(program);
    ASSERT_TRUE(PatternEngine::execute(*program, "abbc"));
    EXPECT_EQ(program->subMatch(0), (SubMatch{1, 3}));
    // Without clearing, the offsets 1 and 3 of the earlier match would still be there and look
    // like a result.
    EXPECT_FALSE(PatternEngine::execute(*program, "ac"));
    EXPECT_EQ(program->subMatch(0), (SubMatch{-1, -1}));
    EXPECT_FALSE(PatternEngine::execute(*program, nullptr));
}

TEST(PatternEngine, MatchesExtendedSyntaxCaseSensitively)
{
    struct Case {
        const char* pattern;
        const char* subject;
        bool matches;
        SubMatch whole;
    };
    // A star can match nothing, so "x*" succeeds at offset 0 with an empty match. The dot also
    // matches a line break.
    const Case cases[] = {
        {"abc", "ABC", false, {-1, -1}},
        {"abc|ABC", "xABC", true, {1, 4}},
        {"^a{2,3}$", "aaa", true, {0, 3}},
        {"^a{2,3}$", "aaaa", false, {-1, -1}},
        {"[[:digit:]]+", "v12", true, {1, 3}},
        {"x*", "abc", true, {0, 0}},
        {"a.c", "a\nc", true, {0, 3}},
        {"\\(", "f(x)", true, {1, 2}},
    };
    for (const Case& c : cases) {
        auto program = compileOrFail(c.pattern);
        ASSERT_TRUE(program);
        EXPECT_EQ(PatternEngine::execute(*program, c.subject), c.matches) << c.pattern;
        EXPECT_EQ(program->subMatch(0), c.whole) << c.pattern;
    }
}

// Every non-empty match of a line, searched from the end of the one before,
// as "offset:text" lines: the form of grep -o -b.
std::string everyMatch(const char* pattern, const std::string& line, bool ignoreCase)
{
    std::unique_ptr<PatternProgram> program = PatternEngine::compile(pattern, nullptr, ignoreCase);
    EXPECT_TRUE(program) << pattern;
    std::string found;
    // Starting at line.size() is allowed, as an empty match can still be found there. The reported
    // offsets count from the start of the line, not from the starting point.
    for (std::size_t from = 0; program && from <= line.size() && PatternEngine::execute(*program, line, from);) {
        SubMatch whole = program->subMatch(0);
        // An empty match is left out, as grep -o does, and the search moves on by one; otherwise
        // it would find the same place forever. For "x*" in "axxbx" it skips 0, finds 1:xx, skips
        // 3, finds 4:x, skips 5 and stops at 6.
        if (whole.end == whole.start) {
            from = std::size_t(whole.start) + 1;
            continue;
        }
        std::string text = line.substr(std::size_t(whole.start), std::size_t(whole.end - whole.start));
        found += std::to_string(whole.start) + ":" + text + "\n";
        from = std::size_t(whole.end);
    }
    return found;
}

TEST(PatternEngine, SearchesFromAnOffsetAsGrepDoesInALine)
{
    struct Case {
        const char* pattern;
        const char* line;
        bool ignoreCase;
    };
    const Case cases[] = {
        // Where the search goes on is no line start, and a word boundary
        // sees the character before it.
        {"^a", "aaa", false},
        {"a$", "aaa", false},
        {"\\ba", "xa aa a", false},
        {"\\<a|a\\>", "xa aa ax", false},
        {"^x|y", "xyxy", false},
        // The engine's own ignoring case: the escapes keep their meaning.
        {"\\W+", "ab, CD!", true},
        {"\\S+", "Ab  cD", true},
        {"\\Bb", "ab B bB", true},
        {"\\w+", "Ab_1 c", true},
        {"[a-c]+|X", "ABCxabc", true},
        {"(a|ab)(c|bcd)", "abcd abc", false},
        {"x*", "axxbx", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " in " + c.line);
        std::string file = testing::TempDir() + "pattern-engine-line.txt";
        std::ofstream(file) << c.line << "\n";
        // The C locale makes grep work byte by byte, like the offsets compared here.
        std::vector<std::string> grep = {"env", "LC_ALL=C", "grep", "-o", "-b", "-E"};
        if (c.ignoreCase)
            grep.push_back("-i");
        // The -e keeps a pattern from being read as an option, whatever its first character is.
        grep.insert(grep.end(), {"-e", c.pattern, file});
        std::string output;
        runProgram(grep, output);
        EXPECT_EQ(everyMatch(c.pattern, c.line, c.ignoreCase), output);
    }
}

TEST(PatternEngine, ABadPatternIsReported)
{
    for (const char* pattern : {"(", "[a", "a{1", "a{2,1}", "[z-a]"}) {
        std::string error;
        EXPECT_FALSE(PatternEngine::compile(pattern, &error)) << pattern;
        EXPECT_FALSE(error.empty()) << pattern;
    }
    EXPECT_FALSE(PatternEngine::compile(nullptr));
}

TEST(PatternEngine, MatchesEightBitTextByteForByteInAnyLocale)
{
    // Copied into a string because later setlocale calls may overwrite the text behind the
    // returned pointer.
    std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "C.UTF-8"))
        GTEST_SKIP() << "the C.UTF-8 locale is not available";
    // "café" and "Größe" in Windows-1252: bytes that are not valid UTF-8.
    auto single = compileOrFail("^caf.$");
    // The class starts at E0, so it takes F6 but not DF. In the text below the match therefore
    // ends after "r" and one more byte, at 1 to 3.
    auto range = compileOrFail("r[\xE0-\xFF]+");
    bool singleMatched = single && PatternEngine::execute(*single, "caf\xE9");
    // The literal is split because a hex escape takes in every hex digit that follows, and "e" is
    // one.
    bool rangeMatched = range && PatternEngine::execute(*range, "Gr\xF6\xDF" "e");
    // The locale goes back before the assertions, since a failing ASSERT leaves the test at once
    // and would pass the changed locale on to later tests.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_TRUE(singleMatched);
    ASSERT_TRUE(rangeMatched);
    EXPECT_EQ(range->subMatch(0), (SubMatch{1, 3}));
}

}  // namespace
}  // namespace modelyard
