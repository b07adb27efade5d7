/*
 * Lets the user strike entries from a list and trims the caller's vector to match. chooseOutputs
 * fills the dialog, runs it, and then asks it about each entry, so the list box is the only record
 * of what was removed.
 */
#include "dialogs/ModuleSelectionDialog.h"

#include <algorithm>

namespace modelyard {

ModuleSelectionDialog::ModuleSelectionDialog(KitWindow* parent)
    : ModuleSelectionDialogLayout(parent, ResId(resourceId), true)
{
    pushButton7891.setClickHandler(Delegate::to<&ModuleSelectionDialog::onRemove>(this));
    multiListBox1.swapSelectHandler(Delegate::to<&ModuleSelectionDialog::onSelectionChanged>(this));
    // Called by hand because the list is still empty, which leaves the button disabled until
    // something is selected.
    onSelectionChanged(nullptr);
}

void ModuleSelectionDialog::addText(const KitString& text)
{
    multiListBox1.insertText(text);
}

bool ModuleSelectionDialog::contains(const KitString& text) const
{
    for (std::uint16_t position = 0; position < multiListBox1.entryCount(); ++position)
        if (multiListBox1.entryText(position) == text)
            return true;
    return false;
}

long ModuleSelectionDialog::onRemove(KitButton*)
{
    std::vector<std::uint16_t> selected = multiListBox1.selectedPositions();
    // From the last, so that the positions still to go stay where they were.
    std::sort(selected.rbegin(), selected.rend());
    // With positions 1 and 3 selected, 3 goes first and 1 second; the other way round, the entry
    // at 3 would have slid to 2.
    for (std::uint16_t position : selected)
        multiListBox1.removeAt(position);
    onSelectionChanged(nullptr);
    return 1;
}

long ModuleSelectionDialog::onSelectionChanged(void*)
{
    pushButton7891.enable(multiListBox1.selectedCount() != 0);
    return 1;
}

bool chooseOutputs(KitWindow* owner, std::vector<std::string>& entries)
{
    ModuleSelectionDialog dialog(owner);
    for (const std::string& entry : entries)
        dialog.addText(KitString(entry.c_str()));
    if (dialog.execute() != 1)
        return false;
    // Entries are matched by text, not position, so equal entries stay together while one copy is
    // left in the list.
    std::erase_if(entries, [&](const std::string& entry) { return !dialog.contains(KitString(entry.c_str())); });
    return true;
}

}  // namespace modelyard
