#pragma once
// The fixed texts of the comment-text, code-item, data-type units and of the header
// comment section, which the source analyser reads back: the header names the module
// with the module marker comment.

#include <string_view>

namespace modelyard::unitTexts {

// A comment-text unit in block form.
inline constexpr std::string_view commentOpening = "/* ";
inline constexpr std::string_view commentClosing = " */\n";

// Code items, written as the comment that describes them.
inline constexpr std::string_view codeItemOpening = "//## modelyard code item: ";
inline constexpr std::string_view codeItemDefinitionOpening = "//## modelyard code item definition: ";
inline constexpr std::string_view codeItemArgumentsOpening = "<";
inline constexpr std::string_view codeItemArgumentsClosing = ">";
inline constexpr std::string_view codeItemScope = "::";
inline constexpr std::string_view codeItemNameEnd = "";
inline constexpr std::string_view codeItemFirstOpening = "(";
inline constexpr std::string_view codeItemFirstClosing = ")";
inline constexpr std::string_view codeItemBeforeBody = "";
inline constexpr std::string_view codeItemEmptyBody = "\n";
inline constexpr std::string_view codeItemEmptyDefinitionBody = "\n";
inline constexpr std::string_view codeItemEnd = "\n";

// The header comment: the module marker line ("//## modelyard module: name"), the
// module's description, then each class defined here with its description; an
// empty description writes nothing.
inline constexpr std::string_view moduleMarker = "## modelyard module: ";
inline constexpr std::string_view noModuleText = "";
inline constexpr std::string_view classMarker = "## modelyard class: ";
inline constexpr std::string_view noClassComment = "";
inline constexpr std::string_view afterBlock = "\n";
inline constexpr std::string_view headerEnd = "\n";

}  // namespace modelyard::unitTexts
