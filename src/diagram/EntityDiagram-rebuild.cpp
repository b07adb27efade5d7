// The rebuild loop of the entity diagram, its painting and printing, automatic
// arrangement, the hit tests and the selection operations.

#include "diagram/BoxDrawing.h"
#include "diagram/ClassGraphEdits.h"
#include "diagram/DiagramArranger.h"
#include "diagram/DiagramNode.h"
#include "diagram/DiagramView.h"
#include "diagram/EntityDiagram.h"
#include "diagram/EntityRelations.h"
#include "diagram/FittedText.h"
#include "model/DiagramAnnotation.h"
#include "model/DocumentBase.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitOutputDevice.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"
#include "ui/BusyIndicator.h"
#include "ui/DrawingResources.h"
#include "ui/MessageBox.h"

namespace modelyard {

namespace {

// The cast comes before the kind test, so the item must come from a node list. Null and junctions
// both give null, and the loops below skip them with one test.
DiagramNode* asBox(ObjectBase* item)
{
    auto* node = static_cast<GraphNode*>(item);
    return node && node->kind() == GraphItemKind::box ? static_cast<DiagramNode*>(node) : nullptr;
}

bool isJunction(const GraphNode* node)
{
    return node && node->kind() == GraphItemKind::junction;
}

// Holds the busy wait state for its scope.
struct WaitState {
    WaitState() { BusyIndicator::instance().enterWait(); }
    ~WaitState() { BusyIndicator::instance().leaveWait(); }
    WaitState(const WaitState&) = delete;
    WaitState& operator=(const WaitState&) = delete;
};

}  // namespace

// Arranging is wanted when at least one class is shown and none has a place of its own. A
// placement at exactly (0, 0) counts as no place, as does a missing one; a single class at (0,
// 120) is enough to answer false.
bool EntityDiagram::needsArranging()
{
    DiagramView* view = ownerView();
    ViewDefinition* definition = view ? view->appliedViewDefinition() : nullptr;
    ItemList* classes = view ? view->shownClasses() : nullptr;
    if (!classes)
        return false;
    for (ItemListIter it(*classes); it.valid();) {
        ViewPlacement* placement = static_cast<ModelClass*>(it.advance())->placementIn(definition);
        if (placement && (placement->x != 0 || placement->y != 0))
            return false;
    }
    return classes->count() > 0;
}

// One pass; true when routing gave up a stored route.
bool EntityDiagram::runRebuildPass(bool restoreMarks, ItemList& classes, ItemList& relations)
{
    DiagramView* view = ownerView();
    ViewDefinition* definition = view ? view->appliedViewDefinition() : nullptr;
    std::uint8_t changed = 0;
    clearPresentation();
    pendingLabelRelations().detachAll();
    populate();
    // Marks are remembered as model objects, not as nodes or edges, and are found again here on
    // what populate() has made. They are set with setMarkValue() and without a SelectionRecord, so
    // restoring does not go through the notifying setMark().
    if (restoreMarks) {
        for (ItemList* list : {&classes, &classesToSelect()}) {
            for (ItemListIter it(*list); it.valid();)
                if (DiagramNode* box = boxOfObject(it.advance()))
                    box->setMarkValue(1);
        }
        for (ItemListIter it(relations); it.valid();)
            markRelationEdges(it.advance());
        classes.detachAll();
        relations.detachAll();
        classesToSelect().detachAll();
    }
    measureCellsOnCanvas();
    updateExtent();
    if (view)
        view->setExtent(extentRef());
    // The sides of all boxes are settled before the first connector is routed. assignBoxSides()
    // works from outgoing edges, so the side where a connector enters a box is set while the box
    // at its other end is visited; in one joint loop, routing could read a side not yet chosen.
    for (ItemListIter it(nodes()); it.valid();)
        assignBoxSides(static_cast<GraphNode*>(it.advance()));
    for (ItemListIter it(nodes()); it.valid();)
        routeBoxConnectors(static_cast<GraphNode*>(it.advance()), changed);
    // Edges with a box at one end were handled by the routing above; this looks at the inner
    // segments of a chain. Junctions at (100, 50) and (100, 90) share an x and pass, while (100,
    // 50) and (140, 90) share neither coordinate, so the segment would be slanted and its stored
    // route is flagged.
    for (ItemListIter it(edges()); it.valid();) {
        auto* edge = static_cast<GraphEdge*>(it.advance());
        if (!isJunction(edge->from()) || !isJunction(edge->to()))
            continue;
        if (edge->from()->centreX() == edge->to()->centreX() || edge->from()->centreY() == edge->to()->centreY())
            continue;
        if (RelationAttachment* route = static_cast<Relation*>(edge->modelObject())->attachmentFor(definition, false)) {
            route->setFlag(true);
            changed = 1;
        }
    }
    return changed != 0;
}

// The name font is set even when the sizes are already measured. It goes first so that the canvas
// carries it when computeCellSizes() runs.
void EntityDiagram::measureCellsOnCanvas()
{
    DiagramView* view = ownerView();
    KitOutputDevice* canvas = view ? view->canvas() : nullptr;
    if (!canvas)
        return;
    canvas->setFont(view->nameFont());
    if (!cellsMeasured_)
        computeCellSizes(*canvas);
}

// The order matters: cell sizes come first because arranging spaces the boxes by them, marks are
// gathered before the first pass clears the presentation, and annotations and missing labels are
// added after the last pass, when nothing is cleared or routed again.
void EntityDiagram::rebuild()
{
    ++rebuilds_;
    DiagramView* view = ownerView();
    measureCellsOnCanvas();
    // From here until rebuild() is left, by whatever path, populate() and measureCellsOnCanvas()
    // skip computeCellSizes(), so the passes work with one set of sizes. It must follow the call
    // above, which would otherwise skip the measuring too.
    struct MeasuredOnce {
        bool& measured;
        explicit MeasuredOnce(bool& flag) : measured(flag) { measured = true; }
        ~MeasuredOnce() { measured = false; }
    } measuredOnce(cellsMeasured_);
    if (needsArranging())
        autoArrange(true);
    WaitState wait;
    ItemList classes;
    ItemList relations;
    if (view) {
        for (ObjectBase* object : view->collectMarkedObjects())
            classes.append(object);
    }
    // The marks are those of this diagram's boxes, when the view does not hold it.
    for (ItemListIter it(nodes()); it.valid();) {
        DiagramNode* box = asBox(it.advance());
        if (box && box->isMarked() && !classes.find(box->modelObject()))
            classes.append(box->modelObject());
    }
    collectMarkedRelations(relations);

    // Each pass that changes something gives up one more stored route, so the loop
    // is bounded by their number; a fresh chain that fails again must not keep it
    // going for ever.
    ViewDefinition* definition = view ? view->appliedViewDefinition() : nullptr;
    DocumentBase* document = view ? view->document() : nullptr;
    // A null document gives a null layer, so a layer that is set also proves that view and
    // document are; the annotation block below relies on that.
    auto* layer = dynamic_cast<EntityRelations*>(document);
    // The bound starts at 2 and grows by one for each relation whose stored route has bends. With
    // three such relations at most five passes run; with none, or with a document that is no
    // EntityRelations, at most two.
    std::int32_t bound = 2;
    if (layer) {
        for (ItemListIter it(layer->relations()); it.valid();) {
            RelationAttachment* route = static_cast<Relation*>(it.advance())->attachmentFor(definition, false);
            if (route && route->bendPoints().count() > 0)
                ++bound;
        }
    }
    lastPasses_ = 0;
    // Whatever the passes move, the paint index is made again.
    layoutChanged();
    // The bound is at least 2 and changed starts true, so the first pass is sure to run, and it
    // alone restores the marks. If it returns true and the second returns false, the loop ends
    // with lastPasses_ at 2.
    for (bool changed = true; changed && lastPasses_ < bound;) {
        changed = runRebuildPass(lastPasses_ == 0, classes, relations);
        ++lastPasses_;
    }
    classes.detachAll();
    relations.detachAll();

    if (layer) {
        // Annotations are matched with the current definition, while the routes above go by the
        // applied one. The comparison is by pointer, so with no current definition the annotations
        // that have none are shown.
        ViewDefinition* current = view->currentViewDefinition();
        for (ItemListIter it(document->annotations()); it.valid();) {
            auto* annotation = static_cast<DiagramAnnotation*>(it.advance());
            if (annotation->viewDefinition() != current)
                continue;
            // The null edge is what tells an annotation from a connector label, whose model object
            // is a Relation; drawAnnotations() and markInRubberBand() test for it.
            auto* item = new DecorationItem(nullptr, annotation);
            item->setBounds(Rect16::fromPosSize(annotation->position(), annotation->size()));
            addDecoration(item);
        }
    }
    // A waiting relation gets a label only if no edge of its chain has a decoration yet. Counts of
    // 0, 1 and 0 on three edges add up to 1 and leave it alone; a relation without edges gives an
    // empty chain, for which labelLongestSegment() adds nothing.
    for (ItemListIter it(pendingLabelRelations()); it.valid();) {
        auto* relation = static_cast<Relation*>(it.advance());
        ItemList chain;
        std::int32_t labels = 0;
        for (ItemListIter e(edges()); e.valid();) {
            auto* edge = static_cast<GraphEdge*>(e.advance());
            if (edge->modelObject() == relation) {
                chain.append(edge);
                labels += edge->decorations().count();
            }
        }
        if (labels == 0)
            labelLongestSegment(chain, relation);
        chain.detachAll();
    }
}

void EntityDiagram::paintArea(const Rect16& clip)
{
    DiagramView* view = ownerView();
    KitOutputDevice* canvas = view ? view->canvas() : nullptr;
    if (!canvas)
        return;
    WaitState wait;
    canvas->setFont(view->nameFont());
    draw(*canvas, false, clip);
}

// The index is filled on the first request after the layout generation has moved on and then
// serves repeated paints. Code that moves or resizes a box therefore has to advance the generation
// too, or the lookup goes on with an index filled before the change.
std::vector<GraphItem*> EntityDiagram::boxesMeeting(const Rect16& area)
{
    if (boxIndexLayout_ != layoutGeneration_) {
        boxIndex_.clear();
        for (ItemListIter it(nodes()); it.valid();)
            if (auto* node = static_cast<GraphNode*>(it.advance()); node->kind() == GraphItemKind::box)
                boxIndex_.add(node, node->bounds());
        boxIndexLayout_ = layoutGeneration_;
    }
    return boxIndex_.meeting(area);
}

std::vector<GraphItem*> EntityDiagram::connectorsMeeting(KitOutputDevice& device, const Rect16& area)
{
    // The reach of a connector is worked out with the device, so more than the layout can make it
    // stale. The key also holds the sizing font, the scale, the show switches and the marker size,
    // and a change in one of them refills the index.
    const ConnectorIndexKey key{layoutGeneration_,
                                sizingFont(device.font()),
                                sizingScale(device),
                                {showLabels_, showKind0_, showKind1_, showKind2_},
                                markerSize()};
    if (!(key == connectorIndexKey_)) {
        connectorIndex_.clear();
        for (ItemListIter it(edges()); it.valid();) {
            auto* edge = static_cast<GraphEdge*>(it.advance());
            connectorIndex_.add(edge, connectorReach(*edge, device));
        }
        connectorIndexKey_ = key;
    }
    return connectorIndex_.meeting(area);
}

// Boxes are drawn first, then connectors, and annotations last. The order also serves the fonts:
// the name font is for the boxes, the label font for what follows. keepFont leaves the name font
// in place and turns off the frames of marked annotations.
void EntityDiagram::draw(KitOutputDevice& device, bool keepFont, const Rect16& clip)
{
    DiagramView* view = ownerView();
    const KitFont nameFont = view ? view->nameFont() : device.font();
    const KitFont labelFont = view ? view->labelFont() : device.font();
    // On the view's canvas only what may reach the clip is visited; any other device
    // (a picture, a test's recorder) is drawn item by item.
    const bool indexed = view && view->canvas() == &device;
    device.setFont(nameFont);
    if (indexed) {
        for (GraphItem* box : boxesMeeting(clip))
            drawBoxIfVisible(static_cast<GraphNode*>(box), device, clip);
    } else {
        for (ItemListIter it(nodes()); it.valid();)
            drawBoxIfVisible(static_cast<GraphNode*>(it.advance()), device, clip);
    }
    if (!keepFont)
        device.setFont(labelFont);
    // This covers the whole edge list even when only edges near the clip are drawn, so none enters
    // the connector drawing with a value left by the paint before.
    for (ItemListIter it(edges()); it.valid();)
        static_cast<GraphEdge*>(it.advance())->setScratch(0);
    if (indexed) {
        for (GraphItem* edge : connectorsMeeting(device, clip))
            drawConnector(*static_cast<GraphEdge*>(edge), device, false, &clip);
    } else {
        for (ItemListIter it(edges()); it.valid();)
            drawConnector(*static_cast<GraphEdge*>(it.advance()), device, false, &clip);
    }
    drawAnnotations(device, !keepFont);
}

void EntityDiagram::drawAnnotations(KitOutputDevice& device, bool frameMarked)
{
    for (ItemListIter it(decorations()); it.valid();) {
        auto* item = static_cast<DecorationItem*>(it.advance());
        // An item with an edge is a connector label and holds a Relation, so the edge test has to
        // come before the cast to DiagramAnnotation.
        if (!item->edge() && item->modelObject())
            static_cast<DiagramAnnotation*>(item->modelObject())->draw(device, frameMarked && item->isMarked());
    }
}

void EntityDiagram::printBox(DiagramNode& box, KitOutputDevice& device, const Rect16& rect)
{
    device.drawRect(rect, 0, 0);
    auto* modelClass = static_cast<ModelClass*>(box.modelObject());
    if (!modelClass)
        return;
    const KitString name = modelClass->qualifiedName().toKitString();
    // With a fixed text scale the name is fitted to the box and clipped to it. push() and pop()
    // enclose the clip so that it does not reach the next box.
    if (hasFixedTextScale()) {
        device.push();
        device.setClipRect(rect);
        drawFittedText(device, name, rect);
        device.pop();
        return;
    }
    // The text is centred both ways. In a box from x 100 to 300 a name 80 wide starts at (200 -
    // 80) / 2 + 100 = 160; from y 50 to 110, with a height of 20, it starts at 30 + 50 - 10 = 70.
    const Size16 size = device.textSize(name);
    const int x = (rect.getRight() - rect.getLeft() - size.getWidth()) / 2 + rect.getLeft();
    const int y = (rect.getBottom() - rect.getTop()) / 2 + rect.getTop() - size.getHeight() / 2;
    device.drawText(Point16(std::int16_t(x), std::int16_t(y)), name);
}

std::int32_t EntityDiagram::drawBoxForPrint(GraphNode* node, KitOutputDevice& device, bool)
{
    device.setBrush(KitBrush::empty());
    device.setPen(drawingResources().solidPen);
    if (DiagramNode* box = asBox(node); box && box->modelObject())
        printBox(*box, device, box->bounds());
    return 0;
}

void EntityDiagram::printDraw(KitOutputDevice& device, bool print, const KitFont& labelFont)
{
    DiagramView* view = ownerView();
    // The second font colour is the paper's: behind the text, which keeps its own colour.
    KitFont nameFont = view ? view->nameFont() : device.font();
    nameFont.setFillColour(drawingResources().secondFontColour);
    const KitFont kept = device.setFont(nameFont);
    for (ItemListIter it(nodes()); it.valid();)
        drawBoxForPrint(static_cast<GraphNode*>(it.advance()), device, print);
    KitFont labels = labelFont;
    labels.setFillColour(drawingResources().secondFontColour);
    device.setFont(labels);
    // Set after the box loop, because drawBoxForPrint() leaves the empty brush on the device.
    device.setBrush(drawingResources().printBrush);
    for (ItemListIter it(edges()); it.valid();)
        drawConnector(*static_cast<GraphEdge*>(it.advance()), device, true);
    drawAnnotations(device, false);
    device.setFont(kept);
}

void EntityDiagram::drawOutline(KitOutputDevice& device)
{
    for (ItemListIter it(nodes()); it.valid();)
        drawBoxOutline(static_cast<GraphNode*>(it.advance()), device);
    for (ItemListIter it(edges()); it.valid();)
        drawConnectorOutline(*static_cast<GraphEdge*>(it.advance()), device);
}

// Positions are worked out on the arranger's own graph and taken over at the end. When the
// question is asked, any answer but OK leaves the positions as they are.
void EntityDiagram::autoArrange(bool withoutQuestion)
{
    DiagramView* view = ownerView();
    DocumentBase* document = view ? view->document() : nullptr;
    if (!document)
        return;
    if (!withoutQuestion) {
        WarningBox box(KitApplication::instance()->mainWindow(), 32, StringCatalog::kitText(1226));
        box.setHelpId(3109);
        if (box.execute() != resultOk)
            return;
    }
    DiagramArranger arranger;
    arranger.setSpacing(cellWidth());
    arranger.setMargin(cellHeight());
    // Reset on each class of the document, not just the shown ones, before the graph is built, so
    // that no count of an earlier run takes part.
    for (ItemListIter it(document->classes()); it.valid();)
        static_cast<ModelClass*>(it.advance())->setVisitCount(0);
    ViewDefinition* definition = view->appliedViewDefinition();
    ItemList& shown = definition ? definition->classList() : document->classes();
    for (ItemListIter it(shown); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        if (modelClass->isRootInView(definition))
            addClassToGraph(modelClass, arranger, *view, definition, nullptr);
    }
    for (ItemListIter it(arranger.nodes()); it.valid();) {
        auto* node = static_cast<GraphNode*>(it.advance());
        node->setWidth(cellWidth());
        node->setHeight(cellHeight());
    }
    arranger.arrange();
    for (ItemListIter it(arranger.nodes()); it.valid();)
        takeArrangedPosition(static_cast<GraphNode*>(it.advance()));
}

DiagramNode* EntityDiagram::boxAt(Point16 point)
{
    for (ItemListIter it(nodes()); it.valid();)
        if (DiagramNode* box = asBox(it.advance()); box && box->contains(point))
            return box;
    return nullptr;
}

GraphNode* EntityDiagram::junctionAt(Point16 point)
{
    for (ItemListIter it(nodes()); it.valid();) {
        auto* node = static_cast<GraphNode*>(it.advance());
        if (isJunction(node) && node->contains(point))
            return node;
    }
    return nullptr;
}

DiagramNode* EntityDiagram::boxOfKey(std::int32_t key)
{
    for (ItemListIter it(nodes()); it.valid();)
        if (DiagramNode* box = asBox(it.advance()); box && box->key() == key)
            return box;
    return nullptr;
}

GraphEdge* EntityDiagram::edgeBetween(const GraphNode* from, const GraphNode* to)
{
    return firstEdge(from, to, nullptr);
}

// Only marked connectors are tested, and only at ends that lie on a box: an inner segment between
// two junctions has no port and never matches. Where ports overlap, the first edge in list order
// wins.
GraphEdge* EntityDiagram::markedConnectorEndAt(Point16 point)
{
    const int s = markerSize();
    for (ItemListIter it(edges()); it.valid();) {
        auto* edge = static_cast<GraphEdge*>(it.advance());
        if (!edge->isMarked())
            continue;
        for (DiagramNode* box : {asBox(edge->from()), asBox(edge->to())}) {
            if (!box)
                continue;
            // The four sides are tried in turn, since a connector from a box to itself has two
            // ports on the same box.
            for (std::int32_t side = 0; side < 4; ++side) {
                if (!box->sideHasConnector(side, edge))
                    continue;
                Rect16 port;
                box->connectorRect(port, edge, side, s);
                if (port.contains(point))
                    return edge;
            }
        }
    }
    return nullptr;
}

void EntityDiagram::clickBox(Point16 pixel)
{
    DiagramView* view = ownerView();
    KitOutputDevice* canvas = view ? view->canvas() : nullptr;
    const Point16 point = canvas ? canvas->pixelToLogic(pixel) : pixel;
    SelectionRecord record{view};
    if (DiagramNode* box = boxAt(point))
        toggleMark(box, notifySelect, &record);
}

void EntityDiagram::selectOnly(GraphNode* box)
{
    SelectionRecord record{ownerView()};
    toggleMark(box, notifySelect, &record);
    for (ItemListIter it(nodes()); it.valid();) {
        DiagramNode* other = asBox(it.advance());
        // The box itself is left out, so that what toggleMark() has just done to it stands.
        if (other && other != box && other->isMarked())
            setMark(other, 0, notifySelect, &record);
    }
    unmarkAllEdges();
    unmarkAllDecorations(record);
}

void EntityDiagram::unmarkAll()
{
    SelectionRecord record{ownerView()};
    for (ItemListIter it(nodes()); it.valid();) {
        DiagramNode* box = asBox(it.advance());
        if (box && box->isMarked())
            setMark(box, 0, notifySelect, &record);
    }
    unmarkAllEdges();
    unmarkAllDecorations(record);
}

// Decorations carry their mark the way nodes do; the view is told of each item.
void EntityDiagram::unmarkAllDecorations(SelectionRecord& record)
{
    for (ItemListIter it(decorations()); it.valid();) {
        auto* decoration = static_cast<DecorationItem*>(it.advance());
        if (decoration->isMarked()) {
            decoration->setMarkValue(0);
            if (record.view)
                record.view->deselect(decoration);
        }
    }
}

void EntityDiagram::markAllBoxes()
{
    SelectionRecord record{ownerView()};
    for (ItemListIter it(nodes()); it.valid();) {
        DiagramNode* box = asBox(it.advance());
        if (box && !box->isMarked())
            setMark(box, 1, notifySelect, &record);
    }
}

// The band adds to the selection: nothing is unmarked here, and what is marked already is passed
// over.
void EntityDiagram::markInRubberBand()
{
    SelectionRecord record{ownerView()};
    for (ItemListIter it(nodes()); it.valid();) {
        DiagramNode* box = asBox(it.advance());
        if (box && !box->isMarked() && isInRubberBand(*box))
            setMark(box, 1, notifySelect, &record);
    }
    for (ItemListIter it(decorations()); it.valid();) {
        auto* decoration = static_cast<DecorationItem*>(it.advance());
        if (!decoration->edge() && !decoration->isMarked() && isInRubberBand(*decoration)) {
            decoration->setMarkValue(1);
            if (record.view)
                record.view->select(decoration, true);
        }
    }
}

void EntityDiagram::unmarkAllEdges()
{
    for (ItemListIter it(edges()); it.valid();)
        static_cast<GraphEdge*>(it.advance())->setMarkValue(0);
}

// A routed connector is a chain of edges with one relation as their model object, so the walk goes
// on after the first match and marks the whole chain.
void EntityDiagram::markRelationEdges(const ObjectBase* relation)
{
    for (ItemListIter it(edges()); it.valid();) {
        auto* edge = static_cast<GraphEdge*>(it.advance());
        if (edge->modelObject() == relation)
            edge->setMarkValue(1);
    }
}

// The list is emptied first. A marked chain of three edges names its relation three times, and
// find() lets it in once.
void EntityDiagram::collectMarkedRelations(ItemList& list)
{
    list.detachAll();
    for (ItemListIter it(edges()); it.valid();) {
        auto* edge = static_cast<GraphEdge*>(it.advance());
        if (edge->isMarked() && !list.find(edge->modelObject()))
            list.append(edge->modelObject());
    }
}

// Adds to what the list already holds, unlike collectMarkedRelations(). The result says whether
// this call added something.
bool EntityDiagram::collectMarkedClasses(ItemList& list)
{
    bool any = false;
    for (ItemListIter it(nodes()); it.valid();) {
        DiagramNode* box = asBox(it.advance());
        if (box && box->isMarked()) {
            list.append(box->modelObject());
            any = true;
        }
    }
    return any;
}

}  // namespace modelyard
