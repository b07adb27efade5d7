// ProjectDocument: its template and generated files opened in the editor.
#include "document/ProjectDocument.h"

#include "document/DocumentShell.h"
#include "foundation/FilePaths.h"
#include "foundation/FileStream.h"
#include "foundation/NumberedBackup.h"
#include "foundation/StringCatalog.h"
#include "ui/MessageBox.h"

namespace modelyard {
namespace {

// How many numbered copies of a file opened for editing are kept as a ring.
constexpr int editBackupLimit = 1000;

}  // namespace

void ProjectDocument::openFileInEditor(KitWindow* window, const char* path, std::uint32_t errorText,
                                       std::int32_t helpId)
{
    if (!path || !*path) {
        ErrorBox box(window, MessageBoxStyle::ok, StringCatalog::kitText(errorText));
        box.setHelpId(helpId);
        box.execute();
        return;
    }
    const DynString fullName = joinPathChars(documentFolder().chars(), path);
    if (option753()) {
        // A copy, not a move: the file stays where the editor opens it.
        FileStream current;
        if (current.open(fullName.chars(), FileAccess::read))
            makeNumberedBackup(fullName.chars(), &current, editBackupLimit);
    }
    documentShell().openEditorWindow(fullName.chars());
}

void ProjectDocument::editTemplateTextFile(KitWindow* window)
{
    openFileInEditor(window, pathTextA().chars, noTemplateFileText, noTemplateFileHelp);
}

void ProjectDocument::editTemplateFileA(KitWindow* window)
{
    openFileInEditor(window, outputPathA().chars(), noGenerationPathText, noPathAHelp);
}

void ProjectDocument::editTemplateFileC(KitWindow* window)
{
    openFileInEditor(window, outputPathC().chars(), noGenerationPathText, noPathCHelp);
}

void ProjectDocument::editTemplateFileE(KitWindow* window)
{
    openFileInEditor(window, outputPathE().chars(), noGenerationPathText, noPathEHelp);
}

}  // namespace modelyard
