// A screenshot for the reviewer: a graph view of thirty classes in four trees, some
// boxes listing their members, with a marked box, a current box with its hot row and
// two selected rows; then the same view with its overview and class panel.

#include "GraphViewScene.h"
#include "support/Screenshots.h"
#include "views/ClassBrowserPanel.h"
#include "views/OverviewWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace modelyard {
namespace {

TEST(GraphViewScreenshotTest, ThirtyClassesWithMemberRows)
{
    GraphViewScene scene;
    ProjectDocument& document = *scene.document;
    std::vector<ModelClass*> classes;
    const char* roots[] = {"Shape", "Document", "Tool", "Command"};
    for (int tree = 0; tree < 4; ++tree) {
        ModelClass* root = addGraphClass(document, roots[tree]);
        classes.push_back(root);
        for (int child = 0; child < 3; ++child) {
            ModelClass* middle = addGraphClass(document, (std::string(roots[tree]) + "Kind" + std::to_string(child)).c_str(), root);
            classes.push_back(middle);
            for (int leaf = 0; leaf < (tree + child) % 3; ++leaf)
                classes.push_back(addGraphClass(
                    document, (std::string(roots[tree]) + "Leaf" + std::to_string(child) + std::to_string(leaf)).c_str(),
                    middle));
        }
    }
    while (classes.size() < 30)
        classes.push_back(addGraphClass(document, ("Free" + std::to_string(classes.size())).c_str()));
    ASSERT_EQ(classes.size(), 30u);
    for (std::size_t i : {0u, 4u, 9u, 17u}) {
        ModelClass* modelClass = classes[i];
        for (const char* name : {"name", "size", "owner"})
            addMember(modelClass, name);
    }
    GraphDiagramView& view = scene.open(Size16(1400, 1000));
    ASSERT_EQ(view.graph()->nodes().count(), 30);

    scene.click(scene.centre(classes[9]));
    scene.click(scene.row(classes[0], static_cast<ClassMember*>(classes[0]->members().at(1))));
    scene.click(scene.row(classes[0], static_cast<ClassMember*>(classes[0]->members().at(3))), KeyCodeScheme::ctrl);
    scene.move(scene.row(classes[4], static_cast<ClassMember*>(classes[4]->members().at(2))));
    ASSERT_NE(view.hotRow(), nullptr);
    scene.paint();
    EXPECT_TRUE(writeScreenshot(view, "graph-view"));

    // The same view with its overview and class panel beside it.
    view.setSidePaneState(true, true, 320, 300);
    ASSERT_TRUE(view.isOverviewShown());
    ASSERT_TRUE(view.isBrowserPanelShown());
    EXPECT_EQ(view.browserPanel()->list().selectedCount(), 1u) << "the marked box's row";
    scene.paint();
    view.overviewWindow()->update();
    view.browserPanel()->list().update();
    EXPECT_TRUE(writeScreenshot(view, "graph-view-with-overview"));
}

// A forest of 40,000 classes, some listing members, seen far down its extent (beyond
// four times the 16-bit range), with a marked box and the current one.
TEST(GraphViewScreenshotTest, FortyThousandClassesFarDown)
{
    GraphViewScene scene;
    std::vector<ModelClass*> classes;
    std::mt19937 random(3);
    for (int i = 0; i < 40000; ++i) {
        ModelClass* base = i > 0 && random() % 8 != 0 ? classes[random() % classes.size()] : nullptr;
        classes.push_back(addGraphClass(*scene.document, ("Class" + std::to_string(i)).c_str(), base));
        if (i % 97 == 0)
            for (const char* name : {"name", "size"})
                addMember(classes.back(), name);
    }
    GraphDiagramView& view = scene.open(Size16(1400, 1000));
    ModelClass* far = classes[39990];
    ASSERT_TRUE(view.scrollToObject(far));
    scene.paint();
    const Rect16 box = view.toCanvas(scene.node(far)->area());
    const Point16 inside = Point16(std::int16_t((box.getLeft() + box.getRight()) / 2), std::int16_t(box.getTop() + 6));
    scene.click(inside);
    EXPECT_GT(view.visibleDiagramOrigin().y, 32767 * 4);
    scene.paint();
    EXPECT_TRUE(writeScreenshot(view, "graph-view-40000-classes"));

    // The overview maps the whole extent: its frame stands where the view shows, and
    // a press near its bottom scrolls the view near the extent's bottom.
    view.setSidePaneState(true, false, 320, 400);
    ASSERT_TRUE(view.isOverviewShown());
    OverviewWindow& overview = *view.overviewWindow();
    overview.update();
    const DiagramPoint framed = view.fromMap(overview.framePosition());
    EXPECT_LE(std::abs(framed.y - view.visibleDiagramOrigin().y), view.mapShrink());
    const Size16 map = overview.outputSizePixel();
    overview.onMouseDown(MouseInput(Point16(std::int16_t(map.getWidth() / 10), std::int16_t(map.getHeight() - 2)),
                                    MouseInput::leftButton, 0));
    overview.onMouseUp(MouseInput(Point16(std::int16_t(map.getWidth() / 10), std::int16_t(map.getHeight() - 2)),
                                  MouseInput::leftButton, 0));
    EXPECT_GT(view.visibleDiagramArea().bottom, view.diagramExtent().bottom - 2000);
    scene.paint();
    overview.update();
    EXPECT_TRUE(writeScreenshot(view, "graph-view-40000-classes-with-overview"));
}

}  // namespace
}  // namespace modelyard
