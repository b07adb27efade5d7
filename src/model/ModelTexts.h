#pragma once
// The fixed short texts of the model items, in one place: the generators, the readers
// and the reports that must agree with them take them from here.

namespace modelyard {

namespace ModelText {

// Multiplicities: the stored default, how it is shown, and the input that stands for it.
constexpr const char* defaultMultiplicity = "1";
constexpr const char* shownDefaultMultiplicity = "1";
constexpr const char* defaultMultiplicityInput = "";
// Every destructor carries this name; the generators write the class's destructor form.
constexpr const char* destructorName = "~";

// Type texts.
constexpr const char* templateOpen = "<";
constexpr const char* templateClose = ">";
constexpr const char* classTypeSuffix = "*";
constexpr const char* referenceSuffix = "&";
constexpr const char* namedTypePrefix = "";
constexpr const char* noReferencedClass = "?";

// A class's second module is named after it with this suffix.
constexpr const char* definitionModuleSuffix = "_def";
// An extra text of a class that holds this marker widens its box.
constexpr const char* classMarker = "__declspec";

// Member labels.
constexpr const char* labelSeparator = " ";
constexpr const char* scopeMark = "::";
constexpr const char* typedefMark = "[]";
constexpr const char* arrayOpen = "[";
constexpr const char* arrayClose = "]";
constexpr const char* referenceMark = "&";
constexpr const char* placeholderClass = "?";
constexpr const char* operationFlagBMark = "!";
constexpr const char* operationFlagCMark = "^";
constexpr const char* parametersOpen = "(";
constexpr const char* parametersClose = ")";
constexpr const char* returnTypeSeparator = " : ";
constexpr const char* commentPrefix = "// ";
constexpr const char* directivePrefix = "#";
constexpr const char* includePrefix = "#include ";
constexpr const char* nestedSeparator = " ";
constexpr const char* ellipsis = "...";
constexpr const char* classTypeWord = "*";
// At most this many characters of a first line are shown.
constexpr int firstLineLength = 40;
// Shown type texts are cut here.
constexpr int typeTextLength = 200;
// The return-type probe: the name-table word followed by a blank.
constexpr const char* returnTypeProbeFormat = "%s ";

// Report text.
constexpr const char* reportLabelSeparator = ": ";
constexpr const char* reportLineEnd = "\n";
constexpr const char* reportValueSeparator = " ";

// Find and replace.
constexpr const char* findSeparator = ": ";
constexpr const char* modifierFieldLabel = "Modifiers";
constexpr const char* relationFindSeparator = " -> ";

// Forward declarations of classes.
constexpr const char* forwardOpening = "\n";
constexpr const char* forwardOpeningList = "\n// Classes of the model\n";
constexpr const char* forwardClosing = "\n";
constexpr const char* forwardTerminator = ";\n";
// A class whose name holds this text cannot be declared ahead.
constexpr const char* forwardSuppressMarker = "<";

// Relations.
constexpr const char* singleMultiplicity = "1";
constexpr const char* noMemberMultiplicity = "1";
constexpr const char* noOppositeMultiplicity = "*";
constexpr const char* inheritanceMultiplicity = "";
constexpr const char* noMemberComment = "";
constexpr const char* oppositeCommentLead = "";
// The attachment of a relation for the default layout, which has no view.
constexpr const char* noViewName = "-";

// Code items: a unit without a module is written with an empty module name, which
// reads back as no module.
constexpr const char* noModuleName = "";

}  // namespace ModelText

}  // namespace modelyard
