/*
 * Checks the reader of string tables, whose lines hold an id, a tab and a text with backslash
 * escapes. Good lines end up in the table. A bad one is left out and leaves a message with its
 * line number, and reading goes on after it.
 */
#include "kit/KitStringTable.h"

#include "support/KitPrinters.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

TEST(KitStringTable, ReadsIdsTextsAndEscapes)
{
    KitStringTable table = KitStringTable::read(
        "# a comment\n"
        "\n"
        "10\tPlain text\n"
        "11\tTab\\there, line\\nbreak, \\\"quoted\\\", back\\\\slash\r\n"
        "12\t\\x80 and \xC3\xA4\n"
        "13\t\n",
        0, 1434);
    EXPECT_TRUE(table.problems().empty());
    EXPECT_EQ(*table.find(10), KitString("Plain text"));
    EXPECT_EQ(*table.find(11), KitString("Tab\there, line\nbreak, \"quoted\", back\\slash"));
    // Escaped bytes stay bytes; UTF-8 text becomes Windows-1252.
    EXPECT_EQ(*table.find(12), KitString("\x80 and \xE4"));
    // An id with an empty text is found, unlike a missing id, for which find() gives null.
    EXPECT_TRUE(table.find(13)->isEmpty());
    EXPECT_EQ(table.find(14), nullptr);
    EXPECT_EQ(table.ids(), (std::vector<std::uint16_t>{10, 11, 12, 13}));
}

TEST(KitStringTable, BadLinesAreLeftOutAndNamed)
{
    KitStringTable table = KitStringTable::read(
        "1\tgood\n"
        "no tab here\n"
        "x2\tnot a number\n"
        "5000\toutside the range\n"
        "3\tbad \\q escape\n"
        "4\tcut off \\x4\n"
        "1\tagain\n"
        "6\t\xE6\x97\xA5 has no Windows-1252 form\n"
        "7\t\xFF is not UTF-8\n",
        0, 1434);
    EXPECT_EQ(*table.find(1), KitString("good"));
    EXPECT_EQ(table.ids(), std::vector<std::uint16_t>{1});
    ASSERT_EQ(table.problems().size(), 8u);
    EXPECT_EQ(table.problems()[0], "line 2: no id and tab at the start");
    EXPECT_EQ(table.problems()[2], "line 4: the id lies outside the table's range");
    // The first text given for an id stays; the repeated line does not replace it.
    EXPECT_EQ(table.problems()[5], "line 7: the id is given twice");
}

}  // namespace
}  // namespace modelyard
