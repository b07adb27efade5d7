// The application reaching the editor, the entity view and the document's
// commands: scripted runs through the real start-up, main window and command
// route, without a display.
#include "app/AppMenus.h"
#include "app/AppWindows.h"
#include "app/HintWindow.h"
#include "app/OutputLog.h"
#include "app/OutputWindow.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "codegen/Placeholders.h"
#include "dialogs/NamePromptDialog.h"
#include "dialogs/FindReplaceDialog.h"
#include "document/RelationListWindow.h"
#include "document/ProjectDocument.h"
#include "document/WindowLayout.h"
#include "editor/EditorFrame.h"
#include "editor/EditorManager.h"
#include "editor/EditorView.h"
#include "kit/KitApplication.h"
#include "kit/KitInput.h"
#include "kit/KitMenu.h"
#include "kit/KitModalRunner.h"
#include "kit/KitProfile.h"
#include "model/ModelClass.h"
#include "model/SourceModule.h"
#include "model/ViewDefinition.h"
#include "support/ScriptedUser.h"
#include "support/StartedProgram.h"
#include "support/TestFolder.h"
#include "views/EntityDiagramView.h"
#include "views/GraphDiagramView.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace modelyard {
namespace {

template <class Window>
std::vector<Window*> windowsOf(MainWindow& main)
{
    std::vector<Window*> found;
    for (WindowBase* window : main.windows())
        if (auto* typed = dynamic_cast<Window*>(window))
            found.push_back(typed);
    return found;
}

void writeFile(const std::string& path, const char* text)
{
    std::ofstream(path, std::ios::binary) << text;
}

bool menuHolds(MainWindow& main, std::uint16_t barEntry, std::uint16_t id)
{
    KitPopupMenu* menu = main.menus().menuBar().popupMenu(barEntry);
    return menu && menu->holdsItem(id);
}

class AppWiringTest : public StartedProgramTest {
protected:
    // A saved model file with a class, open in the program.
    ProjectDocument& savedModel(ScriptedUser& user, const std::string& path)
    {
        auto* document = new ProjectDocument;
        application.addDocument(document);
        auto* modelClass = new ModelClass(document);
        document->addItem(modelClass);
        modelClass->setName("Order");
        user.choosePath(path);
        EXPECT_TRUE(document->saveAsCommand(application.mainWindow()));
        return *document;
    }

    TestFolder folder;
};

TEST_F(AppWiringTest, EditorWindowsComeFromTheMenuAndAKeptTextKeepsTheProgram)
{
    EXPECT_TRUE(main().isCommandAvailable(682));
    ASSERT_TRUE(application.routeCommand(682));
    std::vector<EditorWindow*> editors = windowsOf<EditorWindow>(main());
    ASSERT_EQ(editors.size(), 1u);
    EditorWindow& editor = *editors[0];

    // Activated, it brings the text editor's menus; the command it posts rebuilds
    // the recent files there.
    application.addRecentFile(KitString(folder.file("recent.mod").c_str()));
    editor.onActivate();
    EXPECT_TRUE(main().isMenuKind(MenuKind::textEditor));
    KitApplication::instance()->processPendingEvents();
    EXPECT_TRUE(menuHolds(main(), menubar::file, 8501) || menuHolds(main(), menubar::file, 8500));

    // A modified text is asked about before quitting: Cancel keeps it and the program.
    editor.view()->onKey(KeyInput('a', KitKeyCode(0, 0)));
    {
        ScriptedUser user;
        user.answer(MessageBoxButton::cancel);
        user.answer(MessageBoxButton::cancel);
        EXPECT_TRUE(application.routeCommand(361));
        // The window's close button is the same command: the window stays.
        EXPECT_FALSE(main().onCloseRequest());
        EXPECT_EQ(user.boxes.size(), 2u);
    }
    ASSERT_EQ(windowsOf<EditorWindow>(main()).size(), 1u);
    EXPECT_TRUE(application.editorManager()->hasDocumentViews());
    // No: the text goes, and with the last editor the menus of no document come back.
    {
        ScriptedUser user;
        user.answer(MessageBoxButton::no);
        EXPECT_TRUE(application.routeCommand(361));
    }
    EXPECT_TRUE(windowsOf<EditorWindow>(main()).empty());
    EXPECT_FALSE(application.editorManager()->hasDocumentViews());
    EXPECT_TRUE(main().isMenuKind(MenuKind::noDocument));
}

TEST_F(AppWiringTest, AnEditorsPlaceholderMenuInsertsKeywordsThatExpandForTheClass)
{
    auto* document = new ProjectDocument;
    application.addDocument(document);
    auto* modelClass = new ModelClass(document);
    document->addItem(modelClass);
    modelClass->setName("Order");
    modelClass->setModule(new SourceModule(*document, "orders"));

    ASSERT_TRUE(application.routeCommand(682));
    std::vector<EditorWindow*> editors = windowsOf<EditorWindow>(main());
    ASSERT_EQ(editors.size(), 1u);
    EditorWindow& editor = *editors[0];
    // As a class's text field offers them.
    editor.setPlaceholderMenu(5);
    PlaceholderExpander* expander = application.placeholderExpander();
    ASSERT_NE(expander, nullptr);
    auto pick = [&](std::uint32_t keyword) {
        bool offered = false;
        KitScopedModalRunner user([&](KitModal&) -> std::uint16_t {
            KitPopupMenu* menu = application.editorManager()->sharedPopupMenu();
            KitPopupMenu* keywords = menu ? menu->popupMenu(EditorHost::placeholderItem) : nullptr;
            offered = keywords && keywords->holdsItem(std::uint16_t(keyword + PlaceholderExpander::commandOffset));
            return std::uint16_t(keyword + PlaceholderExpander::commandOffset);
        });
        editor.onMouseDown(MouseInput(Point16(40, 40), MouseInput::rightButton, 0));
        EXPECT_TRUE(offered) << keyword;
    };
    pick(1719);
    editor.view()->onKey(KeyInput(' ', KitKeyCode(0, 0)));
    pick(1721);
    ASSERT_NE(application.editorManager()->sharedPopupMenu(), nullptr);
    EXPECT_FALSE(application.editorManager()->sharedPopupMenu()->holdsItem(EditorHost::placeholderItem));

    std::string inserted = editor.view()->text();
    EXPECT_EQ(inserted, std::string(PlaceholderExpander::marker) + expander->keyword(1719).chars() + " " +
                            PlaceholderExpander::marker + expander->keyword(1721).chars());
    DynString text = DynString::fromChars(inserted.c_str());
    expandForClass(text, modelClass);
    EXPECT_STREQ(text.chars(), "Order orders");
    editor.view()->markClean();
}

TEST_F(AppWiringTest, AModelSavedWithAnEntityViewAndAnEditorReopensThemInTheirPlaces)
{
    ScriptedUser user;
    const std::string model = folder.file("orders.mod");
    const std::string notes = folder.file("notes.txt");
    writeFile(notes, "Orders ship on Mondays.\n");
    ProjectDocument& document = savedModel(user, model);

    EditorWindow* editor = application.openEditorWindow(notes.c_str());
    ASSERT_NE(editor, nullptr);
    editor->setPosSize(Point16(40, 90), Size16(300, 200));

    EXPECT_TRUE(main().isCommandAvailable(9040));
    ASSERT_TRUE(application.routeCommand(9040));
    std::vector<EntityDiagramView*> views = windowsOf<EntityDiagramView>(main());
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->projectDocument(), &document);
    views[0]->setPosSize(Point16(120, 150), Size16(420, 260));
    views[0]->setZoom(60);
    // Active, the view has the document's File menu with Save.
    views[0]->onActivate();
    EXPECT_TRUE(main().isMenuKind(MenuKind::entityDiagram));
    EXPECT_TRUE(menuHolds(main(), menubar::file, 669));
    EXPECT_TRUE(main().isCommandAvailable(669));

    // Closing the model writes its layout; the editor stays open until closed. The
    // places are kept below the tool bar, whose height follows the menus.
    const int savedBar = main().toolBarHeight();
    ASSERT_TRUE(application.routeCommand(7900));
    EXPECT_TRUE(application.documents().empty());
    EXPECT_TRUE(windowsOf<EntityDiagramView>(main()).empty());
    ASSERT_TRUE(editor->close());
    ASSERT_TRUE(windowsOf<EditorWindow>(main()).empty());

    ASSERT_TRUE(application.openDocumentFile(KitString(model.c_str())));
    const int shift = main().toolBarHeight() - savedBar;
    views = windowsOf<EntityDiagramView>(main());
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->normalRect().topLeft(), Point16(120, std::int16_t(150 + shift)));
    EXPECT_EQ(views[0]->normalRect().getSize(), Size16(420, 260));
    EXPECT_EQ(views[0]->zoomPercent(), 60);
    std::vector<EditorWindow*> editors = windowsOf<EditorWindow>(main());
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_EQ(editors[0]->fileName(), KitString(notes.c_str()));
    EXPECT_EQ(editors[0]->normalRect().topLeft(), Point16(40, std::int16_t(90 + shift)));
    EXPECT_EQ(editors[0]->normalRect().getSize(), Size16(300, 200));

    // Opened again beside the editor, the layout does not open the file twice.
    ASSERT_TRUE(application.routeCommand(7900));
    ASSERT_TRUE(application.openDocumentFile(KitString(model.c_str())));
    EXPECT_EQ(windowsOf<EditorWindow>(main()).size(), 1u);
    EXPECT_TRUE(user.boxes.empty());
}

TEST_F(AppWiringTest, TheDocumentsCommandsReachTheirHandlers)
{
    ScriptedUser user;
    ProjectDocument& document = savedModel(user, folder.file("views.mod"));
    for (const char* name : {"b", "a", "c"}) {
        auto* view = new ViewDefinition(&document);
        view->setName(name);
        document.views().append(view);
    }
    // The named views are picked by their place in name order; past the last, nothing.
    struct Case {
        std::uint16_t id;
        const char* view;
    };
    const Case cases[] = {{9040, nullptr}, {9041, "a"}, {9043, "c"}, {9044, "-"}};
    for (const Case& c : cases) {
        const std::size_t before = windowsOf<EntityDiagramView>(main()).size();
        EXPECT_TRUE(application.routeCommand(c.id)) << c.id;
        std::vector<EntityDiagramView*> views = windowsOf<EntityDiagramView>(main());
        if (std::string(c.view ? c.view : "") == "-") {
            EXPECT_EQ(views.size(), before) << c.id;
            continue;
        }
        ASSERT_EQ(views.size(), before + 1) << c.id;
        ViewDefinition* shown = views.back()->currentViewDefinition();
        EXPECT_EQ(std::string(shown ? shown->name().chars() : ""), std::string(c.view ? c.view : "")) << c.id;
    }

    // Find and replace runs its dialog; the class names entered for 9153 become classes.
    int findDialogs = 0;
    {
        KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
            KitDialog* dialog = modal.modalDialog();
            if (dynamic_cast<FindReplaceDialog*>(dialog)) {
                ++findDialogs;
                return 0;
            }
            if (auto* prompt = dynamic_cast<NamePromptDialog*>(dialog)) {
                prompt->field().setText("Invoice, Customer");
                return 1;
            }
            ADD_FAILURE() << "an unexpected dialog";
            return 0;
        });
        for (std::uint16_t id : {8721, 9153})
            EXPECT_TRUE(main().isCommandAvailable(id)) << id;
        EXPECT_TRUE(application.routeCommand(8721));
        EXPECT_TRUE(application.routeCommand(9153));
    }
    EXPECT_EQ(findDialogs, 1);
    EXPECT_NE(document.findClass("Invoice"), nullptr);
    EXPECT_NE(document.findClass("Customer"), nullptr);
}

TEST_F(AppWiringTest, TheWindowMenuArrangesAndClosesTheWindows)
{
    // The windows are top-level: their places are on the screen, inside the main
    // window's client area below its menu bar and tool bar, above the window tabs.
    main().restore();
    main().setPosSize(Point16(100, 50), Size16(800, 600));
    main().onResize();
    for (int n = 0; n < 3; ++n)
        ASSERT_NE(application.newEditorWindow(), nullptr);
    std::vector<EditorWindow*> editors = windowsOf<EditorWindow>(main());
    ASSERT_EQ(editors.size(), 3u);
    const Rect16 area = main().windowArea();
    EXPECT_EQ(area.topLeft(), main().toScreen(Point16(0, std::int16_t(main().menuBarHeight() + main().toolBarHeight()))));
    EXPECT_EQ(area.getBottom(), main().toScreen(main().tabs().position()).getY() - 1);
    for (std::uint16_t id : {372, 373, 374}) {
        ASSERT_TRUE(application.routeCommand(id)) << id;
        const std::vector<Rect16> places = arrangedPlaces(static_cast<WindowArrangement>(id), area, 3);
        for (std::size_t n = 0; n < editors.size(); ++n) {
            const Rect16 normal = editors[n]->normalRect();
            EXPECT_EQ(normal.topLeft(), places[n].topLeft()) << id << ' ' << n;
            EXPECT_EQ(normal.getSize(), places[n].getSize()) << id << ' ' << n;
            EXPECT_EQ(normal.intersection(area), normal) << id << ' ' << n;
        }
    }
    // Close all windows stops at the text the user keeps; the ones after it stay.
    editors[1]->view()->onKey(KeyInput('x', KitKeyCode(0, 0)));
    {
        ScriptedUser user;
        user.answer(MessageBoxButton::cancel);
        EXPECT_TRUE(application.routeCommand(376));
        EXPECT_EQ(user.boxes.size(), 1u);
    }
    EXPECT_EQ(windowsOf<EditorWindow>(main()).size(), 2u);
    // Asked again, No lets the kept text go: every window closes.
    {
        ScriptedUser user;
        user.answer(MessageBoxButton::no);
        EXPECT_TRUE(application.routeCommand(376));
        EXPECT_EQ(user.boxes.size(), 1u);
    }
    EXPECT_TRUE(windowsOf<EditorWindow>(main()).empty());
}

TEST_F(AppWiringTest, TheHintsComeFromTheirCommandAndShutDownKeepsWhereTheyStood)
{
    // A scripted start shows no hints, though nothing stored turns them off.
    EXPECT_EQ(HintDialog::instance(), nullptr);
    EXPECT_TRUE(main().isCommandAvailable(9194));
    ASSERT_TRUE(application.routeCommand(9194));
    HintDialog* hints = HintDialog::instance();
    ASSERT_NE(hints, nullptr);
    EXPECT_TRUE(hints->isShown());
    hints->nextButton().click();
    hints->nextButton().click();
    // The command again brings the same window.
    ASSERT_TRUE(application.routeCommand(9194));
    EXPECT_EQ(HintDialog::instance(), hints);

    // Shut-down closes it while the profile is still there to take its place.
    application.shutDown();
    EXPECT_EQ(HintDialog::instance(), nullptr);
    KitProfile* profile = application.programProfile();
    profile->selectSection(KitString(HintDialog::profileSection));
    EXPECT_EQ(profile->readKey(KitString(HintDialog::indexKey)), "3");
    application.releaseProfiles();
    ASSERT_TRUE(application.startUp({}));
}

TEST_F(AppWiringTest, TheModuleToolsAndTheRelationWindowNeedADocument)
{
    // The tool runs in the document's folder, which goes with the test: the
    // tests after it start in a folder that stays.
    struct LeaveFolder {
        ~LeaveFolder() { std::filesystem::current_path(std::filesystem::temp_directory_path()); }
    } leaveFolder;
    const std::uint16_t documentOnly[] = {695, 9210, 746, 751, 9209};
    for (std::uint16_t id : documentOnly)
        EXPECT_FALSE(main().isCommandAvailable(id)) << id;
    ScriptedUser user;
    ProjectDocument& document = savedModel(user, folder.file("tools.mod"));
    for (std::uint16_t id : documentOnly)
        EXPECT_TRUE(main().isCommandAvailable(id)) << id;

    // The tool run docks its log in the main window; with no module to run on,
    // the page holds only its closing line.
    ASSERT_TRUE(application.routeCommand(695));
    OutputLog* log = OutputLog::instance();
    ASSERT_NE(log, nullptr);
    ASSERT_NE(log->window(), nullptr);
    EXPECT_EQ(&log->window()->host(), static_cast<PaneHost*>(&main()));
    EXPECT_EQ(log->owner(), &document);
    ASSERT_TRUE(application.routeCommand(9210));
    EXPECT_EQ(OutputLog::instance(), log);

    ASSERT_TRUE(application.routeCommand(746));
    RelationListWindow* relations = document.relationWindow();
    ASSERT_NE(relations, nullptr);
    EXPECT_TRUE(relations->isShown());
    ASSERT_TRUE(application.routeCommand(746));
    EXPECT_EQ(document.relationWindow(), relations);

    // The log outlives the document, which is then no longer its owner.
    EXPECT_TRUE(document.close(true));
    ASSERT_EQ(OutputLog::instance(), log);
    EXPECT_EQ(log->owner(), nullptr);
    EXPECT_EQ(log->window()->owner(), nullptr);
    application.shutDown();
    EXPECT_EQ(OutputLog::instance(), nullptr);
    EXPECT_EQ(OutputLog::paneHost(), nullptr);
    application.releaseProfiles();
    ASSERT_TRUE(application.startUp({}));
    EXPECT_EQ(OutputLog::paneHost(), static_cast<PaneHost*>(application.mainWindow()));
}

// A double click on a line of a tool's page, with the cursor on that line as
// the click's first press put it.
void doubleClickLine(OutputPage& page, std::int32_t line)
{
    page.editor().view()->goToPosition(false, TextPosition(0, line));
    page.editor().onMouseDown(MouseInput(Point16(40, 8), MouseInput::leftButton, 0, 2));
}

TEST_F(AppWiringTest, ACompilerMessageOnAToolsPageOpensTheFileAtItsLineAndColumn)
{
    std::filesystem::create_directories(folder.file("with blanks"));
    const std::string source = folder.file("with blanks/broken file.cpp");
    writeFile(source.c_str(), "int main()\n{\n    int x = ;\n    return undeclared;\n}\n");
    application.runExternalTool(KitString(("env LC_ALL=C g++ -fsyntax-only -fno-diagnostics-color \"" + source + "\"").c_str()));
    OutputPage& page = *OutputLog::instance()->window()->runPage();
    EditorView& lines = *page.editor().view();

    std::vector<std::pair<std::int32_t, std::int32_t>> errors;
    for (std::int32_t n = 0; n < lines.lineCount(); ++n) {
        lines.goToPosition(false, TextPosition(0, n));
        std::string text;
        lines.cursorLineText(text);
        if (text.rfind(source + ":", 0) != 0 || text.find(": error:") == std::string::npos)
            continue;
        std::size_t at = source.size() + 1;
        std::size_t colon = text.find(':', at);
        errors.emplace_back(std::stoi(text.substr(at)), std::stoi(text.substr(colon + 1)));
        doubleClickLine(page, n);
        std::vector<EditorWindow*> editors = windowsOf<EditorWindow>(main());
        // Every message of the file goes to its one window.
        ASSERT_EQ(editors.size(), 1u) << text;
        EXPECT_EQ(editors[0]->fileName(), KitString(source.c_str()));
        TextPosition cursor = editors[0]->view()->cursorObject().position();
        EXPECT_EQ(cursor.line, errors.back().first - 1) << text;
        EXPECT_EQ(cursor.column, errors.back().second - 1) << text;
    }
    ASSERT_EQ(errors.size(), 2u) << lines.text();
    EXPECT_EQ(errors[0].first, 3);
    EXPECT_EQ(errors[1].first, 4);

    struct Case {
        std::string line;
        std::int32_t cursorLine;  // -1: no editor opens
        std::int32_t cursorColumn;
    };
    const Case cases[] = {
        {source + ":4: warning: no column", 3, 0},
        {source + ":99:3: a line past the end", 5, 0},
        {source + ": In function 'int main()':", -1, 0},
        {folder.file("absent.cpp") + ":1:1: error: no such file", -1, 0},
        {"plain text", -1, 0},
    };
    for (const Case& c : cases) {
        for (EditorWindow* editor : windowsOf<EditorWindow>(main()))
            editor->close();
        OutputLog& log = OutputLog::open(nullptr, KitString(Application::externalToolTitle));
        log.clear();
        log.appendLine(KitString(c.line.c_str()));
        log.release();
        doubleClickLine(page, 0);
        std::vector<EditorWindow*> editors = windowsOf<EditorWindow>(main());
        ASSERT_EQ(editors.size(), c.cursorLine < 0 ? 0u : 1u) << c.line;
        if (c.cursorLine < 0)
            continue;
        TextPosition cursor = editors[0]->view()->cursorObject().position();
        EXPECT_EQ(cursor.line, c.cursorLine) << c.line;
        EXPECT_EQ(cursor.column, c.cursorColumn) << c.line;
    }
}

TEST(WindowArrangementTest, PlacesShareTheAreaOrStepThroughIt)
{
    const Rect16 area = Rect16::fromPosSize(Point16(0, 30), Size16(300, 200));
    auto place = [](int x, int y, int w, int h) {
        return Rect16::fromPosSize(Point16(std::int16_t(x), std::int16_t(y)), Size16(std::int16_t(w), std::int16_t(h)));
    };
    struct Case {
        WindowArrangement arrangement;
        std::size_t count;
        std::vector<Rect16> places;
    };
    const Case cases[] = {
        {WindowArrangement::sideBySide, 0, {}},
        {WindowArrangement::sideBySide, 1, {place(0, 30, 300, 200)}},
        // The last column takes what the division leaves.
        {WindowArrangement::sideBySide, 7, {place(0, 30, 42, 200), place(42, 30, 42, 200), place(84, 30, 42, 200),
                                            place(126, 30, 42, 200), place(168, 30, 42, 200), place(210, 30, 42, 200),
                                            place(252, 30, 48, 200)}},
        {WindowArrangement::oneBelowAnother, 3, {place(0, 30, 300, 66), place(0, 96, 300, 66), place(0, 162, 300, 68)}},
        // Two thirds of 300 by 200; two steps of 24 fit in the 66 rows left, the
        // fourth starts again at the top left.
        {WindowArrangement::cascade, 4, {place(0, 30, 200, 133), place(24, 54, 200, 133), place(48, 78, 200, 133),
                                         place(0, 30, 200, 133)}},
        // One 160-wide slot per row at 300: the second wraps upwards.
        {WindowArrangement::minimisedInARow, 2, {place(0, 206, 160, 24), place(0, 182, 160, 24)}},
    };
    for (const Case& c : cases) {
        const std::vector<Rect16> places = arrangedPlaces(c.arrangement, area, c.count);
        ASSERT_EQ(places.size(), c.places.size()) << int(c.arrangement) << ' ' << c.count;
        for (std::size_t n = 0; n < places.size(); ++n)
            EXPECT_EQ(places[n], c.places[n]) << int(c.arrangement) << ' ' << c.count << ' ' << n;
    }
}

// A model saved with a graph view open reopens it with its display options and its
// view definition.
TEST_F(AppWiringTest, AModelSavedWithAGraphViewReopensItWithItsOptions)
{
    ScriptedUser user;
    const std::string model = folder.file("graph.mod");
    ProjectDocument& document = savedModel(user, model);
    auto* definition = new ViewDefinition(&document);
    definition->setName("Orders");
    document.views().append(definition);
    definition->addClass(document.findClass("Order"), true);
    ASSERT_TRUE(application.routeCommand(9070));
    std::vector<GraphDiagramView*> views = windowsOf<GraphDiagramView>(main());
    ASSERT_EQ(views.size(), 1u);
    views[0]->showViewDefinition(definition);
    views[0]->setOption774(1);
    views[0]->setOption680(0);
    views[0]->onActivate();
    EXPECT_TRUE(main().isMenuKind(MenuKind::graphDiagram));
    ASSERT_TRUE(document.saveCommand(application.mainWindow()));
    ASSERT_TRUE(application.routeCommand(7900));
    EXPECT_TRUE(windowsOf<GraphDiagramView>(main()).empty());

    ASSERT_TRUE(application.openDocumentFile(KitString(model.c_str())));
    views = windowsOf<GraphDiagramView>(main());
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->option774(), 1);
    EXPECT_EQ(views[0]->option680(), 0);
    EXPECT_EQ(views[0]->option675(), 0);
    ASSERT_NE(views[0]->viewDefinition(), nullptr);
    EXPECT_STREQ(views[0]->viewDefinition()->nameRef().chars(), "Orders");
    ASSERT_TRUE(application.routeCommand(7900));
}

}  // namespace
}  // namespace modelyard
