#pragma once
// What the document's layers, and the commands and windows above them, need of the
// application: its list of open documents, the current document, the recent files,
// the text editor's windows. The application installs its answers when it is made;
// before that the plain shell answers: no document, nothing kept.

#include "foundation/ServiceSlot.h"
#include "kit/KitString.h"

#include <vector>

namespace modelyard {

class EditorWindow;
class ProjectDocument;

class DocumentShell {
public:
    virtual ~DocumentShell() = default;

    virtual ProjectDocument* currentDocument() { return nullptr; }
    virtual void setCurrentDocument(ProjectDocument*) {}
    // The application owns its open documents from here until the document, closing,
    // has it forgotten (through the model's document host).
    virtual void addDocument(ProjectDocument*) {}
    virtual void addRecentFile(const KitString&) {}
    // An editor window on the file, opened or brought forward; none if it failed.
    virtual EditorWindow* openEditorWindow(const char*) { return nullptr; }
    // The editor windows open, in the main window's order.
    virtual std::vector<EditorWindow*> editorWindows() { return {}; }
};

// The installed shell, or the plain one.
inline DocumentShell& documentShell()
{
    return ServiceSlot<DocumentShell>::get();
}
// Installs a shell (none restores the plain one); the caller keeps it alive.
inline void installDocumentShell(DocumentShell* shell)
{
    ServiceSlot<DocumentShell>::install(shell);
}

}  // namespace modelyard
