// Opening model files through the application, and the recent files in the profile.
#include "app/Application.h"
#include "app/LoginDialog.h"
#include "app/UserRecord.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "kit/KitDialog.h"
#include "kit/KitFileEntry.h"
#include "kit/KitModalRunner.h"
#include "kit/KitProfile.h"
#include "model/ModelClass.h"
#include "support/OpenDocuments.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace modelyard {
namespace {

// Opens model files through the application and checks which documents and recent file entries are
// left, and which message boxes come up. The tests make their files with makeModelFile in a folder
// of their own, then open them directly or as start-up files. The application, its profile and the
// current folder are shared with other tests, so SetUp empties the recent files and remembers the
// folder, and TearDown discards the documents and puts the rest back.
class OpenDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application& application = Application::instance();
        application.recentFiles().clear();
        // The list is kept in memory and in the profile, and both have to be emptied or old
        // entries would come back with the next load.
        application.programProfile()->deleteSection(StringCatalog::kitText(11054));
        original = std::filesystem::current_path();
    }
    void TearDown() override
    {
        Application& application = Application::instance();
        discardOpenDocuments();
        application.recentFiles().clear();
        application.programProfile()->deleteSection(StringCatalog::kitText(11054));
        // Opening a file changes the current folder of the whole process, which would otherwise
        // stay changed for later tests.
        std::filesystem::current_path(original);
    }
    // A model file with one class of the name.
    std::string makeModelFile(const std::string& name)
    {
        std::string path = folder.file(name);
        ProjectDocument document;
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        // The class bears the name as passed, folder included, so a test can tell from the class
        // which file was read.
        modelClass->setName(name.c_str());
        EXPECT_TRUE(saveProjectFile(document, nullptr, path.c_str()));
        document.setModified(false);
        return path;
    }
    static std::vector<std::string> recentPaths()
    {
        std::vector<std::string> paths;
        for (const KitString& entry : Application::instance().recentFiles().entries())
            paths.emplace_back(entry.chars());
        return paths;
    }

    TestFolder folder;
    std::filesystem::path original;
};

TEST_F(OpenDocumentTest, AFileThatIsOpenIsRefusedUnderEverySpelling)
{
    Application& application = Application::instance();
    std::string path = makeModelFile("orders.mod");
    // The link gives the same file a second absolute path, which comparing path texts alone would
    // not recognise.
    std::filesystem::create_symlink(path, folder.file("link.mod"));
    ScriptedUser user;
    ASSERT_TRUE(application.openDocumentFile(KitString(path.c_str())));
    ASSERT_EQ(application.documents().size(), 1u);
    EXPECT_STREQ(application.documents()[0]->fileName().chars(), "orders.mod");
    // Opening made the file's folder the current one.
    const std::string spellings[] = {path, folder.file("link.mod"), "orders.mod", "./../" +
                                     std::filesystem::path(folder.path()).filename().string() + "/orders.mod"};
    // The boxes are cleared for each spelling, so the single box expected belongs to that attempt.
    for (const std::string& spelling : spellings) {
        user.boxes.clear();
        EXPECT_FALSE(application.openDocumentFile(KitString(spelling.c_str()))) << spelling;
        ASSERT_EQ(user.boxes.size(), 1u) << spelling;
        EXPECT_EQ(user.boxes[0].helpId, 3214) << spelling;
        EXPECT_NE(user.boxes[0].text.find(StringCatalog::kitText(2051).chars()), std::string::npos);
    }
    EXPECT_EQ(application.documents().size(), 1u);
    // The refused attempts add no entry, so the list still has just the path of the first open.
    EXPECT_EQ(recentPaths(), std::vector<std::string>{path});
}

TEST_F(OpenDocumentTest, AMissingFileIsReportedAndLeavesTheRecentFiles)
{
    Application& application = Application::instance();
    std::string gone = makeModelFile("gone.mod");
    ScriptedUser user;
    ASSERT_TRUE(application.openDocumentFile(KitString(gone.c_str())));
    // Closed before the file is removed, as an open document would make the next attempt fail for
    // being open already.
    application.documents().back()->close(false);
    ASSERT_EQ(recentPaths(), std::vector<std::string>{gone});
    std::filesystem::remove(gone);
    // The failed open shows a box and also takes the path out of the recent files, where the first
    // open had put it.
    EXPECT_FALSE(application.openDocumentFile(KitString(gone.c_str())));
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].helpId, 3002);
    EXPECT_TRUE(recentPaths().empty());
    EXPECT_TRUE(application.documents().empty());
    // A file that is no model file: the half-made document goes again.
    writeTextFile(folder.file("text.mod"), "not a model");
    EXPECT_FALSE(application.openDocumentFile(KitString(folder.file("text.mod").c_str())));
    EXPECT_TRUE(application.documents().empty());
    EXPECT_TRUE(recentPaths().empty());
}

TEST_F(OpenDocumentTest, RecentFilesRoundTripThroughTheProfileAsTheListGrows)
{
    Application& application = Application::instance();
    KitProfile& profile = *application.programProfile();
    std::vector<std::string> expected;
    // Six files go into a list of at most four, newest first. After the last round it holds m5,
    // m4, m3 and m2.
    for (int i = 0; i < 6; ++i) {
        std::string path = folder.file("m" + std::to_string(i) + ".mod");
        application.addRecentFile(KitString(path.c_str()));
        expected.insert(expected.begin(), path);
        if (expected.size() > 4)
            expected.pop_back();
        // Emptied and loaded again, so the comparison sees what adding the file wrote to the
        // profile and not the list in memory.
        application.recentFiles().clear();
        application.loadRecentFiles();
        EXPECT_EQ(recentPaths(), expected) << i;
    }
    // An entry further down moves to the head; the others keep their order.
    application.addRecentFile(KitString(expected[2].c_str()));
    // With m5, m4, m3, m2 in the list, adding m3 again gives m3, m5, m4, m2: still four entries
    // and no duplicate.
    EXPECT_EQ(recentPaths(), (std::vector<std::string>{expected[2], expected[0], expected[1], expected[3]}));
    // A relative path is kept absolute.
    std::filesystem::current_path(folder.path());
    application.addRecentFile("rel.mod");
    EXPECT_EQ(recentPaths()[0], folder.file("rel.mod"));
    // A smaller size in the profile: only that many are shown and written.
    profile.selectSection(StringCatalog::kitText(11054));
    // The size is written straight to the profile and takes effect with the load below. Of the
    // stored entries only rel.mod and m3 are then read.
    profile.writeKey(StringCatalog::kitText(11055), "2");
    application.recentFiles().clear();
    application.loadRecentFiles();
    EXPECT_EQ(application.recentFiles().size(), 2);
    // Command 8501 stands for the second entry, so with two entries 8502 has none.
    EXPECT_NE(application.recentFiles().entryForCommand(8501), nullptr);
    EXPECT_EQ(application.recentFiles().entryForCommand(8502), nullptr);
    // Adding m5 to rel.mod and m3 pushes m3 out, so the list stays at two. The profile still gives
    // the size as 2.
    application.addRecentFile(KitString(expected[0].c_str()));
    EXPECT_EQ(recentPaths().size(), 2u);
    EXPECT_STREQ(profile.readKey(StringCatalog::kitText(11056)).chars(), "2");
}

// Opening a file makes its folder the current one: the command line's relative
// names are still those of the folder the program was started in.
TEST_F(OpenDocumentTest, TheCommandLinesRelativeNamesAreTakenFromTheStartingFolder)
{
    Application& application = Application::instance();
    std::filesystem::create_directories(folder.file("first"));
    std::filesystem::create_directories(folder.file("second"));
    makeModelFile("first/one.mod");
    makeModelFile("second/two.mod");
    // Opening first/one.mod makes its folder the current one. Looked up from there, second/two.mod
    // would mean first/second/two.mod, which does not exist.
    std::filesystem::current_path(folder.path());
    ScriptedUser user;
    application.setStartUpFiles({KitString("first/one.mod"), KitString("second/two.mod")});
    EXPECT_TRUE(application.onStartUp());
    EXPECT_TRUE(user.boxes.empty());
    ASSERT_EQ(application.documents().size(), 2u);
    // makeModelFile named the class after its file, so this class shows that the second document
    // was read from second/two.mod.
    EXPECT_NE(application.documents()[1]->findClass("second/two.mod"), nullptr);
}

TEST_F(OpenDocumentTest, TheCommandLinesFilesOpenAfterTheLoginAndNotAfterQuit)
{
    Application& application = Application::instance();
    auto* user = new UserRecord;
    user->name.assignChars("alice");
    // With a user in the list, start-up asks for a login, which the runner below answers.
    application.users().append(user);
    std::string path = makeModelFile("orders.mod");
    // The round that quits comes first, while no document is open, so its count of 0 shows that
    // the start-up file was left alone. The files are set anew for each round.
    for (bool logIn : {false, true}) {
        application.setStartUpFiles({KitString(path.c_str())});
        KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
            auto* login = dynamic_cast<LoginDialog*>(modal.modalDialog());
            EXPECT_NE(login, nullptr);
            if (!login)
                return 0;
            login->nameBox().setText("alice");
            (logIn ? login->logInButton() : login->quitButton()).click();
            return login->endCode();
        });
        EXPECT_EQ(application.onStartUp(), logIn);
        EXPECT_EQ(application.documents().size(), logIn ? 1u : 0u);
    }
    EXPECT_EQ(&application.currentUser(), user);
    // The current user is the record made above, so it is reset before deleteAll deletes that
    // record.
    application.resetCurrentUser();
    application.users().deleteAll();
}

}  // namespace
}  // namespace modelyard
