#include "diagram/DiagramGraph.h"
#include "diagram/NodeGrid.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace modelyard {
namespace {

std::unique_ptr<GraphNode> nodeAt(int left, int top, int right, int bottom)
{
    auto node = std::make_unique<GraphNode>(0, nullptr, GraphItemKind::box);
    node->setBounds(Rect16(std::int16_t(left), std::int16_t(top), std::int16_t(right), std::int16_t(bottom)));
    return node;
}

// The grid answers as a test against every node would, wherever the rectangles lie
// against the buckets.
TEST(NodeGrid, MeetsWhatABruteForceTestMeets)
{
    std::vector<std::unique_ptr<GraphNode>> placed;
    placed.push_back(nodeAt(0, 0, 100, 50));          // its right and bottom sides in the next buckets
    placed.push_back(nodeAt(-250, -120, -151, -71));  // left of and above the origin
    placed.push_back(nodeAt(300, 300, 300, 300));     // a single point
    placed.push_back(nodeAt(500, 80, 400, 20));       // sides given the wrong way round
    placed.push_back(nodeAt(-5000, 1000, 5000, 1010)); // wider than the grid keeps in buckets
    NodeGrid grid(100, 50, placed.size());
    for (const auto& node : placed)
        grid.add(node.get());
    struct Case {
        int left, top, right, bottom;
        bool meets;
    } cases[] = {
        {100, 50, 150, 90, true},      // the corner pixel
        {101, 51, 150, 90, false},     // just beyond it
        {-151, -71, -100, -10, true},  // across the origin's buckets
        {-150, -70, -100, -10, false},
        {290, 290, 310, 310, true},
        {301, 301, 399, 349, false},
        {450, 10, 460, 20, true},
        {4990, 1005, 4999, 1006, true},
        {4990, 1011, 4999, 1020, false},
        {-30000, -30000, 30000, 30000, true},  // wide queries look at every node
        {600, 600, 599, 599, false},
    };
    for (const Case& c : cases) {
        const auto query = nodeAt(c.left, c.top, c.right, c.bottom);
        bool brute = false;
        for (const auto& node : placed)
            brute = brute || node->bounds().intersects(query->bounds());
        ASSERT_EQ(brute, c.meets) << c.left << "," << c.top;
        EXPECT_EQ(grid.meetsOther(*query), c.meets) << c.left << "," << c.top;
    }
    // A node never meets itself.
    EXPECT_FALSE(grid.meetsOther(*placed[2]));
    EXPECT_FALSE(grid.meetsOther(*placed[0]));
}

}  // namespace
}  // namespace modelyard
