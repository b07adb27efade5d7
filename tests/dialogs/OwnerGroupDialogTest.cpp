/*
 * Drives the owner group dialog over a small in-memory model and checks what it changes, what its
 * lists show and what a saved file keeps. runDialog opens the dialog through editMarkedObjects
 * while a modal runner plays the user: it performs the test's steps on the dialog and answers the
 * message boxes. Results are read afterwards from the model, or from what the steps recorded
 * during the run. Each test creates its GroupRights before its OwnerModel, so the groups exist
 * while the model is built and are destroyed after it.
 */
#include "dialogs/OwnerGroupDialog.h"

#include "DialogUsers.h"
#include "dialogs/DiagramWindowDialogs.h"
#include "model/SourceModule.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "kit/KitModalRunner.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "support/Screenshots.h"
#include "support/TestFolder.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Order and Stock belong to the user's group, Vault to the higher one; one free data
// type; the diagram has Stock and Vault marked.
struct OwnerModel {
    OwnerModel()
    {
        order = makeClass("Order");
        stock = makeClass("Stock");
        vault = makeClass("Vault");
        GroupRights::own(*vault, "high");
        auto* type = new DataTypeItem(&document, classModule(order, false));
        type->setName("Money");
        document.dataTypes().append(type);
        // Order stays unmarked, so selecting by marks (Stock, Vault) gives a different result from
        // selecting by the group "mine" (Order, Stock).
        view.marked = {stock, vault};
        // Clears the flag last, so a later isModified() tells only of what the dialog did and not
        // of the building above.
        document.setModified(false);
    }
    ModelClass* makeClass(const char* name)
    {
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        modelClass->setName(name);
        return modelClass;
    }

    ProjectDocument document;
    MarkedView view;
    ModelClass* order;
    ModelClass* stock;
    ModelClass* vault;
};

using Steps = std::function<void(OwnerGroupDialog&, OwnerModel&)>;

// Runs the dialog with the user's steps, then closes it; the boxes' texts and help
// ids are kept, each box answered with OK.
std::vector<std::string> runDialog(OwnerModel& model, const Steps& steps)
{
    std::vector<std::string> boxes;
    // The runner has to be in scope before editMarkedObjects is called. One callback serves both
    // kinds of window: a box raised by a step comes here too, and its text lands in the same list.
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        if (auto* dialog = dynamic_cast<OwnerGroupDialog*>(modal.modalDialog())) {
            steps(*dialog, model);
            dialog->okButton1.click();
            // An OK that did not end the dialog is reported as 0, since there is no end code to
            // pass on then.
            return dialog->isEnded() ? dialog->endCode() : 0;
        }
        if (auto* box = dynamic_cast<MessageBox*>(modal.modalDialog())) {
            // Text and help id are joined so that one string comparison covers both, as in "Choose
            // a group first. / 3048".
            boxes.push_back(std::string(box->textControl().text().chars()) + " / " + std::to_string(box->helpId()));
            box->button(MessageBoxButton::ok)->click();
            return box->endCode();
        }
        // A window of another type fails the test instead of being closed unnoticed.
        ADD_FAILURE() << "an unexpected modal run";
        return 0;
    });
    editMarkedObjects(model.document, nullptr, model.view);
    return boxes;
}

void chooseItem(OwnerGroupDialog& dialog, void* item)
{
    // Entries are found by the pointer stored with them, not by their text. A further call adds to
    // the selection: the case that picks Order and then Vault relies on Order staying selected.
    dialog.multiListBox539.control().chooseEntry(dialog.multiListBox539.indexOfData(item));
}

void chooseGroup(OwnerGroupDialog& dialog, const char* name)
{
    // Matching by the group's address avoids the entry text, which carries more than the name, as
    // in "mine (3)".
    dialog.listBox465.control().chooseEntry(dialog.listBox465.indexOfData(&GroupRights::group(name)));
}

std::vector<std::string> selectedTexts(OwnerGroupDialog& dialog)
{
    std::vector<std::string> texts;
    for (std::uint16_t n = 0; n < dialog.multiListBox539.selectedCount(); ++n)
        texts.push_back(dialog.multiListBox539.selectedText(n).chars());
    return texts;
}

// Both messages have the same text, so only the help id tells a refused giving (3048,
// pushButton463) from a refused selecting (3049, pushButton464).
const std::string noGroupToGive = "Choose a group first. / 3048";
const std::string noGroupToSelect = "Choose a group first. / 3049";

TEST(OwnerGroupDialog, GivingAGroupChangesOnlyWhatTheUserMayChange)
{
    struct Case {
        const char* name;
        Steps steps;
        std::vector<std::string> owners;  // Order, Stock, Vault
        bool modified;
        std::vector<std::string> boxes;
    } cases[] = {
        {"chosen but closed without giving",
         [](OwnerGroupDialog& d, OwnerModel& m) {
             // Choosing alone writes nothing: OK closes the dialog, the owners stay and the
             // document remains unmodified.
             chooseItem(d, m.order);
             chooseGroup(d, "high");
         },
         {"mine", "mine", "high"}, false, {}},
        {"no group chosen", [](OwnerGroupDialog& d, OwnerModel& m) {
             chooseItem(d, m.order);
             d.pushButton463.click();
         },
         {"mine", "mine", "high"}, false, {noGroupToGive}},
        {"no item selected", [](OwnerGroupDialog& d, OwnerModel&) {
             // With a group but no item the button does nothing at all: no box and no modified
             // flag.
             chooseGroup(d, "high");
             d.pushButton463.click();
         },
         {"mine", "mine", "high"}, false, {}},
        // Vault may not be changed by the user: it keeps its group, silently.
        {"given to what may change", [](OwnerGroupDialog& d, OwnerModel& m) {
             chooseItem(d, m.order);
             chooseItem(d, m.vault);
             chooseGroup(d, "high");
             d.pushButton463.click();
         },
         {"high", "mine", "high"}, true, {}},
        {"a vault given back is refused", [](OwnerGroupDialog& d, OwnerModel& m) {
             // Here the flag is expected to be set although all three owners stay as they were;
             // with no item selected it stays clear.
             chooseItem(d, m.vault);
             chooseGroup(d, "mine");
             d.pushButton463.click();
         },
         {"mine", "mine", "high"}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rights and model are made anew for each case, so no owner or modified flag carries over
        // to the next.
        GroupRights rights;
        OwnerModel model;
        EXPECT_EQ(runDialog(model, c.steps), c.boxes);
        const std::vector<std::string> owners = {model.order->ownerGroup().chars(), model.stock->ownerGroup().chars(),
                                                 model.vault->ownerGroup().chars()};
        EXPECT_EQ(owners, c.owners);
        EXPECT_EQ(model.document.isModified(), c.modified);
    }
}

TEST(OwnerGroupDialog, SelectingByGroupByMarksAndByKind)
{
    GroupRights rights;
    OwnerModel model;
    struct Seen {
        std::vector<std::string> selected;
        bool marksEnabled;
        std::uint16_t entries;
    };
    // The states are recorded during the modal run and compared after it, each under its index.
    std::vector<Seen> seen;
    auto look = [&seen](OwnerGroupDialog& d) {
        seen.push_back({selectedTexts(d), d.pushButton475.isEnabled(), d.multiListBox539.entryCount()});
    };
    const std::vector<std::string> boxes = runDialog(model, [&](OwnerGroupDialog& d, OwnerModel& m) {
        std::vector<std::string> groups;
        for (std::uint16_t n = 0; n < d.listBox465.entryCount(); ++n)
            groups.push_back(d.listBox465.entryText(n).chars());
        EXPECT_EQ(groups, (std::vector<std::string>{"mine (3)", "high (4)"}));
        EXPECT_TRUE(d.radioButton644.isChecked());
        look(d);  // 0: the classes, nothing selected
        // No group is chosen yet, so this click raises the one box expected at the end.
        d.pushButton464.click();
        chooseGroup(d, "mine");
        d.pushButton464.click();
        look(d);  // 1: the user's group's classes
        chooseItem(d, m.order);
        d.pushButton475.click();
        look(d);  // 2: Order left, the marked ones added
        EXPECT_TRUE(writeScreenshot(d, "303-OwnerGroupDialog-marked"));
        d.radioButton645.click();
        look(d);  // 3: the modules
        chooseGroup(d, "high");
        // A module is selected first, so that the empty selection at step 4 shows that the button
        // cleared it.
        chooseItem(d, static_cast<SourceModule*>(d.multiListBox539.dataAt(0)));
        d.pushButton464.click();
        look(d);  // 4: a group that owns no module clears the selection
        d.radioButton646.click();
        look(d);  // 5: no code items
        d.radioButton647.click();
        look(d);  // 6: the data type
        d.radioButton644.click();
        look(d);  // 7: the classes again
    });
    EXPECT_EQ(boxes, (std::vector<std::string>{noGroupToSelect}));
    // This must stop the test on a mismatch, because the loop below uses positions in seen as
    // indexes into expected.
    ASSERT_EQ(seen.size(), 8u);
    const Seen expected[] = {
        {{}, true, 3},
        {{"Order", "Stock"}, true, 3},
        {{"Stock", "Vault"}, true, 3},
        {{}, false, 3},
        {{}, false, 3},
        {{}, false, 0},
        {{}, false, 1},
        {{}, true, 3},
    };
    for (std::size_t n = 0; n < seen.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(seen[n].selected, expected[n].selected);
        EXPECT_EQ(seen[n].marksEnabled, expected[n].marksEnabled);
        EXPECT_EQ(seen[n].entries, expected[n].entries);
    }
}

TEST(OwnerGroupDialog, GivenGroupsAreReadBackFromTheModelFile)
{
    TestFolder folder;
    GroupRights rights;
    OwnerModel model;
    runDialog(model, [](OwnerGroupDialog& d, OwnerModel& m) {
        chooseItem(d, m.stock);
        chooseGroup(d, "high");
        d.pushButton463.click();
        // Switching to the data types keeps the chosen group, so the second giving needs no new
        // chooseGroup.
        d.radioButton647.click();
        d.multiListBox539.control().chooseEntry(0);
        d.pushButton463.click();
    });
    const std::string path = folder.file("owners.mod");
    ASSERT_TRUE(saveProjectFile(model.document, nullptr, path.c_str()));
    // Reading into a second document makes the checks depend on the file and not on the objects in
    // memory.
    ProjectDocument copy;
    ASSERT_TRUE(openModelFile(copy, path.c_str(), nullptr));
    EXPECT_STREQ(copy.findClass("Stock")->ownerGroup().chars(), "high");
    EXPECT_STREQ(copy.findClass("Order")->ownerGroup().chars(), "mine");
    // The count is asserted before at(1) is read; this list counts from 1, while the list boxes
    // count from 0.
    ASSERT_EQ(copy.dataTypes().count(), 1);
    EXPECT_STREQ(static_cast<DataTypeItem*>(copy.dataTypes().at(1))->ownerGroup().chars(), "high");
}

}  // namespace
}  // namespace modelyard
