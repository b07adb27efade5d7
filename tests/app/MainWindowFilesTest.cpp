// The main window's part in opening and closing: dropped files and the close request.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "kit/KitInput.h"
#include "kit/KitTransferData.h"
#include "model/ModelClass.h"
#include "support/OpenDocuments.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace modelyard {
namespace {

// Files dropped on the main window, its close request and its key table are followed through to
// the documents and commands they act on. The fixture registers its own window with the shared
// Application; afterwards it discards the open documents and clears the recent files before taking
// the window away again. makeModelFile() puts real model files on disk, which a test opens by a
// drop or through the application, and ScriptedUser supplies the answers to message boxes. The key
// test replaces the command route for its duration.
class MainWindowFilesTest : public testing::Test {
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
        Application::instance().setMainWindow(nullptr);
        std::filesystem::current_path(original);
    }
    std::string makeModelFile(const std::string& name)
    {
        std::string path = folder.file(name);
        ProjectDocument document;
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        modelClass->setName("Order");
        EXPECT_TRUE(saveProjectFile(document, nullptr, path.c_str()));
        document.setModified(false);
        return path;
    }

    TestFolder folder;
    std::filesystem::path original;
    MainWindow window{nullptr, ResId(MainWindow::resourceId)};
};

TEST_F(MainWindowFilesTest, OnlyModelFilesAndNumberedBackupsOpenWhenDropped)
{
    // The suffix counts in either case, and a backup suffix must be digits throughout, so .7 opens
    // and .1a does not. In "/a.mod/orders" the dot belongs to the folder, which leaves the file
    // without a suffix.
    const std::pair<const char*, bool> cases[] = {
        {"/a/orders.mod", true}, {"/a/ORDERS.MOD", true}, {"/a/orders.001", true}, {"/a/orders.7", true},
        {"/a/orders.txt", false}, {"/a/orders", false},   {"/a/orders.1a", false}, {"/a.mod/orders", false},
    };
    for (const auto& [name, opens] : cases) {
        auto models = MainWindow::droppedModelFiles({KitFileEntry(KitString(name))});
        EXPECT_EQ(models.size(), opens ? 1u : 0u) << name;
    }

    std::string model = makeModelFile("orders.mod");
    std::filesystem::copy_file(model, folder.file("orders.001"));
    writeTextFile(folder.file("notes.txt"), "text");
    KitTransferData data;
    // The text file comes first to show that a file of another kind is passed over and does not
    // end the drop. The two models then open in list order.
    data.putFileList({KitFileEntry(KitString(folder.file("notes.txt").c_str())),
                      KitFileEntry(KitString(model.c_str())),
                      KitFileEntry(KitString(folder.file("orders.001").c_str()))});
    KitDropEvent drop(KitDropAction{}, &data);
    ScriptedUser user;
    ASSERT_TRUE(window.onQueryDrop(drop));
    EXPECT_TRUE(window.onDrop(drop));
    const auto& documents = Application::instance().documents();
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_STREQ(documents[0]->fileName().chars(), "orders.mod");
    EXPECT_STREQ(documents[1]->fileName().chars(), "orders.001");
    KitTransferData text;
    // The text names a model file, but only a file list makes a drop acceptable.
    text.putText("orders.mod");
    KitDropEvent textDrop(KitDropAction{}, &text);
    EXPECT_FALSE(window.onQueryDrop(textDrop));
}

TEST_F(MainWindowFilesTest, ClosingTheWindowClosesEveryDocumentOrStaysWhenOneRefuses)
{
    std::string model = makeModelFile("orders.mod");
    ScriptedUser user;
    ASSERT_TRUE(Application::instance().openDocumentFile(KitString(model.c_str())));
    // An unmodified document would close without a question. The answers are set before each
    // request because the box comes up inside onCloseRequest(): cancel keeps the document, no
    // drops its changes.
    Application::instance().documents()[0]->setModified(true);
    user.answer(MessageBoxButton::cancel);
    EXPECT_FALSE(window.onCloseRequest());
    EXPECT_EQ(Application::instance().documents().size(), 1u);
    user.answer(MessageBoxButton::no);
    EXPECT_TRUE(window.onCloseRequest());
    EXPECT_TRUE(Application::instance().documents().empty());
}

TEST_F(MainWindowFilesTest, TheProgramsKeysRouteTheirCommands)
{
    struct Recorder {
        std::vector<std::uint16_t> ids;
        long route(std::uint16_t* id)
        {
            ids.push_back(*id);
            return 1;
        }
    } recorder;
    // The route points at the local recorder, so the previous one must be back in place before
    // this test returns.
    Delegate previous = Application::instance().setCommandRoute(Delegate::to<&Recorder::route>(&recorder));
    using Scheme = KeyCodeScheme;
    // Ctrl with a digit gives 9170 plus the digit, so 3 gives 9173, and 0 stands for ten and gives
    // 9180.
    const std::pair<KitKeyCode, std::uint16_t> keys[] = {
        {KitKeyCode(Scheme::function(5), 0), 8843},
        {KitKeyCode(Scheme::function(5), Scheme::ctrl), 750},
        {KitKeyCode(Scheme::function(12), Scheme::shift), 669},
        {KitKeyCode(Scheme::digit(1), Scheme::ctrl), 9171},
        {KitKeyCode(Scheme::digit(3), Scheme::ctrl), 9173},
        {KitKeyCode(Scheme::digit(9), Scheme::ctrl), 9179},
        {KitKeyCode(Scheme::digit(0), Scheme::ctrl), 9180},
    };
    for (const auto& [key, id] : keys) {
        recorder.ids.clear();
        EXPECT_EQ(window.accelerators().handleKey(key), 1) << id;
        EXPECT_EQ(recorder.ids, std::vector<std::uint16_t>{id});
    }
    // Shift+F12 is bound above, but plain F12 is not: the modifier is part of the key, and an
    // unbound key returns 0.
    EXPECT_EQ(window.accelerators().handleKey(KitKeyCode(Scheme::function(12), 0)), 0);
    Application::instance().setCommandRoute(previous);
}

}  // namespace
}  // namespace modelyard
