/*
 * Turns class graphs into device drawing calls. Diagram coordinates go through a GraphPlacement,
 * which can test them against its window and maps them to 16-bit units. On screen and in print the
 * edges are walked before the nodes, so boxes lie over the lines, while the outline draws its
 * rectangles first. Screen and print share drawClassBoxContents, which works in units already
 * placed. The device carries the state between steps: a pen, brush or font set for one step is put
 * back after it, because later steps measure and draw with whatever is set.
 */
#include "diagram/GraphRenderer.h"

#include "diagram/BoxDrawing.h"
#include "diagram/DiagramArranger.h"
#include "diagram/DiagramView.h"
#include "model/DocumentBase.h"
#include "kit/KitOutputDevice.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/MemberTexts.h"
#include "model/ModelClass.h"
#include "ui/DrawingResources.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace modelyard {

// With an origin x of 40000 the window runs from 7232 to 72767, and subtracting the origin brings
// it back to exactly -32768 to 32767.
GraphPlacement GraphPlacement::at(DiagramPoint origin)
{
    return {origin, GraphPlacement().window.movedBy(origin.x, origin.y)};
}

namespace {

// Rounded toward minus infinity.
std::int64_t shrunk(std::int64_t value, std::int32_t shrink)
{
    // Plain division would fold both sides of the origin onto 0: with a shrink of 4, -3 to 3 would
    // all land there. Here -3 gives -((3 + 3) / 4) = -1 and 3 gives 0. The shrink must be above
    // zero.
    return value >= 0 ? value / shrink : -((-value + shrink - 1) / shrink);
}

}  // namespace

// The result stays in 32 bits and may lie outside the 16-bit range; rect() clamps it.
DiagramRect GraphPlacement::local(const DiagramRect& rect) const
{
    if (shrink == 1)
        return rect.movedBy(-origin.x, -origin.y);
    auto at = [this](std::int32_t value, std::int32_t from) {
        return std::int32_t(shrunk(std::int64_t(value) - from, shrink));
    };
    return {at(rect.left, origin.x), at(rect.top, origin.y), at(rect.right, origin.x), at(rect.bottom, origin.y)};
}

// Each coordinate is clamped on its own, which would tilt a line ending at a far point. Lines are
// therefore cut by line() before their ends come here.
Point16 GraphPlacement::point(std::int32_t x, std::int32_t y) const
{
    return Point16(clampTo16(shrunk(std::int64_t(x) - origin.x, shrink)),
                   clampTo16(shrunk(std::int64_t(y) - origin.y, shrink)));
}

// Cut at each side of the window in turn (Liang and Barsky): t runs from 0 at one end
// to 1 at the other, and each side narrows the part of t inside.
bool GraphPlacement::line(DiagramPoint from, DiagramPoint to, Point16& a, Point16& b) const
{
    // Widened before subtracting, so that ends far apart cannot overflow 32 bits.
    const double dx = double(to.x) - from.x;
    const double dy = double(to.y) - from.y;
    double t0 = 0;
    double t1 = 1;
    // Narrows t to where p * t <= q. A negative p means the line enters across this side and
    // raises t0; a positive p means it leaves and lowers t1. With p at 0 the line is parallel to
    // the side, and the sign of q alone tells whether it lies inside.
    auto within = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1)
                return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    // For a line from x 0 to 100 and a window from 20 to 60, the left side gives t0 = -20 / -100 =
    // 0.2 and the right side t1 = 60 / 100 = 0.6, which leaves the piece from 20 to 60. The first
    // side that leaves nothing ends the test, with a and b untouched.
    if (!within(-dx, double(from.x) - window.left) || !within(dx, double(window.right) - from.x) ||
        !within(-dy, double(from.y) - window.top) || !within(dy, double(window.bottom) - from.y))
        return false;
    auto along = [](std::int32_t start, double d, double t) { return std::int32_t(std::lround(start + d * t)); };
    a = point(along(from.x, dx, t0), along(from.y, dy, t0));
    b = point(along(from.x, dx, t1), along(from.y, dy, t1));
    return true;
}

namespace {

Point16 at(std::int32_t x, std::int32_t y)
{
    return Point16(clampTo16(x), clampTo16(y));
}

// Style 3 heads a class box, style 2 is its member rows and code items.
KitFont styled(const KitFont& font, int style)
{
    KitFont copy = font;
    copy.setWeight(style == 3 ? KitFont::weightBold : KitFont::weightNormal);
    return copy;
}

// Null for a missing node, for one without a model object and for one that stands for something
// other than a class.
ModelClass* classOf(const GraphNode* node)
{
    return node ? dynamic_cast<ModelClass*>(node->modelObject()) : nullptr;
}

}  // namespace

// The two flags give three layouts: heading, separator and rows with showMembers; the name alone
// when only framed; otherwise a rectangle with the name centred in its height, for a caller that
// has drawn no frame.
void drawClassBoxContents(ModelClass& modelClass, KitOutputDevice& device, const DiagramRect& rect, bool showMembers,
                          bool framed, const std::vector<ClassMember*>& selectedMembers, const DiagramRect& window)
{
    // The bold font must be on the device before the name is measured, since the heading height
    // follows from that size.
    const KitFont kept = device.setFont(styled(device.font(), 3));
    const KitString name = modelClass.qualifiedName().toKitString();
    const int h = device.textSize(name).getHeight();
    const int header = classHeaderHeight(h);
    const std::int32_t left = rect.left;
    const std::int32_t top = rect.top;
    const std::int32_t right = rect.right;
    if (showMembers) {
        device.drawText(at(left + 2, top + (header - h) / 2), name);
        device.setFont(styled(device.font(), 2));
        if (framed) {
            drawSunkenFrame(device, DiagramRect{left + 2, top + header, right - 3, top + header + 1}.clamped16());
        } else {
            const KitPen pen = device.setPen(drawingResources().solidPen);
            device.drawLine(at(left + 2, top + header), at(right - 3, top + header));
            device.setPen(pen);
        }
        if (DocumentBase* document = modelClass.document()) {
            const ViewSettings& settings = document->viewSettings();
            ItemList members;
            modelClass.collectMembers(members, settings, true);
            // The right edge is inclusive and 8 units stay free at either side: with left 0 and
            // right 99 the width is 84 and a row covers 8 to 91.
            const std::int32_t rowWidth = right - left + 1 - 16;
            // A fixed sample gives every row the same height whatever its label holds, so rows can
            // be stepped over without measuring them.
            const std::int32_t rowHeight = device.textSize(KitString(memberRowSample)).getHeight() + 6;
            DiagramRect row{left + 8, top + header + 4, left + 8 + rowWidth - 1, top + header + 4 + rowHeight - 1};
            // Only the rows in the window are drawn: a long list reaches far beyond it.
            for (ItemListIter it(members); it.valid() && row.top <= window.bottom; row = row.movedBy(0, rowHeight + 1)) {
                // Taken before the window test, so that a row above the window still uses up its
                // member and its place.
                auto* member = static_cast<ClassMember*>(it.advance());
                if (!row.meets(window))
                    continue;
                if (std::find(selectedMembers.begin(), selectedMembers.end(), member) != selectedMembers.end())
                    drawSunkenFrame(device, row.clamped16());
                // The label is owned here and may be null; such a row keeps its place without
                // text.
                std::unique_ptr<DynString> label(memberDisplayLabel(*member, settings));
                if (label)
                    device.drawText(at(row.left + 2, row.top + 2), label->toKitString());
            }
            members.detachAll();
        }
    } else if (framed) {
        device.drawText(at(left + 2, top + (header - h) / 2), name);
    } else {
        device.drawRect(rect.clamped16());
        device.drawText(at(left + 3, (top + rect.bottom - h) / 2), name);
    }
    device.setFont(kept);
}

// Draws from the outside in: frame, fan, icons, then name and rows. A null view is allowed and
// means no view definition and no selected members.
void drawClassNode(GraphNode& node, ModelClass& modelClass, KitOutputDevice& device, const DiagramView* view,
                   const GraphPlacement& placement)
{
    const bool marked = node.isMarked();
    drawClassFrame(device, placement.rect(node.area()), marked, view ? view->currentViewDefinition() : nullptr,
                   view && view->isViewApplied(), modelClass);
    if (modelClass.isDerivedCollapsed() && modelClass.derivedRefs().count() > 0)
        drawCollapsedFan(device, placement.rect(node.area()));
    // Left unclamped, so that rows are laid out from the true top even when the box starts above
    // the 16-bit range.
    const DiagramRect inner = insetBox(placement.local(node.area()), marked);
    {
        // The icons need the heading height that drawClassBoxContents will work out later, so the
        // name is measured here in the same weight.
        Rect16 r = inner.clamped16();
        const KitFont kept = device.setFont(styled(device.font(), 3));
        const int h = device.textSize(modelClass.qualifiedName().toKitString()).getHeight();
        device.setFont(kept);
        drawClassIcons(device, modelClass, r, classHeaderHeight(h), false);
    }
    KitFont font = device.font();
    font.setFillColour(faceColour(marked));
    font.setColour(classNameColour(modelClass, true));
    const KitFont kept = device.setFont(font);
    std::vector<ClassMember*> selected;
    if (view) {
        // The records cover the whole view, so they are sifted for this node.
        for (const SelectedMemberRecord& record : const_cast<DiagramView*>(view)->selectedMembers())
            if (record.node == &node)
                selected.push_back(record.member);
    }
    drawClassBoxContents(modelClass, device, inner, modelClass.showsMembers(), true, selected, placement.localWindow());
    device.setFont(kept);
}

void drawCodeItemNode(GraphNode& node, const ClassCodeItem& item, KitOutputDevice& device,
                      const GraphPlacement& placement)
{
    drawBevelBox(device, placement.rect(node.area()), node.isMarked());
    KitFont font = styled(device.font(), 2);
    font.setColour(item.mayChange() ? drawingResources().codeItemColour : drawingResources().readOnlyCodeItemColour);
    const KitFont kept = device.setFont(font);
    // The inset is added before the placement and so shrinks with the graph: at a shrink of 3 it
    // is about 2 device units.
    device.drawText(placement.point(node.left() + 6, node.top() + 6), item.name().toKitString());
    device.setFont(kept);
}

namespace {

// An edge to a code item gets its pen before any class is looked up. The flagged pen needs a class
// at both ends and a flagged link from the derived class to its base. The edge must have an end
// node.
const KitPen& edgePen(const GraphEdge& edge, bool flaggedCounts)
{
    const DrawingResources& res = drawingResources();
    if (edge.to()->kind() == GraphItemKind::codeItem)
        return res.codeItemEdgePen;
    if (flaggedCounts) {
        ModelClass* base = classOf(edge.from());
        ModelClass* derived = classOf(edge.to());
        if (base && derived) {
            BaseClassRef* link = derived->findBaseRef(base);
            if (link && link->isFlagged())
                return res.flaggedBaseEdgePen;
        }
    }
    return res.baseEdgePen;
}

}  // namespace

namespace {

// The box of the line between the two points.
DiagramRect spanOf(DiagramPoint a, DiagramPoint b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void drawPlacedLine(KitOutputDevice& device, const GraphPlacement& placement, DiagramPoint from, DiagramPoint to)
{
    Point16 a, b;
    // The box test is cheap but coarse: a slanting line can pass a window corner while its box
    // still meets the window, and then line() turns it down.
    if (placement.shows(spanOf(from, to)) && placement.line(from, to, a, b))
        device.drawLine(a, b);
}

}  // namespace

void drawGraphEdge(GraphEdge& edge, KitOutputDevice& device, bool squares, bool coloured,
                   const GraphPlacement& placement)
{
    const GraphNode* a = edge.from();
    const GraphNode* b = edge.to();
    const DiagramPoint from{a->left() + a->width(), a->top() + a->height() / 2};
    const DiagramPoint to{b->left(), b->top() + b->height() / 2};
    // Tested by its own area, since the square can be in the window while the line is not.
    const bool square = squares && b->kind() == GraphItemKind::box && placement.shows(edge.area());
    // Most edges of a large graph lie outside the window: they are left before their
    // pen is looked up.
    Point16 start, end;
    const bool line = placement.shows(spanOf(from, to)) && placement.line(from, to, start, end);
    if (line) {
        // An uncoloured edge uses whatever pen the caller left on the device.
        const KitPen kept = coloured ? device.setPen(edgePen(edge, true)) : device.pen();
        device.drawLine(start, end);
        if (coloured)
            device.setPen(kept);
    }
    if (square)
        drawBevelBox(device, placement.rect(edge.area()), false);
}

void drawClassGraph(KitOutputDevice& device, DiagramArranger& graph, const GraphPlacement& placement,
                    const DiagramView* view, bool edgeSquares)
{
    for (ItemListIter it(graph.edges()); it.valid();)
        drawGraphEdge(*static_cast<GraphEdge*>(it.advance()), device, edgeSquares, true, placement);
    for (ItemListIter it(graph.nodes()); it.valid();) {
        auto* node = static_cast<GraphNode*>(it.advance());
        if (!node->modelObject() || !placement.shows(node->area()))
            continue;
        if (node->kind() == GraphItemKind::box) {
            if (ModelClass* modelClass = classOf(node))
                drawClassNode(*node, *modelClass, device, view, placement);
        } else if (node->kind() == GraphItemKind::codeItem) {
            if (auto* item = dynamic_cast<ClassCodeItem*>(node->modelObject()))
                drawCodeItemNode(*node, *item, device, placement);
        }
    }
}

namespace {

// Each node starts from the font that printClassGraph set and puts it back, so one node's colours
// do not reach the next.
void printGraphNode(GraphNode& node, KitOutputDevice& device, bool printMembers, const GraphPlacement& placement)
{
    const KitFont kept = device.font();
    if (node.kind() == GraphItemKind::codeItem) {
        if (auto* item = dynamic_cast<ClassCodeItem*>(node.modelObject())) {
            KitFont font = kept;
            font.setColour(node.isMarked() ? KitColour(KitColour::window) : KitColour::fromComponents(255, 0, 0));
            device.setFont(font);
            const Point16 p = printMembers ? placement.point(node.left() + 6, node.top() + 6)
                                           : placement.point(node.left(), node.top());
            device.drawText(p, item->name().toKitString());
        }
    } else if (ModelClass* modelClass = classOf(&node)) {
        KitFont font = kept;
        font.setColour(classNameColour(*modelClass, true));
        font.setFillColour(faceColour(node.isMarked()));
        device.setFont(font);
        // printMembers can only add rows: a class that shows its members keeps them in print
        // either way.
        const bool show = printMembers || modelClass->showsMembers();
        drawClassBoxContents(*modelClass, device, placement.local(node.area()), show, false, {},
                             placement.localWindow());
        // Without rows, drawClassBoxContents has already drawn the rectangle, because it is called
        // unframed.
        if (show) {
            const KitPen pen = device.setPen(drawingResources().solidPen);
            // Empty, because the outline comes after the contents and a filled rectangle would
            // cover them.
            const KitBrush brush = device.setBrush(KitBrush::empty());
            device.drawRect(placement.rect(node.area()));
            device.setBrush(brush);
            device.setPen(pen);
        }
        if (modelClass->isDerivedCollapsed() && modelClass->derivedRefs().count() > 0)
            drawCollapsedFan(device, placement.rect(node.area()));
    }
    device.setFont(kept);
}

}  // namespace

void printClassGraph(KitOutputDevice& device, DiagramArranger& graph, bool printMembers, bool topDown,
                     const DiagramView* view)
{
    const GraphPlacement placement;
    for (ItemListIter it(graph.edges()); it.valid();) {
        auto* edge = static_cast<GraphEdge*>(it.advance());
        const GraphNode* a = edge->from();
        const GraphNode* b = edge->to();
        const KitPen kept = device.setPen(edgePen(*edge, false));
        // Top-down graphs join bottom middle to top middle; the others use the same points as
        // drawGraphEdge.
        if (topDown)
            drawPlacedLine(device, placement, {a->left() + a->width() / 2, a->top() + a->height()},
                           {b->left() + b->width() / 2, b->top()});
        else
            drawPlacedLine(device, placement, {a->left() + a->width(), a->top() + a->height() / 2},
                           {b->left(), b->top() + b->height() / 2});
        device.setPen(kept);
    }
    KitFont font = view ? view->nameFont() : device.font();
    font.setFillColour(drawingResources().secondFontColour);
    const KitFont kept = device.setFont(font);
    for (ItemListIter it(graph.nodes()); it.valid();)
        printGraphNode(*static_cast<GraphNode*>(it.advance()), device, printMembers, placement);
    device.setFont(kept);
}

void drawClassGraphOutline(KitOutputDevice& device, DiagramArranger& graph, const GraphPlacement& placement)
{
    const KitPen pen = device.setPen(drawingResources().highlightPen);
    const KitBrush brush = device.setBrush(drawingResources().shadowBrush);
    for (ItemListIter it(graph.nodes()); it.valid();) {
        const DiagramRect& area = static_cast<GraphNode*>(it.advance())->area();
        if (placement.shows(area))
            device.drawRect(placement.rect(area));
    }
    // Put back before the edges, which are drawn uncoloured and would otherwise come out in the
    // highlight pen.
    device.setPen(pen);
    device.setBrush(brush);
    for (ItemListIter it(graph.edges()); it.valid();)
        drawGraphEdge(*static_cast<GraphEdge*>(it.advance()), device, false, false, placement);
}

}  // namespace modelyard
