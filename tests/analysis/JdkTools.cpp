/*
 * Derives each JDK path from where javac lies and unpacks the class files of java.base at most
 * once per process. jdkTool and javaBaseClasses both start from jdkHome, so without javac they
 * return empty paths instead of failing. classFilesBelow is independent of the JDK and lists
 * whatever folder it is given.
 */
#include "JdkTools.h"

#include "support/RunProgram.h"
#include "support/TestFolder.h"

#include <algorithm>
#include <memory>

namespace modelyard::testing {

namespace fs = std::filesystem;

fs::path jdkHome()
{
    const fs::path javac = findProgram("javac");
    // Goes up twice, past the file and its bin folder: /opt/jdk/bin/javac gives /opt/jdk.
    return javac.empty() ? fs::path() : javac.parent_path().parent_path();
}

fs::path jdkTool(const std::string& name)
{
    const fs::path home = jdkHome();
    if (home.empty())
        return {};
    const fs::path tool = home / "bin" / name;
    return fs::exists(tool) ? tool : fs::path();
}

fs::path javaBaseClasses(std::string& whyNot)
{
    // These statics carry the outcome across calls. A non-empty failure text blocks a second
    // attempt just as a success does, so later callers get the same reason.
    static const std::unique_ptr<TestFolder> folder = std::make_unique<TestFolder>();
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
        else if (runProgram({jimage.string(), "extract", "--dir", folder->path(), "--include",
                             "regex:/java\\.base/.*", modules.string()},
                            output)
                 != 0)
            failure = "jimage extract failed: " + output;
        else
            extracted = true;
    }
    whyNot = failure;
    return extracted ? fs::path(folder->path()) / "java.base" : fs::path();
}

std::vector<fs::path> classFilesBelow(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".class")
            files.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting makes results repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace modelyard::testing
