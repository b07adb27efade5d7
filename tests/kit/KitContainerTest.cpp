/*
 * Checks that a keyed container refuses a second value for a key it already holds, and that its
 * built-in cursor walks in ascending key order, even when the entry under the cursor is removed on
 * the way.
 */
#include "kit/KitContainer.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

TEST(KitContainer, InsertFindRemove)
{
    KitContainer<int, std::string> map;
    EXPECT_TRUE(map.insert(5, "five"));
    EXPECT_FALSE(map.insert(5, "again"));
    EXPECT_EQ(*map.find(5), "five");
    EXPECT_EQ(map.find(6), nullptr);
    EXPECT_TRUE(map.remove(5));
    EXPECT_FALSE(map.remove(5));
    EXPECT_EQ(map.count(), 0u);
}

TEST(KitContainer, WalksInKeyOrderAndSurvivesRemovalOfTheCurrentEntry)
{
    KitContainer<int, char> map;
    // Each value follows from its key, 10 giving 'b' and 40 giving 'e', so the walked string shows
    // the order.
    for (int key : {30, 10, 20, 40})
        map.insert(key, static_cast<char>('a' + key / 10));
    std::string walked;
    for (char* value = map.first(); value; value = map.next()) {
        walked += *value;
        if (*map.currentKey() == 20)
            map.remove(20);
    }
    EXPECT_EQ(walked, "bcde");
    EXPECT_EQ(map.count(), 3u);
    map.clear();
    EXPECT_EQ(map.first(), nullptr);
    EXPECT_EQ(map.next(), nullptr);
}

}  // namespace
}  // namespace modelyard
