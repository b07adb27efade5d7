// The program's command line: the options in both forms, refusals, and the built
// program's answers to --help and to an argument it does not know.
#include "app/ProgramArguments.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace modelyard {
namespace {

using Outcome = ProgramArguments::Outcome;

// For an error case only the outcome and a non-empty problem text are checked, so its folders and
// files are left empty.
struct ParseCase {
    std::vector<std::string> arguments;
    Outcome outcome;
    std::string dataFolder;
    std::string configFolder;
    std::vector<std::string> files;
};

TEST(ProgramArgumentsTest, ReadsOptionsInBothFormsAndFiles)
{
    // Option names must match in full, so "--data-directory=/d" is refused, and so is an empty
    // value as in "--config-dir=". After "--" everything is a file, even "--data-dir=x". Help
    // keeps the files read before it.
    const ParseCase cases[] = {
        {{}, Outcome::run, "", "", {}},
        {{"--data-dir", "/d"}, Outcome::run, "/d", "", {}},
        {{"--data-dir=/d"}, Outcome::run, "/d", "", {}},
        {{"--config-dir", "/c", "a.mdl"}, Outcome::run, "", "/c", {"a.mdl"}},
        {{"--config-dir=/c", "--data-dir", "/d"}, Outcome::run, "/d", "/c", {}},
        // A value is taken as it is, even one that looks like an option.
        {{"--data-dir", "--help"}, Outcome::run, "--help", "", {}},
        {{"a.mdl", "b dir/b.mdl"}, Outcome::run, "", "", {"a.mdl", "b dir/b.mdl"}},
        {{"--", "--data-dir=x", "-"}, Outcome::run, "", "", {"--data-dir=x", "-"}},
        {{"--help"}, Outcome::help, "", "", {}},
        {{"a.mdl", "-h"}, Outcome::help, "", "", {"a.mdl"}},
        {{"--data-directory=/d"}, Outcome::error, "", "", {}},
        {{"--data-dir"}, Outcome::error, "", "", {}},
        {{"--config-dir="}, Outcome::error, "", "", {}},
        {{"-x"}, Outcome::error, "", "", {}},
        // Options of the window library are not the program's.
        {{"-platform", "offscreen"}, Outcome::error, "", "", {}},
    };
    for (const ParseCase& c : cases) {
        std::string shown;
        // The brackets show where each argument ends, which matters for one with a space such as
        // "b dir/b.mdl".
        for (const std::string& argument : c.arguments)
            shown += "[" + argument + "]";
        ProgramArguments line = ProgramArguments::parse(c.arguments);
        EXPECT_EQ(line.outcome, c.outcome) << shown;
        if (c.outcome == Outcome::error) {
            EXPECT_FALSE(line.problem.empty()) << shown;
            continue;
        }
        EXPECT_EQ(line.dataFolder, c.dataFolder) << shown;
        EXPECT_EQ(line.configFolder, c.configFolder) << shown;
        EXPECT_EQ(line.files, c.files) << shown;
    }
}

TEST(ProgramArgumentsTest, LibraryArgumentsCarryTheFoldersInTheFormTheLibraryReads)
{
    ProgramArguments line = ProgramArguments::parse({"--data-dir", "/d d", "m.mdl", "--config-dir", "/c"});
    // Folders given as two arguments come out joined by "=", and the file is left out. The space
    // in "/d d" needs no quoting, since each element is one argument.
    EXPECT_EQ(line.libraryArguments("/bin/modelyard"),
              (std::vector<std::string>{"/bin/modelyard", "--data-dir=/d d", "--config-dir=/c"}));
    // A folder that was not given adds no argument, so only the program name is left.
    EXPECT_EQ(ProgramArguments::parse({}).libraryArguments("p"), std::vector<std::string>{"p"});
}

TEST(ProgramArgumentsTest, ErrorLineIsOneLineNamingTheArgument)
{
    std::string text = ProgramArguments::parse({"--frobnicate"}).errorLine();
    EXPECT_NE(text.find("--frobnicate"), std::string::npos);
    EXPECT_NE(text.find("usage"), std::string::npos);
    // One line end in all, together with the check that the last character is one, means that
    // there is none inside the text.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    EXPECT_EQ(text.back(), '\n');

    // An argument holding a line end or an escape sequence still gives one line,
    // with the control bytes shown.
    text = ProgramArguments::parse({"--a\nb\x1b[2J\\"}).errorLine();
    // The line end becomes \x0a and the escape byte \x1b; the "b" after \x0a is the argument's own
    // letter. A backslash is doubled, so one that was typed can't be mistaken for the start of
    // such a code.
    EXPECT_NE(text.find("--a\\x0ab\\x1b[2J\\\\"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

TEST(ProgramArgumentsTest, ProgramPrintsHelpAndRefusesUnknownArguments)
{
    std::string output;
    // Help ends with status 0 and prints exactly the usage text; refused arguments below end with
    // status 2.
    ASSERT_EQ(runProgram({MODELYARD_PROGRAM, "--help"}, output), 0);
    EXPECT_EQ(output, ProgramArguments::usage());

    // The output equals the error line for "--bogus" alone, so the valid option before it leaves
    // no trace in the message.
    ASSERT_EQ(runProgram({MODELYARD_PROGRAM, "--data-dir", "/tmp", "--bogus"}, output), 2);
    EXPECT_EQ(output, ProgramArguments::parse({"--bogus"}).errorLine());

    // An option at the end without its value is refused with one line as well.
    ASSERT_EQ(runProgram({MODELYARD_PROGRAM, "--config-dir"}, output), 2);
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
}

}  // namespace
}  // namespace modelyard
