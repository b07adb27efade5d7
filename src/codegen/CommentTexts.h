#pragma once
// The fixed texts of the shared text builders: comments, indentation, body blocks and
// line wrapping. The source analyser reads comments back by these prefixes: a line
// comment over several lines is "//+ " lines ending with a "//. " line, and a
// description is a "/** */" block.

#include <string_view>

namespace modelyard::commentTexts {

// Indent level n is the first n characters; deeper levels get all of them.
inline constexpr std::string_view indentation = "\t\t\t\t\t\t\t\t\t\t\t";

// A user text that starts with either marker is already program text: it is written
// as it stands.
inline constexpr std::string_view verbatimMarkerA = "//!!\n";
inline constexpr std::string_view verbatimMarkerB = "//!!\r\n";
inline constexpr std::string_view verbatimOpening = "";

// Line form. Each line gets the prefix of its place (see linePrefixFor); a single
// line starting with '/', '*' or '-' keeps a blank after "//" so that it does not
// read as another comment or a rule, and a brace is never glued to the slashes.
inline constexpr std::string_view singleLinePrefix = "//";
inline constexpr std::string_view shortPrefix = "// ";
inline constexpr std::string_view braceOnlyPrefix = "// ";
inline constexpr std::string_view braceFirstPrefix = "//+ ";
inline constexpr std::string_view linePrefix = "//+ ";
inline constexpr std::string_view lastLinePrefix = "//. ";
// Written for an empty text when nothing leads the comment.
inline constexpr std::string_view placeholderLine = "-";
// Before a comment that asks for room: an empty line.
inline constexpr std::string_view leadingText = "\n";
// Ends a line-form comment and a verbatim text.
inline constexpr std::string_view endText = "\n";

// Block form: a description block.
inline constexpr std::string_view blockOpening = "/** ";
inline constexpr std::string_view blockClosing = " */";
// What ends a block comment, and how a user text inside one writes it.
inline constexpr std::string_view blockEnd = "*/";
inline constexpr std::string_view brokenBlockEnd = "* /";

// Wrapping: a line cut inside a run of text ends with the continuation mark.
inline constexpr std::string_view continuation = " ~";
inline constexpr std::string_view lineBreak = "\n";
inline constexpr std::string_view lineEnd = "\n";

// The two leaders that stripCommentLeaders takes out of a comment read from a source.
inline constexpr std::string_view firstLeader = "//+ ";
inline constexpr std::string_view secondLeader = "//. ";

// A body block: the opening and closing words stand on lines of their own.
inline constexpr std::string_view bodyLead = "\n";
inline constexpr std::string_view bodyAfterOpening = "\n";
inline constexpr std::string_view bodyAfterText = "\n";
inline constexpr std::string_view bodyAfterClosing = "\n";

}  // namespace modelyard::commentTexts
