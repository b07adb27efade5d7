// The dialogs of the value units of a module: each kind opens its own, one per unit;
// OK writes the unit, stamps its module and shows the new label in the module's
// dialog; Cancel writes nothing; a unit of a module the user may not change is only
// shown, and its OK writes and stamps nothing.

#include "ModuleDialogScene.h"
#include "dialogs/ModulePropertiesDialog.h"
#include "dialogs/ModuleUnitDialogs.h"
#include "dialogs/SourceTextMemberDialogs.h"
#include "foundation/StringCatalog.h"
#include "model/MemberTypeCode.h"
#include "model/MemberWindows.h"
#include "support/Screenshots.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

#include <functional>

namespace modelyard {
namespace {

// Opens the dialogs of a module's value units, works their controls by code and compares the unit,
// the module's grid and the saved model file with what is expected. Opening goes through the unit,
// which keeps its one dialog until that is closed; this helper then casts it to the kind the test
// needs. The tests cover writing and cancelling, an include without a module, the number buttons
// and units that are locked. Closing clears the unit's pointer at once, but the dialog object goes
// only when the scene settles, so each test settles before the next round or before its scene
// ends.
template <class Dialog>
Dialog& dialogOf(ValueUnit& unit)
{
    unit.openProperties(nullptr);
    auto* dialog = dynamic_cast<Dialog*>(unit.dialog());
    EXPECT_NE(dialog, nullptr);
    return *dialog;
}

// Finds the row by the unit's address. A unit without a row gives an empty string, so a lost row
// shows up as a mismatch with the unit's label instead of a read past the grid.
std::string rowOf(ModulePropertiesDialog& dialog, ModuleUnit& unit)
{
    const ItemListControl::Index row = dialog.editableList524.rowOfData(&unit);
    return row == ItemListControl::npos ? "" : dialog.editableList524.textAt(row).chars();
}

// Runs every kind of unit through the same steps: open, edit and cancel, then open, edit and
// accept. The module's dialog stays open throughout, so its rows have to follow each accepted
// change.
TEST(ModuleUnitDialogs, OkWritesTheUnitAndCancelDoesNot)
{
    ModuleDialogScene scene;
    // Records boxes for the whole test; the check near the end requires that no edit raised one.
    ScriptedUser user;
    SourceModule& orders = *scene.orders;
    struct Case {
        const char* name;
        ValueUnit* unit;
        // The user's edit of the open dialog.
        std::function<void(AppDialog&)> edit;
        // What the unit holds after OK.
        std::function<std::string()> written;
        // What written() gives before any edit, and again after Cancel.
        std::string before;
    };
    auto* statement = scene.add<StatementUnit>(&orders, "first();");
    auto* comment = scene.add<CommentTextUnit>(&orders, "The orders.");
    auto* number = scene.add<NumberUnit>(&orders);
    auto* text = scene.add<TextUnit>(&orders, "#define A");
    auto* include = scene.add<IncludeUnit>(&orders);
    // Set before the dialogs open, so the include case starts from "lines" and its change to
    // "orders" is visible.
    include->setIncludedModule(scene.lines);
    // The inner function reads the unit at the time it is called, so one function serves for both
    // the check after Cancel and the one after OK.
    auto textOf = [](TextBearingUnit* unit) { return [unit] { return std::string(unit->text().chars()); }; };
    Case cases[] = {
        {"statement", statement,
         [](AppDialog& d) { typeInto(static_cast<StatementUnitDialog&>(d).editorField8011, "second();"); },
         textOf(statement), "first();"},
        {"comment in block form", comment,
         [](AppDialog& d) {
             auto& dialog = static_cast<NameNumberUnitDialog&>(d);
             // The box starts checked and the unit's flag is 1. The click at the end of this edit
             // clears it, which turns "The orders.|1" into "All orders.|0".
             EXPECT_TRUE(dialog.checkBox8100.isChecked()) << "line form as made";
             EXPECT_FALSE(dialog.okButton1.isEnabled());
             typeInto(dialog.editorField481, "All orders.");
             dialog.checkBox8100.click();
         },
         [comment] { return std::string(comment->text().chars()) + "|" + std::to_string(comment->flag()); },
         "The orders.|1"},
        {"number", number,
         [](AppDialog& d) {
             auto& dialog = static_cast<NumberUnitDialog&>(d);
             EXPECT_TRUE(dialog.radioButton8021.isChecked());
             EXPECT_FALSE(dialog.okButton1.isEnabled());
             // This button stands for 3, so a number that starts at 0 becomes 3. OK starts
             // disabled, and this choice is what makes it usable.
             dialog.radioButton8818.click();
         },
         [number] { return std::to_string(number->number()); }, "0"},
        {"text", text, [](AppDialog& d) { typeInto(static_cast<TextUnitDialog&>(d).editorField8011, "#define B"); },
         textOf(text), "#define A"},
        {"include with the other delimiters", include,
         [&](AppDialog& d) {
             auto& dialog = static_cast<IncludeUnitDialog&>(d);
             EXPECT_EQ(dialog.listBox7901.selectedText(), scene.lines->displayLabel().toKitString());
             // The module that holds the include is itself in the list and can be chosen. The
             // entry is looked up by its data, so the order of the list does not matter.
             dialog.listBox7901.control().chooseEntry(dialog.listBox7901.indexOfData(&orders));
             dialog.checkBox8001.click();
         },
         [include] {
             return std::string(include->includedModule()->name().chars()) + "|" +
                    std::to_string(include->delimiterFlag());
         },
         "lines|0"},
    };
    // Matched to the cases by position; a case that is added or moved needs the same change here.
    const std::vector<std::string> afterOk = {"second();", "All orders.|0", "3", "#define B", "orders|1"};
    orders.openProperties(nullptr);
    ModulePropertiesDialog& module = *orders.propertiesDialog();
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.name);
        c.unit->openProperties(nullptr);
        AppDialog* cancelled = c.unit->dialog();
        ASSERT_NE(cancelled, nullptr);
        // A second open while the dialog is up must return the same object, not replace it.
        c.unit->openProperties(nullptr);
        EXPECT_EQ(c.unit->dialog(), cancelled) << "one dialog per unit";
        c.edit(*cancelled);
        // The dialog is known only by its base class here, so its buttons are fetched by id: 2 for
        // Cancel, and 1 for OK further down.
        cancelled->control<KitCancelButton>(2)->click();
        EXPECT_EQ(c.unit->dialog(), nullptr);
        EXPECT_EQ(c.written(), c.before);

        scene.document->setModified(false);
        // Nothing has settled since Cancel, so the old dialog object may still be waiting for
        // deletion while a new one is opened for the same unit.
        c.unit->openProperties(nullptr);
        AppDialog& dialog = *c.unit->dialog();
        c.edit(dialog);
        dialog.control<KitOkButton>(1)->click();
        EXPECT_EQ(c.unit->dialog(), nullptr);
        EXPECT_EQ(c.written(), afterOk[n]);
        // Read right after OK, before any events are processed, so the row must be updated by the
        // closing itself.
        EXPECT_EQ(rowOf(module, *c.unit), c.unit->label().chars()) << "the module's dialog shows the new label";
        MemberDialogScene::settle();
    }
    EXPECT_TRUE(user.boxes.empty());
    module.cancelButton2.click();
    MemberDialogScene::settle();
}

TEST(ModuleUnitDialogs, AnIncludeMustNameAModule)
{
    ModuleDialogScene scene;
    // Made with no selected module in the document, it refers to none.
    auto* include = scene.add<IncludeUnit>(scene.orders);
    auto& dialog = dialogOf<IncludeUnitDialog>(*include);
    EXPECT_EQ(dialog.listBox7901.selectedCount(), 0u);
    // The default module exists by now, as the call creates it if needed, yet it is not offered as
    // something to include.
    EXPECT_EQ(dialog.listBox7901.indexOfData(scene.document->ensureDefaultModule()), ItemDataList::npos);
    {
        // Limited to the refused click, so exactly one box is expected and its text and help id
        // can be checked.
        ScriptedUser user;
        dialog.okButton1.click();
        ASSERT_EQ(user.boxes.size(), 1u);
        EXPECT_EQ(user.boxes[0].text, StringCatalog::text(IncludeUnitDialog::noModuleText).chars());
        EXPECT_EQ(user.boxes[0].helpId, IncludeUnitDialog::noModuleHelp);
    }
    EXPECT_EQ(include->dialog(), &dialog) << "stays open";
    // The dialog that refused is used again without reopening; once a module is chosen, the same
    // OK button goes through.
    dialog.listBox7901.control().chooseEntry(dialog.listBox7901.indexOfData(scene.lines));
    dialog.okButton1.click();
    EXPECT_EQ(include->includedModule(), scene.lines);
    EXPECT_EQ(include->dialog(), nullptr);
    MemberDialogScene::settle();
}

// The fifth section only in documents of flavour A; a number no button stands for
// checks none and stays until a button is chosen.
TEST(ModuleUnitDialogs, TheNumberDialogShowsWhatItCanStore)
{
    // Each case stores a number, opens a new dialog on it and cancels, so what is shown can be
    // compared with what was stored without anything being written.
    ModuleDialogScene scene;
    auto* number = scene.add<NumberUnit>(scene.orders);
    struct Case {
        bool flavourA;
        std::int32_t stored;
        bool fifthShown;
        // For 7 this is -1. For 4 it is 4 in both flavours: a hidden fifth button is still the
        // checked one.
        int checked;  // the index of the checked button, -1 for none
    } cases[] = {{false, 7, false, -1}, {false, 4, false, 4}, {true, 4, true, 4}, {true, 2, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.flavourA ? " in flavour A" : ""));
        // Flavour and number are set before the dialog is opened, as the checks look at its
        // starting state.
        scene.document->setFlavourA(c.flavourA);
        number->setNumber(c.stored);
        auto& dialog = dialogOf<NumberUnitDialog>(*number);
        // The position in this array is the number a button stands for: 0 is the first and 4 the
        // last, which is the one that may be hidden.
        KitRadioButton* buttons[] = {&dialog.radioButton8021, &dialog.radioButton8022, &dialog.radioButton8023,
                                     &dialog.radioButton8818, &dialog.radioButton8901};
        EXPECT_EQ(dialog.radioButton8901.isShown(), c.fifthShown);
        for (int n = 0; n < 5; ++n)
            EXPECT_EQ(buttons[n]->isChecked(), n == c.checked) << n;
        EXPECT_FALSE(dialog.okButton1.isEnabled());
        dialog.cancelButton2.click();
        // The stored 7 must survive although no button could show it.
        EXPECT_EQ(number->number(), c.stored);
        MemberDialogScene::settle();
    }
}

// The units of a module the user may not change, and the members of a class he may not
// change: the values are locked, OK closes, and the model file is as it was.
TEST(ModuleUnitDialogs, LockedDialogsWriteAndStampNothing)
{
    // Types into locked controls by code and presses OK wherever it is enabled, then compares the
    // bytes of the whole model file. That comparison catches a changed value and a changed stamp
    // alike.
    ModuleDialogScene scene;
    SourceModule& orders = *scene.orders;
    auto* statement = scene.add<StatementUnit>(&orders, "first();");
    auto* comment = scene.add<CommentTextUnit>(&orders, "The orders.");
    auto* number = scene.add<NumberUnit>(&orders);
    auto* text = scene.add<TextUnit>(&orders, "#define A");
    auto* include = scene.add<IncludeUnit>(&orders);
    ClassMember* directive = scene.addMember("", MemberTypeCode::directive);
    ClassMember* includeMember = scene.addMember("", MemberTypeCode::include);
    includeMember->setIncludedModule(scene.lines);
    ClassMember* verbatim = scene.addMember("text", MemberTypeCode::verbatim);
    // Not empty: saving asks nothing.
    scene.add<StatementUnit>(scene.lines, "kept();");
    // Comes after all units and members are set up, and before the bytes are taken, so this change
    // is part of the starting state.
    backdate(orders, "high");
    backdate(*scene.shape, "high");
    // The members get the same treatment as their class, each on its own.
    for (ClassMember* member : {directive, includeMember, verbatim})
        backdate(*member, "high");
    ScriptedUser user;
    // The reference for the final comparison. Any edit of the scene placed below this line would
    // make the test fail for the wrong reason.
    const std::string before = scene.fileBytes();

    auto& statementDialog = dialogOf<StatementUnitDialog>(*statement);
    EXPECT_FALSE(statementDialog.editorField8011.isEnabled());
    // Text set by code reaches the field although it is disabled, so it is OK that has to refuse
    // to write it.
    typeInto(statementDialog.editorField8011, "sneaked();");
    statementDialog.okButton1.click();

    auto& commentDialog = dialogOf<NameNumberUnitDialog>(*comment);
    EXPECT_TRUE(commentDialog.editorField481.isReadOnly());
    EXPECT_FALSE(commentDialog.checkBox8100.isEnabled());
    typeInto(commentDialog.editorField481, "sneaked");
    commentDialog.okButton1.click();

    auto& numberDialog = dialogOf<NumberUnitDialog>(*number);
    EXPECT_FALSE(numberDialog.radioButton8022.isEnabled());
    // No choice can be made, so OK stays as it starts, disabled.
    EXPECT_FALSE(numberDialog.okButton1.isEnabled());
    numberDialog.cancelButton2.click();

    auto& textDialog = dialogOf<TextUnitDialog>(*text);
    EXPECT_TRUE(textDialog.editorField8011.isReadOnly());
    typeInto(textDialog.editorField8011, "sneaked");
    textDialog.okButton1.click();

    auto& includeDialog = dialogOf<IncludeUnitDialog>(*include);
    EXPECT_FALSE(includeDialog.listBox7901.control().isEnabled());
    EXPECT_FALSE(includeDialog.checkBox8001.isEnabled());
    includeDialog.okButton1.click();
    // The list type is spelled out because the pointers have different types, from which no common
    // one would be deduced.
    for (ValueUnit* unit : std::initializer_list<ValueUnit*>{statement, comment, number, text, include})
        EXPECT_EQ(unit->dialog(), nullptr) << unit->label().chars();

    for (ClassMember* member : {directive, includeMember, verbatim}) {
        openMemberDialog(*member, nullptr);
        ASSERT_NE(member->propertyDialog(), nullptr);
        // A cast of a reference throws if the dialog is not a window of the toolkit, so the test
        // stops there instead of using a bad pointer.
        dynamic_cast<KitWindow&>(*member->propertyDialog()).control<KitOkButton>(1)->click();
        EXPECT_EQ(member->propertyDialog(), nullptr);
    }
    // The closed dialogs are deleted before the file is compared, so anything their deletion might
    // change is covered too.
    MemberDialogScene::settle();
    EXPECT_EQ(scene.fileBytes(), before);
    // Reports each unexpected box with its text, which tells more than a wrong count would.
    for (const ShownBox& box : user.boxes)
        ADD_FAILURE() << "a box: " << box.text;
}

TEST(ModuleUnitDialogs, Screenshots)
{
    ModuleDialogScene scene;
    // Flavour A makes the number dialog show its fifth section, so the picture has all of them.
    scene.document->setFlavourA(true);
    auto* statement = scene.add<StatementUnit>(scene.orders, "registerOrders();");
    auto* comment = scene.add<CommentTextUnit>(scene.orders, "The orders of the shop,\r\nas the clerks take them.");
    auto* number = scene.add<NumberUnit>(scene.orders);
    number->setNumber(1);
    auto* text = scene.add<TextUnit>(scene.orders, "#define ORDER_LIMIT 40");
    auto* include = scene.add<IncludeUnit>(scene.orders);
    include->setIncludedModule(scene.lines);
    EXPECT_TRUE(writeScreenshot(dialogOf<StatementUnitDialog>(*statement), "8012-StatementUnitDialog"));
    EXPECT_TRUE(writeScreenshot(dialogOf<NameNumberUnitDialog>(*comment), "8101-NameNumberUnitDialog"));
    EXPECT_TRUE(writeScreenshot(dialogOf<NumberUnitDialog>(*number), "8020-NumberUnitDialog"));
    EXPECT_TRUE(writeScreenshot(dialogOf<TextUnitDialog>(*text), "8010-TextUnitDialog"));
    EXPECT_TRUE(writeScreenshot(dialogOf<IncludeUnitDialog>(*include), "8000-IncludeUnitDialog"));
}

}  // namespace
}  // namespace modelyard
