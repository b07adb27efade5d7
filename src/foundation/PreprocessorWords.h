#pragma once
// The C preprocessor's words that open and close conditional blocks and define a
// symbol: an include guard is made of them, and both the source modules and the
// source analysis read it.

namespace modelyard::preprocessorWord {

// Each follows the '#' of a directive.
inline constexpr const char* plainTest = "if";
inline constexpr const char* definedTest = "ifdef";
inline constexpr const char* guardTest = "ifndef";
inline constexpr const char* define = "define";
inline constexpr const char* end = "endif";

// The words that open a conditional block.
inline constexpr const char* conditionalOpeners[] = {plainTest, definedTest, guardTest};

}  // namespace modelyard::preprocessorWord
