/*
 * Exercises an ordered array of pointers, used both as a stack and by position, and its sibling
 * for plain values, including the answers for empty, full and out-of-range access.
 */
#include "kit/KitPtrArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace modelyard {
namespace {

TEST(KitPtrArray, WorksAsAStack)
{
    int a = 1, b = 2;
    KitPtrArray<int> stack;
    EXPECT_EQ(stack.last(), nullptr);
    stack.append(&a);
    stack.append(&b);
    // last() also takes the entry off: the first call returns b, the second a, and the array is
    // then empty.
    EXPECT_EQ(stack.last(), &b);
    EXPECT_EQ(stack.last(), &a);
    EXPECT_TRUE(stack.isEmpty());
}

TEST(KitPtrArray, RefusesTheEntryAfter16368)
{
    std::vector<int> values(KitPtrArray<int>::maxCount + 1);
    KitPtrArray<int> array;
    for (int i = 0; i < KitPtrArray<int>::maxCount; ++i)
        ASSERT_TRUE(array.append(&values[i]));
    EXPECT_TRUE(array.isFull());
    EXPECT_FALSE(array.append(&values.back()));
    EXPECT_FALSE(array.insert(&values.back(), 0));
    EXPECT_EQ(array.count(), 16368);
    EXPECT_EQ(array.at(0), &values[0]);
    EXPECT_EQ(array.last(), &values[16367]);
    // last() has just removed an entry, so there is room for one more.
    EXPECT_TRUE(array.append(&values.back()));
}

TEST(KitPtrArray, InsertsAndRemovesAtPositions)
{
    int a = 1, b = 2, c = 3;
    KitPtrArray<int> array;
    array.append(&a);
    array.append(&c);
    array.insert(&b, 1);
    EXPECT_EQ(array.positionOf(&b), 1);
    EXPECT_EQ(array.removeAt(0), &a);
    EXPECT_EQ(array.at(0), &b);
    EXPECT_EQ(array.at(5), nullptr);
    EXPECT_EQ(array.removeAt(array.count()), nullptr);
    EXPECT_EQ(array.positionOf(&a), KitPtrArray<int>::atEnd);
}

TEST(KitArray, HoldsValuesAtPositions)
{
    KitArray<int> widths;
    widths.insert(10);
    widths.insert(30);
    // The insertions build 10, then 10 30, then 10 20 30, then 5 10 20 30; position 4 lies past
    // the end and reads as 0.
    widths.insert(20, 1);
    widths.insert(5, 0);
    EXPECT_EQ(widths.count(), 4);
    EXPECT_EQ(widths.at(1), 10);
    EXPECT_EQ(widths.at(2), 20);
    widths.set(3, 31);
    EXPECT_EQ(widths.at(3), 31);
    EXPECT_EQ(widths.at(4), 0);
}

}  // namespace
}  // namespace modelyard
