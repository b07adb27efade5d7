/*
 * Checks a text handle whose equal texts share one stored copy for as long as a holder remains.
 * Sharing is shown by comparing the addresses from chars(), contents by EXPECT_STREQ, so the two
 * kinds of check are not interchangeable.
 */
#include "foundation/SharedText.h"

#include <gtest/gtest.h>

#include <string_view>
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

    // After the next two assignments copy is the only holder left of "ann", and the text must
    // survive that.
    SharedText copy = first;
    first = other;
    second = SharedText();
    EXPECT_STREQ(copy.chars(), "ann");
    EXPECT_STREQ(first.chars(), "bob");
    EXPECT_STREQ(second.chars(), "");

    SharedText moved = std::move(copy);
    EXPECT_STREQ(moved.chars(), "ann");
    SharedText filled;
    filled = moved;
    EXPECT_EQ(filled.chars(), moved.chars());
    const SharedText& same = moved;
    // A self-assignment, made through a reference: the handle must still hold its text afterwards.
    moved = same;
    EXPECT_STREQ(moved.chars(), "ann");
    // The stored length serves every holder, however it came by the text.
    EXPECT_EQ(moved.view(), "ann");
    EXPECT_EQ(first.view(), "bob");
    EXPECT_EQ(SharedText("ann").view(), "ann");
}

TEST(SharedText, ATextGivenByItsLengthSharesWithTheSameTextGivenWhole)
{
    const char record[] = "annex";
    SharedText whole("ann");
    // These three characters have no zero after them, as an 'e' follows in record, so the length
    // alone ends the text.
    SharedText part(std::string_view(record, 3));
    EXPECT_EQ(part.chars(), whole.chars());
    EXPECT_TRUE(part.equals(std::string_view("ann")));
    // Equality needs the whole length: neither the longer "annex" nor the shorter "an" matches
    // "ann".
    EXPECT_FALSE(part.equals(std::string_view(record)));
    EXPECT_FALSE(part.equals(std::string_view(record, 2)));
    // A zero byte ends the text, as in every text the program stores.
    SharedText cut(std::string_view("ann\0ex", 6));
    EXPECT_EQ(cut.chars(), whole.chars());
    EXPECT_TRUE(SharedText().equals(std::string_view()));
    EXPECT_FALSE(SharedText().equals(std::string_view("a")));
}

TEST(SharedText, TheEmptyTextAndNoneAreTheSame)
{
    // A typed null pointer, so that the constructor taking characters is the one tested.
    const char* none = nullptr;
    for (const SharedText& text : {SharedText(), SharedText(""), SharedText(none), SharedText(DynString())}) {
        EXPECT_STREQ(text.chars(), "");
        EXPECT_EQ(text.text().length(), 0u);
        EXPECT_TRUE(text.equals(DynString()));
        EXPECT_TRUE(text.view().empty());
    }
}

TEST(SharedText, ATextMadeAgainAfterItsLastHolderWentReadsWhole)
{
    { SharedText("gone"); }
    // The temporary dies at the semicolon, so "gone" has lost its last holder again before the
    // next line asks for it.
    SharedText("gone");
    SharedText text("gone");
    // Begins with the same letters as the text before it, so a mix-up of stored texts or lengths
    // would show in the checks below.
    SharedText after("gone-too");
    EXPECT_STREQ(text.chars(), "gone");
    EXPECT_STREQ(after.chars(), "gone-too");
    EXPECT_EQ(text.view(), "gone");
    EXPECT_EQ(after.view(), "gone-too");
}

}  // namespace
}  // namespace modelyard
