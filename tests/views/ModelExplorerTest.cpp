// The model explorer: its pages and keys, the rows read from the model, the change
// notices over every page, edited texts taken back, rights, the search and its dialog.

#include "BrowsingModel.h"
#include "ViewTestRights.h"
#include "commands/DocumentCommands.h"
#include "editor/EditorControl.h"
#include "foundation/ScannerTables.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitMenu.h"
#include "model/BaseClassRef.h"
#include "model/MemberTexts.h"
#include "model/MemberTypeCode.h"
#include "support/Screenshots.h"
#include "support/ScriptedUser.h"
#include "views/ExplorerFilterDialog.h"
#include "views/ExplorerNode.h"
#include "views/ExplorerPage.h"
#include "views/ModelExplorerWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

using Command = ExplorerNode::Command;

// The cast is unchecked, so it holds just for rows of an explorer page's list, whose objects are
// nodes. A null row gives a null node, which lets the callers chain it onto a lookup that may
// fail.
ExplorerNode* nodeOf(const OutlineItem* row)
{
    return row ? static_cast<ExplorerNode*>(row->object()) : nullptr;
}

// The rows of a page, each indented by two blanks a level.
std::vector<std::string> rowTexts(ExplorerPage& page)
{
    // Rows come in the order of the list, so the result also pins the order of siblings. A row
    // "Classes" at depth 1 becomes "  Classes".
    std::vector<std::string> texts;
    for (std::uint32_t n = 0; n < page.list().rowCount(); ++n) {
        OutlineItem* row = page.list().itemAt(n);
        texts.push_back(std::string(2 * row->depth(), ' ') + row->text().chars());
    }
    return texts;
}

// Compares addresses and never reads through the item, so a test may pass the address of something
// already deleted. The first row wins when an item has several.
OutlineItem* rowOfItem(ExplorerPage& page, const ObjectBase* item)
{
    for (std::uint32_t n = 0; n < page.list().rowCount(); ++n)
        if (const ExplorerNode* node = nodeOf(page.list().itemAt(n)); node && node->item() == item)
            return page.list().itemAt(n);
    return nullptr;
}

bool showsItem(ExplorerPage& page, const ObjectBase* item)
{
    return rowOfItem(page, item) != nullptr;
}

// Answers the filter dialog as a user: the text typed, the switches set, OK.
struct SearchAnswer {
    // The defaults describe a plain search over all classes, by name, in any case, so that a test
    // names just the switches it is about.
    const char* text = "";
    bool caseSensitive = false;
    bool wholeWords = false;
    bool namesOnly = true;
    // Null chooses the button for all classes; a class chooses the other button and selects that
    // class in the list.
    ModelClass* chosenClass = nullptr;
    bool includeDerived = false;
    // Has an effect only when the dialog offers the box, which it does not from a browse page.
    bool refill = false;
};

// Each test gets a fresh model and at most one explorer on it. The helpers act as a user would,
// with mouse presses on rows, text in the editor and answers to the dialog, so that the tests run
// through the window's own handlers.
class ModelExplorerTest : public ::testing::Test {
protected:
    // The analysis reads the keywords of the scanner's tables, as start-up sets them.
    ModelExplorerTest() { initScannerTables(); }

    // The window opens at the first call, so a test can prepare classes or rights before any row
    // is read. A test that opens the explorer another way must set explorer_ first, or a second
    // window would open here.
    ModelExplorerWindow& explorer()
    {
        if (!explorer_)
            explorer_ = openModelExplorer(*model.document);
        return *explorer_;
    }
    // Asks for the current page at each call. A search or a new page changes the answer, which is
    // why tests keep a reference to the browse page they began with.
    ExplorerPage& page() { return *explorer().currentPage(); }

    // Matches the whole text without indent and takes the first such row from the top. A missing
    // row is reported here and the null is caught again in click, so the test fails without a
    // crash.
    OutlineItem* row(ExplorerPage& page, const std::string& text)
    {
        for (std::uint32_t n = 0; n < page.list().rowCount(); ++n)
            if (page.list().itemAt(n)->text().chars() == text)
                return page.list().itemAt(n);
        ADD_FAILURE() << "no row " << text;
        return nullptr;
    }

    // As the user: a click on the row's text, and a double click that opens or closes it.
    void click(ExplorerPage& page, OutlineItem* item, std::uint16_t clicks = 1)
    {
        // A fatal assertion leaves just this helper; the calling test runs on with its next line.
        ASSERT_NE(item, nullptr);
        OutlineList& list = page.list();
        // The row is brought into view before its rectangle is read, as the press must land where
        // the row is now drawn.
        list.makeVisible(item);
        // On the row's image, at its indent.
        const Rect16 box = list.itemRect(item, false);
        // At depth 2 with an indent of 20 the press lands at x = 43, three pixels into the row's
        // own level, and at half the row's height.
        const Point16 point(static_cast<std::int16_t>(item->depth() * list.indentPerLevel() + 3),
                            static_cast<std::int16_t>(box.getTop() + box.getHeight() / 2));
        // A double click arrives as two presses, the first counted 1 and the second 2, so the row
        // is chosen before it opens or closes.
        list.onMouseButtonDown(MouseInput(point, MouseInput::leftButton, 0, 1));
        if (clicks == 2)
            list.onMouseButtonDown(MouseInput(point, MouseInput::leftButton, 0, 2));
    }
    // Works as a toggle: called on an open row it closes it, and tests use it both ways.
    void open(ExplorerPage& page, const std::string& text) { click(page, row(page, text), 2); }

    // The user edits the editor's text.
    void edit(ExplorerPage& page, const char* text)
    {
        // The mark is set after the text, so the page sees an edit whatever setText itself does to
        // the mark.
        page.editor().setText(KitString(text));
        page.editor().setModified(true);
    }

    std::string editorText(ExplorerPage& page) { return page.editor().getText().chars(); }

    // The label depends on the document's view settings, so tests ask for it instead of spelling
    // it out.
    std::string label(ClassMember* member)
    {
        // The string returned belongs to the caller. Its characters are copied into the result
        // before the pointer frees it.
        std::unique_ptr<DynString> text{memberDisplayLabel(*member, model.document->viewSettings())};
        return text->chars();
    }

    ClassMember* memberNamed(ModelClass* modelClass, const char* name)
    {
        // advance hands out the current member and steps on, so the loop header has no step of its
        // own. Null for an unknown name is a result tests rely on, to show that a member was
        // replaced.
        for (ItemListIter it(modelClass->members()); it.valid();) {
            auto* member = static_cast<ClassMember*>(it.advance());
            if (std::string(member->nameRef().chars()) == name)
                return member;
        }
        return nullptr;
    }

    // A search through the dialog (command 9148 of the root's menu).
    void search(const SearchAnswer& answer)
    {
        // The runner takes the user's place when the modal dialog starts, so it must exist before
        // openFilterDialog is called and live until that returns.
        KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
            auto* dialog = dynamic_cast<ExplorerFilterDialog*>(modal.modalDialog());
            if (!dialog) {
                ADD_FAILURE() << "not the filter dialog";
                return 0;
            }
            dialog->comboBox8011.setText(KitString(answer.text));
            dialog->checkBox8705.setChecked(answer.caseSensitive);
            dialog->checkBox8706.setChecked(answer.wholeWords);
            // Both buttons of each pair are set, so the answer does not depend on which one was on
            // when the dialog opened.
            dialog->radioButton9113.setChecked(answer.namesOnly);
            dialog->radioButton9114.setChecked(!answer.namesOnly);
            dialog->radioButton9115.setChecked(!answer.chosenClass);
            dialog->radioButton9117.setChecked(answer.chosenClass != nullptr);
            // The list is searched by qualified name, so a nested class would have to be given as
            // "Beta::Inner".
            if (answer.chosenClass)
                dialog->listBox603.selectText(answer.chosenClass->qualifiedName().toKitString());
            dialog->checkBox9118.setChecked(answer.includeDerived);
            // The first search of a test starts from the browse page, where the box is
            // unavailable, and so opens a new page even when refill is asked for.
            if (dialog->checkBox9119.isEnabled())
                dialog->checkBox9119.setChecked(answer.refill);
            // The click sets the end code, which is then handed back as the dialog's result. With
            // an empty text it stays 0 and no search follows.
            dialog->okButton1.click();
            return dialog->endCode();
        });
        explorer().openFilterDialog();
    }

    BrowsingModel model;
    // A plain pointer that the fixture never deletes; it stays null until the first call of
    // explorer().
    ModelExplorerWindow* explorer_ = nullptr;
};

TEST_F(ModelExplorerTest, ANewExplorerHasTheHistoryAndABrowsePageAndAltKeysChooseThePages)
{
    ModelExplorerWindow& window = explorer();
    // Page numbers count from 1 while the positions in pages() and in the tab row count from 0, so
    // page 2 stands at index 1. The number is also part of the tab's title.
    ASSERT_EQ(window.pages().size(), 2u);
    EXPECT_EQ(window.pages()[0]->kind(), ExplorerPageKind::history);
    EXPECT_EQ(window.pages()[0]->number(), 1);
    EXPECT_EQ(window.pages()[1]->kind(), ExplorerPageKind::browse);
    EXPECT_EQ(window.pages()[1]->number(), 2);
    EXPECT_EQ(window.currentPage(), window.pages()[1].get());
    EXPECT_STREQ(window.tabControl().row().tabAt(0)->title().chars(),
                 (std::string(StringCatalog::kitText(11014).chars()) + " 1").c_str());
    EXPECT_STREQ(window.tabControl().row().tabAt(1)->title().chars(),
                 (std::string(StringCatalog::kitText(11013).chars()) + " 2").c_str());
    EXPECT_EQ(model.document->modelExplorers().front(), &window);

    // The key goes straight to the page key handler, without a window message, so focus plays no
    // part.
    auto alt = [&](int digit) { window.pageKeys().handleKey(KitKeyCode(KeyCodeScheme::digit(digit), KeyCodeScheme::alt)); };
    alt(1);
    EXPECT_EQ(window.currentPage(), window.historyPage());
    // The tab control knows a page by its list control, and must follow when a key changes the
    // page.
    EXPECT_EQ(window.tabControl().currentPage(), &window.historyPage()->list());
    alt(3);  // no page 3
    EXPECT_EQ(window.currentPage(), window.historyPage());
    alt(2);
    EXPECT_EQ(window.currentPage()->number(), 2);
    // Only the current page's controls show.
    EXPECT_TRUE(window.currentPage()->list().isShown());
    EXPECT_FALSE(window.historyPage()->list().isShown());
}

TEST_F(ModelExplorerTest, AClosedPageGivesBackItsNumberAndLeavesTheKeyRouter)
{
    ModelExplorerWindow& window = explorer();
    // A browse page enters four controls in the router. Opening one gives entries + 4, and closing
    // another must bring the count back to where it began.
    const std::size_t entries = window.keyRouter().entryCount();
    ExplorerPage* third = window.openBrowsePage(nullptr);
    EXPECT_EQ(third->number(), 3);
    EXPECT_EQ(window.keyRouter().entryCount(), entries + 4);
    ExplorerPage* second = window.pages()[1].get();
    // Kept for its address alone: the comparison below must not read through it once the page is
    // closed.
    const KitWindow* closedList = &second->list();
    window.closePage(second);
    EXPECT_EQ(window.currentPage(), window.historyPage()) << "the history page becomes current";
    EXPECT_EQ(window.keyRouter().entryCount(), entries);
    for (std::size_t n = 0; n < window.keyRouter().entryCount(); ++n)
        EXPECT_NE(window.keyRouter().entry(n).control, closedList);
    // The lowest free number is given out again: page 3 is still open, yet the new page gets 2.
    // With the history page that makes three tabs.
    EXPECT_EQ(window.openSearchPage()->number(), 2);
    EXPECT_EQ(window.tabControl().pageCount(), 3);
}

TEST_F(ModelExplorerTest, TheSplitterKeepsTheTreeThreeSampleHeightsFromEitherEdge)
{
    ModelExplorerWindow& window = explorer();
    window.setSize(Size16(600, 400));
    window.onResize();
    // The limits are worked out from the inner width after the resize, not from the 600 asked for,
    // which may include a frame.
    const int width = window.outputSizePixel().getWidth();
    const int m = window.textSize(KitString("Xx")).getHeight();
    // With an inner width of 600 and m = 16, a drag to 598 stops at 552. The list is then 550 wide
    // and the editor begins at 554, which leaves two pixels on each side of the split position for
    // the bar.
    window.splitter().dragTo(static_cast<std::int16_t>(width - 2));
    EXPECT_EQ(window.splitter().splitPosition(), width - 3 * m);
    EXPECT_EQ(page().list().size().getWidth(), width - 3 * m - 2);
    EXPECT_EQ(page().editor().position().getX(), width - 3 * m + 2);
    // The same limit holds at the left: with m = 16 a drag to 1 stops at 48.
    window.splitter().dragTo(1);
    EXPECT_EQ(window.splitter().splitPosition(), 3 * m);
}

TEST_F(ModelExplorerTest, BrowseRowsReadTheModelEachTimeTheyOpen)
{
    ExplorerPage& browse = page();
    const std::string file = model.document->fileName().chars();
    // At the start the root is open and its three folders are closed.
    EXPECT_EQ(rowTexts(browse), (std::vector<std::string>{file, "  Classes", "  Modules", "  Data types"}));
    open(browse, "Classes");
    open(browse, "Alpha");
    ClassMember* alpha = memberNamed(model.alpha, "alpha");
    ClassMember* run = memberNamed(model.alpha, "run");
    ClassMember* directive = memberNamed(model.alpha, "alphaDirective");
    // The members stand between their class and the next one, one level deeper, and the folders
    // that follow keep their closed state.
    const std::vector<std::string> shown = {file, "  Classes", "    Alpha", "      " + label(alpha),
                                            "      " + label(run), "      " + label(directive),
                                            "    Beta", "    alphabet", "  Modules", "  Data types"};
    EXPECT_EQ(rowTexts(browse), shown);
    // Closed and opened again: a member added meanwhile is there.
    open(browse, "Alpha");
    // Detached, the explorer hears no notice of the new member. The row seen after reopening can
    // therefore come only from reading the model again.
    model.document->detachWindow(&explorer());
    ClassMember* added = model.addMember(model.alpha, "added", 0);
    model.document->addModelExplorer(&explorer());
    open(browse, "Alpha");
    EXPECT_TRUE(showsItem(browse, added));
    open(browse, "Modules");
    open(browse, "main.h");
    EXPECT_TRUE(showsItem(browse, model.units["LIGHT_LEVEL"]));
}

TEST_F(ModelExplorerTest, ADeletedClassLeavesEveryPageThatShowedIt)
{
    ModelExplorerWindow& window = explorer();
    ExplorerPage& browse = page();
    open(browse, "Classes");
    open(browse, "Alpha");
    // A browse page on the class (with its history entry), and a search page finding it.
    ExplorerPage* classPage = window.openBrowsePage(new ClassNode(window, model.alpha));
    search({.text = "Alpha"});
    ExplorerPage* searchPage = window.currentPage();
    ASSERT_EQ(searchPage->kind(), ExplorerPageKind::search);
    // Gathered beforehand because the class's list cannot be asked after the delete. They serve as
    // addresses to compare with and are never followed.
    std::vector<ClassMember*> members;
    for (ItemListIter it(model.alpha->members()); it.valid();)
        members.push_back(static_cast<ClassMember*>(it.advance()));
    ExplorerPage* pages[] = {&browse, classPage, searchPage, window.historyPage()};
    for (ExplorerPage* shown : pages)
        ASSERT_TRUE(showsItem(*shown, model.alpha));

    const ObjectBase* gone = model.alpha;
    // Nothing here tells the explorer: the rows must go through the notices that the deletion
    // itself sends to the open windows.
    delete model.alpha;
    for (ExplorerPage* shown : pages) {
        SCOPED_TRACE(static_cast<int>(shown->number()));
        for (std::uint32_t n = 0; n < shown->list().rowCount(); ++n) {
            const ExplorerNode* node = nodeOf(shown->list().itemAt(n));
            ASSERT_NE(node, nullptr);
            // The message takes the row's own text, since reading a name through a node of a
            // deleted item would touch freed memory.
            EXPECT_NE(node->item(), gone) << shown->list().itemAt(n)->text().chars() << " outlived Alpha";
            for (ClassMember* member : members)
                EXPECT_NE(node->item(), member);
        }
    }
    // The other pages keep at least a root of their own, while here the root was the class, so the
    // list ends up empty.
    EXPECT_EQ(classPage->list().rowCount(), 0u) << "the page on the class keeps no row";
}

TEST_F(ModelExplorerTest, NewItemsGetRowsOnlyUnderOpenRowsAndInTheirPlace)
{
    ExplorerPage& browse = page();
    open(browse, "Classes");
    open(browse, "Modules");
    open(browse, "main.h");
    // A unit that joins as the module's third unit is the module row's third child.
    auto* unit = new TextUnit(nullptr);
    unit->setText("third");
    // The position counts from 1, so 3 means the third unit.
    unit->setModuleAt(model.module, 3);
    OutlineItem* moduleRow = row(browse, "main.h");
    // The first child stands right below its parent. With the module at row 7, first is 8 and the
    // third child is row 10, as long as the two units before it are not open.
    const std::uint32_t first = browse.list().rowOf(moduleRow) + 1;
    EXPECT_EQ(nodeOf(browse.list().itemAt(first + 2))->item(), unit);
    // A member of a closed class row gets its row when the row opens.
    ClassMember* added = model.addMember(model.beta, "added", 0);
    // The notice is sent by hand, so the missing row below shows that the closed class row passed
    // over it, not that nothing was sent.
    added->changed(true);
    EXPECT_FALSE(showsItem(browse, added));
    open(browse, "Beta");
    EXPECT_TRUE(showsItem(browse, added));
    // A unit that moves to another module leaves the open module row.
    SourceModule* other = model.document->findModule("Alpha");
    ASSERT_NE(other, nullptr);
    unit->setModule(other);
    EXPECT_FALSE(showsItem(browse, unit));
    // Looked up by item because the text "Alpha" also belongs to the class row, which stands
    // higher in the list and would be found first.
    click(browse, rowOfItem(browse, other), 2);
    EXPECT_TRUE(showsItem(browse, unit));
}

TEST_F(ModelExplorerTest, ACommandOnARowWhoseItemWentDoesNothing)
{
    ModelExplorerWindow& window = explorer();
    ExplorerPage& browse = page();
    open(browse, "Classes");
    open(browse, "Alpha");
    open(browse, "Modules");
    open(browse, "main.h");
    ClassMember* run = memberNamed(model.alpha, "run");
    OutlineItem* memberRow = rowOfItem(browse, run);
    ASSERT_NE(memberRow, nullptr);
    // Both nodes are fetched while their items are alive, as the commands below must reach them
    // after the items are gone.
    ExplorerNode* stale = nodeOf(memberRow);
    ASSERT_NE(rowOfItem(browse, model.units["plain"]), nullptr);
    ExplorerNode* staleUnit = nodeOf(rowOfItem(browse, model.units["plain"]));
    // Gone while the explorer heard nothing: the rows keep nodes of freed items.
    model.document->detachWindow(&window);
    delete run;
    model.units["plain"]->remove();
    // The explorer is registered again so that the commands run in a window the document knows,
    // with rows that are now out of date.
    model.document->addModelExplorer(&window);

    model.document->setOption753(0);
    // Counted after run was deleted, so a later difference could come only from the commands.
    const int before = model.alpha->members().count();
    // Runs through the numbers from closeRow to deleteUnit, so a command added between the two is
    // tried as well. If it opens a dialog or a page, it belongs in the exceptions below.
    for (std::uint16_t id = Command::closeRow; id <= Command::deleteUnit; ++id) {
        SCOPED_TRACE(id);
        if (id == Command::search || id == Command::displayOptions || id == Command::newDocumentPage)
            continue;  // these open dialogs or pages of their own: valid rows only
        // Both nodes get every number tried, including those that belong to another kind of row; a
        // node must ignore what is not for it.
        stale->onCommand(id, browse);
        staleUnit->onCommand(id, browse);
    }
    EXPECT_EQ(model.alpha->members().count(), before);
    EXPECT_EQ(window.pages().size(), 2u);
    // Choosing the row shows nothing of the freed member.
    click(browse, memberRow);
    EXPECT_EQ(editorText(browse), "");
    EXPECT_EQ(browse.currentNode(), nullptr);
}

TEST_F(ModelExplorerTest, AMemberRowUnderTheHistoryRootIsNeverValid)
{
    ModelExplorerWindow& window = explorer();
    ClassMember* run = memberNamed(model.alpha, "run");
    // Opening a page on a node also puts an entry for it directly below the history root, at row
    // 1.
    window.openBrowsePage(new MemberNode(window, run));
    ExplorerHistoryPage& history = *window.historyPage();
    OutlineItem* entry = history.list().itemAt(1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(nodeOf(entry)->item(), run);
    // The member itself is alive. The check takes the row as well as the node, because validity
    // also depends on where the row stands, and here no class row is above it.
    EXPECT_FALSE(nodeOf(entry)->isStillValid(entry));
    // Pages are chosen by number. The new page became current when it opened, so the history page
    // has to be brought forward before the click.
    window.choosePage(1);
    click(history, entry);
    EXPECT_EQ(editorText(history), "");
}

TEST_F(ModelExplorerTest, AnEditedMemberTextChangesTheModelAndResetShowsTheTextAgain)
{
    ExplorerPage& browse = page();
    open(browse, "Classes");
    open(browse, "Alpha");
    ClassMember* alpha = memberNamed(model.alpha, "alpha");
    click(browse, row(browse, label(alpha)));
    const std::string shown = editorText(browse);
    EXPECT_NE(shown.find("alpha"), std::string::npos) << shown;
    EXPECT_FALSE(browse.editor().isReadOnly());

    // Reset comes first, while the model is untouched, so the text shown must equal the one read
    // before the edit.
    edit(browse, "int omega;");
    explorer().resetEdit();
    EXPECT_EQ(editorText(browse), shown);
    EXPECT_FALSE(browse.editor().isModified());

    // Two declarations for one member: the first takes the place of alpha and the second joins the
    // class as a further member.
    edit(browse, "int omega;\nlong second;");
    explorer().applyEdit();
    EXPECT_EQ(memberNamed(model.alpha, "alpha"), nullptr);
    ClassMember* omega = memberNamed(model.alpha, "omega");
    ASSERT_NE(omega, nullptr);
    ASSERT_NE(memberNamed(model.alpha, "second"), nullptr);
    // In the old member's place, and shown in the class's rows.
    EXPECT_EQ(model.alpha->members().indexOf(omega), 1);
    EXPECT_TRUE(showsItem(browse, omega));
    EXPECT_FALSE(showsItem(browse, alpha));
    EXPECT_TRUE(model.document->isModified());
}

TEST_F(ModelExplorerTest, AnEditedClassTextIsAnalysedIntoTheClassInItsPlace)
{
    ExplorerPage& browse = page();
    open(browse, "Classes");
    click(browse, row(browse, "Beta"));
    const std::string text = editorText(browse);
    ASSERT_NE(text.find("Beta"), std::string::npos) << text;
    // The place is noted before the edit, because a class that was taken out and put back at the
    // end of its module would still pass the module check.
    const std::int32_t place = model.module->units().indexOf(&model.beta->declarationUnit());
    std::string changed = text;
    // The last brace closes the class itself; the first one might close something nested inside
    // it. The new line goes in just before that brace.
    const std::size_t close = changed.rfind('}');
    ASSERT_NE(close, std::string::npos);
    changed.insert(close, "    int height;\n");
    edit(browse, changed.c_str());
    explorer().applyEdit();
    // The analysis takes the text into the class itself, which keeps its relations,
    // its places in the views and its windows.
    ModelClass* beta = model.document->findClass("Beta");
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta, model.beta);
    EXPECT_NE(memberNamed(beta, "height"), nullptr);
    EXPECT_NE(memberNamed(beta, "Colour"), nullptr);
    EXPECT_EQ(beta->declarationUnit().module(), model.module);
    EXPECT_EQ(model.module->units().indexOf(&beta->declarationUnit()), place);
    // Still Alpha, Beta and alphabet: the analysis must not leave a second Beta beside the first.
    EXPECT_EQ(model.document->classes().count(), 3);
    EXPECT_TRUE(showsItem(browse, beta));
    // No module under the scratch name may be left behind once the text has been taken in.
    EXPECT_EQ(model.document->findModule(StringCatalog::text(ExplorerNode::scratchModuleText).chars()), nullptr);
}

// A class text edited into one that declares no class is refused: the class, its
// members and its place stay.
TEST_F(ModelExplorerTest, AClassTextThatDeclaresNoClassLeavesTheClass)
{
    ExplorerPage& browse = page();
    open(browse, "Classes");
    click(browse, row(browse, "Beta"));
    const std::int32_t members = model.beta->members().count();
    // Must stand before applyEdit: it answers the message boxes that open while it lives and
    // records them for the checks below.
    ScriptedUser user;
    user.answer(MessageBoxButton::ok);
    // The brackets balance, so the question about unbalanced texts does not come up and the
    // refusal is due to the missing class alone.
    edit(browse, "int stray;");
    explorer().applyEdit();
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text, StringCatalog::kitText(ExplorerNode::noClassText).chars());
    EXPECT_EQ(model.document->findClass("Beta"), model.beta);
    EXPECT_EQ(model.beta->members().count(), members);
    EXPECT_EQ(model.beta->declarationUnit().module(), model.module);
    EXPECT_EQ(model.document->findModule(StringCatalog::text(ExplorerNode::scratchModuleText).chars()), nullptr);
}

// So is a data type's text that declares no data type, from the data types folder
// and from its module's unit row.
TEST_F(ModelExplorerTest, ADataTypeTextThatDeclaresNoDataTypeLeavesTheDataType)
{
    ExplorerPage& browse = page();
    open(browse, "Data types");
    open(browse, "Modules");
    open(browse, "main.h");
    // Both rows are looked up before the first turn, so the second also shows that a refused edit
    // leaves the existing rows in place.
    for (OutlineItem* shown : {row(browse, "Shade"), rowOfItem(browse, &model.shade->moduleUnit())}) {
        ASSERT_NE(shown, nullptr);
        click(browse, shown);
        // A new user for each turn, so the count of boxes starts from zero and must be exactly
        // one.
        ScriptedUser user;
        user.answer(MessageBoxButton::ok);
        edit(browse, "int stray;");
        explorer().applyEdit();
        ASSERT_EQ(user.boxes.size(), 1u);
        EXPECT_EQ(user.boxes[0].text, StringCatalog::kitText(ExplorerNode::noDataTypeText).chars());
        // Fatal, since the next line reads through the data type and may do so only while it
        // exists.
        ASSERT_TRUE(model.document->dataTypes().find(model.shade));
        EXPECT_EQ(model.shade->moduleUnit().module(), model.module);
        EXPECT_EQ(model.document->findModule(StringCatalog::text(ExplorerNode::scratchModuleText).chars()), nullptr);
    }
}

TEST_F(ModelExplorerTest, AnUnbalancedTextIsTakenOnlyWhenTheUserSaysSo)
{
    ExplorerPage& browse = page();
    open(browse, "Classes");
    open(browse, "Alpha");
    ClassMember* alpha = memberNamed(model.alpha, "alpha");
    OutlineItem* alphaRow = row(browse, label(alpha));
    click(browse, alphaRow);
    ScriptedUser user;
    user.answer(MessageBoxButton::no);
    // One opening bracket and none that closes it, which is enough to bring up the question.
    edit(browse, "int broken(;");
    // Moving to another row applies the edit first; No keeps the user on the row.
    click(browse, row(browse, label(memberNamed(model.alpha, "run"))));
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text, StringCatalog::kitText(ExplorerNode::unbalancedText).chars());
    EXPECT_EQ(user.boxes[0].helpId, ExplorerNode::unbalancedHelp);
    EXPECT_EQ(memberNamed(model.alpha, "alpha"), alpha);
    // The press was on another row, yet the selection has to stay on the edited one, or the text
    // in the editor would belong to the wrong member.
    EXPECT_EQ(browse.list().selectedObject(0), nodeOf(alphaRow));
    // Answering No must not cost the user his typing: the text stays for him to correct.
    EXPECT_EQ(editorText(browse), "int broken(;");
}

TEST_F(ModelExplorerTest, AUserWithoutTheRightCannotChangeAClassThroughTheExplorer)
{
    // Lives to the end of the test, since the checks made by every case below depend on it. Alpha
    // is given to the group "high", while the user may change what belongs to "mine".
    Rights rights;
    Rights::own(model.alpha, "high");
    ExplorerPage& browse = page();
    open(browse, "Classes");
    open(browse, "Alpha");
    model.document->setOption753(0);
    const int members = model.alpha->members().count();
    // The declaration's text is kept along with the count of members, as a change could alter the
    // one without the other.
    const std::string declaration = explorerUnitText(model.alpha->declarationUnit()).chars();

    struct Case {
        const char* name;
        std::function<void()> act;
        // The catalogue number of the one message the user should see.
        std::uint32_t notice;
    };
    ExplorerNode* classNode = nodeOf(row(browse, "Alpha"));
    ExplorerNode* memberNode = nodeOf(row(browse, label(memberNamed(model.alpha, "run"))));
    // The cases call the node directly, so the refusal has to come from the node and not from a
    // disabled menu item or a read-only editor. Adding a member counts as changing the class and
    // gets the class notice; work on an existing member gets the notice for members. An empty
    // class text must not slip through as a deletion.
    const Case cases[] = {
        {"the class text", [&] { classNode->applyText(DynString::fromChars("class Alpha { int x; };")); },
         ExplorerNode::classLockedText},
        {"an empty class text", [&] { classNode->applyText(DynString()); }, ExplorerNode::classLockedText},
        {"a member text", [&] { memberNode->applyText(DynString::fromChars("int x;")); },
         ExplorerNode::mayNotChangeText},
        {"deleting the class", [&] { classNode->onCommand(Command::deleteClass, browse); },
         ExplorerNode::classLockedText},
        {"a new member", [&] { classNode->onCommand(Command::newMember, browse); }, ExplorerNode::classLockedText},
        {"deleting a member", [&] { memberNode->onCommand(Command::deleteMember, browse); },
         ExplorerNode::mayNotChangeText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUser user;
        c.act();
        // Exactly one box: the refusal is told once, with no question before or after it.
        ASSERT_EQ(user.boxes.size(), 1u);
        EXPECT_EQ(user.boxes[0].text, StringCatalog::kitText(c.notice).chars());
        // Fatal, because the lines after it read through the class and would touch freed memory
        // had it been deleted.
        ASSERT_TRUE(model.document->classes().find(model.alpha));
        EXPECT_EQ(model.alpha->members().count(), members);
        EXPECT_EQ(explorerUnitText(model.alpha->declarationUnit()).chars(), declaration);
    }
    // A class of his own group he may change.
    Rights::own(model.beta, "mine");
    // The module is given to the same group as well, because Beta's declaration stands in it and
    // deleting the class changes the module too.
    GroupRights::own(*model.module, "mine");
    ScriptedUser user;
    nodeOf(row(browse, "Beta"))->onCommand(Command::deleteClass, browse);
    EXPECT_TRUE(user.boxes.empty());
    EXPECT_FALSE(model.document->classes().find(model.beta));
}

TEST_F(ModelExplorerTest, OpeningPagesFromOneClassLeavesOneHistoryEntryOnTop)
{
    ModelExplorerWindow& window = explorer();
    window.openBrowsePage(new ClassNode(window, model.alpha));
    window.openBrowsePage(new ClassNode(window, model.beta));
    window.openBrowsePage(new ClassNode(window, model.alpha));
    // Three pages were opened but from two classes, so there are three rows: the root, Alpha and
    // Beta. Alpha was used last and moves above Beta instead of being entered twice.
    EXPECT_EQ(rowTexts(*window.historyPage()).size(), 3u);
    EXPECT_EQ(nodeOf(window.historyPage()->list().itemAt(1))->item(), model.alpha);
    EXPECT_EQ(nodeOf(window.historyPage()->list().itemAt(2))->item(), model.beta);
    // The history page's menu: no closing it, no node commands.
    window.choosePage(1);
    ExplorerHistoryPage& history = *window.historyPage();
    click(history, history.list().itemAt(1));
    // Commands on the page are held by the submenu and commands on the row by the menu, so each
    // has to be looked for in its own place.
    ExplorerContextMenu menu = history.buildContextMenu();
    ASSERT_NE(menu.menu, nullptr);
    EXPECT_FALSE(menu.submenu->holdsItem(Command::closePage));
    EXPECT_TRUE(menu.submenu->holdsItem(Command::newNodePage));
    EXPECT_FALSE(menu.menu->holdsItem(Command::deleteClass));
    EXPECT_FALSE(menu.menu->holdsItem(Command::displayOptions));
}

TEST_F(ModelExplorerTest, TheContextMenuHoldsTheCommandsOfTheRowsKind)
{
    ExplorerPage& browse = page();
    open(browse, "Classes");
    struct Case {
        const char* row;
        std::vector<std::uint16_t> present;
        std::vector<std::uint16_t> absent;
    };
    // Whether a row is open decides between openRow and closeRow: Classes was opened above, Alpha
    // and Modules are closed. The folder rows offer adding, and a row for one class offers
    // deleting.
    const Case cases[] = {
        {"Classes", {Command::closeRow, Command::closeParent, Command::addClasses, Command::displayOptions},
         {Command::openRow, Command::deleteClass}},
        {"Alpha", {Command::openRow, Command::classWindow, Command::newMember, Command::deleteClass},
         {Command::closeRow, Command::addClasses}},
        {"Modules", {Command::openRow, Command::newModule}, {Command::deleteModule}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        click(browse, row(browse, c.row));
        ExplorerContextMenu menu = browse.buildContextMenu();
        // The menu is built for the list's event item, which the press has just set. A different
        // row here would make the checks below speak about the wrong menu.
        ASSERT_EQ(browse.list().eventItem(), row(browse, c.row));
        for (std::uint16_t id : c.present)
            EXPECT_TRUE(menu.menu->holdsItem(id)) << id;
        for (std::uint16_t id : c.absent)
            EXPECT_FALSE(menu.menu->holdsItem(id)) << id;
        EXPECT_TRUE(menu.submenu->holdsItem(Command::closePage));
    }
}

TEST_F(ModelExplorerTest, TheSearchFindsNamesAndTextsByItsSwitches)
{
    // Gamma derives from Beta; Inner is nested in Beta.
    ModelClass* gamma = model.addClass("Gamma");
    // The relation is entered at both ends by hand, once as Gamma's base and once as Beta's
    // derived class, so it can be followed from either side.
    gamma->addBaseRef(model.beta, 0, 1, "", 0);
    model.beta->addDerivedRef(gamma, 0, 1, "", 0);
    // A nested class hangs on a member of the outer class. The member comes first, as the class is
    // built with it, and is linked to the class once that is in the document.
    ClassMember* holder = model.addMember(model.beta, "Inner", MemberTypeCode::nestedClass);
    auto* inner = new ModelClass(model.document.get(), holder);
    model.document->addItem(inner);
    holder->setNestedClass(inner);
    ClassMember* level = model.addMember(gamma, "light_level", 0);
    (void)level;

    struct Case {
        const char* name;
        SearchAnswer answer;
        std::vector<std::string> classes;  // as their rows show them
        bool unitFound;                    // the text unit of LIGHT_LEVEL
    };
    // The text "ALPH" finds Alpha and alphabet in any case, while "alpha" as a whole word drops
    // alphabet, where a "b" follows. With Beta chosen, "e" is found in Beta and in Inner, which
    // counts as part of Beta. Gamma has no "e" in its name and comes in through its member
    // light_level, once derived classes are included.
    const Case cases[] = {
        {"a name in any case", {.text = "ALPH"}, {"Alpha", "alphabet"}, false},
        {"a name in its case", {.text = "Alph", .caseSensitive = true}, {"Alpha"}, false},
        {"a whole name", {.text = "alpha", .wholeWords = true}, {"Alpha"}, false},
        {"a member's name", {.text = "colour"}, {"Beta"}, false},
        {"a unit's text by name", {.text = "light_level", .wholeWords = true}, {"Gamma"}, true},
        {"a declaration text", {.text = "ALPHA_MAX", .namesOnly = false}, {"Alpha"}, false},
        {"the chosen class alone", {.text = "e", .chosenClass = model.beta}, {"Beta", "Beta::Inner"}, false},
        {"with its derived classes", {.text = "e", .chosenClass = model.beta, .includeDerived = true},
         {"Beta", "Beta::Inner", "Gamma"}, false},
        {"nothing", {.text = "nowhere"}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        search(c.answer);
        // Fetched after the search, since each case opens a results page of its own and makes it
        // current.
        ExplorerPage& results = page();
        ASSERT_EQ(results.kind(), ExplorerPageKind::search);
        std::vector<std::string> classes;
        // Begins at 1 to pass over the root row. Rows of other kinds are left out, and the text
        // unit has its own check below.
        for (std::uint32_t n = 1; n < results.list().rowCount(); ++n)
            if (nodeOf(results.list().itemAt(n))->kind() == ExplorerNodeKind::modelClass)
                classes.push_back(results.list().itemAt(n)->text().chars());
        // Sorted so that the order of the results does not matter. Capitals sort before small
        // letters, which is why the expected lists have "Alpha" before "alphabet".
        std::sort(classes.begin(), classes.end());
        EXPECT_EQ(classes, c.classes);
        EXPECT_EQ(showsItem(results, model.units["LIGHT_LEVEL"]), c.unitFound);
        // An empty result must leave no stray rows of any kind, which the comparison of classes
        // alone would not notice.
        if (c.classes.empty() && !c.unitFound) {
            EXPECT_EQ(results.list().rowCount(), 1u) << "only the root";
        }
    }
}

TEST_F(ModelExplorerTest, WholeWordsMatchOnlyWhereTheTextStandsAlone)
{
    ModelExplorerWindow& window = explorer();
    ExplorerSearchPage& results = *window.openSearchPage();
    struct Case {
        const char* text;
        bool matches;
    };
    // In "xcount count" the hit at index 1 fails because of the "x" before it, and the search must
    // go on to the one at index 7. Letters, digits and the underscore join a word; brackets,
    // blanks and the ends of the text do not.
    const Case cases[] = {
        {"xcount count", true},   // after a letter first, alone later
        {"count_x", false},       // followed by '_'
        {"a count", true},        // ending the text
        {"count", true},
        {"counter", false},
        {"2count", false},
        {"(count)", true},
    };
    // Run directly on the page, without the dialog, just to set the text and switches that matches
    // then works with.
    results.run(DynString::fromChars("count"), true, true, true, ExplorerSearchScope());
    for (const Case& c : cases)
        EXPECT_EQ(results.matches(c.text), c.matches) << c.text;
    // With case and whole words both off, the hit at index 2 inside "account" is enough.
    results.run(DynString::fromChars("CoUnT"), false, false, true, ExplorerSearchScope());
    EXPECT_TRUE(results.matches("account"));
    EXPECT_TRUE(results.matches("COUNT"));
}

TEST_F(ModelExplorerTest, TheDialogKeepsEachSearchTextOnceNewestFirstAndRefillsOnlyASearchPage)
{
    // The memory is one object shared by all explorers, so texts from other tests would otherwise
    // show up in the counts. It is emptied again at the end for the same reason.
    ExplorerSearchMemory::instance().history.clear();
    search({.text = "one"});
    search({.text = "two", .refill = true});
    // Counted once the results page exists, so the third search has a page to fill and must leave
    // the number unchanged.
    const std::size_t pages = explorer().pages().size();
    search({.text = "one", .refill = true});
    EXPECT_EQ(explorer().pages().size(), pages) << "the search page was filled again";
    const auto& history = ExplorerSearchMemory::instance().history;
    // Three searches but two texts: the repeated "one" moves to the front and is not stored a
    // second time.
    ASSERT_EQ(history.size(), 2u);
    EXPECT_STREQ(history[0].chars(), "one");
    EXPECT_STREQ(history[1].chars(), "two");
    // From a browse page the refill box is off and unavailable.
    explorer().choosePage(2);
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        auto* dialog = dynamic_cast<ExplorerFilterDialog*>(modal.modalDialog());
        EXPECT_FALSE(dialog->checkBox9119.isEnabled());
        EXPECT_FALSE(dialog->checkBox9119.isChecked());
        // The drop-down list offers the remembered texts, one entry for each.
        EXPECT_EQ(dialog->comboBox8011.entryCount(), 2);
        // An empty text: OK leaves the dialog open.
        dialog->okButton1.click();
        // An end code of 0 means the dialog is still open. Returning 0 then ends it without a
        // search, so the number of pages stays the same.
        EXPECT_EQ(dialog->endCode(), 0);
        return 0;
    });
    explorer().openFilterDialog();
    EXPECT_EQ(explorer().pages().size(), pages);
    ExplorerSearchMemory::instance().history.clear();
}

TEST_F(ModelExplorerTest, ResetOnASearchPageEmptiesTheEditor)
{
    search({.text = "Beta"});
    ExplorerPage& results = page();
    click(results, row(results, "Beta"));
    EXPECT_NE(editorText(results), "");
    // On a browse page reset brings back the chosen row's text; on a search page it leaves the
    // editor empty, although the row had a text a moment ago.
    explorer().resetEdit();
    EXPECT_EQ(editorText(results), "");
}

// The walk of a user: the explorer from its command, rows opened by double clicks,
// a member's text edited and applied, reset, searches, a history entry opened.
TEST_F(ModelExplorerTest, AUserWalksThroughTheExplorer)
{
    ASSERT_TRUE(onDocumentCommand(*model.document, 9111));
    ASSERT_EQ(model.document->modelExplorers().size(), 1u);
    // Stored in the fixture so that explorer() and search() work on this window instead of opening
    // another beside it.
    explorer_ = dynamic_cast<ModelExplorerWindow*>(model.document->modelExplorers().front());
    ASSERT_NE(explorer_, nullptr);
    ModelExplorerWindow& window = *explorer_;
    window.onActivate();
    ExplorerPage& browse = page();
    open(browse, "Classes");
    open(browse, "Alpha");
    open(browse, "Modules");
    open(browse, "main.h");
    ClassMember* run = memberNamed(model.alpha, "run");
    click(browse, row(browse, label(run)));
    const std::string runText = editorText(browse);
    edit(browse, "void sprint();");
    window.applyEdit();
    ASSERT_NE(memberNamed(model.alpha, "sprint"), nullptr);
    EXPECT_EQ(memberNamed(model.alpha, "run"), nullptr);
    ClassMember* sprint = memberNamed(model.alpha, "sprint");
    EXPECT_TRUE(showsItem(browse, sprint));
    // The open module row follows the member's unit.
    EXPECT_EQ(showsItem(browse, &sprint->declarationUnit()), model.module->units().find(&sprint->declarationUnit()));
    click(browse, row(browse, label(sprint)));
    edit(browse, "void walk();");
    window.resetEdit();
    EXPECT_NE(editorText(browse).find("sprint"), std::string::npos);

    search({.text = "Beta"});
    EXPECT_TRUE(showsItem(page(), model.beta));
    // The refill must clear the page first: Beta was a result of the search before and does not
    // belong to this one.
    search({.text = "LIGHT_LEVEL", .namesOnly = false, .refill = true});
    EXPECT_TRUE(showsItem(page(), model.units["LIGHT_LEVEL"]));
    EXPECT_FALSE(showsItem(page(), model.beta));

    // A page on Beta, then from its history entry a page again.
    window.choosePage(2);
    click(browse, row(browse, "Beta"));
    // The new page has Beta itself as its root at row 0, and the history gets an entry for it at
    // row 1, which is used next.
    nodeOf(row(browse, "Beta"))->onCommand(Command::newNodePage, browse);
    ExplorerPage* betaPage = window.currentPage();
    EXPECT_EQ(nodeOf(betaPage->list().itemAt(0))->item(), model.beta);
    window.choosePage(1);
    ExplorerHistoryPage& history = *window.historyPage();
    click(history, history.list().itemAt(1));
    // Stands in for the user at the pop-up menu; the number returned is the command he picks. It
    // has to be in place before the menu is shown.
    KitScopedModalRunner menuUser([&](KitModal& modal) -> std::uint16_t {
        EXPECT_EQ(modal.modalKind(), KitModalKind::popupMenu);
        return Command::newNodePage;
    });
    history.showContextMenu();
    // The history, the browse page, one search page used twice, and two pages on Beta make five.
    EXPECT_EQ(window.pages().size(), 5u);
    EXPECT_EQ(nodeOf(window.currentPage()->list().itemAt(0))->item(), model.beta);
    EXPECT_TRUE(showsItem(*window.currentPage(), memberNamed(model.beta, "Colour")));
    window.onDeactivate();
}

TEST_F(ModelExplorerTest, ScreenshotsOfEachPageKind)
{
    ModelExplorerWindow& window = explorer();
    // A fixed size keeps the pictures comparable from run to run, and the resize lays out the list
    // and the editor before anything is drawn.
    window.setSize(Size16(640, 400));
    window.onResize();
    ExplorerPage& browse = page();
    open(browse, "Classes");
    open(browse, "Alpha");
    open(browse, "Modules");
    click(browse, row(browse, "Alpha"));
    // The window is marked as out of date and painted at once, so the picture shows the state
    // after the last click.
    window.invalidate();
    window.update();
    EXPECT_TRUE(writeScreenshot(window, "explorer-browse-page"));

    search({.text = "alpha"});
    click(page(), row(page(), "alphabet"));
    window.invalidate();
    window.update();
    EXPECT_TRUE(writeScreenshot(window, "explorer-search-page"));

    // Opened for the entry it leaves in the history, which would otherwise have no row to choose
    // for the last picture.
    window.openBrowsePage(new ClassNode(window, model.beta));
    window.choosePage(1);
    click(*window.historyPage(), window.historyPage()->list().itemAt(1));
    window.invalidate();
    window.update();
    EXPECT_TRUE(writeScreenshot(window, "explorer-history-page"));
}

}  // namespace
}  // namespace modelyard
