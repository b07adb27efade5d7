/*
 * Lets the user choose rows of a prepared ProjectMerge and has the merge carry them out.
 * mergeProjectCommand asks for a file and passes its path to mergeModelFile, which opens it
 * through openAndMergeProject; the callback given there runs the dialog through chooseAndMerge.
 * The dialog only fills, selects and reads the list, while the merging itself is done by
 * ProjectMerge.
 */
#include "dialogs/ListChoiceDialog.h"

#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "document/ProjectMerge.h"
#include "foundation/FilePaths.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitFileEntry.h"

#include <memory>
#include <string>

namespace modelyard {

ListChoiceDialog::ListChoiceDialog(KitWindow* parent, ProjectMerge& merge)
    : ListChoiceDialogLayout(parent, ResId(resourceId), true), merge_(merge)
{
    ProjectDocument& source = merge.source();
    // The text from the layout serves as a prefix and is copied out before setText replaces it,
    // giving the prefix, a space and the full path.
    const std::string caption = fixedText547.text().chars();
    const DynString path = joinPathChars(source.documentFolder().chars(), source.fileName().chars());
    fixedText547.setText(KitString((caption + " " + path.chars()).c_str()));
    merge.fillChoiceList(multiListBox556);
    okButton1.disable();
    multiListBox556.swapSelectHandler(Delegate::to<&ListChoiceDialog::onSelect>(this));
    pushButton557.setClickHandler(Delegate::to<&ListChoiceDialog::onSelectAll>(this));
    pushButton558.setClickHandler(Delegate::to<&ListChoiceDialog::onSelectNone>(this));
    pushButton99.setClickHandler(Delegate::to<&ListChoiceDialog::onDependencies>(this));
    okButton1.setClickHandler(Delegate::to<&ListChoiceDialog::onOk>(this));
}

// Called by each handler that can alter the selection, so OK follows the count of selected rows in
// both directions.
void ListChoiceDialog::enableOk()
{
    if (multiListBox556.selectedCount() > 0)
        okButton1.enable();
    else
        okButton1.disable();
}

long ListChoiceDialog::onSelect(KitWindow*)
{
    enableOk();
    return 1;
}

long ListChoiceDialog::onSelectAll(KitWindow*)
{
    multiListBox556.control().selectAll();
    // The state of OK is worked out here directly, without counting on the list to report a
    // selection made by code.
    enableOk();
    return 1;
}

long ListChoiceDialog::onSelectNone(KitWindow*)
{
    multiListBox556.clearSelection();
    enableOk();
    return 1;
}

long ListChoiceDialog::onDependencies(KitWindow*)
{
    merge_.selectDependencies(multiListBox556);
    enableOk();
    return 1;
}

long ListChoiceDialog::onOk(KitWindow*)
{
    // The rows and the check box are read while the dialog is still open, so the merge comes
    // before endDialog.
    merge_.perform(multiListBox556, checkBox466.isChecked());
    endDialog(1);
    return 1;
}

void chooseAndMerge(ProjectMerge& merge, KitWindow* window)
{
    auto dialog = std::make_unique<ListChoiceDialog>(window, merge);
    // The result is not needed: onOk has already performed the merge by the time this returns.
    dialog->execute();
}

void mergeProjectCommand(ProjectDocument& target, KitWindow* active)
{
    // Program-wide, as the user expects the next merge to start where the last began.
    static KitString startFolder;
    KitFileDialog dialog(active, mergeDialogStyle);
    dialog.setHelpId(mergeDialogHelp);
    prepareModelFileDialog(dialog);
    // Empty until a first file has been picked; the file dialog then keeps its own starting place.
    if (!startFolder.isEmpty())
        dialog.setPath(KitFileEntry(startFolder));
    // Leaving here on a cancel or an empty path keeps the folder remembered from the last pick.
    if (dialog.execute() != 1 || dialog.path().text().isEmpty())
        return;
    const DynString path = DynString::fromKitString(dialog.path().text());
    DynString folder;
    DynString name;
    splitPath(path, folder, name);
    startFolder = folder.toKitString();
    mergeModelFile(target, path.chars(), active);
}

void mergeModelFile(ProjectDocument& target, const char* path, KitWindow* window)
{
    // The window is captured by value, since the callback takes only the merge and still needs a
    // parent for its dialog.
    openAndMergeProject(target, path, window, [window](ProjectMerge& merge) { chooseAndMerge(merge, window); });
    target.updateViews(0, nullptr, nullptr);
    target.setModified(true);
}

}  // namespace modelyard
