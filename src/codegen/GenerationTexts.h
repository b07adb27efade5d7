#pragma once
// The fixed texts that the units write around their own texts. The source analyser
// recognises them when it reads a generated file back; each is a line of its own or
// a comment, so the text around them stays valid C++ and Java.

#include <string_view>

namespace modelyard::generationTexts {

// A statement line; a statement with its flag set stands apart between blank lines.
inline constexpr std::string_view statementOpening = "\n";
inline constexpr std::string_view statementLineEnd = "\n";
inline constexpr std::string_view statementClosing = "\n";

// A free text stands between two marker comments.
inline constexpr std::string_view textOpening = "//{{ModelyardText\n";
inline constexpr std::string_view textClosing = "//}}ModelyardText\n";

}  // namespace modelyard::generationTexts
