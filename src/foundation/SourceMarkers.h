#pragma once
// The fixed texts that the source scanner recognises and that generated sources
// must therefore contain: marker comment ids, comment prefixes and the small texts
// of the bracket collector and the parameter-list comparison.

#include <array>
#include <cstdint>

namespace modelyard {

// The marker comments are catalogue texts, each a whole line comment ("//..."),
// so that a C++ and a Java compiler take them for comments. A generator writes
// exactly the catalogue text on a line of its own; the scanner recognises a line
// comment only when it equals one of them byte for byte.
namespace SourceMarker {

// Marks the package and import statements that the generator wrote itself.
constexpr std::uint32_t generatedImports = 1592;
constexpr std::uint32_t generatedCode = 1593;
constexpr std::uint32_t generatedDeclarations = 1660;
constexpr std::uint32_t generatedDefinitions = 1594;
// Starts the list of initial values in a constructor's initialiser text.
constexpr std::uint32_t initialValues = 1595;
// The text between these two is a marked block, kept verbatim.
constexpr std::uint32_t verbatimBegin = 1596;
constexpr std::uint32_t verbatimEnd = 1597;

constexpr int count = 7;
// The order in which the scanner compares a line comment with them.
constexpr std::array<std::uint32_t, count> ids = {
    generatedImports, generatedCode, generatedDeclarations, generatedDefinitions,
    initialValues, verbatimBegin, verbatimEnd,
};

}  // namespace SourceMarker

// Fixed texts of the scanner and its helpers.
namespace SourceText {

// The characters that continue an operator started by any character the scanner
// has no other rule for ("!=", "||", "++", "+=", "%=" ...).
constexpr const char* operatorContinuation = "=+|";

// The comment prefixes that classifyComment tests, in this order.
constexpr const char* linePrefix = "//";
constexpr const char* docBlockPrefix = "/**";
constexpr const char* blockPrefix = "/*";
constexpr const char* blockCloser = "*/";

// Closes a text for the balance test; it scans as one '}' token.
constexpr const char* balanceCloser = "}";

// Parameter-list comparison: the blank between two words of a reduced type, the
// word that does not change a parameter's type, the token after which a parameter
// (a function pointer) is compared as a whole, and what stands before that whole.
constexpr const char* parameterWordSeparator = " ";
constexpr const char* parameterSkippedWord = "final";
constexpr const char* parameterStopToken = "(";
constexpr const char* parameterWholeLeadIn = " ";
// An empty parameter list and one that says so with this word are the same.
constexpr const char* emptyParameterWord = "void";

}  // namespace SourceText

}  // namespace modelyard
