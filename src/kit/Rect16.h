#pragma once
// The window library's 16-bit geometry values: Point16, Size16 and Rect16.

#include <cstdint>

namespace modelyard {

// A 16-bit point; default (0, 0).
class Point16 {
public:
    constexpr Point16() = default;
    constexpr Point16(std::int16_t x, std::int16_t y) : x_(x), y_(y) {}

    void setZero() { x_ = y_ = 0; }
    Point16& set(std::int16_t x, std::int16_t y)
    {
        x_ = x;
        y_ = y;
        return *this;
    }
    Point16& store(std::int16_t x, std::int16_t y) { return set(x, y); }
    void setSquare(std::int16_t value) { x_ = y_ = value; }
    void copyFrom(const Point16& other) { *this = other; }

    constexpr std::int16_t getX() const { return x_; }
    constexpr std::int16_t getY() const { return y_; }
    std::int16_t& xRef() { return x_; }
    std::int16_t& yRef() { return y_; }

    friend constexpr bool operator==(const Point16&, const Point16&) = default;

private:
    std::int16_t x_ = 0;
    std::int16_t y_ = 0;
};

// A 16-bit width and height; default (0, 0).
class Size16 {
public:
    constexpr Size16() = default;
    constexpr Size16(std::int16_t width, std::int16_t height) : width_(width), height_(height) {}

    Size16& set(std::int16_t width, std::int16_t height)
    {
        width_ = width;
        height_ = height;
        return *this;
    }

    constexpr std::int16_t getWidth() const { return width_; }
    constexpr std::int16_t getHeight() const { return height_; }
    std::int16_t& widthRef() { return width_; }
    std::int16_t& heightRef() { return height_; }

    friend constexpr bool operator==(const Size16&, const Size16&) = default;

private:
    std::int16_t width_ = 0;
    std::int16_t height_ = 0;
};

// A 16-bit rectangle with inclusive right and bottom. The value emptySide in
// right (or bottom) means the rectangle has no width (or no height); the default
// rectangle is (0, 0) with both sides empty.
class Rect16 {
public:
    static constexpr std::int16_t emptySide = -32767;

    constexpr Rect16() = default;
    constexpr Rect16(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom)
        : left_(left), top_(top), right_(right), bottom_(bottom)
    {
    }

    static Rect16 fromCorners(const Point16& topLeft, const Point16& bottomRight);
    // A zero width or height gives an empty side.
    static Rect16 fromPosSize(const Point16& position, const Size16& size);

    Rect16& set(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
    void copyFrom(const Rect16& other) { *this = other; }
    void assign(const Rect16& other) { *this = other; }

    std::int16_t& left() { return left_; }
    std::int16_t& top() { return top_; }
    std::int16_t& right() { return right_; }
    std::int16_t& bottom() { return bottom_; }
    constexpr std::int16_t getLeft() const { return left_; }
    constexpr std::int16_t getTop() const { return top_; }
    constexpr std::int16_t getRight() const { return right_; }
    constexpr std::int16_t getBottom() const { return bottom_; }

    // Corners; an empty right or bottom side is replaced by left or top.
    Point16 topLeft() const { return Point16(left_, top_); }
    Point16 topRight() const { return Point16(effectiveRight(), top_); }
    Point16 bottomLeft() const { return Point16(left_, effectiveBottom()); }
    Point16 bottomRight() const { return Point16(effectiveRight(), effectiveBottom()); }

    // 0 for an empty side; otherwise right - left + 1, or right - left - 1 when
    // right lies left of left (a mirrored rectangle keeps its sign).
    std::int16_t getWidth() const;
    std::int16_t getHeight() const;
    Size16 getSize() const { return Size16(getWidth(), getHeight()); }
    bool isEmpty() const { return right_ == emptySide || bottom_ == emptySide; }

    // False for an empty rectangle.
    bool contains(const Point16& point) const;
    bool intersects(const Rect16& other) const;
    // The common part; an empty rectangle when they do not meet.
    Rect16 intersection(const Rect16& other) const;
    // The smallest rectangle covering both; an empty one does not count.
    Rect16 united(const Rect16& other) const;
    // Moves the top-left corner and keeps the size.
    void moveTo(const Point16& position);
    void moveBy(std::int16_t dx, std::int16_t dy);
    // Keeps the top-left corner.
    void resize(const Size16& size);

    friend constexpr bool operator==(const Rect16&, const Rect16&) = default;

private:
    std::int16_t effectiveRight() const { return right_ == emptySide ? left_ : right_; }
    std::int16_t effectiveBottom() const { return bottom_ == emptySide ? top_ : bottom_; }

    std::int16_t left_ = 0;
    std::int16_t top_ = 0;
    std::int16_t right_ = emptySide;
    std::int16_t bottom_ = emptySide;
};

}  // namespace modelyard
