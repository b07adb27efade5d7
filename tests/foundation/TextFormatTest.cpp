/*
 * Runs formatText() over a table of formats and value lists and compares the resulting characters,
 * including too few values, values with no placeholder to take them, and a null format.
 */
#include "foundation/TextFormat.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

TEST(TextFormat, PlaceholdersTakeTheValuesInOrder)
{
    struct Case {
        const char* format;
        std::initializer_list<const char*> values;
        const char* expected;
    };
    // A %s with no value left becomes empty, so "%s and %s" with "one" ends in a space.
    const Case cases[] = {
        {"%s owns %s", {"ann", "orders"}, "ann owns orders"},
        {"%d classes", {"12"}, "12 classes"},
        {"%s and %s", {"one"}, "one and "},
        {"100%% of %s", {"it"}, "100% of it"},
        {"%x stays", {"unused"}, "%x stays"},
        {"%s", {"%s%n%d"}, "%s%n%d"},  // a value is never a format
        {"trailing %", {}, "trailing %"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(formatText(c.format, c.values).chars(), c.expected) << c.format;
    EXPECT_STREQ(formatText(nullptr, {"x"}).chars(), "");
}

}  // namespace
}  // namespace modelyard
