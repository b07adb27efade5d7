#pragma once
// ItemTextTable: a text table shaped by one category of the output item settings,
// whose cells are addressed by item code and record.

#include "ui/TextTable.h"

#include <cstdint>
#include <map>
#include <string>

namespace modelyard {

class DynString;
class KitString;
struct OutputItemCategory;

// Items as columns: a column per shown item in its order, headings in row 0 and
// record r in row r + 1. A category of fixed columns has its items as rows:
// headings in column 0 and record r in column r + 1. Widths are the items' (or
// the fixed) percentages of TextTable::layoutWidth.
class ItemTextTable : public TextTable {
public:
    // The category is borrowed and must outlive the table.
    ItemTextTable(const OutputItemCategory& category, std::int32_t recordCount);

    // True when the category shows no item: the table is never filled or reported.
    bool noColumns() const { return noColumns_; }
    bool hasItem(std::int32_t code) const { return orderByItem_.count(code) != 0; }
    const OutputItemCategory& category() const { return category_; }

    // The cell of a shown item for the record, with the item's cell style; nothing
    // for an item the category does not show.
    void setItemCell(std::int32_t code, std::int32_t record, std::string text);
    void setItemCell(std::int32_t code, std::int32_t record, const char* text);
    void setItemCell(std::int32_t code, std::int32_t record, const KitString& text);
    void setItemCell(std::int32_t code, std::int32_t record, const DynString& text);
    // The records ordered by a shown item's column, the heading row left in place;
    // nothing for a table of fixed columns.
    void sortByItem(std::int32_t code);

private:
    bool noColumns_;
    std::map<std::int32_t, std::int32_t> orderByItem_;
    const OutputItemCategory& category_;
};

}  // namespace modelyard
