/*
 * Checks the stamp a model item carries: who created and last changed it, when, and which group
 * owns it. The fixture puts groups and a user into the shared Application, so a test logs somebody
 * in, constructs or touches an item and reads the names back. The order of logins matters, because
 * an item takes its creator and owner group from the user current at its construction. Other tests
 * pass stamps through a file stream and a clipboard archive and compare them with the original,
 * and the last one does the same for list entries in a file.
 */
#include "app/Application.h"
#include "foundation/TimeClock.h"
#include "app/UserRecord.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "foundation/MemoryArchive.h"
#include "foundation/StringCatalog.h"
#include "kit/KitDialog.h"
#include "kit/KitStaticControl.h"
#include "model/ItemListEntry.h"
#include "model/ModelItemBase.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

namespace modelyard {
namespace {

class Item : public ModelItemBase {};

// Groups and a user of the application, removed again after each test.
class StampTest : public ::testing::Test {
protected:
    // The application's list takes the group over: TearDown frees it through deleteAll, so a test
    // must not delete the returned pointer.
    UserGroup* addGroup(const char* name, std::int32_t level)
    {
        auto* group = new UserGroup;
        group->name = DynString::fromChars(name);
        group->level = level;
        Application::instance().groups().append(group);
        return group;
    }

    // Each login rewrites the same user_ record and hands over the same pointer. The group is
    // given by name and need not exist, which the cases of removed groups rely on.
    void logIn(const char* shortName, const char* groupName, bool administrator = false)
    {
        user_.shortName = DynString::fromChars(shortName);
        user_.groupName = DynString::fromChars(groupName);
        user_.isAdministrator = administrator ? 1 : 0;
        Application::instance().setCurrentUser(&user_);
    }

    void TearDown() override
    {
        // The application still points at user_, which dies with the fixture, so the pointer is
        // dropped first.
        Application::instance().resetCurrentUser();
        Application::instance().groups().deleteAll();
        unfreezeClock();
    }

private:
    UserRecord user_;
};

TEST_F(StampTest, StampsComeFromTheCurrentUserAndTheFrozenClock)
{
    addGroup("design", 1);
    logIn("ann", "design");
    // With the clock held still, both constructions and the later touch read one time, so the
    // equalities below do not depend on how fast the test runs.
    freezeClock();
    Item first;
    Item second;
    EXPECT_STREQ(first.creator().chars(), "ann");
    EXPECT_STREQ(first.modifier().chars(), "ann");
    EXPECT_STREQ(first.ownerGroup().chars(), "design");
    EXPECT_EQ(first.created(), second.created());
    EXPECT_EQ(first.created(), first.modified());

    logIn("bob", "design");
    EXPECT_EQ(first.touchModified(), first.created());
    EXPECT_STREQ(first.modifier().chars(), "bob");
    EXPECT_STREQ(first.creator().chars(), "ann");
}

// The names are held once for all items, yet a change to one item's stamp is its own.
TEST_F(StampTest, ItemsShareTheNamesOfTheirStampsButChangeThemAlone)
{
    UserGroup* design = addGroup("design", 1);
    UserGroup* test = addGroup("test", 1);
    logIn("ann", "design");
    Item first;
    Item second;
    // chars() gives pointers, so EXPECT_EQ compares addresses here and not letters: both items
    // must refer to one buffer.
    EXPECT_EQ(first.creator().chars(), second.creator().chars());
    EXPECT_EQ(first.ownerGroup().chars(), second.ownerGroup().chars());

    logIn("bob", "design");
    second.touchModified();
    second.setOwnerGroup(test->name);
    EXPECT_STREQ(first.modifier().chars(), "ann");
    EXPECT_STREQ(first.ownerGroup().chars(), "design");
    EXPECT_STREQ(second.modifier().chars(), "bob");
    EXPECT_STREQ(second.creator().chars(), "ann");
    EXPECT_TRUE(second.isOwnedByGroup(test->name));
    EXPECT_TRUE(first.isOwnedByGroup(design->name));

    // A name outlives the login it came from, and comes back whole after its last holder went.
    logIn("carl", "design");
    {
        Item only;
        EXPECT_STREQ(only.creator().chars(), "carl");
    }
    // Built after the block's item has gone, while carl is still logged in. The next login
    // overwrites the user record, so the name read back must be the item's own.
    Item again;
    logIn("ann", "design");
    EXPECT_STREQ(again.creator().chars(), "carl");
}

TEST_F(StampTest, AfterALoginWhoseGroupIsGoneStampsTakeTheBuiltInGroup)
{
    logIn("ann", "removed");
    Item item;
    EXPECT_TRUE(item.ownerGroup().equals(StringCatalog::text(11052)));
    // The built-in group is not listed, so its items are the administrators'.
    EXPECT_FALSE(item.mayChange());
}

TEST_F(StampTest, MayChange)
{
    addGroup("low", 2);
    addGroup("peer", 3);
    addGroup("mine", 3);
    addGroup("high", 4);
    // An item made by a user of ownerGroup is judged for a user of userGroup.
    struct Case {
        const char* ownerGroup;
        const char* userGroup;
        bool administrator;
        bool mayChange;
    };
    const Case cases[] = {
        {"nowhere", "mine", true, true},   // administrators change everything
        {"nowhere", "mine", false, false}, // an unknown owner group refuses
        {"low", "mine", false, true},      // a lower level allows
        {"peer", "mine", false, false},    // the same level of another group refuses
        {"high", "mine", false, false},
        {"mine", "mine", false, true},     // the own group allows
        {"mine", "removed", false, false}, // a removed group: the built-in one, level 0
        {"mine", "removed", true, true},
    };
    for (const Case& c : cases) {
        // Two logins per row: the first gives the item its owner group, the second is the user
        // being judged. For low and mine the item's level 2 is below the user's 3, so the change
        // is allowed; for high and mine 4 is above 3, so it is refused.
        logIn("ann", c.ownerGroup);
        Item item;
        logIn("ann", c.userGroup, c.administrator);
        EXPECT_EQ(item.mayChange(), c.mayChange) << c.ownerGroup << " for " << c.userGroup;
    }

    // The last row left a user of a removed group logged in, so the new item starts in the
    // built-in group and setOwnerGroup has to replace that.
    UserGroup* mine = addGroup("other", 0);
    Item item;
    item.setOwnerGroup(mine->name);
    EXPECT_TRUE(item.isOwnedByGroup(mine->name));
}

TEST_F(StampTest, FileAndClipboardFormsRoundTrip)
{
    addGroup("design", 1);
    logIn("ann", "design");
    Item original;
    // A second user makes creator and modifier differ, so swapping the two names in a reader would
    // show.
    logIn("bob", "design");
    original.touchModified();

    TestFolder folder;
    FileStream out;
    ASSERT_TRUE(out.open(folder.file("stamp").c_str(), FileAccess::write));
    original.writeStamp(out);
    ASSERT_TRUE(out.close());
    std::string bytes = readTextFile(folder.file("stamp"));
    // The owner group stands third in the file.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x04\x00\x00\x00" "ann\x00", 8));
    // A string is a 4-byte length, low byte first, that counts the closing zero, then the
    // characters: ann takes 4 + 4 = 8 bytes. The 4-byte creation time follows, so the owner group
    // starts at 12 and takes 4 + 7 = 11 bytes.
    EXPECT_EQ(bytes.substr(12, 11), std::string("\x07\x00\x00\x00" "design\x00", 11));

    // A third user makes the receiving items, so a name left unread would show up as carl.
    logIn("carl", "design");
    Item fromFile;
    FileStream in;
    ASSERT_TRUE(in.open(folder.file("stamp").c_str(), FileAccess::read));
    fromFile.readStamp(in);
    EXPECT_FALSE(in.failed());

    MemoryArchive archive;
    archive.beginWrite();
    original.putStamp(archive);
    std::unique_ptr<char[]> transfer = archive.transferBytes();
    MemoryArchive received;
    ASSERT_TRUE(received.loadTransfer(transfer.get(), archive.usedSize()));
    Item fromClipboard;
    fromClipboard.getStamp(received);
    EXPECT_TRUE(received.isGood());

    for (const Item* copy : {&fromFile, &fromClipboard}) {
        EXPECT_TRUE(copy->creator().equals(original.creator()));
        EXPECT_EQ(copy->created(), original.created());
        EXPECT_TRUE(copy->modifier().equals(original.modifier()));
        EXPECT_EQ(copy->modified(), original.modified());
        EXPECT_TRUE(copy->ownerGroup().equals(original.ownerGroup()));
    }
}

// Stamps in a row that repeat the names before them in every place but one, or in all,
// read back whole, over the end of the stream's buffer too.
TEST_F(StampTest, StampsInARowReadBackWhateverTheyRepeat)
{
    struct Stamp {
        const char* creator;
        const char* ownerGroup;
        const char* modifier;
    };
    // Neighbouring rows differ in one name, in several or in none. The pairs design and designs,
    // bob and bo share a beginning, so comparing just the common part would wrongly take them for
    // repeats.
    const Stamp stamps[] = {
        {"ann", "design", "bob"},  {"ann", "design", "bob"}, {"carl", "design", "bob"}, {"carl", "test", "bob"},
        {"carl", "test", "dora"}, {"", "test", "dora"},     {"", "", ""},              {"", "", ""},
        {"ann", "design", "bob"}, {"ann", "designs", "bob"}, {"ann", "design", "bo"},
    };
    constexpr int rounds = 3000;  // past the stream's first buffer
    // The 11 rows use places 0 to 21, below 100, so no time occurs twice: round 2 with k = 3 has
    // created 206 and modified 207.
    const auto timeOf = [](int round, int place) { return round * 100 + place; };
    TestFolder folder;
    FileStream out;
    ASSERT_TRUE(out.open(folder.file("stamps").c_str(), FileAccess::write));
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < int(std::size(stamps)); ++k) {
            binWriteString(out, DynString::fromChars(stamps[k].creator));
            binWriteInt32(out, timeOf(round, 2 * k));
            binWriteString(out, DynString::fromChars(stamps[k].ownerGroup));
            binWriteString(out, DynString::fromChars(stamps[k].modifier));
            binWriteInt32(out, timeOf(round, 2 * k + 1));
        }
    }
    ASSERT_TRUE(out.close());

    FileStream in;
    ASSERT_TRUE(in.open(folder.file("stamps").c_str(), FileAccess::read));
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < int(std::size(stamps)); ++k) {
            Item item;
            item.readStamp(in);
            const bool same = std::strcmp(item.creator().chars(), stamps[k].creator) == 0 &&
                              std::strcmp(item.ownerGroup().chars(), stamps[k].ownerGroup) == 0 &&
                              std::strcmp(item.modifier().chars(), stamps[k].modifier) == 0 &&
                              item.created() == timeOf(round, 2 * k) && item.modified() == timeOf(round, 2 * k + 1);
            // Stops at the first mismatch, since one wrong length would put the stamps after it
            // out of step too.
            ASSERT_TRUE(same) << "stamp " << k << " of round " << round;
        }
    }
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(in.bytesLeft(), 0);
}

TEST_F(StampTest, AClipboardRecordWithoutTheMarkerChangesNothing)
{
    MemoryArchive archive;
    archive.beginWrite();
    archive.writeInt(5);
    archive.writeChars("intruder");
    std::unique_ptr<char[]> transfer = archive.transferBytes();
    MemoryArchive received;
    ASSERT_TRUE(received.loadTransfer(transfer.get(), archive.usedSize()));
    Item item;
    DynString creator = item.creator();
    item.getStamp(received);
    EXPECT_TRUE(item.creator().equals(creator));
    // The int is still next in the archive: a refused stamp consumes nothing, and the caller can
    // read on from the same place.
    EXPECT_EQ(received.peekInt(), 5);
}

TEST_F(StampTest, StampTexts)
{
    addGroup("design", 1);
    logIn("ann", "design");
    Item item;
    DynString created;
    DynString modified;
    item.formatStampLines(created, modified);
    EXPECT_NE(std::strstr(created.chars(), "ann"), nullptr);
    EXPECT_NE(std::strstr(created.chars(), "design"), nullptr);
    EXPECT_NE(std::strstr(modified.chars(), "ann"), nullptr);
    KitModalDialog dialog(nullptr, 0u);
    KitLabel createdLabel(&dialog, 0u);
    KitLabel modifiedLabel(&dialog, 0u);
    item.showStamp(createdLabel, modifiedLabel);
    EXPECT_EQ(createdLabel.text(), created.toKitString());
    EXPECT_EQ(modifiedLabel.text(), modified.toKitString());

    DynString text = item.stampText();
    EXPECT_NE(std::strstr(text.chars(), "design"), nullptr);

    char timeText[100];
    int length = formatTimeStamp(item.created(), timeText, sizeof timeText);
    ASSERT_GT(length, 9);
    char small[10];
    // Ten bytes hold nine characters and the closing zero. For a cut text the call returns the
    // buffer size, 10, and not the 9 characters stored.
    EXPECT_EQ(formatTimeStamp(item.created(), small, sizeof small), 10);
    EXPECT_EQ(std::strlen(small), 9u);
    EXPECT_EQ(std::string(small), std::string(timeText, 9));
}

TEST(ItemListEntry, RecordsWithAndWithoutTheKind)
{
    TestFolder folder;
    FileStream out;
    ASSERT_TRUE(out.open(folder.file("entries").c_str(), FileAccess::write));
    ItemListEntry relation("owns", 1);
    relation.text() = DynString::fromChars("a text");
    ItemListEntry wide("wide", 0x12345);
    // The last argument leaves the kind out of the record. Nothing in the file tells which form
    // was used, so the loads below must pass the same flags in the same order.
    saveItemListEntry(relation, out, false);
    saveItemListEntry(relation, out, true);
    saveItemListEntry(wide, out, false);
    ASSERT_TRUE(out.close());

    FileStream in;
    ASSERT_TRUE(in.open(folder.file("entries").c_str(), FileAccess::read));
    ItemListEntry withKind;
    ItemListEntry withoutKind;
    ItemListEntry cut;
    loadItemListEntry(withKind, in, false);
    loadItemListEntry(withoutKind, in, true);
    loadItemListEntry(cut, in, false);
    EXPECT_STREQ(withKind.name().chars(), "owns");
    EXPECT_EQ(withKind.kind(), 1);
    EXPECT_STREQ(withKind.text().chars(), "a text");
    EXPECT_STREQ(withoutKind.name().chars(), "owns");
    EXPECT_EQ(withoutKind.kind(), 2);
    // The kind takes 16 bits in the file, so 0x12345 loses its top digit and reads back as 0x2345.
    EXPECT_EQ(cut.kind(), 0x2345);
    EXPECT_FALSE(in.failed());
}

}  // namespace
}  // namespace modelyard
