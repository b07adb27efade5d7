#pragma once
// TextTable: a grid of owned texts with a value per cell and a weight (width) per column.

#include <cstdint>
#include <string>
#include <vector>

namespace modelyard {

// Rows and columns are fixed when the table is made. A new table holds an empty
// text and the value 0 in every cell and the weight 1 in every column.
class TextTable {
public:
    TextTable(std::int32_t rows, std::int32_t columns);

    std::int32_t rowCount() const { return rowCount_; }
    std::int32_t columnCount() const { return columnCount_; }

    // The stored copy; none (and nothing changed) for a cell outside the table.
    const char* setCell(std::int32_t row, std::int32_t column, const char* text, std::int32_t value = 0);
    // None for a cell outside the table.
    const char* cellText(std::int32_t row, std::int32_t column) const;
    // 0 for a cell outside the table.
    std::int32_t cellValue(std::int32_t row, std::int32_t column) const;

    // A weight of 0 is raised to 1 as it is read; a column outside the table
    // gives a shared spare word, so that a caller's write there goes nowhere.
    std::int32_t& columnWeight(std::int32_t column);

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
