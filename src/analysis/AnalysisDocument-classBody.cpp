// Class declarations read by the analysis: the class itself, its base list and its
// body with the member declarations.

#include "analysis/AnalysisDocument.h"
#include "analysis/AnalysisTexts.h"
#include "analysis/JavaImportList.h"
#include "analysis/BracketedText.h"
#include "foundation/ScannerTables.h"
#include "foundation/SourceMarkers.h"
#include "foundation/TextEdits.h"
#include "model/SourceModule.h"
#include "foundation/NamedCode.h"
#include "foundation/StringCatalog.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/ModelTexts.h"
#include "model/ParameterList.h"
#include "model/TypedefItem.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace modelyard {
namespace {

// Catalogue number of the word that readBaseList compares with tokens. From the place where that
// word opens or continues a base list, bases are added with flag 1 instead of 0.
constexpr std::uint32_t textImplements = 11213;
// Stands in a forward statement when declareClass is given no kind.
constexpr const char* defaultKindName = "class";
// No source nests classes this deep; a hostile one stops here.
constexpr std::int32_t maxBodyDepth = 64;

// A "/* <text> */" comment: the template text between the brackets.
bool templateComment(const DynString& comment, DynString& text)
{
    // Classification works on a copy, because the tests below look at the text left once the
    // comment signs are gone, while the caller's comment must stay whole for its other uses.
    DynString inner = comment;
    if (classifiedComment(inner) != CommentKind::plain)
        return false;
    trimBlanks(inner.chars());
    const std::size_t length = std::strlen(inner.chars());
    // The length is tested first so that a lone "<" cannot count as both brackets. "<class T>" has
    // 9 characters, and the 7 from offset 1 give "class T". "<>" is accepted and gives an empty
    // text.
    if (length < 2 || inner.chars()[0] != '<' || inner.chars()[length - 1] != '>')
        return false;
    text.assignChars(std::string(inner.chars() + 1, length - 2).c_str());
    return true;
}

// Words of a C++ base list that are no part of the base's name.
bool isBaseListWord(const char* word)
{
    switch (keywordCode(word)) {
    case 1:  // virtual
    case 3:  // private
    case 4:  // public
    case 5:  // protected
        return true;
    default: return false;
    }
}

}  // namespace

// Finds the class or makes it. With full false the mention is also recorded as a statement unit:
// no kind, the text "EXPORT" and the name "Foo" give "class EXPORT Foo" and the statement end. A
// blank name returns null before anything is recorded. An existing class is changed only by a full
// declaration, and only if it may change.
ModelClass* AnalysisDocument::declareClass(const char* name, NamedValue* kind, bool full, const char* text)
{
    const DynString className = trimmedText(name);
    if (className.length() == 0)
        return nullptr;
    if (!full) {
        DynString statement = DynString::fromChars(kind ? kind->name().chars() : defaultKindName);
        statement.appendChars(" ");
        if (text && *text) {
            statement.appendChars(text);
            statement.appendChars(" ");
        }
        statement.append(className);
        statement.appendChars(AnalysisText::statementEnd);
        addStatementUnit(statement.chars(), 0);
    }
    // The search uses the name as written, while a new class is stored under the name the import
    // list resolves it to, when there is such a list.
    ModelClass* modelClass = findClass(className.chars());
    if (!modelClass) {
        const DynString resolved = importList() ? importList()->resolve(className.chars()) : className;
        modelClass = new ModelClass(this);
        addItem(modelClass);
        modelClass->setModule(analysisModule());
        modelClass->setName(resolved.chars());
        // A new class starts as not generated. readClassBody clears the mark once a body has been
        // read, so a class that is merely mentioned keeps it. The entry in analysedClasses() below
        // is what allows it to be cleared.
        modelClass->setNotGenerated(true);
        analysedClasses().append(modelClass);
        classAdded(modelClass, nullptr);
        setModified(true);
    } else if (full && analysisModule() && !modelClass->isNested() && modelClass->mayChange()) {
        modelClass->relinkModule(analysisModule());
    }
    // The kind is replaced only when one is given, but the extra text is overwritten each time: a
    // full declaration without text clears what an earlier one left.
    if (full && modelClass->mayChange()) {
        if (kind)
            modelClass->setAssignedItem(kind);
        modelClass->setExtraText(text ? text : "");
        setModified(true);
    }
    return modelClass;
}

// Words and scope separators must alternate, and wantWord says which is due. For "A::B {" the
// result is "A::B" with the scanner back before the brace. On false, out may hold a part such as
// "A::", and the scanner stands before the token that was not a word, not at the start of the
// name.
bool AnalysisDocument::readQualifiedName(DynString& out, SourceScanner& scanner)
{
    out.clear();
    DynString token;
    bool wantWord = true;
    for (;;) {
        const std::uint32_t before = scanner.position();
        const ScanTokenCode code = nextSignificantToken(token, scanner);
        if (wantWord) {
            if (code != ScanTokenCode::word) {
                scanner.seek(before);
                return false;
            }
            out.append(token);
            wantWord = false;
            continue;
        }
        if (code == ScanTokenCode::punctuation && std::strcmp(token.chars(), AnalysisText::scope) == 0) {
            out.append(token);
            wantWord = true;
            continue;
        }
        scanner.seek(before);
        return true;
    }
}

// Reads one base of a base list. From "public virtual ::ns::Box<int>" it gives "ns::Box": access
// words and a leading separator are skipped first, then readQualifiedName takes the name, then
// template arguments are read and dropped.
bool AnalysisDocument::readBaseName(DynString& out, SourceScanner& scanner)
{
    DynString token;
    for (;;) {
        const std::uint32_t before = scanner.position();
        const ScanTokenCode code = nextSignificantToken(token, scanner);
        // A name from the global scope ("::Base") is the name itself.
        if (code == ScanTokenCode::punctuation && std::strcmp(token.chars(), AnalysisText::scope) == 0)
            continue;
        // The first token that is not skipped goes back to the scanner, since readQualifiedName
        // has to see it as the first word of the name. At the end of the text this also leaves the
        // loop, and readQualifiedName then returns false.
        if (code != ScanTokenCode::word || !isBaseListWord(token.chars())) {
            scanner.seek(before);
            break;
        }
    }
    if (!readQualifiedName(out, scanner))
        return false;
    // The arguments of a template base ("Box<T>") are no part of its name.
    const std::uint32_t before = scanner.position();
    if (nextSignificantToken(token, scanner) == ScanTokenCode::punctuation && token.chars()[0] == '<'
        && token.chars()[1] == '\0') {
        DynString arguments;
        collectTemplateText(scanner, arguments);
    } else {
        scanner.seek(before);
    }
    return true;
}

// On entry token holds the word or sign that opened the list, because that decides the flag of the
// first base. On return the scanner stands before the token that ended the list, so the caller can
// look for the brace itself. The links of a changeable class are built anew from the text, so a
// base no longer written loses its link.
void AnalysisDocument::readBaseList(DynString& token, SourceScanner& scanner, ModelClass* modelClass)
{
    bool interfaceFlag = std::strcmp(token.chars(), StringCatalog::text(textImplements).chars()) == 0;
    if (modelClass->mayChange()) {
        // The targets are gathered before any link is removed, so that the walk over baseRefs() is
        // finished when removeBaseLink starts to change the links.
        std::vector<ModelClass*> bases;
        for (ItemListIter it(modelClass->baseRefs()); it.valid();)
            bases.push_back(static_cast<BaseClassRef*>(it.advance())->targetClass());
        for (ModelClass* base : bases)
            removeBaseLink(base, modelClass, false);
    }
    DynString name;
    for (;;) {
        if (!readBaseName(name, scanner))
            return;
        // For a class that may not change, the names are still read, which keeps the scanner in
        // step with the text.
        if (modelClass->mayChange())
            addBaseClassByName(modelClass, name.chars(), interfaceFlag ? 1 : 0);
        const std::uint32_t before = scanner.position();
        const ScanTokenCode code = nextSignificantToken(token, scanner);
        if (code == ScanTokenCode::punctuation && std::strcmp(token.chars(), AnalysisText::listSeparator) == 0)
            continue;
        // The flag stays set for the rest of the list. For A, then the catalogue word, then B and
        // C separated by a comma, A gets 0 and both B and C get 1.
        if (code == ScanTokenCode::word && std::strcmp(token.chars(), StringCatalog::text(textImplements).chars()) == 0) {
            interfaceFlag = true;
            continue;
        }
        // Keyword 15 separates bases like a comma does and leaves the flag as it is.
        if (code == ScanTokenCode::word && keywordCode(token.chars()) == 15)
            continue;
        scanner.seek(before);
        return;
    }
}

void takeOutOfRemaining(AnalysisDocument::MemberList& remaining, ClassMember* member)
{
    // The list holds the members not yet met in the body being read. A member made during that
    // reading is not in it, and then nothing happens. The return straight after the erase matters,
    // since the iterator is no longer good.
    for (auto it = remaining.begin(); it != remaining.end(); ++it) {
        if (*it == member) {
            remaining.erase(it);
            return;
        }
    }
}

void moveMemberToEnd(ModelClass* modelClass, ClassMember* member)
{
    // Existing members move to the end as they are met again, so among themselves they take the
    // order of the declarations in the source. The find() comes first because detachCurrent()
    // works on the entry it stopped at.
    ItemList& members = modelClass->members();
    if (members.find(member)) {
        members.detachCurrent();
        members.append(member);
    }
}

namespace {

// The part after the last scope separator.
const char* unqualified(const char* name)
{
    // For "A::B::n" the result points at "n". It points into the given text and is valid only as
    // long as that text; addOperation relies on this when it subtracts the two pointers.
    const char* result = name;
    for (const char* p = std::strstr(name, AnalysisText::scope); p; p = std::strstr(p + 1, AnalysisText::scope))
        result = p + std::strlen(AnalysisText::scope);
    return result;
}

// A constructor's initialisers: those before the marker of initial values stay its
// own initialiser text, which the definition writes first; after the marker, each
// "name(value)" is the initial value of the class's attribute of that name.
void readInitialiser(ModelClass* modelClass, ClassMember* constructor, const char* text)
{
    SourceScanner scanner(text);
    DynString token, kept;
    const DynString& marker = markerCommentText(SourceMarker::initialValues);
    ScanTokenCode code;
    // The loop ends either at the marker or at the end of the text, and code keeps which one it
    // was for the test further down.
    while ((code = scanSignificantToken(token, scanner)) != ScanTokenCode::end) {
        if (code == ScanTokenCode::marker && token.equals(marker))
            break;
        appendSpaced(kept, token.chars());
    }
    DynString trimmed = trimmedText(kept.chars());
    // A leading ':' and a trailing ',' belong to the punctuation of the list and are taken off. ":
    // Base(a)," before the marker leaves just the Base(a) initialiser.
    char* chars = trimmed.chars();
    if (*chars == ':')
        chars = trimmed.chars() + 1;
    DynString result = trimmedText(chars);
    const std::uint32_t length = result.length();
    if (length != 0 && result.chars()[length - 1] == ',')
        result.chars()[length - 1] = '\0';
    constructor->setExtraInitText(trimmedText(result.chars()).chars());
    // Without the marker, no attribute's initial value is touched, and everything read has become
    // the initialiser text.
    if (code == ScanTokenCode::end)
        return;
    DynString name, value;
    // Commas and other signs between the entries are passed over. "count(0), size(n + 1)" sets "0"
    // on count and "n + 1" on size. An entry whose name is no attribute of the class is read and
    // dropped, and an unclosed bracket ends the reading.
    while ((code = scanSignificantToken(name, scanner)) != ScanTokenCode::end) {
        if (code != ScanTokenCode::word)
            continue;
        if (scanSignificantToken(token, scanner) != ScanTokenCode::openParen)
            continue;
        value.clear();
        if (collectBracketedText(scanner, value, ScanTokenCode::closeParen) == ScanTokenCode::end)
            return;
        if (ClassMember* attribute = modelClass->findAttribute(name.chars()))
            attribute->setInitialValue(trimmedText(value.chars()).chars());
    }
}

// The model's name of an operation of the class: its constructors have the class's
// name and its destructor the destructor name.
DynString operationNameIn(ModelClass* modelClass, const char* name)
{
    // In a class Foo, "Foo" gives the class's model name, "~Foo" gives the destructor name and
    // "run" stays "run". Declarations and definitions both pass through here, so they look an
    // operation up under the same name.
    const char* simple = modelClass->simpleNameChars();
    if (std::strcmp(name, simple) == 0)
        return modelClass->name();
    if (name[0] == '~' && std::strcmp(name + 1, simple) == 0)
        return DynString::fromChars(ModelText::destructorName);
    return DynString::fromChars(name);
}

// The qualifier and the name that end a declaration's text so far ("int A::B::n"
// gives "A::B" and "n", "A::~A" gives "A" and "~A"); false when the name is not
// qualified. Read from the end, so that only the tail is looked at.
bool qualifiedTail(const DynString& text, DynString& qualifier, DynString& name)
{
    const std::string_view chars(text.chars(), text.length());
    const std::string_view scope = AnalysisText::scope;
    // The start of the word that ends at the position.
    const auto wordStart = [&](std::size_t end) {
        while (end > 0 && isWordChar(chars[end - 1]))
            --end;
        return end;
    };
    // Text that does not end in a word character has no name to offer, so a tail such as
    // "operator==" is refused here.
    std::size_t start = wordStart(chars.size());
    if (start == chars.size())
        return false;
    if (start > 0 && chars[start - 1] == '~')
        --start;
    name = DynString::fromChars(std::string(chars.substr(start)).c_str());
    std::size_t end = start;
    std::size_t qualifierStart = end;
    // Each round takes one "word::" from the right. In "int A::B::n" the name starts at 10; the
    // rounds move qualifierStart to 7 and then to 4, where no separator comes before. The
    // qualifier is then the 10 - 2 - 4 = 4 characters from 4, "A::B".
    while (end >= scope.size() && chars.substr(end - scope.size(), scope.size()) == scope) {
        const std::size_t word = wordStart(end - scope.size());
        // A separator with no word before it ends the walk. "::n" is therefore not qualified, and
        // neither is "Box<T>::n", where a '>' stands before the separator.
        if (word == end - scope.size())
            break;
        qualifierStart = word;
        end = word;
    }
    if (qualifierStart == start)
        return false;
    qualifier = DynString::fromChars(std::string(chars.substr(qualifierStart, start - scope.size() - qualifierStart)).c_str());
    return true;
}

// A container typedef whose definition the type is written with: the type given
// as the definition and the element type as the template text, or written whole
// as "definition<element>". The type becomes the element type.
TypedefItem* typedefAround(DocumentBase& document, DynString& type, DynString& templateText)
{
    if (type.length() == 0)
        return nullptr;
    // Type and template text given apart: on a match the template text moves into the type and is
    // cleared, so that the caller does not also store it as template arguments. Without a match
    // both stay as they were.
    if (templateText.length() != 0) {
        TypedefItem* item = document.findTypedefByDefinition(type.chars());
        if (item) {
            type = trimmedText(templateText.chars());
            templateText.clear();
        }
        return item;
    }
    // Type written whole: the first '<' and the last '>' bound the element type, so nested
    // arguments stay inside it. "List<Item*>" has its '<' at 4 and 11 characters, which gives the
    // definition "List" and the 11 - 4 - 2 = 5 characters "Item*".
    const std::string text = type.chars();
    const std::size_t open = text.find('<');
    if (open == std::string::npos || text.back() != '>')
        return nullptr;
    const DynString definition = trimmedText(text.substr(0, open).c_str());
    for (ItemListIter it(document.typedefs()); it.valid();) {
        auto* item = static_cast<TypedefItem*>(it.advance());
        if (item->firstFlag() && definition.length() != 0 && item->definition().equals(definition)) {
            type = trimmedText(text.substr(open + 1, text.size() - open - 2).c_str());
            return item;
        }
    }
    return nullptr;
}

}  // namespace

namespace {

// A body as read: without its trailing blanks and its common indentation.
void tidyBody(DynString& body)
{
    trimTrailingBlanks(body.chars());
    removeCommonIndent(body);
}

// After "Class::name =": the static attribute's value up to the ';' and the
// description indented on the line after it, which is the definition's own.
ClassMember* readStaticValueDefinition(AnalysisDocument& document, SourceScanner& scanner, ModelClass* modelClass,
                                       const DynString& name)
{
    // An unknown attribute is refused before anything is read, so the scanner has not moved and
    // readMemberDefinition can simply return false.
    ClassMember* member = modelClass->findAttribute(name.chars());
    if (!member)
        return nullptr;
    DynString value, token, comment;
    document.collectRawText(scanner, value, ScanTokenCode::semicolon);
    member->setInitialValue(trimmedText(value.chars()).chars());
    // A comment at the start of a line belongs to what follows it. It is taken here only if the
    // blanks before it end in a space or a tab, that is, if it is indented or on the same line.
    // Otherwise the scanner goes back and the comment is read again later.
    const std::uint32_t after = scanner.position();
    if (document.readToken(token, scanner) == ScanTokenCode::blanks && std::strchr(" \t", token.chars()[token.length() - 1])
        && document.readToken(token, scanner) == ScanTokenCode::comment && classifiedComment(token) == CommentKind::docBlock)
        comment = std::move(token);
    else
        scanner.seek(after);
    // Set even when no description was found, which clears the one from an earlier reading.
    member->setSecondComment(comment.chars());
    return member;
}

// After "Class::name(": the parameters, "const", a constructor's initialisers and
// the description up to the body, then the body. None, the scanner back where it
// was, when the class declares no such operation or no body follows.
ClassMember* readOperationDefinition(AnalysisDocument& document, SourceScanner& scanner, ModelClass* modelClass,
                                     const DynString& name)
{
    // This is the place after the opening parenthesis. The failing exits return to it, so the
    // caller can read the same text in another way.
    const std::uint32_t start = scanner.position();
    DynString parameters, initialiser, comment, token;
    // Plain comments are held back until the operation is known. Recorded at once, they would be
    // met a second time after the scanner had gone back.
    std::vector<DynString> comments;
    bool flagB = false;
    ScanTokenCode code = document.collectCodeText(scanner, parameters, ScanTokenCode::closeParen);
    if (code != ScanTokenCode::end)
        code = document.readToken(token, scanner);
    // An end or a ';' before any '{' means there is no body, so this is a declaration and not a
    // definition. Blanks shrink to one, and those before the first initialiser token are dropped.
    for (; code != ScanTokenCode::openBrace; code = document.readToken(token, scanner)) {
        if (code == ScanTokenCode::end || code == ScanTokenCode::semicolon) {
            scanner.seek(start);
            return nullptr;
        }
        DynString text = token;
        if (code == ScanTokenCode::comment && classifiedComment(text) == CommentKind::docBlock)
            comment = std::move(text);
        else if (code == ScanTokenCode::comment)
            comments.push_back(token);
        else if (code == ScanTokenCode::word && keywordCode(token.chars()) == Keyword::constWord)
            flagB = true;
        else if (code == ScanTokenCode::blanks)
            initialiser.appendChars(initialiser.length() != 0 ? AnalysisText::blankText : "");
        else
            initialiser.append(token);
        // The line break keeps the marker apart from the text after it when readInitialiser scans
        // the collected text again.
        if (code == ScanTokenCode::marker)
            initialiser.appendChars("\n");
    }
    // Name, parameters and the "const" flag together choose among overloads, which is why the
    // lookup has to wait until everything before the body has been read.
    const ParameterList list(trimmedText(parameters.chars()).chars());
    ClassMember* member =
        modelClass->findOperationLike(operationNameIn(modelClass, name.chars()).chars(), "", list, flagB ? 1 : 0);
    if (!member) {
        scanner.seek(start);
        return nullptr;
    }
    for (const DynString& other : comments)
        document.addCommentUnit(other.chars());
    DynString body;
    document.collectRawText(scanner, body, ScanTokenCode::closeBrace);
    // Called even with an empty text, so a constructor whose definition has no initialisers loses
    // those of an earlier reading. addOperation, by contrast, calls it only for a declaration with
    // a body.
    if (member->isConstructor())
        readInitialiser(modelClass, member, initialiser.chars());
    tidyBody(body);
    member->setBody(body.chars());
    // A C++ definition outside the class does not normally repeat default arguments, so the ones
    // the declaration gave are kept.
    member->copyParametersKeepingDefaults(list);
    member->setSecondComment(comment.chars());
    return member;
}

}  // namespace

// Tries to read a definition outside its class, after "Class::name(" or "Class::name =". On false
// the scanner and the dispatch state are as they were, and the caller can treat the text as
// something else. On true the definition has been consumed, and the state is reset so that its
// words are not counted towards the next statement.
bool AnalysisDocument::readMemberDefinition(SourceScanner& scanner, ScanTokenCode code)
{
    DispatchState& state = dispatch_;
    DynString qualifier, name;
    if (state.classSeen || state.openScope || !qualifiedTail(state.statementText, qualifier, name))
        return false;
    ModelClass* modelClass = findClass(qualifier.chars());
    if (!modelClass || !modelClass->mayChange())
        return false;
    ClassMember* member = code == ScanTokenCode::openParen ? readOperationDefinition(*this, scanner, modelClass, name)
                                                           : readStaticValueDefinition(*this, scanner, modelClass, name);
    if (!member)
        return false;
    // The definition's module goes to the member alone; the class keeps its own.
    member->setModule(analysisModule());
    member->changed(true);
    resetDispatchState();
    return true;
}

// Finds or makes the attribute and overwrites its properties from the declaration. A qualifier
// before the name is dropped. It returns null, having made nothing, when the name is blank or the
// class may not change, so callers must test the result.
ClassMember* AnalysisDocument::addAttribute(ModelClass* modelClass, const char* name, std::int32_t visibility,
                                            bool isStatic, const char* typeText, const char* lengthText,
                                            const char* arrayText, const char* templateText, bool flagB,
                                            MemberList& remaining)
{
    const DynString memberName = trimmedText(unqualified(name ? name : ""));
    DynString type = trimmedText(typeText ? typeText : "");
    if (memberName.length() == 0 || !modelClass->mayChange())
        return nullptr;
    DynString multiplicity = DynString::fromChars(arrayText ? arrayText : "");
    DynString templateArguments = DynString::fromChars(templateText ? templateText : "");
    // A container typedef is looked for only if the declaration has no array size of its own. With
    // a typedef ItemList defined by "List", the type "List<Item*>" becomes "Item*" and the
    // multiplicity becomes "ItemList".
    if (multiplicity.length() == 0 || std::strcmp(multiplicity.chars(), ModelText::defaultMultiplicity) == 0) {
        if (TypedefItem* item = typedefAround(*this, type, templateArguments))
            multiplicity = item->name();
    }
    // An attribute already in the model is reused, so what this method does not set, such as its
    // comment, survives a new reading.
    ClassMember* member = modelClass->findAttribute(memberName.chars());
    if (member)
        moveMemberToEnd(modelClass, member);
    else
        member = new ClassMember(modelClass);
    member->setName(memberName.chars());
    member->setTypeFromText(type.chars());
    if (templateArguments.length() != 0)
        member->setTemplateArguments(templateArguments.chars());
    // atoi gives 0 for an empty text or one that does not start with a number.
    member->setLength(std::atoi(lengthText ? lengthText : ""));
    member->setMultiplicity(multiplicity.length() != 0 ? multiplicity.chars() : ModelText::defaultMultiplicity);
    member->setVisibility(visibility);
    member->setStatic(isStatic);
    member->setOperationFlagB(flagB);
    // Marks the member as met; whatever is still in the list at the end of the body is removed by
    // readClassBody.
    takeOutOfRemaining(remaining, member);
    member->changed(true);
    return member;
}

// Serves declarations, inline definitions and static blocks. The operation is looked up by name,
// parameters and flag B, so a change to any of these in the source can make a new member and leave
// the old one in remaining to be removed. It returns null for a blank name or a class that may not
// change.
ClassMember* AnalysisDocument::addOperation(ModelClass* modelClass, const char* name, std::int32_t visibility,
                                            bool isStatic, bool isVirtual, const char* returnType,
                                            const char* parameterText, const char* body, bool flagB, bool blockFlag,
                                            bool templateArgumentFlag, const char* templateArguments,
                                            const char* templateText, const char* initialiser, const char* auxText,
                                            bool auxFlag, bool throwsFlag, const char* throwsList,
                                            const char* modifierText, MemberList& remaining)
{
    (void)templateText;
    // A qualifier naming this class is dropped; another class's stays in the name.
    const DynString fullName = trimmedText(name ? name : "");
    // plain, qualifier and chosenName all point into fullName, which must therefore outlive them.
    // For "A::B::run" plainAt is 6, and less the separator's 2 characters the qualifier is "A::B".
    // "::run" has an empty qualifier and counts as this class's own.
    const char* plain = unqualified(fullName.chars());
    // What stands before the last scope separator, without it.
    const std::size_t plainAt = static_cast<std::size_t>(plain - fullName.chars());
    const std::string_view qualifier(fullName.chars(), plainAt == 0 ? 0 : plainAt - std::strlen(AnalysisText::scope));
    const bool foreign = !qualifier.empty() && qualifier != modelClass->nameRef().chars()
                         && qualifier != modelClass->fullName().chars();
    const char* chosenName = foreign ? fullName.chars() : plain;
    if (*chosenName == '\0' || !modelClass->mayChange())
        return nullptr;
    const DynString operationName = operationNameIn(modelClass, chosenName);
    const ParameterList parameters(trimmedText(parameterText ? parameterText : "").chars());
    ClassMember* member = modelClass->findOperationLike(operationName.chars(), "", parameters, flagB ? 1 : 0);
    const bool found = member != nullptr;
    if (found)
        moveMemberToEnd(modelClass, member);
    else
        member = new ClassMember(modelClass);
    member->setName(operationName.chars());
    member->setReference(false);
    member->setTypeCode(MemberTypeCode::operation);
    member->setThrowsClause(throwsFlag);
    member->setExceptionList(throwsList ? throwsList : "");
    member->setOperationFlagC(blockFlag);
    member->setModifierText(modifierText ? modifierText : "");
    member->setVisibility(visibility);
    member->setStatic(isStatic);
    member->setVirtual(isVirtual);
    member->setOperationFlagB(flagB);
    member->setAuxText(trimmedText(auxText ? auxText : "").chars());
    member->setAuxFlag(auxFlag);
    // A constructor has no return type to store. Its initialisers are read only when a body comes
    // with it, because a bare declaration has none and would otherwise wipe those taken from a
    // definition elsewhere.
    if (!member->isConstructor())
        member->setReturnType(trimmedText(returnType ? returnType : "").chars());
    else if (body && *body)
        readInitialiser(modelClass, member, initialiser ? initialiser : "");
    // A declaration without a body leaves the body that a definition gave.
    DynString bodyText = DynString::fromChars(body ? body : "");
    tidyBody(bodyText);
    if (bodyText.length() != 0)
        member->setBody(bodyText.chars());
    // A found operation keeps its default values, while a new one has none to keep and takes the
    // parameters as written.
    if (found)
        member->copyParametersKeepingDefaults(parameters);
    else
        member->copyParameters(parameters);
    if (templateArgumentFlag && !modelClass->isTemplate())
        member->setTemplateArguments(templateArguments ? templateArguments : "");
    takeOutOfRemaining(remaining, member);
    member->changed(true);
    return member;
}

ClassMember* AnalysisDocument::addNestedClassMember(const char* name, ModelClass* outer, std::int32_t visibility,
                                                    MemberList& remaining)
{
    ClassMember* member = outer->findMember(name, MemberTypeCode::nestedClass);
    // An outer class that may not change is only asked: the result is the member it already has,
    // or null.
    if (!outer->mayChange())
        return member;
    if (member) {
        moveMemberToEnd(outer, member);
    } else {
        member = new ClassMember(outer);
        member->setName(name);
        member->setTypeCode(MemberTypeCode::nestedClass);
    }
    // Only a class made here is ever nested, so no class comes to hold itself.
    if (!member->nestedClass()) {
        // Member and class refer to each other: the class is made with its member, and the member
        // is then given the class. The entry in analysedClasses() lets readClassBody mark the
        // class as generated after its body.
        auto* nested = new ModelClass(this, member);
        nested->setName(name);
        member->setNestedClass(nested);
        addItem(nested);
        analysedClasses().append(nested);
        classAdded(nested, nullptr);
    }
    member->setVisibility(visibility);
    takeOutOfRemaining(remaining, member);
    member->changed(true);
    return member;
}

// Starts just after the opening brace and returns with the closer consumed and token set to "}".
// nextBodyToken deals with loose comments, and other tokens go to the reader for their kind, which
// may come back here through readNestedClass. The members present at the start are listed in
// remaining and struck off as they are met; those left at the end are no longer in the source and
// are removed.
void AnalysisDocument::readClassBody(DynString& token, SourceScanner& scanner, ModelClass* modelClass)
{
    if (bodyDepth_ >= maxBodyDepth) {
        // Deeper nesting than any source needs: the body is passed over whole.
        collectRawText(scanner, token, ScanTokenCode::closeBrace);
        token.assignChars("}");
        return;
    }
    // Counted down again at the end of the method. Nothing in between may return early, or the
    // depth would creep up until later bodies were passed over.
    ++bodyDepth_;
    if (analysisModule() && !modelClass->isNested() && modelClass->mayChange())
        modelClass->relinkModule(analysisModule());
    MemberList remaining;
    for (ItemListIter it(modelClass->members()); it.valid();)
        remaining.push_back(static_cast<ClassMember*>(it.advance()));
    // Shared by the declarations of this body: readMemberDeclaration takes its visibility from it
    // and changes it at a C++ access label. A nested body has a variable of its own, so its labels
    // do not reach out here.
    std::int32_t labelVisibility = MemberVisibility::none;
    for (;;) {
        const ScanTokenCode code = nextBodyToken(token, scanner, modelClass, labelVisibility, remaining);
        if (code == ScanTokenCode::end || code == ScanTokenCode::closeBrace || cancelRequested())
            break;
        // A fresh list for each declaration, because readMemberDeclaration takes the last entry as
        // the nested class it has just read.
        MemberList created;
        // A ';' on its own matches none of the branches and is passed over. That is what happens
        // to the one after a nested class, since readNestedClass stops at the brace.
        if (code == ScanTokenCode::markedBlock)
            addVerbatimMember(token.chars(), modelClass, MemberVisibility::none, remaining, 1);
        else if (code == ScanTokenCode::hash)
            readBodyDirective(token, scanner, modelClass, labelVisibility, remaining, created);
        else if (code != ScanTokenCode::semicolon)
            readMemberDeclaration(token, code, scanner, modelClass, remaining, created, labelVisibility);
    }
    token.assignChars("}");
    // The last member read is still the target for descriptions. Without this, a comment after the
    // class would be delivered to it.
    setDescriptionSink(DescriptionSink::none, nullptr);
    // A class the user may not change keeps its members: none was met again.
    if (modelClass->mayChange()) {
        for (ClassMember* member : remaining)
            modelClass->removeMember(member);
    }
    // Outside library analysis the mark is cleared only for classes listed in analysedClasses();
    // other classes keep the mark they had.
    if (analysingLibraryClasses())
        modelClass->setNotGenerated(true);
    else if (analysedClasses().find(modelClass))
        modelClass->setNotGenerated(false);
    modelClass->updateMarkerFlag();
    --bodyDepth_;
}

// Returns the next token that can start a declaration or end the body. A comment met on the way
// goes to the first taker: a special member for either marker, then the member waiting for a
// description, and failing that a comment member of its own.
ScanTokenCode AnalysisDocument::nextBodyToken(DynString& token, SourceScanner& scanner, ModelClass* modelClass,
                                              std::int32_t visibility, MemberList& remaining)
{
    for (;;) {
        const ScanTokenCode code = readToken(token, scanner);
        if (code == ScanTokenCode::blanks)
            continue;
        if (code != ScanTokenCode::comment)
            return code;
        // The copy is used for the tests, so that token is returned unchanged and
        // readMemberDeclaration can classify the same comment again.
        DynString text = token;
        // A description or a template text belongs to the declaration it starts.
        if (classifiedComment(text) == CommentKind::docBlock || templateComment(token, text))
            return code;
        if (std::strstr(token.chars(), AnalysisText::specialMarkerA))
            addSpecialMember(false, modelClass, visibility, remaining);
        else if (std::strstr(token.chars(), AnalysisText::specialMarkerB))
            addSpecialMember(true, modelClass, visibility, remaining);
        else if (!deliverDescription(token))
            addCommentMember(token.chars(), modelClass, visibility, remaining);
    }
}

void AnalysisDocument::readBodyDirective(DynString& token, SourceScanner& scanner, ModelClass* modelClass,
                                         std::int32_t visibility, MemberList& remaining, MemberList& created)
{
    // The token holds only the start of the directive; the rest of its line is added before it is
    // examined.
    DynString line = token;
    readRestOfLine(scanner, line);
    const DynString text = trimmedText(line.chars());
    IncludeRecord record;
    if (includeName(text.chars(), record)) {
        addIncludeMember(record, modelClass, visibility, remaining);
        return;
    }
    // The scanner goes along for directives that are not includes, and the members they make are
    // reported in created.
    addDirectiveMember(text.chars(), modelClass, visibility, remaining, created, scanner);
}

namespace {

// The state of one member declaration.
struct Declaration {
    // Has no default value and must be set before use; readMemberDeclaration starts it from the
    // label in force.
    std::int32_t visibility;
    bool isStatic = false;
    // Set by the virtual and the abstract keyword alike.
    bool isVirtual = false;
    // Set by the final keyword, or by "const" after an operation's parameters.
    bool flagB = false;
    bool block = false;
    bool throws = false;
    DynString modifiers;
    // The pieces before the latest one. When the declarator ends, this is its type.
    DynString type;
    // The latest piece. Which one is the name is known only when the declarator ends, so each new
    // piece pushes this one into the type. For "const char* name" the type ends up with const,
    // char and *, and this holds "name".
    DynString last;
    // The sizes without the outermost brackets: "[5][6]" is kept as "5][6".
    DynString array;
    DynString templateText;
    // Text of the latest doc block. It is given to each attribute of a comma list, not just to the
    // first.
    DynString description;
};

// Catalogue numbers of words compared with the source text. The native and abstract words, found
// among the modifiers, tell that an operation with a throws clause has no body.
constexpr std::uint32_t textNative = 11218;
constexpr std::uint32_t textThrows = 11222;
constexpr std::uint32_t textAbstract = 11204;

// A "/* throws list */" comment: the list.
bool throwsComment(const DynString& comment, DynString& list)
{
    DynString text = comment;
    if (classifiedComment(text) != CommentKind::plain)
        return false;
    trimBlanks(text.chars());
    const DynString& word = StringCatalog::text(textThrows);
    // The word must be followed by a blank or the end of the comment, so a longer word with the
    // same beginning does not count. The word alone is accepted and gives an empty list.
    const std::size_t length = std::strlen(word.chars());
    if (std::strncmp(text.chars(), word.chars(), length) != 0 || (text.chars()[length] != ' ' && text.chars()[length] != '\0'))
        return false;
    list = trimmedText(text.chars() + length);
    return true;
}

// Words that go on a type's first word without making another type.
bool isTypeModifierWord(const char* word)
{
    static const char* const words[] = {"const", "volatile", "unsigned", "signed", "long", "short", "int", "char", "double"};
    for (const char* w : words) {
        if (std::strcmp(word, w) == 0)
            return true;
    }
    return false;
}

// The leading run of the type text that every declarator of the declaration shares:
// its first token and the modifier words right after it.
void resetDeclaratorType(DynString& type)
{
    // A pointer sign belongs to one declarator. After "unsigned int *a," the type text holds
    // unsigned, int and *; the scan stops at the sign and leaves "unsigned int" for the next name.
    SourceScanner scanner(type.chars());
    DynString token, kept;
    if (scanSignificantToken(token, scanner) == ScanTokenCode::end) {
        type.clear();
        return;
    }
    kept = token;
    while (scanSignificantToken(token, scanner) == ScanTokenCode::word && isTypeModifierWord(token.chars()))
        appendSpaced(kept, token.chars());
    type = std::move(kept);
}

}  // namespace

// Collects tokens until one shows what is being declared: '(' makes an operation, '=' or ';' an
// attribute, '{' after static a block, and a class keyword may open a nested class. A comma
// declares one attribute and goes on with the next. The first token comes from the caller, so the
// loop must not read before its first round.
void AnalysisDocument::readMemberDeclaration(DynString& token, ScanTokenCode code, SourceScanner& scanner,
                                             ModelClass* modelClass, MemberList& remaining, MemberList& created,
                                             std::int32_t& labelVisibility)
{
    Declaration d;
    d.visibility = labelVisibility;
    // Declares an attribute from what has been gathered. With no name yet, as for a declaration
    // without words, it does nothing and returns null. The new member becomes the target for
    // descriptions, so a comment after it can still reach it.
    auto addDeclared = [&]() -> ClassMember* {
        if (d.last.length() == 0)
            return nullptr;
        ClassMember* member = addAttribute(modelClass, d.last.chars(), d.visibility, d.isStatic, d.type.chars(),
                                           AnalysisText::defaultLength, d.array.chars(), d.templateText.chars(),
                                           d.flagB, remaining);
        if (member) {
            if (d.description.length() != 0)
                member->setComment(d.description.chars());
            created.push_back(member);
            setDescriptionSink(DescriptionSink::memberComment, member);
        }
        return member;
    };
    auto partOfDeclaration = [&]() {
        appendSpaced(d.type, d.last.chars());
        d.last = token;
    };
    bool first = true;
    for (;;) {
        if (!first) {
            code = readToken(token, scanner);
            if (code == ScanTokenCode::blanks)
                continue;
        }
        first = false;
        switch (code) {
        case ScanTokenCode::end: return;
        case ScanTokenCode::word: {
            const std::int32_t keyword = keywordCode(token.chars());
            switch (keyword) {
            case Keyword::privateWord:
            case Keyword::privateWord + 1:
            case Keyword::protectedWord: {
                // The visibility is the keyword's distance from privateWord, so the values rely on
                // the three codes following one another: private gives 0.
                d.visibility = keyword - Keyword::privateWord;
                // A C++ access label sets the visibility of the declarations after it.
                const std::uint32_t before = scanner.position();
                DynString next;
                if (scanSignificantToken(next, scanner) == ScanTokenCode::punctuation
                    && std::strcmp(next.chars(), AnalysisText::baseListStart) == 0) {
                    // The declaration after the label, with the description before it.
                    labelVisibility = d.visibility;
                    continue;
                }
                // Without the sign that makes it a label, the word is a Java modifier. It counts
                // for this declaration alone, and the token looked at goes back to be read as part
                // of it.
                scanner.seek(before);
                continue;
            }
            case Keyword::staticWord: d.isStatic = true; continue;
            case Keyword::virtualWord:
            case Keyword::abstractWord: d.isVirtual = true; continue;
            case Keyword::finalWord: d.flagB = true; continue;
            case Keyword::transientWord:
            case Keyword::nativeWord:
            case Keyword::synchronizedWord:
            case Keyword::volatileWord: appendSeparated(d.modifiers, token.chars()); continue;
            // A class keyword opens a nested class only at the start of a declaration and with a
            // body or base list after the name. In "struct Item* next;" readNestedClass returns
            // false with the scanner restored, and the word joins the type.
            case Keyword::classWord:
            case Keyword::structWord:
            case Keyword::interfaceWord:
                if (d.type.length() == 0 && d.last.length() == 0
                    && readNestedClass(token, scanner, modelClass, d.visibility, remaining, created)) {
                    // The words before the class keyword are the nested class's head.
                    ClassMember* holder = created.empty() ? nullptr : created.back();
                    // The last member created need not be a nested class, as comments inside the
                    // declaration also add members to the list. The nested class must also allow
                    // changes before its comment and head are set.
                    if (holder && holder->nestedClass() && holder->nestedClass()->mayChange()) {
                        if (d.description.length() != 0)
                            holder->nestedClass()->setComment(d.description.chars());
                        DynString head = DynString::fromChars(d.isStatic ? AnalysisText::staticWord : "");
                        appendSeparated(head, d.modifiers.chars());
                        holder->nestedClass()->setExtraText(trimmedText(head.chars()).chars());
                    }
                    return;
                }
                partOfDeclaration();
                continue;
            default: partOfDeclaration(); continue;
            }
        }
        case ScanTokenCode::punctuation:
            // The attribute before the comma is finished. Name and array size start afresh, while
            // visibility, static and description carry over to the next one.
            if (std::strcmp(token.chars(), AnalysisText::listSeparator) == 0) {
                addDeclared();
                d.last.clear();
                d.array.clear();
                resetDeclaratorType(d.type);
                continue;
            }
            // The separator and the word after it are glued to the latest piece, so "std::string"
            // stays one piece of the type and is not split up.
            if (std::strcmp(token.chars(), AnalysisText::scope) == 0) {
                d.last.append(token);
                if (nextSignificantToken(token, scanner) == ScanTokenCode::end)
                    return;
                d.last.append(token);
                continue;
            }
            // The value is read up to the ';' even if no attribute was made, or it would be taken
            // for the next declaration.
            if (std::strcmp(token.chars(), AnalysisText::assignment) == 0) {
                ClassMember* member = addDeclared();
                DynString value;
                collectRawText(scanner, value, ScanTokenCode::semicolon);
                if (member)
                    member->setInitialValue(trimmedText(value.chars()).chars());
                return;
            }
            partOfDeclaration();
            continue;
        case ScanTokenCode::semicolon: addDeclared(); return;
        // The latest piece is the operation's name and the pieces before it are its return type.
        // If the text ends inside the parameters, nothing is added.
        case ScanTokenCode::openParen: {
            DynString name = d.last;
            DynString parameters;
            if (collectCodeText(scanner, parameters, ScanTokenCode::closeParen) == ScanTokenCode::end)
                return;
            DynString throwsList;
            DynString initialiser;
            ScanTokenCode endCode;
            for (;;) {
                endCode = readToken(token, scanner);
                if (endCode == ScanTokenCode::comment) {
                    // A C++ throws list is written as a comment after the parameters.
                    if (!throwsComment(token, throwsList)) {
                        if (!deliverDescription(token))
                            addCommentUnit(token.chars());
                        continue;
                    }
                    d.throws = true;
                    continue;
                }
                if (endCode == ScanTokenCode::word && keywordCode(token.chars()) == Keyword::constWord) {
                    // A C++ operation that changes nothing: flag B, as Java's final.
                    d.flagB = true;
                    continue;
                }
                if (endCode == ScanTokenCode::blanks) {
                    // Kept as one blank, so that initial values keep their spacing.
                    if (initialiser.length() != 0)
                        initialiser.appendChars(AnalysisText::blankText);
                    continue;
                }
                if (endCode == ScanTokenCode::end || endCode == ScanTokenCode::semicolon
                    || endCode == ScanTokenCode::openBrace)
                    break;
                // A throws clause runs up to the ';' or the '{', and the modifiors decide which.
                // The stop sign is consumed along with the list, so endCode is set by hand to let
                // the code below read a body or go without one.
                if (endCode == ScanTokenCode::word && keywordCode(token.chars()) == Keyword::throwsWord) {
                    d.throws = true;
                    const bool bodiless = std::strstr(d.modifiers.chars(), StringCatalog::text(textNative).chars())
                                          || std::strstr(d.modifiers.chars(), StringCatalog::text(textAbstract).chars())
                                          || d.isVirtual;
                    collectUntilText(scanner, throwsList, bodiless ? AnalysisText::statementEnd : "{");
                    endCode = bodiless ? ScanTokenCode::semicolon : ScanTokenCode::openBrace;
                    break;
                }
                if (endCode == ScanTokenCode::openBracket) {
                    DynString size;
                    collectRawText(scanner, size, ScanTokenCode::closeBracket);
                    d.array.append(size);
                    continue;
                }
                // What stands between the parameters and the body: a constructor's
                // initialisers, or words such as "const" that the model does not keep.
                initialiser.append(token);
                if (endCode == ScanTokenCode::marker)
                    initialiser.appendChars("\n");
            }
            // Stays empty for a declaration ending in ';', and addOperation then leaves an
            // existing body alone.
            DynString body;
            if (endCode == ScanTokenCode::openBrace)
                collectRawText(scanner, body, ScanTokenCode::closeBrace);
            if (d.array.length() != 0) {
                d.type.appendChars(AnalysisText::arrayOpen);
                d.type.append(d.array);
                d.type.appendChars(AnalysisText::arrayClose);
            }
            ClassMember* operation = addOperation(
                modelClass, name.chars(), d.visibility, d.isStatic, d.isVirtual, d.type.chars(), parameters.chars(),
                body.chars(), d.flagB, false, false, "", d.templateText.chars(), initialiser.chars(), "", false, d.throws,
                trimmedText(throwsList.chars()).chars(), d.modifiers.chars(), remaining);
            // There is no operation if the class may not change, but by now its text has been read
            // past, so the next declaration starts in the right place.
            if (operation) {
                if (d.description.length() != 0)
                    operation->setComment(d.description.chars());
                created.push_back(operation);
                setDescriptionSink(DescriptionSink::memberComment, operation);
            }
            return;
        }
        case ScanTokenCode::openBrace: {
            // Read before static is tested, so that the scanner is past the closing brace in both
            // cases. In "int n{5};" the contents are dropped and the ';' then declares n.
            DynString body;
            collectRawText(scanner, body, ScanTokenCode::closeBrace);
            if (!d.isStatic)
                continue;  // an initialiser in braces
            d.block = true;
            ClassMember* operation = addOperation(
                modelClass, AnalysisText::staticBlockName, d.visibility, true, false, "", "", body.chars(), d.flagB,
                true, false, "", "", "", "", false, false, "", d.modifiers.chars(), remaining);
            if (operation)
                created.push_back(operation);
            return;
        }
        // A declaration cut off by the brace is dropped. The brace is one character long, so one
        // step back lets readClassBody find it; without that, the class would run on into the text
        // after it.
        case ScanTokenCode::closeBrace:
            // The body's closer: it is the class body's to see.
            scanner.seek(scanner.position() - 1);
            return;
        case ScanTokenCode::openBracket: {
            DynString size;
            collectRawText(scanner, size, ScanTokenCode::closeBracket);
            // "String[] names": empty brackets before the name belong to the type.
            if (size.length() == 0 && d.last.length() != 0) {
                // Only a look ahead: the scanner goes back whatever comes next. If a word follows,
                // "String" becomes "String[]" and is later pushed into the type by the name.
                const std::uint32_t before = scanner.position();
                DynString next;
                const bool nameFollows = scanSignificantToken(next, scanner) == ScanTokenCode::word;
                scanner.seek(before);
                if (nameFollows) {
                    d.last.appendChars(AnalysisText::arrayOpen);
                    d.last.appendChars(AnalysisText::arrayClose);
                    continue;
                }
            }
            // Further dimensions are joined with the inner brackets. For "n[5][6]" the first round
            // leaves "5", and the second adds the closing and opening brackets and then "6".
            if (d.array.length() != 0)
                d.array.appendChars(AnalysisText::arrayClose);
            if (d.array.length() != 0)
                d.array.appendChars(AnalysisText::arrayOpen);
            d.array.append(size);
            continue;
        }
        case ScanTokenCode::comment: {
            // A doc block replaces an earlier description. A template comment fills the template
            // text, and a plain comment goes to the waiting member or becomes a comment member
            // with the visibility of this declaration.
            DynString text = token;
            const CommentKind kind = classifiedComment(text);
            if (kind == CommentKind::docBlock)
                d.description = std::move(text);
            else if (templateComment(token, d.templateText))
                continue;
            else if (!deliverDescription(token)) {
                if (ClassMember* member = addCommentMember(token.chars(), modelClass, d.visibility, remaining))
                    created.push_back(member);
            }
            continue;
        }
        default: partOfDeclaration(); continue;
        }
    }
}

bool AnalysisDocument::readNestedClass(DynString& token, SourceScanner& scanner, ModelClass* outer,
                                       std::int32_t visibility, MemberList& remaining, MemberList& created)
{
    // The place after the class keyword. A false result restores it and has changed nothing in the
    // model, because the member is made only once the brace or the base list has been seen.
    const std::uint32_t start = scanner.position();
    DynString name;
    DynString next;
    if (nextSignificantToken(name, scanner) != ScanTokenCode::word || keywordCode(name.chars()) != 0) {
        scanner.seek(start);
        return false;
    }
    const std::uint32_t afterName = scanner.position();
    ScanTokenCode code = nextSignificantToken(next, scanner);
    // Keywords 15 and 18 and the base list sign each open a base list. Any other token except '{'
    // means the class is only named here, for example as the type of an attribute.
    const std::int32_t keyword = code == ScanTokenCode::word ? keywordCode(next.chars()) : 0;
    const bool baseList = keyword == 15 || keyword == 18
                          || (code == ScanTokenCode::punctuation
                              && std::strcmp(next.chars(), AnalysisText::baseListStart) == 0);
    if (code != ScanTokenCode::openBrace && !baseList) {
        scanner.seek(start);
        return false;
    }
    ClassMember* member = addNestedClassMember(name.chars(), outer, visibility, remaining);
    // Null when the outer class may not change and has no such member. If it has one, its nested
    // class is read as usual and its own permission decides what may change.
    ModelClass* nested = member ? member->nestedClass() : nullptr;
    if (member)
        created.push_back(member);
    if (!nested) {
        // Not ours to change: the class is read past.
        scanner.seek(afterName);
        collectRawText(scanner, token, ScanTokenCode::closeBrace);
        return true;
    }
    if (baseList) {
        // readBaseList judges the first base by the opener, so the token looked at is handed over.
        // It stops before the token after the list, which is then read here and should be the
        // body's brace.
        token = next;
        readBaseList(token, scanner, nested);
        code = nextSignificantToken(token, scanner);
    }
    if (code == ScanTokenCode::openBrace)
        readClassBody(token, scanner, nested);
    return true;
}

}  // namespace modelyard
