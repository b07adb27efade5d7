/*
 * Checks a list and a combo box whose text rows each carry a data pointer. The rows() helper turns
 * a control's content into one string such as "a=A b=B ", so order and data are compared together,
 * and insertBac() feeds both controls the same three entries. A table of sorted and unsorted cases
 * runs through both, entry by entry and all at once. The other tests cover equal texts, positions
 * and removal, handlers and the combo box's edit text.
 */
#include "ui/ItemDataList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

constexpr std::uint32_t sorted = KitEntryControl::sortedStyle;

// Just the addresses matter: they serve as data pointers that rows() can name.
int A = 0, B = 0, C = 0;

struct HandlerTarget {
    void onSelect(void*) {}
    void onDouble(void*) {}
};

// The rows as text=data pairs, data named by the letter of its variable.
template <class Control>
std::string rows(const Control& control)
{
    std::string text;
    for (std::uint16_t row = 0; row < control.entryCount(); ++row) {
        const void* data = control.dataAt(row);
        // A null pointer shows as "-" and an unknown one as "?". Each row ends in a space, so the
        // expected strings do too.
        text += std::string(control.entryText(row).chars()) + "=" +
                (data == &A ? "A" : data == &B ? "B" : data == &C ? "C" : data ? "?" : "-") + " ";
    }
    return text;
}

// The same insertions into a list and a combo box, sorted or not.
template <class Control>
void insertBac(Control& control, std::uint16_t position)
{
    // The position is the same for all three, so at 0 in an unsorted control each entry goes above
    // the one before: b, then a b, then c a b.
    control.insertTextWithData(KitString("b"), &B, position);
    control.insertTextWithData(KitString("a"), &A, position);
    control.insertTextWithData(KitString("c"), &C, position);
}

TEST(ItemDataListTest, DataStaysWithItsRowInSortedAndUnsortedControls)
{
    struct Case {
        std::uint32_t style;
        std::uint16_t position;
        const char* rows;
        // The same entries given at once, in their order from the position on.
        const char* rowsAtOnce;
    };
    // Sorted controls ignore the position. Unsorted at 0, single insertions give c a b, while one
    // insertion of the whole list keeps its order, b a c.
    const Case cases[] = {
        {sorted, ItemDataList::npos, "a=A b=B c=C ", "a=A b=B c=C "},
        {sorted, 0, "a=A b=B c=C ", "a=A b=B c=C "},
        {0, ItemDataList::npos, "b=B a=A c=C ", "b=B a=A c=C "},
        {0, 0, "c=C a=A b=B ", "b=B a=A c=C "},
    };
    const std::vector<KitEntry> bac = {{"b", &B}, {"a", &A}, {"c", &C}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        ItemDataList list(nullptr, c.style);
        insertBac(list, c.position);
        EXPECT_EQ(rows(list), c.rows);
        ItemDataComboBox combo(nullptr, c.style);
        insertBac(combo, c.position);
        EXPECT_EQ(rows(combo), c.rows);

        ItemDataList listAtOnce(nullptr, c.style);
        listAtOnce.insertEntries(bac, c.position);
        EXPECT_EQ(rows(listAtOnce), c.rowsAtOnce);
        ItemDataComboBox comboAtOnce(nullptr, c.style);
        comboAtOnce.insertEntries(bac, c.position);
        EXPECT_EQ(rows(comboAtOnce), c.rowsAtOnce);
    }
}

TEST(ItemDataListTest, DuplicateTextsKeepTheirOwnData)
{
    ItemDataList list(nullptr, sorted);
    list.insertTextWithData(KitString("a"), &A);
    list.insertTextWithData(KitString("a"), &B);
    // insertText() gives the row no data, shown as "-"; among equal texts the later row goes below
    // the earlier ones.
    list.insertText(KitString("a"));
    EXPECT_EQ(rows(list), "a=A a=B a=- ");
}

TEST(ItemDataListTest, PositionsAndRemoval)
{
    ItemDataList list(nullptr, std::uint32_t(0), ItemDataList::Selection::multiple);
    EXPECT_EQ(list.dataAt(ItemDataList::npos), nullptr);
    list.clearSelection();
    insertBac(list, ItemDataList::npos);
    // In dataAt() and setDataAt() npos means the last row, but removeAt() below takes it as no row
    // and removes nothing.
    EXPECT_EQ(list.dataAt(ItemDataList::npos), &C);
    EXPECT_EQ(list.indexOfData(&A), 1);
    EXPECT_EQ(list.indexOfData(nullptr), ItemDataList::npos);
    list.setDataAt(&A, ItemDataList::npos);
    EXPECT_EQ(rows(list), "b=B a=A c=A ");

    list.removeAt(ItemDataList::npos);
    EXPECT_EQ(list.entryCount(), 3);
    // Rows 1 and 2 now share the data &A, so the text alone decides which one goes.
    list.removeText(KitString("a"));
    EXPECT_EQ(rows(list), "b=B c=A ");
    list.removeAt(0);
    EXPECT_EQ(rows(list), "c=A ");

    list.selectPos(0);
    EXPECT_EQ(list.selectedCount(), 1);
    list.clearSelection();
    EXPECT_EQ(list.selectedCount(), 0);
    list.clear();
    EXPECT_EQ(list.entryCount(), 0);
}

TEST(ItemDataListTest, HandlersAreSwapped)
{
    HandlerTarget target;
    ItemDataList list(nullptr, std::uint32_t(0));
    Delegate select = Delegate::to<&HandlerTarget::onSelect>(&target);
    EXPECT_FALSE(list.swapSelectHandler(select).isSet());
    EXPECT_EQ(list.selectHandler(), select);
    EXPECT_EQ(list.swapSelectHandler(Delegate()), select);
    Delegate twice = Delegate::to<&HandlerTarget::onDouble>(&target);
    list.swapDoubleClickHandler(twice);
    EXPECT_EQ(list.doubleClickHandler(), twice);
}

TEST(ItemDataListTest, ComboFindsTheEntryOfItsEditText)
{
    ItemDataComboBox combo(nullptr, std::uint32_t(0));
    insertBac(combo, ItemDataComboBox::npos);
    combo.setText(KitString("zzz"));
    EXPECT_EQ(combo.posOfText(), ItemDataComboBox::npos);
    combo.setText(KitString("a"));
    EXPECT_EQ(combo.posOfText(), 1);
    EXPECT_EQ(combo.dataAt(combo.posOfText()), &A);
    EXPECT_EQ(combo.indexOfData(&C), 2);
}

}  // namespace
}  // namespace modelyard
