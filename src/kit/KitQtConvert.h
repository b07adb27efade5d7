#pragma once
// Kit-private: every conversion between Kit values and Qt values. Only the Kit's
// own .cpp files include this header, and they include Qt before using it.

#include "kit/KitBitmap.h"
#include "kit/KitFont.h"
#include "kit/KitInput.h"
#include "kit/KitPen.h"
#include "kit/KitPointer.h"
#include "kit/KitString.h"
#include "kit/KitTransferData.h"
#include "kit/Rect16.h"

#include <string>

class QBrush;
class QImage;
class QColor;
class QCursor;
class QFont;
class QKeyEvent;
class QMimeData;
class QMouseEvent;
class QPen;
class QPoint;
class QRect;
class QSize;
class QString;
class QWheelEvent;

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

// The shade of a colour code; components clamp to 0..255.
QColor toQColor(const KitColour& colour);
// Width in pixels; 0 is a one-pixel pen.
QPen toQPen(const KitPen& pen, int pixelWidth);
QBrush toQBrush(const KitBrush& brush);

// The family of the default face, DejaVu Sans, loaded from its files on first
// use so that no other font of the machine stands in for it.
QString defaultFontFamily();
// The font at a height in pixels (0: the default height). A face the machine
// does not have is the default face; glyphs are never taken from other fonts.
QFont toQFont(const KitFont& font, int pixelHeight);

// Labels: '~' marks the mnemonic letter, '&' is a plain character.
QString toQtMnemonic(const KitString& text);

// Key and mouse events. Keys without a code of the key scheme get code 0 and
// keep their character.
KeyInput toKeyInput(const QKeyEvent& event);
// The Qt key and modifiers of a key code (0 for a key without a Qt key).
int toQtKey(const KitKeyCode& key);
int toQtModifiers(std::uint16_t modifiers);
std::uint16_t fromQtModifiers(int modifiers);
// Move events carry mode 1 without a button, else 2, 4 and 8 for the left,
// middle and right buttons held.
MouseInput toMouseInput(const QMouseEvent& event, std::uint16_t clicks);
// The vertical turn of the wheel.
WheelInput toWheelInput(const QWheelEvent& event);

QCursor toQCursor(const KitPointer& pointer);

// Bitmaps share the image; a null image is a null bitmap (defined with KitBitmap).
KitBitmap toKitBitmap(const QImage& image);
const QImage& toQImage(const KitBitmap& bitmap);
// A PNG written through a temporary file beside the target.
bool writePngFile(const QImage& image, const KitFileEntry& path);

// Transfer data as MIME data: plain text as text, the file list as file URLs,
// named formats under MIME types of the program's own, and the token of this
// process. Program-only formats are taken only from data with this process's
// token.
QMimeData* toQMimeData(const KitTransferData& data);
KitTransferData fromQMimeData(const QMimeData* mime);

}  // namespace modelyard::kitqt
