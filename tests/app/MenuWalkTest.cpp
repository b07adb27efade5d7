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

// The items of every menu of the bar, each menu opened as the user opens it. The
// walk runs every one the command route takes, whether its menu shows it enabled
// at that moment or not.
std::vector<std::uint16_t> enabledCommands(MainWindow& main)
{
    std::vector<std::uint16_t> ids;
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
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        }
        if (popup)
            popup->deactivate();
    }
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

    // Chooses every command of the menus that the route takes while the window is active; false
    // when a command took the window away (the rest of its menus are not walked).
    static void bringForward(WindowBase& window)
    {
        window.toTop();
        KitApplication::instance()->processPendingEvents();
        window.onActivate();
    }
    bool walk(WindowBase& active, std::vector<std::uint16_t>& ran)
    {
        bringForward(active);
        EXPECT_EQ(KitApplication::instance()->activeWindow(), &active);
        for (std::uint16_t id : enabledCommands(main())) {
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

}  // namespace
}  // namespace modelyard
