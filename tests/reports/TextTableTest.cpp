// Text tables: cells, widths and their scaling, row sorting, row heights and row
// drawing on the recording device; the item text table shaped by an output item
// category; the output item settings with their presets and profile form.
#include "ui/TextTable.h"

#include "app/Application.h"
#include "foundation/StringCatalog.h"
#include "kit/KitProfile.h"
#include "kit/KitRecordingDevice.h"
#include "reports/ItemTextTable.h"
#include "reports/OutputItemTable.h"
#include "ui/WrappedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// Returns a column's texts from top to bottom, the heading row included. The column must exist:
// cellText answers null outside the table, and a string cannot be made from null.
std::vector<std::string> column(const TextTable& table, std::int32_t c)
{
    std::vector<std::string> texts;
    for (std::int32_t r = 0; r < table.rowCount(); ++r)
        texts.emplace_back(table.cellText(r, c));
    return texts;
}

// Keeps whole records in drawing order, positions included, so a test can check where something
// was drawn. The prefix is given with its trailing blank, as in "rect ", to match the full first
// word.
std::vector<std::string> recordsStarting(const KitRecordingDevice& device, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& record : device.records())
        if (record.rfind(prefix, 0) == 0)
            found.push_back(record);
    return found;
}

TEST(TextTableTest, CellsOutsideTheTableAnswerNoneAndChangeNothing)
{
    TextTable table(2, 3);
    for (std::int32_t r = 0; r < 2; ++r)
        for (std::int32_t c = 0; c < 3; ++c) {
            // A new cell reads as an empty text and the value 0, which differs from the null of a
            // cell outside the table.
            EXPECT_STREQ(table.cellText(r, c), "");
            EXPECT_EQ(table.cellValue(r, c), 0);
        }
    // Rows and columns count from 0, so row 2 is the first one past the end of this table.
    EXPECT_EQ(table.setCell(2, 0, "x", 1), nullptr);
    EXPECT_EQ(table.setCell(0, -1, "x", 1), nullptr);
    EXPECT_EQ(table.cellText(0, 3), nullptr);
    EXPECT_STREQ(table.setCell(1, 2, "kept", 7), "kept");
    EXPECT_EQ(table.cellValue(1, 2), 7);

    // columnWeight hands out a reference, so a caller can store a 0 without any check. The
    // correction happens when the width is read, so the order of the next two lines matters.
    table.columnWeight(1) = 0;
    EXPECT_EQ(table.columnWidth(1), 1);
    EXPECT_EQ(table.columnWeight(1), 1) << "a 0 is raised to 1 as it is read";
    table.columnWeight(5) = 99;
    EXPECT_EQ(table.columnWeight(5), 1) << "the spare word of a column outside is not kept";
}

TEST(TextTableTest, WidthsAreSharedOutAndScaled)
{
    struct Case {
        const char* name;
        // Each case gets a new table of three columns and sets its widths in its own way.
        std::function<void(TextTable&)> set;
        // The results are compared with columnWidth, so these are the widths as read, after a 0
        // has been raised.
        std::vector<std::int32_t> weights;
    };
    // Each share is total times weight divided by the sum of the weights: 1000 by 1, 1, 2 gives
    // 250, 250, 500. Fractions are cut off, so 100 by 1, 1, 1 gives three times 33 and the last
    // unit goes to no column.
    const std::vector<Case> cases = {
        {"shares of a total", [](TextTable& t) { t.setColumnWidths(1000, {1, 1, 2}); }, {250, 250, 500}},
        {"truncated shares", [](TextTable& t) { t.setColumnWidths(100, {1, 1, 1}); }, {33, 33, 33}},
        {"shares of the layout width",
         [](TextTable& t) {
             // This form takes its total from the static layout width: 1000 * 20 / 100 = 200 for
             // the first column.
             TextTable::layoutWidth = 1000;
             t.setColumnWidthsFromArray({20, 30, 50});
         },
         {200, 300, 500}},
        {"scaled to a total",
         [](TextTable& t) {
             // The first call gives 10, 20 and 30; scaling their sum of 60 to 120 doubles each.
             t.setColumnWidths(60, {1, 2, 3});
             t.scaleColumnWidths(120);
         },
         {20, 40, 60}},
        {"scaling reads a 0 as 1",
         [](TextTable& t) {
             // With the 0 read as 1, the weights 1, 1 and 2 add up to 4, so 400 gives 100, 100 and
             // 200. Counted as 0, the first column would vanish.
             t.columnWeight(0) = 0;
             t.columnWeight(1) = 1;
             t.columnWeight(2) = 2;
             t.scaleColumnWidths(400);
         },
         {100, 100, 200}},
        {"widths without a sum change nothing", [](TextTable& t) { t.setColumnWidths(100, {0, 0, 0}); }, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        TextTable table(1, 3);
        c.set(table);
        EXPECT_EQ((std::vector<std::int32_t>{table.columnWidth(0), table.columnWidth(1), table.columnWidth(2)}),
                  c.weights)
            << c.name;
    }
    // The width is static and one case has set it; left at 1000 it would reach the tests that run
    // later.
    TextTable::layoutWidth = 0;
}

TEST(TextTableTest, SortingMovesTextsButNotValuesAndKeepsEqualTextsInOrder)
{
    TextTable table(6, 2);
    const char* names[] = {"Heading", "beta", "Alpha", "gamma", "alpha", "Beta"};
    for (std::int32_t r = 0; r < 6; ++r) {
        // Each cell gets a value made from its row, so that after sorting it shows whether the
        // values moved along with the texts.
        table.setCell(r, 0, names[r], r);
        table.setCell(r, 1, std::to_string(r).c_str(), 10 + r);
    }
    // Sorts by column 0 from row 1 to row 5, both included, so the heading in row 0 stays on top.
    // Case is ignored and equal texts keep their order: Alpha was above alpha, and beta above
    // Beta.
    table.sortRows(0, 1, 5);
    EXPECT_EQ(column(table, 0), (std::vector<std::string>{"Heading", "Alpha", "alpha", "beta", "Beta", "gamma"}));
    // The other column moves with the sorted one; its texts are the old row numbers and so show
    // where each row came from.
    EXPECT_EQ(column(table, 1), (std::vector<std::string>{"0", "2", "4", "1", "5", "3"}));
    // Only the texts move. A caller that ties a value to a row's text must not rely on the pair
    // after a sort.
    for (std::int32_t r = 0; r < 6; ++r)
        EXPECT_EQ(table.cellValue(r, 1), 10 + r) << "values stay in their row";

    TextTable partial(4, 1);
    const char* texts[] = {"d", "c", "b", "a"};
    for (std::int32_t r = 0; r < 4; ++r)
        partial.setCell(r, 0, texts[r]);
    // Only rows 1 and 2 take part, so c and b change places while d and a stay, although both are
    // out of order.
    partial.sortRows(0, 1, 2);
    EXPECT_EQ(column(partial, 0), (std::vector<std::string>{"d", "b", "c", "a"}));
    // In turn: a column that doesn't exist, a first row below 0, and a last row one past the end.
    // Each call must leave the table as it is, without sorting the part that would be valid.
    for (auto bad : {std::vector<int>{1, 0, 3}, {0, -1, 3}, {0, 0, 4}})
        partial.sortRows(bad[0], bad[1], bad[2]);
    EXPECT_EQ(column(partial, 0), (std::vector<std::string>{"d", "b", "c", "a"})) << "out of range: nothing";

    partial.swapRows(0, 3);
    EXPECT_EQ(column(partial, 0), (std::vector<std::string>{"a", "b", "c", "d"}));
}

class TextTableDrawing : public testing::Test {
protected:
    // The height of one text line as the table counts it, with the leading included. Expected
    // heights and positions are built from it, so the tests don't depend on the font's real size.
    std::int32_t line() const
    {
        const KitFontMetrics metrics = device.fontMetrics();
        return metrics.height + metrics.leading;
    }
    std::int32_t width(const char* text) const { return device.textSize(text).getWidth(); }

    // Measuring and drawing use this same device, so the expected numbers and the drawn ones come
    // from one font.
    KitRecordingDevice device;
};

TEST_F(TextTableDrawing, ARowIsAsTallAsItsTallestWrappedCell)
{
    TextTable table(2, 2);
    const std::int32_t word = width("Word");
    // The 4 is the horizontal padding passed to measureRowHeight below. It leaves exactly one
    // word's width, so each word wraps to its own line.
    table.columnWeight(0) = word + 4;
    table.columnWeight(1) = word + 4;
    table.setCell(0, 0, "Word");
    table.setCell(0, 1, "Word Word Word");
    table.setCell(1, 0, "One\r\nTwo");
    // The second cell wraps to three lines and sets the height for the row. The vertical padding
    // is not part of this result; drawRows adds it.
    EXPECT_EQ(table.measureRowHeight(device, 0, 4), 3 * line());
    EXPECT_EQ(table.measureRowHeight(device, 1, 4), 2 * line());
    // A table without columns has no cell to measure, so its row height is 0 and not one line.
    TextTable none(1, 0);
    EXPECT_EQ(none.measureRowHeight(device, 0, 4), 0);
}

TEST_F(TextTableDrawing, RowsAreFramedCellsThatShareTheirBorders)
{
    TextTable table(2, 2);
    table.columnWeight(0) = 100;
    table.columnWeight(1) = 50;
    table.setCell(0, 0, "A");
    table.setCell(0, 1, "B");
    table.setCell(1, 0, "C");
    const std::int32_t h = line();
    // The table starts at 10,20 with a padding of 4 across and 6 down. The last row of -1 means
    // through to the end, and the result is the y just below the rows, where further drawing can
    // go on.
    const std::int32_t bottom = table.drawRows(device, 10, 20, 4, 6, 0, -1, true, false);
    EXPECT_EQ(bottom, 20 + 2 * (h + 6));
    auto rect = [](int l, int t, int r, int b) {
        return "rect " + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," +
               std::to_string(b) + " round=0,0";
    };
    // Each frame reaches one unit into its neighbour: the first cell spans 10 to 111 and the next
    // starts at 110, so the two borders fall on the same line. The rows overlap in the same way.
    EXPECT_EQ(recordsStarting(device, "rect "),
              (std::vector<std::string>{rect(10, 20, 111, 20 + h + 7), rect(110, 20, 161, 20 + h + 7),
                                        rect(10, 20 + h + 6, 111, 20 + 2 * h + 13),
                                        rect(110, 20 + h + 6, 161, 20 + 2 * h + 13)}));
    // Half the padding stands before the text: 10 + 2 = 12 across and 20 + 3 = 23 down. The empty
    // cell in row 1 gets a frame but no text record.
    EXPECT_EQ(recordsStarting(device, "text "),
              (std::vector<std::string>{"text 12,23 \"A\"", "text 112,23 \"B\"",
                                        "text 12," + std::to_string(29 + h) + " \"C\""}));

    // Without this the records of the first drawing would still be there, and the checks for none
    // would fail.
    device.clear();
    // The last row of 7 lies past the end and is cut to the last row there is, so only row 1
    // counts. The last argument asks for the measure alone, which still returns the y below the
    // row.
    EXPECT_EQ(table.drawRows(device, 0, 0, 4, 6, 1, 7, true, true), h + 6) << "one row, measured only";
    EXPECT_TRUE(recordsStarting(device, "rect ").empty());
    EXPECT_TRUE(recordsStarting(device, "text ").empty());
}

TEST_F(TextTableDrawing, AClippedRowShowsOnlyTheLinesInsideItsRectangle)
{
    TextTable table(1, 1);
    table.columnWeight(0) = 200;
    table.setCell(0, 0, "one\r\ntwo\r\nthree\r\nfour");
    const std::int32_t h = line();
    // The row's second and third lines, as a page continues it: its text starts a
    // line above the rectangle, which holds two lines and the padding.
    const Rect16 rowRect(0, std::int16_t(100), 300, std::int16_t(100 + 2 * h + 4 - 1));
    // Returns the bottom of the rectangle and not that of the whole row, since the rest belongs to
    // other pages.
    EXPECT_EQ(table.drawRowClipped(device, 0, 100 - h, 4, 4, 0, true, &rowRect, false), rowRect.getBottom());
    // The four lines start at 102 - h, 102, 102 + h and 102 + 2h. The first lies above the
    // rectangle, and the last would start inside it but run past its bottom at 103 + 2h, so
    // neither is drawn.
    EXPECT_EQ(recordsStarting(device, "text "),
              (std::vector<std::string>{"text 2," + std::to_string(102) + " \"two\"",
                                        "text 2," + std::to_string(102 + h) + " \"three\""}));
    EXPECT_EQ(recordsStarting(device, "rect ").size(), 1u);
    // Without a rectangle there is nothing to draw into, and the answer is 0.
    EXPECT_EQ(table.drawRowClipped(device, 0, 0, 4, 4, 0, true, nullptr, false), 0);
}

// The output item settings of the program profile, emptied around each test.
class OutputItemsTest : public testing::Test {
protected:
    // Clears before the test as well as after it, so entries left by a broken-off run don't count.
    OutputItemsTest() : profile(*Application::instance().programProfile()) { clear(); }
    ~OutputItemsTest() override
    {
        clear();
        TextTable::layoutWidth = 0;
    }
    void clear()
    {
        for (const char* name : {"Mine", "Complete"}) {
            // A set made without a profile is used only to learn the name of its section, so the
            // test needn't know how that name is formed.
            OutputItemTable table(nullptr, KitString(name));
            profile.deleteSection(table.section());
        }
    }

    KitProfile& profile;
};

TEST_F(OutputItemsTest, EveryReportTableAndColumnIsBuiltIn)
{
    OutputItemTable table(nullptr, KitString("Mine"));
    EXPECT_EQ(table.categories().size(), 18u);
    EXPECT_EQ(table.category(0), nullptr);
    // Gathers the item codes across all categories, so that an item listed in two of them is
    // noticed.
    std::set<std::int32_t> codes;
    for (const auto& [code, category] : table.categories()) {
        EXPECT_FALSE(category->items.empty()) << code;
        EXPECT_EQ(category->title, StringCatalog::kitText(category->nameText));
        for (const auto& [itemCode, item] : category->items) {
            EXPECT_TRUE(codes.insert(itemCode).second) << "item " << itemCode << " in two tables";
            EXPECT_EQ(item->category, code);
        }
        // A category of fixed columns shows its items as rows, so it has two widths, one for the
        // heading and one for the text. Its orders must run 1, 2, 3 without a gap.
        if (category->fixedColumns) {
            EXPECT_EQ(category->widths.size(), 2u);
            std::int32_t order = 0;
            for (const auto& entry : category->items)
                EXPECT_EQ(entry.second->order, ++order) << "every row of a fixed table is shown";
        }
    }
    // Ninety-three different codes, with 1 the lowest and 93 the highest, leave no gap between
    // them.
    EXPECT_EQ(codes.size(), 93u);
    EXPECT_EQ(*codes.begin(), 1);
    EXPECT_EQ(*codes.rbegin(), 93);
    EXPECT_TRUE(table.category(1)->fixedColumns);
    EXPECT_TRUE(table.category(9)->fixedColumns);
}

TEST_F(OutputItemsTest, PresetsSetOrdersAndWidths)
{
    struct Case {
        const char* name;
        std::int32_t preset;
    };
    // An order of 0 means that an item is not shown. The codes come back in the order the category
    // holds them, not in the order they are shown.
    const auto shown = [](const OutputItemTable& table, std::int32_t category) {
        std::vector<std::int32_t> items;
        for (const auto& entry : table.category(category)->items)
            if (entry.second->order != 0)
                items.push_back(entry.first);
        return items;
    };
    // Built from a preset number, the set also takes its name from the string catalogue.
    OutputItemTable complete(2);
    EXPECT_TRUE(complete.builtForPreset());
    EXPECT_EQ(complete.name(), StringCatalog::kitText(11102));
    EXPECT_EQ(shown(complete, 11).size(), complete.category(11)->items.size()) << "the complete preset shows all";
    OutputItemTable names(3);
    EXPECT_EQ(shown(names, 8), (std::vector<std::int32_t>{8}));
    EXPECT_EQ(names.category(8)->item(9)->width, 1) << "a width 0 becomes 1";
    OutputItemTable plain(nullptr, KitString("Mine"));
    EXPECT_FALSE(plain.builtForPreset());
    // A set with an ordinary name starts with fewer columns than the complete preset.
    EXPECT_LT(shown(plain, 11).size(), shown(complete, 11).size());
    // Here the name alone picks the preset: it equals the catalogue text for preset 3, so only
    // item 8 is shown, as above.
    OutputItemTable named(nullptr, StringCatalog::kitText(11103));
    EXPECT_EQ(shown(named, 8), (std::vector<std::int32_t>{8})) << "a set named like a preset starts from it";
}

TEST_F(OutputItemsTest, TheSetIsStoredInDollarSeparatedFieldsAndReadBack)
{
    {
        // This block ends the life of the saved set, so what is read below can come only from the
        // profile.
        OutputItemTable table(&profile, KitString("Mine"));
        OutputItemCategory& description = *table.category(1);
        description.widths = {30, 70};
        description.framed = false;
        OutputItemCategory& classes = *table.category(8);
        classes.title = KitString("All classes");
        classes.newPage = true;
        // All items are first set to hidden and width 1, so the stored values don't depend on the
        // built-in settings; item 8 is then shown again.
        for (const auto& entry : classes.items) {
            entry.second->order = 0;
            entry.second->width = 1;
        }
        OutputItem& name = *classes.item(8);
        name.order = 1;
        name.width = 40;
        name.heading = KitString("Class name");
        table.save();
    }
    // This set has no profile and so doesn't load the saved values; it only supplies the section
    // to read from.
    OutputItemTable probe(nullptr, KitString("Mine"));
    profile.selectSection(probe.section());
    KitString widthKey = OutputItemTable::categoryKey(1);
    widthKey.append(StringCatalog::kitText(OutputItemTable::widthsKeySuffixText));
    EXPECT_STREQ(profile.readKey(widthKey).chars(), "30$70") << "no '$' after the last width";
    // A category is stored as two flags and its title, an item as order, width and heading: 1$40$
    // and Class name for item 8. A hidden item is stored too, with the order 0.
    EXPECT_STREQ(profile.readKey(OutputItemTable::categoryKey(1)).chars(), "0$0$Description");
    EXPECT_STREQ(profile.readKey(OutputItemTable::categoryKey(8)).chars(), "1$1$All classes");
    EXPECT_STREQ(profile.readKey(OutputItemTable::itemKey(8)).chars(), "1$40$Class name");
    EXPECT_STREQ(profile.readKey(OutputItemTable::itemKey(9)).chars(), "0$1$Base classes");

    // Fields missing from a stored value read as empty, a width 0 as 1.
    profile.writeKey(OutputItemTable::itemKey(10), KitString("2$0"));
    OutputItemTable loaded(&profile, KitString("Mine"));
    EXPECT_EQ(loaded.category(1)->widths, (std::vector<std::int32_t>{30, 70}));
    EXPECT_FALSE(loaded.category(1)->framed);
    EXPECT_TRUE(loaded.category(8)->newPage);
    EXPECT_EQ(loaded.category(8)->title, KitString("All classes"));
    EXPECT_EQ(loaded.category(8)->item(8)->heading, KitString("Class name"));
    EXPECT_EQ(loaded.category(8)->item(10)->order, 2);
    EXPECT_EQ(loaded.category(8)->item(10)->width, 1);
    EXPECT_EQ(loaded.category(8)->item(10)->heading, KitString());

    // The copy takes over the settings and the section name but not the profile, so saving it
    // can't write over the stored set.
    OutputItemTable copy(loaded);
    EXPECT_EQ(copy.category(8)->item(8)->width, 40);
    EXPECT_EQ(copy.section(), loaded.section());
    copy.save();  // without a profile: nothing
    profile.selectSection(loaded.section());
    EXPECT_STREQ(profile.readKey(OutputItemTable::itemKey(8)).chars(), "1$40$Class name");
}

TEST_F(OutputItemsTest, ItemTablesTakeTheirShapeFromTheCategory)
{
    OutputItemTable items(nullptr, KitString("Mine"));
    TextTable::layoutWidth = 1000;

    // Items as columns: three shown items of widths 20, 30 and 50.
    OutputItemCategory& classes = *items.category(8);
    for (const auto& entry : classes.items)
        entry.second->order = 0;
    // Pairs of item code and width. The position in this list sets the order, so item 11 becomes
    // column 0, item 8 column 1 and item 13 column 2, whatever their codes.
    const std::pair<std::int32_t, std::int32_t> chosen[] = {{11, 20}, {8, 30}, {13, 50}};
    std::int32_t order = 0;
    for (const auto& [code, width] : chosen) {
        classes.item(code)->order = ++order;
        classes.item(code)->width = width;
    }
    // Three records and the heading row make four rows. The widths 20, 30 and 50 share the layout
    // width of 1000 as 200, 300 and 500.
    ItemTextTable table(classes, 3);
    ASSERT_FALSE(table.noColumns());
    EXPECT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.columnCount(), 3);
    EXPECT_EQ((std::vector<std::int32_t>{table.columnWidth(0), table.columnWidth(1), table.columnWidth(2)}),
              (std::vector<std::int32_t>{200, 300, 500}));
    EXPECT_EQ(column(table, 1)[0], classes.item(8)->heading.chars());
    EXPECT_EQ(table.cellValue(0, 1), classes.item(8)->headingStyle);
    const char* names[] = {"Order", "customer", "Address"};
    for (std::int32_t r = 0; r < 3; ++r) {
        // The record number counts from 0 below the heading, so record r goes to row r + 1. Item 9
        // is hidden and its text is dropped, so a caller can set every item without asking first.
        table.setItemCell(8, r, names[r]);
        table.setItemCell(11, r, KitString(std::to_string(r).c_str()));
        table.setItemCell(9, r, "not shown");
    }
    EXPECT_EQ(table.cellValue(1, 1), classes.item(8)->cellStyle);
    EXPECT_TRUE(table.hasItem(8));
    EXPECT_FALSE(table.hasItem(9));
    // Sorts the records below the heading without regard to case: Address, customer, Order. The
    // texts of item 11 move along and then read 2, 1, 0.
    table.sortByItem(8);
    EXPECT_EQ(column(table, 1), (std::vector<std::string>{classes.item(8)->heading.chars(), "Address", "customer",
                                                           "Order"}));
    EXPECT_EQ(column(table, 0), (std::vector<std::string>{classes.item(11)->heading.chars(), "2", "1", "0"}));

    // Items as rows: one record, the two fixed widths.
    OutputItemCategory& description = *items.category(1);
    // Here each item is a row, with its heading in column 0 and its text in column 1. Item 2 is
    // therefore found in row 1.
    ItemTextTable rows(description, 1);
    EXPECT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.columnCount(), 2);
    EXPECT_EQ(rows.columnWidth(0), 250);
    EXPECT_EQ(rows.columnWidth(1), 750);
    rows.setItemCell(2, 0, "The description");
    EXPECT_STREQ(rows.cellText(1, 1), "The description");
    EXPECT_STREQ(rows.cellText(1, 0), description.item(2)->heading.chars());
    rows.sortByItem(2);
    EXPECT_STREQ(rows.cellText(1, 1), "The description") << "a table of fixed columns is not sorted";

    // More records than 16 bits count.
    ItemTextTable large(classes, 40000);
    EXPECT_EQ(large.rowCount(), 40001);

    // A category that shows nothing.
    for (const auto& entry : classes.items)
        entry.second->order = 0;
    // With every order at 0 there is no column at all. noColumns() tells the caller so, and
    // setting a cell stays without effect.
    ItemTextTable empty(classes, 2);
    EXPECT_TRUE(empty.noColumns());
    empty.setItemCell(8, 0, "ignored");
    EXPECT_EQ(empty.columnCount(), 0);
}

}  // namespace
}  // namespace modelyard
