/*
 * Keeps a directed graph of nodes, edges and decorations, and answers questions about it. The
 * graph's lists hold the items, while each node also names its neighbours, once per edge, and the
 * roots list names the nodes without predecessors. Adding or removing an edge must keep these
 * lists in step and then passes new levels down through the successors. Searches, marking and
 * sibling navigation walk the same lists. The walks along successors record the nodes they have
 * met, so cycles and shared descendants do not make them run on.
 */
#include "diagram/DiagramGraph.h"

#include "kit/KitOutputDevice.h"
#include "ui/DrawingResources.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace modelyard {

void GraphItem::drawHighlight(KitOutputDevice& device, bool black, DiagramPoint base) const
{
    // The conversion to pixels comes before the switch of map mode, so the frame below can be laid
    // out in whole pixels at whatever scale the device draws.
    Rect16 pixels = device.logicToPixel(area_.movedBy(-base.x, -base.y).clamped16());
    KitMapMode previousMode = device.setMapMode(KitMapMode(KitMapMode::pixel));
    KitPen previousPen =
        device.setPen(KitPen(black ? KitColour(KitColour::black) : drawingResources().markColour, 0, KitPen::solid));
    KitBrush previousBrush = device.setBrush(KitBrush::empty());
    // The frame stands one pixel outside the item on each side, hence one less in position and two
    // more in size: left 10 and width 50 become 9 and 52.
    Rect16 frame = Rect16::fromPosSize(Point16(std::int16_t(pixels.getLeft() - 1), std::int16_t(pixels.getTop() - 1)),
                                       Size16(std::int16_t(pixels.getWidth() + 2), std::int16_t(pixels.getHeight() + 2)));
    device.drawRect(frame);
    // The device gets back its former brush, pen and map mode, so the caller's next drawing is not
    // affected by the highlight.
    device.setBrush(previousBrush);
    device.setPen(previousPen);
    device.setMapMode(previousMode);
}

namespace {

// A neighbour list names a node once per edge, and the list's own index finds only
// one of several equal entries: the first is found by walking.
bool detachFirst(ItemList& list, const ObjectBase* item)
{
    for (bool more = list.rewind(); more; more = list.advanceCursor()) {
        if (list.currentItem() == item) {
            list.detachCurrent();
            return true;
        }
    }
    return false;
}

}  // namespace

GraphNode::~GraphNode()
{
    // Neighbours belong to the graph, not to this node, so the lists let go of them without
    // deleting them.
    predecessors_.detachAll();
    successors_.detachAll();
}

namespace {

GraphNode* nextNode(ItemListIter& it)
{
    return static_cast<GraphNode*>(it.advance());
}

// Every node reached from the start (itself included) once, in depth-first
// post-order, each with its place in that order.
std::vector<GraphNode*> reachedInPostOrder(GraphNode* start, std::unordered_map<GraphNode*, std::int32_t>& finished)
{
    std::unordered_set<GraphNode*> entered{start};
    std::vector<GraphNode*> order;
    std::vector<std::pair<GraphNode*, ItemListIter>> path;
    // The path is an explicit stack, so a long chain of nodes does not deepen the call stack. Each
    // entry remembers how far the successors of its node have been walked.
    path.emplace_back(start, ItemListIter(start->successors()));
    while (!path.empty()) {
        ItemListIter& it = path.back().second;
        if (it.valid()) {
            GraphNode* next = nextNode(it);
            // Adding to the path may move its entries and leave the reference `it` dangling, which
            // is why the loop starts over at once and fetches it again.
            if (entered.insert(next).second)
                path.emplace_back(next, ItemListIter(next->successors()));
            continue;
        }
        // A node is numbered once all its successors have been walked. With edges A to B, A to C
        // and B to C, starting at A, C gets 0, B gets 1 and A gets 2.
        finished.emplace(path.back().first, std::int32_t(order.size()));
        order.push_back(path.back().first);
        path.pop_back();
    }
    return order;
}

// 1 + the highest level among the predecessors (0 without), at most `cap`.
std::int32_t levelFromPredecessors(GraphNode& node, std::int32_t cap)
{
    // Starting at -1 gives a node without predecessors level 0.
    std::int32_t highest = -1;
    for (ItemListIter it(node.predecessors()); it.valid();)
        highest = std::max(highest, nextNode(it)->level());
    return std::min(highest + 1, cap);
}

}  // namespace

// Passed on breadth first to the successors of every node whose level changed, each
// node waiting at most once. On an acyclic graph that settles within a few passes.
// A cycle would raise its levels up to the limit one step per pass: when the update
// has not settled after as many steps as there are nodes and edges, the levels below
// the node are settled in one topological walk instead, with the nodes on and below
// a cycle at the limit. Later updates then find them settled at once.
void GraphNode::updateLevel(std::int32_t nodeCount, std::int32_t edgeCount)
{
    // The longest path without a repeated node has nodeCount - 1 edges, so no level in an acyclic
    // graph needs to be higher.
    const std::int32_t cap = std::max(nodeCount - 1, 0);
    std::int64_t budget = std::int64_t(nodeCount) + edgeCount;
    std::deque<GraphNode*> waiting{this};
    std::unordered_set<GraphNode*> queued{this};
    while (!waiting.empty()) {
        GraphNode* node = waiting.front();
        waiting.pop_front();
        // Once taken out, the node may be queued again, because another predecessor can still
        // change its level later.
        queued.erase(node);
        // A visit costs one step plus one for each predecessor read, which matches the work done
        // in levelFromPredecessors.
        budget -= 1 + node->predecessors_.count();
        const std::int32_t level = levelFromPredecessors(*node, cap);
        // An unchanged level ends the spread along this branch. Nothing is queued then, so the
        // budget need not be looked at either.
        if (level == node->level_)
            continue;
        node->level_ = level;
        for (ItemListIter it(node->successors_); it.valid();) {
            GraphNode* next = nextNode(it);
            if (queued.insert(next).second)
                waiting.push_back(next);
        }
        // The nodes still waiting can be dropped: they are reachable from this node, so the full
        // walk sets their levels too.
        if (budget < 0) {
            settleLevelsBelow(cap);
            return;
        }
    }
}

void GraphNode::settleLevelsBelow(std::int32_t cap)
{
    std::unordered_map<GraphNode*, std::int32_t> finished;
    const std::vector<GraphNode*> order = reachedInPostOrder(this, finished);
    // In reverse post-order every edge runs forward except those that close a cycle
    // (toward a node finished no earlier). A node on a cycle, and every node below
    // one, stands at the highest level.
    std::unordered_set<GraphNode*> belowCycle;
    // Predecessors joined by a forward edge come earlier in this order, so their levels are final
    // when levelFromPredecessors reads them. Predecessors that this node does not reach keep the
    // level they have and still count.
    for (auto node = order.rbegin(); node != order.rend(); ++node) {
        const std::int32_t place = finished[*node];
        bool cyclic = false;
        for (ItemListIter it((*node)->predecessors_); it.valid() && !cyclic;) {
            GraphNode* before = nextNode(it);
            auto reached = finished.find(before);
            // For A to B and B to A, starting at A, B finishes at 0 and A at 1. A has a
            // predecessor finished earlier and is cyclic; B follows because A is in the set. The
            // equal case covers an edge from a node to itself.
            cyclic = reached != finished.end() && (reached->second <= place || belowCycle.count(before) > 0);
        }
        if (cyclic)
            belowCycle.insert(*node);
        (*node)->level_ = cyclic ? cap : levelFromPredecessors(**node, cap);
    }
}

GraphEdge::~GraphEdge()
{
    // The graph lists the decorations of its edges as well, so they must leave that list before
    // the edge is gone.
    if (graph_) {
        for (ItemListIter it(decorations_); it.valid();)
            graph_->removeDecoration(static_cast<DecorationItem*>(it.advance()));
    }
}

void GraphEdge::addDecoration(DecorationItem* item)
{
    if (!item)
        return;
    // An edge's decoration stands in two lists, the edge's own and the graph's, and
    // removeDecoration has to take it out of both.
    decorations_.append(item);
    if (graph_)
        graph_->addDecoration(item);
}

DecorationItem* GraphEdge::removeDecoration(DecorationItem* item)
{
    // A successful find leaves the list's cursor on the item, and detachCurrent below relies on
    // that. Nothing in between may move the cursor of this list.
    if (!item || !decorations_.find(item))
        return nullptr;
    if (graph_)
        graph_->removeDecoration(item);
    decorations_.detachCurrent();
    return item;
}

// Everything goes at once: taking the nodes out one by one would work the levels out
// anew after every edge.
DiagramGraph::~DiagramGraph()
{
    for (ItemListIter it(nodes_); it.valid();) {
        auto* node = static_cast<GraphNode*>(it.advance());
        node->predecessors().detachAll();
        node->successors().detachAll();
    }
    // Edges go while the decorations list still holds its items, because the destructor of each
    // edge takes its decorations out of it. The roots are only detached, since the same nodes are
    // deleted through nodes_.
    edges_.deleteAll();
    decorations_.deleteAll();
    roots_.detachAll();
    nodes_.deleteAll();
}

bool DiagramGraph::addNode(GraphNode* node)
{
    if (!node)
        return false;
    // A new node has no predecessors and so begins as a root; addEdge takes it off the roots when
    // an edge first leads to it. The node is expected to be new to the graph and without edges.
    nodes_.append(node);
    roots_.append(node);
    return true;
}

bool DiagramGraph::removeNodeEdges(GraphNode* node)
{
    // Each removeEdge shortens the list, so the same position is read again until none is left.
    // Parallel edges go one per round, and a neighbour without a matching edge ends the loop with
    // false.
    while (node->successors().count() > 0)
        if (!removeEdge(node, static_cast<GraphNode*>(node->successors().at(1))))
            return false;
    while (node->predecessors().count() > 0)
        if (!removeEdge(static_cast<GraphNode*>(node->predecessors().at(1)), node))
            return false;
    return true;
}

bool DiagramGraph::removeNode(GraphNode* node)
{
    if (!node)
        return false;
    if (!removeNodeEdges(node)) {
        // A neighbour list without its edge: the lists are emptied all the same, so
        // that no list keeps a node that is about to go.
        node->successors().detachAll();
        node->predecessors().detachAll();
    }
    if (!nodes_.find(node))
        return false;
    // The node is detached, not deleted, so it passes to the caller.
    nodes_.detachCurrent();
    // This comes after the edges are gone, because losing its last predecessor puts the node on
    // the roots list.
    if (roots_.find(node))
        roots_.detachCurrent();
    return true;
}

bool DiagramGraph::addEdge(GraphNode* from, GraphNode* to)
{
    if (!from || !to)
        return false;
    auto* edge = new (std::nothrow) GraphEdge(this, from, to);
    if (!edge)
        return false;
    // The edge is stored before either node is touched, so a failed append leaves nothing to undo
    // but the edge itself.
    if (!edges_.append(edge)) {
        delete edge;
        return false;
    }
    from->successors().append(to);
    to->predecessors().append(from);
    // The level is worked out from the predecessors list and both counts, so the edge and its
    // neighbour entries must be in place by now.
    to->updateLevel(nodes_.count(), edges_.count());
    // With a predecessor the node no longer starts a tree. For a second edge into it, find fails
    // and the roots stay as they are.
    if (roots_.find(to))
        roots_.detachCurrent();
    return true;
}

bool DiagramGraph::removeEdge(GraphNode* from, GraphNode* to)
{
    if (!from || !to)
        return false;
    GraphEdge* found = nullptr;
    // Parallel edges between the same two nodes are allowed; one call removes the first of them
    // only.
    for (ItemListIter it(edges_); it.valid() && !found;)
        found = edgeMatches(static_cast<GraphEdge*>(it.advance()), from, to);
    if (!found)
        return false;
    edges_.deleteItem(found);
    // One entry leaves each neighbour list, so any parallel edge keeps its own pair of entries.
    detachFirst(from->successors(), to);
    detachFirst(to->predecessors(), from);
    // A node that has lost its last predecessor becomes a root again, at the end of the list.
    if (to->predecessors().count() == 0)
        roots_.append(to);
    // The level can fall as well as rise here: without predecessors it returns to 0, and the
    // change passes on to the successors.
    to->updateLevel(nodes_.count(), edges_.count());
    return true;
}

bool DiagramGraph::hasEdge(const GraphNode* from, const GraphNode* to)
{
    for (ItemListIter it(edges_); it.valid();)
        if (edgeMatches(static_cast<GraphEdge*>(it.advance()), from, to))
            return true;
    return false;
}

namespace {

template <class Item, class Point>
Item* firstContaining(ItemList& list, Point point)
{
    // Where items overlap, the one listed first is found, not the one nearest to the point.
    for (ItemListIter it(list); it.valid();) {
        auto* item = static_cast<Item*>(it.advance());
        if (item->contains(point))
            return item;
    }
    return nullptr;
}

template <class Item, class Test>
Item* firstWhere(ItemList& list, Test test)
{
    for (ItemListIter it(list); it.valid();) {
        auto* item = static_cast<Item*>(it.advance());
        if (test(*item))
            return item;
    }
    return nullptr;
}

}  // namespace

// Each node reached is looked at once: whether an edge leads from it to the target.
bool DiagramGraph::reaches(GraphNode* from, GraphNode* to)
{
    if (!from || !to)
        return false;
    std::unordered_set<GraphNode*> seen{from};
    std::vector<GraphNode*> pending{from};
    while (!pending.empty()) {
        GraphNode* node = pending.back();
        pending.pop_back();
        for (ItemListIter it(node->successors()); it.valid();) {
            GraphNode* next = nextNode(it);
            // The target is compared at the end of an edge, not at the start of the walk, so a
            // node reaches itself only when it lies on a cycle.
            if (next == to)
                return true;
            if (seen.insert(next).second)
                pending.push_back(next);
        }
    }
    return false;
}

void DiagramGraph::addDecoration(DecorationItem* item)
{
    if (item)
        decorations_.append(item);
}

void DiagramGraph::removeDecoration(DecorationItem* item)
{
    if (item && decorations_.find(item))
        decorations_.detachCurrent();
}

GraphNode* DiagramGraph::nodeAt(Point16 point)
{
    return firstContaining<GraphNode>(nodes_, point);
}

GraphEdge* DiagramGraph::edgeAtB(Point16 point)
{
    return firstContaining<GraphEdge>(edges_, point);
}

GraphNode* DiagramGraph::nodeAt(DiagramPoint point)
{
    return firstContaining<GraphNode>(nodes_, point);
}

GraphEdge* DiagramGraph::edgeAtB(DiagramPoint point)
{
    return firstContaining<GraphEdge>(edges_, point);
}

DecorationItem* DiagramGraph::decorationAt(Point16 point)
{
    return firstContaining<DecorationItem>(decorations_, point);
}

GraphNode* DiagramGraph::nodeOfKey(std::int32_t key)
{
    return firstWhere<GraphNode>(nodes_, [key](GraphNode& node) { return node.key() == key; });
}

GraphEdge* DiagramGraph::edgeOfKey(std::int32_t key)
{
    return firstWhere<GraphEdge>(edges_, [key](GraphEdge& edge) { return edge.key() == key; });
}

GraphNode* DiagramGraph::nodeOfObject(const ObjectBase* object)
{
    return firstWhere<GraphNode>(nodes_, [object](GraphNode& node) { return node.modelObject() == object; });
}

DecorationItem* DiagramGraph::decorationOfObject(const ObjectBase* object)
{
    return firstWhere<DecorationItem>(decorations_,
                                      [object](DecorationItem& item) { return item.modelObject() == object; });
}

GraphEdge* DiagramGraph::edgeMatches(GraphEdge* edge, const GraphNode* from, const GraphNode* to)
{
    // Gives back the edge itself on a match, so callers can use the result both as a test and as
    // the edge found; a null edge never matches.
    return edge && edge->from() == from && edge->to() == to ? edge : nullptr;
}

GraphEdge* DiagramGraph::edgeMatchesObject(GraphEdge* edge, const GraphNode* from, const GraphNode* to,
                                           const ObjectBase* object)
{
    return edgeMatches(edge, from, to) && edge->modelObject() == object ? edge : nullptr;
}

void DiagramGraph::updateBounds()
{
    bounds_ = Rect16(0, 0, 0, 0);
    bool first = true;
    for (ItemListIter it(nodes_); it.valid();) {
        const Rect16& rect = static_cast<GraphNode*>(it.advance())->bounds();
        // The first rectangle replaces the zero one instead of joining it. Otherwise a single node
        // at (100, 100) would give bounds that reach back to the origin. Without nodes the bounds
        // stay zero.
        bounds_ = first ? rect : bounds_.united(rect);
        first = false;
    }
}

void DiagramGraph::clearScratch()
{
    for (ItemListIter it(nodes_); it.valid();)
        static_cast<GraphNode*>(it.advance())->setScratch(0);
}

namespace {

void callBack(MarkCallback callback, GraphNode* node, va_list args)
{
    if (!callback)
        return;
    va_list copy;
    // A callback that reads its arguments uses up the list it is given. Each call gets a fresh
    // copy, so that every node's callback sees the same arguments from the first on.
    va_copy(copy, args);
    callback(node, copy);
    va_end(copy);
}

void setMarkOn(GraphNode* node, std::uint8_t value, MarkCallback callback, va_list args)
{
    // The callback runs only for a node whose mark really changes, so setting the same value again
    // is silent.
    if (node->mark() != value) {
        node->setMarkValue(value);
        callBack(callback, node, args);
    }
}

// Every node reached from the start takes the value, each visited once however many
// paths lead to it.
void setMarkDown(GraphNode* start, std::uint8_t value, bool recurse, MarkCallback callback, va_list args)
{
    setMarkOn(start, value, callback, args);
    if (!recurse)
        return;
    std::unordered_set<GraphNode*> seen{start};
    std::vector<GraphNode*> pending{start};
    while (!pending.empty()) {
        GraphNode* node = pending.back();
        pending.pop_back();
        const std::size_t first = pending.size();
        for (ItemListIter it(node->successors()); it.valid();) {
            GraphNode* next = nextNode(it);
            // Nodes count as seen when they are found, not when they are taken from the stack, so
            // one with several predecessors is marked and stacked once.
            if (!seen.insert(next).second)
                continue;
            setMarkOn(next, value, callback, args);
            pending.push_back(next);
        }
        // Taken from the back: the first successor's subtree goes first.
        std::reverse(pending.begin() + std::ptrdiff_t(first), pending.end());
    }
}

// A node reached along k paths is inverted k times, so it ends inverted exactly when
// k is odd. The parity of the path counts is summed once per node in topological
// order; the edges that close a cycle are left out (they would add paths without end).
void toggleDown(GraphNode* start, bool recurse, MarkCallback callback, va_list args)
{
    if (!recurse) {
        setMarkOn(start, start->isMarked() ? 0 : 1, callback, args);
        return;
    }
    std::unordered_map<GraphNode*, std::int32_t> finished;
    const std::vector<GraphNode*> order = reachedInPostOrder(start, finished);
    // The start counts as reached along one path of no edges, so it is itself inverted.
    std::unordered_map<GraphNode*, bool> odd{{start, true}};
    for (auto node = order.rbegin(); node != order.rend(); ++node) {
        // An even count adds an even number of paths to every successor and so cannot change their
        // parity. The entry is final here, since all forward edges into the node have been
        // counted.
        if (!odd[*node])
            continue;
        setMarkOn(*node, (*node)->isMarked() ? 0 : 1, callback, args);
        const std::int32_t place = finished[*node];
        for (ItemListIter it((*node)->successors()); it.valid();) {
            GraphNode* next = nextNode(it);
            // With edges A to B, A to C, B to D and C to D, D is flipped twice and keeps its mark
            // while A, B and C are inverted. A further edge from A to D makes three paths, and D
            // is inverted too.
            if (finished[next] < place)
                odd[next] = !odd[next];
        }
    }
}

}  // namespace

bool DiagramGraph::setMarkList(GraphNode* node, std::uint8_t value, bool recurse, MarkCallback callback,
                               va_list args)
{
    if (!node)
        return false;
    setMarkDown(node, value, recurse, callback, args);
    return true;
}

bool DiagramGraph::toggleMarkList(GraphNode* node, bool recurse, MarkCallback callback, va_list args)
{
    if (!node)
        return false;
    toggleDown(node, recurse, callback, args);
    return true;
}

bool DiagramGraph::setMark(GraphNode* node, std::uint8_t value, MarkCallback callback, ...)
{
    va_list args;
    va_start(args, callback);
    // The result is held until va_end has run, as the argument list must be closed before the
    // function returns.
    bool done = setMarkList(node, value, false, callback, args);
    va_end(args);
    return done;
}

bool DiagramGraph::setMarkRecursive(GraphNode* node, std::uint8_t value, MarkCallback callback, ...)
{
    va_list args;
    va_start(args, callback);
    bool done = setMarkList(node, value, true, callback, args);
    va_end(args);
    return done;
}

bool DiagramGraph::setMarkOnly(GraphNode* node, std::uint8_t value, MarkCallback callback, ...)
{
    va_list args;
    va_start(args, callback);
    bool done = setMarkList(node, value, false, callback, args);
    va_end(args);
    return done;
}

bool DiagramGraph::toggleMark(GraphNode* node, MarkCallback callback, ...)
{
    va_list args;
    va_start(args, callback);
    bool done = toggleMarkList(node, false, callback, args);
    va_end(args);
    return done;
}

bool DiagramGraph::toggleMarkRecursive(GraphNode* node, MarkCallback callback, ...)
{
    va_list args;
    va_start(args, callback);
    bool done = toggleMarkList(node, true, callback, args);
    va_end(args);
    return done;
}

bool DiagramGraph::toggleMarkTree(GraphNode* node, MarkCallback callback, ...)
{
    if (!node)
        return false;
    va_list args;
    va_start(args, callback);
    // The new value is read once from the start node and given to everything it reaches, so a
    // mixed tree ends up uniform. toggleMarkRecursive instead inverts nodes by their own marks and
    // path counts.
    bool done = setMarkList(node, node->isMarked() ? 0 : 1, true, callback, args);
    va_end(args);
    return done;
}

void DiagramGraph::markAll(std::uint8_t value, MarkCallback callback, ...)
{
    va_list args;
    va_start(args, callback);
    // Goes through the node list rather than along edges, so nodes that no root reaches are marked
    // as well.
    for (ItemListIter it(nodes_); it.valid();) {
        auto* node = static_cast<GraphNode*>(it.advance());
        if (node->mark() != value) {
            node->setMarkValue(value);
            callBack(callback, node, args);
        }
    }
    va_end(args);
}

std::int32_t DiagramGraph::countMarked(std::int32_t kind)
{
    std::int32_t count = 0;
    for (ItemListIter it(nodes_); it.valid();) {
        auto* node = static_cast<GraphNode*>(it.advance());
        // A kind of -1 counts the marked nodes of every kind.
        if (node->isMarked() && (kind == -1 || std::int32_t(node->kind()) == kind))
            ++count;
    }
    return count;
}

namespace {

GraphNode* highestOf(ItemList& list)
{
    GraphNode* best = nullptr;
    for (ItemListIter it(list); it.valid();) {
        auto* node = static_cast<GraphNode*>(it.advance());
        // The smallest top wins, and the first listed among equals. Nodes with a negative top are
        // passed over, so the result is null when no other node is in the list.
        if (node->top() >= 0 && (!best || node->top() < best->top()))
            best = node;
    }
    return best;
}

// Every sibling in the order the navigation meets them: the successors of each
// predecessor, or the roots.
template <class Visit>
void forEachSibling(DiagramGraph& graph, GraphNode* node, Visit visit)
{
    // A root's siblings are the other roots. The visit also meets the node itself, and meets a
    // sibling again for each shared parent; the strict comparisons of the callers make both
    // harmless.
    if (node->predecessors().count() == 0) {
        for (ItemListIter it(graph.roots()); it.valid();)
            visit(static_cast<GraphNode*>(it.advance()));
        return;
    }
    for (ItemListIter parents(node->predecessors()); parents.valid();) {
        auto* parent = static_cast<GraphNode*>(parents.advance());
        for (ItemListIter it(parent->successors()); it.valid();)
            visit(static_cast<GraphNode*>(it.advance()));
    }
}

}  // namespace

GraphNode* DiagramGraph::firstPredecessor(GraphNode* node)
{
    if (!node)
        return nullptr;
    // At the edge of the graph the node itself comes back, so navigation stays where it is.
    if (node->predecessors().count() == 0)
        return node;
    return highestOf(node->predecessors());
}

GraphNode* DiagramGraph::firstSuccessor(GraphNode* node)
{
    if (!node)
        return nullptr;
    if (node->successors().count() == 0)
        return node;
    return highestOf(node->successors());
}

GraphNode* DiagramGraph::nextSibling(GraphNode* node)
{
    if (!node)
        return nullptr;
    GraphNode* best = nullptr;
    forEachSibling(*this, node, [&](GraphNode* sibling) {
        // Picks the nearest sibling strictly below. With tops 10, 40, 40 and 70, the step from 10
        // goes to the first 40 and the next to 70, so a sibling at an equal top is skipped.
        if (sibling->top() >= node->top() + 1 && (!best || sibling->top() < best->top()))
            best = sibling;
    });
    return best ? best : node;
}

GraphNode* DiagramGraph::previousSibling(GraphNode* node)
{
    if (!node)
        return nullptr;
    GraphNode* best = nullptr;
    forEachSibling(*this, node, [&](GraphNode* sibling) {
        // The mirror of nextSibling: the largest top strictly above wins, and the topmost sibling
        // gets itself back.
        if (sibling->top() <= node->top() - 1 && (!best || sibling->top() > best->top()))
            best = sibling;
    });
    return best ? best : node;
}

}  // namespace modelyard
