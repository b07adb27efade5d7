#pragma once
// OutputLog: the log file behind the output window, and the runner of external tools into it.

#include "kit/KitString.h"
#include "kit/KitTimer.h"
#include "platform/TemporaryFile.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modelyard {

class ObjectBase;
class OutputWindow;
class PaneHost;

// The one log (at most one exists): callers open it with a page title, clear
// it, append lines and run tools, then release it. The log file holds the
// current page's bytes as appended: each line followed by CR LF, a tool's
// output unchanged. Between open and release the user cannot close the window;
// after release, closing the window deletes the log and its file.
//
// Tools are started from an argument vector, never through a shell: a command
// text is split by CommandLine's rule, so that ';', '$(...)' and the like in it
// or in an inserted path stay ordinary characters.
class OutputLog {
public:
    // The line end of every appended line.
    static constexpr const char* lineEnd = "\r\n";
    // The output window's own title.
    static constexpr const char* windowTitle = "Output";
    // After a tool has exited, its pipe is read until it stayed empty this many
    // times, so that what its descendants print late is still caught.
    static constexpr int pollsAfterExit = 20;
    static constexpr int pollsAfterExitCaptured = 200;
    static constexpr int pollIntervalMs = 50;
    // A log file up to this size is shown again after every change; a larger
    // one at most once per poll interval (and less often when showing it took
    // long), and once more after the last change.
    static constexpr std::uintmax_t quickReloadBytes = 65536;

    // The window docks into this host; without one the log has no window (and
    // every operation reports false). Not owned.
    static void setPaneHost(PaneHost* host);
    static PaneHost* paneHost();

    // Makes the log when there is none; otherwise the window may no longer be
    // closed and the owner is replaced. Then the page of that title is shown.
    static OutputLog& open(ObjectBase* owner, const KitString& pageTitle);
    // The log, or none.
    static OutputLog* instance();
    // Deletes the log, if any.
    static void closeInstance();

    ~OutputLog();
    OutputLog(const OutputLog&) = delete;
    OutputLog& operator=(const OutputLog&) = delete;

    // Empties the file and the current page; false without a window.
    bool clear();
    // Appends the text and the line end; false without a window. A file that
    // cannot be opened loses the text, and the page is still reloaded.
    bool appendLine(const KitString& text);
    // Logs the command line, then runs its words (CommandLine) with standard
    // output and error read into the log as they come, keeping the event loop
    // alive; commands are refused meanwhile (the busy counter). The run lasts
    // until the program has exited, even after it closed its output; the busy
    // indicator's Cancel ends it sooner. False without a window, when the line
    // has an unclosed quote or when the program could not be started; a
    // program that ran is true, whatever its exit status.
    bool runTool(std::string_view commandLine);
    // The same for an argument vector as given; the logged line is its join.
    bool runTool(const std::vector<std::string>& arguments);
    // The window may be closed again; without a window the log goes at once.
    void release();

    // The program's whole output as one text, nothing logged; empty when it
    // could not be started. It is waited for as runTool waits.
    static std::string runToolCaptured(std::string_view commandLine);
    static std::string runToolCaptured(const std::vector<std::string>& arguments);

    OutputWindow* window() const { return window_; }
    ObjectBase* owner() const { return owner_; }
    bool isCloseAllowed() const { return closeAllowed_; }
    // Empty without a log file.
    std::string filePath() const;
    // The window is being deleted by someone else (its host goes): a released
    // log goes with it; one still in use reports false from then on, until
    // its release deletes it.
    void forgetWindow(const OutputWindow* window);
    // A document that goes is no longer the log's owner: its lines lead nowhere.
    void forgetOwner(const ObjectBase* owner);

private:
    explicit OutputLog(ObjectBase* owner);
    bool appendBytes(std::string_view bytes);
    // Shows the file in the run page now or, for a large file shown a moment
    // ago, a little later.
    void reload();
    void reloadNow();
    // A later reload that is still to come happens now.
    void flushReload();
    long onReloadTimer(KitTimer*);
    long onWindowCloseQuery(OutputWindow*);

    std::optional<TemporaryFile> file_;
    KitTimer reloadTimer_;
    std::chrono::steady_clock::time_point lastReload_;
    std::chrono::steady_clock::duration reloadCost_{};
    OutputWindow* window_ = nullptr;  // owned until the window closes itself
    ObjectBase* owner_;
    bool closeAllowed_ = false;
};

}  // namespace modelyard
