#include "foundation/SharedText.h"

#include <gtest/gtest.h>

#include <utility>

namespace modelyard {
namespace {

TEST(SharedText, EqualTextsShareOneCopyThatLastsWhileAnyHolderDoes)
{
    SharedText first("ann");
    SharedText second(DynString::fromChars("ann"));
    SharedText other("bob");
    EXPECT_EQ(first.chars(), second.chars());
    EXPECT_NE(first.chars(), other.chars());

    SharedText copy = first;
    first = other;
    second = SharedText();
    EXPECT_STREQ(copy.chars(), "ann");
    EXPECT_STREQ(first.chars(), "bob");
    EXPECT_STREQ(second.chars(), "");

    SharedText moved = std::move(copy);
    EXPECT_STREQ(moved.chars(), "ann");
}

TEST(SharedText, TheEmptyTextAndNoneAreTheSame)
{
    const char* none = nullptr;
    for (const SharedText& text : {SharedText(), SharedText(""), SharedText(none), SharedText(DynString())}) {
        EXPECT_STREQ(text.chars(), "");
        EXPECT_EQ(text.text().length(), 0u);
        EXPECT_TRUE(text.equals(DynString()));
    }
}

TEST(SharedText, ATextMadeAgainAfterItsLastHolderWentReadsWhole)
{
    { SharedText("gone"); }
    SharedText("gone");
    SharedText text("gone");
    SharedText after("gone-too");
    EXPECT_STREQ(text.chars(), "gone");
    EXPECT_STREQ(after.chars(), "gone-too");
}

}  // namespace
}  // namespace modelyard
