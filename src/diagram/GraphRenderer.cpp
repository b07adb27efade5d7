#include "diagram/GraphRenderer.h"

#include "app/DrawingResources.h"
#include "diagram/BoxDrawing.h"
#include "diagram/DiagramArranger.h"
#include "diagram/DiagramView.h"
#include "document/DocumentBase.h"
#include "kit/KitOutputDevice.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/MemberTexts.h"
#include "model/ModelClass.h"

#include <algorithm>
#include <memory>

namespace modelyard {

namespace {

Point16 at(int x, int y)
{
    return Point16(std::int16_t(x), std::int16_t(y));
}

// Style 3 heads a class box, style 2 is its member rows and code items.
KitFont styled(const KitFont& font, int style)
{
    KitFont copy = font;
    copy.setWeight(style == 3 ? KitFont::weightBold : KitFont::weightNormal);
    return copy;
}

ModelClass* classOf(const GraphNode* node)
{
    return node ? dynamic_cast<ModelClass*>(node->modelObject()) : nullptr;
}

}  // namespace

void drawClassBoxContents(ModelClass& modelClass, KitOutputDevice& device, const Rect16& rect, bool showMembers,
                          bool framed, const std::vector<ClassMember*>& selectedMembers)
{
    const KitFont kept = device.setFont(styled(device.font(), 3));
    const KitString name = modelClass.qualifiedName().toKitString();
    const int h = device.textSize(name).getHeight();
    const int header = classHeaderHeight(h);
    const int left = rect.getLeft();
    const int top = rect.getTop();
    const int right = rect.getRight();
    if (showMembers) {
        device.drawText(at(left + 2, top + (header - h) / 2), name);
        device.setFont(styled(device.font(), 2));
        if (framed) {
            drawSunkenFrame(device, Rect16(std::int16_t(left + 2), std::int16_t(top + header), std::int16_t(right - 3),
                                           std::int16_t(top + header + 1)));
        } else {
            const KitPen pen = device.setPen(drawingResources().solidPen);
            device.drawLine(at(left + 2, top + header), at(right - 3, top + header));
            device.setPen(pen);
        }
        if (DocumentBase* document = modelClass.document()) {
            const ViewSettings& settings = document->viewSettings();
            ItemList members;
            modelClass.collectMembers(members, settings, true);
            const Size16 row(std::int16_t(rect.getWidth() - 16),
                             std::int16_t(device.textSize(KitString(memberRowSample)).getHeight() + 6));
            Point16 p = at(left + 8, top + header + 4);
            for (ItemListIter it(members); it.valid();) {
                auto* member = static_cast<ClassMember*>(it.advance());
                if (std::find(selectedMembers.begin(), selectedMembers.end(), member) != selectedMembers.end())
                    drawSunkenFrame(device, Rect16::fromPosSize(p, row));
                std::unique_ptr<DynString> label(memberDisplayLabel(*member, settings));
                if (label)
                    device.drawText(at(p.getX() + 2, p.getY() + 2), label->toKitString());
                p.yRef() = std::int16_t(p.getY() + row.getHeight() + 1);
            }
            members.detachAll();
        }
    } else if (framed) {
        device.drawText(at(left + 2, top + (header - h) / 2), name);
    } else {
        device.drawRect(rect);
        device.drawText(at(left + 3, (top + rect.getBottom() - h) / 2), name);
    }
    device.setFont(kept);
}

void drawClassNode(GraphNode& node, ModelClass& modelClass, KitOutputDevice& device, const DiagramView* view)
{
    const bool marked = node.isMarked();
    Rect16 r = node.bounds();
    drawClassFrame(device, r, marked, view ? view->currentViewDefinition() : nullptr, view && view->isViewApplied(),
                   modelClass);
    if (modelClass.isDerivedCollapsed() && modelClass.derivedRefs().count() > 0)
        drawCollapsedFan(device, r);
    insetBox(r, marked);
    {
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
        for (const SelectedMemberRecord& record : const_cast<DiagramView*>(view)->selectedMembers())
            if (record.node == &node)
                selected.push_back(record.member);
    }
    drawClassBoxContents(modelClass, device, r, modelClass.showsMembers(), true, selected);
    device.setFont(kept);
}

void drawCodeItemNode(GraphNode& node, const ClassCodeItem& item, KitOutputDevice& device)
{
    drawBevelBox(device, node.bounds(), node.isMarked());
    KitFont font = styled(device.font(), 2);
    font.setColour(item.mayChange() ? drawingResources().codeItemColour : drawingResources().readOnlyCodeItemColour);
    const KitFont kept = device.setFont(font);
    device.drawText(at(node.left() + 6, node.top() + 6), item.name().toKitString());
    device.setFont(kept);
}

namespace {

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

void drawGraphEdge(GraphEdge& edge, KitOutputDevice& device, bool squares, bool coloured)
{
    const GraphNode* a = edge.from();
    const GraphNode* b = edge.to();
    const Point16 from = at(a->left() + a->width(), a->top() + a->height() / 2);
    const Point16 to = at(b->left(), b->top() + b->height() / 2);
    if (coloured) {
        const KitPen kept = device.setPen(edgePen(edge, true));
        device.drawLine(from, to);
        device.setPen(kept);
    } else {
        device.drawLine(from, to);
    }
    if (squares && b->kind() == GraphItemKind::box)
        drawBevelBox(device, edge.bounds(), false);
}

void drawClassGraph(KitOutputDevice& device, DiagramArranger& graph, const Rect16& visible, const DiagramView* view,
                    bool edgeSquares)
{
    for (ItemListIter it(graph.edges()); it.valid();)
        drawGraphEdge(*static_cast<GraphEdge*>(it.advance()), device, edgeSquares, true);
    for (ItemListIter it(graph.nodes()); it.valid();) {
        auto* node = static_cast<GraphNode*>(it.advance());
        if (!node->modelObject() || !node->bounds().intersects(visible))
            continue;
        if (node->kind() == GraphItemKind::box) {
            if (ModelClass* modelClass = classOf(node))
                drawClassNode(*node, *modelClass, device, view);
        } else if (node->kind() == GraphItemKind::codeItem) {
            if (auto* item = dynamic_cast<ClassCodeItem*>(node->modelObject()))
                drawCodeItemNode(*node, *item, device);
        }
    }
}

namespace {

void printGraphNode(GraphNode& node, KitOutputDevice& device, bool printMembers)
{
    const KitFont kept = device.font();
    if (node.kind() == GraphItemKind::codeItem) {
        if (auto* item = dynamic_cast<ClassCodeItem*>(node.modelObject())) {
            KitFont font = kept;
            font.setColour(node.isMarked() ? KitColour(KitColour::window) : KitColour::fromComponents(255, 0, 0));
            device.setFont(font);
            const Point16 p = printMembers ? at(node.left() + 6, node.top() + 6) : at(node.left(), node.top());
            device.drawText(p, item->name().toKitString());
        }
    } else if (ModelClass* modelClass = classOf(&node)) {
        KitFont font = kept;
        font.setColour(classNameColour(*modelClass, true));
        font.setFillColour(faceColour(node.isMarked()));
        device.setFont(font);
        const bool show = printMembers || modelClass->showsMembers();
        drawClassBoxContents(*modelClass, device, node.bounds(), show, false, {});
        if (show) {
            const KitPen pen = device.setPen(drawingResources().solidPen);
            const KitBrush brush = device.setBrush(KitBrush::empty());
            device.drawRect(node.bounds());
            device.setBrush(brush);
            device.setPen(pen);
        }
        if (modelClass->isDerivedCollapsed() && modelClass->derivedRefs().count() > 0)
            drawCollapsedFan(device, node.bounds());
    }
    device.setFont(kept);
}

}  // namespace

void printClassGraph(KitOutputDevice& device, DiagramArranger& graph, bool printMembers, bool topDown,
                     const DiagramView* view)
{
    for (ItemListIter it(graph.edges()); it.valid();) {
        auto* edge = static_cast<GraphEdge*>(it.advance());
        const GraphNode* a = edge->from();
        const GraphNode* b = edge->to();
        const KitPen kept = device.setPen(edgePen(*edge, false));
        if (topDown)
            device.drawLine(at(a->left() + a->width() / 2, a->top() + a->height()), at(b->left() + b->width() / 2, b->top()));
        else
            device.drawLine(at(a->left() + a->width(), a->top() + a->height() / 2), at(b->left(), b->top() + b->height() / 2));
        device.setPen(kept);
    }
    KitFont font = view ? view->nameFont() : device.font();
    font.setFillColour(drawingResources().secondFontColour);
    const KitFont kept = device.setFont(font);
    for (ItemListIter it(graph.nodes()); it.valid();)
        printGraphNode(*static_cast<GraphNode*>(it.advance()), device, printMembers);
    device.setFont(kept);
}

void drawClassGraphOutline(KitOutputDevice& device, DiagramArranger& graph)
{
    const KitPen pen = device.setPen(drawingResources().highlightPen);
    const KitBrush brush = device.setBrush(drawingResources().shadowBrush);
    for (ItemListIter it(graph.nodes()); it.valid();)
        device.drawRect(static_cast<GraphNode*>(it.advance())->bounds());
    device.setPen(pen);
    device.setBrush(brush);
    for (ItemListIter it(graph.edges()); it.valid();)
        drawGraphEdge(*static_cast<GraphEdge*>(it.advance()), device, false, false);
}

}  // namespace modelyard
