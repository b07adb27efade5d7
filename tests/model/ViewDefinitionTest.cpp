/*
 * Checks views: their defaults, which classes they hold and where those are placed, how their grid
 * snaps points, and how they are written and read. Classes and views point at each other through
 * the shared document, so several tests look at both sides after adding, removing or deleting. The
 * two reading tests pass a writer and a reader to roundTrip; one of them builds a version 47
 * record by hand. The model file version is shared by all tests and has to be put back after each.
 */
#include "model/ModelFileVersion.h"
#include "foundation/BinaryIo.h"
#include "foundation/StringCatalog.h"
#include "model/ModelClass.h"
#include "model/ViewDefinition.h"
#include "support/TestFolder.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

class ViewDefinitionTest : public ::testing::Test {
protected:
    // The view is appended to the document's list, so it can be found by name there; deleting it
    // takes it out again.
    ViewDefinition* makeView(const char* name)
    {
        auto* view = new ViewDefinition(&document);
        view->setName(name);
        document.views().append(view);
        return view;
    }
    // The version test switches this setting to 47. Without the reset, tests that run later in the
    // same process would read and write in that older form.
    void TearDown() override { setModelFileVersion(currentModelFileVersion); }

    RecordingDocument document;
    TestFolder folder;
};

TEST_F(ViewDefinitionTest, ANewViewHasTheNewNameAndAGridOfTen)
{
    ViewDefinition view(&document);
    EXPECT_TRUE(view.nameRef().equals(StringCatalog::text(1132)));
    EXPECT_TRUE(view.grid().isOn());
    EXPECT_EQ(view.grid().size(), Size16(10, 10));
    EXPECT_TRUE(view.acceptsClasses());
}

TEST_F(ViewDefinitionTest, ClassesAreAddedOnceWithOnePlacement)
{
    ViewDefinition* main = makeView("main");
    ViewDefinition* other = makeView("other");
    ModelClass* shape = document.makeClass("Shape");
    main->setAcceptsClasses(false);
    // While the view does not accept classes, a call with false adds nothing. The same call with
    // true adds the class anyway, and repeating it makes no second entry or placement.
    main->addClass(shape, false);
    EXPECT_FALSE(main->containsClass(shape));
    main->addClass(shape, true);
    main->addClass(shape, true);
    other->addClass(shape, false);
    EXPECT_EQ(main->classList().count(), 1);
    // One placement for each view that holds the class: main and other.
    ASSERT_EQ(shape->placements().count(), 2);
    ViewPlacement* placement = shape->placementIn(main);
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(placement->x, 0);
    EXPECT_EQ(placement->y, 0);
    EXPECT_TRUE(document.isModified());

    main->removeClass(shape);
    EXPECT_EQ(shape->placementIn(main), nullptr);
    EXPECT_NE(shape->placementIn(other), nullptr);
    // Main's placement is already gone, so deleting the other view removes the last one and leaves
    // none.
    delete other;
    EXPECT_EQ(shape->placements().count(), 0);
    EXPECT_EQ(document.findViewByName("other"), nullptr);
    delete shape;
    EXPECT_EQ(main->classList().count(), 0);
}

TEST_F(ViewDefinitionTest, SnappingRoundsHalvesAwayFromZero)
{
    // With step 10, 14 goes to 10 and 15 to 20, while -14 goes to -10 and -15 to -20. A step of
    // zero or less on either axis turns snapping off for both: with {0, 10}, y stays 15 instead of
    // becoming 20. Results wrap at 16 bits: 32765 rounds to 32770, which is stored as -32766.
    struct Case {
        bool on;
        Size16 step;
        Point16 point;
        Point16 snapped;
    } cases[] = {
        {true, {10, 10}, {14, 15}, {10, 20}},  {true, {10, 10}, {4, -4}, {0, 0}},
        {true, {10, 10}, {5, -5}, {10, -10}},  {true, {10, 10}, {-15, -14}, {-20, -10}},
        {false, {10, 10}, {14, 15}, {14, 15}}, {true, {0, 10}, {14, 15}, {14, 15}},
        {true, {10, -3}, {14, 15}, {14, 15}},  {true, {7, 3}, {11, 4}, {14, 3}},
        {true, {10, 10}, {32765, -32765}, {32770 - 65536, 32766}},
    };
    for (const Case& c : cases) {
        ViewGrid grid;
        grid.set(c.on, c.step);
        EXPECT_EQ(grid.snapPoint(c.point), c.snapped) << c.point.getX() << "," << c.point.getY();
    }
    ViewGrid grid;
    // Only the first corner snaps, from (14, 15) to (10, 20). The other moves by the same -4 and
    // +5, from (33, 44) to (29, 49), so the size is kept.
    EXPECT_EQ(grid.snapRect(Rect16(14, 15, 33, 44)), Rect16(10, 20, 29, 49));
}

TEST_F(ViewDefinitionTest, AViewRoundTrips)
{
    ModelClass* shape = document.makeClass("Shape");
    ModelClass* point = document.makeClass("Point");
    ViewDefinition* written = makeView("main");
    written->setDescription("the main view");
    written->addClass(shape, false);
    written->addClass(point, false);
    // Off and 4 by 5 both differ from a new view's grid, so defaults left in place by the reader
    // would be noticed.
    written->grid().set(false, Size16(4, 5));
    ViewDefinition read(&document);
    roundTrip(folder.file("view"), [&](FileStream& out) { saveView(*written, out); },
              [&](FileStream& in) { loadView(read, in, document); });
    EXPECT_STREQ(read.nameRef().chars(), "main");
    EXPECT_STREQ(read.description().chars(), "the main view");
    EXPECT_EQ(read.classList().count(), 2);
    EXPECT_FALSE(read.grid().isOn());
    EXPECT_EQ(read.grid().size(), Size16(4, 5));
    EXPECT_EQ(shape->placementIn(&read), nullptr) << "reading makes no placements";
}

TEST_F(ViewDefinitionTest, AnOlderRecordHasNoGridAndUnknownClassesAreSkipped)
{
    ModelClass* shape = document.makeClass("Shape");
    setModelFileVersion(47);
    ViewDefinition read(&document);
    roundTrip(folder.file("view47"),
              [&](FileStream& out) {
                  binWriteString(out, DynString::fromChars("old"));
                  binWriteString(out, DynString());
                  binWriteBool16(out, 1);
                  // The count covers the three names that follow, including the unknown one and
                  // the repeated one. The reader has to consume all three to reach the stamp, yet
                  // keeps a single class.
                  binWriteInt16(out, 3);
                  for (const char* name : {"Shape", "Gone", "Shape"})
                      binWriteString(out, DynString::fromChars(name));
                  read.writeStamp(out);
              },
              [&](FileStream& in) { loadView(read, in, document); });
    ASSERT_EQ(read.classList().count(), 1);
    // Positions in this list count from 1.
    EXPECT_EQ(read.classList().at(1), shape);
    // The record says nothing about a grid, so the values set by the constructor remain.
    EXPECT_TRUE(read.grid().isOn());
    EXPECT_EQ(read.grid().size(), Size16(10, 10));
}

}  // namespace
}  // namespace modelyard
