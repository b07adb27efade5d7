#include "ui/TextTable.h"

#include <algorithm>

namespace modelyard {

TextTable::TextTable(std::int32_t rows, std::int32_t columns)
    : rowCount_(std::max(rows, 0)), columnCount_(std::max(columns, 0)),
      cells_(static_cast<std::size_t>(rowCount_) * static_cast<std::size_t>(columnCount_)),
      values_(cells_.size(), 0), weights_(static_cast<std::size_t>(columnCount_), 1)
{
}

bool TextTable::holds(std::int32_t row, std::int32_t column) const
{
    return row >= 0 && row < rowCount_ && column >= 0 && column < columnCount_;
}

std::size_t TextTable::at(std::int32_t row, std::int32_t column) const
{
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columnCount_) + static_cast<std::size_t>(column);
}

const char* TextTable::setCell(std::int32_t row, std::int32_t column, const char* text, std::int32_t value)
{
    if (!holds(row, column))
        return nullptr;
    std::size_t index = at(row, column);
    cells_[index] = text ? text : "";
    values_[index] = value;
    return cells_[index].c_str();
}

const char* TextTable::cellText(std::int32_t row, std::int32_t column) const
{
    return holds(row, column) ? cells_[at(row, column)].c_str() : nullptr;
}

std::int32_t TextTable::cellValue(std::int32_t row, std::int32_t column) const
{
    return holds(row, column) ? values_[at(row, column)] : 0;
}

std::int32_t& TextTable::columnWeight(std::int32_t column)
{
    static std::int32_t spare = 1;
    if (column < 0 || column >= columnCount_) {
        spare = 1;
        return spare;
    }
    std::int32_t& weight = weights_[static_cast<std::size_t>(column)];
    if (weight == 0)
        weight = 1;
    return weight;
}

}  // namespace modelyard
