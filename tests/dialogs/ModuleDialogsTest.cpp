// The module dialog's unit operations (new, delete, move, take, sort, the grid's
// context menu, drag and drop, the computed path and guard, the file kind) with its
// two sub-dialogs, and the module list window of a document (command 767).

#include "ModuleDialogScene.h"
#include "commands/DocumentCommands.h"
#include "dialogs/CodeItemModulesDialog.h"
#include "dialogs/DataTypeEditor.h"
#include "dialogs/MemberEditorWindow.h"
#include "dialogs/ModuleListWindow.h"
#include "dialogs/ModulePropertiesDialog.h"
#include "dialogs/ModuleSelectionDialog.h"
#include "dialogs/ModuleUnitDialogs.h"
#include "dialogs/ModuleUnitTransferDialogs.h"
#include "dialogs/TypedefDialogs.h"
#include "foundation/StringCatalog.h"
#include "foundation/TransferFormat.h"
#include "kit/KitDrag.h"
#include "kit/KitMenu.h"
#include "model/ClassCodeItem.h"
#include "model/DataTypeItem.h"
#include "model/TypedefItem.h"
#include "support/GridDrags.h"
#include "support/RecordingLog.h"
#include "support/Screenshots.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>

namespace modelyard {
namespace {

using Labels = std::vector<std::string>;

// The null argument means the dialog opens without an owner window. The reference is taken from
// the module, so it stays good only as long as the module keeps that dialog; a test that closes
// and settles it must call this again to get the next one.
ModulePropertiesDialog& propertiesOf(SourceModule& module)
{
    module.openProperties(nullptr);
    return *module.propertiesDialog();
}

// Reads the rows from the control and not from the module, so comparing the result with
// ModuleDialogScene::labels shows whether grid and model agree in content and order.
Labels gridRows(ModulePropertiesDialog& dialog)
{
    Labels rows;
    for (ItemListControl::Index row = 0; row < dialog.editableList524.rowCount(); ++row)
        rows.emplace_back(dialog.editableList524.textAt(row).chars());
    return rows;
}

// The rows given replace the earlier selection: the delete test selects 0 and 1, then 0, 4 and 5,
// and row 1 survives the deletion.
void selectRows(ModulePropertiesDialog& dialog, std::initializer_list<ItemListControl::Index> rows)
{
    chooseRows(dialog.editableList524, rows);
}

// Answers the modal runs of a test: message boxes with the scripted buttons (Yes when
// none is left), the module sub-dialogs and the selection dialog with their steps, a
// drag with its drop; anything else fails the test.
class User {
public:
    // Installs one handler for the modal runs started while this object lives. It tries the drag
    // first, then a message box, then the three dialogs; a dialog whose step was not set falls
    // through to the failure at the end.
    User()
        : runner_([this](KitModal& modal) -> std::uint16_t {
              if (modal.modalKind() == KitModalKind::drag) {
                  // A drag with no scripted drop is reported as a failure but still ends with a
                  // result, so the test goes on instead of hanging in the drag.
                  if (!drop) {
                      ADD_FAILURE() << "an unexpected drag";
                      return KitDrag::none;
                  }
                  return drop(static_cast<KitDrag&>(modal));
              }
              KitDialog* dialog = modal.modalDialog();
              if (auto* box = dynamic_cast<MessageBox*>(dialog)) {
                  // The box is recorded before it is answered, so boxes holds them in the order
                  // shown, and its size tells how often the user was asked or told something.
                  boxes.push_back({box->textControl().text().chars(), box->helpId()});
                  // Answers are used up from the front, one for each box. With answers = {no} the
                  // first box gets No, and the boxes after it get Yes.
                  MessageBoxButton button = answers.empty() ? MessageBoxButton::yes : answers.front();
                  if (!answers.empty())
                      answers.pop_front();
                  // A notice may have no button of the scripted kind, for example no Yes; it is
                  // then closed with OK. The scripted answer is used up all the same, so a script
                  // has to count notices too.
                  if (!box->button(button))
                      button = MessageBoxButton::ok;
                  box->button(button)->click();
                  return box->endCode();
              }
              // The step acts on the open dialog and returns its end code. Without a step the cast
              // alone is not enough, and the run ends as unexpected.
              if (auto* transfer = dynamic_cast<UnitTransferDialog*>(dialog); transfer && take)
                  return take(*transfer);
              if (auto* move = dynamic_cast<UnitMoveDialog*>(dialog); move && moveTo)
                  return moveTo(*move);
              if (auto* selection = dynamic_cast<ModuleSelectionDialog*>(dialog); selection && choose)
                  return choose(*selection);
              // Returns 0 without pressing a button, so an operation the test did not expect is
              // not confirmed by accident.
              ADD_FAILURE() << "an unexpected modal run";
              return 0;
          })
    {
    }

    struct Box {
        std::string text;
        std::int32_t helpId;
    };
    // Tests identify a box by its help id where they can, and compare the text where two wordings
    // share one id, as with deleting one or several modules.
    std::vector<Box> boxes;
    std::deque<MessageBoxButton> answers;
    // These steps usually capture locals of the test by reference, so those locals must still
    // exist whenever a click or drag can start a modal run. A step stays in force for later runs
    // until it is replaced.
    std::function<std::uint16_t(KitDrag&)> drop;
    std::function<std::uint16_t(UnitTransferDialog&)> take;
    std::function<std::uint16_t(UnitMoveDialog&)> moveTo;
    std::function<std::uint16_t(ModuleSelectionDialog&)> choose;

private:
    // Declared last on purpose: it is built after the members its handler reads and destroyed
    // before them, so no modal run can reach a script that is not there.
    KitScopedModalRunner runner_;
};

// Starts the drag at the given row; what travels is decided by the selection, so tests select rows
// first. The User's drop step must be set before, since the drag runs and ends inside this call.
void dragFrom(ModulePropertiesDialog& dialog, ItemListControl::Index row)
{
    dragRow(dialog.editableList524, row);
}

// Drops on a row of the target's grid, or below its last row (-1); the drag's result.
std::function<std::uint16_t(KitDrag&)> dropOnRow(ModulePropertiesDialog& target, int row, std::int32_t action,
                                                 std::vector<std::uint16_t>& results)
{
    // The target dialog and the results vector are captured by reference and must outlive the
    // drag; the row and the action are copied, so one returned function can serve several drags.
    return [&target, row, action, &results](KitDrag& drag) -> std::uint16_t {
        EditableItemList& list = target.editableList524;
        // The point is worked out at the time of the drop, not when the function is made, so it
        // fits the rows the grid has then. A negative row becomes npos, which stands for the space
        // below the last row.
        const Point16 point =
            rowPoint(list, row < 0 ? ItemListControl::npos : static_cast<ItemListControl::Index>(row));
        const std::uint16_t result = drag.dropOn(list, point, action);
        // Recorded as well as returned, so a test can check the results of several drags in order
        // at its end.
        results.push_back(result);
        return result;
    };
}

// A unit that cannot be copied, though it is no model item's.
class UncopyableUnit final : public ValueUnit {
public:
    // Passing the module to the base is what puts the unit in the module's list; the drag to
    // another document relies on it staying there while the unit selected with it moves.
    explicit UncopyableUnit(SourceModule* module) : ValueUnit(module) {}
    DynString label() const override { return DynString::fromChars("uncopyable"); }
    ModuleUnitKind kind() const override { return ModuleUnitKind::statement; }
    bool findReplace(FindDialog&) override { return true; }
};

// Each test gets a fresh scene in which orders holds four statements at rows 0 to 3 and lines is
// empty. The row numbers and label lists in the tests count from that state.
class ModuleDialogsTest : public ::testing::Test {
protected:
    ModuleDialogsTest()
    {
        for (const char* text : {"a();", "b();", "c();", "d();"})
            scene.add<StatementUnit>(scene.orders, text);
    }
    // The body of the destructor runs before the scene member is destroyed, so closed windows are
    // settled while the document and its modules still exist.
    ~ModuleDialogsTest() override { MemberDialogScene::settle(); }

    ModuleDialogScene scene;
};

// Runs each kind twice, first with nothing selected and then with row 0 selected. Without a
// selection the unit is appended, otherwise it takes row 0 and pushes the others down.
TEST_F(ModuleDialogsTest, ANewUnitStandsAtTheSelectedRow)
{
    struct Case {
        std::uint16_t menuId;
        ModuleUnitKind kind;
    } cases[] = {{ModulePropertiesDialog::newCommentText, ModuleUnitKind::commentText},
                 {ModulePropertiesDialog::newInclude, ModuleUnitKind::include},
                 {ModulePropertiesDialog::newText, ModuleUnitKind::text},
                 {ModulePropertiesDialog::newStatement, ModuleUnitKind::statement},
                 {ModulePropertiesDialog::newNumber, ModuleUnitKind::number}};
    ModulePropertiesDialog& dialog = propertiesOf(*scene.lines);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuId);
        for (bool rowSelected : {false, true}) {
            const ItemListControl::Index count = dialog.editableList524.rowCount();
            if (rowSelected && count != 0)
                selectRows(dialog, {0});
            else
                dialog.editableList524.deselectAll();
            // Choosing the entry runs the whole operation at once: the unit is made, put in module
            // and grid, and its own dialog is opened.
            dialog.menuButton604.selectItem(c.menuId);
            // For the first kind the grid is empty, so the new unit is expected at 0. With one row
            // there and row 0 selected it is 0 again; for the next kind, with two rows and none
            // selected, it is 2.
            const ItemListControl::Index expected = rowSelected && count != 0 ? 0 : count;
            auto* unit = static_cast<ModuleUnit*>(dialog.editableList524.dataAt(expected));
            ASSERT_NE(unit, nullptr);
            EXPECT_EQ(unit->kind(), c.kind);
            EXPECT_EQ(dialog.editableList524.rowCount(), count + 1);
            // The module's own list is walked as well, because a grid that shows the right order
            // says nothing about the order stored in the module.
            std::vector<ModuleUnit*> units;
            for (ItemListIter it(scene.lines->units()); it.valid();)
                units.push_back(static_cast<ModuleUnit*>(it.advance()));
            ASSERT_EQ(units.size(), static_cast<std::size_t>(count + 1));
            EXPECT_EQ(units[expected], unit) << "the module's order is the grid's";
            // The cast is unchecked, so a kind added to the table must also derive from ValueUnit;
            // otherwise this step needs a case of its own.
            auto* valueUnit = static_cast<ValueUnit*>(unit);
            ASSERT_NE(valueUnit->dialog(), nullptr) << "its dialog opens";
            valueUnit->dialog()->close();
        }
    }
    // An id of no unit kind makes nothing.
    const ItemListControl::Index count = dialog.editableList524.rowCount();
    dialog.newUnit(ModulePropertiesDialog::menuOrder);
    EXPECT_EQ(dialog.editableList524.rowCount(), count);
    dialog.cancelButton2.click();
}

// Units that belong to a code item are tied to its declaring or defining module, so deleting rows
// must leave them and the item's two module links alone.
TEST_F(ModuleDialogsTest, DeleteAsksAndKeepsTheUnitsOfCodeItems)
{
    auto* helper = new ClassCodeItem("helper");
    scene.shape->addCodeItem(helper);
    helper->setDeclaringModule(scene.orders);
    ModulePropertiesDialog& dialog = propertiesOf(*scene.orders);
    // Four statements and the unit that setDeclaringModule added for the helper.
    ASSERT_EQ(dialog.editableList524.rowCount(), 5u);
    User user;

    selectRows(dialog, {0, 1});
    // A single No for the first question; the second deletion finds the script empty and is
    // confirmed with Yes.
    user.answers = {MessageBoxButton::no};
    dialog.pushButton514.click();
    EXPECT_EQ(ModuleDialogScene::labels(*scene.orders).size(), 5u);

    // The code item's unit stays, with one notice however many there are.
    helper->setDefiningModule(scene.orders);
    selectRows(dialog, {0, 4, 5});
    dialog.pushButton514.click();
    EXPECT_EQ(ModuleDialogScene::labels(*scene.orders).size(), 5u);
    // The refused question, the confirmed question and one notice for both kept units, which is
    // why the notice is at index 2.
    ASSERT_EQ(user.boxes.size(), 3u);
    EXPECT_EQ(user.boxes[0].helpId, ModulePropertiesDialog::deleteUnitsHelp);
    EXPECT_EQ(user.boxes[2].helpId, ModulePropertiesDialog::codeItemUnitKeptHelp);
    // The count is 5 both after the refusal and now, when one of six units went. The first row
    // tells the cases apart: it is b only if a was really deleted.
    EXPECT_EQ(gridRows(dialog)[0], "b();");
    EXPECT_EQ(helper->declaringModule(), scene.orders);
    EXPECT_EQ(helper->definingModule(), scene.orders);
    dialog.cancelButton2.click();
}

// Moving pushes selected units out to another module, taking pulls units in from one. Both dialogs
// leave out the module they were opened from, and moving also leaves out modules the user has no
// right to change.
TEST_F(ModuleDialogsTest, MoveAndTakeUnitsBetweenModules)
{
    auto* locked = new SourceModule(*scene.document, "locked");
    GroupRights::own(*locked, "high");
    ModulePropertiesDialog& dialog = propertiesOf(*scene.orders);
    User user;
    // Checks the state in which the dialog opens before choosing anything: the source's name is
    // shown, and OK stays disabled until a target is chosen.
    user.moveTo = [&](UnitMoveDialog& move) -> std::uint16_t {
        EXPECT_EQ(move.editField508.text(), KitString("orders"));
        EXPECT_EQ(move.listBox7901.indexOfData(scene.orders), ItemDataList::npos) << "not the source";
        EXPECT_EQ(move.listBox7901.indexOfData(locked), ItemDataList::npos) << "not one the user may not change";
        EXPECT_FALSE(move.okButton1.isEnabled());
        move.listBox7901.control().chooseEntry(move.listBox7901.indexOfData(scene.lines));
        move.okButton1.click();
        return move.endCode();
    };
    // Rows 1 and 2 of a, b, c, d are b and c. They arrive in lines in that same order, and a and d
    // remain.
    selectRows(dialog, {1, 2});
    dialog.pushButton7916.click();
    EXPECT_EQ(gridRows(dialog), (Labels{"a();", "d();"}));
    EXPECT_EQ(ModuleDialogScene::labels(*scene.lines), (Labels{"b();", "c();"}));

    // Taken at a position, each unit stands at that same index.
    bool copy = true;
    // Captures copy by reference, so the same step first copies and, after the flag is cleared,
    // moves. Moving is the preset choice, as the first check shows.
    user.take = [&](UnitTransferDialog& take) -> std::uint16_t {
        EXPECT_TRUE(take.radioButton8031.isChecked());
        EXPECT_EQ(take.listBox7901.indexOfData(scene.orders), ItemDataList::npos);
        // The default module is listed last, behind the modules that were added by name.
        EXPECT_EQ(take.listBox7901.dataAt(take.listBox7901.entryCount() - 1), scene.document->defaultModule());
        take.listBox7901.control().chooseEntry(take.listBox7901.indexOfData(scene.lines));
        // The unit list is filled from the chosen module, here b and c, so the module must be
        // chosen before any unit.
        EXPECT_EQ(take.multiListBox524.entryCount(), 2u);
        take.multiListBox524.control().chooseEntry(0);
        take.multiListBox524.control().chooseEntry(1);
        if (copy)
            take.radioButton8032.click();
        take.okButton1.click();
        return take.endCode();
    };
    // The default module has to exist before the dialog opens, or the check of the last entry in
    // the step above would find another module there.
    scene.document->ensureDefaultModule();
    // Row 1 of a, d is d. First b goes to index 1, giving a, b, d; then c goes to index 1 too,
    // giving a, c, b, d, so the taken units end up in reverse order.
    selectRows(dialog, {1});
    dialog.pushButton7917.click();
    EXPECT_EQ(gridRows(dialog), (Labels{"a();", "c();", "b();", "d();"}));
    EXPECT_EQ(ModuleDialogScene::labels(*scene.orders), (Labels{"a();", "c();", "b();", "d();"}));
    EXPECT_EQ(ModuleDialogScene::labels(*scene.lines), (Labels{"b();", "c();"})) << "copied";
    copy = false;
    // With nothing selected there is no fixed index: the units are appended one after the other,
    // and b, c keep their order.
    dialog.editableList524.deselectAll();
    dialog.pushButton7917.click();
    EXPECT_EQ(ModuleDialogScene::labels(*scene.orders), (Labels{"a();", "c();", "b();", "d();", "b();", "c();"}));
    EXPECT_TRUE(ModuleDialogScene::labels(*scene.lines).empty()) << "moved";
    dialog.cancelButton2.click();
}

// The check box shows and sets the module's own file kind; the computed path and
// guard come from the fields, and the module keeps its own values.
TEST_F(ModuleDialogsTest, TheFileKindAndTheComputedPathAndGuard)
{
    SourceModule& orders = *scene.orders;
    // Sets a known start, so each later click on the check box has a known meaning: off, on, off
    // again.
    orders.setHeader(1);
    ModulePropertiesDialog& first = propertiesOf(orders);
    EXPECT_TRUE(first.checkBox452.isChecked());
    first.okButton1.click();
    EXPECT_TRUE(orders.isHeader()) << "OK keeps it";
    // The first dialog is settled before the next one opens; the reference to it is not used after
    // this point.
    MemberDialogScene::settle();

    ModulePropertiesDialog& dialog = propertiesOf(orders);
    // The button computes from the name typed here and the state of the check box, not from the
    // module, which is still called orders.
    dialog.editField508.enterText(KitString("sales"));
    dialog.checkBox452.click();
    dialog.pushButton507.click();
    // Kept for two later checks: the path must change with the other file kind, and OK must store
    // exactly these values.
    const std::string sourcePath = dialog.editField502.text().chars();
    const std::string sourceGuard = dialog.editField7915.text().chars();
    EXPECT_NE(sourcePath.find("sales"), std::string::npos) << sourcePath;
    EXPECT_NE(sourceGuard.find("SALES"), std::string::npos) << sourceGuard;
    dialog.checkBox452.click();
    dialog.pushButton507.click();
    EXPECT_NE(std::string(dialog.editField502.text().chars()), sourcePath) << "the other kind's extension";
    // Three clicks and two computations later the module is still unchanged, because the fields
    // are written back only by OK.
    EXPECT_STREQ(orders.name().chars(), "orders");
    EXPECT_STREQ(orders.filePath().chars(), "orders.h");
    EXPECT_TRUE(orders.isHeader());
    // Back to the source kind and computed once more, so that the fields hold sourcePath and
    // sourceGuard again when OK stores them.
    dialog.checkBox452.click();
    dialog.pushButton507.click();
    dialog.okButton1.click();
    EXPECT_FALSE(orders.isHeader());
    EXPECT_STREQ(orders.name().chars(), "sales");
    EXPECT_EQ(std::string(orders.filePath().chars()), sourcePath);
    EXPECT_EQ(std::string(orders.guardSymbolText().chars()), sourceGuard);
}

// The menu is built anew for each request from the number of selected rows: none, one or several.
TEST_F(ModuleDialogsTest, TheContextMenuFollowsTheSelection)
{
    ModulePropertiesDialog& dialog = propertiesOf(*scene.orders);
    // Reads the ids in order, with a separator appearing as 0, so the lists below also fix where
    // the separators stand.
    auto items = [&] {
        std::unique_ptr<KitPopupMenu> menu = dialog.buildContextMenu();
        std::vector<std::uint16_t> ids;
        for (std::uint16_t n = 0; n < menu->itemCount(); ++n)
            ids.push_back(menu->itemId(n));
        // The New submenu is taken off before the menu goes out of scope. Each place here that
        // builds a menu with this entry does the same, and a new one should too.
        menu->setPopupMenu(ModulePropertiesDialog::menuNew, nullptr);
        return ids;
    };
    using Ids = std::vector<std::uint16_t>;
    // Across the three lists, 8925 needs exactly one selected row, 8926 and 8928 need at least
    // one, and 8930, 8927 and 8929 are there in any case.
    EXPECT_EQ(items(), (Ids{8930, 0, 8927, 0, 8929}));
    selectRows(dialog, {0});
    EXPECT_EQ(items(), (Ids{8930, 8925, 8926, 0, 8927, 8928, 0, 8929}));
    selectRows(dialog, {0, 1});
    EXPECT_EQ(items(), (Ids{8930, 8926, 0, 8927, 8928, 0, 8929}));
    std::unique_ptr<KitPopupMenu> menu = dialog.buildContextMenu();
    // Five entries, as many as the kinds that the test of new units goes through.
    EXPECT_EQ(menu->popupMenu(8930)->itemCount(), 5u);
    menu->highlightItem(8926);
    menu->setPopupMenu(ModulePropertiesDialog::menuNew, nullptr);

    // A chosen item runs its operation.
    User user;
    // Rows 0 and 1 are still selected from above, and with an empty script the question is
    // answered Yes, so a and b go.
    dialog.onMenuCommand(ModulePropertiesDialog::menuDelete);
    EXPECT_EQ(gridRows(dialog), (Labels{"c();", "d();"}));
    dialog.cancelButton2.click();
}

// Two dialogs stay open together, and each step starts from the order the one before left, so the
// steps cannot be rearranged without new expectations.
TEST_F(ModuleDialogsTest, DragsReorderCopyAndMoveUnits)
{
    ModulePropertiesDialog& orders = propertiesOf(*scene.orders);
    ModulePropertiesDialog& lines = propertiesOf(*scene.lines);
    std::vector<std::uint16_t> results;
    User user;

    // Downwards within the grid: at the target row's index counted before the move.
    selectRows(orders, {0});
    user.drop = dropOnRow(orders, 2, KitDropAction::move, results);
    dragFrom(orders, 0);
    EXPECT_EQ(gridRows(orders), (Labels{"b();", "c();", "a();", "d();"}));
    EXPECT_EQ(ModuleDialogScene::labels(*scene.orders), gridRows(orders));

    // Several below the last row of another module's grid: appended in their order.
    selectRows(orders, {0, 2});
    user.drop = dropOnRow(lines, -1, KitDropAction::move, results);
    dragFrom(orders, 0);
    EXPECT_EQ(ModuleDialogScene::labels(*scene.lines), (Labels{"b();", "a();"}));
    EXPECT_EQ(gridRows(orders), (Labels{"c();", "d();"}));

    // Copies of free units; none of a class's unit.
    selectRows(lines, {0});
    user.drop = dropOnRow(orders, 0, KitDropAction::copy, results);
    // The copy is placed at the target row itself, before c, and lines keeps its own b.
    dragFrom(lines, 0);
    EXPECT_EQ(gridRows(orders), (Labels{"b();", "c();", "d();"}));
    EXPECT_EQ(ModuleDialogScene::labels(*scene.lines), (Labels{"b();", "a();"}));
    scene.shape->setModule(scene.lines);
    // The class's unit was added to the module from outside the dialog; the grid is filled again
    // so that row 2 can be selected.
    lines.fill();
    selectRows(lines, {2});
    // The copying drop from the step before is still set, so the refusal comes from the kind of
    // unit and not from a different target or action.
    dragFrom(lines, 2);
    EXPECT_EQ(results.back(), KitDrag::none);
    EXPECT_EQ(gridRows(orders).size(), 3u);
    EXPECT_EQ(results, (std::vector<std::uint16_t>{KitDrag::moved, KitDrag::moved, KitDrag::copied, KitDrag::none}));
    orders.cancelButton2.click();
    lines.cancelButton2.click();
}

// Into another document only free units go: a copy arrives and the unit there goes,
// unless it could not be copied.
TEST_F(ModuleDialogsTest, DragsToAnotherDocument)
{
    // Declared before the User and the drags, since the target module and its dialog depend on
    // this document through the whole test.
    ProjectDocument other;
    auto* target = new SourceModule(other, "target");
    new UncopyableUnit(scene.orders);
    scene.shape->setModule(scene.orders);
    ModulePropertiesDialog& orders = propertiesOf(*scene.orders);
    ModulePropertiesDialog& into = propertiesOf(*target);
    std::vector<std::uint16_t> results;
    User user;
    user.drop = dropOnRow(into, -1, KitDropAction::move, results);
    // Row 5 is the class's unit. One such unit refuses the whole drag: a, selected with it, stays
    // as well, and the next drag can still take it.
    selectRows(orders, {0, 5});
    dragFrom(orders, 0);
    EXPECT_EQ(results.back(), KitDrag::none) << "a class's unit does not leave its document";
    // Row 4 is the unit that cannot be copied. The drag still counts as moved because a went
    // across, while the other unit stays in orders.
    selectRows(orders, {0, 4});
    dragFrom(orders, 0);
    EXPECT_EQ(results.back(), KitDrag::moved);
    EXPECT_EQ(ModuleDialogScene::labels(*target), (Labels{"a();"}));
    EXPECT_EQ(ModuleDialogScene::labels(*scene.orders), (Labels{"b();", "c();", "d();", "uncopyable", "Shape (class)"}));
    orders.cancelButton2.click();
    into.cancelButton2.click();
    // Needed here and not just in the fixture: the other document is a local and is gone before
    // the fixture's destructor settles anything.
    MemberDialogScene::settle();
}

// The drag carries pointers: a drop takes only what the drag that runs recorded.
TEST_F(ModuleDialogsTest, ADropTakesOnlyTheUnitsOfTheRunningDrag)
{
    ModulePropertiesDialog& orders = propertiesOf(*scene.orders);
    ModulePropertiesDialog& lines = propertiesOf(*scene.lines);
    std::vector<std::uint16_t> results;
    User user;
    // The ordinary drop is kept aside and called at the end of the step below, so the target
    // handles the altered data on its usual path.
    auto drop = dropOnRow(lines, -1, KitDropAction::move, results);
    user.drop = [&](KitDrag& drag) -> std::uint16_t {
        // The same count and units, but another source module.
        MemoryArchive forged;
        forged.beginWrite();
        // The data is laid out as the number of units, the pointer to the source module and then
        // the unit pointers. Here one unit of orders is paired with lines as its source.
        forged.writeInt(1);
        SourceModule* source = scene.lines;
        // Writes the value of the pointer, not the module, so what arrives can be compared with
        // the addresses the running drag recorded.
        forged.writeBytes(&source, sizeof source);
        void* unit = orders.editableList524.dataAt(0);
        forged.writeBytes(&unit, sizeof unit);
        // The formats are registered before TransferFormat::id is asked for one, and the drag's
        // own data is cleared so that only the altered data can be found.
        registerTransferFormats();
        KitDrag::clearData();
        std::unique_ptr<char[]> bytes = forged.transferBytes();
        KitDrag::putData(TransferFormat::id(4), bytes.get(), forged.usedSize());
        return drop(drag);
    };
    selectRows(orders, {0});
    dragFrom(orders, 0);
    // Refused as a whole: nothing arrives in lines and all four units remain in orders.
    EXPECT_EQ(results, std::vector<std::uint16_t>{KitDrag::none});
    EXPECT_TRUE(ModuleDialogScene::labels(*scene.lines).empty());
    EXPECT_EQ(ModuleDialogScene::labels(*scene.orders).size(), 4u);
    orders.cancelButton2.click();
    lines.cancelButton2.click();
}

// A module the user may not change: its fields and unit operations are locked, nothing
// is dropped on it, the list window does not delete it, and classes he may not change
// keep their flags when a module's exclusion changes. The model file stays as it was.
TEST_F(ModuleDialogsTest, ALockedModuleChangesNothing)
{
    SourceModule& orders = *scene.orders;
    // Giving the module to the group high takes away the user's right to change it, and the old
    // stamp makes any later write to it visible.
    backdate(orders, "high");
    scene.shape->setModule(scene.lines);
    // Comes after setModule, so that the stamp of 1000 is the last one the class has before the
    // dialog gets to work on it.
    backdate(*scene.shape, "high");
    User user;

    // The class of the unit of a module the user may change keeps its flag and stamp.
    ModulePropertiesDialog& lines = propertiesOf(*scene.lines);
    // Changes the exclusion of lines, which the user may do. The class whose unit stands there
    // belongs to high, so it is passed over without a question.
    lines.checkBox410.click();
    lines.okButton1.click();
    EXPECT_TRUE(user.boxes.empty()) << "no class may follow";
    EXPECT_FALSE(scene.shape->isNotGenerated());
    EXPECT_EQ(scene.shape->modified(), 1000);
    // Undoes the exclusion before the file is recorded below, so the later steps work with a
    // module that is generated.
    scene.lines->setExcludedFromGeneration(0);
    MemberDialogScene::settle();

    // The reference for the final comparison. Deliberate changes have to stand above this line;
    // what follows must leave the bytes as they are.
    const std::string before = scene.fileBytes();
    ModulePropertiesDialog& dialog = propertiesOf(orders);
    for (KitWindow* control :
         std::initializer_list<KitWindow*>{&dialog.editField508, &dialog.editField502, &dialog.editField7915,
                                           &dialog.checkBox452, &dialog.checkBox410, &dialog.pushButton507,
                                           &dialog.pushButton7916, &dialog.pushButton7917, &dialog.menuButton604,
                                           &dialog.pushButton514, &dialog.pushButton614})
        EXPECT_FALSE(control->isEnabled());
    selectRows(dialog, {0});
    std::unique_ptr<KitPopupMenu> menu = dialog.buildContextMenu();
    ASSERT_EQ(menu->itemCount(), 1u);
    EXPECT_EQ(menu->itemId(0), ModulePropertiesDialog::menuProperties);
    // The commands are sent straight to the dialog, past the menu that no longer offers them, so
    // the handler itself has to refuse.
    for (std::uint16_t id : {8040, 8926, 8927, 8928, 8929})
        dialog.onMenuCommand(id);
    EXPECT_EQ(ModuleDialogScene::labels(orders).size(), 4u);

    // Dropped from another module: refused; dragged out of it, its units are only
    // copied, which a class's unit cannot be.
    ModulePropertiesDialog& other = propertiesOf(*scene.lines);
    std::vector<std::uint16_t> results;
    // The first drag goes into the locked module and the second out of it. The second also asks
    // for a move, which its units do not allow, so both end with none.
    user.drop = dropOnRow(dialog, 0, KitDropAction::move, results);
    selectRows(other, {0});
    dragFrom(other, 0);
    user.drop = dropOnRow(other, 0, KitDropAction::move, results);
    dragFrom(dialog, 0);
    EXPECT_EQ(results, (std::vector<std::uint16_t>{KitDrag::none, KitDrag::none}));
    dialog.okButton1.click();
    other.cancelButton2.click();

    ModuleListWindow& window = *showModuleWindow(nullptr, *scene.document);
    // The locked module can still be chosen in the list; it is the deletion that does not happen,
    // and the module is found again afterwards.
    window.multiListBox416.control().chooseEntry(window.multiListBox416.indexOfData(&orders));
    window.pushButton514.click();
    EXPECT_EQ(scene.document->findModule("orders"), &orders);
    window.close();
    MemberDialogScene::settle();
    EXPECT_EQ(scene.fileBytes(), before);
    // One box in the whole test, from the list window: neither the exclusion, the commands nor the
    // drags put anything before the user.
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].helpId, ModuleListWindow::deleteHelp);
}

// Builds on the same fixture, so orders still has its four units, and adds the way to the list
// window that a user would take.
class ModuleListWindowTest : public ModuleDialogsTest {
protected:
    // Opens the window through the document command and then asks the document for it, so the
    // command and the registration with the document are both checked each time.
    ModuleListWindow& window()
    {
        EXPECT_TRUE(onDocumentCommand(*scene.document, 767));
        auto* window = dynamic_cast<ModuleListWindow*>(scene.document->moduleWindow());
        EXPECT_NE(window, nullptr);
        return *window;
    }
    static Labels entries(ModuleListWindow& window)
    {
        Labels found;
        for (std::uint16_t n = 0; n < window.multiListBox416.entryCount(); ++n)
            found.emplace_back(window.multiListBox416.entryText(n).chars());
        return found;
    }
    // The list shows display labels, which need not equal the plain names, so expectations for the
    // entries are built with this.
    std::string label(SourceModule* module) { return module->displayLabel().chars(); }
};

TEST_F(ModuleListWindowTest, TheFilterAndTheDocumentsNotices)
{
    // Set before the window opens, so the first listing already has something to leave out.
    scene.lines->setExcludedFromGeneration(1);
    ModuleListWindow& list = window();
    SourceModule* pattern = scene.document->defaultModule();
    ASSERT_NE(pattern, nullptr);
    // 6 is 2 + 4; the value 1, which lets excluded modules in, is missing. The next click adds it,
    // which makes 7 and brings lines into the list.
    EXPECT_EQ(list.flags(), 6);
    EXPECT_EQ(entries(list), (Labels{label(scene.orders), label(pattern)}));
    list.checkBox8001.click();
    EXPECT_EQ(entries(list), (Labels{label(scene.orders), label(scene.lines), label(pattern)}));
    EXPECT_EQ(scene.document->moduleWindowSetting(), 7);
    list.checkBox451.click();
    EXPECT_EQ(entries(list), (Labels{label(pattern)}));
    list.checkBox452.click();
    // Switching both boxes off would leave 1 of the 7. The value 2 stays set, which gives 3.
    EXPECT_EQ(list.flags(), 3) << "bit 2 is kept set";
    list.checkBox451.click();

    // A renamed or deleted module shows at once; the selection stays.
    list.multiListBox416.control().chooseEntry(0);
    scene.orders->rename("sales");
    EXPECT_EQ(entries(list)[0], "sales");
    // The selection is compared by module pointer, so it has to survive the list being rebuilt
    // under a new name.
    EXPECT_EQ(list.selectedModules(), std::vector<SourceModule*>{scene.orders});
    // After this the scene's pointer leads nowhere; the rest of the test must not use lines.
    delete scene.lines;
    EXPECT_EQ(entries(list), (Labels{"sales", label(pattern)}));

    // One window per document, over every Modules button.
    list.hide();
    ClassMember* member = scene.addMember("size", 0);
    member->openEditor(nullptr);
    auto* editor = dynamic_cast<MemberEditorWindow*>(member->editorWindow());
    ASSERT_NE(editor, nullptr);
    editor->pushButton7902.click();
    EXPECT_TRUE(list.isShown());
    EXPECT_EQ(scene.document->moduleWindow(), &list);
    editor->cancelButton2.click();
    list.close();
    EXPECT_EQ(scene.document->moduleWindow(), nullptr);
    MemberDialogScene::settle();
    // The typedef is a local declared before its dialog, so the dialog is destroyed first and
    // never refers to an item that is gone.
    TypedefItem typedefItem(scene.document.get(), "Count", "int", 0, 0, nullptr);
    TypedefEditDialog typedefDialog(nullptr, typedefItem, *scene.document);
    // The window was closed above and the document's pointer was null, so this button has to make
    // a new one.
    typedefDialog.pushButton7902.click();
    EXPECT_NE(scene.document->moduleWindow(), nullptr);
}

TEST_F(ModuleListWindowTest, NewOpenAndDeleteModules)
{
    User user;
    ModuleListWindow& list = window();
    // Occupies the default name and the name with 1 attached, so the search for a free name has to
    // go on to 2.
    new SourceModule(*scene.document, StringCatalog::text(ModuleListWindow::newNameText).chars());
    new SourceModule(*scene.document, (StringCatalog::text(ModuleListWindow::newNameText).chars() + std::string("1")).c_str());
    list.pushButton415.click();
    const std::string name = StringCatalog::text(ModuleListWindow::newNameText).chars() + std::string("2");
    SourceModule* made = scene.document->findModule(name.c_str());
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->propertiesDialog(), nullptr) << "its dialog opens";
    EXPECT_EQ(list.selectedModules(), std::vector<SourceModule*>{made});
    EXPECT_TRUE(list.pushButton525.isEnabled());

    // Only the default module selected: nothing goes.
    list.multiListBox416.clearSelection();
    // Picks the default module by its place at the end of the list.
    list.multiListBox416.control().chooseEntry(list.multiListBox416.entryCount() - 1);
    list.pushButton514.click();
    EXPECT_EQ(user.boxes.back().text, StringCatalog::text(ModuleListWindow::deleteOneText).chars());
    EXPECT_EQ(user.boxes.back().helpId, ModuleListWindow::deleteHelp);
    EXPECT_NE(scene.document->defaultModule(), nullptr);

    // Chosen in addition to the default module, which is still selected; with two modules selected
    // the box uses the wording for several.
    list.multiListBox416.control().chooseEntry(list.multiListBox416.indexOfData(made));
    user.answers = {MessageBoxButton::no};
    list.pushButton514.click();
    EXPECT_EQ(user.boxes.back().text, StringCatalog::text(ModuleListWindow::deleteSeveralText).chars());
    EXPECT_EQ(scene.document->findModule(name.c_str()), made);
    // The script is empty now, so the same question is answered Yes and the new module goes.
    list.pushButton514.click();
    EXPECT_EQ(scene.document->findModule(name.c_str()), nullptr);

    list.multiListBox416.clearSelection();
    list.multiListBox416.control().chooseEntry(list.multiListBox416.indexOfData(scene.orders));
    list.pushButton525.click();
    EXPECT_NE(scene.orders->propertiesDialog(), nullptr);
    scene.orders->propertiesDialog()->close();
}

TEST_F(ModuleListWindowTest, GenerateWritesTheChosenModules)
{
    User user;
    RecordingLog log;
    // The modules have relative paths, orders.h and lines.h; with the document's folder set to the
    // test's own, generated files land there and the full paths below can be expected.
    scene.document->documentFolder().assignChars(scene.folder.path().c_str());
    ModuleListWindow& list = window();
    list.multiListBox416.control().chooseEntry(list.multiListBox416.indexOfData(scene.orders));
    list.multiListBox416.control().chooseEntry(list.multiListBox416.indexOfData(scene.lines));
    const std::string orders = scene.folder.file("orders.h");
    const std::string lines = scene.folder.file("lines.h");
    std::vector<std::string> offered;
    // Reached by reference from the test, it notes the offered paths, chooses them all, takes them
    // off with the button and confirms, which leaves an empty choice.
    auto removeAll = [&](ModuleSelectionDialog& dialog) -> std::uint16_t {
        offered.clear();
        for (std::uint16_t n = 0; n < dialog.multiListBox1.entryCount(); ++n) {
            offered.emplace_back(dialog.multiListBox1.entryText(n).chars());
            dialog.multiListBox1.control().chooseEntry(n);
        }
        dialog.pushButton7891.click();
        dialog.okButton1.click();
        return dialog.endCode();
    };
    user.choose = removeAll;
    list.pushButton8815.click();
    EXPECT_EQ(offered, (Labels{orders, lines}));
    EXPECT_FALSE(std::filesystem::exists(orders));
    // Even with nothing left to write, the run logs its first and last line; no module name stands
    // between them.
    EXPECT_EQ(log.lines, (Labels{StringCatalog::text(11234).chars(), StringCatalog::text(11235).chars()}));

    // The log collects over both runs, so it is emptied to compare the second one by itself.
    log.lines.clear();
    user.choose = [](ModuleSelectionDialog& dialog) -> std::uint16_t {
        // Entry 1 is lines.h in the order checked above. Taking it off leaves orders, which is
        // written and named in the log.
        dialog.multiListBox1.control().chooseEntry(1);
        dialog.pushButton7891.click();
        dialog.okButton1.click();
        return dialog.endCode();
    };
    list.pushButton8815.click();
    EXPECT_TRUE(std::filesystem::exists(orders));
    EXPECT_FALSE(std::filesystem::exists(lines));
    EXPECT_EQ(log.lines, (Labels{StringCatalog::text(11234).chars(), "orders", StringCatalog::text(11235).chars()}));

    // Only excluded modules selected: nothing to generate.
    scene.orders->setExcludedFromGeneration(1);
    // Excluded modules are hidden at first; without this click orders could not be chosen and the
    // notice would not be tested for the right reason.
    list.checkBox8001.click();
    list.multiListBox416.clearSelection();
    list.multiListBox416.control().chooseEntry(list.multiListBox416.indexOfData(scene.orders));
    list.pushButton8815.click();
    EXPECT_EQ(user.boxes.back().helpId, ModuleListWindow::nothingToGenerateHelp);
}

TEST_F(ModuleDialogsTest, Screenshots)
{
    // Gives the grid a class's unit next to the free ones, so the picture shows different kinds of
    // rows.
    scene.shape->setModule(scene.orders);
    for (const char* text : {"openLines();", "closeLines();"})
        scene.add<StatementUnit>(scene.lines, text);
    (new TextUnit(scene.orders))->setText("#define ORDER_LIMIT 40");
    new NumberUnit(scene.orders);
    ModulePropertiesDialog& dialog = propertiesOf(*scene.orders);
    selectRows(dialog, {1});
    EXPECT_TRUE(writeScreenshot(dialog, "7911-ModulePropertiesDialog-units"));
    User user;
    // Draws the dialog with a module and a unit chosen. The second unit entry exists because lines
    // was given two statements above.
    user.take = [](UnitTransferDialog& take) -> std::uint16_t {
        take.listBox7901.control().chooseEntry(0);
        take.multiListBox524.control().chooseEntry(1);
        EXPECT_TRUE(writeScreenshot(take, "8040-UnitTransferDialog"));
        // Ends the run with 0 and without OK, so no unit is taken and the picture of the next
        // dialog starts from the same modules.
        return 0;
    };
    user.moveTo = [](UnitMoveDialog& move) -> std::uint16_t {
        move.listBox7901.control().chooseEntry(0);
        EXPECT_TRUE(writeScreenshot(move, "8030-UnitMoveDialog"));
        return 0;
    };
    dialog.pushButton7917.click();
    dialog.pushButton7916.click();
    std::unique_ptr<KitPopupMenu> menu = dialog.buildContextMenu();
    EXPECT_TRUE(writeScreenshot(menu->screenshot(), "7911-unit-context-menu"));
    // Done after the picture, which should still show the New entry with its submenu.
    menu->setPopupMenu(ModulePropertiesDialog::menuNew, nullptr);
    ModuleListWindow& list = *showModuleWindow(nullptr, *scene.document);
    list.multiListBox416.control().chooseEntry(0);
    EXPECT_TRUE(writeScreenshot(list, "293-ModuleListWindow"));
    dialog.cancelButton2.click();
    list.close();
}

}  // namespace
}  // namespace modelyard
