#pragma once
// TestFolder: a fresh temporary folder for one test, removed with its contents.

#include <cstdint>
#include <string>

namespace modelyard {

class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // Absolute, without a trailing '/'.
    const std::string& path() const { return path_; }
    // path() + "/" + name.
    std::string file(const std::string& name) const;

private:
    std::string path_;
};

// The whole content of a file, "" when it cannot be read.
std::string readTextFile(const std::string& path);
void writeTextFile(const std::string& path, const std::string& text);
// Sets the file's modification time, in seconds since 1970.
void setFileTime(const std::string& path, std::int64_t seconds);

}  // namespace modelyard
