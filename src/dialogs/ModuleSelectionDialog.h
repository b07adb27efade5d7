#pragma once
// ModuleSelectionDialog: the files a generation run is about to write, from which the
// user strikes out those it should not.

#include "dialogs/layouts/ModuleSelectionDialogLayout.h"

#include <string>
#include <vector>

namespace modelyard {

// Layout 8905: one entry per file, in the order added. Remove (7891) takes every
// selected entry out; OK ends with 1, Cancel with 0.
class ModuleSelectionDialog : public ModuleSelectionDialogLayout {
public:
    explicit ModuleSelectionDialog(KitWindow* parent);

    // Appended at the end.
    void addText(const KitString& text);
    // The list still holds exactly that text.
    bool contains(const KitString& text) const;

private:
    long onRemove(KitButton*);
    long onSelectionChanged(void*);
};

// Runs the dialog over the owner on the entries; after OK the entries are those the
// user left, in their order, and the answer is true. False after Cancel.
bool chooseOutputs(KitWindow* owner, std::vector<std::string>& entries);

}  // namespace modelyard
