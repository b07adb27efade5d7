/*
 * Checks how a list of named integer settings is filled from a profile, completed with defaults
 * and written back. The tests write or omit an ini file in a fresh folder, load it through a
 * KitProfile and compare names, values, order and the changed flag. Loading puts stored entries
 * first and appends the defaults that are missing, which marks the list as changed; saving clears
 * that mark. The last test goes through the free functions, which work on one global list.
 */
#include "analysis/NameSettingList.h"

#include "foundation/StringCatalog.h"
#include "kit/KitProfile.h"
#include "support/KitPrinters.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// The order matters: missing defaults are expected in this sequence, and the first eight have the
// value 0, the others 1.
constexpr std::uint32_t defaultIds[] = {1555, 1553, 1557, 11079, 11080, 1550, 2084, 2085, 1548,
                                        1559, 1560, 1561, 1563, 1564, 1566, 1567, 1568};
// Must equal the length of defaultIds, since the first test indexes that array up to this count.
constexpr int defaultCount = 17;

std::string name(std::uint32_t id)
{
    return StringCatalog::text(id).chars();
}

// Copies the list into plain pairs so that whole lists can be compared. Positions passed to at()
// run from 1 to count(), not from 0.
std::vector<std::pair<std::string, std::int32_t>> entries(NameSettingList& list)
{
    std::vector<std::pair<std::string, std::int32_t>> result;
    for (std::int32_t i = 1; i <= list.count(); ++i)
        result.emplace_back(std::string(list.at(i)->name.view()), list.at(i)->value);
    return result;
}

class NameSettingListTest : public testing::Test {
protected:
    // Each call names the same path in the test's folder, so separate profiles can write and then
    // reread one file.
    KitFileEntry file(const char* fileName = "second.ini") const { return KitFileEntry(KitString(folder.file(fileName))); }

    TestFolder folder;
};

TEST_F(NameSettingListTest, EmptyProfileGetsTheDefaultsAndIsWrittenBack)
{
    NameSettingList list;
    {
        KitProfile profile(file());
        list.load(profile);
        EXPECT_TRUE(list.isChanged()) << "defaults were added";
        ASSERT_EQ(list.count(), defaultCount);
        for (int i = 0; i < defaultCount; ++i) {
            EXPECT_EQ(std::string(list.at(i + 1)->name.view()), name(defaultIds[i]));
            EXPECT_EQ(list.at(i + 1)->value, i < 8 ? 0 : 1) << name(defaultIds[i]);
        }
        list.save(profile);
        EXPECT_FALSE(list.isChanged());
        // The file is read back only after this release has reported success.
        ASSERT_TRUE(profile.release());
    }
    std::string written = readTextFile(file().text().chars());
    EXPECT_NE(written.find("[NameSettings]"), std::string::npos) << written;
    EXPECT_NE(written.find("Count=17"), std::string::npos) << written;
    EXPECT_NE(written.find("Name1=" + name(1555) + ",0"), std::string::npos) << written;
    EXPECT_NE(written.find("Name17=" + name(1568) + ",1"), std::string::npos) << written;

    NameSettingList again;
    KitProfile profile(file());
    again.load(profile);
    EXPECT_EQ(entries(again), entries(list));
    EXPECT_FALSE(again.isChanged()) << "every default was there";
}

TEST_F(NameSettingListTest, UnchangedListIsNotWritten)
{
    // The first round puts the defaults into the file, so the second load finds them there and has
    // nothing to add.
    NameSettingList list;
    {
        KitProfile profile(file());
        list.load(profile);
        list.save(profile);
        profile.release();
    }
    KitProfile loaded(file());
    list.clear();
    list.load(loaded);
    ASSERT_FALSE(list.isChanged());
    KitProfile other(file("other.ini"));
    list.save(other);
    EXPECT_TRUE(other.release());
    EXPECT_FALSE(file("other.ini").exists()) << "nothing to write";
}

TEST_F(NameSettingListTest, StoredEntriesComeFirstAndKeepTheirValues)
{
    // Of the six stored entries three survive: 1559, the first custom, and with. The entry without
    // a comma, the one with an empty name and the second custom are dropped. As 1559 is itself a
    // default, the total is 17 + 2 = 19.
    writeTextFile(file().text().chars(), "[NameSettings]\n"
                                         "Count=6\n"
                                         "Name1=" + name(1559) + ",0\n"
                                         "Name2=custom,7\n"
                                         "Name3=no comma\n"
                                         "Name4=,1\n"
                                         "Name5=custom,2\n"
                                         "Name6=with, comma,1\n");
    NameSettingList list;
    KitProfile profile(file());
    list.load(profile);
    auto loaded = entries(list);
    ASSERT_EQ(loaded.size(), std::size_t(defaultCount + 2));
    EXPECT_EQ(loaded[0], std::make_pair(name(1559), 0)) << "the stored value wins over the default";
    EXPECT_EQ(loaded[1], std::make_pair(std::string("custom"), 7)) << "the first of two entries of a name";
    // The rest after that comma, " comma,1", is no number and gives the value 0.
    EXPECT_EQ(loaded[2], std::make_pair(std::string("with"), 0)) << "the name ends at the first comma";
    EXPECT_EQ(loaded[3].first, name(1555)) << "the missing defaults follow in their order";
    EXPECT_TRUE(list.isChanged());
}

TEST_F(NameSettingListTest, CountBeyondTheStoredKeysIsBounded)
{
    // The huge count must stop at the one stored key, giving 18 entries. The negative and the
    // non-numeric count read no key at all, so x is ignored and 17 defaults remain.
    for (const char* count : {"2000000000", "-5", "many"}) {
        writeTextFile(file().text().chars(), std::string("[NameSettings]\nCount=") + count + "\nName1=x,1\n");
        NameSettingList list;
        KitProfile profile(file());
        list.load(profile);
        EXPECT_EQ(list.count(), defaultCount + (std::string(count) == "2000000000" ? 1 : 0)) << count;
    }
}

TEST_F(NameSettingListTest, AddAndFindByName)
{
    NameSettingList list;
    list.add("first", 1);
    EXPECT_TRUE(list.isChanged());
    // Saving resets the changed flag, so the check after the second add shows the effect of that
    // add alone.
    KitProfile profile(file());
    list.save(profile);
    EXPECT_FALSE(list.isChanged());
    list.add("first", 0);
    EXPECT_FALSE(list.isChanged()) << "a name that exists is not added";
    ASSERT_NE(list.find("first"), nullptr);
    EXPECT_EQ(list.find("first")->value, 1);
    EXPECT_EQ(list.find("First"), nullptr) << "names compare exactly";
    EXPECT_EQ(list.find("none"), nullptr);
}

TEST_F(NameSettingListTest, TheProgramsListIsReachedThroughTheFreeOperations)
{
    // The global list outlives a test, so it is emptied both before use and at the end.
    NameSettingList::global().clear();
    KitProfile profile(file());
    loadNameSettings(profile);
    ASSERT_NE(findNameSetting(StringCatalog::kitText(1548)), nullptr);
    EXPECT_EQ(findNameSetting(StringCatalog::kitText(1548))->value, 1);
    addNameSetting("extra", 3);
    ASSERT_NE(findNameSetting("extra"), nullptr);
    saveNameSettings(profile);
    // The empty profile yields 17 defaults, so the added entry is stored as number 18.
    EXPECT_EQ(profile.readKey("Name18"), KitString("extra,3"));
    NameSettingList::global().clear();
}

}  // namespace
}  // namespace modelyard
