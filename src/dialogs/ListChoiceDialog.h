#pragma once
// ListChoiceDialog: the elements of a second model file to merge into the open
// project, each under the name it will get there (layout 280); the merge of a
// model file through it, and the Merge command.

#include "dialogs/layouts/ListChoiceDialogLayout.h"

#include <cstdint>

namespace modelyard {

class ProjectDocument;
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

// The choice dialog on the prepared merge, over the window; its OK merges.
void chooseAndMerge(ProjectMerge& merge, KitWindow* window);

// The model file merged into the open document through the choice dialog over the
// window; the views show the outcome.
void mergeModelFile(ProjectDocument& target, const char* path, KitWindow* window);

// The Merge command: the user picks a model file, chooses from it in the choice
// dialog, and the views of the open document show the outcome. The folder of the
// file picked is where the next pick starts.
void mergeProjectCommand(ProjectDocument& target, KitWindow* active);
inline constexpr std::uint32_t mergeDialogStyle = 4132;
inline constexpr std::int32_t mergeDialogHelp = 63;

}  // namespace modelyard
