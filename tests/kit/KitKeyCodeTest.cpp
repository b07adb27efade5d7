/*
 * Fixes the numbers behind key codes: the top hexadecimal digit holds the modifiers, the next the
 * key group, and the low byte the key within it.
 */
#include "kit/KitKeyCode.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

using K = KeyCodeScheme;

TEST(KitKeyCode, ValuesOfTheScheme)
{
    struct Case {
        KitKeyCode key;
        std::uint16_t value;
    };
    // Ctrl+F5 is 0x2000 for Ctrl, 0x300 for the function keys and 4 because F1 counts as 0,
    // together 0x2304. In the same way "z" is letter 25, or 0x19.
    for (Case c : {Case{KitKeyCode(K::function(5), K::ctrl), 0x2304}, Case{KitKeyCode(K::function(12), K::shift), 0x130B},
                   Case{KitKeyCode(K::digit(1), K::ctrl), 0x2101}, Case{KitKeyCode(K::digit(0), K::ctrl), 0x2100},
                   Case{KitKeyCode(K::letter('z'), K::alt), 0x4219}, Case{KitKeyCode(K::function(1), 0), 0x300},
                   Case{KitKeyCode(K::pageDown, 0), 0x407}, Case{KitKeyCode(K::space, 0), 0x504}})
        EXPECT_EQ(c.key.value(), c.value) << std::hex << c.value;
}

TEST(KitKeyCode, SplitsIntoCodeAndModifiers)
{
    KitKeyCode key(K::returnKey, K::ctrl | K::shift);
    EXPECT_EQ(key.code(), K::returnKey);
    EXPECT_EQ(key.modifiers(), K::ctrl | K::shift);
    EXPECT_TRUE(key.hasCtrl());
    EXPECT_TRUE(key.hasShift());
    EXPECT_FALSE(key.hasAlt());
}

}  // namespace
}  // namespace modelyard
