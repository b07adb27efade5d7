// Model explorers kept in a model file's layout come back through the application's
// maker when the file opens, each at its place and in the document's explorer list.
#include "app/AppWindows.h"
#include "app/Application.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "document/WindowLayout.h"
#include "support/OpenDocuments.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"
#include "views/ModelExplorerWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

TEST(ModelExplorerLayoutTest, TheExplorersKeptInTheLayoutComeBackAtTheirPlaces)
{
    // The maker the suite had, given back at the end.
    const LayoutWindowMaker previous = registerLayoutWindowMaker(LayoutWindowKind::modelExplorer, nullptr);
    registerLayoutWindowMaker(LayoutWindowKind::modelExplorer, previous);
    registerAppLayoutMakers();

    TestFolder folder;
    const std::string path = folder.file("orders.mod");
    {
        ProjectDocument document;
        ASSERT_TRUE(saveProjectFile(document, nullptr, path.c_str()));
        openModelExplorer(document)->setPosSize(Point16(100, 60), Size16(520, 340));
        openModelExplorer(document)->setPosSize(Point16(140, 90), Size16(480, 300));
        saveWindowLayout(document, path.c_str());
        document.setModified(false);
    }
    ScriptedUser user;
    ASSERT_TRUE(Application::instance().openDocumentFile(KitString(path.c_str())));
    ProjectDocument* document = Application::instance().documents().back();
    ASSERT_EQ(document->modelExplorers().size(), 2u);
    const Point16 places[] = {Point16(100, 60), Point16(140, 90)};
    for (std::size_t n = 0; n < 2; ++n) {
        auto* explorer = dynamic_cast<ModelExplorerWindow*>(document->modelExplorers()[n]);
        ASSERT_NE(explorer, nullptr);
        EXPECT_TRUE(explorer->isShown());
        EXPECT_EQ(explorer->normalRect().topLeft(), places[n]);
        EXPECT_EQ(explorer->pages().size(), 2u);
    }
    discardOpenDocuments();
    registerLayoutWindowMaker(LayoutWindowKind::modelExplorer, previous);
}

}  // namespace
}  // namespace modelyard
