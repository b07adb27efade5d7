/*
 * Checks the class diagram built for a view: cell sizes measured from names, the extent around the
 * boxes, the placing of boxes, drawing, clean-up and font choice. Classes go into a document, the
 * view shows that document, and the diagram reads both and writes placements back to the classes.
 * Text is measured and drawn on a recording device, so expected sizes come from the same device
 * and drawing is checked by its text records. Cell sizes must be set or computed before boxes are
 * added, because a box takes the size of a cell.
 */
#include "diagram/EntityDiagram.h"

#include "diagram/DiagramNode.h"
#include "diagram/DiagramView.h"
#include "document/ProjectDocument.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitModalRunner.h"
#include "kit/KitRecordingDevice.h"
#include "model/ModelClass.h"
#include "model/ModelTexts.h"
#include "model/ViewDefinition.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

// Counts its own destruction in an outside variable, which must live longer than the diagram
// holding the decoration.
class Counted : public DecorationItem {
public:
    Counted(GraphEdge* edge, int& deletions) : DecorationItem(edge), deletions_(deletions) {}
    ~Counted() override { ++deletions_; }

private:
    int& deletions_;
};

// The view refers to the document, so the document is declared first and destroyed last. Diagrams
// are locals of the tests and go before either of them.
class EntityDiagramTest : public ::testing::Test {
protected:
    EntityDiagramTest() { view.setDocument(&document); }

    ModelClass* add(const char* name)
    {
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        modelClass->setName(name);
        return modelClass;
    }
    // The whole record must match, so a text drawn one unit off is not found.
    bool has(const KitRecordingDevice& device, const std::string& record)
    {
        for (const std::string& line : device.records())
            if (line == record)
                return true;
        return false;
    }

    ProjectDocument document;
    DiagramView view;
};

TEST_F(EntityDiagramTest, ANewDiagram)
{
    EntityDiagram diagram(&view);
    EXPECT_EQ(diagram.cellWidth(), 1);
    EXPECT_EQ(diagram.cellHeight(), 1);
    EXPECT_EQ(diagram.markerSize(), 4);
    EXPECT_TRUE(diagram.showLabels() && diagram.showRelationsKind0() && diagram.showRelationsKind1() &&
                diagram.showRelationsKind2());
    // The marker is a tenth of the cell width, rounded down, and at least 4: 112 gives 11, while
    // 45 and 3 both give 4.
    for (auto [cell, marker] : {std::pair{39, 4}, {40, 4}, {45, 4}, {112, 11}, {3, 4}})
        EXPECT_EQ(DiagramContext::markerSizeFor(cell), marker) << cell;
}

TEST_F(EntityDiagramTest, CellsFromTheWidestShownName)
{
    ModelClass* plain = add("Customer");
    ModelClass* flagged = add("Tpl");
    flagged->setTemplate(true);
    flagged->setExtraText(ModelText::classMarker);
    // The flag is brought up to date after the marker text is set, and a flagged class then needs
    // 12 more units beside its name.
    flagged->updateMarkerFlag();
    KitRecordingDevice device;
    const int plainWidth = device.textSize(plain->qualifiedName().toKitString()).getWidth();
    const int flaggedWidth = device.textSize(flagged->qualifiedName().toKitString()).getWidth() + 12;
    const int widest = std::max(plainWidth, flaggedWidth);
    const int least = device.textSize(KitString(cellHeightSample)).getHeight() + 12;

    EntityDiagram diagram(&view);
    diagram.computeCellSizes(device);
    EXPECT_EQ(diagram.naturalCellWidth(), widest + 12);
    // The height is a quarter of the widest name plus 6, but not less than the sample's height
    // plus 12.
    EXPECT_EQ(diagram.cellHeight(), std::max(widest / 4 + 6, least));
    EXPECT_EQ(diagram.markerSize(), DiagramContext::markerSizeFor(widest + 12));

    // A view that shows no class.
    DiagramView empty;
    EntityDiagram none(&empty);
    none.computeCellSizes(device);
    // With no name the widest is 0, which leaves the margin of 12 as width and 0 / 4 + 6 as
    // height, still subject to the least height.
    EXPECT_EQ(none.cellWidth(), 12);
    EXPECT_EQ(none.cellHeight(), std::max(6, least));

    // A fixed text scale: the sample scaled by 1.5 and 2.
    diagram.setTextScale(true, 15, 20);
    diagram.computeCellSizes(device);
    const Size16 sample = device.textSize(KitString(cellScaleSample));
    EXPECT_EQ(diagram.cellWidth(), sample.getWidth() * 15 / 10);
    EXPECT_EQ(diagram.cellHeight(), sample.getHeight() * 2);

    diagram.measureForPrint(device);
    EXPECT_EQ(diagram.savedCellWidth(), sample.getWidth() * 15 / 10);
}

TEST_F(EntityDiagramTest, TheExtentReachesBeyondTheBoxes)
{
    EntityDiagram diagram(&view);
    diagram.setCellSize(112, 31);
    diagram.updateExtent();
    // With no box the extent starts one cell left of and above the origin and ends ten cells plus
    // one beyond it: 10 * 112 + 1 = 1121 and 10 * 31 + 1 = 311.
    EXPECT_EQ(diagram.extentRef(), Rect16(-112, -31, 1121, 311));
    // The extent adds one cell before the boxes and ten cells plus one after them, and its left
    // and top are never above 0. For the second box that gives 30 - 112 = -82 on the left and 130
    // + 1121 = 1251 on the right, while 40 - 31 = 9 becomes a top of 0.
    struct Case {
        Rect16 box;
        Rect16 extent;
    } cases[] = {{Rect16(300, 40, 400, 80), Rect16(0, 0, 1521, 391)},
                 {Rect16(30, 40, 130, 80), Rect16(-82, 0, 1251, 391)},
                 {Rect16(-50, 10, 50, 40), Rect16(-162, -21, 1171, 351)}};
    for (const Case& c : cases) {
        EntityDiagram one(&view);
        one.setCellSize(112, 31);
        auto* box = new DiagramNode(0, nullptr);
        box->setBounds(c.box);
        one.addNode(box);
        one.updateExtent();
        EXPECT_EQ(one.extentRef(), c.extent);
        // A plain DiagramGraph counts a fresh node as a root; the entity diagram lists none here.
        EXPECT_EQ(one.roots().count(), 0);
    }
}

TEST_F(EntityDiagramTest, BoxesFindAFreePlaceAndKeepIt)
{
    ModelClass* first = add("First");
    ModelClass* second = add("Second");
    ModelClass* third = add("Third");
    EntityDiagram diagram(&view);
    diagram.setCellSize(100, 30);
    diagram.addClassBox(first);
    diagram.addClassBox(second);
    ASSERT_NE(second->placementIn(nullptr), nullptr);
    // Rectangles include their far sides, so a box one cell lower still meets it.
    EXPECT_EQ(second->placementIn(nullptr)->y, 60);
    // A stored place that overlaps is moved down and stored again.
    third->placements().append(new ViewPlacement(nullptr, 50, 10));
    diagram.addClassBox(third);
    EXPECT_EQ(third->placementIn(nullptr)->y, 100);
    auto* box = static_cast<GraphNode*>(diagram.nodes().at(3));
    EXPECT_EQ(box->bounds(), Rect16(50, 100, 150, 130));

    ItemList excluded;
    // The point is a trial top left corner and not an offset. At the origin the box would cover
    // the first one, and leaving that one out clears the place, since the second begins at 60.
    EXPECT_TRUE(diagram.boxCollides(Point16(0, 0), *box, excluded));
    excluded.append(diagram.nodes().at(1));
    EXPECT_FALSE(diagram.boxCollides(Point16(0, 0), *box, excluded));
    // The list only borrowed the box, which still belongs to the diagram.
    excluded.detachAll();

    // A view that shows only its definition's classes makes no box for the others.
    auto* definition = new ViewDefinition(&document);
    definition->setName("Part");
    document.views().append(definition);
    definition->addClass(first, true);
    view.setViewDefinition(definition);
    // The diagram is limited to the definition's classes once the definition is both set and
    // applied, so the second class gets no box.
    view.setViewApplied(true);
    EntityDiagram part(&view);
    part.setCellSize(100, 30);
    part.addClassBox(first);
    part.addClassBox(second);
    EXPECT_EQ(part.nodes().count(), 1);
}

// A model file keeps placements in 16 bits, so a box may be placed at either end of
// the range: the box is held inside it, its place with it, and the extent stays in
// order however far the cells reach.
TEST_F(EntityDiagramTest, BoxesAtTheEndsOfTheRangeStayInsideIt)
{
    // With cells of 100 by 30 the last left is 32767 - 100 = 32667 and the last top 32767 - 30 =
    // 32737. At the other end the limit is -32767, so a place of -32768 moves in by one.
    struct Case {
        int x;
        int y;
        Rect16 box;
    } cases[] = {{32767, 32767, Rect16(32667, 32737, 32767, 32767)},
                 {32700, 100, Rect16(32667, 100, 32767, 130)},
                 {-32768, -32768, Rect16(-32767, -32767, -32667, -32737)},
                 {0, 32767, Rect16(0, 32737, 100, 32767)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Each case has its own document and view, so boxes of earlier cases cannot push this one
        // away.
        ProjectDocument one;
        DiagramView shown;
        shown.setDocument(&one);
        auto* modelClass = new ModelClass(&one);
        one.addItem(modelClass);
        modelClass->setName("Far");
        modelClass->placements().append(new ViewPlacement(nullptr, c.x, c.y));
        EntityDiagram diagram(&shown);
        diagram.setCellSize(100, 30);
        diagram.rebuild();
        DiagramNode* box = diagram.boxOfObject(modelClass);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->bounds(), c.box);
        EXPECT_EQ(modelClass->placementIn(nullptr)->x, c.box.getLeft());
        EXPECT_EQ(modelClass->placementIn(nullptr)->y, c.box.getTop());
        // Ten more cells beyond a box at the far edge would pass the 16-bit limit, so the test
        // asks only that the extent still encloses the box.
        const Rect16& extent = diagram.extentRef();
        EXPECT_LE(extent.getLeft(), box->left());
        EXPECT_LE(extent.getTop(), box->top());
        EXPECT_GE(extent.getRight(), box->right());
        EXPECT_GE(extent.getBottom(), box->bottom());
    }

    // A box that must slide down from a place near the bottom stops at the range's
    // edge rather than wrapping round to the top.
    ModelClass* low = add("Low");
    ModelClass* lower = add("Lower");
    low->placements().append(new ViewPlacement(nullptr, 0, 32767));
    lower->placements().append(new ViewPlacement(nullptr, 0, 32767));
    EntityDiagram diagram(&view);
    diagram.setCellSize(100, 30);
    diagram.rebuild();
    // There is no room left below, so both boxes end at the same place and overlap there.
    for (ModelClass* modelClass : {low, lower}) {
        DiagramNode* box = diagram.boxOfObject(modelClass);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->bounds(), Rect16(0, 32737, 100, 32767));
    }

    // An arranged place at the range's edge is held inside it too.
    DiagramNode arranged(0, low);
    arranged.setBounds(Rect16(32767, 50, 32767, 50));
    // The node has no width of its own, so the limit comes from the cell: 32767 - 100 = 32667. The
    // top of 50 lies in range and is stored as it is.
    diagram.takeArrangedPosition(&arranged);
    EXPECT_EQ(low->placementIn(nullptr)->x, 32667);
    EXPECT_EQ(low->placementIn(nullptr)->y, 50);
}

TEST_F(EntityDiagramTest, DrawingABox)
{
    ModelClass* named = add("Named");
    EntityDiagram diagram(&view);
    diagram.setCellSize(120, 40);
    diagram.addClassBox(named);
    auto* box = static_cast<DiagramNode*>(diagram.nodes().at(1));
    KitRecordingDevice device;
    const Size16 size = device.textSize(KitString("Named"));
    diagram.drawBox(*box, *named, device);
    // The name centred in the inset area (1, 1, 118, 38).
    const int x = 1 + (118 - 1 - size.getWidth()) / 2;
    const int y = 1 + (38 - 1) / 2 - size.getHeight() / 2;
    EXPECT_TRUE(has(device, "text " + std::to_string(x) + "," + std::to_string(y) + " \"Named\"")) << device.dump();

    // Marked: inset by 2, one unit further right and down.
    KitRecordingDevice pressed;
    box->setMarkValue(1);
    diagram.drawBox(*box, *named, pressed);
    const int px = 2 + (119 - 2 - size.getWidth()) / 2;
    const int py = 2 + (39 - 2) / 2 - size.getHeight() / 2;
    EXPECT_TRUE(has(pressed, "text " + std::to_string(px) + "," + std::to_string(py) + " \"Named\"")) << pressed.dump();

    // With a fixed text scale the name is fitted inside a clip.
    diagram.setTextScale(true, 10, 10);
    KitRecordingDevice fitted;
    diagram.drawBox(*box, *named, fitted);
    bool clipped = false;
    // Finding "clip" at position 0 tests how the record begins; what the clip covers is not
    // checked.
    for (const std::string& line : fitted.records())
        clipped = clipped || line.rfind("clip", 0) == 0;
    EXPECT_TRUE(clipped) << fitted.dump();
}

TEST_F(EntityDiagramTest, DestroyingDeletesEveryDecorationOnce)
{
    int deletions = 0;
    {
        EntityDiagram diagram(&view);
        auto* a = new DiagramNode(0, nullptr);
        auto* b = new DiagramNode(0, nullptr);
        diagram.addNode(a);
        diagram.addNode(b);
        // The edge is made directly and listed by hand, then put on a side of both boxes. Clearing
        // meets it from several places and must still delete its decoration once.
        auto* edge = new GraphEdge(&diagram, a, b);
        diagram.edges().append(edge);
        a->side(2).append(edge);
        b->side(0).append(edge);
        edge->addDecoration(new Counted(edge, deletions));
        diagram.addDecoration(new Counted(nullptr, deletions));
        diagram.clearPresentation();
        EXPECT_EQ(deletions, 2);
        EXPECT_EQ(diagram.nodes().count() + diagram.edges().count() + diagram.decorations().count(), 0);
        // The cleared diagram can be used again, and what is added now is deleted by its
        // destructor, which makes three.
        diagram.addDecoration(new Counted(nullptr, deletions));
    }
    EXPECT_EQ(deletions, 3);
}

// The first box of a class is the one found; when it goes, the next one is.
TEST_F(EntityDiagramTest, BoxOfAnObjectAfterItsFirstBoxGoes)
{
    EntityDiagram diagram(&view);
    ObjectBase shown;
    // Both boxes show the same object. Removing the first must also take it out of the lookup, or
    // the next search would return a deleted box.
    auto* first = new DiagramNode(0, &shown);
    auto* second = new DiagramNode(0, &shown);
    diagram.addNode(first);
    diagram.addNode(second);
    EXPECT_EQ(diagram.boxOfObject(&shown), first);
    ASSERT_TRUE(diagram.removeNode(first));
    delete first;
    EXPECT_EQ(diagram.boxOfObject(&shown), second);
    ASSERT_TRUE(diagram.removeNode(second));
    delete second;
    EXPECT_EQ(diagram.boxOfObject(&shown), nullptr);
}

TEST_F(EntityDiagramTest, TheNameFontIsChosen)
{
    EntityDiagram diagram(&view);
    KitFont chosen(KitString(""), Size16(0, 17));
    // While this object is in scope, modal dialogs run the function instead of waiting for a user.
    // It picks the font and returns 1, which the diagram takes as acceptance, and it serves both
    // calls below.
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        auto& dialog = static_cast<KitFontDialog&>(modal);
        EXPECT_EQ(modal.modalKind(), KitModalKind::fontDialog);
        dialog.chooseFont(chosen);
        return 1;
    });
    EXPECT_TRUE(diagram.chooseNameFont());
    // The chosen font is stored in the view and not in the diagram, with names and labels kept
    // apart.
    EXPECT_EQ(view.nameFont(), chosen);
    EXPECT_TRUE(diagram.chooseLabelFont());
    EXPECT_EQ(view.labelFont(), chosen);
}

}  // namespace
}  // namespace modelyard
