/*
 * Checks how text between the parentheses of a function is split into parameters, each with a
 * declaration, a default value and a type text worked out from the declaration. The later tests
 * build on that split: signatures are compared by type text, defaults are carried from one list to
 * another, and a saved list is read back field by field. Most tests are tables of cases, with the
 * input text as the trace that names a failing row.
 */
#include "foundation/FileStream.h"
#include "model/ParameterList.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// Positions run from 1 up to and including count(), unlike the indexes of the vectors they are
// compared with.
std::vector<std::string> declarations(ParameterList& list)
{
    std::vector<std::string> texts;
    for (std::int32_t i = 1; i <= list.count(); ++i)
        texts.emplace_back(static_cast<Parameter*>(list.parameters().at(i))->declaration().chars());
    return texts;
}

// The position counts from 1. The reference leads into the list itself, so setTypeText() through
// it changes that list.
Parameter& parameterAt(ParameterList& list, std::int32_t position)
{
    return *static_cast<Parameter*>(list.parameters().at(position));
}

TEST(ParameterListTest, ParsesTextIntoParameters)
{
    struct Case {
        const char* text;
        std::vector<std::string> declarations;
    };
    // Blank text gives no parameter, and a comma at the end adds none, but an empty place between
    // two commas counts as a parameter with an empty declaration. Commas within angle brackets or
    // parentheses don't split.
    const Case cases[] = {
        {"", {}},
        {"  ", {}},
        {"int x", {"int x"}},
        {" int a ,char* b", {"int a", "char* b"}},
        {"int a,,int b", {"int a", "", "int b"}},
        {"int a,", {"int a"}},
        {"int a = 3, double b=1.5", {"int a", "double b"}},
        {"std::map<int, int> m, int n", {"std::map<int, int> m", "int n"}},
        {"int x = max(1, 2), int y", {"int x", "int y"}},
        {"int /* count */ n", {"int /* count */ n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ParameterList list(c.text);
        EXPECT_EQ(declarations(list), c.declarations);
    }
}

// Angle brackets group template arguments in a type, but compare in a default value.
TEST(ParameterListTest, AngleBracketsGroupOnlyInTheDeclaration)
{
    struct Case {
        const char* text;
        std::vector<std::string> declarations;
        std::vector<std::string> defaults;
    };
    // The equals sign is where the meaning changes. In "bool f = a < b, int c" the bracket comes
    // after it and opens no group, so the comma splits; in "std::map<int, int> m" it comes before
    // and the comma is kept. Parentheses still group in a default, as in max(a < b, c), and >>
    // closes two levels in a declaration.
    const Case cases[] = {
        {"bool f = a < b, int c", {"bool f", "int c"}, {"a < b", ""}},
        {"bool f = a > b, int c", {"bool f", "int c"}, {"a > b", ""}},
        {"bool f = a <= b, int c = 1", {"bool f", "int c"}, {"a <= b", "1"}},
        {"int n = x >> 2, int m", {"int n", "int m"}, {"x >> 2", ""}},
        {"std::map<int, int> m", {"std::map<int, int> m"}, {""}},
        {"std::map<int, std::vector<int>> m = {}, int n", {"std::map<int, std::vector<int>> m", "int n"}, {"{}", ""}},
        {"bool f = max(a < b, c), int d", {"bool f", "int d"}, {"max(a < b, c)", ""}},
        {"std::function<void(int, int)> f, int g", {"std::function<void(int, int)> f", "int g"}, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ParameterList list(c.text);
        EXPECT_EQ(declarations(list), c.declarations);
        // Holds one entry for each parameter, empty where there is no default, so a default that
        // lands on the wrong parameter shows up too.
        std::vector<std::string> defaults;
        for (std::int32_t i = 1; i <= list.count(); ++i)
            defaults.emplace_back(parameterAt(list, i).defaultValue().chars());
        EXPECT_EQ(defaults, c.defaults);
    }
}

TEST(ParameterListTest, DefaultValuesAreSplitOffAndTrimmed)
{
    // Four parameters despite five pieces between commas: the comma inside the quotes belongs to
    // the default of s.
    ParameterList list("int a =  3 , bool b, int c == d, std::string s = \"a, b\"");
    ASSERT_EQ(list.count(), 4);
    EXPECT_STREQ(parameterAt(list, 1).defaultValue().chars(), "3");
    EXPECT_STREQ(parameterAt(list, 2).defaultValue().chars(), "");
    // A doubled marker is an operator of its own and stays in the declaration.
    EXPECT_STREQ(parameterAt(list, 3).declaration().chars(), "int c == d");
    EXPECT_STREQ(parameterAt(list, 4).defaultValue().chars(), "\"a, b\"");

    EXPECT_STREQ(list.text(false).chars(), "int a, bool b, int c == d, std::string s");
    // The text is put together again from the parts, so the uneven blanks of "a =  3 ," come out
    // as "a = 3,".
    EXPECT_STREQ(list.text(true).chars(), "int a = 3, bool b, int c == d, std::string s = \"a, b\"");
    EXPECT_STREQ(ParameterList("").text(true).chars(), "");
}

TEST(ParameterListTest, TypeTextLeavesTheNameOut)
{
    struct Case {
        const char* declaration;
        const char* typeText;
    };
    // The last word is taken for the name unless it is a type word or the only word: "unsigned
    // int" stays whole, "Point p" loses p. A leading struct is dropped. For a function pointer the
    // name inside the parentheses goes and so do the blanks, while names of its own parameters
    // stay, as in "(Event&e)".
    const Case cases[] = {
        {"int x", "int"},
        {"unsigned int x", "unsigned int"},
        {"unsigned int", "unsigned int"},
        {"Point", "Point"},
        {"Point p", "Point"},
        {"const char* name", "const char*"},
        {"const Point& p", "const Point&"},
        {"struct Point p", "Point"},
        {"std::string", "std::string"},
        {"std::string s", "std::string"},
        {"int (*compare)(int, int)", "int(*)(int,int)"},
        {"void (*callback)(Event& e)", "void(*)(Event&e)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declaration);
        EXPECT_STREQ(Parameter(c.declaration).typeText().chars(), c.typeText);
    }
    EXPECT_TRUE(isTypeWord("unsigned"));
    EXPECT_FALSE(isTypeWord("Point"));
}

TEST(ParameterListTest, SameSignature)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Names and defaults don't count, and a parameter without a name matches one that has it. The
    // number of parameters does count.
    const Case cases[] = {
        {"int a, char* b", "int x, char* y", true},
        {"int a", "int a, int b", false},
        {"", "", true},
        {"int a", "long a", false},
        {"Point p", "Point", true},
        {"Point", "Point p", true},
        {"int (*f)(int)", "int (*g)(int)", true},
        {"const Point& p = origin", "const Point& q", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        // Each pair is compared both ways round, as the result must not depend on which list is
        // asked.
        EXPECT_EQ(ParameterList(c.a).sameSignature(ParameterList(c.b)), c.same);
        EXPECT_EQ(ParameterList(c.b).sameSignature(ParameterList(c.a)), c.same);
    }
}

TEST(ParameterListTest, CopiesAndDefaults)
{
    ParameterList original("int a = 1, int b");
    // Sets a type text that the declaration "int b" would not give, so the copy below shows that
    // it was carried over and not worked out anew. text() still writes the declaration.
    parameterAt(original, 2).setTypeText("qualified::int");
    ParameterList copy(original);
    EXPECT_STREQ(copy.text(true).chars(), "int a = 1, int b");
    EXPECT_STREQ(parameterAt(copy, 2).typeText().chars(), "qualified::int");

    ParameterList target("int x, int y = 7");
    // Defaults go by position, not by name: x takes the 5 of p, and y keeps its 7 because q has no
    // default to give.
    target.copyDefaultsFrom(ParameterList("int p = 5, int q"));
    EXPECT_STREQ(target.text(true).chars(), "int x = 5, int y = 7");
    // This source has one parameter against two, and x already has a default; x keeps its 5 and
    // does not become 9.
    target.copyDefaultsFrom(ParameterList("int p = 9"));
    EXPECT_STREQ(target.text(true).chars(), "int x = 5, int y = 7");
}

TEST(ParameterListTest, RecordReadsBackFieldByField)
{
    TestFolder folder;
    ParameterList original("int a = 1, const char* name, Shape s");
    parameterAt(original, 3).setTypeText("geometry::Shape");
    parameterAt(original, 1).typeText();
    {
        FileStream out;
        ASSERT_TRUE(out.open(folder.file("parameters").c_str(), FileAccess::write));
        saveParameterList(original, out);
        // Closed, with the result checked, before the same file is opened for reading, so that a
        // failed write shows here and not as a wrong record.
        ASSERT_TRUE(out.close());
    }
    // Starts with a parameter of its own to show that loading replaces the content: the count
    // below is 3, not 4.
    ParameterList copy("int stale");
    FileStream in;
    ASSERT_TRUE(in.open(folder.file("parameters").c_str(), FileAccess::read));
    loadParameterList(copy, in);
    EXPECT_FALSE(in.failed());
    // The reader must take exactly the bytes that were written; a field that only one side knows
    // would leave some over or fail the stream.
    EXPECT_EQ(in.bytesLeft(), 0);
    ASSERT_EQ(copy.count(), 3);
    for (std::int32_t i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(parameterAt(copy, i).declaration().equals(parameterAt(original, i).declaration()));
        EXPECT_TRUE(parameterAt(copy, i).defaultValue().equals(parameterAt(original, i).defaultValue()));
    }
    EXPECT_STREQ(parameterAt(copy, 1).typeText().chars(), "int");
    // A type text set by the document is kept as it is.
    EXPECT_STREQ(parameterAt(copy, 3).typeText().chars(), "geometry::Shape");
}

}  // namespace
}  // namespace modelyard
