/*
 * Checks that a date packs into one decimal number, year first, so that comparing the numbers
 * compares the dates.
 */
#include "kit/PackedDate.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

TEST(PackedDate, PacksAndCutsEachPart)
{
    EXPECT_EQ(PackedDate(19, 11, 1996).value(), 19961119);
    // Each part keeps its low digits: year 12345 gives 2345, and in the next check day 105 gives
    // 05.
    EXPECT_EQ(PackedDate(31, 12, 12345).value(), 23451231);
    EXPECT_EQ(PackedDate(105, 112, 2000).value(), 20001205);
    PackedDate date(7, 3, 2024);
    EXPECT_EQ(date.day(), 7);
    EXPECT_EQ(date.month(), 3);
    EXPECT_EQ(date.year(), 2024);
}

TEST(PackedDate, ComparesInDateOrder)
{
    EXPECT_LT(PackedDate(31, 12, 1999), PackedDate(1, 1, 2000));
    EXPECT_LT(PackedDate(30, 1, 2000), PackedDate(1, 2, 2000));
    EXPECT_EQ(PackedDate(1, 2, 2000), PackedDate(20000201));
}

}  // namespace
}  // namespace modelyard
