/*
 * Draws lines, shapes, text and bitmaps with Qt on a borrowed paint target, taking logical
 * coordinates through the current map mode to pixels. The selection setters touch no painter: a
 * drawing call goes through Impl::paint, which gets the painter from the target, has apply bring
 * it to the device's state, draws, and reports the touched pixels. The painter may serve many
 * calls, so the device remembers by number what it left there, and drawing code that sets the pen,
 * font or composition mode itself must update that record. Recording comes before painting and
 * needs no painter.
 */
#include "kit/KitOutputDevice.h"

#include "kit/KitApplicationFont.h"
#include "kit/KitPaintTarget.h"
#include "kit/KitQtConvert.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPaintEngine>
#include <QPolygon>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace modelyard {
namespace {

// The part of the device that push() copies and pop() brings back. The device metrics, the paint
// clip and the record of what the painter holds stay outside it, because they belong to the target
// or to the paint in progress.
struct DeviceState {
    KitPen pen;
    KitBrush brush = KitBrush(KitColour(KitColour::white));
    KitFont font;
    KitRasterOp rasterOp = KitRasterOp::overpaint;
    KitMapMode mapMode;
    // In pixels. No value means unclipped, while an empty rectangle is still a clip, so the two
    // must not be merged.
    std::optional<QRect> clip;
};

// Record arguments as stable text.
std::string text(Point16 p)
{
    return std::to_string(p.getX()) + "," + std::to_string(p.getY());
}

std::string text(Size16 s)
{
    return std::to_string(s.getWidth()) + "x" + std::to_string(s.getHeight());
}

std::string text(const Rect16& r)
{
    return std::to_string(r.getLeft()) + "," + std::to_string(r.getTop()) + "," + std::to_string(r.getRight()) + "," +
           std::to_string(r.getBottom());
}

std::string text(KitColour c)
{
    // A colour not given by components is written as its bare code, so a record tells it apart
    // from an rgb colour that may look the same.
    if (c.code() != KitColour::componentsCode)
        return std::to_string(c.code());
    return "rgb(" + std::to_string(c.red()) + "," + std::to_string(c.green()) + "," + std::to_string(c.blue()) + ")";
}

std::string text(KitRatio r)
{
    return std::to_string(r.numerator()) + "/" + std::to_string(r.denominator());
}

// Bytes outside printable ASCII, and the quote and backslash themselves, become a backslash, x and
// two hex digits, so that the closing quote is unambiguous and a record stays on one line. A line
// feed gives \x0A and a quote gives \x22.
std::string quoted(std::string_view bytes)
{
    std::string result = "\"";
    for (char c : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and print as more than two
        // hex digits, overrunning the escape's fixed form.
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            result.push_back(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            result += escaped;
        }
    }
    return result + "\"";
}

std::string text(const std::vector<Point16>& points)
{
    std::string result;
    for (const Point16& p : points) {
        if (!result.empty())
            result += ' ';
        result += text(p);
    }
    return result;
}

std::string text(const KitFont& f)
{
    return quoted(f.name().view()) + " " + text(f.size()) + " weight=" + std::to_string(f.weight()) +
           " italic=" + std::to_string(f.isItalic()) + " orientation=" + std::to_string(f.orientation()) +
           " colour=" + text(f.colour()) + " fill=" + text(f.fillColour()) +
           " transparent=" + std::to_string(f.isTransparent());
}

QRect normalised(QPoint a, QPoint b)
{
    return QRect(a, b).normalized();
}

// The glyph and advance of each printable ASCII character in a face, so that
// text of these characters is drawn without shaping it again at every call
// (shaping was most of the cost of a line of text).
struct PlainGlyphs {
    static constexpr char first = 0x20;
    static constexpr char last = 0x7E;
    // Also the guard for the arrays below, which are indexed by the character: a byte from 0x80 up
    // fails one of the two comparisons whether char is signed or not.
    static bool isPlain(char c) { return c >= first && c <= last; }

    QRawFont rawFont;
    // Indexed by character code, not by distance from the first plain character; entries outside
    // the plain range stay zero and must not be used.
    std::array<quint32, 128> glyphs{};
    std::array<qreal, 128> advances{};
};

// The face's plain glyphs, found by shaping every ordered pair of the
// characters once; none where shaping gives any character another glyph or
// advance beside another (kerning, ligatures) or another face takes part, for
// only then is drawing the glyphs side by side what drawing the text draws.
std::shared_ptr<const PlainGlyphs> findPlainGlyphs(const QFont& font)
{
    // Each character, then each pair with a later one: read round, the
    // sequence holds every ordered pair once.
    QString pairs;
    // With three characters A, B and C this builds A AB AC B BC C, that is AABACBBCC; read round
    // to the first A it holds AA, AB, BA, AC, CB, BB, BC, CC and CA once each. The 95 plain
    // characters give 95 * 95 = 9025 in the same way.
    for (char a = PlainGlyphs::first; a <= PlainGlyphs::last; ++a) {
        pairs += QLatin1Char(a);
        for (char b = static_cast<char>(a + 1); b <= PlainGlyphs::last; ++b) {
            pairs += QLatin1Char(a);
            pairs += QLatin1Char(b);
        }
    }
    // Closes the round: it puts the last character before the first one, the one pair the loops
    // leave out.
    pairs += QLatin1Char(PlainGlyphs::first);
    // A line never ends in a blank, which it might leave out.
    pairs += QLatin1Char('x');
    QTextLayout layout(pairs, font);
    QTextOption option;
    // Wrapping would break the long sequence into lines, and only one line is created, so the rest
    // would get no glyphs.
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // A second run would mean another face or a break in the text, and a differing glyph count
    // that characters and glyphs no longer match one to one, which the indexing below relies on.
    // The first glyph must stand at 0 because drawPlainGlyphs starts there.
    if (runs.size() != 1 || runs.front().glyphIndexes().size() != pairs.size() ||
        runs.front().positions().front().x() != 0)
        return nullptr;
    const QList<quint32> glyphs = runs.front().glyphIndexes();
    const QList<QPointF> positions = runs.front().positions();
    auto plain = std::make_shared<PlainGlyphs>();
    plain->rawFont = runs.front().rawFont();
    std::array<bool, 128> seen{};
    // An advance is the distance to the next glyph, so the loop stops before the closing x, which
    // serves only to end the blank ahead of it.
    for (qsizetype i = 0; i + 1 < pairs.size(); ++i) {
        auto c = static_cast<std::size_t>(pairs[i].unicode());
        qreal advance = positions[i + 1].x() - positions[i].x();
        // drawPlainGlyphs places its glyphs on one baseline, so a face that raises or lowers one
        // is left to shaping.
        if (positions[i].y() != positions.front().y())
            return nullptr;
        // The first occurrence sets the character's glyph and advance and each later one must
        // equal them exactly. If A advances 7 before B but 6 before V, the face is refused; a
        // difference from rounding alone refuses it too, which costs speed but not correct output.
        if (!seen[c]) {
            seen[c] = true;
            plain->glyphs[c] = glyphs[i];
            plain->advances[c] = advance;
        } else if (plain->glyphs[c] != glyphs[i] || plain->advances[c] != advance) {
            return nullptr;
        }
    }
    return plain;
}

// Once per face and size for the whole program.
std::shared_ptr<const PlainGlyphs> plainGlyphsOf(const QFont& font)
{
    // A refused face is stored as null, so the costly shaping of the pairs is not repeated for it.
    // Entries are never removed, and they are shared by all devices.
    static QHash<QString, std::shared_ptr<const PlainGlyphs>> known;
    const QString key = font.key();
    auto found = known.constFind(key);
    if (found == known.constEnd())
        found = known.insert(key, findPlainGlyphs(font));
    return *found;
}

}  // namespace

struct KitOutputDevice::Impl {
    // Not owned. It may be null, and then drawing calls do nothing while selections and
    // conversions still work.
    KitPaintTarget* target = nullptr;
    DeviceState state;
    std::vector<DeviceState> saved;
    KitDeviceMetrics metrics = kitStandardMetrics();
    // Kept apart from the state's clip, so that clearClip() and pop() cannot let drawing out of
    // the area being painted; apply intersects the two.
    std::optional<QRect> paintClip;

    // The line is made only on a device that records: painting would pay for it.
    template <class Line>
    void record(Line&& line) const
    {
        if (target)
            if (std::vector<std::string>* lines = target->records())
                lines->push_back(line());
    }

    QPoint pixel(Point16 p) const { return kitqt::toQPoint(state.mapMode.logicToPixel(p, metrics)); }

    // The pixel rectangle from the first to the last pixel of a logical one.
    QRect pixelRect(const Rect16& r) const { return normalised(pixel(r.topLeft()), pixel(r.bottomRight())); }

    int penWidth() const
    {
        // The width is mapped as a horizontal extent, so with unequal scales the x scale decides.
        // A mirrored mapping can give a negative extent, hence the absolute value.
        return std::abs(state.mapMode.logicToPixel(Size16(state.pen.width(), 0), metrics).getWidth());
    }

    // A Kit font made into Qt's, with what drawing and measuring need of it.
    struct RealisedFont {
        // The initialisers run in the order the members are declared, and the metrics are built
        // from qtFont, so qtFont must stay declared before them.
        RealisedFont(const KitFont& kit, int height, std::uint64_t number)
            : font(kit), pixelHeight(height), qtFont(kitqt::toQFont(kit, height)), metrics(qtFont),
              textPen(kitqt::toQColor(kit.colour())), fill(kitqt::toQColor(kit.fillColour())), number(number)
        {
            // Text on a grid of cells (the editor's) is drawn often; Qt draws
            // the lines of underlined and struck-out faces along the text.
            if (kit.hasFixedOption() && !kit.isUnderlined() && !kit.isStruckOut())
                plainGlyphs = plainGlyphsOf(qtFont);
        }
        KitFont font;
        int pixelHeight;
        QFont qtFont;
        QFontMetrics metrics;
        QPen textPen;
        QColor fill;
        // Names the font and its text pen on a painter.
        std::uint64_t number;
        // None where the face's text must be shaped.
        std::shared_ptr<const PlainGlyphs> plainGlyphs;
    };

    // Qt's tools for the Kit's, made again only when the Kit values (or their
    // pixel sizes) change: building them per drawing call was most of its cost.
    // Drawing alternates between a few fonts (names, labels), so several are kept.
    static constexpr std::size_t keptFonts = 4;
    // The most recently used font comes first. A reference from realisedFont() holds only until
    // its next call, which may reorder, drop or reallocate the entries.
    mutable std::vector<RealisedFont> fonts;
    // The pixel width is part of the key because a new map mode can change it while the pen stays
    // equal.
    std::optional<std::pair<KitPen, int>> qtPenOf;
    QPen qtPen;
    std::optional<KitBrush> qtBrushOf;
    QBrush qtBrush;
    // Every Qt pen, brush and font made above takes the next number, so that
    // what a painter holds is known without comparing Qt's values.
    mutable std::uint64_t lastMade = 0;
    // Pens, brushes and fonts draw from one counter, so a text pen can be noted in the painter's
    // pen slot under its font's number. If the font was made as 1 and the pen as 2, the slot holds
    // 1 after a text, and the next line sees 1 against 2 and sets its pen again. Numbers start at
    // 1, which leaves 0 for unknown.
    std::uint64_t qtPenNumber = 0;
    std::uint64_t qtBrushNumber = 0;

    // What the target's current painter holds of the device's state: 0 or
    // none where it is unknown (a new painter, a new page, or set by a drawing
    // call itself). Valid for one painter generation of the target.
    struct PainterState {
        std::uint64_t generation = 0;
        std::uint64_t pen = 0;
        std::uint64_t brush = 0;
        std::uint64_t font = 0;
        std::optional<bool> inverting;
        std::optional<std::optional<QRect>> clip;
    };
    PainterState onPainter;

    // The characters in the realised font, `width` pixels wide.
    void drawText(Point16 topLeft, const RealisedFont& font, std::string_view characters, int width);
    // The glyphs of plain characters at their advances, with the baseline at
    // the point; false when a character is not plain.
    bool drawPlainGlyphs(QPainter& painter, QPoint baseline, const PlainGlyphs& plain, std::string_view characters);
    // Kept between calls, so that drawing allocates nothing.
    std::vector<quint32> glyphIndexes;
    std::vector<QPointF> glyphPositions;

    const RealisedFont& realisedFont() const
    {
        std::int16_t height = state.font.size().getHeight();
        // Height 0 is passed on as 0 and stays distinct from a height the mapping shrinks to
        // nothing: that one is raised to 1 pixel, so that a very small text does not turn into one
        // of unspecified size.
        int pixels = height == 0 ? 0 : std::abs(state.mapMode.logicToPixel(Size16(0, height), metrics).getHeight());
        int pixelHeight = std::max(pixels, height == 0 ? 0 : 1);
        auto found = std::find_if(fonts.begin(), fonts.end(), [&](const RealisedFont& f) {
            return f.pixelHeight == pixelHeight && f.font == state.font;
        });
        if (found == fonts.end()) {
            // With four fonts kept, the one at the back is the longest unused and makes room for
            // the new one.
            if (fonts.size() == keptFonts)
                fonts.pop_back();
            fonts.emplace(fonts.begin(), state.font, pixelHeight, ++lastMade);
        } else if (found != fonts.begin()) {
            // Brings the found font to the front and moves those before it back by one: A B C D
            // with C found becomes C A B D.
            std::rotate(fonts.begin(), found, found + 1);
        }
        return fonts.front();
    }

    void makeQtPen(int pixelWidth)
    {
        if (!qtPenOf || qtPenOf->second != pixelWidth || !(qtPenOf->first == state.pen)) {
            qtPen = kitqt::toQPen(state.pen, pixelWidth);
            qtPenOf.emplace(state.pen, pixelWidth);
            qtPenNumber = ++lastMade;
        }
    }

    void makeQtBrush()
    {
        if (!qtBrushOf || !(*qtBrushOf == state.brush)) {
            qtBrush = kitqt::toQBrush(state.brush);
            qtBrushOf = state.brush;
            qtBrushNumber = ++lastMade;
        }
    }

    // Brings the painter to the device's state, setting only what differs
    // from what the device last left on it.
    void apply(QPainter& painter, int pixelWidth)
    {
        // A new generation means another painter or a reset one, on which none of the remembered
        // settings can be relied on. Paint calls this after beginPaint(), so that the generation
        // belongs to the painter in hand.
        if (onPainter.generation != target->painterGeneration()) {
            onPainter = PainterState();
            onPainter.generation = target->painterGeneration();
        }
        makeQtPen(pixelWidth);
        if (onPainter.pen != qtPenNumber) {
            painter.setPen(qtPen);
            onPainter.pen = qtPenNumber;
        }
        makeQtBrush();
        if (onPainter.brush != qtBrushNumber) {
            painter.setBrush(qtBrush);
            onPainter.brush = qtBrushNumber;
        }
        setInverting(painter, state.rasterOp == KitRasterOp::invert);
        // Both clips must hold: the caller's and, while a window paints, that of the area being
        // painted. If they do not overlap, the result is an empty rectangle and not the absence of
        // a clip.
        std::optional<QRect> clip = state.clip;
        if (paintClip)
            clip = clip ? clip->intersected(*paintClip) : *paintClip;
        if (onPainter.clip != clip) {
            if (clip)
                painter.setClipRect(*clip);
            else
                painter.setClipping(false);
            onPainter.clip = clip;
        }
    }

    void setInverting(QPainter& painter, bool inverting)
    {
        // An engine without raster operations keeps its mode, and nothing is noted. An inverting
        // raster operation then paints as overpaint does, and invertRect has to ask for the
        // feature itself.
        if (onPainter.inverting == inverting || !painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
            return;
        // This mode inverts what is already there whatever the source colour, so the pen, brush or
        // fill colour decides only which pixels are touched, not what they become.
        painter.setCompositionMode(inverting ? QPainter::RasterOp_NotDestination
                                             : QPainter::CompositionMode_SourceOver);
        onPainter.inverting = inverting;
    }

    // Runs one drawing call on the target; bounds are the pixels it may touch.
    template <class Draw>
    void paint(const QRect& bounds, Draw&& draw)
    {
        // Callers have already recorded the call, so a device that gives no painter still records
        // it. When beginPaint() gives none, endPaint() is not called.
        if (!target)
            return;
        QPainter* painter = target->beginPaint();
        if (!painter)
            return;
        int pixelWidth = penWidth();
        apply(*painter, pixelWidth);
        draw(*painter);
        // A wide pen reaches beyond the geometry on both sides, so the reported area grows by the
        // pen's width and one pixel more: a pen 3 pixels wide adds 4 on every side.
        int margin = pixelWidth + 1;
        target->endPaint(bounds.adjusted(-margin, -margin, margin, margin));
    }

    QPolygon polygon(const std::vector<Point16>& points) const
    {
        QPolygon result;
        for (const Point16& p : points)
            result << pixel(p);
        return result;
    }

    void drawBitmap(Point16 topLeft, std::optional<Size16> size, const KitBitmap& bitmap)
    {
        const QImage& image = kitqt::toQImage(bitmap);
        // Without a size the bitmap keeps its own pixels, and the map mode moves only its corner.
        QRect where(pixel(topLeft), image.size());
        // The last logical point is mapped rather than the size, as for a Rect16: from x 10 with
        // width 5 it is 14, which at 1:1 gives pixels 10 to 14. Qt then stretches the image to
        // that rectangle.
        if (size)
            where.setBottomRight(pixel(Point16(static_cast<std::int16_t>(topLeft.getX() + size->getWidth() - 1),
                                               static_cast<std::int16_t>(topLeft.getY() + size->getHeight() - 1))));
        paint(where, [&](QPainter& painter) { painter.drawImage(where, image); });
    }
};

KitOutputDevice::KitOutputDevice(KitPaintTarget* target) : device_(std::make_unique<Impl>())
{
    device_->target = target;
}

// Defined here because the unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
KitOutputDevice::~KitOutputDevice() = default;

void KitOutputDevice::setDeviceMetrics(const KitDeviceMetrics& metrics)
{
    device_->metrics = metrics;
}

// Starts from the screen's metrics and changes the resolution and the application-font cell. If
// the screen had a cell 8 wide at 96 dots per inch, 300 dots would give 8 * 300 / 96 = 25.
KitDeviceMetrics KitOutputDevice::metricsAt(std::int32_t dotsPerInchX, std::int32_t dotsPerInchY)
{
    const KitDeviceMetrics& screen = kitStandardMetrics();
    KitDeviceMetrics metrics = screen;
    metrics.dotsPerInchX = dotsPerInchX;
    metrics.dotsPerInchY = dotsPerInchY;
    metrics.appFontWidth = screen.appFontWidth * dotsPerInchX / screen.dotsPerInchX;
    metrics.appFontHeight = screen.appFontHeight * dotsPerInchY / screen.dotsPerInchY;
    return metrics;
}

// Pen, font, mapping, clip and the saved states carry over to the new target; what is forgotten is
// the record of its predecessor's painter. Without that, an equal generation number would make
// apply skip settings the new painter never received.
void KitOutputDevice::setPaintTarget(KitPaintTarget* target)
{
    device_->target = target;
    // Another target counts its painters on its own.
    device_->onPainter = Impl::PainterState();
}

// Already in pixels, so the map mode plays no part.
void KitOutputDevice::setPaintClip(const Rect16& pixels)
{
    device_->paintClip = kitqt::toQRect(pixels);
}

void KitOutputDevice::clearPaintClip()
{
    device_->paintClip.reset();
}

KitPen KitOutputDevice::setPen(const KitPen& pen)
{
    device_->record([&] {
        return "pen colour=" + text(pen.colour()) + " width=" + std::to_string(pen.width()) +
               " style=" + std::to_string(pen.style());
    });
    // The painter keeps its old pen until the next drawing call, when apply sees that the selected
    // one differs.
    return std::exchange(device_->state.pen, pen);
}

const KitPen& KitOutputDevice::pen() const
{
    return device_->state.pen;
}

KitBrush KitOutputDevice::setBrush(const KitBrush& brush)
{
    device_->record([&] {
        return "brush colour=" + text(brush.colour()) + " style=" + std::to_string(brush.style());
    });
    return std::exchange(device_->state.brush, brush);
}

const KitBrush& KitOutputDevice::brush() const
{
    return device_->state.brush;
}

KitFont KitOutputDevice::setFont(const KitFont& font)
{
    device_->record([&] { return "font " + text(font); });
    KitFont previous = std::exchange(device_->state.font, font);
    // Called after the new font is stored, so an override reads it through font(). It runs even
    // when the font is equal to the previous one.
    fontChanged();
    return previous;
}

const KitFont& KitOutputDevice::font() const
{
    return device_->state.font;
}

KitRasterOp KitOutputDevice::setRasterOp(KitRasterOp op)
{
    device_->record([&] { return "rasterop " + std::to_string(static_cast<int>(op)); });
    return std::exchange(device_->state.rasterOp, op);
}

KitRasterOp KitOutputDevice::rasterOp() const
{
    return device_->state.rasterOp;
}

KitMapMode KitOutputDevice::setMapMode(const KitMapMode& mode)
{
    device_->record([&] {
        return "mapmode unit=" + std::to_string(mode.unit()) + " origin=" + text(mode.origin()) +
               " scale=" + text(mode.scaleX()) + "," + text(mode.scaleY());
    });
    // The cached pen and fonts need no reset here: their keys hold pixel sizes, which the next
    // drawing call works out again under the new mapping.
    return std::exchange(device_->state.mapMode, mode);
}

const KitMapMode& KitOutputDevice::mapMode() const
{
    return device_->state.mapMode;
}

void KitOutputDevice::setClipRect(const Rect16& logical)
{
    device_->record([&] { return "clip " + text(logical); });
    // An empty rectangle is stored as an empty clip, and isClipped() still answers true; only
    // clearClip() and pop() can take a clip away. A new clip replaces the old one and is not
    // intersected with it.
    device_->state.clip = logical.isEmpty() ? QRect() : device_->pixelRect(logical);
}

void KitOutputDevice::clearClip()
{
    device_->record([&] { return "clip none"; });
    device_->state.clip.reset();
}

bool KitOutputDevice::isClipped() const
{
    return device_->state.clip.has_value();
}

void KitOutputDevice::push()
{
    device_->record([&] { return "push"; });
    device_->saved.push_back(device_->state);
}

void KitOutputDevice::pop()
{
    device_->record([&] { return "pop"; });
    if (device_->saved.empty())
        return;
    // The state is restored and the stack shortened before fontChanged(), so an override may
    // itself draw, push or pop. It is called whether or not the font differs.
    device_->state = device_->saved.back();
    device_->saved.pop_back();
    fontChanged();
}

void KitOutputDevice::drawLine(Point16 from, Point16 to)
{
    device_->record([&] { return "line " + text(from) + " " + text(to); });
    QPoint a = device_->pixel(from), b = device_->pixel(to);
    device_->paint(normalised(a, b), [&](QPainter& painter) { painter.drawLine(a, b); });
}

void KitOutputDevice::drawPoint(Point16 point)
{
    device_->record([&] { return "point " + text(point); });
    QPoint p = device_->pixel(point);
    device_->paint(QRect(p, p), [&](QPainter& painter) {
        // A pen made from a colour alone is solid and one pixel wide, whatever the width and style
        // of the selected pen.
        painter.setPen(kitqt::toQColor(device_->state.pen.colour()));
        // Marks the painter's pen as unknown. Otherwise the next call with the same device pen
        // would find its number still noted and draw with this thin one.
        device_->onPainter.pen = 0;
        painter.drawPoint(p);
    });
}

void KitOutputDevice::drawRect(const Rect16& rect, std::int16_t roundX, std::int16_t roundY)
{
    device_->record([&] {
        return "rect " + text(rect) + " round=" + std::to_string(roundX) + "," + std::to_string(roundY);
    });
    if (rect.isEmpty())
        return;
    QRect pixels = device_->pixelRect(rect);
    // Qt outlines one pixel beyond a rectangle's right and bottom.
    QRect outline = pixels.adjusted(0, 0, -1, -1);
    Size16 radius = device_->state.mapMode.logicToPixel(Size16(roundX, roundY), device_->metrics);
    device_->paint(pixels, [&](QPainter& painter) {
        // At 1:1 a rectangle from 10 to 14 is 5 pixels wide; an outline of width 4 makes Qt's
        // one-pixel pen end on 14. Without a pen Qt fills just the rectangle given, so the full
        // width is needed or the last column and row would stay empty.
        if (device_->state.pen.style() == KitPen::none)
            outline = pixels;
        if (roundX > 0 || roundY > 0)
            painter.drawRoundedRect(outline, std::abs(radius.getWidth()), std::abs(radius.getHeight()));
        else
            painter.drawRect(outline);
    });
}

void KitOutputDevice::drawEllipse(const Rect16& rect)
{
    device_->record([&] { return "ellipse " + text(rect); });
    if (rect.isEmpty())
        return;
    QRect pixels = device_->pixelRect(rect);
    // Reduced by one pixel for the same reason as the outline in drawRect.
    device_->paint(pixels, [&](QPainter& painter) { painter.drawEllipse(pixels.adjusted(0, 0, -1, -1)); });
}

void KitOutputDevice::drawPolygon(const std::vector<Point16>& points)
{
    device_->record([&] { return "polygon " + text(points); });
    QPolygon pixels = device_->polygon(points);
    device_->paint(pixels.boundingRect(), [&](QPainter& painter) { painter.drawPolygon(pixels); });
}

void KitOutputDevice::drawPolyline(const std::vector<Point16>& points)
{
    device_->record([&] { return "polyline " + text(points); });
    QPolygon pixels = device_->polygon(points);
    device_->paint(pixels.boundingRect(), [&](QPainter& painter) { painter.drawPolyline(pixels); });
}

void KitOutputDevice::drawText(Point16 topLeft, const KitString& text, std::uint16_t start, std::uint16_t count)
{
    KitString part = text.substring(start, count);
    // The parameter hides the text() functions that write records, hence the qualified name.
    device_->record([&] { return "text " + modelyard::text(topLeft) + " " + quoted(part.view()); });
    const Impl::RealisedFont& font = device_->realisedFont();
    device_->drawText(topLeft, font, part.view(), font.metrics.horizontalAdvance(kitqt::toQString(part)));
}

void KitOutputDevice::drawMeasuredText(Point16 topLeft, const KitString& text, Size16 measured)
{
    device_->record([&] { return "text " + modelyard::text(topLeft) + " " + quoted(text.view()); });
    // The measured size is logical and is mapped back to pixels here, so a font or map mode
    // changed since the measuring would make the filled background the wrong width.
    device_->drawText(topLeft, device_->realisedFont(), text.view(), logicToPixel(measured).getWidth());
}

bool KitOutputDevice::Impl::drawPlainGlyphs(QPainter& painter, QPoint baseline, const PlainGlyphs& plain,
                                            std::string_view characters)
{
    // Clearing keeps the capacity, which is what spares later calls the allocation.
    glyphIndexes.clear();
    glyphPositions.clear();
    qreal x = 0;
    for (char c : characters) {
        // Nothing has been drawn at this point, so the caller can still draw the whole text
        // shaped.
        if (!PlainGlyphs::isPlain(c))
            return false;
        auto index = static_cast<std::size_t>(c);
        glyphIndexes.push_back(plain.glyphs[index]);
        glyphPositions.emplace_back(x, 0);
        // The first glyph stands at 0 and each next one after the advances before it: three
        // characters advancing 7 stand at 0, 7 and 14.
        x += plain.advances[index];
    }
    if (glyphIndexes.empty())
        return true;
    QGlyphRun run;
    run.setRawFont(plain.rawFont);
    // The run refers to the two vectors without copying them, so they must be complete before this
    // line and unchanged until the run is drawn.
    run.setRawData(glyphIndexes.data(), glyphPositions.data(), static_cast<int>(glyphIndexes.size()));
    painter.drawGlyphRun(baseline, run);
    return true;
}

void KitOutputDevice::Impl::drawText(Point16 topLeft, const RealisedFont& font, std::string_view characters,
                                     int width)
{
    QRect box(QPoint(0, 0), QSize(std::abs(width), font.metrics.height()));
    QPoint origin = pixel(topLeft);
    // Orientation and transparency come from the device's state and the rest from the realised
    // font, so the font passed must be the one realised from the current state.
    int orientation = state.font.orientation();
    QRect bounds = orientation == 0 ? box.translated(origin)
                                    : QRect(origin, origin).adjusted(-box.width(), -box.width(), box.width(),
                                                                     box.width());
    paint(bounds, [&](QPainter& painter) {
        // apply leaves the font alone, since shapes do not need it; it is set here, at the first
        // text that needs another one.
        if (onPainter.font != font.number) {
            painter.setFont(font.qtFont);
            onPainter.font = font.number;
        }
        // apply has just put the device's own pen on the painter. Noting the font's number in its
        // place makes the next drawing call restore that pen.
        if (onPainter.pen != font.number) {
            painter.setPen(font.textPen);
            onPainter.pen = font.number;
        }
        // Level text needs no turn of the painter, and moves by whole pixels.
        if (orientation == 0) {
            if (!state.font.isTransparent())
                painter.fillRect(box.translated(origin), font.fill);
            // Qt places text by its baseline, callers by its top-left corner: with the top at 20
            // and an ascent of 12 the baseline is at 32.
            QPoint baseline = origin + QPoint(0, font.metrics.ascent());
            if (!font.plainGlyphs || !drawPlainGlyphs(painter, baseline, *font.plainGlyphs, characters))
                painter.drawText(baseline, kitqt::toQString(characters));
            return;
        }
        // The transform is not part of the remembered painter state, so it must be put back here
        // or later calls would be drawn turned and moved.
        const QTransform kept = painter.worldTransform();
        painter.translate(origin);
        // Orientation counts tenths of a degree anticlockwise, while Qt turns clockwise for
        // positive angles: 900 becomes -90 degrees. Moving the origin first makes the text turn
        // about its top-left point.
        painter.rotate(-orientation / 10.0);
        if (!state.font.isTransparent())
            painter.fillRect(box, font.fill);
        painter.drawText(QPoint(0, font.metrics.ascent()), kitqt::toQString(characters));
        painter.setWorldTransform(kept);
    });
}

void KitOutputDevice::invertRect(const Rect16& rect)
{
    device_->record([&] { return "invert " + text(rect); });
    if (rect.isEmpty())
        return;
    QRect pixels = device_->pixelRect(rect);
    device_->paint(pixels, [&](QPainter& painter) {
        // Without raster operations the fill would paint a white box, so nothing is drawn instead.
        if (painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
            // Changing the mode through setInverting keeps the remembered state true, so the next
            // drawing call returns to the selected raster operation by itself.
            device_->setInverting(painter, true);
            painter.fillRect(pixels, Qt::white);
        }
    });
}

void KitOutputDevice::drawBitmap(Point16 topLeft, const KitBitmap& bitmap)
{
    device_->record([&] { return "bitmap " + text(topLeft) + " " + text(bitmap.size()); });
    device_->drawBitmap(topLeft, std::nullopt, bitmap);
}

void KitOutputDevice::drawBitmap(Point16 topLeft, Size16 size, const KitBitmap& bitmap)
{
    device_->record([&] { return "bitmap " + text(topLeft) + " " + text(bitmap.size()) + " to " + text(size); });
    device_->drawBitmap(topLeft, size, bitmap);
}

Size16 KitOutputDevice::textSize(const KitString& text, std::uint16_t start, std::uint16_t count) const
{
    const QFontMetrics& metrics = device_->realisedFont().metrics;
    QString characters = kitqt::toQString(text.substring(start, count));
    // The width is cut off at 32767, the largest value a Size16 side holds; a longer text would
    // otherwise wrap round to a wrong or negative width.
    Size16 pixels(static_cast<std::int16_t>(std::min(metrics.horizontalAdvance(characters), 32767)),
                  static_cast<std::int16_t>(metrics.height()));
    return pixelToLogic(pixels);
}

KitFontMetrics KitOutputDevice::fontMetrics() const
{
    const QFontMetrics& metrics = device_->realisedFont().metrics;
    // Qt measures in pixels, and each figure is mapped back alone with the other side 0, so
    // heights follow the y scale and the average width the x scale.
    auto logical = [this](int width, int height) {
        return pixelToLogic(Size16(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)));
    };
    KitFontMetrics result;
    result.ascent = logical(0, metrics.ascent()).getHeight();
    result.descent = logical(0, metrics.descent()).getHeight();
    result.height = logical(0, metrics.height()).getHeight();
    result.leading = logical(0, metrics.leading()).getHeight();
    result.averageWidth = logical(metrics.averageCharWidth(), 0).getWidth();
    return result;
}

KitBitmap KitOutputDevice::copyToBitmap(const Rect16& rect) const
{
    // Reads the target's pixels directly, so neither the clip nor the paint clip limits what is
    // copied.
    const QImage* pixels = device_->target ? device_->target->pixels() : nullptr;
    if (!pixels || rect.isEmpty())
        return KitBitmap();
    return kitqt::toKitBitmap(pixels->copy(device_->pixelRect(rect)));
}

Size16 KitOutputDevice::outputSizePixel() const
{
    return device_->target ? kitqt::fromQSize(device_->target->pixelSize()) : Size16();
}

Size16 KitOutputDevice::outputSize() const
{
    return pixelToLogic(outputSizePixel());
}

const KitDeviceMetrics& KitOutputDevice::deviceMetrics() const
{
    return device_->metrics;
}

Point16 KitOutputDevice::logicToPixel(Point16 point) const
{
    // This and the conversions below use the current map mode and metrics, so their answers change
    // after setMapMode() or pop(); a pixel value kept by a caller does not follow.
    return device_->state.mapMode.logicToPixel(point, device_->metrics);
}

Point16 KitOutputDevice::pixelToLogic(Point16 point) const
{
    return device_->state.mapMode.pixelToLogic(point, device_->metrics);
}

Size16 KitOutputDevice::logicToPixel(Size16 size) const
{
    return device_->state.mapMode.logicToPixel(size, device_->metrics);
}

Size16 KitOutputDevice::pixelToLogic(Size16 size) const
{
    return device_->state.mapMode.pixelToLogic(size, device_->metrics);
}

Rect16 KitOutputDevice::logicToPixel(const Rect16& rect) const
{
    return device_->state.mapMode.logicToPixel(rect, device_->metrics);
}

Rect16 KitOutputDevice::pixelToLogic(const Rect16& rect) const
{
    return device_->state.mapMode.pixelToLogic(rect, device_->metrics);
}

}  // namespace modelyard
