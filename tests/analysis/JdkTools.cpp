#include "JdkTools.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace modelyard::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    std::string pattern = (fs::temp_directory_path() / "modelyard-test-XXXXXX").string();
    if (mkdtemp(pattern.data()))
        path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    if (!path_.empty())
        fs::remove_all(path_, ignored);
}

fs::path jdkHome()
{
    const char* searchPath = std::getenv("PATH");
    std::istringstream folders(searchPath ? searchPath : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        std::error_code error;
        const fs::path javac = fs::canonical(fs::path(folder) / "javac", error);
        if (!error && javac.has_parent_path())
            return javac.parent_path().parent_path();
    }
    return {};
}

fs::path jdkTool(const std::string& name)
{
    const fs::path home = jdkHome();
    if (home.empty())
        return {};
    const fs::path tool = home / "bin" / name;
    return fs::exists(tool) ? tool : fs::path();
}

int runProgram(const std::vector<std::string>& arguments, std::string& output)
{
    output.clear();
    int pipeEnds[2];
    if (arguments.empty() || pipe(pipeEnds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned == 0) {
        char buffer[65536];
        for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path javaBaseClasses(std::string& whyNot)
{
    static const std::unique_ptr<TempFolder> folder = std::make_unique<TempFolder>();
    static std::string failure;
    static bool extracted = false;
    if (!extracted && failure.empty()) {
        const fs::path jimage = jdkTool("jimage");
        const fs::path modules = jdkHome() / "lib" / "modules";
        std::string output;
        if (jimage.empty())
            failure = "the JDK tool jimage was not found (no javac on the search path, or a JDK without jimage)";
        else if (!fs::exists(modules))
            failure = "the JDK has no module image at " + modules.string();
        else if (runProgram({jimage.string(), "extract", "--dir", folder->path().string(), "--include",
                             "regex:/java\\.base/.*", modules.string()},
                            output)
                 != 0)
            failure = "jimage extract failed: " + output;
        else
            extracted = true;
    }
    whyNot = failure;
    return extracted ? folder->path() / "java.base" : fs::path();
}

std::vector<fs::path> classFilesBelow(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".class")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string fileBytes(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

}  // namespace modelyard::testing
