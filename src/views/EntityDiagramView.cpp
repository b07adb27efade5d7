// The entity view's structure, its answers to the window base and its mouse
// gestures.

#include "views/EntityDiagramView.h"

#include "diagram/ClassGraphEdits.h"
#include "diagram/DiagramNode.h"
#include "diagram/EntityDiagram.h"
#include "diagram/SegmentDrag.h"
#include "model/DiagramAnnotation.h"
#include "model/DocumentBase.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "kit/KitKeyCode.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"
#include "ui/MessageBox.h"
#include "ui/ProgramShell.h"

#include <algorithm>

namespace modelyard {
namespace {

// Presses and releases are compared with these exact sums of modifiers and button. A combination
// that is not listed, such as Shift with the right button, starts no gesture.
constexpr std::uint16_t keyLeft = MouseInput::leftButton;
constexpr std::uint16_t keyShiftLeft = KeyCodeScheme::shift | MouseInput::leftButton;
constexpr std::uint16_t keyCtrlLeft = KeyCodeScheme::ctrl | MouseInput::leftButton;
constexpr std::uint16_t keyRight = MouseInput::rightButton;
constexpr std::uint16_t keyCtrlRight = KeyCodeScheme::ctrl | MouseInput::rightButton;

constexpr std::uint32_t textNotChangeable = 1136;
constexpr std::int32_t helpNewRelationRefused = 3195;
constexpr std::int32_t helpLinkRefused = 3196;
constexpr std::int32_t moveShapeResource = 8313;
// A self-relation needs the pointer this far from the press on some axis.
constexpr std::int32_t selfRelationDistance = 10;

// The kind is checked before the cast, so a null item or an item of another kind gives null. Loops
// over the diagram's nodes rely on this to skip what is not a box.
DiagramNode* asBox(GraphItem* item)
{
    return item && item->kind() == GraphItemKind::box ? static_cast<DiagramNode*>(item) : nullptr;
}

// The cast is unchecked: it relies on a box standing for a class. Null comes back both for no box
// and for a box without a model object, so callers need only one test.
ModelClass* classOf(const GraphItem* box)
{
    return box ? static_cast<ModelClass*>(box->modelObject()) : nullptr;
}

Point16 centreOf(const GraphItem& item)
{
    return Point16(std::int16_t(item.left() + item.width() / 2), std::int16_t(item.top() + item.height() / 2));
}

// Both refusals show the same text and differ only in the help id, which leads to the explanation
// of the gesture that was refused.
void noticeRefused(KitWindow* parent, std::int32_t helpId)
{
    auto box = std::make_unique<NoticeBox>(parent, StringCatalog::kitText(textNotChangeable));
    box->setHelpId(helpId);
    box->execute();
}

}  // namespace

// Sums of 16-bit coordinates are formed in 32 bits and clamped here before they are narrowed.
// Without that, 32000 + 1000 would wrap to a negative coordinate.
std::int16_t at16(std::int32_t value)
{
    return clampCoordinate(value);
}

// The diagram is created before the refresh because dropPresentation, which the refresh runs into,
// works on it. The saved window placement is loaded last, once the view is otherwise set up.
EntityDiagramView::EntityDiagramView(ProjectDocument& document, KitProfile* profile)
    : DiagramWindow(&document, profile), movePointer_(ResId(moveShapeResource)), framePointer_(KitPointer::Style(2))
{
    diagramCanvas().setDropTarget(true);
    diagram_ = std::make_unique<EntityDiagram>(this);
    document.addWindow(this);
    updateTitle();
    refresh(static_cast<int>(RefreshMode::relayout));
    loadPlacement();
}

// The order matters: the segment drag was built on a reference to the diagram, and the list and
// the box pointers refer to its items, so they are let go before the diagram itself is destroyed.
EntityDiagramView::~EntityDiagramView()
{
    hide();
    movingBoxes_.detachAll();
    segmentDrag_.reset();
    rubberBand_.reset();
    hoveredBox_ = pressedBox_ = contextBox_ = nullptr;
    diagram_.reset();
}

// A null definition leaves the view without one of its own. A given definition is applied before
// the window is shown, so the first paint already uses it.
EntityDiagramView* openEntityDiagramView(ProjectDocument& document, ViewDefinition* definition)
{
    auto* view = new EntityDiagramView(document, programShell().programProfile());
    if (definition)
        view->showViewDefinition(definition);
    view->show();
    return view;
}

KitString EntityDiagramView::profileName() const
{
    return KitString("EntityDiagramView");
}

// The current definition's grid takes precedence and the document's grid is the fallback, so the
// same gesture can snap differently in two views of one document.
ViewGrid& EntityDiagramView::grid()
{
    if (ViewDefinition* definition = currentViewDefinition())
        return definition->grid();
    return projectDocument()->grid();
}

Point16 EntityDiagramView::snapped(Point16 point)
{
    return grid().snapPoint(point);
}

// The handle is the square of handleSize at the lower right corner. With a handleSize of 8, a box
// whose right and bottom are 200 and 100 has its handle starting at (192, 92). Pressing and
// hovering both ask here, so the pointer shape agrees with what a press does.
bool EntityDiagramView::inHandle(const Rect16& rect, Point16 point) const
{
    const Rect16 handle = Rect16::fromPosSize(Point16(at16(rect.getRight() - handleSize), at16(rect.getBottom() - handleSize)),
                                              Size16(handleSize, handleSize));
    return handle.contains(point);
}

// Adds to the caller's list and keeps out classes that are already in it. The result tells whether
// this call added something, not whether the list has entries.
bool EntityDiagramView::collectMarkedClasses(ItemList& list)
{
    bool any = false;
    for (ItemListIter it(diagram_->nodes()); it.valid();) {
        DiagramNode* box = asBox(static_cast<GraphItem*>(it.advance()));
        if (box && box->isMarked() && box->modelObject() && !list.find(box->modelObject())) {
            list.append(box->modelObject());
            any = true;
        }
    }
    return any;
}

// A class may be drawn by more than one box, so an object is taken only once, in the order of the
// diagram's nodes.
std::vector<ObjectBase*> EntityDiagramView::collectMarkedObjects() const
{
    std::vector<ObjectBase*> objects;
    for (ItemListIter it(diagram_->nodes()); it.valid();) {
        DiagramNode* box = asBox(static_cast<GraphItem*>(it.advance()));
        if (box && box->isMarked() && box->modelObject() &&
            std::find(objects.begin(), objects.end(), box->modelObject()) == objects.end())
            objects.push_back(box->modelObject());
    }
    return objects;
}

void EntityDiagramView::setPlacement(ModelClass* modelClass, Point16 point)
{
    if (modelClass)
        EntityDiagram::setPlacementPoint(modelClass, appliedViewDefinition(),
                                         diagram_->boxPlaceInRange(point.getX(), point.getY()));
}

// Places the box held in resizedItem_ at a canvas pixel. The result says whether there was a box
// with a class to place: it is true even when another box already covers the point and nothing is
// moved.
bool EntityDiagramView::placeBoxAt(Point16 pixel)
{
    contextBox_ = nullptr;
    DiagramNode* box = asBox(resizedItem_);
    ModelClass* modelClass = classOf(box);
    if (modelClass) {
        const Point16 point = canvasDevice().pixelToLogic(pixel);
        if (!diagram_->boxAt(point)) {
            const Point16 place = diagram_->boxPlaceInRange(point.getX(), point.getY());
            // The placement goes into the model as well as into the box. The box alone would lose
            // it at the next rebuild, and the model alone would not show it until then.
            setPlacement(modelClass, place);
            diagram_->layoutChanged();
            box->moveTo(place.getX(), place.getY());
            box->setMarkValue(0);
            projectDocument()->setModified(true);
        }
    }
    diagramCanvas().setPointer(KitPointer());
    return modelClass != nullptr;
}

// The rectangle must lie wholly inside the band, shared borders included. With a band from (0, 0)
// to (100, 100), a box reaching from 90 to 110 across is not caught. Without a band nothing is
// inside.
bool EntityDiagramView::inRubberBand(const Rect16& rect) const
{
    if (!rubberBand_)
        return false;
    const Rect16& band = rubberBand_->rect();
    return band.getLeft() <= rect.getLeft() && band.getTop() <= rect.getTop() && rect.getRight() <= band.getRight() &&
           rect.getBottom() <= band.getBottom();
}

// Marking itself is not done here: both this method and deselect only repaint the item and mirror
// its mark, which elementChanged does when its second argument is true.
void EntityDiagramView::select(GraphItem* item, bool)
{
    if (item)
        elementChanged(item, true);
}

void EntityDiagramView::deselect(GraphItem* item)
{
    if (item)
        elementChanged(item, true);
}

// Only a relayout drops the items at once; other modes keep them and are just passed on. While the
// document is closing nothing is dropped, but the mode still reaches the base class.
void EntityDiagramView::refresh(int mode)
{
    if (mode == static_cast<int>(RefreshMode::relayout) && projectDocument() && !projectDocument()->isClosing())
        dropPresentation();
    DiagramWindow::refresh(mode);
}

// The model may change before the next paint lays the diagram out again: the boxes
// and connectors go at once, so that no hit test or paint reaches a deleted item,
// and the relayout is noted. The marked classes are marked again by the rebuild.
void EntityDiagramView::dropPresentation()
{
    // During a gesture the items stay, because the gesture holds pointers to boxes and edges and
    // draws its frames from them.
    if (!diagram_ || mouseState_ != EntityMouseState::idle)
        return;
    ItemList marked;
    collectMarkedClasses(marked);
    for (ItemListIter it(marked); it.valid();) {
        ObjectBase* modelClass = it.advance();
        // Classes may still be waiting here from before, so each marked class is looked up first
        // and none is entered twice.
        if (!diagram_->classesToSelect().find(modelClass))
            diagram_->classesToSelect().append(modelClass);
    }
    marked.detachAll();
    // These pointers refer to items that clearPresentation is about to remove. A new member that
    // points to a diagram item must be reset here too.
    hoveredBox_ = pressedBox_ = contextBox_ = nullptr;
    edgeHit_ = reconnectEdge_ = nullptr;
    decorationHit_ = nullptr;
    resizedItem_ = nullptr;
    endGrab_ = MarkedEndGrab();
    segmentDrag_.reset();
    diagram_->clearPresentation();
    // The next paint lays the diagram out again.
    DiagramWindow::refresh(static_cast<int>(RefreshMode::relayout));
}

void EntityDiagramView::buildDiagram()
{
    dropPresentation();
    diagram_->rebuild();
    // Dropping the presentation notes a pending relayout. It is cleared after the rebuild, or the
    // paint that follows would lay the fresh diagram out once more.
    clearPendingRefresh();
    diagramLaidOut();
    diagramCanvas().invalidate();
    diagramCanvas().update();
}

void EntityDiagramView::itemChanged(GraphItem* item)
{
    elementChanged(item, false);
}

// The repainted area is the item's bounds widened by one cell to the right and one below, so
// drawing that reaches past the bounds on those sides is renewed as well. The bounds are copied,
// so the item keeps its size.
void EntityDiagramView::elementChanged(GraphItem* node, bool mirror)
{
    if (!node)
        return;
    Rect16 area = node->bounds();
    area.right() = at16(area.getRight() + diagram_->cellWidth());
    area.bottom() = at16(area.getBottom() + diagram_->cellHeight());
    diagramCanvas().invalidate(area);
    if (mirror)
        mirrorMark(node);
}

DiagramGraph* EntityDiagramView::diagramGraph()
{
    return diagram_.get();
}

// Scrolls so that the item's upper left corner comes to the middle of the canvas. For a canvas of
// 800 by 600 and an item at (1000, 700) the origin becomes (600, 400). An object without a node in
// this diagram gives false and no scrolling.
bool EntityDiagramView::scrollToObject(ObjectBase* object)
{
    GraphNode* node = diagram_->nodeOfObject(object);
    if (!node)
        return false;
    const Size16 size = canvasDiagramSize();
    scrollTo(Point16(at16(node->left() - size.getWidth() / 2), at16(node->top() - size.getHeight() / 2)));
    return true;
}

void EntityDiagramView::drawOnDevice(KitOutputDevice& device)
{
    diagram_->drawOutline(device);
}

// The old items are dropped before the definition changes, so their marks are remembered for the
// rebuild that the refresh then asks for. A null definition is passed on like any other.
void EntityDiagramView::showViewDefinition(ViewDefinition* definition)
{
    dropPresentation();
    setViewDefinition(definition);
    updateTitle();
    DiagramWindow::refresh(static_cast<int>(RefreshMode::rebuild));
}

void EntityDiagramView::drawVisibleArea()
{
    diagram_->paintArea(visibleDiagramRect());
}

void EntityDiagramView::drawArea(const Rect16& rect)
{
    diagram_->paintArea(rect);
}

// Switching on draws straight onto the canvas, while switching off only invalidates the box with a
// margin of 2 on each side and leaves the restoring to the next paint. Null is accepted because
// hover passes hoveredBox_ before a box was ever hovered.
void EntityDiagramView::highlight(DiagramNode* box, bool on)
{
    if (!box)
        return;
    if (on) {
        box->drawHighlight(canvasDevice(), false);
        return;
    }
    Rect16 area = box->bounds();
    area.left() = at16(area.getLeft() - 2);
    area.top() = at16(area.getTop() - 2);
    area.right() = at16(area.getRight() + 2);
    area.bottom() = at16(area.getBottom() + 2);
    diagramCanvas().invalidate(area);
}

// Press and release dispatch. The autosave waits from every press to its release.
void EntityDiagramView::onMouseDown(const MouseInput& input)
{
    diagramCanvas().captureMouse();
    ProgramShell& shell = programShell();
    shell.suspendAutosave();
    const std::uint16_t key = std::uint16_t(input.modifiers() | input.buttons());
    // A double click ends the capture and the autosave hold before the editor opens, rather than
    // waiting for the release. That release finds the state idle and does nothing to the diagram.
    if (key == keyLeft && input.clicks() == 2) {
        diagramCanvas().releaseMouse();
        shell.resumeAutosave();
        onDoubleClick(input);
    } else if (key == keyLeft || key == keyShiftLeft || key == keyCtrlLeft) {
        onLeftPress(input);
    } else if (key == keyRight || key == keyCtrlRight) {
        onRightPress(input);
    }
}

void EntityDiagramView::onMouseUp(const MouseInput& input)
{
    diagramCanvas().releaseMouse();
    const std::uint16_t key = std::uint16_t(input.modifiers() | input.buttons());
    if (key == keyLeft || key == keyShiftLeft || key == keyCtrlLeft)
        onLeftRelease(input);
    else if (key == keyRight || key == keyCtrlRight)
        onRightRelease(input);
    programShell().liftAutosaveHolds();
}

void EntityDiagramView::onLeftPress(const MouseInput& input)
{
    // One gesture runs at a time. A press of the second button during a drag is ignored, so the
    // anchor and the hit pointers of the running gesture stay intact.
    if (mouseState_ != EntityMouseState::idle)
        return;
    const Point16 point = toDiagram(input);
    anchorPoint_ = dragPoint_ = point;
    // The hit tests run from box to decoration to connector, and the first hit wins. A decoration
    // that belongs to an edge is passed over here, so such a press goes on to the connector test.
    pressedBox_ = diagram_->boxAt(point);
    contextBox_ = nullptr;
    if (pressedBox_) {
        if (inHandle(pressedBox_->bounds(), point)) {
            // The frame starts at the size of one text cell, not of the box, because the resize
            // sets the text scale of the diagram and not the size of this box.
            resizeFrame_ = Rect16::fromPosSize(pressedBox_->bounds().topLeft(),
                                               Size16(at16(diagram_->cellWidth()), at16(diagram_->cellHeight())));
            drawResizeFrame();
            resizedItem_ = pressedBox_;
            mouseState_ = EntityMouseState::resizingBox;
        } else {
            mouseState_ = EntityMouseState::pressedBox;
        }
        return;
    }
    decorationHit_ = diagram_->decorationAt(point);
    if (decorationHit_ && !decorationHit_->edge()) {
        if (inHandle(decorationHit_->bounds(), point)) {
            resizeFrame_ = decorationHit_->bounds();
            drawResizeFrame();
            resizedItem_ = decorationHit_;
            mouseState_ = EntityMouseState::resizingAnnotation;
        } else {
            mouseState_ = EntityMouseState::pressedAnnotation;
        }
        return;
    }
    edgeHit_ = diagram_->edgeAtB(point);
    mouseState_ = edgeHit_ ? EntityMouseState::pressedConnector : EntityMouseState::pressedEmpty;
}

void EntityDiagramView::onRightPress(const MouseInput& input)
{
    if (mouseState_ != EntityMouseState::idle)
        return;
    grabFocus();
    if (input.modifiers() != KeyCodeScheme::ctrl) {
        showContextMenu(input);
        return;
    }
    // From here on Ctrl is held. What lies under the pointer chooses the move: a box, the end of a
    // marked connector, a decoration, or a connector's segment. The ends come before the
    // connectors, since an end lies on its connector and would otherwise be taken for a segment.
    Point16 point = toDiagram(input);
    anchorPoint_ = dragPoint_ = point;
    if (DiagramNode* box = diagram_->boxAt(point)) {
        resizedItem_ = box;
        // The anchor is snapped as the release point will be, so the difference between them is a
        // difference of two grid points.
        point = snapped(point);
        anchorPoint_ = dragPoint_ = point;
        mouseState_ = EntityMouseState::movingBoxes;
        collectMarkedBoxes();
        // Pressing a marked box moves the marked boxes together. Pressing an unmarked one moves it
        // alone and leaves the marks of the others as they are.
        if (movingBoxes_.count() == 0 || !box->isMarked()) {
            movingBoxes_.detachAll();
            movingBoxes_.append(box);
        }
        diagramCanvas().setPointer(movePointer_);
        drawMoveFrames(point);
        return;
    }
    if (GraphEdge* edge = grabRelationEnd(point)) {
        auto* relation = static_cast<Relation*>(edge->modelObject());
        edgeHit_ = reconnectEdge_ = edge;
        mouseState_ = EntityMouseState::movingEnd;
        // The line runs from the box of the end that stays.
        GraphNode* fixed = diagram_->nodeOfObject(endGrab_.fromBox ? relation->secondClass() : relation->firstClass());
        anchorPoint_ = fixed ? centreOf(*fixed) : point;
        drawXorLine(anchorPoint_, point);
        dragPoint_ = point;
        return;
    }
    if ((decorationHit_ = diagram_->decorationAt(point)) != nullptr) {
        mouseState_ = EntityMouseState::movingDecoration;
        drawDecorationFrame(point);
        dragPoint_ = point;
        return;
    }
    if (GraphEdge* edge = diagram_->edgeAtB(point)) {
        edgeHit_ = edge;
        mouseState_ = EntityMouseState::segmentDrag;
        segmentDrag_ = std::make_unique<SegmentDrag>(*diagram_, edge);
        segmentDrag_->drawTrack(canvasDevice());
    }
}

// The end marker under the point tells which end of its marked connector moves. A
// port hit without a marker hit takes the end of the segment that meets a box.
GraphEdge* EntityDiagramView::grabRelationEnd(Point16 point)
{
    endGrab_ = MarkedEndGrab();
    GraphEdge* edge = nullptr;
    for (ItemListIter it(diagram_->nodes()); it.valid() && !edge;)
        if (DiagramNode* box = asBox(static_cast<GraphItem*>(it.advance())))
            edge = grabMarkedEnd(*diagram_, *box, point, endGrab_);
    if (!edge && (edge = diagram_->markedConnectorEndAt(point)) != nullptr) {
        // If both ends meet a box, the from end is taken. Only one of the two fields is set on
        // this path.
        if (DiagramNode* from = asBox(edge->from()))
            endGrab_.fromBox = from;
        else
            endGrab_.toBox = asBox(edge->to());
    }
    // A grab needs a relation to change and a box that names the end. If either is missing the
    // grab is emptied again, so a returned edge comes with at least one box set.
    if (!edge || !edge->modelObject() || (!endGrab_.fromBox && !endGrab_.toBox)) {
        endGrab_ = MarkedEndGrab();
        return nullptr;
    }
    return edge;
}

// A box's highlight is drawn only when the pointer enters another box than the last one, while the
// pointer shape is chosen anew on each move, since the handle is only part of the box.
void EntityDiagramView::hover(Point16 point)
{
    if (DiagramNode* box = diagram_->boxAt(point)) {
        if (box != hoveredBox_) {
            highlight(hoveredBox_, false);
            highlight(box, true);
            hoveredBox_ = box;
        }
        diagramCanvas().setPointer(KitPointer(KitPointer::Style(inHandle(box->bounds(), point) ? 2 : 0)));
        return;
    }
    decorationHit_ = diagram_->decorationAt(point);
    const bool handle = decorationHit_ && inHandle(decorationHit_->bounds(), point);
    diagramCanvas().setPointer(KitPointer(KitPointer::Style(handle ? 2 : 0)));
}

void EntityDiagramView::onMouseMove(const MouseInput& input)
{
    Point16 point = toDiagram(input);
    const Point16 pixel = input.position();
    // Two 16-bit coordinates can lie 65535 apart, and the square of that no longer fits 32 bits,
    // hence the 64-bit values. The threshold is compared with the squared distance: a move of 3
    // across and 4 down counts as 25.
    const std::int64_t dx = anchorPoint_.getX() - point.getX(), dy = anchorPoint_.getY() - point.getY();
    const bool beyond = dx * dx + dy * dy > dragThreshold;
    switch (mouseState_) {
    case EntityMouseState::idle:
        hover(point);
        break;
    case EntityMouseState::pressedBox:
    case EntityMouseState::pressedConnector:
        // Until the pointer has moved beyond the threshold the press still counts as a click, so a
        // slightly unsteady hand marks a box instead of starting a relation.
        if (beyond) {
            dragPoint_ = point;
            drawXorLine(anchorPoint_, dragPoint_);
            mouseState_ = mouseState_ == EntityMouseState::pressedBox ? EntityMouseState::newRelation
                                                                       : EntityMouseState::linking;
        }
        break;
    case EntityMouseState::pressedEmpty:
        if (beyond) {
            diagramCanvas().setPointer(framePointer_);
            rubberBand_ = std::make_unique<RubberBand>(anchorPoint_);
            rubberBand_->show(canvasDevice());
            mouseState_ = EntityMouseState::rubberBand;
        }
        break;
    case EntityMouseState::resizingBox:
    case EntityMouseState::resizingAnnotation: {
        point = snapped(point);
        // The frame is drawn inverted, so drawing it a second time with the same bounds removes
        // it. It must therefore be drawn once before the size changes and once after.
        drawResizeFrame();
        // A pointer left of or above the frame's corner would give a negative size. With the left
        // side at 100 and the pointer at 40 the difference is -60, and leastFrameSize is used
        // instead.
        const std::int32_t width = std::max<std::int32_t>(point.getX() - resizeFrame_.getLeft(), leastFrameSize);
        const std::int32_t height = std::max<std::int32_t>(point.getY() - resizeFrame_.getTop(), leastFrameSize);
        resizeFrame_.resize(Size16(at16(width), at16(height)));
        drawResizeFrame();
        break;
    }
    case EntityMouseState::rubberBand:
        if (rubberBand_)
            rubberBand_->moveTo(*this, point);
        break;
    case EntityMouseState::newRelation: {
        // The line is removed before highlighting and scrolling, because a scroll would shift the
        // drawn line and a second drawing would no longer cover it.
        drawXorLine(anchorPoint_, dragPoint_);
        DiagramNode* box = diagram_->boxAt(point);
        if (box && box != hoveredBox_) {
            highlight(hoveredBox_, false);
            autoScroll(pixel);
            // The box just switched off may be the pressed one, so the source of the relation is
            // highlighted again.
            highlight(pressedBox_, true);
            highlight(box, true);
            hoveredBox_ = box;
        } else {
            autoScroll(pixel);
        }
        // The point is worked out again after the scroll, since the same pixel may now stand for
        // another place in the diagram.
        dragPoint_ = toDiagram(input);
        drawXorLine(anchorPoint_, dragPoint_);
        break;
    }
    case EntityMouseState::linking:
    case EntityMouseState::movingEnd:
        drawXorLine(anchorPoint_, dragPoint_);
        autoScroll(pixel);
        dragPoint_ = toDiagram(input);
        drawXorLine(anchorPoint_, dragPoint_);
        break;
    case EntityMouseState::movingBoxes:
        trackMoveFrames(point, pixel);
        break;
    case EntityMouseState::segmentDrag:
        if (segmentDrag_) {
            point = snapped(point);
            segmentDrag_->drawTrack(canvasDevice());
            segmentDrag_->moveTo(point);
            autoScroll(pixel);
            segmentDrag_->drawTrack(canvasDevice());
        }
        break;
    case EntityMouseState::movingDecoration:
        point = snapped(point);
        drawDecorationFrame(dragPoint_);
        dragPoint_ = point;
        autoScroll(pixel);
        drawDecorationFrame(dragPoint_);
        break;
    case EntityMouseState::pressedAnnotation:
        break;
    }
}

// Draws on a press or move and erases when called again with the same point. Callers keep the
// point last drawn in dragPoint_ and pass it back for erasing. The boxes themselves do not move
// until the release.
void EntityDiagramView::drawMoveFrames(Point16 point)
{
    const std::int32_t dx = point.getX() - anchorPoint_.getX(), dy = point.getY() - anchorPoint_.getY();
    for (ItemListIter it(movingBoxes_); it.valid();) {
        Rect16 rect = static_cast<GraphItem*>(it.advance())->bounds();
        rect.moveBy(at16(dx), at16(dy));
        drawInvertedFrame(canvasDevice(), grid().snapRect(rect));
    }
}

void EntityDiagramView::drawDecorationFrame(Point16 point)
{
    if (!decorationHit_)
        return;
    Rect16 rect = decorationHit_->bounds();
    rect.moveBy(at16(point.getX() - anchorPoint_.getX()), at16(point.getY() - anchorPoint_.getY()));
    drawInvertedFrame(canvasDevice(), grid().snapRect(rect));
}

void EntityDiagramView::drawResizeFrame()
{
    drawInvertedFrame(canvasDevice(), resizeFrame_);
}

// The old frames go at the old point before the scroll, and dragPoint_ then takes the point just
// drawn so that the next call can erase it.
void EntityDiagramView::trackMoveFrames(Point16 point, Point16 pixel)
{
    drawMoveFrames(dragPoint_);
    autoScroll(pixel);
    dragPoint_ = point;
    drawMoveFrames(point);
}

void EntityDiagramView::collectMarkedBoxes()
{
    movingBoxes_.detachAll();
    for (ItemListIter it(diagram_->nodes()); it.valid();) {
        DiagramNode* box = asBox(static_cast<GraphItem*>(it.advance()));
        if (box && box->isMarked())
            movingBoxes_.append(box);
    }
}

// Ends the gesture that the press began. The state decides what happens, and the hit tests are
// made again at the release point, so a click acts on what lies there.
void EntityDiagramView::onLeftRelease(const MouseInput& input)
{
    const Point16 point = toDiagram(input);
    const bool ctrl = input.modifiers() == KeyCodeScheme::ctrl;
    bool changed = false;
    bool selection = false;
    switch (mouseState_) {
    case EntityMouseState::pressedBox:
        // With Ctrl the click toggles one box and keeps the other marks; without it the box
        // becomes the only marked one. Shift is not told apart from a plain click here.
        if (ctrl) {
            if (DiagramNode* box = diagram_->boxAt(point)) {
                SelectionRecord record{this};
                diagram_->toggleMark(box, notifySelect, &record);
            }
        } else if (DiagramNode* box = diagram_->boxAt(point); box && box->modelObject()) {
            diagram_->selectOnly(box);
            pressedBox_ = nullptr;
        }
        break;
    case EntityMouseState::pressedConnector:
        if (GraphEdge* edge = diagram_->edgeAtB(point); edge && edge->modelObject()) {
            if (!ctrl)
                diagram_->unmarkAll();
            // Marking goes by the relation, not by the edge that was hit, so other edges drawn for
            // the same relation are marked with it.
            diagram_->markRelationEdges(edge->modelObject());
            selection = true;
        }
        break;
    case EntityMouseState::pressedEmpty:
        diagram_->unmarkAll();
        selection = true;
        break;
    case EntityMouseState::resizingBox:
        finishBoxResize(snapped(point));
        break;
    case EntityMouseState::rubberBand:
        if (rubberBand_) {
            // With Ctrl only the edges lose their marks, so boxes marked earlier stay and the band
            // adds to them. The band is kept until the marking is done, because inRubberBand
            // answers from it.
            if (ctrl)
                diagram_->unmarkAllEdges();
            else
                diagram_->unmarkAll();
            diagram_->markInRubberBand();
            diagramCanvas().setPointer(KitPointer());
            rubberBand_->hide(canvasDevice());
            DiagramWindow::refresh(static_cast<int>(RefreshMode::repaint));
        }
        rubberBand_.reset();
        break;
    case EntityMouseState::newRelation:
        drawXorLine(anchorPoint_, dragPoint_);
        createRelationTo(point);
        break;
    case EntityMouseState::linking:
        drawXorLine(anchorPoint_, dragPoint_);
        linkConnectorTo(point);
        break;
    case EntityMouseState::resizingAnnotation:
        if (auto* annotation = decorationHit_ ? dynamic_cast<DiagramAnnotation*>(decorationHit_->modelObject()) : nullptr) {
            drawResizeFrame();
            // The annotation and its drawn item both get the new bounds: the repaint does not
            // rebuild the item from the model.
            annotation->setBounds(resizeFrame_);
            decorationHit_->setBounds(resizeFrame_);
            DiagramWindow::refresh(static_cast<int>(RefreshMode::repaint));
            projectDocument()->setModified(true);
        }
        resizedItem_ = nullptr;
        break;
    case EntityMouseState::pressedAnnotation:
        if (decorationHit_ && decorationHit_->contains(point)) {
            if (ctrl) {
                decorationHit_->setMarkValue(decorationHit_->isMarked() ? 0 : 1);
            } else {
                diagram_->unmarkAll();
                decorationHit_->setMarkValue(1);
            }
            itemChanged(decorationHit_);
        }
        break;
    default:
        // A release of the left button ends no gesture of the right one.
        return;
    }
    mouseState_ = EntityMouseState::idle;
    if (changed)
        refreshAllViews(0);
    if (selection)
        refreshDefinitionViews(1);
}

// Turns the drawn frame into a number of columns and rows for the text scale of the diagram. The
// size comes from resizeFrame_, which the last mouse move already snapped.
void EntityDiagramView::finishBoxResize(Point16 point)
{
    (void)point;
    GraphItem* resized = resizedItem_;
    resizedItem_ = nullptr;
    pressedBox_ = nullptr;
    drawResizeFrame();
    KitOutputDevice& canvas = canvasDevice();
    const KitFont font = canvas.setFont(nameFont());
    const Size16 sample = canvas.textSize(KitString(resizeSample));
    canvas.setFont(font);
    // The frame is measured in tenths of the sample text: a frame 150 wide and a sample 60 wide
    // give 150 * 10 / 60 = 25 columns. An empty measurement avoids the division, and the result is
    // raised to at least 1.
    std::int32_t columns = sample.getWidth() > 0 ? resizeFrame_.getWidth() * 10 / sample.getWidth() : 0;
    std::int32_t rows = sample.getHeight() > 0 ? resizeFrame_.getHeight() * 10 / sample.getHeight() : 0;
    if (columns <= 0)
        columns = 1;
    if (rows <= 0)
        rows = 1;
    // The class is read from the item before the refresh, which may replace the boxes. The class
    // outlives them and lets scrollToObject find its new box.
    ModelClass* modelClass = classOf(resized);
    diagram_->setTextScale(true, std::uint16_t(columns), std::uint16_t(rows));
    projectDocument()->setModified(true);
    refresh(static_cast<int>(RefreshMode::relayout));
    diagramCanvas().update();
    if (modelClass)
        scrollToObject(modelClass);
}

void EntityDiagramView::createRelationTo(Point16 point)
{
    DiagramNode* target = diagram_->boxAt(point);
    if (!target || !pressedBox_)
        return;
    // A relation of a class to itself needs a deliberate drag. A pointer that ends 10 away on both
    // axes creates nothing, while 11 on either one is enough.
    if (target == pressedBox_ && std::abs(dragPoint_.getX() - anchorPoint_.getX()) <= selfRelationDistance &&
        std::abs(dragPoint_.getY() - anchorPoint_.getY()) <= selfRelationDistance)
        return;
    ModelClass* from = classOf(pressedBox_);
    ModelClass* to = classOf(target);
    if (!from || !to)
        return;
    // Both classes must allow changes, since the association touches its two ends. The check comes
    // before anything is created, so a refusal leaves the model as it was.
    if (!from->mayChange() || !to->mayChange()) {
        noticeRefused(this, helpNewRelationRefused);
        return;
    }
    ProjectDocument* document = projectDocument();
    document->createAssociation(from, to);
    document->setModified(true);
    refreshAllViews(0);
}

void EntityDiagramView::linkConnectorTo(Point16 point)
{
    GraphEdge* other = diagram_->edgeAtB(point);
    if (!other || other == edgeHit_ || !edgeHit_)
        return;
    auto* first = static_cast<Relation*>(edgeHit_->modelObject());
    auto* second = static_cast<Relation*>(other->modelObject());
    if (!first || !second || !relationEndsEditable(first) || !relationEndsEditable(second)) {
        noticeRefused(this, helpLinkRefused);
        return;
    }
    // The join refreshes the views of the two classes, which drops the edges.
    diagram_->joinRelations(*this, *edgeHit_, *other, *projectDocument());
}

// A missing end does not block the edit; only an end whose class refuses changes does.
bool EntityDiagramView::relationEndsEditable(Relation* relation)
{
    for (ModelClass* modelClass : {relation->firstClass(), relation->secondClass()})
        if (modelClass && !modelClass->mayChange())
            return false;
    return true;
}

void EntityDiagramView::onRightRelease(const MouseInput& input)
{
    Point16 point = toDiagram(input);
    bool changed = false;
    switch (mouseState_) {
    case EntityMouseState::movingBoxes:
        drawMoveFrames(dragPoint_);
        changed = moveBoxes(snapped(point));
        pressedBox_ = contextBox_ = nullptr;
        diagramCanvas().setPointer(KitPointer());
        break;
    case EntityMouseState::segmentDrag:
        if (segmentDrag_) {
            segmentDrag_->drawTrack(canvasDevice());
            segmentDrag_->moveTo(snapped(point));
            segmentDrag_->storeRoute();
            changed = true;
        }
        segmentDrag_.reset();
        break;
    case EntityMouseState::movingEnd:
        drawXorLine(anchorPoint_, dragPoint_);
        moveRelationEnd(point);
        changed = true;
        diagramCanvas().setPointer(KitPointer());
        break;
    case EntityMouseState::movingDecoration:
        drawDecorationFrame(dragPoint_);
        moveDecoration(snapped(point));
        changed = true;
        pressedBox_ = contextBox_ = nullptr;
        diagramCanvas().setPointer(KitPointer());
        break;
    default:
        // A release of the right button ends no gesture of the left one.
        return;
    }
    // The state goes back to idle before the views are refreshed, because dropPresentation leaves
    // the items in place while a gesture is running.
    mouseState_ = EntityMouseState::idle;
    projectDocument()->setModified(true);
    if (changed)
        refreshAllViews(0);
}

void EntityDiagramView::moveRelationEnd(Point16 point)
{
    DiagramNode* target = diagram_->boxAt(point);
    auto* relation = reconnectEdge_ ? static_cast<Relation*>(reconnectEdge_->modelObject()) : nullptr;
    if (!target || !relation)
        return;
    if (ModelClass* newClass = classOf(target)) {
        // A grab at the from box moves the relation's first end, and otherwise the second. The
        // press uses the same pairing when it runs the line from the class of the other end.
        const RelationEnd end = endGrab_.fromBox ? RelationEnd::first : RelationEnd::second;
        projectDocument()->reconnectRelationshipEnd(relation, end, newClass, this);
    }
    // The relation may be gone; the route is reset only for one still listed.
    if (projectDocument()->containsRelation(relation))
        relation->attachmentFor(appliedViewDefinition(), true)->setFlag(true);
    endGrab_ = MarkedEndGrab();
    reconnectEdge_ = nullptr;
}

// Moves the collected boxes by the distance from anchor to point, stores their places in the
// applied definition, and carries along the bends of relations between them. Returns whether there
// was a box to move, and leaves the list empty.
bool EntityDiagramView::moveBoxes(Point16 point)
{
    const std::int32_t dx = point.getX() - anchorPoint_.getX(), dy = point.getY() - anchorPoint_.getY();
    ViewDefinition* definition = appliedViewDefinition();
    ItemList moved;
    auto inRange = [this](Point16 p) { return diagram_->boxPlaceInRange(p.getX(), p.getY()); };
    for (ItemListIter it(movingBoxes_); it.valid();) {
        auto* box = static_cast<DiagramNode*>(it.advance());
        Point16 place = inRange(snapped(Point16(at16(box->left() + dx), at16(box->top() + dy))));
        // Pushed down by whole cells until it lies free of the boxes that stay, or
        // until it reaches the bottom of the range.
        const int lowest = inRange(Point16(place.getX(), 32767)).getY();
        for (int step = 0; diagram_->boxCollides(place, *box, movingBoxes_) && step < 32767 &&
                           place.getY() + diagram_->cellHeight() <= lowest;
             ++step)
            place = inRange(snapped(Point16(place.getX(), at16(place.getY() + diagram_->cellHeight()))));
        diagram_->layoutChanged();
        box->moveTo(place.getX(), place.getY());
        if (auto* modelClass = classOf(box)) {
            setPlacement(modelClass, place);
            moved.append(modelClass);
        }
        projectDocument()->setModified(true);
    }
    for (ItemListIter it(projectDocument()->relations()); it.valid();) {
        auto* relation = static_cast<Relation*>(it.advance());
        // Bends move only when both classes moved, so the route keeps its shape between them. If
        // one class stays, the stored bends stay too.
        if (!moved.find(relation->firstClass()) || !moved.find(relation->secondClass()))
            continue;
        // A relation may have no route stored for this definition. It is then passed over, having
        // no bends to shift.
        RelationAttachment* route = relation->attachmentFor(definition, false);
        if (!route)
            continue;
        for (ItemListIter b(route->bendPoints()); b.valid();) {
            auto* bend = static_cast<RelationLinkPair*>(b.advance());
            const Point16 p = snapped(Point16(at16(bend->x + dx), at16(bend->y + dy)));
            bend->x = p.getX();
            bend->y = p.getY();
        }
    }
    moved.detachAll();
    diagramCanvas().setPointer(KitPointer());
    const bool any = movingBoxes_.count() > 0;
    movingBoxes_.detachAll();
    return any;
}

void EntityDiagramView::moveDecoration(Point16 point)
{
    if (!decorationHit_)
        return;
    const std::int32_t dx = point.getX() - anchorPoint_.getX(), dy = point.getY() - anchorPoint_.getY();
    // A label belongs to its connector, so its new place is stored through the route by a
    // short-lived segment drag. A free annotation, handled below, stores its own position.
    if (GraphEdge* edge = decorationHit_->edge()) {
        segmentDrag_ = std::make_unique<SegmentDrag>(*diagram_, edge);
        segmentDrag_->moveLabel(decorationHit_, dx, dy);
        segmentDrag_->storeRoute();
        segmentDrag_.reset();
        return;
    }
    if (auto* annotation = dynamic_cast<DiagramAnnotation*>(decorationHit_->modelObject())) {
        // The new place is counted from the annotation's position in the model and then snapped,
        // and the drawn item is set to the same place so the two agree.
        const Point16 place = snapped(Point16(at16(annotation->position().getX() + dx),
                                              at16(annotation->position().getY() + dy)));
        annotation->moveTo(place);
        decorationHit_->moveTo(place.getX(), place.getY());
        refreshDefinitionViews(0);
    }
}

// A box opens its class window. A connector, or a decoration attached to one, opens the relation's
// editor, and a free annotation or an empty place does nothing.
void EntityDiagramView::onDoubleClick(const MouseInput& input)
{
    if (mouseState_ != EntityMouseState::idle)
        return;
    anchorPoint_ = toDiagram(input);
    if (DiagramNode* box = diagram_->boxAt(anchorPoint_)) {
        if (auto* modelClass = static_cast<ModelClass*>(box->modelObject()))
            modelClass->openClassWindow();
        return;
    }
    GraphEdge* edge = nullptr;
    if (DecorationItem* decoration = diagram_->decorationAt(anchorPoint_)) {
        edge = decoration->edge();
        if (!edge)
            return;
    } else {
        edge = diagram_->edgeAtB(anchorPoint_);
    }
    if (!edge)
        return;
    edgeHit_ = edge;
    if (auto* relation = static_cast<Relation*>(edge->modelObject()))
        relation->openEditor(this, false);
}

}  // namespace modelyard
