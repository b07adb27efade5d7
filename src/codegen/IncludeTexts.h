#pragma once
// The fixed texts of include lines, as the include unit and the numbered sections
// write them and the source analyser reads them back: preprocessor lines of C and
// C++, each a line of its own.

#include <string_view>

namespace modelyard::includeTexts {

// With the document's generator option A, an include stands inside a test of the
// included module's guard symbol.
inline constexpr std::string_view guardTestOpening = "#ifndef ";
inline constexpr std::string_view guardTestEnd = "\n";
inline constexpr std::string_view guardEnd = "#endif\n";

inline constexpr std::string_view includePrefix = "#include ";
// Delimiter pair A (the unit's flag set) and pair B.
inline constexpr std::string_view delimiterOpenA = "<";
inline constexpr std::string_view delimiterCloseA = ">\n";
inline constexpr std::string_view delimiterOpenB = "\"";
inline constexpr std::string_view delimiterCloseB = "\"\n";

// The includes of the modules a module's units need (section 1): a module that is
// not generated is included as a library header, the others as the project's.
inline constexpr std::string_view dependenciesOpening = "";
inline constexpr std::string_view dependenciesClosing = "\n";
inline constexpr std::string_view libraryIncludeOpen = "#include <";
inline constexpr std::string_view libraryIncludeClose = ">\n";
inline constexpr std::string_view projectIncludeOpen = "#include \"";
inline constexpr std::string_view projectIncludeClose = "\"\n";

// The include of the document's selected module (section 2).
inline constexpr std::string_view selectedOpening = "";
inline constexpr std::string_view selectedClosing = "\n";

}  // namespace modelyard::includeTexts
