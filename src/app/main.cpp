// The program: its command line, the window library, then the application's whole
// life from start-up to shut-down.
#include "app/Application.h"
#include "app/ProgramArguments.h"
#include "kit/KitApplication.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace modelyard;
    const ProgramArguments line = ProgramArguments::parse(argc, argv);
    if (line.outcome == ProgramArguments::Outcome::help) {
        std::fputs(ProgramArguments::usage(), stdout);
        return 0;
    }
    if (line.outcome == ProgramArguments::Outcome::error) {
        std::fputs(line.errorLine().c_str(), stderr);
        return 2;
    }
    // The window library keeps the count and vector for its whole life.
    std::vector<std::string> libraryArguments = line.libraryArguments(argv[0]);
    std::vector<char*> libraryArgv;
    for (std::string& argument : libraryArguments)
        libraryArgv.push_back(argument.data());
    libraryArgv.push_back(nullptr);
    int libraryArgc = static_cast<int>(libraryArguments.size());

    KitApplication library(libraryArgc, libraryArgv.data());
    std::vector<KitString> files;
    for (const std::string& file : line.files)
        files.push_back(textFromOutside(file));
    return Application::instance().main(std::move(files));
}
