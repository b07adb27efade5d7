/*
 * Drives the grid dialog with no person at the screen and checks what it leaves in a ViewGrid.
 * runDialog installs a modal runner that carries out a case's steps on the dialog
 * ViewGrid::editDialog brings up, then clicks OK or gives up, and stateOf reads the grid back for
 * comparison. The last test also sends two edited grids through a saved model file into a second
 * document.
 */
#include "dialogs/ViewGridDialog.h"

#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "kit/KitModalRunner.h"
#include "model/ViewDefinition.h"
#include "support/Screenshots.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace modelyard {
namespace {

// As the user typing the number: the field steps away and back, so that its change
// handler runs as it does for typing.
void type(KitNumberField& field, std::int32_t value)
{
    // The branch reads value() back, since the field need not hold the number it was given. At the
    // maximum the order is turned: a step up would have no room there, and the step down after it
    // would leave the field one step short.
    field.setValue(value);
    if (field.value() < field.maximum()) {
        field.spinUp();
        field.spinDown();
    } else {
        field.spinDown();
        field.spinUp();
    }
}

// A plain copy of a grid's values, so that a case can be written as {true, 12, 8}: on, width 12,
// height 8.
struct GridState {
    bool on;
    std::int16_t width;
    std::int16_t height;
};

GridState stateOf(ViewGrid& grid)
{
    return {grid.isOn(), grid.size().getWidth(), grid.size().getHeight()};
}

// Runs the grid dialog on the grid: the user's steps, then OK or Cancel (OK only
// when it is enabled; a disabled OK ends nothing, as the user's click does).
bool runDialog(ViewGrid& grid, const std::function<void(ViewGridDialog&)>& user, bool pressOk,
               bool* okWasEnabled = nullptr, bool* fieldsEnabled = nullptr, const char* screenshot = nullptr)
{
    // The runner stays installed until this function returns, so it covers the editDialog call at
    // the end.
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        auto* dialog = dynamic_cast<ViewGridDialog*>(modal.modalDialog());
        if (!dialog) {
            ADD_FAILURE() << "an unexpected modal run";
            return 0;
        }
        user(*dialog);
        // Both states are read after the user's steps but before the click on OK, while the dialog
        // is still open.
        if (okWasEnabled)
            *okWasEnabled = dialog->okButton1.isEnabled();
        if (fieldsEnabled)
            *fieldsEnabled = dialog->numericField9094.isEnabled() && dialog->numericField9095.isEnabled();
        if (screenshot) {
            EXPECT_TRUE(writeScreenshot(*dialog, screenshot));
        }
        if (!pressOk)
            return 0;
        dialog->okButton1.click();
        // A click on a disabled OK leaves the dialog open, so the run answers 0 just as Cancel
        // does. That is why the "nothing changed" case presses OK and still expects false.
        return dialog->isEnded() ? dialog->endCode() : 0;
    });
    return grid.editDialog(nullptr);
}

TEST(ViewGridDialog, OkWritesWhatTheUserGaveAndCancelNothing)
{
    struct Case {
        const char* name;
        GridState start;
        std::function<void(ViewGridDialog&)> user;
        bool pressOk;
        bool result;
        GridState expected;
        bool okEnabled;
        bool fieldsEnabled;
    } cases[] = {
        {"nothing changed: OK stays disabled", {true, 10, 10}, [](ViewGridDialog&) {}, true, false, {true, 10, 10},
         false, true},
        {"new size", {true, 10, 10},
         [](ViewGridDialog& d) {
             type(d.numericField9094, 25);
             type(d.numericField9095, 15);
         },
         true, true, {true, 25, 15}, true, true},
        {"switched off keeps the size", {true, 12, 8}, [](ViewGridDialog& d) { d.checkBox9093.click(); }, true, true,
         {false, 12, 8}, true, false},
        {"switched on", {false, 12, 8}, [](ViewGridDialog& d) { d.checkBox9093.click(); }, true, true, {true, 12, 8},
         true, true},
        {"a step below 1 is taken as 1", {true, 10, 10},
         [](ViewGridDialog& d) {
             type(d.numericField9094, 0);
             type(d.numericField9095, -5);
         },
         true, true, {true, 1, 1}, true, true},
        {"cancel after edits", {true, 10, 10},
         [](ViewGridDialog& d) {
             // Switching off disables the fields before 40 goes in. OK is enabled by then but not
             // pressed, so the grid must stay on at 10 by 10.
             d.checkBox9093.click();
             type(d.numericField9094, 40);
         },
         false, false, {true, 10, 10}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewGrid grid;
        grid.set(c.start.on, Size16(c.start.width, c.start.height));
        bool okEnabled = false;
        bool fieldsEnabled = false;
        EXPECT_EQ(runDialog(grid, c.user, c.pressOk, &okEnabled, &fieldsEnabled), c.result);
        const GridState after = stateOf(grid);
        EXPECT_EQ(after.on, c.expected.on);
        EXPECT_EQ(after.width, c.expected.width);
        EXPECT_EQ(after.height, c.expected.height);
        EXPECT_EQ(okEnabled, c.okEnabled);
        EXPECT_EQ(fieldsEnabled, c.fieldsEnabled);
    }
}

// A grid step of 0 that a damaged file carried is shown as 1 and written so by OK.
TEST(ViewGridDialog, StepOfZeroFromAFileIsShownAsOne)
{
    ViewGrid grid;
    grid.set(true, Size16(0, 7));
    // The height is typed as the 7 it already has, which runs the change handler without altering
    // it. The true result shows that OK was enabled, and the width goes from 0 to 1 although the
    // user never touched it.
    EXPECT_TRUE(runDialog(grid, [](ViewGridDialog& d) { type(d.numericField9095, 7); }, true));
    EXPECT_EQ(grid.size().getWidth(), 1);
    EXPECT_EQ(grid.size().getHeight(), 7);
}

// Both grids the dialog edits, the document's and a view definition's, are stored in
// the model file.
TEST(ViewGridDialog, EditedGridsAreReadBackFromTheModelFile)
{
    TestFolder folder;
    ProjectDocument document;
    auto* view = new ViewDefinition(&document);
    view->setName("Orders");
    document.views().append(view);
    auto edit = [](ViewGrid& grid, std::int32_t width, std::int32_t height, bool switchOff) {
        return runDialog(
            grid,
            [&](ViewGridDialog& d) {
                // The steps go in before the box is clicked, as a user would have to do it, since
                // switching off disables both fields.
                type(d.numericField9094, width);
                type(d.numericField9095, height);
                if (switchOff)
                    d.checkBox9093.click();
            },
            true, nullptr, nullptr, switchOff ? nullptr : "9096-ViewGridDialog-edited");
    };
    // The four steps all differ and just one grid is off, so a swap of width and height, or of the
    // two grids, would show after reading.
    ASSERT_TRUE(edit(document.grid(), 16, 24, false));
    ASSERT_TRUE(edit(view->grid(), 30, 5, true));

    const std::string path = folder.file("grids.mod");
    ASSERT_TRUE(saveProjectFile(document, nullptr, path.c_str()));
    ProjectDocument copy;
    ASSERT_TRUE(openModelFile(copy, path.c_str(), nullptr));
    GridState whole = stateOf(copy.grid());
    EXPECT_TRUE(whole.on);
    EXPECT_EQ(whole.width, 16);
    EXPECT_EQ(whole.height, 24);
    ViewDefinition* read = copy.findViewByName("Orders");
    ASSERT_NE(read, nullptr);
    GridState ofView = stateOf(read->grid());
    EXPECT_FALSE(ofView.on);
    EXPECT_EQ(ofView.width, 30);
    EXPECT_EQ(ofView.height, 5);
}

}  // namespace
}  // namespace modelyard
