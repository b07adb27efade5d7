#include "platform/ChildProcess.h"

#include "platform/CommandLine.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <mutex>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace modelyard {

namespace {

// The process groups of the children that run now, for the signal handler:
// a signal that ends the program ends them first. A slot holds 0 when free.
std::array<std::atomic<pid_t>, 64> runningGroups{};

void endRunningGroupsAndDie(int signal)
{
    for (std::atomic<pid_t>& slot : runningGroups) {
        pid_t group = slot.load();
        if (group > 0)
            kill(-group, SIGKILL);
    }
    // The handler was reset on entry: the signal now does what it would have done.
    raise(signal);
}

// Only signals that would end the program get the handler; one the program
// ignores or handles itself is left alone.
void installEndingHandlers()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
            struct sigaction current{};
            if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
                (current.sa_flags & SA_SIGINFO))
                continue;
            struct sigaction ending{};
            ending.sa_handler = endRunningGroupsAndDie;
            ending.sa_flags = SA_RESETHAND;
            sigemptyset(&ending.sa_mask);
            sigaction(signal, &ending, nullptr);
        }
    });
}

void noteRunningGroup(pid_t group)
{
    for (std::atomic<pid_t>& slot : runningGroups) {
        pid_t free = 0;
        if (slot.compare_exchange_strong(free, group))
            return;
    }
}

void forgetRunningGroup(pid_t group)
{
    for (std::atomic<pid_t>& slot : runningGroups) {
        pid_t expected = group;
        if (slot.compare_exchange_strong(expected, 0))
            return;
    }
}

// Starts the program with posix_spawnp. With outputFd >= 0 the child's standard
// output and error both become that descriptor. The child leads a new process
// group, or with ownSession a session of its own. Returns 0 or an error number.
int spawnProgram(const std::vector<std::string>& arguments, int outputFd, bool ownSession, pid_t& pid)
{
    if (arguments.empty() || arguments.front().empty())
        return ENOENT;
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        // A zero byte would silently cut the argument short.
        if (argument.find('\0') != std::string::npos)
            return EINVAL;
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (outputFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
    }
    // No descriptor of ours (log files, other children's pipes) leaks into the child.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    // The child starts with no blocked signals and default actions, whatever
    // the caller (or a library it uses) ignores or blocks.
    sigset_t noSignals;
    sigset_t allSignals;
    sigemptyset(&noSignals);
    sigfillset(&allSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setsigdefault(&attributes, &allSignals);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (ownSession) {
        flags |= POSIX_SPAWN_SETSID;
    } else {
        flags |= POSIX_SPAWN_SETPGROUP;
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    posix_spawnattr_setflags(&attributes, flags);

    int result = posix_spawnp(&pid, argv.front(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

}  // namespace

ChildProcess::~ChildProcess()
{
    terminate();
    closePipe();
}

bool ChildProcess::start(const std::vector<std::string>& arguments)
{
    if (started_) {
        startError_ = EBUSY;
        return false;
    }
    installEndingHandlers();
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        startError_ = errno;
        return false;
    }
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    pid_t pid = -1;
    startError_ = spawnProgram(arguments, fds[1], false, pid);
    // Only the child keeps the write end, so the pipe ends when it and its
    // descendants are done with it.
    close(fds[1]);
    if (startError_ != 0) {
        close(fds[0]);
        return false;
    }
    pipeRead_ = fds[0];
    pid_ = pid;
    noteRunningGroup(pid);
    started_ = true;
    return true;
}

bool ChildProcess::startCommandLine(std::string_view line)
{
    std::optional<std::vector<std::string>> words = CommandLine::split(line);
    if (!words) {
        startError_ = EINVAL;
        return false;
    }
    return start(*words);
}

std::string ChildProcess::startErrorText() const
{
    return std::strerror(startError_);
}

ChildProcess::ReadResult ChildProcess::readAvailable(std::string& output)
{
    if (pipeRead_ < 0)
        return started_ ? ReadResult::ended : ReadResult::failed;
    bool appended = false;
    char buffer[65536];
    for (;;) {
        ssize_t count = read(pipeRead_, buffer, sizeof buffer);
        if (count > 0) {
            output.append(buffer, static_cast<std::size_t>(count));
            appended = true;
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return appended ? ReadResult::data : ReadResult::nothingYet;
        if (count == 0) {
            closePipe();
            return appended ? ReadResult::data : ReadResult::ended;
        }
        return appended ? ReadResult::data : ReadResult::failed;
    }
}

bool ChildProcess::waitForOutput(int timeoutMs)
{
    if (pipeRead_ < 0)
        return true;
    pollfd entry{pipeRead_, POLLIN, 0};
    int ready = poll(&entry, 1, timeoutMs);
    return ready > 0;
}

bool ChildProcess::isRunning()
{
    if (pid_ <= 0)
        return false;
    int status = 0;
    pid_t result;
    do
        result = waitpid(pid_, &status, WNOHANG);
    while (result < 0 && errno == EINTR);
    if (result == 0)
        return true;
    if (result == pid_)
        noteExit(status);
    else
        forgetChild();  // reaped elsewhere: the exit code is unknown
    return false;
}

std::optional<int> ChildProcess::exitCode()
{
    isRunning();
    return exitCode_;
}

void ChildProcess::terminate()
{
    if (!isRunning())
        return;
    kill(-pid_, SIGKILL);
    int status = 0;
    pid_t result;
    do
        result = waitpid(pid_, &status, 0);
    while (result < 0 && errno == EINTR);
    if (result == pid_)
        noteExit(status);
    else
        forgetChild();
}

void ChildProcess::noteExit(int status)
{
    if (WIFEXITED(status))
        exitCode_ = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        exitCode_ = 128 + WTERMSIG(status);
    forgetChild();
}

void ChildProcess::forgetChild()
{
    forgetRunningGroup(pid_);
    pid_ = -1;
}

void ChildProcess::closePipe()
{
    if (pipeRead_ >= 0)
        close(pipeRead_);
    pipeRead_ = -1;
}

bool ChildProcess::startDetached(const std::vector<std::string>& arguments, int* error)
{
    pid_t pid = -1;
    int result = spawnProgram(arguments, -1, true, pid);
    if (error)
        *error = result;
    if (result != 0)
        return false;
    // The program may run longer than we do; the thread only collects its
    // exit status so that it does not linger as a zombie.
    std::thread([pid] {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace modelyard
