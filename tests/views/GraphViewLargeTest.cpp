// Class graphs far beyond the 16-bit range in the graph view: long chains, wide
// fans and a 40,000-class forest are scrolled to, hit and drawn where they stand, and
// a class of 2,500 members draws every row inside its box.

#include "GraphViewScene.h"
#include "diagram/DiagramArranger.h"
#include "diagram/GraphRenderer.h"
#include "kit/KitRecordingDevice.h"

#include "support/LargeGraphShapes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// The text records of a drawing: where each text went, and what it said.
struct DrawnText {
    int x;
    int y;
    std::string text;
};

std::vector<DrawnText> textsOf(const KitRecordingDevice& device)
{
    std::vector<DrawnText> texts;
    for (const std::string& line : device.records()) {
        int x = 0;
        int y = 0;
        int used = 0;
        if (std::sscanf(line.c_str(), "text %d,%d %n", &x, &y, &used) >= 2 && used > 0)
            texts.push_back({x, y, line.substr(std::size_t(used))});
    }
    return texts;
}

TEST(GraphViewLargeTest, FarNodesAreScrolledToHitAndDrawn)
{
    std::mt19937 random(5);
    for (const testing::LargeGraphShape& shape : testing::largeGraphShapes()) {
        SCOPED_TRACE(shape.name);
        GraphViewScene scene;
        std::vector<ModelClass*> classes;
        for (int i = 0; i < shape.count; ++i) {
            const int base = i > 0 ? shape.parent(i, random) : -1;
            classes.push_back(addGraphClass(*scene.document, ("C" + std::to_string(i)).c_str(),
                                            base >= 0 ? classes[std::size_t(base)] : nullptr));
        }
        GraphDiagramView& view = scene.open(Size16(1000, 800));
        ASSERT_EQ(view.graph()->nodes().count(), shape.count);
        const DiagramRect all = view.diagramExtent();
        EXPECT_GT(std::max(all.right, all.bottom), 32767 * 2);

        // The class made last stands far out; shown, it lies in the visible part and
        // the pointer over it finds it.
        ModelClass* far = classes.back();
        GraphNode* node = scene.node(far);
        ASSERT_TRUE(view.scrollToObject(far));
        scene.paint();
        const Rect16 box = view.toCanvas(node->area());
        ASSERT_TRUE(box.intersects(view.visibleDiagramRect())) << node->left() << ", " << node->top();
        const Point16 inside = gpt((box.getLeft() + box.getRight()) / 2, box.getTop() + 6);
        EXPECT_EQ(view.graph()->nodeAt(view.toDiagramPoint(inside)), node);
        scene.move(inside);
        EXPECT_EQ(view.currentNode(), node);
        scene.click(inside);
        EXPECT_EQ(scene.marked(), std::vector<std::string>{far->name().chars()});

        // Drawn in the canvas's units, the visible part shows the class's name inside
        // its box, and every text of the drawing lies near the window.
        KitRecordingDevice device;
        device.setFont(view.nameFont());
        const DiagramRect visible = view.visibleDiagramArea();
        scene.document->drawGraph(device, *view.graph(), GraphPlacement{view.canvasBase(), visible}, &view);
        bool named = false;
        const Rect16 window = view.visibleDiagramRect();
        for (const DrawnText& text : textsOf(device)) {
            EXPECT_TRUE(text.x > window.getLeft() - 2000 && text.x < window.getRight() + 2000 &&
                        text.y > window.getTop() - 2000 && text.y < window.getBottom() + 2000)
                << text.x << "," << text.y << " " << text.text;
            if (text.text == "\"" + std::string(far->name().chars()) + "\"")
                named = box.contains(gpt(text.x, text.y));
        }
        EXPECT_TRUE(named);
    }
}

// The next root stands below a tree taller than the 16-bit range: the cursor key
// there scrolls it into view.
TEST(GraphViewLargeTest, TheKeysReachANodeFarAway)
{
    GraphViewScene scene;
    ModelClass* tall = addGraphClass(*scene.document, "Tall");
    for (int i = 0; i < 4000; ++i)
        addGraphClass(*scene.document, ("Leaf" + std::to_string(i)).c_str(), tall);
    ModelClass* next = addGraphClass(*scene.document, "Next");
    GraphDiagramView& view = scene.open(Size16(1000, 800));
    GraphNode* target = scene.node(next);
    ASSERT_GT(target->top() - scene.node(tall)->top(), 40000);
    view.setCurrentNode(scene.node(tall));
    view.onCommand(8916);
    scene.paint();
    ASSERT_EQ(view.currentNode(), target);
    EXPECT_TRUE(target->area().meets(view.visibleDiagramArea()));
    // And back up again.
    view.onCommand(8915);
    scene.paint();
    EXPECT_TRUE(scene.node(tall)->area().meets(view.visibleDiagramArea()));
}

TEST(GraphViewLargeTest, EveryRowOfALongMemberListLiesInsideItsBox)
{
    GraphViewScene scene;
    ModelClass* base = addGraphClass(*scene.document, "Base");
    ModelClass* wide = addGraphClass(*scene.document, "Wide", base);
    const int count = 2500;
    for (int k = 0; k < count; ++k)
        addMember(wide, ("m" + std::to_string(k)).c_str());
    GraphDiagramView& view = scene.open(Size16(1000, 800));
    GraphNode* node = scene.node(wide);
    ASSERT_NE(node, nullptr);
    EXPECT_GT(node->height(), 32767) << "a box taller than the 16-bit range";
    ASSERT_LT(node->top(), node->bottom());

    // The last row, scrolled to, is hit where it is drawn.
    ClassMember* last = static_cast<ClassMember*>(wide->members().at(count));
    DiagramRect area = node->area();
    view.scrollToDiagram({area.left, area.bottom - 300});
    scene.paint();
    Rect16 rect;
    ASSERT_TRUE(view.rowRect(node, last, rect));
    const Rect16 box = view.toCanvas(area);
    EXPECT_TRUE(box.contains(rect.topLeft()) && box.contains(rect.bottomRight()));
    EXPECT_EQ(view.rowAt(node, gpt(rect.getLeft() + 5, rect.getTop() + 3)), last);

    // Drawn band by band down the whole box, each row once, inside the box.
    // Measured and drawn on one device, so that the rows have the heights the box
    // was sized for.
    KitRecordingDevice measure;
    scene.document->relayoutGraph(view, measure);
    node = scene.node(wide);
    std::set<std::string> rows;
    area = node->area();
    for (std::int32_t top = area.top; top <= area.bottom; top += 4000) {
        KitRecordingDevice device;
        device.setFont(view.nameFont());
        const GraphPlacement placement{{area.left, top}, {area.left - 50, top, area.right + 50, top + 3999}};
        scene.document->drawGraph(device, *view.graph(), placement, &view);
        for (const DrawnText& text : textsOf(device)) {
            if (text.text.rfind("\"m", 0) != 0 && text.text.find(" m") == std::string::npos)
                continue;
            const std::int32_t x = text.x + placement.origin.x;
            const std::int32_t y = text.y + placement.origin.y;
            EXPECT_TRUE(area.contains({x, y})) << x << "," << y << " " << text.text;
            rows.insert(text.text);
        }
    }
    EXPECT_EQ(rows.size(), std::size_t(count));

}

}  // namespace
}  // namespace modelyard
