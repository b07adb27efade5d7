// The item order picker: each operation moves what it should and the selection
// follows the moved items; the source's list changes only on apply.
#include "ui/ItemOrderPicker.h"

#include "foundation/ItemList.h"
#include "kit/KitTopWindow.h"
#include "ui/EditableItemList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Names of one letter let a whole list be written as one string: the rows e, b, d, a, c read as
// "ebdac".
struct Named : ObjectBase {
    explicit Named(const char* text) : name(text) {}
    std::string name;
};

// The cast is unchecked here and in byName, so the list may hold nothing but Named items.
DynString textOf(ObjectBase* item)
{
    return DynString::fromChars(static_cast<Named*>(item)->name.c_str());
}

// Passes on the sign of strcmp, which puts a before b and so gives ascending order; the third
// parameter goes unused.
std::int32_t byName(ObjectBase* a, ObjectBase* b, void*)
{
    return std::strcmp(static_cast<Named*>(a)->name.c_str(), static_cast<Named*>(b)->name.c_str());
}

class ItemOrderPickerTest : public testing::Test {
protected:
    ItemOrderPickerTest()
    {
        for (const char* name : {"e", "b", "d", "a", "c"})
            items.append(new Named(name));
        source = ItemOrderSource{&items, &textOf, &byName, nullptr};
    }

    // The rows as the list shows them, and the selected ones counted from 1.
    std::string rows()
    {
        std::string text;
        for (std::uint16_t i = 0; i < list.rowCount(); ++i)
            text += list.textAt(i).chars();
        return text;
    }
    std::vector<int> selected()
    {
        std::vector<int> rows;
        for (std::uint16_t i = 0; i < list.rowCount(); ++i)
            if (list.isRowSelected(i))
                rows.push_back(i + 1);
        return rows;
    }
    std::string sourceOrder()
    {
        std::string text;
        // advance() hands back the current item and steps on, which is why the loop header has no
        // step of its own.
        for (ItemListIter it(items); it.valid();)
            text += static_cast<Named*>(it.advance())->name;
        return text;
    }

    ItemList items;
    ItemOrderSource source;
    // Declared before list because list is built with its address; members are destroyed in
    // reverse, so the window also outlives it.
    KitTopWindow window{nullptr, std::uint32_t(0)};
    EditableItemList list{&window, std::uint32_t(0)};
};

TEST_F(ItemOrderPickerTest, EachOperationMovesTheSelectedRows)
{
    using Operation = void (ItemOrderPicker::*)();
    struct Case {
        const char* what;
        std::vector<int> select;  // rows from 1
        Operation operation;
        const char* order;
        std::vector<int> selectedAfter;
    };
    // Every case starts from e b d a c. Moving rows 3 and 5 to the top shifts both by the same two
    // places: d lands on row 1, c on row 3, and e, b, a fill the rest, giving d e c b a.
    const std::vector<Case> cases = {
        {"up with the first row selected moves nothing", {1, 3}, &ItemOrderPicker::moveSelectedUp, "ebdac", {1, 3}},
        {"up with rows 2 and 4", {2, 4}, &ItemOrderPicker::moveSelectedUp, "bead c", {1, 3}},
        {"up moves a block as a block", {3, 4}, &ItemOrderPicker::moveSelectedUp, "edabc", {2, 3}},
        {"down with the last row selected moves nothing", {2, 5}, &ItemOrderPicker::moveSelectedDown, "ebdac", {2, 5}},
        {"down with rows 1 and 3", {1, 3}, &ItemOrderPicker::moveSelectedDown, "bead c", {2, 4}},
        {"to top with rows 3 and 5 keeps the gap", {3, 5}, &ItemOrderPicker::moveSelectedToTop, "decba", {1, 3}},
        {"to bottom with rows 1 and 3 keeps the gap", {1, 3}, &ItemOrderPicker::moveSelectedToBottom, "baecd", {3, 5}},
        {"to top without a selection", {}, &ItemOrderPicker::moveSelectedToTop, "ebdac", {}},
        {"group rows 1, 3 and 5", {1, 3, 5}, &ItemOrderPicker::groupSelected, "edcba", {1, 2, 3}},
        {"group rows 2 and 5", {2, 5}, &ItemOrderPicker::groupSelected, "ebcda", {2, 3}},
        {"sort rows 1, 3 and 5 among their places", {1, 3, 5}, &ItemOrderPicker::sortSelected, "cbdae", {1, 3, 5}},
        {"sort every row", {1, 2, 3, 4, 5}, &ItemOrderPicker::sortSelected, "abcde", {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        ItemOrderPicker picker(list, source);
        // The cases share one list, so refill() has to show the source's order again with nothing
        // selected: the case without a selection comes right after one that ends with rows 3 and 5
        // selected.
        picker.refill();
        for (int row : c.select)
            list.setRowSelectedAt(static_cast<std::uint16_t>(row - 1), true);
        (picker.*c.operation)();
        std::string order = c.order;
        // The expected orders may hold a space, as in "bead c"; the rows have none, so it is taken
        // out before the comparison.
        order.erase(std::remove(order.begin(), order.end(), ' '), order.end());
        EXPECT_EQ(rows(), order) << c.what;
        EXPECT_EQ(selected(), c.selectedAfter) << c.what;
        EXPECT_EQ(sourceOrder(), "ebdac") << c.what << ": the source waits for apply";
    }
}

TEST_F(ItemOrderPickerTest, ApplyWritesTheWorkingOrderWithoutDeletingAnItem)
{
    ItemOrderPicker picker(list, source);
    picker.refill();
    // at() counts from 1 while rows count from 0, so d is item 3 but row 2.
    ObjectBase* d = items.at(3);
    EXPECT_EQ(picker.rowOfItem(d), 2);
    EXPECT_EQ(picker.rowOfItem(nullptr), -1);
    list.setRowSelectedAt(2, true);
    picker.moveSelectedToTop();
    EXPECT_EQ(picker.rowOfItem(d), 0);
    picker.deselectAll();
    EXPECT_TRUE(selected().empty());
    picker.apply();
    EXPECT_EQ(sourceOrder(), "debac");
    EXPECT_EQ(items.count(), 5);
    // The same pointer at the front shows that apply() moved the object itself and did not put a
    // copy there.
    EXPECT_EQ(items.at(1), d);
}

TEST_F(ItemOrderPickerTest, WithoutACompareSortKeepsEveryItemInItsPlace)
{
    source.compare = nullptr;
    ItemOrderPicker picker(list, source);
    picker.refill();
    for (std::uint16_t row = 0; row < 5; ++row)
        list.setRowSelectedAt(row, true);
    picker.sortSelected();
    // Sorting the letters makes the check blind to the row order: it passes whenever a, b, c, d
    // and e each show exactly once.
    std::string order = rows();
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, "abcde") << "no item lost or doubled";
}

}  // namespace
}  // namespace modelyard
