/*
 * Gives a test its own folder on disk for the lifetime of one object, and helpers that read, write
 * and date files by path. The destructor also takes the process out of the folder before removing
 * it.
 */
#include "support/TestFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utime.h>

#include <gtest/gtest.h>

namespace modelyard {

TestFolder::TestFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "modelyard-test-XXXXXX").string();
    // mkdtemp fills in the X's in the string's own buffer, so path_ can be set from it only
    // afterwards.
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
    // The added "/" keeps a sibling folder whose name merely starts with path_ from matching.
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

void setFileTime(const std::string& path, std::int64_t seconds)
{
    // The first value is the access time, the second the modification time.
    utimbuf times{static_cast<time_t>(seconds), static_cast<time_t>(seconds)};
    if (utime(path.c_str(), &times) != 0)
        ADD_FAILURE() << "cannot set the time of " << path;
}

}  // namespace modelyard
