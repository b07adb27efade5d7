// ProjectDocument: the commands that run the document's settings dialogs and open
// its template and generated files in the editor.

#include "document/ProjectDocument.h"

#include "app/Application.h"
#include "dialogs/DefaultTextsDialog.h"
#include "dialogs/DocumentOptionDialogs.h"
#include "dialogs/DocumentTextDialogs.h"
#include "dialogs/GenerationPathsDialog.h"
#include "dialogs/GenerationTextsDialog.h"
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

// Leaving the dialog with any result but 1 neither stores the text nor runs the tool. Otherwise
// the tool runs even if the text was not changed.
void ProjectDocument::editToolCommand(KitWindow* window)
{
    ToolCommandDialog dialog(window);
    dialog.setText(toolCommand().toKitString());
    if (dialog.execute() != 1)
        return;
    const KitString text = dialog.text();
    // Stores the text and marks the document only on a real difference, so running the same
    // command again does not make the document modified.
    if (!(text == toolCommand().toKitString())) {
        toolCommand().assignKit(text);
        setModified(true);
    }
    Application::instance().runExternalTool(text);
}

void ProjectDocument::editThreeTexts(KitWindow* window)
{
    SettingTextsDialog(window, *this).execute();
}

// Flavour C has a dialog of its own for this command; in every other case the general flags dialog
// is shown.
void ProjectDocument::editClassReferenceOptions(KitWindow* window)
{
    if (isFlavourC())
        ClassReferencesDialog(window, *this).execute();
    else
        DocumentFlagsDialog(window, *this).execute();
}

void ProjectDocument::editGenerationPaths(KitWindow* window)
{
    GenerationPathsDialog(window, *this).execute();
}

void ProjectDocument::editDescriptionTexts(KitWindow* window)
{
    DescriptionTextsDialog(window, *this).execute();
}

void ProjectDocument::editGenerationOptions(KitWindow* window)
{
    GenerationOptionsDialog(window, *this).execute();
}

void ProjectDocument::editDefaultTexts(KitWindow* window)
{
    DefaultTextsDialog(window, *this).execute();
}

void ProjectDocument::editClassText(KitWindow* window)
{
    // Any result but 0 counts as a change and marks the document as modified.
    if (GenerationTextsDialog(window, *this).execute() != 0)
        setModified(true);
}

void ProjectDocument::editDocumentOptions(KitWindow* window)
{
    DocumentOptionsDialog(window, *this).execute();
}

void ProjectDocument::editBackupSettings(KitWindow* window)
{
    BackupSettingsDialog dialog(window, isBackupOnSave(), backupCount());
    if (dialog.execute() != 1)
        return;
    setBackupOnSave(dialog.isOn());
    // The count is taken over only when backups are on, so switching them off keeps the earlier
    // number for the next time.
    if (dialog.isOn())
        setBackupCount(dialog.value());
}

void ProjectDocument::openFileInEditor(KitWindow* window, const char* path, std::uint32_t errorText,
                                       std::int32_t helpId)
{
    // A null or empty path ends here with the caller's message and help topic, before a folder
    // name alone could be passed on as a file.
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
        // A file that cannot be read gets no backup, but the editor is opened for it all the same.
        // The stream's scope ends before the editor opens the file.
        if (current.open(fullName.chars(), FileAccess::read))
            makeNumberedBackup(fullName.chars(), &current, editBackupLimit);
    }
    Application::instance().openEditorWindow(fullName.chars());
}

void ProjectDocument::editTemplateTextFile(KitWindow* window)
{
    openFileInEditor(window, pathTextA().chars, noTemplateFileText, noTemplateFileHelp);
}

// The commands for paths A, C and E share one message for an empty path and differ in the help
// topic, which tells the user which path is meant.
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
