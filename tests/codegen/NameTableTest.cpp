#include "model/NameTable.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

class NameTableTest : public ::testing::Test {
protected:
    void TearDown() override { NameTable::instance().removeOverrides(); }
};

TEST_F(NameTableTest, TheFirstOverrideOfAnEntryWinsOverItsDefault)
{
    NameTable& table = NameTable::instance();
    EXPECT_STREQ(table.text(NameTable::templateWord).chars(), "template");
    table.addOverride(new NameOverride("generic", "first", NameTable::templateWord));
    table.addOverride(new NameOverride("ignored", "second", NameTable::templateWord));
    EXPECT_STREQ(table.text(NameTable::templateWord).chars(), "generic");
    EXPECT_STREQ(table.text(NameTable::aliasWord).chars(), "typedef");
    EXPECT_STREQ(table.text(NameTable::entryCount).chars(), "");
    EXPECT_STREQ(table.text(-1).chars(), "");
}

TEST_F(NameTableTest, KeyNamesGiveTheirIndexAndUnknownNamesZero)
{
    EXPECT_EQ(NameTable::indexOf("templateWord"), NameTable::templateWord);
    EXPECT_EQ(NameTable::indexOf("enumWord"), NameTable::enumerationWord);
    EXPECT_EQ(NameTable::indexOf("nothing"), 0);
    EXPECT_EQ(NameTable::indexOf(nullptr), 0);
}

}  // namespace
}  // namespace modelyard
