#pragma once
// The settings dialogs of a document: each runs modally over the window and is gone
// when it returns; Cancel changes nothing.

namespace modelyard {

class DocumentBase;
class KitWindow;

// 697: the tool command line, run through the application's tool runner after OK;
// only a changed line is stored and marks the document modified.
void editToolCommand(DocumentBase& document, KitWindow* window);
// 705: the setting texts and the order of the modules.
void editThreeTexts(DocumentBase& document, KitWindow* window);
// 740: the defaults of new base-class links, with the schema option in flavour C.
void editClassReferenceOptions(DocumentBase& document, KitWindow* window);
void editGenerationPaths(DocumentBase& document, KitWindow* window);
void editDescriptionTexts(DocumentBase& document, KitWindow* window);
void editGenerationOptions(DocumentBase& document, KitWindow* window);
void editDefaultTexts(DocumentBase& document, KitWindow* window);
// 779: the six generation paths; OK marks the document modified.
void editClassText(DocumentBase& document, KitWindow* window);
// 8967: autosave.
void editDocumentOptions(DocumentBase& document, KitWindow* window);
// 752: the backup switch and, only while it is on, the number of backups.
void editBackupSettings(DocumentBase& document, KitWindow* window);

}  // namespace modelyard
