#pragma once
// TextTable: a grid of owned texts with a value per cell and a weight (width) per
// column, with row sorting, row measuring and row drawing.

#include "kit/Rect16.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace modelyard {

class KitOutputDevice;

// Rows and columns are fixed when the table is made. A new table holds an empty
// text and the value 0 in every cell and the weight 1 in every column. Laid out,
// a weight is the column's width in device units.
class TextTable {
public:
    // The width that the shares of the item widths are taken of; a report sets it
    // to its page width before it builds its tables.
    static std::int32_t layoutWidth;

    TextTable(std::int32_t rows, std::int32_t columns);
    virtual ~TextTable();
    TextTable(const TextTable&) = delete;
    TextTable& operator=(const TextTable&) = delete;
    TextTable(TextTable&&) = default;
    TextTable& operator=(TextTable&&) = default;

    std::int32_t rowCount() const { return rowCount_; }
    std::int32_t columnCount() const { return columnCount_; }

    // The stored copy; none (and nothing changed) for a cell outside the table.
    const char* setCell(std::int32_t row, std::int32_t column, const char* text, std::int32_t value = 0);
    const char* setCell(std::int32_t row, std::int32_t column, std::string text, std::int32_t value);
    // None for a cell outside the table.
    const char* cellText(std::int32_t row, std::int32_t column) const;
    // The length of a cell's text, 0 outside the table.
    std::size_t cellLength(std::int32_t row, std::int32_t column) const;
    // 0 for a cell outside the table.
    std::int32_t cellValue(std::int32_t row, std::int32_t column) const;

    // A weight of 0 is raised to 1 as it is read; a column outside the table
    // gives a shared spare word, so that a caller's write there goes nowhere.
    std::int32_t& columnWeight(std::int32_t column);
    // The weight as columnWeight reads it, without raising it; 1 outside.
    std::int32_t columnWidth(std::int32_t column) const;

    // Weight i = total * wi / (sum of the w), one w per column.
    void setColumnWidths(std::int32_t total, std::initializer_list<std::int32_t> widths);
    // Weight i = widths[i] * layoutWidth / (sum of the widths).
    void setColumnWidthsFromArray(const std::vector<std::int32_t>& widths);
    // Every weight scaled so that they add up to about the total.
    void scaleColumnWidths(std::int32_t total);

    // The texts of the two rows change places; the values stay.
    void swapRows(std::int32_t a, std::int32_t b);
    // Rows first to last ordered by the column's texts, ignoring letter case;
    // equal texts keep their order and the values stay where they are. Nothing for
    // a column or row outside the table.
    void sortRows(std::int32_t column, std::int32_t first, std::int32_t last);

    // The height of the row's tallest cell, each wrapped in its column less the
    // padding; 0 for a table without columns.
    std::int32_t measureRowHeight(KitOutputDevice& device, std::int32_t row, std::int32_t horizontalPadding);
    // Rows first to last (-1, or beyond the table: to the last) from (x, y);
    // answers the y below the last. Neighbouring cells share their border line.
    std::int32_t drawRows(KitOutputDevice& device, std::int32_t x, std::int32_t y, std::int32_t horizontalPadding,
                          std::int32_t verticalPadding, std::int32_t firstRow, std::int32_t lastRow, bool framed,
                          bool measureOnly);
    // One row whose cells span rowRect while its text starts at y, only the lines
    // wholly inside rowRect shown; answers rowRect's bottom, 0 without rowRect.
    std::int32_t drawRowClipped(KitOutputDevice& device, std::int32_t x, std::int32_t y,
                                std::int32_t horizontalPadding, std::int32_t verticalPadding, std::int32_t row,
                                bool framed, const Rect16* rowRect, bool measureOnly);

private:
    bool holds(std::int32_t row, std::int32_t column) const;
    std::size_t at(std::int32_t row, std::int32_t column) const;

    std::int32_t rowCount_;
    std::int32_t columnCount_;
    std::vector<std::string> cells_;
    std::vector<std::int32_t> values_;
    std::vector<std::int32_t> weights_;
};

}  // namespace modelyard
