// Two program instances on one settings folder: the users file and the program
// profile's recent files keep what each instance wrote.
#include "app/RecentFileList.h"
#include "app/UserRecord.h"
#include "app/UserStore.h"
#include "foundation/ItemList.h"
#include "kit/KitFileEntry.h"
#include "kit/KitProfile.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// One instance's view of the users file: its lists and its store.
struct Instance {
    ItemList groups;
    ItemList users;
    UserStore store{groups, users};

    void addGroup(const std::string& name, std::int32_t level = 0)
    {
        auto* group = new UserGroup;
        group->name.assignChars(name.c_str());
        group->level = level;
        groups.append(group);
    }
    UserGroup* group(const std::string& name)
    {
        for (ItemListIter it(groups); it.valid();)
            if (auto* g = static_cast<UserGroup*>(it.advance()); name == g->name.chars())
                return g;
        return nullptr;
    }
};

std::set<std::string> groupNames(const KitFileEntry& file)
{
    ItemList groups;
    ItemList users;
    EXPECT_EQ(UserStore::readFile(file, groups, users), UsersFileRead::read);
    std::set<std::string> names;
    for (ItemListIter it(groups); it.valid();)
        names.insert(static_cast<UserGroup*>(it.advance())->name.chars());
    return names;
}

// Runs the work in a child process at the same time as the caller's; the
// child's success is its exit status.
pid_t inChild(const std::function<bool()>& work)
{
    pid_t child = fork();
    if (child == 0)
        _exit(work() ? 0 : 1);
    return child;
}

bool childSucceeded(pid_t child)
{
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class SharedUsersFileTest : public ::testing::Test {
protected:
    TestFolder folder;
    KitFileEntry file{KitString(folder.file("users.dat").c_str())};
};

TEST_F(SharedUsersFileTest, EachInstancesChangesSurviveTheOthersWrite)
{
    Instance first;
    Instance second;
    first.addGroup("Staff", 10);
    first.addGroup("Guests");
    ASSERT_TRUE(first.store.write(file));
    ASSERT_EQ(second.store.read(file), UsersFileRead::read);

    // Both add a group from what they read; neither loses the other's.
    first.addGroup("Design");
    second.addGroup("Review");
    ASSERT_TRUE(first.store.write(file));
    ASSERT_TRUE(second.store.write(file));
    EXPECT_EQ(groupNames(file), (std::set<std::string>{"Staff", "Guests", "Design", "Review"}));
    // The instance that wrote last shows the other's group too.
    EXPECT_NE(second.group("Design"), nullptr);

    // A deletion and another instance's change of a different group both hold; the
    // group the second instance left alone stays deleted when it writes again.
    UserGroup* guests = first.group("Guests");
    ASSERT_NE(guests, nullptr);
    first.groups.deleteItem(guests);
    ASSERT_TRUE(first.store.write(file));
    UserGroup* staff = second.group("Staff");
    staff->level = 20;
    ASSERT_TRUE(second.store.write(file));
    EXPECT_EQ(groupNames(file), (std::set<std::string>{"Staff", "Design", "Review"}));
    EXPECT_EQ(second.group("Guests"), nullptr);
    // The record the second instance points at is the one it changed, not a copy.
    EXPECT_EQ(second.group("Staff"), staff);
    ASSERT_TRUE(first.store.write(file));
    EXPECT_EQ(first.group("Staff")->level, 20);
}

TEST_F(SharedUsersFileTest, ARecordDeletedElsewhereStaysAliveForWhoPointsAtIt)
{
    Instance first;
    Instance second;
    auto* user = new UserRecord;
    user->name.assignChars("ann");
    first.users.append(user);
    ASSERT_TRUE(first.store.write(file));
    ASSERT_EQ(second.store.read(file), UsersFileRead::read);
    auto* logged = static_cast<UserRecord*>(second.users.at(0));
    first.users.deleteAll();
    ASSERT_TRUE(first.store.write(file));
    ASSERT_TRUE(second.store.write(file));
    EXPECT_EQ(second.users.count(), 0);
    // Still a record (the sanitizers would see a freed one).
    EXPECT_STREQ(logged->name.chars(), "ann");
}

TEST_F(SharedUsersFileTest, TwoProcessesAddingGroupsAtOnceKeepThemAll)
{
    constexpr int perProcess = 25;
    auto addGroups = [this](const std::string& prefix) {
        Instance instance;
        bool written = true;
        for (int i = 0; i < perProcess; ++i) {
            instance.addGroup(prefix + std::to_string(i));
            written = instance.store.write(file) && written;
        }
        return written;
    };
    pid_t child = inChild([&] { return addGroups("child"); });
    ASSERT_GT(child, 0);
    EXPECT_TRUE(addGroups("parent"));
    ASSERT_TRUE(childSucceeded(child));
    EXPECT_EQ(groupNames(file).size(), 2u * perProcess);
}

class SharedRecentFilesTest : public ::testing::Test {
protected:
    TestFolder folder;
    KitFileEntry file{KitString(folder.file("modelyard.ini").c_str())};
};

// An instance's recent files over its own profile object.
struct RecentInstance {
    explicit RecentInstance(const KitFileEntry& file) : profile(file)
    {
        recent.attach(profile);
        recent.load(profile);
    }
    KitProfile profile;
    RecentFileList recent;
};

std::vector<std::string> recentOnDisk(const KitFileEntry& file)
{
    KitProfile profile(file);
    RecentFileList recent;
    recent.load(profile);
    std::vector<std::string> paths;
    for (const KitString& path : recent.entries())
        paths.emplace_back(path.chars());
    return paths;
}

TEST_F(SharedRecentFilesTest, TheListsOfTwoInstancesMergeAtExitAndOtherSettingsStay)
{
    {
        RecentInstance seed(file);
        seed.recent.add(KitString("/m/old.mod"), seed.profile);
        seed.recent.add(KitString("/m/gone.mod"), seed.profile);
        ASSERT_TRUE(seed.profile.release());
    }
    RecentInstance first(file);
    RecentInstance second(file);
    first.recent.add(KitString("/m/a.mod"), first.profile);
    first.profile.selectSection(KitString("Fonts"));
    first.profile.writeKey(KitString("size"), KitString("12"));
    // The second instance found a file gone; its removal holds against the first's list.
    second.recent.remove(KitString("/m/gone.mod"));
    second.recent.add(KitString("/m/b.mod"), second.profile);
    second.profile.selectSection(KitString("Window"));
    second.profile.writeKey(KitString("width"), KitString("800"));
    ASSERT_TRUE(first.profile.release());
    ASSERT_TRUE(second.profile.release());

    EXPECT_EQ(recentOnDisk(file), (std::vector<std::string>{"/m/b.mod", "/m/a.mod", "/m/old.mod"}));
    KitProfile after(file);
    after.selectSection(KitString("Fonts"));
    EXPECT_STREQ(after.readKey(KitString("size")).chars(), "12");
    after.selectSection(KitString("Window"));
    EXPECT_STREQ(after.readKey(KitString("width")).chars(), "800");
}

TEST_F(SharedRecentFilesTest, TwoProcessesAddingRecentFilesAtOnceKeepThemAll)
{
    // Each process opens two files and exits; the list holds four.
    auto openTwo = [this](const std::string& prefix) {
        RecentInstance instance(file);
        instance.recent.add(KitString((prefix + "1.mod").c_str()), instance.profile);
        instance.recent.add(KitString((prefix + "2.mod").c_str()), instance.profile);
        return instance.profile.release();
    };
    pid_t child = inChild([&] { return openTwo("/c/"); });
    ASSERT_GT(child, 0);
    EXPECT_TRUE(openTwo("/p/"));
    ASSERT_TRUE(childSucceeded(child));
    std::vector<std::string> paths = recentOnDisk(file);
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()),
              (std::set<std::string>{"/c/1.mod", "/c/2.mod", "/p/1.mod", "/p/2.mod"}));
}

}  // namespace
}  // namespace modelyard
