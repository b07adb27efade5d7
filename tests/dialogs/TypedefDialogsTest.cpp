// The typedef list and edit dialogs: new, edit and delete with their refusals, and
// the changes written to the document only on OK.

#include "model/SourceModule.h"
#include "dialogs/TypedefDialogs.h"
#include "commands/DocumentCommands.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "kit/KitModalRunner.h"
#include "model/ModelClass.h"
#include "model/TypedefItem.h"
#include "support/Screenshots.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Holds a copy of the box's text, so the tests can still compare it once the box is gone.
struct ShownError {
    std::string text;
    std::int32_t helpId;
};

// The dialogs and boxes of a run answered in turn by the scripted steps; boxes
// without a step answer with their first button and are kept.
class Script {
public:
    using Step = std::function<std::uint16_t(KitDialog&)>;

    // Message boxes are noted and answered from answers, other dialogs from steps. The two queues
    // are separate, so a box that appears in the middle of a step does not use up the next step.
    Script()
        : runner_([this](KitModal& modal) -> std::uint16_t {
              KitDialog* dialog = modal.modalDialog();
              if (auto* box = dynamic_cast<MessageBox*>(dialog)) {
                  boxes.push_back({box->textControl().text().chars(), box->helpId()});
                  MessageBoxButton button = answers.empty() ? MessageBoxButton::ok : answers.front();
                  if (!answers.empty())
                      answers.pop_front();
                  // Clicks the real button instead of returning a made-up result, so the code
                  // returned is the one the box itself ended with.
                  box->button(button)->click();
                  return box->endCode();
              }
              if (steps.empty() || !dialog) {
                  // A dialog without a step fails the test and returns 0 at once, so the run does
                  // not wait for a user.
                  ADD_FAILURE() << "an unexpected modal run";
                  return 0;
              }
              // Copied and removed before it runs. A step may click a button that opens another
              // dialog, and that one must find the next step at the front, not this one again.
              Step step = steps.front();
              steps.pop_front();
              return step(*dialog);
          })
    {
    }

    // The queues and boxes come before runner_, so they exist before it can call the lambda and
    // outlive it on destruction.
    std::deque<Step> steps;
    std::deque<MessageBoxButton> answers;
    std::vector<ShownError> boxes;

private:
    KitScopedModalRunner runner_;
};

// An edit dialog's run: the change, then OK (as often as the dialog stays open,
// then Cancel) or Cancel.
Script::Step edit(std::function<void(TypedefEditDialog&)> change, bool ok = true)
{
    // Both values are captured by copy, because the step runs long after edit() has returned.
    // Local variables that a change captures by reference must still exist when the button is
    // clicked.
    return [change, ok](KitDialog& dialog) -> std::uint16_t {
        // A cast to a reference: if another kind of dialog comes up, it throws std::bad_cast
        // instead of yielding a null pointer.
        auto& editor = dynamic_cast<TypedefEditDialog&>(dialog);
        change(editor);
        if (ok) {
            editor.okButton1.click();
            // A refused OK leaves the end code at something other than 1. Cancel then closes the
            // dialog, so the caller sees an abandoned edit and the run ends.
            if (editor.endCode() == 1)
                return 1;
        }
        editor.cancelButton2.click();
        return editor.endCode();
    };
}

class TypedefDialogsTest : public ::testing::Test {
protected:
    // Without the typedefs a new document starts with.
    TypedefDialogsTest() { document.typedefs().deleteAll(); }

    // Appends straight to the document's list, without a dialog and without marking the document
    // modified. Must be called before the list dialog is made, as the tests do, for the row to
    // show. With first set to 1 the row ends in " <>".
    TypedefItem* add(const char* name, const char* definition, std::uint8_t first = 0)
    {
        auto* item = new TypedefItem(&document, name, definition, first, 0, nullptr);
        document.typedefs().append(item);
        return item;
    }

    static std::vector<std::string> rows(TypedefListDialog& dialog)
    {
        // Rows come in the order the list displays them, which is by name and not the order of the
        // add() calls.
        std::vector<std::string> texts;
        for (ItemListControl::Index row = 0; row < dialog.editableList428.rowCount(); ++row)
            texts.push_back(dialog.editableList428.textAt(row).chars());
        return texts;
    }

    // As the user chooses: the list's selection handler hears of it.
    static void select(TypedefListDialog& dialog, std::vector<ItemListControl::Index> chosen)
    {
        EditableItemList& list = dialog.editableList428;
        // Clears earlier choices first, so the rows given are the whole selection and an empty
        // vector means nothing chosen.
        list.deselectAll();
        for (ItemListControl::Index row : chosen)
            list.setRowSelectedAt(row, true);
        // Swapping is how the handler is read: an empty delegate goes in, the current one comes
        // out, and the next line puts it back. It is invoked only after that, once the list is
        // complete again.
        const Delegate handler = list.swapSelectHandler(Delegate());
        list.swapSelectHandler(handler);
        handler.invoke(&list);
    }

    ProjectDocument document;
};

TEST_F(TypedefDialogsTest, TheListShowsTheTypedefsInTheOrderOfTheirNames)
{
    // Added in the reverse of the expected order, so the check would fail if the list kept the
    // document's order.
    add("Names", "std::vector");
    add("Lookup", "std::map", 1);
    TypedefListDialog dialog(nullptr, document);
    EXPECT_EQ(rows(dialog), (std::vector<std::string>{"Lookup = std::map <>", "Names = std::vector"}));
    // Nothing chosen: neither Edit nor Delete.
    EXPECT_FALSE(dialog.pushButton525.isEnabled());
    EXPECT_FALSE(dialog.pushButton514.isEnabled());
}

TEST_F(TypedefDialogsTest, ANewTypedefStaysOnlyWhenItsDialogEndsWithOk)
{
    // The default name is taken on purpose: the dialog then has to propose the same name with "1"
    // after it.
    const std::string untitled = StringCatalog::text(TypedefListDialog::newNameText).chars();
    add(untitled.c_str(), "int");
    TypedefListDialog dialog(nullptr, document);
    Script script;
    std::string proposed;
    // The proposed name is copied out while the dialog is open; passing false makes the step end
    // with Cancel.
    script.steps.push_back(edit([&](TypedefEditDialog& editor) { proposed = editor.editField499.text().chars(); },
                                false));
    dialog.pushButton604.click();
    EXPECT_EQ(proposed, untitled + "1");
    // The one typedef left is the one added by the test. The new one is gone again, and the
    // document does not count as modified.
    EXPECT_EQ(document.typedefs().count(), 1);
    EXPECT_FALSE(document.isModified());

    script.steps.push_back(edit([](TypedefEditDialog& editor) {
        editor.editField499.setText(KitString("Names"));
        editor.comboBox484.setText(KitString("std::vector"));
    }));
    dialog.pushButton604.click();
    ASSERT_EQ(document.typedefs().count(), 2);
    TypedefItem* made = document.findTypedef("Names");
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->definition().chars(), "std::vector");
    EXPECT_TRUE(document.isModified());
    // The new typedef is the one selected row, and the row's data is the very object that the
    // document finds by name.
    ASSERT_EQ(dialog.editableList428.selectedCount(), 1u);
    EXPECT_EQ(dialog.editableList428.selectedData(0), made);
    EXPECT_TRUE(script.boxes.empty());
}

TEST_F(TypedefDialogsTest, OkRefusesATakenNameAndAMissingModule)
{
    TypedefItem* names = add("Names", "std::vector");
    add("Lookup", "std::map");
    auto* module = new SourceModule(document, "containers.h");
    TypedefListDialog dialog(nullptr, document);
    // Rows are sorted by name: Lookup is row 0 and Names row 1, although Names was added first.
    // The choice survives both refusals, so the three clicks on pushButton525 all edit Names.
    select(dialog, {1});
    Script script;
    // Another typedef's name: refused, the typedef keeps its own.
    script.steps.push_back(edit([](TypedefEditDialog& editor) { editor.editField499.setText(KitString("Lookup")); }));
    dialog.pushButton525.click();
    // The module box without a module: refused.
    script.steps.push_back(edit([](TypedefEditDialog& editor) { editor.checkBox426.setChecked(true); }));
    dialog.pushButton525.click();
    ASSERT_EQ(script.boxes.size(), 2u);
    EXPECT_EQ(script.boxes[0].text, StringCatalog::text(TypedefEditDialog::nameTakenText).chars());
    EXPECT_EQ(script.boxes[0].helpId, 3033);
    EXPECT_EQ(script.boxes[1].text, StringCatalog::text(TypedefEditDialog::noModuleText).chars());
    EXPECT_EQ(script.boxes[1].helpId, 3205);
    // Both refused edits end through Cancel in edit(), and neither the name, the module nor the
    // modified mark has changed.
    EXPECT_STREQ(names->name().chars(), "Names");
    EXPECT_EQ(names->module(), nullptr);
    EXPECT_FALSE(document.isModified());

    // Its own name unchanged is no clash; the module chosen is kept.
    script.steps.push_back(edit([&](TypedefEditDialog& editor) {
        editor.checkBox426.setChecked(true);
        editor.checkBox432.setChecked(true);
        // This choice is what the previous run lacked: checkBox426 alone was refused. The module
        // is picked by the label shown in the list.
        editor.listBox7901.selectText(module->displayLabel().toKitString());
    }));
    dialog.pushButton525.click();
    EXPECT_EQ(script.boxes.size(), 2u);
    EXPECT_EQ(names->module(), module);
    EXPECT_EQ(names->secondFlag(), 1);
    EXPECT_EQ(names->firstFlag(), 1);
    EXPECT_TRUE(document.isModified());
    // The row keeps its place and is rewritten: with the first flag now 1, " <>" follows the
    // definition.
    EXPECT_EQ(rows(dialog)[1], "Names = std::vector <>");
}

TEST_F(TypedefDialogsTest, EditAndDeleteNeedExactlyOneChosenRow)
{
    add("Names", "std::vector");
    add("Lookup", "std::map");
    TypedefListDialog dialog(nullptr, document);
    // The button is a pointer to member, so one loop can drive both Edit and Delete on the same
    // dialog.
    struct Case {
        std::vector<ItemListControl::Index> chosen;
        KitPushButton TypedefListDialog::*button;
        std::uint32_t text;
        std::int32_t helpId;
    };
    // Edit and Delete share the two texts but have their own help ids: no row gives 3028 or 3030,
    // two rows give 3029 or 3031.
    const Case cases[] = {
        {{}, &TypedefListDialog::pushButton525, TypedefListDialog::noRowText, 3028},
        {{0, 1}, &TypedefListDialog::pushButton525, TypedefListDialog::severalRowsText, 3029},
        {{}, &TypedefListDialog::pushButton514, TypedefListDialog::noRowText, 3030},
        {{0, 1}, &TypedefListDialog::pushButton514, TypedefListDialog::severalRowsText, 3031},
    };
    for (const Case& c : cases) {
        // A new script for each case starts with no boxes, so a size of 1 counts the box of this
        // case alone.
        Script script;
        select(dialog, c.chosen);
        EXPECT_FALSE((dialog.*c.button).isEnabled());
        // The list's keys and double click reach the handlers all the same.
        (dialog.*c.button).enable();
        (dialog.*c.button).click();
        ASSERT_EQ(script.boxes.size(), 1u);
        EXPECT_EQ(script.boxes[0].text, StringCatalog::text(c.text).chars());
        EXPECT_EQ(script.boxes[0].helpId, c.helpId);
    }
    // The two Delete cases must have stopped at their box, so both typedefs are still there.
    EXPECT_EQ(document.typedefs().count(), 2);
}

TEST_F(TypedefDialogsTest, DeleteAsksFirstOnlyWhileTheOptionIsOn)
{
    add("Names", "std::vector");
    add("Lookup", "std::map");
    TypedefListDialog dialog(nullptr, document);
    // Set after the dialog was made and changed again further down while it is open, so the dialog
    // has to look at the option when Delete is clicked.
    document.setOption753(1);
    {
        Script script;
        script.answers.push_back(MessageBoxButton::no);
        // Row 0 is Lookup, the first by name.
        select(dialog, {0});
        dialog.pushButton514.click();
        ASSERT_EQ(script.boxes.size(), 1u);
        EXPECT_EQ(script.boxes[0].helpId, 3032);
        EXPECT_EQ(document.typedefs().count(), 2);
        script.answers.push_back(MessageBoxButton::yes);
        // Clicked without choosing again: answering No leaves Lookup selected and the button
        // usable.
        dialog.pushButton514.click();
        EXPECT_EQ(document.findTypedef("Lookup"), nullptr);
        EXPECT_EQ(rows(dialog), (std::vector<std::string>{"Names = std::vector"}));
    }
    document.setOption753(0);
    Script script;
    // With Lookup gone, Names has moved up to row 0. The option is off now, so the row goes
    // without a box.
    select(dialog, {0});
    dialog.pushButton514.click();
    EXPECT_TRUE(script.boxes.empty());
    EXPECT_EQ(document.typedefs().count(), 0);
    EXPECT_TRUE(document.isModified());
}

TEST_F(TypedefDialogsTest, CommandTypedefListRunsTheListUntilClose)
{
    add("Names", "std::vector");
    Script script;
    std::vector<std::string> shown;
    // Written out instead of using edit(), because the dialog here is the list itself. The rows
    // are copied before the click on pushButton430 ends it.
    script.steps.push_back([&](KitDialog& dialog) -> std::uint16_t {
        auto& list = dynamic_cast<TypedefListDialog&>(dialog);
        shown = rows(list);
        list.pushButton430.click();
        return list.endCode();
    });
    // The dialog runs inside this call, so the step has finished and shown is filled when it
    // returns.
    EXPECT_TRUE(onDocumentCommand(document, 764));
    EXPECT_EQ(shown, (std::vector<std::string>{"Names = std::vector"}));
}

TEST_F(TypedefDialogsTest, ScreenshotsOfBothDialogs)
{
    add("Names", "std::vector");
    TypedefItem* lookup = add("Lookup", "std::map", 1);
    // The module and the class Order are put into the document before either dialog is made, so
    // the dialogs are built from a document that has them.
    new SourceModule(document, "containers.h");
    auto* modelClass = new ModelClass(&document);
    document.addItem(modelClass);
    modelClass->setName("Order");
    TypedefListDialog list(nullptr, document);
    list.show();
    EXPECT_TRUE(writeScreenshot(list, "typedef-list-dialog"));
    TypedefEditDialog editor(nullptr, *lookup, document);
    editor.show();
    EXPECT_TRUE(writeScreenshot(editor, "typedef-edit-dialog"));
}

}  // namespace
}  // namespace modelyard
