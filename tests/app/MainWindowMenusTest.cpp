// The main window's menus and tool bar: the menu sets of the window kinds, the
// states of each menu as it opens, the command route, the tool bar rebuilt from
// the menus, the clock status bar, and screenshots.
#include "app/AppCommands.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "foundation/TimeClock.h"
#include "app/ToolImages.h"
#include "app/UserRecord.h"
#include "commands/DocumentCommands.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitImageDevice.h"
#include "kit/KitInternational.h"
#include "kit/KitProfile.h"
#include "model/ModelClass.h"
#include "model/ViewDefinition.h"
#include "support/OpenDocuments.h"
#include "support/Screenshots.h"
#include "support/TestFolder.h"
#include "ui/WindowBase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// The main window is driven here by direct calls: a test sets a menu kind or routes a command,
// opens a menu through open(), and compares item ids, check marks, tool bar items or status texts.
// Each test has a new MainWindow, but the Application and its profile are shared. Documents,
// users, groups and a busy state are therefore removed in TearDown, while tests that turn a stored
// switch turn it back themselves. The constants name catalogue texts that serve as profile
// sections and keys, so the tests address the same entries as the window.
constexpr std::uint32_t textBarsSection = 11066;
constexpr std::uint32_t textToolBarKey = 11068;
constexpr std::uint32_t textClockSection = 11176;
constexpr std::uint32_t textSecondsKey = 11177;

class MainWindowMenusTest : public testing::Test {
protected:
    void SetUp() override
    {
        Application::instance().setMainWindow(&window);
        original = std::filesystem::current_path();
    }
    void TearDown() override
    {
        Application& application = Application::instance();
        discardOpenDocuments();
        application.recentFiles().clear();
        application.users().deleteAll();
        application.groups().deleteAll();
        // Busy calls can be nested, so one endBusy() might not be enough. A test that stopped
        // while busy would otherwise leave the next one with a route that refuses its commands.
        while (application.isBusy())
            application.endBusy();
        // The window is a member of the fixture and is destroyed after TearDown, so the
        // application has to let go of it here.
        application.setMainWindow(nullptr);
        std::filesystem::current_path(original);
    }
    ProjectDocument& openModel(const std::string& name = "orders.mod")
    {
        std::string path = folder.file(name);
        {
            // The saving document ends with this block. The one returned below is a second object,
            // read from the file and held by the application, and the reference is good only until
            // that document is closed.
            ProjectDocument document;
            auto* modelClass = new ModelClass(&document);
            document.addItem(modelClass);
            modelClass->setName("Order");
            EXPECT_TRUE(saveProjectFile(document, nullptr, path.c_str()));
            document.setModified(false);
        }
        EXPECT_TRUE(Application::instance().openDocumentFile(KitString(path.c_str())));
        return *Application::instance().documents().back();
    }
    KitMenuBar& bar() { return window.menus().menuBar(); }
    KitPopupMenu& barPopup(std::uint16_t entry) { return *bar().popupMenu(entry); }
    // Opens the menu at the entry as the user does.
    KitPopupMenu& open(std::uint16_t entry)
    {
        KitPopupMenu& menu = barPopup(entry);
        // Activating brings the item states up to date and fills the changing entries. They stay
        // readable after deactivate(), so a test can inspect the menu once it is closed.
        menu.activate();
        menu.deactivate();
        return menu;
    }
    // The ids come in position order, and a separator appears as 0. Tests use this to check what
    // stands next to an item.
    std::vector<std::uint16_t> ids(const KitMenu& menu)
    {
        std::vector<std::uint16_t> found;
        for (std::uint16_t position = 0; position < menu.itemCount(); ++position)
            found.push_back(menu.itemId(position));
        return found;
    }

    TestFolder folder;
    std::filesystem::path original;
    MainWindow window{nullptr, ResId(MainWindow::resourceId)};
};

TEST_F(MainWindowMenusTest, TheMenusAreReadAndTheNoDocumentSetIsInstalled)
{
    for (std::uint16_t id : AppMenus::popupIds()) {
        ASSERT_NE(window.menus().popup(id), nullptr) << id;
        EXPECT_GT(window.menus().popup(id)->itemCount(), 0) << id;
    }
    EXPECT_GT(bar().itemCount(), 9);
    EXPECT_TRUE(window.isMenuKind(MenuKind::noDocument));
    // The same bar must be known to the application and to the window, not a copy in either.
    EXPECT_EQ(KitApplication::instance()->menuBar(), &bar());
    EXPECT_EQ(window.menuBar(), &bar());
    EXPECT_EQ(bar().popupMenu(menubar::file), window.menus().popup(379));
    EXPECT_EQ(bar().itemText(menubar::file), KitString("~File"));
}

TEST_F(MainWindowMenusTest, EachKindSetsItsPopUpsAndFiveAndSixChangeNothing)
{
    openModel();
    struct Case {
        MenuKind kind;
        // These are pop-up ids as popup() takes them. A diagram id of 0 marks a kind without a
        // Diagram menu: the entry then has no pop-up and is disabled.
        std::uint16_t file, diagram, edit, view;
    };
    const Case cases[] = {
        {MenuKind::graphDiagram, 9205, 9195, 9196, 9197}, {MenuKind::entityDiagram, 9205, 9198, 9199, 9200},
        {MenuKind::classWindow, 9205, 0, 9201, 9202},     {MenuKind::furtherWindow, 9205, 0, 9203, 9204},
        {MenuKind::findOrBrowser, 9205, 0, 9203, 9204},   {MenuKind::textEditor, 4500, 0, 4501, 4502},
    };
    AppMenus& menus = window.menus();
    for (const Case& c : cases) {
        window.setMenuKind(c.kind);
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_TRUE(window.isMenuKind(c.kind));
        EXPECT_EQ(bar().popupMenu(menubar::file), menus.popup(c.file));
        EXPECT_EQ(bar().popupMenu(menubar::edit), menus.popup(c.edit));
        EXPECT_EQ(bar().popupMenu(menubar::view), menus.popup(c.view));
        // Only File pop-up 9205 has the Diagram entry, so the text editor, which uses 4500, is
        // left out.
        if (c.file == 9205) {
            EXPECT_EQ(menus.popup(9205)->popupMenu(menubar::diagram), c.diagram ? menus.popup(c.diagram) : nullptr);
            EXPECT_EQ(menus.popup(9205)->isItemEnabled(menubar::diagram), c.diagram != 0);
        }
    }
    // The loop above ended on the text editor, so that kind must still be in force after each of
    // these numbers. They are passed as plain integers, since the test is about values the menus
    // do not act on.
    for (int kind : {5, 6, 10, 0}) {
        window.menus().setMenuKind(kind);
        EXPECT_TRUE(window.isMenuKind(MenuKind::textEditor)) << kind;
    }
    // Back to no document after a diagram: Edit and View keep the diagram's
    // pop-ups, disabled.
    window.setMenuKind(MenuKind::graphDiagram);
    window.setMenuKind(MenuKind::noDocument);
    EXPECT_EQ(bar().popupMenu(menubar::edit), menus.popup(9196));
    EXPECT_EQ(bar().popupMenu(menubar::view), menus.popup(9197));
    EXPECT_FALSE(bar().isItemEnabled(menubar::edit));
    EXPECT_FALSE(bar().isItemEnabled(menubar::view));
    EXPECT_EQ(bar().popupMenu(menubar::file), menus.popup(379));
}

TEST_F(MainWindowMenusTest, EnableStatesFollowTheKind)
{
    openModel();
    struct Case {
        MenuKind kind;
        bool modelEntries;   // 362, 364, 365
        bool windowEntries;  // 357, 366, 371
        bool documentOptions;
    };
    // A document stays open for the whole loop, so the first row shows that the states follow the
    // menu kind and not the mere presence of a document. The entity diagram comes after the text
    // editor to show that entries switched off are switched on again.
    const Case cases[] = {
        {MenuKind::noDocument, false, false, false},
        {MenuKind::graphDiagram, true, true, true},
        {MenuKind::classWindow, true, true, true},
        {MenuKind::textEditor, false, true, false},
        {MenuKind::entityDiagram, true, true, true},
    };
    for (const Case& c : cases) {
        window.setMenuKind(c.kind);
        SCOPED_TRACE(static_cast<int>(c.kind));
        for (std::uint16_t entry : {menubar::model, menubar::generate, menubar::tools})
            EXPECT_EQ(bar().isItemEnabled(entry), c.modelEntries) << entry;
        for (std::uint16_t entry : {menubar::edit, menubar::view, menubar::window})
            EXPECT_EQ(bar().isItemEnabled(entry), c.windowEntries) << entry;
        KitPopupMenu& options = barPopup(menubar::options);
        // The flavour and option switches need a document; the program's own
        // switches never do.
        for (std::uint16_t id : {8610, 8611, 9004, 753, 763, 764, 784, 8612, 752, 8967, 740, 769, 775})
            EXPECT_EQ(options.isItemEnabled(id), c.documentOptions) << id;
        for (std::uint16_t id : {743, 906, 908, 8997, 9212, 9216, 9218})
            EXPECT_TRUE(options.isItemEnabled(id)) << id;
    }
}

TEST_F(MainWindowMenusTest, EveryMenuItemHasWorkOrIsDisabled)
{
    openModel();
    for (MenuKind kind : {MenuKind::noDocument, MenuKind::graphDiagram, MenuKind::entityDiagram, MenuKind::textEditor}) {
        window.setMenuKind(kind);
        // The menus are walked with a list of pending ones instead of recursion. It starts with
        // the bar, and each pop-up found is added, so nested menus of whatever depth are reached.
        std::vector<const KitMenu*> pending = {&bar()};
        while (!pending.empty()) {
            const KitMenu* menu = pending.back();
            pending.pop_back();
            for (std::uint16_t position = 0; position < menu->itemCount(); ++position) {
                std::uint16_t id = menu->itemId(position);
                if (id == 0)
                    continue;
                // The lookup goes by id, and an id can stand at more than one position. A pop-up
                // is followed only at the position the menu reports for its id, so it is not
                // queued twice.
                if (const KitMenu* popup = menu->popupMenu(id); popup && menu->itemPosition(id) == position) {
                    pending.push_back(popup);
                    continue;
                }
                // A disabled item needs no handler. An enabled one without a handler would be a
                // menu entry that does nothing when chosen.
                if (menu->isItemEnabled(id)) {
                    EXPECT_TRUE(window.isCommandAvailable(id)) << id << " in kind " << static_cast<int>(kind);
                }
            }
        }
    }
}

TEST_F(MainWindowMenusTest, MenuStatesAsEachMenuOpens)
{
    Application& application = Application::instance();
    // File: log in again needs users; the recent files are listed.
    EXPECT_FALSE(open(menubar::file).isItemEnabled(655));
    auto* user = new UserRecord();
    user->name.assignChars("ann");
    // The list takes the pointer, and deleteAll() in TearDown disposes of the user, as it does of
    // the group below. Both lists must be empty at the start for the two disabled checks to hold.
    application.users().append(user);
    EXPECT_TRUE(open(menubar::file).isItemEnabled(655));
    // Users: the administration needs groups.
    EXPECT_FALSE(open(menubar::users).isItemEnabled(691));
    auto* group = new UserGroup();
    group->name.assignChars("staff");
    application.groups().append(group);
    EXPECT_TRUE(open(menubar::users).isItemEnabled(691));
    // Help: the window library's switch, which 8866 turns over.
    const bool librarySwitch = application.librarySwitch();
    EXPECT_EQ(open(menubar::help).isItemChecked(8866), librarySwitch);
    EXPECT_TRUE(application.dispatchCommand(8866));
    EXPECT_EQ(open(menubar::help).isItemChecked(8866), !librarySwitch);
    application.setLibrarySwitch(librarySwitch);
    // Options: the program's switches.
    KitPopupMenu& options = open(menubar::options);
    EXPECT_EQ(options.isItemChecked(908), application.isStatusBarVisible());
    EXPECT_EQ(options.isItemChecked(906), window.isToolBarVisible());
    EXPECT_EQ(options.isItemChecked(8997), remembersWindowLayout());
    // Tools without a document: the module tools and the tool command are off.
    KitPopupMenu& tools = open(menubar::tools);
    for (std::uint16_t id : {695, 751, 9210, 9209, 705, 697})
        EXPECT_FALSE(tools.isItemEnabled(id)) << id;
    // The tool command is missing altogether here, not just disabled, because no project supplies
    // a text for it.
    EXPECT_FALSE(tools.holdsItem(9211));

    ProjectDocument& document = openModel();
    window.setMenuKind(MenuKind::graphDiagram);
    // Opening the model put it on the recent files list, and those entries stand at the end of the
    // File menu.
    EXPECT_EQ(ids(open(menubar::file)).back(), 8500) << "the model just opened";

    // Options with a document: its switches checked, and the flavour items.
    document.setOption753(1);
    document.setFlavourB(true);
    KitPopupMenu& withDocument = open(menubar::options);
    EXPECT_TRUE(withDocument.isItemChecked(753));
    EXPECT_TRUE(withDocument.isItemChecked(8611));
    EXPECT_FALSE(withDocument.isItemChecked(8610));
    std::vector<std::uint16_t> items = ids(withDocument);
    // The next check looks two places from the end, which needs at least two items.
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[items.size() - 2], 0) << "a separator before the class text item";
    EXPECT_EQ(items.back(), 779);
    EXPECT_EQ(withDocument.itemText(779), StringCatalog::kitText(1301));
    EXPECT_FALSE(withDocument.holdsItem(9005));
    document.setFlavourC(true);
    // With this flavour set, item 9005 takes the place of 779. The earlier opening had added 779,
    // so the menu has to drop what it added before it adds again.
    items = ids(open(menubar::options));
    EXPECT_EQ(items.back(), 9005);
    EXPECT_EQ(std::count(items.begin(), items.end(), 779), 0);
    // A menu that only appended would grow by a separator and an item with each opening.
    const std::size_t length = items.size();
    EXPECT_EQ(ids(open(menubar::options)).size(), length) << "opening again adds nothing";

    // Tools: the project's tool command shows after 697, in string 11226.
    document.toolCommand().assignChars("make all");
    KitPopupMenu& toolsWithCommand = open(menubar::tools);
    items = ids(toolsWithCommand);
    auto at = std::find(items.begin(), items.end(), 697);
    ASSERT_NE(at, items.end());
    // Item 697 must not be the last one, or reading the item after it would go past the end of the
    // vector.
    ASSERT_NE(at + 1, items.end());
    EXPECT_EQ(*(at + 1), 9211);
    EXPECT_EQ(toolsWithCommand.itemText(9211), KitString("Run \"make all\""));
    // An empty command has to take the item away again, although the previous opening inserted it.
    document.toolCommand().assignChars("");
    EXPECT_FALSE(open(menubar::tools).holdsItem(9211));

    // Window: at most 20 named views in each list, by name.
    for (int n = 22; n >= 1; --n) {
        auto* view = new ViewDefinition(&document);
        char name[8];
        std::snprintf(name, sizeof name, "v%02d", n);
        view->setName(name);
        document.views().append(view);
    }
    KitPopupMenu& windows = open(menubar::window);
    for (auto [list, first] : {std::pair<std::uint16_t, std::uint16_t>{9069, 9070}, {9039, 9040}}) {
        KitPopupMenu* views = windows.popupMenu(list);
        ASSERT_NE(views, nullptr);
        // The 21 items are one fixed entry and 20 views. The views take the ids after the fixed
        // entry's: in list 9069 that entry is 9070, v01 is 9071 and v20 is 9090.
        ASSERT_EQ(views->itemCount(), 21);
        EXPECT_EQ(views->itemId(0), first);
        EXPECT_EQ(views->itemId(1), first + 1);
        EXPECT_EQ(views->itemText(static_cast<std::uint16_t>(first + 1)), KitString("v01"));
        EXPECT_EQ(views->itemText(static_cast<std::uint16_t>(first + 20)), KitString("v20"));
    }
    EXPECT_EQ(windows.popupMenu(9069)->itemCount(), 21) << "opening again lists them once";
}

TEST_F(MainWindowMenusTest, TheRouteGoesTabsActiveWindowDocumentApplication)
{
    Application& application = Application::instance();
    std::vector<std::unique_ptr<KitWindow>> pages;
    // Five pages have the indices 0 to 4. Command 9175 picks the fifth and so index 4, while 9180
    // asks for a tenth page that does not exist.
    for (int n = 0; n < 5; ++n) {
        pages.push_back(std::make_unique<KitWindow>(&window, 0));
        pages.back()->setTitle(KitString(("page " + std::to_string(n)).c_str()));
        window.addPage(pages.back().get());
    }
    EXPECT_TRUE(window.routeCommand(9175));
    EXPECT_EQ(window.tabs().currentIndex(), 4);
    EXPECT_TRUE(window.routeCommand(9180)) << "a tab that is not there is still handled";
    EXPECT_EQ(window.tabs().currentIndex(), 4) << "and leaves the selection";

    // Document commands only with a document; unknown ids reach nobody.
    EXPECT_FALSE(window.routeCommand(753));
    ProjectDocument& document = openModel();
    // This is the value before the command turns it over. The same comparison after the busy part
    // shows that the option was changed once and not turned back.
    const std::uint8_t confirm = document.option753();
    EXPECT_TRUE(application.routeCommand(753));
    EXPECT_NE(document.option753(), confirm);
    EXPECT_FALSE(window.routeCommand(12345));
    // The application's commands come last.
    const bool toolBar = window.isToolBarVisible();
    EXPECT_TRUE(window.routeCommand(906));
    EXPECT_NE(window.isToolBarVisible(), toolBar);
    // The second call puts the tool bar back as it was, since the command also stores the switch
    // in the shared profile.
    window.routeCommand(906);

    // Busy: nothing at all.
    application.beginBusy();
    EXPECT_FALSE(window.routeCommand(9171));
    EXPECT_EQ(window.tabs().currentIndex(), 4);
    EXPECT_FALSE(window.routeCommand(753));
    // The document handler is called directly as well, so the busy check must hold there too and
    // not only in the window's route.
    EXPECT_FALSE(onDocumentCommand(document, 753));
    EXPECT_NE(document.option753(), confirm);
    application.endBusy();
    // The window is a fixture member and outlives the local vector that owns the pages. They are
    // taken off first so that it keeps no pointer to a page already destroyed.
    for (auto& page : pages)
        window.removePage(page.get());
}

TEST_F(MainWindowMenusTest, TheToolBarFollowsTheMenusAndWrapsWhenNarrow)
{
    openModel();
    window.show();
    // The width is chosen so that all the buttons fit in one row. The height of that row is the
    // measure for the wrapped bar below.
    window.setSize(Size16(1200, 400));
    KitApplication::instance()->processPendingEvents();
    window.setMenuKind(MenuKind::graphDiagram);
    KitToolBox& tools = window.toolBar();
    ASSERT_GT(tools.itemCount(), 3);
    // In menu order: the File menu's New, Open and Save first.
    EXPECT_EQ(tools.itemId(0), 8609);
    EXPECT_EQ(tools.itemId(1), 693);
    EXPECT_EQ(tools.itemId(2), 669);
    // A separator between the menus' groups, none at either end, no two in a row,
    // and only commands with an image.
    EXPECT_EQ(tools.itemKind(0), KitToolItemKind::button);
    EXPECT_EQ(tools.itemKind(static_cast<std::uint16_t>(tools.itemCount() - 1)), KitToolItemKind::button);
    int separators = 0;
    for (std::uint16_t position = 0; position < tools.itemCount(); ++position) {
        if (tools.itemKind(position) == KitToolItemKind::separator) {
            ++separators;
            // Reading the next position stays in range, because the last item was just found to be
            // a button.
            EXPECT_NE(tools.itemKind(static_cast<std::uint16_t>(position + 1)), KitToolItemKind::separator);
        } else if (tools.itemKind(position) == KitToolItemKind::button) {
            EXPECT_FALSE(toolImage(tools.itemId(position)).isNull()) << tools.itemId(position);
            // Its tooltip.
            EXPECT_FALSE(tools.helpText(tools.itemId(position)).isEmpty()) << tools.itemId(position);
        }
    }
    EXPECT_GT(separators, 0);
    EXPECT_EQ(window.toolBarLines(), 1);
    EXPECT_EQ(tools.position(), Point16(0, window.menuBarHeight()));
    EXPECT_GT(window.menuBarHeight(), 0);
    const std::int16_t oneRow = window.toolBarHeight();

    window.setSize(Size16(160, 400));
    KitApplication::instance()->processPendingEvents();
    // The layout is asked for directly after the events are processed, so the line count and
    // heights read next belong to the new width.
    window.onResize();
    EXPECT_GT(window.toolBarLines(), 1);
    EXPECT_GT(window.toolBarHeight(), oneRow);
    EXPECT_EQ(tools.size().getWidth(), 160);
    // More lines alone would not prove the wrap. Each item also has to end inside the 160 wide
    // window, so that none is cut off.
    for (std::uint16_t position = 0; position < tools.itemCount(); ++position)
        EXPECT_LT(tools.itemRect(position).getRight(), 160) << position;

    window.setSize(Size16(1200, 400));
    KitApplication::instance()->processPendingEvents();
    window.onResize();
    EXPECT_EQ(window.toolBarLines(), 1);
    // Coming back to the same height shows that the wrapped layout leaves nothing behind.
    EXPECT_EQ(window.toolBarHeight(), oneRow);
}

TEST_F(MainWindowMenusTest, TheBarSwitchesAreStoredAndShowOrHideTheBars)
{
    Application& application = Application::instance();
    KitProfile& profile = *application.programProfile();
    window.show();
    window.setSize(Size16(640, 480));
    KitApplication::instance()->processPendingEvents();
    const bool toolBar = window.isToolBarVisible();
    application.dispatchCommand(906);
    // The window's flag, the box on screen and the stored value are three separate things, and one
    // command has to change all of them together.
    EXPECT_EQ(window.isToolBarVisible(), !toolBar);
    EXPECT_EQ(window.toolBar().isShown(), !toolBar);
    EXPECT_EQ(readToolBoxSetting(profile), !toolBar);
    application.dispatchCommand(906);
    EXPECT_EQ(readToolBoxSetting(profile), toolBar);
    profile.selectSection(StringCatalog::kitText(textBarsSection));
    // The raw key is read besides the helper, so a change of the stored form to something other
    // than "1" and "0" would be noticed.
    EXPECT_EQ(profile.readKey(StringCatalog::kitText(textToolBarKey)), KitString(toolBar ? "1" : "0"));

    // The status bar: the strip the docked panes keep free follows it.
    ASSERT_TRUE(application.isStatusBarVisible());
    application.dispatchCommand(908);
    EXPECT_EQ(window.reservedBottom(), 0);
    application.dispatchCommand(908);
    EXPECT_EQ(window.reservedBottom(), window.statusBar().naturalHeight());
    EXPECT_TRUE(readStatusBarSetting(profile));

    // The next main window reads the tool bar switch: only 1 (or nothing) shows it.
    for (auto [stored, shown] : {std::pair<const char*, bool>{"2", false}, {"0", false}, {"", true}, {"1", true}}) {
        profile.selectSection(StringCatalog::kitText(textBarsSection));
        profile.writeKey(StringCatalog::kitText(textToolBarKey), KitString(stored));
        // The switch is read while a window is built, so each stored value needs a window of its
        // own. An empty value counts as nothing stored and shows the bar, but "2" hides it.
        MainWindow next(nullptr, ResId(MainWindow::resourceId));
        EXPECT_EQ(next.isToolBarVisible(), shown) << stored;
        EXPECT_EQ(next.toolBar().isShown(), shown) << stored;
    }
    // The loop leaves "1" in the profile, so the value from the start of the test is written back.
    writeToolBoxSetting(profile, toolBar);
}

TEST_F(MainWindowMenusTest, RecentFileLabelsNumberThePathsAndDateTheFilesFound)
{
    const std::string model = folder.file("orders.mod");
    // An empty file is enough, because the label needs only its presence and its date, not its
    // content.
    std::FILE* file = std::fopen(model.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts months from 0 and years from 1900, so both are shifted before they go into
    // PackedDate: a month of 0 becomes 1 and a year of 100 becomes 2000.
    const std::string today = KitApplication::instance()
                                  ->international()
                                  .formatDate(PackedDate(static_cast<std::uint16_t>(local.tm_mday),
                                                         static_cast<std::uint16_t>(local.tm_mon + 1),
                                                         static_cast<std::uint16_t>(local.tm_year + 1900)))
                                  .chars();
    // Only the first path belongs to a file that is there, and only its label has two blanks and a
    // date. The others end right after the path, without trailing blanks.
    const std::pair<std::string, std::string> cases[] = {
        {model, "~1 " + model + "  " + today},
        {folder.file("missing.mod"), "~1 " + folder.file("missing.mod")},
        {"//server/models/orders.mod", "~1 //server/models/orders.mod"},
        {"\\\\server\\orders.mod", "~1 \\\\server\\orders.mod"},
        {"A:/orders.mod", "~1 A:/orders.mod"},
    };
    for (const auto& [path, label] : cases)
        EXPECT_EQ(recentFileLabel(0, KitString(path.c_str())), KitString(label.c_str())) << path;
    // The index counts from 0 and the label from 1, so index 3 is shown as 4.
    EXPECT_EQ(recentFileLabel(3, KitString("//s/x.mod")), KitString("~4 //s/x.mod"));
}

TEST_F(MainWindowMenusTest, TheClockFollowsTheFrozenClockWithOrWithoutSeconds)
{
    KitProfile& profile = *Application::instance().programProfile();
    const KitInternational settings = KitApplication::instance()->international();
    struct Case {
        const char* stored;  // none: the key is missing
        bool seconds;
        std::uint32_t tick;
    };
    // Only a stored "0" turns the seconds off. A missing key and the odd value "5" both leave them
    // on, and the shorter timeout goes with them.
    const Case cases[] = {{nullptr, true, 450}, {"1", true, 450}, {"0", false, 29000}, {"5", true, 450}};
    // The expected texts are worked out once, before the loop. With a running clock the seconds
    // could move on before the bar writes its own.
    freezeClock();
    std::time_t now = currentTime();
    std::tm local{};
    localtime_r(&now, &local);
    for (const Case& c : cases) {
        // Deleting the section removes the key of the case before, which the row without a stored
        // value depends on. It is selected again before the key is written and the bar is built.
        profile.deleteSection(StringCatalog::kitText(textClockSection));
        profile.selectSection(StringCatalog::kitText(textClockSection));
        if (c.stored)
            profile.writeKey(StringCatalog::kitText(textSecondsKey), KitString(c.stored));
        ClockStatusBar clock(&window, &profile);
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        EXPECT_EQ(clock.withSeconds(), c.seconds);
        EXPECT_EQ(clock.clockTimer().timeout(), c.tick);
        EXPECT_TRUE(clock.clockTimer().isActive());
        EXPECT_EQ(clock.fieldCount(), 3);
        const KitString time = settings.formatTime(local.tm_hour, local.tm_min, local.tm_sec, c.seconds);
        // The field is blanked first, so the text found afterwards must come from the timer call
        // and not from the constructor.
        clock.setFieldText(ClockStatusBar::timeField, "");
        clock.onClockTimer(&clock.clockTimer());
        EXPECT_EQ(clock.fieldText(ClockStatusBar::timeField), time);
        EXPECT_EQ(clock.fieldText(ClockStatusBar::dateField),
                  settings.formatDate(PackedDate(static_cast<std::uint16_t>(local.tm_mday),
                                                 static_cast<std::uint16_t>(local.tm_mon + 1),
                                                 static_cast<std::uint16_t>(local.tm_year + 1900))));
        EXPECT_TRUE(clock.clockTimer().isActive()) << "each tick starts the next";
    }
    unfreezeClock();
    profile.deleteSection(StringCatalog::kitText(textClockSection));
}

TEST_F(MainWindowMenusTest, TheDocumentNameFieldShowsAShortName)
{
    // The shown name is the last part of the path without its last suffix, cut to eight
    // characters. "stock.v2.mod" loses only ".mod" and keeps all eight of "stock.v2", while
    // "inventory" loses its ninth letter.
    const std::pair<const char*, const char*> cases[] = {
        {"/models/warehouse-orders.mod", "warehous"}, {"orders.mod", "orders"}, {"/models/inventory", "inventor"},
        {"/a.b/stock.v2.mod", "stock.v2"},           {"", ""},
    };
    for (const auto& [path, shown] : cases) {
        window.statusBar().showDocumentName(path);
        EXPECT_EQ(window.statusBar().fieldText(ClockStatusBar::nameField), KitString(shown)) << path;
    }
    // A name has to be in the field first, otherwise the empty text at the end would prove
    // nothing.
    window.statusBar().showDocumentName("orders.mod");
    window.setMenuKind(MenuKind::graphDiagram);
    window.enterNoDocumentMenus();
    EXPECT_EQ(window.statusBar().fieldText(ClockStatusBar::nameField), KitString(""));
}

TEST_F(MainWindowMenusTest, TheLastWindowGoneBringsBackTheNoDocumentMenus)
{
    struct Browser : WindowBase {
        Browser() : WindowBase(nullptr) {}
        KitString profileName() const override { return "Browser"; }
    };
    // Both windows are made with new so that the test decides when each one goes. The menus may
    // change only with the second deletion, when no such window is left.
    auto* first = new Browser;
    auto* second = new Browser;
    window.setMenuKind(MenuKind::graphDiagram);
    delete first;
    EXPECT_TRUE(window.isMenuKind(MenuKind::graphDiagram)) << "one window is left";
    delete second;
    EXPECT_TRUE(window.isMenuKind(MenuKind::noDocument));
}

TEST_F(MainWindowMenusTest, TheBasicToolBarHasItsFourButtons)
{
    window.installBasicToolBar();
    KitToolBox& tools = window.toolBar();
    ASSERT_EQ(tools.itemCount(), 4);
    // Each pair is a button's id and the catalogue text expected as its help, in the order of the
    // buttons.
    const std::pair<std::uint16_t, std::uint32_t> buttons[] = {{46, 1318}, {47, 1319}, {48, 1320}, {711, 1378}};
    for (std::uint16_t position = 0; position < 4; ++position) {
        EXPECT_EQ(tools.itemId(position), buttons[position].first);
        EXPECT_EQ(tools.helpText(buttons[position].first), StringCatalog::kitText(buttons[position].second));
    }
    EXPECT_EQ(tools.isShown(), window.isToolBarVisible());
}

TEST_F(MainWindowMenusTest, MenuEventsReachTheStatusBarAndTheRoute)
{
    KitPopupMenu& file = barPopup(menubar::file);
    // The menu is activated by hand and not through open(), which would close it at once. The help
    // text appears for an item highlighted while the menu is open.
    file.activate();
    EXPECT_TRUE(window.statusBar().isHelpMode());
    file.highlightItem(693);
    EXPECT_EQ(window.statusText(), file.helpText(693));
    file.deactivate();
    EXPECT_FALSE(window.statusBar().isHelpMode());
    // Closing the menu must also replace the item's help, so the normal status text is compared
    // and not just the mode.
    EXPECT_EQ(window.statusText(), StringCatalog::kitText(2082));
    window.toolBar().pointerEnters();
    EXPECT_TRUE(window.statusBar().isHelpMode());
    window.toolBar().pointAt(693);
    // The tool bar shows the same help for a command as the menu does, so the File menu's text is
    // the expected value here.
    EXPECT_EQ(window.statusText(), file.helpText(693));
    window.toolBar().pointerLeaves();
    EXPECT_FALSE(window.statusBar().isHelpMode());
    // A chosen item routes its command.
    const bool remembers = remembersWindowLayout();
    // Choosing the item goes through the menu's own handler, unlike the direct route calls in
    // other tests. The layout switch it turns over is global and is set back below.
    EXPECT_NE(barPopup(menubar::options).selectItem(8997), 0);
    EXPECT_NE(remembersWindowLayout(), remembers);
    setRemembersWindowLayout(remembers);
    window.setMenuKind(MenuKind::noDocument);
    EXPECT_EQ(barPopup(menubar::options).selectItem(753), 0) << "a disabled item cannot be chosen";
}

TEST_F(MainWindowMenusTest, ScreenshotOfTheMainWindowWithAModelOpen)
{
    ProjectDocument& document = openModel();
    window.show();
    window.setSize(Size16(760, 300));
    window.setMenuKind(MenuKind::graphDiagram);
    window.statusBar().showDocumentName(document.fileName().chars());
    window.setStatusText("Opened orders.mod");
    KitApplication::instance()->processPendingEvents();
    // The first round of events brings the new size into effect, this call lays out the bars for
    // it, and the second round lets the result be painted before the picture is taken.
    window.onResize();
    KitApplication::instance()->processPendingEvents();
    EXPECT_TRUE(writeScreenshot(window, "app-main-window"));

    // The Options menu as it opens for a model of the second flavour.
    document.setFlavourB(true);
    KitPopupMenu& options = open(menubar::options);
    // open() has already closed the menu again, so the picture is asked of the menu itself and not
    // taken from the window.
    EXPECT_TRUE(writeScreenshot(options.screenshot(), "app-options-menu"));
}

}  // namespace
}  // namespace modelyard
