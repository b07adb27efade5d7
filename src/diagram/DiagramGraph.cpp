#include "diagram/DiagramGraph.h"

#include "app/DrawingResources.h"
#include "kit/KitOutputDevice.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace modelyard {

void GraphItem::moveTo(int x, int y)
{
    bounds_.right() = std::int16_t(right() + x - left());
    bounds_.left() = std::int16_t(x);
    bounds_.bottom() = std::int16_t(bottom() + y - top());
    bounds_.top() = std::int16_t(y);
}

void GraphItem::moveBy(int dx, int dy)
{
    bounds_.set(std::int16_t(left() + dx), std::int16_t(top() + dy), std::int16_t(right() + dx),
                std::int16_t(bottom() + dy));
}

void GraphItem::setCentred(int x, int y, int h)
{
    bounds_.set(std::int16_t(x - h), std::int16_t(y - h), std::int16_t(x + h), std::int16_t(y + h));
}

void GraphItem::drawHighlight(KitOutputDevice& device, bool black) const
{
    Rect16 pixels = device.logicToPixel(bounds_);
    KitMapMode previousMode = device.setMapMode(KitMapMode(KitMapMode::pixel));
    KitPen previousPen =
        device.setPen(KitPen(black ? KitColour(KitColour::black) : drawingResources().markColour, 0, KitPen::solid));
    KitBrush previousBrush = device.setBrush(KitBrush::empty());
    Rect16 frame = Rect16::fromPosSize(Point16(std::int16_t(pixels.getLeft() - 1), std::int16_t(pixels.getTop() - 1)),
                                       Size16(std::int16_t(pixels.getWidth() + 2), std::int16_t(pixels.getHeight() + 2)));
    device.drawRect(frame);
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
    predecessors_.detachAll();
    successors_.detachAll();
}

// Worked through a stack rather than by recursion, so that a long chain cannot
// exhaust the stack; each entry carries how many steps away from the start it is.
void GraphNode::updateLevel(std::int32_t bound)
{
    std::vector<std::pair<GraphNode*, std::int32_t>> pending{{this, 0}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        std::int32_t highest = -1;
        for (ItemListIter it(node->predecessors_); it.valid();)
            highest = std::max(highest, static_cast<GraphNode*>(it.advance())->level_);
        const std::int32_t old = node->level_;
        node->level_ = highest + 1;
        if (node->level_ == old || depth >= bound)
            continue;
        // Pushed in reverse so that the successors are handled in list order.
        const std::size_t first = pending.size();
        for (ItemListIter it(node->successors_); it.valid();)
            pending.emplace_back(static_cast<GraphNode*>(it.advance()), depth + 1);
        std::reverse(pending.begin() + std::ptrdiff_t(first), pending.end());
    }
}

GraphEdge::~GraphEdge()
{
    if (graph_) {
        for (ItemListIter it(decorations_); it.valid();)
            graph_->removeDecoration(static_cast<DecorationItem*>(it.advance()));
    }
}

void GraphEdge::addDecoration(DecorationItem* item)
{
    if (!item)
        return;
    decorations_.append(item);
    if (graph_)
        graph_->addDecoration(item);
}

DecorationItem* GraphEdge::removeDecoration(DecorationItem* item)
{
    if (!item || !decorations_.find(item))
        return nullptr;
    if (graph_)
        graph_->removeDecoration(item);
    decorations_.detachCurrent();
    return item;
}

DiagramGraph::~DiagramGraph()
{
    while (nodes_.count() > 0) {
        auto* node = static_cast<GraphNode*>(nodes_.at(1));
        DiagramGraph::removeNode(node);
        delete node;
    }
    decorations_.deleteAll();
    roots_.detachAll();
    edges_.deleteAll();
}

bool DiagramGraph::addNode(GraphNode* node)
{
    if (!node)
        return false;
    nodes_.append(node);
    roots_.append(node);
    return true;
}

bool DiagramGraph::removeNodeEdges(GraphNode* node)
{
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
    nodes_.detachCurrent();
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
    if (!edges_.append(edge)) {
        delete edge;
        return false;
    }
    from->successors().append(to);
    to->predecessors().append(from);
    to->updateLevel(levelBound());
    if (roots_.find(to))
        roots_.detachCurrent();
    return true;
}

bool DiagramGraph::removeEdge(GraphNode* from, GraphNode* to)
{
    if (!from || !to)
        return false;
    GraphEdge* found = nullptr;
    for (ItemListIter it(edges_); it.valid() && !found;)
        found = edgeMatches(static_cast<GraphEdge*>(it.advance()), from, to);
    if (!found)
        return false;
    edges_.deleteItem(found);
    detachFirst(from->successors(), to);
    detachFirst(to->predecessors(), from);
    if (to->predecessors().count() == 0)
        roots_.append(to);
    to->updateLevel(levelBound());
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

bool searchPath(DiagramGraph& graph, GraphNode* node, GraphNode* target, std::int32_t depth)
{
    if (depth == 0)
        return false;
    if (graph.hasEdge(node, target))
        return true;
    for (ItemListIter it(node->successors()); it.valid();)
        if (searchPath(graph, static_cast<GraphNode*>(it.advance()), target, depth - 1))
            return true;
    return false;
}

template <class Item>
Item* firstContaining(ItemList& list, Point16 point)
{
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

bool DiagramGraph::reaches(GraphNode* from, GraphNode* to)
{
    if (!from || !to)
        return false;
    return searchPath(*this, from, to, nodes_.count());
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
    va_copy(copy, args);
    callback(node, copy);
    va_end(copy);
}

// Recursion over the successors stops after as many steps as there are nodes, so
// that a cycle cannot run for ever.
void setMarkDown(GraphNode* node, std::uint8_t value, bool recurse, MarkCallback callback, va_list args,
                 std::int32_t depth)
{
    if (node->mark() != value) {
        node->setMarkValue(value);
        callBack(callback, node, args);
    }
    if (!recurse || depth <= 0)
        return;
    for (ItemListIter it(node->successors()); it.valid();)
        setMarkDown(static_cast<GraphNode*>(it.advance()), value, true, callback, args, depth - 1);
}

void toggleDown(GraphNode* node, bool recurse, MarkCallback callback, va_list args, std::int32_t depth)
{
    node->setMarkValue(node->isMarked() ? 0 : 1);
    callBack(callback, node, args);
    if (!recurse || depth <= 0)
        return;
    for (ItemListIter it(node->successors()); it.valid();)
        toggleDown(static_cast<GraphNode*>(it.advance()), true, callback, args, depth - 1);
}

}  // namespace

bool DiagramGraph::setMarkList(GraphNode* node, std::uint8_t value, bool recurse, MarkCallback callback,
                               va_list args)
{
    if (!node)
        return false;
    setMarkDown(node, value, recurse, callback, args, nodes_.count());
    return true;
}

bool DiagramGraph::toggleMarkList(GraphNode* node, bool recurse, MarkCallback callback, va_list args)
{
    if (!node)
        return false;
    toggleDown(node, recurse, callback, args, nodes_.count());
    return true;
}

bool DiagramGraph::setMark(GraphNode* node, std::uint8_t value, MarkCallback callback, ...)
{
    va_list args;
    va_start(args, callback);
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
    bool done = setMarkList(node, node->isMarked() ? 0 : 1, true, callback, args);
    va_end(args);
    return done;
}

void DiagramGraph::markAll(std::uint8_t value, MarkCallback callback, ...)
{
    va_list args;
    va_start(args, callback);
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
        if (sibling->top() <= node->top() - 1 && (!best || sibling->top() > best->top()))
            best = sibling;
    });
    return best ? best : node;
}

}  // namespace modelyard
