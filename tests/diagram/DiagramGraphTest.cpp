#include "diagram/DiagramGraph.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace modelyard {
namespace {

class Counted : public DecorationItem {
public:
    Counted(GraphEdge* edge, int& deletions) : DecorationItem(edge), deletions_(deletions) {}
    ~Counted() override { ++deletions_; }

private:
    int& deletions_;
};

struct Graph {
    DiagramGraph graph;
    std::vector<GraphNode*> nodes;

    GraphNode* add(int top = 0, GraphItemKind kind = GraphItemKind::box)
    {
        auto* node = new GraphNode(std::int32_t(nodes.size()) + 1, nullptr, kind);
        node->setBounds(Rect16(0, std::int16_t(top), 10, std::int16_t(top + 10)));
        graph.addNode(node);
        nodes.push_back(node);
        return node;
    }
    std::vector<GraphNode*> roots()
    {
        std::vector<GraphNode*> list;
        for (ItemListIter it(graph.roots()); it.valid();)
            list.push_back(static_cast<GraphNode*>(it.advance()));
        return list;
    }
};

void countCall(GraphNode*, va_list args)
{
    int* counter = va_arg(args, int*);
    ++*counter;
}

TEST(DiagramGraph, RootsAndLevelsFollowTheEdges)
{
    Graph g;
    GraphNode* a = g.add();
    GraphNode* b = g.add();
    GraphNode* c = g.add();
    EXPECT_EQ(g.roots(), (std::vector<GraphNode*>{a, b, c}));
    EXPECT_EQ(b->level(), 0);

    ASSERT_TRUE(g.graph.addEdge(a, b));
    ASSERT_TRUE(g.graph.addEdge(b, c));
    EXPECT_EQ(g.roots(), (std::vector<GraphNode*>{a}));
    EXPECT_EQ(c->level(), 2);

    // A longer path raises the descendants along it; a shorter one leaves them.
    GraphNode* d = g.add();
    GraphNode* e = g.add();
    g.graph.addEdge(d, e);
    g.graph.addEdge(e, a);
    EXPECT_EQ(a->level(), 2);
    EXPECT_EQ(c->level(), 4);
    g.graph.addEdge(d, c);
    EXPECT_EQ(c->level(), 4);

    ASSERT_TRUE(g.graph.removeEdge(e, a));
    EXPECT_EQ(a->level(), 0);
    EXPECT_EQ(c->level(), 2);
    EXPECT_EQ(g.roots(), (std::vector<GraphNode*>{d, a}));
    EXPECT_FALSE(g.graph.removeEdge(e, a));
    EXPECT_FALSE(g.graph.addEdge(nullptr, a));

    EXPECT_TRUE(g.graph.reaches(d, c));
    EXPECT_FALSE(g.graph.reaches(c, d));
}

TEST(DiagramGraph, ParallelEdgesLeaveOneByOne)
{
    Graph g;
    GraphNode* a = g.add();
    GraphNode* b = g.add();
    for (int k = 0; k < 3; ++k)
        g.graph.addEdge(a, b);
    for (int left = 2; left >= 0; --left) {
        ASSERT_TRUE(g.graph.removeEdge(a, b));
        EXPECT_EQ(a->successors().count(), left);
        EXPECT_EQ(b->predecessors().count(), left);
    }
    EXPECT_EQ(g.roots(), (std::vector<GraphNode*>{a, b}));
    for (int k = 0; k < 3; ++k)
        g.graph.addEdge(a, b);
    ASSERT_TRUE(g.graph.removeNode(b));
    EXPECT_EQ(a->successors().count(), 0);
    delete b;
    g.nodes.pop_back();
}

TEST(DiagramGraph, ACycleEndsTheLevelUpdateAndKeepsEveryEdge)
{
    Graph g;
    GraphNode* r = g.add();
    GraphNode* a = g.add();
    GraphNode* b = g.add();
    g.graph.addEdge(r, a);
    g.graph.addEdge(a, b);
    ASSERT_TRUE(g.graph.addEdge(b, a));
    EXPECT_EQ(g.graph.edges().count(), 3);
    EXPECT_LE(a->level(), 2 * g.graph.nodes().count() + 2);
    EXPECT_TRUE(g.graph.reaches(a, a));
    // Recursive marks end too.
    int calls = 0;
    g.graph.setMarkRecursive(r, 1, countCall, &calls);
    EXPECT_EQ(calls, 3);
    g.graph.toggleMarkRecursive(r, nullptr);
    EXPECT_FALSE(r->isMarked());
}

TEST(DiagramGraph, MarksCallBackOncePerChange)
{
    Graph g;
    GraphNode* a = g.add();
    GraphNode* b = g.add();
    GraphNode* c = g.add();
    GraphNode* d = g.add();
    GraphNode* j = g.add(0, GraphItemKind::junction);
    g.graph.addEdge(a, b);
    g.graph.addEdge(a, c);
    g.graph.addEdge(b, d);
    g.graph.addEdge(c, d);

    int calls = 0;
    g.graph.setMark(a, 1, countCall, &calls);
    g.graph.setMark(j, 1, countCall, &calls);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(g.graph.countMarked(-1), 2);
    EXPECT_EQ(g.graph.countMarked(2), 1);
    calls = 0;
    g.graph.markAll(1, countCall, &calls);
    EXPECT_EQ(calls, 3);

    g.graph.markAll(0, nullptr);
    g.graph.toggleMarkRecursive(a, nullptr);
    EXPECT_TRUE(a->isMarked() && b->isMarked() && c->isMarked());
    EXPECT_FALSE(d->isMarked());  // reached twice, inverted twice
    g.graph.toggleMarkTree(b, nullptr);
    EXPECT_FALSE(b->isMarked());
    EXPECT_FALSE(d->isMarked());
    g.graph.toggleMarkTree(a, nullptr);
    for (GraphNode* node : {a, b, c, d})
        EXPECT_FALSE(node->isMarked());
    EXPECT_FALSE(g.graph.setMark(nullptr, 1, nullptr));
}

TEST(DiagramGraph, NavigationComparesTops)
{
    Graph g;
    GraphNode* parent = g.add(40);
    GraphNode* low = g.add(100);
    GraphNode* high = g.add(20);
    GraphNode* same = g.add(20);
    GraphNode* hidden = g.add(-5);
    for (GraphNode* child : {low, high, same, hidden})
        g.graph.addEdge(parent, child);

    EXPECT_EQ(g.graph.firstSuccessor(parent), high);
    EXPECT_EQ(g.graph.firstPredecessor(low), parent);
    EXPECT_EQ(g.graph.firstPredecessor(parent), parent);
    EXPECT_EQ(g.graph.nextSibling(high), low);
    EXPECT_EQ(g.graph.nextSibling(low), low);
    EXPECT_EQ(g.graph.previousSibling(low), high);
    EXPECT_EQ(g.graph.previousSibling(same), hidden);
    // Equal tops are not each other's neighbours.
    EXPECT_EQ(g.graph.nextSibling(same), low);
}

TEST(DiagramGraph, LookupsAndBounds)
{
    Graph g;
    g.graph.updateBounds();
    EXPECT_EQ(g.graph.bounds(), Rect16(0, 0, 0, 0));
    GraphNode* a = g.add(0);
    GraphNode* b = g.add(50);
    b->moveTo(30, 50);
    g.graph.addEdge(a, b);
    g.graph.updateBounds();
    EXPECT_EQ(g.graph.bounds(), Rect16(0, 0, 40, 60));
    EXPECT_EQ(g.graph.nodeAt(Point16(35, 55)), b);
    EXPECT_EQ(g.graph.nodeAt(Point16(100, 100)), nullptr);
    EXPECT_EQ(g.graph.nodeOfKey(2), b);
    auto* edge = static_cast<GraphEdge*>(g.graph.edges().at(1));
    EXPECT_EQ(DiagramGraph::edgeMatches(edge, a, b), edge);
    EXPECT_EQ(DiagramGraph::edgeMatches(edge, b, a), nullptr);
}

TEST(DiagramGraph, DecorationsAreDeletedOnce)
{
    int deletions = 0;
    {
        Graph g;
        GraphNode* a = g.add();
        GraphNode* b = g.add();
        g.graph.addEdge(a, b);
        auto* edge = static_cast<GraphEdge*>(g.graph.edges().at(1));
        edge->addDecoration(new Counted(edge, deletions));
        edge->addDecoration(new Counted(edge, deletions));
        g.graph.addDecoration(new Counted(nullptr, deletions));
        EXPECT_EQ(g.graph.decorations().count(), 3);

        auto* taken = edge->removeDecoration(static_cast<DecorationItem*>(edge->decorations().at(1)));
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(g.graph.decorations().count(), 2);
        delete taken;
        EXPECT_EQ(deletions, 1);
        // Removing the edge deletes what it carries.
        g.graph.removeEdge(a, b);
        EXPECT_EQ(deletions, 2);
        EXPECT_EQ(g.graph.decorations().count(), 1);
        g.graph.addEdge(a, b);
        edge = static_cast<GraphEdge*>(g.graph.edges().at(1));
        edge->addDecoration(new Counted(edge, deletions));
    }
    EXPECT_EQ(deletions, 4);
}

}  // namespace
}  // namespace modelyard
