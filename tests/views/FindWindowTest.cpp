// The find window's search in its six scopes, its history, the check of its hits
// on activation, and going to an item by name with the chooser and the question.

#include "BrowsingModel.h"
#include "model/ModuleUnit.h"
#include "codegen/UnitGeneration.h"
#include "commands/DocumentCommands.h"
#include "editor/EditorControl.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitModalRunner.h"
#include "support/Screenshots.h"
#include "ui/ItemListControl.h"
#include "ui/MessageBox.h"
#include "views/ClassWindow.h"
#include "views/FindWindow.h"
#include "views/GoToChooser.h"
#include "views/GoToItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// Runs the events still queued, so that what a close leaves for later, such as the window's own
// deletion, has happened before the test goes on.
void settle()
{
    KitApplication::instance()->processPendingEvents();
}

// The window the document keeps, searched as the user searches.
class FindWindowTest : public ::testing::Test {
protected:
    // Goes through showFindWindow on each call before the lookup, so the result can be
    // dereferenced without a check. Tests that look at a minimised or closed window call
    // findWindow directly instead, because showing it could change the very state they check.
    FindWindow& window()
    {
        showFindWindow(*model.document);
        return *findWindow(*model.document);
    }

    // Fills the field and clicks the button, so the window's own handler does the work. The scope
    // is a position in the scope list; a negative one clears the selection, to test a search with
    // no scope chosen.
    void search(const std::string& text, int scope = -1)
    {
        FindWindow& find = window();
        find.searchField().setText(KitString(text.c_str()));
        if (scope < 0)
            find.scopeList().clearSelection();
        else
            find.scopeList().selectPos(static_cast<std::uint16_t>(scope));
        find.searchButton().click();
    }

    // The rows' units by their short names; "-" for a row without a unit.
    std::vector<std::string> rows()
    {
        FindWindow& find = window();
        std::vector<ModuleUnit*> units;
        std::vector<std::string> names;
        for (ItemListControl::Index row = 0; row < find.resultList().rowCount(); ++row) {
            ModuleUnit* unit = find.unitAt(row);
            names.push_back(unit ? model.namesOf({unit}).front() : "-");
        }
        return names;
    }

    // Reads the field's entries from the top down, so the newest text comes first in the result.
    std::vector<std::string> history()
    {
        std::vector<std::string> texts;
        ItemDataComboBox& field = window().searchField();
        for (std::uint16_t n = 0; n < field.entryCount(); ++n)
            texts.push_back(field.entryText(n).chars());
        return texts;
    }

    std::string shownText() { return window().textView().getText().chars(); }
    // The expected text comes from the unit's generator and not from a literal, so these tests
    // stay right when the generated format changes.
    static std::string generatedText(ModuleUnit& unit)
    {
        DynString text;
        generatedUnitText(unit, text);
        return text.chars();
    }

    // Each test gets its own fixture and with it a new model, which is why a test may delete
    // classes from it.
    BrowsingModel model;
};

// Each case runs twice: through findItems with the text already split at its '*', and through the
// window with the text as typed. Both must give the same units in the same order.
TEST_F(FindWindowTest, EachScopeComparesItsOwnNames)
{
    // The text as typed, the scope as both list position and FindScope value, and the hits by
    // short name in the order they are listed.
    struct Case {
        const char* text;
        int scope;
        std::vector<std::string> hits;
    };
    const Case cases[] = {
        // Exact names, without regard to case; a prefix alone is no match.
        {"alpha", 0, {"Alpha", "alpha"}},
        {"ALPHA", 1, {"Alpha"}},
        {"alph", 0, {}},
        // A '*' ends the text: what follows it is ignored.
        {"alpha*", 1, {"Alpha", "alphabet"}},
        {"alpha*xyz", 1, {"Alpha", "alphabet"}},
        // Members by name; a directive by its own name only in the member scope.
        {"ALPHA*", 2, {"alpha", "alphaDirective"}},
        {"alphaDirective", 0, {}},
        {"alphaDirective", 5, {}},
        // A directive and a text unit by the name they define.
        {"ALPHA_MAX", 5, {"alphaDirective"}},
        {"ALPHA_MAX", 0, {"alphaDirective"}},
        {"ALPHA_MAX", 2, {}},
        {"light_level", 5, {"LIGHT_LEVEL"}},
        {"light_level", 3, {}},
        // A text that does not start with the definition word defines nothing.
        {"nothing", 5, {}},
        // Data types: members that declare one, the document's types and their literals;
        // a type found through its name and a literal is listed once.
        {"colour", 3, {"Colour"}},
        {"colour", 2, {"Colour"}},
        {"sha*", 3, {"Shade"}},
        {"light", 3, {"Shade"}},
        {"light", 1, {}},
        // Code items only in their own scope and in everything.
        {"alphaItem", 4, {"alphaItem"}},
        {"alphaItem", 0, {"alphaItem"}},
        {"alphaItem", 2, {}},
        // Everything: classes, then per class its members, directives by what they
        // define, and code items.
        {"a*", 0, {"Alpha", "alpha", "alphaDirective", "alphaItem", "alphabet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in scope " + std::to_string(c.scope));
        std::vector<ModuleUnit*> hits;
        // Splits the text as the window has to. For "alpha*xyz" the star is at 5, so "alpha" is
        // passed with exact false; for "alph" find gives npos, substr keeps the whole text and
        // exact is true, so "Alpha" is no hit.
        const bool found = window().findItems(std::string(c.text).substr(0, std::string(c.text).find('*')).c_str(),
                                              std::string(c.text).find('*') == std::string::npos,
                                              static_cast<FindScope>(c.scope), hits);
        search(c.text, c.scope);
        EXPECT_EQ(found, !c.hits.empty());
        // The whole lists are compared, so a wrong order or a unit listed twice fails too, for
        // example Shade found by its name and again by a literal.
        EXPECT_EQ(model.namesOf(hits), c.hits);
        // With no hits the window still has one row, which has no unit and reads as "-".
        EXPECT_EQ(rows(), c.hits.empty() ? std::vector<std::string>{"-"} : c.hits);
    }
}

TEST_F(FindWindowTest, ASearchWithoutHitsShowsOneRowThatSaysSo)
{
    search("nowhere", 0);
    ASSERT_EQ(window().resultList().rowCount(), 1u);
    EXPECT_EQ(window().unitAt(0), nullptr);
    EXPECT_STREQ(window().resultList().textAt(0).chars(), StringCatalog::text(FindWindow::noHitText).chars());
    // Choosing and opening the row does nothing.
    window().resultList().setRowSelectedAt(0, true);
    // The activation runs the check of the hits, and here it meets a row whose unit is null.
    window().onDeactivate();
    window().onActivate();
    // The find window is open at this point, so the count of zero also shows that it is not among
    // the document's windows.
    EXPECT_EQ(model.document->windows().count(), 0);
}

TEST_F(FindWindowTest, WithNoScopeChosenEverythingIsSearchedAndChosen)
{
    window().scopeList().clearSelection();
    search("colour");
    // The search itself has to select position 0, since both calls above left the list with no
    // selection.
    EXPECT_EQ(window().scopeList().selectedPos(), 0u);
    EXPECT_EQ(window().scope(), FindScope::everything);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Colour"}));
}

TEST_F(FindWindowTest, TheHistoryKeepsTheTwentyNewestTextsOnce)
{
    // One text more than the history holds: the twenty-first search pushes out "name1", so "name2"
    // is the oldest one left.
    for (int n = 1; n <= 21; ++n)
        search("name" + std::to_string(n), 0);
    std::vector<std::string> texts = history();
    ASSERT_EQ(texts.size(), 20u);
    EXPECT_EQ(texts.front(), "name21");
    EXPECT_EQ(texts.back(), "name2");

    // A text searched again moves to the front.
    search("name10", 0);
    texts = history();
    // The count stays at 20 because "name10" was already in the history and only moves; nothing is
    // pushed out.
    ASSERT_EQ(texts.size(), 20u);
    EXPECT_EQ(texts[0], "name10");
    EXPECT_EQ(texts[1], "name21");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "name10"), 1);

    // A lone '*' is kept in the history and searches nothing.
    search("*", 0);
    EXPECT_EQ(history().front(), "*");
    EXPECT_EQ(history().size(), 20u);
    // There is no row at all here, not even the one that reports no hits, because no search took
    // place.
    EXPECT_EQ(window().resultList().rowCount(), 0u);
}

TEST_F(FindWindowTest, AnActivationDropsTheHitsOfItemsThatWentAndKeepsTheChoice)
{
    search("a*", 1);
    ASSERT_EQ(rows(), (std::vector<std::string>{"Alpha", "alphabet"}));
    FindWindow& find = window();
    // Selecting row 1 and then clearing row 0 leaves "alphabet" as the one chosen row, whatever
    // the search had selected.
    find.resultList().setRowSelectedAt(1, true);
    find.resultList().setRowSelectedAt(0, false);
    find.onDeactivate();

    // The class goes while the window is inactive and still lists it, so the activation below has
    // to find out that this hit is gone.
    delete model.alpha;
    // The model's map would otherwise keep a pointer to the deleted class's unit, and rows() looks
    // names up through the model.
    model.units.erase("Alpha");
    find.onActivate();
    EXPECT_EQ(rows(), (std::vector<std::string>{"alphabet"}));
    // "alphabet" was row 1 and is now row 0: the choice follows the item and not the row number.
    EXPECT_TRUE(find.resultList().isRowSelected(0));
    EXPECT_EQ(shownText(), generatedText(model.alphabet->declarationUnit()));
}

TEST_F(FindWindowTest, TheChosenRowShowsItsTextAndADoubleClickOpensItsItem)
{
    search("Alpha", 1);
    FindWindow& find = window();
    find.resultList().setRowSelectedAt(0, true);
    // Swapping in an empty Delegate hands back the installed handler, which is then called with
    // the list as its sender. The list has no select handler afterwards, so this can be done once
    // per window.
    find.resultList().swapSelectHandler(Delegate()).invoke(&find.resultList());
    EXPECT_EQ(shownText(), generatedText(model.alpha->declarationUnit()));
    find.resultList().swapDoubleClickHandler(Delegate()).invoke(&find.resultList());
    EXPECT_NE(model.alpha->classWindow(), nullptr) << "a class opens its class window";
}

TEST_F(FindWindowTest, ATextUnitShowsTheTextItGenerates)
{
    search("light_level", 5);
    FindWindow& find = window();
    find.resultList().setRowSelectedAt(0, true);
    find.resultList().swapSelectHandler(Delegate()).invoke(&find.resultList());
    // Its own text within its markers.
    EXPECT_NE(shownText().find("#define LIGHT_LEVEL 2"), std::string::npos);
    // The search above shows that the unit's own text is there; this comparison covers the markers
    // around it as well.
    EXPECT_EQ(shownText(), generatedText(*find.unitAt(0)));
}

TEST_F(FindWindowTest, CommandFindShowsTheOneWindowAndRestoresItWhenMinimised)
{
    ASSERT_TRUE(onDocumentCommand(*model.document, 8843));
    FindWindow* find = findWindow(*model.document);
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isShown());
    EXPECT_FALSE(find->isMinimised());
    find->minimise();
    ASSERT_TRUE(find->isMinimised());
    ASSERT_TRUE(onDocumentCommand(*model.document, 8843));
    // The same pointer as before: the command restored the minimised window and did not make a
    // second one.
    EXPECT_EQ(findWindow(*model.document), find);
    EXPECT_FALSE(find->isMinimised());

    // Closed, the window leaves the document at once and goes later; the next
    // command makes a new one.
    EXPECT_TRUE(find->close());
    EXPECT_EQ(findWindow(*model.document), nullptr);
    // The closed window is deleted here, so find must not be used after this line. The last check
    // asks only for a window and does not compare addresses, since a new one could get the old
    // address.
    settle();
    ASSERT_TRUE(onDocumentCommand(*model.document, 8843));
    EXPECT_NE(findWindow(*model.document), nullptr);
}

TEST_F(FindWindowTest, AScreenshotWithHits)
{
    FindWindow& find = window();
    find.setSize(Size16(820, 520));
    search("a*", 0);
    find.resultList().setRowSelectedAt(0, true);
    // The select handler is called by hand so that the text view is filled before the picture is
    // taken.
    find.resultList().swapSelectHandler(Delegate()).invoke(&find.resultList());
    find.update();
    EXPECT_TRUE(writeScreenshot(find, "find-window"));
}

// Answers the chooser and the question of goToItem, and keeps what they showed.
class GoToRunner {
public:
    // Answers modal runs for as long as the object lives, so goToItem returns without a user. A
    // test sets chooseRow and answer before the call and reads the recorded fields after it.
    GoToRunner()
        : runner_([this](KitModal& modal) -> std::uint16_t {
              KitDialog* dialog = modal.modalDialog();
              if (auto* chooser = dynamic_cast<GoToItemChooser*>(dialog)) {
                  for (ItemListControl::Index row = 0; row < chooser->list().rowCount(); ++row)
                      chooserRows.push_back(chooser->list().textAt(row).chars());
                  chooserSelected = chooser->list().selectedRow(0);
                  // The row the chooser selected by itself is cleared first; otherwise two rows
                  // could be selected when OK is clicked.
                  chooser->list().setRowSelectedAt(chooserSelected, false);
                  chooser->list().setRowSelectedAt(chooseRow, true);
                  chooser->okButton1.click();
                  return chooser->endCode();
              }
              if (auto* box = dynamic_cast<MessageBox*>(dialog)) {
                  questions.push_back(box->textControl().text().chars());
                  helpIds.push_back(box->helpId());
                  // The default button is read before the click, while the box is still as the
                  // user would see it.
                  yesIsDefault = box->buttonState(MessageBoxButton::yes) == buttonDefault;
                  box->button(answer)->click();
                  return box->endCode();
              }
              // A dialog other than these two fails the test, and the 0 returned lets the call
              // come back so that the failure is reported.
              ADD_FAILURE() << "an unexpected modal run";
              return 0;
          })
    {
    }

    ItemListControl::Index chooseRow = 0;
    MessageBoxButton answer = MessageBoxButton::no;
    std::vector<std::string> chooserRows;
    // Stays npos when no chooser came up, which differs from 0, a first row that was selected.
    ItemListControl::Index chooserSelected = ItemListControl::npos;
    std::vector<std::string> questions;
    std::vector<std::int32_t> helpIds;
    bool yesIsDefault = false;

private:
    // Declared last so that the fields its function writes to are built before it and destroyed
    // after it.
    KitScopedModalRunner runner_;
};

TEST_F(FindWindowTest, GoingToANameOfOneItemOpensItThroughAMinimisedFindWindow)
{
    GoToRunner user;
    goToItem(*model.document, "beta");
    FindWindow* find = findWindow(*model.document);
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isMinimised());
    EXPECT_TRUE(user.questions.empty());
    EXPECT_TRUE(user.chooserRows.empty());
    EXPECT_NE(model.beta->classWindow(), nullptr);

    // The next go-to takes the same window; a word looked up in the window's text
    // goes there too.
    goToItem(*model.document, "Colour");
    EXPECT_EQ(findWindow(*model.document), find);
    KitString word("alphabet");
    // The handler gets the word's address, so the word has to live until the call returns.
    find->textView().wordLookupHandler().invoke(&word);
    EXPECT_EQ(findWindow(*model.document), find);
    EXPECT_NE(model.alphabet->classWindow(), nullptr);
    EXPECT_TRUE(user.questions.empty());
}

TEST_F(FindWindowTest, GoingToANameOfSeveralItemsOffersThemInTheChooser)
{
    GoToRunner user;
    // Row 1 is the member "alpha" and row 0 the class "Alpha", so the choice differs from the row
    // the chooser offers first.
    user.chooseRow = 1;
    goToItem(*model.document, "alpha");
    ASSERT_EQ(user.chooserRows.size(), 2u);
    EXPECT_EQ(user.chooserRows[0], model.alpha->declarationUnit().label().chars());
    EXPECT_EQ(user.chooserRows[1], model.units["alpha"]->label().chars());
    EXPECT_EQ(user.chooserSelected, 0u);
    // The member chosen opens its class's window.
    EXPECT_NE(model.alpha->classWindow(), nullptr);
    EXPECT_TRUE(user.questions.empty());
}

TEST_F(FindWindowTest, GoingToANameOfNoItemAsksWhetherToSearchInTheFindWindow)
{
    {
        // The inner block ends this runner before the second one is installed, so each counts its
        // own questions.
        GoToRunner user;
        user.answer = MessageBoxButton::no;
        goToItem(*model.document, "Gamma");
        ASSERT_EQ(user.questions.size(), 1u);
        EXPECT_EQ(user.questions[0], StringCatalog::text(noItemQuestionText).chars());
        EXPECT_EQ(user.helpIds[0], noItemQuestionHelp);
        EXPECT_TRUE(user.yesIsDefault);
        ASSERT_NE(findWindow(*model.document), nullptr);
        EXPECT_TRUE(findWindow(*model.document)->isMinimised());
        // After a no the name is not carried into the search field.
        EXPECT_TRUE(findWindow(*model.document)->searchField().text().isEmpty());
        EXPECT_EQ(model.document->windows().count(), 0);
    }
    GoToRunner user;
    user.answer = MessageBoxButton::yes;
    // A scope other than the first is chosen beforehand, so that position 0 below proves that the
    // yes sets the scope back to everything.
    findWindow(*model.document)->scopeList().selectPos(3);
    goToItem(*model.document, "Gamma");
    FindWindow* find = findWindow(*model.document);
    EXPECT_FALSE(find->isMinimised());
    EXPECT_TRUE(find->isShown());
    EXPECT_STREQ(find->searchField().text().chars(), "Gamma");
    EXPECT_EQ(find->scopeList().selectedPos(), 0u);
    EXPECT_EQ(model.document->windows().count(), 0);
}

TEST_F(FindWindowTest, OnlyTheOutermostClassesOfAListStay)
{
    // Alpha holds Inner, which holds Innermost.
    auto nest = [&](ModelClass* holder, const char* name) {
        // A nested class is tied to its holder in both directions: the class is built with the
        // member, and the member is told of the class.
        ClassMember* member = model.addMember(holder, name, MemberTypeCode::nestedClass);
        auto* nested = new ModelClass(model.document.get(), member);
        model.document->addItem(nested);
        nested->setName(name);
        member->setNestedClass(nested);
        return nested;
    };
    ModelClass* inner = nest(model.alpha, "Inner");
    ModelClass* innermost = nest(inner, "Innermost");
    struct Case {
        std::vector<ModelClass*> list;
        std::vector<ModelClass*> kept;
    };
    // A class goes when a class around it is in the list, at whatever depth and in whatever order:
    // Innermost goes because of Alpha though Inner is not listed. Inner stays when Alpha is
    // absent. Those left keep their order.
    const Case cases[] = {
        {{model.alpha, inner}, {model.alpha}},
        {{inner, model.alpha}, {model.alpha}},
        {{inner}, {inner}},
        {{innermost, model.alpha, model.beta}, {model.alpha, model.beta}},
        {{inner, innermost}, {inner}},
        {{model.beta, model.alphabet}, {model.beta, model.alphabet}},
    };
    for (const Case& c : cases) {
        ItemList list;
        for (ModelClass* modelClass : c.list)
            list.append(modelClass);
        model.document->keepOutermostClasses(list);
        std::vector<ModelClass*> kept;
        for (ItemListIter it(list); it.valid();)
            kept.push_back(static_cast<ModelClass*>(it.advance()));
        // The classes belong to the document, so they are taken out before the local list is
        // destroyed.
        list.detachAll();
        EXPECT_EQ(kept, c.kept);
    }
}

}  // namespace
}  // namespace modelyard
