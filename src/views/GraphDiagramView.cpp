// The graph view's structure, its answers to the window base, the member rows with
// the hot row and the row selection, painting, activation and the layout keys.

#include "views/GraphDiagramView.h"

#include "diagram/BoxDrawing.h"
#include "diagram/DiagramArranger.h"
#include "diagram/GraphRenderer.h"
#include "document/DocumentShell.h"
#include "model/DocumentBase.h"
#include "document/ProjectDocument.h"
#include "document/WindowLayout.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitKeyCode.h"
#include "kit/KitProfile.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "model/ViewDefinition.h"
#include "ui/ProgramShell.h"

#include <algorithm>

namespace modelyard {
namespace {

constexpr std::uint32_t textAllClasses = 2121;
constexpr std::uint32_t textClassDiagram = 2052;
constexpr const char* titleSeparator = " - ";
constexpr std::int32_t helpGraphView = 61;

// The options' keys in the window's section of the layout file.
constexpr const char* layoutSharedNodesKey = "SharedNodes";
constexpr const char* layoutSortedKey = "Sorted";
constexpr const char* layoutCodeItemsKey = "CodeItems";

struct AcceleratorEntry {
    std::uint16_t code;
    std::uint16_t modifiers;
    std::uint16_t command;
};

// Plain and shifted forms of a key are separate entries because the modifier is part of the key
// code. The constructor copies the table into accelerators_, which then serves both the
// application's accelerator list and onKeyInput.
constexpr AcceleratorEntry acceleratorTable[] = {
    {KeyCodeScheme::returnKey, 0, 8947},
    {KeyCodeScheme::f1 + 1, 0, 664},
    {KeyCodeScheme::f1 + 1, KeyCodeScheme::shift, 665},
    {KeyCodeScheme::f1 + 2, 0, 702},
    {KeyCodeScheme::f1 + 2, KeyCodeScheme::shift, 703},
    {KeyCodeScheme::f1 + 3, 0, 676},
    {KeyCodeScheme::f1 + 8, 0, 667},
    {KeyCodeScheme::space, 0, 725},
    {KeyCodeScheme::left, 0, 720},
    {KeyCodeScheme::right, 0, 721},
    {KeyCodeScheme::up, 0, 722},
    {KeyCodeScheme::down, 0, 723},
    {KeyCodeScheme::up, KeyCodeScheme::ctrl, 8915},
    {KeyCodeScheme::down, KeyCodeScheme::ctrl, 8916},
    {KeyCodeScheme::f1 + 5, 0, 8909},
    {KeyCodeScheme::f1 + 6, 0, 8910},
    {KeyCodeScheme::f1 + 7, 0, 8911},
};

// Null for a null node, for an item that is not a box and for a box whose object is not a
// ModelClass, so callers use the result as their test for a class box.
ModelClass* boxClass(const GraphNode* node)
{
    return node && node->kind() == GraphItemKind::box ? dynamic_cast<ModelClass*>(node->modelObject()) : nullptr;
}

// The range is symmetric: -32768 is left out, so a clamped value can also be negated within 16
// bits. For example, 40000 becomes 32767.
std::int16_t clamp16(std::int32_t value)
{
    return static_cast<std::int16_t>(std::clamp(value, -32767, 32767));
}

// The sums are made in int and clamped afterwards, so a rectangle near the edge of the 16-bit
// range stops there instead of wrapping to the other side.
Rect16 grown(const Rect16& rect, int by)
{
    return Rect16(clamp16(rect.getLeft() - by), clamp16(rect.getTop() - by), clamp16(rect.getRight() + by),
                  clamp16(rect.getBottom() + by));
}

}  // namespace

GraphDiagramView::GraphDiagramView(ProjectDocument& document, KitProfile* profile) : DiagramWindow(&document, profile)
{
    diagramCanvas().setDropTarget(true);
    // The options get their defaults before buildDiagram below, which hands this view to the
    // document for the layout.
    setOption675(0);
    setOption774(0);
    setOption680(1);
    diagramCanvas().setFont(nameFont());
    document.addWindow(this);
    updateTitle();
    for (const AcceleratorEntry& entry : acceleratorTable)
        accelerators_.addKey(KitKeyCode(entry.code, entry.modifiers), entry.command);
    // The table is filled here but enters the application only in onActivate. Until then
    // onKeyInput consults it directly.
    accelerators_.setHandler(Delegate::to<&GraphDiagramView::onAccelerator>(this));
    buildDiagram();
    loadPlacement();
}

GraphDiagramView::~GraphDiagramView()
{
    hide();
    // The application's list refers to accelerators_, a member of this object, so it has to be
    // taken out before the member is destroyed. active_ tells whether onActivate put it in.
    if (active_)
        if (KitApplication* library = KitApplication::instance())
            library->removeAccelerator(&accelerators_);
    forgetGesture();
    memberRowCache_.clear();
}

GraphDiagramView* openGraphDiagramView(ProjectDocument& document, ViewDefinition* definition)
{
    // The constructor has already built a graph at this point. A null definition keeps it;
    // otherwise the definition is set before the window is first shown.
    auto* view = new GraphDiagramView(document, programShell().programProfile());
    if (definition)
        view->showViewDefinition(definition);
    view->show();
    return view;
}

KitString GraphDiagramView::profileName() const
{
    return KitString("GraphDiagramView");
}

// Returns 1 only when the event carries a command id and onCommand accepts it. Id 0 means no
// command and is never passed on.
long GraphDiagramView::onAccelerator(KitAcceleratorEvent* event)
{
    const std::uint16_t id = acceleratorCommandId(event);
    return id != 0 && onCommand(id) ? 1 : 0;
}

void GraphDiagramView::onKeyInput(const KeyInput& input)
{
    // Keys typed on the canvas while the table is not in the application.
    if (!active_ && accelerators_.handleKey(input.keyCode(), input.repeatCount()) != 0)
        return;
    // Reached when the view is active, where the application already tries the table, or when the
    // table did not take the key.
    DiagramWindow::onKeyInput(input);
}

// Pointers into the old graph go with it.
void GraphDiagramView::forgetGesture()
{
    pressedNode_ = nullptr;
    insertAfter_ = nullptr;
    edgeMenuTarget_ = nullptr;
    reorderDrag_ = 0;
    pressedRow_ = nullptr;
    currentObject_ = nullptr;
}

void GraphDiagramView::relayout()
{
    ProjectDocument* document = projectDocument();
    if (!document)
        return;
    // The gesture pointers and the cached rows go before the document lays out the graph again,
    // since both describe the old state. hotRow_ stays, and updateHotRow below checks it against
    // the new rows.
    forgetGesture();
    memberRowCache_.clear();
    // Box sizes depend on text measured on this device, so the name font must be selected during
    // the layout. The previous font is put back afterwards.
    const KitFont kept = canvasDevice().setFont(nameFont());
    document->relayoutGraph(*this, canvasDevice());
    canvasDevice().setFont(kept);
    updateHotRow(false, false);
    diagramLaidOut();
}

// Carries out a waiting relayout at once, for code that needs current positions before the next
// paint. Other pending modes are left for paint to handle.
void GraphDiagramView::bringUpToDate()
{
    if (isRefreshPending() && pendingMode() == static_cast<int>(RefreshMode::relayout)) {
        relayout();
        clearPendingRefresh();
        diagramCanvas().invalidate();
    }
}

void GraphDiagramView::refresh(int mode)
{
    // The model may change before the relayout: the hot row is chosen again then.
    if (mode == static_cast<int>(RefreshMode::relayout)) {
        // A null hot row is not found among the rows, so updateHotRow takes a row of the current
        // box without relying on a pointer into the changed model.
        hotRow_ = nullptr;
        hotRowRect_ = Rect16(0, 0, 0, 0);
    }
    DiagramWindow::refresh(mode);
}

void GraphDiagramView::buildDiagram()
{
    relayout();
    // Cleared before update() so that the paint it brings about does not lay the graph out a
    // second time.
    clearPendingRefresh();
    diagramCanvas().invalidate();
    diagramCanvas().update();
}

// elementChanged reads the new state from isMarked(), so the item must already carry its new mark.
// That is why select and deselect can pass the same arguments.
void GraphDiagramView::select(GraphItem* item, bool)
{
    elementChanged(item, true);
}

void GraphDiagramView::deselect(GraphItem* item)
{
    elementChanged(item, true);
}

void GraphDiagramView::onCanvasBaseMoved(std::int32_t dx, std::int32_t dy)
{
    // These positions are in canvas units, so they move against the base: when the base goes 10 to
    // the right, a row at x 50 is found at x 40. Without this, a gesture or the hot row would lose
    // its place during scrolling.
    auto shifted = [dx, dy](Point16 point) {
        return Point16(clampTo16(point.getX() - dx), clampTo16(point.getY() - dy));
    };
    pressPoint_ = shifted(pressPoint_);
    dragPoint_ = shifted(dragPoint_);
    hotRowRect_ = DiagramRect::of(hotRowRect_).movedBy(-dx, -dy).clamped16();
}

// Repaints like a selection change but passes false, so the mark is not mirrored.
void GraphDiagramView::itemChanged(GraphItem* item)
{
    elementChanged(item, false);
}

void GraphDiagramView::elementChanged(GraphItem* node, bool mirror)
{
    if (!node)
        return;
    // The rows follow the box's frame, which is one unit wider while marked.
    if (hotRow_ && canvasRect(*node).intersects(hotRowRect_)) {
        const std::int16_t by = node->isMarked() ? 1 : -1;
        hotRowRect_.moveBy(by, by);
    }
    // Two units of margin take in the wider frame of a marked box, so that no part of it stays on
    // the canvas after the mark is removed.
    diagramCanvas().invalidate(grown(canvasRect(*node), 2));
    if (mirror)
        mirrorMark(node);
}

bool GraphDiagramView::scrollToObject(ObjectBase* object)
{
    DiagramArranger* arranger = graph();
    GraphNode* node = arranger ? arranger->nodeOfObject(object) : nullptr;
    if (!node)
        return false;
    const Size16 size = canvasDiagramSize();
    // Half the canvas size is subtracted so that the node's top left corner lands in the middle.
    // With a node at 1000 and a canvas 400 wide the target is 800, which puts the corner at 200.
    scrollToDiagram({node->left() - size.getWidth() / 2, node->top() - size.getHeight() / 2});
    return true;
}

// The overview's map, in map units: box outlines and lines, as the entity view draws
// its own; names drawn at the map's scale would be unreadable there.
void GraphDiagramView::drawOnDevice(KitOutputDevice& device)
{
    if (DiagramArranger* arranger = graph())
        projectDocument()->drawGraphOutline(device, *arranger, GraphPlacement{mapOrigin(), diagramExtent(), mapShrink()});
}

void GraphDiagramView::showViewDefinition(ViewDefinition* definition)
{
    // Set before updateTitle, which reads the current definition. A null definition gives the
    // title for all classes.
    setViewDefinition(definition);
    updateTitle();
    DiagramWindow::refresh(static_cast<int>(RefreshMode::rebuild));
}

void GraphDiagramView::drawVisibleArea()
{
    drawArea(visibleDiagramRect());
}

void GraphDiagramView::drawArea(const Rect16& rect)
{
    if (DiagramArranger* arranger = graph()) {
        const KitFont kept = canvasDevice().setFont(nameFont());
        // Lines are cut a little outside the area, so that their cut ends do not show.
        const DiagramPoint base = canvasBase();
        // The rectangle arrives in canvas units and the graph is kept in diagram units, so the
        // base is added. With a base of 500, a left edge of 20 becomes 520, and the cutting limit
        // below becomes 456.
        const DiagramRect area = DiagramRect::of(rect).movedBy(base.x, base.y);
        const GraphPlacement placement{base, {area.left - 64, area.top - 64, area.right + 64, area.bottom + 64}};
        projectDocument()->drawGraph(canvasDevice(), *arranger, placement, this);
        canvasDevice().setFont(kept);
    }
}

void GraphDiagramView::setCurrentNode(GraphNode* node)
{
    setCurrentItem(node);
    // A hot row that the new box does not show is replaced by the box's first row. If another box
    // shows the same member, the row is kept and only its rectangle moves. Nothing is drawn here;
    // paint does that.
    updateHotRow(false, false);
}

// Member rows.

DiagramRect GraphDiagramView::RowGeometry::area() const
{
    // Edges are inclusive, and the area keeps the one-unit gap after the last row. With first.y
    // 100, height 16 and 3 rows, the rows cover 100 to 115, 117 to 132 and 134 to 149, and the
    // area ends at 150. With no rows the bottom lies above the top.
    return {first.x, first.y, first.x + width - 1, first.y + (height + 1) * count - 1};
}

DiagramRect GraphDiagramView::RowGeometry::row(std::int32_t index) const
{
    const std::int32_t top = first.y + index * (height + 1);
    return {first.x, top, first.x + width - 1, top + height - 1};
}

std::int32_t GraphDiagramView::RowGeometry::rowAt(Point16 point) const
{
    const DiagramPoint p{point.getX(), point.getY()};
    // The height test also keeps the divisor below positive.
    if (height <= 0 || !area().contains(p))
        return -1;
    const std::int32_t index = (p.y - first.y) / (height + 1);
    // The division counts the gap as part of the row above it, so the row itself is tested too.
    // With rows of height 16 from y 100, y 116 gives index 0 but lies outside 100 to 115, and the
    // result is -1.
    return index < count && row(index).contains(p) ? index : -1;
}

void GraphDiagramView::memberRows(ModelClass* modelClass, std::vector<ClassMember*>& rows)
{
    rows.clear();
    if (!modelClass)
        return;
    // Members are collected once for each class and kept until relayout clears the cache, so a
    // change of members shows up only after a relayout. A class without a document gets an empty
    // entry. Callers receive a copy and may change it freely.
    auto found = memberRowCache_.find(modelClass);
    if (found == memberRowCache_.end()) {
        std::vector<ClassMember*> entry;
        if (DocumentBase* document = modelClass->document()) {
            ItemList members;
            modelClass->collectMembers(members, document->viewSettings(), true);
            // The cast is unchecked: it relies on collectMembers putting nothing but ClassMember
            // objects in the list.
            for (ItemListIter it(members); it.valid();)
                entry.push_back(static_cast<ClassMember*>(it.advance()));
            // The list shares the members.
            members.detachAll();
        }
        found = memberRowCache_.emplace(modelClass, std::move(entry)).first;
    }
    rows = found->second;
}

// The box drawing's own geometry: the inner rectangle, the header measured in the
// bold name font, rows of the sample's height plus 6, one unit apart.
bool GraphDiagramView::rowGeometry(GraphNode* node, RowGeometry& geometry, std::vector<ClassMember*>& rows)
{
    // False means that the node has no member rows at all: it is null, not a class box, or its
    // class hides its members. A class that shows members but has none gives true with a count of
    // 0, so callers must handle empty rows.
    ModelClass* modelClass = boxClass(node);
    if (!modelClass || !modelClass->showsMembers())
        return false;
    const DiagramPoint base = canvasBase();
    // The node's area is moved from diagram to canvas units, so the resulting geometry can be
    // compared directly with mouse points. It holds only until the base or the mark changes.
    const DiagramRect inner = insetBox(node->area().movedBy(-base.x, -base.y), node->isMarked());
    KitOutputDevice& device = canvasDevice();
    KitFont font = nameFont();
    font.setWeight(KitFont::weightBold);
    // The original font is kept from this first call only; the second setFont replaces the bold
    // font, which need not be remembered.
    const KitFont kept = device.setFont(font);
    const int nameHeight = device.textSize(modelClass->qualifiedName().toKitString()).getHeight();
    font.setWeight(KitFont::weightNormal);
    device.setFont(font);
    const int rowHeight = device.textSize(KitString(rowSample)).getHeight() + 6;
    device.setFont(kept);
    const int header = classHeaderHeight(nameHeight);
    geometry.first = {inner.left + 8, inner.top + header + 4};
    // Leaves 8 units free on both sides. An inner rectangle from 10 to 109 is 100 wide, so the
    // rows are 84 wide and run from 18 to 101.
    geometry.width = inner.right - inner.left + 1 - 16;
    geometry.height = rowHeight;
    memberRows(modelClass, rows);
    geometry.count = static_cast<std::int32_t>(rows.size());
    return true;
}

ClassMember* GraphDiagramView::rowAt(GraphNode* node, Point16 point, Rect16* rect)
{
    RowGeometry geometry;
    std::vector<ClassMember*> rows;
    if (!node || !rowGeometry(node, geometry, rows))
        return nullptr;
    const std::int32_t index = geometry.rowAt(point);
    if (index < 0)
        return nullptr;
    // The rectangle is optional and is written only on a hit; after a null result it still holds
    // its earlier value.
    if (rect)
        *rect = geometry.row(index).clamped16();
    return rows[std::size_t(index)];
}

// The reverse of rowAt: finds a member's place in the box. On false the rectangle is untouched, so
// callers must not use it without checking the result.
bool GraphDiagramView::rowRect(GraphNode* node, ClassMember* member, Rect16& rect)
{
    RowGeometry geometry;
    std::vector<ClassMember*> rows;
    if (!node || !member || !rowGeometry(node, geometry, rows))
        return false;
    const auto at = std::find(rows.begin(), rows.end(), member);
    if (at == rows.end())
        return false;
    rect = geometry.row(static_cast<std::int32_t>(at - rows.begin())).clamped16();
    return true;
}

std::int16_t GraphDiagramView::rowIndexAt(GraphNode* node, Point16 point)
{
    RowGeometry geometry;
    std::vector<ClassMember*> rows;
    if (!node || !rowGeometry(node, geometry, rows) || geometry.count == 0)
        return -1;
    const DiagramRect area = geometry.area();
    // A point above the rows counts as index 0, while one below or beside them gives -1. With rows
    // from y 100, y 90 gives 0 and y 120, inside the second row, gives 1.
    if (!area.contains({point.getX(), point.getY()}))
        return point.getY() < area.top ? 0 : -1;
    const std::int32_t index = geometry.rowAt(point);
    // Inside the area but on the gap between rows, the result is the row count, one past the last
    // index.
    return clampTo16(index >= 0 ? index : geometry.count);
}

// Keeps the hot row while the current box still shows it; otherwise takes the last or first row as
// lastRow says, or none. Without redraw only the row and its rectangle are updated, which suits
// callers that are about to paint.
void GraphDiagramView::updateHotRow(bool redraw, bool lastRow)
{
    ClassMember* oldRow = hotRow_;
    const Rect16 oldRect = hotRowRect_;
    GraphNode* node = currentNode();
    RowGeometry geometry;
    std::vector<ClassMember*> rows;
    if (node && rowGeometry(node, geometry, rows)) {
        if (std::find(rows.begin(), rows.end(), hotRow_) == rows.end())
            hotRow_ = rows.empty() ? nullptr : lastRow ? rows.back() : rows.front();
    } else {
        hotRow_ = nullptr;
    }
    if (!hotRow_ || !rowRect(node, hotRow_, hotRowRect_))
        hotRowRect_ = Rect16(0, 0, 0, 0);
    // Compares rectangles rather than members, since an unchanged rectangle leaves the drawn
    // outline where it belongs.
    if (!redraw || hotRowRect_ == oldRect)
        return;
    // oldRow is only tested for null and never followed, because the member may no longer be in
    // the rows.
    if (oldRow)
        drawHotRow(oldRect, false);
    if (hotRow_)
        drawHotRow(hotRowRect_, true);
}

void GraphDiagramView::drawHotRow(const Rect16& rect, bool on)
{
    // The outline lies one unit inside the row on each side, so a rectangle this small has no room
    // for it. This also covers the empty rectangle that stands for no hot row.
    if (rect.getWidth() <= 2 || rect.getHeight() <= 2)
        return;
    // The outline is drawn straight onto the canvas but removed by invalidating, which lets the
    // next paint restore what was under it.
    if (!on) {
        diagramCanvas().invalidate(rect);
        return;
    }
    KitOutputDevice& device = canvasDevice();
    const KitPen pen = device.setPen(KitPen(KitColour(KitColour::black), 0, KitPen::solid));
    const KitBrush brush = device.setBrush(KitBrush::empty());
    device.drawRect(Rect16(clamp16(rect.getLeft() + 1), clamp16(rect.getTop() + 1), clamp16(rect.getRight() - 1),
                           clamp16(rect.getBottom() - 1)));
    device.setBrush(brush);
    device.setPen(pen);
}

// Returns false and changes nothing when there is no hot row or it is already the first one.
bool GraphDiagramView::hotRowUp()
{
    GraphNode* node = currentNode();
    RowGeometry geometry;
    std::vector<ClassMember*> rows;
    if (!hotRow_ || !rowGeometry(node, geometry, rows))
        return false;
    const auto at = std::find(rows.begin(), rows.end(), hotRow_);
    if (at == rows.end() || at == rows.begin())
        return false;
    // The old outline is removed while hotRowRect_ still holds its place; rowRect overwrites the
    // rectangle just below.
    drawHotRow(hotRowRect_, false);
    hotRow_ = *(at - 1);
    rowRect(node, hotRow_, hotRowRect_);
    drawHotRow(hotRowRect_, true);
    makeVisible(hotRowRect_);
    return true;
}

bool GraphDiagramView::hotRowDown()
{
    GraphNode* node = currentNode();
    RowGeometry geometry;
    std::vector<ClassMember*> rows;
    if (!hotRow_ || !rowGeometry(node, geometry, rows))
        return false;
    const auto at = std::find(rows.begin(), rows.end(), hotRow_);
    // The end test must come first, because stepping past end() with at + 1 is not allowed.
    if (at == rows.end() || at + 1 == rows.end())
        return false;
    drawHotRow(hotRowRect_, false);
    hotRow_ = *(at + 1);
    rowRect(node, hotRow_, hotRowRect_);
    drawHotRow(hotRowRect_, true);
    makeVisible(hotRowRect_);
    return true;
}

// Row selection.

void GraphDiagramView::clearRowSelection()
{
    // The rows are invalidated before the records go, as the records are what locates them. A
    // record whose row can no longer be found is simply dropped.
    for (const SelectedMemberRecord& record : selectedMembers()) {
        Rect16 rect;
        if (rowRect(record.node, record.member, rect))
            diagramCanvas().invalidate(rect);
    }
    selectedMembers().clear();
}

// A row is identified by node and member together, so the same member shown in two boxes can be
// selected in one and not in the other.
bool GraphDiagramView::isRowSelected(const GraphNode* node, const ClassMember* member)
{
    const std::vector<SelectedMemberRecord>& records = selectedMembers();
    return std::any_of(records.begin(), records.end(), [&](const SelectedMemberRecord& record) {
        return record.node == node && record.member == member;
    });
}

void GraphDiagramView::setRowSelected(GraphNode* node, ClassMember* member, const Rect16& rect, bool select)
{
    std::vector<SelectedMemberRecord>& records = selectedMembers();
    const auto at = std::find_if(records.begin(), records.end(), [&](const SelectedMemberRecord& record) {
        return record.node == node && record.member == member;
    });
    // Only a real change touches the records and the canvas. Repeating a call has no effect, and a
    // pair is never added twice here.
    if (!select && at != records.end()) {
        records.erase(at);
        diagramCanvas().invalidate(rect);
    } else if (select && at == records.end()) {
        records.push_back({node, member});
        diagramCanvas().invalidate(rect);
    }
}

void GraphDiagramView::selectClassRows(GraphNode* node, ModelClass* modelClass)
{
    if (!node || !modelClass)
        return;
    std::vector<ClassMember*> rows;
    memberRows(modelClass, rows);
    // Records are appended without looking for existing ones, so the node's rows should be
    // unselected beforehand. With a duplicate, setRowSelected would erase one record and the row
    // would still count as selected.
    for (ClassMember* member : rows)
        selectedMembers().push_back({node, member});
    diagramCanvas().invalidate(canvasRect(*node));
}

// The members come in the order in which they were selected, which may differ from their order in
// the box.
void GraphDiagramView::selectedRowsOf(GraphNode* node, std::vector<ClassMember*>& members)
{
    members.clear();
    if (!boxClass(node))
        return;
    for (const SelectedMemberRecord& record : selectedMembers())
        if (record.node == node)
            members.push_back(record.member);
}

// Painting and activation.

void GraphDiagramView::highlight(GraphNode* node, bool on)
{
    if (!node)
        return;
    if (on)
        node->drawHighlight(canvasDevice(), true, canvasBase());
    else
        diagramCanvas().invalidate(grown(canvasRect(*node), 2));
}

void GraphDiagramView::paint(const Rect16& rect)
{
    ProjectDocument* document = projectDocument();
    // Returning here leaves a pending refresh in place, so it is carried out by the first paint
    // after updates are on again.
    if (!document || !document->viewUpdatesOn())
        return;
    Rect16 area = rect;
    if (isRefreshPending()) {
        if (pendingMode() == static_cast<int>(RefreshMode::relayout)) {
            relayout();
            // After a relayout any box may have moved, so the requested rectangle is no longer
            // enough and the whole visible area is drawn.
            area = visibleDiagramRect();
        }
        clearPendingRefresh();
    }
    drawArea(area);
    // The highlight and the hot row are drawn last, since drawArea would otherwise cover them.
    if (GraphNode* node = currentNode()) {
        highlight(node, true);
        if (boxClass(node) && hotRow_) {
            // Scrolling or a changed mark may have made the stored rectangle out of date, so it is
            // worked out again before drawing.
            updateHotRow(false, false);
            drawHotRow(hotRowRect_, true);
        }
    }
    horizontalBar().invalidate();
    verticalBar().invalidate();
}

void GraphDiagramView::updateTitle()
{
    ViewDefinition* definition = currentViewDefinition();
    KitString title = definition ? definition->nameRef().toKitString() : StringCatalog::kitText(textAllClasses);
    title = kitConcat(kitConcat(title, KitString(titleSeparator)), StringCatalog::kitText(textClassDiagram));
    setTitle(title);
}

void GraphDiagramView::onActivate()
{
    WindowBase::onActivate();
    setHelpId(helpGraphView);
    // Activation can be reported repeatedly. The flag keeps the accelerator table from being
    // inserted twice, which the single removal in onDeactivate would not balance.
    if (active_)
        return;
    active_ = 1;
    if (ProjectDocument* document = projectDocument())
        documentShell().setCurrentDocument(document);
    DiagramWindow::refresh(static_cast<int>(RefreshMode::repaint));
    if (KitApplication* library = KitApplication::instance())
        library->insertAccelerator(&accelerators_, true);
}

void GraphDiagramView::onDeactivate()
{
    // Removes the table only if onActivate inserted it, and clears the flag so that onKeyInput
    // takes over the keys.
    if (active_) {
        active_ = 0;
        if (KitApplication* library = KitApplication::instance())
            library->removeAccelerator(&accelerators_);
    }
    WindowBase::onDeactivate();
}

// The layout keys.

void GraphDiagramView::writeLayout(WindowLayoutWriter& writer) const
{
    DiagramWindow::writeLayout(writer);
    writer.writeNumber(layoutSharedNodesKey, option675());
    writer.writeNumber(layoutSortedKey, option774());
    writer.writeNumber(layoutCodeItemsKey, option680());
}

void GraphDiagramView::readLayout(const KitProfile& profile)
{
    auto read = [&profile](const char* key, int fallback) {
        const KitString value = profile.readKey(KitString(key));
        // A missing or empty key keeps the option's current value, so a layout without these keys
        // changes nothing. Any stored number other than 0 counts as on: 5 is read as 1.
        return value.isEmpty() ? fallback : value.toInt32();
    };
    setOption675(std::uint8_t(read(layoutSharedNodesKey, option675()) != 0));
    setOption774(read(layoutSortedKey, option774()) != 0 ? 1 : 0);
    setOption680(std::uint8_t(read(layoutCodeItemsKey, option680()) != 0));
    // The base shows the stored definition, which rebuilds the graph with the options.
    DiagramWindow::readLayout(profile);
}

}  // namespace modelyard
