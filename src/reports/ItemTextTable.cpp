/*
 * Shapes a text table after a category of output items and translates item code and record into
 * row and column. The constructor notes the order of the shown items, sizes the table, fills the
 * headings and shares out the layout width; setItemCell and sortByItem then find their place
 * through those orders. Cells of items that are not shown are dropped, so callers can set every
 * value without asking first.
 */
#include "reports/ItemTextTable.h"

#include "foundation/DynString.h"
#include "kit/KitString.h"
#include "reports/OutputItemTable.h"

namespace modelyard {
namespace {

// An order of 0 marks an item that is not shown.
std::int32_t shownItems(const OutputItemCategory& category)
{
    std::int32_t shown = 0;
    for (const auto& entry : category.items)
        if (entry.second->order != 0)
            ++shown;
    return shown;
}

// The counts stay 32-bit: a table of 40,000 classes keeps its rows.
std::int32_t rowsFor(const OutputItemCategory& category, std::int32_t records)
{
    // With fixed columns every item takes a row, shown or not; a row of an item that is not shown
    // stays without a heading.
    return category.fixedColumns ? std::int32_t(category.items.size()) : records + 1;
}

std::int32_t columnsFor(const OutputItemCategory& category, std::int32_t records)
{
    return category.fixedColumns ? records + 1 : shownItems(category);
}

// Orders count from 1 and positions from 0, so position 0 finds order 1. A gap in the orders gives
// null, and of two items with the same order the first by code wins.
const OutputItem* itemAt(const OutputItemCategory& category, std::int32_t position)
{
    for (const auto& entry : category.items)
        if (entry.second->order == position + 1)
            return entry.second.get();
    return nullptr;
}

}  // namespace

// The base is built before category_ is bound, so the sizes are worked out from the parameter.
ItemTextTable::ItemTextTable(const OutputItemCategory& category, std::int32_t recordCount)
    : TextTable(rowsFor(category, recordCount), columnsFor(category, recordCount)), category_(category)
{
    for (const auto& [code, item] : category.items)
        if (item->order != 0)
            orderByItem_[code] = item->order;
    noColumns_ = orderByItem_.empty();
    if (noColumns_)
        return;
    if (category.fixedColumns) {
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < category.widths.size() && std::int32_t(i) < columnCount(); ++i)
            sum += category.widths[i];
        // Each width is taken as its share of the sum, so the widths need not add up to 100: 30
        // and 50 give three eighths and five eighths of the layout width. A sum of 0 would divide
        // by zero, so the weights then stay as the base set them.
        if (sum != 0)
            for (std::int32_t i = 0; i < columnCount() && std::size_t(i) < category.widths.size(); ++i)
                columnWeight(i) = std::int32_t(double(category.widths[std::size_t(i)]) * layoutWidth / double(sum));
        for (std::int32_t i = 0; i < rowCount(); ++i)
            if (const OutputItem* item = itemAt(category, i))
                setCell(i, 0, item->heading.chars(), item->headingStyle);
        return;
    }
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i < columnCount(); ++i)
        if (const OutputItem* item = itemAt(category, i)) {
            setCell(0, i, item->heading.chars(), item->headingStyle);
            sum += item->width;
        }
    if (sum != 0)
        for (std::int32_t i = 0; i < columnCount(); ++i)
            if (const OutputItem* item = itemAt(category, i))
                columnWeight(i) = std::int32_t(double(item->width) * layoutWidth / double(sum));
}

// The record becomes row or column record + 1, because index 0 holds the headings.
void ItemTextTable::setItemCell(std::int32_t code, std::int32_t record, std::string text)
{
    const auto found = orderByItem_.find(code);
    if (noColumns_ || found == orderByItem_.end())
        return;
    const OutputItem* item = category_.item(code);
    const std::int32_t position = found->second - 1;
    if (category_.fixedColumns)
        setCell(position, record + 1, std::move(text), item->cellStyle);
    else
        setCell(record + 1, position, std::move(text), item->cellStyle);
}

void ItemTextTable::setItemCell(std::int32_t code, std::int32_t record, const char* text)
{
    setItemCell(code, record, std::string(text ? text : ""));
}

void ItemTextTable::setItemCell(std::int32_t code, std::int32_t record, const KitString& text)
{
    setItemCell(code, record, std::string(text.chars(), text.length()));
}

void ItemTextTable::setItemCell(std::int32_t code, std::int32_t record, const DynString& text)
{
    setItemCell(code, record, std::string(text.chars(), text.length()));
}

void ItemTextTable::sortByItem(std::int32_t code)
{
    const auto found = orderByItem_.find(code);
    if (noColumns_ || category_.fixedColumns || found == orderByItem_.end())
        return;
    // Sorting moves whole records, after which record r need no longer stand in row r + 1, so
    // cells must be set before the sort.
    sortRows(found->second - 1, 1, rowCount() - 1);
}

}  // namespace modelyard
