#pragma once
// What the document's layers need of the windows above them that show its classes:
// the window a class has open, and opening one, for the window layout to keep and
// bring back. The application installs the views' answers when it is made; before
// that no class has a window, and none opens.

namespace modelyard {

class KitTopWindow;
class ModelClass;

class DocumentWindows {
public:
    virtual ~DocumentWindows() = default;

    // The class window the class has open, or none.
    virtual KitTopWindow* classWindow(const ModelClass&) { return nullptr; }
    // The class window, made or brought forward; none when there are no windows.
    virtual KitTopWindow* openClassWindow(ModelClass&) { return nullptr; }
};

// The installed windows, or the plain ones.
DocumentWindows& documentWindows();
// Installs the windows (none restores the plain ones); the caller keeps them alive.
void installDocumentWindows(DocumentWindows* windows);

}  // namespace modelyard
