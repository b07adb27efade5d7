// What start-up names to the user: folders that are missing, files it cannot use.
#include "app/StartUpCheck.h"
#include "kit/KitDialog.h"
#include "kit/KitFileEntry.h"
#include "kit/KitModalRunner.h"
#include "kit/KitProfile.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace modelyard {
namespace {

// Feeds StartUpCheck folders, users file results and profiles in good and bad states, then looks
// at the problems it gathers. The checks add to one list in call order, so the tests match
// problems by index. A message is matched by the path it contains, which leaves the rest of its
// wording open. The last test puts in a modal runner to count the boxes report() shows.
bool names(const KitString& problem, const std::string& path)
{
    return std::string(problem.chars()).find(path) != std::string::npos;
}

TEST(StartUpCheckTest, NamesEachFolderOrFileThatCannotBeUsed)
{
    TestFolder folder;
    const std::string missing = folder.file("missing");
    const std::string plainFile = folder.file("plain");
    writeTextFile(plainFile, "x");
    struct Case {
        const char* what;
        std::string dataFolder;
        std::string configFolder;
        UsersFileRead users;
        std::vector<std::string> named;
    };
    // Expected names stand in the order the checks run: data folder, configuration folder, users
    // file. In the last row one missing path serves as both folders and is expected twice, giving
    // 3 problems.
    const Case cases[] = {
        {"all well", folder.path(), folder.path(), UsersFileRead::read, {}},
        {"no users file is no problem", folder.path(), folder.path(), UsersFileRead::missing, {}},
        {"data folder missing", missing, folder.path(), UsersFileRead::missing, {missing}},
        {"configuration folder is a file", folder.path(), plainFile, UsersFileRead::read, {plainFile}},
        {"users file unreadable", folder.path(), folder.path(), UsersFileRead::unreadable, {"users.dat"}},
        {"users file damaged", folder.path(), folder.path(), UsersFileRead::damaged, {"users.dat"}},
        {"two at once", missing, missing, UsersFileRead::damaged, {missing, missing, "users.dat"}},
    };
    for (const Case& c : cases) {
        StartUpCheck check;
        check.checkFolders(c.dataFolder, c.configFolder);
        check.checkUsersFile(c.users, KitString(folder.file("users.dat").c_str()));
        // A wrong count ends the test here, because the loop below indexes problems() by the
        // length of named.
        ASSERT_EQ(check.problems().size(), c.named.size()) << c.what;
        for (std::size_t i = 0; i < c.named.size(); ++i)
            EXPECT_TRUE(names(check.problems()[i], c.named[i])) << c.what << ": " << check.problems()[i].chars();
    }
}

TEST(StartUpCheckTest, NamesAProfileThatCannotBeRead)
{
    TestFolder folder;
    // A folder where the file should be cannot be read as one.
    std::filesystem::create_directory(folder.file("modelyard.ini"));
    KitProfile unreadable(KitFileEntry(folder.file("modelyard.ini").c_str()));
    KitProfile absent(KitFileEntry(folder.file("absent.ini").c_str()));
    StartUpCheck check;
    check.checkProfile(&absent);
    check.checkProfile(nullptr);
    // An absent file and a null profile add nothing, so the single entry below must come from the
    // unreadable profile.
    EXPECT_TRUE(check.problems().empty());
    check.checkProfile(&unreadable);
    ASSERT_EQ(check.problems().size(), 1u);
    EXPECT_TRUE(names(check.problems()[0], "modelyard.ini"));
}

TEST(StartUpCheckTest, ReportShowsOneBoxOnlyWhenThereAreProblems)
{
    int boxes = 0;
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        ++boxes;
        EXPECT_NE(modal.modalDialog(), nullptr);
        return 1;
    });
    StartUpCheck().report();
    EXPECT_EQ(boxes, 0);
    StartUpCheck check;
    // Two missing folders make two problems, yet one modal run is expected for both.
    check.checkFolders("/nonexistent/a", "/nonexistent/b");
    check.report();
    EXPECT_EQ(boxes, 1);
}

}  // namespace
}  // namespace modelyard
