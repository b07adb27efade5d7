#pragma once
// KitOutputDevice: the one drawing surface of the library (windows, images,
// picture files and the recording device for tests), with its pen, brush,
// font, raster operation, mapping and clipping.

#include "kit/KitBitmap.h"
#include "kit/KitFont.h"
#include "kit/KitMapMode.h"
#include "kit/KitPen.h"
#include "kit/KitString.h"
#include "kit/Rect16.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace modelyard {

class KitPaintTarget;

// Metrics of the device's current font, in logical units.
struct KitFontMetrics {
    std::int16_t ascent = 0;
    std::int16_t descent = 0;
    // ascent + descent.
    std::int16_t height = 0;
    // Extra space the face asks for between lines.
    std::int16_t leading = 0;
    std::int16_t averageWidth = 0;
};

// Coordinates of every drawing call are logical and go through the current
// map mode; a new device maps pixels 1:1 (unit 10). Rectangles include their
// right and bottom side, as Rect16 does. The selection calls return the
// previous value so that callers can restore it; push() and pop() save and
// restore the whole state (pen, brush, font, raster operation, map mode, clip).
class KitOutputDevice {
public:
    KitOutputDevice(const KitOutputDevice&) = delete;
    KitOutputDevice& operator=(const KitOutputDevice&) = delete;
    virtual ~KitOutputDevice();

    KitPen setPen(const KitPen& pen);
    const KitPen& pen() const;
    KitBrush setBrush(const KitBrush& brush);
    const KitBrush& brush() const;
    KitFont setFont(const KitFont& font);
    const KitFont& font() const;
    KitRasterOp setRasterOp(KitRasterOp op);
    KitRasterOp rasterOp() const;
    KitMapMode setMapMode(const KitMapMode& mode);
    const KitMapMode& mapMode() const;
    // The clip rectangle is kept in pixels, so a later map mode does not move it.
    void setClipRect(const Rect16& logical);
    void clearClip();
    bool isClipped() const;
    // Unbalanced pops do nothing.
    void push();
    void pop();

    void drawLine(Point16 from, Point16 to);
    // One pixel in the pen's colour.
    void drawPoint(Point16 point);
    // Outlined with the pen and filled with the brush; rounded when either
    // radius is above 0.
    void drawRect(const Rect16& rect, std::int16_t roundX = 0, std::int16_t roundY = 0);
    void drawEllipse(const Rect16& rect);
    // Closed and filled.
    void drawPolygon(const std::vector<Point16>& points);
    // Open, not filled.
    void drawPolyline(const std::vector<Point16>& points);
    // The part [start, start + count) of the text with its top-left corner at
    // the point, in the font's colour, over its fill unless it is transparent.
    void drawText(Point16 topLeft, const KitString& text, std::uint16_t start = 0,
                  std::uint16_t count = KitString::npos);
    // As drawText for the whole text, given the size textSize measured for it in the
    // current font and mapping, which it then need not measure again.
    void drawMeasuredText(Point16 topLeft, const KitString& text, Size16 measured);
    // Whatever the raster operation: the pixels of the rectangle are inverted.
    void invertRect(const Rect16& rect);
    // At its own pixel size, or stretched to a logical size.
    void drawBitmap(Point16 topLeft, const KitBitmap& bitmap);
    void drawBitmap(Point16 topLeft, Size16 size, const KitBitmap& bitmap);

    // The size of the part of the text in the current font; the height is the
    // font's line height.
    Size16 textSize(const KitString& text, std::uint16_t start = 0, std::uint16_t count = KitString::npos) const;
    KitFontMetrics fontMetrics() const;
    // The pixels of a logical rectangle; a null bitmap on a device without
    // pixels (a picture file or the recording device).
    KitBitmap copyToBitmap(const Rect16& rect) const;

    Size16 outputSizePixel() const;
    Size16 outputSize() const;
    const KitDeviceMetrics& deviceMetrics() const;
    Point16 logicToPixel(Point16 point) const;
    Point16 pixelToLogic(Point16 point) const;
    Size16 logicToPixel(Size16 size) const;
    Size16 pixelToLogic(Size16 size) const;
    Rect16 logicToPixel(const Rect16& rect) const;
    Rect16 pixelToLogic(const Rect16& rect) const;

    struct Impl;

protected:
    explicit KitOutputDevice(KitPaintTarget* target = nullptr);
    void setPaintTarget(KitPaintTarget* target);
    // A device of another resolution (a printer) maps its units with these.
    void setDeviceMetrics(const KitDeviceMetrics& metrics);
    // The metrics of the screen at a resolution: the application-font cell
    // scaled from the screen's.
    static KitDeviceMetrics metricsAt(std::int32_t dotsPerInchX, std::int32_t dotsPerInchY);
    // While a window paints, drawing stays inside the area being painted.
    void setPaintClip(const Rect16& pixels);
    void clearPaintClip();
    // After setFont; a control shows its text in the new font.
    virtual void fontChanged() {}

private:
    std::unique_ptr<Impl> device_;
};

}  // namespace modelyard
