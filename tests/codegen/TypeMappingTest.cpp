/*
 * Checks an ordered list that maps logical type names to target type names along the three ways
 * its contents travel: copying, a binary record through a FileStream, and a section of a text
 * profile. Tests build lists from plain string pairs and flatten them back into pairs, so one
 * comparison covers order, duplicates and count. The record and profile tests share one path in a
 * test folder, so a reading step depends on the writing step before it.
 */
#include "model/TypeMapping.h"

#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "kit/KitFileEntry.h"
#include "kit/KitProfile.h"
#include "support/ModelFixtures.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace modelyard {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs pairsOf(const TypeMappingList& list)
{
    Pairs pairs;
    // The header has no step part because advance() both returns the current item and moves on. A
    // second call in the body would skip a mapping.
    for (ItemListIter it(list.mappings()); it.valid();) {
        auto* mapping = static_cast<TypeMapping*>(it.advance());
        pairs.emplace_back(mapping->logicalType().chars(), mapping->targetType().chars());
    }
    return pairs;
}

// Keeps the order and the duplicates of the pairs. Nothing here deletes a mapping after append, so
// it is left to the list.
TypeMappingList listOf(const Pairs& pairs)
{
    TypeMappingList list;
    for (const auto& [logical, target] : pairs)
        list.append(new TypeMapping(logical.c_str(), target.c_str()));
    return list;
}

class TypeMappingTest : public ::testing::Test {
protected:
    TestFolder folder;
    // Initialised from folder, so it has to stay declared below it.
    std::string path = folder.file("mappings");
};

TEST_F(TypeMappingTest, TheFirstMappingOfATypeWinsAndCaseCounts)
{
    const TypeMappingList list = listOf({{"int", "INTEGER"}, {"Money", "DECIMAL(12,2)"}, {"int", "BIGINT"}});
    EXPECT_STREQ(list.targetFor("int").chars(), "INTEGER");
    EXPECT_STREQ(list.targetFor("Money").chars(), "DECIMAL(12,2)");
    // A miss gives an empty string rather than a failure, and a null name counts as a miss.
    EXPECT_STREQ(list.targetFor("money").chars(), "");
    EXPECT_STREQ(list.targetFor("unknown").chars(), "");
    EXPECT_STREQ(list.targetFor(nullptr).chars(), "");
}

TEST_F(TypeMappingTest, ACopyOwnsItsOwnMappings)
{
    TypeMappingList original = listOf({{"int", "INTEGER"}, {"char", "CHAR(1)"}});
    TypeMappingList copy(original);
    // Positions count from one, so this is the "int" mapping. If the two lists shared it, BIGINT
    // would show up in the copy as well.
    static_cast<TypeMapping*>(original.mappings().at(1))->setTargetType("BIGINT");
    EXPECT_EQ(pairsOf(copy), (Pairs{{"int", "INTEGER"}, {"char", "CHAR(1)"}}));
    // The target already holds two mappings. Assignment has to drop them, otherwise four pairs
    // would come back.
    copy = original;
    EXPECT_EQ(pairsOf(copy), (Pairs{{"int", "BIGINT"}, {"char", "CHAR(1)"}}));
}

TEST_F(TypeMappingTest, TheRecordReadsBackAndAppends)
{
    const Pairs stored = {{"int", "INTEGER"}, {"", ""}, {"String", "VARCHAR(255)"}};
    const TypeMappingList written = listOf(stored);
    // Loading adds to what the list holds, so "kept" stays in front and the result has 1 + 3 = 4
    // pairs. The pair of empty strings is a real entry of the record and must not be dropped.
    TypeMappingList read = listOf({{"kept", "FIRST"}});
    roundTrip(path, [&](FileStream& out) { written.save(out); }, [&](FileStream& in) { read.load(in); });
    Pairs expected = {{"kept", "FIRST"}};
    expected.insert(expected.end(), stored.begin(), stored.end());
    EXPECT_EQ(pairsOf(read), expected);

    TypeMappingList empty;
    TypeMappingList none;
    roundTrip(path, [&](FileStream& out) { empty.save(out); }, [&](FileStream& in) { none.load(in); });
    EXPECT_EQ(none.count(), 0);
}

TEST_F(TypeMappingTest, ADamagedRecordIsAFailedRead)
{
    const TypeMappingList written = listOf({{"int", "INTEGER"}, {"double", "DOUBLE PRECISION"}});
    {
        FileStream out;
        ASSERT_TRUE(out.open(path.c_str(), FileAccess::write));
        written.save(out);
        ASSERT_TRUE(out.close());
    }
    const std::string whole = readTextFile(path);
    // Tries every proper prefix of the record, from no bytes at all to one byte short.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        writeTextFile(path, whole.substr(0, length));
        FileStream in;
        ASSERT_TRUE(in.open(path.c_str(), FileAccess::read));
        TypeMappingList list;
        list.load(in);
        EXPECT_TRUE(in.failed());
        // The record holds two mappings and lacks at least its last byte, so at most the first can
        // have been read in full.
        EXPECT_LE(list.count(), 1);
    }

    std::string lying = whole;
    lying[0] = 0x7F;  // a count of 127 mappings in a file of two
    writeTextFile(path, lying);
    FileStream in;
    ASSERT_TRUE(in.open(path.c_str(), FileAccess::read));
    TypeMappingList list;
    list.load(in);
    EXPECT_TRUE(in.failed());
    // Not even the intact first mapping may arrive here, while the cut files above may leave one.
    EXPECT_EQ(list.count(), 0);
}

TEST_F(TypeMappingTest, AProfileWithoutMappingsGetsTheBuiltInOnes)
{
    const KitFileEntry file(KitString(path.c_str()));
    TypeMappingList list = listOf({{"old", "OLD"}});
    {
        // Nothing has written the file yet, so the section is missing. The scope ends this profile
        // before a second one opens the same path.
        KitProfile profile(file);
        loadTypeMappings(list, profile);
        ASSERT_TRUE(profile.release());
    }
    EXPECT_EQ(list.count(), 9);
    EXPECT_STREQ(list.targetFor("old").chars(), "");

    KitProfile profile(file);
    profile.selectSection(KitString(typeMappingSection));
    // A fresh profile finds the nine keys in the file, so loading also stored the built-in
    // mappings and did not just fill the list.
    EXPECT_EQ(profile.keyCount(), 9);
    TypeMappingList again;
    loadTypeMappings(again, profile);
    EXPECT_EQ(pairsOf(again), pairsOf(list));
}

TEST_F(TypeMappingTest, AProfileSectionIsReadAsItStands)
{
    writeTextFile(path, "[TypeMappings]\nint=NUMBER(10)\nblank=\nMoney=DECIMAL(12,2)\n");
    KitProfile profile(KitFileEntry(KitString(path.c_str())));
    TypeMappingList list;
    loadTypeMappings(list, profile);
    // The key without a value is left out and the others keep their order.
    EXPECT_EQ(pairsOf(list), (Pairs{{"int", "NUMBER(10)"}, {"Money", "DECIMAL(12,2)"}}));

    writeTextFile(path, "[TypeMappings]\nonly=\n");
    KitProfile emptyValue(KitFileEntry(KitString(path.c_str())));
    // The list still holds two mappings from the load above. A section that exists but has only
    // blank values empties it and does not bring in the nine built-in ones.
    loadTypeMappings(list, emptyValue);
    EXPECT_EQ(list.count(), 0);
}

TEST_F(TypeMappingTest, SavingReplacesTheSection)
{
    writeTextFile(path, "[TypeMappings]\nstale=OLD\n[Other]\nkey=value\n");
    {
        KitProfile profile(KitFileEntry(KitString(path.c_str())));
        // The logical name contains the character that parts key from value in the profile. It has
        // to come back as "a=b" with "X", not as "a" with "b=X".
        saveTypeMappings(listOf({{"int", "INTEGER"}, {"a=b", "X"}}), profile);
        ASSERT_TRUE(profile.release());
    }
    KitProfile profile(KitFileEntry(KitString(path.c_str())));
    TypeMappingList list;
    loadTypeMappings(list, profile);
    EXPECT_EQ(pairsOf(list), (Pairs{{"int", "INTEGER"}, {"a=b", "X"}}));
    // Loading worked on the mapping section, so the other one is selected before its key is read.
    // Its value shows that saving touched only its own section.
    profile.selectSection(KitString("Other"));
    EXPECT_EQ(profile.readKey(KitString("key")), KitString("value"));
}

}  // namespace
}  // namespace modelyard
