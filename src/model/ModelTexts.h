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
// The return-type probe: the name-table word followed by this.
constexpr char returnTypeProbeEnd = ' ';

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

// Member records: a static member of the new-item name reads back with this name, a
// file without exception lists gives this one, and a pasted member of its own data
// type is called by these names while a free name is sought.
constexpr const char* staticNewMemberName = "NewStatic";
constexpr const char* defaultExceptionList = "";
constexpr const char* pendingMemberName = "\x01member";
constexpr const char* pendingDataTypeName = "\x01type";
// A pasted code item is made with this name and then takes the one of its record.
constexpr const char* pendingCodeItemName = "\x01" "code";

// Class records: files before version 25 named a class's two modules after it with
// these suffixes (so did the old module records), and files without extra or tag
// texts give these.
constexpr const char* oldDeclarationModuleSuffix = ".h";
constexpr const char* oldDefinitionModuleSuffix = ".cpp";
// The guard symbols the old module records give each of their two modules: none, so
// that the symbol is computed from the path.
constexpr const char* oldDeclarationGuard = "";
constexpr const char* oldDefinitionGuard = "";
constexpr const char* defaultExtraText = "";
constexpr const char* defaultTagText = "";

// Class walks: the shown type text of the member that anchors definitions, the
// multiplicity texts of flavour A and their counterparts, and the pieces of the
// description and of the template argument list.
constexpr const char* definitionAnchorType = "DEFINITIONS";
constexpr const char* multiplicitiesForward[3] = {"0..1", "0..*", "1..*"};
constexpr const char* multiplicitiesBack[3] = {"?", "*", "+"};
constexpr const char* descriptionLabelEnd = ": ";
constexpr const char* descriptionLineEnd = "\n";
constexpr const char* descriptionBaseSeparator = ", ";
constexpr const char* descriptionFlaggedBase = "virtual ";
constexpr const char* descriptionIndent = "  ";
constexpr const char* templateParameterSeparator = ",";
constexpr const char* templateArgumentJoiner = ", ";
constexpr const char* extraTextFieldLabel = "Extra text";

// Code items: a unit without a module is written with an empty module name, which
// reads back as no module.
constexpr const char* noModuleName = "";

}  // namespace ModelText

}  // namespace modelyard
