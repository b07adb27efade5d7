#pragma once
// Child processes started from an argument vector, with their output on one pipe, and detached programs.

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace modelyard {

// One child process whose standard output and standard error both go into one
// pipe that the parent reads without blocking. The child is started directly
// from an argument vector, never through a shell: every argument arrives as it
// was given. It reads its standard input from /dev/null, inherits the caller's
// environment and current directory, and inherits no other descriptor.
//
// The pipe reports its end once the child and every descendant that shares the
// pipe have closed it; the exit of the child itself is told by isRunning and
// exitCode. A child may close its output and run on: its end is its exit.
//
// The child leads a process group of its own, so that ending it ends what it
// started as well. Destroying the object while the child runs ends the group
// (SIGKILL) and waits for the child, so no child outlives its owner unnoticed
// and none is left unreaped; and while a child runs, a SIGTERM, SIGINT, SIGHUP
// or SIGQUIT that would end this program ends the child's group first.
class ChildProcess {
public:
    enum class ReadResult {
        data,        // bytes were appended
        nothingYet,  // the pipe is open but holds nothing now
        ended,       // every writer has closed the pipe and it is empty
        failed       // nothing started, or the read failed
    };

    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts arguments[0] with the whole vector as the child's argument vector;
    // a program name without '/' is searched along PATH. False when no child
    // could be started (empty vector or program name, an argument with a zero
    // byte, no pipe, no such program, not executable, or one is already
    // started): startError then holds the system's error number.
    bool start(const std::vector<std::string>& arguments);
    // Splits the line into words (CommandLine) and starts them; a quote that is
    // not closed fails with EINVAL.
    bool startCommandLine(std::string_view line);

    // The error number of the last failed start; 0 after a successful one.
    int startError() const { return startError_; }
    // The system's wording of startError.
    std::string startErrorText() const;

    // Appends every byte that the pipe holds now to output, without waiting.
    ReadResult readAvailable(std::string& output);
    // Waits at most timeoutMs milliseconds until the pipe has bytes or has
    // ended; true when readAvailable would not answer nothingYet.
    bool waitForOutput(int timeoutMs);

    // True while the started child has not exited; notes its exit once it has.
    bool isRunning();
    // Once the child has exited: its exit status, or 128 plus the number of the
    // signal that ended it. None while it runs or when nothing was started.
    std::optional<int> exitCode();
    // Ends a running child and its process group with SIGKILL and waits for
    // the child.
    void terminate();

    pid_t processId() const { return pid_; }

    // Starts a program that runs on its own (the external editor): same rules
    // as start, but its output goes where the caller's goes, it runs in a
    // session of its own, and nobody waits for it in the caller's thread (a
    // small thread reaps it when it exits). False, with the error number in
    // error when one is given, when it could not be started.
    static bool startDetached(const std::vector<std::string>& arguments, int* error = nullptr);

private:
    void noteExit(int status);
    void forgetChild();
    void closePipe();

    pid_t pid_ = -1;  // the child while it has not been reaped
    int pipeRead_ = -1;
    int startError_ = 0;
    bool started_ = false;
    std::optional<int> exitCode_;
};

}  // namespace modelyard
