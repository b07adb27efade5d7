/*
 * Lays out and paints rows of wrapped text cells, with the scrolling and row positions left to the
 * item list underneath. The control holds the column widths and each row holds its own texts, so a
 * row asks the control for widths and margin whenever it measures or draws. A row's height is
 * cached: setCell() resets it to 0, and the next size() call measures again. Columns and rows must
 * exist before cells are filled, which is the order loadTextTable() follows.
 */
#include "ui/TableControl.h"

#include "kit/KitOutputDevice.h"
#include "ui/TextTable.h"
#include "ui/WrappedText.h"

#include <algorithm>

namespace modelyard {
namespace {

constexpr std::uint32_t measureFlags = 0x610;
constexpr std::uint32_t drawFlags = 0x210;
constexpr KitColour bandColour(15);
constexpr KitColour selectedTextColour(15);
constexpr KitColour selectedFillColour(1);
constexpr KitColour plainTextColour(0);

// Holds a coordinate to the 16-bit range, so that 40000 becomes 32767 and does not wrap to a
// negative position.
std::int16_t clamp16(std::int32_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, -32767, 32767));
}

}  // namespace

KitString TableRow::cell(std::uint16_t column) const
{
    return column < cells_.size() ? cells_[column] : KitString();
}

void TableRow::setCell(std::uint16_t column, const KitString& text)
{
    // The row grows only as far as the cell being set; cells skipped on the way are empty strings.
    if (cells_.size() <= column)
        cells_.resize(column + 1u);
    cells_[column] = text;
    setHeight(0);
}

void TableRow::keepCells(std::uint16_t count)
{
    if (cells_.size() > count)
        cells_.resize(count);
}

Size16 TableRow::size(const ItemListControl& list)
{
    // The cast is unchecked: a TableRow may only be put in a TableControl.
    const auto& table = static_cast<const TableControl&>(list);
    if (height() == 0) {
        std::int16_t margin = table.cellMargin();
        // Measuring changes nothing on the control; the layout routine takes any device.
        auto& device = const_cast<TableControl&>(table);
        std::int32_t tallest = 0;
        for (std::uint16_t i = 0; i < cells_.size(); ++i) {
            // With a margin of 8 and a column of 100 the text area runs from 4 to 97. The area's
            // height of 1 is nominal, as the height wanted is the one the call returns.
            Rect16 area(clamp16(margin / 2), 0, clamp16(table.columnWidth(i) + 1 - margin / 2), 1);
            tallest = std::max(tallest,
                               drawWrappedText(device, cells_[i].chars(), cells_[i].length(), area, measureFlags));
        }
        // At least 1, because 0 means not yet measured and would bring a new measurement on every
        // call; at most 32767, so that the cast to a signed 16-bit height below keeps its value.
        setHeight(static_cast<std::uint16_t>(std::clamp<std::int32_t>(margin + tallest, 1, 0x7FFF)));
    }
    return Size16(list.outputSizePixel().getWidth(), static_cast<std::int16_t>(height()));
}

void TableRow::draw(const ItemListControl& list, KitOutputDevice& device)
{
    const auto& table = static_cast<const TableControl&>(list);
    std::int16_t top = list.toDrawing(this->top());
    // The sum is taken in 64 bits, so a row far down a long table cannot wrap before it is mapped
    // to drawing coordinates.
    std::int16_t bottom = list.toDrawing(std::int64_t(this->top()) + height());
    std::int16_t margin = table.cellMargin();
    // Paired with the pop() at the end, which brackets the pen, brush and font changes made for
    // this row.
    device.push();
    device.setBrush(KitBrush(bandColour));
    device.setPen(KitPen(bandColour));
    // The band covers the full width of the control, beyond the last column too, and has to come
    // first because the cells are painted over it.
    device.drawRect(Rect16(0, top, list.outputSizePixel().getWidth(), bottom));

    KitFont font = list.font();
    font.setTransparent(false);
    if (isSelected()) {
        font.setColour(selectedTextColour);
        font.setFillColour(selectedFillColour);
    } else {
        font.setColour(plainTextColour);
        font.setFillColour(list.background().colour());
    }
    device.setFont(font);
    // The frames' own tools: while the control paints itself, its pen is the one set above.
    device.setPen(TableControl::gridPen);
    // Without the empty brush each cell's frame would be filled with the band colour.
    device.setBrush(KitBrush::empty());
    // Kept in 32 bits and clamped only for each rectangle: two columns of 20000 end at 40000,
    // which 16 bits cannot hold.
    std::int32_t x = 0;
    for (std::uint16_t i = 0; i < cells_.size(); ++i) {
        std::int32_t right = x + table.columnWidth(i);
        Rect16 cellRect(clamp16(x), top, clamp16(right), bottom);
        if (table.hasGrid())
            device.drawRect(cellRect);
        // Half the margin is taken off each side, which together make up the margin that size()
        // added to the tallest cell.
        Rect16 textRect(clamp16(x + margin / 2), clamp16(top + margin / 2), clamp16(right - margin / 2),
                        clamp16(bottom - margin / 2));
        drawWrappedText(device, cells_[i].chars(), cells_[i].length(), textRect, drawFlags);
        // The next cell starts at the coordinate where this one ends, so neighbouring frames meet
        // without a gap.
        x = right;
    }
    device.pop();
}

TableControl::TableControl(KitWindow* parent, ResId id) : ItemListControl(parent, id)
{
    initialiseTable();
}

TableControl::TableControl(KitWindow* parent, std::uint32_t style) : ItemListControl(parent, style)
{
    initialiseTable();
}

void TableControl::initialiseTable()
{
    // Frames are drawn, not filled.
    setBrush(KitBrush::empty());
    setPen(gridPen);
}

std::int16_t TableControl::cellMargin() const
{
    // A text height of 17 gives a margin of 8, and the halves taken from it are 4 each.
    return static_cast<std::int16_t>(referenceTextHeight() / 2);
}

void TableControl::setColumnCount(std::uint16_t count)
{
    // Shrinking drops the surplus cells from every row, so that they do not come back if columns
    // are added again later. Growing leaves the rows alone; they lengthen in setCell().
    if (count < widths_.size()) {
        for (Index row = 0; row < rowCount(); ++row)
            if (TableRow* tableRow = tableRowAt(row))
                tableRow->keepCells(count);
    }
    // Only added columns get the default width; the remaining ones keep theirs.
    widths_.resize(count, newColumnWidth);
}

std::uint16_t TableControl::columnWidth(std::uint16_t column) const
{
    return column < widths_.size() ? widths_[column] : 0;
}

void TableControl::setColumnWidth(std::uint16_t column, std::uint16_t width)
{
    if (column >= widths_.size() || widths_[column] == width)
        return;
    widths_[column] = width;
    invalidate();
}

bool TableControl::addRow(Index position)
{
    return insertRowObject(new TableRow, position);
}

TableRow* TableControl::tableRowAt(Index row) const
{
    // Gives null for a missing row and for a row of another class, so callers test the result.
    return dynamic_cast<TableRow*>(rowObjectAt(row));
}

void TableControl::setCell(Index row, std::uint16_t column, const KitString& text)
{
    if (TableRow* tableRow = tableRowAt(row))
        tableRow->setCell(column, text);
    // From the row itself: the layout takes the tops below from its new height.
    markRowsStale(row);
    // Rows above the view count as well, since a changed height there moves what is below. A row
    // past the last visible one needs no repaint.
    if (row < topIndex() + rowsInView())
        invalidate();
}

KitString TableControl::cellText(Index row, std::uint16_t column) const
{
    TableRow* tableRow = tableRowAt(row);
    return tableRow ? tableRow->cell(column) : KitString();
}

void TableControl::setGrid(bool on)
{
    if (grid_ == on)
        return;
    grid_ = on;
    invalidate();
}

void TableControl::loadTextTable(TextTable& table)
{
    // The shares are taken from the present width, so the control must have its size before it is
    // loaded.
    std::int32_t width = size().getWidth();
    auto columns = static_cast<std::uint16_t>(std::clamp<std::int32_t>(table.columnCount(), 0, 0xFFFE));
    setColumnCount(columns);
    std::int32_t sum = 0;
    // columnWeight() raises a stored 0 to 1, so columns of weight 0 still count in the sum and get
    // a share.
    for (std::uint16_t c = 0; c < columns; ++c)
        sum += table.columnWeight(c);
    for (std::uint16_t c = 0; c < columns; ++c) {
        float share = static_cast<float>(static_cast<double>(table.columnWeight(c)) / sum);
        // Shares are cut to whole pixels: a width of 400 with weights 1 and 3 gives 100 and 300,
        // while 100 over three equal weights gives 33 each and leaves one pixel unused.
        setColumnWidth(c, static_cast<std::uint16_t>(std::clamp<std::int32_t>(
                              static_cast<std::int32_t>(static_cast<float>(width) * share), 0, 0xFFFF)));
    }
    auto rows = static_cast<Index>(std::max<std::int32_t>(table.rowCount(), 0));
    // All rows are made first, because setCell() ignores a row that does not exist. They are
    // appended, so table row r matches control row r only if the control was empty.
    for (Index r = 0; r < rows; ++r)
        addRow(npos);
    for (Index r = 0; r < rows; ++r)
        for (std::uint16_t c = 0; c < columns; ++c)
            setCell(r, c, KitString(table.cellText(r, c)));
}

}  // namespace modelyard
