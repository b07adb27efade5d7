// A screenshot for the reviewer: an entity view of thirty entities, scrolled, with the
// overview and the class browser panel in its side column and three marked boxes
// selected in the panel.

#include "EntityViewScene.h"
#include "support/Screenshots.h"
#include "views/ClassBrowserPanel.h"
#include "views/OverviewWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

TEST(SideColumnScreenshotTest, AnEntityViewWithItsOverviewAndClassPanel)
{
    EntityViewScene scene;
    std::vector<ModelClass*> grid;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 6; ++column)
            grid.push_back(addPlacedClass(*scene.document, ("Entity" + std::to_string(row * 6 + column)).c_str(),
                                          40 + column * 200, 40 + row * 150));
    for (int i = 0; i + 1 < 30; i += 2)
        addRelation(*scene.document, grid[std::size_t(i)], grid[std::size_t(i + 1)]);
    for (int i = 0; i + 6 < 30; i += 5)
        addRelation(*scene.document, grid[std::size_t(i)], grid[std::size_t(i + 6)]);
    EntityDiagramView& view = scene.open(Size16(1300, 800));
    view.setSidePaneState(true, true, 320, 260);
    ASSERT_TRUE(view.isOverviewShown());
    ASSERT_TRUE(view.isBrowserPanelShown());

    // Three boxes marked in the view: their rows are selected in the panel.
    for (std::size_t i : {8u, 9u, 14u}) {
        scene.press(MouseInput::leftButton, KeyCodeScheme::ctrl, scene.centre(grid[i]));
        scene.release(MouseInput::leftButton, KeyCodeScheme::ctrl, scene.centre(grid[i]));
    }
    EXPECT_EQ(view.browserPanel()->list().selectedCount(), 3u);

    // Scrolled through the overview: its frame shows where the view stands.
    OverviewWindow& overview = *view.overviewWindow();
    overview.update();
    const Size16 map = overview.outputSizePixel();
    const Point16 at(std::int16_t(map.getWidth() * 3 / 5), std::int16_t(map.getHeight() * 3 / 5));
    overview.onMouseDown(MouseInput(at, MouseInput::leftButton, 0));
    overview.onMouseUp(MouseInput(at, MouseInput::leftButton, 0));
    EXPECT_NE(view.visibleOrigin(), view.extent().topLeft());
    scene.paint();
    overview.update();
    view.browserPanel()->list().update();

    EXPECT_TRUE(writeScreenshot(view, "entity-view-side-column"));
}

}  // namespace
}  // namespace modelyard
