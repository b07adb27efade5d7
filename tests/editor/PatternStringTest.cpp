// The pattern strings: storage, searching, and substitution, translation,
// splitting, joining and grep checked against tr and perl on the same input,
// with the places where our rules differ from theirs spelled out.
#include "editor/PatternString.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

std::string joined(const PatternStringList& list)
{
    return std::to_string(list.count()) + ":" + std::string(list.join("|").view());
}

// The tool's standard output for a text on its standard input.
std::string throughTr(const std::string& input, const std::vector<std::string>& arguments)
{
    std::vector<std::string> call = {"sh", "-c", "printf '%s' \"$0\" | tr \"$@\"", input};
    call.insert(call.end(), arguments.begin(), arguments.end());
    std::string output;
    EXPECT_EQ(runProgram(call, output), 0) << output;
    return output;
}

std::string perl(const std::string& script, const std::vector<std::string>& arguments)
{
    std::vector<std::string> call = {"perl", "-e", script};
    call.insert(call.end(), arguments.begin(), arguments.end());
    std::string output;
    EXPECT_EQ(runProgram(call, output), 0) << output;
    return output;
}

bool haveTools()
{
    return !findProgram("tr").empty() && !findProgram("perl").empty() && !findProgram("sh").empty();
}

TEST(PatternStringTest, StorageGrowsByItsStepAndSpansClamp)
{
    PatternString five("abcde");
    EXPECT_EQ(five.capacity(), 6);
    five.appendChar('f');
    EXPECT_EQ(five.capacity(), 38);
    EXPECT_EQ(five.view(), "abcdef");
    EXPECT_EQ(PatternString(five.substr(-3, -1)).view(), "def");
    EXPECT_EQ(PatternString(five.substr(2, 100)).view(), "cdef");
    five.substr(1, 2) = "XYZ";
    EXPECT_EQ(five.view(), "aXYZdef");
    five.substr(0, 1) = five;
    EXPECT_EQ(five.view(), "aXYZdefXYZdef");
    EXPECT_EQ(five.chop(), 'f');
    EXPECT_EQ(PatternString().chop(), '\0');
    five.insert(0, ">");
    five.remove(1, 1);
    EXPECT_EQ(five.view(), ">XYZdefXYZde");
    EXPECT_EQ((PatternString("a") + "b" + 'c').view(), "abc");
    EXPECT_EQ(("<" + PatternString("x")).view(), "<x");
}

TEST(PatternStringTest, IndexAndRindexFindTheTextBeforeOrAfterAPlace)
{
    PatternString text("abcabc");
    struct Case {
        const char* needle;
        std::int32_t from;
        std::int32_t index;
        std::int32_t endsBy;
        std::int32_t rindex;
    };
    const Case cases[] = {
        {"", 4, 4, -1, 6},   {"", 4, 4, 2, 3},    {"bc", 0, 1, -1, 4},         {"bc", 2, 4, 2, 1},
        {"bc", 3, 4, 3, 1},  {"bc", 5, -1, 5, 4}, {"bc", 0, 1, 1, -1},         {"x", 0, -1, -1, -1},
        {"abcabcd", 0, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.needle) + " " + std::to_string(c.endsBy));
        EXPECT_EQ(text.index(PatternString(c.needle), c.from), c.index);
        // A match that ends at or before the place (with -1 the end).
        EXPECT_EQ(text.rindex(PatternString(c.needle), c.endsBy), c.rindex);
    }
}

TEST(PatternStringTest, SubstitutionAgreesWithPerl)
{
    if (!haveTools())
        GTEST_SKIP() << "tr, sh or perl is not installed";
    struct Case {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* flags;
    };
    const Case cases[] = {
        {"one two three", "o", "0", "g"},
        {"one two three", "o", "0", ""},
        {"One ONE one", "one", "1", "gi"},
        {"One ONE one", "one", "1", "g"},
        {"key=value; k2=v2", "([a-z0-9]+)=([a-z0-9]+)", "$2=$1", "g"},
        {"price 10", "[0-9]+", "[$&]", ""},
        {"cost", "o", "\\$", ""},
        {"a.b.c", "\\.", "\\\\$&", "g"},
        {"nothing here", "x", "y", "g"},
        {"aaa", "a", "bb", "g"},
        // Each search after the first goes on in the same text: "^" and
        // word boundaries see what stands before.
        {"aaa", "^a", "b", "g"},
        {"xa aa", "\\ba", "b", "g"},
        {"aXa", "a$", "b", "g"},
        // Ignoring case leaves the upper-case escapes what they are.
        {"ab, CD!", "\\W+", "_", "gi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " s/" + c.pattern + "/" + c.replacement + "/" + c.flags);
        PatternString ours(c.text);
        std::int32_t count = ours.substitute(c.pattern, c.replacement, c.flags);
        std::string script = std::string("my $s = $ARGV[0]; my $n = ($s =~ s/") + c.pattern + "/" + c.replacement +
                             "/" + c.flags + ") || 0; print \"$n:$s\";";
        EXPECT_EQ(std::to_string(count) + ":" + std::string(ours.view()), perl(script, {c.text}));
    }
    // Where our rules differ: a replacement without "$" keeps its backslashes
    // (perl reads its escapes), and an empty match replaces the character it
    // stands on (perl inserts between characters).
    PatternString kept("a-b");
    EXPECT_EQ(kept.substitute("-", "\\t"), 1);
    EXPECT_EQ(kept.view(), "a\\tb");
    PatternString empty("abc");
    EXPECT_EQ(empty.substitute("x*", "-", "g"), 3);
    EXPECT_EQ(empty.view(), "---");
    EXPECT_EQ(perl("my $s = 'abc'; $s =~ s/x*/-/g; print $s;", {}), "-a-b-c-");
    // A group that is not there stays as written.
    PatternString missing("ab");
    missing.substitute("(a)", "$1$7");
    EXPECT_EQ(missing.view(), "a$7b");
}

TEST(PatternStringTest, GlobalSubstitutionOfFiftyThousandMatchesIsOnePass)
{
    std::string text, expected;
    for (int i = 0; i < 50000; ++i) {
        text += "ab";
        expected += "a<b>";
    }
    PatternString many(text.c_str());
    EXPECT_EQ(many.substitute("(b)", "<$1>", "g"), 50000);
    EXPECT_EQ(many.view(), expected);
    // Empty matches, each taking the character it stands on.
    PatternString empties(text.c_str());
    EXPECT_EQ(empties.substitute("x*", "-", "g"), 100000);
    EXPECT_EQ(empties.view(), std::string(100000, '-'));
}

TEST(PatternStringTest, SplittingIntoFiftyThousandPiecesIsOnePass)
{
    std::string text;
    for (int i = 0; i < 50000; ++i)
        text += "ab,";
    PatternStringList pieces = PatternString(text.c_str()).split(",");
    ASSERT_EQ(pieces.count(), 50000);
    EXPECT_EQ(pieces[0].view(), "ab");
    EXPECT_EQ(pieces[49999].view(), "ab");
}

TEST(PatternStringTest, TranslationAgreesWithTr)
{
    if (!haveTools())
        GTEST_SKIP() << "tr, sh or perl is not installed";
    struct Case {
        const char* text;
        const char* search;
        const char* replacement;
        const char* flags;
        std::int32_t found;
    };
    const Case cases[] = {
        {"abcdef", "a-c", "A-C", "", 3},
        {"hello world", "a-y", "b-z", "", 10},
        // A shorter replacement is padded with its last character.
        {"abcdef", "a-f", "xy", "", 6},
        {"abcabc", "ab", "", "d", 4},
        {"aabbccdd", "a-c", "", "s", 6},
        {"aabbccdd", "a-c", "x", "s", 6},
        {"hello, world!", "a-z", "_", "c", 3},
        {"hello, world!", "a-z", "", "cd", 3},
        {"a  b   c", " ", " ", "s", 5},
        {"a  b   c", "a-z", "-", "cs", 5},
        {"-x-", "-x", "+y", "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " tr/" + c.search + "/" + c.replacement + "/" + c.flags);
        PatternString ours(c.text);
        EXPECT_EQ(ours.translate(c.search, c.replacement, c.flags), c.found);
        std::vector<std::string> arguments;
        std::string options = std::string(c.flags);
        if (!options.empty())
            arguments.push_back("-" + options);
        arguments.push_back("--");
        arguments.push_back(c.search);
        if (*c.replacement)
            arguments.push_back(c.replacement);
        EXPECT_EQ(std::string(ours.view()), throughTr(c.text, arguments));
    }
    // Where our rules differ from tr. With d and a replacement list, the
    // characters with a replacement are translated and the others deleted,
    // as perl's tr///d does (tr deletes the whole list, then squeezes).
    PatternString both("abcd");
    EXPECT_EQ(both.translate("a-d", "AB", "d"), 4);
    EXPECT_EQ(both.view(), "AB");
    EXPECT_EQ(perl("my $s = 'abcd'; $s =~ tr/a-d/AB/d; print $s;", {}), "AB");
    // Squeezing looks at what the result ends with: a copied character that
    // equals the next replacement does not merge with it (tr merges them).
    PatternString copied("aAb");
    copied.translate("a-c", "A-C", "s");
    EXPECT_EQ(copied.view(), "AAB");
    EXPECT_EQ(throughTr("aAb", {"-s", "a-c", "A-C"}), "AB");
    // The replacement list's ranges run on from the last character made.
    PatternString ranges("abcxyz");
    ranges.translate("a-f", "a-cx-z");
    EXPECT_EQ(ranges.view(), "abcxyz");
    PatternString mapped("def");
    mapped.translate("a-f", "a-cx-z");
    EXPECT_EQ(mapped.view(), "xyz");
}

TEST(PatternStringTest, SplittingAgreesWithPerlUpToTheLimitsMeaning)
{
    if (!haveTools())
        GTEST_SKIP() << "tr, sh or perl is not installed";
    struct Case {
        const char* text;
        const char* pattern;
        std::int32_t limit;
        // Perl's limit for the same result: our negative limit is perl's 0
        // (no limit, trailing empty pieces dropped), our 0 is perl's 1 (no cut).
        int perlLimit;
    };
    const Case cases[] = {
        {"a,b,,c,,", ",", -1, 0}, {"a,b,,c,,", ",", 0, 1},   {"a,b,,c,,", ",", 2, 2},
        {"a,b,,c,,", ",", 3, 3},  {",a,b", ",", -1, 0},      {"a1b22c", "[0-9]+", -1, 0},
        {"a-b_c", "(-|_)", -1, 0}, {"abc", "", -1, 0},        {"  two  words ", " ", -1, 0},
        {"x", ",", -1, 0},        {"aaa", "^a", -1, 0},      {"aXbXc", "X", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " split /" + c.pattern + "/ " + std::to_string(c.limit));
        PatternString ours(c.text);
        std::string perlPattern = std::string(c.pattern) == " " ? "' '" : std::string("/") + c.pattern + "/";
        std::string script = "my @p = split(" + perlPattern + ", $ARGV[0], " + std::to_string(c.perlLimit) +
                             "); print scalar(@p) . ':' . join('|', @p);";
        EXPECT_EQ(joined(ours.split(c.pattern, c.limit)), perl(script, {c.text}));
    }
}

TEST(PatternStringTest, ListsJoinGrepShiftAndSpliceAsPerlDoes)
{
    if (!haveTools())
        GTEST_SKIP() << "tr, sh or perl is not installed";
    PatternStringList list = PatternString("Apple banana cherry avocado Date").split(" ");
    EXPECT_EQ(std::string(list.join(", ").view()),
              perl("print join(', ', @ARGV);", {"Apple", "banana", "cherry", "avocado", "Date"}));
    struct Case {
        const char* pattern;
        const char* flags;
    };
    for (const Case& c : {Case{"^a", ""}, Case{"^a", "i"}, Case{"an", ""}, Case{"E$", "i"}, Case{"z", ""}}) {
        SCOPED_TRACE(c.pattern);
        std::string script = std::string("my @m = grep { /") + c.pattern + "/" + c.flags +
                             " } @ARGV; print scalar(@m) . ':' . join('|', @m);";
        EXPECT_EQ(joined(list.grep(c.pattern, c.flags)),
                  perl(script, {"Apple", "banana", "cherry", "avocado", "Date"}));
    }
    EXPECT_EQ(std::string(list.shift().view()), "Apple");
    PatternStringList tail = list.splice(1);
    EXPECT_EQ(joined(list), "1:banana");
    EXPECT_EQ(joined(tail), "3:cherry|avocado|Date");
    EXPECT_EQ(std::string(PatternStringList().shift().view()), "");

    PatternStringList groups;
    EXPECT_EQ(groups.matchGroups("([a-z]+)@([a-z.]+)", "mail: ann@example.org", ""), 3);
    EXPECT_EQ(joined(groups), "3:ann@example.org|ann|example.org");
    PatternStringList same;
    EXPECT_EQ(PatternString("MAIL ANN@EXAMPLE.ORG").match("([a-z]+)@", same, "i"), 2);
    EXPECT_EQ(joined(same), "2:ANN@|ANN");
    // A pattern that does not compile matches nothing.
    EXPECT_FALSE(PatternString("(").match("("));
    EXPECT_EQ(PatternString("a(b").split("(", -1).count(), 1);
}

}  // namespace
}  // namespace modelyard
