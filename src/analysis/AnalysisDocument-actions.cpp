// The model-building actions of the analysis: the units of the current module and
// the members of the class being read.

#include "analysis/AnalysisDocument.h"
#include "analysis/AnalysisTexts.h"
#include "analysis/SourceTextTools.h"
#include "foundation/PreprocessorWords.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "foundation/FilePaths.h"
#include "foundation/StringCatalog.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace modelyard {
namespace {

bool startsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Returns p itself when no identifier character stands there. A leading digit is accepted too, so
// "2x" is passed over as one word.
const char* identifierEnd(const char* p)
{
    // The cast is needed because isalnum is undefined for negative char values, which bytes above
    // 127 can give.
    while (*p && (std::isalnum(static_cast<unsigned char>(*p)) || *p == '_'))
        ++p;
    return p;
}

// A text unit holding "#word symbol".
bool isDirectiveUnit(ModuleUnit* unit, const char* word, const char* symbol)
{
    // The kind has to be tested before the cast to TextUnit below. A null symbol accepts the
    // directive whatever its argument is.
    if (!unit || unit->kind() != ModuleUnitKind::text)
        return false;
    DynString foundWord, argument;
    return directiveParts(static_cast<TextUnit*>(unit)->text().chars(), foundWord, argument)
           && std::strcmp(foundWord.chars(), word) == 0 && (!symbol || std::strcmp(argument.chars(), symbol) == 0);
}

}  // namespace

namespace {

// The identifier after the blanks at p, as a span; p moves past it.
std::string_view nextIdentifier(const char*& p)
{
    // Only spaces and tabs are skipped, so a word on the next line is never taken for part of this
    // directive.
    while (*p == ' ' || *p == '\t')
        ++p;
    const char* start = p;
    p = identifierEnd(p);
    // The span points into the caller's text and is valid only as long as that text is.
    return {start, static_cast<std::size_t>(p - start)};
}

}  // namespace

// Compares the whole word without copying it: "#  endif" matches "endif", "#endifx" does not. The
// "#" has to be the very first character, so callers trim the text beforehand.
bool directiveWordIs(const char* text, const char* word)
{
    if (!text || *text != '#')
        return false;
    const char* p = text + 1;
    const std::string_view found = nextIdentifier(p);
    return !found.empty() && found == word;
}

// Splits "# ifndef A_H" into "ifndef" and "A_H". The argument stops at the first character that is
// not part of an identifier, so "#if defined(X)" gives "defined" and "#include <a>" gives an empty
// one. Both outputs are cleared first, so a text that is no directive leaves them empty.
bool directiveParts(const char* text, DynString& word, DynString& argument)
{
    word.clear();
    argument.clear();
    if (!text || *text != '#')
        return false;
    const char* p = text + 1;
    const std::string_view foundWord = nextIdentifier(p);
    const std::string_view foundArgument = nextIdentifier(p);
    word = DynString::fromBytes(foundWord.data(), static_cast<std::uint32_t>(foundWord.size()));
    argument = DynString::fromBytes(foundArgument.data(), static_cast<std::uint32_t>(foundArgument.size()));
    return word.length() != 0;
}

// Does nothing while no module is current. The unit gets its module through the constructor, and
// no separate append follows here.
void AnalysisDocument::addStatementUnit(const char* text, std::uint8_t flag)
{
    if (!analysisModule())
        return;
    auto* unit = new StatementUnit(analysisModule());
    unit->takeText(trimmedText(text));
    unit->setFlag(flag);
}

void AnalysisDocument::addCommentUnit(const char* comment)
{
    if (!analysisModule() || !comment)
        return;
    DynString text = DynString::fromChars(comment);
    // The form is read from the original characters, because classifiedComment is handed the copy
    // and may change it.
    const bool lineForm = startsWith(comment, AnalysisText::linePrefix);
    classifiedComment(text);
    auto* unit = new CommentTextUnit(analysisModule());
    unit->setText(text.chars());
    unit->setFlag(lineForm ? 1 : 0);
}

void AnalysisDocument::addNumberUnit(std::int32_t value)
{
    if (!analysisModule())
        return;
    auto* unit = new NumberUnit(analysisModule());
    unit->setNumber(value);
}

// Adds the trimmed text as a unit, except when it closes a guard around an include. Then the
// guard's opening unit is removed and the closing line is not added, so that only the include unit
// remains of the three.
void AnalysisDocument::addTextUnit(const char* text)
{
    SourceModule* module = analysisModule();
    if (!module)
        return;
    DynString trimmed = trimmedText(text);
    if (directiveWordIs(trimmed.chars(), preprocessorWord::end)) {
        ItemList& units = module->units();
        const std::int32_t count = units.count();
        // Positions in the list count from one: the last unit is at count and the one before it at
        // count - 1, which is asked for only when there are at least two.
        auto* last = static_cast<ModuleUnit*>(units.at(count));
        auto* before = count > 1 ? static_cast<ModuleUnit*>(units.at(count - 1)) : nullptr;
        if (last && last->kind() == ModuleUnitKind::include) {
            SourceModule* included = static_cast<IncludeUnit*>(last)->includedModule();
            // The guard is dropped only if its symbol equals the one derived from the included
            // module. A guard with another symbol stays in the module as ordinary text.
            if (included
                && isDirectiveUnit(before, preprocessorWord::guardTest, includeGuardSymbol(*included).chars())) {
                // Both halves of the guard have to go together. Removing the opening and still
                // adding the closing line would leave an unmatched directive.
                before->remove();
                return;
            }
        }
    }
    auto* unit = new TextUnit(module);
    unit->takeText(std::move(trimmed));
}

// Returns the document's module for an included name and makes one if there is none. A name found
// along the include lists is turned into an absolute path, while one that is not found keeps its
// written form. Lookup and creation use the same path, so a module made here can be found again by
// a later include.
SourceModule* AnalysisDocument::includedModule(const char* name)
{
    const DynString found = locateAlongLists(*this, name);
    const DynString path = found.length() != 0 ? flavouredPath(*this, absolutePathOf(found))
                                               : flavouredPath(*this, DynString::fromChars(name));
    if (SourceModule* module = findModuleByPath(path.chars()))
        return module;
    SourceModule* module = newModuleForPath(*this, path.chars());
    // The module is known only because something includes it, so it is kept out of generation from
    // the start.
    module->setExcludedFromGeneration(1);
    analysisListA().append(module);
    if (std::strstr(path.chars(), AnalysisText::headerExtension))
        module->setHeader(1);
    return module;
}

// Returns null without a current module or when the name is blank after trimming. Besides adding
// the unit, it can extend the include folders, so names read later may be located through a folder
// learnt here.
IncludeUnit* AnalysisDocument::addIncludeUnit(const IncludeRecord& record)
{
    SourceModule* current = analysisModule();
    if (!current)
        return nullptr;
    const DynString name = trimmedText(record.name.chars());
    if (name.length() == 0)
        return nullptr;
    SourceModule* module = includedModule(name.chars());
    // The folder that the name as written is relative to joins the include folders.
    const DynString written = flavouredPath(*this, name);
    const char* path = module->filePath().chars();
    const std::size_t pathLength = std::strlen(path), writtenLength = written.length();
    // With path "/p/inc/sub/a.h" (14 characters) and "sub/a.h" as written (7), the character at 14
    // - 7 - 1 = 6 is the slash, the tails agree and the folder is the first 6 characters,
    // "/p/inc". The length test comes first because the lengths are unsigned and the subtraction
    // would wrap. It also excludes a file directly in the root, so the folder is never empty.
    if (path[0] == '/' && pathLength > writtenLength + 1 && path[pathLength - writtenLength - 1] == '/'
        && std::strcmp(path + pathLength - writtenLength, written.chars()) == 0) {
        const DynString folder = DynString::fromChars(std::string(path, pathLength - writtenLength - 1).c_str());
        DynString listed = DynString::fromChars(AnalysisText::directorySeparator);
        listed.append(includeDirectories_);
        listed.appendChars(AnalysisText::directorySeparator);
        // List and folder are both wrapped in separators, so that only a whole entry matches:
        // "/p/inc" is not taken as present because "/p/include" is.
        DynString probe = DynString::fromChars(AnalysisText::directorySeparator);
        probe.append(folder);
        probe.appendChars(AnalysisText::directorySeparator);
        if (!std::strstr(listed.chars(), probe.chars())) {
            if (includeDirectories_.length() != 0)
                includeDirectories_.appendChars(AnalysisText::directorySeparator);
            includeDirectories_.append(folder);
        }
    }
    auto* unit = new IncludeUnit(current);
    unit->setIncludedModule(module);
    unit->setDelimiterFlag(record.delimiterFlag ? 1 : 0);
    return unit;
}

namespace {

// Catalogue ids for member names. The first two name the section markers that addSpecialMember
// makes, the third is shared by comments, directives, includes and verbatim members.
constexpr std::uint32_t textSpecialA = 11130;
constexpr std::uint32_t textSpecialB = 11131;
constexpr std::uint32_t textPlainMember = 11091;

// A new member of the class with the plain name and the kind.
ClassMember* newPlainMember(ModelClass* modelClass, std::int32_t typeCode, std::int32_t visibility)
{
    auto* member = new ClassMember(modelClass);
    member->setName(StringCatalog::text(textPlainMember).chars());
    member->setTypeCode(typeCode);
    member->setVisibility(visibility);
    return member;
}

// "#ifndef" right before an "#include": the guard around it, which is no block to
// read whole. The scanner stays where it was.
bool guardsInclude(const DynString& word, SourceScanner& scanner)
{
    if (std::strcmp(word.chars(), preprocessorWord::guardTest) != 0)
        return false;
    const std::uint32_t start = scanner.position();
    DynString token;
    // The chain stops at the first token that does not fit, so the scanner may have moved by one,
    // two or no matching tokens. That is why the seek below is done for both results.
    const bool include = scanSignificantToken(token, scanner) == ScanTokenCode::hash
                         && scanSignificantToken(token, scanner) == ScanTokenCode::word
                         && std::strcmp(token.chars(), AnalysisText::includeWord) == 0;
    scanner.seek(start);
    return include;
}

}  // namespace

// Keeps one member per marker code: an existing one is moved to the end, so the member order
// follows the order of reading, and otherwise a new one is made. Either way it leaves remaining,
// which then holds only members not matched yet.
ClassMember* AnalysisDocument::addSpecialMember(bool kindB, ModelClass* modelClass, std::int32_t visibility,
                                                MemberList& remaining)
{
    if (!modelClass->mayChange())
        return nullptr;
    const std::int32_t code = kindB ? MemberTypeCode::sectionMarkerB : MemberTypeCode::sectionMarkerA;
    ClassMember* member = modelClass->firstMemberOfCode(code);
    if (member) {
        moveMemberToEnd(modelClass, member);
    } else {
        member = new ClassMember(modelClass);
        member->setTypeCode(code);
        member->setName(StringCatalog::text(kindB ? textSpecialB : textSpecialA).chars());
    }
    // A reused member can refuse changes even if its class allows them. It then keeps its
    // visibility but is still moved and taken out of remaining.
    if (member->mayChange())
        member->setVisibility(visibility);
    takeOutOfRemaining(remaining, member);
    member->changed(true);
    return member;
}

// Makes a new member on each call and looks for no earlier one, so two equal comments give two
// members and the list of remaining members is not touched.
ClassMember* AnalysisDocument::addCommentMember(const char* comment, ModelClass* modelClass, std::int32_t visibility,
                                                MemberList&)
{
    if (!modelClass->mayChange())
        return nullptr;
    DynString text = DynString::fromChars(comment);
    classifiedComment(text);
    ClassMember* member = newPlainMember(modelClass, MemberTypeCode::comment, visibility);
    member->setComment(text.chars());
    member->changed(true);
    return member;
}

// Takes one of three ways. An opening conditional that does not guard an include can be read up to
// its matching close and stored as one member, which moves the scanner past the block. A close
// that ends an include guard removes the guard's member and returns null. Other directives are
// stored as they are.
ClassMember* AnalysisDocument::addDirectiveMember(const char* text, ModelClass* modelClass, std::int32_t visibility,
                                                  MemberList&, MemberList& created, SourceScanner& scanner)
{
    DynString directive = trimmedText(text);
    DynString word, argument;
    directiveParts(directive.chars(), word, argument);
    if (startsWith(directive.chars(), AnalysisText::conditionalOpen) && !guardsInclude(word, scanner)) {
        // A block opened in this declaration list and not closed yet takes the
        // directive as it is; otherwise the block is read whole, nested ones too.
        std::int32_t open = 0;
        for (ClassMember* member : created) {
            if (member->typeCode() != MemberTypeCode::directive)
                continue;
            if (startsWith(member->directiveText().chars(), AnalysisText::conditionalOpen))
                ++open;
            else if (startsWith(member->directiveText().chars(), AnalysisText::conditionalClose))
                --open;
        }
        if (open <= 0) {
            // So far the text is the opening line alone; the separator keeps it apart from the
            // first token of the body.
            directive.appendChars(AnalysisText::commentLineSeparator);
            std::int32_t nesting = 0;
            DynString token;
            for (;;) {
                // Reads with scanToken, not scanSignificantToken, because the blanks and comments
                // of the block belong to the stored text.
                ScanTokenCode code = scanToken(token, scanner);
                // A block that is never closed ends with the source, and what was read until then
                // is kept.
                if (code == ScanTokenCode::end)
                    break;
                directive.append(token);
                if (code != ScanTokenCode::hash)
                    continue;
                code = scanToken(token, scanner);
                // Blanks may stand between "#" and its word, as in "#  endif". They are copied
                // before the word is compared.
                if (code == ScanTokenCode::blanks) {
                    directive.append(token);
                    code = scanToken(token, scanner);
                }
                if (code == ScanTokenCode::end)
                    break;
                directive.append(token);
                bool opener = false;
                // The opening directive was consumed before the loop, so nesting counts inner
                // blocks only. For an outer block holding one inner block it goes from 0 to 1 at
                // the inner opener, back to 0 at the first close, and the second close finds 0 and
                // ends the reading.
                for (const char* w : preprocessorWord::conditionalOpeners)
                    opener = opener || std::strcmp(token.chars(), w) == 0;
                if (opener) {
                    ++nesting;
                } else if (std::strcmp(token.chars(), preprocessorWord::end) == 0) {
                    if (nesting == 0) {
                        // Whatever follows the closing word on its line, such as a comment, goes
                        // into the block too and is not left for the caller to scan.
                        readRestOfLine(scanner, directive);
                        break;
                    }
                    --nesting;
                }
            }
            directive = trimmedText(directive.chars());
        }
    } else if (std::strcmp(word.chars(), preprocessorWord::end) == 0) {
        // The guard around an include: the generator writes it again.
        const std::int32_t count = modelClass->members().count();
        auto* last = static_cast<ClassMember*>(modelClass->members().at(count));
        auto* before = count > 1 ? static_cast<ClassMember*>(modelClass->members().at(count - 1)) : nullptr;
        // The three directives must be direct neighbours: the include is the last member and the
        // guard's opener the one before it. A member in between keeps the guard as written.
        if (modelClass->mayChange() && last && before && last->typeCode() == MemberTypeCode::include
            && before->typeCode() == MemberTypeCode::directive && last->includedModule()) {
            DynString guardWord, symbol;
            directiveParts(before->directiveText().chars(), guardWord, symbol);
            if (std::strcmp(guardWord.chars(), preprocessorWord::guardTest) == 0
                && std::strcmp(symbol.chars(), includeGuardSymbol(*last->includedModule()).chars()) == 0) {
                // The pointer has to leave created before the member is removed, because later
                // calls read the type codes of the members in that list.
                for (auto it = created.begin(); it != created.end(); ++it) {
                    if (*it == before) {
                        created.erase(it);
                        break;
                    }
                }
                modelClass->removeMember(before);
                // Null here means that the closing line was absorbed. A class that may not change
                // gives the same result.
                return nullptr;
            }
        }
    }
    // Tested only after the scanning above, so a block is consumed from the scanner even when the
    // class may not change and nothing is stored.
    if (!modelClass->mayChange())
        return nullptr;
    ClassMember* member = newPlainMember(modelClass, MemberTypeCode::directive, visibility);
    member->setDirectiveText(directive.chars());
    // Later directives of the same declaration list look through created to judge whether a block
    // is still open.
    created.push_back(member);
    member->changed(true);
    return member;
}

// Matches an earlier include by its module and not by its spelling, so two names that lead to the
// same module share one member. Unlike addIncludeUnit, it does not extend the include folders.
ClassMember* AnalysisDocument::addIncludeMember(const IncludeRecord& record, ModelClass* modelClass,
                                                std::int32_t visibility, MemberList& remaining)
{
    if (!modelClass->mayChange())
        return nullptr;
    const DynString name = trimmedText(record.name.chars());
    if (name.length() == 0)
        return nullptr;
    SourceModule* module = includedModule(name.chars());
    ClassMember* member = modelClass->findIncludeMember(module);
    if (member)
        moveMemberToEnd(modelClass, member);
    else
        member = new ClassMember(modelClass);
    // A reused member is filled in again completely, so its delimiter option and visibility follow
    // the latest record.
    member->setIncludedModule(module);
    member->setIncludeOption(record.delimiterFlag ? 1 : 0);
    member->setName(StringCatalog::text(textPlainMember).chars());
    member->setTypeCode(MemberTypeCode::include);
    member->setVisibility(visibility);
    takeOutOfRemaining(remaining, member);
    member->changed(true);
    return member;
}

ClassMember* AnalysisDocument::addVerbatimMember(const char* text, ModelClass* modelClass, std::int32_t visibility,
                                                 MemberList&, std::int32_t position)
{
    if (!modelClass->mayChange())
        return nullptr;
    DynString verbatim = DynString::fromChars(text);
    // The common indentation is removed before trimming, since trimming first would take the
    // blanks off the first line but not off the others.
    removeCommonIndent(verbatim);
    verbatim = trimmedText(verbatim.chars());
    ClassMember* member = newPlainMember(modelClass, MemberTypeCode::verbatim, visibility);
    member->setVerbatimText(verbatim.chars());
    // Only zero or non-zero matters here; the position itself is not stored.
    member->setVerbatimFramed(position != 0);
    member->changed(true);
    return member;
}

}  // namespace modelyard

namespace modelyard {
namespace {

// The kind texts are compared with the kind a caller passes, and the name texts give the operation
// to fill: kind 1547 leads to name 1548, 1551 to 1550 and 2196 to 2195. Names 2084 and 2197 have
// no kind text here and serve as the fallbacks.
constexpr std::uint32_t textInitialiseName = 1548;
constexpr std::uint32_t textInitialiseKind = 1547;
constexpr std::uint32_t textDeclareName = 1550;
constexpr std::uint32_t textDeclareKind = 1551;
constexpr std::uint32_t textDeclareDynamicName = 2084;
constexpr std::uint32_t textRegisterName = 2195;
constexpr std::uint32_t textRegisterKind = 2196;
constexpr std::uint32_t textDescribeName = 2197;

bool isCatalogueText(const char* text, std::uint32_t id)
{
    return std::strcmp(text ? text : "", StringCatalog::text(id).chars()) == 0;
}

// The operation of that name, found or made with visibility 0, as the generator
// declares its own operations.
ClassMember* specialOperation(ModelClass* modelClass, const char* name)
{
    // An operation that is found keeps its type code and visibility; both are set only on a new
    // one.
    ClassMember* operation = modelClass->findOperation(name);
    if (!operation) {
        operation = new ClassMember(modelClass);
        operation->setName(name);
        operation->setTypeCode(MemberTypeCode::operation);
        operation->setVisibility(0);
    }
    return operation;
}

// Whether the parameter text names exactly the class's base classes, in order, one
// per comma-separated entry.
bool namesTheBaseClasses(ModelClass* modelClass, const char* parameters)
{
    // Each token other than the separator uses up one base class. For bases A and B, "A, B"
    // matches, "B, A" fails at the first token, "A, B, C" fails when the bases run out, and "A"
    // fails at the end because B is left over.
    SourceScanner scanner(parameters);
    ItemListIter bases(modelClass->baseRefs());
    DynString token;
    std::int32_t entries = 0;
    for (ScanTokenCode code; (code = scanSignificantToken(token, scanner)) != ScanTokenCode::end;) {
        if (std::strcmp(token.chars(), AnalysisText::listSeparator) == 0)
            continue;
        auto* base = bases.valid() ? static_cast<BaseClassRef*>(bases.advance()) : nullptr;
        // A base reference without a target class has no name to compare, so the text cannot
        // match.
        if (!base || !base->targetClass() || !token.equals(base->targetClass()->name()))
            return false;
        ++entries;
    }
    return !bases.valid() && entries == modelClass->baseRefs().count();
}

}  // namespace

// Finds or makes the operation called name and takes it out of remaining. An existing operation is
// returned even if the class may not change; null comes back only when a new one would be needed
// in such a class.
ClassMember* AnalysisDocument::ensureOperation(ModelClass* modelClass, std::int32_t visibility, MemberList& remaining,
                                               const char* name)
{
    ClassMember* member = modelClass->findOperation(name);
    if (!member && !modelClass->mayChange())
        return nullptr;
    if (!member) {
        member = new ClassMember(modelClass);
        member->setTypeCode(MemberTypeCode::operation);
        member->setName(name);
    }
    if (member->mayChange())
        member->setVisibility(visibility);
    takeOutOfRemaining(remaining, member);
    member->changed(true);
    return member;
}

// Replaces the body of one of two operations: the declare kind selects the first, and every other
// kind text, null included, the second. A null body empties the operation instead of leaving the
// old text.
void AnalysisDocument::setSpecialOperationBody(ModelClass* modelClass, const char* body, const char* kindText)
{
    if (!modelClass->mayChange())
        return;
    DynString text = DynString::fromChars(body ? body : "");
    removeCommonIndent(text);
    const std::uint32_t name = isCatalogueText(kindText, textDeclareKind) ? textDeclareName : textDeclareDynamicName;
    ClassMember* operation = specialOperation(modelClass, StringCatalog::text(name).chars());
    operation->setBody(text.chars());
    operation->changed(true);
}

void AnalysisDocument::setSpecialOperation(ModelClass* modelClass, const char* body, const char* parameterText,
                                           const char* kindText, const char* returnType)
{
    if (!modelClass->mayChange())
        return;
    DynString text = DynString::fromChars(body ? body : "");
    removeCommonIndent(text);
    const DynString parameters = trimmedText(parameterText ? parameterText : "");
    // The describe name stands unless the kind text is one of the two tested below, so an unknown
    // or null kind fills that operation.
    std::uint32_t name = textDescribeName;
    if (isCatalogueText(kindText, textInitialiseKind))
        name = textInitialiseName;
    else if (isCatalogueText(kindText, textRegisterKind))
        name = textRegisterName;
    ClassMember* operation = specialOperation(modelClass, StringCatalog::text(name).chars());
    // Parameters that only repeat the base classes are what the generator writes
    // for an empty list.
    if (name == textInitialiseName && namesTheBaseClasses(modelClass, parameters.chars()))
        operation->setParameterText("");
    else
        operation->setParameterText(parameters.chars());
    operation->setReturnType(returnType ? returnType : "");
    operation->setBody(text.chars());
    operation->changed(true);
}

// Rebuilds a declaration as one statement. First "count", second "int", fourth "0" and flag set
// give "static int count = 0" plus the statement end. First "b", second "Box", third "3", template
// text "T" and flag clear give "extern Box<T> b(3)" plus the end.
void AnalysisDocument::writeDeclarationUnit(const char* first, const char* second, const char* third,
                                            const char* fourth, bool flag, const char* templateText)
{
    const DynString name = trimmedText(first ? first : "");
    const DynString type = trimmedText(second ? second : "");
    const DynString parameters = trimmedText(third ? third : "");
    const DynString value = trimmedText(fourth ? fourth : "");
    const DynString templateArguments = trimmedText(templateText ? templateText : "");
    // Parameters or template arguments on their own make no declaration, so they do not prevent
    // the early return.
    if (name.length() == 0 && type.length() == 0 && value.length() == 0)
        return;
    DynString text = DynString::fromChars(flag ? "static " : "extern ");
    text.append(type);
    if (templateArguments.length() != 0) {
        text.appendChars("<");
        text.append(templateArguments);
        text.appendChars(">");
    }
    text.appendChars(" ");
    text.append(name);
    if (parameters.length() != 0) {
        text.appendChars("(");
        text.append(parameters);
        text.appendChars(")");
    }
    if (value.length() != 0) {
        text.appendChars(" = ");
        text.append(value);
    }
    text.appendChars(AnalysisText::statementEnd);
    // Without a current module the finished text is dropped here, since addStatementUnit then
    // returns at once.
    addStatementUnit(text.chars(), 0);
}

}  // namespace modelyard
