/*
 * Composes the texts that describe classes and members: one-line labels in three notations,
 * multi-line report texts, and forward declarations of a document's classes. A label starts in
 * memberDisplayLabel, which picks the notation. The notation's function then adds small pieces to
 * a Label in the order that the notation shows them and releases the result as a new string.
 * Reports and declarations append to a DynString instead. Words come from the string catalogue by
 * id, punctuation from ModelText, so the order of the calls is what defines each format.
 */
#include "model/MemberTexts.h"

#include "foundation/TextEdits.h"
#include "model/ModuleUnit.h"
#include "model/NameTable.h"
#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "foundation/NamedCode.h"
#include "foundation/StringCatalog.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "model/ModelTexts.h"
#include "model/NamedTypeEntry.h"

#include <cstring>
#include <memory>
#include <string>

namespace modelyard {
namespace {

// Catalogue ids of words that appear inside labels. Label::word takes such an id directly and
// looks up its text.
constexpr std::uint32_t textVirtual = 1057;
constexpr std::uint32_t textConstructor = 1078;
constexpr std::uint32_t textDestructor = 1079;
constexpr std::uint32_t textOperation = 1080;
constexpr std::uint32_t textStatic = 1180;
constexpr std::uint32_t textClassReference = 1181;
constexpr std::uint32_t textClassMember = 1182;
constexpr std::uint32_t textAbstract = 1300;

// Report labels.
constexpr std::uint32_t labelComment = 1041;
constexpr std::uint32_t labelLength = 1044;
constexpr std::uint32_t labelMultiplicity = 1045;
constexpr std::uint32_t labelParameters = 1058;
constexpr std::uint32_t labelStatic = 1081;
constexpr std::uint32_t labelBody = 1083;
constexpr std::uint32_t labelReturnType = 1088;
constexpr std::uint32_t labelInitialiser = 1089;
constexpr std::uint32_t labelName = 1148;
constexpr std::uint32_t labelVirtual = 1150;
constexpr std::uint32_t labelFlagC = 1151;
constexpr std::uint32_t labelTransient = 1152;
constexpr std::uint32_t labelLanguageFlagB = 1153;
constexpr std::uint32_t labelLanguageFlagC = 1154;
constexpr std::uint32_t labelProperties = 1157;
constexpr std::uint32_t labelFlagB = 11210;

// A label grows by words (with a blank between) and by marks (directly attached).
class Label {
public:
    // An empty word adds no blank either.
    void word(const char* text)
    {
        if (text && *text)
            appendSeparated(text_, text);
    }
    void word(const DynString& text) { word(text.chars()); }
    void word(std::uint32_t textId) { word(StringCatalog::text(textId)); }
    void mark(const char* text) { text_.appendChars(text); }
    void mark(const DynString& text) { text_.append(text); }
    // Gives out a copy on the heap, which the caller has to delete; the label itself stays usable.
    DynString* release() { return new DynString(text_); }

private:
    DynString text_;
};

DynString shownTypeText(ClassMember& member)
{
    // The member writes into a local buffer whose size is passed along, and the text is copied out
    // before the buffer goes.
    char buffer[ModelText::typeTextLength];
    member.typeTextInto(buffer, sizeof buffer);
    return DynString::fromChars(buffer);
}

void namePiece(Label& label, ClassMember& member, bool qualify)
{
    // Without qualification, or without an owner to name, the bare name is added as a word.
    // Otherwise the owner is the word, and the scope mark and the name are attached to it without
    // blanks.
    if (!qualify || !member.ownerClass()) {
        label.word(member.nameRef());
        return;
    }
    label.word(member.ownerClass()->fullName());
    label.mark(ModelText::scopeMark);
    label.mark(member.nameRef());
}

// Adds the owner and the scope mark without the member's name, for constructors and destructors,
// where a catalogue word stands in place of the name.
void ownerPrefix(Label& label, ClassMember& member, bool qualify)
{
    if (!qualify || !member.ownerClass())
        return;
    label.word(member.ownerClass()->fullName());
    label.mark(ModelText::scopeMark);
}

void bracketedMultiplicity(Label& label, ClassMember& member)
{
    label.mark(ModelText::arrayOpen);
    label.mark(member.multiplicity(false));
    label.mark(ModelText::arrayClose);
}

// Notation 0 marks a typedef; the others bracket it like an array.
void multiplicityPiece(Label& label, ClassMember& member, bool marksTypedef)
{
    // The typedef case is tested first, so a member for which both tests hold still gets only one
    // piece. A member for which neither holds gets none.
    if (member.multiplicityIsTypedef()) {
        if (marksTypedef)
            label.mark(ModelText::typedefMark);
        else
            bracketedMultiplicity(label, member);
    } else if (member.hasArrayMultiplicity()) {
        bracketedMultiplicity(label, member);
    }
}

// The first line of a text, at most so many characters, control and upper bytes as blanks.
void firstLinePiece(Label& label, ClassMember& member)
{
    // Any code but comment and directive takes the verbatim text, without a prefix.
    const std::int32_t code = member.typeCode();
    const char* prefix = code == MemberTypeCode::comment ? ModelText::commentPrefix
                         : code == MemberTypeCode::directive ? ModelText::directivePrefix
                                                             : "";
    const DynString& text = code == MemberTypeCode::comment     ? member.comment()
                            : code == MemberTypeCode::directive ? member.directiveText()
                                                                : member.verbatimText();
    std::string line = prefix;
    // The prefix is added to the limit, so it does not shorten the part of the text that is shown.
    const std::size_t limit = line.size() + std::size_t(ModelText::firstLineLength);
    const char* at = text.chars();
    while (*at && *at != '\r' && *at != '\n' && line.size() < limit) {
        const auto c = static_cast<unsigned char>(*at++);
        // Works byte by byte, so a character stored as two upper bytes becomes two blanks. A tab
        // becomes a blank as well.
        line.push_back(c < ' ' || c >= 128 ? ' ' : char(c));
    }
    // Any rest calls for the ellipsis, even a lone line end: "abc" followed by a line feed is
    // marked as cut, while a text that ends exactly at the limit is not.
    if (*at)
        line += ModelText::ellipsis;
    label.word(line.c_str());
}

void includePiece(Label& label, ClassMember& member)
{
    label.word(ModelText::includePrefix);
    // Without a module the label is just the prefix.
    if (member.includedModule())
        label.mark(member.includedModule()->name());
}

void nestedPiece(Label& label, ClassMember& member)
{
    ModelClass* nested = member.nestedClass();
    if (!nested)
        return;
    // The assigned item's name is optional, but the separator and the class name follow in either
    // case. Without a nested class nothing is added at all.
    if (nested->assignedItem())
        label.word(nested->assignedItem()->name());
    label.mark(ModelText::nestedSeparator);
    label.mark(nested->name());
}

// The pieces that every notation shares; false when the code has none of them.
bool sharedPiece(Label& label, ClassMember& member, std::int32_t code)
{
    // Switches on the code passed in, because the declaration notation uses the effective type
    // code and the other two the plain one. True means that the label is complete, and the callers
    // release it at once, even if the piece added nothing.
    switch (code) {
    case MemberTypeCode::comment:
    case MemberTypeCode::directive:
    case MemberTypeCode::verbatim:
        firstLinePiece(label, member);
        return true;
    case MemberTypeCode::include:
        includePiece(label, member);
        return true;
    case MemberTypeCode::nestedClass:
        nestedPiece(label, member);
        return true;
    default:
        return false;
    }
}

void operationPrefix(Label& label, ClassMember& member)
{
    // An abstract operation shows the abstract word instead of the virtual one, and abstractness
    // is asked only of virtual operations.
    if (member.isVirtual())
        label.word(member.isAbstractOperation() ? textAbstract : textVirtual);
    if (member.operationFlagC())
        label.word(ModelText::operationFlagCMark);
}

void visibilityAndStatic(Label& label, ClassMember& member)
{
    // The marked and declaration notations call this before sharedPiece, so comments, directives
    // and includes carry the visibility marker too.
    label.word(MemberVisibility::marker(member.visibility()));
    if (member.isStatic())
        label.word(textStatic);
}

void flagBMark(Label& label, ClassMember& member)
{
    // Asked of data members and class-typed members too, not just of operations.
    if (member.operationFlagB())
        label.word(ModelText::operationFlagBMark);
}

void parameterPiece(Label& label, ClassMember& member)
{
    // The brackets are written even around an empty parameter text.
    label.mark(ModelText::parametersOpen);
    label.mark(member.parameterText(true));
    label.mark(ModelText::parametersClose);
}

void referenceMark(Label& label, ClassMember& member)
{
    if (member.isReference())
        label.mark(ModelText::referenceMark);
}

bool isClassTyped(std::int32_t code)
{
    return code == MemberTypeCode::classType || code == MemberTypeCode::classReference;
}

std::uint32_t classKindText(std::int32_t code)
{
    // Meant for codes that passed isClassTyped, since every code but classType is taken for a
    // reference.
    return code == MemberTypeCode::classType ? textClassMember : textClassReference;
}

// Report lines: the label's text with its separator, then the value and a line end.
void reportLine(DynString& text, std::uint32_t labelId, const DynString& value)
{
    // An empty value still gives a line, so the label stays visible in the report.
    text.append(StringCatalog::text(labelId));
    text.appendChars(ModelText::reportLabelSeparator);
    text.append(value);
    text.appendChars(ModelText::reportLineEnd);
}

// Writes the label only when the flag is set, and ends no line: several flags share one, which the
// caller closes.
void reportFlag(DynString& text, std::uint32_t labelId, bool set)
{
    if (!set)
        return;
    text.append(StringCatalog::text(labelId));
    text.appendChars(ModelText::reportValueSeparator);
}

}  // namespace

DynString* memberDisplayLabel(ClassMember& member, const ViewSettings& settings)
{
    // Members are shown with their owner class unless the settings are unfiltered.
    const bool qualify = !settings.isUnfiltered();
    switch (settings.notation()) {
    case 0:
        return memberLabelWords(member, qualify);
    case 1:
        return memberLabelMarked(member, qualify);
    case 2:
        return memberLabelDeclaration(member, qualify);
    // An unknown notation gives null instead of a label, so callers have to check before they use
    // or delete the result.
    default:
        return nullptr;
    }
}

// The plainest notation: it leaves out visibility, static, parameters and return type, and puts
// the reference mark at the very end, behind the multiplicity.
DynString* memberLabelWords(ClassMember& member, bool qualify)
{
    Label label;
    const std::int32_t code = member.typeCode();
    if (sharedPiece(label, member, code))
        return label.release();
    if (isClassTyped(code)) {
        label.word(classKindText(code));
        ModelClass* referenced = member.referencedClass();
        // A member whose class is not set shows the placeholder, so the label keeps its shape.
        label.word(referenced ? referenced->name() : DynString::fromChars(ModelText::placeholderClass));
        namePiece(label, member, qualify);
        multiplicityPiece(label, member, true);
        referenceMark(label, member);
    } else if (code == MemberTypeCode::operation) {
        const std::int32_t special = member.specialOperationKind();
        if (special != 0) {
            ownerPrefix(label, member, qualify);
            // The special kind is 0 for an ordinary operation and 1 for a constructor; any other
            // value is shown as a destructor.
            label.word(special == 1 ? textConstructor : textDestructor);
        } else {
            label.word(textOperation);
            namePiece(label, member, qualify);
        }
    } else {
        label.word(shownTypeText(member));
        namePiece(label, member, qualify);
        // Data types share this branch for their type text and name but take no multiplicity.
        if (code != MemberTypeCode::dataType)
            multiplicityPiece(label, member, true);
    }
    return label.release();
}

DynString* memberLabelMarked(ClassMember& member, bool qualify)
{
    Label label;
    // Goes first, since pieces are only ever added at the end of the label.
    visibilityAndStatic(label, member);
    const std::int32_t code = member.typeCode();
    if (sharedPiece(label, member, code))
        return label.release();
    if (isClassTyped(code)) {
        flagBMark(label, member);
        label.word(classKindText(code));
        label.word(member.referencedClassText());
        // Attached straight after the class text and before the name, unlike in memberLabelWords,
        // where it closes the label.
        referenceMark(label, member);
        namePiece(label, member, qualify);
        multiplicityPiece(label, member, false);
    } else if (code == MemberTypeCode::operation) {
        operationPrefix(label, member);
        const std::int32_t special = member.specialOperationKind();
        if (special != 0) {
            ownerPrefix(label, member, qualify);
            label.word(special == 1 ? textConstructor : textDestructor);
            // Only the constructor shows parameters here; a destructor's label ends with its word.
            if (special == 1)
                parameterPiece(label, member);
        } else {
            label.word(textOperation);
            flagBMark(label, member);
            namePiece(label, member, qualify);
            parameterPiece(label, member);
            // The return type trails the parameters in this notation, joined by the separator,
            // while the declaration notation puts it before the name.
            label.mark(ModelText::returnTypeSeparator);
            label.mark(member.returnType());
        }
    } else if (code == MemberTypeCode::dataType) {
        label.word(shownTypeText(member));
        namePiece(label, member, qualify);
    } else {
        flagBMark(label, member);
        label.word(shownTypeText(member));
        namePiece(label, member, qualify);
        multiplicityPiece(label, member, false);
    }
    return label.release();
}

DynString* memberLabelDeclaration(ClassMember& member, bool qualify)
{
    Label label;
    visibilityAndStatic(label, member);
    // The effective code lets a member declared through a named type entry take the operation
    // branch below, although its own type code is a different one.
    const std::int32_t code = member.effectiveTypeCode();
    if (sharedPiece(label, member, code))
        return label.release();
    // Only classType has its own branch. A classReference goes to the last one and gets its type
    // from typeDeclarationText.
    if (code == MemberTypeCode::classType) {
        flagBMark(label, member);
        label.word(member.referencedClassText());
        label.mark(ModelText::classTypeWord);
        referenceMark(label, member);
        namePiece(label, member, qualify);
        multiplicityPiece(label, member, false);
    } else if (code == MemberTypeCode::operation) {
        operationPrefix(label, member);
        flagBMark(label, member);
        // Asks for the plain type code again to tell an operation that comes from a named type
        // entry; the entry's name then stands before the return type.
        if (member.typeCode() == MemberTypeCode::namedTypeEntry && member.namedTypeEntry())
            label.word(member.namedTypeEntry()->name());
        // A constructor has no return type to show: its returnType text is used as the
        // initialiser, as in reportText.
        if (!member.isConstructor())
            label.word(member.returnType());
        namePiece(label, member, qualify);
        parameterPiece(label, member);
    } else if (code == MemberTypeCode::dataType) {
        label.word(member.typeDeclarationText());
        namePiece(label, member, qualify);
    } else {
        flagBMark(label, member);
        label.word(member.typeDeclarationText());
        namePiece(label, member, qualify);
        multiplicityPiece(label, member, false);
    }
    return label.release();
}

DynString ModelClass::reportText() const
{
    DynString text;
    reportLine(text, labelName, fullName_);
    reportLine(text, labelComment, comment_);
    return text;
}

DynString ClassMember::reportText() const
{
    // Written out by hand instead of through reportLine, because the name and the visibility
    // marker share one line.
    DynString text = StringCatalog::text(labelName);
    text.appendChars(ModelText::reportLabelSeparator);
    text.append(name_);
    text.appendChars(ModelText::reportValueSeparator);
    text.appendChars(MemberVisibility::marker(visibility_));
    text.appendChars(ModelText::reportLineEnd);
    reportLine(text, labelComment, comment_);
    const std::int32_t code = effectiveTypeCode();
    if (code == MemberTypeCode::operation) {
        // A constructor lists parameters and initialiser, an ordinary operation return type and
        // parameters, and a destructor neither. The body follows for all three.
        const std::int32_t special = specialOperationKind();
        if (special == 1) {
            reportLine(text, labelParameters, parameterText(true));
            // For a constructor, returnType_ holds the initialiser, hence the different label over
            // the same field.
            reportLine(text, labelInitialiser, returnType_);
        } else if (special == 0) {
            reportLine(text, labelReturnType, returnType_);
            reportLine(text, labelParameters, parameterText(true));
        }
        reportLine(text, labelBody, body_);
    } else if (code != MemberTypeCode::dataType) {
        reportLine(text, labelLength, DynString::fromChars(std::to_string(length_).c_str()));
        reportLine(text, labelMultiplicity, multiplicity(false));
    }
    // The properties line is opened and closed even when no flag is set. A static virtual
    // operation gets both labels on it, each followed by the value separator.
    text.append(StringCatalog::text(labelProperties));
    text.appendChars(ModelText::reportLabelSeparator);
    reportFlag(text, labelStatic, isStatic());
    if (code == MemberTypeCode::operation) {
        reportFlag(text, labelVirtual, isVirtual());
        reportFlag(text, labelFlagB, operationFlagB());
        reportFlag(text, labelFlagC, operationFlagC());
        const DocumentBase* document = this->document();
        // A member may have no document, and then the three flags that depend on the flavour are
        // left out.
        if (document && document->isFlavourA()) {
            reportFlag(text, labelTransient, isTransient());
            reportFlag(text, labelLanguageFlagB, languageFlagB());
            reportFlag(text, labelLanguageFlagC, languageFlagC());
        }
    }
    text.appendChars(ModelText::reportLineEnd);
    return text;
}

bool classForwardDeclarations(const ModuleUnit& unit, std::int32_t subKind, DynString& out)
{
    out.appendChars(subKind == 4 ? ModelText::forwardOpeningList : ModelText::forwardOpening);
    // The classes are reached through the unit's module and its document; when either is missing
    // the answer is false.
    DocumentBase* document = unit.module() ? unit.module()->document() : nullptr;
    if (!document)
        return false;
    // The loop needs no step of its own, because advance returns the current class and moves on.
    for (ItemListIter it(document->classes()); it.valid();)
        classForwardDeclaration(*static_cast<ModelClass*>(it.advance()), out);
    out.appendChars(ModelText::forwardClosing);
    return true;
}

void classForwardDeclaration(ModelClass& modelClass, DynString& out)
{
    const DynString name = modelClass.name();
    // The marker may stand anywhere in the class name, and such a class adds nothing to the
    // output.
    if (std::strstr(name.chars(), ModelText::forwardSuppressMarker))
        return;
    // The pieces follow the order of a C++ declaration: template head, the assigned item's name,
    // extra text, class name, terminator. Each optional piece brings its own separator, so one
    // that is absent leaves no stray blank or gap.
    if (modelClass.isTemplate()) {
        out.append(NameTable::instance().text(NameTable::templateWord));
        out.appendChars(ModelText::templateOpen);
        out.append(modelClass.templateParameters());
        out.appendChars(ModelText::templateClose);
        out.appendChars(ModelText::labelSeparator);
    }
    if (modelClass.assignedItem()) {
        out.append(modelClass.assignedItem()->name());
        out.appendChars(ModelText::labelSeparator);
    }
    if (modelClass.extraText().length() != 0) {
        out.append(modelClass.extraText());
        out.appendChars(ModelText::labelSeparator);
    }
    out.append(name);
    out.appendChars(ModelText::forwardTerminator);
}

}  // namespace modelyard
