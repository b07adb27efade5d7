#pragma once
// FileCollectDialog: the files an analysis run reads and how it reads them
// (layout 7890).

#include "dialogs/layouts/FileCollectDialogLayout.h"
#include "foundation/DynString.h"

#include <string>
#include <vector>

namespace modelyard {

class ProjectDocument;

// The caller owns the file list, which the dialog fills: paths come from the file
// dialog, a typed path, files dropped on the grid, the document's module files and
// name store files, whose listed names come in their place. No path is listed
// twice. OK, enabled while the list holds a path, writes the options back to the
// document and ends with 1; Cancel ends with 0 and writes nothing (the list keeps
// what was added).
class FileCollectDialog : public FileCollectDialogLayout {
public:
    // The extensions of the names a store file lists that are no sources: object
    // files, libraries and programs.
    static constexpr const char* skippedExtensions[] = {"o", "obj", "a", "lib", "exe"};

    FileCollectDialog(KitWindow* parent, std::vector<DynString>& files, ProjectDocument& document,
                      const std::vector<DynString>* initialPaths);

    // One path as the user gives it. A name store file adds the names it lists (a
    // store file already being expanded, directly or through others, adds nothing
    // again); a text with '|' that names no file is a folder list, the folder (with
    // its separator) then the names in it; anything else is added as it is.
    void addPath(const char* path);
    // The grid again from the list; OK enabled while the list is not empty.
    void refresh();

    // Check box 402, which only this dialog reads; kept for the program's run.
    static bool rememberedOption();

private:
    void addExpanded(const char* path, std::vector<std::string>& expanding);
    void addOnce(const char* path);
    long onRowSelected(EditableItemList*);
    long onAddByFileDialog(KitWindow*);
    long onAddTypedPath(KitWindow*);
    long onRemove(KitWindow*);
    long onAddModuleFiles(KitWindow*);
    long onAddChangedModuleFiles(KitWindow*);
    long onGridQueryDrop(EditableItemList*);
    long onGridDrop(EditableItemList*);
    long onOk(KitWindow*);

    std::vector<DynString>& files_;
    ProjectDocument& document_;
};

}  // namespace modelyard
