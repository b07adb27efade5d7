// The connector edges of the entity diagram: building them from stored routes, the
// graph operations on them, and the rules that choose the sides of the boxes.

#include "diagram/ConnectorRouter.h"
#include "diagram/DiagramNode.h"
#include "diagram/DiagramView.h"
#include "diagram/EntityDiagram.h"
#include "diagram/EntityRelations.h"
#include "model/DocumentBase.h"
#include "model/ModelClass.h"
#include "model/Relation.h"

#include <new>

namespace modelyard {

// Builds and takes apart the graph that draws relations as lines between class boxes. One relation
// becomes a chain of edges from box to junctions to box, following the bends stored for the
// applied view; without a usable stored route it becomes a single edge. An edge is known to the
// diagram's edge list, to the edge and neighbour lists of its two ends and, once a side is chosen,
// to a side list of a box, so newEdge and detachEdge must stay mirror images. Deleting a relation
// clears its drawn items first and only then asks the document to delete it.
DiagramNode* EntityDiagram::boxOfObject(const ObjectBase* object)
{
    auto found = boxes_.find(object);
    return found == boxes_.end() ? nullptr : found->second;
}

// Routes are kept per view definition; without an owner view the relation is asked with a null
// definition. Callers must handle a null result.
RelationAttachment* EntityDiagram::storedRoute(Relation* relation)
{
    DiagramView* view = ownerView();
    return relation->attachmentFor(view ? view->appliedViewDefinition() : nullptr, false);
}

// A null object accepts whichever edge joins the two ends; otherwise the edge must also match that
// object.
GraphEdge* EntityDiagram::firstEdge(const GraphNode* from, const GraphNode* to, const ObjectBase* object)
{
    if (!from)
        return nullptr;
    // Slots can be null, because detachEdge blanks them instead of erasing them.
    for (GraphEdge* edge : from->connectedEdges())
        if (edge && (object ? edgeMatchesObject(edge, from, to, object) : edgeMatches(edge, from, to)))
            return edge;
    return nullptr;
}

// Registers the edge everywhere detachEdge will later look for it. Returns null, with nothing
// registered, when an argument is null or memory runs out, so callers test the result before using
// it.
GraphEdge* EntityDiagram::newEdge(GraphNode* from, GraphNode* to, Relation* relation)
{
    if (!from || !to || !relation)
        return nullptr;
    auto* edge = new (std::nothrow) GraphEdge(this, from, to, 0, relation);
    if (!edge)
        return nullptr;
    ++layoutGeneration_;
    edges().append(edge);
    from->connectedEdges().push_back(edge);
    // A self-loop is listed once in its node's connected edges, though the node still becomes its
    // own successor and predecessor.
    if (to != from)
        to->connectedEdges().push_back(edge);
    // Neighbours are appended without a duplicate check: two parallel edges give two entries, and
    // detachEdge takes out one per edge.
    from->successors().append(to);
    to->predecessors().append(from);
    return edge;
}

namespace {

DiagramNode* asBox(GraphNode* node)
{
    return node && node->kind() == GraphItemKind::box ? static_cast<DiagramNode*>(node) : nullptr;
}

}  // namespace

// Out of both ends' side lists and neighbour lists, then deleted with its labels.
void EntityDiagram::detachEdge(GraphEdge* edge)
{
    ++layoutGeneration_;
    GraphNode* from = edge->from();
    GraphNode* to = edge->to();
    // Side lists are cleared while the edge still exists. When both ends are boxes, one call on
    // the start box covers the pair, since it is given the other box too; a junction has no side
    // lists.
    if (DiagramNode* box = asBox(from))
        box->removeConnector(edge, asBox(to));
    else if (DiagramNode* other = asBox(to))
        other->removeConnector(edge, nullptr);
    if (from->successors().find(to))
        from->successors().detachCurrent();
    if (to->predecessors().find(from))
        to->predecessors().detachCurrent();
    // The slot is blanked, not erased, so the vector keeps its length and the positions of the
    // other edges.
    for (GraphNode* end : {from, to})
        for (GraphEdge*& slot : end->connectedEdges())
            if (slot == edge)
                slot = nullptr;
    // Must stay last: the steps above still compare against or read the edge.
    edges().deleteItem(edge);
}

// The side list stays sorted by connectorOrder, which needs the box, the side and whether the edge
// leaves or enters to compare the new edge with a listed one.
void EntityDiagram::insertInSide(DiagramNode* box, GraphEdge* edge, std::int32_t side, bool leaving)
{
    box->side(side).insertOrdered(edge, [&](ObjectBase* item, ObjectBase* listed) {
        return connectorOrder(*static_cast<GraphEdge*>(item), *static_cast<GraphEdge*>(listed), *box, side, leaving);
    });
}

// Strips the node's edges and takes it out of the lists, but does not delete it; the caller still
// owns it, as forgetRelation shows. False can also mean that the edges went but the node was not
// listed.
bool EntityDiagram::removeNode(GraphNode* node)
{
    if (!node)
        return false;
    ++layoutGeneration_;
    // The null relation limits each call to detaching an edge, so no relation is deleted from the
    // document. The loop ends because a call drops a neighbour entry even when no edge is found.
    while (node->successors().count() > 0)
        removeEdgeOfRelation(node, static_cast<GraphNode*>(node->successors().at(1)), nullptr);
    while (node->predecessors().count() > 0)
        removeEdgeOfRelation(static_cast<GraphNode*>(node->predecessors().at(1)), node, nullptr);
    if (!nodes().find(node))
        return false;
    nodes().detachCurrent();
    if (roots().find(node))
        roots().detachCurrent();
    // Runs after the node has left nodes(), so the search for a replacement box cannot find this
    // one again.
    if (node->kind() == GraphItemKind::box)
        forgetBox(static_cast<DiagramNode*>(node));
    return true;
}

// Another box of the same object, if any, is the one found from now on.
void EntityDiagram::forgetBox(DiagramNode* box)
{
    // If the map already names another box of the object, that entry is left alone.
    auto found = boxes_.find(box->modelObject());
    if (found == boxes_.end() || found->second != box)
        return;
    boxes_.erase(found);
    for (ItemListIter it(nodes()); it.valid();) {
        DiagramNode* other = asBox(static_cast<GraphNode*>(it.advance()));
        if (other && other->modelObject() == box->modelObject()) {
            boxes_.emplace(other->modelObject(), other);
            return;
        }
    }
}

// Works on the first edge between the ends. If that edge carries the given relation, the relation
// is deleted from the document as well; with a null relation only the edge goes.
bool EntityDiagram::removeEdgeOfRelation(GraphNode* from, GraphNode* to, Relation* relation)
{
    if (!from || !to)
        return false;
    GraphEdge* edge = firstEdge(from, to, nullptr);
    if (!edge) {
        // A neighbour entry without its edge would keep the caller's loop going.
        if (from->successors().find(to))
            from->successors().detachCurrent();
        if (to->predecessors().find(from))
            to->predecessors().detachCurrent();
        return false;
    }
    if (relation && edge->modelObject() == relation)
        return deleteRelationWithEdge(from, to, relation);
    detachEdge(edge);
    return true;
}

// Turns a stored route into a chain: n bend points give n junctions and n + 1 edges, each naming
// the same relation. The return value is 0 on every path, so it does not tell whether an edge was
// made.
std::int32_t EntityDiagram::addConnector(DiagramNode* from, DiagramNode* to, Relation* relation)
{
    if (!from || !to || !relation)
        return 0;
    RelationAttachment* route = storedRoute(relation);
    if (!route || route->isInvalid()) {
        newEdge(from, to, relation);
        return 0;
    }
    GraphNode* previous = from;
    // Holds the edges in route order so that labels can find their segment. The edges belong to
    // edges(), hence detachAll before each return.
    ItemList chain;
    for (ItemListIter it(route->bendPoints()); it.valid();) {
        auto* bend = static_cast<RelationLinkPair*>(it.advance());
        auto* junction = new (std::nothrow) JunctionNode(relation);
        if (!junction) {
            chain.detachAll();
            return 0;
        }
        addNode(junction);
        junction->setCentred(bend->x, bend->y, markerSize());
        GraphEdge* edge = newEdge(previous, junction, relation);
        if (!edge) {
            chain.detachAll();
            return 0;
        }
        chain.append(edge);
        previous = junction;
    }
    GraphEdge* last = newEdge(previous, to, relation);
    if (!last) {
        chain.detachAll();
        return 0;
    }
    chain.append(last);
    bool labelled = false;
    for (ItemListIter it(route->decorations()); it.valid();) {
        auto* label = static_cast<RelationDecorationPoint*>(it.advance());
        // Segments count from 0 and list positions from 1. Two bends give three edges: segment 0
        // is at(1), segment 2 is at(3), and segment 3 is skipped.
        if (label->segment < 0 || label->segment >= chain.count())
            continue;
        auto* edge = static_cast<GraphEdge*>(chain.at(label->segment + 1));
        auto* decoration = new DecorationItem(edge, relation);
        edge->addDecoration(decoration);
        decoration->setOffset(label->position.getX(), label->position.getY());
        labelled = true;
    }
    chain.detachAll();
    // A routed relation that got no label is queued once; forgetRelation removes the entry again.
    if (!labelled && !pendingLabelRelations().find(relation))
        pendingLabelRelations().append(relation);
    return 0;
}

// If either class has no box in the diagram, the lookup gives null and addConnector adds nothing.
std::int32_t EntityDiagram::addConnectorForRelation(Relation* relation)
{
    if (!relation)
        return 0;
    return addConnector(boxOfObject(relation->firstClass()), boxOfObject(relation->secondClass()), relation);
}

void EntityDiagram::addBoxForClass(ModelClass* modelClass)
{
    if (DiagramNode* box = makeBox(modelClass))
        addNode(box);
}

// Only a box has sides to sort the edge into; from a junction the edge is just created.
GraphEdge* EntityDiagram::addEdgeLeaving(GraphNode* from, GraphNode* to, Relation* relation, std::int32_t side)
{
    GraphEdge* edge = newEdge(from, to, relation);
    if (DiagramNode* box = edge ? asBox(from) : nullptr)
        insertInSide(box, edge, side, true);
    return edge;
}

// Mirror of addEdgeLeaving: the side belongs to the box the edge arrives at.
GraphEdge* EntityDiagram::addEdgeEntering(GraphNode* from, GraphNode* to, Relation* relation, std::int32_t side)
{
    GraphEdge* edge = newEdge(from, to, relation);
    if (DiagramNode* box = edge ? asBox(to) : nullptr)
        insertInSide(box, edge, side, false);
    return edge;
}

// Leaves the edge in no side list; assignLeaveSide, assignEnterSide or assignSidePair can place it
// later.
GraphEdge* EntityDiagram::addPlainEdge(GraphNode* from, GraphNode* to, Relation* relation)
{
    return newEdge(from, to, relation);
}

// Removes one edge from the drawing and keeps the relation in the document, unlike
// removeRelationConnector. A null relation matches any edge between the ends.
bool EntityDiagram::removeConnectorEdge(GraphNode* from, GraphNode* to, Relation* relation)
{
    if (!from || !to)
        return false;
    GraphEdge* edge = firstEdge(from, to, relation);
    if (!edge)
        return false;
    detachEdge(edge);
    return true;
}

// True means that the arguments were usable, not that something was deleted.
bool EntityDiagram::removeRelationConnector(GraphNode* from, GraphNode* to, Relation* relation)
{
    if (!relation || !from)
        return false;
    if (to && from->successors().find(to))
        deleteRelationWithEdge(from, to, relation);
    return true;
}

// Every edge, junction and label of the relation goes, and the pending label entry.
void EntityDiagram::forgetRelation(const ObjectBase* relation)
{
    // The iterator moves on before the current item is deleted, here and in the two loops below.
    for (ItemListIter it(edges()); it.valid();) {
        auto* edge = static_cast<GraphEdge*>(it.advance());
        if (edge->modelObject() == relation)
            detachEdge(edge);
    }
    DiagramView* view = ownerView();
    for (ItemListIter it(nodes()); it.valid();) {
        auto* node = static_cast<GraphNode*>(it.advance());
        if (node->kind() != GraphItemKind::junction || node->modelObject() != relation)
            continue;
        removeNode(node);
        // The view must let go of the junction before it is deleted, or its current item would
        // dangle.
        if (view && view->currentItem() == node)
            view->setCurrentItem(nullptr);
        delete node;
    }
    for (ItemListIter it(decorations()); it.valid();) {
        auto* decoration = static_cast<DecorationItem*>(it.advance());
        if (decoration->modelObject() != relation)
            continue;
        if (GraphEdge* edge = decoration->edge())
            edge->removeDecoration(decoration);
        decorations().deleteItem(decoration);
    }
    if (pendingLabelRelations().find(relation))
        pendingLabelRelations().detachCurrent();
}

bool EntityDiagram::deleteRelationWithEdge(GraphNode* from, GraphNode* to, Relation* relation)
{
    if (!from || !to || !relation)
        return false;
    // Without an edge for this relation between these two ends, nothing is touched.
    if (!firstEdge(from, to, relation))
        return false;
    // The document deletes the opposite with the relation: neither may stay named
    // by an edge once control goes back to the event loop.
    if (Relation* opposite = relation->oppositeRelation())
        forgetRelation(opposite);
    forgetRelation(relation);
    // Read before the deletion, while the relation can still be asked. If the class has no
    // document of the expected type, only the drawing is cleared and the result is still true.
    ModelClass* first = relation->firstClass();
    if (auto* document = dynamic_cast<EntityRelations*>(first ? first->document() : nullptr))
        document->deleteRelation(relation);
    return true;
}

// Picks the side from where the junction lies around the box. The old side entry is removed first
// so that the edge is not listed twice.
void EntityDiagram::assignEndSide(DiagramNode* box, GraphNode* junction, GraphEdge* edge, bool leaving)
{
    box->removeConnector(edge, nullptr);
    const int x = junction->centreX();
    const int y = junction->centreY();
    const BoxZone zone = zoneOfPoint(box->bounds(), x, y);
    bool vertical = false;
    // From a corner, two sides are possible, so the segment beyond the junction decides. Bends are
    // taken as right angles: with the junction at (100, 50) and the next at (200, 50), the far
    // segment is horizontal, so this one is vertical. A box beyond counts as horizontal when the
    // junction lies left or right of it.
    if (isCornerZone(zone)) {
        ItemList& next = leaving ? junction->successors() : junction->predecessors();
        auto* neighbour = static_cast<GraphNode*>(next.at(1));
        if (!neighbour)
            vertical = true;
        else if (neighbour->kind() == GraphItemKind::junction)
            vertical = neighbour->centreX() != x;
        else {
            const BoxZone level = zoneOfPoint(neighbour->bounds(), x, y);
            vertical = level == BoxZone::left || level == BoxZone::right;
        }
    }
    insertInSide(box, edge, sideForZone(zone, vertical), leaving);
}

void EntityDiagram::assignLeaveSide(DiagramNode* box, GraphNode* junction, GraphEdge* edge)
{
    if (box && junction && edge)
        assignEndSide(box, junction, edge, true);
}

void EntityDiagram::assignEnterSide(GraphNode* junction, DiagramNode* box, GraphEdge* edge)
{
    if (box && junction && edge)
        assignEndSide(box, junction, edge, false);
}

// For an edge running straight from box to box: both sides are chosen together from the two
// rectangles, and old entries are removed before the new ones go in.
void EntityDiagram::assignSidePair(DiagramNode* from, DiagramNode* to, GraphEdge* edge)
{
    if (!from || !to || !edge)
        return;
    const SidePair sides = sidePairFor(from->bounds(), to->bounds(), markerSize());
    from->removeConnector(edge, to);
    // A self-loop's box may still hold the edge on its second side.
    to->removeConnector(edge, nullptr);
    insertInSide(from, edge, sides.leave, true);
    insertInSide(to, edge, sides.enter, false);
}

}  // namespace modelyard
