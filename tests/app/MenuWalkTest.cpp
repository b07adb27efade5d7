// Every command of every menu, as a user who opens each menu of each window and
// chooses each item that is enabled, cancelling every dialog and box that comes up:
// nothing crashes and no internal check fails.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "editor/EditorFrame.h"
#include "foundation/FailedCheck.h"
#include "ui/CommandTarget.h"
#include "kit/KitApplication.h"
#include "kit/KitMenu.h"
#include "kit/KitModalRunner.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "model/ViewDefinition.h"
#include "support/ModelFixtures.h"
#include "support/StartedProgram.h"
#include "support/TestFolder.h"
#include "views/ClassWindow.h"
#include "views/EntityDiagramView.h"
#include "views/GraphDiagramView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Commands that end the document or the program: they are the walk's end, not its steps.
const std::set<std::uint16_t> endingCommands = {361, 376, 377, 655, 7900};

std::vector<std::string> failedChecks;

void recordFailedCheck(const char* file, int line)
{
    failedChecks.push_back(std::string(file) + ":" + std::to_string(line));
}

// Calls the visitor with every item of every menu of the bar, each menu opened as the
// user opens it, while it is open.
void visitMenuItems(MainWindow& main, const std::function<void(KitMenu&, std::uint16_t)>& visit)
{
    std::vector<KitMenu*> pending = {&main.menus().menuBar()};
    while (!pending.empty()) {
        KitMenu* menu = pending.back();
        pending.pop_back();
        auto* popup = dynamic_cast<KitPopupMenu*>(menu);
        if (popup)
            popup->activate();
        for (std::uint16_t position = 0; position < menu->itemCount(); ++position) {
            const std::uint16_t id = menu->itemId(position);
            if (id == 0)
                continue;
            if (KitPopupMenu* sub = menu->popupMenu(id); sub && menu->itemPosition(id) == position) {
                pending.push_back(sub);
                continue;
            }
            visit(*menu, id);
        }
        if (popup)
            popup->deactivate();
    }
}

// The commands of every menu of the bar, once each.
std::vector<std::uint16_t> menuCommands(MainWindow& main)
{
    std::vector<std::uint16_t> ids;
    visitMenuItems(main, [&](KitMenu&, std::uint16_t id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    });
    return ids;
}

class MenuWalkTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        failedChecks.clear();
        previousHandler_ = setFailedCheckHandler(recordFailedCheck);
    }
    void TearDown() override
    {
        setFailedCheckHandler(previousHandler_);
        StartedProgramTest::TearDown();
    }

    // A model with something of each kind, saved, then open in the program.
    ProjectDocument& openModel()
    {
        const std::string path = folder.file("walk.mod");
        {
            ProjectDocument document;
            document.documentFolder().assignChars(folder.path().c_str());
            auto* module = new SourceModule(document, "orders");
            module->setFilePath("orders.h");
            auto* customer = new ModelClass(&document);
            document.addItem(customer);
            customer->setName("Customer");
            auto* order = new ModelClass(&document);
            document.addItem(order);
            order->setName("Order");
            inherit(order, customer);
            makeMember(order, "total", 1)->setComment("the sum");
            ClassMember* print = makeMember(order, "print", 5);
            print->setReturnType("void");
            ClassMember* buyer = makeMember(order, "buyer", 8);
            document.appendRelation(new Relation(order, customer, RelationKind::classReference, buyer));
            auto* money = new DataTypeItem(&document, module);
            money->setName("Money");
            document.dataTypes().append(money);
            auto* view = new ViewDefinition(&document);
            view->setName("Main");
            view->addClass(order, true);
            document.views().append(view);
            EXPECT_TRUE(saveProjectFile(document, nullptr, path.c_str()));
            document.setModified(false);
        }
        EXPECT_TRUE(application.openDocumentFile(KitString(path.c_str())));
        return *application.documents().back();
    }

    static void bringForward(WindowBase& window)
    {
        window.toTop();
        KitApplication::instance()->processPendingEvents();
        window.onActivate();
    }
    // Runs every command of the menus that the route takes, whether its menu shows it
    // enabled at that moment or not, while the window is active; false
    // when a command took the window away (the rest of its menus are not walked).
    bool walk(WindowBase& active, std::vector<std::uint16_t>& ran)
    {
        bringForward(active);
        EXPECT_EQ(KitApplication::instance()->activeWindow(), &active);
        for (std::uint16_t id : menuCommands(main())) {
            if (endingCommands.count(id))
                continue;
            const auto& windows = main().windows();
            if (std::find(windows.begin(), windows.end(), &active) == windows.end())
                return false;
            bringForward(active);
            if (!main().isCommandAvailable(id))
                continue;
            SCOPED_TRACE(id);
            if (auto* target = dynamic_cast<CommandTarget*>(&active); target && target->knowsCommand(id))
                ++ownCommands;
            main().routeCommand(id);
            KitApplication::instance()->processPendingEvents();
            ran.push_back(id);
            EXPECT_TRUE(failedChecks.empty()) << "command " << id << ": " << failedChecks.front();
            failedChecks.clear();
        }
        return true;
    }

    TestFolder folder;
    // The commands of the active window's own menus that the walk chose.
    int ownCommands = 0;

private:
    FailedCheckHandler previousHandler_ = nullptr;
};

TEST_F(MenuWalkTest, EveryCommandOfEveryWindowRunsWithEveryDialogCancelled)
{
    ProjectDocument& document = openModel();
    KitScopedModalRunner cancelAll([](KitModal&) -> std::uint16_t { return 0; });
    std::vector<std::uint16_t> ran;
    ModelClass* order = document.findClass("Order");
    ASSERT_NE(order, nullptr);
    const std::string notes = folder.file("notes.txt");
    std::ofstream(notes) << "Orders ship on Mondays.\n";

    struct Kind {
        const char* name;
        std::function<WindowBase*()> open;
        bool ownMenus;  // the window brings menus of its own commands
    } kinds[] = {
        {"graph view", [&]() -> WindowBase* { return openGraphDiagramView(document, nullptr); }, true},
        {"entity view", [&]() -> WindowBase* { return openEntityDiagramView(document, nullptr); }, true},
        {"class window", [&]() -> WindowBase* { return order->openClassWindow(); }, true},
        {"text editor", [&]() -> WindowBase* { return application.openEditorWindow(notes.c_str()); }, false},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        WindowBase* window = kind.open();
        ASSERT_NE(window, nullptr);
        ownCommands = 0;
        const std::size_t before = ran.size();
        EXPECT_TRUE(walk(*window, ran)) << "no command takes the window away but those that end";
        EXPECT_GT(ran.size(), before) << "the menus offer commands";
        if (kind.ownMenus) {
            EXPECT_GT(ownCommands, 0) << "the main window's menus reach the window's own commands";
        }
        ASSERT_FALSE(application.documents().empty());
    }
}


// Each item shows enabled exactly while the route takes its command, but where the
// window's own rules take it away for the state the fixture is in: no item is left
// greyed from a moment when it had no work (before the model was open), none is
// offered that does nothing, and the route has work for every command the window
// offers but those that wait for a selection or belong to another kind of window.
TEST_F(MenuWalkTest, AnItemIsEnabledExactlyWhileItsCommandHasWork)
{
    ProjectDocument& document = openModel();
    ModelClass* order = document.findClass("Order");
    ASSERT_NE(order, nullptr);
    // Taken away by the rules: log in again and the users without users or groups; in
    // a diagram of the whole model (no view definition) and with nothing marked, the
    // view's commands on a definition or on the marked classes.
    const std::set<std::uint16_t> users = {655, 691};
    const std::set<std::uint16_t> emptyClipboard = {659};
    ViewDefinition* view = document.views().count() ? static_cast<ViewDefinition*>(document.views().at(1)) : nullptr;
    ASSERT_NE(view, nullptr);
    auto markAll = [&](WindowBase* window, std::uint16_t command) {
        bringForward(*window);
        main().routeCommand(command);
        return window;
    };
    const std::set<std::uint16_t> unmarked = {652, 657, 658, 659, 660, 745, 758, 759, 760, 761, 796, 797, 869, 8962, 8963};
    struct Kind {
        const char* name;
        std::function<WindowBase*()> open;
        const std::set<std::uint16_t>& takenAway;
        std::set<std::uint16_t> noWork;
    } kinds[] = {
        {"graph view", [&]() -> WindowBase* { return openGraphDiagramView(document, nullptr); }, unmarked, {}},
        {"entity view", [&]() -> WindowBase* { return openEntityDiagramView(document, nullptr); }, unmarked, {}},
        // No member is selected; the report and the statistics are the diagrams'.
        {"class window", [&]() -> WindowBase* { return order->openClassWindow(); }, users,
         {657, 658, 659, 660, 358, 713, 8962, 8963}},
        // And with a view definition shown and everything marked or selected: Paste
        // waits for the clipboard.
        {"graph view of a definition", [&]() -> WindowBase* { return markAll(openGraphDiagramView(document, view), 708); }, emptyClipboard, {}},
        {"entity view of a definition", [&]() -> WindowBase* { return markAll(openEntityDiagramView(document, view), 846); }, emptyClipboard, {}},
        {"class window with members selected", [&]() -> WindowBase* { return markAll(order->openClassWindow(), 708); }, users,
         {358, 659, 713, 8962, 8963}},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        WindowBase* window = kind.open();
        ASSERT_NE(window, nullptr);
        bringForward(*window);
        visitMenuItems(main(), [&](KitMenu& menu, std::uint16_t id) {
            const bool available = main().isCommandAvailable(id);
            if (menu.isItemEnabled(id))
                EXPECT_TRUE(available) << "offered without work: " << id;
            else if (available)
                EXPECT_TRUE(kind.takenAway.count(id) || users.count(id)) << "greyed with work: " << id;
            else
                EXPECT_TRUE(kind.noWork.count(id)) << "no work where the window offers it: " << id;
        });
    }
}

}  // namespace
}  // namespace modelyard
