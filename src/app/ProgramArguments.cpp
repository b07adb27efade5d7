/*
 * Turns the command line into a ProgramArguments value, reading from left to right and stopping at
 * the first problem. An argument is tried as a file name, the end-of-options mark, a help request
 * and a folder option, in that order, and what fits none of them becomes an error. The result can
 * then be put out again, as one error line for a terminal or as an argument list for the window
 * library.
 */
#include "app/ProgramArguments.h"

#include <string_view>

namespace modelyard {
namespace {

const char* const optionDataFolder = "--data-dir";
const char* const optionConfigFolder = "--config-dir";

// Takes "--name=VALUE", or "--name" with VALUE as the next argument; false when the
// argument is not that option. A missing or empty value is a problem.
bool takeValue(const std::vector<std::string>& arguments, std::size_t& index, std::string_view option,
               std::string& value, std::string& problem)
{
    std::string_view argument = arguments[index];
    // Only a prefix test, as substr stops at the end of a shorter argument. A longer name such as
    // "--data-dirs" passes here and is turned away below, because its 's' is neither the end nor
    // '='.
    if (argument.substr(0, option.size()) != option)
        return false;
    if (argument.size() == option.size()) {
        if (index + 1 >= arguments.size()) {
            problem = std::string(option) + " needs a folder";
            return true;
        }
        // Moves the caller's loop index on to the value, so that the loop does not read it again
        // as a file or an option. The value is taken whatever it looks like: "--data-dir --help"
        // names a folder "--help".
        value = arguments[++index];
    } else if (argument[option.size()] == '=') {
        value = std::string(argument.substr(option.size() + 1));
    } else {
        return false;
    }
    if (value.empty())
        problem = std::string(option) + " needs a folder";
    return true;
}

// The argument as it may be shown on one line of a terminal: control bytes (a line
// end, an escape sequence) as \xNN, a backslash doubled.
std::string printable(std::string_view argument)
{
    static const char digits[] = "0123456789abcdef";
    std::string shown;
    for (char c : argument) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, fall below
        // 0x20 and be escaped; this way UTF-8 text passes unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            shown += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            shown += "\\x";
            // High digit first: the byte 0x1B takes digits 1 and 11 and shows as \x1b.
            shown += digits[byte >> 4];
            shown += digits[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace

ProgramArguments ProgramArguments::parse(const std::vector<std::string>& arguments)
{
    ProgramArguments line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" and an empty argument count as files.
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            line.files.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            line.outcome = Outcome::help;
            continue;
        }
        if (takeValue(arguments, i, optionDataFolder, line.dataFolder, line.problem) ||
            takeValue(arguments, i, optionConfigFolder, line.configFolder, line.problem)) {
            // takeValue answers true for its option even when the value is missing, so the problem
            // text tells the two cases apart.
            if (!line.problem.empty())
                break;
            continue;
        }
        line.problem = "unknown argument \"" + printable(argument) + "\"";
        break;
    }
    // A problem outranks help: "--help --bogus" ends as an error, just as "--bogus --help" does.
    if (!line.problem.empty())
        line.outcome = Outcome::error;
    return line;
}

ProgramArguments ProgramArguments::parse(int argc, char** argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return parse(arguments);
}

const char* ProgramArguments::usage()
{
    return "Usage: modelyard [OPTION]... [MODEL-FILE]...\n"
           "Starts Modelyard and, after the login, opens the model files named.\n"
           "\n"
           "  --data-dir DIR     keep the users file and the shared settings in DIR\n"
           "                     (default: $MODELYARD_DATA_DIR, else the program's folder)\n"
           "  --config-dir DIR   keep the profiles in DIR (default: $MODELYARD_CONFIG_DIR,\n"
           "                     else $XDG_CONFIG_HOME/modelyard, else ~/.config/modelyard)\n"
           "  --help             print this text and end\n"
           "  --                 every argument after it is a model file\n"
           "\n"
           "Each option also takes its value as --option=VALUE.\n";
}

std::string ProgramArguments::errorLine() const
{
    return "modelyard: " + problem + "; usage: modelyard [--help] [--data-dir DIR] [--config-dir DIR] [MODEL-FILE]...\n";
}

std::vector<std::string> ProgramArguments::libraryArguments(const std::string& programFile) const
{
    std::vector<std::string> arguments{programFile};
    if (!dataFolder.empty())
        arguments.push_back(std::string(optionDataFolder) + "=" + dataFolder);
    if (!configFolder.empty())
        arguments.push_back(std::string(optionConfigFolder) + "=" + configFolder);
    return arguments;
}

}  // namespace modelyard
