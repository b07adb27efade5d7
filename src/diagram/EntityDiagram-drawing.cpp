// The drawing of entity diagram connectors: pens, segments, end markers, labels with
// their direction arrows, handles, outlines and the per-box print and arrange steps.

#include "diagram/BoxDrawing.h"
#include "diagram/ConnectorDrawing.h"
#include "diagram/DiagramNode.h"
#include "diagram/DiagramView.h"
#include "diagram/EntityDiagram.h"
#include "kit/KitOutputDevice.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"
#include "ui/DrawingResources.h"

#include <algorithm>
#include <cstring>

namespace modelyard {

namespace {

// A relation named only by this is labelled with its member's name.
constexpr const char* unnamedLabel = "?";

// Narrows to 16 bits without a range check, unlike bounded, so the coordinates must already fit.
Point16 at(int x, int y)
{
    return Point16(std::int16_t(x), std::int16_t(y));
}

bool isUnnamed(const DynString& text)
{
    return std::strcmp(text.chars(), unnamedLabel) == 0;
}

// Gives an empty string when there is no relation or no linked member.
DynString memberName(const Relation* relation)
{
    ClassMember* member = relation ? relation->linkedMember() : nullptr;
    return member ? member->nameRef() : DynString();
}

DynString upperText(Relation& relation)
{
    DynString text = relation.displayName();
    return isUnnamed(text) ? memberName(&relation) : text;
}

// The placeholder is replaced only if an opposite relation exists to supply a member name;
// otherwise the role name is returned as it is.
DynString lowerText(Relation& relation)
{
    DynString text = relation.oppositeRoleName();
    if (relation.oppositeRelation() && isUnnamed(text))
        return memberName(relation.oppositeRelation());
    return text;
}

// The font is a copy, so the new colour takes effect only once the font is set back on the device.
void setTextColour(KitOutputDevice& device, KitColour colour)
{
    KitFont font = device.font();
    font.setColour(colour);
    device.setFont(font);
}

}  // namespace

// Each of the two named kinds has its own display switch, and every other kind shares the third. A
// null relation is never shown, which lets the drawing methods use the relation right after this
// test.
bool EntityDiagram::isRelationShown(const Relation* relation) const
{
    if (!relation)
        return false;
    switch (relation->kind()) {
    case RelationKind::inheritance: return showRelationsKind0();
    case RelationKind::classReference: return showRelationsKind1();
    default: return showRelationsKind2();
    }
}

// Printing has its own pens and ignores the mark. On screen a marked connector gets twice the
// width, for example 2 becomes 4; the change is made to a copy, so the shared resource keeps its
// width.
KitPen EntityDiagram::connectorPen(const Relation& relation, bool print, bool marked)
{
    DrawingResources& resources = drawingResources();
    const RelationKind kind = relation.kind();
    if (print)
        return kind == RelationKind::inheritance      ? resources.printConnectorPenKind0
               : kind == RelationKind::classReference ? resources.printConnectorPenKind1
                                                      : resources.printConnectorPenKind2;
    KitPen pen = kind == RelationKind::inheritance      ? resources.connectorPenKind0
                 : kind == RelationKind::classReference ? resources.connectorPenKind1
                                                        : resources.connectorPenKind2;
    if (marked)
        pen.setWidth(std::int16_t(pen.width() * 2));
    return pen;
}

// The pen stays selected on the device; unlike drawConnector, nothing here restores the previous
// one.
void EntityDiagram::selectConnectorPen(KitOutputDevice& device, const Relation& relation, bool print, bool marked)
{
    device.setPen(connectorPen(relation, print, marked));
}

namespace {

struct SegmentLabels {
    KitString first;
    KitString second;
    Size16 firstSize;
    // Stays 0 without an opposite relation, so the second text then has no say in the centring.
    std::int32_t secondWidth = 0;
    bool drawsSecond = false;
};

// Inheritance has one text only. Other kinds draw a second one even without an opposite relation,
// but then it is not measured.
SegmentLabels measureLabels(DiagramContext& diagram, KitOutputDevice& device, Relation& relation)
{
    SegmentLabels labels;
    labels.first = upperText(relation).toKitString();
    labels.firstSize = diagram.textSizeOf(device, labels.first);
    if (relation.kind() != RelationKind::inheritance) {
        labels.drawsSecond = true;
        labels.second = lowerText(relation).toKitString();
        if (relation.oppositeRelation())
            labels.secondWidth = diagram.textSizeOf(device, labels.second).getWidth();
    }
    return labels;
}

void drawSegmentLabels(KitOutputDevice& device, const SegmentLabels& labels, bool marked, Point16 first,
                       Point16 second)
{
    DrawingResources& resources = drawingResources();
    setTextColour(device, marked ? resources.shadowColour : resources.fontColour);
    device.drawMeasuredText(first, labels.first, labels.firstSize);
    if (labels.drawsSecond)
        device.drawText(second, labels.second);
    // The text colour goes back to the normal one whether or not the segment was marked, so later
    // text is not drawn in the marked colour.
    setTextColour(device, resources.fontColour);
}

}  // namespace

// Sets the edge's bounds to the given rectangle even when labels are switched off. The first text
// goes above the line and the second below it.
void EntityDiagram::drawLabelsOnHorizontal(KitOutputDevice& device, Point16 point, Point16 second, GraphEdge& edge,
                                           const Rect16& arrow)
{
    edge.setBounds(arrow);
    auto* relation = static_cast<Relation*>(edge.modelObject());
    if (!showLabels() || !relation)
        return;
    const SegmentLabels labels = measureLabels(*this, device, *relation);
    // Both texts start at the same x, chosen so that the wider one is centred. With widths 40 and
    // 60 around x = 200, both begin at 170.
    const int x = point.getX() - std::max<int>(labels.firstSize.getWidth(), labels.secondWidth) / 2;
    drawSegmentLabels(device, labels, edge.isMarked(), at(x, point.getY() - labels.firstSize.getHeight() - 4),
                      at(x, second.getY() + 4));
}

// Beside a vertical line the texts begin 4 to the right. The first is centred in height on its
// point, and the second starts half a line below its own point.
void EntityDiagram::drawLabelsOnVertical(KitOutputDevice& device, Point16 point, Point16 second, GraphEdge& edge,
                                         const Rect16& arrow)
{
    edge.setBounds(arrow);
    auto* relation = static_cast<Relation*>(edge.modelObject());
    if (!showLabels() || !relation)
        return;
    const SegmentLabels labels = measureLabels(*this, device, *relation);
    const int x = point.getX() + 4;
    const int half = labels.firstSize.getHeight() / 2;
    drawSegmentLabels(device, labels, edge.isMarked(), at(x, point.getY() - half), at(x, second.getY() + half));
}

namespace {

// Clamps to the 16-bit range, so a rectangle widened near the edge of the coordinate space stops
// there instead of wrapping to the other side.
Rect16 bounded(int left, int top, int right, int bottom)
{
    auto bound = [](int v) { return std::int16_t(std::clamp(v, -32768, 32767)); };
    return Rect16(bound(left), bound(top), bound(right), bound(bottom));
}

// A segment's own bounds: its line, a marker size around it.
Rect16 segmentBounds(Point16 s, Point16 t, int markerSize)
{
    return Rect16(std::int16_t(std::min(s.getX(), t.getX()) - markerSize),
                  std::int16_t(std::min(s.getY(), t.getY()) - markerSize),
                  std::int16_t(std::max(s.getX(), t.getX()) + markerSize),
                  std::int16_t(std::max(s.getY(), t.getY()) + markerSize));
}

// An end marker reaches (1 + circleFactorNear) marker sizes and a pixel beyond its
// port; the pen's width spreads the line.
Rect16 lineReach(Point16 s, Point16 t, int markerSize, int penWidth)
{
    const int reach = int((1 + circleFactorNear) * markerSize) + 2 + penWidth;
    return bounded(std::min(s.getX(), t.getX()) - reach, std::min(s.getY(), t.getY()) - reach,
                   std::max(s.getX(), t.getX()) + reach, std::max(s.getY(), t.getY()) + reach);
}

}  // namespace

// Works in two phases: everything is measured and placed first, then tested against the area, and
// only then drawn. A skipped connector therefore still has fresh bounds for its segment and shown
// texts, and the device's pen is untouched. A null area means draw without testing.
std::int32_t EntityDiagram::drawConnector(GraphEdge& edge, KitOutputDevice& device, bool plainPen,
                                         const Rect16* area)
{
    auto* relation = static_cast<Relation*>(edge.modelObject());
    if (!isRelationShown(relation))
        return 0;
    const Point16 s = edgeStart(edge);
    const Point16 t = edgeEnd(edge);
    const int m = markerSize();
    edge.setBounds(segmentBounds(s, t, m));
    const KitPen pen = connectorPen(*relation, plainPen, edge.isMarked());
    // Placed once per label and used for both the test and the drawing, so the two cannot disagree
    // and texts are not measured twice.
    std::vector<PlacedLabel> labels;
    for (ItemListIter it(edge.decorations()); it.valid();)
        labels.push_back(placeLabel(device, *static_cast<DecorationItem*>(it.advance()), s, t));
    if (area) {
        const int penWidth = pen.width();
        // The line and its end markers are tested first; labels are examined only if those miss
        // the area, since a label can lie far from its line.
        bool seen = lineReach(s, t, m, penWidth).intersects(*area);
        ItemListIter it(edge.decorations());
        // Index and iterator advance together: labels was filled from the same list in the same
        // order.
        for (std::size_t i = 0; !seen && it.valid(); ++i)
            seen = labelReaches(labels[i], *static_cast<DecorationItem*>(it.advance()), *area, penWidth);
        if (!seen)
            return 0;
    }
    const KitPen kept = device.pen();
    device.setPen(pen);
    device.drawLine(s, t);
    // The start box shows the relation's second marker and the end box its first. An end at a
    // junction gets no marker, so a bent route has markers only where it meets boxes.
    if (edge.from() && edge.from()->kind() == GraphItemKind::box)
        drawEndMarkerAtBox(device, *static_cast<DiagramNode*>(edge.from()), edge, relation->secondEndMarker());
    if (edge.to() && edge.to()->kind() == GraphItemKind::box)
        drawEndMarkerAtBox(device, *static_cast<DiagramNode*>(edge.to()), edge, relation->firstEndMarker());
    for (const PlacedLabel& label : labels)
        drawPlacedLabel(device, label);
    // Restores the caller's pen, which was replaced after the visibility test.
    device.setPen(kept);
    return 0;
}

// The port and the side both come from the box's side lists, so the edge must have been assigned
// to a side for the marker to face the right way.
void EntityDiagram::drawEndMarkerAtBox(KitOutputDevice& device, DiagramNode& box, GraphEdge& edge, std::int32_t code)
{
    Point16 port;
    box.connectorPoint(port, &edge);
    drawEndMarker(device, box.sideOfConnector(&edge), code, port, markerSize());
}

// Computes the direction arrow and the text positions without drawing, and stores the text bounds
// in the label as a side effect. The arrow slides along the segment and points from start to end,
// while the texts sit at start plus offset and are not held to the line.
EntityDiagram::PlacedLabel EntityDiagram::placeLabel(KitOutputDevice& device, DecorationItem& label, Point16 start,
                                                     Point16 end)
{
    const int m = markerSize();
    const int dx = label.offsetX();
    const int dy = label.offsetY();
    const int sx = start.getX(), sy = start.getY(), tx = end.getX(), ty = end.getY();
    int ax = sx;
    int ay = sy;
    PlacedLabel placed;
    std::vector<Point16>& arrow = placed.arrow;
    // Downward segment. With marker size 8, start (100, 50), end (100, 200) and dy 40, the tip is
    // at y = 50 + 4 + 40 = 94 and the base at y = 86 from x = 96 to 104. With dy 0 the tip would
    // be at 54 and is moved to 58, so that the base does not lie before the start; with dy 200 it
    // stops at 200.
    if (sx == tx && sy < ty) {
        ay = sy + m / 2 + dy;
        if (ay < sy + m)
            ay = sy + m;
        else if (ay > ty)
            ay = ty;
        arrow = {at(ax, ay), at(ax - m / 2, ay - m), at(ax + m / 2, ay - m)};
    } else if (sx == tx) {
        ay = sy + dy - m / 2;
        if (ay > sy - m)
            ay = sy - m;
        else if (ay < ty)
            ay = ty;
        arrow = {at(ax, ay), at(ax - m / 2, ay + m), at(ax + m / 2, ay + m)};
    } else if (tx > sx) {
        ax = sx + m / 2 + dx;
        if (ax < sx + m)
            ax = sx + m;
        else if (ax > tx)
            ax = tx;
        arrow = {at(ax, ay), at(ax - m, ay - m / 2), at(ax - m, ay + m / 2)};
    } else {
        ax = sx + dx - m / 2;
        if (ax > sx - m)
            ax = sx - m;
        else if (ax < tx)
            ax = tx;
        arrow = {at(ax, ay), at(ax + m, ay - m / 2), at(ax + m, ay + m / 2)};
    }
    GraphEdge* edge = label.edge();
    auto* relation = edge ? static_cast<Relation*>(edge->modelObject()) : nullptr;
    // Without text the label's earlier bounds stay as they were, and hasText tells later steps not
    // to rely on them.
    if (!showLabels() || !relation)
        return placed;
    placed.hasText = true;
    const int lx = sx + dx;
    const int ly = sy + dy;
    placed.upper = upperText(*relation).toKitString();
    const Size16 u = placed.upperSize = textSizeOf(device, placed.upper);
    // Centred on the label point, with a gap of half a marker size. For a text 60 by 12 at point
    // (200, 100) and marker size 8, the corner is (170, 84); a lower text would start at y = 104.
    placed.upperAt = at(lx - u.getWidth() / 2, ly - u.getHeight() - m / 2);
    Rect16 bounds = Rect16::fromPosSize(placed.upperAt, u);
    // The lower text needs an opposite relation, and inheritance does not get one in any case.
    if (relation->kind() != RelationKind::inheritance && relation->oppositeRelation()) {
        placed.hasLower = true;
        placed.lower = lowerText(*relation).toKitString();
        const Size16 v = placed.lowerSize = textSizeOf(device, placed.lower);
        placed.lowerAt = at(lx - v.getWidth() / 2, ly + m / 2);
        bounds = bounds.united(Rect16::fromPosSize(placed.lowerAt, v));
    } else {
        // The place below the point stays reserved.
        bounds = bounds.united(Rect16::fromPosSize(at(lx - u.getWidth() / 2, ly + m / 2), u));
    }
    // labelReachOf reads these bounds back, so placement has to come before any reach test of the
    // same label.
    label.setBounds(bounds);
    return placed;
}

void EntityDiagram::drawLabel(KitOutputDevice& device, DecorationItem& label, Point16 start, Point16 end)
{
    drawPlacedLabel(device, placeLabel(device, label, start, end));
}

// Uses the pen and font already selected on the device. The arrow is drawn even when the texts are
// switched off.
void EntityDiagram::drawPlacedLabel(KitOutputDevice& device, const PlacedLabel& placed)
{
    device.drawPolygon(placed.arrow);
    if (!placed.hasText)
        return;
    device.drawMeasuredText(placed.upperAt, placed.upper, placed.upperSize);
    if (placed.hasLower)
        device.drawMeasuredText(placed.lowerAt, placed.lower, placed.lowerSize);
}

namespace {

// The arrow's pixels, and the texts' when the label has them.
struct LabelReach {
    Rect16 arrow;
    // Left as a default rectangle when the label has no text; check hasText before using it.
    Rect16 texts;
};

// Call it only after placeLabel for the same label, because the text part comes from the bounds
// stored there.
LabelReach labelReachOf(const EntityDiagram::PlacedLabel& placed, const DecorationItem& label, int penWidth)
{
    // Starts inside out, so the first arrow point sets the four limits.
    int left = 32767, top = 32767, right = -32768, bottom = -32768;
    for (const Point16& p : placed.arrow) {
        left = std::min<int>(left, p.getX());
        top = std::min<int>(top, p.getY());
        right = std::max<int>(right, p.getX());
        bottom = std::max<int>(bottom, p.getY());
    }
    // A pen of width 2 gives a spread of 4 on each side of the arrow.
    const int spread = penWidth + 2;
    LabelReach reach{bounded(left - spread, top - spread, right + spread, bottom + spread), Rect16()};
    if (placed.hasText) {
        // Glyphs may stand out of their advance box (italics, overhangs): half a line more.
        const Rect16 texts = label.bounds();
        // A text 12 high gets 8 more on each side.
        const int overhang = placed.upperSize.getHeight() / 2 + 2;
        reach.texts = bounded(texts.getLeft() - overhang, texts.getTop() - overhang, texts.getRight() + overhang,
                              texts.getBottom() + overhang);
    }
    return reach;
}

}  // namespace

// Arrow and texts are tested separately rather than as one joined rectangle, so an area lying in
// the gap between them does not cause a redraw.
bool EntityDiagram::labelReaches(const PlacedLabel& placed, const DecorationItem& label, const Rect16& area,
                                 int penWidth)
{
    const LabelReach reach = labelReachOf(placed, label, penWidth);
    return reach.arrow.intersects(area) || (placed.hasText && reach.texts.intersects(area));
}

// Gives the rectangle a connector can touch when drawn, using the same line and label rules as
// drawConnector's area test. A hidden relation gives a default rectangle. Segment and label bounds
// are refreshed on the way.
Rect16 EntityDiagram::connectorReach(GraphEdge& edge, KitOutputDevice& device)
{
    auto* relation = static_cast<Relation*>(edge.modelObject());
    if (!isRelationShown(relation))
        return Rect16();
    const Point16 s = edgeStart(edge);
    const Point16 t = edgeEnd(edge);
    const int m = markerSize();
    edge.setBounds(segmentBounds(s, t, m));
    // A marked segment's pen is the wider one.
    const int penWidth = connectorPen(*relation, false, true).width();
    Rect16 reach = lineReach(s, t, m, penWidth);
    for (ItemListIter it(edge.decorations()); it.valid();) {
        auto& label = *static_cast<DecorationItem*>(it.advance());
        const PlacedLabel placed = placeLabel(device, label, s, t);
        const LabelReach parts = labelReachOf(placed, label, penWidth);
        reach = reach.united(parts.arrow);
        // Without text the second rectangle is only a default one and must not be joined in.
        if (placed.hasText)
            reach = reach.united(parts.texts);
    }
    return reach;
}

// Draws the bare line, without markers or labels, and leaves its pen selected. The edge's stored
// bounds are not changed.
std::int32_t EntityDiagram::drawConnectorOutline(GraphEdge& edge, KitOutputDevice& device)
{
    auto* relation = static_cast<Relation*>(edge.modelObject());
    if (!isRelationShown(relation))
        return 0;
    const Point16 s = edgeStart(edge);
    const Point16 t = edgeEnd(edge);
    selectConnectorPen(device, *relation, false, edge.isMarked());
    device.drawLine(s, t);
    return 0;
}

// Junctions and null nodes are skipped without an error.
std::int32_t EntityDiagram::drawBoxOutline(GraphNode* node, KitOutputDevice& device)
{
    if (node && node->kind() == GraphItemKind::box)
        device.drawRect(node->bounds());
    return 0;
}

std::int32_t EntityDiagram::drawBoxIfVisible(GraphNode* node, KitOutputDevice& device, const Rect16& area)
{
    if (!node || node->kind() != GraphItemKind::box)
        return 0;
    // Right and bottom are taken one less, so an area that begins exactly at the box's right or
    // bottom edge does not count as touching it.
    const Rect16 inner(std::int16_t(node->left()), std::int16_t(node->top()), std::int16_t(node->right() - 1),
                       std::int16_t(node->bottom() - 1));
    if (auto* modelClass = static_cast<ModelClass*>(node->modelObject()); modelClass && inner.intersects(area))
        drawBox(*static_cast<DiagramNode*>(node), *modelClass, device);
    return 0;
}

// The handle is one marker size deep and two along the side, with (x, y) in the middle of its
// inner edge. For marker size 8 at (100, 50) it spans x 100 to 108 and y 42 to 58.
void EntityDiagram::drawHandleRight(KitOutputDevice& device, int x, int y)
{
    const int m = markerSize();
    drawBevelBox(device, Rect16(std::int16_t(x), std::int16_t(y - m), std::int16_t(x + m), std::int16_t(y + m)), false);
}

// Same shape as the right handle, but it ends at x instead of starting there.
void EntityDiagram::drawHandleLeft(KitOutputDevice& device, int x, int y)
{
    const int m = markerSize();
    drawBevelBox(device, Rect16(std::int16_t(x - m), std::int16_t(y - m), std::int16_t(x), std::int16_t(y + m)), false);
}

// Lies flat: two marker sizes wide, centred on x, with its lower edge at y.
void EntityDiagram::drawHandleAbove(KitOutputDevice& device, int x, int y)
{
    const int m = markerSize();
    drawBevelBox(device, Rect16(std::int16_t(x - m), std::int16_t(y - m), std::int16_t(x + m), std::int16_t(y)), false);
}

// Mirror of the handle above, with its upper edge at y.
void EntityDiagram::drawHandleBelow(KitOutputDevice& device, int x, int y)
{
    const int m = markerSize();
    drawBevelBox(device, Rect16(std::int16_t(x - m), std::int16_t(y), std::int16_t(x + m), std::int16_t(y + m)), false);
}

// Grows the shared print extent to take in one box. The values only ever widen here, so they must
// be initialised before the first box is passed.
std::int32_t EntityDiagram::widenPrintExtent(GraphNode* node, bool noMargin, bool keepMargin)
{
    if (!node || node->kind() != GraphItemKind::box || !node->modelObject())
        return 0;
    // The margin is dropped only when noMargin is set and keepMargin is not; keepMargin wins if
    // both are set.
    const int margin = noMargin && !keepMargin ? 0 : 12;
    const int left = node->left();
    const int top = node->top();
    // The slots hold top, left, bottom and right in that order. The far edges are reckoned as two
    // cells from the box's corner, not from its real size: with left 100, cell width 80 and margin
    // 12, the right slot becomes at least 272 and the left slot at most 88.
    printExtent[3] = std::max(printExtent[3], left + 2 * cellWidth() + margin);
    printExtent[2] = std::max(printExtent[2], top + 2 * cellHeight() + margin);
    printExtent[0] = std::min(printExtent[0], top - margin);
    printExtent[1] = std::min(printExtent[1], left - margin);
    return 0;
}

// Copies the position of an arranged node to the class's stored placement and to this diagram's
// own box, which is looked up by class. Junctions are turned away because their model object is a
// relation, so the cast to a class below would be wrong.
std::int32_t EntityDiagram::takeArrangedPosition(GraphNode* arranged)
{
    if (!arranged || arranged->kind() == GraphItemKind::junction || !arranged->modelObject())
        return 0;
    auto* modelClass = static_cast<ModelClass*>(arranged->modelObject());
    // A wide arrangement may reach beyond the 16 bits of a placement.
    const Point16 place = boxPlaceInRange(arranged->left(), arranged->top());
    // Placement and box both take the limited position, so what is stored and what is shown agree.
    const int x = place.getX();
    const int y = place.getY();
    DiagramView* view = ownerView();
    // The class may have no placement in the applied view; the box is still moved.
    if (ViewPlacement* placement = modelClass->placementIn(view ? view->appliedViewDefinition() : nullptr)) {
        placement->x = x;
        placement->y = y;
    }
    if (DiagramNode* box = boxOfObject(modelClass)) {
        layoutChanged();
        box->moveTo(x, y);
        // The old size is cleared and the arranged node's size is not taken over; only its
        // position counts.
        box->setWidth(0);
        box->setHeight(0);
    }
    return 0;
}

}  // namespace modelyard
