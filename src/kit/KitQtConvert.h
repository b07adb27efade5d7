#pragma once
// Kit-private: every conversion between Kit values and Qt values. Only the Kit's
// own .cpp files include this header, and they include Qt before using it.

#include "kit/KitString.h"
#include "kit/Rect16.h"

#include <string>

class QPoint;
class QRect;
class QSize;
class QString;

namespace modelyard::kitqt {

// Windows-1252 bytes to Unicode and back. All 256 byte values survive the round
// trip; the five bytes that Windows-1252 leaves undefined stand for the control
// characters of the same number.
QString toQString(const KitString& text);
QString toQString(std::string_view bytes);
// Characters outside Windows-1252 become '?'; lossless (when given) tells
// whether every character was kept.
KitString fromQString(const QString& text, bool* lossless = nullptr);
std::string bytesFromQString(const QString& text, bool* lossless = nullptr);

QPoint toQPoint(const Point16& point);
Point16 fromQPoint(const QPoint& point);
QSize toQSize(const Size16& size);
Size16 fromQSize(const QSize& size);
// Empty sides become a zero width or height, and back.
QRect toQRect(const Rect16& rect);
Rect16 fromQRect(const QRect& rect);

}  // namespace modelyard::kitqt
