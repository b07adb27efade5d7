/*
 * Checks fractions of integers whose value counts as zero unless the denominator is positive, and
 * their scaling, product and ordering.
 */
#include "kit/KitRatio.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

TEST(KitRatio, ValueIsZeroWithoutAPositiveDenominator)
{
    EXPECT_EQ(KitRatio(7, 2).value(), 3);
    EXPECT_EQ(KitRatio(-7, 2).value(), -3);
    EXPECT_EQ(KitRatio(7, 0).value(), 0);
    EXPECT_EQ(KitRatio(7, -1).value(), 0);
    // Scaling multiplies before it divides: 3 * 100 / 4 is 75, while 3 / 4 truncated first would
    // give 0.
    EXPECT_EQ(KitRatio(3, 4).scale(100), 75);
    EXPECT_EQ(KitRatio(3, 0).scale(100), 0);
}

TEST(KitRatio, MultipliesAndComparesByValue)
{
    EXPECT_EQ(KitRatio(1, 2) * KitRatio(2, 3), KitRatio(1, 3));
    EXPECT_EQ(KitRatio(1, 2), KitRatio(2, 4));
    EXPECT_LT(KitRatio(1, 3), KitRatio(1, 2));
    EXPECT_EQ(KitRatio(5, 0), KitRatio(0, 1));
    EXPECT_LT(KitRatio(-1, 2), KitRatio(5, 0));
}

}  // namespace
}  // namespace modelyard
