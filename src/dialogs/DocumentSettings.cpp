// The commands that run the document's settings dialogs.
#include "dialogs/DocumentSettings.h"

#include "dialogs/DefaultTextsDialog.h"
#include "dialogs/DocumentOptionDialogs.h"
#include "dialogs/DocumentTextDialogs.h"
#include "dialogs/GenerationPathsDialog.h"
#include "dialogs/GenerationTextsDialog.h"
#include "model/DocumentBase.h"
#include "ui/ProgramShell.h"

namespace modelyard {

// The dialog only edits a text and knows no document, so storing the line and running it are both
// done here.
void editToolCommand(DocumentBase& document, KitWindow* window)
{
    ToolCommandDialog dialog(window);
    dialog.setText(document.toolCommand().toKitString());
    if (dialog.execute() != 1)
        return;
    const KitString text = dialog.text();
    if (!(text == document.toolCommand().toKitString())) {
        document.toolCommand().assignKit(text);
        document.setModified(true);
    }
    // Runs after OK even when the line was not changed.
    programShell().runExternalTool(text);
}

void editThreeTexts(DocumentBase& document, KitWindow* window)
{
    // The end code is not needed, because the dialog writes to the document itself.
    SettingTextsDialog(window, document).execute();
}

void editClassReferenceOptions(DocumentBase& document, KitWindow* window)
{
    // Only the first of the two dialogs has the box for the schema option; both write the link
    // defaults.
    if (document.isFlavourC())
        ClassReferencesDialog(window, document).execute();
    else
        DocumentFlagsDialog(window, document).execute();
}

void editGenerationPaths(DocumentBase& document, KitWindow* window)
{
    GenerationPathsDialog(window, document).execute();
}

void editDescriptionTexts(DocumentBase& document, KitWindow* window)
{
    DescriptionTextsDialog(window, document).execute();
}

void editGenerationOptions(DocumentBase& document, KitWindow* window)
{
    GenerationOptionsDialog(window, document).execute();
}

void editDefaultTexts(DocumentBase& document, KitWindow* window)
{
    DefaultTextsDialog(window, document).execute();
}

void editClassText(DocumentBase& document, KitWindow* window)
{
    // This caller marks the document itself, and for it an end code other than 0 counts as OK.
    if (GenerationTextsDialog(window, document).execute() != 0)
        document.setModified(true);
}

void editDocumentOptions(DocumentBase& document, KitWindow* window)
{
    DocumentOptionsDialog(window, document).execute();
}

void editBackupSettings(DocumentBase& document, KitWindow* window)
{
    // The dialog works on copies of the two settings, so leaving here without the code 1 changes
    // nothing.
    BackupSettingsDialog dialog(window, document.isBackupOnSave(), document.backupCount());
    if (dialog.execute() != 1)
        return;
    // With backups off the typed number is dropped: if 10 is stored and the user types 25 and then
    // switches backups off, 10 is still there when they are switched on again.
    document.setBackupOnSave(dialog.isOn());
    if (dialog.isOn())
        document.setBackupCount(dialog.value());
}

}  // namespace modelyard
