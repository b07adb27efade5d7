#pragma once
// Test helpers around the machine's JDK: finding its tools and the classes of java.base.

#include <filesystem>
#include <string>
#include <vector>

namespace modelyard::testing {

// The JDK's home, found through the real path of javac on the search path; empty
// when there is no javac.
std::filesystem::path jdkHome();
// A tool of the JDK (javac, javap, jimage); empty when it is missing.
std::filesystem::path jdkTool(const std::string& name);

// The folder holding the extracted class files of the JDK module java.base,
// extracted once per test program; empty when jimage is missing or fails, with
// the reason in whyNot.
std::filesystem::path javaBaseClasses(std::string& whyNot);

// Every .class file below a folder, sorted by path.
std::vector<std::filesystem::path> classFilesBelow(const std::filesystem::path& folder);

}  // namespace modelyard::testing
