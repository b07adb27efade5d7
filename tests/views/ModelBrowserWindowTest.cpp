// The model browser: its three panes, the re-selection at each activation and the
// document's one browser.

#include "BrowsingModel.h"
#include "commands/DocumentCommands.h"
#include "editor/EditorControl.h"
#include "kit/KitApplication.h"
#include "model/MemberTexts.h"
#include "support/Screenshots.h"
#include "views/ClassWindow.h"
#include "views/GoToItem.h"
#include "views/ModelBrowserWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Gives each test its own model and plays the user's part in the browser's lists. choose() selects
// a row by its text and runs the list's handler; entries() and shownText() read back what the
// panes then hold. Expected member rows come from label(), which builds them with the document's
// view settings, so the tests do not spell out the label format.
class ModelBrowserTest : public ::testing::Test {
protected:
    ModelBrowserWindow& browser()
    {
        // Asks for the browser on each call; the document keeps a single one, so repeated calls
        // within a test reach the same window.
        showModelBrowser(*model.document);
        return *dynamic_cast<ModelBrowserWindow*>(model.document->modelBrowser());
    }

    static std::vector<std::string> entries(ItemDataList& list)
    {
        std::vector<std::string> texts;
        for (std::uint16_t n = 0; n < list.entryCount(); ++n)
            texts.push_back(list.entryText(n).chars());
        return texts;
    }

    void choose(ItemDataList& list, const char* text)
    {
        const std::uint16_t row = list.entryPos(KitString(text));
        // A failed ASSERT leaves only choose(); the calling test is marked as failed but runs on.
        ASSERT_NE(row, ItemDataList::npos) << text;
        list.selectPos(row);
        // The handler is invoked by hand after the selection, so the test does not depend on
        // selectPos() reporting the choice itself.
        list.selectHandler().invoke(&list);
    }

    std::string label(const char* memberName)
    {
        for (ItemListIter it(model.alpha->members()); it.valid();) {
            auto* member = static_cast<ClassMember*>(it.advance());
            if (std::string(member->nameRef().chars()) == memberName) {
                // The label arrives as a raw pointer that this function must free; the returned
                // std::string is copied from it before that happens.
                std::unique_ptr<DynString> text{memberDisplayLabel(*member, model.document->viewSettings())};
                return text->chars();
            }
        }
        return "";
    }

    std::string shownText() { return browser().textView().getText().chars(); }

    // Away and back, as when the user turns to another window and returns.
    void reactivate()
    {
        browser().onDeactivate();
        browser().onActivate();
    }

    BrowsingModel model;
};

TEST_F(ModelBrowserTest, ChoosingAClassListsItsMembersAndShowsTheChosenOnesText)
{
    ModelBrowserWindow& window = browser();
    EXPECT_EQ(entries(window.classList()), (std::vector<std::string>{"Alpha", "Beta", "alphabet"}));
    EXPECT_TRUE(entries(window.memberList()).empty());
    EXPECT_EQ(shownText(), "");

    choose(window.classList(), "Alpha");
    EXPECT_EQ(entries(window.memberList()),
              (std::vector<std::string>{label("alpha"), label("run"), label("alphaDirective")}));
    EXPECT_EQ(shownText(), model.alpha->reportText().chars());

    choose(window.memberList(), label("run").c_str());
    EXPECT_EQ(shownText(), static_cast<ClassMember*>(model.alpha->members().at(2))->reportText().chars());
    // The browser remembers the row's label, not the member itself, so a renamed member can no
    // longer be found by it.
    EXPECT_STREQ(window.rememberedMember().chars(), label("run").c_str());

    // Choosing a class again shows the class's text in place of the member's.
    choose(window.classList(), "Alpha");
    EXPECT_EQ(shownText(), model.alpha->reportText().chars());
}

// Each change is made between onDeactivate() and onActivate(), so the browser meets it only on its
// return. Losing the member keeps the class chosen; losing the class drops both.
TEST_F(ModelBrowserTest, AnActivationChoosesTheRememberedEntriesAgainWhenTheyAreStillThere)
{
    struct Case {
        const char* name;
        void (*change)(BrowsingModel&);
        const char* classChosen;   // "" none
        const char* memberChosen;  // "" none
    };
    const Case cases[] = {
        {"nothing changed", [](BrowsingModel&) {}, "Alpha", "run"},
        {"the member renamed", [](BrowsingModel& m) {
             static_cast<ClassMember*>(m.alpha->members().at(2))->setName("walk");
         }, "Alpha", ""},
        {"the member deleted", [](BrowsingModel& m) { delete m.alpha->members().at(2); }, "Alpha", ""},
        {"the class renamed", [](BrowsingModel& m) { m.alpha->setName("Omega"); }, "", ""},
        {"the class deleted", [](BrowsingModel& m) { delete m.alpha; }, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a model of its own; the one before goes with its browser.
        BrowsingModel fresh;
        // After the swap, fresh holds the previous document and destroys it at the end of this
        // pass. Only document and alpha change hands, so the cases must not go through beta.
        std::swap(model.document, fresh.document);
        std::swap(model.alpha, fresh.alpha);
        ModelBrowserWindow& window = browser();
        // Taken before the change: once the member is renamed, label("run") finds nothing and
        // returns "".
        const std::string runLabel = label("run");
        choose(window.classList(), "Alpha");
        choose(window.memberList(), runLabel.c_str());
        window.onDeactivate();
        c.change(model);
        window.onActivate();
        const std::uint16_t classRow = window.classList().selectedPos();
        const std::uint16_t memberRow = window.memberList().selectedPos();
        EXPECT_EQ(classRow == ItemDataList::npos ? "" : window.classList().entryText(classRow).chars(),
                  std::string(c.classChosen));
        // "run" in the table only says that a member is expected; the row is compared with its
        // full label.
        EXPECT_EQ(memberRow == ItemDataList::npos ? "" : window.memberList().entryText(memberRow).chars(),
                  std::string(*c.memberChosen ? runLabel : ""));
        // The remembered text must be empty exactly when no entry is expected to be chosen, so a
        // lost entry is forgotten as well as deselected.
        EXPECT_EQ(window.rememberedClass().isEmpty(), *c.classChosen == 0);
        EXPECT_EQ(window.rememberedMember().isEmpty(), *c.memberChosen == 0);
        // With the class gone the text pane is empty, and alpha may be deleted, so this branch
        // does not touch it. With only the member gone the pane falls back to the class's text.
        if (!*c.classChosen) {
            EXPECT_EQ(shownText(), "");
        } else if (!*c.memberChosen) {
            EXPECT_EQ(shownText(), model.alpha->reportText().chars());
        }
    }
}

TEST_F(ModelBrowserTest, ADoubleClickOpensTheChosenItem)
{
    ModelBrowserWindow& window = browser();
    // Nothing chosen: nothing opens.
    window.classList().doubleClickHandler().invoke(&window.classList());
    // Also the starting point for the last check: the window pointer is null here and set after
    // the second double click.
    EXPECT_EQ(model.beta->classWindow(), nullptr);
    choose(window.classList(), "Beta");
    window.classList().doubleClickHandler().invoke(&window.classList());
    EXPECT_NE(model.beta->classWindow(), nullptr) << "a class opens its class window";
}

TEST_F(ModelBrowserTest, CommandBrowseShowsTheOneBrowserUntilTheUserClosesIt)
{
    ASSERT_TRUE(onDocumentCommand(*model.document, 750));
    ProjectDocumentWindow* first = model.document->modelBrowser();
    ASSERT_NE(first, nullptr);
    auto& frame = const_cast<KitTopWindow&>(first->frame());
    // Hidden but not closed, so the next command has to bring back this same window instead of
    // making another.
    frame.hide();
    ASSERT_TRUE(onDocumentCommand(*model.document, 750));
    EXPECT_EQ(model.document->modelBrowser(), first);
    EXPECT_TRUE(frame.isShown());

    EXPECT_TRUE(frame.close());
    EXPECT_EQ(model.document->modelBrowser(), nullptr);
    // Events left over from closing are handled before a new browser is asked for.
    KitApplication::instance()->processPendingEvents();
    ASSERT_TRUE(onDocumentCommand(*model.document, 750));
    // Not compared with first, since a new window may be allocated at the old address.
    EXPECT_NE(model.document->modelBrowser(), nullptr);
}

TEST_F(ModelBrowserTest, AScreenshotWithAMemberChosen)
{
    model.alpha->setComment("The first letter, with its members.");
    ModelBrowserWindow& window = browser();
    window.setSize(Size16(760, 460));
    choose(window.classList(), "Alpha");
    choose(window.memberList(), label("run").c_str());
    // Paints what the choices changed before the picture is taken, as no event loop runs in this
    // test.
    window.update();
    EXPECT_TRUE(writeScreenshot(window, "model-browser"));
}

}  // namespace
}  // namespace modelyard
