/*
 * Checks the kit's byte string: construction, cutting, searching, case, comparison, numbers,
 * tokens and line ends. Lengths and positions share one range in which npos is set aside as a
 * marker, so a longer text is cut to stay below it. Bytes count as Windows-1252 characters, and
 * positions past the end give an empty string or npos rather than an error.
 */
#include "kit/KitString.h"

#include "support/KitPrinters.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

TEST(KitString, HoldsBytesWithEmbeddedZerosAndATerminator)
{
    // The length is passed because a bare literal would end at the inner zero.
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
    // Appending to a full string leaves it at its limit instead of wrapping round.
    text.append('!');
    EXPECT_EQ(text.length(), KitString::maxLength);
}

TEST(KitString, ConcatenationAndNullText)
{
    EXPECT_EQ(kitConcat("ab", "cd"), KitString("abcd"));
    EXPECT_TRUE(KitString(static_cast<const char*>(nullptr)).isEmpty());
    EXPECT_TRUE(kitStaticStringCopy().isEmpty());
}

TEST(KitString, SubstringTakesFFFFAsToTheEnd)
{
    KitString text("modelyard");
    EXPECT_EQ(text.substring(5), KitString("yard"));
    EXPECT_EQ(text.substring(0, 5), KitString("model"));
    // Only four characters follow position 5, so the count of 100 is cut to 4.
    EXPECT_EQ(text.substring(5, 100), KitString("yard"));
    EXPECT_TRUE(text.substring(9).isEmpty());
    EXPECT_TRUE(text.substring(KitString::npos).isEmpty());
}

TEST(KitString, FindGivesFFFFWhenNotFound)
{
    KitString text("a.b.c");
    EXPECT_EQ(text.find("."), 1);
    EXPECT_EQ(text.find(".", 2), 3);
    EXPECT_EQ(text.find('.', 4), KitString::npos);
    EXPECT_EQ(text.find("x"), KitString::npos);
    // An empty text is found where the search starts, even at the very end. Starting at npos finds
    // nothing, so a failed result may be passed on.
    EXPECT_EQ(text.find("", 5), 5);
    EXPECT_EQ(text.find("a", KitString::npos), KitString::npos);
}

TEST(KitString, CaseConversionCoversWindows1252Letters)
{
    EXPECT_EQ(KitString("abc XYZ 09").toUpper(), KitString("ABC XYZ 09"));
    // a-grave, o-diaeresis, s-caron, oe, y-diaeresis; the division sign has no partner.
    EXPECT_EQ(KitString("\xE0\xF6\x9A\x9C\xFF\xF7").toUpper(), KitString("\xC0\xD6\x8A\x8C\x9F\xF7"));
    // 0xD7, the multiplication sign, stays as well, although it lies 0x20 below the division sign
    // just as 0xC0 lies below 0xE0.
    EXPECT_EQ(KitString("\xC0\xD6\x8A\x8C\x9F\xD7").toLower(), KitString("\xE0\xF6\x9A\x9C\xFF\xD7"));
    // Sharp s (0xDF) has no upper-case form of one byte.
    EXPECT_EQ(KitString("\xDF").toUpper(), KitString("\xDF"));
}

TEST(KitString, ComparisonsAreThreeWayOverTheWholeLength)
{
    EXPECT_EQ(KitString("abc").compare("abd"), -1);
    EXPECT_EQ(KitString("abc").compare("abc"), 0);
    EXPECT_EQ(KitString("abc").compare("ab"), 1);
    EXPECT_EQ(KitString("a\0b", 3).compare(KitString("a\0c", 3)), -1);
    // Bytes above 0x7F sort after ASCII, as unsigned values.
    EXPECT_EQ(KitString("\xE4").compare("z"), 1);
    EXPECT_EQ(KitString("Readme").compareNoCase("README"), 0);
    EXPECT_EQ(KitString("a").compareNoCase("B"), -1);
}

TEST(KitString, DecimalConversionBothWays)
{
    EXPECT_EQ(KitString::fromNumber(0), KitString("0"));
    EXPECT_EQ(KitString::fromNumber(-2147483648LL), KitString("-2147483648"));
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Leading blanks are skipped and reading stops at the first character that is no digit, so
    // "x1" is 0. Values beyond 32 bits stop at the nearer limit.
    for (Case c : {Case{"42", 42}, Case{"  -17px", -17}, Case{"+5", 5}, Case{"", 0}, Case{"x1", 0},
                   Case{"99999999999", 2147483647}, Case{"-99999999999", -2147483647 - 1}})
        EXPECT_EQ(KitString(c.text).toInt32(), c.value) << c.text;
    EXPECT_TRUE(KitString("0123").isNumber());
    EXPECT_FALSE(KitString("-1").isNumber());
    EXPECT_FALSE(KitString("").isNumber());
    EXPECT_FALSE(KitString("1 ").isNumber());
}

TEST(KitString, TokensAtASeparator)
{
    KitString text("a$bc$");
    // Two separators make three tokens, the last one empty. Token 3 does not exist and reads as
    // empty too, so only the count tells them apart.
    EXPECT_EQ(text.tokenCount('$'), 3);
    EXPECT_EQ(text.token(0, '$'), KitString("a"));
    EXPECT_EQ(text.token(1, '$'), KitString("bc"));
    EXPECT_TRUE(text.token(2, '$').isEmpty());
    EXPECT_TRUE(text.token(3, '$').isEmpty());
    EXPECT_EQ(KitString("").tokenCount('|'), 0);
    EXPECT_EQ(KitString("one").tokenCount('|'), 1);
}

TEST(KitString, LineEndConversion)
{
    // A carriage return with its line feed counts as one line end, and either of them alone as one
    // too.
    KitString mixed("a\r\nb\nc\rd");
    EXPECT_EQ(mixed.withLineEnds(KitLineEnd::crLf), KitString("a\r\nb\r\nc\r\nd"));
    EXPECT_EQ(mixed.withLineEnds(KitLineEnd::lf), KitString("a\nb\nc\nd"));
    EXPECT_EQ(mixed.withLineEnds(KitLineEnd::none), mixed);
}

}  // namespace
}  // namespace modelyard
