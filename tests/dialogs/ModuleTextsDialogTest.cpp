// The module's text dialog, kept by its module and gone with it, and the module
// properties dialog's unit grid: its rows follow the units, its Texts button opens
// the text dialog and its Order button the item order dialog.

#include "dialogs/ModuleTextsDialog.h"
#include "dialogs/ModulePropertiesDialog.h"

#include "dialogs/ItemOrderDialog.h"
#include "document/ProjectDocument.h"
#include "editor/EditorControl.h"
#include "kit/KitApplication.h"
#include "kit/KitModalRunner.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "support/GroupRights.h"
#include "support/Screenshots.h"
#include "support/ScriptedUser.h"
#include "ui/AppDialog.h"
#include "ui/DrawingResources.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Drives a module's text dialog and properties dialog through their controls, then checks the
// module, the document and the set of open dialogs. The fixture holds a document with one module,
// and its helpers open a dialog through the module and return the one the module then points to.
// Closing a dialog clears that pointer at once, while the dialog object itself waits for pending
// events to delete it. The tests therefore process those events, here, before they judge what is
// left or let the document go.
void settle()
{
    KitApplication::instance()->processPendingEvents();
}

class ModuleTextsDialogTest : public ::testing::Test {
protected:
    // Clears the modified flag last, so a later isModified() reports what the test did and not
    // this setup.
    ModuleTextsDialogTest()
    {
        document.setNewModuleText("text for new modules");
        orders = new SourceModule(document, "orders");
        orders->setText("orders text");
        orders->setFilePath("orders.cpp");
        document.setModified(false);
    }
    // Runs before the members are destroyed, so dialogs still waiting for deletion go while the
    // document exists.
    ~ModuleTextsDialogTest() override { settle(); }

    // Makes the dialog or shows the existing one again. The reference holds only until the dialog
    // is closed and the events have run; call this again for a new one.
    static ModuleTextsDialog& texts(SourceModule& module)
    {
        module.openTexts();
        return *static_cast<ModuleTextsDialog*>(module.textsDialog());
    }
    // The result is dereferenced unchecked, so openProperties() must have left a dialog in the
    // module.
    static ModulePropertiesDialog& properties(SourceModule& module)
    {
        module.openProperties(nullptr);
        return *module.propertiesDialog();
    }
    // The editor's text replaced as the user does it.
    static std::function<void(ModuleTextsDialog&)> type(const char* text)
    {
        // Captures the pointer, not a copy of the text, so callers must pass a string that
        // outlives the function; the literals here do. The modified flag is set by hand because
        // the text comes from code and not from keystrokes.
        return [text](ModuleTextsDialog& dialog) {
            dialog.editorField481.setText(KitString(text));
            dialog.editorField481.setModified(true);
        };
    }
    // Copies the labels into strings, so a result can be compared after the grid has changed.
    static std::vector<std::string> gridRows(ModulePropertiesDialog& dialog)
    {
        std::vector<std::string> rows;
        for (ItemListControl::Index row = 0; row < dialog.editableList524.rowCount(); ++row)
            rows.emplace_back(dialog.editableList524.textAt(row).chars());
        return rows;
    }

    // Declared before the document, so it is in place when the document is built and is destroyed
    // after it.
    GroupRights rights;
    ProjectDocument document;
    // The fixture never deletes this. One test deletes the module itself and must not touch the
    // pointer afterwards.
    SourceModule* orders = nullptr;
};

// Each case makes its edit twice, first closing with Cancel and then with OK, so the same edit is
// shown to be dropped and then kept.
TEST_F(ModuleTextsDialogTest, OkWritesTheTextAndCancelDoesNot)
{
    struct Case {
        const char* name;
        bool defaultModule;
        std::function<void(ModuleTextsDialog&)> edit;
        const char* written;
    } cases[] = {
        {"typed", false, type("typed"), "typed"},
        {"the document's text for new modules", false, [](ModuleTextsDialog& d) { d.pushButton507.click(); },
         "text for new modules"},
        {"the default module's text is the document's", true,
         [](ModuleTextsDialog& d) {
             // Typing first gives the button something to replace. The outcome is "text for new
             // modules", so the button brings the stored text and not the "pattern" just typed.
             type("pattern")(d);
             d.pushButton507.click();
         },
         "text for new modules"},
        {"typed into the default module", true, type("new pattern"), "new pattern"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case has written one of these texts, so both are put back. Otherwise a case
        // would start from "typed" or another leftover.
        orders->setText("orders text");
        document.setNewModuleText("text for new modules");
        SourceModule& module = c.defaultModule ? *document.ensureDefaultModule() : *orders;
        // A copy, since the comparison after Cancel needs the text as it was before the dialog
        // opened.
        const std::string before = module.text().chars();

        ModuleTextsDialog& cancelled = texts(module);
        EXPECT_EQ(std::string(cancelled.editorField481.getText().chars()), before);
        EXPECT_FALSE(cancelled.okButton1.isEnabled());
        c.edit(cancelled);
        EXPECT_TRUE(cancelled.okButton1.isEnabled());
        cancelled.cancelButton2.click();
        EXPECT_EQ(module.textsDialog(), nullptr) << "closed: the next open makes a new one";
        // The cancelled dialog is deleted here, so its reference must not be used below this line.
        settle();
        EXPECT_EQ(std::string(module.text().chars()), before);

        // Cleared just before the second run, so the check at the end can only be met by OK.
        document.setModified(false);
        ModuleTextsDialog& dialog = texts(module);
        c.edit(dialog);
        dialog.okButton1.click();
        settle();
        EXPECT_EQ(std::string(module.text().chars()), c.written);
        EXPECT_TRUE(document.isModified());
    }
}

TEST_F(ModuleTextsDialogTest, OneDialogPerModuleGoneWithTheModule)
{
    // Counts are compared with this starting value, so dialogs that were already open do not
    // disturb the result.
    const std::int32_t open = AppDialog::openDialogs().count();
    ModuleTextsDialog& first = texts(*orders);
    EXPECT_TRUE(first.isShown());
    EXPECT_EQ(first.title(), KitString("orders"));
    // Hiding is not closing: the module keeps the dialog, and the next open must show the same
    // object without adding one to the list.
    first.hide();
    EXPECT_EQ(&texts(*orders), &first);
    EXPECT_TRUE(first.isShown());
    EXPECT_EQ(AppDialog::openDialogs().count(), open + 1);

    // Deleted while it is open, the module takes its dialog along.
    delete orders;
    EXPECT_EQ(AppDialog::openDialogs().count(), open);

    // Closed and waiting for its deletion, the dialog outlives its module.
    auto* lines = new SourceModule(document, "lines");
    // The click leaves the dialog pending, and the module is deleted before the events run. This
    // is the reverse of the order above: the late deletion has to manage without its module.
    texts(*lines).cancelButton2.click();
    delete lines;
    settle();
    EXPECT_EQ(AppDialog::openDialogs().count(), open);
}

TEST_F(ModuleTextsDialogTest, AModuleTheUserMayNotChangeShowsItsTextReadOnly)
{
    // This owner group is what puts the module out of the user's reach; the dialog has to be
    // opened after it is set.
    orders->setOwnerGroup(DynString::fromChars("high"));
    ModuleTextsDialog& dialog = texts(*orders);
    EXPECT_TRUE(dialog.editorField481.isReadOnly());
    EXPECT_FALSE(dialog.pushButton507.isEnabled());
    // Text set from code gets past the read-only editor. OK must stay disabled even with the
    // modified flag raised, so the lock does not rest on the editor alone.
    dialog.editorField481.setText(KitString("sneaked in"));
    dialog.editorField481.setModified(true);
    EXPECT_FALSE(dialog.okButton1.isEnabled());
    dialog.cancelButton2.click();
    settle();
    EXPECT_STREQ(orders->text().chars(), "orders text");
}

TEST_F(ModuleTextsDialogTest, Screenshot)
{
    orders->setText("The orders of the shop.\r\n\r\n$(MODULE) keeps them.");
    EXPECT_TRUE(writeScreenshot(texts(*orders), "295-ModuleTextsDialog"));
}

TEST_F(ModuleTextsDialogTest, TheUnitGridFollowsTheUnits)
{
    auto* statement = new StatementUnit(orders);
    statement->setText("first();");
    auto* text = new TextUnit(orders);
    text->setText("#define SECOND");
    auto* number = new NumberUnit(orders);
    ModulePropertiesDialog& dialog = properties(*orders);
    // Rows stand in the order the units were made. A text unit's row has "Text: " before its text
    // and a statement's row has none; the number's label is taken from the unit.
    EXPECT_EQ(gridRows(dialog), (std::vector<std::string>{"first();", "Text: #define SECOND", number->label().chars()}));
    // Compares addresses: the row must point to the shared image, not to a copy of it.
    EXPECT_EQ(dialog.editableList524.rowObjectAt(1)->image(), &drawingResources().imageById(text->icon()));

    // A changed unit shows its new label in its place; a unit that goes, or moves to
    // another module, loses its row.
    text->setText("#define THIRD");
    // The test announces the change itself after setText(); the row is read only after that.
    text->notifyChanged();
    EXPECT_EQ(gridRows(dialog), (std::vector<std::string>{"first();", "Text: #define THIRD", number->label().chars()}));
    number->remove();
    text->setModule(new SourceModule(document, "lines"));
    EXPECT_EQ(gridRows(dialog), (std::vector<std::string>{"first();"}));

    // A refill keeps the selected rows selected.
    new StatementUnit(orders);
    dialog.fill();
    // The row is selected between two fills, and the selection is then looked up by unit, not by
    // row number. The unit made while the dialog was open brings the count to 2.
    dialog.editableList524.setRowSelectedAt(0, true);
    dialog.fill();
    EXPECT_EQ(dialog.editableList524.rowCount(), 2u);
    EXPECT_TRUE(dialog.editableList524.isDataSelected(statement));
    dialog.cancelButton2.click();
}

TEST_F(ModuleTextsDialogTest, TheTextsButtonWritesTheFieldsFirstAndOpensTheTextDialog)
{
    // Exists only to occupy the name that the dialog must refuse.
    new SourceModule(document, "lines");
    ModulePropertiesDialog& dialog = properties(*orders);
    // A name that OK refuses keeps everything as it is.
    dialog.editField508.enterText(KitString("lines"));
    {
        // The scripted user lives for the refused click alone, so the box it records belongs to
        // that click.
        ScriptedUser user;
        dialog.pushButton420.click();
        ASSERT_EQ(user.boxes.size(), 1u);
        EXPECT_EQ(user.boxes[0].helpId, ModulePropertiesDialog::nameUsedHelp);
    }
    EXPECT_EQ(orders->textsDialog(), nullptr);
    EXPECT_STREQ(orders->name().chars(), "orders");

    dialog.editField508.enterText(KitString("sales"));
    // The new name is in the module although OK was never pressed, which shows that the button
    // writes the fields itself.
    dialog.pushButton420.click();
    EXPECT_STREQ(orders->name().chars(), "sales");
    ASSERT_NE(orders->textsDialog(), nullptr);
    EXPECT_TRUE(orders->textsDialog()->isShown());
    dialog.cancelButton2.click();
}

TEST_F(ModuleTextsDialogTest, TheOrderButtonReordersTheUnitsAndTheGrid)
{
    for (const char* line : {"c();", "a();", "b();"})
        (new StatementUnit(orders))->setText(line);
    ModulePropertiesDialog& dialog = properties(*orders);
    // The runner must exist before the Order button is clicked, since it stands in for the user
    // while the modal dialog runs. Its return value is the result that the caller of the modal run
    // receives.
    KitScopedModalRunner user([](KitModal& modal) -> std::uint16_t {
        auto& order = *dynamic_cast<ItemOrderDialog*>(modal.modalDialog());
        // Row 0 is "c();". Moved to the bottom, it turns c, a, b into a, b, c.
        order.list().setRowSelectedAt(0, true);
        order.pushButton613.click();  // to the bottom
        order.okButton1.click();
        return order.endCode();
    });
    document.setModified(false);
    dialog.pushButton614.click();
    const std::vector<std::string> reordered = {"a();", "b();", "c();"};
    EXPECT_EQ(gridRows(dialog), reordered);
    std::vector<std::string> units;
    // The module's own list is read as well, since a grid in the right order would not prove that
    // the units were moved.
    for (ItemListIter it(orders->units()); it.valid();)
        units.emplace_back(static_cast<ModuleUnit*>(it.advance())->label().chars());
    EXPECT_EQ(units, reordered);
    EXPECT_TRUE(document.isModified());
    dialog.cancelButton2.click();
}

}  // namespace
}  // namespace modelyard
