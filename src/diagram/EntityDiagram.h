#pragma once
// The entity diagram behind one view: DiagramContext with the drawing metrics every
// part of it works in, and EntityDiagram with its boxes, show flags and extents.

#include "diagram/DiagramGraph.h"
#include "diagram/EntityPaintIndex.h"
#include "diagram/EntityTextSizes.h"
#include "foundation/ItemList.h"
#include "kit/KitFont.h"
#include "kit/KitPen.h"
#include "kit/KitString.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace modelyard {

class DiagramNode;
class DiagramView;
class DocumentBase;
class KitOutputDevice;
class ModelClass;
class NodeGrid;
class Relation;
class RelationAttachment;
struct SelectionRecord;
class ViewDefinition;

// Measured for the cells when the text scale is fixed, and for the least height of a
// cell otherwise.
inline constexpr const char* cellScaleSample = "Xxxxxxxxxx";
inline constexpr const char* cellHeightSample = "Xg";

// The owner view, and the grid unit of box placement, label offsets and extents (the
// cell) with the size of end markers, junction squares and handles (the marker).
class DiagramContext : public DiagramGraph {
public:
    explicit DiagramContext(DiagramView* owner);

    DiagramView* ownerView() const { return owner_; }

    // In tenths; set with the fixed switch by the restoring of a view's settings.
    std::uint16_t textScaleWidth() const { return textScaleWidth_; }
    std::uint16_t textScaleHeight() const { return textScaleHeight_; }
    bool hasFixedTextScale() const { return fixedTextScale_ != 0; }
    void setTextScale(bool fixed, std::uint16_t widthTenths, std::uint16_t heightTenths);

    std::int32_t cellWidth() const { return cellWidth_; }
    std::int32_t cellHeight() const { return cellHeight_; }
    std::int32_t savedCellWidth() const { return savedCellWidth_; }
    std::int32_t savedCellHeight() const { return savedCellHeight_; }
    // The print code puts the screen's cells back after printing.
    void setCellSize(std::int32_t width, std::int32_t height);
    // The top-left corner of a box of the cell size at (x, y), held so that the whole
    // box lies within the 16 bits a model file keeps a placement in.
    Point16 boxPlaceInRange(std::int32_t x, std::int32_t y) const;
    std::int32_t markerSize() const { return markerSize_; }
    // A tenth of the cell width, at least 4.
    static std::int32_t markerSizeFor(std::int32_t cellWidth);
    std::int32_t naturalCellWidth() const { return naturalCellWidth_; }
    std::int32_t naturalCellHeight() const { return naturalCellHeight_; }
    void setNaturalCellWidth(std::int32_t value) { naturalCellWidth_ = value; }
    void setNaturalCellHeight(std::int32_t value) { naturalCellHeight_ = value; }

    // From the scaled sample, or from the widest name of a shown class, in the
    // device's current font.
    void computeCellSizes(KitOutputDevice& device);
    // The screen's cells are kept while the printer's are measured.
    void measureForPrint(KitOutputDevice& printer);
    // In the owner view's new name font, on its canvas.
    void measureAfterFontChange();
    // The union of the node rectangles, reaching a cell further out near the origin
    // and ten cells beyond the far sides.
    void updateExtent();
    Rect16& extentRef() { return boundsRef(); }
    bool isInRubberBand(const GraphItem& item) const;
    // The device's size of the text; on the view's canvas a text measured before in
    // the same font and scale is not measured again.
    Size16 textSizeOf(KitOutputDevice& device, const KitString& text);

private:
    std::uint16_t textScaleWidth_ = 0;
    std::uint16_t textScaleHeight_ = 0;
    std::uint8_t fixedTextScale_ = 0;
    std::int32_t widestName_ = 0;
    std::int32_t cellWidth_ = 1;
    std::int32_t savedCellHeight_ = 1;
    std::int32_t cellHeight_ = 1;
    std::int32_t savedCellWidth_ = 1;
    std::int32_t markerSize_ = 4;
    DiagramView* owner_;
    std::int32_t naturalCellWidth_ = 1;
    std::int32_t naturalCellHeight_ = 1;
    EntityTextSizes canvasTextSizes_;
};

// Its nodes are the class boxes and the junctions of connector bends, its edges the
// connector segments, its decorations the relation labels and annotations. It never
// uses roots or levels.
class EntityDiagram : public DiagramContext {
public:
    explicit EntityDiagram(DiagramView* owner);
    ~EntityDiagram() override;

    bool addNode(GraphNode* node) override;
    // Removes the node's edges (their relations stay) and the node, which the caller
    // deletes.
    bool removeNode(GraphNode* node) override;
    // Makes the relation's connector: one direct edge, or the chain of its stored
    // route with the stored labels. The side lists are filled by the router.
    virtual std::int32_t addConnector(DiagramNode* from, DiagramNode* to, Relation* relation);

    // The first edge from -> to goes; with its relation given, that relation leaves
    // the model too.
    bool removeEdgeOfRelation(GraphNode* from, GraphNode* to, Relation* relation);
    std::int32_t addConnectorForRelation(Relation* relation);
    void addBoxForClass(ModelClass* modelClass);
    // A new edge of the relation, in port order on the given side of its from box,
    // of its to box, or on no side.
    GraphEdge* addEdgeLeaving(GraphNode* from, GraphNode* to, Relation* relation, std::int32_t side);
    GraphEdge* addEdgeEntering(GraphNode* from, GraphNode* to, Relation* relation, std::int32_t side);
    GraphEdge* addPlainEdge(GraphNode* from, GraphNode* to, Relation* relation);
    // Deletes the relation's edge from -> to; the relation stays.
    bool removeConnectorEdge(GraphNode* from, GraphNode* to, Relation* relation);
    bool removeRelationConnector(GraphNode* from, GraphNode* to, Relation* relation);
    // Deletes the relation from its document with its whole connector (and its
    // opposite's, which goes with it), so that nothing left names it.
    bool deleteRelationWithEdge(GraphNode* from, GraphNode* to, Relation* relation);

    // The side rules: the side of a box is chosen from the first (or last) junction
    // of a routed connector, or for both boxes of a direct one.
    void assignLeaveSide(DiagramNode* box, GraphNode* junction, GraphEdge* edge);
    void assignEnterSide(GraphNode* junction, DiagramNode* box, GraphEdge* edge);
    void assignSidePair(DiagramNode* from, DiagramNode* to, GraphEdge* edge);
    DiagramNode* boxOfObject(const ObjectBase* object);

    // The router, run by every rebuild pass: boxes and connectors, the sides of
    // every connector, then the routes.
    void populate();
    void addRelationConnector(Relation* relation);
    void assignBoxSides(GraphNode* node);
    // Sets `changed` when a stored route no longer meets its box.
    void routeBoxConnectors(GraphNode* node, std::uint8_t& changed);
    void routeBoxConnector(DiagramNode* box, GraphEdge* edge, std::uint8_t& changed);
    // The longest edge of the new chain, or the given edge when none was made.
    GraphEdge* routeEdge(DiagramNode* from, DiagramNode* to, GraphEdge* edge);
    GraphEdge* routeSelfLoop(DiagramNode* box, GraphEdge* edge, Point16 start, Point16 end);
    GraphEdge* routeSidePair(DiagramNode* from, DiagramNode* to, GraphEdge* edge, std::int32_t leave,
                             std::int32_t enter, Point16 start, Point16 end);
    // Puts the relation's label at the middle of the longest edge (the earlier of
    // equal ones); none for an empty list.
    GraphEdge* labelLongestSegment(ItemList& edges, Relation* relation);
    // Drawing. A connector is hidden while the show flag of its relation's kind is off.
    bool isRelationShown(const Relation* relation) const;
    // The screen pen of the relation's kind, twice as wide when marked; in print the
    // print pen of the kind.
    static KitPen connectorPen(const Relation& relation, bool print, bool marked);
    void selectConnectorPen(KitOutputDevice& device, const Relation& relation, bool print, bool marked);
    // The role names beside a segment, of the relation of the edge, whose bounds
    // become the arrow rectangle.
    void drawLabelsOnHorizontal(KitOutputDevice& device, Point16 point, Point16 second, GraphEdge& edge,
                                const Rect16& arrow);
    void drawLabelsOnVertical(KitOutputDevice& device, Point16 point, Point16 second, GraphEdge& edge,
                              const Rect16& arrow);
    // One segment in its relation's pen with the end markers where it meets a box and
    // its labels; the device's pen is kept. With an area, a segment without labels
    // whose line and end markers all lie outside it is not drawn (its bounds are
    // still taken).
    std::int32_t drawConnector(GraphEdge& edge, KitOutputDevice& device, bool plainPen,
                               const Rect16* area = nullptr);
    // A label as drawn: the direction arrow along the edge and, while labels are
    // shown, the names above and below the label point, measured in the device's font.
    struct PlacedLabel {
        std::vector<Point16> arrow;
        bool hasText = false;
        KitString upper;
        Point16 upperAt;
        Size16 upperSize;
        bool hasLower = false;
        KitString lower;
        Point16 lowerAt;
        Size16 lowerSize;
    };
    // Places the label and, when it has text, takes the texts' bounds as its own.
    PlacedLabel placeLabel(KitOutputDevice& device, DecorationItem& label, Point16 start, Point16 end);
    static void drawPlacedLabel(KitOutputDevice& device, const PlacedLabel& placed);
    void drawLabel(KitOutputDevice& device, DecorationItem& label, Point16 start, Point16 end);
    // Whether any of the label's pixels may fall inside the area.
    static bool labelReaches(const PlacedLabel& placed, const DecorationItem& label, const Rect16& area,
                             int penWidth);
    // Where the connector segment may paint, on the screen, marked or not: its line
    // with the end markers and its labels, which are placed as a paint places them.
    // The segment's bounds and its labels' are taken as a paint takes them.
    Rect16 connectorReach(GraphEdge& edge, KitOutputDevice& device);
    void drawEndMarkerAtBox(KitOutputDevice& device, DiagramNode& box, GraphEdge& edge, std::int32_t code);
    std::int32_t drawConnectorOutline(GraphEdge& edge, KitOutputDevice& device);
    std::int32_t drawBoxOutline(GraphNode* node, KitOutputDevice& device);
    std::int32_t drawBoxIfVisible(GraphNode* node, KitOutputDevice& device, const Rect16& area);
    // Raised blocks over the end-marker rectangle of that side of the point.
    void drawHandleRight(KitOutputDevice& device, int x, int y);
    void drawHandleLeft(KitOutputDevice& device, int x, int y);
    void drawHandleAbove(KitOutputDevice& device, int x, int y);
    void drawHandleBelow(KitOutputDevice& device, int x, int y);
    // The handle of that box side (0 to 3) at the point.
    void drawHandleOnSide(KitOutputDevice& device, std::int32_t side, Point16 point);
    // A whole connector between two ports in one call, without junctions: a self-loop
    // (out right, in at the top), a straight line between facing sides, or one bend
    // from a left or right side into a top or bottom one; any other pair of sides
    // draws nothing. A direction arrow and the labels stand at the label point, the
    // end markers (on the screen the handles, while marked) at the ports. With
    // `linesOnly` only the lines are drawn.
    void drawSidePairConnector(Point16 start, Point16 end, std::int32_t leave, std::int32_t enter, GraphEdge& edge,
                               KitOutputDevice& device, bool linesOnly, bool print);
    // Filled triangles with the tip at the point, a marker long; their rectangle.
    Rect16 drawArrowRight(KitOutputDevice& device, Point16 tip);
    Rect16 drawArrowUp(KitOutputDevice& device, Point16 tip);
    Rect16 drawArrowLeft(KitOutputDevice& device, Point16 tip);
    Rect16 drawArrowDown(KitOutputDevice& device, Point16 tip);
    // Every box taken to fit two cells from its corner; margin 12, none when
    // `noMargin` is set and `keepMargin` is not.
    std::int32_t widenPrintExtent(GraphNode* node, bool noMargin, bool keepMargin);
    // The arranged place becomes the class's placement; its box is made anew by the
    // next rebuild.
    std::int32_t takeArrangedPosition(GraphNode* arranged);

    // Builds the picture anew from the model and routes it, pass after pass while
    // routing gives up a stored route; at most two passes more than there are stored
    // routes with bends, the last pass's picture kept. Marks survive the first pass.
    void rebuild();
    std::int32_t lastRebuildPasses() const { return lastPasses_; }
    // How many rebuilds ran since the diagram was made.
    std::int64_t rebuildCount() const { return rebuilds_; }
    // A box or junction was moved outside a rebuild: the paint index is made again.
    void layoutChanged() { ++layoutGeneration_; }
    // On the owner view's canvas, in its name font.
    void paintArea(const Rect16& clip);
    void draw(KitOutputDevice& device, bool keepFont, const Rect16& clip);
    void printDraw(KitOutputDevice& device, bool print, const KitFont& labelFont);
    // The annotations of the free decorations, each framed while it is marked unless
    // frames are off.
    void drawAnnotations(KitOutputDevice& device, bool frameMarked);
    void printBox(DiagramNode& box, KitOutputDevice& device, const Rect16& rect);
    std::int32_t drawBoxForPrint(GraphNode* node, KitOutputDevice& device, bool plainPen);
    // Box rectangles and straight connector lines, while boxes are dragged.
    void drawOutline(KitOutputDevice& device);
    // Places every shown class by the class-tree arrangement, asking first unless
    // told not to.
    void autoArrange(bool withoutQuestion);

    // Hit tests: the first match in list order.
    DiagramNode* boxAt(Point16 point);
    GraphNode* junctionAt(Point16 point);
    DiagramNode* boxOfKey(std::int32_t key);
    GraphEdge* edgeBetween(const GraphNode* from, const GraphNode* to);
    GraphEdge* markedConnectorEndAt(Point16 point);

    // Selection; box mark changes are told to the view, edge marks are set directly.
    void clickBox(Point16 pixel);
    void selectOnly(GraphNode* box);
    void unmarkAll();
    void markAllBoxes();
    void markInRubberBand();
    void unmarkAllEdges();
    void unmarkAllDecorations(SelectionRecord& record);
    void markRelationEdges(const ObjectBase* relation);
    void collectMarkedRelations(ItemList& list);
    bool collectMarkedClasses(ItemList& list);

    // View-definition commands. The related classes the view's definition lacks join
    // it on the first free cells of square rings from ring 2 around the class, and
    // are selected by the next rebuild.
    void addRelatedClasses(ModelClass* modelClass);
    void addRelatedClassesOfMarked();
    void removeMarkedClassesFromView();
    static Point16 placementPoint(ModelClass* modelClass, ViewDefinition* definition);
    static void setPlacementPoint(ModelClass* modelClass, ViewDefinition* definition, Point16 point);
    // No class of the definition meets the cell centred on the point.
    bool isCellFree(ViewDefinition* definition, Point16 point);
    // A connector dropped on another: two relations that lead between the same two
    // classes in opposite directions, neither an inheritance nor two-way already,
    // become one two-way pair; refusals are shown in error boxes. The document keeps
    // only the pair's primary in its list.
    bool joinRelations(DiagramView& view, GraphEdge& first, GraphEdge& second, DocumentBase& document);
    void pairRelations(Relation* first, Relation* second, DocumentBase& document);

    // Where an edge starts and ends: the port at a box, the centre of a junction.
    Point16 edgeStart(const GraphEdge& edge);
    Point16 edgeEnd(const GraphEdge& edge);

    // Deletes every edge with its labels, every node and every decoration left.
    void clearPresentation();

    // Relation kinds 0 to 2 and the labels are shown while their flag is set.
    bool showLabels() const { return showLabels_ != 0; }
    bool showRelationsKind2() const { return showKind2_ != 0; }
    bool showRelationsKind1() const { return showKind1_ != 0; }
    bool showRelationsKind0() const { return showKind0_ != 0; }
    void setShowLabels(bool on) { showLabels_ = on ? 1 : 0; }
    void setShowRelationsKind2(bool on) { showKind2_ = on ? 1 : 0; }
    void setShowRelationsKind1(bool on) { showKind1_ = on ? 1 : 0; }
    void setShowRelationsKind0(bool on) { showKind0_ = on ? 1 : 0; }

    // Least top, least left, greatest bottom, greatest right, widened box by box.
    std::int32_t printExtent[4] = {0, 0, 0, 0};
    // Relations to label after a rebuild, and classes to select; neither owns.
    ItemList& pendingLabelRelations() { return pendingLabels_; }
    ItemList& classesToSelect() { return classesToSelect_; }

    // A box of the cell size at the class's place in the view, moved down by whole
    // cells until it meets no other node; the place follows it.
    DiagramNode* makeBox(ModelClass* modelClass);
    // A box for the class, unless the view shows only its definition's classes and
    // the definition does not list it.
    void addClassBox(ModelClass* modelClass);
    void drawBox(DiagramNode& box, ModelClass& modelClass, KitOutputDevice& device);

    bool overlapsOtherNode(const GraphNode& node);
    // A box of the item's size at the position meets a box not excluded.
    bool boxCollides(Point16 position, const GraphItem& item, ItemList& excluded);

    // The font choices of the view; true when the user chose one.
    bool chooseNameFont();
    bool chooseLabelFont();

private:
    GraphEdge* newEdge(GraphNode* from, GraphNode* to, Relation* relation);
    // The first in edge-list order.
    GraphEdge* firstEdge(const GraphNode* from, const GraphNode* to, const ObjectBase* object);
    void detachEdge(GraphEdge* edge);
    void insertInSide(DiagramNode* box, GraphEdge* edge, std::int32_t side, bool leaving);
    void assignEndSide(DiagramNode* box, GraphNode* junction, GraphEdge* edge, bool leaving);
    void alignJunction(DiagramNode* box, GraphNode* junction, GraphEdge* edge, Relation* relation, bool first,
                       std::uint8_t& changed);
    void forgetRelation(const ObjectBase* relation);
    void forgetBox(DiagramNode* box);
    bool runRebuildPass(bool restoreMarks, ItemList& classes, ItemList& relations);
    // The boxes, and the connector segments, that may paint within the area, in list
    // order; the index behind them is made again after any change of the layout, of
    // the device's font or scale, of the show flags or of the marker size.
    std::vector<GraphItem*> boxesMeeting(const Rect16& area);
    std::vector<GraphItem*> connectorsMeeting(KitOutputDevice& device, const Rect16& area);
    // computeCellSizes on the view's canvas in its name font, unless this rebuild has.
    void measureCellsOnCanvas();
    bool needsArranging();
    // The relation's route stored for the view definition the diagram shows, or none.
    RelationAttachment* storedRoute(Relation* relation);

    std::uint8_t showLabels_ = 1;
    std::uint8_t showKind2_ = 1;
    std::uint8_t showKind1_ = 1;
    std::uint8_t showKind0_ = 1;
    ItemList pendingLabels_;
    ItemList classesToSelect_;
    std::int32_t lastPasses_ = 0;
    std::int64_t rebuilds_ = 0;
    // While a rebuild runs: its cells are measured, and no name or font changes
    // before it ends, so its passes need not measure them again.
    bool cellsMeasured_ = false;
    // The first box of each model object.
    std::unordered_map<const ObjectBase*, DiagramNode*> boxes_;
    // While a pass places its boxes: the nodes placed so far.
    NodeGrid* placedBoxes_ = nullptr;
    // Counts the changes of nodes and edges that the paint index follows.
    std::int64_t layoutGeneration_ = 0;
    // What the connector index was made for.
    struct ConnectorIndexKey {
        std::int64_t layout = -1;
        KitFont font;
        Size16 scale;
        std::uint8_t flags[4] = {};
        std::int32_t marker = 0;
        friend bool operator==(const ConnectorIndexKey&, const ConnectorIndexKey&) = default;
    };
    std::int64_t boxIndexLayout_ = -1;
    EntityPaintIndex boxIndex_;
    ConnectorIndexKey connectorIndexKey_;
    EntityPaintIndex connectorIndex_;
};

// A diagram coordinate held to the 16-bit range; a value beyond it is clamped, never
// wrapped.
std::int16_t clampCoordinate(std::int32_t value);

// The font dialog over the view's canvas, starting from the font; true, with the
// font chosen, after OK.
bool chooseViewFont(DiagramView* view, KitFont& font);

}  // namespace modelyard
