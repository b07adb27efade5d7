/*
 * Drags one segment of a connector and checks the copied route, its ports, its labels and what is
 * stored back. The drag works on a copy of the chain: moveTo reshapes the copy while the diagram
 * keeps its own edges, and storeRoute writes bends and label segments to the relation, where the
 * next rebuild finds them. The drags start from the same U over two boxes: port (50, 100), bends
 * (50, 60) and (450, 60), port (450, 100).
 */
#include "EntityScene.h"
#include "diagram/SegmentDrag.h"

#include "diagram/DiagramNode.h"
#include "diagram/DiagramView.h"
#include "diagram/EntityDiagram.h"
#include "document/ProjectDocument.h"
#include "kit/KitRecordingDevice.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"
#include "support/ModelFixtures.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace modelyard {
namespace {

Point16 pt(int x, int y)
{
    return Point16(std::int16_t(x), std::int16_t(y));
}

// Distances are squared. Beside the segment they count from the line, as 5 * 5 = 25 for (5, 3);
// beyond an end they count from that end, as 3 * 3 + 4 * 4 = 25 for (3, -4). The segment without
// length gives 32767 instead of a distance. 65535 squared does not fit a signed 32-bit number, so
// the result is held at INT32_MAX.
TEST(SegmentDistance, Cases)
{
    struct Case {
        Point16 start, end, point;
        int distance;
    } cases[] = {
        {pt(0, 0), pt(0, 0), pt(5, 5), 32767},
        {pt(0, 0), pt(0, 10), pt(5, 3), 25},
        {pt(0, 0), pt(0, 10), pt(0, 14), 16},
        {pt(0, 0), pt(0, 10), pt(3, -4), 25},
        {pt(0, 10), pt(0, 0), pt(0, -2), 4},
        {pt(0, 0), pt(20, 0), pt(10, -6), 36},
        {pt(0, 0), pt(20, 0), pt(23, 4), 25},
        {pt(20, 0), pt(0, 0), pt(-1, 0), 1},
        {pt(0, 0), pt(20, 0), pt(-3, 4), 25},
        // Points at the two ends of the 16-bit range: held at the largest distance.
        {pt(-32768, 0), pt(-32768, 10), pt(32767, 5), INT32_MAX},
        {pt(-32768, -32768), pt(-32768, -32767), pt(32767, 32767), INT32_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(segmentDistance(c.start, c.end, c.point), c.distance)
            << c.point.getX() << "," << c.point.getY();
}

class SegmentDragTest : public ::testing::Test {
protected:
    SegmentDragTest()
    {
        view.setDocument(&document);
        a = add("A", 0, 100);
        b = add("B", 400, 100);
        relation = addRelation(document, a, b, RelationKind::classMember);
        // A U over both boxes' tops.
        RelationAttachment* route = relation->attachmentFor(nullptr, true);
        route->bendPoints().append(new RelationLinkPair(50, 60));
        route->bendPoints().append(new RelationLinkPair(450, 60));
        // Segments are numbered from 0, so 1 is the middle one. The offset counts from the
        // segment's first bend, which puts the label at (250, 60).
        route->decorations().append(new RelationDecorationPoint(1, pt(200, 0)));
        diagram.setCellSize(100, 60);
        diagram.rebuild();
    }
    ModelClass* add(const char* name, int x, int y) { return addPlacedClass(document, name, x, y); }
    // The edge of the chain with that index.
    GraphEdge* segment(int index)
    {
        // Follows the chain from A, taking the edge that leaves the current node and then going on
        // from its far end. This relies on the scene having a single relation. Past the last
        // segment no edge leaves B, and the result is null.
        GraphNode* node = diagram.boxOfObject(a);
        for (int k = 0;; ++k) {
            GraphEdge* edge = nullptr;
            for (ItemListIter it(diagram.edges()); it.valid() && !edge;) {
                auto* candidate = static_cast<GraphEdge*>(it.advance());
                if (candidate->from() == node)
                    edge = candidate;
            }
            if (!edge || k == index)
                return edge;
            node = edge->to();
        }
    }
    static std::vector<Point16> trackOf(SegmentDrag& drag)
    {
        std::vector<Point16> points;
        for (ItemListIter it(drag.track()); it.valid();) {
            auto* copy = static_cast<GraphItem*>(it.advance());
            points.push_back(pt(copy->centreX(), copy->centreY()));
        }
        return points;
    }

    ProjectDocument document;
    DiagramView view;
    EntityDiagram diagram{&view};
    ModelClass* a;
    ModelClass* b;
    Relation* relation;
};

TEST_F(SegmentDragTest, TheCopyOfTheRoute)
{
    SegmentDrag drag(diagram, segment(1));
    ASSERT_TRUE(drag.hasRoute());
    EXPECT_EQ(trackOf(drag), (std::vector<Point16>{pt(50, 60), pt(450, 60)}));
    EXPECT_EQ(drag.startPoint(), pt(50, 100));
    EXPECT_EQ(drag.endPoint(), pt(450, 100));
    EXPECT_FALSE(drag.isVertical());
    ASSERT_EQ(drag.labelRecords().count(), 1);
    auto* record = static_cast<DragLabelRecord*>(drag.labelRecords().at(1));
    EXPECT_EQ(record->previous, drag.track().at(1));
    EXPECT_EQ(record->next, drag.track().at(2));
    // The real graph is not touched.
    const int edges = diagram.edges().count();
    drag.moveTo(pt(200, 20));
    EXPECT_EQ(diagram.edges().count(), edges);

    // A drag without an edge has no route, and moving it must do nothing.
    SegmentDrag none(diagram, nullptr);
    EXPECT_FALSE(none.hasRoute());
    none.moveTo(pt(1, 1));
}

TEST_F(SegmentDragTest, TheMiddleOfAUMovesWhole)
{
    SegmentDrag drag(diagram, segment(1));
    // A level segment follows just the pointer's y; x = 200 has no effect, and the end pieces
    // stretch so that the ports stay.
    drag.moveTo(pt(200, 20));
    EXPECT_EQ(trackOf(drag), (std::vector<Point16>{pt(50, 20), pt(450, 20)}));
    KitRecordingDevice device;
    drag.drawTrack(device);
    std::vector<std::string> lines;
    for (const std::string& line : device.records())
        if (line.rfind("line ", 0) == 0)
            lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"line 50,100 50,20", "line 50,20 450,20", "line 450,20 450,100"}));
    EXPECT_EQ(device.rasterOp(), KitRasterOp::overpaint);

    // Stored, the route shows at the next rebuild, with its label's segment.
    drag.storeRoute();
    RelationAttachment* route = relation->attachmentFor(nullptr, false);
    EXPECT_FALSE(route->isInvalid());
    // Still two, because storing replaces the old bends instead of adding to them.
    ASSERT_EQ(route->bendPoints().count(), 2);
    EXPECT_EQ(static_cast<RelationLinkPair*>(route->bendPoints().at(1))->y, 20);
    ASSERT_EQ(route->decorations().count(), 1);
    EXPECT_EQ(static_cast<RelationDecorationPoint*>(route->decorations().at(1))->segment, 1);
    diagram.rebuild();
    GraphNode* bend = segment(0)->to();
    EXPECT_EQ(std::pair(bend->centreX(), bend->centreY()), std::pair(50, 20));

    // And it survives the relation's record in the model file.
    TestFolder folder;
    Relation read;
    bool loaded = false;
    roundTrip(folder.file("relation"), [&](FileStream& out) { saveRelation(*relation, out); },
              [&](FileStream& in) { loaded = loadRelation(read, in, document, 6); });
    ASSERT_TRUE(loaded);
    RelationAttachment* back = read.attachmentFor(nullptr, false);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->bendPoints().count(), 2);
    auto* second = static_cast<RelationLinkPair*>(back->bendPoints().at(2));
    EXPECT_EQ(std::pair(second->x, second->y), std::pair(450, 20));
    ASSERT_EQ(back->decorations().count(), 1);
    EXPECT_EQ(static_cast<RelationDecorationPoint*>(back->decorations().at(1))->segment, 1);
}

TEST_F(SegmentDragTest, AFirstSegmentMovedOffItsSideGainsABendAndAPort)
{
    SegmentDrag drag(diagram, segment(0));
    EXPECT_TRUE(drag.isVertical());
    // x = -40 lies left of A's top side, which runs from 0 to 100, so the port there cannot serve.
    // The new one sits midway down the left side, at 100 + 60 / 2 = 130, and an extra bend joins
    // it to the moved segment.
    drag.moveTo(pt(-40, 80));
    // The new port is the only one of A's left side.
    EXPECT_EQ(drag.startPoint(), pt(0, 130));
    EXPECT_EQ(trackOf(drag), (std::vector<Point16>{pt(-40, 130), pt(-40, 60), pt(450, 60)}));
    EXPECT_EQ(drag.grabbedCopy()->from(), drag.track().at(1));
}

TEST_F(SegmentDragTest, ASnapOntoBothBoxesDropsTheBends)
{
    SegmentDrag drag(diagram, segment(1));
    // y = 120 lies within the height of both boxes, 100 to 160, so the segment can run straight
    // from A's right side to B's left side.
    drag.moveTo(pt(200, 120));
    EXPECT_TRUE(trackOf(drag).empty());
    EXPECT_EQ(drag.startPoint(), pt(100, 120));
    EXPECT_EQ(drag.endPoint(), pt(400, 120));
    // The label lay between the two bends that went.
    EXPECT_EQ(drag.labelRecords().count(), 0);
    EXPECT_EQ(drag.grabbedCopy()->from(), diagram.boxOfObject(a));
    EXPECT_EQ(drag.grabbedCopy()->to(), diagram.boxOfObject(b));
}

TEST_F(SegmentDragTest, LabelsMoveToTheNearestSegment)
{
    SegmentDrag drag(diagram, segment(1));
    auto* record = static_cast<DragLabelRecord*>(drag.labelRecords().at(1));
    DecorationItem* label = record->decoration;
    // This centres the label on (250, 60), so the move takes it to (55, 80). That is 25 from the
    // first segment, squared, against 400 from the middle one. The new offset counts from the
    // segment's start, the port (50, 100), hence (5, -20).
    label->setBounds(Rect16(240, 50, 260, 70));
    // Near the first segment, which runs up from A's port.
    drag.moveLabel(label, -195, 20);
    EXPECT_EQ(record->previous, nullptr);
    EXPECT_EQ(record->next, drag.track().at(1));
    EXPECT_EQ(std::pair(label->offsetX(), label->offsetY()), std::pair(5, -20));
    // Far past the end port: the last segment.
    label->setBounds(Rect16(240, 50, 260, 70));
    // The centre lands on (650, 360), nearest to the port (450, 100), but the offset counts from
    // the last segment's start, the bend (450, 60).
    drag.moveLabel(label, 400, 300);
    EXPECT_EQ(record->previous, drag.track().at(2));
    EXPECT_EQ(record->next, nullptr);
    EXPECT_EQ(std::pair(label->offsetX(), label->offsetY()), std::pair(650 - 450, 360 - 60));
}

}  // namespace
}  // namespace modelyard
