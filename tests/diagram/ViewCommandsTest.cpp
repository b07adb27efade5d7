#include "diagram/DiagramNode.h"
#include "diagram/DiagramView.h"
#include "diagram/EntityDiagram.h"
#include "document/ProjectDocument.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

Point16 pt(int x, int y)
{
    return Point16(std::int16_t(x), std::int16_t(y));
}

class ViewCommandsTest : public ::testing::Test {
protected:
    ViewCommandsTest()
    {
        view.setDocument(&document);
        definition = new ViewDefinition(&document);
        definition->setName("orders");
        document.views().append(definition);
        view.setViewDefinition(definition);
        view.setViewApplied(true);
        diagram.setCellSize(50, 20);
    }
    ModelClass* add(const char* name)
    {
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        modelClass->setName(name);
        return modelClass;
    }
    void show(ModelClass* modelClass, int x, int y)
    {
        definition->addClass(modelClass, true);
        EntityDiagram::setPlacementPoint(modelClass, definition, pt(x, y));
    }
    void relate(ModelClass* first, ModelClass* second)
    {
        document.appendRelation(new Relation(first, second, RelationKind::inheritance, nullptr));
    }

    ProjectDocument document;
    DiagramView view;
    ViewDefinition* definition;
    EntityDiagram diagram{&view};
};

TEST_F(ViewCommandsTest, RelatedClassesGoOnRingsFromRingTwo)
{
    ModelClass* centre = add("Centre");
    ModelClass* related = add("Related");
    show(centre, 100, 100);
    relate(related, centre);
    diagram.addRelatedClasses(centre);
    EXPECT_TRUE(definition->containsClass(related));
    EXPECT_EQ(EntityDiagram::placementPoint(related, definition), pt(200, 60));
    EXPECT_TRUE(diagram.classesToSelect().find(related));
}

TEST_F(ViewCommandsTest, TakenCellsAreSkippedInWalkingOrder)
{
    ModelClass* centre = add("Centre");
    show(centre, 100, 100);
    // One box meets the cells of the first two positions of ring 2, (200, 60) and
    // (200, 80).
    ModelClass* other = add("Other");
    show(other, 175, 65);
    ModelClass* shown = add("Shown");
    show(shown, 0, 300);
    std::vector<ModelClass*> related;
    for (const char* name : {"R1", "R2", "R3"}) {
        related.push_back(add(name));
        relate(centre, related.back());
    }
    relate(shown, centre);
    diagram.addRelatedClasses(centre);
    EXPECT_EQ(EntityDiagram::placementPoint(related[0], definition), pt(200, 100));
    // A class placed counts for the next: its box, by its corner, meets the cell
    // centred on (200, 120).
    EXPECT_EQ(EntityDiagram::placementPoint(related[1], definition), pt(200, 140));
    EXPECT_EQ(EntityDiagram::placementPoint(related[2], definition), pt(150, 140));
    // Already shown: not added again, and kept where it is.
    EXPECT_EQ(EntityDiagram::placementPoint(shown, definition), pt(0, 300));
    EXPECT_EQ(diagram.classesToSelect().count(), 3);
    EXPECT_EQ(definition->classList().count(), 6);
}

TEST_F(ViewCommandsTest, MarkedClassesLeaveTheView)
{
    ModelClass* kept = add("Kept");
    ModelClass* gone = add("Gone");
    show(kept, 0, 10);
    show(gone, 200, 10);
    diagram.rebuild();
    diagram.removeMarkedClassesFromView();
    EXPECT_EQ(definition->classList().count(), 2);
    diagram.boxOfObject(gone)->setMarkValue(1);
    diagram.removeMarkedClassesFromView();
    EXPECT_FALSE(definition->containsClass(gone));
    EXPECT_EQ(gone->placementIn(definition), nullptr);
    EXPECT_TRUE(definition->containsClass(kept));

    // The related classes of the marked boxes, which lose their marks.
    relate(kept, gone);
    diagram.rebuild();
    diagram.boxOfObject(kept)->setMarkValue(1);
    diagram.addRelatedClassesOfMarked();
    EXPECT_FALSE(diagram.boxOfObject(kept)->isMarked());
    EXPECT_TRUE(definition->containsClass(gone));
    diagram.rebuild();
    EXPECT_TRUE(diagram.boxOfObject(gone)->isMarked());
}

}  // namespace
}  // namespace modelyard
