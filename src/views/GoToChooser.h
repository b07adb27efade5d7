#pragma once
// GoToItemChooser: the modal dialog that offers the items a name leads to.

#include "dialogs/layouts/GoToItemChooserLayout.h"

#include <vector>

namespace modelyard {

class ModuleUnit;
class ProjectDocument;

// One row per unit (its image and label) in the given order, the first selected.
// Return, a double click and OK open the chosen row's item (ProjectDocument::openItem)
// and end the dialog with 0; Cancel ends it with 0 and opens nothing.
class GoToItemChooser : public GoToItemChooserLayout {
public:
    // The units are the caller's; they must outlive the dialog.
    GoToItemChooser(KitWindow* parent, ProjectDocument& document, const std::vector<ModuleUnit*>& units);

    ItemListControl& list() { return itemList524; }

private:
    long onOpen(void*);

    ProjectDocument& document_;
};

}  // namespace modelyard
