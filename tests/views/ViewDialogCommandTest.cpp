// The diagram windows' commands that open the document's dialogs: class settings
// (749), owner groups (766), the statistics of the view (8962) and of the marked
// classes (8963), and the grid (9097), with their menu states.

#include "EntityViewScene.h"
#include "dialogs/ClassSelectionDialog.h"
#include "dialogs/MemberStatisticsDialog.h"
#include "dialogs/OwnerGroupDialog.h"
#include "dialogs/ViewGridDialog.h"
#include "kit/KitMenu.h"
#include "kit/KitModalRunner.h"
#include "support/Screenshots.h"
#include "ui/TableControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

constexpr std::uint16_t left = MouseInput::leftButton;
// The row of the class count in the statistics table, and its all column.
constexpr ItemListControl::Index classesRow = 6;
constexpr std::uint16_t allColumn = 3;

// The runner notes each dialog as a line in ran, with one detail that shows what it was opened
// for, and then closes it. The tests compare these lines to see which dialog a command ran, or
// that it ran none.
class ViewDialogCommandTest : public ::testing::Test {
protected:
    ViewDialogCommandTest()
        : runner_([this](KitModal& modal) -> std::uint16_t {
              KitDialog* dialog = modal.modalDialog();
              if (auto* classes = dynamic_cast<ClassSelectionDialog*>(dialog)) {
                  ran.push_back("classes " + std::to_string(classes->multiListBox603.entryCount()));
                  classes->okButton1.click();
                  return classes->endCode();
              }
              if (auto* owners = dynamic_cast<OwnerGroupDialog*>(dialog)) {
                  // Whether this button is enabled shows if the dialog knows of marked classes.
                  ran.push_back(std::string("owners, marks ") + (owners->pushButton475.isEnabled() ? "on" : "off"));
                  owners->okButton1.click();
                  return owners->endCode();
              }
              if (auto* statistics = dynamic_cast<MemberStatisticsDialog*>(dialog)) {
                  // The count is read from the table as shown, so it tells which classes the
                  // statistics were made over.
                  ran.push_back(std::string("statistics of ") +
                                statistics->table().cellText(classesRow, allColumn).chars() + " classes");
                  return 0;
              }
              if (auto* grid = dynamic_cast<ViewGridDialog*>(dialog)) {
                  ran.push_back("grid");
                  grid->numericField9094.setValue(23);
                  // One step up from 23 gives the 24 that the grid test expects.
                  grid->numericField9094.spinUp();  // as typing 24
                  // Returning 0 with the field already changed stands for Cancel: the number typed
                  // must not reach the grid.
                  if (!gridOk)
                      return 0;
                  grid->okButton1.click();
                  return grid->endCode();
              }
              ADD_FAILURE() << "an unexpected modal run";
              return 0;
          })
    {
        alpha = addPlacedClass(*scene.document, "Alpha", 40, 40);
        beta = addPlacedClass(*scene.document, "Beta", 300, 40);
        // Gamma stays out of the definition, so counts differ by what is shown: three classes in
        // the document, two in "Orders".
        gamma = addPlacedClass(*scene.document, "Gamma", 40, 300);
        definition = new ViewDefinition(scene.document.get());
        definition->setName("Orders");
        scene.document->views().append(definition);
        for (ModelClass* modelClass : {alpha, beta}) {
            // The class is added first, because its placement in the definition is dereferenced
            // right after. Copying the position keeps each box where it stands without a
            // definition.
            definition->addClass(modelClass, true);
            modelClass->placementIn(definition)->x = modelClass->placementIn(nullptr)->x;
            modelClass->placementIn(definition)->y = modelClass->placementIn(nullptr)->y;
        }
        scene.open();
    }
    EntityDiagramView& view() { return *scene.view; }
    void show(bool withDefinition, bool marked)
    {
        view().showViewDefinition(withDefinition ? definition : nullptr);
        scene.paint();
        // Marks would otherwise last from one case to the next, as the tests go through all their
        // cases with the same view.
        view().diagram().unmarkAll();
        if (marked) {
            scene.press(left, 0, scene.centre(alpha));
            scene.release(left, 0, scene.centre(alpha));
        }
    }

    EntityViewScene scene;
    ModelClass* alpha;
    ModelClass* beta;
    ModelClass* gamma;
    ViewDefinition* definition;
    std::vector<std::string> ran;
    bool gridOk = true;

private:
    // Last member, so it goes before the list and the flag that its callback uses.
    KitScopedModalRunner runner_;
};

TEST_F(ViewDialogCommandTest, MenuStatesOfTheDialogCommands)
{
    KitPopupMenu menu{ResId(9198)};
    // Makes sure the menu has each item, so that a disabled state below cannot come from an item
    // that is not there.
    for (std::uint16_t id : {749, 766, 8962, 8963, 9097})
        ASSERT_TRUE(menu.holdsItem(id)) << id;
    struct Case {
        bool withDefinition;
        bool marked;
        // Only two entries vary: 8962 follows the shown definition and 8963 the marks, each
        // regardless of the other.
        std::vector<bool> enabled;  // 749, 766, 8962, 8963, 9097
    } cases[] = {
        {false, false, {true, true, false, false, true}},
        {true, false, {true, true, true, false, true}},
        {false, true, {true, true, false, true, true}},
        {true, true, {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.withDefinition << c.marked);
        show(c.withDefinition, c.marked);
        view().updateMenus(menu);
        std::vector<bool> enabled;
        for (std::uint16_t id : {749, 766, 8962, 8963, 9097})
            enabled.push_back(menu.isItemEnabled(id));
        EXPECT_EQ(enabled, c.enabled);
    }
}

TEST_F(ViewDialogCommandTest, EachCommandRunsItsDialogWhereItsConditionHolds)
{
    struct Case {
        std::uint16_t command;
        bool withDefinition;
        bool marked;
        // An empty list means that no dialog may run. 8962 without a definition is such a case
        // even with a class marked, and 8963 with a definition but no mark is the other.
        std::vector<std::string> ran;
    } cases[] = {
        {749, false, false, {"classes 3"}},
        {766, false, false, {"owners, marks off"}},
        {766, true, true, {"owners, marks on"}},
        {8962, false, true, {}},
        {8962, true, false, {"statistics of 2 classes"}},
        {8963, true, false, {}},
        {8963, false, true, {"statistics of 1 classes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << ' ' << c.withDefinition << c.marked);
        show(c.withDefinition, c.marked);
        // Each case is judged by its own dialogs only.
        ran.clear();
        // The command counts as handled even where its condition fails and nothing opens.
        EXPECT_TRUE(view().onCommand(c.command));
        EXPECT_EQ(ran, c.ran);
    }
}

// The grid of the shown definition, else the document's: OK changes it and marks the
// document modified, Cancel changes nothing.
TEST_F(ViewDialogCommandTest, GridCommandEditsTheGridTheViewSnapsTo)
{
    struct Case {
        bool withDefinition;
        bool ok;
        std::int16_t documentWidth;
        std::int16_t definitionWidth;
        // The cases build on each other, as the grids are not reset. Both cancelled ones come
        // first and find the width of 10 unchanged; the third changes the definition alone, to 24;
        // the fourth changes the document's, with the definition still at 24 from before.
        bool modified;
    } cases[] = {
        {false, false, 10, 10, false},
        {true, false, 10, 10, false},
        {true, true, 10, 24, true},
        {false, true, 24, 24, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.withDefinition << c.ok);
        show(c.withDefinition, false);
        // Cleared for each case, since the flag set by one OK would hide whether the next one sets
        // it.
        scene.document->setModified(false);
        gridOk = c.ok;
        ran.clear();
        EXPECT_TRUE(view().onCommand(9097));
        EXPECT_EQ(ran, std::vector<std::string>{"grid"});
        EXPECT_EQ(scene.document->grid().size().getWidth(), c.documentWidth);
        EXPECT_EQ(definition->grid().size().getWidth(), c.definitionWidth);
        EXPECT_EQ(scene.document->isModified(), c.modified);
    }
    // Both grids stand at 24 after the last case, and both have to survive the reload. The
    // definition is looked up by name, because the pointer kept by the fixture is the one from the
    // document before.
    ProjectDocument& copy = scene.reloaded();
    EXPECT_EQ(copy.grid().size().getWidth(), 24);
    EXPECT_EQ(copy.findViewByName("Orders")->grid().size().getWidth(), 24);
}

}  // namespace
}  // namespace modelyard
