#pragma once
// The fixed texts that the source analysis reads in sources and writes into the
// model's texts: what a generator must write for a file to read back the same.

namespace modelyard {

// Comments. A one-line comment of a comment unit is written "// text" (line form) or
// "/* text */" (block form). A comment over several lines in line form is written as
// "//+ line" lines of which the last is "//. line"; the analysis joins them into one.
// A description (of the module, a class or a member) is a "//: text" comment (its
// further lines "//+ ", the last "//. "), or a "/** text */" block before the class
// or member.
namespace AnalysisText {
constexpr const char* blockOpen = "/* ";
constexpr const char* blockClose = " */";
constexpr const char* docBlockOpen = "/** ";
constexpr const char* linePrefix = "//";
constexpr const char* lineDotPrefix = "//. ";
constexpr const char* lineSemicolonPrefix = "//; ";
constexpr const char* continuedPrefix = "//+ ";
constexpr const char* descriptionPrefix = "//: ";
// Between the lines of a comment joined from several.
constexpr const char* commentLineSeparator = "\r\n";
// What a blank run stands for in collected code text.
constexpr const char* blankText = " ";

// The header comment of a module and the comment that names a class; the rest of
// the comment's line is the name, and a description may follow.
constexpr const char* moduleMarker = "//## modelyard module: ";
constexpr const char* classMarker = "//## modelyard class: ";
// Appended to a module name that another module has.
constexpr char nameClashSuffix = '_';

// Statements and names.
constexpr const char* scope = "::";
constexpr const char* listSeparator = ",";
constexpr const char* assignment = "=";
constexpr const char* statementEnd = ";";
constexpr const char* packageWord = "package ";
constexpr const char* importWord = "import ";
constexpr const char* modifierSeparator = " ";
// A C++ base list starts here.
constexpr const char* baseListStart = ":";

// Directives. The guard around an include ("#ifndef S", the include, "#endif") is
// dropped: the generator writes it again. Its words are the preprocessor's
// (foundation/PreprocessorWords.h); the module's own guard is the module's to take.
constexpr const char* includeWord = "include";
// How the directives of a conditional block begin ("#if", "#ifdef", "#ifndef") and
// how its closer does.
constexpr const char* conditionalOpen = "#if";
constexpr const char* conditionalClose = "#endif";
// The separator of the include-directory text.
constexpr const char* directorySeparator = ";";
// A path holding this is a header of the module's kind.
constexpr const char* headerExtension = ".h";
constexpr const char* cCompanionExtension = ".c";

// In a class body: the comments that place the two special members.
constexpr const char* specialMarkerA = "//## modelyard members: before";
constexpr const char* specialMarkerB = "//## modelyard members: after";
// The head of a static nested class.
constexpr const char* staticWord = "static";
// The operation that a static block becomes.
constexpr const char* staticBlockName = "static";
// Around an array size appended to a type.
constexpr const char* arrayOpen = "[";
constexpr const char* arrayClose = "]";
// The length of an attribute that says none.
constexpr const char* defaultLength = "1";
}  // namespace AnalysisText

}  // namespace modelyard
