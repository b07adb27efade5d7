/*
 * Runs the class selection dialog under a scripted user and checks what it shows, what it writes
 * to the classes and their modules, and what survives a save and reopen. SelectionModel builds the
 * document, and DialogUser installs a modal runner that plays the test's steps in the dialog,
 * closes it and answers the message boxes. The user must therefore exist before
 * chooseClassesAndModules is called. That call returns once the dialog has ended, so the model is
 * checked afterwards, while widget state has to be captured inside the steps.
 */
#include "dialogs/ClassSelectionDialog.h"

#include "DialogUsers.h"
#include "dialogs/DiagramWindowDialogs.h"
#include "model/SourceModule.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "kit/KitModalRunner.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "support/ModelFixtures.h"
#include "support/Screenshots.h"
#include "support/TestFolder.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Three classes of the user's group, each in a module of its own, in a flavour-A
// document (three option words); Invoice is not generated; Stock's operation "run"
// is declared in the module "locked", which belongs to the higher group; the module
// "shared" is free to choose.
struct SelectionModel {
    SelectionModel()
    {
        document.setFlavourA(true);
        order = makeClass("Order");
        invoice = makeClass("Invoice");
        invoice->setNotGenerated(true);
        stock = makeClass("Stock");
        shared = new SourceModule(document, "shared");
        locked = new SourceModule(document, "locked");
        GroupRights::own(*locked, "high");
        run = makeMember(stock, "run", 5);
        run->setOperationFlagC(true);
        run->setModule(locked);
        // Building the fixture must not count as a change, otherwise the later isModified checks
        // could not tell what the dialog itself did.
        document.setModified(false);
    }
    // The new class is handed to the document by raw pointer; nothing here deletes it, and the
    // returned pointer is only for reaching it later.
    ModelClass* makeClass(const char* name)
    {
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        modelClass->setName(name);
        return modelClass;
    }

    ProjectDocument document;
    ModelClass* order;
    ModelClass* invoice;
    ModelClass* stock;
    SourceModule* shared;
    SourceModule* locked;
    ClassMember* run;
};

// A null module gives "-", so a failed comparison prints a readable text instead of dereferencing
// null.
std::string moduleName(SourceModule* module)
{
    return module ? module->name().chars() : "-";
}

// The user's side of one run of the dialog: what he does before he closes it, and his
// answers to its questions; every box's text and help id are kept.
class DialogUser {
public:
    using Steps = std::function<void(ClassSelectionDialog&, SelectionModel&)>;

    // The lambda captures this and uses the other members on each modal run, so the object has to
    // stay where it was built for as long as the runner is installed.
    DialogUser(SelectionModel& model, Steps steps, std::deque<MessageBoxButton> answers = {})
        : model_(model),
          steps_(std::move(steps)),
          answers_(std::move(answers)),
          runner_([this](KitModal& modal) -> std::uint16_t {
              // The runner receives the selection dialog and the message boxes alike, and the
              // dynamic type decides the reaction. A box opened by a step arrives here as a nested
              // run while steps_ is still executing.
              if (auto* dialog = dynamic_cast<ClassSelectionDialog*>(modal.modalDialog())) {
                  steps_(*dialog, model_);
                  // Closing is done here for all scripts, so the steps contain only the choices
                  // and, where wanted, the click on pushButton463 that applies them.
                  dialog->okButton1.click();
                  return dialog->isEnded() ? dialog->endCode() : 0;
              }
              if (auto* box = dynamic_cast<MessageBox*>(modal.modalDialog())) {
                  // Text and help id are joined into one string, such as "... / 3009", so a single
                  // comparison covers both, and the order of the boxes too.
                  boxes.push_back(std::string(box->textControl().text().chars()) + " / " +
                                  std::to_string(box->helpId()));
                  // Answers are used up front to back, one for each box. Once they run out, ok is
                  // pressed, which suits plain notices; a question without an ok button then fails
                  // the test below.
                  MessageBoxButton button = answers_.empty() ? MessageBoxButton::ok : answers_.front();
                  if (!answers_.empty())
                      answers_.pop_front();
                  if (!box->button(button)) {
                      ADD_FAILURE() << "no such button: " << boxes.back();
                      return 0;
                  }
                  box->button(button)->click();
                  return box->endCode();
              }
              ADD_FAILURE() << "an unexpected modal run";
              return 0;
          })
    {
    }

    std::vector<std::string> boxes;

private:
    SelectionModel& model_;
    Steps steps_;
    std::deque<MessageBoxButton> answers_;
    // Declared last, so it is constructed after the members its lambda uses and destroyed before
    // them.
    KitScopedModalRunner runner_;
};

// Works on the multiple selection: choosing a second class keeps the first one selected, which the
// mixed flag and shared option checks rely on.
void choose(ClassSelectionDialog& dialog, ModelClass* modelClass)
{
    dialog.multiListBox603.control().chooseEntry(dialog.multiListBox603.indexOfData(modelClass));
}

void chooseModule(ItemDataList& list, SourceModule* module)
{
    list.control().chooseEntry(list.indexOfData(module));
}

// The tri-state box goes clear, mixed, set: from clear it takes two clicks to set.
void clickFlagTo(ClassSelectionDialog& dialog, std::uint8_t state)
{
    // The limit of three clicks ends the loop even if the wanted state is never reached. A box
    // already in that state is not clicked; from mixed, one click reaches set.
    for (int n = 0; n < 3 && dialog.triStateBox587.state() != state; ++n)
        dialog.triStateBox587.click();
}

// Both expected texts have the form DialogUser records: message, " / ", help id.
const std::string lockedBox = "You may not change this module, so it cannot be chosen. / 3009";
const std::string propagateBox =
    "Should the modules of these classes and of their members be excluded from generation (or included again) to "
    "match? / 3011";

TEST(ClassSelectionDialog, ApplyWritesTheChosenSettingsAndCloseNothingMore)
{
    // The defaults describe the untouched SelectionModel, so a case names only what it changes. An
    // empty Expect thus means that nothing was written, nothing was asked and the document is
    // unmodified.
    struct Expect {
        bool orderNotGenerated = false;
        bool invoiceNotGenerated = true;
        bool stockNotGenerated = false;
        std::int16_t orderOption = 0;
        // Until another module is chosen, a class reports a module bearing its own name.
        std::string orderModule = "Order";
        std::string stockModule = "Stock";
        std::string runModule = "locked";
        bool orderModuleExcluded = false;
        bool stockModuleExcluded = false;
        bool modified = false;
        std::vector<std::string> boxes = {};
    };
    struct Case {
        const char* name;
        DialogUser::Steps steps;
        std::deque<MessageBoxButton> answers;
        Expect expect;
    } cases[] = {
        {"choices made but never applied",
         [](ClassSelectionDialog& d, SelectionModel& m) {
             // Sets an option, the flag and a module but leaves out pushButton463; closing the
             // dialog must then discard all three.
             choose(d, m.order);
             d.listBox586.control().chooseEntry(2);
             clickFlagTo(d, KitThreeStateBox::set);
             chooseModule(d.listBox416, m.shared);
         },
         {},
         {}},
        {"a mixed flag left alone asks nothing and keeps both flags",
         [](ClassSelectionDialog& d, SelectionModel& m) {
             // Order is generated and Invoice is not, so the shared flag shows mixed. Applying it
             // unchanged must not force one value on both classes, though the document still
             // counts as modified.
             choose(d, m.order);
             choose(d, m.invoice);
             EXPECT_EQ(d.triStateBox587.state(), KitThreeStateBox::mixed);
             d.pushButton463.click();
         },
         {},
         {.modified = true}},
        {"not generated, modules left as they are",
         [](ClassSelectionDialog& d, SelectionModel& m) {
             // Both classes start as generated, so the flag starts clear. The question about the
             // modules comes once for the whole selection, not once for each class.
             choose(d, m.order);
             choose(d, m.stock);
             clickFlagTo(d, KitThreeStateBox::set);
             d.pushButton463.click();
         },
         {MessageBoxButton::no},
         {.orderNotGenerated = true, .stockNotGenerated = true, .modified = true, .boxes = {propagateBox}}},
        // The module "locked" of Stock's member belongs to the higher group: it keeps its flag.
        {"not generated, the modules follow where they may",
         [](ClassSelectionDialog& d, SelectionModel& m) {
             choose(d, m.order);
             choose(d, m.stock);
             clickFlagTo(d, KitThreeStateBox::set);
             d.pushButton463.click();
         },
         {MessageBoxButton::yes},
         {.orderNotGenerated = true,
          .stockNotGenerated = true,
          .orderModuleExcluded = true,
          .stockModuleExcluded = true,
          .modified = true,
          .boxes = {propagateBox}}},
        {"an option word",
         [](ClassSelectionDialog& d, SelectionModel& m) {
             choose(d, m.order);
             // The list position is the option word itself: entry 2 ends up as optionWord 2.
             d.listBox586.control().chooseEntry(2);
             d.pushButton463.click();
         },
         {},
         {.orderOption = 2, .modified = true}},
        // The operation with flag C follows the declaration module even untouched.
        {"a declaration module for the class and its flagged operations",
         [](ClassSelectionDialog& d, SelectionModel& m) {
             // Only Stock and its module are chosen, yet run must move from "locked" to "shared"
             // as well. The generation flag is untouched, so no question is expected.
             choose(d, m.stock);
             chooseModule(d.listBox416, m.shared);
             d.pushButton463.click();
         },
         {},
         {.stockModule = "shared", .runModule = "shared", .modified = true}},
        {"a module the user may not change is refused",
         [](ClassSelectionDialog& d, SelectionModel& m) {
             choose(d, m.order);
             // The refusal concerns more than the module: the flag set afterwards is not written
             // either, no question about modules follows and the document stays unmodified.
             chooseModule(d.listBox416, m.locked);
             clickFlagTo(d, KitThreeStateBox::set);
             d.pushButton463.click();
         },
         {},
         {.boxes = {lockedBox}}},
    };
    // Each case gets a fresh model, view and user, so no setting or unused answer leaks into the
    // next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupRights rights;
        SelectionModel model;
        MarkedView view;
        DialogUser user(model, c.steps, c.answers);
        chooseClassesAndModules(model.document, nullptr, view);
        const Expect& e = c.expect;
        EXPECT_EQ(model.order->isNotGenerated(), e.orderNotGenerated);
        EXPECT_EQ(model.invoice->isNotGenerated(), e.invoiceNotGenerated);
        EXPECT_EQ(model.stock->isNotGenerated(), e.stockNotGenerated);
        EXPECT_EQ(model.order->optionWord(), e.orderOption);
        EXPECT_EQ(moduleName(classModule(model.order, false)), e.orderModule);
        EXPECT_EQ(moduleName(classModule(model.stock, false)), e.stockModule);
        EXPECT_EQ(moduleName(model.run->module()), e.runModule);
        EXPECT_EQ(classModule(model.order, false)->isExcludedFromGeneration(), e.orderModuleExcluded);
        EXPECT_EQ(classModule(model.stock, false)->isExcludedFromGeneration(), e.stockModuleExcluded);
        // Holds for all cases, including the one that answers yes to the question about the
        // modules.
        EXPECT_FALSE(model.locked->isExcludedFromGeneration());
        EXPECT_EQ(model.document.isModified(), e.modified);
        // Compares the whole sequence, so a missing box fails as surely as an extra one.
        EXPECT_EQ(user.boxes, e.boxes);
    }
}

TEST(ClassSelectionDialog, SettingsShowWhatTheSelectionSharesAndWhetherItMayChange)
{
    GroupRights rights;
    SelectionModel model;
    GroupRights::own(*model.invoice, "high");
    MarkedView view;
    // The marks pair a class the user may not change with one he may, so taking them over has to
    // switch applying off.
    view.marked = {model.invoice, model.stock};
    struct Seen {
        bool marksEnabled;
        bool applyEnabled;
        std::uint8_t flag;
        std::uint16_t option;
        std::vector<std::string> selected;
    };
    std::vector<Seen> seen;
    // Copies the widget states into seen, because they are compared only after the dialog has
    // ended.
    auto look = [&seen](ClassSelectionDialog& d) {
        Seen s{d.pushButton475.isEnabled(), d.pushButton463.isEnabled(), d.triStateBox587.state(),
               d.listBox586.selectedPos(), {}};
        for (std::uint16_t n = 0; n < d.multiListBox603.selectedCount(); ++n)
            s.selected.push_back(d.multiListBox603.selectedText(n).chars());
        seen.push_back(s);
    };
    // Order keeps word 0, so Stock alone shows position 1, while Order and Stock together share no
    // word and show none.
    model.stock->setOptionWord(1);
    DialogUser user(model, [&](ClassSelectionDialog& d, SelectionModel& m) {
        look(d);
        choose(d, m.stock);
        look(d);
        choose(d, m.order);
        look(d);
        EXPECT_TRUE(writeScreenshot(d, "262-ClassSelectionDialog-selected"));
        choose(d, m.order);
        // Takes the marked classes over as the selection; Order, which is not marked, must be
        // absent from the look that follows.
        d.pushButton475.click();
        look(d);
        EXPECT_TRUE(writeScreenshot(d, "262-ClassSelectionDialog-marked"));
    });
    chooseClassesAndModules(model.document, nullptr, view);
    const std::uint16_t none = ItemDataList::npos;
    // Stops here on a wrong count, since the loop below indexes expected, which has four rows, by
    // the position in seen.
    ASSERT_EQ(seen.size(), 4u);
    // One row for each look: nothing selected, Stock, Order with Stock, then the marked classes.
    // With nothing selected, applying is off, the flag is mixed and no option is selected. Order
    // and Stock are both generated, so their flag is clear although their options differ.
    struct Row {
        bool applyEnabled;
        std::uint8_t flag;
        std::uint16_t option;
        std::vector<std::string> selected;
    } expected[] = {
        {false, KitThreeStateBox::mixed, none, {}},
        {true, KitThreeStateBox::clear, 1, {"Stock"}},
        {true, KitThreeStateBox::clear, none, {"Order", "Stock"}},
        // Invoice may not be changed by the user, and is not generated.
        {false, KitThreeStateBox::mixed, none, {"Invoice", "Stock"}},
    };
    for (std::size_t n = 0; n < seen.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(seen[n].marksEnabled);
        EXPECT_EQ(seen[n].applyEnabled, expected[n].applyEnabled);
        EXPECT_EQ(seen[n].flag, expected[n].flag);
        EXPECT_EQ(seen[n].option, expected[n].option);
        EXPECT_EQ(seen[n].selected, expected[n].selected);
    }
}

TEST(ClassSelectionDialog, WithoutMarksTheButtonIsOffAndThePlainDocumentHasOneWord)
{
    GroupRights rights;
    SelectionModel model;
    // Overrides the fixture's flavour before the dialog runs; the option list then has a single
    // word and is disabled.
    model.document.setFlavourA(false);
    MarkedView view;
    // These start with values opposite to the expected ones, so the test fails if the steps never
    // run.
    bool marksEnabled = true;
    bool optionsEnabled = true;
    std::uint16_t words = 0;
    DialogUser user(model, [&](ClassSelectionDialog& d, SelectionModel& m) {
        marksEnabled = d.pushButton475.isEnabled();
        choose(d, m.order);
        optionsEnabled = d.listBox586.control().isEnabled();
        words = d.listBox586.entryCount();
        m.order->setOptionWord(0);
        d.pushButton463.click();
    });
    chooseClassesAndModules(model.document, nullptr, view);
    EXPECT_FALSE(marksEnabled);
    EXPECT_FALSE(optionsEnabled);
    EXPECT_EQ(words, 1);
    EXPECT_TRUE(model.document.isModified());
}

TEST(ClassSelectionDialog, AppliedSettingsAreReadBackFromTheModelFile)
{
    TestFolder folder;
    GroupRights rights;
    SelectionModel model;
    MarkedView view;
    // Made before the dialog runs, so that chooseModule can find it in listBox7904. A module
    // different from "shared" shows that the two module lists are stored separately.
    SourceModule* bodies = new SourceModule(model.document, "bodies");
    DialogUser user(model, [bodies](ClassSelectionDialog& d, SelectionModel& m) {
        choose(d, m.order);
        d.listBox586.control().chooseEntry(1);
        clickFlagTo(d, KitThreeStateBox::set);
        chooseModule(d.listBox416, m.shared);
        chooseModule(d.listBox7904, bodies);
        d.pushButton463.click();
    // No propagation; the empty modules are kept by the save and the open.
    }, {MessageBoxButton::no, MessageBoxButton::no, MessageBoxButton::no});
    // The user stays alive to the end of the test, so its runner also answers the boxes that the
    // save and the open bring up.
    chooseClassesAndModules(model.document, nullptr, view);
    const std::string path = folder.file("classes.mod");
    ASSERT_TRUE(saveProjectFile(model.document, nullptr, path.c_str()));
    // Reading into a separate document ensures that the values checked below come from the file
    // and not from the model in memory.
    ProjectDocument copy;
    ASSERT_TRUE(openModelFile(copy, path.c_str(), nullptr));
    ModelClass* order = copy.findClass("Order");
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(order->isNotGenerated());
    EXPECT_EQ(order->optionWord(), 1);
    EXPECT_EQ(moduleName(classModule(order, false)), "shared");
    EXPECT_EQ(moduleName(order->secondModule(false)), "bodies");
    // Stock was not selected, so the flag applied to Order must not have reached it.
    EXPECT_FALSE(copy.findClass("Stock")->isNotGenerated());
}

}  // namespace
}  // namespace modelyard
