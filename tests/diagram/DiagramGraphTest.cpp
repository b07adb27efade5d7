/*
 * Checks a directed diagram graph: which nodes are roots, node levels, marking walks, sibling
 * navigation, lookups, bounds and the ownership of decorations. The tests build graphs through a
 * shared helper that gives each new node to the graph and also remembers its pointer, then compare
 * the graph's answers as edges come and go. Marking walks report through a variadic callback that
 * bumps a counter, so the counts show how many marks changed. Ladders, random acyclic graphs and
 * complete graphs check that level updates and walks still end where paths multiply or run in
 * circles.
 */
#include "diagram/DiagramGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace modelyard {
namespace {

// Adds one to an outside counter when it is destroyed. The counter is held by reference and must
// outlive the decoration, so the test declares it outside the scope of the graph.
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

    // Keys follow the order of adding, starting at 1, so the second node has key 2. The vector
    // keeps plain pointers beside the graph and deletes nothing, so a test that deletes a node
    // must also take it out of the vector.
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

// The extra argument given to a marking call must be an int*, because va_arg reads it as that type
// without any check.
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
    // The chain is now d, e, a, b, c. Node a rises from 0 to 2 and carries its descendants along,
    // so c goes from 2 to 4.
    g.graph.addEdge(e, a);
    EXPECT_EQ(a->level(), 2);
    EXPECT_EQ(c->level(), 4);
    // This direct edge offers c only level 1, and the longer path through a keeps it at 4.
    g.graph.addEdge(d, c);
    EXPECT_EQ(c->level(), 4);

    // Levels must also fall: a has no predecessor left and returns to 0, while c drops to 2
    // through a and b, which still beats the 1 offered by d.
    ASSERT_TRUE(g.graph.removeEdge(e, a));
    EXPECT_EQ(a->level(), 0);
    EXPECT_EQ(c->level(), 2);
    // A node that becomes a root again goes to the end of the list, so a now follows d although it
    // was added first.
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
    // One call takes away one of the parallel edges, so the counts at both ends step through 2, 1
    // and 0 together.
    for (int left = 2; left >= 0; --left) {
        ASSERT_TRUE(g.graph.removeEdge(a, b));
        EXPECT_EQ(a->successors().count(), left);
        EXPECT_EQ(b->predecessors().count(), left);
    }
    EXPECT_EQ(g.roots(), (std::vector<GraphNode*>{a, b}));
    for (int k = 0; k < 3; ++k)
        g.graph.addEdge(a, b);
    // Removing a node takes its three edges with it but does not delete the node, which is the
    // caller's to delete from then on.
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
    // Closes the circle between a and b, where a longest path has no end. The edge must still be
    // accepted, and the level is held only to an upper bound, here 2 * 3 + 2 = 8.
    ASSERT_TRUE(g.graph.addEdge(b, a));
    EXPECT_EQ(g.graph.edges().count(), 3);
    EXPECT_LE(a->level(), 2 * g.graph.nodes().count() + 2);
    EXPECT_TRUE(g.graph.reaches(a, a));
    // Recursive marks end too.
    int calls = 0;
    g.graph.setMarkRecursive(r, 1, countCall, &calls);
    EXPECT_EQ(calls, 3);
    // No edge leads back into r, so it is inverted just once and ends unmarked.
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
    // With -1 both marked nodes count, the box and the junction; the argument 2 narrows the count
    // to one of them.
    EXPECT_EQ(g.graph.countMarked(-1), 2);
    EXPECT_EQ(g.graph.countMarked(2), 1);
    calls = 0;
    // Two of the five nodes are marked already, so the callback runs for the other three.
    g.graph.markAll(1, countCall, &calls);
    EXPECT_EQ(calls, 3);

    g.graph.markAll(0, nullptr);
    g.graph.toggleMarkRecursive(a, nullptr);
    EXPECT_TRUE(a->isMarked() && b->isMarked() && c->isMarked());
    EXPECT_FALSE(d->isMarked());  // reached twice, inverted twice
    // The tree takes over the new value of its start instead of inverting node by node: b turns
    // unmarked, and d, unmarked before, stays so.
    g.graph.toggleMarkTree(b, nullptr);
    EXPECT_FALSE(b->isMarked());
    EXPECT_FALSE(d->isMarked());
    // Again a decides for the nodes below it. It turns unmarked and c follows, while plain
    // inversion would have marked b and d.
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
    // A negative top makes firstSuccessor pass over this child, though previousSibling still finds
    // it.
    GraphNode* hidden = g.add(-5);
    for (GraphNode* child : {low, high, same, hidden})
        g.graph.addEdge(parent, child);

    // Two children share top 20, and the one connected first wins.
    EXPECT_EQ(g.graph.firstSuccessor(parent), high);
    EXPECT_EQ(g.graph.firstPredecessor(low), parent);
    // With no predecessor, or no lower sibling as for low below, the answer is the node itself
    // rather than null.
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
    // The move keeps the size, so b covers 30 to 40 across and 50 to 60 down, and joined with a at
    // the origin the bounds reach 40 and 60.
    b->moveTo(30, 50);
    g.graph.addEdge(a, b);
    g.graph.updateBounds();
    EXPECT_EQ(g.graph.bounds(), Rect16(0, 0, 40, 60));
    EXPECT_EQ(g.graph.nodeAt(Point16(35, 55)), b);
    EXPECT_EQ(g.graph.nodeAt(Point16(100, 100)), nullptr);
    EXPECT_EQ(g.graph.nodeOfKey(2), b);
    // List positions start at 1. The match depends on direction, so swapping the two ends gives
    // null.
    auto* edge = static_cast<GraphEdge*>(g.graph.edges().at(1));
    EXPECT_EQ(DiagramGraph::edgeMatches(edge, a, b), edge);
    EXPECT_EQ(DiagramGraph::edgeMatches(edge, b, a), nullptr);
}

// The rectangle is 32-bit; its 16-bit form stops at the limit instead of wrapping.
TEST(DiagramGraph, ItemsKeepPlacesBeyondTheSixteenBitRange)
{
    Graph g;
    GraphNode* far = g.add();
    far->moveTo(40000, -40000);
    EXPECT_EQ(far->left(), 40000);
    EXPECT_EQ(far->right(), 40010);
    EXPECT_EQ(far->top(), -40000);
    EXPECT_EQ(far->bounds(), Rect16(32767, -32768, 32767, -32768));
    // The height counts from the exact top, -40000 + 70000 = 30000. Starting from the limited
    // 16-bit top would give another bottom.
    far->setHeight(70000);
    EXPECT_EQ(far->bottom(), 30000);
    EXPECT_EQ(g.graph.nodeAt(DiagramPoint{40005, 0}), far);
    EXPECT_EQ(g.graph.nodeAt(DiagramPoint{40011, 0}), nullptr);
    // In range, the 16-bit form is the rectangle itself.
    far->setBounds(Rect16(-5, 3, 20, 30));
    EXPECT_EQ(far->area(), (DiagramRect{-5, 3, 20, 30}));
    EXPECT_EQ(g.graph.nodeAt(Point16(0, 10)), far);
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
        // What an edge carries is also listed by the graph, so two on the edge and one free make
        // three.
        EXPECT_EQ(g.graph.decorations().count(), 3);

        // A removed decoration leaves the graph's list as well and passes to the caller, who
        // deletes it.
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
    // Two were deleted before the scope closed; the graph's end adds the free decoration and the
    // one on the new edge.
    EXPECT_EQ(deletions, 4);
}

// A ladder of diamonds: each joint has two children, and both derive the next joint.
// The number of paths doubles with every diamond, so a walk that follows every path
// never ends on a long ladder.
struct DiamondLadder : Graph {
    std::vector<GraphNode*> joints;
    std::vector<GraphNode*> sides;

    // Each diamond adds three nodes and four edges. The sides go in pairs, so entries 0 and 1
    // belong to the first diamond, and joints has one entry more than there are diamonds.
    explicit DiamondLadder(int diamonds)
    {
        joints.push_back(add());
        for (int k = 0; k < diamonds; ++k) {
            GraphNode* left = add();
            GraphNode* right = add();
            GraphNode* next = add();
            graph.addEdge(joints.back(), left);
            graph.addEdge(joints.back(), right);
            graph.addEdge(left, next);
            graph.addEdge(right, next);
            sides.insert(sides.end(), {left, right});
            joints.push_back(next);
        }
    }
};

TEST(DiagramGraph, WalksVisitEveryNodeOfADiamondLadderOnce)
{
    // With 28 diamonds there are 2^28 paths, about 268 million, yet only 85 nodes. With 3000 the
    // last joint lies at level 6000, which tests depth as well.
    for (int diamonds : {28, 3000}) {
        SCOPED_TRACE(diamonds);
        DiamondLadder g(diamonds);
        const int count = 1 + 3 * diamonds;
        EXPECT_EQ(g.joints.back()->level(), 2 * diamonds);

        int calls = 0;
        g.graph.setMarkRecursive(g.joints.front(), 1, countCall, &calls);
        EXPECT_EQ(calls, count);
        EXPECT_EQ(g.graph.countMarked(-1), count);
        calls = 0;
        // The top joint was marked, so the whole ladder turns unmarked, with one call for each
        // node.
        g.graph.toggleMarkTree(g.joints.front(), countCall, &calls);
        EXPECT_EQ(calls, count);
        EXPECT_EQ(g.graph.countMarked(-1), 0);

        // Inverted once per path: the first diamond's sides have one path, every
        // other node below the top an even number.
        calls = 0;
        // Nodes inverted an even number of times end as they began and get no call, which leaves
        // the top joint and its two sides.
        g.graph.toggleMarkRecursive(g.joints.front(), countCall, &calls);
        EXPECT_EQ(calls, 3);
        EXPECT_TRUE(g.joints.front()->isMarked() && g.sides[0]->isMarked() && g.sides[1]->isMarked());
        EXPECT_EQ(g.graph.countMarked(-1), 3);

        GraphNode* apart = g.add();
        EXPECT_TRUE(g.graph.reaches(g.joints.front(), g.joints.back()));
        // A negative answer needs the walk to exhaust the ladder, so following separate paths
        // would show here.
        EXPECT_FALSE(g.graph.reaches(g.joints.front(), apart));
        EXPECT_FALSE(g.graph.reaches(g.joints.back(), g.joints.front()));
    }
}

// Levels of an acyclic graph are the longest paths from a root whatever the order in
// which edges come and go; the reference works them out from scratch.
TEST(DiagramGraph, LevelsAreLongestPathsWhateverTheEdgeOrder)
{
    // The fixed seed repeats the same sequence of numbers on each run, so a failing round can be
    // run again.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        Graph g;
        const int n = 40;
        for (int k = 0; k < n; ++k)
            g.add();
        std::vector<std::pair<int, int>> edges;
        // Edges run only from a lower to a higher index, which rules out cycles and makes index
        // order a valid order for working out levels.
        for (int from = 0; from < n; ++from)
            for (int to = from + 1; to < n; ++to)
                if (random() % 6 == 0)
                    edges.emplace_back(from, to);
        std::shuffle(edges.begin(), edges.end(), random);
        // Compares the graph with the first present edges of the list. Targets are taken in rising
        // order, so the level of each source is final before it is used. ASSERT_EQ leaves only
        // this lambda, and the test goes on after a failure.
        auto check = [&](std::size_t present) {
            std::vector<int> level(n, 0);
            for (int to = 0; to < n; ++to)
                for (std::size_t e = 0; e < present; ++e)
                    if (edges[e].second == to)
                        level[to] = std::max(level[to], level[edges[e].first] + 1);
            for (int k = 0; k < n; ++k)
                ASSERT_EQ(g.nodes[k]->level(), level[k]) << "round " << round << " node " << k;
        };
        for (auto [from, to] : edges)
            g.graph.addEdge(g.nodes[from], g.nodes[to]);
        check(edges.size());
        // Edges go from the back, so those still in the graph are always a prefix of the list, as
        // the check expects.
        while (!edges.empty()) {
            g.graph.removeEdge(g.nodes[edges.back().first], g.nodes[edges.back().second]);
            edges.pop_back();
            // Checking at multiples of seven saves time and still covers zero, where each level
            // must be back at 0.
            if (edges.size() % 7 == 0)
                check(edges.size());
        }
    }
}

// Every node an edge to every other: the update ends at once and the levels stay
// below the node count, however many cycles there are.
TEST(DiagramGraph, ACompleteGraphKeepsItsLevelsInRange)
{
    for (int n : {10, 11, 100}) {
        SCOPED_TRACE(n);
        Graph g;
        for (int k = 0; k < n; ++k)
            g.add();
        // Both directions of each pair are added, 9900 edges for 100 nodes, so in the end no node
        // is without a predecessor.
        for (GraphNode* from : g.nodes)
            for (GraphNode* to : g.nodes)
                if (from != to)
                    g.graph.addEdge(from, to);
        for (GraphNode* node : g.nodes) {
            EXPECT_GE(node->level(), 0);
            EXPECT_LT(node->level(), n);
        }
        int calls = 0;
        g.graph.setMarkRecursive(g.nodes.front(), 1, countCall, &calls);
        EXPECT_EQ(calls, n);
        g.graph.toggleMarkRecursive(g.nodes.front(), nullptr);
        EXPECT_TRUE(g.graph.reaches(g.nodes.back(), g.nodes.front()));
        // Removing an edge makes levels be worked out again while cycles remain, and the limit
        // must hold then too.
        g.graph.removeEdge(g.nodes[0], g.nodes[1]);
        EXPECT_LT(g.nodes[1]->level(), n);
    }
}

}  // namespace
}  // namespace modelyard
