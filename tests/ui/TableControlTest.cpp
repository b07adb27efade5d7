// The table control: columns shared out by weight, rows as tall as their
// tallest wrapped cell in the real font, the grid, and a screenshot.
#include "ui/TableControl.h"

#include "kit/KitBitmapPixels.h"
#include "kit/KitRecordingDevice.h"
#include "kit/KitTopWindow.h"
#include "ui/TextTable.h"
#include "ui/WrappedText.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

// Loads small text tables into a TableControl on a shown window and checks column widths, row
// heights and grid lines against values worked out separately. This text is long enough to wrap in
// the widest column and so makes one row taller than a single line. Expected heights come from
// drawing the same text with the same margins, so they follow the real font. Row tops and heights
// are read after layoutRows, which has to run again after a cell changes.
constexpr const char* longText =
    "A cell text that is much longer than its column and so wraps onto further lines of the row";

class TableControlTest : public testing::Test {
protected:
    TableControlTest()
    {
        window.setSize(Size16(440, 300));
        // The table is 400 wide, and the weights 1, 1 and 2 divide that into 100, 100 and 200.
        table.setPosSize(Point16(0, 0), Size16(400, 260));
        window.show();
        table.show();
    }

    // A three-column text table with weights 1, 1, 2.
    static TextTable sample()
    {
        TextTable text(3, 3);
        // columnWeight returns a reference, so the weight is set by assigning to the call. The
        // other two columns keep their default of 1.
        text.columnWeight(2) = 2;
        const char* cells[3][3] = {
            {"Name", "Kind", "Description"},
            {"Order", "class", longText},
            {"Customer with a long name", "struct", "Short"},
        };
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                text.setCell(r, c, cells[r][c]);
        return text;
    }

    // What drawWrappedText needs for a text in a column, with the control's margin.
    std::int32_t wrappedHeight(const char* text, std::uint16_t column)
    {
        std::int16_t m = table.cellMargin();
        // Half the margin is kept free on each side: with a margin of 4 and a column of 100 the
        // area runs from 2 to 99. A height of 1 is enough, since the needed height is the return
        // value.
        Rect16 area(static_cast<std::int16_t>(m / 2), 0,
                    static_cast<std::int16_t>(table.columnWidth(column) + 1 - m / 2), 1);
        return drawWrappedText(table, text, -1, area, 0x610);
    }

    KitTopWindow window{nullptr, std::uint32_t(0)};
    // Declared after the window that is its parent, so it is destroyed first.
    TableControl table{&window, std::uint32_t(0)};
};

TEST_F(TableControlTest, ColumnsShareTheWidthByWeightAndRowsFitTheirTallestCell)
{
    TextTable text = sample();
    table.loadTextTable(text);
    ASSERT_EQ(table.columnCount(), 3);
    EXPECT_EQ(table.columnWidth(0), 100);
    EXPECT_EQ(table.columnWidth(1), 100);
    EXPECT_EQ(table.columnWidth(2), 200);
    EXPECT_EQ(table.columnWidth(3), 0) << "a column at the count";
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.cellText(1, 2), KitString(longText));

    std::int16_t m = table.cellMargin();
    // A capital and a letter with a descender, measured in the control's own font, give the height
    // of one line.
    std::int16_t line = table.textSize(KitString("Ag")).getHeight();
    ASSERT_GT(m, 0);
    EXPECT_EQ(table.rowObjectAt(0)->size(table).getHeight(), m + line) << "one line in every cell";
    std::int32_t wrapped = wrappedHeight(longText, 2);
    // Makes sure that the text really wraps; otherwise the next check could pass with a row of one
    // line.
    EXPECT_GE(wrapped, 3 * line) << "the long text wraps in 200 pixels";
    EXPECT_EQ(table.rowObjectAt(1)->size(table).getHeight(), m + wrapped);
    // In this row the first column decides the height, because the long name has only 100 pixels
    // while the other cells are short.
    EXPECT_EQ(table.rowObjectAt(2)->size(table).getHeight(), m + wrappedHeight("Customer with a long name", 0));
    table.layoutRows();
    // Rows are stacked without gaps from 0, so the third starts where the heights of the first two
    // end.
    EXPECT_EQ(table.rowObjectAt(2)->top(), table.rowObjectAt(0)->height() + table.rowObjectAt(1)->height());

    EXPECT_TRUE(writeScreenshot(window, "table-control"));
}

TEST_F(TableControlTest, AChangedCellIsMeasuredAgainAndMovesTheRowsBelow)
{
    TextTable text = sample();
    table.loadTextTable(text);
    table.layoutRows();
    // Taken while the long text is still in the row, as the value that the new height must fall
    // below.
    std::uint16_t before = table.rowObjectAt(1)->height();
    table.setCell(1, 2, "Now short");
    table.layoutRows();
    std::int16_t line = table.textSize(KitString("Ag")).getHeight();
    EXPECT_LT(table.rowObjectAt(1)->height(), before);
    EXPECT_EQ(table.rowObjectAt(1)->height(), table.cellMargin() + line);
    EXPECT_EQ(table.rowObjectAt(2)->top(), table.rowObjectAt(0)->height() + table.rowObjectAt(1)->height());

    // A width change repaints but keeps the measured heights.
    std::uint16_t kept = table.rowObjectAt(2)->height();
    // At 40 pixels the long name in the third row would need more lines if it were measured again,
    // so an unchanged height shows that it was not.
    table.setColumnWidth(0, 40);
    table.layoutRows();
    EXPECT_EQ(table.rowObjectAt(2)->height(), kept);
}

TEST_F(TableControlTest, CellsAndColumnsOutsideTheTable)
{
    table.setColumnCount(3);
    table.addRow();
    // The row starts without cells, so writing to index 1 also has to create the cell at 0.
    table.setCell(0, 1, "only the second");
    EXPECT_EQ(table.cellText(0, 0), KitString()) << "filled up with empty cells";
    EXPECT_EQ(table.cellText(0, 2), KitString()) << "a row with fewer cells";
    EXPECT_EQ(table.cellText(5, 0), KitString()) << "no such row";
    // Writing to a row that does not exist is ignored and must not add rows up to that index.
    table.setCell(5, 0, "nowhere");
    EXPECT_EQ(table.rowCount(), 1);
    table.setCell(0, 2, "third");
    table.setColumnCount(2);
    EXPECT_EQ(table.columnCount(), 2);
    // With fewer columns the rows lose their surplus cells as well; the text "third" does not stay
    // behind hidden.
    EXPECT_EQ(table.tableRowAt(0)->cellCount(), 2);
    EXPECT_EQ(table.cellText(0, 2), KitString());
    table.setColumnCount(4);
    EXPECT_EQ(table.columnWidth(3), TableControl::newColumnWidth);

    TextTable empty(0, 0);
    // The text table answers with a null pointer outside its range, where the control answers with
    // an empty KitString.
    EXPECT_EQ(empty.cellText(0, 0), nullptr);
    EXPECT_EQ(empty.columnWeight(7), 1) << "the spare weight of a column outside";
    TextTable zero(1, 1);
    // The 0 is written through the returned reference, so the correction to 1 happens when the
    // weight is next asked for.
    zero.columnWeight(0) = 0;
    EXPECT_EQ(zero.columnWeight(0), 1) << "a weight of 0 reads as 1";
}

TEST_F(TableControlTest, TheGridFramesEveryCellAndTurnedOffKeepsTheLayout)
{
    TextTable text = sample();
    table.loadTextTable(text);
    table.layoutRows();
    // Counts how many of the three cells in the middle row are framed. Each frame is looked up in
    // the recorded drawing as left, top, right, bottom, the right edge being the left edge of the
    // next column. The character at index 5, just after "rect ", picks it: 0 leads to 100, 1 to
    // 200 and 2 to 400.
    auto frames = [&] {
        KitRecordingDevice device(Size16(400, 260));
        table.paint(device, Rect16(0, 0, 399, 259));
        std::string dump = device.dump();
        int count = 0;
        const ItemListRow* row = table.rowObjectAt(1);
        std::string top = std::to_string(row->top());
        std::string bottom = std::to_string(row->top() + row->height());
        for (const char* cell : {"rect 0,", "rect 100,", "rect 200,"})
            if (dump.find(std::string(cell) + top + "," + (cell[5] == '0' ? "100" : cell[5] == '1' ? "200" : "400") +
                          "," + bottom) != std::string::npos)
                ++count;
        return count;
    };
    // On the screen too: the control paints itself with the frames' own pen.
    auto onScreen = [&] {
        table.update();
        // The pixel lies at x 100, on the border of the first two columns, and four pixels below
        // the row's top, clear of the horizontal line.
        std::int16_t y = static_cast<std::int16_t>(table.rowObjectAt(1)->top() + 4);
        return kitPixelRgb(table.copyToBitmap(Rect16(0, 0, 399, 259)), 100, y);
    };
    EXPECT_TRUE(table.hasGrid());
    EXPECT_EQ(frames(), 3);
    EXPECT_EQ(onScreen(), 0u) << "a black frame between the first two cells";
    std::uint16_t height = table.rowObjectAt(1)->height();
    table.setGrid(false);
    EXPECT_EQ(frames(), 0);
    // The same pixel must lose its black once the grid is off, which also shows that the control
    // was painted again.
    EXPECT_NE(onScreen(), 0u);
    EXPECT_EQ(table.rowObjectAt(1)->height(), height);
}

}  // namespace
}  // namespace modelyard
