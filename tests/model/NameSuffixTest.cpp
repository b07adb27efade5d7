#include "model/NameSuffix.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

TEST(NameSuffix, CountsUpAnUnderscoreNumberAndAppendsOneOtherwise)
{
    const struct {
        const char* name;
        const char* next;
    } cases[] = {{"a", "a_1"}, {"a_1", "a_2"}, {"a_9", "a_10"}, {"a_199", "a_200"}, {"a_", "a__1"},
                 {"a2", "a2_1"}, {"_7", "_8"}, {"", "_1"}};
    for (const auto& c : cases)
        EXPECT_STREQ(incrementNameSuffix(DynString::fromChars(c.name)).chars(), c.next) << c.name;
}

}  // namespace
}  // namespace modelyard
