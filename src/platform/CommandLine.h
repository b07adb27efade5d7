#pragma once
// Splitting a command line into the words of an argument vector, without a shell.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modelyard {

// The one quoting rule of the program's command lines (external tools, the
// external editor). Nothing is expanded: no variables, no wildcards, no
// redirection, no command separators; ';', '|', '$(...)' and the like are
// ordinary characters.
//
// - Blanks (space and tab) separate words; runs of blanks count as one, and
//   blanks at the start and the end are ignored.
// - Double quotes group: between them, blanks belong to the word. The quotes
//   are removed, and a word may mix quoted and unquoted pieces (a"b c"d is
//   the word ab cd). "" alone is an empty word.
// - Between double quotes, a backslash before a double quote or a backslash
//   stands for that character alone; every other backslash is kept.
// - Single quotes group as well, and everything between them is taken as it
//   stands (a backslash too); a single quote between double quotes, or a double
//   quote between single quotes, is an ordinary character.
// - Outside quotes, a backslash before a blank, a quote or a backslash stands
//   for that character alone; every other backslash is kept, so that paths
//   such as C:\tools\make stay whole.
//
// A quote that is not closed makes the line invalid: nothing of it is run.
class CommandLine {
public:
    // The words of a line, or none when a quote is not closed.
    static std::optional<std::vector<std::string>> split(std::string_view line);
    // The words as one line that split gives back word for word: a word that is
    // empty or holds a blank, a quote or a backslash is put between double
    // quotes, with its double quotes and backslashes escaped. Logs show the
    // argument vector of a run in this form.
    static std::string join(const std::vector<std::string>& words);
};

}  // namespace modelyard
