/*
 * Translates between the library's value types and Qt's: text, geometry, colours, pens, brushes,
 * fonts, keys, mouse and wheel events, cursors and transfer data. Text passes through one
 * Windows-1252 table that serves both directions, and key codes likewise share one table. Points,
 * sizes and rectangles coming from Qt are limited to 16 bits. The conversions work from their
 * arguments, apart from a few values made on first use and kept for the run: the default font
 * family, the letter spacings of fixed-pitch fonts and the token that marks this process's own
 * transfer data.
 */
#include "kit/KitQtConvert.h"

#include <QBrush>
#include <QColor>
#include <QCursor>
#include <QPixmap>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QWheelEvent>
#include <QMouseEvent>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <algorithm>
#include <cmath>
#include <array>
#include <random>
#include <utility>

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

// Outside 0x80 to 0x9F a Windows-1252 byte equals its Unicode number, so only that range needs the
// table: 0x80 gives 0x20AC, while 0xE9 stays 0xE9.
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
    // The place in the table gives the byte back: 0x2019 stands at index 18, so the result is 0x80
    // + 18 = 0x92. The undefined bytes stand for themselves in the table and so survive a round
    // trip.
    auto found = std::find(highControls.begin(), highControls.end(), c);
    if (found == highControls.end())
        return -1;
    return 0x80 + static_cast<int>(found - highControls.begin());
}

// Limits instead of wrapping: 40000 becomes 32767, where a bare cast would give a negative number.
std::int16_t clamped(int value)
{
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

constexpr const char* dejaVuFolder = "/usr/share/fonts/truetype/dejavu";

// The shades of the colour codes 0 to 28.
constexpr std::array<unsigned, 29> colourShades = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    0xC0C0C0, 0x000000, 0xC0C0C0, 0x000000, 0x000000, 0xFFFFFF, 0x000080, 0xFFFFFF,
    0x000000, 0xC0C0C0, 0xFFFFFF, 0x808080, 0xC0C0C0,
};

// Qt keys with a fixed code of the key scheme.
constexpr std::array<std::pair<int, std::uint16_t>, 21> namedKeys = {{
    {Qt::Key_Down, KeyCodeScheme::down},         {Qt::Key_Up, KeyCodeScheme::up},
    {Qt::Key_Left, KeyCodeScheme::left},         {Qt::Key_Right, KeyCodeScheme::right},
    {Qt::Key_Home, KeyCodeScheme::home},         {Qt::Key_End, KeyCodeScheme::end},
    {Qt::Key_PageUp, KeyCodeScheme::pageUp},     {Qt::Key_PageDown, KeyCodeScheme::pageDown},
    {Qt::Key_Return, KeyCodeScheme::returnKey},  {Qt::Key_Enter, KeyCodeScheme::returnKey},
    {Qt::Key_Escape, KeyCodeScheme::escape},     {Qt::Key_Tab, KeyCodeScheme::tab},
    {Qt::Key_Backtab, KeyCodeScheme::tab},       {Qt::Key_Backspace, KeyCodeScheme::backspace},
    {Qt::Key_Space, KeyCodeScheme::space},       {Qt::Key_Insert, KeyCodeScheme::insert},
    {Qt::Key_Delete, KeyCodeScheme::deleteKey},  {Qt::Key_Cut, KeyCodeScheme::cut},
    {Qt::Key_Copy, KeyCodeScheme::copy},         {Qt::Key_Paste, KeyCodeScheme::paste},
    {Qt::Key_Clear, 0},
}};

// Digits, letters and F1 to F12 are computed from their distance to the first key of their run,
// which relies on Qt numbering each run without gaps. Other keys come from the table, and 0 means
// that the key has no code.
std::uint16_t keySchemeCode(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return KeyCodeScheme::digit(key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<std::uint16_t>(KeyCodeScheme::letterA + (key - Qt::Key_A));
    // Function keys count from 1, hence the + 1: Key_F1 asks for function(1).
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return KeyCodeScheme::function(key - Qt::Key_F1 + 1);
    for (const auto& [qtKey, code] : namedKeys)
        if (qtKey == key)
            return code;
    return 0;
}

// Asks Qt for the platform's standard shortcuts instead of comparing keys, so every key sequence
// the platform binds to an action is recognised.
KeyFunction keyFunctionOf(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Cut))
        return KeyFunction::cut;
    if (event.matches(QKeySequence::Copy))
        return KeyFunction::copy;
    if (event.matches(QKeySequence::Paste))
        return KeyFunction::paste;
    if (event.matches(QKeySequence::New))
        return KeyFunction::newItem;
    return KeyFunction::none;
}

std::uint16_t buttonBits(Qt::MouseButtons buttons)
{
    std::uint16_t bits = 0;
    if (buttons & Qt::LeftButton)
        bits |= MouseInput::leftButton;
    if (buttons & Qt::MiddleButton)
        bits |= MouseInput::middleButton;
    if (buttons & Qt::RightButton)
        bits |= MouseInput::rightButton;
    return bits;
}

}  // namespace

QString toQString(std::string_view bytes)
{
    // Each byte becomes exactly one QChar, so the size is known beforehand and the loop fills
    // every position left uninitialised here.
    QString result(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    // Written through one pointer: indexing a QString checks its sharing at each
    // character, and a list of thousands of rows is made of these.
    QChar* out = result.data();
    for (char byte : bytes)
        *out++ = QChar(unicodeOf(static_cast<unsigned char>(byte)));
    return result;
}

QString toQString(const KitString& text)
{
    return toQString(text.view());
}

// Puts '?' for each character without a Windows-1252 byte and reports that through lossless, which
// may be null. A real '?' in the text does not count as a loss.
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

// QRect counts its right and bottom edges as inside, so a width of 0 means right = left - 1. A
// rectangle at left 10 with an empty right side gets right 9. fromQRect turns this back into
// emptySide.
QRect toQRect(const Rect16& rect)
{
    int right = rect.getRight() == Rect16::emptySide ? rect.getLeft() - 1 : rect.getRight();
    int bottom = rect.getBottom() == Rect16::emptySide ? rect.getTop() - 1 : rect.getBottom();
    return QRect(QPoint(rect.getLeft(), rect.getTop()), QPoint(right, bottom));
}

QColor toQColor(const KitColour& colour)
{
    // Colours given by components use their own red, green and blue, each limited to what QColor
    // accepts; any other colour is looked up by code.
    if (colour.code() == KitColour::componentsCode)
        return QColor(std::clamp<int>(colour.red(), 0, 255), std::clamp<int>(colour.green(), 0, 255),
                      std::clamp<int>(colour.blue(), 0, 255));
    // The limit keeps the index inside the 29 shades: a negative code takes the first and one
    // above 28 the last.
    auto code = static_cast<std::size_t>(std::clamp(colour.code(), 0, 28));
    return QColor(QRgb(colourShades[code]));
}

QPen toQPen(const KitPen& pen, int pixelWidth)
{
    // Indexed by the pen's style number, so the order must follow the style values of KitPen. A
    // style beyond dashed is drawn solid.
    static constexpr Qt::PenStyle styles[] = {Qt::NoPen, Qt::SolidLine, Qt::DotLine, Qt::DashLine};
    QPen result(toQColor(pen.colour()));
    // Qt draws a pen of width 0 as a line one pixel wide at any scale, so negative widths end
    // there too.
    result.setWidth(std::max(0, pixelWidth));
    result.setStyle(pen.style() <= KitPen::dashed ? styles[pen.style()] : Qt::SolidLine);
    return result;
}

QBrush toQBrush(const KitBrush& brush)
{
    // Indexed by the brush's style number, as with the pens; a style beyond downDiagonal fills
    // solid.
    static constexpr Qt::BrushStyle styles[] = {Qt::NoBrush,      Qt::SolidPattern, Qt::HorPattern,
                                                Qt::VerPattern,   Qt::CrossPattern, Qt::DiagCrossPattern,
                                                Qt::BDiagPattern, Qt::FDiagPattern};
    return QBrush(toQColor(brush.colour()), brush.style() <= KitBrush::downDiagonal ? styles[brush.style()]
                                                                                   : Qt::SolidPattern);
}

QString defaultFontFamily()
{
    // Runs once, on the first call, and needs the Qt application object to exist because it uses
    // the font database. Each DejaVu file in the folder is registered, but only DejaVuSans.ttf
    // gives the family name. If it is missing or does not load, KitFont's default face is used.
    static const QString family = [] {
        QString loaded;
        QDir folder(QString::fromLatin1(dejaVuFolder));
        for (const QString& name : folder.entryList({QStringLiteral("DejaVu*.ttf")}, QDir::Files, QDir::Name)) {
            int id = QFontDatabase::addApplicationFont(folder.filePath(name));
            if (name == QLatin1String("DejaVuSans.ttf") && id >= 0)
                loaded = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        return loaded.isEmpty() ? QString::fromLatin1(KitFont::defaultFace) : loaded;
    }();
    return family;
}

// Picks a family that is really installed, then sets size, weight and style. A pixelHeight of 0 or
// less means the default height, since Qt does not accept such a pixel size.
QFont toQFont(const KitFont& font, int pixelHeight)
{
    // Called even when the font names its own family: the first call registers the DejaVu fonts,
    // which must happen before families() is searched below.
    QString defaultFamily = defaultFontFamily();
    QString family = toQString(font.name());
    if (family.isEmpty() && font.hasFixedOption())
        family = QString::fromLatin1(KitFont::defaultFixedFace);
    // Without this test Qt would choose a substitute of its own for an unknown name.
    if (family.isEmpty() || !QFontDatabase::families().contains(family))
        family = defaultFamily;
    QFont result(family);
    result.setPixelSize(pixelHeight > 0 ? pixelHeight : KitFont::defaultHeight);
    result.setWeight(font.weight() == KitFont::weightBold    ? QFont::Bold
                     : font.weight() == KitFont::weightLight ? QFont::Light
                                                             : QFont::Normal);
    result.setItalic(font.isItalic());
    result.setUnderline(font.isUnderlined());
    result.setStrikeOut(font.isStruckOut());
    if (font.hasFixedOption()) {
        // Every character of a fixed-pitch font takes a whole number of
        // pixels, so that text in columns stays on its grid.
        static QHash<QString, qreal> spacings;
        // The key describes the font as set so far, so each mix of family, size and style is
        // measured once. The table has no lock, so calls must not run in parallel.
        QString key = result.key();
        auto known = spacings.constFind(key);
        qreal spacing = 0;
        if (known != spacings.constEnd()) {
            spacing = *known;
        } else {
            qreal advance = QFontMetricsF(result).horizontalAdvance(QLatin1Char('M'));
            // The spacing is what is missing to the nearest whole pixel: an advance of 7.8 gives 8
            // - 7.8 = 0.2, and one of 8.3 gives -0.3. The minimum of 1 keeps very small fonts from
            // getting a character width of zero.
            spacing = std::max<qreal>(1, std::round(advance)) - advance;
            spacings.insert(key, spacing);
        }
        result.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    }
    // Without font merging Qt does not borrow missing characters from other fonts, whose widths
    // could differ from this one's.
    result.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferMatch));
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

// Changes the ~ that marks a shortcut letter into Qt's &, and doubles each real & so that Qt shows
// it: "~Save & exit" becomes "&Save && exit". A ~ at the very end has no letter to mark and stays.
QString toQtMnemonic(const KitString& text)
{
    QString plain = toQString(text);
    QString result;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (plain[i] == QLatin1Char('&'))
            result += QLatin1String("&&");
        else if (plain[i] == QLatin1Char('~') && i + 1 < plain.size())
            result += QLatin1Char('&');
        else
            result += plain[i];
    }
    return result;
}

// Keeps Shift, Ctrl and Alt; other Qt modifiers, such as the keypad flag, are dropped.
// toQtModifiers goes the other way.
std::uint16_t fromQtModifiers(int modifiers)
{
    std::uint16_t bits = 0;
    if (modifiers & Qt::ShiftModifier)
        bits |= KeyCodeScheme::shift;
    if (modifiers & Qt::ControlModifier)
        bits |= KeyCodeScheme::ctrl;
    if (modifiers & Qt::AltModifier)
        bits |= KeyCodeScheme::alt;
    return bits;
}

int toQtModifiers(std::uint16_t modifiers)
{
    int result = Qt::NoModifier;
    if (modifiers & KeyCodeScheme::shift)
        result |= Qt::ShiftModifier;
    if (modifiers & KeyCodeScheme::ctrl)
        result |= Qt::ControlModifier;
    if (modifiers & KeyCodeScheme::alt)
        result |= Qt::AltModifier;
    return result;
}

KeyInput toKeyInput(const QKeyEvent& event)
{
    // Takes the first character of the event's text as a Windows-1252 byte: '?' when it has none,
    // and '\0' below when the key produces no text.
    std::string character = bytesFromQString(event.text().left(1));
    std::uint16_t modifiers = fromQtModifiers(event.modifiers());
    // Qt reports Shift+Tab as a key of its own. The table maps it to the plain tab code, so Shift
    // is set here to keep the two apart.
    if (event.key() == Qt::Key_Backtab)
        modifiers |= KeyCodeScheme::shift;
    return KeyInput(character.empty() ? '\0' : character[0], KitKeyCode(keySchemeCode(event.key()), modifiers),
                    keyFunctionOf(event), static_cast<std::uint16_t>(event.isAutoRepeat() ? 2 : 1));
}

// Reverses keySchemeCode and returns the key without modifiers, or 0 when no Qt key matches.
int toQtKey(const KitKeyCode& key)
{
    std::uint16_t code = key.code();
    if (code >= KeyCodeScheme::digit0 && code <= KeyCodeScheme::digit(9))
        return Qt::Key_0 + (code - KeyCodeScheme::digit0);
    if (code >= KeyCodeScheme::letterA && code < KeyCodeScheme::letterA + 26)
        return Qt::Key_A + (code - KeyCodeScheme::letterA);
    if (code >= KeyCodeScheme::f1 && code <= KeyCodeScheme::function(12))
        return Qt::Key_F1 + (code - KeyCodeScheme::f1);
    // The first match wins where two Qt keys share a code, so returnKey gives Key_Return and tab
    // gives Key_Tab. Code 0 is left out because it would otherwise match Key_Clear.
    for (const auto& [qtKey, schemeCode] : namedKeys)
        if (schemeCode == code && code != 0)
            return qtKey;
    return 0;
}

MouseInput toMouseInput(const QMouseEvent& event, std::uint16_t clicks)
{
    std::uint16_t held = buttonBits(event.buttons());
    // For a move Qt names no single button, so the held ones are used. For a press or release the
    // button that changed is used, since after a release it is no longer among the held ones.
    std::uint16_t buttons = event.type() == QEvent::MouseMove ? held : buttonBits(event.button());
    std::uint16_t mode = 0;
    if (event.type() == QEvent::MouseMove)
        mode = held == 0 ? 1 : static_cast<std::uint16_t>(held << 1);
    return MouseInput(fromQPoint(event.position().toPoint()), buttons, fromQtModifiers(event.modifiers()), clicks,
                      mode);
}

WheelInput toWheelInput(const QWheelEvent& event)
{
    // Only vertical turning is passed on. The lower limit is -32767, not -32768, so that the
    // negated value fits in 16 bits as well.
    int delta = std::clamp(event.angleDelta().y(), -32767, 32767);
    return WheelInput(fromQPoint(event.position().toPoint()), static_cast<std::int16_t>(delta),
                      fromQtModifiers(event.modifiers()));
}

QCursor toQCursor(const KitPointer& pointer)
{
    // Indexed by the pointer's style number, so the order must follow KitPointer's styles. The
    // last two entries repeat the two before them, as Qt has no separate shapes for dragging
    // several items.
    static constexpr Qt::CursorShape shapes[] = {
        Qt::ArrowCursor,        Qt::WaitCursor,     Qt::CrossCursor,    Qt::IBeamCursor,    Qt::WhatsThisCursor,
        Qt::PointingHandCursor, Qt::DragMoveCursor, Qt::DragCopyCursor, Qt::DragMoveCursor, Qt::DragCopyCursor,
    };
    // Image pointers are handled before the table is used, as they bring their own bitmap and hot
    // spot.
    if (pointer.style() == KitPointer::image)
        return QCursor(QPixmap::fromImage(toQImage(pointer.bitmap())), pointer.hotSpot().getX(),
                       pointer.hotSpot().getY());
    return QCursor(pointer.style() <= KitPointer::dragCopySeveral ? shapes[pointer.style()] : Qt::ArrowCursor);
}

Rect16 fromQRect(const QRect& rect)
{
    // The size must be tested, not the edge: an empty QRect at left 10 has right 9, which would
    // otherwise pass for a real coordinate.
    std::int16_t right = rect.width() == 0 ? Rect16::emptySide : clamped(rect.right());
    std::int16_t bottom = rect.height() == 0 ? Rect16::emptySide : clamped(rect.bottom());
    return Rect16(clamped(rect.left()), clamped(rect.top()), right, bottom);
}

}  // namespace modelyard::kitqt

namespace modelyard::kitqt {
namespace {

const QString namedPrefix = QStringLiteral("application/x-modelyard-format.");
const QString tokenType = QStringLiteral("application/x-modelyard-sender");

// Made once per run, so that data offered by another process never carries it.
const QByteArray& processToken()
{
    // Four random 32-bit words make 16 bytes, written as 32 hex digits. The token is made on first
    // use and stays the same until the process ends, so data put out earlier is still recognised.
    static const QByteArray token = [] {
        std::random_device random;
        QByteArray bytes;
        for (int i = 0; i < 4; ++i) {
            std::uint32_t word = random();
            bytes.append(reinterpret_cast<const char*>(&word), sizeof word);
        }
        return bytes.toHex();
    }();
    return token;
}

QString mimeTypeOf(std::uint32_t format)
{
    KitString name = KitTransferFormats::name(format);
    // Percent-encoding keeps blanks, slashes and semicolons out of the MIME type: "My Format" ends
    // in My%20Format. The result is plain ASCII, so Latin-1 loses nothing.
    return namedPrefix + QString::fromLatin1(QUrl::toPercentEncoding(toQString(name)));
}

}  // namespace

// The caller gets a new object and must delete it or hand it to a Qt object that takes ownership.
// Text and file lists use Qt's standard types, so other programs can read them; other formats go
// out under their registered name, and those without a name are left out.
QMimeData* toQMimeData(const KitTransferData& data)
{
    auto* mime = new QMimeData;
    mime->setData(tokenType, processToken());
    for (std::uint32_t format : data.formats()) {
        if (format == KitTransferFormat::text) {
            mime->setText(toQString(data.text()));
        } else if (format == KitTransferFormat::fileList) {
            QList<QUrl> urls;
            for (const KitFileEntry& file : data.fileList())
                urls.push_back(QUrl::fromLocalFile(QString::fromStdString(file.nativePath())));
            mime->setUrls(urls);
        } else if (!KitTransferFormats::name(format).isEmpty()) {
            const std::string& bytes = *data.find(format);
            // This constructor copies the bytes, so the result does not depend on data staying
            // alive.
            mime->setData(mimeTypeOf(format), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        }
    }
    return mime;
}

// Reverses toQMimeData for data from this or another process. A null mime gives empty transfer
// data.
KitTransferData fromQMimeData(const QMimeData* mime)
{
    KitTransferData data;
    if (!mime)
        return data;
    // Only data made by toQMimeData in this run carries the matching token; it decides below
    // whether program-only formats are accepted.
    bool ours = mime->data(tokenType) == processToken();
    if (mime->hasText())
        data.putText(fromQString(mime->text()));
    if (mime->hasUrls()) {
        std::vector<KitFileEntry> files;
        // Only URLs of local files can become file entries; others, such as web links, are passed
        // over.
        for (const QUrl& url : mime->urls())
            if (url.isLocalFile())
                files.emplace_back(fromQString(url.toLocalFile()));
        data.putFileList(files);
    }
    for (const QString& type : mime->formats()) {
        if (!type.startsWith(namedPrefix))
            continue;
        // Undoes mimeTypeOf: the prefix is cut off and My%20Format becomes "My Format" again.
        QByteArray name = QUrl::fromPercentEncoding(type.mid(namedPrefix.size()).toLatin1()).toUtf8();
        std::uint32_t format = KitTransferFormats::find(fromQString(QString::fromUtf8(name)));
        // Formats whose name is not registered here give 0 and are ignored, as are program-only
        // formats without this process's token.
        if (format == 0 || (KitTransferFormats::isProgramOnly(format) && !ours))
            continue;
        QByteArray bytes = mime->data(type);
        data.put(format, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    return data;
}

}  // namespace modelyard::kitqt
