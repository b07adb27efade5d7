/*
 * Checks how the connectors of an entity diagram are drawn: end markers, arrow tips, labels, pens,
 * handles and the space they reserve. The fixture places two classes side by side, joins them with
 * one relation and lets the diagram make boxes and an edge from them. The tests then call single
 * drawing steps with chosen points on a recording device and compare the recorded shapes with
 * worked-out coordinates. Several steps also store bounds in the edge or label, which is checked
 * along with the drawing.
 */
#include "EntityScene.h"
#include "diagram/ConnectorDrawing.h"
#include "diagram/DiagramNode.h"
#include "diagram/DiagramView.h"
#include "diagram/EntityDiagram.h"
#include "document/ProjectDocument.h"
#include "kit/KitRecordingDevice.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"
#include "ui/DrawingResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// Shortens the casts in the tables below; the values must fit into 16 bits.
Point16 pt(int x, int y)
{
    return Point16(std::int16_t(x), std::int16_t(y));
}

// The shapes a drawing made, without pen, brush and font selections.
std::vector<std::string> shapes(const KitRecordingDevice& device)
{
    std::vector<std::string> kept;
    for (const std::string& line : device.records())
        if (line.rfind("line ", 0) == 0 || line.rfind("ellipse ", 0) == 0 || line.rfind("polygon ", 0) == 0 ||
            line.rfind("text ", 0) == 0)
            kept.push_back(line);
    return kept;
}

using Lines = std::vector<std::string>;

// The side says which way the marker grows from its point: 0 left, 1 up, 2 right, 3 down. Code 1
// is a bar, 2 a fork with a bar, 3 a bar with a circle, 4 a fork with a circle; the codes 0, 5 and
// -1 draw nothing.
TEST(EndMarkers, EachCodeOnEachSide)
{
    // x and y are the point, m is the marker size. For side 0 at 100,50 with size 10 the bar
    // stands at 100 - 1 - 10 = 89 and reaches 5 to either side, 45 to 55. An odd size is halved
    // downwards: 7 gives 3, so the bar for side 1 runs from 37 to 43. Circles are m pixels across,
    // such as 79 to 88. On sides 0 and 1 they end one pixel before the bar's line, on sides 2 and
    // 3 they begin on it.
    struct Case {
        int side, code, x, y, m;
        Lines drawn;
    } cases[] = {
        {0, 1, 100, 50, 10, {"line 89,45 89,55"}},
        {0, 2, 100, 50, 10, {"line 99,45 89,50", "line 99,55 89,50", "line 89,45 89,55"}},
        {0, 3, 100, 50, 10, {"line 89,45 89,55", "ellipse 79,45,88,54"}},
        {0, 4, 100, 50, 10, {"line 99,45 89,50", "line 99,55 89,50", "ellipse 79,45,88,54"}},
        {1, 1, 40, 20, 7, {"line 37,12 43,12"}},
        {1, 4, 40, 20, 7, {"line 37,19 40,12", "line 43,19 40,12", "ellipse 37,5,43,11"}},
        {2, 2, 100, 50, 10, {"line 101,45 111,50", "line 101,55 111,50", "line 111,45 111,55"}},
        {2, 3, 100, 50, 10, {"line 111,45 111,55", "ellipse 111,45,120,54"}},
        {3, 1, 40, 20, 8, {"line 36,29 44,29"}},
        {3, 3, 40, 20, 8, {"line 36,29 44,29", "ellipse 36,29,43,36"}},
        {0, 0, 100, 50, 10, {}},
        {2, 5, 100, 50, 10, {}},
        {3, -1, 100, 50, 10, {}},
    };
    for (const Case& c : cases) {
        KitRecordingDevice device;
        drawEndMarker(device, c.side, c.code, pt(c.x, c.y), c.m);
        EXPECT_EQ(shapes(device), c.drawn) << "side " << c.side << " code " << c.code;
    }
}

TEST(EndMarkers, RectFrameCoversARectsPixels)
{
    KitRecordingDevice device;
    // The right and bottom values are the first ones outside, so the lines run along x = 49 and y
    // = 39.
    drawRectFrame(device, 10, 20, 50, 40);
    EXPECT_EQ(shapes(device),
              (Lines{"line 10,20 10,39", "line 10,39 49,39", "line 49,39 49,20", "line 49,20 10,20"}));
}

class ConnectorDrawingTest : public ::testing::Test {
protected:
    // The order matters: populate() makes the boxes and the edge from what the document holds, so
    // classes and relation go in first, and the boxes and the edge are looked up last. With cells
    // of 100 by 60 the first box ends at x = 100, the second begins at x = 300, and the middle of
    // both is y = 30.
    ConnectorDrawingTest()
    {
        view.setDocument(&document);
        first = add("Order", 0, 0);
        second = add("Customer", 300, 0);
        relation = new Relation(first, second, RelationKind::classMember, nullptr);
        document.appendRelation(relation);
        diagram.setCellSize(100, 60);
        diagram.populate();
        from = diagram.boxOfObject(first);
        to = diagram.boxOfObject(second);
        // Lists count from 1, and the one relation gives the one edge.
        edge = static_cast<GraphEdge*>(diagram.edges().at(1));
    }
    ModelClass* add(const char* name, int x, int y) { return addPlacedClass(document, name, x, y); }
    // Adds a label to the shared edge. The offset is measured from the start point of the segment
    // that drawLabel is given.
    DecorationItem* labelAt(int dx, int dy)
    {
        auto* label = new DecorationItem(edge, relation);
        label->setOffset(dx, dy);
        edge->addDecoration(label);
        return label;
    }

    // The diagram refers to the view and the view to the document, so they are declared in this
    // order: the diagram is destroyed first and the document last.
    ProjectDocument document;
    DiagramView view;
    EntityDiagram diagram{&view};
    ModelClass* first;
    ModelClass* second;
    Relation* relation;
    DiagramNode* from;
    DiagramNode* to;
    GraphEdge* edge;
};

TEST_F(ConnectorDrawingTest, ArrowTips)
{
    diagram.setShowLabels(false);
    diagram.setCellSize(100, 60);  // marker 10
    // The tip lies half a marker beyond the label's point in the direction of travel: 100 + 50 + 5
    // = 155, with its base a full marker behind at 145. It is kept no nearer to the start than one
    // marker and no further than the end. On a segment of length 4 these limits conflict and the
    // distance from the start wins, which puts the tip at 10.
    struct Case {
        Point16 s, t;
        int dx, dy;
        std::string polygon;
    } cases[] = {
        {pt(100, 30), pt(200, 30), 50, 0, "polygon 155,30 145,25 145,35"},
        // Pulled out to a marker from the start.
        {pt(100, 30), pt(200, 30), 0, 0, "polygon 110,30 100,25 100,35"},
        {pt(50, 200), pt(50, 100), 0, -50, "polygon 50,145 45,155 55,155"},
        // Shorter than a marker: pulled out, not back to the end.
        {pt(0, 0), pt(4, 0), 2, 0, "polygon 10,0 0,-5 0,5"},
        // Going down, pulled back to the end; going left.
        {pt(50, 100), pt(50, 130), 0, 60, "polygon 50,130 45,120 55,120"},
        {pt(200, 30), pt(100, 30), -50, 0, "polygon 145,30 155,25 155,35"},
        {pt(200, 30), pt(100, 30), -150, 0, "polygon 100,30 110,25 110,35"},
    };
    for (const Case& c : cases) {
        DecorationItem* label = labelAt(c.dx, c.dy);
        // An unlikely rectangle, so that a change made by drawLabel would be noticed.
        label->setBounds(Rect16(1, 2, 3, 4));
        KitRecordingDevice device;
        diagram.drawLabel(device, *label, c.s, c.t);
        EXPECT_EQ(shapes(device), Lines{c.polygon});
        // Hidden labels keep their bounds.
        EXPECT_EQ(label->bounds(), Rect16(1, 2, 3, 4));
    }
}

TEST_F(ConnectorDrawingTest, LabelTextsAndTheirPlace)
{
    relation->setName("places");
    relation->setKind(RelationKind::inheritance);
    DecorationItem* label = labelAt(50, 0);
    KitRecordingDevice device;
    diagram.drawLabel(device, *label, pt(100, 30), pt(200, 30));
    const Size16 u = device.textSize(relation->displayName().toKitString());
    // The text is centred over the label's point, 100 + 50 = 150, and ends 5 pixels above the
    // line.
    const int x = 150 - u.getWidth() / 2;
    const int y = 30 - u.getHeight() - 5;
    const std::string expected = "text " + std::to_string(x) + "," + std::to_string(y) + " \"" +
                                 std::string(relation->displayName().chars()) + "\"";
    Lines drawn = shapes(device);
    // The arrow comes first and the text second, so drawn[1] is the label.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1], expected);
    // Only the upper text, but the place below the point is reserved as well.
    EXPECT_EQ(label->bounds().getTop(), y);
    // The place below begins 5 pixels under the line and is as high as the text; the bottom edge
    // belongs to the rectangle, hence the - 1.
    EXPECT_EQ(label->bounds().getBottom(), 30 + 5 + u.getHeight() - 1);
}

TEST_F(ConnectorDrawingTest, LabelsBesideSegments)
{
    relation->setName("holds");
    KitRecordingDevice device;
    const Rect16 arrow(5, 6, 7, 8);
    const Size16 first = device.textSize(KitString("holds"));
    // Both ends are the same point, so the middle of the segment is that point, and the expected
    // places follow from 200,100 alone. The upper text ends 4 pixels above the line and the lower
    // one starts 4 below it.
    diagram.drawLabelsOnHorizontal(device, pt(200, 100), pt(200, 100), *edge, arrow);
    EXPECT_EQ(edge->bounds(), arrow);
    Lines drawn = shapes(device);
    ASSERT_EQ(drawn.size(), 2u);
    // Without an opposite only the first text's width centres both.
    const std::string x = std::to_string(200 - first.getWidth() / 2);
    EXPECT_EQ(drawn[0], "text " + x + "," + std::to_string(100 - first.getHeight() - 4) + " \"holds\"");
    EXPECT_EQ(drawn[1].rfind("text " + x + ",104 ", 0), 0u) << drawn[1];
    EXPECT_EQ(device.font().colour(), drawingResources().fontColour);

    KitRecordingDevice vertical;
    // Marked this time, to show that the font colour is also back at its normal value after a
    // marked edge was drawn.
    edge->setMarkValue(1);
    diagram.drawLabelsOnVertical(vertical, pt(50, 100), pt(50, 100), *edge, arrow);
    drawn = shapes(vertical);
    ASSERT_EQ(drawn.size(), 2u);
    // Beside a vertical line the text starts 4 pixels to the right, 50 + 4 = 54, and its middle is
    // level with the point.
    EXPECT_EQ(drawn[0], "text 54," + std::to_string(100 - first.getHeight() / 2) + " \"holds\"");
    EXPECT_EQ(vertical.font().colour(), drawingResources().fontColour);

    // Kind 0 draws only the first text; hidden labels only set the bounds.
    relation->setKind(RelationKind::inheritance);
    KitRecordingDevice only;
    diagram.drawLabelsOnHorizontal(only, pt(200, 100), pt(200, 100), *edge, arrow);
    EXPECT_EQ(shapes(only).size(), 1u);
    diagram.setShowLabels(false);
    KitRecordingDevice none;
    // Cleared first, so that the arrow's rectangle found afterwards can only come from this call.
    edge->setBounds(Rect16());
    diagram.drawLabelsOnHorizontal(none, pt(200, 100), pt(200, 100), *edge, arrow);
    EXPECT_TRUE(shapes(none).empty());
    EXPECT_EQ(edge->bounds(), arrow);
}

TEST_F(ConnectorDrawingTest, PensAndEndMarkersOfAConnector)
{
    DrawingResources& resources = drawingResources();
    KitRecordingDevice device;
    // The last argument doubles the pen's width on the screen. In print, the third argument, the
    // print pen is taken as it is.
    diagram.selectConnectorPen(device, *relation, false, true);
    EXPECT_EQ(device.pen().width(), resources.connectorPenKind2.width() * 2);
    diagram.selectConnectorPen(device, *relation, true, true);
    EXPECT_EQ(device.pen(), resources.printConnectorPenKind2);
    relation->setKind(RelationKind::classReference);
    diagram.selectConnectorPen(device, *relation, false, false);
    EXPECT_EQ(device.pen(), resources.connectorPenKind1);
    // Back to the kind the fixture used, since the hiding at the end of the test goes by kind.
    relation->setKind(RelationKind::classMember);

    // A connector of one edge: the second marker at the first class's box.
    diagram.assignSidePair(from, to, edge);
    diagram.setShowLabels(false);
    // A colour and width that differ from the default, so the comparison after drawConnector shows
    // that the caller's pen was put back.
    const KitPen kept(KitColour(KitColour::lightRed), 3);
    device.setPen(kept);
    // Empties the records but leaves the pen selected, so only the connector's own shapes are
    // compared.
    device.clear();
    diagram.drawConnector(*edge, device, false);
    EXPECT_EQ(device.pen(), kept);
    // The expected shapes are recorded with the same marker function instead of being written out.
    // The marker at the first class grows to the right (side 2), the one at the second class to
    // the left (side 0), both into the gap between the boxes.
    KitRecordingDevice expected;
    expected.drawLine(pt(100, 30), pt(300, 30));
    drawEndMarker(expected, 2, relation->secondEndMarker(), pt(100, 30), diagram.markerSize());
    drawEndMarker(expected, 0, relation->firstEndMarker(), pt(300, 30), diagram.markerSize());
    EXPECT_EQ(shapes(device), shapes(expected));
    // The line from 100,30 to 300,30 widened by the marker size of 10 on each side.
    EXPECT_EQ(edge->bounds(), Rect16(90, 20, 310, 40));

    // A hidden kind draws nothing and keeps the bounds.
    diagram.setShowRelationsKind2(false);
    KitRecordingDevice hidden;
    diagram.drawConnector(*edge, hidden, false);
    diagram.drawConnectorOutline(*edge, hidden);
    EXPECT_TRUE(shapes(hidden).empty());
    EXPECT_EQ(edge->bounds(), Rect16(90, 20, 310, 40));
}

TEST_F(ConnectorDrawingTest, HandlesPrintExtentAndArrangedPlaces)
{
    KitRecordingDevice device;
    // A handle reaches one marker of 10 away from its point and 10 to either side of it: 100,20 to
    // 110,40 on the right, 90,30 to 110,40 below.
    diagram.drawHandleRight(device, 100, 30);
    diagram.drawHandleBelow(device, 100, 30);
    bool right = false;
    bool below = false;
    for (const std::string& line : device.records()) {
        right = right || line.rfind("rect 100,20,110,40", 0) == 0;
        below = below || line.rfind("rect 90,30,110,40", 0) == 0;
    }
    EXPECT_TRUE(right && below) << device.dump();

    diagram.setCellSize(112, 31);
    // The entries are top, left, bottom and right. Top and left start high and the others at 0, so
    // that the first box replaces all four.
    for (int& side : diagram.printExtent)
        side = 0;
    diagram.printExtent[0] = diagram.printExtent[1] = 1000;
    from->moveTo(100, 50);
    // The box begins at 100,50 and a cell is 112 by 31. Right and bottom take in two cells: 100 +
    // 2 * 112 = 324 and 50 + 2 * 31 = 112. With the last argument true, left and right move out by
    // another 12.
    diagram.widenPrintExtent(from, true, false);
    EXPECT_EQ(diagram.printExtent[3], 324);
    EXPECT_EQ(diagram.printExtent[2], 112);
    EXPECT_EQ(diagram.printExtent[1], 100);
    EXPECT_EQ(diagram.printExtent[0], 50);
    diagram.widenPrintExtent(from, true, true);
    EXPECT_EQ(diagram.printExtent[3], 336);
    EXPECT_EQ(diagram.printExtent[1], 88);

    // A separate node stands in for the arranged one. Its upper left corner goes to the class's
    // placement and to the class's box in the diagram; its size is not taken over, so that box has
    // equal corners afterwards.
    DiagramNode arranged(0, second);
    arranged.setBounds(Rect16(400, 200, 500, 260));
    diagram.takeArrangedPosition(&arranged);
    EXPECT_EQ(second->placementIn(nullptr)->x, 400);
    EXPECT_EQ(second->placementIn(nullptr)->y, 200);
    EXPECT_EQ(to->bounds(), Rect16(400, 200, 400, 200));
}

}  // namespace
}  // namespace modelyard
