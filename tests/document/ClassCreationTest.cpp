/*
 * Tests how typed text is split into class names and how commands turn such names into classes, in
 * the document, in a view, at a point or linked to an anchor class. The fixture's modal runner
 * plays the user: it enters typed, returns answer and records error boxes. The kept name list
 * reached through namesText() outlives a single fixture, so the fixture empties it at both ends. A
 * name that exists is reported and skipped while the others are still made, and the tests then
 * check where the new classes went, which links they got and which members now refer to them.
 */
#include "diagram/DiagramView.h"
#include "dialogs/Dialog298.h"
#include "dialogs/DiagramWindowDialogs.h"
#include "dialogs/DocumentChoices.h"
#include "dialogs/NamePromptDialog.h"
#include "dialogs/ViewListDialog.h"
#include "document/NameList.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "foundation/TextFormat.h"
#include "kit/KitModalRunner.h"
#include "kit/KitStaticControl.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/ViewDefinition.h"
#include "support/Screenshots.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Converts to std::string so that gtest can compare the names with a literal vector and print them
// on a mismatch.
std::vector<std::string> texts(const std::vector<DynString>& names)
{
    std::vector<std::string> out;
    for (const DynString& name : names)
        out.emplace_back(name.chars());
    return out;
}

TEST(NameListTest, BlanksBeforeANameGoEmptyNamesAreSkippedBlanksAfterStay)
{
    // The first row is cut at its commas into "A", " B", " " and " C ". Leading blanks go, which
    // leaves the third piece empty, so it is skipped, while the last keeps its trailing blank as
    // "C ".
    struct Case {
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"A, B, , C ", {"A", "B", "C "}},
        {"", {}},
        {",, ,", {}},
        {"\tOne,Two", {"One", "Two"}},
        {"Last", {"Last"}},
        {"a b,c", {"a b", "c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts(splitNameList(c.text)), c.names) << c.text;
}

// Answers the dialogs of the commands: the name dialogs get the names typed and
// OK (or Cancel); error boxes are recorded and closed.
class ClassCreationTest : public ::testing::Test {
protected:
    ClassCreationTest()
        : runner_([this](KitModal& modal) -> std::uint16_t {
              KitDialog* dialog = modal.modalDialog();
              // The picture is taken before anything is typed, and the name is cleared so that one
              // request gives one file. Error boxes are passed over, so a pending name waits for
              // the next other dialog.
              if (!screenshotName.empty() && dialog && !dynamic_cast<ErrorBox*>(dialog)) {
                  EXPECT_TRUE(writeScreenshot(*dialog, screenshotName));
                  screenshotName.clear();
              }
              if (auto* box = dynamic_cast<ErrorBox*>(dialog)) {
                  errors.push_back({box->textControl().text().chars(), box->helpId()});
                  return 1;
              }
              if (auto* prompt = dynamic_cast<NamePromptDialog*>(dialog)) {
                  prompt->field().enterText(KitString(typed.c_str()));
                  return answer;
              }
              if (auto* links = dynamic_cast<Dialog298*>(dialog)) {
                  // The hook runs before the names are typed, so a change it sees in the OK button
                  // comes from the options it sets and not from the name field.
                  if (onLinks)
                      onLinks(*links);
                  links->editField484.enterText(KitString(typed.c_str()));
                  // The code is returned directly, without a click on OK, so answer alone decides
                  // whether the command goes on.
                  return answer;
              }
              if (auto* views = dynamic_cast<ViewListDialog*>(dialog)) {
                  // With Main and Second listed, position 1 is Second. A list of one entry has no
                  // such position and keeps the selection it opened with.
                  if (views->list().entryCount() > 1)
                      views->list().selectPos(1);
                  views->okButton1.click();
                  return views->isEnded() ? views->endCode() : 0;
              }
              ADD_FAILURE() << "an unexpected modal run";
              return 0;
          })
    {
        view = new ViewDefinition(&document);
        view->setName("Main");
        document.views().append(view);
        window.setDocument(&document);
        window.setViewDefinition(view);
        window.setGraph(std::make_unique<DiagramArranger>());
        // The list is not part of the fixture, so names left by an earlier test would otherwise be
        // taken up by the commands that read it.
        namesText().clear();
    }
    ~ClassCreationTest() override { namesText().clear(); }

    ModelClass* makeClass(const char* name)
    {
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        modelClass->setName(name);
        return modelClass;
    }
    // The names come in document order, so comparisons with this result also check that new
    // classes are appended in the order typed.
    std::vector<std::string> classNames()
    {
        std::vector<std::string> names;
        for (ItemListIter it(document.classes()); it.valid();)
            names.emplace_back(static_cast<ModelClass*>(it.advance())->name().chars());
        return names;
    }

    struct Error {
        std::string text;
        std::int32_t helpId;
        bool operator==(const Error&) const = default;
    };
    // Takes its text from the same catalog entry as the document, so a change of wording does not
    // break the tests; what tells the commands apart is the help id.
    Error existsError(const char* name, std::int32_t helpId)
    {
        return {formatCatalogText(ProjectDocument::classExistsText, {name}).chars(), helpId};
    }

    // Declared before the window, so the document outlives the window that points to it.
    ProjectDocument document;
    ViewDefinition* view;
    DiagramView window;
    std::string typed;
    std::uint16_t answer = 1;
    std::function<void(Dialog298&)> onLinks;
    std::vector<Error> errors;
    // The next dialog run is written as a screenshot of this name.
    std::string screenshotName;

private:
    // Built last and destroyed first, so its lambda never sees a field that is not there.
    KitScopedModalRunner runner_;
};

TEST_F(ClassCreationTest, EachCommandMakesTheNewNamesAndReportsTheExistingOnes)
{
    // Commands that return nothing are wrapped to return true, so one check serves every row. The
    // anchor is passed to each, but only the two link commands use it.
    struct Case {
        const char* what;
        std::function<bool(ProjectDocument&, DiagramView&, ModelClass*)> run;
        bool fromKeptList;
        std::int32_t helpId;
        bool inView;
        int linkedAs;  // 0 none, 1 the new class derives from the anchor, 2 it is its base
    } cases[] = {
        {"by name", [](ProjectDocument& d, DiagramView& w, ModelClass*) { addClassesByName(d, w); return true; },
         false, 3151, true, 0},
        {"by name, document only",
         [](ProjectDocument& d, DiagramView& w, ModelClass*) { addClassesByNameToDocument(d, w); return true; },
         false, 3151, false, 0},
        {"derived", [](ProjectDocument& d, DiagramView& w, ModelClass* c) { return addDerivedClassesByName(d, w, c); },
         false, 3149, true, 1},
        {"base", [](ProjectDocument& d, DiagramView& w, ModelClass* c) { return addBaseClassesByName(d, w, c); },
         false, 3150, true, 2},
        {"kept list at a point",
         [](ProjectDocument& d, DiagramView& w, ModelClass*) { return d.addClassesFromNameListAt(w, {23, 47}); },
         true, 3152, true, 0},
        {"kept list", [](ProjectDocument& d, DiagramView& w, ModelClass*) { return d.addClassesFromNameList(w); },
         true, 3153, true, 0},
    };
    for (const Case& c : cases) {
        // Each row starts from an empty class list, which is why the anchor and Customer are made
        // again and the expected names can be the same for all rows.
        document.classes().deleteAll();
        errors.clear();
        view->setAcceptsClasses(c.inView);
        ModelClass* anchor = makeClass("Anchor");
        makeClass("Customer");
        // Customer exists and is reported, the blank entry is skipped, and Supplier and "Stock "
        // are made, the latter with its trailing blank.
        typed = "Customer, Supplier, ,Stock ";
        // For the dialog commands the list starts empty, so the check that it equals typed
        // afterwards shows that they store what was entered. For the others it shows that reading
        // the list does not use it up.
        if (c.fromKeptList)
            namesText().assignChars(typed.c_str());
        else
            namesText().clear();
        EXPECT_TRUE(c.run(document, window, anchor)) << c.what;
        EXPECT_EQ(classNames(), (std::vector<std::string>{"Anchor", "Customer", "Supplier", "Stock "})) << c.what;
        EXPECT_EQ(errors, std::vector<Error>{existsError("Customer", c.helpId)}) << c.what;
        EXPECT_STREQ(namesText().chars(), typed.c_str()) << c.what << ": the list is kept";
        for (const char* name : {"Supplier", "Stock "}) {
            ModelClass* made = document.findClass(name);
            ASSERT_NE(made, nullptr) << c.what << " " << name;
            // The window's view takes the class; without one, only views that accept classes.
            EXPECT_EQ(view->containsClass(made), c.inView) << c.what << " " << name;
            // A base reference is held by the derived class, so the two directions are told apart
            // by which class is asked.
            EXPECT_EQ(made->findBaseRef(anchor) != nullptr, c.linkedAs == 1) << c.what << " " << name;
            EXPECT_EQ(anchor->findBaseRef(made) != nullptr, c.linkedAs == 2) << c.what << " " << name;
        }
    }
}

TEST_F(ClassCreationTest, CancelledDialogsMakeNothing)
{
    ModelClass* anchor = makeClass("Anchor");
    typed = "New";
    answer = 0;
    addClassesByName(document, window);
    addClassesByNameToDocument(document, window);
    EXPECT_FALSE(addDerivedClassesByName(document, window, anchor));
    EXPECT_FALSE(addBaseClassesByName(document, window, anchor));
    EXPECT_EQ(classNames(), std::vector<std::string>{"Anchor"});
    // A cancelled dialog must not store its text either, or a later command on the kept list would
    // make New.
    EXPECT_EQ(namesText().length(), 0u);

    // The link commands belong to the class graph: without a graph nothing runs.
    answer = 1;
    window.setGraph(nullptr);
    EXPECT_FALSE(addDerivedClassesByName(document, window, anchor));
    EXPECT_EQ(classNames(), std::vector<std::string>{"Anchor"});
}

TEST_F(ClassCreationTest, TheLinkDialogStartsFromTheDefaultsItWasAskedToKeep)
{
    ModelClass* anchor = makeClass("Anchor");
    std::vector<std::pair<bool, std::int32_t>> shown;
    struct Step {
        const char* name;
        bool keep;
        KitRadioButton Dialog298::* access;
        std::int32_t accessValue;
    } steps[] = {
        {"A", true, &Dialog298::radioButton8817, 2},
        {"B", false, &Dialog298::radioButton641, 0},
        {"C", false, &Dialog298::radioButton640, 1},
    };
    // A is the one step that keeps its settings. B sets access 0 without keeping it, so C still
    // opens with the flag on and access 2.
    for (const Step& step : steps) {
        onLinks = [&](Dialog298& dialog) {
            shown.emplace_back(dialog.flagChecked(), dialog.access());
            EXPECT_FALSE(dialog.okButton1.isEnabled());
            dialog.checkBox494.setChecked(true);
            dialog.checkBox596.setChecked(step.keep);
            (dialog.*step.access).click();
            EXPECT_TRUE(dialog.okButton1.isEnabled());
        };
        typed = step.name;
        if (step.keep)
            screenshotName = "298-new-derived-classes";
        EXPECT_TRUE(addDerivedClassesByName(document, window, anchor));
        BaseClassRef* link = document.findClass(step.name)->findBaseRef(anchor);
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->isFlagged());
        EXPECT_EQ(link->access(), step.accessValue);
    }
    // The document's defaults at first (flag off, access 1), then those kept after A.
    EXPECT_EQ(shown, (std::vector<std::pair<bool, std::int32_t>>{{false, 1}, {true, 2}, {true, 2}}));
}

TEST_F(ClassCreationTest, AKeptListAtAPointPlacesEveryClassAtTheSnappedPoint)
{
    // The point (23, 47) becomes (20, 50): 23 goes down and 47 goes up, as rounding to the nearest
    // ten would give. The three classes share that point; they are not spread out.
    namesText().assignChars("One,Two,Three");
    window.setViewApplied(true);
    EXPECT_TRUE(document.addClassesFromNameListAt(window, {23, 47}));
    for (const char* name : {"One", "Two", "Three"}) {
        ModelClass* made = document.findClass(name);
        ASSERT_NE(made, nullptr) << name;
        ViewPlacement* placement = made->placementIn(view);
        ASSERT_NE(placement, nullptr) << name;
        EXPECT_EQ(placement->x, 20) << name;
        EXPECT_EQ(placement->y, 50) << name;
        // One placement each: adding the class to the view and placing it at the point must not
        // leave two entries.
        EXPECT_EQ(made->placements().count(), 1) << name;
    }
}

TEST_F(ClassCreationTest, ANewClassTakesOverTheMembersThatNamedItsType)
{
    // Both members name a type that does not exist yet, so they hold it as text. Once Supplier is
    // made, "Supplier*" turns into a reference to the class, while the function pointer
    // "Supplier(*)()" stays text, although it contains the same name.
    ModelClass* order = makeClass("Order");
    auto* byName = new ClassMember(order);
    byName->setName("supplier");
    byName->setTypeCode(MemberTypeCode::namedType);
    byName->setNamedTypeText("Supplier*");
    auto* call = new ClassMember(order);
    call->setName("factory");
    call->setTypeCode(MemberTypeCode::namedType);
    call->setNamedTypeText("Supplier(*)()");
    namesText().assignChars("Supplier");
    document.addClassesFromNameList(window);
    ModelClass* supplier = document.findClass("Supplier");
    ASSERT_NE(supplier, nullptr);
    EXPECT_EQ(byName->typeCode(), MemberTypeCode::classType);
    EXPECT_EQ(byName->referencedClass(), supplier);
    EXPECT_EQ(call->typeCode(), MemberTypeCode::namedType);
    EXPECT_TRUE(document.isModified());
}

TEST_F(ClassCreationTest, TheWindowShowsTheViewDefinitionChosen)
{
    auto* second = new ViewDefinition(&document);
    second->setName("Second");
    document.views().append(second);
    screenshotName = "316-view-list";
    chooseViewDefinition(document, window);
    EXPECT_EQ(window.currentViewDefinition(), second);
}

TEST_F(ClassCreationTest, ThePromptKeepsItsNamesAndMakesThemAtThePointOrInTheView)
{
    // The text put here first shows the difference between the two runs: Cancel leaves Kept in
    // place, OK replaces it with P,Q.
    namesText().assignChars("Kept");
    answer = 0;
    typed = "P,Q";
    promptNamesThenAddAt(document, window, {23, 47});
    EXPECT_STREQ(namesText().chars(), "Kept");
    EXPECT_EQ(classNames(), std::vector<std::string>{});

    answer = 1;
    window.setViewApplied(true);
    promptNamesThenAddAt(document, window, {23, 47});
    EXPECT_STREQ(namesText().chars(), "P,Q");
    // Q is the second name of the list, so its placement shows that the point holds for later
    // names too.
    ViewPlacement* placement = document.findClass("Q")->placementIn(view);
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(placement->x, 20);
    EXPECT_EQ(placement->y, 50);

    // R is new and goes into the window's view; P was made by the prompt before and gives the
    // single error, with the same help id as the kept list command without a point.
    typed = "R, P";
    promptNamesThenAdd(document, window);
    EXPECT_EQ(classNames(), (std::vector<std::string>{"P", "Q", "R"}));
    EXPECT_TRUE(view->containsClass(document.findClass("R")));
    // P exists already.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], existsError("P", 3153));
}

}  // namespace
}  // namespace modelyard
