/*
 * Runs two groups of diagram commands on a real document: placing related classes in a view and
 * taking marked ones out, and joining two one-way relations into a two-way pair. The first fixture
 * applies a view definition, and its tests read the outcome from the definition's class list and
 * the placement points. The second makes relations with members and hands their connectors to
 * joinRelations. Boxes and edges come from a rebuild, so one has to follow a change of the model
 * before they are asked for.
 */
#include "EntityScene.h"
#include "diagram/DiagramNode.h"
#include "diagram/DiagramView.h"
#include "diagram/EntityDiagram.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "model/ClassMember.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/ModelTexts.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"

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
        // The cell size, 50 by 20, is the unit behind the placement numbers in the tests.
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

// The first place is two cells right of the centre and two cells up: 100 + 2 * 50 = 200 and 100 -
// 2 * 20 = 60. The centre is the second class of the relation here and the first in the next test,
// so both directions are followed.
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

// Ring 2 is walked down its right column and then leftwards along the bottom: 200,60, 200,80,
// 200,100, 200,120, 200,140, then 150,140.
TEST_F(ViewCommandsTest, TakenCellsAreSkippedInWalkingOrder)
{
    ModelClass* centre = add("Centre");
    show(centre, 100, 100);
    // One box meets the cells of the first two positions of ring 2, (200, 60) and
    // (200, 80).
    ModelClass* other = add("Other");
    // A box of one cell here covers x 175 to 225 and y 65 to 85. The cell around 200,60 reaches
    // down to 70 and the one around 200,80 spans 70 to 90, so both are taken, while the one around
    // 200,100 begins at 90.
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
    // Counts the newly added classes, R1 to R3. The class list also has centre, other and shown,
    // which makes 6.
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
    // With nothing marked the command must change nothing; it does not fall back to the whole
    // view.
    diagram.removeMarkedClassesFromView();
    EXPECT_EQ(definition->classList().count(), 2);
    diagram.boxOfObject(gone)->setMarkValue(1);
    diagram.removeMarkedClassesFromView();
    EXPECT_FALSE(definition->containsClass(gone));
    // Leaving the view drops the placement for this definition as well. The class itself lives on,
    // and is related and added again below.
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

// Relations of members between an order and its customer, and their connectors.
class JoinRelationsTest : public ::testing::Test {
protected:
    JoinRelationsTest()
    {
        view.setDocument(&document);
        order = addPlacedClass(document, "Order", 0, 0);
        customer = addPlacedClass(document, "Customer", 300, 0);
        other = addPlacedClass(document, "Invoice", 0, 300);
    }
    // A relation of kind 2 implemented by a member of the first class, or of kind 0.
    Relation* relate(ModelClass* first, ModelClass* second, const char* multiplicity,
                     RelationKind kind = RelationKind::classMember)
    {
        // Stays null for inheritance, which also leaves the multiplicity argument unused.
        ClassMember* member = nullptr;
        if (kind != RelationKind::inheritance) {
            member = new ClassMember(first);
            member->setName(std::string("to").append(second->name().chars()).c_str());
            member->setTypeCode(MemberTypeCode::classType);
            // The member points at the other end, and its multiplicity decides the pair mode when
            // two relations are joined.
            member->setReferencedClass(second);
            member->setMultiplicity(multiplicity);
        }
        auto* relation = new Relation(first, second, kind, member);
        document.appendRelation(relation);
        return relation;
    }
    // With their opposites.
    void clearRelations()
    {
        // Deletion alters the list, so each pass rewinds and takes the current item afresh instead
        // of stepping on. An empty list ends the loop.
        while (document.relations().rewind())
            document.deleteRelation(static_cast<Relation*>(document.relations().currentItem()));
    }
    // Of the last rebuild.
    GraphEdge* edgeOf(Relation* relation)
    {
        for (ItemListIter it(diagram.edges()); it.valid();) {
            auto* edge = static_cast<GraphEdge*>(it.advance());
            if (edge->modelObject() == relation)
                return edge;
        }
        ADD_FAILURE() << "no connector";
        return nullptr;
    }
    bool join(Relation* first, Relation* second)
    {
        // Relations made since the last rebuild have no edge yet. Both pointers are tested before
        // they are dereferenced, so a missing connector gives false instead of a crash.
        diagram.rebuild();
        GraphEdge* a = edgeOf(first);
        GraphEdge* b = edgeOf(second);
        return a && b && diagram.joinRelations(view, *a, *b, document);
    }

    ProjectDocument document;
    DiagramView view;
    EntityDiagram diagram{&view};
    ModelClass* order;
    ModelClass* customer;
    ModelClass* other;
};

TEST_F(JoinRelationsTest, RefusalsChangeNothing)
{
    // The last two scenes share text 1221: two relations in one direction, and two that do not run
    // between the same pair of classes.
    enum class Scene { inheritanceFirst, inheritanceSecond, twoWayAlready, sameDirection, otherClass };
    struct Case {
        Scene scene;
        std::int32_t text, help;
    } cases[] = {
        {Scene::inheritanceFirst, 1205, 3105}, {Scene::inheritanceSecond, 1205, 3105},
        {Scene::twoWayAlready, 1206, 3106},    {Scene::sameDirection, 1221, 3107},
        {Scene::otherClass, 1221, 3107},
    };
    for (const Case& c : cases) {
        clearRelations();
        Relation* r1 = nullptr;
        Relation* r2 = nullptr;
        switch (c.scene) {
        case Scene::inheritanceFirst:
            r1 = relate(order, customer, "", RelationKind::inheritance);
            r2 = relate(customer, order, "*");
            break;
        case Scene::inheritanceSecond:
            r1 = relate(order, customer, "*");
            r2 = relate(customer, order, "", RelationKind::inheritance);
            break;
        case Scene::twoWayAlready: {
            r1 = relate(order, customer, "*");
            r2 = relate(customer, order, "*");
            // The first is one end of a pair with a third relation already.
            Relation* third = relate(customer, order, "1");
            // Linked by hand on both sides while third stays in the list, so this scene has three
            // relations.
            r1->setOppositeRelation(third);
            third->setOppositeRelation(r1);
            break;
        }
        case Scene::sameDirection:
            r1 = relate(order, customer, "*");
            r2 = relate(order, customer, "1");
            break;
        case Scene::otherClass:
            r1 = relate(order, customer, "*");
            r2 = relate(customer, other, "1");
            break;
        }
        const std::int32_t listed = document.relations().count();
        Relation* opposite = r1->oppositeRelation();
        ScriptedUser user;
        EXPECT_FALSE(join(r1, r2));
        ASSERT_EQ(user.boxes.size(), 1u);
        EXPECT_EQ(user.boxes[0].kind, MessageBoxKind::error);
        EXPECT_EQ(user.boxes[0].text, StringCatalog::text(c.text).chars());
        EXPECT_EQ(user.boxes[0].helpId, c.help);
        EXPECT_EQ(document.relations().count(), listed);
        EXPECT_EQ(r1->oppositeRelation(), opposite);
        EXPECT_EQ(r2->oppositeRelation(), nullptr);
        EXPECT_FALSE(r1->optionFlag() || r2->optionFlag());
    }
}

// Joins freshly made relations for four mixes of multiplicity. The expected mode equals the number
// of ends with the default multiplicity: none gives 0, one gives 1 whichever end it is, two give
// 2.
TEST_F(JoinRelationsTest, PairModesAndThePrimary)
{
    // Hides the fixture's class of the same name within this test; here it is a multiplicity other
    // than the default.
    const char* const other = "*";
    struct Case {
        const char* first;
        const char* second;
        // True in the one case where the first end alone has the default multiplicity; otherwise
        // the first connector handed over becomes the primary.
        bool secondIsPrimary;
        std::int32_t mode;
    } cases[] = {
        {other, other, false, 0},
        {other, ModelText::defaultMultiplicity, false, 1},
        {ModelText::defaultMultiplicity, ModelText::defaultMultiplicity, false, 2},
        // The primary of a pair with one default end is the other end.
        {ModelText::defaultMultiplicity, other, true, 1},
    };
    for (const Case& c : cases) {
        clearRelations();
        Relation* r1 = relate(order, customer, c.first);
        Relation* r2 = relate(customer, order, c.second);
        ScriptedUser user;
        ASSERT_TRUE(join(r1, r2));
        EXPECT_TRUE(user.boxes.empty());
        Relation* primary = c.secondIsPrimary ? r2 : r1;
        Relation* secondary = c.secondIsPrimary ? r1 : r2;
        EXPECT_EQ(primary->pairMode(), c.mode) << c.first << " " << c.second;
        EXPECT_FALSE(primary->optionFlag());
        // The option flag tells the two ends apart: it is set on the secondary.
        EXPECT_TRUE(secondary->optionFlag());
        EXPECT_EQ(r1->oppositeRelation(), r2);
        EXPECT_EQ(r2->oppositeRelation(), r1);
        EXPECT_EQ(r1->linkedMember()->partnerMember(), r2->linkedMember());
        EXPECT_EQ(r2->linkedMember()->partnerMember(), r1->linkedMember());
        // Only the primary stays listed; the diagram shows the pair as one connector.
        ASSERT_EQ(document.relations().count(), 1);
        EXPECT_EQ(document.relations().at(1), primary);
        EXPECT_TRUE(document.isModified());
        diagram.rebuild();
        EXPECT_NE(diagram.decorationOfObject(primary), nullptr);
        EXPECT_EQ(diagram.decorationOfObject(secondary), nullptr);
    }
}

TEST_F(JoinRelationsTest, AJoinedPairIsStoredAsOneRecord)
{
    Relation* r1 = relate(order, customer, "*");
    Relation* r2 = relate(customer, order, "*");
    r2->setName("placed by");
    ASSERT_TRUE(join(r1, r2));
    TestFolder folder;
    Relation read;
    bool loaded = false;
    // Saves r1 alone, the primary of the pair, and the reader has to make both ends from that
    // record. The result goes out through loaded, because the reading step is a callback.
    roundTrip(folder.file("relation"), [&](FileStream& out) { saveRelation(*r1, out); },
              [&](FileStream& in) { loaded = loadRelation(read, in, document, 6); });
    ASSERT_TRUE(loaded);
    Relation* back = read.oppositeRelation();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->firstClass(), customer);
    EXPECT_EQ(back->linkedMember(), r2->linkedMember());
    EXPECT_EQ(std::string(back->displayName().chars()), "placed by");
    EXPECT_TRUE(back->optionFlag());
    // Reading took the members over; they go back to the document's pair.
    delete back;
    // Both members must be given back before the test ends, since back is already deleted and read
    // goes with this scope.
    r1->linkedMember()->setRelation(r1);
    r2->linkedMember()->setRelation(r2);
}

}  // namespace
}  // namespace modelyard
