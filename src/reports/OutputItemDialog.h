#pragma once
// OutputItemDialog (9107): edits the output item settings of one option set: each
// table's title, frame and new page, its columns in order with their headings, and
// their widths on a weighted panel.

#include "dialogs/layouts/OutputItemDialogLayout.h"
#include "reports/OutputItemTable.h"

#include <cstdint>
#include <vector>

namespace modelyard {

// Works on a copy of the table; OK gives the copy to the table and saves it,
// Cancel leaves it as it was.
class OutputItemDialog : public OutputItemDialogLayout {
public:
    // Between the dialog's title and the set's name.
    static constexpr const char* titleSeparator = " - ";
    // The share a column takes when it is added.
    static constexpr float addedShare = 5.0f;

    OutputItemDialog(KitWindow* parent, OutputItemTable& table);

    const OutputItemTable& working() const { return working_; }
    OutputItemCategory* selectedCategory() const;

private:
    void showCategory();
    void resetColumnControls();
    void refreshLabels();
    void writeBack();
    // The shown columns in their list order.
    std::vector<OutputItem*> shownItems() const;
    void addColumns(const std::vector<std::uint16_t>& positions);
    void moveSelected(bool up);

    long onCategory(void*);
    long onAvailableSelect(void*);
    long onShownSelect(void*);
    long onAdd(KitWindow*);
    long onAddAll(KitWindow*);
    long onRemove(KitWindow*);
    long onRemoveAll(KitWindow*);
    long onUp(KitWindow*);
    long onDown(KitWindow*);
    long onNarrower(KitWindow*);
    long onWider(KitWindow*);
    long onHeading(KitWindow*);
    long onCategoryFields(KitWindow*);
    long onPanelChanged(KitWindow*);
    long onCopy(KitWindow*);
    long onOk(KitWindow*);

    OutputItemTable& table_;
    OutputItemTable working_;
    // While the dialog fills its own controls, their handlers do nothing.
    bool filling_ = false;
};

}  // namespace modelyard
