#pragma once
// Test helpers around the machine's JDK: finding its tools, running them, temporary folders.

#include <filesystem>
#include <string>
#include <vector>

namespace modelyard::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The JDK's home, found through the real path of javac on the search path; empty
// when there is no javac.
std::filesystem::path jdkHome();
// A tool of the JDK (javac, javap, jimage); empty when it is missing.
std::filesystem::path jdkTool(const std::string& name);

// Runs a program with its arguments (no shell) and collects its standard output
// and error. Answers the exit status, -1 when it could not be started.
int runProgram(const std::vector<std::string>& arguments, std::string& output);

// The folder holding the extracted class files of the JDK module java.base,
// extracted once per test program; empty when jimage is missing or fails, with
// the reason in whyNot.
std::filesystem::path javaBaseClasses(std::string& whyNot);

// Every .class file below a folder, sorted by path.
std::vector<std::filesystem::path> classFilesBelow(const std::filesystem::path& folder);

// The bytes of a file; empty when it cannot be read.
std::string fileBytes(const std::filesystem::path& file);

}  // namespace modelyard::testing
