#pragma once
// Runs an outside tool from a test (a compiler, a converter) and collects its output.

#include <string>
#include <vector>

namespace modelyard {

// Runs the program with its arguments (no shell), with standard output and error
// collected into `output`. Answers the exit status, -1 when it could not be started.
int runProgram(const std::vector<std::string>& arguments, std::string& output);

// The full path of a program along PATH; empty when there is none.
std::string findProgram(const std::string& name);

}  // namespace modelyard
