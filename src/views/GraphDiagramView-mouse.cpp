// The graph view's clicks, the link drag between class boxes, the sibling reorder,
// the row drag and what it takes when something is dropped on it.

#include "views/GraphDiagramView.h"

#include "diagram/ClassGraphEdits.h"
#include "diagram/DiagramArranger.h"
#include "document/ItemClipboard.h"
#include "document/ProjectDocument.h"
#include "foundation/MemoryArchive.h"
#include "foundation/StringCatalog.h"
#include "foundation/TransferFormat.h"
#include "kit/KitDrag.h"
#include "kit/KitKeyCode.h"
#include "kit/KitTransferData.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/MemberTypeCode.h"
#include "model/MemberWindows.h"
#include "model/ModelClass.h"
#include "model/ViewDefinition.h"
#include "ui/MessageBox.h"
#include "ui/ProgramShell.h"

#include <algorithm>

namespace modelyard {
namespace {

// The handlers compare modifiers and buttons as one exact value, so a combination not named here,
// such as Ctrl+Shift with the right button, falls to the default branch and never counts as its
// shorter relative.
constexpr std::uint16_t codeLeft = MouseInput::leftButton;
constexpr std::uint16_t codeRight = MouseInput::rightButton;
constexpr std::uint16_t codeShiftLeft = KeyCodeScheme::shift | MouseInput::leftButton;
constexpr std::uint16_t codeCtrlLeft = KeyCodeScheme::ctrl | MouseInput::leftButton;
constexpr std::uint16_t codeCtrlShiftLeft = KeyCodeScheme::ctrl | KeyCodeScheme::shift | MouseInput::leftButton;
constexpr std::uint16_t codeCtrlRight = KeyCodeScheme::ctrl | MouseInput::rightButton;
// The Kit's mode bits of a move while a button is held.
constexpr std::uint16_t draggingModes = 2 | 4 | 8;

constexpr std::uint16_t commandNewClasses = 656;
constexpr std::uint32_t textLinkRefused = 972;
constexpr std::int32_t helpLinkRefused = 3200;
constexpr std::uint32_t textNotChangeable = 1136;
constexpr std::int32_t helpNotChangeable = 3196;
constexpr const char* graphLinkName = "";

// Offers and loads take these numbers as they are, while putting data on a drag first turns them
// into a registered format with TransferFormat::id.
constexpr int memberFormat = ItemTransferFormat::members;
constexpr int classFormat = ItemTransferFormat::classes;
constexpr int dataTypeFormat = ItemTransferFormat::dataTypes;

// The insertion marker's arrow.
constexpr int markerArrow = 5;

// Answers null for a null node, for a node that is not a box and for a box whose object is not a
// class, so callers can test the result alone and need not check the node first.
ModelClass* boxClass(const GraphNode* node)
{
    return node && node->kind() == GraphItemKind::box ? dynamic_cast<ModelClass*>(node->modelObject()) : nullptr;
}

// Called back by the arranger for the nodes whose mark it changes. The trailing argument of each
// mark call arrives in args and is read back as a GraphDiagramView*, so callers must pass exactly
// that pointer type; any other is undefined behaviour. A null view skips the notification.
void markChanged(GraphNode* node, va_list args)
{
    if (auto* view = va_arg(args, GraphDiagramView*))
        view->elementChanged(node, true);
}

}  // namespace

void GraphDiagramView::onMouseDown(const MouseInput& input)
{
    // While a reorder runs, a second button press must not overwrite the press point or the
    // pressed node, because the marker on the screen is erased from them.
    if (reorderDrag_)
        return;
    // Hit testing needs the current layout, so pending work is finished before any node or row is
    // looked up.
    bringUpToDate();
    diagramCanvas().update();
    // The capture brings the release here even when it happens outside the canvas. Whatever ends
    // the press must undo this and the autosave hold below: the release, a double click or the
    // start of a row drag.
    diagramCanvas().captureMouse();
    programShell().suspendAutosave();
    const Point16 point = toDiagram(input.position());
    pressPoint_ = point;
    DiagramArranger* arranger = graph();
    GraphNode* node = arranger ? arranger->nodeAt(toDiagramPoint(point)) : nullptr;
    Rect16 rect;
    ClassMember* row = rowAt(node, point, &rect);
    const std::uint16_t code = std::uint16_t(input.modifiers() | input.buttons());
    if (row)
        onPressOnRow(code, input, node, row, rect);
    else
        onPressOffRows(code, input, node, point);
}

void GraphDiagramView::onPressOnRow(std::uint16_t code, const MouseInput& input, GraphNode* node, ClassMember* row,
                                    Rect16 rect)
{
    // pressedRow_ tells the release whether there is anything left to do. It stays set only if the
    // row was already selected; where the press itself changes the selection it is cleared again.
    // Example: Ctrl+click on an unselected row selects it here, and the release finds no matching
    // pressedRow_ and so does not toggle it off again.
    pressedRow_ = row;
    const bool selected = isRowSelected(node, row);
    switch (code) {
    case codeLeft:
        if (input.clicks() == 2) {
            diagramCanvas().releaseMouse();
            openRow(row);
            programShell().liftAutosaveHolds();
            return;
        }
        // A selected row stays selected, so that a drag or the release acts on it.
        if (selected)
            return;
        clearRowSelection();
        setRowSelected(node, row, rect, true);
        pressedRow_ = nullptr;
        return;
    case codeCtrlLeft:
    case codeCtrlShiftLeft:
        if (selected)
            return;
        setRowSelected(node, row, rect, true);
        pressedRow_ = nullptr;
        return;
    case codeShiftLeft:
        if (selected)
            return;
        clearRowSelection();
        selectClassRows(node, row->ownerClass());
        pressedRow_ = nullptr;
        return;
    case codeRight:
        grabFocus();
        // No menu opens while a link drag is under way, since the left button still holds a node.
        if (!pressedNode_)
            showNodeMenu(input.position(), node);
        return;
    default: return;
    }
}

void GraphDiagramView::onPressOffRows(std::uint16_t code, const MouseInput& input, GraphNode* node, Point16 point)
{
    DiagramArranger* arranger = graph();
    switch (code) {
    case codeLeft:
        if (input.clicks() == 2) {
            diagramCanvas().releaseMouse();
            // A class opens its class window, a code item its modules dialog and an
            // edge its link's editor; off every node and edge a double click makes
            // classes.
            if (ModelClass* modelClass = boxClass(node))
                modelClass->openClassWindow();
            else if (node)
                projectDocument()->chooseCodeItemModules(this, node);
            else if (GraphEdge* edge = arranger ? arranger->edgeAtB(toDiagramPoint(point)) : nullptr)
                projectDocument()->editBaseClassLink(this, edge);
            else
                onCommand(commandNewClasses);
            programShell().liftAutosaveHolds();
            return;
        }
        if (!arranger)
            return;
        pressedNode_ = node;
        // The line starts with both ends on the press point, so the first move has a line to erase
        // before it draws the next one.
        dragPoint_ = pressPoint_;
        if (node)
            drawXorLine(pressPoint_, dragPoint_);
        reorderDrag_ = 0;
        return;
    case codeRight:
        grabFocus();
        if (pressedNode_)
            return;
        // An edge is looked up only where no node lies, so a node on top of an edge gets the node
        // menu. Empty canvas gets the node menu too, with a null node.
        if (GraphEdge* edge = !node && arranger ? arranger->edgeAtB(toDiagramPoint(point)) : nullptr)
            showEdgeMenu(input.position(), edge);
        else
            showNodeMenu(input.position(), node);
        return;
    case codeCtrlRight:
        grabFocus();
        if (!arranger || option774() == 1)
            return;
        pressPoint_ = point;
        pressedNode_ = node;
        dragPoint_ = pressPoint_;
        // pressedNode_ has to be set before the marker is placed, because the marker is computed
        // from its siblings. Only class boxes can be reordered; anything else drops the node again
        // and leaves reorderDrag_ at 0.
        if (boxClass(node)) {
            placeInsertMarker(dragPoint_);
            reorderDrag_ = 1;
        } else {
            pressedNode_ = nullptr;
        }
        return;
    default: return;
    }
}

void GraphDiagramView::onMouseMove(const MouseInput& input)
{
    if (isRefreshPending() && pendingMode() == static_cast<int>(RefreshMode::relayout))
        return;
    const Point16 pixel = input.position();
    // A repeated position is skipped unless a node is held; then it goes on, so that autoscrolling
    // can continue with the pointer at rest.
    if (pixel == lastMovePoint_ && !pressedNode_)
        return;
    lastMovePoint_ = pixel;
    const Point16 point = toDiagram(pixel);
    if (reorderDrag_ && pressedNode_) {
        // Erase, scroll, draw, in this order: the marker is inverted pixels, and scrolling would
        // carry it away from the place where the second drawing removes it. placeInsertMarker
        // writes the snapped position back into dragPoint_, which is what the next erase uses.
        drawInsertMarker(dragPoint_);
        dragPoint_ = point;
        autoScroll(pixel);
        placeInsertMarker(dragPoint_);
        return;
    }
    DiagramArranger* arranger = graph();
    if (!arranger)
        return;
    GraphNode* node = arranger->nodeAt(toDiagramPoint(point));
    // The differences are 64 bits wide because they get squared: two 16-bit coordinates can lie
    // 65535 apart, and 65535 * 65535 is 4294836225, too much for a signed 32-bit integer.
    const std::int64_t dx = point.getX() - pressPoint_.getX();
    const std::int64_t dy = point.getY() - pressPoint_.getY();
    // rowDragThreshold is compared with the squared distance, so it is a squared length itself.
    // The press point is tested against the node now under the pointer, so the drag starts only
    // while the pointer is still over the node whose row was pressed.
    if ((input.mode() & draggingModes) != 0 && rowAt(node, pressPoint_) && dx * dx + dy * dy > rowDragThreshold) {
        std::vector<ClassMember*> members;
        selectedRowsOf(node, members);
        if (!members.empty())
            startRowDrag(members, boxClass(node));
        pressedNode_ = nullptr;
        return;
    }
    if (pressedNode_) {
        // The old line is taken off before scrolling and highlighting touch the pixels below it,
        // and the new one is drawn last, at the end of this method. Between moves dragPoint_ must
        // stay the end of the line on the screen.
        drawXorLine(pressPoint_, dragPoint_);
        autoScroll(pixel);
    } else {
        Rect16 rect;
        ClassMember* row = rowAt(node, point, &rect);
        if (row && row != hotRow_) {
            if (hotRow_)
                drawHotRow(hotRowRect_, false);
            hotRow_ = row;
            hotRowRect_ = rect;
            drawHotRow(rect, true);
        }
    }
    GraphNode* current = currentNode();
    if (node && node != current) {
        // The pressed node keeps its highlight when the pointer leaves it, so the source of the
        // link stays visible during the drag.
        if (current != pressedNode_)
            highlight(current, false);
        setCurrentItem(node);
        currentObject_ = node->modelObject();
        highlight(node, true);
        updateHotRow(true, false);
    } else if (!node && pressedNode_ && pressedNode_ != current) {
        highlight(current, false);
        setCurrentItem(nullptr);
        currentObject_ = nullptr;
    }
    if (pressedNode_) {
        dragPoint_ = point;
        drawXorLine(pressPoint_, dragPoint_);
    }
}

void GraphDiagramView::onMouseUp(const MouseInput& input)
{
    const Point16 point = toDiagram(input.position());
    diagramCanvas().releaseMouse();
    programShell().liftAutosaveHolds();
    const std::uint16_t code = std::uint16_t(input.modifiers() | input.buttons());
    DiagramArranger* arranger = graph();
    GraphNode* node = arranger ? arranger->nodeAt(toDiagramPoint(point)) : nullptr;
    // A release on the pressed node (or without one) is a click; elsewhere the pressed
    // node was dropped there.
    const bool click = !pressedNode_ || node == pressedNode_;
    switch (code) {
    case codeLeft:
        // A left release during a reorder is no click; it goes to the code after the switch, which
        // erases the marker and cancels.
        if (reorderDrag_ || !arranger)
            break;
        if (pressedNode_)
            drawXorLine(pressPoint_, dragPoint_);
        if (click)
            onLeftRelease(node, point);
        else
            linkDroppedNode(node);
        pressedNode_ = nullptr;
        break;
    case codeShiftLeft:
    case codeCtrlLeft:
    case codeCtrlShiftLeft:
        if (click && arranger)
            onModifiedRelease(code, node, point);
        break;
    case codeCtrlRight:
        if (!reorderDrag_ || !pressedNode_)
            break;
        // The marker goes first, and clearing reorderDrag_ keeps the code after the switch from
        // inverting it a second time.
        drawInsertMarker(dragPoint_);
        reorderDrag_ = 0;
        if (applySiblingOrder()) {
            projectDocument()->setModified(true);
            // The model object is kept and the node pointer given up before the refresh, since a
            // relayout may replace the nodes.
            currentObject_ = pressedNode_->modelObject();
            pressedNode_ = nullptr;
            refreshAllViews(static_cast<int>(RefreshMode::relayout));
        }
        pressedNode_ = nullptr;
        break;
    default: break;
    }
    // Any other release ends a reorder without changing the order.
    if (reorderDrag_)
        drawInsertMarker(dragPoint_);
    // This must come after the marker is erased, whose width depends on pressedNode_. The fields
    // cleared below are per-gesture state, and the next press relies on finding them empty.
    if (pressedNode_)
        setCurrentItem(pressedNode_);
    pressedNode_ = nullptr;
    reorderDrag_ = 0;
    currentObject_ = nullptr;
    pressedRow_ = nullptr;
}

void GraphDiagramView::onLeftRelease(GraphNode* node, Point16 point)
{
    DiagramArranger& arranger = *graph();
    Rect16 rect;
    if (ClassMember* row = rowAt(node, point, &rect)) {
        // Only a row that was already selected at the press still matches here. Clicking one row
        // of a multiple selection thus reduces the selection to that row on release, while
        // dragging it takes all selected rows along.
        if (row == pressedRow_) {
            clearRowSelection();
            setRowSelected(node, row, rect, true);
        }
        return;
    }
    if (node) {
        // With every mark cleared first, the toggle can only set the mark, so the clicked node
        // ends up as the one marked node.
        arranger.markAll(0, &markChanged, this);
        arranger.toggleMark(node, &markChanged, this);
        return;
    }
    if (arranger.countMarked(-1) > 0)
        arranger.markAll(0, &markChanged, this);
    clearRowSelection();
}

void GraphDiagramView::onModifiedRelease(std::uint16_t code, GraphNode* node, Point16 point)
{
    DiagramArranger& arranger = *graph();
    Rect16 rect;
    if (ClassMember* row = rowAt(node, point, &rect)) {
        if (row != pressedRow_)
            return;
        if (code == codeShiftLeft) {
            clearRowSelection();
            selectClassRows(node, row->ownerClass());
        } else {
            setRowSelected(node, row, rect, !isRowSelected(node, row));
        }
        return;
    }
    if (!node)
        return;
    // Shift replaces the marks with the node and what setMarkRecursive reaches from it, Ctrl
    // toggles the node alone, and Ctrl+Shift sets that whole group to the opposite of the node's
    // own mark while leaving other marks as they are.
    if (code == codeShiftLeft) {
        arranger.markAll(0, &markChanged, this);
        arranger.setMarkRecursive(node, 1, &markChanged, this);
    } else if (code == codeCtrlLeft) {
        arranger.toggleMark(node, &markChanged, this);
    } else {
        arranger.setMarkRecursive(node, node->isMarked() ? 0 : 1, &markChanged, this);
    }
}

// The pressed class A dropped on class B: B derived from A loses that base, else A
// becomes a base of B unless that closes a cycle. B changes either way, so the user
// must be allowed to change it.
void GraphDiagramView::linkDroppedNode(GraphNode* target)
{
    ProjectDocument& document = *projectDocument();
    currentObject_ = pressedNode_->modelObject();
    ModelClass* base = boxClass(pressedNode_);
    ModelClass* derived = boxClass(target);
    // A drop on empty canvas or on a box without a class ends here, as boxClass answers null. The
    // classes are compared as well as the nodes, so a class can never become its own base.
    if (!base || !derived || base == derived)
        return;
    if (!derived->mayChange()) {
        NoticeBox box(this, StringCatalog::kitText(textNotChangeable));
        box.setHelpId(helpNotChangeable);
        box.execute();
        return;
    }
    bool linked = true;
    if (base->findDerivedRef(derived)) {
        // Dropping the same pair in the same direction twice therefore adds the link and then
        // removes it.
        document.removeBaseLink(base, derived, true);
    } else if (document.isBaseOf(derived, base)) {
        // B is already a base of A, so the new link would close a cycle. The release has erased
        // the drag line; drawing it again shows the refused link while the notice is open. The
        // document is not marked modified, but the relayout below still runs.
        linked = false;
        drawXorLine(pressPoint_, dragPoint_);
        NoticeBox box(this, StringCatalog::kitText(textLinkRefused));
        box.setHelpId(helpLinkRefused);
        box.execute();
    } else {
        linked = document.addBaseLink(base, derived, document.newLinkFlag(), document.newLinkAccess(), graphLinkName, 0);
    }
    derived->updateMarkerFlag();
    derived->changed(false);
    if (linked)
        document.setModified(true);
    refresh(static_cast<int>(RefreshMode::relayout));
}

void GraphDiagramView::openRow(ClassMember* member)
{
    if (member->effectiveTypeCode() == MemberTypeCode::operation)
        openMemberDialog(*member, this);
    else
        member->openEditor(this);
}

// Sibling reorder.

GraphNode* GraphDiagramView::firstSibling(GraphNode* node)
{
    DiagramArranger& arranger = *graph();
    GraphNode* parent = arranger.firstPredecessor(node);
    if (!parent || parent == node)
        return static_cast<GraphNode*>(arranger.roots().at(1));
    return arranger.firstSuccessor(parent);
}

// Snaps the point to the gap the pointer is over and records the gap in insertAfter_, where null
// means before the first sibling. Example with a margin of 20, a canvas base of 0 and siblings at
// 100 to 140, 160 to 200 and 220 to 260: y 170 passes the second top but not the third, so
// insertAfter_ is the second and the marker lies at 210; y 80 gives null and a marker at 90.
void GraphDiagramView::placeInsertMarker(Point16& point)
{
    DiagramArranger* arranger = graph();
    GraphNode* first = pressedNode_ && arranger ? firstSibling(pressedNode_) : nullptr;
    if (!first)
        return;
    const int half = arranger->margin() / 2;
    const DiagramPoint base = canvasBase();
    const std::int32_t y = toDiagramPoint(point).y;
    Point16 marker;
    if (y < first->top()) {
        marker = Point16(clampTo16(pressedNode_->left() - base.x), clampTo16(first->top() - half - base.y));
        insertAfter_ = nullptr;
    } else {
        GraphNode* last = first;
        // The walk ends at the last sibling, which answers itself.
        for (std::int32_t steps = arranger->nodes().count(); steps > 0; --steps) {
            GraphNode* next = arranger->nextSibling(last);
            if (!next || next == last || next->top() >= y)
                break;
            last = next;
        }
        marker = Point16(clampTo16(pressedNode_->left() - base.x), clampTo16(last->bottom() + half - base.y));
        insertAfter_ = last;
    }
    point = marker;
    drawInsertMarker(point);
}

// Inverts the pixels, so a second call with the same point and the same pressedNode_ restores
// them.
void GraphDiagramView::drawInsertMarker(Point16 point)
{
    KitOutputDevice& device = canvasDevice();
    const KitRasterOp op = device.setRasterOp(KitRasterOp::invert);
    const int x = point.getX(), y = point.getY();
    // The line is as long as the pressed box is wide, but at least 10; without a pressed node it
    // is 40.
    const int width = pressedNode_ ? std::max(pressedNode_->width(), 2 * markerArrow) : 8 * markerArrow;
    device.drawLine(Point16(std::int16_t(x - markerArrow), std::int16_t(y - markerArrow)), point);
    device.drawLine(point, Point16(std::int16_t(x - markerArrow), std::int16_t(y + markerArrow)));
    // Starts one pixel right of the arrow's tip, so that this line does not invert the tip again.
    device.drawLine(Point16(std::int16_t(x + 1), std::int16_t(y)), Point16(std::int16_t(x + width), std::int16_t(y)));
    device.setRasterOp(op);
}

// Moves the class in the model to the gap in insertAfter_ and answers whether the caller has to
// mark the document modified and lay out again. A node dropped behind itself, or the first sibling
// dropped before the first, changes nothing and answers false.
bool GraphDiagramView::applySiblingOrder()
{
    DiagramArranger* arranger = graph();
    if (!arranger || !pressedNode_ || insertAfter_ == pressedNode_)
        return false;
    GraphNode* other = insertAfter_;
    const bool before = other == nullptr;
    if (before) {
        other = firstSibling(pressedNode_);
        if (other == pressedNode_)
            return false;
    }
    ModelClass* moving = boxClass(pressedNode_);
    ModelClass* anchor = boxClass(other);
    if (!moving || !anchor)
        return false;
    // Roots take their order from the document's classes, other nodes from the derived list of
    // their first predecessor. A class with several bases is therefore reordered under that one
    // base only.
    GraphNode* parent = arranger->firstPredecessor(pressedNode_);
    if (!parent || parent == pressedNode_) {
        ItemList* shown = shownClasses();
        if (!shown || !shown->find(moving))
            return false;
        if (before)
            moveClassBefore(*projectDocument(), moving, anchor, *this);
        else
            moveClassAfter(*projectDocument(), moving, anchor, *this);
        return true;
    }
    ModelClass* parentClass = boxClass(parent);
    if (!parentClass)
        return false;
    ItemList& derived = parentClass->derivedRefs();
    BaseClassRef* movingRef = parentClass->findDerivedRef(moving);
    BaseClassRef* anchorRef = parentClass->findDerivedRef(anchor);
    // The find comes last because it also sets the list's cursor, which detachCurrent relies on.
    // All checks must pass before the detach, or the reference would be left outside the list.
    if (!movingRef || !anchorRef || !derived.find(movingRef))
        return false;
    derived.detachCurrent();
    // Example with A, B, C, D, moving A behind C: the detach leaves B, C, D, the cursor goes to C
    // and advances to D, and inserting before D gives B, C, A, D. Behind D the cursor runs off the
    // end, so the reference is appended.
    derived.find(anchorRef);
    if (!before)
        derived.advanceCursor();
    if (derived.hasCurrent())
        derived.insertBeforeCurrent(movingRef);
    else
        derived.append(movingRef);
    return true;
}

// Row drag.

bool GraphDiagramView::startRowDrag(std::vector<ClassMember*>& members, ModelClass* source)
{
    // The drag loop takes over the mouse, so this method ends the press itself: it gives up the
    // capture here and lifts the autosave hold at its end, on every path.
    diagramCanvas().releaseMouse();
    KitDrag::clearData();
    const bool editable = membersEditable(members, true);
    if (source) {
        ItemList list;
        for (ClassMember* member : members)
            list.append(member);
        MemoryArchive classes, dataTypes, memberArchive;
        const bool written = copyMembers(*source, list, classes, dataTypes, memberArchive);
        // The list only lent the members to copyMembers, so it lets go of them before it goes out
        // of scope.
        list.detachAll();
        // One failure stops the remaining formats and clears the drag data, so a partial set is
        // never offered. An empty archive is no failure; its format is just left out.
        bool ready = written;
        for (auto [archive, format] : {std::pair{&classes, classFormat}, {&dataTypes, dataTypeFormat},
                                       {&memberArchive, memberFormat}})
            ready = ready && archive->isGood() &&
                    (!archive->hasData() || archive->setDragData(TransferFormat::id(format)));
        if (!ready) {
            KitDrag::clearData();
        } else {
            const bool one = members.size() == 1;
            const KitPointer moved(one ? KitPointer::dragMoveOne : KitPointer::dragMoveSeveral);
            // Members the user may not change show the move pointer for the copy too.
            const KitPointer copied(!editable ? moved.style()
                                    : one     ? KitPointer::dragCopyOne
                                              : KitPointer::dragCopySeveral);
            // Members the user may not change are only copied.
            const std::uint16_t allowed = editable ? KitDrag::everyAction : KitDrag::copyAction;
            const std::uint16_t result = KitDrag::start(diagramCanvas(), moved, copied, allowed);
            // On a move the originals are deleted only after the drop has ended, and only those
            // still in the source class, since the drop may already have changed its member list.
            if (result == KitDrag::moved && editable) {
                for (ClassMember* member : members)
                    if (source->members().find(member))
                        delete member;
                projectDocument()->setModified(true);
            }
        }
        itemTransferState().reset();
    }
    // The pointers may refer to deleted members by now, so the caller gets the vector back empty.
    members.clear();
    programShell().liftAutosaveHolds();
    return true;
}

// Drops.

bool GraphDiagramView::onQueryDrop(KitDropEvent& event)
{
    const KitTransferData* data = event.data();
    if (offersFiles(data) || offers(data, viewNameFormat))
        return true;
    if (currentViewDefinition() && offers(data, classListFormat))
        return true;
    bringUpToDate();
    DiagramArranger* arranger = graph();
    GraphNode* node = arranger ? arranger->nodeAt(toDiagramPoint(toDiagram(event.position()))) : nullptr;
    const bool members = offers(data, memberFormat);
    const bool classes = offers(data, classFormat);
    const bool dataTypes = offers(data, dataTypeFormat);
    // Empty canvas takes whole classes only; members and data types need a class box to go into.
    if (!node)
        return classes && !members && !dataTypes;
    ModelClass* target = boxClass(node);
    if (!target)
        return false;
    // Items go into a class only while the user may change it.
    return (members || classes || dataTypes) && canDropMembers(event.action(), *target, nullptr);
}

bool GraphDiagramView::onDrop(KitDropEvent& event)
{
    const KitTransferData* data = event.data();
    ProjectDocument& document = *projectDocument();
    if (offersFiles(data))
        return mergeDroppedFiles(*data);
    bool taken = false;
    // A true result means the data held names and is dealt with; taken then tells whether the drop
    // was accepted.
    if (dropNames(data, static_cast<int>(RefreshMode::relayout), taken))
        return taken;
    bringUpToDate();
    DiagramArranger* arranger = graph();
    const Point16 point = toDiagram(event.position());
    GraphNode* node = arranger ? arranger->nodeAt(toDiagramPoint(point)) : nullptr;
    MemoryArchive members, classes, dataTypes;
    loadDropped(data, memberFormat, members);
    loadDropped(data, classFormat, classes);
    loadDropped(data, dataTypeFormat, dataTypes);
    if (node) {
        ModelClass* target = boxClass(node);
        if (!target || !canDropMembers(event.action(), *target, nullptr))
            return false;
        // The row under the pointer decides where in the class the items are inserted.
        return pasteItems(event.action(), *target, classes, dataTypes, members, nullptr, rowIndexAt(node, point));
    }
    // What was dropped is pasted, never the clipboard's contents.
    if (!classes.hasData() || members.hasData())
        return false;
    if (!pasteFromClipboard(event.action(), ClassPasteTarget{document, currentViewDefinition(), this}, classes))
        return false;
    document.updateViews(static_cast<int>(RefreshMode::relayout), nullptr, nullptr);
    return true;
}

}  // namespace modelyard
