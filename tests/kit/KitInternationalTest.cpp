/*
 * Formats dates and times by language id and compares the exact text. German pads with zeros and
 * uses the 24-hour clock; English uses month first and AM or PM.
 */
#include "kit/KitInternational.h"

#include "support/KitPrinters.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

TEST(KitInternational, DatesAndTimesForBothLanguages)
{
    KitInternational german(KitInternational::german), english(KitInternational::english);
    // Day, month, year: the fifth of January, so swapped parts would show.
    PackedDate date(5, 1, 1997);
    EXPECT_EQ(german.formatDate(date), KitString("05.01.1997"));
    EXPECT_EQ(english.formatDate(date), KitString("1/5/1997"));
    EXPECT_EQ(german.formatTime(15, 4, 5), KitString("15:04:05"));
    EXPECT_EQ(german.formatTime(9, 30, 0, false), KitString("09:30"));
    EXPECT_EQ(english.formatTime(15, 4, 5), KitString("3:04:05 PM"));
    // Hour 0 is written as 12 AM and hour 12 as 12 PM, never as 0.
    EXPECT_EQ(english.formatTime(0, 0, 0, false), KitString("12:00 AM"));
    EXPECT_EQ(english.formatTime(12, 1, 0, false), KitString("12:01 PM"));
}

TEST(KitInternational, OtherLanguageIdsFormatAsEnglish)
{
    // The unknown id is replaced on construction, so languageId already reports English.
    EXPECT_EQ(KitInternational(1036).languageId(), KitInternational::english);
    EXPECT_EQ(KitInternational(1036).formatDate(PackedDate(19, 11, 1996)), KitString("11/19/1996"));
}

}  // namespace
}  // namespace modelyard
