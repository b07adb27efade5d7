/*
 * Checks how parameters in declaration text are reduced to their types and compared.
 * parameterTypeText is tested for its exact output, then sameParameter for single parameters and
 * parameterListsDiffer for whole lists. The fixture loads the scanner tables before each test.
 */
#include "analysis/ParameterLists.h"

#include "foundation/ScannerTables.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

class ParameterListsTest : public testing::Test {
protected:
    void SetUp() override { initScannerTables(); }
};

TEST_F(ParameterListsTest, TypeTextDropsTheNameAndKeepsTheType)
{
    struct Case {
        const char* text;
        const char* type;
    };
    // Names go, comments vanish and blank runs shrink to one space. Array and function pointer
    // declarators keep their names, the latter with a leading blank.
    const Case cases[] = {
        {"int a", "int"},
        {"int", "int"},
        {"Widget", "Widget"},
        {"const char* s", "const char*"},
        {"char*", "char*"},
        {"unsigned  long\tint x", "unsigned long int"},
        {"std::string& s", "std::string&"},
        {"final String s", "String"},
        {"int /* count */ n", "int"},
        {"int a[10]", "int a[10]"},
        {"void (*f)(int)", " void (*f)(int)"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // The old content must be replaced, even by an empty type.
        DynString out = DynString::fromChars("stale");
        parameterTypeText(out, c.text);
        EXPECT_STREQ(out.chars(), c.type) << c.text;
    }
}

// The expected result is 0 for equal and 1 for different, for sameParameter too, despite its name.
struct Pair {
    const char* a;
    const char* b;
    int differ;
};

TEST_F(ParameterListsTest, ParametersAreComparedByType)
{
    const Pair cases[] = {
        {"int a", "int b", 0},
        {"int a = 5", "int", 0},
        {"", "", 0},
        {"Foo", "Foo bar", 0},
        {"unsigned", "unsigned int x", 0},
        {"int", "long", 1},
        {"char* a", "char b", 1},
        {"char* a", "char*& b", 1},
        {"int", "", 1},
    };
    for (const Pair& c : cases) {
        EXPECT_EQ(sameParameter(c.a, c.b), c.differ) << c.a << " / " << c.b;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(sameParameter(c.b, c.a), c.differ) << c.b << " / " << c.a;
    }
}

TEST_F(ParameterListsTest, ListsDifferOnlyInTheirTypes)
{
    // Default values and names are ignored, and a lone void equals an empty list.
    const Pair cases[] = {
        {"int a, char* b", "int, char*", 0},
        {"int a = 1, char c", "int b, char", 0},
        {"", "", 0},
        {"", "void", 0},
        {"void", "", 0},
        {"int", "int, int", 1},
        {"", "int", 1},
        {"int a", "long a", 1},
        {"int a, char* b", "int a, char b", 1},
    };
    for (const Pair& c : cases)
        EXPECT_EQ(parameterListsDiffer(c.a, c.b), c.differ) << c.a << " / " << c.b;
}

}  // namespace
}  // namespace modelyard
