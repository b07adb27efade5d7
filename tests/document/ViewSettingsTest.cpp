/*
 * Checks the filter switch of ViewSettings and the flag bits that decide which members show. The
 * value given at construction takes effect when setFilter is called; until then nothing is
 * filtered.
 */
#include "model/ViewSettings.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

TEST(ViewSettings, TheFilterSwitchFollowsTheValueAndTheOverride)
{
    struct Case {
        std::uint8_t value;
        bool override;
        bool filterBit;
        bool unfiltered;
    } cases[] = {
        {1, false, true, false},
        {1, true, false, true},
        {0, false, false, true},
        {0, true, false, true},
    };
    for (const Case& c : cases) {
        ViewSettings settings(c.value);
        EXPECT_EQ(settings.flags(), 32735);
        EXPECT_TRUE(settings.isUnfiltered());
        // The filter goes on only for value 1 without the override. Its bit lies outside 32735, so
        // the other flags stay as they were.
        settings.setFilter(c.override);
        EXPECT_EQ((settings.flags() & ViewSettings::filterBit) != 0, c.filterBit);
        EXPECT_EQ(settings.isUnfiltered(), c.unfiltered);
        EXPECT_EQ(settings.flags() & ~ViewSettings::filterBit, 32735);
    }
}

TEST(ViewSettings, AFilteredMemberShowsWhenTheBitsOfItsVisibilityAndKindAreSet)
{
    // Two bits must be set for a member to show: one for its visibility, where 0 to 3 use 16, 4, 8
    // and 512, and one for its code, such as 1 for code 5.
    struct Case {
        std::int32_t clearedBit;
        std::int32_t visibility;
        std::int32_t code;
        bool shown;
    } cases[] = {
        {0, 0, 5, true},
        {16, 0, 5, false},
        {4, 1, 7, false},
        {8, 2, 7, false},
        {512, 3, 7, false},
        {512, 2, 7, true},
        {1, 0, 5, false},
        {1, 0, 4, true},
        {2, 0, 4, false},
        {64, 0, 17, false},
        {64, 0, 18, false},
        {64, 0, 25, false},
        {256, 0, 19, false},
        {256, 0, 24, false},
        {128, 0, 21, false},
        {128, 0, 22, true},
        // Codes past the known ones have no bit of their own.
        {2, 0, 26, true},
    };
    for (const Case& c : cases) {
        ViewSettings settings(1);
        settings.setFlags(ViewSettings::defaultFlags & ~c.clearedBit);
        // Called after setFlags, which replaces the whole word and with it the switch's bit.
        settings.setFilter(false);
        EXPECT_EQ(settings.showsMember(c.visibility, c.code), c.shown)
            << "bit " << c.clearedBit << ", visibility " << c.visibility << ", code " << c.code;
        // Off, every member shows.
        settings.setFilter(true);
        EXPECT_TRUE(settings.showsMember(c.visibility, c.code));
    }
}

}  // namespace
}  // namespace modelyard
