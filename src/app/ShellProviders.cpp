/*
 * Passes requests from the toolkit and the document code to the application through two
 * interfaces. Calls go straight to Application::instance() or to its main window, and the adapters
 * store nothing themselves, so an answer follows the state at the time of the call.
 * installShellProviders registers one object of each kind.
 */
#include "app/ShellProviders.h"

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/UserRecord.h"
#include "document/DocumentShell.h"
#include "editor/EditorFrame.h"
#include "ui/ProgramShell.h"

namespace modelyard {
namespace {

class ApplicationShell final : public ProgramShell {
public:
    // Null while the application has no main window, so callers have to test it; mainWindowOwner
    // gives the same window through another interface.
    KitTopWindow* mainWindow() override { return Application::instance().mainWindow(); }
    WindowOwner* mainWindowOwner() override { return Application::instance().mainWindow(); }
    void setStatusText(const KitString& text) override
    {
        // The text is dropped while there is no main window.
        if (MainWindow* main = Application::instance().mainWindow())
            main->setStatusText(text);
    }

    bool isBusy() override { return Application::instance().isBusy(); }
    void postDeleteLater(ObjectBase* object) override { Application::instance().postDeleteLater(object); }
    bool routeCommand(std::uint16_t commandId) override { return Application::instance().routeCommand(commandId); }
    void postCommand(std::uint16_t commandId) override { Application::instance().postCommand(commandId); }

    KitProfile* programProfile() override { return Application::instance().programProfile(); }
    KitProfile* secondProfile() override { return Application::instance().secondProfile(); }
    KitPrinter* printer() override { return Application::instance().printer(); }

    void suspendAutosave() override { Application::instance().suspendAutosave(); }
    void resumeAutosave() override { Application::instance().resumeAutosave(); }
    void liftAutosaveHolds() override { Application::instance().liftAutosaveHolds(); }

    bool runExternalTool(const KitString& commandLine) override
    {
        return Application::instance().runExternalTool(commandLine);
    }
    void showDocumentName(const KitString& fileName) override
    {
        if (MainWindow* main = Application::instance().mainWindow())
            main->statusBar().showDocumentName(fileName);
    }
    Rect16 windowArea() override
    {
        MainWindow* main = Application::instance().mainWindow();
        // A default Rect16 stands for a missing main window, and callers have to allow for it.
        return main ? main->windowArea() : Rect16();
    }
    DynString currentUserName() override { return Application::instance().currentUser().name; }
    bool isAutosaveAllowed() override { return Application::instance().isAutosaveAllowed(); }
};

class ApplicationDocumentShell final : public DocumentShell {
public:
    ProjectDocument* currentDocument() override { return Application::instance().currentDocument(); }
    void setCurrentDocument(ProjectDocument* document) override
    {
        Application::instance().setCurrentDocument(document);
    }
    void addDocument(ProjectDocument* document) override { Application::instance().addDocument(document); }
    void addRecentFile(const KitString& path) override { Application::instance().addRecentFile(path); }
    EditorWindow* openEditorWindow(const char* fileName) override
    {
        return Application::instance().openEditorWindow(fileName);
    }
    std::vector<EditorWindow*> editorWindows() override
    {
        // Collected anew at each call, in the order of the main window's own list. The
        // dynamic_cast picks the editors out of the other windows, and without a main window the
        // result is empty. The caller does not own the pointers and should not keep them past the
        // life of an editor.
        std::vector<EditorWindow*> editors;
        if (MainWindow* main = Application::instance().mainWindow())
            for (WindowBase* window : main->windows())
                if (auto* editor = dynamic_cast<EditorWindow*>(window))
                    editors.push_back(editor);
        return editors;
    }
};

}  // namespace

void installShellProviders()
{
    // Made at the first call and alive until the program ends, as the installed pointers need. A
    // second call would install the same objects again.
    static ApplicationShell shell;
    installProgramShell(&shell);
    static ApplicationDocumentShell documentShell;
    installDocumentShell(&documentShell);
}

}  // namespace modelyard
