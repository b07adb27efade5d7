// A model file closed with a graph view, an entity view, class windows and an editor
// window open and opened again: each user gets his own windows back in their places,
// with the views' options and fonts, through the real start-up, main window and commands.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/UserRecord.h"
#include "diagram/EntityDiagram.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "editor/EditorFrame.h"
#include "kit/KitApplication.h"
#include "kit/KitFont.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "support/ScriptedUser.h"
#include "support/StartedProgram.h"
#include "support/TestFolder.h"
#include "views/ClassWindow.h"
#include "views/EntityDiagramView.h"
#include "views/FindWindow.h"
#include "views/GoToItem.h"
#include "views/GraphDiagramView.h"
#include "views/ModelBrowserWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Picks the main window's children of one type, in the order of its window list. The pointers are
// borrowed and hold only until those windows close, so call it again after opening or closing
// something.
template <class Window>
std::vector<Window*> windowsOf(MainWindow& main)
{
    std::vector<Window*> found;
    for (WindowBase* window : main.windows())
        if (auto* typed = dynamic_cast<Window*>(window))
            found.push_back(typed);
    return found;
}

// What one user leaves open on the model, and finds again.
struct UserLayout {
    const char* user;
    Point16 viewPlace;
    Size16 viewSize;
    std::int16_t zoom;
    bool showLabels;
    // Passed to setTextScale together with 12 and 15; the height of 15 is checked afterwards only
    // where this is true.
    bool fixedScale;
    const char* nameFont;
    const char* windowClass;
    Point16 windowPlace;
    Size16 windowSize;
    // The place and size above are the normal ones, which a maximised window must keep as well.
    bool windowMaximised;
    Point16 editorPlace;
    // Goes into the document's viewFont(1), not into a view, and still has to come back separately
    // for each user.
    const char* documentFont;
    Point16 graphPlace;
    bool sorted;
};

// Runs each test in a started program with one login record and one temporary folder. A test logs
// in, opens or builds a model, arranges windows and calls closeAll, then opens the model again to
// see what came back. The user must be set before the model is opened and stay the same until it
// is closed, since the layout belongs to the current user.
class ClassWindowLayoutTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        // Opening a model file makes its folder the current one.
        original = std::filesystem::current_path();
        StartedProgramTest::SetUp();
    }
    void TearDown() override
    {
        // The application refers to the fixture's own record, so it must let go of it before the
        // program is taken down and the fixture destroyed.
        application.resetCurrentUser();
        StartedProgramTest::TearDown();
        // Leaves the test folder before the folder member is destroyed, which happens after
        // TearDown.
        std::filesystem::current_path(original);
    }
    void logIn(const char* name)
    {
        // The same record is filled again for each login. With a model still open, its layout
        // would be written under the new name.
        user.name = DynString::fromChars(name);
        user.isAdministrator = 1;
        application.setCurrentUser(&user);
    }
    // The document added last. It needs at least one open document, as back() on an empty list is
    // undefined.
    ProjectDocument& current() { return *application.documents().back(); }
    // Closes the model (which writes its layout) and the editor windows.
    void closeAll()
    {
        // Without the modified mark there are no changes for the close command to ask about.
        current().setModified(false);
        // The editor windows are still open at this point, and must be: the layout written here
        // has to include them. A failed ASSERT leaves only this helper, and the calling test goes
        // on.
        ASSERT_TRUE(application.routeCommand(7900));
        ASSERT_TRUE(application.documents().empty());
        for (EditorWindow* editor : windowsOf<EditorWindow>(main()))
            editor->close();
        // Events left over from closing are handled before the window list is expected to be
        // empty.
        KitApplication::instance()->processPendingEvents();
        ASSERT_TRUE(main().windows().empty());
    }

    UserRecord user;
    TestFolder folder;
    std::filesystem::path original;
};

// Works in three steps: build and save a model, let both users arrange and close it in turn, then
// let both open it again. The checks start after both have written, so one user's layout
// overwriting the other's would show.
TEST_F(ClassWindowLayoutTest, EachUserFindsHisWindowsAgainWithTheirOptionsAndFonts)
{
    const std::string model = folder.file("orders.mod");
    const std::string notes = folder.file("notes.txt");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before an editor opens it.
    std::ofstream(notes, std::ios::binary) << "Orders ship on Mondays.\n";
    {
        ScriptedUser user;
        auto* document = new ProjectDocument;
        application.addDocument(document);
        for (const char* name : {"Order", "Invoice"}) {
            auto* modelClass = new ModelClass(document);
            document->addItem(modelClass);
            modelClass->setName(name);
            (new ClassMember(modelClass))->setName("id");
        }
        // The path is queued first because saveAsCommand asks for it while it runs.
        user.choosePath(model);
        ASSERT_TRUE(document->saveAsCommand(application.mainWindow()));
        closeAll();
    }
    // The second login name holds the characters that build a profile's lines.
    const UserLayout layouts[] = {
        {"ann", Point16(120, 150), Size16(420, 260), 60, false, true, "Serif", "Order", Point16(300, 100),
         Size16(360, 300), false, Point16(40, 90), "Mono", Point16(500, 30), true},
        {"bob]=\nx", Point16(20, 40), Size16(500, 300), 80, true, false, "Sans", "Invoice", Point16(200, 60),
         Size16(380, 320), true, Point16(60, 120), "Courier", Point16(450, 70), false},
    };
    // Tool bar height while the layouts are being written. Places are compared relative to it
    // later, as the bar may have another height when the model is opened again.
    const int savedBar = main().toolBarHeight();
    for (const UserLayout& layout : layouts) {
        SCOPED_TRACE(layout.user);
        logIn(layout.user);
        ScriptedUser user;
        ASSERT_TRUE(application.openDocumentFile(KitString(model.c_str())));
        // A user without a layout of his own gets none of the other's windows.
        EXPECT_TRUE(windowsOf<EntityDiagramView>(main()).empty());
        EXPECT_TRUE(windowsOf<ClassWindow>(main()).empty());
        // A model file without a stored window opens with one graph view.
        std::vector<GraphDiagramView*> graphs = windowsOf<GraphDiagramView>(main());
        ASSERT_EQ(graphs.size(), 1u);
        // Both users get this graph size, so the later check compares with the same 400 by 280.
        graphs[0]->setPosSize(layout.graphPlace, Size16(400, 280));
        graphs[0]->setOption774(layout.sorted ? 1 : 0);
        ASSERT_TRUE(application.routeCommand(9040));
        // at(0) relies on the command just routed having opened an entity view; with none it would
        // throw.
        EntityDiagramView& view = *windowsOf<EntityDiagramView>(main()).at(0);
        view.setPosSize(layout.viewPlace, layout.viewSize);
        view.setZoom(layout.zoom);
        view.diagram().setShowLabels(layout.showLabels);
        view.diagram().setTextScale(layout.fixedScale, 12, 15);
        view.setNameFont(KitFont(KitString(layout.nameFont), Size16(0, 13)));
        current().viewFont(1) = KitFont(KitString(layout.documentFont), Size16(0, 11));
        ClassWindow& window = *current().findClass(layout.windowClass)->openClassWindow();
        // Place and size are set before maximising, so that they become the normal rectangle which
        // the window has to remember.
        window.setPosSize(layout.windowPlace, layout.windowSize);
        if (layout.windowMaximised)
            window.maximise();
        EditorWindow* editor = application.openEditorWindow(notes.c_str());
        ASSERT_NE(editor, nullptr);
        editor->setPosSize(layout.editorPlace, Size16(300, 200));
        closeAll();
        // No message box may have appeared while opening, arranging or closing.
        EXPECT_TRUE(user.boxes.empty());
    }

    for (const UserLayout& layout : layouts) {
        SCOPED_TRACE(layout.user);
        logIn(layout.user);
        ASSERT_TRUE(application.openDocumentFile(KitString(model.c_str())));
        const int shift = main().toolBarHeight() - savedBar;
        // Moves a stored place by the change in tool bar height. If the bar were 4 pixels higher
        // now, ann's entity view stored at y 150 would be expected at 154; x stays as it is.
        auto below = [shift](Point16 place) { return Point16(place.getX(), std::int16_t(place.getY() + shift)); };

        std::vector<EntityDiagramView*> views = windowsOf<EntityDiagramView>(main());
        // Exactly one view: two would mean that the other user's window was opened as well.
        ASSERT_EQ(views.size(), 1u);
        EXPECT_EQ(views[0]->normalRect().topLeft(), below(layout.viewPlace));
        EXPECT_EQ(views[0]->normalRect().getSize(), layout.viewSize);
        EXPECT_EQ(views[0]->zoomPercent(), layout.zoom);
        EXPECT_EQ(views[0]->diagram().showLabels(), layout.showLabels);
        EXPECT_EQ(views[0]->diagram().hasFixedTextScale(), layout.fixedScale);
        if (layout.fixedScale) {
            EXPECT_EQ(views[0]->diagram().textScaleHeight(), 15);
        }
        EXPECT_STREQ(views[0]->nameFont().name().chars(), layout.nameFont);
        EXPECT_STREQ(current().viewFont(1).name().chars(), layout.documentFont);

        std::vector<ClassWindow*> classWindows = windowsOf<ClassWindow>(main());
        ASSERT_EQ(classWindows.size(), 1u);
        ASSERT_NE(classWindows[0]->modelClass(), nullptr);
        EXPECT_STREQ(classWindows[0]->modelClass()->name().chars(), layout.windowClass);
        // The link must hold both ways, from the window to its class and from the class to its
        // window.
        EXPECT_EQ(classWindows[0]->modelClass()->classWindow(), classWindows[0]);
        EXPECT_EQ(classWindows[0]->normalRect().topLeft(), below(layout.windowPlace));
        EXPECT_EQ(classWindows[0]->normalRect().getSize(), layout.windowSize);
        EXPECT_EQ(classWindows[0]->isMaximised(), layout.windowMaximised);
        // The one row is the member "id" given to each class when the model was built.
        EXPECT_EQ(classWindows[0]->memberList().rowCount(), 1u);

        std::vector<EditorWindow*> editors = windowsOf<EditorWindow>(main());
        ASSERT_EQ(editors.size(), 1u);
        EXPECT_EQ(editors[0]->normalRect().topLeft(), below(layout.editorPlace));

        std::vector<GraphDiagramView*> graphs = windowsOf<GraphDiagramView>(main());
        ASSERT_EQ(graphs.size(), 1u);
        EXPECT_EQ(graphs[0]->normalRect().topLeft(), below(layout.graphPlace));
        EXPECT_EQ(graphs[0]->normalRect().getSize(), Size16(400, 280));
        EXPECT_EQ(graphs[0]->option774(), layout.sorted ? 1 : 0);
        closeAll();
    }
}

TEST_F(ClassWindowLayoutTest, AClassWindowOfAClassThatIsGoneIsSkipped)
{
    logIn("ann");
    const std::string model = folder.file("orders.mod");
    ScriptedUser user;
    auto* document = new ProjectDocument;
    application.addDocument(document);
    auto* kept = new ModelClass(document);
    document->addItem(kept);
    kept->setName("Kept");
    auto* gone = new ModelClass(document);
    document->addItem(gone);
    gone->setName("Gone");
    user.choosePath(model);
    ASSERT_TRUE(document->saveAsCommand(application.mainWindow()));
    ASSERT_TRUE(application.routeCommand(9040));
    gone->openClassWindow();
    kept->openClassWindow();
    // Both class windows are open when this save writes the layout, so it has an entry for each.
    ASSERT_TRUE(document->saveCommand(application.mainWindow()));
    // The model file loses the class; the layout still keeps its window.
    delete gone;
    user.answer(MessageBoxButton::yes);  // its empty module goes too
    // Writes the model file directly instead of through saveCommand, so the file changes while the
    // stored layout stays as it was.
    ASSERT_TRUE(saveProjectFile(*document, nullptr, model.c_str()));
    document->setModified(false);
    // closeAll would write the layout again after the class was deleted, and the entry this test
    // is about would be lost.
    ASSERT_TRUE(document->close(false));
    ASSERT_TRUE(application.documents().empty());
    ASSERT_TRUE(application.openDocumentFile(KitString(model.c_str())));
    std::vector<ClassWindow*> classWindows = windowsOf<ClassWindow>(main());
    // The missing class must not stop the reading: Kept's window still opens.
    ASSERT_EQ(classWindows.size(), 1u);
    EXPECT_STREQ(classWindows[0]->modelClass()->name().chars(), "Kept");
    closeAll();
}

// What the writer keeps reads back exactly, windows partly off the desktop and one
// as large as the desktop included: bringing windows within reach moves none of them.
TEST_F(ClassWindowLayoutTest, TheWritersLayoutReadsBackExactlyWindowsPartlyOffTheDesktopToo)
{
    logIn("ann");
    const std::string model = folder.file("orders.mod");
    {
        ScriptedUser user;
        auto* document = new ProjectDocument;
        application.addDocument(document);
        for (const char* name : {"Order", "Invoice"}) {
            auto* modelClass = new ModelClass(document);
            document->addItem(modelClass);
            modelClass->setName(name);
        }
        user.choosePath(model);
        ASSERT_TRUE(document->saveAsCommand(application.mainWindow()));
        closeAll();
    }
    const Rect16 desktop = KitApplication::instance()->desktopArea();
    // One past the last column, as is bottom for the rows, whereas getRight() gives the last
    // column itself, hence the -1 in a check below.
    const int right = desktop.getLeft() + desktop.getWidth();
    const int bottom = desktop.getTop() + desktop.getHeight();
    std::vector<Rect16> stored;
    // Used twice with the same table: with store set it places the windows and returns their
    // rectangles, without it only reads them. The fixed order of the table lets the two results be
    // compared index by index.
    auto placeAll = [&](bool store) {
        ProjectDocument& document = current();
        const struct {
            WindowBase* window;
            Point16 position;
            Size16 size;
            bool minimised;
        } places[] = {
            {windowsOf<GraphDiagramView>(main()).at(0), Point16(desktop.getLeft() - 200, desktop.getTop() + 40),
             Size16(300, 200), false},
            {windowsOf<EntityDiagramView>(main()).at(0), Point16(right - 100, bottom - 80), Size16(400, 300), false},
            {document.findClass("Order")->openClassWindow(), desktop.topLeft(), desktop.getSize(), false},
            {document.findClass("Invoice")->openClassWindow(), Point16(50, 60), Size16(200, 150), true},
            {dynamic_cast<ModelBrowserWindow*>(document.modelBrowser()), Point16(10, 10), Size16(250, 300), false},
        };
        std::vector<Rect16> found;
        for (const auto& place : places) {
            if (store) {
                // The normal rectangle is set before minimising, and normalRect() must still
                // return it for the minimised window.
                place.window->setPosSize(place.position, place.size);
                if (place.minimised)
                    place.window->minimise();
            }
            found.push_back(place.window->normalRect());
            EXPECT_EQ(place.window->isMinimised(), place.minimised);
        }
        return found;
    };
    ASSERT_TRUE(application.openDocumentFile(KitString(model.c_str())));
    // The entity view and the model browser have to be open before placeAll looks them up.
    ASSERT_TRUE(application.routeCommand(9040));
    showModelBrowser(current());
    // Never kept: it does not come back.
    showFindWindow(current());
    stored = placeAll(true);
    // Makes sure that the windows really lie partly outside. Had they been moved inside when
    // placed, the comparison at the end would pass without testing anything.
    ASSERT_EQ(stored[0].getLeft(), desktop.getLeft() - 200);
    // The last column is 299 past right: -100 + 400 - 1.
    ASSERT_EQ(stored[1].getRight(), right - 100 + 400 - 1);
    const int savedBar = main().toolBarHeight();
    closeAll();

    ASSERT_TRUE(application.openDocumentFile(KitString(model.c_str())));
    EXPECT_EQ(windowsOf<GraphDiagramView>(main()).size(), 1u);
    EXPECT_EQ(windowsOf<EntityDiagramView>(main()).size(), 1u);
    // Counted before placeAll runs again, because its openClassWindow calls would open a missing
    // class window and hide the loss.
    EXPECT_EQ(windowsOf<ClassWindow>(main()).size(), 2u);
    EXPECT_EQ(windowsOf<FindWindow>(main()).size(), 0u);
    ASSERT_NE(current().modelBrowser(), nullptr);
    const int shift = main().toolBarHeight() - savedBar;
    const std::vector<Rect16> restored = placeAll(false);
    ASSERT_EQ(restored.size(), stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        Rect16 expected = stored[i];
        // The tool bar may have changed height between the two openings; apart from that shift the
        // rectangles must be equal.
        expected.moveBy(0, static_cast<std::int16_t>(shift));
        EXPECT_EQ(restored[i], expected) << i;
    }
    closeAll();
}

}  // namespace
}  // namespace modelyard
