/*
 * Checks the table of names whose default texts can be replaced by overrides, and how those
 * overrides are stored in a profile file. An override goes into the one shared NameTable, is saved
 * as a numbered key beside a count, and comes back through load, which appends to what is there.
 * The tests compare the list of overrides and the resulting texts. Since the table outlives each
 * test, the fixture empties it afterwards, and loadFile empties it before reading.
 */
#include "model/NameTable.h"

#include "kit/KitProfile.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// A plain copy of one override that can be compared by value, and kept after the table has been
// emptied.
struct Override {
    std::string text;
    std::string note;
    std::int32_t entry;

    bool operator==(const Override&) const = default;
};

[[maybe_unused]] void PrintTo(const Override& entry, std::ostream* out)
{
    *out << '{' << entry.text << ", " << entry.note << ", " << entry.entry << '}';
}

std::vector<Override> overrides(const NameTable& table)
{
    std::vector<Override> result;
    // Overrides are counted from 1, whereas the entries they replace are counted from 0.
    for (std::int32_t i = 1; i <= table.overrideCount(); ++i) {
        const NameOverride* entry = table.overrideAt(i);
        result.push_back({entry->text().chars(), entry->note().chars(), entry->entry()});
    }
    return result;
}

// The text in force for each entry, with overrides already applied.
std::vector<std::string> texts(const NameTable& table)
{
    std::vector<std::string> result;
    for (std::int32_t i = 0; i < NameTable::entryCount; ++i)
        result.emplace_back(table.text(i).chars());
    return result;
}

class NameTableTest : public ::testing::Test {
protected:
    void TearDown() override { NameTable::instance().removeOverrides(); }

    std::string path() const { return folder.file("second.ini"); }
    KitFileEntry file() const { return KitFileEntry(KitString(path().c_str())); }
    // Loads the profile file into the emptied table.
    void loadFile()
    {
        // Without this the loaded overrides would be added behind those still in the table.
        NameTable::instance().removeOverrides();
        KitProfile profile(file());
        NameTable::instance().load(profile);
    }

    TestFolder folder;
};

TEST_F(NameTableTest, TheFirstOverrideOfAnEntryWinsOverItsDefault)
{
    NameTable& table = NameTable::instance();
    EXPECT_STREQ(table.text(NameTable::templateWord).chars(), "template");
    table.addOverride(new NameOverride("generic", "first", NameTable::templateWord));
    table.addOverride(new NameOverride("ignored", "second", NameTable::templateWord));
    EXPECT_STREQ(table.text(NameTable::templateWord).chars(), "generic");
    EXPECT_STREQ(table.text(NameTable::aliasWord).chars(), "typedef");
    // Valid entries run from 0 to entryCount - 1; an index on either side gives an empty text.
    EXPECT_STREQ(table.text(NameTable::entryCount).chars(), "");
    EXPECT_STREQ(table.text(-1).chars(), "");
}

TEST_F(NameTableTest, KeyNamesGiveTheirIndexAndUnknownNamesZero)
{
    EXPECT_EQ(NameTable::indexOf("templateWord"), NameTable::templateWord);
    EXPECT_EQ(NameTable::indexOf("enumWord"), NameTable::enumerationWord);
    // Zero is also the index of a real entry, so the result alone does not tell an unknown name
    // from that entry.
    EXPECT_EQ(NameTable::indexOf("nothing"), 0);
    EXPECT_EQ(NameTable::indexOf(nullptr), 0);
}

TEST_F(NameTableTest, OverridesComeBackFromTheProfileAsTheyWereSaved)
{
    NameTable& table = NameTable::instance();
    const std::vector<std::string> defaults = texts(table);
    // The five overrides cover the special cases: entry 0, which is stored without a key name, a
    // second override of the same entry, empty texts, and a note holding characters that have a
    // meaning in a profile.
    table.addOverride(new NameOverride("generic", "first", NameTable::templateWord));
    table.addOverride(new NameOverride("zero", "no key name", 0));
    table.addOverride(new NameOverride("ignored", "second", NameTable::templateWord));
    table.addOverride(new NameOverride("", "", NameTable::aliasWord));
    table.addOverride(new NameOverride("sealed", "a note with blanks = and ;", NameTable::operationSuffixB));
    EXPECT_TRUE(table.isChanged());
    // Taken before the save, to be compared with what the reload gives.
    const std::vector<Override> saved = overrides(table);
    const std::vector<std::string> savedTexts = texts(table);
    {
        KitProfile profile(file());
        table.save(profile);
        ASSERT_TRUE(profile.release());
    }
    // Saving clears the changed mark that adding the overrides had set.
    EXPECT_FALSE(table.isChanged());
    const std::string written = readTextFile(path());
    EXPECT_NE(written.find("[NameTable]"), std::string::npos) << written;
    EXPECT_NE(written.find("Count=5\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Override0=generic#first#templateWord\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Override1=zero#no key name\n"), std::string::npos) << written;

    loadFile();
    EXPECT_EQ(overrides(table), saved);
    EXPECT_EQ(texts(table), savedTexts);
    EXPECT_FALSE(table.isChanged()) << "only what the profile holds";
    std::vector<std::string> expected = defaults;
    expected[0] = "zero";
    // An empty override still counts: it replaces the default with an empty text.
    expected[NameTable::aliasWord] = "";
    // The later "ignored" is stored and loaded too, but the first override of the entry wins.
    expected[NameTable::templateWord] = "generic";
    expected[NameTable::operationSuffixB] = "sealed";
    EXPECT_EQ(savedTexts, expected);
}

// A shorter list leaves the keys beyond it, which its count no longer reaches.
TEST_F(NameTableTest, ASavedShorterListHidesTheKeysLeftBeyondIt)
{
    NameTable& table = NameTable::instance();
    for (const char* text : {"a", "b", "c"})
        table.addOverride(new NameOverride(text, "", NameTable::bodyOpen));
    {
        KitProfile profile(file());
        table.save(profile);
        table.removeOverrides();
        table.addOverride(new NameOverride("d", "", NameTable::bodyClose));
        // This save writes its single override to Override0, while Override2=c# from the first
        // save stays in the file.
        table.save(profile);
    }
    const std::string written = readTextFile(path());
    EXPECT_NE(written.find("Override2=c#"), std::string::npos) << written;
    loadFile();
    EXPECT_EQ(overrides(table), (std::vector<Override>{{"d", "", NameTable::bodyClose}}));
}

// Each stored value beside good ones: what it gives, and that the others are kept.
TEST_F(NameTableTest, EachStoredValueGivesItsOverrideOrNone)
{
    struct Case {
        std::string value;
        std::vector<Override> loaded;
    };
    // Two such parts with their separators and key name make a value of 140,014 characters.
    const std::string overlong(70000, 'x');
    const std::vector<Case> cases = {
        {"generic#first#templateWord", {{"generic", "first", NameTable::templateWord}}},
        {"text#note", {{"text", "note", 0}}},
        {"no separator", {}},
        {"", {}},
        {"#", {{"", "", 0}}},
        {"#only a note#aliasWord", {{"", "only a note", NameTable::aliasWord}}},
        {"x##enumWord", {{"x", "", NameTable::enumerationWord}}},
        // What follows the second '#' is the key name, whole and byte for byte.
        {"x#y#noSuchKey", {{"x", "y", 0}}},
        {"x#y#templateword", {{"x", "y", 0}}},
        {"x#y#templateWord ", {{"x", "y", NameTable::templateWord}}},  // the profile drops edge blanks
        {"x#y#c#templateWord", {{"x", "y", 0}}},
        {"x#y#", {{"x", "y", 0}}},
        // Longer than the profile's strings: the line is no key.
        {overlong + "#" + overlong + "#templateWord", {}},
    };
    // These stand at Override0 and Override2, around the value under test, and show that a bad
    // value in between neither stops the load nor shifts the others.
    const std::vector<Override> neighbours = {{"before", "", NameTable::bodyOpen}, {"after", "", NameTable::bodyClose}};
    for (const Case& test : cases) {
        // The count is 3, so Override3 must never show up in the result.
        writeTextFile(path(), "[NameTable]\nCount=3\nOverride0=before##bodyOpen\nOverride1=" + test.value +
                                  "\nOverride2=after##bodyClose\nOverride3=beyond the count#\n");
        loadFile();
        std::vector<Override> expected = {neighbours[0]};
        expected.insert(expected.end(), test.loaded.begin(), test.loaded.end());
        expected.push_back(neighbours[1]);
        // Only the first 40 characters are printed, which keeps the overlong value out of the
        // message.
        EXPECT_EQ(overrides(NameTable::instance()), expected) << test.value.substr(0, 40);
    }
}

TEST_F(NameTableTest, TheCountReadsNoMoreKeysThanTheSectionHolds)
{
    // The number at the start of the count is used, so "2 overrides" reads two, while an empty,
    // negative or wordy count reads none. 4000000000 is too large for a signed 32-bit number and
    // still gives just the two keys present.
    const std::vector<std::pair<std::string, std::vector<Override>>> cases = {
        {"", {}},
        {"-3", {}},
        {"none", {}},
        {"1", {{"a", "", 0}}},
        {"2 overrides", {{"a", "", 0}, {"b", "", 0}}},
        {"4000000000", {{"a", "", 0}, {"b", "", 0}}},
    };
    for (const auto& [count, loaded] : cases) {
        writeTextFile(path(), "[NameTable]\nCount=" + count + "\nOverride0=a#\nOverride1=b#\n");
        loadFile();
        EXPECT_EQ(overrides(NameTable::instance()), loaded) << count;
    }
    // No section at all: no overrides, and the profile is left as it was.
    writeTextFile(path(), "[Other]\nCount=2\nOverride0=a#\n");
    loadFile();
    EXPECT_EQ(NameTable::instance().overrideCount(), 0);
    EXPECT_EQ(readTextFile(path()), "[Other]\nCount=2\nOverride0=a#\n");
}

// Loading appends: overrides added before it still win.
TEST_F(NameTableTest, LoadingAppendsAfterTheOverridesThereAre)
{
    NameTable& table = NameTable::instance();
    writeTextFile(path(), "[NameTable]\nCount=1\nOverride0=stored#\n");
    // Added without clearing the table, and loadFile is avoided below because it would remove this
    // override.
    table.addOverride(new NameOverride("added", "", 0));
    {
        KitProfile profile(file());
        table.load(profile);
    }
    EXPECT_EQ(overrides(table), (std::vector<Override>{{"added", "", 0}, {"stored", "", 0}}));
    // The load does not clear the changed mark, as the table now holds an override that the
    // profile lacks.
    EXPECT_TRUE(table.isChanged());
    // Both overrides are for entry 0, and the one added first comes first in the list.
    EXPECT_EQ(std::string(table.text(0).chars()), "added");
}

}  // namespace
}  // namespace modelyard
