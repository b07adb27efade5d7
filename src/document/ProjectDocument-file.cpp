// ProjectDocument: closing with the save-changes prompt, and the Save and Save As commands.

#include "document/ProjectDocument.h"

#include "foundation/TimeClock.h"
#include "document/DocumentFile.h"
#include "document/DocumentShell.h"
#include "document/ProjectDocumentWindow.h"
#include "document/WindowLayout.h"
#include "foundation/FilePaths.h"
#include "foundation/StringCatalog.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitFileEntry.h"
#include "ui/MessageBox.h"
#include "ui/ProgramShell.h"

#include <cstring>
#include <string>

namespace modelyard {
namespace {

constexpr std::uint32_t textSaveChanges = 1006;
constexpr std::uint32_t textNewDocumentName = 1132;
constexpr std::int32_t helpSaveChanges = 3127;
constexpr std::int32_t helpSaveDialog = 75;
constexpr std::uint32_t saveDialogStyle = 8228;

}  // namespace

// Any result other than 1, or an empty path, comes back as an empty string, which the callers
// treat as a cancelled command.
DynString ProjectDocument::chooseSavePath(KitWindow* owner)
{
    KitFileDialog dialog(owner, saveDialogStyle);
    dialog.setHelpId(helpSaveDialog);
    prepareModelFileDialog(dialog);
    if (dialog.execute() != 1 || dialog.path().text().isEmpty())
        return DynString();
    return DynString::fromKitString(dialog.path().text());
}

bool ProjectDocument::hasUsableName()
{
    return !fileName().equals(StringCatalog::text(textNewDocumentName)) && fileName().length() > 0;
}

// A true result means that the document has deleted itself, so the caller must not use it again.
// On false it is still there. After a No neither the file nor the window layout is written.
bool ProjectDocument::close(bool rememberLayout)
{
    if (isModified()) {
        QueryBox box(programShell().mainWindow(), MessageBoxStyle::yesNoCancel,
                     fileMessageText(fileName().chars(), textSaveChanges).toKitString());
        box.setHelpId(helpSaveChanges);
        switch (box.execute()) {
        case resultYes: {
            // Without a usable name, or when read-only, the document cannot be written in place,
            // so a Yes leads to the save dialog; cancelling that dialog cancels the close too.
            bool named = hasUsableName() && !isReadOnly();
            DynString path = named ? joinPathChars(documentFolder().chars(), fileName().chars())
                                   : chooseSavePath(programShell().mainWindow());
            if (path.length() == 0)
                return false;
            if (!named)
                documentShell().addRecentFile(path.toKitString());
            if (!saveProjectFile(*this, programShell().mainWindow(), path.chars()))
                return false;
            if (rememberLayout)
                saveWindowLayout(*this, path.chars());
            break;
        }
        case resultNo:
            break;
        // Cancel, and any result other than Yes or No, keeps the document open.
        default:
            return false;
        }
    } else if (rememberLayout) {
        // An unmodified document needs no question and no save, but its layout may have changed
        // and is still written when asked for.
        saveWindowLayout(*this, joinPathChars(documentFolder().chars(), fileName().chars()).chars());
    }

    setModified(false);
    freezeClock();
    // Each pass starts again at the front because a deletion changes the list. The document's
    // destructor then finds no diagram windows left.
    while (windows_.count() > 0) {
        windows_.rewind();
        windows_.deleteCurrent();
    }
    // From here on no member of the document may be touched; what remains to be returned is a
    // constant.
    delete this;
    unfreezeClock();
    return true;
}

bool ProjectDocument::saveCommand(KitWindow* active)
{
    if (!hasUsableName() || !modelFileStream() || isReadOnly())
        return saveAsCommand(active);
    DynString path = joinPathChars(documentFolder().chars(), fileName().chars());
    bool saved = saveProjectFile(*this, active, path.chars());
    saveWindowLayout(*this, path.chars());
    return saved;
}

bool ProjectDocument::saveAsCommand(KitWindow* active)
{
    DynString path = chooseSavePath(active);
    if (path.length() == 0)
        return false;
    // strcmp gives 0 for equal texts, so the title is replaced only while it is still that of a
    // new document; a title set otherwise survives Save As. It is set before the save, which
    // therefore already sees the new one.
    if (!std::strcmp(documentTitle().chars, StringCatalog::text(textNewDocumentName).chars())) {
        KitFileEntry chosen(path.toKitString());
        KitString name = chosen.name();
        KitString extension = chosen.extension();
        // The extension is counted without its dot, hence the extra 1: for plan.abc it is 8 - 3 -
        // 1 = 4, which leaves plan. A name without extension is taken whole.
        std::uint16_t baseLength = extension.isEmpty() ? name.length() : name.length() - extension.length() - 1;
        documentTitle().assign(std::string(name.chars(), baseLength).c_str());
    }
    if (!saveProjectFile(*this, active, path.chars()))
        return false;
    // Reached only after a successful save, so a failed one leaves the recent files, the layout
    // and the windows as they were.
    documentShell().addRecentFile(path.toKitString());
    saveWindowLayout(*this, path.chars());
    rebuildAllWindows();
    return true;
}

}  // namespace modelyard
