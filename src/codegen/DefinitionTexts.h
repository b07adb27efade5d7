#pragma once
// The fixed texts of the definitions that the shared builders write: constructor and
// destructor definitions, user data types and the relation texts of flavour B.

#include <string_view>

namespace modelyard::definitionTexts {

// Templates: "template<class T> " before the head, "A<T>" after the class name.
inline constexpr std::string_view templateOpening = "<";
inline constexpr std::string_view templateClosing = "> ";
inline constexpr std::string_view afterQualifierC = " ";
inline constexpr std::string_view headSeparator = " ";
inline constexpr std::string_view argumentsOpening = "<";
inline constexpr std::string_view argumentsClosing = ">";
inline constexpr std::string_view scope = "::";
inline constexpr std::string_view parametersOpening = "(";
inline constexpr std::string_view parametersClosing = ")";
// Parameter lists are wrapped at this width, without continuation marks.
inline constexpr int parameterWidth = 150;

// Written where a definition has no second comment.
inline constexpr std::string_view noComment = "";

// The initializer list of a constructor: its own text first, then one entry per
// attribute with an initial value, the first after the marker line of initial values.
inline constexpr std::string_view initializerOpening = "\n\t: ";
inline constexpr std::string_view initializerSeparator = ", ";
inline constexpr std::string_view markerLineLead = "\n\t";
inline constexpr std::string_view markerLineEnd = "\n\t";
inline constexpr std::string_view valueOpening = "(";
inline constexpr std::string_view valueClosing = ")";
inline constexpr std::string_view afterInitializers = "";

// User data types: "typedef unsigned long Size;" and "enum Colour { ... };".
inline constexpr std::string_view indentUnit = "\t";
inline constexpr std::string_view afterAliasWord = " ";
inline constexpr std::string_view beforeAliasName = " ";
inline constexpr std::string_view aliasEnd = ";";
inline constexpr std::string_view beforeComment = "";
inline constexpr std::string_view aliasNoComment = "";
inline constexpr std::string_view aliasLineEnd = "\n";
inline constexpr std::string_view beforeTypeName = " ";
inline constexpr std::string_view enumAfterCommentLines = "\n";
inline constexpr std::string_view enumAfterCommentOneLine = " ";
inline constexpr std::string_view enumOpening = "{";
inline constexpr std::string_view enumLineEnd = "\n";
inline constexpr std::string_view literalLead = "\t";
inline constexpr std::string_view literalLeadOneLine = " ";
inline constexpr std::string_view literalSeparator = ",";
inline constexpr std::string_view lastLiteralLineEnd = "\n";
inline constexpr std::string_view literalLineEnd = "\n";
inline constexpr std::string_view enumClosing = "};\n";
inline constexpr std::string_view enumClosingOneLine = " };\n";

// Relation texts: "Form(Owner, member, Target, partner, container) member;" in the
// class, "Form(Owner, member, Target, partner, kind, ...);" as its definition.
inline constexpr std::string_view relationOpening = "(";
inline constexpr std::string_view relationSeparator = ", ";
inline constexpr std::string_view singleContainerEnd = "*";
inline constexpr std::string_view singleToManyContainerEnd = "*";
inline constexpr std::string_view elementOpening = "<";
inline constexpr std::string_view elementClosing = "*>";
inline constexpr std::string_view manyElementOpening = "<";
inline constexpr std::string_view manyElementClosing = "*>";
inline constexpr std::string_view afterLinkKind = "";
inline constexpr std::string_view ownerNamesOpening = "(";
inline constexpr std::string_view ownerNamesSeparator = ", ";
inline constexpr std::string_view ownerNamesClosing = ")";
inline constexpr std::string_view afterDeclaredMember = "";
inline constexpr std::string_view relationEnd = ")";
inline constexpr std::string_view beforeMemberName = " ";
inline constexpr std::string_view relationClosing = ";\n";

}  // namespace modelyard::definitionTexts
