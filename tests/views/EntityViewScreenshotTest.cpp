// Screenshots to look at: thirty entities with a marked box, a rubber band and
// a connector segment being dragged; and the same entities after a box was dragged
// among them and the view painted again.

#include "EntityViewScene.h"
#include "support/Screenshots.h"
#include "views/RubberBand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// Five rows of six, 150 apart across and 120 down.
std::vector<ModelClass*> thirtyEntities(EntityViewScene& scene)
{
    std::vector<ModelClass*> grid;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 6; ++column)
            grid.push_back(addPlacedClass(*scene.document, ("Entity" + std::to_string(row * 6 + column)).c_str(),
                                          40 + column * 150, 40 + row * 120));
    return grid;
}

TEST(EntityViewScreenshotTest, ThirtyEntitiesWithABandAndADraggedConnector)
{
    EntityViewScene scene;
    const std::vector<ModelClass*> grid = thirtyEntities(scene);
    std::vector<Relation*> relations;
    for (int i = 0; i + 1 < 30; i += 2)
        relations.push_back(addRelation(*scene.document, grid[std::size_t(i)], grid[std::size_t(i + 1)]));
    for (int i = 0; i + 6 < 30; i += 5)
        relations.push_back(addRelation(*scene.document, grid[std::size_t(i)], grid[std::size_t(i + 6)]));
    EntityDiagramView& view = scene.open(Size16(1300, 900));
    ASSERT_EQ(view.diagram().nodes().count() >= 30, true);

    scene.press(MouseInput::leftButton, 0, scene.centre(grid[7]));
    scene.release(MouseInput::leftButton, 0, scene.centre(grid[7]));
    scene.paint();
    ASSERT_TRUE(scene.box(grid[7])->isMarked());

    // The band over the lower right entities, drawn as the gesture draws it.
    RubberBand band(pt(480, 260));
    band.moveTo(view, pt(900, 560));

    // The connector of Entity12 and Entity13 dragged down: the gesture stays open.
    GraphEdge* edge = nullptr;
    for (ItemListIter it(view.diagram().edges()); it.valid() && !edge;) {
        auto* candidate = static_cast<GraphEdge*>(it.advance());
        if (candidate->modelObject() == relations[6])
            edge = candidate;
    }
    ASSERT_NE(edge, nullptr);
    const Point16 a = view.diagram().edgeStart(*edge), b = view.diagram().edgeEnd(*edge);
    // Just past the start, clear of the label in the middle.
    const Point16 middle = pt(a.getX() + (b.getX() > a.getX() ? 3 : b.getX() < a.getX() ? -3 : 0),
                              a.getY() + (b.getY() > a.getY() ? 3 : b.getY() < a.getY() ? -3 : 0));
    scene.press(MouseInput::rightButton, KeyCodeScheme::ctrl, middle);
    ASSERT_EQ(view.mouseState(), EntityMouseState::segmentDrag);
    for (int dy = 10; dy <= 50; dy += 10)
        scene.move(pt(middle.getX(), middle.getY() + dy), MouseInput::rightButton);

    EXPECT_TRUE(writeScreenshot(view, "entity-view"));
    scene.release(MouseInput::rightButton, KeyCodeScheme::ctrl, pt(middle.getX(), middle.getY() + 50));
    EXPECT_EQ(view.mouseState(), EntityMouseState::idle);
}

TEST(EntityViewScreenshotTest, ThirtyEntitiesAfterABoxWasDragged)
{
    EntityViewScene scene;
    const std::vector<ModelClass*> grid = thirtyEntities(scene);
    for (int i = 0; i + 1 < 30; ++i)
        if ((i + 1) % 6 != 0)
            addRelation(*scene.document, grid[std::size_t(i)], grid[std::size_t(i + 1)]);
    for (int i = 0; i + 6 < 30; i += 4)
        addRelation(*scene.document, grid[std::size_t(i + 6)], grid[std::size_t(i)]);
    EntityDiagramView& view = scene.open(Size16(1000, 700));
    const std::int64_t rebuilds = view.diagram().rebuildCount();

    // Entity14 dragged down and to the right, between its neighbours.
    const Point16 from = scene.centre(grid[14]);
    scene.drag(MouseInput::rightButton, KeyCodeScheme::ctrl, from, pt(from.getX() + 60, from.getY() + 50));
    scene.paint();
    EXPECT_EQ(view.diagram().rebuildCount(), rebuilds + 1);
    EXPECT_EQ(EntityViewScene::placement(grid[14]), pt(400, 330));
    EXPECT_TRUE(writeScreenshot(view, "entity-view-after-drag"));
}

}  // namespace
}  // namespace modelyard
