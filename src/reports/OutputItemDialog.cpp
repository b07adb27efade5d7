/*
 * Lets the user choose, order, size and title the columns of each output category. Changes go into
 * working_, a copy of the caller's table, and reach the table and its store only in onOk. The list
 * entries carry pointers to the categories and items of working_. For a category with free
 * columns, row i of multiListBox2 and cell i of weightedPanel1 stand for the same column, so the
 * handlers change both together and then call writeBack, which turns positions into order numbers
 * and shares into widths. The flag filling_ marks text and check box changes made by the program,
 * which the field handlers must ignore.
 */
#include "reports/OutputItemDialog.h"

#include "foundation/StringCatalog.h"
#include "reports/CellControl.h"
#include "reports/OptionSetDialogs.h"

#include <algorithm>

namespace modelyard {
namespace {

// Fits only the two column lists, whose entries carry items; the entries of listBox1 carry
// categories.
OutputItem* itemOf(const ItemDataList& list, std::uint16_t position)
{
    return static_cast<OutputItem*>(list.dataAt(position));
}

// The entry at `from` moved to stand at `to`, its selection kept.
void moveEntry(ItemDataList& list, std::uint16_t from, std::uint16_t to)
{
    // Text, data and selection are read before removeAt drops the entry. The target counts in the
    // shortened list: moving b of a, b, c from 1 to 2 leaves a, c and inserts at 2, giving a, c,
    // b.
    const KitString text = list.entryText(from);
    void* data = list.dataAt(from);
    const bool selected = list.isPosSelected(from);
    list.removeAt(from);
    list.insertTextWithData(text, data, to);
    list.selectPos(to, selected);
}

}  // namespace

OutputItemDialog::OutputItemDialog(KitWindow* parent, OutputItemTable& table)
    : OutputItemDialogLayout(parent, ResId(resourceId), true), table_(table), working_(table)
{
    KitString title = this->title();
    title.append(titleSeparator);
    title.append(table.name());
    setTitle(title);

    listBox1.swapSelectHandler(Delegate::to<&OutputItemDialog::onCategory>(this));
    multiListBox1.swapSelectHandler(Delegate::to<&OutputItemDialog::onAvailableSelect>(this));
    multiListBox2.swapSelectHandler(Delegate::to<&OutputItemDialog::onShownSelect>(this));
    pushButton1.setClickHandler(Delegate::to<&OutputItemDialog::onAdd>(this));
    pushButton2.setClickHandler(Delegate::to<&OutputItemDialog::onAddAll>(this));
    pushButton3.setClickHandler(Delegate::to<&OutputItemDialog::onRemove>(this));
    pushButton4.setClickHandler(Delegate::to<&OutputItemDialog::onRemoveAll>(this));
    pushButton8.setClickHandler(Delegate::to<&OutputItemDialog::onUp>(this));
    pushButton9.setClickHandler(Delegate::to<&OutputItemDialog::onDown>(this));
    pushButton5.setClickHandler(Delegate::to<&OutputItemDialog::onNarrower>(this));
    pushButton6.setClickHandler(Delegate::to<&OutputItemDialog::onWider>(this));
    editField2.setModifyHandler(Delegate::to<&OutputItemDialog::onHeading>(this));
    editField3.setModifyHandler(Delegate::to<&OutputItemDialog::onCategoryFields>(this));
    checkBox1.setClickHandler(Delegate::to<&OutputItemDialog::onCategoryFields>(this));
    checkBox2.setClickHandler(Delegate::to<&OutputItemDialog::onCategoryFields>(this));
    weightedPanel1.swapChangeHandler(Delegate::to<&OutputItemDialog::onPanelChanged>(this));
    okButton1.setClickHandler(Delegate::to<&OutputItemDialog::onOk>(this));
    pushButton7.setClickHandler(Delegate::to<&OutputItemDialog::onCopy>(this));
    // These buttons work on selected rows and stay off until a select handler turns them on. The
    // add-all and remove-all buttons need no selection.
    for (KitPushButton* button : {&pushButton1, &pushButton3, &pushButton5, &pushButton6, &pushButton8, &pushButton9})
        button->enable(false);

    for (const auto& [code, category] : working_.categories())
        listBox1.insertTextWithData(StringCatalog::kitText(category->nameText), category.get());
    if (listBox1.entryCount() > 0) {
        listBox1.selectPos(0);
        showCategory();
    }
}

// A position outside the list, as when nothing is selected, gives a null pointer, which the
// callers test for.
OutputItemCategory* OutputItemDialog::selectedCategory() const
{
    const std::uint16_t position = listBox1.selectedPos();
    return position < listBox1.entryCount() ? static_cast<OutputItemCategory*>(listBox1.dataAt(position)) : nullptr;
}

// Turns off what depends on a selection among the shown columns, until onShownSelect turns it on
// again. The heading field is emptied under filling_, so that onHeading does not store the empty
// text in the item still selected.
void OutputItemDialog::resetColumnControls()
{
    for (KitPushButton* button : {&pushButton5, &pushButton6, &pushButton8, &pushButton9})
        button->enable(false);
    filling_ = true;
    editField2.setText(KitString());
    filling_ = false;
    editField2.enable(false);
}

void OutputItemDialog::showCategory()
{
    OutputItemCategory* category = selectedCategory();
    if (!category)
        return;
    // Must come before filling_ is set below, because it leaves the flag false.
    resetColumnControls();
    filling_ = true;
    editField3.setText(category->title);
    fixedText3.setText(category->description);
    checkBox1.setChecked(category->framed);
    checkBox2.setChecked(category->newPage);
    multiListBox1.clear();
    multiListBox2.clear();
    weightedPanel1.setUpdating(false);
    const bool fixed = category->fixedColumns;
    for (ItemDataList* list : {&multiListBox1, &multiListBox2})
        list->control().enable(!fixed);
    for (KitPushButton* button : {&pushButton1, &pushButton2, &pushButton3, &pushButton4})
        button->enable(!fixed);
    // The lists have just been refilled and have no selection, so add and remove stay off even
    // where columns are free.
    pushButton1.enable(false);
    pushButton3.enable(false);
    // Fixed columns have widths but no items to choose from, so the lists stay empty and the cells
    // are labelled with their index from 0.
    if (fixed) {
        weightedPanel1.setCellCount(std::int32_t(category->widths.size()));
        for (std::size_t i = 0; i < category->widths.size(); ++i) {
            weightedPanel1.setWeight(std::int32_t(i), float(category->widths[i]));
            weightedPanel1.cell(std::int32_t(i))->setLabel(0, KitString::fromNumber(std::int64_t(i)));
        }
    } else {
        std::vector<OutputItem*> shown;
        for (const auto& [code, item] : category->items) {
            // Order 0 means that the column is not shown; other values give its place from the
            // left.
            if (item->order == 0)
                multiListBox1.insertTextWithData(StringCatalog::kitText(item->nameText), item.get());
            else
                shown.push_back(item.get());
        }
        // A stable sort keeps items of equal order in the sequence of the category's item table.
        std::stable_sort(shown.begin(), shown.end(), [](OutputItem* a, OutputItem* b) { return a->order < b->order; });
        weightedPanel1.setCellCount(std::int32_t(shown.size()));
        // List row and panel cell are filled in the same pass, which gives them the same index.
        for (std::size_t i = 0; i < shown.size(); ++i) {
            multiListBox2.insertTextWithData(StringCatalog::kitText(shown[i]->nameText), shown[i]);
            weightedPanel1.setWeight(std::int32_t(i), float(shown[i]->width));
        }
        refreshLabels();
    }
    filling_ = false;
    weightedPanel1.setUpdating(true);
}

std::vector<OutputItem*> OutputItemDialog::shownItems() const
{
    std::vector<OutputItem*> items;
    for (std::uint16_t i = 0; i < multiListBox2.entryCount(); ++i)
        items.push_back(itemOf(multiListBox2, i));
    return items;
}

void OutputItemDialog::refreshLabels()
{
    const std::vector<OutputItem*> shown = shownItems();
    // Stops at the shorter of the two, so a panel with fewer cells than there are rows is not read
    // past its end.
    for (std::size_t i = 0; i < shown.size() && std::int32_t(i) < weightedPanel1.cellCount(); ++i)
        weightedPanel1.cell(std::int32_t(i))->setLabel(0, shown[i]->heading);
}

// Brings the selected category of working_ in line with the controls. Rows and cells must match
// when it is called, since the share of cell i is stored as the width of row i.
void OutputItemDialog::writeBack()
{
    OutputItemCategory* category = selectedCategory();
    if (!category)
        return;
    if (category->fixedColumns) {
        for (std::size_t i = 0; i < category->widths.size(); ++i)
            category->widths[i] = std::int32_t(weightedPanel1.share(std::int32_t(i)));
        return;
    }
    const std::vector<OutputItem*> shown = shownItems();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Numbers start at 1 because 0 marks a hidden column: rows A, B, C get 1, 2, 3. A share
        // that converts to 0 is stored as width 1.
        shown[i]->order = std::int32_t(i) + 1;
        shown[i]->width = std::max(1, std::int32_t(weightedPanel1.share(std::int32_t(i))));
    }
    for (std::uint16_t i = 0; i < multiListBox1.entryCount(); ++i) {
        // A hidden column loses its former width, so adding it again does not bring that width
        // back.
        itemOf(multiListBox1, i)->order = 0;
        itemOf(multiListBox1, i)->width = 1;
    }
}

// Positions must be in ascending order. The items are collected first, since removing the rows
// drops their pointers, and rows are removed from the back so that the remaining positions stay
// right: for 1 and 3, row 3 goes first and row 1 has not moved.
void OutputItemDialog::addColumns(const std::vector<std::uint16_t>& positions)
{
    resetColumnControls();
    const std::int32_t start = weightedPanel1.cellCount();
    std::vector<OutputItem*> moved;
    for (std::uint16_t position : positions)
        moved.push_back(itemOf(multiListBox1, position));
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        multiListBox1.removeAt(*it);
    for (OutputItem* item : moved)
        multiListBox2.insertTextWithData(StringCatalog::kitText(item->nameText), item);
    // The new cells go behind the existing ones, like the new rows: with three columns shown and
    // two added, they start at index 3. This has to precede writeBack, which reads a share for
    // each row.
    weightedPanel1.insertCells(start, std::int32_t(moved.size()), addedShare);
    refreshLabels();
    writeBack();
    pushButton1.enable(false);
}

long OutputItemDialog::onAdd(KitWindow*)
{
    addColumns(multiListBox1.selectedPositions());
    return 1;
}

long OutputItemDialog::onAddAll(KitWindow*)
{
    std::vector<std::uint16_t> all(multiListBox1.entryCount());
    for (std::uint16_t i = 0; i < all.size(); ++i)
        all[i] = i;
    addColumns(all);
    return 1;
}

long OutputItemDialog::onRemove(KitWindow*)
{
    resetColumnControls();
    const std::vector<std::uint16_t> selected = multiListBox2.selectedPositions();
    // Taken once, before any insertion. Rows are removed from the back and each is inserted at
    // this same place, pushing the earlier ones down, so their order is kept: with X, Y available,
    // removing A and C inserts C at 2, then A at 2, giving X, Y, A, C.
    const std::uint16_t end = multiListBox1.entryCount();
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        OutputItem* item = itemOf(multiListBox2, *it);
        multiListBox2.removeAt(*it);
        weightedPanel1.removeCell(*it);
        multiListBox1.insertTextWithData(StringCatalog::kitText(item->nameText), item, end);
    }
    refreshLabels();
    writeBack();
    pushButton3.enable(false);
    return 1;
}

long OutputItemDialog::onRemoveAll(KitWindow*)
{
    resetColumnControls();
    for (OutputItem* item : shownItems())
        multiListBox1.insertTextWithData(StringCatalog::kitText(item->nameText), item);
    multiListBox2.clear();
    weightedPanel1.setCellCount(0);
    // By now list and panel are empty, so the items all count as available and get order 0.
    writeBack();
    pushButton3.enable(false);
    return 1;
}

// Moves the selected rows one place, starting with the row nearest the end they move to, so that a
// block keeps its order. Moving up in A, B, C, D with 0, 1 and 3 selected: 0 meets edge 0 and
// stays, 1 meets edge 1 and stays, 3 is not at edge 2 and moves there, giving A, B, D, C.
void OutputItemDialog::moveSelected(bool up)
{
    resetColumnControls();
    const std::int32_t count = multiListBox2.entryCount();
    std::vector<std::uint16_t> selected = multiListBox2.selectedPositions();
    if (!up)
        std::reverse(selected.begin(), selected.end());
    // A run of selected entries already at the end they move to stays.
    std::vector<std::uint16_t> skipped;
    std::int32_t edge = up ? 0 : count - 1;
    for (std::uint16_t position : selected) {
        // This also keeps the step inside the list: row 0 going up and the last row going down are
        // caught here before a neighbour is computed.
        if (position == edge) {
            skipped.push_back(position);
            multiListBox2.selectPos(position, false);
            edge += up ? 1 : -1;
            continue;
        }
        const std::uint16_t other = up ? position - 1 : position + 1;
        moveEntry(multiListBox2, position, other);
        // The cell moves with its row, so the column keeps its width.
        weightedPanel1.swapCells(std::min(position, other), std::max(position, other));
    }
    refreshLabels();
    writeBack();
    // Rows that stayed were deselected during the pass; selecting them again lets the next click
    // move the same group.
    for (std::uint16_t position : skipped)
        multiListBox2.selectPos(position);
}

long OutputItemDialog::onUp(KitWindow*)
{
    moveSelected(true);
    return 1;
}

long OutputItemDialog::onDown(KitWindow*)
{
    moveSelected(false);
    return 1;
}

long OutputItemDialog::onNarrower(KitWindow*)
{
    // Resizing applies to a single column; with none or several selected, nothing changes.
    if (multiListBox2.selectedCount() == 1) {
        weightedPanel1.shrinkCell(multiListBox2.selectedPos());
        writeBack();
    }
    return 1;
}

long OutputItemDialog::onWider(KitWindow*)
{
    if (multiListBox2.selectedCount() == 1) {
        weightedPanel1.growCell(multiListBox2.selectedPos());
        writeBack();
    }
    return 1;
}

// Stores the heading as it is typed, in the item and in the label of the matching cell. It needs
// exactly one selected row, as the text belongs to one column.
long OutputItemDialog::onHeading(KitWindow*)
{
    if (filling_ || multiListBox2.selectedCount() != 1)
        return 1;
    const std::uint16_t position = multiListBox2.selectedPos();
    itemOf(multiListBox2, position)->heading = editField2.text();
    weightedPanel1.cell(position)->setLabel(0, editField2.text());
    weightedPanel1.cell(position)->invalidate();
    return 1;
}

// Serves three controls and stores all three values whichever of them changed. That is why
// filling_ matters: showCategory sets the title before the check boxes, and a call in between
// would write the previous category's check marks into the new one.
long OutputItemDialog::onCategoryFields(KitWindow*)
{
    OutputItemCategory* category = selectedCategory();
    if (filling_ || !category)
        return 1;
    category->title = editField3.text();
    category->framed = checkBox1.isChecked();
    category->newPage = checkBox2.isChecked();
    return 1;
}

long OutputItemDialog::onCategory(void*)
{
    showCategory();
    return 1;
}

long OutputItemDialog::onAvailableSelect(void*)
{
    const std::uint16_t selected = multiListBox1.selectedCount();
    pushButton1.enable(selected > 0);
    fixedText3.setText(selected == 1 ? itemOf(multiListBox1, multiListBox1.selectedPos())->description : KitString());
    return 1;
}

// Removing and moving work on any number of rows, while width, heading and description belong to
// one column and need a single selection.
long OutputItemDialog::onShownSelect(void*)
{
    const std::uint16_t selected = multiListBox2.selectedCount();
    pushButton3.enable(selected > 0);
    pushButton8.enable(selected > 0);
    pushButton9.enable(selected > 0);
    const bool single = selected == 1;
    pushButton5.enable(single);
    pushButton6.enable(single);
    editField2.enable(single);
    filling_ = true;
    editField2.setText(single ? itemOf(multiListBox2, multiListBox2.selectedPos())->heading : KitString());
    filling_ = false;
    fixedText3.setText(single ? itemOf(multiListBox2, multiListBox2.selectedPos())->description : KitString());
    return 1;
}

// Takes over changes that the panel reports itself; the button handlers call writeBack on their
// own.
long OutputItemDialog::onPanelChanged(KitWindow*)
{
    writeBack();
    return 1;
}

// Copies into working_, so the caller's table is still untouched until OK. With no category
// selected the code 0 is passed, and then only the choice of copying everything has an effect. The
// controls are refilled afterwards because they still show the old columns and widths.
long OutputItemDialog::onCopy(KitWindow*)
{
    OutputItemCategory* category = selectedCategory();
    CopyOutputSettingsDialog dialog(this, table_.profile(), working_, category ? category->code : 0);
    if (dialog.execute() == 1 && category)
        showCategory();
    resetColumnControls();
    return 1;
}

long OutputItemDialog::onOk(KitWindow*)
{
    // No writeBack is needed first, since the handlers have stored each change in working_ as it
    // was made.
    table_.assign(working_);
    table_.save();
    endDialog(1);
    return 1;
}

}  // namespace modelyard
