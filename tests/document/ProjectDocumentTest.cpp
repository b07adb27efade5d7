/*
 * Checks how a project document keeps its windows current and what it does when it is saved or
 * closed. LoggingWindow stands in for a diagram window and writes each refresh and its own
 * deletion to a log, so a test can compare the exact order of calls. The close tests work on real
 * files in a test folder, with ScriptedUser answering the message boxes and file dialogs; an
 * answer must be queued before the call that asks for it. The last test covers the title of a
 * diagram window.
 */
#include "document/ProjectDocument.h"

#include "app/Application.h"
#include "app/MainWindow.h"
#include "document/DocumentFile.h"
#include "foundation/StringCatalog.h"
#include "views/EntityDiagramView.h"
#include "support/ScriptedUser.h"
#include "document/WindowLayout.h"
#include "kit/KitTopWindow.h"
#include "model/ModelClass.h"
#include "model/ViewDefinition.h"
#include "support/TestFolder.h"

#include "views/FindWindow.h"
#include "views/GoToItem.h"
#include "views/ModelBrowserWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace modelyard {
namespace {

// A diagram window that logs its refreshes; it may show a view definition.
class LoggingWindow : public ProjectDocumentWindow {
public:
    // The window keeps a reference to the log and still writes to it when deleted, so the log must
    // be declared before the document that deletes the window.
    LoggingWindow(std::vector<std::string>& log, const char* name, ViewDefinition* view = nullptr)
        : log_(log), name_(name), view_(view), frame_(nullptr, 0)
    {
    }
    ~LoggingWindow() override { log_.push_back(name_ + " deleted"); }
    std::int32_t layoutKind() const override { return 0; }
    const KitTopWindow& frame() const override { return frame_; }
    // The mode is logged as well, which lets the tests tell an update (1), a rebuild (2) and the
    // refresh after switching back on (0) apart.
    void refresh(int mode) override { log_.push_back(name_ + " " + std::to_string(mode)); }
    ViewDefinition* viewDefinition() const override { return view_; }
    // A window given a view definition also counts as applying it; without one it stands for the
    // whole model.
    bool isViewApplied() const override { return view_ != nullptr; }
    void writeLayout(WindowLayoutWriter&) const override {}

private:
    std::vector<std::string>& log_;
    std::string name_;
    ViewDefinition* view_;
    KitTopWindow frame_;
};

ModelClass* addClass(ProjectDocument& document, const char* name)
{
    auto* modelClass = new ModelClass(&document);
    document.addItem(modelClass);
    modelClass->setName(name);
    return modelClass;
}

TEST(ProjectDocument, ANewDocumentIsNamedAsNewAndRefreshesItsWindows)
{
    ProjectDocument document;
    EXPECT_STREQ(document.fileName().chars(), "New");
    EXPECT_STREQ(document.documentTitle().chars, "New");
    EXPECT_EQ(document.option8612(), 0);
    EXPECT_EQ(document.option784(), 0);
    EXPECT_EQ(document.option763(), 0);
    EXPECT_TRUE(document.viewUpdatesOn());
}

TEST(ProjectDocument, ViewUpdatesRefreshOnceWhenSwitchedBackOn)
{
    std::vector<std::string> log;
    // Made on the heap because its deletion is part of the test.
    auto* document = new ProjectDocument;
    document->addWindow(new LoggingWindow(log, "a"));
    // Updates are on from the start, so switching them on again refreshes nothing.
    document->setViewUpdates(true);
    EXPECT_TRUE(log.empty());
    document->setViewUpdates(false);
    document->updateViews(1, nullptr, nullptr);
    EXPECT_TRUE(log.empty());
    document->setViewUpdates(true);
    // The update asked for with mode 1 while updates were off is not replayed; the window gets a
    // single refresh with mode 0.
    EXPECT_EQ(log, (std::vector<std::string>{"a 0"}));
    log.clear();
    // Closing: no window is refreshed any more, and each goes.
    delete document;
    EXPECT_EQ(log, (std::vector<std::string>{"a deleted"}));
}

// The view holds Order only. An update for Item reaches just the window without a view, while one
// for Order, or one naming no class, reaches both, which makes five log entries.
TEST(ProjectDocument, AWindowOfAViewDefinitionIsRefreshedOnlyForItsClasses)
{
    std::vector<std::string> log;
    ProjectDocument document;
    ModelClass* order = addClass(document, "Order");
    ModelClass* item = addClass(document, "Item");
    auto* view = new ViewDefinition(&document);
    document.views().append(view);
    view->addClass(order, true);
    document.addWindow(new LoggingWindow(log, "all"));
    document.addWindow(new LoggingWindow(log, "view", view));

    document.updateViews(1, item, nullptr);
    document.updateViews(1, nullptr, order);
    document.updateViews(1, nullptr, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"all 1", "all 1", "view 1", "all 1", "view 1"}));

    document.removeClassFromViews(order);
    EXPECT_FALSE(view->containsClass(order));
    // Drops whatever the removal logged, so that only the rebuild is compared.
    log.clear();
    document.rebuildAllWindows();
    // A rebuild does not look at classes: the view's window is refreshed although its view has
    // lost Order.
    EXPECT_EQ(log, (std::vector<std::string>{"all 2", "view 2"}));

    // The find window and the model browser get their own titles back.
    showFindWindow(document);
    showModelBrowser(document);
    // A wrong title is set first, so the check can pass only if the rebuild writes the title
    // again.
    findWindow(document)->setTitle(KitString("stale"));
    auto* browser = dynamic_cast<ModelBrowserWindow*>(document.modelBrowser());
    ASSERT_NE(browser, nullptr);
    browser->setTitle(KitString("stale"));
    document.rebuildAllWindows();
    EXPECT_STREQ(findWindow(document)->title().chars(), StringCatalog::kitText(2049).chars());
    EXPECT_STREQ(browser->title().chars(), StringCatalog::kitText(1418).chars());
}

TEST(ProjectDocument, RebuildingTheWindowsShowsTheFileNameInTheStatusBar)
{
    MainWindow main(nullptr, ResId(MainWindow::resourceId));
    Application::instance().setMainWindow(&main);
    ProjectDocument document;
    document.fileName().assignChars("/models/warehouse-orders.mod");
    document.rebuildAllWindows();
    // The folder is dropped and the name cut to eight characters: warehouse-orders.mod shows as
    // warehous.
    EXPECT_STREQ(main.statusBar().fieldText(ClockStatusBar::nameField).chars(), "warehous");
    // The application outlives this local window, so its pointer must be cleared before the window
    // goes.
    Application::instance().setMainWindow(nullptr);
}

// The layout is expected beside the model file, under the same name with the extension .layout.
// Once close has returned true, the tests neither use nor delete the document; after a refused
// close or a plain save it is still theirs.
class ProjectDocumentCloseTest : public ::testing::Test {
protected:
    ProjectDocumentCloseTest() : path(folder.file("orders.mod")), layout(folder.file("orders.layout")) {}

    // A document saved at the path, then changed.
    ProjectDocument* changedDocument()
    {
        // The file holds Order alone while the document also has Item, so comparing file contents
        // shows whether a later save took place.
        auto* document = new ProjectDocument;
        addClass(*document, "Order");
        EXPECT_TRUE(saveProjectFile(*document, nullptr, path.c_str()));
        addClass(*document, "Item");
        document->setModified(true);
        return document;
    }

    // Declared before the two paths, because members are initialised in this order and both paths
    // are built from the folder.
    TestFolder folder;
    std::string path;
    std::string layout;
    ScriptedUser user;
};

TEST_F(ProjectDocumentCloseTest, AnUnchangedDocumentClosesAtOnceAndKeepsItsLayout)
{
    auto* document = changedDocument();
    // Item is still unsaved; the modified mark alone decides that no question is asked.
    document->setModified(false);
    EXPECT_TRUE(document->close(true));
    EXPECT_TRUE(user.boxes.empty());
    EXPECT_TRUE(std::filesystem::exists(layout));
}

TEST_F(ProjectDocumentCloseTest, TheAnswerDecidesWhetherTheChangesAreSaved)
{
    std::string saved = readTextFile(path);
    {
        auto* document = changedDocument();
        // Read after changedDocument, which writes the file itself.
        saved = readTextFile(path);
        user.answer(MessageBoxButton::no);
        EXPECT_TRUE(document->close(true));
        EXPECT_EQ(readTextFile(path), saved);
        // This block has to come first, since the yes answer further down creates the layout file.
        EXPECT_FALSE(std::filesystem::exists(layout));
        ASSERT_EQ(user.boxes.size(), 1u);
        EXPECT_NE(user.boxes[0].text.find("orders.mod"), std::string::npos);
        EXPECT_EQ(user.boxes[0].helpId, 3127);
    }
    {
        auto* document = changedDocument();
        user.answer(MessageBoxButton::cancel);
        // Cancel leaves the document open and still modified, so the same object can be closed
        // again with another answer.
        EXPECT_FALSE(document->close(true));
        EXPECT_TRUE(document->isModified());
        user.answer(MessageBoxButton::yes);
        EXPECT_TRUE(document->close(true));
        EXPECT_NE(readTextFile(path), saved);
        EXPECT_TRUE(std::filesystem::exists(layout));
    }
    EXPECT_TRUE(user.fileDialogs.empty());
}

TEST_F(ProjectDocumentCloseTest, ANewDocumentAsksForAFileWhenItIsToBeSaved)
{
    auto* document = new ProjectDocument;
    document->setModified(true);
    user.answer(MessageBoxButton::yes);
    // An empty path is a cancelled file dialog: close returns false and the document stays usable
    // for the second try.
    user.choosePath("");
    EXPECT_FALSE(document->close(false));
    user.answer(MessageBoxButton::yes);
    user.choosePath(path);
    EXPECT_TRUE(document->close(false));
    // One dialog for each try, so the cancelled choice was not remembered.
    EXPECT_EQ(user.fileDialogs, (std::vector<std::uint32_t>{8228, 8228}));
    EXPECT_EQ(user.lastFilters,
              (std::vector<std::string>{"Model files (*.mod)", "Model files (*.mod)=*.mod", "All files (*)=*"}));
    EXPECT_TRUE(std::filesystem::exists(path));
    // The model is saved, but close(false) stores no layout, unlike close(true) in the other
    // tests.
    EXPECT_FALSE(std::filesystem::exists(layout));
}

TEST_F(ProjectDocumentCloseTest, ANewDocumentClosedUnchangedStoresNoLayout)
{
    auto* document = new ProjectDocument;
    // Points the document at the test folder, so a layout written by mistake would make the folder
    // check below fail.
    document->documentFolder().assignChars(folder.path().c_str());
    EXPECT_TRUE(document->close(true));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(ProjectDocumentCloseTest, SaveWritesInPlaceAndStoresTheLayout)
{
    ProjectDocument* document = changedDocument();
    EXPECT_TRUE(document->saveCommand(nullptr));
    EXPECT_TRUE(user.fileDialogs.empty());
    EXPECT_FALSE(document->isModified());
    EXPECT_TRUE(std::filesystem::exists(layout));
    // Saving does not close, so the test still has to delete the document.
    delete document;

    // A new document has no file yet: Save asks for one.
    ProjectDocument fresh;
    user.choosePath(folder.file("fresh.mod"));
    EXPECT_TRUE(fresh.saveCommand(nullptr));
    EXPECT_STREQ(fresh.fileName().chars(), "fresh.mod");
    // The file name keeps its extension and loses its folder; the title loses both.
    EXPECT_STREQ(fresh.documentTitle().chars, "fresh");
}

}  // namespace
}  // namespace modelyard

namespace modelyard {
namespace {

TEST(ProjectDocument, AWindowTitleNamesTheFileAndTheViewItApplies)
{
    ProjectDocument document;
    auto* view = new ViewDefinition(&document);
    document.views().append(view);
    // Longer than the 199 characters of a view name that fit in a title, so the last check sees
    // the name cut from 230.
    const std::string longName(230, 'v');
    view->setName(longName.c_str());
    // The document owns the window from here on.
    auto* window = new EntityDiagramView(document, nullptr);
    const std::string prefix = std::string(StringCatalog::text(ProjectDocument::windowTitleText).chars()) + "New";
    document.setWindowTitle(*window, *window);
    EXPECT_EQ(std::string(window->title().chars()), prefix);
    window->setViewDefinition(view);
    // A view that is set but not applied must leave the title as it was without one.
    window->setViewApplied(false);
    document.setWindowTitle(*window, *window);
    EXPECT_EQ(std::string(window->title().chars()), prefix);
    window->setViewApplied(true);
    document.setWindowTitle(*window, *window);
    EXPECT_EQ(std::string(window->title().chars()), prefix + " [" + longName.substr(0, 199) + "]");
}

}  // namespace
}  // namespace modelyard
