// The model browser kept in a model file's layout comes back through the
// application's maker when the file opens.
#include "app/AppWindows.h"
#include "app/Application.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "document/WindowLayout.h"
#include "support/OpenDocuments.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"
#include "views/GoToItem.h"
#include "views/ModelBrowserWindow.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace modelyard {
namespace {

// Checks that a model browser saved in a file's layout is built again by the makers that
// registerAppLayoutMakers sets. An inner scope saves an empty document, places its browser and
// writes the layout for the same path. The application then opens that path, and the new
// document's browser must be shown with the same position and size. Makers are kept per window
// kind outside the test, so those of the kinds listed here are remembered first and put back last.
constexpr std::array<LayoutWindowKind, 4> appKinds = {LayoutWindowKind::entityView, LayoutWindowKind::editorWindow,
                                                      LayoutWindowKind::modelBrowser, LayoutWindowKind::modelExplorer};

TEST(ModelBrowserLayoutTest, ABrowserKeptInTheLayoutComesBackAtItsPlace)
{
    // The makers the suite had, given back at the end.
    std::array<LayoutWindowMaker, appKinds.size()> previous{};
    // Registering a maker returns the one it replaces, so each kind is set to null just to read
    // its maker, which goes straight back.
    for (std::size_t i = 0; i < appKinds.size(); ++i) {
        previous[i] = registerLayoutWindowMaker(appKinds[i], nullptr);
        registerLayoutWindowMaker(appKinds[i], previous[i]);
    }
    registerAppLayoutMakers();

    TestFolder folder;
    const std::string path = folder.file("orders.mod");
    {
        ProjectDocument document;
        ASSERT_TRUE(saveProjectFile(document, nullptr, path.c_str()));
        showModelBrowser(document);
        auto* browser = dynamic_cast<ModelBrowserWindow*>(document.modelBrowser());
        ASSERT_NE(browser, nullptr);
        browser->setPosSize(Point16(120, 80), Size16(500, 360));
        saveWindowLayout(document, path.c_str());
        document.setModified(false);
    }
    ScriptedUser user;
    ASSERT_TRUE(Application::instance().openDocumentFile(KitString(path.c_str())));
    // The document just opened is the last in the application's list.
    ProjectDocument* document = Application::instance().documents().back();
    auto* browser = dynamic_cast<ModelBrowserWindow*>(document->modelBrowser());
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isShown());
    EXPECT_EQ(browser->normalRect().topLeft(), Point16(120, 80));
    EXPECT_EQ(browser->normalRect().getSize(), Size16(500, 360));

    discardOpenDocuments();
    for (std::size_t i = 0; i < appKinds.size(); ++i)
        registerLayoutWindowMaker(appKinds[i], previous[i]);
}

}  // namespace
}  // namespace modelyard
