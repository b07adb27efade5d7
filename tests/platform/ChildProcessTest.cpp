/*
 * Runs real programs through ChildProcess and checks what they print, how they end and what is
 * left behind. Most tests start a child, drain its pipe with collectOutput and then look at the
 * exit code. The end of the pipe and the end of the child are separate events that can come in
 * either order, so the helpers wait for both. All waiting is bounded by one time limit. The tests
 * rely on a Unix system with /bin/sh, and some read /proc.
 */
#include "platform/ChildProcess.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace modelyard {
namespace {

using namespace std::chrono_literals;

// An upper bound for a stuck child, not a delay: the helpers return as soon as their condition
// holds.
constexpr auto timeLimit = 10s;

// Reads until the pipe has ended and the child has exited, or the time limit
// has passed (then the test fails and the child is ended by its destructor).
std::string collectOutput(ChildProcess& child)
{
    std::string output;
    auto deadline = std::chrono::steady_clock::now() + timeLimit;
    bool ended = false;
    // Two phases: first read until the pipe ends, then poll until the child has exited. Reading on
    // after the exit matters because a descendant may still hold the pipe open; polling after the
    // pipe ends matters because the exit code may not be there yet.
    while (std::chrono::steady_clock::now() < deadline) {
        if (!ended) {
            // A short wait keeps the loop coming back to check the deadline even when the child
            // prints nothing.
            child.waitForOutput(50);
            ChildProcess::ReadResult result = child.readAvailable(output);
            // A failed read also ends the first phase, since more reading would only spin until
            // the deadline.
            ended = result == ChildProcess::ReadResult::ended || result == ChildProcess::ReadResult::failed;
        } else if (child.isRunning()) {
            std::this_thread::sleep_for(10ms);
        } else {
            return output;
        }
    }
    ADD_FAILURE() << "the child did not finish in time; output so far: " << output;
    return output;
}

// A failed start is recorded as a test failure and gives an empty string, so a test that expects
// empty output still fails.
std::string runAndCollect(const std::vector<std::string>& arguments)
{
    ChildProcess child;
    if (!child.start(arguments)) {
        ADD_FAILURE() << "could not start " << arguments.front() << ": " << child.startErrorText();
        return {};
    }
    return collectOutput(child);
}

// The condition is tested before the clock, so it is tried at least once, and once more after the
// last sleep. False means the time ran out.
bool waitUntil(const std::function<bool()>& condition)
{
    auto deadline = std::chrono::steady_clock::now() + timeLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

TEST(ChildProcess, StandardOutputAndErrorArriveInOnePipe)
{
    EXPECT_EQ(runAndCollect({"/bin/sh", "-c", "printf out; printf err >&2; printf more"}), "outerrmore");
}

TEST(ChildProcess, EveryArgumentArrivesAsOneWordWithoutAShell)
{
    TestFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    // This file appears only if some shell runs the text of an argument as a command. It must
    // still be missing after all the runs.
    std::string canary = scratch.file("canary");
    const std::vector<std::string> arguments = {
        "plain",
        "two  blanks and\ttab",
        "semi; touch " + canary,
        "$(touch " + canary + ")",
        "`touch " + canary + "`",
        R"(quotes "double" and 'single')",
        "| touch " + canary + " && echo x > " + canary,
        "*",
        "",
        "$HOME",
        "back\\slash",
    };
    // The brackets make the edges visible: an empty argument has to print "[]", and blanks at
    // either end would show.
    for (const std::string& argument : arguments) {
        // printf runs directly: only the format is interpreted, never the argument.
        EXPECT_EQ(runAndCollect({"printf", "[%s]", argument}), "[" + argument + "]");
        // The shell receives the text as its $1 and prints it unchanged.
        EXPECT_EQ(runAndCollect({"/bin/sh", "-c", R"(printf '[%s]' "$1")", "sh", argument}), "[" + argument + "]");
    }
    EXPECT_FALSE(std::filesystem::exists(canary));
}

TEST(ChildProcess, ACommandLineIsSplitByTheQuotingRule)
{
    ChildProcess child;
    // Double quotes, single quotes and a backslash before a blank each keep a word together.
    // printf repeats its format for each remaining argument, so three words give three bracketed
    // parts.
    ASSERT_TRUE(child.startCommandLine(R"(printf "[%s]" "a; b" 'c $(d)' e\ f)"));
    EXPECT_EQ(collectOutput(child), "[a; b][c $(d)][e f]");

    ChildProcess unclosed;
    EXPECT_FALSE(unclosed.startCommandLine(R"(printf "[%s])"));
    EXPECT_EQ(unclosed.startError(), EINVAL);
}

TEST(ChildProcess, AProgramThatCannotStartIsReported)
{
    TestFolder scratch;
    std::string notExecutable = scratch.file("data.txt");
    // A newly created stream file has no execute permission, which is what gives EACCES below.
    std::ofstream(notExecutable) << "not a program\n";
    struct Case {
        std::vector<std::string> arguments;
        int error;
    };
    // No arguments at all and an empty program name both count as a program not found. In the last
    // case the explicit length 9 keeps the zero byte inside the string; program arguments end at
    // such a byte, so only "cut" would arrive, and start refuses with EINVAL instead.
    const Case cases[] = {
        {{"/nonexistent/program"}, ENOENT},
        {{"modelyard-no-such-program-anywhere", "arg"}, ENOENT},
        {{}, ENOENT},
        {{""}, ENOENT},
        {{notExecutable}, EACCES},
        {{"printf", std::string("cut\0short", 9)}, EINVAL},
    };
    for (const Case& c : cases) {
        ChildProcess child;
        EXPECT_FALSE(child.start(c.arguments));
        EXPECT_EQ(child.startError(), c.error) << child.startErrorText();
        EXPECT_FALSE(child.startErrorText().empty());
        EXPECT_FALSE(child.isRunning());
        EXPECT_FALSE(child.exitCode());
        std::string output;
        // Without a started child a read reports failed, not nothingYet, so a reading loop does
        // not wait for output that cannot come.
        EXPECT_EQ(child.readAvailable(output), ChildProcess::ReadResult::failed);
    }
}

TEST(ChildProcess, ReportsTheExitCode)
{
    struct Case {
        const char* script;
        int exitCode;
    };
    // A child ended by a signal reports 128 plus the signal number, as shells do: SIGTERM is 15,
    // so the last case gives 143. There "$$" is the shell's own process number.
    const Case cases[] = {{"exit 0", 0}, {"exit 3", 3}, {"exit 255", 255}, {"kill -TERM $$", 128 + SIGTERM}};
    for (const Case& c : cases) {
        ChildProcess child;
        ASSERT_TRUE(child.start({"/bin/sh", "-c", c.script}));
        // Waits for the exit as well as the output, so the code is known afterwards.
        collectOutput(child);
        EXPECT_FALSE(child.isRunning());
        EXPECT_EQ(child.exitCode(), c.exitCode) << c.script;
    }
}

TEST(ChildProcess, TellsWhileTheChildStillRuns)
{
    ChildProcess child;
    ASSERT_TRUE(child.start({"sleep", "30"}));
    EXPECT_TRUE(child.isRunning());
    EXPECT_FALSE(child.exitCode());
    std::string output;
    EXPECT_EQ(child.readAvailable(output), ChildProcess::ReadResult::nothingYet);
    EXPECT_FALSE(child.waitForOutput(20));
    child.terminate();
    EXPECT_FALSE(child.isRunning());
    // Terminate kills with SIGKILL, giving 128 + 9 = 137. The result is there at once, with no
    // polling in between.
    EXPECT_EQ(child.exitCode(), 128 + SIGKILL);
}

TEST(ChildProcess, DestroyingTheOwnerEndsARunningChild)
{
    pid_t pid;
    {
        ChildProcess child;
        ASSERT_TRUE(child.start({"sleep", "30"}));
        pid = child.processId();
    }
    // Gone and reaped: not even a zombie is left under that number.
    EXPECT_NE(kill(pid, 0), 0);
    EXPECT_EQ(errno, ESRCH);
}

// Whether a process has ended: no such process, or one that only waits to be
// reaped (its parent may be a container's first process that never does).
bool hasEnded(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The program name stands in parentheses and may itself contain a parenthesis or blanks, so
    // the state letter is looked for after the last one.
    std::size_t state = text.rfind(')');
    // An empty text means there was no such file to read, hence no such process. Z marks a zombie
    // and X a dead process.
    return text.empty() || state == std::string::npos || text.compare(state, 3, ") Z") == 0 ||
           text.compare(state, 3, ") X") == 0;
}

// The process number the child printed as its first line.
pid_t firstLinePid(ChildProcess& child)
{
    // The text builds up over several reads, because the line may arrive in pieces. If nothing
    // arrives, atoi gives 0, which the caller must reject before using it as a process number.
    std::string output;
    EXPECT_TRUE(waitUntil([&] {
        child.waitForOutput(50);
        child.readAvailable(output);
        return output.find('\n') != std::string::npos;
    }));
    return static_cast<pid_t>(std::atoi(output.c_str()));
}

TEST(ChildProcess, EndingAChildEndsWhatItStarted)
{
    ChildProcess child;
    // The shell prints the number of its background sleep, then stays in wait, so both processes
    // are running when terminate is called.
    ASSERT_TRUE(child.start({"/bin/sh", "-c", "sleep 30 & echo $!; wait"}));
    pid_t descendant = firstLinePid(child);
    ASSERT_GT(descendant, 0);
    EXPECT_FALSE(hasEnded(descendant));
    child.terminate();
    // The sleep is a child of the shell and not of this test, so its end can only be observed by
    // polling.
    EXPECT_TRUE(waitUntil([&] { return hasEnded(descendant); }));
}

TEST(ChildProcessDeathTest, ASignalThatEndsTheProgramEndsTheRunningChildFirst)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The dying program is this test run again: it names the file by its parent.
    auto pidFile = [](pid_t test) {
        return (std::filesystem::temp_directory_path() / ("modelyard-child-" + std::to_string(test))).string();
    };
    // Neither exit code counts as death by SIGTERM, so a failed start (1) or a survived signal (2)
    // fails the check. The temporary stream is closed at the end of its statement, so the number
    // is in the file before the signal is raised.
    EXPECT_EXIT(
        {
            ChildProcess child;
            if (!child.start({"sleep", "30"}))
                std::_Exit(1);
            std::ofstream(pidFile(getppid())) << child.processId() << '\n';
            raise(SIGTERM);
            std::_Exit(2);
        },
        testing::KilledBySignal(SIGTERM), "");
    std::ifstream file(pidFile(getpid()));
    pid_t pid = 0;
    ASSERT_TRUE(file >> pid);
    std::filesystem::remove(pidFile(getpid()));
    EXPECT_TRUE(waitUntil([&] { return hasEnded(pid); }));
}

TEST(ChildProcess, StartsOnlyOnce)
{
    ChildProcess child;
    ASSERT_TRUE(child.start({"true"}));
    // The object stays used up after its first start, whether or not that child has finished by
    // now.
    EXPECT_FALSE(child.start({"true"}));
    EXPECT_EQ(child.startError(), EBUSY);
}

TEST(ChildProcess, OutputOfADescendantArrivesAfterTheChildHasExited)
{
    ChildProcess child;
    // The background part inherits the pipe. The shell prints "early" and exits with 0, and "late"
    // follows about 0.3 seconds later from the process it left behind.
    ASSERT_TRUE(child.start({"/bin/sh", "-c", "(sleep 0.3; printf late) & printf early"}));
    ASSERT_TRUE(waitUntil([&] { return !child.isRunning(); }));
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(collectOutput(child), "earlylate");
}

TEST(ChildProcess, ReadsEveryByteOfALargeOutput)
{
    // Far more than a pipe holds at once, so head can finish only if the output is read while it
    // runs.
    std::string output = runAndCollect({"head", "-c", "1000000", "/dev/zero"});
    EXPECT_EQ(output.size(), 1000000u);
    EXPECT_EQ(output.find_first_not_of('\0'), std::string::npos);
}

TEST(ChildProcess, TheChildReadsNothingAndInheritsNoOtherDescriptor)
{
    // Standard input is empty, so cat ends at once.
    EXPECT_EQ(runAndCollect({"cat"}), "");

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);  // inheritable on purpose
    // Looks in the child for the same descriptor number that is still open here.
    std::string probe = "test -e /proc/self/fd/" + std::to_string(fds[1]) + " && printf leaked || printf closed";
    EXPECT_EQ(runAndCollect({"/bin/sh", "-c", probe}), "closed");
    close(fds[0]);
    close(fds[1]);
}

TEST(ChildProcess, StartsADetachedProgram)
{
    TestFolder scratch;
    std::string marker = scratch.file("it ran; really");
    // The text goes to a ".part" file that is then renamed, so once the marker exists its content
    // is complete. The blank and semicolon in its name, and "$(done)", must pass through as plain
    // text.
    ASSERT_TRUE(ChildProcess::startDetached({"/bin/sh", "-c", R"(printf "$1" > "$2.part" && mv "$2.part" "$2")", "sh",
                                             "$(done)", marker}));
    ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(marker); }));
    std::ifstream file(marker);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "$(done)");

    int error = 0;
    // A failed start is reported to the caller even though the program would run detached.
    EXPECT_FALSE(ChildProcess::startDetached({"/nonexistent/editor", marker}, &error));
    EXPECT_EQ(error, ENOENT);
}

}  // namespace
}  // namespace modelyard
