#pragma once
// Kit-private: what an output device draws on. Only the Kit's own .cpp files
// include this header, and they include Qt before using it.

#include <cstdint>
#include <string>
#include <vector>

class QImage;
class QPainter;
class QRect;
class QSize;

namespace modelyard {

// A device asks for the target's painter at each drawing call and hands back
// the pixel rectangle it touched. A target may keep one painter open over many
// calls (a whole window paint, an image's drawing, a file): the device then
// sets only what changed since its last call on that painter.
class KitPaintTarget {
public:
    virtual ~KitPaintTarget() = default;
    // None when there is nothing to draw on.
    virtual QPainter* beginPaint() = 0;
    virtual void endPaint(const QRect& touched) = 0;
    // Counts the painters begun (and the pages of a printer), so that the
    // device knows when a painter holds none of the state it set.
    std::uint64_t painterGeneration() const { return painterGeneration_; }
    virtual QSize pixelSize() const = 0;
    // The pixels, for copies into bitmaps; none for files and records.
    virtual const QImage* pixels() const { return nullptr; }
    // The list that keeps one line per call, on the recording device only.
    virtual std::vector<std::string>* records() { return nullptr; }

protected:
    // After a new painter began, or a page began on the same painter.
    void painterBegun() { ++painterGeneration_; }

private:
    std::uint64_t painterGeneration_ = 0;
};

}  // namespace modelyard
