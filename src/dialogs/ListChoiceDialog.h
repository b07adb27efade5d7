#pragma once
// ListChoiceDialog: the elements of a second model file to merge into the open
// project, each under the name it will get there (layout 280).

#include "dialogs/layouts/ListChoiceDialogLayout.h"

namespace modelyard {

class ProjectMerge;

// Shows the second file's name and the prepared merge's rows. OK is enabled while
// a row is selected; it merges the selected rows (with the check box: the copies are
// not generated) and ends with 1. The buttons select every row, none, or also what
// the selected elements depend on.
class ListChoiceDialog : public ListChoiceDialogLayout {
public:
    ListChoiceDialog(KitWindow* parent, ProjectMerge& merge);

    ItemDataList& choiceList() { return multiListBox556; }

private:
    void enableOk();
    long onSelect(KitWindow*);
    long onSelectAll(KitWindow*);
    long onSelectNone(KitWindow*);
    long onDependencies(KitWindow*);
    long onOk(KitWindow*);

    ProjectMerge& merge_;
};

}  // namespace modelyard
