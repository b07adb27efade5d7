#pragma once
// TableControl and TableRow: a read-only table of wrapped texts over the item list control.

#include "kit/KitPen.h"
#include "kit/KitString.h"
#include "ui/ItemListControl.h"

#include <cstdint>
#include <vector>

namespace modelyard {

class TableControl;
class TextTable;

// The cells of one row, in column order; a row may hold fewer cells than the
// table has columns. Its height is that of its tallest cell plus the margin,
// measured on first need and again after a cell changes.
class TableRow : public ItemListRow {
public:
    Size16 size(const ItemListControl& list) override;
    void draw(const ItemListControl& list, KitOutputDevice& device) override;
    // A table row shows no focus frame.
    void drawFocus(ItemListControl&, KitOutputDevice&, bool) override {}

    void setCell(std::uint16_t column, const KitString& text);
    std::uint16_t cellCount() const { return static_cast<std::uint16_t>(cells_.size()); }
    // Empty past the last cell.
    KitString cell(std::uint16_t column) const;
    void keepCells(std::uint16_t count);

private:
    std::vector<KitString> cells_;
};

// Columns have pixel widths (100 when made); each cell's text wraps inside its
// column, moved in by half the margin on every side, and, with the grid on (as
// made), every cell is framed. Scrolling, selection and keys are the item list's.
class TableControl : public ItemListControl {
public:
    static constexpr std::uint16_t newColumnWidth = 100;
    static constexpr KitPen gridPen{KitColour(0)};

    TableControl(KitWindow* parent, ResId id);
    TableControl(KitWindow* parent, std::uint32_t style);

    void setColumnCount(std::uint16_t count);
    std::uint16_t columnCount() const { return static_cast<std::uint16_t>(widths_.size()); }
    // 0 for a column that does not exist.
    std::uint16_t columnWidth(std::uint16_t column) const;
    void setColumnWidth(std::uint16_t column, std::uint16_t width);

    // An empty row at the position (npos: at the end).
    bool addRow(Index position = npos);
    // Nothing for a row that does not exist.
    void setCell(Index row, std::uint16_t column, const KitString& text);
    // Empty when the row or the cell does not exist.
    KitString cellText(Index row, std::uint16_t column) const;
    TableRow* tableRowAt(Index row) const;

    bool hasGrid() const { return grid_; }
    void setGrid(bool on);

    // Shapes a freshly made control after the table: its columns share the
    // control's width by the table's weights, and every cell is copied.
    void loadTextTable(TextTable& table);

    // Half the height of a line of text in the control's font.
    std::int16_t cellMargin() const;

private:
    void initialiseTable();

    std::vector<std::uint16_t> widths_;
    bool grid_ = true;
};

}  // namespace modelyard
