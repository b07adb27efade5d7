/*
 * Checks the 16-bit points, sizes and rectangles, whose right and bottom edges belong to the
 * rectangle, so that a width is right - left + 1. The value emptySide in place of the right or
 * bottom edge marks a side without extent. The tests compare whole rectangles where they can, so
 * that a change to an edge that should have stayed shows as well.
 */
#include "kit/Rect16.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

TEST(Point16, PairOperations)
{
    Point16 p;
    EXPECT_EQ(p, Point16(0, 0));
    EXPECT_EQ(p.set(3, -4), Point16(3, -4));
    p.setSquare(7);
    EXPECT_EQ(p, Point16(7, 7));
    p.xRef() = 1;
    EXPECT_EQ(p.getX(), 1);
    p.setZero();
    EXPECT_EQ(p, Point16());
    Size16 s;
    s.heightRef() = 9;
    EXPECT_EQ(s.set(2, s.getHeight()), Size16(2, 9));
}

TEST(Rect16, DefaultHasEmptySides)
{
    Rect16 r;
    EXPECT_EQ(r, Rect16(0, 0, Rect16::emptySide, Rect16::emptySide));
    EXPECT_TRUE(r.isEmpty());
    EXPECT_EQ(r.getSize(), Size16(0, 0));
}

TEST(Rect16, FromPosSizeWithZeroHeightHasAnEmptyBottom)
{
    // Width 5 from 10 ends at 10 + 5 - 1 = 14, while height 0 has no last row and stores
    // emptySide.
    Rect16 r = Rect16::fromPosSize(Point16(10, 20), Size16(5, 0));
    EXPECT_EQ(r, Rect16(10, 20, 14, Rect16::emptySide));
    EXPECT_TRUE(r.isEmpty());
    EXPECT_EQ(r.getHeight(), 0);
    EXPECT_EQ(r.getWidth(), 5);
}

TEST(Rect16, WidthCountsBothEdgesAndKeepsTheSignOfMirroredRectangles)
{
    struct Case {
        std::int16_t left, right, width;
    };
    for (Case c : {Case{10, 10, 1}, Case{10, 8, -3}, Case{10, 19, 10}, Case{0, Rect16::emptySide, 0},
                   Case{-32768, 32767, -2} /* the difference wraps in 16 bits */}) {
        // Mirrored, 10 to 8 is -2 and steps one further from zero, to -3. At the extremes the
        // difference 65535 wraps to -1, which gives -2.
        Rect16 r(c.left, 0, c.right, 0);
        EXPECT_EQ(r.getWidth(), c.width) << c.left << ".." << c.right;
        EXPECT_EQ(Rect16(0, c.left, 0, c.right).getHeight(), c.width);
    }
}

TEST(Rect16, CornersReplaceEmptySidesByLeftOrTop)
{
    Rect16 r(4, 5, Rect16::emptySide, 9);
    EXPECT_EQ(r.topLeft(), Point16(4, 5));
    EXPECT_EQ(r.topRight(), Point16(4, 5));
    EXPECT_EQ(r.bottomLeft(), Point16(4, 9));
    EXPECT_EQ(r.bottomRight(), Point16(4, 9));
    EXPECT_EQ(Rect16::fromCorners(Point16(1, 2), Point16(3, 4)), Rect16(1, 2, 3, 4));
}

TEST(Rect16, ContainsIsInclusiveAndFalseForEmptyRectangles)
{
    Rect16 r(0, 0, 9, 9);
    EXPECT_TRUE(r.contains(Point16(0, 0)));
    EXPECT_TRUE(r.contains(Point16(9, 9)));
    EXPECT_FALSE(r.contains(Point16(10, 5)));
    EXPECT_FALSE(Rect16(0, 0, 9, Rect16::emptySide).contains(Point16(0, 0)));
    // With the edges swapped, the range still runs between them, so 5 lies between 9 and 0.
    EXPECT_TRUE(Rect16(9, 9, 0, 0).contains(Point16(5, 5)));
}

TEST(Rect16, IntersectionAndUnion)
{
    Rect16 a(0, 0, 9, 9), b(5, 5, 14, 14), apart(20, 20, 29, 29);
    EXPECT_EQ(a.intersection(b), Rect16(5, 5, 9, 9));
    EXPECT_TRUE(a.intersects(b));
    EXPECT_TRUE(a.intersection(apart).isEmpty());
    EXPECT_FALSE(a.intersects(apart));
    // Touching on one edge shares that edge's pixels.
    EXPECT_EQ(a.intersection(Rect16(9, 0, 12, 9)), Rect16(9, 0, 9, 9));
    EXPECT_EQ(a.united(b), Rect16(0, 0, 14, 14));
    // Joining with an empty rectangle gives the other one; for b, the corner at 0, 0 would
    // otherwise stretch the result.
    EXPECT_EQ(a.united(Rect16()), a);
    EXPECT_EQ(Rect16().united(b), b);
}

TEST(Rect16, MoveKeepsTheSizeAndResizeKeepsTheCorner)
{
    Rect16 r(10, 10, 19, 14);
    r.moveTo(Point16(0, 100));
    EXPECT_EQ(r, Rect16(0, 100, 9, 104));
    r.resize(Size16(3, 0));
    EXPECT_EQ(r, Rect16(0, 100, 2, Rect16::emptySide));
    // An emptySide edge stays as it is, since a shift by 5 would turn it into a real coordinate.
    r.moveBy(5, 5);
    EXPECT_EQ(r, Rect16(5, 105, 7, Rect16::emptySide));
    Rect16 mirrored(10, 0, 8, 0);
    mirrored.moveTo(Point16(20, 0));
    EXPECT_EQ(mirrored.getWidth(), -3);
}

}  // namespace
}  // namespace modelyard
