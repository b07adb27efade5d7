#pragma once
// The boxes of the entity diagram with the connectors on their four sides, the port
// geometry of those connectors, and the junction node of a connector's bend point.

#include "diagram/DiagramGraph.h"

#include <cstdint>

namespace modelyard {

enum class BoxSide : std::int32_t { left = 0, top = 1, right = 2, bottom = 3 };

// The port of position k (0-based) of n on a side of the item: ports are spread evenly
// along the side, walking clockwise from the bottom-left corner, so the first of a
// left side is lowest and the first of a bottom side rightmost. Any other side
// leaves the point untouched.
void portPoint(const GraphItem& item, Point16& point, std::int32_t k, std::int32_t n, std::int32_t side);

// A class box. Its side lists hold the edges that meet it at each side, in port
// order; the graph owns the edges.
class DiagramNode : public GraphNode {
public:
    DiagramNode(std::int32_t key, ObjectBase* modelObject, GraphItemKind kind = GraphItemKind::box)
        : GraphNode(key, modelObject, kind)
    {
    }
    ~DiagramNode() override;

    ItemList& side(std::int32_t side) { return sides_[side & 3]; }
    std::uint8_t flagA() const { return flagA_; }
    void setFlagA(std::uint8_t value) { flagA_ = value; }
    std::uint8_t flagB() const { return flagB_; }
    void setFlagB(std::uint8_t value) { flagB_ = value; }

    // Detaches the edge from the first side that holds it; with another box, from
    // that box too.
    void removeConnector(GraphEdge* edge, DiagramNode* other);
    // The edge's port and side; both untouched when no side holds it.
    void locateConnector(const GraphEdge* edge, Point16& point, std::int32_t& sideOut);
    void locateConnectorOnSide(const GraphEdge* edge, Point16& point, std::int32_t& sideOut, std::int32_t side);
    bool sideHasConnector(std::int32_t side, const GraphEdge* edge);
    // The first side that holds the edge, else the top.
    std::int32_t sideOfConnector(const GraphEdge* edge);
    void connectorPoint(Point16& point, const GraphEdge* edge);
    void connectorPointOnSide(Point16& point, const GraphEdge* edge, std::int32_t side);
    // The square of side s just outside the box at the edge's port; empty for a side
    // other than 0 to 3.
    void connectorRect(Rect16& rect, const GraphEdge* edge, std::int32_t side, std::int32_t size);
    // The end marker's rectangle of marker size m at a port point.
    static void endMarkerRect(std::int32_t side, Rect16& rect, Point16 point, std::int32_t markerSize);
    // The marked edge whose end marker at this box contains the point, with the end it
    // is (0 the edge's start, 1 its end) and the marker's rectangle; none otherwise.
    GraphEdge* endMarkerAt(std::int32_t markerSize, Point16 point, std::int32_t& end, Rect16& rect);

private:
    std::int32_t positionOn(std::int32_t side, const GraphEdge* edge);

    ItemList sides_[4];
    std::uint8_t flagA_ = 0;
    std::uint8_t flagB_ = 0;
};

// A bend point of a connector: a small square around the point, placed by the code
// that routes the connector.
class JunctionNode : public GraphNode {
public:
    explicit JunctionNode(ObjectBase* modelObject) : GraphNode(0, modelObject, GraphItemKind::junction) {}
};

}  // namespace modelyard
