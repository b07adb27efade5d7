// Jumping from compiler messages to the module they name: a deliberately broken
// file is compiled by g++ into the output log, and its error lines lead to the
// owner document's module and line; lines naming no module, or a page whose
// owner is no document, lead nowhere.
#include "app/OutputWindow.h"

#include "app/OutputLog.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "editor/EditorControl.h"
#include "editor/EditorView.h"
#include "kit/KitApplication.h"
#include "support/ModelFixtures.h"
#include "support/Screenshots.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// Takes the place of the window's source handler and keeps every jump as a pair of module and
// line, so a test can check where a jump led without anything being opened.
struct JumpRecorder {
    std::vector<std::pair<SourceModule*, std::int32_t>> jumps;
    long onJump(SourceJump* jump)
    {
        jumps.emplace_back(jump->module, jump->line);
        return 0;
    }
};

// Puts a log window in a pane host of its own and a document with two modules, each given the path
// of a file in the test folder. The order of the members matters: brokenPath is built from folder,
// and both modules are made with document, so each must be declared after what it uses.
class OutputWindowTest : public testing::Test {
protected:
    OutputWindowTest()
    {
        host.setPosSize(Point16(50, 50), Size16(640, 420));
        host.show();
        host.onResize();
        OutputLog::setPaneHost(&host);
        writeTextFile(brokenPath, "int main()\n{\n    int x = ;\n    return undeclared;\n}\n");
        writeTextFile(folder.file("other.cpp"), "\n");
        module->setFilePath(brokenPath.c_str());
        otherModule->setFilePath(folder.file("other.cpp").c_str());
    }
    ~OutputWindowTest() override
    {
        // The log is closed and pending events are run while host still exists, since members are
        // destroyed only after this body. The pane host pointer is reset last, so that it doesn't
        // outlive host.
        OutputLog::closeInstance();
        KitApplication::instance()->processPendingEvents();
        OutputLog::setPaneHost(nullptr);
    }

    // The page's lines with the cursor on each in turn; which jumps they gave.
    static std::vector<std::string> pageLines(OutputPage& page)
    {
        std::vector<std::string> lines;
        EditorView& view = *page.editor().view();
        for (std::int32_t n = 0; n < view.lineCount(); ++n) {
            // The view gives only the text of the line the cursor is on, so the cursor has to
            // visit every line. It is left on the last one.
            view.goToPosition(false, TextPosition(0, n));
            std::string text;
            view.cursorLineText(text);
            lines.push_back(text);
        }
        return lines;
    }

    void compileBroken()
    {
        OutputLog& log = OutputLog::open(&document, "Compile");
        log.clear();
        // LC_ALL=C keeps the messages in English, so that ": error:" can be searched for, and
        // without colour codes a message begins directly with the path. With -fsyntax-only no
        // object file is written.
        ASSERT_TRUE(log.runTool(std::vector<std::string>{"env", "LC_ALL=C", "g++", "-fsyntax-only", "-fno-diagnostics-color", brokenPath}));
        log.release();
    }

    TestFolder folder;
    std::string brokenPath = folder.file("broken.cpp");
    RecordingDocument document;
    SourceModule* module = new SourceModule(document, "broken");
    SourceModule* otherModule = new SourceModule(document, "other");
    PaneHost host{nullptr, 0};
    JumpRecorder recorder;
};

TEST_F(OutputWindowTest, CompilerErrorLinesLeadToTheModuleAndLine)
{
    compileBroken();
    OutputWindow& window = *OutputLog::instance()->window();
    // Set after the run and before any jump, so that the recorder gets the jumps instead of the
    // window's own handler.
    window.swapSourceHandler(Delegate::to<&JumpRecorder::onJump>(&recorder));
    OutputPage& page = *window.runPage();
    std::vector<int> errorLines;
    for (std::string& line : pageLines(page)) {
        std::string prefix = brokenPath + ":";
        // A search with rfind from position 0 matches only at the start of the line. For
        // "<path>:3:11: error: ..." the text after the prefix is "3:11: ...", and stoi stops at
        // the colon and gives 3.
        if (line.rfind(prefix, 0) == 0 && line.find(": error:") != std::string::npos)
            errorLines.push_back(std::stoi(line.substr(prefix.size())));
    }
    ASSERT_EQ(errorLines, (std::vector<int>{3, 4})) << page.editor().getText().chars();

    EditorView& view = *page.editor().view();
    for (std::int32_t n = 0; n < view.lineCount(); ++n) {
        view.goToPosition(false, TextPosition(0, n));
        std::string text;
        view.cursorLineText(text);
        recorder.jumps.clear();
        // The result is true for lines that lead nowhere as well, so only the recorder shows
        // whether a jump was made.
        EXPECT_TRUE(page.jumpToSource());
        bool namesTheFile = text.rfind(brokenPath + ":", 0) == 0;
        ASSERT_EQ(recorder.jumps.size(), namesTheFile ? 1u : 0u) << text;
        // The compiler also writes lines such as "<path>: In function ...", which name the file
        // and must give a jump but hold no line number. On those stoi would throw, so the number
        // is compared for error lines only.
        if (namesTheFile && text.find(": error:") != std::string::npos) {
            EXPECT_EQ(recorder.jumps[0].first, module);
            EXPECT_EQ(recorder.jumps[0].second, std::stoi(text.substr(brokenPath.size() + 1)));
        }
    }
}

TEST_F(OutputWindowTest, AModuleIsFoundByItsPathOrByItsName)
{
    // A null module means that no jump is expected; number is then not looked at.
    struct Case {
        const char* line;
        SourceModule* module;
        std::int32_t number;
    };
    // Kept in a variable because the table stores only the pointer from c_str(), which must stay
    // valid through the loop.
    std::string otherLine = folder.file("other.cpp") + ":12: warning: unused";
    const Case cases[] = {
        {otherLine.c_str(), otherModule, 12},
        {"broken:7: error: expected", module, 7},
        {"other", otherModule, 0},
        {"broken.cpp:7: error: not the path", nullptr, 0},
        {"nothing to see here", nullptr, 0},
    };
    OutputLog& log = OutputLog::open(&document, "Check");
    OutputWindow& window = *log.window();
    window.swapSourceHandler(Delegate::to<&JumpRecorder::onJump>(&recorder));
    for (const Case& c : cases) {
        // Clearing first leaves the page with just the line under test, so a jump can't come from
        // the line of an earlier case.
        log.clear();
        log.appendLine(c.line);
        recorder.jumps.clear();
        EXPECT_TRUE(window.runPage()->jumpToSource());
        if (!c.module) {
            EXPECT_TRUE(recorder.jumps.empty()) << c.line;
            continue;
        }
        ASSERT_EQ(recorder.jumps.size(), 1u) << c.line;
        EXPECT_EQ(recorder.jumps[0].first, c.module) << c.line;
        EXPECT_EQ(recorder.jumps[0].second, c.number) << c.line;
    }

    // A tool run's page belongs to no document: its lines lead to no module
    // (and "broken" names no file either).
    OutputLog::open(nullptr, "Tools");
    log.appendLine("broken:7: error: expected");
    recorder.jumps.clear();
    EXPECT_TRUE(window.runPage()->jumpToSource());
    EXPECT_TRUE(recorder.jumps.empty());
    log.release();
}

// The window's own handler: a line of a generated file opens what made the line.
TEST_F(OutputWindowTest, ALineOfAGeneratedFileOpensTheItemThatMadeIt)
{
    (new StatementUnit(module))->setText("int first();");
    OutputLog& log = OutputLog::open(&document, "Compile");
    OutputWindow& window = *log.window();
    for (const char* line : {":9: error: past the end", ":1: error: in the statement"}) {
        log.clear();
        log.appendLine((brokenPath + line).c_str());
        EXPECT_TRUE(window.runPage()->jumpToSource());
        EXPECT_EQ(module->propertiesDialog() != nullptr, std::string(line) == ":1: error: in the statement") << line;
    }
    log.release();
}

TEST_F(OutputWindowTest, ScreenshotWithTwoPagesAfterACompilerRun)
{
    OutputLog& log = OutputLog::open(nullptr, "Tools");
    log.clear();
    log.runTool("/bin/echo tools page");
    log.release();
    compileBroken();
    OutputWindow& window = *OutputLog::instance()->window();
    EXPECT_EQ(window.pageCount(), 2u);
    // The height is set while the window is undocked, and docking it again puts it back in the
    // host for the picture.
    window.setDocked(false);
    window.setHeight(300);
    window.setDocked(true);
    EXPECT_TRUE(writeScreenshot(host, "output-window-two-pages"));
}

}  // namespace
}  // namespace modelyard
