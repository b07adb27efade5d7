/*
 * Computes with 16-bit rectangles whose right and bottom are inclusive and may hold a marker for
 * an empty side. For a positive size, sideFrom gives the end coordinate and extentOf turns it back
 * into the size, so the two must be changed together. The tests and set operations order each axis
 * through spanOf first, so a mirrored rectangle covers the same points as an upright one with the
 * same corners.
 */
#include "kit/Rect16.h"

#include <algorithm>

namespace modelyard {
namespace {

std::int16_t sideFrom(std::int16_t start, std::int16_t extent)
{
    // An inclusive end cannot express zero: with start 10 it would be 9, which extentOf reads as a
    // mirrored side of -2.
    if (extent == 0)
        return Rect16::emptySide;
    // Start 10 and extent 5 give 14, the last covered coordinate.
    return static_cast<std::int16_t>(start + extent - 1);
}

std::int16_t extentOf(std::int16_t start, std::int16_t end)
{
    if (end == Rect16::emptySide)
        return 0;
    // From 10 to 14 the difference 4 becomes 5, from 14 to 10 it is -4 and becomes -5, and equal
    // ends give 1.
    auto d = static_cast<std::int16_t>(end - start);
    return static_cast<std::int16_t>(d >= 0 ? d + 1 : d - 1);
}

// The covered span of one axis in ascending order, for mirrored rectangles too.
struct Span {
    int low;
    int high;
};

Span spanOf(std::int16_t start, std::int16_t end)
{
    return {std::min<int>(start, end), std::max<int>(start, end)};
}

std::int16_t shifted(std::int16_t side, std::int16_t delta)
{
    // The marker must stay unmoved, or the empty side would turn into an ordinary coordinate.
    return side == Rect16::emptySide ? side : static_cast<std::int16_t>(side + delta);
}

}  // namespace

Rect16 Rect16::fromCorners(const Point16& topLeft, const Point16& bottomRight)
{
    return Rect16(topLeft.getX(), topLeft.getY(), bottomRight.getX(), bottomRight.getY());
}

Rect16 Rect16::fromPosSize(const Point16& position, const Size16& size)
{
    return Rect16(position.getX(), position.getY(), sideFrom(position.getX(), size.getWidth()),
                  sideFrom(position.getY(), size.getHeight()));
}

Rect16& Rect16::set(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom)
{
    *this = Rect16(left, top, right, bottom);
    return *this;
}

std::int16_t Rect16::getWidth() const
{
    return extentOf(left_, right_);
}

std::int16_t Rect16::getHeight() const
{
    return extentOf(top_, bottom_);
}

bool Rect16::contains(const Point16& point) const
{
    // Without this test the marker would be taken for the coordinate -32767 and span a large area.
    if (isEmpty())
        return false;
    Span x = spanOf(left_, right_);
    Span y = spanOf(top_, bottom_);
    return point.getX() >= x.low && point.getX() <= x.high && point.getY() >= y.low &&
           point.getY() <= y.high;
}

bool Rect16::intersects(const Rect16& other) const
{
    return !intersection(other).isEmpty();
}

Rect16 Rect16::intersection(const Rect16& other) const
{
    if (isEmpty() || other.isEmpty())
        return Rect16();
    Span ax = spanOf(left_, right_), ay = spanOf(top_, bottom_);
    Span bx = spanOf(other.left_, other.right_), by = spanOf(other.top_, other.bottom_);
    // Spans 0 to 9 and 5 to 14 share 5 to 9. Equal ends still share one column, so only a strictly
    // greater left or top means no overlap.
    int left = std::max(ax.low, bx.low), right = std::min(ax.high, bx.high);
    int top = std::max(ay.low, by.low), bottom = std::min(ay.high, by.high);
    if (left > right || top > bottom)
        return Rect16();
    return Rect16(static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                  static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom));
}

Rect16 Rect16::united(const Rect16& other) const
{
    // An empty rectangle still has a position, which would otherwise stretch the result towards
    // it.
    if (other.isEmpty())
        return *this;
    if (isEmpty())
        return other;
    Span ax = spanOf(left_, right_), ay = spanOf(top_, bottom_);
    Span bx = spanOf(other.left_, other.right_), by = spanOf(other.top_, other.bottom_);
    return Rect16(static_cast<std::int16_t>(std::min(ax.low, bx.low)),
                  static_cast<std::int16_t>(std::min(ay.low, by.low)),
                  static_cast<std::int16_t>(std::max(ax.high, bx.high)),
                  static_cast<std::int16_t>(std::max(ay.high, by.high)));
}

void Rect16::moveTo(const Point16& position)
{
    moveBy(static_cast<std::int16_t>(position.getX() - left_),
           static_cast<std::int16_t>(position.getY() - top_));
}

void Rect16::moveBy(std::int16_t dx, std::int16_t dy)
{
    left_ = static_cast<std::int16_t>(left_ + dx);
    top_ = static_cast<std::int16_t>(top_ + dy);
    right_ = shifted(right_, dx);
    bottom_ = shifted(bottom_, dy);
}

void Rect16::resize(const Size16& size)
{
    *this = fromPosSize(topLeft(), size);
}

}  // namespace modelyard
