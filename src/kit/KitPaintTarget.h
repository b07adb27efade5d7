#pragma once
// Kit-private: what an output device draws on. Only the Kit's own .cpp files
// include this header, and they include Qt before using it.

#include <string>
#include <vector>

class QImage;
class QPainter;
class QRect;
class QSize;

namespace modelyard {

// A device begins a painter for each drawing call (or borrows the one a file
// keeps open) and ends it with the pixel rectangle it touched.
class KitPaintTarget {
public:
    virtual ~KitPaintTarget() = default;
    // None when there is nothing to draw on.
    virtual QPainter* beginPaint() = 0;
    virtual void endPaint(const QRect& touched) = 0;
    virtual QSize pixelSize() const = 0;
    // The pixels, for copies into bitmaps; none for files and records.
    virtual const QImage* pixels() const { return nullptr; }
    // The list that keeps one line per call, on the recording device only.
    virtual std::vector<std::string>* records() { return nullptr; }
};

}  // namespace modelyard
