/*
 * Gathers the source files for an analysis and the options it runs with. Typed paths, dropped
 * files, module files and single choices go through addPath, which expands store files and folder
 * lists, and end in addOnce, which drops duplicates; files from a folder choice go to addOnce
 * directly. The rows of the grid follow files_ by index, so code that changes the vector either
 * rebuilds the grid with refresh or removes the matching row. The options reach the document and
 * the program-wide settings only in onOk.
 */
#include "dialogs/FileCollectDialog.h"

#include "dialogs/GenerationPathsDialog.h"
#include "dialogs/PathHistoryDialog.h"
#include "dialogs/SourceFileDialog.h"
#include "document/ProjectDocument.h"
#include "model/StoreFile.h"
#include "foundation/FileUtilities.h"
#include "foundation/StringCatalog.h"
#include "kit/KitDrag.h"
#include "kit/KitFileEntry.h"
#include "kit/KitTransferData.h"
#include "ui/ModalDialog.h"

#include <algorithm>
#include <cstring>

namespace modelyard {
namespace {

constexpr std::uint32_t textModelFileExtension = 11092;

// Kept for as long as the program runs and shared by later dialogs; it is not stored in the
// document.
bool rememberedOption402 = false;
// Where the file dialog starts next time: the path chosen last.
KitFileEntry& lastChosenPath()
{
    // Made on first use and then shared by all dialogs of this class.
    static KitFileEntry path;
    return path;
}

// The text after the last full stop of the name, lower-cased.
KitString foldedExtension(const char* path)
{
    // The full stop itself is dropped, so .CPP gives cpp. Where there is no extension the result
    // is empty, which matches no store file.
    const char* dot = extensionOf(path);
    return KitString(dot && *dot == '.' ? dot + 1 : "").toLower();
}

// Compares exactly, so the caller must pass a folded extension and the table must hold lower-case
// entries without the full stop.
bool isSkippedExtension(const KitString& extension)
{
    return std::any_of(std::begin(FileCollectDialog::skippedExtensions), std::end(FileCollectDialog::skippedExtensions),
                       [&](const char* skipped) { return extension == KitString(skipped); });
}

}  // namespace

bool FileCollectDialog::rememberedOption()
{
    return rememberedOption402;
}

FileCollectDialog::FileCollectDialog(KitWindow* parent, std::vector<DynString>& files, ProjectDocument& document,
                                     const std::vector<DynString>* initialPaths)
    : FileCollectDialogLayout(parent, ResId(resourceId), true), files_(files), document_(document)
{
    editableList7892.swapSelectHandler(Delegate::to<&FileCollectDialog::onRowSelected>(this));
    editableList7892.swapDropQueryHandler(Delegate::to<&FileCollectDialog::onGridQueryDrop>(this));
    editableList7892.swapDropHandler(Delegate::to<&FileCollectDialog::onGridDrop>(this));
    pushButton513.setClickHandler(Delegate::to<&FileCollectDialog::onAddByFileDialog>(this));
    pushButton9207.setClickHandler(Delegate::to<&FileCollectDialog::onAddTypedPath>(this));
    pushButton7891.setClickHandler(Delegate::to<&FileCollectDialog::onRemove>(this));
    pushButton7902.setClickHandler(Delegate::to<&FileCollectDialog::onAddModuleFiles>(this));
    pushButton8813.setClickHandler(Delegate::to<&FileCollectDialog::onAddChangedModuleFiles>(this));
    okButton1.setClickHandler(Delegate::to<&FileCollectDialog::onOk>(this));
    pushButton7891.disable();
    // A null pointer means that the list starts empty.
    if (initialPaths)
        for (const DynString& path : *initialPaths)
            addPath(path.chars());
    // Also settles the OK button, which depends on whether the initial paths gave any file.
    refresh();
    // The box is hidden but still in use: it takes the document's value below and onOk writes it
    // back, so the option survives the dialog.
    checkBox1385.hide();

    KitRadioButton* modes[] = {&radioButton624, &radioButton625, &radioButton626};
    // The mode number is compared with control ids, so the AnalysisMode values must stay equal to
    // the ids of these three buttons. A mode that matches none leaves them all unchecked.
    const auto mode = static_cast<std::uint16_t>(document.analysisMode());
    for (KitRadioButton* button : modes)
        button->setChecked(button->controlId() == mode);
    editField546.setText(document.directoryList().toKitString());
    checkBox402.setChecked(rememberedOption402);
    checkBox466.setChecked(AnalysisDocument::analysingLibraryClasses());
    checkBox1385.setChecked(document.hiddenAnalysisOption() != 0);
}

void FileCollectDialog::addPath(const char* path)
{
    // Starts empty for each path from outside; it holds only the store files that are open further
    // up in the recursion.
    std::vector<std::string> expanding;
    addExpanded(path, expanding);
}

void FileCollectDialog::addExpanded(const char* path, std::vector<std::string>& expanding)
{
    if (foldedExtension(path) == KitString(GenerationPathsDialog::storeFileExtension)) {
        // The absolute path makes two spellings of one store file compare equal.
        const std::string self = KitFileEntry(KitString(path)).absolute().nativePath();
        // Ends circular references: if A lists B and B lists A, the list holds A and B when A
        // comes up again, and that entry is passed over.
        if (std::find(expanding.begin(), expanding.end(), self) != expanding.end())
            return;
        StoreFile store(path, path);
        // A store file that does not open falls through and is listed like an ordinary path.
        if (store.open()) {
            expanding.push_back(self);
            const std::int32_t count = store.entryCount();
            for (std::int32_t index = 0; index < count; ++index) {
                // Store files hold their names upper-cased: the file on disk keeps its own case.
                const DynString name = store.entryName(index);
                // The filter applies to entries of store files only; a path chosen directly is
                // listed even with a skipped extension.
                if (name.length() != 0 && !isSkippedExtension(foldedExtension(name.chars())))
                    addExpanded(KitFileEntry(name.toKitString()).withExistingCase().text().chars(), expanding);
            }
            // Removed again so that another branch may expand the same store file; addOnce takes
            // care of names met twice.
            expanding.pop_back();
            return;
        }
    }
    const char* bar = std::strchr(path, '|');
    // A bar can be part of a real file name, so an existing file is taken whole before the text is
    // treated as a folder list.
    if (!bar || KitFileEntry(KitString(path)).isFile()) {
        addOnce(path);
        return;
    }
    // A folder list: the folder text is put before each name as it stands.
    const std::string folder(path, bar);
    // For src/|a.cpp|b.cpp the folder is src/ and the loop adds src/a.cpp and src/b.cpp. The
    // folder must bring its own separator. A bar at the very end adds nothing, as the loop stops
    // at the terminating zero.
    for (const char* name = bar + 1; *name;) {
        const char* end = std::strchr(name, '|');
        const std::string token = end ? std::string(name, end) : std::string(name);
        addOnce((folder + token).c_str());
        if (!end)
            break;
        name = end + 1;
    }
}

void FileCollectDialog::addOnce(const char* path)
{
    // The comparison is by exact characters, so two spellings of one file that differ in case are
    // both listed.
    const bool listed = std::any_of(files_.begin(), files_.end(),
                                    [&](const DynString& file) { return std::strcmp(file.chars(), path) == 0; });
    if (!listed)
        files_.push_back(DynString::fromChars(path));
}

// Rebuilds the rows in the order of files_, which is what lets onRemove use a row number as an
// index into the vector.
void FileCollectDialog::refresh()
{
    editableList7892.clear();
    for (const DynString& file : files_)
        editableList7892.insertRow(nullptr, file.toKitString());
    okButton1.enable(!files_.empty());
}

long FileCollectDialog::onRowSelected(EditableItemList*)
{
    pushButton7891.enable(editableList7892.selectedCount() > 0);
    return 1;
}

long FileCollectDialog::onAddByFileDialog(KitWindow*)
{
    SourceFileDialog dialog(this);
    // The file dialog comes back after each choice, so several can be made in a row; Cancel or an
    // empty path ends the loop.
    for (;;) {
        if (!lastChosenPath().text().isEmpty())
            dialog.setPath(lastChosenPath());
        ModalState::enter(&dialog);
        const std::uint16_t code = dialog.execute();
        ModalState::leave(&dialog);
        if (code != 1 || dialog.path().text().isEmpty())
            return 1;
        // Remembered at once, so the next round and later dialogs start from this path.
        lastChosenPath() = dialog.path();
        const std::vector<DynString> chosen = dialog.result();
        if (dialog.isFolderResult()) {
            for (const DynString& path : chosen)
                addOnce(path.chars());
        } else {
            // Only the first path is used here, and the code relies on there being one. It may
            // name a store file or a folder list, hence addPath.
            addPath(chosen.front().chars());
        }
        refresh();
    }
}

long FileCollectDialog::onAddTypedPath(KitWindow*)
{
    PathHistoryDialog dialog(this);
    if (dialog.execute() != 0) {
        addPath(DynString::fromKitString(dialog.text()).chars());
        refresh();
    }
    return 1;
}

long FileCollectDialog::onRemove(KitWindow*)
{
    // The first selected row is looked up anew each time, because a removal shifts the numbers of
    // the rows behind it.
    for (ItemListControl::Index row; (row = editableList7892.selectedRow(0)) != ItemListControl::npos;) {
        // The vector entry goes together with its row, so the indices still match on the next
        // round.
        if (row < files_.size())
            files_.erase(files_.begin() + std::ptrdiff_t(row));
        editableList7892.removeRowAt(row);
    }
    if (files_.empty())
        okButton1.disable();
    pushButton7891.disable();
    return 1;
}

long FileCollectDialog::onAddModuleFiles(KitWindow*)
{
    // Files that are listed already are left out by addOnce, so pressing the button twice adds
    // nothing new.
    for (const DynString& path : document_.generatedModuleFiles())
        addPath(path.chars());
    refresh();
    return 1;
}

long FileCollectDialog::onAddChangedModuleFiles(KitWindow*)
{
    for (const DynString& path : document_.changedModuleFiles())
        addPath(path.chars());
    refresh();
    return 1;
}

long FileCollectDialog::onGridQueryDrop(EditableItemList*)
{
    const KitTransferData* data = KitDrag::dropData();
    return data && data->holds(KitTransferFormat::fileList) ? 1 : 0;
}

long FileCollectDialog::onGridDrop(EditableItemList*)
{
    const KitTransferData* data = KitDrag::dropData();
    // The drop checks the data itself and does not rely on the earlier query.
    if (!data || !data->holds(KitTransferFormat::fileList))
        return 0;
    const KitString modelExtension = StringCatalog::kitText(textModelFileExtension).toLower();
    // Files with the text model extension are passed over without a message; both sides are
    // lower-cased, so case does not matter.
    for (const KitFileEntry& file : data->fileList())
        if (!(file.extension().toLower() == modelExtension))
            addPath(file.text().chars());
    refresh();
    return 1;
}

long FileCollectDialog::onOk(KitWindow*)
{
    // Queued-only is the starting value and stands for radioButton626 as well as for no button
    // checked at all.
    AnalysisMode mode = AnalysisMode::queuedOnly;
    if (radioButton625.isChecked())
        mode = AnalysisMode::everything;
    else if (!radioButton626.isChecked() && radioButton624.isChecked())
        mode = AnalysisMode::everythingWithCompanions;
    document_.setAnalysisMode(mode);
    document_.directoryList() = DynString::fromKitString(editField546.text());
    rememberedOption402 = checkBox402.isChecked();
    // A static setting, so it applies beyond this document, unlike the mode and the directory
    // list.
    AnalysisDocument::setAnalysingLibraryClasses(checkBox466.isChecked());
    document_.setHiddenAnalysisOption(checkBox1385.isChecked() ? 1 : 0);
    document_.setAnalysisFlag(1);
    endDialog(1);
    return 1;
}

}  // namespace modelyard
