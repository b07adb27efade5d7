#pragma once
// GraphDiagramView: the window that shows a document, or one view definition of it,
// as an inheritance graph laid out automatically, with member rows in the class
// boxes, its clicks and drags, commands, context menus and drops.

#include "foundation/ItemList.h"
#include "kit/KitAccelerator.h"
#include "views/DiagramWindow.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace modelyard {

class ClassMember;
class GraphEdge;
class GraphNode;
class KitMenu;
class KitPopupMenu;
class ModelClass;

// Every class is a box, a derived class a successor of its bases; a box may list its
// class's members as rows. One node is current (the keyboard's and most commands'
// target), one row of the current box is hot, and member rows are chosen besides the
// marked nodes. A left drag from one class box onto another adds or removes the
// inheritance link; Ctrl with the right button reorders siblings; selected rows are
// dragged out through the Kit's drag and drop.
class GraphDiagramView : public DiagramWindow {
public:
    // A row drag starts once the squared distance from the press exceeds this.
    static constexpr std::int32_t rowDragThreshold = 30;
    // Measured for the header's and the rows' heights.
    static constexpr const char* rowSample = "Ag";

    // Joins the document's window list and lays the graph out.
    GraphDiagramView(ProjectDocument& document, KitProfile* profile);
    ~GraphDiagramView() override;

    // The display options; the setters do not refresh, their callers do.
    std::uint8_t option675() const { return sharesClassNodes() ? 1 : 0; }
    void setOption675(std::uint8_t value) { setSharesClassNodes(value != 0); }
    std::int32_t option774() const { return sortsChildren() ? 1 : 0; }
    void setOption774(std::int32_t value) { setSortsChildren(value != 0); }
    std::uint8_t option680() const { return showsCodeItems() ? 1 : 0; }
    void setOption680(std::uint8_t value) { setShowsCodeItems(value != 0); }

    GraphNode* currentNode() const { return currentItem(); }
    // The node becomes current and the hot row the box's first row.
    void setCurrentNode(GraphNode* node);
    ClassMember* hotRow() const { return hotRow_; }
    const Rect16& hotRowRect() const { return hotRowRect_; }
    GraphNode* pressedNode() const { return pressedNode_; }
    bool isReorderDragging() const { return reorderDrag_ != 0; }
    GraphNode* insertAfter() const { return insertAfter_; }
    Point16 dragPoint() const { return dragPoint_; }
    GraphEdge* edgeMenuTarget() const { return edgeMenuTarget_; }
    KitAccelerator& accelerators() { return accelerators_; }
    // Runs the key's command.
    long onAccelerator(KitAcceleratorEvent* event);

    // Member rows. A box has rows only when it is a class box whose class shows its
    // members; the rows are the class's members that the document's view filter
    // passes, kept per class until the next layout.
    void memberRows(ModelClass* modelClass, std::vector<ClassMember*>& rows);
    // The row under the point, with its rectangle; none off the rows.
    ClassMember* rowAt(GraphNode* node, Point16 point, Rect16* rect = nullptr);
    bool rowRect(GraphNode* node, ClassMember* member, Rect16& rect);
    // -1 without rows; in the rows area the index of the row hit (the row count
    // between rows); outside it 0 above the area, else -1.
    std::int16_t rowIndexAt(GraphNode* node, Point16 point);
    void updateHotRow(bool redraw, bool lastRow);
    void drawHotRow(const Rect16& rect, bool on);
    bool hotRowUp();
    bool hotRowDown();

    // Row selection, one record per chosen (box, member) pair.
    void clearRowSelection();
    void setRowSelected(GraphNode* node, ClassMember* member, const Rect16& rect, bool select);
    // Appends every row of the class in the box, without a duplicate test.
    void selectClassRows(GraphNode* node, ModelClass* modelClass);
    void selectedRowsOf(GraphNode* node, std::vector<ClassMember*>& members);
    bool isRowSelected(const GraphNode* node, const ClassMember* member);

    // DiagramView.
    void refresh(int mode) override;
    void select(GraphItem* item, bool on) override;
    void deselect(GraphItem* item) override;

    // DiagramWindow.
    void buildDiagram() override;
    void itemChanged(GraphItem* item) override;
    void elementChanged(GraphItem* node, bool mirror) override;
    std::int32_t viewKind() const override { return 0; }
    bool scrollToObject(ObjectBase* object) override;
    void drawOnDevice(KitOutputDevice& device) override;
    void showViewDefinition(ViewDefinition* definition) override;
    void drawVisibleArea() override;
    void drawArea(const Rect16& rect) override;
    void onCanvasPaint(const Rect16& rect) override { paint(rect); }
    // The press, drag and hot-row places follow the canvas base.
    void onCanvasBaseMoved(std::int32_t dx, std::int32_t dy) override;
    KitString profileName() const override;
    // The base's keys and the three display options.
    void writeLayout(WindowLayoutWriter& writer) const override;
    void readLayout(const KitProfile& profile) override;

    // Mouse, keys and drops.
    void onMouseDown(const MouseInput& input) override;
    void onMouseUp(const MouseInput& input) override;
    void onMouseMove(const MouseInput& input) override;
    void onKeyInput(const KeyInput& input) override;
    bool onQueryDrop(KitDropEvent& event) override;
    bool onDrop(KitDropEvent& event) override;

    // The sibling reorder: the marker point for the pointer (overwritten), the
    // marker drawn inverted, and the order applied to the model.
    void placeInsertMarker(Point16& point);
    void drawInsertMarker(Point16 point);
    bool applySiblingOrder();
    // The members of the pressed box's selected rows dragged out; the ones moved
    // elsewhere leave their class. Always true.
    bool startRowDrag(std::vector<ClassMember*>& members, ModelClass* source);

    // Commands; ids it does not know go to the base.
    bool onCommand(std::uint16_t id) override;
    // The node menu (the background menu without a node) and the edge menu, built
    // but not run.
    std::unique_ptr<KitPopupMenu> buildNodeMenu(GraphNode* node);
    std::unique_ptr<KitPopupMenu> buildEdgeMenu(GraphEdge* edge);
    // Built, run at the pixel point and the chosen command routed.
    void showNodeMenu(Point16 pixel, GraphNode* node);
    void showEdgeMenu(Point16 pixel, GraphEdge* edge);
    void updateMenus(KitMenu& menu) override;
    // Its Diagram, Edit and View menus.
    std::vector<std::uint16_t> menuResources() const override { return {9195, 9196, 9197}; }
    void onActivate() override;
    void onDeactivate() override;
    // In diagram coordinates.
    void paint(const Rect16& rect);
    void updateTitle() override;

    // The row clipboard: each works on a class box only.
    bool copyRows(GraphNode* node);
    bool pasteRows(GraphNode* node);
    // Asks once (while deletions are confirmed), with the help id of the command's
    // question.
    bool deleteRows(GraphNode* node, bool checkRights, std::int32_t questionHelp);
    bool checkRowsEditable(GraphNode* node, bool silent);

    // The whole graph for the clipboard picture.
    Rect16 pictureBounds() override;
    KitString pictureTitle() const override;
    void drawPicture(KitOutputDevice& device, const Rect16& whole) override;

private:
    // The canvas's logical point for a pixel.
    Point16 toDiagram(Point16 pixel) { return canvasDevice().pixelToLogic(pixel); }
    // A node's rectangle in the canvas's logical units.
    Rect16 canvasRect(const GraphItem& item) const { return toCanvas(item.area()); }
    // The geometry all row operations share, in the canvas's logical units but in 32
    // bits: a long member list reaches far beyond the 16-bit range.
    struct RowGeometry {
        DiagramPoint first;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t count = 0;
        DiagramRect area() const;
        DiagramRect row(std::int32_t index) const;
        // The row under the point, or -1.
        std::int32_t rowAt(Point16 point) const;
    };
    bool rowGeometry(GraphNode* node, RowGeometry& geometry, std::vector<ClassMember*>& rows);
    // A pending relayout runs now, so that no pointer of the old graph is used.
    void bringUpToDate();
    void relayout();
    void forgetGesture();
    void highlight(GraphNode* node, bool on);

    void onPressOnRow(std::uint16_t code, const MouseInput& input, GraphNode* node, ClassMember* row, Rect16 rect);
    void onPressOffRows(std::uint16_t code, const MouseInput& input, GraphNode* node, Point16 point);
    void onLeftRelease(GraphNode* node, Point16 point);
    void onModifiedRelease(std::uint16_t code, GraphNode* node, Point16 point);
    void linkDroppedNode(GraphNode* target);
    void openRow(ClassMember* member);
    GraphNode* firstSibling(GraphNode* node);

    // Command helpers.
    bool confirm(std::uint32_t textId, std::int32_t helpId);
    // The class of the current node when it is a class box.
    ModelClass* currentClass() const;
    // False, with the notice of a class the user may not change, for such a class.
    bool classEditable(ModelClass* modelClass);
    bool membersEditable(const std::vector<ClassMember*>& members, bool silent);
    void navigate(std::uint16_t id);
    void deleteCurrentNode();
    void newMember();
    void deleteHotRow();
    void addRelatedClasses();
    void removeMarkedClasses();
    void newViewFromClasses(bool marked);
    bool cutRows();
    void deleteMarkedClasses(bool ask);
    void setFlagOfMarked(bool members, bool value);
    void removeEdgeLink();
    bool edgeStillThere() const;
    void appendClassEntries(KitPopupMenu& menu, GraphNode* node, ModelClass* modelClass);

    KitAccelerator accelerators_;
    std::unordered_map<const ModelClass*, std::vector<ClassMember*>> memberRowCache_;
    GraphEdge* edgeMenuTarget_ = nullptr;
    Point16 pressPoint_;
    std::uint8_t reorderDrag_ = 0;
    GraphNode* pressedNode_ = nullptr;
    Point16 dragPoint_;
    ClassMember* hotRow_ = nullptr;
    ClassMember* pressedRow_ = nullptr;
    Rect16 hotRowRect_{0, 0, 0, 0};
    ObjectBase* currentObject_ = nullptr;
    GraphNode* insertAfter_ = nullptr;
    Point16 lastMovePoint_{-1, -1};
    std::uint8_t active_ = 0;
};

// Opens a graph view on the document for the view definition (none: the whole
// document) and shows it; the document owns it.
GraphDiagramView* openGraphDiagramView(ProjectDocument& document, ViewDefinition* definition);

}  // namespace modelyard
