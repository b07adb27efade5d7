// The mouse gestures of the entity view, driven through the canvas's handlers.

#include "EntityViewScene.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

TEST(EntityGestureSmoke, PaintsAndClicks)
{
    EntityViewScene scene;
    ModelClass* a = addPlacedClass(*scene.document, "Alpha", 40, 40);
    ModelClass* b = addPlacedClass(*scene.document, "Beta", 300, 40);
    addRelation(*scene.document, a, b);
    EntityDiagramView& view = scene.open();
    ASSERT_NE(scene.box(a), nullptr);
    const Rect16 r = scene.box(a)->bounds();
    std::printf("box %d %d %d %d cell %d %d\n", r.getLeft(), r.getTop(), r.getRight(), r.getBottom(), view.diagram().cellWidth(), view.diagram().cellHeight());
    scene.press(1, 0, scene.centre(a));
    scene.release(1, 0, scene.centre(a));
    EXPECT_TRUE(scene.box(a)->isMarked());
}

}  // namespace
}  // namespace modelyard
