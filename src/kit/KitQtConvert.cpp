#include "kit/KitQtConvert.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <algorithm>
#include <array>

namespace modelyard::kitqt {
namespace {

// The Unicode characters of the Windows-1252 bytes 0x80 to 0x9F; the undefined
// bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D keep their own number.
constexpr std::array<char16_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t unicodeOf(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return highControls[byte - 0x80];
    return byte;
}

// The Windows-1252 byte of a character, or -1 when it has none.
int byteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    auto found = std::find(highControls.begin(), highControls.end(), c);
    if (found == highControls.end())
        return -1;
    return 0x80 + static_cast<int>(found - highControls.begin());
}

std::int16_t clamped(int value)
{
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

}  // namespace

QString toQString(std::string_view bytes)
{
    QString result(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        result[static_cast<qsizetype>(i)] = QChar(unicodeOf(static_cast<unsigned char>(bytes[i])));
    return result;
}

QString toQString(const KitString& text)
{
    return toQString(text.view());
}

std::string bytesFromQString(const QString& text, bool* lossless)
{
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    bool kept = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        int byte = byteOf(c);
        if (byte < 0) {
            kept = false;
            byte = '?';
            // A character beyond the 16-bit range is two code units but one '?'.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
        }
        result.push_back(static_cast<char>(byte));
    }
    if (lossless)
        *lossless = kept;
    return result;
}

KitString fromQString(const QString& text, bool* lossless)
{
    return KitString(bytesFromQString(text, lossless));
}

QPoint toQPoint(const Point16& point)
{
    return QPoint(point.getX(), point.getY());
}

Point16 fromQPoint(const QPoint& point)
{
    return Point16(clamped(point.x()), clamped(point.y()));
}

QSize toQSize(const Size16& size)
{
    return QSize(size.getWidth(), size.getHeight());
}

Size16 fromQSize(const QSize& size)
{
    return Size16(clamped(size.width()), clamped(size.height()));
}

QRect toQRect(const Rect16& rect)
{
    int right = rect.getRight() == Rect16::emptySide ? rect.getLeft() - 1 : rect.getRight();
    int bottom = rect.getBottom() == Rect16::emptySide ? rect.getTop() - 1 : rect.getBottom();
    return QRect(QPoint(rect.getLeft(), rect.getTop()), QPoint(right, bottom));
}

Rect16 fromQRect(const QRect& rect)
{
    std::int16_t right = rect.width() == 0 ? Rect16::emptySide : clamped(rect.right());
    std::int16_t bottom = rect.height() == 0 ? Rect16::emptySide : clamped(rect.bottom());
    return Rect16(clamped(rect.left()), clamped(rect.top()), right, bottom);
}

}  // namespace modelyard::kitqt
