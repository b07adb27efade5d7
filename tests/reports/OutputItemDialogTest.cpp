// The output item dialog: a category shown with its columns and widths, columns
// added, removed and moved, headings edited, and OK or Cancel for the table.
#include "reports/OutputItemDialog.h"

#include "app/Application.h"
#include "foundation/StringCatalog.h"
#include "kit/KitModalRunner.h"
#include "kit/KitProfile.h"
#include "reports/CellControl.h"
#include "reports/OptionSetDialogs.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// Each test edits the table named "Mine", which is kept in a section of the application's own
// program profile. That profile is shared, so the section is deleted both before and after a test:
// leftovers of an earlier run cannot change the starting table, and nothing stays behind.
class OutputItemDialogTest : public testing::Test {
protected:
    OutputItemDialogTest() : profile(*Application::instance().programProfile()), table(&profile, KitString("Mine"))
    {
        profile.deleteSection(table.section());
    }
    ~OutputItemDialogTest() override { profile.deleteSection(table.section()); }

    // Invokes the selection handler itself, once, after all positions are set. The dialog thus
    // reacts to {0, 2} as one choice and not to each step towards it.
    static void choose(ItemDataList& list, std::vector<std::uint16_t> positions)
    {
        list.clearSelection();
        for (std::uint16_t position : positions)
            list.selectPos(position);
        list.selectHandler().invoke(&list);
    }
    static std::vector<std::string> entries(const ItemDataList& list)
    {
        std::vector<std::string> texts;
        for (std::uint16_t i = 0; i < list.entryCount(); ++i)
            texts.emplace_back(list.entryText(i).chars());
        return texts;
    }
    // The shown items of the working copy's category in their order.
    static std::vector<std::int32_t> shownOrder(const OutputItemCategory& category)
    {
        // The order comes first in each pair, so sorting the pairs sorts by order. An order of 0
        // means the item is not shown: with a at 2, b at 0 and c at 1 the result is c, a.
        std::vector<std::pair<std::int32_t, std::int32_t>> shown;
        for (const auto& [code, item] : category.items)
            if (item->order != 0)
                shown.emplace_back(item->order, code);
        std::sort(shown.begin(), shown.end());
        std::vector<std::int32_t> codes;
        for (const auto& entry : shown)
            codes.push_back(entry.second);
        return codes;
    }

    // Declared before the table because the table is constructed from it; members are initialised
    // in the order of their declaration.
    KitProfile& profile;
    OutputItemTable table;
};

TEST_F(OutputItemDialogTest, TheFirstCategoryIsShownWithItsFixedWidths)
{
    OutputItemDialog dialog(nullptr, table);
    EXPECT_NE(std::string(dialog.title().chars()).find(" - Mine"), std::string::npos);
    EXPECT_EQ(dialog.listBox1.entryCount(), 18);
    ASSERT_TRUE(dialog.selectedCategory()->fixedColumns);
    // A category with fixed columns can still be looked at, but its list of available columns and
    // the button for it are disabled.
    EXPECT_FALSE(dialog.multiListBox1.control().isEnabled());
    EXPECT_FALSE(dialog.pushButton2.isEnabled());
    ASSERT_EQ(dialog.weightedPanel1.cellCount(), 2);
    EXPECT_EQ(*dialog.weightedPanel1.cell(1)->label(0), KitString("1"));
    // Shares are percentages of the panel's width and not whole numbers, hence the tolerance.
    EXPECT_NEAR(dialog.weightedPanel1.share(0), 25.0, 0.5);
    EXPECT_EQ(dialog.editField3.text(), dialog.selectedCategory()->title);
}

TEST_F(OutputItemDialogTest, ColumnsAreRemovedAddedAndMoved)
{
    OutputItemDialog dialog(nullptr, table);
    choose(dialog.listBox1, {7});
    // This refers to the dialog's working copy, so later calls of shownOrder see the effect of
    // each click. List positions count from 0 and differ from category codes: position 7 holds
    // code 8.
    OutputItemCategory& classes = *dialog.selectedCategory();
    ASSERT_EQ(classes.code, 8);
    const std::vector<std::int32_t> before = shownOrder(classes);
    EXPECT_EQ(dialog.multiListBox2.entryCount(), before.size());
    EXPECT_EQ(dialog.weightedPanel1.cellCount(), std::int32_t(before.size()));

    dialog.pushButton4.click();  // remove all
    EXPECT_EQ(dialog.multiListBox2.entryCount(), 0);
    EXPECT_EQ(dialog.weightedPanel1.cellCount(), 0);
    // Removing a column resets its width to 1 besides taking away its place in the order.
    for (const auto& entry : classes.items) {
        EXPECT_EQ(entry.second->order, 0);
        EXPECT_EQ(entry.second->width, 1);
    }

    // Three columns added to none: a third each.
    std::vector<std::int32_t> firstThree;
    // The codes are read before the click, because adding the columns takes them out of this list.
    for (std::uint16_t i = 0; i < 3; ++i)
        firstThree.push_back(static_cast<OutputItem*>(dialog.multiListBox1.dataAt(i))->code);
    choose(dialog.multiListBox1, {0, 1, 2});
    EXPECT_TRUE(dialog.pushButton1.isEnabled());
    dialog.pushButton1.click();
    EXPECT_FALSE(dialog.pushButton1.isEnabled());
    ASSERT_EQ(dialog.weightedPanel1.cellCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(dialog.weightedPanel1.share(i), 100.0 / 3, 0.5);
    EXPECT_EQ(shownOrder(classes), firstThree);
    const std::int32_t a = firstThree[0];
    const std::int32_t b = firstThree[1];
    const std::int32_t c = firstThree[2];
    // The item keeps a whole percentage, so a share of 33.3 is stored as 33.
    EXPECT_EQ(classes.item(a)->width, 33);

    // The first stays at the top, the third moves above the second.
    choose(dialog.multiListBox2, {0, 2});
    dialog.pushButton8.click();
    // From a, b, c with a and c chosen, a has no room above it and stays, while c passes b. The
    // selection follows the moved entries, from positions 0 and 2 to 0 and 1.
    EXPECT_EQ(shownOrder(classes), (std::vector<std::int32_t>{a, c, b}));
    EXPECT_EQ(dialog.multiListBox2.selectedPositions(), (std::vector<std::uint16_t>{0, 1}));
    choose(dialog.multiListBox2, {0});
    dialog.pushButton9.click();
    // Moving a down by one lets it change places with c, giving c, a, b.
    EXPECT_EQ(shownOrder(classes), (std::vector<std::int32_t>{c, a, b}));

    // Removed columns go after those available before.
    const std::size_t available = dialog.multiListBox1.entryCount();
    // Position 1 now holds a, so c and b remain shown and a must turn up as the last available
    // column.
    choose(dialog.multiListBox2, {1});
    dialog.pushButton3.click();
    EXPECT_EQ(shownOrder(classes), (std::vector<std::int32_t>{c, b}));
    EXPECT_EQ(dialog.multiListBox1.entryCount(), available + 1);
    EXPECT_EQ(entries(dialog.multiListBox1).back(), StringCatalog::text(classes.item(a)->nameText).chars());
}

TEST_F(OutputItemDialogTest, OkKeepsTheEditsAndCancelDoesNot)
{
    const KitString heading = table.category(8)->item(8)->heading;
    {
        // This dialog is never closed with OK. It leaves its block with edits in the working copy
        // only, which stands for a cancel.
        OutputItemDialog dialog(nullptr, table);
        choose(dialog.listBox1, {7});
        choose(dialog.multiListBox2, {0});
        EXPECT_TRUE(dialog.editField2.isEnabled());
        // The field is emptied first so that the typed text replaces the old heading instead of
        // joining it.
        dialog.editField2.setText(KitString());
        dialog.editField2.enterText("Class name");
        EXPECT_EQ(dialog.working().category(8)->item(8)->heading, KitString("Class name"));
        EXPECT_EQ(*dialog.weightedPanel1.cell(0)->label(0), KitString("Class name"));
        const float share = dialog.weightedPanel1.share(0);
        dialog.pushButton6.click();  // wider
        EXPECT_GT(dialog.weightedPanel1.share(0), share);
        // The cast drops the fraction, so the stored width is the share rounded down.
        EXPECT_EQ(dialog.working().category(8)->item(8)->width, std::int32_t(dialog.weightedPanel1.share(0)));
        EXPECT_TRUE(writeScreenshot(dialog, "OutputItemDialog"));
    }
    EXPECT_EQ(table.category(8)->item(8)->heading, heading) << "no OK: the table is unchanged";

    OutputItemDialog dialog(nullptr, table);
    choose(dialog.listBox1, {7});
    choose(dialog.multiListBox2, {0});
    dialog.editField2.setText(KitString());
    dialog.editField2.enterText("Class name");
    dialog.okButton1.click();
    EXPECT_EQ(table.category(8)->item(8)->heading, KitString("Class name"));
    // A second table built from the same profile and name shows what OK has stored, independently
    // of the table in memory.
    OutputItemTable stored(&profile, KitString("Mine"));
    EXPECT_EQ(stored.category(8)->item(8)->heading, KitString("Class name")) << "saved in the profile";
}

// The copy button takes the settings of another set: the selected category only,
// or every category; the set being edited is not offered.
TEST_F(OutputItemDialogTest, CopyTakesAnotherSetsCategoryOrEverything)
{
    const OutputItemTable namesOnly(3);
    struct Case {
        bool all;
        bool firstCopied;
        bool otherCopied;
    } cases[] = {{false, true, false}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.all);
        OutputItemTable edited(&profile, KitString("Mine"));
        // Every title is overwritten first. A title equal to that of "Names only" afterwards can
        // then only come from copying.
        for (const auto& [code, category] : edited.categories())
            category->title = KitString("Mine's");
        std::vector<std::string> offered;
        // Plays the user inside the copy dialog, which runs while the click on pushButton7 is
        // still in progress. The runner must therefore exist before that click, and it passes what
        // the dialog offered out through `offered`.
        KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
            auto& copy = dynamic_cast<CopyOutputSettingsDialog&>(*modal.modalDialog());
            offered = entries(copy.listBox1);
            EXPECT_TRUE(copy.radioButton4.isChecked());
            copy.listBox1.clearSelection();
            copy.listBox1.selectText(KitString("Names only"));
            // The choice checked at the start copies just the selected category; the other button
            // is clicked only for the case that copies all.
            if (c.all)
                copy.radioButton5.click();
            copy.okButton1.click();
            return copy.endCode();
        });
        OutputItemDialog dialog(nullptr, edited);
        const std::int32_t shownCategory = dialog.selectedCategory()->code;
        dialog.pushButton7.click();
        EXPECT_EQ(offered, (std::vector<std::string>{"Overview", "Complete", "Names only"}));
        const OutputItemTable& working = dialog.working();
        // Comparing with a flag tests both directions: where nothing should be copied, the titles
        // must still differ. Category 8 stands for those not selected, as the dialog opens on its
        // first category.
        EXPECT_EQ(working.category(shownCategory)->title == namesOnly.category(shownCategory)->title, c.firstCopied);
        EXPECT_EQ(working.category(8)->title == namesOnly.category(8)->title, c.otherCopied);
        EXPECT_EQ(dialog.editField3.text(), working.category(shownCategory)->title) << "the category is shown again";
    }
}

}  // namespace
}  // namespace modelyard
