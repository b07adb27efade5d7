/*
 * Sets up an open-file dialog with a help id, filters and a check box, and turns the user's choice
 * into a list of paths. The folder is read anew for each question, so isFolderResult() and
 * result() share no stored list.
 */
#include "dialogs/SourceFileDialog.h"

#include "foundation/StringCatalog.h"
#include "kit/KitFileEntry.h"
#include "ui/FileDialogFilters.h"

namespace modelyard {
namespace {

std::vector<KitFileEntry> sameTypeFiles(const KitFileEntry& chosen)
{
    // Compared as text rather than as a pattern, so that wild-card characters in
    // the extension stay ordinary.
    const KitString extension = chosen.extension();
    std::vector<KitFileEntry> files;
    for (const KitFileEntry& entry : KitFileEntry(chosen.folder()).list(KitString("*")))
        if (entry.extension() == extension && entry.isFile())
            files.push_back(entry);
    return files;
}

}  // namespace

SourceFileDialog::SourceFileDialog(KitWindow* parent) : KitFileDialog(parent, dialogStyle)
{
    setHelpId(dialogHelp);
    addFileDialogFilters(*this, StringCatalog::text(filtersText).chars());
    addCheckBox(StringCatalog::kitText(checkBoxText));
}

bool SourceFileDialog::isFolderResult() const
{
    return isCheckBoxChecked() && !sameTypeFiles(path()).empty();
}

std::vector<DynString> SourceFileDialog::result() const
{
    std::vector<DynString> paths;
    if (isCheckBoxChecked())
        for (const KitFileEntry& entry : sameTypeFiles(path()))
            paths.push_back(DynString::fromKitString(entry.text()));
    // Covers both a clear check box and a folder without a match, so the caller gets at least one
    // path. With a.c chosen beside b.c and d.h, the checked box gives a.c and b.c, the clear one
    // a.c.
    if (paths.empty())
        paths.push_back(DynString::fromKitString(path().text()));
    return paths;
}

}  // namespace modelyard
