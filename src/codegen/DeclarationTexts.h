#pragma once
// The fixed texts of the class declaration and member definition generators that
// both target languages share (TargetTexts.h holds those that differ).

#include <cstdint>
#include <string_view>

namespace modelyard::declarationTexts {

// Class head: the comment, then "extra kind Name" and the body's opening brace.
inline constexpr std::string_view afterClassComment = "\n";
inline constexpr std::string_view afterExtraText = " ";
inline constexpr std::string_view afterKindWord = " ";
inline constexpr std::string_view beforeBodyOpening = "\n";
inline constexpr std::string_view bodyOpening = "{\n";

// Member declarations.
inline constexpr std::string_view afterMemberComment = "\n";
inline constexpr std::string_view afterStaticWord = " ";
inline constexpr std::string_view afterFlagBWord = " ";
inline constexpr std::string_view afterModifier = " ";
inline constexpr std::string_view typedefOpening = "<";
inline constexpr std::string_view typedefClosing = ">";
// A typedef that takes no element type keeps the element type readable beside it.
inline constexpr std::string_view plainTypedefOpening = " /* ";
inline constexpr std::string_view plainTypedefClosing = " */";
inline constexpr std::string_view parametersOpening = "(";
// Parameter lists are wrapped at this width, without continuation marks.
inline constexpr int parameterWidth = 150;
inline constexpr std::string_view destructorParameters = "(";
inline constexpr std::string_view parametersClosing = ")";
inline constexpr std::string_view afterParameters = " ";
inline constexpr std::string_view specialOperationType = "";
// A static block: "static { ... }".
inline constexpr std::string_view specialName = "static";
inline constexpr std::string_view specialType = "";
inline constexpr std::string_view specialNameText = "static";
inline constexpr std::string_view specialTail = "";
inline constexpr std::string_view pureSpecifier = " = 0";
inline constexpr std::string_view arrayOpening = "[";
inline constexpr std::string_view arrayClosing = "]";
inline constexpr std::string_view referenceMark = "&";
inline constexpr std::string_view typeSeparator = " ";
inline constexpr std::string_view statementEnd = ";\n";
inline constexpr std::string_view beforeBody = "";
inline constexpr std::string_view initialValueLead = " = ";
inline constexpr std::string_view lineEnd = "\n";
inline constexpr std::string_view directiveEnd = "\n";
inline constexpr std::string_view includeLead = "#include \"";
inline constexpr std::string_view includeEnd = ".h\"\n";
// The comments that place the two section markers of a class body.
inline constexpr std::string_view sectionMarkerA = "//## modelyard members: before\n";
inline constexpr std::string_view sectionMarkerB = "//## modelyard members: after\n";

// Definitions.
inline constexpr std::string_view classTypeEnd = "";
inline constexpr std::string_view languageOpening = "";
inline constexpr std::string_view languageCut = "<";
inline constexpr std::string_view languageClosing = "";
inline constexpr std::string_view patternOpening = "DefineAttribute(";
inline constexpr std::string_view patternSeparator = ", ";
inline constexpr std::string_view patternClosing = ")";
inline constexpr std::string_view statementEndOnly = ";";
inline constexpr std::string_view noDataComment = "\n";
inline constexpr std::string_view noOperationComment = "";

// Predefined operations.
inline constexpr std::string_view noBaseClass = "NoBase";
inline constexpr std::string_view blockOpening = "(";
inline constexpr std::string_view blockSeparator = ", ";
inline constexpr std::string_view blockOpeningEnd = ")\n";
inline constexpr std::string_view typeBlockClosing = "\nEndType\n";
inline constexpr std::string_view dynamicTypeBlockClosing = "\nEndDynamicType\n";
inline constexpr std::string_view initialiseBlockClosing = "\nEndInitialiseType\n";
inline constexpr std::string_view registerClosingOpening = "\nEndRegisterType(";
inline constexpr std::string_view describeClosingOpening = "\nEndDescribeType(";
inline constexpr std::string_view blockClosingEnd = ")\n";

// The class line: "DefineClassInfo2(Shape, Base, Other);".
inline constexpr std::string_view classLineOpening = "(";
inline constexpr std::string_view classLineSeparator = ", ";
inline constexpr std::string_view classLineClosing = ");\n";

// The names that option 8612 defines with the class as their parameter, and the
// opening of each; the names that option 784 gives a fixed head.
struct NamedText {
    std::uint32_t nameId;
    std::string_view text;
};
inline constexpr NamedText classParameterOpenings[] = {
    {1555, "("}, {1557, "(const "}, {2085, "(const "}, {1553, "("},
};
inline constexpr NamedText handlerHeads[] = {
    {1559, "OnCreateHandler("}, {1560, "OnUpdateHandler("}, {1561, "OnDestroyHandler("},
    {1566, "OnLoadHandler("},   {1567, "OnStoreHandler("},  {1568, "OnPrintHandler("},
};
inline constexpr NamedText kindTestHeads[] = {
    {1563, "IsKindOfHandler("}, {1564, "AsKindOfHandler("},
};

}  // namespace modelyard::declarationTexts
