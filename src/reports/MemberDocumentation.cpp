// The text of each member in its class section: declaration lines with links to
// the classes and types they name, relation sentences, directives, includes,
// verbatim texts and nested classes; and every operation's own section.
#include "reports/ModelDocumenter.h"

#include "analysis/NameSettingList.h"
#include "document/ProjectDocument.h"
#include "foundation/NamedCode.h"
#include "foundation/SourceScanner.h"
#include "model/ClassMember.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/NameTable.h"
#include "model/NamedTypeEntry.h"
#include "model/SourceModule.h"
#include "model/TypedefItem.h"
#include "reports/DocumentationText.h"

namespace modelyard {
namespace {

// The effective type code of operations; the other codes are handled as numbers where they occur.
constexpr std::int32_t operationCode = 5;
constexpr const char* separator = " ";
constexpr const char* classMemberText = "friend class ";
constexpr const char* fieldLineText = "...";
constexpr const char* directiveText = "#";
constexpr const char* includeText = "#include ";
constexpr const char* includeOpenings[] = {"\"", "<"};
constexpr const char* includeClosings[] = {"\"", ">"};
constexpr const char* nestedClosing = ";";
constexpr const char* auxModifier = "inline ";
constexpr const char* transientModifier = "transient ";
constexpr const char* flagCModifier = "volatile ";
constexpr const char* ownLead = "";
constexpr const char* referenceMarker = "&";
constexpr const char* arrayOpening = "[";
constexpr const char* arrayClosing = "]";
constexpr const char* lineClosing = ";";
constexpr const char* destructorParameters = "()";
constexpr const char* parameterOpening = "(";
constexpr const char* parameterClosing = ")";
constexpr const char* flagBSuffix = " ";
constexpr const char* throwsOpening = " throws";
constexpr const char* throwsListOpening = " (";
constexpr const char* throwsListClosing = ")";
constexpr const char* auxOpening = " : ";
constexpr const char* auxClosing = "";
constexpr const char* abstractText = " = ";
constexpr const char* headingSuffix = "()";
constexpr const char* keyOpening = "(";
constexpr const char* keyClosing = ")";
constexpr const char* templateOpening = "<";
constexpr const char* templateClosing = ">";
constexpr const char* classPointer = " *";
constexpr const char* languageBText = "final ";
// Picked in addTypePart: 0 outside flavour A, 1 in flavour A with language flag B, 2 in flavour A
// without it.
constexpr const char* classTypeEndings[] = {"", " ", " *"};
// The texts around class, name and type in the form for members that need a definition.
constexpr const char* definitionTexts[] = {"", " ", " ", " ", " "};
// Opening and closing texts around a typedef's element type, by its flags.
constexpr const char* typedefOpenings[] = {"<", "[", "(", " "};
// Parallel to typedefOpenings; addTypePart uses one index for both.
constexpr const char* typedefClosings[] = {">", "]", ")", ""};
// The relation sentence.
constexpr std::uint32_t relationKindTexts[] = {12370, 12371, 12372, 12373};
constexpr const char* relationSeparator = " ";
constexpr const char* relationEnd = ".";
constexpr const char* relationFixed = "";

// Operation names that the generator treats apart, by document option; each with
// what stands in the parentheses.
enum class SpecialForm { className, parameters, nothing };
// Names are given as catalogue ids and compared as texts, so they follow the catalogue.
struct SpecialName {
    std::uint32_t name;
    SpecialForm form;
};
constexpr SpecialName option8612Names[] = {
    {1555, SpecialForm::className}, {1557, SpecialForm::className}, {2085, SpecialForm::className},
    {1553, SpecialForm::className}, {1550, SpecialForm::nothing},   {2084, SpecialForm::nothing},
};
constexpr SpecialName option784Names[] = {
    {1548, SpecialForm::className},  {1559, SpecialForm::parameters}, {1560, SpecialForm::parameters},
    {1561, SpecialForm::parameters}, {1566, SpecialForm::parameters}, {1567, SpecialForm::parameters},
    {1568, SpecialForm::parameters}, {1563, SpecialForm::className},  {1564, SpecialForm::className},
    {2195, SpecialForm::className},  {2197, SpecialForm::className},
};
// Indexed by SpecialForm, so a new form needs an entry here at the same position.
constexpr const char* specialOpenings[] = {"(", "(", "("};

void appendText(ElementList& elements, std::string text)
{
    elements.push_back(std::make_unique<RtfTextElement>(std::move(text)));
}

void appendLink(ElementList& elements, std::string label, std::string target)
{
    elements.push_back(std::make_unique<RtfPairElement>(std::move(label), std::move(target), true));
}

// Appends the elements in order and empties the source, which would otherwise keep null pointers
// that a later loop might follow.
void moveInto(ElementList& to, ElementList& from)
{
    for (auto& element : from)
        to.push_back(std::move(element));
    from.clear();
}

}  // namespace

std::string RtfModelDocumenter::stripLeadingScope(const std::string& text)
{
    return text.size() >= 2 && text[0] == ':' && text[1] == ':' ? text.substr(2) : text;
}

// Adds the parameters to the name so that overloads get different keys: class A, member f and
// parameter text "int" give A, the separator and "f(int)". declarationLine uses the result as link
// target and addOperationSection as the start of the section key, so a change here affects both.
std::string RtfModelDocumenter::memberKey(const ClassMember& member, const std::string& className)
{
    std::string key = className;
    const std::string scope = scopeSeparator;
    // A class name that already ends in the separator does not get a second one.
    if (!(key.size() > scope.size() && key.compare(key.size() - scope.size(), scope.size(), scope) == 0))
        key += scope;
    return key + str(member.nameRef()) + keyOpening + str(member.parameterText(false)) + keyClosing;
}

// Splits a declaration into text and link elements. Words joined by the scope separator are
// gathered into one name, which is looked up only when another token ends it. For "A::B*" with a
// known class A::B, the name grows over three tokens, the star ends it, and the result is a link
// followed by the text "*".
void RtfModelDocumenter::addDeclarationLinks(const std::string& text, ElementList& elements) const
{
    // Two buffers: plain collects text that is certainly not a link, name the qualified name still
    // being read. pending says whether name is in use.
    std::string plain;
    std::string name;
    bool pending = false;
    // Classes and named types both count as link targets; the name must match with its scope as
    // written.
    const auto known = [&](const std::string& n) {
        return model_.findClass(n.c_str()) || model_.findTypeByName(n.c_str());
    };
    const auto flushPlain = [&] {
        if (!plain.empty())
            appendText(elements, std::move(plain));
        // A moved-from string has no defined content, so it is cleared before it is filled again.
        plain.clear();
    };
    // Ends the pending name: a known one as a link, an unknown one as plain text.
    const auto endName = [&](bool unknownAsOwnElement) {
        pending = false;
        if (known(name)) {
            flushPlain();
            appendLink(elements, stripLeadingScope(name), name);
        } else if (unknownAsOwnElement) {
            flushPlain();
            if (!name.empty())
                appendText(elements, name);
        } else {
            plain += name;
        }
        // Emptied in every case, or the next name would begin with this one.
        name.clear();
    };
    SourceScanner scanner(text.c_str());
    DynString token;
    for (;;) {
        const ScanTokenCode code = scanToken(token, scanner);
        if (code == ScanTokenCode::end)
            break;
        const std::string piece = str(token);
        if (code == ScanTokenCode::word) {
            if (!pending) {
                // The text before a name goes out first, which keeps the elements in the order of
                // the source text.
                flushPlain();
                pending = true;
            }
            name += piece;
        } else if (code == ScanTokenCode::punctuation && pending) {
            // The separator continues the name only when a word came before it; a leading one
            // falls to the last branch and stays plain text.
            if (piece == scopeSeparator) {
                name += piece;
                continue;
            }
            // Asked before endName, which clears the name.
            const bool wasKnown = known(name);
            endName(true);
            // After a link the punctuation opens a new run of plain text, which endName has left
            // empty; after an unknown name it becomes an element of its own.
            if (wasKnown)
                plain = piece;
            else
                appendText(elements, piece);
        } else {
            // Any other token ends the name as well, but an unknown name then joins the plain text
            // instead of standing alone.
            if (pending)
                endName(false);
            plain += piece;
        }
    }
    // The text may end in a name, with no token after it to close it.
    if (pending)
        endName(true);
    flushPlain();
}

// Sends a member to the text its effective type code calls for, always into the current class
// section, which must be set. Codes 19 to 25 are entries such as directives, includes and nested
// classes that have no declaration of their own; what is left becomes a relation sentence or a
// declaration line.
void RtfModelDocumenter::addMember(ClassMember& member)
{
    RtfSectionEntry& section = *classSection_;
    const std::int32_t code = member.effectiveTypeCode();
    switch (code) {
    case 17: addMemberDataType(member); return;
    case 19: section.addTextParagraph(classMemberText + str(member.ownerClass()->qualifiedName())); return;
    case 20: section.addTextParagraph(fieldLineText); return;
    case 21:
        // Placeholders in the comment are expanded only under genOptionC; otherwise the text
        // appears as it was entered.
        if (commentOnlyShown_ && member.comment().length() != 0)
            addMarkupText(section, model_.genOptionC() ? expandedText(str(member.comment()), member) : str(member.comment()),
                          true, true);
        return;
    case 22: section.addTextParagraph(std::string(directiveText) + str(member.directiveText())); return;
    case 23: {
        // Selects quotes or angle brackets. An include without a module leaves the space between
        // them empty.
        const int form = member.includeOption() ? 1 : 0;
        SourceModule* included = member.includedModule();
        section.addTextParagraph(includeText + std::string(includeOpenings[form]) +
                                 (included ? str(included->name()) : std::string()) + includeClosings[form]);
        return;
    }
    case 24: section.addTextParagraph(str(member.verbatimText())); return;
    case 25: {
        ModelClass* nested = member.nestedClass();
        if (!nested)
            return;
        auto paragraph = std::make_unique<RtfParagraph>();
        paragraph->addText((nested->assignedItem() ? str(nested->assignedItem()->name()) : std::string()) + separator);
        // Shows the short name but links by the qualified one, so nested classes of the same name
        // lead to their own sections.
        paragraph->addPair(str(nested->name()), str(nested->qualifiedName()), true);
        paragraph->addText(nestedClosing);
        section.appendParagraph(std::move(paragraph));
        return;
    }
    default: break;
    }
    // A sentence needs flavour B, a partner member and no array multiplicity at either end.
    // addRelationSentence relies on the partner test made here.
    ClassMember* partner = member.partnerMember();
    if (model_.isFlavourB() && partner && !member.hasArrayMultiplicity() && !partner->hasArrayMultiplicity())
        addRelationSentence(member);
    else
        addDeclarationLine(member);
}

// Writes the element type that stands between the opening and closing texts of a typedef;
// addTypePart calls it for that case alone.
void RtfModelDocumenter::addTypeElements(ClassMember& member, ElementList& elements)
{
    const std::int32_t code = member.effectiveTypeCode();
    ModelClass* referenced = member.referencedClass();
    switch (code) {
    case 4:
    case 8:
        if (referenced)
            appendLink(elements, str(referenced->name()), str(referenced->name()));
        if (member.templateArguments().length() != 0)
            appendText(elements, (referenced ? str(referenced->name()) : std::string()) + templateOpening +
                                     str(member.templateArguments()) + templateClosing);
        if (code == 4)
            appendText(elements, classPointer);
        break;
    // Returns at once, so this word gets no reference marker.
    case 17: appendText(elements, nameText(NameTable::aliasWord)); return;
    case 7: appendLink(elements, str(member.namedTypeText()), str(member.namedTypeText())); break;
    default: appendText(elements, MemberTypeCode::shownName(code)); break;
    }
    if (member.isReference())
        appendText(elements, referenceMarker);
}

// Writes the type of a data member. A multiplicity that names a known typedef wraps the element
// type in that typedef; in other cases the type code decides.
void RtfModelDocumenter::addTypePart(ClassMember& member, ElementList& elements)
{
    const std::int32_t code = member.effectiveTypeCode();
    const bool flavourA = model_.isFlavourA();
    if (code != operationCode && member.multiplicityIsTypedef()) {
        // A typedef that is not found is no error: the member then goes on to the switch and shows
        // its plain type.
        if (TypedefItem* typedefItem = model_.findTypedef(member.multiplicity(false).chars())) {
            const std::string definition = str(typedefItem->definition());
            appendLink(elements, definition, definition);
            // Index into both typedef tables. Without the first flag it is 0, which gives angle
            // brackets; with the flag it is 1 outside flavour A, and in flavour A 2 with language
            // flag B and 3 without it. Form 3 puts a blank before the element type and nothing
            // after it.
            const int form = !typedefItem->firstFlag() ? 0 : !flavourA ? 1 : member.languageFlagB() ? 2 : 3;
            appendText(elements, typedefOpenings[form]);
            addTypeElements(member, elements);
            appendText(elements, typedefClosings[form]);
            return;
        }
    }
    switch (code) {
    case 4: {
        if (flavourA && member.languageFlagB())
            appendText(elements, languageBText);
        const std::string target = str(member.referencedClassText());
        appendLink(elements, target, target);
        appendText(elements, classTypeEndings[flavourA ? (member.languageFlagB() ? 1 : 2) : 0]);
        break;
    }
    case 7: appendLink(elements, str(member.namedTypeText()), str(member.namedTypeText())); break;
    case 8: {
        const std::string target = str(member.referencedClassText());
        // Flavour A with language flag B puts a word before the class and a separator after it;
        // otherwise the link stands alone.
        if (flavourA && member.languageFlagB()) {
            appendText(elements, languageBText);
            appendLink(elements, target, target);
            appendText(elements, separator);
        } else {
            appendLink(elements, target, target);
        }
        break;
    }
    default: appendText(elements, MemberTypeCode::shownName(code)); break;
    }
}

// Writes the parentheses and what is in them. The result is true only for one of the special
// names; declarationLine then leaves out the return type and the suffixes.
bool RtfModelDocumenter::addParameterPart(ClassMember& member, ElementList& elements) const
{
    const std::string className = member.ownerClass() ? str(member.ownerClass()->name()) : std::string();
    // A destructor has fixed empty parentheses, whatever parameter text is stored, and still
    // counts as an ordinary operation.
    if (member.isDestructor()) {
        appendText(elements, destructorParameters);
        return false;
    }
    const auto special = [&](const SpecialName* names, std::size_t count) -> const SpecialName* {
        for (std::size_t i = 0; i < count; ++i)
            if (text(names[i].name) == str(member.nameRef()))
                return &names[i];
        return nullptr;
    };
    const SpecialName* found = nullptr;
    // Option 8612 goes first: when both options are set, the names of option 784 are not looked
    // at.
    if (model_.option8612())
        found = special(option8612Names, std::size(option8612Names));
    else if (model_.option784())
        found = special(option784Names, std::size(option784Names));
    if (!found) {
        appendText(elements, parameterOpening);
        // The types in the parameter list become links of their own where the model knows them.
        addDeclarationLinks(str(member.parameterText(true)), elements);
        appendText(elements, parameterClosing);
        return false;
    }
    appendText(elements, specialOpenings[int(found->form)]);
    if (found->form == SpecialForm::className)
        appendLink(elements, className, str(member.ownerClass()->qualifiedName()));
    else if (found->form == SpecialForm::parameters)
        addDeclarationLinks(str(member.parameterText(true)), elements);
    appendText(elements, parameterClosing);
    return true;
}

// Appends what follows the parameter list, in the order of the declaration; declarationLine calls
// it for operations without a special name.
void RtfModelDocumenter::addOperationSuffixes(ClassMember& member, ElementList& elements) const
{
    if (member.operationFlagB())
        appendText(elements, std::string(flagBSuffix) + nameText(NameTable::operationSuffixB));
    if (member.hasThrowsClause())
        appendText(elements, std::string(throwsOpening) + throwsListOpening + str(member.exceptionList()) + throwsListClosing);
    if (!member.isDestructor() && !member.isConstructor() && member.auxText().length() != 0)
        appendText(elements, auxOpening + str(member.auxText()) + auxClosing);
    if (member.isAbstractOperation())
        appendText(elements, abstractText + str(member.body()));
}

// Builds the declaration from parts prepared beforehand: modifiers, parameters, type and array
// part. The parameters come before the type because only addParameterPart tells whether the name
// is special, and a special operation shows no return type. The result goes back through special
// as well, since addOperationSection needs it.
std::unique_ptr<RtfParagraph> RtfModelDocumenter::declarationLine(ClassMember& member, bool& special)
{
    const bool operation = member.effectiveTypeCode() == operationCode;
    const bool flavourA = model_.isFlavourA();
    std::string modifier;
    if (operation && member.auxFlag())
        modifier += auxModifier;
    if (member.isStatic())
        modifier += nameText(4) + separator;
    if (operation && member.isVirtual())
        modifier += nameText(10) + separator;
    // The same flag and word serve both kinds of member: for data it is a modifier in front, for
    // an operation a suffix behind the parameters.
    if (!operation && member.operationFlagB())
        modifier += nameText(NameTable::operationSuffixB) + separator;
    if (flavourA && !operation) {
        if (member.isTransient())
            modifier += transientModifier;
        // Codes 4 and 8 are the types that refer to a class; only these take the flag C modifier.
        const std::int32_t code = member.effectiveTypeCode();
        if ((code == 4 || code == 8) && member.languageFlagC())
            modifier += flagCModifier;
    }

    ElementList parameters;
    special = false;
    if (operation) {
        special = addParameterPart(member, parameters);
        if (!special)
            addOperationSuffixes(member, parameters);
    }
    ElementList type;
    if (operation) {
        // Special operations have no return type: type then stays empty, and the test further down
        // adds no separator.
        if (member.specialOperationKind() == 0 && !special) {
            addDeclarationLinks(str(member.returnType()), type);
            if (member.typeCode() == 18 && member.namedTypeEntry()) {
                const std::string entry = str(member.namedTypeEntry()->name());
                // The link target carries the class prefix while the label shows the bare entry
                // name.
                appendLink(type, entry, classPrefix_ + entry);
            }
        }
    } else {
        addTypePart(member, type);
    }
    std::string arrayPart;
    if (!operation && member.isReference())
        appendText(type, referenceMarker);
    if (!operation && member.hasArrayMultiplicity())
        arrayPart = std::string(arrayOpening) + str(member.multiplicity(true)) + arrayClosing;
    // Added only behind a type that exists, or the line would have a blank too many before the
    // name.
    if (!type.empty())
        appendText(type, separator);

    const std::string name = str(member.nameRef());
    const std::string key = memberKey(member, str(member.ownerClass()->qualifiedName()));
    auto line = std::make_unique<RtfParagraph>();
    line->addText(modifier);
    ElementList elements;
    if (model_.isFlavourB() && member.needsDefinition()) {
        appendText(elements, definitionTexts[0]);
        appendLink(elements, str(member.ownerClass()->name()), str(member.ownerClass()->qualifiedName()));
        appendText(elements, definitionTexts[1] + name + definitionTexts[2]);
        // Moves the prepared elements and leaves type empty, so each branch can use it once.
        moveInto(elements, type);
        appendText(elements, definitionTexts[3] + name + definitionTexts[4]);
    } else {
        // The qualifier is for operations only and is left out when the owning class is a
        // template.
        const bool qualified = operation && member.operationFlagC() && !member.ownerClass()->isTemplate();
        appendText(elements, qualified ? nameText(NameTable::operationQualifierC) + separator : ownLead);
        moveInto(elements, type);
        if (operation) {
            // An operation's name links to its key so that a reader can go on to its own section;
            // the name of a data member stays plain text.
            appendLink(elements, name, key);
            moveInto(elements, parameters);
        } else {
            appendText(elements, name + arrayPart);
        }
        // A name setting with value 0 suppresses the closing semicolon; a name without a setting
        // gets it.
        const NameSetting* setting = findNameSetting(KitString(name));
        if (!setting || setting->value != 0)
            appendText(elements, lineClosing);
    }
    for (auto& element : elements)
        line->appendElement(std::move(element));
    return line;
}

void RtfModelDocumenter::addDeclarationLine(ClassMember& member)
{
    const bool operation = member.effectiveTypeCode() == operationCode;
    bool special = false;
    std::unique_ptr<RtfParagraph> line = declarationLine(member, special);
    // Done before the line moves into the class section, because the operation's section takes a
    // clone of it.
    if (operation)
        addOperationSection(member, *line, special);
    classSection_->appendParagraph(std::move(line));
    // An operation's comment also stands in its own section, so it is repeated in the class only
    // when operationCommentsInClass_ asks for it.
    if (member.comment().length() != 0 && (!operation || operationCommentsInClass_))
        addMarkupText(*classSection_, model_.genOptionC() ? expandedText(str(member.comment()), member) : str(member.comment()),
                      true, true);
}

// Gives an operation a section of its own with its declaration in code style and both notes in
// body style, and hands it to the document under its key. The class section is not touched here.
void RtfModelDocumenter::addOperationSection(ClassMember& member, const RtfParagraph& line, bool special)
{
    std::string heading = classPrefix_ + str(member.nameRef()) + headingSuffix;
    std::string key = memberKey(member, str(member.ownerClass()->qualifiedName()));
    // Two operations that differ only in this suffix would otherwise share one key.
    if (member.operationFlagB() && !special) {
        const std::string suffix = std::string(flagBSuffix) + nameText(NameTable::operationSuffixB);
        heading += suffix;
        key += suffix;
    }
    auto section = newSection(heading);
    section->setTitle(key);
    // The bare name is the keyword, so overloads and operations of the same name in other classes
    // meet under one index entry.
    section->addKeyword(str(member.nameRef()));
    switchStyle(*section, codeStyleText);
    section->appendParagraph(line.clone());
    switchStyle(*section, bodyStyleText);
    // An empty note brings no blank line either. Placeholders are expanded here whatever
    // genOptionC says, unlike for the comment in the class section.
    for (const DynString* note : {&member.comment(), &member.secondComment()})
        if (note->length() != 0) {
            section->addRepeatParagraph(1);
            addMarkupText(*section, expandedText(str(*note), member), true, false);
        }
    // The section is given away here and must not be used afterwards.
    addToDocument(std::move(section), key, memberChain_.get());
}

// Describes an association between two classes in words instead of code. It needs a member whose
// partnerMember is not null, which addMember has checked.
void RtfModelDocumenter::addRelationSentence(ClassMember& member)
{
    ClassMember& partner = *member.partnerMember();
    // 0 for the default multiplicity, 1 for a typedef, -1 for any other.
    const auto form = [](const ClassMember& m) { return m.isDefaultMultiplicity() ? 0 : m.multiplicityIsTypedef() ? 1 : -1; };
    const int memberForm = form(member);
    const int partnerForm = form(partner);
    const std::string multiplicity = str(member.multiplicity(true));
    const std::string referenced = str(member.referencedClassText());
    std::string kind;
    std::string end;
    // The two forms make a two-digit binary index: member 1 and partner 0 give 2 and so text
    // 12372. When either form is -1, the kind and the end stay empty and the sentence is made of
    // the names and multiplicities alone.
    if (memberForm >= 0 && partnerForm >= 0) {
        kind = text(relationKindTexts[memberForm * 2 + partnerForm]);
        if (memberForm == 0) {
            end = referenced + relationFixed;
        } else if (TypedefItem* typedefItem = model_.findTypedef(member.multiplicity(false).chars())) {
            end = str(typedefItem->definition());
            // A typedef with its first flag set is followed by the class it refers to; one without
            // it stands alone.
            if (typedefItem->firstFlag())
                end += relationSeparator + referenced + relationFixed;
        }
    }
    // The order of the words in the sentence. With kind "k", class A, multiplicity "1", referenced
    // class B and partner name b, all by default multiplicity, it reads "k A 1 B b B 1.".
    const std::string parts[] = {kind, str(member.ownerClass()->qualifiedName()), multiplicity, referenced,
                                 str(partner.nameRef()), end, relationFixed, multiplicity};
    std::string sentence;
    for (const std::string& part : parts) {
        // An empty part adds no separator, so leaving out the kind or the end does not make double
        // blanks.
        if (!sentence.empty() && !part.empty())
            sentence += relationSeparator;
        sentence += part;
    }
    classSection_->addTextParagraph(sentence + relationEnd);
}

}  // namespace modelyard
