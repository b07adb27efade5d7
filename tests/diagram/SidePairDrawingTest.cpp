/*
 * Checks how an entity diagram draws a connector between two box sides, by recording what
 * drawSidePairConnector puts on a device and comparing the records as text. The fixture makes two
 * placed classes, one relation and one edge by hand, so each test chooses ports and sides itself.
 * Expected end markers, handles and pens come from calling the drawing functions for those parts
 * alone. Bounds preset on an edge show whether a drawing wrote them. The last test writes a
 * picture for the eye.
 */
#include "EntityScene.h"
#include "diagram/ConnectorDrawing.h"
#include "diagram/DiagramNode.h"
#include "diagram/DiagramView.h"
#include "diagram/EntityDiagram.h"
#include "document/ProjectDocument.h"
#include "kit/KitImageDevice.h"
#include "kit/KitRecordingDevice.h"
#include "model/Relation.h"
#include "support/Screenshots.h"
#include "ui/DrawingResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

using Lines = std::vector<std::string>;

Point16 pt(int x, int y)
{
    return Point16(std::int16_t(x), std::int16_t(y));
}

// The shapes of a drawing, without pen, brush and font selections.
Lines shapes(const KitRecordingDevice& device)
{
    Lines kept;
    for (const std::string& line : device.records())
        if (line.rfind("line ", 0) == 0 || line.rfind("ellipse ", 0) == 0 || line.rfind("polygon ", 0) == 0 ||
            line.rfind("text ", 0) == 0 || line.rfind("rect ", 0) == 0)
            kept.push_back(line);
    return kept;
}

// How the device records the selection of the pen.
std::string penRecord(const KitPen& pen)
{
    KitRecordingDevice probe;
    probe.setPen(pen);
    return probe.records().back();
}

// The connector's own pen comes before any other.
std::string firstPen(const KitRecordingDevice& device)
{
    for (const std::string& line : device.records())
        if (line.rfind("pen ", 0) == 0)
            return line;
    return {};
}

enum : std::int32_t { left = 0, top = 1, right = 2, bottom = 3 };

class SidePairDrawingTest : public ::testing::Test {
protected:
    // The order matters: populate makes the boxes from the placed classes, so boxOfObject can be
    // asked after it, and the edge needs both boxes.
    SidePairDrawingTest()
    {
        view.setDocument(&document);
        first = addPlacedClass(document, "Order", 0, 0);
        second = addPlacedClass(document, "Customer", 300, 0);
        relation = addRelation(document, first, second, RelationKind::classMember);
        diagram.populate();
        // Marker 6, cell height 20.
        diagram.setCellSize(60, 20);
        diagram.setShowLabels(false);
        from = diagram.boxOfObject(first);
        to = diagram.boxOfObject(second);
        edge = diagram.addPlainEdge(from, to, relation);
    }

    // The end markers a connector should show: the second marker at the from end,
    // the first at the to end.
    Lines markers(std::int32_t fromSide, Point16 start, std::int32_t toSide, Point16 end)
    {
        // Drawing the markers alone on a fresh device gives their records without fixed numbers.
        // The from end goes first, because the tests compare the order too.
        KitRecordingDevice device;
        drawEndMarker(device, fromSide, relation->secondEndMarker(), start, diagram.markerSize());
        drawEndMarker(device, toSide, relation->firstEndMarker(), end, diagram.markerSize());
        return shapes(device);
    }

    ProjectDocument document;
    DiagramView view;
    // Takes the address of view, so view has to be declared above it: members are built in this
    // order and destroyed in reverse, the diagram before the view.
    EntityDiagram diagram{&view};
    ModelClass* first;
    ModelClass* second;
    Relation* relation;
    DiagramNode* from;
    DiagramNode* to;
    GraphEdge* edge;
};

TEST_F(SidePairDrawingTest, ShapesByPairOfSides)
{
    struct Case {
        const char* name;
        Point16 s, e;
        std::int32_t leave, enter;
        Lines lines;
        // The tip halfway along a leg, then the two base corners, 6 behind it and 3 to either
        // side. Leftward, 199 / 2 gives 99 and the tip is 300 - 99 = 201; downward, 101 / 2 gives
        // 50 and the tip is 201 - 50 = 151. A bent connector uses its horizontal leg while that is
        // longer: 200 against 80 does, 100 against 100 does not. On a vertical leg the arrow
        // points by the entered side, up for bottom, even where the leg's points run downward.
        std::string arrow;
        std::int32_t fromSide, toSide;
        // Kept apart from e, because a straight connector puts the marker on its own line: in the
        // downward case e is 60,201 and the marker stands at 50,201.
        Point16 toMarker;
    } cases[] = {
        {"facing sides", pt(100, 50), pt(200, 50), right, left, {"line 100,50 200,50"},
         "polygon 150,50 144,47 144,53", right, left, pt(200, 50)},
        // The straight shapes stay on the start port's line; the halves truncate.
        {"leftward, offset end", pt(300, 80), pt(101, 90), left, right, {"line 300,80 101,80"},
         "polygon 201,80 207,77 207,83", left, right, pt(101, 80)},
        {"downward, offset end", pt(50, 100), pt(60, 201), bottom, top, {"line 50,100 50,201"},
         "polygon 50,151 47,145 53,145", bottom, top, pt(50, 201)},
        {"upward", pt(50, 200), pt(50, 100), top, bottom, {"line 50,200 50,100"}, "polygon 50,150 47,156 53,156", top,
         bottom, pt(50, 100)},
        // One bend; the label on the horizontal leg while it is the longer one.
        {"left to top, wide", pt(300, 40), pt(100, 120), left, top, {"line 300,40 100,40", "line 100,40 100,120"},
         "polygon 200,40 206,37 206,43", left, top, pt(100, 120)},
        {"right to top, wide", pt(100, 40), pt(300, 100), right, top, {"line 100,40 300,40", "line 300,40 300,100"},
         "polygon 200,40 194,37 194,43", right, top, pt(300, 100)},
        {"right to bottom, tall", pt(100, 40), pt(120, 200), right, bottom,
         {"line 100,40 120,40", "line 120,40 120,200"}, "polygon 120,120 117,126 123,126", right, bottom,
         pt(120, 200)},
        {"left to bottom, tall", pt(300, 200), pt(250, 100), left, bottom,
         {"line 300,200 250,200", "line 250,200 250,100"}, "polygon 250,150 247,156 253,156", left, bottom,
         pt(250, 100)},
        // Equal legs put the label on the vertical one.
        {"left to top, square", pt(200, 40), pt(100, 140), left, top, {"line 200,40 100,40", "line 100,40 100,140"},
         "polygon 100,90 97,84 103,84", left, top, pt(100, 140)},
    };
    for (const Case& c : cases) {
        KitRecordingDevice device;
        // The two flags at the end ask for lines only and for printing; with both off this is the
        // full screen drawing.
        diagram.drawSidePairConnector(c.s, c.e, c.leave, c.enter, *edge, device, false, false);
        // The arrow is expected twice, before the lines and again after them, and the end markers
        // come last.
        Lines expected{c.arrow};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        expected.push_back(c.arrow);
        const Lines ends = markers(c.fromSide, c.s, c.toSide, c.toMarker);
        expected.insert(expected.end(), ends.begin(), ends.end());
        EXPECT_EQ(shapes(device), expected) << c.name;
    }
}

// The pair is ordered: right to top has a shape in the table above, while top to right has none.
TEST_F(SidePairDrawingTest, PairsWithoutAShapeDrawNothing)
{
    const std::int32_t pairs[][2] = {{top, left}, {bottom, right}, {top, right}, {right, right}, {left, left},
                                     {top, top}};
    for (const auto& pair : pairs) {
        KitRecordingDevice device;
        edge->setBounds(Rect16(1, 2, 3, 4));
        diagram.drawSidePairConnector(pt(100, 50), pt(200, 150), pair[0], pair[1], *edge, device, false, false);
        // Looks at the raw records, not the filtered shapes, so even a pen selection would fail.
        EXPECT_TRUE(device.records().empty()) << pair[0] << "," << pair[1] << "\n" << device.dump();
        EXPECT_EQ(edge->bounds(), Rect16(1, 2, 3, 4));
    }
}

// An edge from a box to itself takes four lines: 50 out from the right port, up to 50 above the
// top port, across, and down into the top. Right to top between two boxes gives two lines, so the
// sides alone do not decide the shape.
TEST_F(SidePairDrawingTest, SelfLoopRunsAroundTheTopRightCorner)
{
    from->moveTo(100, 100);
    GraphEdge* loop = diagram.addPlainEdge(from, from, relation);
    KitRecordingDevice device;
    diagram.drawSidePairConnector(pt(200, 130), pt(150, 100), right, top, *loop, device, false, false);
    // Here both arrows follow the lines, unlike in the table test. Their tip is the middle of the
    // upper line, (250 + 150) / 2 = 200, and points left.
    Lines expected{"line 200,130 250,130", "line 250,130 250,50", "line 250,50 150,50", "line 150,50 150,100",
                   "polygon 200,50 206,47 206,53", "polygon 200,50 206,47 206,53"};
    const Lines ends = markers(right, pt(200, 130), top, pt(150, 100));
    expected.insert(expected.end(), ends.begin(), ends.end());
    EXPECT_EQ(shapes(device), expected);
    // The drawing sets the edge's bounds to the box around the arrow: x from 200 to 206, y from 47
    // to 53.
    EXPECT_EQ(loop->bounds(), Rect16(200, 47, 206, 53));
}

// The steps share one edge and one diagram, so their order counts: the mark set for the second
// drawing is still on for the printed one, and hiding the kind comes last because nothing is drawn
// after it.
TEST_F(SidePairDrawingTest, LinesOnlyMarksHandlesAndPrint)
{
    DrawingResources& resources = drawingResources();
    const KitPen kept(KitColour(KitColour::lightRed), 3);

    // Lines only: no arrow, label, marker or handle, and the bounds stay.
    diagram.setShowLabels(true);
    edge->setBounds(Rect16(1, 2, 3, 4));
    KitRecordingDevice lines;
    lines.setPen(kept);
    diagram.drawSidePairConnector(pt(100, 40), pt(300, 100), right, top, *edge, lines, true, false);
    EXPECT_EQ(shapes(lines), (Lines{"line 100,40 300,40", "line 300,40 300,100"}));
    EXPECT_EQ(edge->bounds(), Rect16(1, 2, 3, 4));
    EXPECT_EQ(lines.pen(), kept);

    // Marked on the screen: a wide pen and the handles of both sides; the to end's
    // handle of a straight connector stands at the end port itself.
    edge->setMarkValue(1);
    KitRecordingDevice marked;
    diagram.drawSidePairConnector(pt(100, 50), pt(200, 60), right, left, *edge, marked, false, false);
    EXPECT_EQ(marked.pen(), KitPen());
    KitRecordingDevice handles;
    diagram.drawHandleRight(handles, 100, 50);
    diagram.drawHandleLeft(handles, 200, 60);
    Lines drawn = shapes(marked);
    const Lines expectedHandles = shapes(handles);
    ASSERT_GE(drawn.size(), expectedHandles.size());
    EXPECT_EQ(Lines(drawn.end() - long(expectedHandles.size()), drawn.end()), expectedHandles);
    // A copy, because the resources are shared and doubling the width there would reach later
    // drawings.
    KitPen wide = resources.connectorPenKind2;
    wide.setWidth(std::int16_t(wide.width() * 2));
    EXPECT_EQ(firstPen(marked), penRecord(wide));

    // The same connector printed: the print pen and the end markers.
    diagram.setShowLabels(false);
    KitRecordingDevice printed;
    diagram.drawSidePairConnector(pt(100, 50), pt(200, 60), right, left, *edge, printed, false, true);
    drawn = shapes(printed);
    // The edge is still marked, yet the last shapes must be the end markers, so handles drawn
    // after them would fail. The to marker is at 200,50, on the line, not at the port 200,60.
    const Lines ends = markers(right, pt(100, 50), left, pt(200, 50));
    ASSERT_GE(drawn.size(), ends.size());
    EXPECT_EQ(Lines(drawn.end() - long(ends.size()), drawn.end()), ends);
    EXPECT_EQ(firstPen(printed), penRecord(resources.printConnectorPenKind2));

    // A hidden kind draws nothing.
    diagram.setShowRelationsKind2(false);
    KitRecordingDevice hidden;
    diagram.drawSidePairConnector(pt(100, 50), pt(200, 60), right, left, *edge, hidden, false, false);
    EXPECT_TRUE(hidden.records().empty());
}

// A label keeps 4 away from the arrow's tip: above a horizontal leg and centred on it, or right of
// a vertical one and centred in height. In the tall case the tip is 120,120, so the text starts at
// x = 124.
TEST_F(SidePairDrawingTest, LabelsBesideTheArrow)
{
    relation->setName("holds");
    diagram.setShowLabels(true);
    struct Case {
        Point16 s, e;
        std::int32_t leave, enter;
        bool horizontal;
        Point16 label;
    } cases[] = {
        {pt(100, 50), pt(200, 50), right, left, true, pt(150, 50)},
        {pt(100, 40), pt(120, 200), right, bottom, false, pt(120, 120)},
        {pt(50, 100), pt(50, 200), bottom, top, false, pt(50, 150)},
    };
    for (const Case& c : cases) {
        KitRecordingDevice device;
        diagram.drawSidePairConnector(c.s, c.e, c.leave, c.enter, *edge, device, false, false);
        const Size16 text = device.textSize(KitString("holds"));
        const int x = c.horizontal ? c.label.getX() - text.getWidth() / 2 : c.label.getX() + 4;
        const int y = c.horizontal ? c.label.getY() - text.getHeight() - 4 : c.label.getY() - text.getHeight() / 2;
        const Lines drawn = shapes(device);
        ASSERT_GE(drawn.size(), 2u);
        // The labels follow the first arrow.
        EXPECT_EQ(drawn[1], "text " + std::to_string(x) + "," + std::to_string(y) + " \"holds\"");
    }
}

// Each shape between two boxes, its to end marked on the screen in the last one.
TEST_F(SidePairDrawingTest, PictureOfTheShapes)
{
    relation->setName("holds");
    diagram.setShowLabels(true);
    diagram.setCellSize(100, 40);
    KitImageDevice image(Size16(760, 300));
    image.setBrush(KitBrush(KitColour(KitColour::white)));
    image.drawRect(Rect16(0, 0, 759, 299));
    struct Case {
        Rect16 a, b;
        Point16 s, e;
        std::int32_t leave, enter;
    } cases[] = {
        {Rect16(20, 20, 100, 60), Rect16(200, 20, 280, 60), pt(100, 40), pt(200, 40), right, left},
        {Rect16(320, 20, 400, 60), Rect16(340, 200, 420, 240), pt(360, 60), pt(360, 200), bottom, top},
        {Rect16(620, 20, 700, 60), Rect16(460, 120, 540, 160), pt(620, 40), pt(500, 120), left, top},
        {Rect16(20, 120, 100, 160), Rect16(180, 240, 260, 280), pt(100, 140), pt(220, 240), right, top},
    };
    image.setBrush(KitBrush(KitColour(KitColour::lightGrey)));
    for (const Case& c : cases) {
        image.drawRect(c.a);
        image.drawRect(c.b);
        // Black fills the arrows and markers. setBrush hands back the brush it replaces, which is
        // restored below so that the next two boxes are grey again.
        const KitBrush boxes = image.setBrush(KitBrush(KitColour(KitColour::black)));
        diagram.drawSidePairConnector(c.s, c.e, c.leave, c.enter, *edge, image, false, false);
        image.setBrush(boxes);
    }
    // The ports passed below belong to these bounds: 640,220 is the middle of the right side and
    // 600,200 the middle of the top.
    from->setBounds(Rect16(560, 200, 640, 240));
    GraphEdge* loop = diagram.addPlainEdge(from, from, relation);
    loop->setMarkValue(1);
    image.drawRect(from->bounds());
    image.setBrush(KitBrush(KitColour(KitColour::black)));
    diagram.drawSidePairConnector(pt(640, 220), pt(600, 200), right, top, *loop, image, false, false);
    EXPECT_TRUE(writeScreenshot(image.bitmap(), "side-pair-connectors"));
}

}  // namespace
}  // namespace modelyard
