#include "support/TestFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace modelyard {

TestFolder::TestFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "modelyard-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TestFolder::~TestFolder()
{
    std::error_code ignored;
    // A test that worked inside the folder leaves the process there; the tests after
    // it in the same process need a current folder that still exists.
    const std::string current = std::filesystem::current_path(ignored).string();
    if (current == path_ || current.rfind(path_ + "/", 0) == 0)
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TestFolder::file(const std::string& name) const
{
    return path_ + "/" + name;
}

std::string readTextFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeTextFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace modelyard
