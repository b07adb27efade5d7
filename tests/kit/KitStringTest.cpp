#include "kit/KitString.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

TEST(KitString, HoldsBytesWithEmbeddedZerosAndATerminator)
{
    KitString text("a\0b", 3);
    EXPECT_EQ(text.length(), 3);
    EXPECT_EQ(text.chars()[1], '\0');
    EXPECT_EQ(text.chars()[3], '\0');
}

TEST(KitString, LengthStopsBelowTheNoneValue)
{
    std::string longText(70000, 'x');
    KitString text(longText);
    EXPECT_EQ(text.length(), KitString::maxLength);
    text.append("more");
    EXPECT_EQ(text.length(), KitString::maxLength);
}

TEST(KitString, ConcatenationAndNullText)
{
    EXPECT_EQ(kitConcat("ab", "cd"), KitString("abcd"));
    EXPECT_TRUE(KitString(static_cast<const char*>(nullptr)).isEmpty());
}

}  // namespace
}  // namespace modelyard
