#pragma once
// A temporary folder for one test, removed with everything in it afterwards.

#include <string>

namespace modelyard::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // The path of a file in the folder.
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Writes bytes to a file, replacing it.
void writeFileBytes(const std::string& path, const std::string& bytes);
// The bytes of a file; empty when it cannot be read.
std::string readFileBytes(const std::string& path);

}  // namespace modelyard::testing
