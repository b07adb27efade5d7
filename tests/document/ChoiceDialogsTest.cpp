/*
 * Runs the commands that link existing classes as derived or base classes, and the one that adds
 * code items by name, with scripted answers in place of a user. A modal runner in the fixture
 * receives each dialog a command opens, tells its kind by dynamic_cast and fills it in from
 * onChoice, typed and answer. Error boxes are recorded in the order shown, so a test compares them
 * after the command returns. State carries over between the rows of a table: later rows rely on
 * the links and items that earlier ones made, and errors must be cleared before each command.
 */
#include "diagram/DiagramArranger.h"
#include "diagram/DiagramView.h"
#include "dialogs/ClassChoiceDialog.h"
#include "dialogs/CodeItemNamesDialog.h"
#include "dialogs/DocumentChoices.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "foundation/TextFormat.h"
#include "kit/KitModalRunner.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ModelClass.h"
#include "support/Screenshots.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Answers the class choice and code item dialogs as the test says and records the
// error boxes; the first run of each dialog is written as a screenshot.
class ChoiceDialogsTest : public ::testing::Test {
protected:
    // The lambda captures this and reads the fields when a dialog runs, not when the fixture is
    // built, so a test can change typed, answer or onChoice between two commands.
    ChoiceDialogsTest()
        : runner_([this](KitModal& modal) -> std::uint16_t {
              KitDialog* dialog = modal.modalDialog();
              if (auto* box = dynamic_cast<ErrorBox*>(dialog)) {
                  errors.push_back({box->textControl().text().chars(), box->helpId()});
                  return 1;
              }
              if (auto* choice = dynamic_cast<ClassChoiceDialog*>(dialog)) {
                  ++choiceRuns;
                  // The hook runs before the screenshot and before OK, so the picture shows the
                  // rows already chosen.
                  if (onChoice)
                      onChoice(*choice);
                  if (choiceRuns == 1) {
                      EXPECT_TRUE(writeScreenshot(*choice, "297-choose-derived-classes"));
                  }
                  // Returning 0 without touching a button stands for Cancel; the rows chosen by
                  // the hook are still set in the dialog, so the command has to ignore them.
                  if (!answer)
                      return 0;
                  // OK is clicked rather than its code returned, so the dialog's own handling
                  // decides the result. If the click leaves the dialog open, 0 is returned and the
                  // command sees a cancelled run.
                  choice->okButton1.click();
                  return choice->isEnded() ? choice->endCode() : 0;
              }
              if (auto* names = dynamic_cast<CodeItemNamesDialog*>(dialog)) {
                  // The text is entered even when answer is 0, so a cancelled run proves that
                  // typed names are dropped.
                  names->editField500.enterText(KitString(typed.c_str()));
                  if (!codeItemShot) {
                      EXPECT_TRUE(writeScreenshot(*names, "299-new-code-items"));
                      codeItemShot = true;
                  }
                  return answer;
              }
              // A dialog of another kind, or a null one, for which each cast gives null, fails the
              // test here instead of passing unnoticed.
              ADD_FAILURE() << "an unexpected modal run";
              return 0;
          })
    {
        window.setDocument(&document);
        window.setGraph(std::make_unique<DiagramArranger>());
    }

    ModelClass* add(const char* name)
    {
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        modelClass->setName(name);
        return modelClass;
    }
    // The link commands start from a graph node, and no layout runs in this fixture, so the node
    // is made by hand. The window must have its graph by then.
    GraphNode* nodeOf(ModelClass* modelClass)
    {
        auto* node = new GraphNode(0, modelClass, GraphItemKind::box);
        window.graph()->addNode(node);
        return node;
    }
    // Chooses the rows of the classes named, as the user clicks them.
    void choose(ClassChoiceDialog& dialog, const std::vector<std::string>& names)
    {
        ItemDataList& list = dialog.classList();
        for (const std::string& name : names) {
            const std::uint16_t position = list.entryPos(KitString(name.c_str()));
            // A failed ASSERT returns from this helper only, not from the test: the remaining
            // names stay unchosen and the dialog is still answered.
            ASSERT_NE(position, ItemDataList::npos) << name;
            list.control().chooseEntry(position);
        }
    }
    std::vector<std::string> codeItemNames(ModelClass* modelClass)
    {
        std::vector<std::string> names;
        for (ItemListIter it(modelClass->codeItems()); it.valid();)
            names.emplace_back(static_cast<ClassCodeItem*>(it.advance())->name().chars());
        return names;
    }

    // The defaulted comparison lets whole vectors of errors be compared, which checks count and
    // order along with text and help id.
    struct Error {
        std::string text;
        std::int32_t helpId;
        bool operator==(const Error&) const = default;
    };
    Error error(std::uint32_t textId, std::int32_t helpId) { return {StringCatalog::text(textId).chars(), helpId}; }

    ProjectDocument document;
    DiagramView window;
    std::function<void(ClassChoiceDialog&)> onChoice;
    std::string typed;
    std::uint16_t answer = 1;
    int choiceRuns = 0;
    bool codeItemShot = false;
    std::vector<Error> errors;

private:
    // Declared last, so it is built after the fields its lambda uses and destroyed before them.
    KitScopedModalRunner runner_;
};

TEST_F(ChoiceDialogsTest, ChosenClassesAreLinkedUnlessTheyAreTheClassOrCloseACycle)
{
    ModelClass* top = add("Top");
    ModelClass* middle = add("Middle");
    ModelClass* free = add("Free");
    ModelClass* other = add("Other");
    document.addBaseLink(top, middle, 0, 1, "", 0);
    GraphNode* middleNode = nodeOf(middle);

    // In the first row Middle is the node's own class, which gives text 974 with help 3145; Top
    // gives 972 with 3144; Free is linked. The base commands use the same texts with help 3146 and
    // 3147.
    struct Case {
        const char* what;
        bool derived;
        std::vector<std::string> chosen;
        bool linked;
        std::vector<Error> errors;
    } cases[] = {
        // Top is above Middle already: as a derived class it would close a cycle.
        {"derived", true, {"Middle", "Top", "Free"}, true, {error(974, 3145), error(972, 3144)}},
        // Free lies below Middle now: as a base it would close a cycle.
        // The choices come in reverse list order.
        {"base", false, {"Free", "Other", "Middle"}, true, {error(972, 3146), error(974, 3147)}},
        {"only refused", true, {"Top"}, false, {error(972, 3144)}},
    };
    for (const Case& c : cases) {
        errors.clear();
        onChoice = [&](ClassChoiceDialog& dialog) {
            EXPECT_FALSE(dialog.okButton1.isEnabled());
            choose(dialog, c.chosen);
            EXPECT_TRUE(dialog.okButton1.isEnabled());
        };
        const bool linked = c.derived ? addDerivedClasses(document, window, middleNode)
                                      : addBaseClasses(document, window, middleNode);
        // The result is true as soon as one link was made, even beside refusals; it is false in
        // the last row, where Top was the sole choice and was refused.
        EXPECT_EQ(linked, c.linked) << c.what;
        EXPECT_EQ(errors, c.errors) << c.what;
        EXPECT_EQ(document.chosenNames(), nullptr) << c.what;
    }
    EXPECT_NE(free->findBaseRef(middle), nullptr);
    EXPECT_NE(middle->findBaseRef(other), nullptr);
    EXPECT_EQ(top->findBaseRef(middle), nullptr);
    EXPECT_EQ(middle->findBaseRef(free), nullptr);
    // One relation from the setup (Top to Middle) plus Free below Middle and Other above it make
    // 3; the refused choices left none behind.
    EXPECT_EQ(document.relations().count(), 3);
}

TEST_F(ChoiceDialogsTest, TheLinksTakeTheChosenFlagAndAccessWhichMayBecomeTheDefaults)
{
    ModelClass* anchor = add("Anchor");
    add("A");
    add("B");
    GraphNode* node = nodeOf(anchor);
    std::vector<std::pair<bool, std::int32_t>> shown;
    struct Step {
        const char* name;
        bool keep;
        // A pointer to member, because the dialog whose button is meant exists only while the
        // command runs.
        KitRadioButton ClassChoiceDialog::* access;
        std::int32_t accessValue;
    } steps[] = {
        {"A", true, &ClassChoiceDialog::radioButton8817, 2},
        {"B", false, &ClassChoiceDialog::radioButton641, 0},
    };
    for (const Step& step : steps) {
        onChoice = [&](ClassChoiceDialog& dialog) {
            // Recorded before the hook changes anything, so shown holds what each dialog opened
            // with. A opens with false and 1 and asks to keep its settings, so B opens with true
            // and 2.
            shown.emplace_back(dialog.flagChecked(), dialog.checkedOption());
            dialog.checkBox494.setChecked(true);
            dialog.checkBox596.setChecked(step.keep);
            (dialog.*step.access).click();
            choose(dialog, {step.name});
        };
        EXPECT_TRUE(addDerivedClasses(document, window, node));
        BaseClassRef* link = document.findClass(step.name)->findBaseRef(anchor);
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->isFlagged());
        EXPECT_EQ(link->access(), step.accessValue);
    }
    EXPECT_EQ(shown, (std::vector<std::pair<bool, std::int32_t>>{{false, 1}, {true, 2}}));

    // Cancel links nothing; without a graph no dialog runs.
    answer = 0;
    onChoice = [&](ClassChoiceDialog& dialog) { choose(dialog, {"B"}); };
    EXPECT_FALSE(addBaseClasses(document, window, node));
    EXPECT_EQ(anchor->findBaseRef(document.findClass("B")), nullptr);
    EXPECT_EQ(document.chosenNames(), nullptr);
    // The command returns false for Cancel too, so the unchanged run count is what proves that no
    // dialog was opened.
    const int runs = choiceRuns;
    DiagramView noGraph;
    noGraph.setDocument(&document);
    EXPECT_FALSE(addBaseClasses(document, noGraph, node));
    EXPECT_EQ(choiceRuns, runs);
}

TEST_F(ChoiceDialogsTest, CodeItemNamesSkipEmptyEntriesAndReportNamesInUse)
{
    ModelClass* order = add("Order");
    ModelClass* other = add("Other");
    // This item belongs to Other, yet it blocks the same name in Order: item names are checked
    // across classes.
    auto* taken = new ClassCodeItem("print");
    taken->setOwnerClass(other);
    other->addCodeItem(taken);

    // In the second row print is held by Other and save was made by the first row. The first close
    // is made, so the second one finds it in use: three reports, one new item.
    struct Case {
        const char* typed;
        std::uint16_t answer;
        std::vector<std::string> items;
        std::vector<std::string> reported;
    } cases[] = {
        // The class keeps its items in name order.
        {"save, , load", 1, {"load", "save"}, {}},
        // In use in another class, in this one, or twice in the list.
        {"print,save,close,close", 1, {"close", "load", "save"}, {"print", "save", "close"}},
        {"clear", 0, {"close", "load", "save"}, {}},
    };
    for (const Case& c : cases) {
        typed = c.typed;
        answer = c.answer;
        errors.clear();
        addCodeItemsByName(document, window, order);
        EXPECT_EQ(codeItemNames(order), c.items) << c.typed;
        std::vector<Error> expected;
        for (const std::string& name : c.reported)
            expected.push_back({formatCatalogText(codeItemExistsText, {name.c_str()}).chars(),
                                codeItemExistsHelp});
        EXPECT_EQ(errors, expected) << c.typed;
    }
    // Positions count from 1, so this is close, the first item in name order.
    auto* made = static_cast<ClassCodeItem*>(order->codeItems().at(1));
    EXPECT_EQ(made->ownerClass(), order);
    EXPECT_TRUE(document.isModified());
}

}  // namespace
}  // namespace modelyard
