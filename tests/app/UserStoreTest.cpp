/*
 * Checks how the users file is read, converted, saved and protected, and how groups and users are
 * looked up once loaded. Tests typically write a file in the old format, load it into the
 * application's lists or read it into the fixture's own lists, and compare the two. The file path,
 * the application's lists and the scramble seed are shared by all tests, so the fixture resets
 * them before or after each one. Further tests feed in cut or false data and make a save fail, to
 * pin down what survives.
 */
#include "app/Application.h"
#include "app/PasswordHash.h"
#include "app/UserRecord.h"
#include "app/UserStore.h"
#include "foundation/BinaryIo.h"
#include "foundation/DynString.h"
#include "foundation/FileStream.h"
#include "foundation/ItemList.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitDialog.h"
#include "kit/KitFileEntry.h"
#include "kit/KitModalRunner.h"
#include "kit/KitStaticControl.h"
#include "support/TestFolder.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// One user as input for writeLegacyFile, which writes the flags last, in the order of the array
// and each as its own 16-bit value.
struct LegacyUser {
    const char* name;
    const char* shortName;
    const char* password;  // in the clear; scrambled into the file
    const char* groupName;
    std::uint8_t flags[4];  // administrator, manages users, changes own password, disabled
};

// Fixture that starts each test with no users file and the default seed. It offers a writer for
// the old format and a pair of lists apart from the application's.
class UserStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(KitApplication::instance()->dataFolder().nativePath());
        // A file left behind by an earlier run would break the test that expects none.
        std::remove(file().c_str());
        UserStore::setScrambleSeed(UserStore::defaultScrambleSeed);
    }
    void TearDown() override
    {
        Application& application = Application::instance();
        // MayChange leaves a listed record as the current user, so the reset comes before the
        // records are deleted.
        application.resetCurrentUser();
        application.users().deleteAll();
        application.groups().deleteAll();
        groups.deleteAll();
        users.deleteAll();
        std::remove(file().c_str());
        // The seed is set through a static function and outlasts the fixture, so a test that
        // changed it must not pass it on.
        UserStore::setScrambleSeed(UserStore::defaultScrambleSeed);
    }

    static std::string file() { return UserStore::path().nativePath(); }

    // A users file as older versions wrote it: scrambled passwords.
    static void writeLegacyFile(const std::string& path, const std::vector<std::pair<const char*, int>>& groupRecords,
                                const std::vector<LegacyUser>& userRecords, std::uint32_t seed)
    {
        FileStream out;
        // A failed ASSERT leaves only this function, not the calling test, which then goes on to
        // its own checks of the load.
        ASSERT_TRUE(out.open(path.c_str(), FileAccess::write));
        // The layout is a 16-bit count followed by that many records, first for the groups and
        // then for the users. The reader depends on this order, as nothing in the file marks where
        // a record begins.
        binWriteInt16(out, static_cast<std::int32_t>(groupRecords.size()));
        for (const auto& [name, level] : groupRecords) {
            binWriteChars(out, name);
            binWriteInt16(out, level);
        }
        binWriteInt16(out, static_cast<std::int32_t>(userRecords.size()));
        for (const LegacyUser& user : userRecords) {
            // A copy, because scramblePassword changes the text in place and the tables of users
            // are constant.
            std::string scrambled = user.password;
            scramblePassword(scrambled.data(), seed);
            binWriteChars(out, user.name);
            binWriteChars(out, user.shortName);
            binWriteChars(out, scrambled.c_str());
            binWriteChars(out, user.groupName);
            for (std::uint8_t flag : user.flags)
                binWriteBool16(out, flag);
        }
        ASSERT_TRUE(out.close());
    }

    // Walks from the start of the list, so index 2 steps past two records and returns the third.
    // The index is not checked and must be below the count.
    static UserRecord& userAt(ItemList& list, int index)
    {
        ItemListIter it(list);
        for (int i = 0; i < index; ++i)
            it.advance();
        return *static_cast<UserRecord*>(it.current());
    }

    // Filled by readFile, apart from the application's lists, so that a file read back can be held
    // against what was loaded before.
    ItemList groups;
    ItemList users;
};

// The negative level shows that levels keep their sign through the file.
const std::vector<std::pair<const char*, int>> someGroups = {{"design", 10}, {"review", -5}};
// The passwords cover mixed case, a blank inside and none at all.
const std::vector<LegacyUser> someUsers = {
    {"ann", "an", "Secret9", "design", {1, 0, 1, 0}},
    {"bob", "bo", "pa ss", "review", {0, 1, 0, 1}},
    {"cid", "ci", "", "design", {0, 0, 1, 0}},
};

TEST_F(UserStoreTest, NoFileMeansNoUsersAndTheBuiltInAdministrator)
{
    Application& application = Application::instance();
    // A file that does not exist has a result of its own, distinct from a damaged one, and leaves
    // both lists empty.
    EXPECT_EQ(UserStore::load(), UsersFileRead::missing);
    EXPECT_EQ(application.users().count(), 0);
    EXPECT_EQ(application.groups().count(), 0);
    application.resetCurrentUser();
    UserRecord& user = application.currentUser();
    EXPECT_TRUE(user.isAdministrator);
    // The built-in user has no record in the list. Its name, short name and group name all come
    // from the same catalog text.
    EXPECT_TRUE(user.name.equals(StringCatalog::text(11052)));
    EXPECT_TRUE(user.shortName.equals(StringCatalog::text(11052)));
    EXPECT_TRUE(application.currentGroup()->name.equals(StringCatalog::text(11052)));
    EXPECT_EQ(application.currentGroup()->level, 0);
}

TEST_F(UserStoreTest, ScrambledPasswordsLogInAndAreSavedAsHashes)
{
    writeLegacyFile(file(), someGroups, someUsers, UserStore::defaultScrambleSeed);
    ASSERT_EQ(UserStore::load(), UsersFileRead::read);
    Application& application = Application::instance();
    ASSERT_EQ(application.users().count(), 3);
    UserRecord& ann = userAt(application.users(), 0);
    EXPECT_TRUE(ann.passwordEquals("Secret9"));
    EXPECT_FALSE(ann.passwordEquals("secret9"));
    EXPECT_FALSE(ann.passwordEquals(""));
    EXPECT_TRUE(userAt(application.users(), 1).passwordEquals("pa ss"));
    EXPECT_TRUE(userAt(application.users(), 2).passwordEquals(""));
    EXPECT_FALSE(userAt(application.users(), 2).passwordEquals("x"));
    // In memory already the hash: neither the clear nor the scrambled text is kept.
    EXPECT_EQ(ann.password.chars()[0], passwordHashMarker);

    ASSERT_TRUE(UserStore::save());
    std::string saved = readTextFile(file());
    std::string scrambled = "Secret9";
    // Scrambles the password again with the same seed to get the text the old file held, so the
    // search below looks for exactly that.
    scramblePassword(scrambled.data(), UserStore::defaultScrambleSeed);
    EXPECT_EQ(saved.find(scrambled), std::string::npos);
    EXPECT_EQ(saved.find("Secret9"), std::string::npos);
    // The marker stands directly before the hash, whose $y$ is the prefix crypt uses for yescrypt.
    EXPECT_NE(saved.find(std::string(1, passwordHashMarker) + "$y$"), std::string::npos);

    ASSERT_EQ(UserStore::readFile(UserStore::path(), groups, users), UsersFileRead::read);
    EXPECT_TRUE(userAt(users, 0).passwordEquals("Secret9"));
    // Equal hash texts show that a password already hashed is taken over as it is. Treating it as
    // scrambled text would hash it a second time and lock the user out.
    EXPECT_TRUE(userAt(users, 0).password.equals(ann.password));
}

TEST_F(UserStoreTest, TheScrambleSeedIsASetting)
{
    writeLegacyFile(file(), someGroups, someUsers, 424242);
    UserStore::setScrambleSeed(424242);
    ASSERT_EQ(UserStore::readFile(UserStore::path(), groups, users), UsersFileRead::read);
    EXPECT_TRUE(userAt(users, 0).passwordEquals("Secret9"));

    // Index 0 must be the record from the second read, so the records of the first are deleted.
    users.deleteAll();
    groups.deleteAll();
    UserStore::setScrambleSeed(UserStore::defaultScrambleSeed);
    ASSERT_EQ(UserStore::readFile(UserStore::path(), groups, users), UsersFileRead::read);
    // A wrong seed is not noticed while reading: the file still counts as read, and only the
    // password no longer matches.
    EXPECT_FALSE(userAt(users, 0).passwordEquals("Secret9"));
}

TEST_F(UserStoreTest, LookupsFindTheFirstOfDuplicates)
{
    writeLegacyFile(file(), {{"design", 1}, {"design", 2}},
                    {{"ann", "an", "one", "design", {0, 0, 1, 0}},
                     {"ann", "ax", "two", "design", {0, 0, 1, 0}},
                     {"amy", "an", "three", "design", {0, 0, 1, 0}}},
                    UserStore::defaultScrambleSeed);
    ASSERT_EQ(UserStore::load(), UsersFileRead::read);
    Application& application = Application::instance();
    EXPECT_EQ(findUserGroup("design")->level, 1);
    EXPECT_TRUE(findUserByName("ann")->passwordEquals("one"));
    // Two users share the short name "an", so the addresses are compared to show that the first in
    // the list is found.
    EXPECT_EQ(findUserByShortName("an"), &userAt(application.users(), 0));
    EXPECT_EQ(findUserByShortName("ax"), &userAt(application.users(), 1));
    EXPECT_EQ(findUserByName("nobody"), nullptr);
}

// A group is in use when a user record carries its name: ann belongs to "design", and nobody to
// "idle".
TEST_F(UserStoreTest, GroupsInUse)
{
    writeLegacyFile(file(), {{"design", 1}, {"idle", 2}}, {{"ann", "an", "", "design", {0, 0, 1, 0}}},
                    UserStore::defaultScrambleSeed);
    ASSERT_EQ(UserStore::load(), UsersFileRead::read);
    EXPECT_TRUE(findUserGroup("design")->isInUse());
    EXPECT_FALSE(findUserGroup("idle")->isInUse());
}

TEST_F(UserStoreTest, MayChange)
{
    writeLegacyFile(file(), {{"low", 2}, {"peer", 3}, {"mine", 3}, {"high", 4}, {"negative", -1}}, {},
                    UserStore::defaultScrambleSeed);
    ASSERT_EQ(UserStore::load(), UsersFileRead::read);
    Application& application = Application::instance();
    // The file holds groups but no users, so this is the only user. The list owns it, and every
    // row of the table rewrites it.
    auto* user = new UserRecord;
    application.users().append(user);
    struct Case {
        const char* ownerGroup;
        const char* userGroup;
        bool administrator;
        bool mayChange;
    };
    // With "mine" at level 3, an owner group at 2 allows the change, while another at 3 or 4
    // refuses it. For a user whose group is gone, level 0 counts instead, so -1 allows and 2
    // refuses.
    const Case cases[] = {
        {"nowhere", "mine", true, true},      // administrators change everything
        {"nowhere", "mine", false, false},    // an unknown owner group refuses
        {"", "mine", false, false},
        {"low", "mine", false, true},         // a lower level allows
        {"peer", "mine", false, false},       // the same level of another group refuses
        {"high", "mine", false, false},       // a higher level refuses
        {"mine", "mine", false, true},        // the own group allows
        {"negative", "gone", false, true},    // a gone group is the built-in one, level 0
        {"low", "gone", false, false},
        {"mine", "gone", true, true},
    };
    for (const Case& c : cases) {
        user->isAdministrator = c.administrator;
        user->groupName = DynString::fromChars(c.userGroup);
        // Comes after both fields are set, so the user becomes current with the rights and group
        // of this row.
        application.setCurrentUser(user);
        EXPECT_EQ(currentUserMayChange(c.ownerGroup), c.mayChange) << c.ownerGroup << " for " << c.userGroup;
    }
}

TEST_F(UserStoreTest, ASavedFileReadsBackEqual)
{
    writeLegacyFile(file(), someGroups, someUsers, UserStore::defaultScrambleSeed);
    ASSERT_EQ(UserStore::load(), UsersFileRead::read);
    ASSERT_TRUE(UserStore::save());
    std::string first = readTextFile(file());
    ASSERT_EQ(UserStore::readFile(UserStore::path(), groups, users), UsersFileRead::read);

    ItemList& original = Application::instance().users();
    ASSERT_EQ(users.count(), original.count());
    for (int i = 0; i < users.count(); ++i) {
        UserRecord& a = userAt(original, i);
        UserRecord& b = userAt(users, i);
        EXPECT_TRUE(a.name.equals(b.name));
        EXPECT_TRUE(a.shortName.equals(b.shortName));
        EXPECT_TRUE(a.password.equals(b.password));
        EXPECT_TRUE(a.groupName.equals(b.groupName));
        EXPECT_EQ(a.isAdministrator, b.isAdministrator);
        EXPECT_EQ(a.mayManageUsers, b.mayManageUsers);
        EXPECT_EQ(a.mayChangeOwnPassword, b.mayChangeOwnPassword);
        EXPECT_EQ(a.isDisabled, b.isDisabled);
        // Also compared with the table the file was made from, since two lists that are wrong in
        // the same way would still match each other.
        EXPECT_EQ(b.isAdministrator, someUsers[i].flags[0]);
        EXPECT_EQ(b.isDisabled, someUsers[i].flags[3]);
    }
    ASSERT_EQ(groups.count(), 2);
    ItemListIter it(groups);
    // The first advance steps past "design", and the second returns "review".
    auto* review = (it.advance(), static_cast<UserGroup*>(it.advance()));
    EXPECT_STREQ(review->name.chars(), "review");
    EXPECT_EQ(review->level, -5);

    // Writing what was read gives the same bytes.
    TestFolder folder;
    KitFileEntry copy(KitString(folder.file("copy.dat").c_str()));
    // The copy goes to a separate folder, so the saved file stays untouched. Equal bytes also mean
    // that writing does not make new hashes.
    ASSERT_TRUE(UserStore::writeFile(copy, groups, users));
    EXPECT_EQ(readTextFile(folder.file("copy.dat")), first);
}

// The file holds the password hashes: only its owner may read it, from the first save
// on, and a re-save keeps it so even when someone opened the mode up in between.
TEST_F(UserStoreTest, OnlyTheOwnerMayReadTheSavedFile)
{
    auto mode = [] {
        // The word struct is needed because the function stat hides the type of the same name.
        struct stat status {};
        EXPECT_EQ(stat(file().c_str(), &status), 0);
        // Keeps the permission bits and drops the file type, so the result can be compared with
        // 0600 directly.
        return status.st_mode & 07777;
    };
    // Under this mask a file created in the usual way would end up readable by all, 0644, so the
    // expected 0600 has to come from the save itself.
    mode_t oldMask = umask(022);
    writeLegacyFile(file(), someGroups, someUsers, UserStore::defaultScrambleSeed);
    ASSERT_EQ(UserStore::load(), UsersFileRead::read);
    // Removes the old-format file so that the first save has to create a new one.
    std::remove(file().c_str());

    // The result is checked with EXPECT, not ASSERT, so a failure cannot skip restoring the mask
    // at the end, which applies to the whole process.
    bool saved = UserStore::save();
    EXPECT_TRUE(saved);
    EXPECT_EQ(mode(), 0600u) << "first save";
    chmod(file().c_str(), 0644);
    saved = UserStore::save();
    EXPECT_TRUE(saved);
    EXPECT_EQ(mode(), 0600u) << "re-save";
    umask(oldMask);
}

TEST_F(UserStoreTest, ATruncatedFileKeepsTheWholeRecordsAndNeverCrashes)
{
    TestFolder folder;
    writeLegacyFile(folder.file("whole.dat"), someGroups, someUsers, UserStore::defaultScrambleSeed);
    std::string whole = readTextFile(folder.file("whole.dat"));
    KitFileEntry cut(KitString(folder.file("cut.dat").c_str()));
    int previousRecords = 0;
    // Tries every proper beginning of the file, from no bytes up to all but the last. The empty
    // file also counts as damaged, not as missing.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        writeTextFile(folder.file("cut.dat"), whole.substr(0, length));
        groups.deleteAll();
        users.deleteAll();
        EXPECT_EQ(UserStore::readFile(cut, groups, users), UsersFileRead::damaged) << length;
        int records = groups.count() + users.count();
        // A longer piece must never yield fewer records than a shorter one.
        EXPECT_GE(records, previousRecords) << length;
        previousRecords = records;
        // A cut user record is dropped, so no half-read user can log in.
        for (int i = 0; i < users.count(); ++i)
            EXPECT_TRUE(userAt(users, i).name.length() > 0 && userAt(users, i).groupName.length() > 0) << length;
    }
    // The longest piece lacks just the last byte, which belongs to cid. Both groups and the first
    // two users remain, so 2 + 2 = 4.
    EXPECT_EQ(previousRecords, 4);
}

TEST_F(UserStoreTest, LyingCountsAndLengthsReadAsDamaged)
{
    TestFolder folder;
    KitFileEntry path(KitString(folder.file("lying.dat").c_str()));
    struct Case {
        const char* what;
        std::string bytes;
        // The number of groups expected to remain: records read whole before the damage are kept.
        int groups;
    };
    // The lengths are given explicitly because the bytes contain zeros, which would end a plain C
    // string. The literals are split before "a" because it is a hex digit and would otherwise be
    // taken into the escape in front of it.
    const Case cases[] = {
        {"a group count far beyond the file", std::string("\xff\x7f" "\x02\x00\x00\x00" "a" "\x00" "\x01\x00", 10), 1},
        {"a negative group count", std::string("\xff\xff", 2), 0},
        {"a string length beyond the file", std::string("\x01\x00" "\xff\xff\xff\x7f" "a", 7), 0},
        {"a negative string length", std::string("\x01\x00" "\x00\x00\x00\x80", 6), 0},
        {"a user count far beyond the file", std::string("\x00\x00" "\xff\x7f", 4), 0},
    };
    for (const Case& c : cases) {
        writeTextFile(folder.file("lying.dat"), c.bytes);
        groups.deleteAll();
        users.deleteAll();
        EXPECT_EQ(UserStore::readFile(path, groups, users), UsersFileRead::damaged) << c.what;
        EXPECT_EQ(groups.count(), c.groups) << c.what;
        EXPECT_EQ(users.count(), 0) << c.what;
    }
}

// Lets a test make every write beyond a few bytes fail, as on a full disk; root
// ignores permissions, this limit it does not.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Writing past the limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored, the write fails with an error that the code under test can handle.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Lowers only the soft limit. The hard limit stays, so the destructor may raise the soft
        // one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Lifts the limit first and only then restores the signal handler, so no write can meet the
    // limit with the signal active again.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int);
};

TEST_F(UserStoreTest, AFileThatCannotBeWrittenIsReportedAndTheOldFileStays)
{
    writeLegacyFile(file(), someGroups, someUsers, UserStore::defaultScrambleSeed);
    ASSERT_EQ(UserStore::load(), UsersFileRead::read);
    std::string before = readTextFile(file());

    std::vector<std::string> texts;
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        // The checked cast turns an unexpected kind of dialog into a test failure. The null test
        // after it is needed because EXPECT does not stop the callback.
        auto* box = dynamic_cast<ErrorBox*>(modal.modalDialog());
        EXPECT_NE(box, nullptr);
        if (box)
            texts.emplace_back(box->textControl().text().chars());
        return resultOk;
    });
    bool saved = true;
    {
        // The limit covers every file the process writes, so it lasts only for this block. The two
        // group names take twelve characters by themselves, so a save cannot fit into eight bytes.
        FileSizeLimit limit(8);
        saved = UserStore::save();
    }
    EXPECT_FALSE(saved);
    // The failure is reported once, not once for each write that fails.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(UserStore::path().text().chars()), std::string::npos) << texts[0];
    // The old contents must survive whole, so a save may not empty the existing file before the
    // new data is completely written.
    EXPECT_EQ(readTextFile(file()), before);
}

}  // namespace
}  // namespace modelyard
