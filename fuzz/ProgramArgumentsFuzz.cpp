// Fuzz target: the program's command line. The input is the argument words
// separated by zero bytes. Whatever the words, the reading ends in one outcome: a
// refusal names its problem on one line, and a run keeps every file word and
// hands the window library only the program file and the folder options.
#include "app/ProgramArguments.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            words.emplace_back();
        else
            words.back() += static_cast<char>(data[i]);
    }
    using modelyard::ProgramArguments;
    const ProgramArguments arguments = ProgramArguments::parse(words);
    switch (arguments.outcome) {
    case ProgramArguments::Outcome::error: {
        const std::string line = arguments.errorLine();
        if (arguments.problem.empty() || line.empty() || line.back() != '\n'
            || line.find('\n') != line.size() - 1)
            std::abort();
        break;
    }
    case ProgramArguments::Outcome::help:
        break;
    case ProgramArguments::Outcome::run: {
        if (arguments.files.size() > words.size())
            std::abort();
        const std::vector<std::string> library = arguments.libraryArguments("modelyard");
        if (library.empty() || library.front() != "modelyard" || library.size() > 3)
            std::abort();
        break;
    }
    }
    return 0;
}
