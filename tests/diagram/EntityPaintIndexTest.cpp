// The paint index of the entity diagram: which items a paint of an area visits.

#include "diagram/EntityPaintIndex.h"

#include "diagram/GraphItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

Rect16 rect(int left, int top, int right, int bottom)
{
    return Rect16(std::int16_t(left), std::int16_t(top), std::int16_t(right), std::int16_t(bottom));
}

TEST(EntityPaintIndexTest, AnAreaMeetsTheItemsThatReachIntoIt)
{
    std::vector<std::unique_ptr<GraphItem>> items;
    for (int i = 0; i < 6; ++i)
        items.push_back(std::make_unique<GraphItem>(GraphItemKind::box, nullptr, i));
    EntityPaintIndex index;
    index.add(items[0].get(), rect(10, 10, 60, 40));             // in the first bucket
    index.add(items[1].get(), rect(250, 10, 300, 40));           // across two buckets
    index.add(items[2].get(), rect(-300, -300, -250, -260));     // left of and above the origin
    index.add(items[3].get(), rect(0, 100, 30000, 104));         // a long segment: tested at every paint
    index.add(items[4].get(), rect(32600, 32600, 32767, 32767)); // at the far end of the range
    index.add(items[5].get(), Rect16());                         // a hidden connector reaches nowhere
    auto keysOf = [](const std::vector<GraphItem*>& found) {
        std::vector<std::int32_t> result;
        for (const GraphItem* item : found)
            result.push_back(item->key());
        return result;
    };
    struct Case {
        Rect16 area;
        std::vector<std::int32_t> keys;
    } cases[] = {
        {rect(0, 0, 100, 50), {0}},
        {rect(255, 0, 270, 20), {1}},
        {rect(200, 0, 255, 20), {1}},
        {rect(-280, -280, -270, -270), {2}},
        {rect(5000, 90, 5100, 110), {3}},
        {rect(0, 0, 400, 200), {0, 1, 3}},
        {rect(32700, 32700, 32767, 32767), {4}},
        {rect(100, 200, 200, 300), {}},
        // More buckets than a screen holds: every item is tested.
        {rect(-32767, -32767, 32767, 32767), {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.area.getLeft()) + "," + std::to_string(c.area.getTop()));
        EXPECT_EQ(keysOf(index.meeting(c.area)), c.keys);
    }
    index.clear();
    EXPECT_TRUE(index.meeting(rect(0, 0, 400, 200)).empty());
}

}  // namespace
}  // namespace modelyard
