#pragma once
// ProgramArguments: the program's own command line, read before the window library starts.

#include <string>
#include <vector>

namespace modelyard {

// What the user asked for. Options come as "--name VALUE" or "--name=VALUE"; every
// other argument that starts with '-' is refused, and after "--" every argument is
// a model file.
struct ProgramArguments {
    enum class Outcome { run, help, error };

    Outcome outcome = Outcome::run;
    // For Outcome::error: what was wrong, in one sentence without a line end.
    std::string problem;
    // Empty when not given.
    std::string dataFolder;
    std::string configFolder;
    // The model files to open once the user has logged in, in the order given.
    std::vector<std::string> files;

    static ProgramArguments parse(const std::vector<std::string>& arguments);
    static ProgramArguments parse(int argc, char** argv);

    // The whole help text, several lines.
    static const char* usage();
    // One line for a refused command line, its line end included.
    std::string errorLine() const;
    // The arguments that the window library reads (the program file first): the
    // folders in the "--name=VALUE" form it knows.
    std::vector<std::string> libraryArguments(const std::string& programFile) const;
};

}  // namespace modelyard
