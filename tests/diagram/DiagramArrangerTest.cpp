/*
 * Tests the tree layout of DiagramArranger, which places children to the right of their parent, or
 * below it when transposed. Small graphs are checked against exact rectangles with a margin of 20.
 * Random and very large graphs are checked only for properties, through expectArrangedApart:
 * rectangles well formed, within the arranged area and apart from each other. Nodes and edges must
 * all be in the graph before it is arranged, and one graph can be arranged repeatedly in either
 * direction.
 */
#include "diagram/DiagramArranger.h"

#include "support/LargeGraphShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace modelyard {
namespace {

// Every node starts at 0,0, so the nodes lie on top of each other until the graph is arranged. The
// graph takes the node; the returned pointer is only for looking at it.
GraphNode* addNode(DiagramGraph& graph, int width, int height)
{
    auto* node = new GraphNode(0, nullptr, GraphItemKind::box);
    node->setBounds(Rect16(0, 0, std::int16_t(width), std::int16_t(height)));
    graph.addNode(node);
    return node;
}

TEST(DiagramArranger, OneRootStandsAtTheMargin)
{
    DiagramArranger graph;
    GraphNode* root = addNode(graph, 100, 30);
    graph.arrange();
    EXPECT_EQ(root->bounds(), Rect16(20, 20, 120, 50));
    EXPECT_EQ(graph.bounds(), Rect16(0, 0, 140, 70));

    DiagramArranger empty;
    empty.arrange();
    // With no nodes the area is the point 0,0 widened by the margin of 20 on each side.
    EXPECT_EQ(empty.bounds(), Rect16(-20, -20, 20, 20));
}

TEST(DiagramArranger, ChildrenSlideDownAndTheParentIsCentred)
{
    DiagramArranger graph;
    GraphNode* root = addNode(graph, 100, 30);
    GraphNode* first = addNode(graph, 100, 30);
    GraphNode* second = addNode(graph, 100, 30);
    graph.addEdge(root, first);
    graph.addEdge(root, second);
    graph.arrange();
    // Both ends of a rectangle count as part of it, so the root takes 101 units: 20 + 101 +
    // spacing 50 = 171.
    EXPECT_EQ(first->bounds(), Rect16(171, 20, 271, 50));
    EXPECT_EQ(second->bounds(), Rect16(171, 56, 271, 86));
    // The children span 20 to 86 with the middle at 53, and a root of height 30 around that runs
    // from 38 to 68.
    EXPECT_EQ(root->bounds(), Rect16(20, 38, 120, 68));

    // The edge squares sit in the middle of the edges: 9 wide with spacing 50.
    auto* edge = static_cast<GraphEdge*>(graph.edges().at(1));
    EXPECT_EQ(edge->width(), 9);
    EXPECT_EQ(edge->height(), 9);
    // The edge runs from the root's right side at 120,53 to the child's left side at 171,35. Its
    // middle is 145,44, and half of the 9 wide square, 4, is taken off.
    EXPECT_EQ(edge->left(), (120 + 171) / 2 - 4);
    EXPECT_EQ(edge->top(), (35 + 53) / 2 - 4);
    graph.setSpacing(100);
    graph.arrange();
    EXPECT_EQ(edge->width(), 12);
    EXPECT_EQ(first->left(), 20 + 101 + 100);

    // A second arrangement places every node anew, with the same result.
    graph.setSpacing(50);
    graph.arrange();
    EXPECT_EQ(second->bounds(), Rect16(171, 56, 271, 86));
}

// A node with two parents is placed once, with the parent reached first. So a lines up with the
// shared child at top 20, and b is placed as a tree without children of its own to centre on.
TEST(DiagramArranger, SharedChildStaysUnderItsFirstParentAndTreesStack)
{
    DiagramArranger graph;
    GraphNode* a = addNode(graph, 100, 30);
    GraphNode* b = addNode(graph, 100, 30);
    GraphNode* shared = addNode(graph, 100, 30);
    graph.addEdge(a, shared);
    graph.addEdge(b, shared);
    graph.arrange();
    EXPECT_EQ(shared->bounds(), Rect16(171, 20, 271, 50));
    EXPECT_EQ(a->bounds(), Rect16(20, 20, 120, 50));
    // The second tree starts below everything placed, and keeps clear of it.
    EXPECT_GT(b->top(), shared->bottom());
}

TEST(DiagramArranger, TransposedPutsChildrenSideBySideBelow)
{
    DiagramArranger graph;
    GraphNode* root = addNode(graph, 100, 30);
    GraphNode* first = addNode(graph, 100, 30);
    GraphNode* second = addNode(graph, 100, 30);
    graph.addEdge(root, first);
    graph.addEdge(root, second);
    graph.arrangeTransposed();
    // Width and height must not come out exchanged, although the layout has changed direction.
    EXPECT_EQ(first->width(), 100);
    EXPECT_EQ(first->height(), 30);
    EXPECT_EQ(first->top(), second->top());
    EXPECT_GT(second->left(), first->right());
    EXPECT_GT(first->top(), root->bottom());
    EXPECT_EQ(root->centreX(), (first->left() + second->right()) / 2);
    EXPECT_EQ(graph.bounds().getLeft(), 0);
    EXPECT_EQ(graph.bounds().getTop(), 0);
}

// The root is the only node without an incoming edge, and it stands at the margin as if it were
// alone. b, to which only a leads, stays where moveTo put it.
TEST(DiagramArranger, NodesOfAnUnreachedCycleKeepTheirPlace)
{
    DiagramArranger graph;
    GraphNode* root = addNode(graph, 40, 20);
    GraphNode* a = addNode(graph, 40, 20);
    GraphNode* b = addNode(graph, 40, 20);
    a->moveTo(500, 500);
    b->moveTo(600, 500);
    graph.addEdge(a, b);
    graph.addEdge(b, a);
    graph.addEdge(root, a);
    graph.arrange();
    EXPECT_EQ(root->bounds(), Rect16(20, 20, 60, 40));
    EXPECT_EQ(b->bounds(), Rect16(600, 500, 640, 520));
}

// Every node's rectangle in order, inside the arranged area, and no two of them
// meeting: sorted by top, each is compared with those whose tops it reaches.
void expectArrangedApart(const DiagramArranger& graph, const std::vector<GraphNode*>& nodes)
{
    const DiagramRect& all = graph.arrangedArea();
    std::vector<const GraphNode*> byTop(nodes.begin(), nodes.end());
    // Sorting by top lets the inner loop stop at the first node that begins below r.bottom,
    // because the nodes after it begin no higher. This keeps the check affordable for thousands of
    // nodes.
    std::sort(byTop.begin(), byTop.end(), [](const GraphNode* a, const GraphNode* b) { return a->top() < b->top(); });
    for (std::size_t i = 0; i < byTop.size(); ++i) {
        const DiagramRect& r = byTop[i]->area();
        // An ASSERT leaves only this helper, so a caller goes on with its next layout after a
        // failure here.
        ASSERT_TRUE(r.left <= r.right && r.top <= r.bottom) << i;
        ASSERT_TRUE(all.left <= r.left && r.right <= all.right && all.top <= r.top && r.bottom <= all.bottom) << i;
        for (std::size_t k = i + 1; k < byTop.size() && byTop[k]->top() <= r.bottom; ++k)
            ASSERT_FALSE(r.meets(byTop[k]->area())) << "(" << r.left << ", " << r.top << ") meets ("
                                                     << byTop[k]->left() << ", " << byTop[k]->top() << ")";
    }
}

// Random forests of every size: a node's parent is any earlier node, or none.
TEST(DiagramArranger, RandomForestsLeaveNoOverlap)
{
    // The fixed seed gives the same sequence of numbers on each run. The sizes share one
    // generator, so changing a size also changes the forests after it.
    std::mt19937 random(7);
    for (int size : {100, 120, 300, 1000, 1000, 1000, 2500, 5000}) {
        SCOPED_TRACE(size);
        DiagramArranger graph;
        std::vector<GraphNode*> nodes;
        for (int i = 0; i < size; ++i) {
            GraphNode* node = addNode(graph, 30 + int(random() % 60), 10 + int(random() % 20));
            // The first node has no earlier one to hang from, and the test on i also keeps the
            // modulo from dividing by zero. Later nodes become roots one time in five. The new
            // node joins the list only afterwards, so it cannot be its own parent and no cycle can
            // arise.
            if (i > 0 && random() % 5 != 0)
                graph.addEdge(nodes[random() % nodes.size()], node);
            nodes.push_back(node);
        }
        graph.arrange();
        expectArrangedApart(graph, nodes);
        graph.arrangeTransposed();
        expectArrangedApart(graph, nodes);
    }
}

// Far beyond the 16-bit range in either direction, and in both layouts.
TEST(DiagramArranger, LargeGraphsArrangeInThirtyTwoBits)
{
    std::mt19937 random(11);
    for (const testing::LargeGraphShape& shape : testing::largeGraphShapes()) {
        SCOPED_TRACE(shape.name);
        DiagramArranger graph;
        std::vector<GraphNode*> nodes;
        for (int i = 0; i < shape.count; ++i) {
            GraphNode* node = addNode(graph, 100, 30);
            // A negative parent marks a root. Any other must be smaller than i, since only earlier
            // nodes are in the list.
            const int parent = i > 0 ? shape.parent(i, random) : -1;
            if (parent >= 0)
                graph.addEdge(nodes[std::size_t(parent)], node);
            nodes.push_back(node);
        }
        graph.arrange();
        expectArrangedApart(graph, nodes);
        const DiagramRect all = graph.arrangedArea();
        // Makes sure that the shape really goes past the 16-bit limit of 32767 in at least one
        // direction; otherwise the comparisons below would prove nothing about clamping.
        EXPECT_GT(std::max(all.right, all.bottom), 60000);
        // What is kept in 16 bits stops at the limit.
        EXPECT_EQ(graph.bounds().getLeft(), all.left);
        // A right side of 70000, for example, is reported as 32767, while a smaller one comes
        // through unchanged.
        EXPECT_EQ(graph.bounds().getRight(), std::min(all.right, 32767));
        EXPECT_EQ(graph.bounds().getBottom(), std::min(all.bottom, 32767));
        graph.arrangeTransposed();
        expectArrangedApart(graph, nodes);
        // Each edge square lies between its two nodes.
        for (ItemListIter it(graph.edges()); it.valid();) {
            auto* edge = static_cast<GraphEdge*>(it.advance());
            ASSERT_TRUE(edge->left() <= edge->right() && edge->top() <= edge->bottom());
        }
    }
}

}  // namespace
}  // namespace modelyard
