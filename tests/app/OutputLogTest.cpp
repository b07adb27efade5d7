// The output log and the tool runner against real programs: both output
// streams in order, late output of a descendant, programs that do not exist,
// arguments that a shell would have taken apart, the captured run, the busy
// counter during a run, the pages of the window and closing it.
#include "app/OutputLog.h"

#include "app/Application.h"
#include "app/OutputWindow.h"
#include "editor/EditorControl.h"
#include "kit/KitApplication.h"
#include "platform/CommandLine.h"
#include "editor/EditorView.h"
#include "support/Screenshots.h"
#include "support/TestFolder.h"
#include "ui/BusyIndicator.h"
#include "ui/TabControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace modelyard {
namespace {

// Runs real programs through the output log and compares the log file with the page of the output
// window. The usual path is to open the log with a title, clear it, run a tool or append lines,
// and release it. The log is one shared instance whose window docks in a pane host, so the fixture
// shows a host and registers it first. At the end it closes the instance and handles pending
// events before it takes the host away.
class OutputLogTest : public testing::Test {
protected:
    OutputLogTest()
    {
        host.setPosSize(Point16(50, 50), Size16(700, 500));
        host.show();
        host.onResize();
        OutputLog::setPaneHost(&host);
    }
    ~OutputLogTest() override
    {
        OutputLog::closeInstance();
        KitApplication::instance()->processPendingEvents();
        OutputLog::setPaneHost(nullptr);
    }

    static std::string logText() { return readTextFile(OutputLog::instance()->filePath()); }
    static std::string pageText(std::size_t index)
    {
        return OutputLog::instance()->window()->pageAt(index)->editor().view()->text();
    }

    PaneHost host{nullptr, 0};
};

// A tool's arguments, program first, and the exact text it must leave in the log after its command
// line.
struct RunCase {
    std::vector<std::string> arguments;
    const char* output;
};

TEST_F(OutputLogTest, AToolsOutputFollowsItsCommandLineInTheLog)
{
    const RunCase cases[] = {
        {{"/bin/echo", "hello", "world"}, "hello world\n"},
        // Both streams go into the one pipe, in the order they were written.
        {{"sh", "-c", "echo out; echo err >&2; echo out2"}, "out\nerr\nout2\n"},
        {{"/bin/true"}, ""},
        // The child has exited long before its own child prints.
        {{"sh", "-c", "(sleep 0.3; echo late) & exit 0"}, "late\n"},
        // Each argument arrives whole, nothing of it is run.
        {{"printf", "[%s]\\n", "a; b $(touch x) `id` \"q\" 'y'  z", "|"}, "[a; b $(touch x) `id` \"q\" 'y'  z]\n[|]\n"},
    };
    for (const RunCase& c : cases) {
        OutputLog& log = OutputLog::open(nullptr, "Tools");
        ASSERT_TRUE(log.clear());
        EXPECT_TRUE(log.runTool(c.arguments)) << c.arguments.front();
        std::string line = CommandLine::join(c.arguments);
        // The command line ends with CR LF, while the tool's own output keeps the line ends it was
        // written with.
        EXPECT_EQ(logText(), line + "\r\n" + c.output);
        // Each round gives the log back before the next one opens it again under the same title.
        log.release();
    }
}

TEST_F(OutputLogTest, ACommandTextIsSplitWithoutAShell)
{
    TestFolder folder;
    OutputLog& log = OutputLog::open(nullptr, "Tools");
    log.clear();
    // The quoted path and the ;touch right behind it form one argument. A shell would instead end
    // the printf command at the semicolon and start touch.
    std::string line = "printf \"<%s>\" \"" + folder.file("made") + "\";touch";
    EXPECT_TRUE(log.runTool(line));
    EXPECT_EQ(logText(), line + "\r\n<" + folder.file("made") + ";touch>");
    struct stat status{};
    // The path must not exist afterwards: it was only printed as text.
    EXPECT_NE(stat(folder.file("made").c_str(), &status), 0);
}

TEST_F(OutputLogTest, ALineThatRunsNothingIsLoggedAndFails)
{
    // An absolute path that does not exist, a name not found, an unclosed quote and an empty line.
    // Each is still logged, so the empty one leaves just CR LF.
    for (const char* line : {"/no/such/program --flag", "no-such-program-here", "echo \"unclosed", ""}) {
        OutputLog& log = OutputLog::open(nullptr, "Tools");
        log.clear();
        EXPECT_FALSE(log.runTool(std::string_view(line))) << line;
        EXPECT_EQ(logText(), std::string(line) + "\r\n");
        log.release();
    }
}

TEST_F(OutputLogTest, CapturedOutputComesBackWholeAndUnlogged)
{
    std::string expected;
    // The numbers 1 to 1500 with their line ends make 18 + 270 + 3600 + 2505 = 6393 bytes, well
    // above the 4000 asked for below.
    for (int i = 1; i <= 1500; ++i)
        expected += std::to_string(i) + "\n";
    ASSERT_GT(expected.size(), 4000u);
    EXPECT_EQ(OutputLog::runToolCaptured("seq 1 1500"), expected);
    // Standard error is captured as well, in the order written: "a b" followed by "c".
    EXPECT_EQ(OutputLog::runToolCaptured(std::vector<std::string>{"sh", "-c", "printf 'a b'; printf c >&2"}), "a bc");
    EXPECT_EQ(OutputLog::runToolCaptured("/bin/true"), "");
    // A program that cannot be started gives an empty string, the same as /bin/true, so the result
    // alone does not tell a failure from silence.
    EXPECT_EQ(OutputLog::runToolCaptured("/no/such/program"), "");
    EXPECT_EQ(OutputLog::runToolCaptured("echo 'unclosed"), "");
    // Captured runs do not create the log.
    EXPECT_EQ(OutputLog::instance(), nullptr);
}

// Records, from inside the run's event pump, whether commands get through.
struct BusyProbe {
    // The first three values start as the opposite of what the test expects, so an event that
    // never arrives cannot pass for a good result.
    bool seen = false;
    bool busy = false;
    bool routed = true;
    int routes = 0;
    // Runs while the tool is running. It notes the busy state and tries a command, whose refusal
    // must show both in the result and in the route count.
    long onEvent(KitUserEvent*)
    {
        seen = true;
        busy = Application::instance().isBusy();
        routed = Application::instance().routeCommand(1);
        return 1;
    }
    long onRoute(std::uint16_t*)
    {
        ++routes;
        return 1;
    }
};

TEST_F(OutputLogTest, CommandsAreRefusedWhileAToolRuns)
{
    BusyProbe probe;
    KitApplication& application = *KitApplication::instance();
    Delegate previous = application.setUserEventHandler(Delegate::to<&BusyProbe::onEvent>(&probe));
    Delegate previousRoute = Application::instance().setCommandRoute(Delegate::to<&BusyProbe::onRoute>(&probe));
    OutputLog& log = OutputLog::open(nullptr, "Tools");
    log.clear();
    // Posted before the run, so the event waits in the queue until the run handles events. The
    // sleep keeps the tool alive meanwhile.
    application.postUserEvent(0, nullptr);
    EXPECT_TRUE(log.runTool("sleep 0.2"));
    application.setUserEventHandler(previous);
    EXPECT_TRUE(probe.seen);
    EXPECT_TRUE(probe.busy);
    EXPECT_FALSE(probe.routed);
    EXPECT_EQ(probe.routes, 0);
    EXPECT_FALSE(Application::instance().isBusy());
    // The same command passes once the run is over, so it was the running tool that held it back
    // and not a missing route.
    EXPECT_TRUE(Application::instance().routeCommand(1));
    EXPECT_EQ(probe.routes, 1);
    // Both delegates point to the probe on this stack frame, so they must be replaced before the
    // test returns.
    Application::instance().setCommandRoute(previousRoute);
}

TEST_F(OutputLogTest, AToolThatClosesItsOutputIsWaitedFor)
{
    TestFolder folder;
    std::string done = folder.file("done");
    OutputLog& log = OutputLog::open(nullptr, "Tools");
    log.clear();
    // The exec closes both output streams, so the pipe reports its end while the shell still has
    // half a second to go. The argument after the script arrives as $0, here the path of the
    // marker file. The marker exists after the run only if the run waited for the process and not
    // just for the pipe.
    std::vector<std::string> tool{"sh", "-c", "exec >&- 2>&-; sleep 0.5; touch \"$0\"", done};
    EXPECT_TRUE(log.runTool(tool));
    EXPECT_TRUE(std::filesystem::exists(done));
    // The 2 behind the quoted $0 is joined to it, so this run makes a file done2 and the marker of
    // the first run cannot stand in for it.
    EXPECT_EQ(OutputLog::runToolCaptured(std::vector<std::string>{"sh", "-c", "echo early; exec >&-; sleep 0.5; touch \"$0\"2", done}),
              "early\n");
    EXPECT_TRUE(std::filesystem::exists(done + "2"));
    log.release();
}

// Presses the busy indicator's Cancel from inside a run's event pump.
struct CancelProbe {
    bool cancellable = false;
    long onEvent(KitUserEvent*)
    {
        BusyIndicator& busy = BusyIndicator::instance();
        // Cancelling must be allowed and the progress dialog must exist, as a user could not press
        // Cancel otherwise.
        cancellable = busy.canCancel() && busy.progressDialog();
        busy.requestCancel();
        return 1;
    }
};

TEST_F(OutputLogTest, CancellingTheRunEndsAToolThatNeverEnds)
{
    CancelProbe probe;
    KitApplication& application = *KitApplication::instance();
    Delegate previous = application.setUserEventHandler(Delegate::to<&CancelProbe::onEvent>(&probe));
    OutputLog& log = OutputLog::open(nullptr, "Tools");
    log.clear();
    // The first script closes its output, so the run has only the process left to wait for. The
    // second keeps the pipe open, so the run is still waiting for output. Cancel has to end both
    // waits.
    for (const char* script : {"echo started; exec >&- 2>&-; sleep 60", "echo started; sleep 60"}) {
        auto start = std::chrono::steady_clock::now();
        application.postUserEvent(0, nullptr);
        // A cancelled run still reports true, because the tool was started.
        EXPECT_TRUE(log.runTool(std::vector<std::string>{"sh", "-c", script}));
        // Both scripts sleep for 60 seconds, so a run that ends within 20 was cut short and did
        // not wait for the sleep to finish.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << script;
        EXPECT_TRUE(probe.cancellable);
        EXPECT_FALSE(BusyIndicator::instance().isActive());
        EXPECT_FALSE(Application::instance().isBusy());
    }
    application.setUserEventHandler(previous);
    log.release();
}

TEST_F(OutputLogTest, RunsOfOneTitleShareAPageAndAnotherTitleKeepsItsOwn)
{
    OutputLog& log = OutputLog::open(nullptr, "First");
    log.clear();
    log.appendLine("one");
    log.release();
    // The same title leads back to the page used before. Without a clear its text stays, so "two"
    // lands below "one".
    OutputLog::open(nullptr, "First");
    log.appendLine("two");
    OutputWindow& window = *log.window();
    ASSERT_EQ(window.pageCount(), 1u);
    EXPECT_EQ(pageText(0), "one\ntwo\n");

    OutputLog::open(nullptr, "Second");
    // Clears the page of the second title only. The first page is checked below to have kept its
    // two lines.
    log.clear();
    log.runTool("/bin/echo second");
    ASSERT_EQ(window.pageCount(), 2u);
    // The page of the current run is also the one brought to the front, and its tab is the
    // selected one.
    EXPECT_EQ(window.runPage(), window.pageAt(1));
    EXPECT_EQ(window.visiblePage(), window.pageAt(1));
    EXPECT_EQ(window.tabs().pageCount(), 2u);
    EXPECT_EQ(window.tabs().currentIndex(), 1u);
    EXPECT_EQ(pageText(0), "one\ntwo\n");
    EXPECT_EQ(pageText(1), "/bin/echo second\nsecond\n");
    log.release();
}

// The page's text as the log file holds it, with LF line ends.
std::string withLf(std::string text)
{
    std::size_t at = 0;
    // Only the CR is erased, so the position then stands on the LF and the search goes on from
    // there. "a\r\nb" becomes "a\nb", and a CR without an LF behind it stays.
    while ((at = text.find("\r\n", at)) != std::string::npos)
        text.erase(at, 1);
    return text;
}

TEST_F(OutputLogTest, APageShowsAnOutputLongerThanOneLibraryStringWholeToItsClosingLine)
{
    OutputLog& log = OutputLog::open(nullptr, "Tools");
    log.clear();
    // The output is 108894 bytes: 18 + 270 + 3600 + 45000 for the numbers up to 9999 and 60006 for
    // the rest. That is beyond the 65534 checked below.
    EXPECT_TRUE(log.runTool("seq 1 20000"));
    log.appendLine("Done.");
    log.release();
    ASSERT_GT(logText().size(), 65534u);
    EXPECT_EQ(pageText(0), withLf(logText()));
    std::string line;
    // The cursor's line is the closing line, so the page is left at its end and the last output is
    // in view.
    log.window()->runPage()->editor().view()->cursorLineText(line);
    EXPECT_EQ(line, "Done.\n");
}

TEST_F(OutputLogTest, AZeroByteInTheOutputDoesNotEndThePage)
{
    OutputLog& log = OutputLog::open(nullptr, "Tools");
    log.clear();
    // The printf program turns the escapes into bytes itself, so a real zero byte reaches the pipe
    // between a and b.
    std::vector<std::string> tool{"printf", "a\\0b\\nnext\\n"};
    EXPECT_TRUE(log.runTool(tool));
    log.appendLine("Done.");
    log.release();
    // The length 16 is given because a plain C string would end at the zero byte after "a". It
    // counts 4 bytes up to the first line end, 5 for the next line and 7 for "Done." with CR LF.
    EXPECT_EQ(logText(), CommandLine::join(tool) + "\r\n" + std::string("a\0b\nnext\nDone.\r\n", 16));
    // The file keeps the zero byte, while the page shows OutputPage::shownZero in its place.
    EXPECT_EQ(pageText(0), CommandLine::join(tool) + "\na" + OutputPage::shownZero + "b\nnext\nDone.\n");
}

// Past the page limit the page shows the last part from a line start on,
// below a line that tells how much is left out. Lines of 1024 bytes make the
// part start exactly at a line; lines of 1000 bytes cut one in two.
TEST_F(OutputLogTest, PastTheLimitAPageShowsTheLastWholeLinesAndSaysWhatIsLeftOut)
{
    for (std::size_t lineBytes : {std::size_t(1024), std::size_t(1000)}) {
        OutputLog& log = OutputLog::open(nullptr, "Tools");
        log.clear();
        log.appendLine("head");
        std::vector<std::string> lines;
        // The lines alone go at least three lines past the limit, so the start of the output has
        // to be left out.
        for (std::size_t n = 0; n * lineBytes < OutputWindow::pageLimit + 3 * lineBytes; ++n) {
            std::string line = std::to_string(n);
            // Two bytes are left for the CR LF that appendLine adds: 1022 characters make a line
            // of 1024 bytes. As each line starts with its own number, no two are equal.
            line.resize(lineBytes - 2, '.');
            lines.push_back(line);
            log.appendLine(KitString(line.c_str()));
        }
        log.appendLine("Done.");
        log.release();
        std::string page = pageText(0);
        std::string size = std::to_string(logText().size());
        std::string notice = "(The output has " + size + " bytes; the first ";
        ASSERT_EQ(page.compare(0, notice.size(), notice), 0) << page.substr(0, 200);
        // Reads the number right behind the fixed words and stops at the first character that is
        // no digit. It is the offset in the log file where the shown part begins.
        std::size_t shownFrom = std::stoul(page.substr(notice.size()));
        std::string shown = logText().substr(shownFrom);
        // Below the notice line the page must equal the log from that offset to its end, apart
        // from the line ends.
        EXPECT_EQ(page.substr(page.find('\n') + 1), withLf(shown)) << lineBytes;
        EXPECT_LE(shown.size(), OutputWindow::pageLimit);
        // The part starts with a whole line, none lost before it.
        std::string first = shown.substr(0, shown.find("\r\n"));
        auto at = std::find(lines.begin(), lines.end(), first);
        ASSERT_NE(at, lines.end()) << first.substr(0, 20);
        // Adds up the bytes in front of the first shown line. It starts with 6 for "head" and its
        // CR LF, then takes each line's length plus 2. A match with the offset shows that the
        // number in the notice is exact.
        std::size_t before = std::accumulate(lines.begin(), at, std::size_t(6), [](std::size_t sum, const std::string& line) {
            return sum + line.size() + 2;
        });
        EXPECT_EQ(before, shownFrom) << lineBytes;
        EXPECT_GT(before + lineBytes, logText().size() - OutputWindow::pageLimit) << lineBytes;
    }
    OutputWindow& window = *OutputLog::instance()->window();
    window.setDocked(false);
    window.setHeight(300);
    window.setDocked(true);
    EXPECT_TRUE(writeScreenshot(host, "output-window-long-output-end"));
    // Moves to the top for the second picture, where the notice line stands.
    window.runPage()->editor().view()->goToPosition(false, TextPosition(0, 0));
    EXPECT_TRUE(writeScreenshot(host, "output-window-long-output-start"));
}

TEST_F(OutputLogTest, TheFileIsPrivateAndTheWindowClosesOnlyAfterRelease)
{
    OutputLog& log = OutputLog::open(nullptr, "Tools");
    std::string path = log.filePath();
    struct stat status{};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // The mask keeps the permission bits only. 0600 lets the owner read and write and gives nobody
    // else access.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_TRUE(log.window()->isDocked());
    EXPECT_EQ(log.window()->floatingSize().getWidth(), OutputWindow::floatingWidth);

    // While the log is in use the window refuses to close and the instance stays. After the
    // release the same call succeeds and the instance is gone.
    EXPECT_FALSE(log.window()->close());
    EXPECT_EQ(OutputLog::instance(), &log);
    log.release();
    EXPECT_TRUE(log.window()->close());
    EXPECT_EQ(OutputLog::instance(), nullptr);
    // Pending events are handled before the file is looked for, and it must have been removed by
    // then.
    KitApplication::instance()->processPendingEvents();
    EXPECT_NE(stat(path.c_str(), &status), 0);

    // The next open makes a new log and window.
    OutputLog& next = OutputLog::open(nullptr, "Tools");
    ASSERT_NE(next.window(), nullptr);
    EXPECT_NE(next.filePath(), path);
}

TEST_F(OutputLogTest, AWindowThatItsHostDeletesTakesAReleasedLogWithIt)
{
    OutputLog& log = OutputLog::open(nullptr, "Tools");
    std::string path = log.filePath();
    host.destroyPanes();
    ASSERT_EQ(OutputLog::instance(), &log);  // still in use: it only reports false
    EXPECT_EQ(log.window(), nullptr);
    EXPECT_FALSE(log.appendLine("lost"));
    // This release is the last use of the log. With its window already gone, it ends the instance
    // and removes the file.
    log.release();
    EXPECT_EQ(OutputLog::instance(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(path));

    // The other order: the log is released first and stays with its window, then goes when the
    // host deletes that window.
    OutputLog::open(nullptr, "Tools").release();
    host.destroyPanes();
    EXPECT_EQ(OutputLog::instance(), nullptr);
}

// Deletes the host's panes from inside a run's event pump.
struct PaneDestroyer {
    PaneHost* host;
    // Called while the tool runs, so the log loses its window in the middle of the run.
    long onEvent(KitUserEvent*)
    {
        host->destroyPanes();
        return 1;
    }
};

TEST_F(OutputLogTest, ARunWhoseWindowGoesMeanwhileEndsWithoutIt)
{
    PaneDestroyer destroyer{&host};
    KitApplication& application = *KitApplication::instance();
    Delegate previous = application.setUserEventHandler(Delegate::to<&PaneDestroyer::onEvent>(&destroyer));
    OutputLog& log = OutputLog::open(nullptr, "Tools");
    application.postUserEvent(0, nullptr);
    // The sleep leaves time for the event to delete the panes before the tool prints. The run must
    // still end normally and report true.
    EXPECT_TRUE(log.runTool("sh -c \"sleep 0.2; echo after\""));
    application.setUserEventHandler(previous);
    EXPECT_EQ(log.window(), nullptr);
    // The output goes on into the log file without a window. It is read before the release, which
    // ends this instance.
    EXPECT_NE(readTextFile(log.filePath()).find("after"), std::string::npos);
    log.release();
    EXPECT_EQ(OutputLog::instance(), nullptr);
}

TEST_F(OutputLogTest, WithoutAWindowEveryOperationReportsFalse)
{
    // Without a host the log still opens but gets no window. Even a tool that exists is then
    // reported as not run.
    OutputLog::setPaneHost(nullptr);
    OutputLog& log = OutputLog::open(nullptr, "Tools");
    EXPECT_EQ(log.window(), nullptr);
    EXPECT_FALSE(log.clear());
    EXPECT_FALSE(log.appendLine("text"));
    EXPECT_FALSE(log.runTool("/bin/echo x"));
    log.release();
    EXPECT_EQ(OutputLog::instance(), nullptr);
}

TEST_F(OutputLogTest, EditorsAndTabsFollowTheWindowsSize)
{
    OutputLog& log = OutputLog::open(nullptr, "First");
    OutputLog::open(nullptr, "Second");
    OutputWindow& window = *log.window();
    // A width of 100 less 6 on each side gives the 88 expected for both the editors and the tabs.
    // The tabs begin at 36, two above the editors' lower edge at 4 + 34 = 38.
    window.setSize(Size16(100, 60));
    window.onResize();
    // Both pages are checked, so the one behind the visible page must have been resized too.
    for (std::size_t i = 0; i < window.pageCount(); ++i) {
        EditorControl& editor = window.pageAt(i)->editor();
        EXPECT_EQ(editor.position(), Point16(6, 4));
        EXPECT_EQ(editor.size(), Size16(88, 34));
    }
    EXPECT_EQ(window.tabs().position(), Point16(6, 36));
    EXPECT_EQ(window.tabs().size(), Size16(88, 16));
}

}  // namespace
}  // namespace modelyard
