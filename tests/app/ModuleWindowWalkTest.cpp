// A user's walk through the module windows of the running program: the module list
// of command 767, two new modules with a unit of every kind, units reordered by a
// drag and by the sort dialog, taken from and moved to other modules, the file kind
// and path computed, both modules generated from the list and compiled by g++, and
// all of it read back from the model file.

#include "dialogs/ItemOrderDialog.h"
#include "dialogs/ModuleListWindow.h"
#include "dialogs/ModulePropertiesDialog.h"
#include "dialogs/ModuleSelectionDialog.h"
#include "dialogs/ModuleUnitDialogs.h"
#include "dialogs/ModuleUnitTransferDialogs.h"
#include "document/DocumentFile.h"
#include "editor/EditorControl.h"
#include "kit/KitDrag.h"
#include "model/ModelClass.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "support/GridDrags.h"
#include "support/RunProgram.h"
#include "support/StartedProgram.h"
#include "support/TestFolder.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

using Labels = std::vector<std::string>;

// Lists the labels of the module's units in their order. The walk takes these lists before saving
// and compares them after reopening, so a lost, changed or reordered unit shows as a difference.
Labels unitLabels(SourceModule& module)
{
    Labels labels;
    for (ItemListIter it(module.units()); it.valid();)
        labels.emplace_back(static_cast<ModuleUnit*>(it.advance())->label().chars());
    return labels;
}

// The modal runs of the walk: each kind answered by the step the walk set for it.
class Walker {
public:
    // The runner calls this function for the modal runs of the walk and takes the returned value
    // as the result of the run. Message boxes and the module selection are answered the same way
    // each time. The drag and the other three dialogs need a step set by the walk beforehand.
    Walker()
        : runner_([this](KitModal& modal) -> std::uint16_t {
              // A drag is looked for first, by its kind, since the tests below it all work on the
              // modal's dialog.
              if (modal.modalKind() == KitModalKind::drag && drop)
                  return drop(static_cast<KitDrag&>(modal));
              KitDialog* dialog = modal.modalDialog();
              if (auto* box = dynamic_cast<MessageBox*>(dialog)) {
                  boxes.emplace_back(box->textControl().text().chars());
                  // The text is kept before the click. A box with a Yes button is answered Yes,
                  // any other one OK.
                  box->button(box->button(MessageBoxButton::yes) ? MessageBoxButton::yes : MessageBoxButton::ok)
                      ->click();
                  return box->endCode();
              }
              // An empty std::function counts as false, so a dialog whose step was not set falls
              // through to the failure at the end.
              if (auto* order = dynamic_cast<ItemOrderDialog*>(dialog); order && sort)
                  return sort(*order);
              if (auto* take = dynamic_cast<UnitTransferDialog*>(dialog); take && transfer)
                  return transfer(*take);
              if (auto* move = dynamic_cast<UnitMoveDialog*>(dialog); move && moveTo)
                  return moveTo(*move);
              if (auto* selection = dynamic_cast<ModuleSelectionDialog*>(dialog)) {
                  selection->okButton1.click();
                  return selection->endCode();
              }
              // An unplanned dialog fails the test but still returns, so the caller of the modal
              // run gets 0 and the walk goes on.
              ADD_FAILURE() << "an unexpected modal run";
              return 0;
          })
    {
    }

    std::vector<std::string> boxes;
    std::function<std::uint16_t(KitDrag&)> drop;
    std::function<std::uint16_t(ItemOrderDialog&)> sort;
    std::function<std::uint16_t(UnitTransferDialog&)> transfer;
    std::function<std::uint16_t(UnitMoveDialog&)> moveTo;

private:
    // Declared last, so it is built after the steps it reads and destroyed before them. Its
    // function holds the address of this Walker, which therefore must stay where it is while
    // dialogs run.
    KitScopedModalRunner runner_;
};

// Gives the first row that holds a unit of the kind, or npos when there is none. The walk uses
// npos to see that a unit has left the module.
ItemListControl::Index rowOfKind(ModulePropertiesDialog& dialog, ModuleUnitKind kind)
{
    for (ItemListControl::Index row = 0; row < dialog.editableList524.rowCount(); ++row)
        if (static_cast<ModuleUnit*>(dialog.editableList524.dataAt(row))->kind() == kind)
            return row;
    return ItemListControl::npos;
}

// The new unit's dialog, as the menu opened it.
template <class Dialog>
Dialog& newUnit(ModulePropertiesDialog& dialog, std::uint16_t menuId)
{
    // The new unit is read from the last row below, so the selection is cleared first to leave no
    // row that the new unit could be placed by.
    dialog.editableList524.deselectAll();
    dialog.menuButton604.selectItem(menuId);
    // The static cast holds only for menu ids that make a value unit. The dynamic cast then checks
    // that the unit opened the dialog type the caller named for that id.
    auto* unit = static_cast<ValueUnit*>(dialog.editableList524.dataAt(dialog.editableList524.rowCount() - 1));
    auto* opened = dynamic_cast<Dialog*>(unit->dialog());
    EXPECT_NE(opened, nullptr);
    return *opened;
}

// Sets the text and also marks the field as modified, the state that real typing would leave it
// in.
void typeInto(EditorControl& field, const char* text)
{
    field.setText(text);
    field.setModified(true);
}

// Adds to the started program a folder for the generated sources and the model file, and a way to
// make modules by the list window's own buttons.
class ModuleWindowWalkTest : public StartedProgramTest {
protected:
    // A module made by the list window's New, named and given its file in its dialog.
    SourceModule& makeModule(ModuleListWindow& list, const char* name, bool header)
    {
        // After the click the new module is the selected one and its properties dialog is open,
        // which is how both are found here.
        list.pushButton415.click();
        SourceModule* module = list.selectedModules().front();
        ModulePropertiesDialog& dialog = *module->propertiesDialog();
        dialog.editField508.enterText(KitString(name));
        // A click toggles the box, so it is clicked only when its state differs from the one
        // wanted.
        if (dialog.checkBox452.isChecked() != header)
            dialog.checkBox452.click();
        dialog.pushButton507.click();
        dialog.okButton1.click();
        // Handles what the closing dialog has left in the event queue before the next module is
        // made.
        KitApplication::instance()->processPendingEvents();
        return *module;
    }

    TestFolder folder;
};

TEST_F(ModuleWindowWalkTest, ModulesMadeInTheWindowsAreGeneratedCompiledAndKept)
{
    const std::string gpp = findProgram("g++");
    // Skipped before anything is built, since the walk ends in a compile of the generated files.
    if (gpp.empty())
        GTEST_SKIP() << "g++ is not installed";
    Walker user;
    auto* document = new ProjectDocument;
    application.addDocument(document);
    // The modules have relative paths such as orders.h. With the document folder set to the test
    // folder, the generated files are found there later.
    document->documentFolder().assignChars(folder.path().c_str());
    auto* order = new ModelClass(document);
    document->addItem(order);
    order->setName("Order");

    ASSERT_TRUE(application.routeCommand(767));
    auto* list = dynamic_cast<ModuleListWindow*>(document->moduleWindow());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isShown());
    SourceModule& lines = makeModule(*list, "lines", true);
    SourceModule& orders = makeModule(*list, "orders", true);
    EXPECT_TRUE(orders.isHeader());
    // The name "orders" with the header box checked gives the path orders.h.
    EXPECT_STREQ(orders.filePath().chars(), "orders.h");
    EXPECT_STREQ(lines.filePath().chars(), "lines.h");

    orders.openProperties(list);
    ModulePropertiesDialog& dialog = *orders.propertiesDialog();
    // The class comes from its own module.
    user.transfer = [&](UnitTransferDialog& take) -> std::uint16_t {
        // The box is set to the module that holds the class now, and then every class unit listed
        // for it is chosen. After the OK, classModule must name orders instead.
        take.listBox7901.control().chooseEntry(take.listBox7901.indexOfData(classModule(order, false)));
        for (std::uint16_t n = 0; n < take.multiListBox524.entryCount(); ++n)
            if (static_cast<ModuleUnit*>(take.multiListBox524.dataAt(n))->kind() == ModuleUnitKind::classUnit)
                take.multiListBox524.control().chooseEntry(n);
        take.okButton1.click();
        return take.endCode();
    };
    dialog.onMenuCommand(ModulePropertiesDialog::menuTake);
    EXPECT_EQ(classModule(order, false), &orders);

    auto& comment = newUnit<NameNumberUnitDialog>(dialog, ModulePropertiesDialog::newCommentText);
    typeInto(comment.editorField481, "The orders of the shop.");
    comment.okButton1.click();
    auto& include = newUnit<IncludeUnitDialog>(dialog, ModulePropertiesDialog::newInclude);
    include.listBox7901.control().chooseEntry(include.listBox7901.indexOfData(&lines));
    include.okButton1.click();
    auto& text = newUnit<TextUnitDialog>(dialog, ModulePropertiesDialog::newText);
    // The compiled main.cpp uses this limit: it sets count to ORDER_LIMIT and returns count - 40.
    typeInto(text.editorField8011, "#define ORDER_LIMIT 40");
    text.okButton1.click();
    auto& statement = newUnit<StatementUnitDialog>(dialog, ModulePropertiesDialog::newStatement);
    typeInto(statement.editorField8011, "typedef int OrderCount;");
    statement.okButton1.click();
    auto& number = newUnit<NumberUnitDialog>(dialog, ModulePropertiesDialog::newNumber);
    number.radioButton8022.click();
    number.okButton1.click();
    KitApplication::instance()->processPendingEvents();

    // The include goes first by a drag onto the first row; the sort dialog then puts
    // the last unit at the top.
    EditableItemList& grid = dialog.editableList524;
    // The row is looked up by kind, so the walk does not depend on how many units stand before the
    // include.
    const ItemListControl::Index includeRow = rowOfKind(dialog, ModuleUnitKind::include);
    chooseRows(grid, {includeRow});
    // The step is set before dragRow starts the drag, because the modal run asks for it from
    // inside that call. It drops on a point of row 0 as a move.
    user.drop = [&](KitDrag& drag) { return drag.dropOn(grid, rowPoint(grid, 0), KitDropAction::move); };
    dragRow(grid, includeRow);
    EXPECT_EQ(rowOfKind(dialog, ModuleUnitKind::include), 0u);
    user.sort = [](ItemOrderDialog& sort) -> std::uint16_t {
        // The number unit was added last and the drag moved only the include, so the last row here
        // is the number unit.
        sort.list().setRowSelectedAt(sort.list().rowCount() - 1, true);
        sort.pushButton611.click();
        sort.okButton1.click();
        return sort.endCode();
    };
    dialog.onMenuCommand(ModulePropertiesDialog::menuOrder);
    // The number unit goes from the last row to row 0, which pushes the include from row 0 to row
    // 1.
    EXPECT_EQ(rowOfKind(dialog, ModuleUnitKind::number), 0u);
    EXPECT_EQ(rowOfKind(dialog, ModuleUnitKind::include), 1u);

    // The statement moves to the included module.
    chooseRows(grid, {rowOfKind(dialog, ModuleUnitKind::statement)});
    // As with the other steps, this one is set before the command that opens the dialog. The
    // target box gets the lines module by its data pointer, not by its position.
    user.moveTo = [&](UnitMoveDialog& move) -> std::uint16_t {
        move.listBox7901.control().chooseEntry(move.listBox7901.indexOfData(&lines));
        move.okButton1.click();
        return move.endCode();
    };
    dialog.onMenuCommand(ModulePropertiesDialog::menuMove);
    EXPECT_EQ(rowOfKind(dialog, ModuleUnitKind::statement), ItemListControl::npos);
    // The moved unit is added at the end of the other module. As orders.h includes lines.h,
    // main.cpp can still use OrderCount through orders.h.
    EXPECT_EQ(unitLabels(lines).back(), "typedef int OrderCount;");
    dialog.okButton1.click();
    KitApplication::instance()->processPendingEvents();
    // Taken after the dialog has closed and the events are handled, as the state the reopened file
    // must match. Labels and guard are copied into strings, so they can be compared once the first
    // document is closed.
    const Labels ordersUnits = unitLabels(orders);
    const Labels linesUnits = unitLabels(lines);
    const std::string guard = orders.guardSymbolText().chars();
    EXPECT_EQ(guard, "ORDERS_H");

    // Generated from the list, the files compile.
    list->multiListBox416.clearSelection();
    list->multiListBox416.control().chooseEntry(list->multiListBox416.indexOfData(&orders));
    list->multiListBox416.control().chooseEntry(list->multiListBox416.indexOfData(&lines));
    list->pushButton8815.click();
    // Any message box during the walk would have left its text here. The front text is read only
    // when the check fails, that is, when the list is not empty.
    EXPECT_TRUE(user.boxes.empty()) << user.boxes.front();
    const std::string ordersFile = folder.file("orders.h");
    const std::string ordersText = readTextFile(ordersFile);
    EXPECT_NE(ordersText.find("class Order"), std::string::npos) << ordersText;
    EXPECT_NE(ordersText.find("ORDER_LIMIT 40"), std::string::npos) << ordersText;
    EXPECT_NE(ordersText.find("lines.h"), std::string::npos) << ordersText;
    // This source needs a piece of each generated file: Order and ORDER_LIMIT from orders.h, and
    // OrderCount from lines.h through the include.
    writeTextFile(folder.file("main.cpp"),
                  "#include \"orders.h\"\n"
                  "int main() { Order order; OrderCount count = ORDER_LIMIT; (void)order; return count - 40; }\n");
    std::string output;
    // With -fsyntax-only g++ checks the source without writing an object file, and -Werror turns a
    // warning into a failure. The message prints both headers, so a failed compile can be read
    // from the test's output.
    EXPECT_EQ(runProgram({gpp, "-std=c++17", "-Wall", "-Werror", "-fsyntax-only", "-I", folder.path(),
                          folder.file("main.cpp")},
                         output),
              0)
        << output << "\n==== orders.h\n"
        << ordersText << "\n==== lines.h\n"
        << readTextFile(folder.file("lines.h"));

    // Saved and opened again, the modules are as the user left them.
    const std::string model = folder.file("shop.mod");
    ASSERT_TRUE(saveProjectFile(*document, nullptr, model.c_str()));
    // This command closes the document. The empty list checked next shows that the modules looked
    // at afterwards come from the file, not from the document built above.
    ASSERT_TRUE(application.routeCommand(7900));
    ASSERT_TRUE(application.documents().empty());
    ASSERT_TRUE(application.openDocumentFile(KitString(model.c_str())));
    ProjectDocument* opened = application.currentDocument();
    ASSERT_NE(opened, nullptr);
    SourceModule* ordersAgain = opened->findModule("orders");
    SourceModule* linesAgain = opened->findModule("lines");
    ASSERT_NE(ordersAgain, nullptr);
    ASSERT_NE(linesAgain, nullptr);
    EXPECT_TRUE(ordersAgain->isHeader());
    EXPECT_STREQ(ordersAgain->filePath().chars(), "orders.h");
    EXPECT_EQ(ordersAgain->guardSymbolText().chars(), guard);
    EXPECT_EQ(unitLabels(*ordersAgain), ordersUnits);
    EXPECT_EQ(unitLabels(*linesAgain), linesUnits);
}

}  // namespace
}  // namespace modelyard
