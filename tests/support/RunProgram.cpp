/*
 * Runs a child process to its end by alternating bounded waits with reads into the caller's
 * string, and finds programs by walking the colon-separated PATH to the first folder that holds a
 * regular file of that name.
 */
#include "support/RunProgram.h"

#include "platform/ChildProcess.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace modelyard {

int runProgram(const std::vector<std::string>& arguments, std::string& output)
{
    output.clear();
    ChildProcess child;
    if (!child.start(arguments))
        return -1;
    for (;;) {
        child.waitForOutput(1000);
        ChildProcess::ReadResult result = child.readAvailable(output);
        if (result == ChildProcess::ReadResult::ended || result == ChildProcess::ReadResult::failed)
            break;
    }
    // The output can end while the process still runs, so the exit code is taken only once it has
    // stopped.
    while (child.isRunning())
        child.waitForOutput(10);
    return child.exitCode().value_or(-1);
}

std::string findProgram(const std::string& name)
{
    const char* searchPath = std::getenv("PATH");
    std::istringstream folders(searchPath ? searchPath : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        std::filesystem::path candidate = std::filesystem::path(folder) / name;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return std::filesystem::canonical(candidate, error).string();
    }
    return {};
}

}  // namespace modelyard
