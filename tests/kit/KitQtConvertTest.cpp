/*
 * Checks the conversions between the kit's byte strings, 16-bit points and rectangles and their Qt
 * counterparts, and what is replaced or clamped when a value does not fit.
 */
#include "kit/KitQtConvert.h"

#include "support/KitPrinters.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

namespace modelyard {
namespace {

TEST(KitQtConvert, AllByteValuesSurviveTheRoundTripThroughUnicode)
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    KitString text(bytes);
    QString unicode = kitqt::toQString(text);
    ASSERT_EQ(unicode.size(), 256);
    bool lossless = false;
    EXPECT_EQ(kitqt::fromQString(unicode, &lossless), text);
    EXPECT_TRUE(lossless);
}

TEST(KitQtConvert, HighBytesAreTheWindows1252Characters)
{
    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    // 0x81 and 0x9D have no character in Windows-1252 and keep their number as a control; from
    // 0xA0 up, byte and code point agree.
    for (Case c : {Case{0x80, 0x20AC}, Case{0x8A, 0x0160}, Case{0x93, 0x201C}, Case{0x9F, 0x0178},
                   Case{0x81, 0x0081}, Case{0x9D, 0x009D}, Case{0xE4, 0x00E4}, Case{0xA0, 0x00A0}}) {
        QString unicode = kitqt::toQString(KitString(std::string(1, static_cast<char>(c.byte))));
        EXPECT_EQ(unicode.at(0).unicode(), c.unicode) << int(c.byte);
    }
}

TEST(KitQtConvert, CharactersWithoutAByteBecomeQuestionMarks)
{
    // Starts as true so that the call itself has to clear it.
    bool lossless = true;
    // U+0080 (a control without a Windows-1252 byte), CJK, and one character beyond 16 bits.
    QString text = QString::fromUtf8("a\xC2\x80\xE6\x97\xA5\xF0\x9F\x98\x80z");
    // The character beyond 16 bits takes two UTF-16 units but gives one question mark, not two.
    EXPECT_EQ(kitqt::fromQString(text, &lossless), KitString("a???z"));
    EXPECT_FALSE(lossless);
}

TEST(KitQtConvert, RectanglesKeepEmptySides)
{
    Rect16 r(10, 20, 14, Rect16::emptySide);
    QRect q = kitqt::toQRect(r);
    EXPECT_EQ(q.width(), 5);
    EXPECT_EQ(q.height(), 0);
    EXPECT_EQ(kitqt::fromQRect(q), r);
    // Rect16 names its last pixel: left 1 and width 3 give right 3, top 2 and height 4 give bottom
    // 5.
    EXPECT_EQ(kitqt::fromQRect(QRect(1, 2, 3, 4)), Rect16(1, 2, 3, 5));
    EXPECT_EQ(kitqt::fromQPoint(QPoint(100000, -100000)), Point16(32767, -32768));
}

}  // namespace
}  // namespace modelyard
