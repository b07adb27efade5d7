// The main window as the application keeps it: its status texts and status bar, the
// windows it owns, and the application's posted events.
#include "app/Application.h"
#include "app/MainWindow.h"

#include "document/ProjectDocument.h"

#include "foundation/ObjectBase.h"
#include "kit/KitApplication.h"
#include "kit/KitProfile.h"
#include "support/KitPrinters.h"
#include "ui/WindowBase.h"
#include "views/FindWindow.h"
#include "views/GoToItem.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override { Application::instance().setMainWindow(&window); }
    void TearDown() override { Application::instance().setMainWindow(nullptr); }
    static void settle() { KitApplication::instance()->processPendingEvents(); }

    MainWindow window{nullptr, ResId(MainWindow::resourceId)};
};

TEST_F(MainWindowTest, IsBuiltFromItsResourceAndNamedToTheWindowLibrary)
{
    EXPECT_EQ(window.title(), KitString("Modelyard"));
    EXPECT_EQ(window.helpId(), 1);
    EXPECT_EQ(Application::instance().mainWindow(), &window);
    EXPECT_EQ(KitApplication::instance()->mainWindow(), &window);
    {
        MainWindow second(nullptr, ResId(MainWindow::resourceId));
        Application::instance().setMainWindow(&second);
    }
    EXPECT_EQ(Application::instance().mainWindow(), nullptr);  // gone with the window
    EXPECT_EQ(KitApplication::instance()->mainWindow(), nullptr);
}

TEST_F(MainWindowTest, StatusTextOrTheDefaultTextInTheStatusBar)
{
    EXPECT_EQ(window.statusText(), KitString("Ready"));
    window.setStatusText("Loading orders.mdl");
    EXPECT_EQ(window.statusBar().message(), KitString("Loading orders.mdl"));
    window.setStatusText("");
    EXPECT_EQ(window.statusBar().message(), KitString("Ready"));
}

TEST_F(MainWindowTest, StatusBarRunsAlongTheBottom)
{
    window.show();
    window.setSize(Size16(640, 480));
    settle();
    const std::int16_t height = window.statusBar().naturalHeight();
    EXPECT_EQ(window.statusBar().size(), Size16(640, height));
    EXPECT_EQ(window.statusBar().position(), Point16(0, static_cast<std::int16_t>(480 - height)));
}

TEST_F(MainWindowTest, OwnsTheWindowsMadeOverIt)
{
    struct Browser : WindowBase {
        Browser() : WindowBase(nullptr) {}
        KitString profileName() const override { return "Browser"; }
    };
    auto* first = new Browser;
    auto* second = new Browser;
    EXPECT_EQ(window.windows(), (std::vector<WindowBase*>{first, second}));
    delete first;
    EXPECT_EQ(window.windows(), (std::vector<WindowBase*>{second}));
    second->close();
    EXPECT_TRUE(window.windows().empty());
}

TEST_F(MainWindowTest, AnActivatedWindowNamesItsDocumentInTheStatusBar)
{
    ProjectDocument document;
    document.fileName().assignChars("/models/orders.mod");
    showFindWindow(document);
    ASSERT_NE(findWindow(document), nullptr);
    window.windowActivated(findWindow(document));
    EXPECT_EQ(window.statusBar().fieldText(ClockStatusBar::nameField), KitString("orders"));

    // A window of no document clears the name.
    struct Browser : WindowBase {
        Browser() : WindowBase(nullptr) {}
        KitString profileName() const override { return "Browser"; }
    } other;
    window.windowActivated(&other);
    EXPECT_TRUE(window.statusBar().fieldText(ClockStatusBar::nameField).isEmpty());
}

// A window of the program with a title, made over the main window.
struct TitledWindow : WindowBase {
    explicit TitledWindow(const char* title) : WindowBase(nullptr) { setTitle(KitString(title)); }
    KitString profileName() const override { return "Titled"; }
};

// The tab band shows one tab per window, numbered in order: a new title renames
// it, activation selects it, a tab command brings its window forward, and a closed
// window takes its tab with it.
TEST_F(MainWindowTest, EachWindowHasATabThatFollowsIt)
{
    TabControl& tabs = window.tabs();
    auto* first = new TitledWindow("orders.mod - Class Diagram");
    auto* second = new TitledWindow("Order");
    auto* third = new TitledWindow("notes.txt");
    ASSERT_EQ(tabs.pageCount(), 3u);
    EXPECT_EQ(tabs.indexOfPage(first), 0u);
    EXPECT_EQ(tabs.indexOfPage(third), 2u);
    EXPECT_EQ(tabs.indexOfLabel(KitString("2: Order")), 1u);

    second->setTitle(KitString("Order (changed)"));
    EXPECT_EQ(tabs.indexOfLabel(KitString("2: Order (changed)")), 1u);

    window.windowActivated(third);
    EXPECT_EQ(tabs.currentPage(), third);
    for (std::uint16_t command : {9171, 9172}) {
        ASSERT_TRUE(window.routeCommand(command));
        EXPECT_EQ(tabs.currentIndex(), command - 9171u);
    }
    EXPECT_EQ(tabs.currentPage(), second);
    // A tab that is not there leaves the selection alone.
    ASSERT_TRUE(window.routeCommand(9180));
    EXPECT_EQ(tabs.currentPage(), second);

    delete first;
    ASSERT_EQ(tabs.pageCount(), 2u);
    EXPECT_EQ(tabs.indexOfLabel(KitString("1: Order (changed)")), 0u);
    EXPECT_EQ(tabs.indexOfLabel(KitString("2: notes.txt")), 1u);
    second->close();
    third->close();
    EXPECT_EQ(tabs.pageCount(), 0u);
}

// Without a stored place a window opens inside the main window's window area, one
// cascade step from the one before, at a size to work in.
TEST_F(MainWindowTest, ANewWindowOpensCascadedInsideTheWindowArea)
{
    window.setPosSize(Point16(200, 100), Size16(900, 700));
    window.onResize();
    const Rect16 area = window.windowArea();
    EXPECT_GT(area.getTop(), window.toScreen(Point16(0, 0)).getY());
    TitledWindow first("first");
    TitledWindow second("second");
    for (TitledWindow* opened : {&first, &second}) {
        const Rect16 place = Rect16::fromPosSize(opened->position(), opened->size());
        EXPECT_EQ(place.intersection(area), place) << opened->title().chars();
        EXPECT_GE(place.getWidth(), area.getWidth() / 2) << opened->title().chars();
        EXPECT_GE(place.getHeight(), area.getHeight() / 2) << opened->title().chars();
    }
    EXPECT_EQ(first.position(), area.topLeft());
    EXPECT_GT(second.position().getX(), first.position().getX());
    EXPECT_GT(second.position().getY(), first.position().getY());
}

struct Noted : ObjectBase {
    explicit Noted(bool& gone) : gone_(gone) {}
    ~Noted() override { gone_ = true; }
    bool& gone_;
};

TEST_F(MainWindowTest, PostedDeletionsWaitForTheEventLoop)
{
    bool gone = false;
    Application::instance().postDeleteLater(new Noted(gone));
    EXPECT_FALSE(gone);
    settle();
    EXPECT_TRUE(gone);
    Application::instance().postDeleteLater(nullptr);  // nothing to delete
    settle();
}

}  // namespace
}  // namespace modelyard
