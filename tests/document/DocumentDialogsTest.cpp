// The document's dialog commands in the running program: the tool command runs
// what the user confirmed through the tool runner (never a shell) and stores
// only a changed line; the editor commands on the document's files report an
// empty path and keep a numbered copy first while option 753 is on.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/OutputLog.h"
#include "dialogs/DocumentTextDialogs.h"
#include "commands/DocumentCommands.h"
#include "document/ProjectDocument.h"
#include "editor/EditorFrame.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitModalRunner.h"
#include "support/OpenDocuments.h"
#include "support/TestFolder.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Copied out of the message box while its modal run lasts, so a test can compare later without
// touching the dialog. The defaulted comparison lets a whole vector of boxes be matched at once,
// text and help id together.
struct Shown {
    std::string text;
    std::int32_t helpId;
    bool operator==(const Shown&) const = default;
};

class DocumentDialogsTest : public testing::Test {
protected:
    // The runner is in place before the body starts the application, so a message box shown during
    // start-up already lands in boxes and would upset the tests that expect none.
    DocumentDialogsTest()
        : runner_([this](KitModal& modal) -> std::uint16_t {
              KitDialog* dialog = modal.modalDialog();
              if (auto* box = dynamic_cast<MessageBox*>(dialog)) {
                  boxes.push_back({box->textControl().text().chars(), box->helpId()});
                  return 1;
              }
              // A tool dialog that comes up while no onTool is set falls through to the failure
              // below, so a test that expects no dialog needs no check of its own.
              if (auto* tool = dynamic_cast<ToolCommandDialog*>(dialog); tool && onTool) {
                  onTool(*tool);
                  // The end code is only asked for once the handler has really ended the dialog,
                  // here by clicking a button; otherwise the run returns 0.
                  return tool->isEnded() ? tool->endCode() : 0;
              }
              ADD_FAILURE() << "an unexpected modal run";
              return 0;
          })
    {
        application.releaseProfiles();
        std::filesystem::create_directories(KitApplication::instance()->dataFolder().nativePath());
        EXPECT_TRUE(application.startUp({}));
        KitApplication::instance()->processPendingEvents();
        document = new ProjectDocument;
        application.addDocument(document);
        // Relative names such as lists.tpl are looked up from here, which keeps the files and
        // their copies inside the temporary folder.
        document->documentFolder().assignChars(folder.path().c_str());
    }
    // The application is a single instance that outlives the fixture, so documents and editors
    // must go before it is shut down, and the next test can start it afresh.
    ~DocumentDialogsTest() override
    {
        discardOpenDocuments();
        application.closeAllEditors();
        application.shutDown();
        application.releaseProfiles();
    }

    std::vector<std::string> editorFiles()
    {
        std::vector<std::string> files;
        for (WindowBase* window : application.mainWindow()->windows())
            if (auto* editor = dynamic_cast<EditorWindow*>(window))
                files.emplace_back(editor->fileName().chars());
        return files;
    }
    // Reads the log back from its file rather than from a window; without a log the result is an
    // empty string.
    static std::string logText()
    {
        OutputLog* log = OutputLog::instance();
        return log ? readTextFile(log->filePath()) : std::string();
    }

    Application& application = Application::instance();
    TestFolder folder;
    ProjectDocument* document = nullptr;
    std::vector<Shown> boxes;
    std::function<void(ToolCommandDialog&)> onTool;

private:
    // Declared last, so it is destroyed first: the lambda uses boxes and onTool through this, and
    // both must exist as long as the runner is installed.
    KitScopedModalRunner runner_;
};

TEST_F(DocumentDialogsTest, TheToolCommandRunsWhatWasConfirmedAndStoresOnlyAChange)
{
    const std::string marker = folder.file("made");
    // The quotes make one argument of everything after the format, so printf gives "[a;touch "
    // followed by the marker path and "]". If the semicolon split the line, touch would create the
    // marker file.
    const std::string stored = "printf [%s] 'a;touch " + marker + "'";
    struct Case {
        const char* name;
        std::string typed;
        bool ok;
        std::string storedAfter;
        bool modified;
        // Text the log must contain; null means the line must not have run. The last case is the
        // telling one: inside double quotes a shell would still replace $(id), so the literal
        // <$(id)> shows that nothing expanded it.
        const char* output;
    } cases[] = {
        {"the line unchanged", stored, true, stored, false, "[a;touch "},
        {"Cancel", "printf changed", false, stored, false, nullptr},
        {"a new line", "printf '<%s>' \"$(id)\"", true, "printf '<%s>' \"$(id)\"", true, "<$(id)>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document->toolCommand().assignChars(stored.c_str());
        document->setModified(false);
        // Without clearing, the output of an earlier case could satisfy or spoil the search in
        // this one.
        if (OutputLog* log = OutputLog::instance())
            log->clear();
        // The dialog must come up with the stored line. The new text is entered before the click,
        // so Cancel is tried with a changed line as well.
        onTool = [&](ToolCommandDialog& dialog) {
            EXPECT_EQ(std::string(dialog.text().chars()), stored);
            dialog.editField534.enterText(KitString(c.typed.c_str()));
            (c.ok ? static_cast<KitButton&>(dialog.okButton1) : dialog.cancelButton2).click();
        };
        // True is expected after Cancel too, so the result does not tell whether the line ran; the
        // log and the stored line do.
        EXPECT_TRUE(onDocumentCommand(*document, 697));
        EXPECT_EQ(std::string(document->toolCommand().chars()), c.storedAfter);
        EXPECT_EQ(document->isModified(), c.modified);
        const std::string output = logText();
        if (c.output) {
            EXPECT_NE(output.find(c.output), std::string::npos) << output;
        } else {
            EXPECT_EQ(output.find("changed"), std::string::npos) << output;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(marker)) << "no shell ran the line";
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DocumentDialogsTest, AnEmptyPathIsReportedWithItsHelpId)
{
    struct Case {
        const char* name;
        std::function<void()> run;
        std::uint32_t text;
        std::int32_t helpId;
    } cases[] = {
        {"template text file", [&] { EXPECT_TRUE(onDocumentCommand(*document, 742)); },
         ProjectDocument::noTemplateFileText, ProjectDocument::noTemplateFileHelp},
        {"path A", [&] { document->editTemplateFileA(application.mainWindow()); },
         ProjectDocument::noGenerationPathText, ProjectDocument::noPathAHelp},
        {"path C", [&] { document->editTemplateFileC(application.mainWindow()); },
         ProjectDocument::noGenerationPathText, ProjectDocument::noPathCHelp},
        {"path E", [&] { document->editTemplateFileE(application.mainWindow()); },
         ProjectDocument::noGenerationPathText, ProjectDocument::noPathEHelp},
    };
    // Command 742 reads pathTextA, while the three edit functions have output paths of their own,
    // so all four are emptied before the cases run.
    document->pathTextA().assign("");
    document->outputPathA().clear();
    document->outputPathC().clear();
    document->outputPathE().clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        c.run();
        // Comparing the whole vector also proves that exactly one box came up. Paths A, C and E
        // share their text and differ only in the help id.
        EXPECT_EQ(boxes, (std::vector<Shown>{{StringCatalog::text(c.text).chars(), c.helpId}}));
    }
    EXPECT_TRUE(editorFiles().empty());
}

TEST_F(DocumentDialogsTest, TheTemplateTextFileOpensInTheEditorAfterANumberedCopyWhileConfirmationIsOn)
{
    const std::string file = folder.file("lists.tpl");
    writeTextFile(file, "one\n");
    document->pathTextA().assign("lists.tpl");

    document->setOption753(0);
    EXPECT_TRUE(onDocumentCommand(*document, 742));
    EXPECT_EQ(editorFiles(), std::vector<std::string>{file});
    EXPECT_FALSE(std::filesystem::exists(folder.file("lists.000")));
    // Closed so that the next check finds exactly one editor, the one opened by the second run.
    application.closeAllEditors();

    document->setOption753(1);
    EXPECT_TRUE(onDocumentCommand(*document, 742));
    EXPECT_EQ(editorFiles(), std::vector<std::string>{file});
    // The number takes the place of the extension: lists.tpl is copied to lists.000.
    EXPECT_EQ(readTextFile(folder.file("lists.000")), "one\n");
    EXPECT_EQ(readTextFile(file), "one\n") << "the file stays where the editor opens it";

    // A generation path opens the same way, relative to the document folder.
    application.closeAllEditors();
    writeTextFile(folder.file("first.txt"), "first\n");
    document->outputPathA().assignChars("first.txt");
    document->editTemplateFileA(application.mainWindow());
    EXPECT_EQ(editorFiles(), std::vector<std::string>{folder.file("first.txt")});
    EXPECT_EQ(readTextFile(folder.file("first.000")), "first\n");
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace modelyard
