#pragma once
// The directed graph under both kinds of diagram: nodes, edges, decorations, roots,
// levels, marks, lookups and keyboard navigation.

#include "diagram/GraphItem.h"
#include "foundation/ItemList.h"

#include <cstdarg>
#include <cstdint>
#include <vector>

namespace modelyard {

class DiagramGraph;
class GraphEdge;

// A node of the graph. Its two lists name the neighbours along its edges, once per
// edge; they own nothing, and a node leaves its graph (which empties them) before it
// is deleted.
class GraphNode : public GraphItem {
public:
    GraphNode(std::int32_t key, ObjectBase* modelObject, GraphItemKind kind) : GraphItem(kind, modelObject, key) {}
    ~GraphNode() override;
    GraphNode(const GraphNode&) = delete;
    GraphNode& operator=(const GraphNode&) = delete;

    ItemList& predecessors() { return predecessors_; }
    ItemList& successors() { return successors_; }
    std::int32_t level() const { return level_; }
    // The entity diagram's edges that start or end here, once each, in the order of
    // the graph's edge list; an edge taken out leaves an empty slot.
    std::vector<GraphEdge*>& connectedEdges() { return connected_; }
    const std::vector<GraphEdge*>& connectedEdges() const { return connected_; }

    // The longest path from a root, passed on to the successors whose level changes,
    // in time bounded by the graph's size (given by its counts). Levels stay below the
    // node count: a node on or below a cycle stands at count - 1.
    void updateLevel(std::int32_t nodeCount, std::int32_t edgeCount);

private:
    void settleLevelsBelow(std::int32_t cap);

    ItemList predecessors_;
    ItemList successors_;
    std::int32_t level_ = 0;
    std::vector<GraphEdge*> connected_;
};

// A label on an edge or a free annotation of the entity diagram, with its offset
// from the start point of its edge.
class DecorationItem : public GraphItem {
public:
    explicit DecorationItem(GraphEdge* edge, ObjectBase* modelObject = nullptr)
        : GraphItem(GraphItemKind::box, modelObject), edge_(edge)
    {
    }

    GraphEdge* edge() const { return edge_; }
    void setEdge(GraphEdge* edge) { edge_ = edge; }
    std::int32_t offsetX() const { return offsetX_; }
    std::int32_t offsetY() const { return offsetY_; }
    void setOffset(std::int32_t x, std::int32_t y)
    {
        offsetX_ = x;
        offsetY_ = y;
    }

private:
    std::int32_t offsetX_ = 0;
    std::int32_t offsetY_ = 0;
    GraphEdge* edge_;
};

// An edge owns the decorations attached to it; each is also listed by the graph.
class GraphEdge : public GraphItem {
public:
    GraphEdge(DiagramGraph* graph, GraphNode* from, GraphNode* to, std::int32_t key = 0,
              ObjectBase* modelObject = nullptr)
        : GraphItem(GraphItemKind::box, modelObject, key), from_(from), to_(to), graph_(graph)
    {
    }
    // Takes its decorations out of the graph's list and deletes them.
    ~GraphEdge() override;
    GraphEdge(const GraphEdge&) = delete;
    GraphEdge& operator=(const GraphEdge&) = delete;

    GraphNode* from() const { return from_; }
    GraphNode* to() const { return to_; }
    void setEnds(GraphNode* from, GraphNode* to)
    {
        from_ = from;
        to_ = to;
    }
    DiagramGraph* graph() const { return graph_; }
    ItemList& decorations() { return decorations_; }
    void addDecoration(DecorationItem* item);
    // Detaches without deleting; none when the edge does not hold it.
    DecorationItem* removeDecoration(DecorationItem* item);

private:
    GraphNode* from_;
    GraphNode* to_;
    ItemList decorations_;
    DiagramGraph* graph_;
};

// Called with the node whose mark changed and the caller's further arguments.
using MarkCallback = void (*)(GraphNode* node, va_list args);

// Owns its nodes, edges and decorations. A node is a root exactly while it has no
// predecessor, as long as nodes and edges change only through the four virtual
// operations.
class DiagramGraph : public ObjectBase {
public:
    DiagramGraph() = default;
    ~DiagramGraph() override;
    DiagramGraph(const DiagramGraph&) = delete;
    DiagramGraph& operator=(const DiagramGraph&) = delete;

    virtual bool addNode(GraphNode* node);
    // Removes the node's edges and the node, which the caller deletes.
    virtual bool removeNode(GraphNode* node);
    // Parallel edges are not refused, nor edges that close a cycle.
    virtual bool addEdge(GraphNode* from, GraphNode* to);
    virtual bool removeEdge(GraphNode* from, GraphNode* to);

    ItemList& nodes() { return nodes_; }
    ItemList& edges() { return edges_; }
    ItemList& roots() { return roots_; }
    ItemList& decorations() { return decorations_; }
    const Rect16& bounds() const { return bounds_; }
    Rect16& boundsRef() { return bounds_; }

    bool hasEdge(const GraphNode* from, const GraphNode* to);
    // A path from one to the other; each node is looked at once.
    bool reaches(GraphNode* from, GraphNode* to);
    void addDecoration(DecorationItem* item);
    void removeDecoration(DecorationItem* item);

    // The first match in list order, or none.
    GraphNode* nodeAt(Point16 point);
    GraphEdge* edgeAtB(Point16 point);
    // By the 32-bit rectangles.
    GraphNode* nodeAt(DiagramPoint point);
    GraphEdge* edgeAtB(DiagramPoint point);
    DecorationItem* decorationAt(Point16 point);
    GraphNode* nodeOfKey(std::int32_t key);
    GraphEdge* edgeOfKey(std::int32_t key);
    GraphNode* nodeOfObject(const ObjectBase* object);
    DecorationItem* decorationOfObject(const ObjectBase* object);
    static GraphEdge* edgeMatches(GraphEdge* edge, const GraphNode* from, const GraphNode* to);
    static GraphEdge* edgeMatchesObject(GraphEdge* edge, const GraphNode* from, const GraphNode* to,
                                        const ObjectBase* object);

    // The union of the node rectangles; (0, 0, 0, 0) without nodes.
    void updateBounds();
    void clearScratch();

    // Marks. Each change of a node's mark calls the callback, when one is given, with
    // the node and the further arguments. The recursive forms visit every node below
    // once; a recursive toggle inverts a node reached along an even number of paths
    // not at all, as inverting it once per path would.
    static bool isMarked(const GraphNode* node) { return node && node->isMarked(); }
    bool setMark(GraphNode* node, std::uint8_t value, MarkCallback callback, ...);
    bool setMarkRecursive(GraphNode* node, std::uint8_t value, MarkCallback callback, ...);
    bool setMarkOnly(GraphNode* node, std::uint8_t value, MarkCallback callback, ...);
    bool toggleMark(GraphNode* node, MarkCallback callback, ...);
    bool toggleMarkRecursive(GraphNode* node, MarkCallback callback, ...);
    // The whole subtree takes the node's new mark.
    bool toggleMarkTree(GraphNode* node, MarkCallback callback, ...);
    void markAll(std::uint8_t value, MarkCallback callback, ...);
    // Kind -1 counts the marked nodes of every kind.
    std::int32_t countMarked(std::int32_t kind);

    // The cursor keys of the graph view, by the tops of the node rectangles.
    GraphNode* firstPredecessor(GraphNode* node);
    GraphNode* firstSuccessor(GraphNode* node);
    GraphNode* nextSibling(GraphNode* node);
    GraphNode* previousSibling(GraphNode* node);

protected:
    bool removeNodeEdges(GraphNode* node);

private:
    bool setMarkList(GraphNode* node, std::uint8_t value, bool recurse, MarkCallback callback, va_list args);
    bool toggleMarkList(GraphNode* node, bool recurse, MarkCallback callback, va_list args);

    ItemList nodes_;
    ItemList edges_;
    ItemList roots_;
    ItemList decorations_;
    Rect16 bounds_{0, 0, 0, 0};
};

}  // namespace modelyard
