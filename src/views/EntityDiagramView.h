#pragma once
// EntityDiagramView: the window that shows a document, or one view definition of it,
// as an entity diagram, with its mouse gestures, commands, context menus and drops.

#include "diagram/MarkedEndGrab.h"
#include "foundation/ItemList.h"
#include "kit/KitPointer.h"
#include "views/DiagramWindow.h"
#include "views/RubberBand.h"

#include <cstdint>
#include <memory>

namespace modelyard {

class DecorationItem;
class DiagramNode;
class EntityDiagram;
class GraphEdge;
class KitMenu;
class KitPopupMenu;
class ModelClass;
class Relation;
class SegmentDrag;
class ViewGrid;

// The gesture in progress.
enum class EntityMouseState : std::int32_t {
    idle = 0,
    pressedBox = 1,
    pressedConnector = 2,
    pressedEmpty = 3,
    resizingBox = 4,
    rubberBand = 5,
    newRelation = 6,
    linking = 7,
    movingBoxes = 8,
    segmentDrag = 9,
    movingEnd = 10,
    movingDecoration = 11,
    resizingAnnotation = 12,
    pressedAnnotation = 13,
};

// The four context menus the view builds.
enum class EntityMenuKind : std::uint8_t { box, annotation, connector, background };

// The left button selects, resizes at a box's or annotation's corner handle, draws a
// new relation from a box, links two connectors or drags a rubber band; Ctrl with the
// right button moves boxes and decorations, drags connector segments and moves
// relation ends; the right button alone opens a context menu. Feedback is drawn in
// the inverting mode; the model changes only at the release.
class EntityDiagramView : public DiagramWindow {
public:
    // The squared distance a press must move to start a drag.
    static constexpr std::int32_t dragThreshold = 16;
    // The side of the resize handle in a lower right corner.
    static constexpr std::int32_t handleSize = 6;
    // A box or annotation is never resized below this.
    static constexpr std::int32_t leastFrameSize = 5;
    // The text whose size one tenth of a cell is measured in, as the cell metrics are.
    static constexpr const char* resizeSample = "Xxxxxxxxxx";

    // Joins the document's window list; refreshes itself in relayout mode.
    EntityDiagramView(ProjectDocument& document, KitProfile* profile);
    ~EntityDiagramView() override;

    EntityDiagram& diagram() { return *diagram_; }
    // The layout file keeps, beyond every view's keys, the fixed text scale and the
    // four show switches.
    void writeLayout(WindowLayoutWriter& writer) const override;
    void readLayout(const KitProfile& profile) override;
    // The shown definition's grid, else the document's.
    ViewGrid& grid();
    EntityMouseState mouseState() const { return mouseState_; }
    const RubberBand* rubberBand() const { return rubberBand_.get(); }
    DiagramNode* hoveredBox() const { return hoveredBox_; }
    DiagramNode* contextBox() const { return contextBox_; }
    Point16 anchorPoint() const { return anchorPoint_; }
    Point16 dragPoint() const { return dragPoint_; }
    const Rect16& resizeFrame() const { return resizeFrame_; }
    const MarkedEndGrab& endGrab() const { return endGrab_; }

    // The classes of the marked boxes, once each; true when there is any.
    bool collectMarkedClasses(ItemList& list);
    // The same classes, for the document's dialogs and statistics.
    std::vector<ObjectBase*> collectMarkedObjects() const override;
    using DiagramWindow::collectMarkedObjects;
    // The class's placement in this view takes the point; made when missing.
    void setPlacement(ModelClass* modelClass, Point16 point);
    bool placeBoxAt(Point16 pixel);

    // DiagramView.
    bool inRubberBand(const Rect16& rect) const override;
    void select(GraphItem* item, bool on) override;
    void deselect(GraphItem* item) override;
    void refresh(int mode) override;

    // DiagramWindow.
    void buildDiagram() override;
    void itemChanged(GraphItem* item) override;
    void elementChanged(GraphItem* node, bool mirror) override;
    std::int32_t viewKind() const override { return 1; }
    bool scrollToObject(ObjectBase* object) override;
    void drawOnDevice(KitOutputDevice& device) override;
    DiagramGraph* diagramGraph() override;
    void showViewDefinition(ViewDefinition* definition) override;
    void drawVisibleArea() override;
    void drawArea(const Rect16& rect) override;
    void onCanvasPaint(const Rect16& rect) override { paint(rect); }
    KitString profileName() const override;

    // Mouse.
    void onMouseDown(const MouseInput& input) override;
    void onMouseUp(const MouseInput& input) override;
    void onMouseMove(const MouseInput& input) override;

    // Commands; ids it does not know go to the base.
    bool onCommand(std::uint16_t id) override;
    // Builds the menu for the press, lets it run and routes the chosen command.
    void showContextMenu(const MouseInput& input);
    // The menu that a right press at the point opens, built but not run; the kind is
    // told through the pointer when given.
    std::unique_ptr<KitPopupMenu> buildContextMenu(Point16 point, EntityMenuKind* kind = nullptr);
    // The states of the menu bar's entries while the view is active.
    void updateMenus(KitMenu& menu) override;
    // Its Diagram, Edit and View menus.
    std::vector<std::uint16_t> menuResources() const override { return {9198, 9199, 9200}; }
    void onActivate() override;
    void onDeactivate() override;
    // In diagram coordinates.
    void paint(const Rect16& rect);
    void updateTitle() override;
    bool onQueryDrop(KitDropEvent& event) override;
    bool onDrop(KitDropEvent& event) override;

    // The whole diagram for the clipboard picture.
    KitString pictureTitle() const override;
    void drawPicture(KitOutputDevice& device, const Rect16& whole) override;

private:
    Point16 toDiagram(const MouseInput& input) { return canvasDevice().pixelToLogic(input.position()); }
    Point16 snapped(Point16 point);
    bool inHandle(const Rect16& rect, Point16 point) const;
    void highlight(DiagramNode* box, bool on);

    void onLeftPress(const MouseInput& input);
    void onRightPress(const MouseInput& input);
    void onLeftRelease(const MouseInput& input);
    void onRightRelease(const MouseInput& input);
    void onDoubleClick(const MouseInput& input);
    void hover(Point16 point);
    GraphEdge* grabRelationEnd(Point16 point);

    void drawMoveFrames(Point16 point);
    void drawDecorationFrame(Point16 point);
    void drawResizeFrame();
    void trackMoveFrames(Point16 point, Point16 pixel);
    bool moveBoxes(Point16 point);
    void moveDecoration(Point16 point);
    void collectMarkedBoxes();
    void finishBoxResize(Point16 point);
    void createRelationTo(Point16 point);
    void linkConnectorTo(Point16 point);
    void moveRelationEnd(Point16 point);

    // Command helpers.
    bool allEditable(ItemList& classes);
    bool relationEndsEditable(Relation* relation);
    bool confirm(std::uint32_t textId, std::int32_t helpId);
    void deleteSelection();
    void deleteMarkedClasses(ItemList& classes);
    void deleteContextClass();
    void deleteRelations(ItemList& relations);
    void cutSelection();
    // The clipboard's classes (or free data types) into the document and the view's
    // definition; true when anything was pasted.
    bool pasteClipboard();
    void newViewFromClasses(bool marked);
    // An annotation at the point of the menu's press, when its dialog ends with OK.
    void newAnnotation();
    void resetRoutes();
    void alignMarked(bool tops);
    // Clears the boxes before the model items behind them go.
    void dropPresentation();

    std::unique_ptr<RubberBand> rubberBand_;
    DiagramNode* hoveredBox_ = nullptr;
    Relation* contextRelation_ = nullptr;
    DiagramNode* pressedBox_ = nullptr;
    ItemList movingBoxes_;
    DiagramNode* contextBox_ = nullptr;
    MarkedEndGrab endGrab_;
    GraphEdge* reconnectEdge_ = nullptr;
    GraphEdge* edgeHit_ = nullptr;
    DecorationItem* decorationHit_ = nullptr;
    std::unique_ptr<SegmentDrag> segmentDrag_;
    EntityMouseState mouseState_ = EntityMouseState::idle;
    std::unique_ptr<EntityDiagram> diagram_;
    KitPointer movePointer_;
    KitPointer framePointer_;
    GraphItem* resizedItem_ = nullptr;
    Point16 dragPoint_;
    Point16 anchorPoint_;
    Rect16 resizeFrame_;
};

// A diagram coordinate held to the range of a 16-bit point.
std::int16_t at16(std::int32_t value);

// Opens an entity view on the document for the view definition (none: the whole
// document) and shows it; the document owns it.
EntityDiagramView* openEntityDiagramView(ProjectDocument& document, ViewDefinition* definition);

}  // namespace modelyard
