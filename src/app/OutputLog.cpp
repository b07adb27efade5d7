#include "app/OutputLog.h"

#include "app/Application.h"
#include "app/OutputWindow.h"
#include "platform/ChildProcess.h"
#include "platform/CommandLine.h"
#include "ui/BusyIndicator.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <thread>
#include <unistd.h>
#include <utility>

namespace modelyard {

namespace {

OutputLog* theLog = nullptr;
PaneHost* theHost = nullptr;

// Runs the child under the busy indicator, whose Cancel ends it, and reads
// its pipe into the sink until the child has exited and the pipe has ended or
// stayed empty the given number of polls after the exit. A child that closes
// its output and runs on is waited for. Between polls the pending events run;
// the loop waits at most the given time for output (while the child runs, and
// after it exited).
template <class Sink>
void readUntilQuiet(ChildProcess& child, std::string_view title, int pollsAfterExit, int waitRunningMs,
                    int waitExitedMs, Sink&& sink)
{
    BusyIndicator& busy = BusyIndicator::instance();
    std::uint8_t cancel = 0;
    busy.begin(nullptr, KitString(title.substr(0, BusyIndicator::maxTextLength)), 1, &cancel);
    bool running = true;
    bool piped = true;
    for (;;) {
        // The program being ended from outside ends the tool too: it must not wait on it.
        if ((cancel || Application::instance().endRequested()) && running) {
            child.terminate();
            running = false;
            pollsAfterExit = 0;
        }
        if (piped) {
            std::string chunk;
            ChildProcess::ReadResult result = child.readAvailable(chunk);
            if (result == ChildProcess::ReadResult::data) {
                sink(chunk);
                // A program that writes without pause still leaves the window alive.
                busy.step();
                continue;
            }
            piped = result == ChildProcess::ReadResult::nothingYet;
        }
        if (running)
            running = child.isRunning();
        if (!running && (!piped || pollsAfterExit-- == 0))
            break;
        busy.step();
        if (piped)
            child.waitForOutput(running ? waitRunningMs : waitExitedMs);  // wakes at once when output arrives
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(OutputLog::pollIntervalMs));
    }
    busy.end();
}

}  // namespace

void OutputLog::setPaneHost(PaneHost* host)
{
    theHost = host;
}

PaneHost* OutputLog::paneHost()
{
    return theHost;
}

OutputLog::OutputLog(ObjectBase* owner) : file_(TemporaryFile::create("modelyard-output")), owner_(owner)
{
    theLog = this;
    reloadTimer_.setTimeoutHandler(Delegate::to<&OutputLog::onReloadTimer>(this));
    if (!file_ || !theHost)
        return;
    window_ = new OutputWindow(*theHost, owner, KitString(windowTitle));
    window_->setFloatingSize(Size16(OutputWindow::floatingWidth, OutputWindow::floatingHeight));
    window_->setDocked(true);
    window_->show();
    window_->swapCloseHandler(Delegate::to<&OutputLog::onWindowCloseQuery>(this));
}

OutputLog::~OutputLog()
{
    theLog = nullptr;
    delete std::exchange(window_, nullptr);
}

OutputLog& OutputLog::open(ObjectBase* owner, const KitString& pageTitle)
{
    if (!theLog) {
        new OutputLog(owner);
    } else {
        // What is still to show belongs to the page shown so far.
        theLog->flushReload();
        theLog->closeAllowed_ = false;
        theLog->owner_ = owner;
    }
    if (theLog->window_) {
        theLog->window_->setOwner(owner);
        theLog->window_->showPage(pageTitle);
    }
    return *theLog;
}

OutputLog* OutputLog::instance()
{
    return theLog;
}

void OutputLog::closeInstance()
{
    delete theLog;
}

std::string OutputLog::filePath() const
{
    return file_ ? file_->path() : std::string();
}

bool OutputLog::clear()
{
    if (!window_)
        return false;
    int fd = ::open(file_->path().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0)
        ::close(fd);
    reload();
    return true;
}

bool OutputLog::appendLine(const KitString& text)
{
    if (!window_)
        return false;
    std::string line(text.view());
    line += lineEnd;
    appendBytes(line);
    reload();
    return true;
}

bool OutputLog::appendBytes(std::string_view bytes)
{
    int fd = ::open(file_->path().c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    bool written = true;
    while (!bytes.empty()) {
        ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            written = false;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    ::close(fd);
    return written;
}

void OutputLog::reload()
{
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file_->path(), error);
    // A large page costs its time to show: it is shown so seldom that showing
    // it takes a fifth of the time at most.
    auto pause = std::max<std::chrono::steady_clock::duration>(std::chrono::milliseconds(pollIntervalMs), 4 * reloadCost_);
    auto since = std::chrono::steady_clock::now() - lastReload_;
    if (error || size <= quickReloadBytes || since >= pause) {
        reloadNow();
    } else if (!reloadTimer_.isActive()) {
        reloadTimer_.setTimeout(static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(pause - since).count() + 1));
        reloadTimer_.start();
    }
}

void OutputLog::reloadNow()
{
    reloadTimer_.stop();
    auto start = std::chrono::steady_clock::now();
    // The window may have gone while a run pumped the events.
    if (window_)
        window_->reloadFromFile(file_->path());
    lastReload_ = std::chrono::steady_clock::now();
    reloadCost_ = lastReload_ - start;
}

void OutputLog::flushReload()
{
    if (reloadTimer_.isActive())
        reloadNow();
}

long OutputLog::onReloadTimer(KitTimer*)
{
    reloadNow();
    return 0;
}

bool OutputLog::runTool(std::string_view commandLine)
{
    if (!window_)
        return false;
    appendLine(KitString(commandLine));
    std::optional<std::vector<std::string>> words = CommandLine::split(commandLine);
    if (!words)
        return false;
    ChildProcess child;
    if (!child.start(*words))
        return false;
    Application::instance().beginBusy();
    readUntilQuiet(child, commandLine, pollsAfterExit, pollIntervalMs, pollIntervalMs, [this](const std::string& chunk) {
        appendBytes(chunk);
        reload();
    });
    flushReload();
    Application::instance().endBusy();
    return true;
}

bool OutputLog::runTool(const std::vector<std::string>& arguments)
{
    return runTool(CommandLine::join(arguments));
}

void OutputLog::release()
{
    flushReload();
    closeAllowed_ = true;
    if (!window_)
        delete this;
}

std::string OutputLog::runToolCaptured(std::string_view commandLine)
{
    std::optional<std::vector<std::string>> words = CommandLine::split(commandLine);
    return words ? runToolCaptured(*words) : std::string();
}

std::string OutputLog::runToolCaptured(const std::vector<std::string>& arguments)
{
    std::string output;
    ChildProcess child;
    if (!child.start(arguments))
        return output;
    // The polls after the exit do not wait; while the child runs the loop
    // waits for its output rather than spin.
    readUntilQuiet(child, CommandLine::join(arguments), pollsAfterExitCaptured, pollIntervalMs, 0,
                   [&output](const std::string& chunk) { output += chunk; });
    return output;
}

void OutputLog::forgetWindow(const OutputWindow* window)
{
    if (window != window_)
        return;
    window_ = nullptr;
    if (closeAllowed_)
        delete this;
}

void OutputLog::forgetOwner(const ObjectBase* owner)
{
    if (owner_ != owner)
        return;
    owner_ = nullptr;
    if (window_ && window_->owner() == owner)
        window_->setOwner(nullptr);
}

long OutputLog::onWindowCloseQuery(OutputWindow*)
{
    if (!closeAllowed_)
        return 0;
    // The window deletes itself once the close is over.
    window_ = nullptr;
    delete this;
    return 1;
}

}  // namespace modelyard
