// The connector router of the entity diagram: it makes the boxes and connectors of a
// rebuild pass, chooses their sides and turns direct edges into orthogonal chains.

#include "diagram/ConnectorRouter.h"
#include "diagram/DiagramNode.h"
#include "diagram/DiagramView.h"
#include "diagram/EntityDiagram.h"
#include "diagram/EntityRelations.h"
#include "diagram/NodeGrid.h"
#include "model/DocumentBase.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"
#include "ui/BusyIndicator.h"

#include <vector>

namespace modelyard {

namespace {

DiagramNode* asBox(GraphNode* node)
{
    return node && node->kind() == GraphItemKind::box ? static_cast<DiagramNode*>(node) : nullptr;
}

}  // namespace

// The boxes come first because addRelationConnector() finds both ends through boxOfObject().
void EntityDiagram::populate()
{
    DiagramView* view = ownerView();
    if (KitOutputDevice* canvas = view && !cellsMeasured_ ? view->canvas() : nullptr)
        computeCellSizes(*canvas);
    BusyIndicator::instance().tick();
    if (ItemList* classes = view ? view->shownClasses() : nullptr) {
        // The grid starts with the nodes already in the diagram. placedBoxes_ points at this local
        // object, so it may be set only while the class boxes are added and must be null again
        // before the grid goes out of scope.
        NodeGrid placed(cellWidth(), cellHeight(), std::size_t(classes->count() + nodes().count()));
        for (ItemListIter it(nodes()); it.valid();)
            placed.add(static_cast<GraphNode*>(it.advance()));
        placedBoxes_ = &placed;
        for (ItemListIter it(*classes); it.valid();)
            addClassBox(static_cast<ModelClass*>(it.advance()));
        placedBoxes_ = nullptr;
    }
    auto* document = dynamic_cast<EntityRelations*>(view ? view->document() : nullptr);
    if (!document)
        return;
    for (ItemListIter it(document->relations()); it.valid();)
        addRelationConnector(static_cast<Relation*>(it.advance()));
}

void EntityDiagram::addRelationConnector(Relation* relation)
{
    if (!relation)
        return;
    DiagramView* view = ownerView();
    ViewDefinition* definition = view ? view->appliedViewDefinition() : nullptr;
    if (definition &&
        !(definition->containsClass(relation->firstClass()) && definition->containsClass(relation->secondClass())))
        return;
    addConnector(boxOfObject(relation->firstClass()), boxOfObject(relation->secondClass()), relation);
}

void EntityDiagram::assignBoxSides(GraphNode* node)
{
    DiagramNode* box = asBox(node);
    if (!box || box->successors().count() == 0)
        return;
    // Only edges leaving the box are handled, so a connector gets its sides from its start box.
    // left counts the successors still to be met and ends the loop once they are done.
    std::int32_t left = box->successors().count();
    for (std::size_t i = 0; i < box->connectedEdges().size() && left > 0; ++i) {
        GraphEdge* edge = box->connectedEdges()[i];
        if (!edge || edge->from() != box)
            continue;
        if (DiagramNode* to = asBox(edge->to())) {
            assignSidePair(box, to, edge);
        } else {
            GraphNode* junction = edge->to();
            assignLeaveSide(box, junction, edge);
            // Follow the chain to its far box; a chain of a broken graph ends where
            // the junctions do, and never runs longer than there are nodes.
            for (std::int32_t steps = nodes().count(); steps > 0 && junction->successors().count() > 0; --steps) {
                // at() counts from 1. In a chain from the box over j1 and j2 to the end box, the
                // first step moves on to j2, and the second finds the end box and gives the enter
                // side to the edge from j2.
                auto* next = static_cast<GraphNode*>(junction->successors().at(1));
                if (DiagramNode* end = asBox(next)) {
                    if (GraphEdge* last = firstEdge(junction, end, edge->modelObject()))
                        assignEnterSide(junction, end, last);
                    break;
                }
                junction = next;
            }
        }
        --left;
    }
}

// Pulls the first or last junction of a chain onto the line of its port, so that the segment at
// the box runs straight. With the box's right side at 200, a port at (200, 60) and a junction at
// (240, 75), the junction moves to (240, 60).
void EntityDiagram::alignJunction(DiagramNode* box, GraphNode* junction, GraphEdge* edge, Relation* relation,
                                  bool first, std::uint8_t& changed)
{
    const std::int32_t side = box->sideOfConnector(edge);
    Point16 port;
    box->connectorPoint(port, edge);
    const int x = junction->centreX();
    const int y = junction->centreY();
    bool outside = false;
    // Sides count 0 left, 1 top, 2 right, 3 bottom. The junction must lie strictly beyond its
    // side: at x 200, with the right side at 200, it is not outside.
    switch (side) {
    case 0: outside = x < box->left(); break;
    case 1: outside = y < box->top(); break;
    case 2: outside = box->right() < x; break;
    default: outside = box->bottom() < y; break;
    }
    RelationAttachment* route = relation ? storedRoute(relation) : nullptr;
    if (!outside) {
        // Only a stored route is built anew; a fresh one is drawn as it is.
        if (route) {
            route->setFlag(true);
            changed = 1;
        }
        return;
    }
    if (side == 0 || side == 2)
        junction->setCentred(x, port.getY(), markerSize());
    else
        junction->setCentred(port.getX(), y, markerSize());
    // The moved centre is written into the stored route as well, so that bend and junction agree.
    // The list counts from 1, which puts the last bend at count().
    if (route && route->bendPoints().count() > 0) {
        auto* bend = static_cast<RelationLinkPair*>(first ? route->bendPoints().at(1)
                                                          : route->bendPoints().at(route->bendPoints().count()));
        bend->x = junction->centreX();
        bend->y = junction->centreY();
    }
}

void EntityDiagram::routeBoxConnector(DiagramNode* box, GraphEdge* edge, std::uint8_t& changed)
{
    auto* relation = static_cast<Relation*>(edge->modelObject());
    // A connector from a box to itself meets both conditions; the first branch takes it, so it is
    // routed once.
    if (edge->from() == box) {
        if (DiagramNode* to = asBox(edge->to()))
            routeEdge(box, to, edge);
        else
            alignJunction(box, edge->to(), edge, relation, true, changed);
    } else if (edge->to() == box) {
        if (DiagramNode* from = asBox(edge->from()))
            routeEdge(from, box, edge);
        else
            alignJunction(box, edge->from(), edge, relation, false, changed);
    }
}

// The box's edges in the order of the edge list, as a walk over that whole list
// meets them; such a walk looks two edges ahead, so the edges made while one of the
// last two is routed are not reached, and after the second of them the walk ends.
void EntityDiagram::routeBoxConnectors(GraphNode* node, std::uint8_t& changed)
{
    DiagramNode* box = asBox(node);
    if (!box)
        return;
    // A reference, not a copy: routing replaces direct edges by chains while this loop runs, so
    // entry and size are read afresh in each round.
    std::vector<GraphEdge*>& connected = box->connectedEdges();
    bool closing = false;
    GraphEdge* lastReached = nullptr;
    for (std::size_t i = 0; i < connected.size(); ++i) {
        GraphEdge* edge = connected[i];
        if (!edge)
            continue;
        if (closing) {
            if (edge == lastReached)
                routeBoxConnector(box, edge, changed);
            return;
        }
        // The neighbour is looked up before routing, which changes the edge list, and find() must
        // come first because nextOfCursor() goes by the cursor it sets. In a list e1 to e5, e3 is
        // routed as usual; at e4 nothing follows its neighbour, so the walk closes, and e5 is the
        // last edge it can still reach, if it touches this box.
        ItemListNode* next = edges().find(edge) ? edges().nextOfCursor() : nullptr;
        if (!next || !next->next) {
            closing = true;
            auto* following = next ? static_cast<GraphEdge*>(next->item) : nullptr;
            routeBoxConnector(box, edge, changed);
            if (!following || (following->from() != box && following->to() != box))
                return;
            lastReached = following;
            continue;
        }
        routeBoxConnector(box, edge, changed);
    }
}

GraphEdge* EntityDiagram::routeEdge(DiagramNode* from, DiagramNode* to, GraphEdge* edge)
{
    Point16 start;
    Point16 end;
    from->connectorPoint(start, edge);
    to->connectorPoint(end, edge);
    // For a box joined to itself, the two calls above ask the same box about the same edge and
    // cannot tell the ends apart. The ports are therefore taken anew, on side 2, the right, for
    // the start and on side 1, the top, for the end.
    if (from == to) {
        from->connectorPointOnSide(start, edge, 2);
        from->connectorPointOnSide(end, edge, 1);
        return routeSelfLoop(from, edge, start, end);
    }
    return routeSidePair(from, to, edge, from->sideOfConnector(edge), to->sideOfConnector(edge), start, end);
}

namespace {

// The junctions of the bends, then the new edges in chain order instead of the
// direct one.
struct ChainMaker {
    EntityDiagram& diagram;
    DiagramNode* from;
    DiagramNode* to;
    GraphEdge* edge;

    // N bends give N junctions and N + 1 edges; two bends make a chain of three. The junction
    // array has three places, so bends.count must not exceed that. Without bends the direct edge
    // itself is returned and gets no label here.
    GraphEdge* make(const RouteBends& bends, std::int32_t leave, std::int32_t enter)
    {
        if (bends.count == 0)
            return edge;
        auto* relation = static_cast<Relation*>(edge->modelObject());
        JunctionNode* junctions[3] = {};
        for (std::int32_t k = 0; k < bends.count; ++k) {
            junctions[k] = new JunctionNode(relation);
            diagram.addNode(junctions[k]);
            junctions[k]->setCentred(bends.points[k].getX(), bends.points[k].getY(), diagram.markerSize());
        }
        // The chain stands for the direct edge, and keeps its mark.
        const std::uint8_t mark = edge->mark();
        diagram.removeConnectorEdge(from, to, relation);
        ItemList chain;
        chain.append(diagram.addEdgeLeaving(from, junctions[0], relation, leave));
        for (std::int32_t k = 1; k < bends.count; ++k)
            chain.append(diagram.addPlainEdge(junctions[k - 1], junctions[k], relation));
        chain.append(diagram.addEdgeEntering(junctions[bends.count - 1], to, relation, enter));
        for (ItemListIter it(chain); it.valid();)
            static_cast<GraphEdge*>(it.advance())->setMarkValue(mark);
        GraphEdge* longest = diagram.labelLongestSegment(chain, relation);
        chain.detachAll();
        return longest;
    }
};

}  // namespace

GraphEdge* EntityDiagram::routeSelfLoop(DiagramNode* box, GraphEdge* edge, Point16 start, Point16 end)
{
    return ChainMaker{*this, box, box, edge}.make(selfLoopBends(start, end, box->top(), cellHeight()), 2, 1);
}

GraphEdge* EntityDiagram::routeSidePair(DiagramNode* from, DiagramNode* to, GraphEdge* edge, std::int32_t leave,
                                        std::int32_t enter, Point16 start, Point16 end)
{
    return ChainMaker{*this, from, to, edge}.make(sidePairBends(leave, enter, start, end, cellWidth()), leave, enter);
}

Point16 EntityDiagram::edgeStart(const GraphEdge& edge)
{
    Point16 point;
    // A box end lies at the port, not at the centre, so its side must have been assigned before; a
    // junction end is the junction's centre.
    if (DiagramNode* box = asBox(edge.from()))
        box->connectorPoint(point, &edge);
    else
        point.set(std::int16_t(edge.from()->centreX()), std::int16_t(edge.from()->centreY()));
    return point;
}

Point16 EntityDiagram::edgeEnd(const GraphEdge& edge)
{
    Point16 point;
    if (DiagramNode* box = asBox(edge.to()))
        box->connectorPoint(point, &edge);
    else
        point.set(std::int16_t(edge.to()->centreX()), std::int16_t(edge.to()->centreY()));
    return point;
}

GraphEdge* EntityDiagram::labelLongestSegment(ItemList& edgeList, Relation* relation)
{
    GraphEdge* best = nullptr;
    long long bestLength = 0;
    Point16 bestStart;
    Point16 bestEnd;
    for (ItemListIter it(edgeList); it.valid();) {
        auto* edge = static_cast<GraphEdge*>(it.advance());
        const Point16 s = edgeStart(*edge);
        const Point16 e = edgeEnd(*edge);
        // Lengths are compared squared and in long long: two 16-bit coordinates can differ by
        // 65535, whose square, 4294836225, does not fit in a signed 32-bit integer. Of equally
        // long edges the first wins.
        const long long dx = e.getX() - s.getX();
        const long long dy = e.getY() - s.getY();
        const long long length = dy * dy + dx * dx;
        if (!best || length > bestLength) {
            best = edge;
            bestLength = length;
            bestStart = s;
            bestEnd = e;
        }
    }
    if (!best)
        return nullptr;
    auto* label = new DecorationItem(best, relation);
    best->addDecoration(label);
    layoutChanged();
    // The offset runs from the start of the edge to its middle: for an edge from (10, 20) to (110,
    // 20) it is 120 / 2 - 10 = 50 across and 0 down.
    label->setOffset((bestEnd.getX() + bestStart.getX()) / 2 - bestStart.getX(),
                     (bestEnd.getY() + bestStart.getY()) / 2 - bestStart.getY());
    return best;
}

}  // namespace modelyard
