// The analysis of one source file or one declaration text into a source module,
// and the reader of the tokens outside class bodies.

#include "analysis/AnalysisDocument.h"
#include "analysis/AnalysisProgress.h"
#include "analysis/AnalysisTexts.h"
#include "analysis/JavaImportList.h"
#include "foundation/ScannerTables.h"
#include "foundation/SourceMarkers.h"
#include "analysis/SourceTextTools.h"
#include "foundation/TextEdits.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "foundation/FilePaths.h"
#include "foundation/FileUtilities.h"
#include "foundation/StringCatalog.h"
#include "foundation/UserNotice.h"
#include "kit/KitFileEntry.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <strings.h>

namespace modelyard {
namespace {

// Ids looked up in the string catalog; helpCannotOpen goes along with the notice that a file
// cannot be opened, and the last three give the texts stored as class modifiers.
constexpr std::uint32_t textCannotOpen = 1107;
constexpr std::int32_t helpCannotOpen = 3128;
constexpr std::uint32_t textAbstract = 11204;
constexpr std::uint32_t textFinal = 11210;
constexpr std::uint32_t textPublic = 2183;

// A flavour-A document reads a header of this extension as one of the second.
constexpr const char* flavourAExtension = ".hpp";
// The dot is part of both constants because extensionOf returns the extension with its dot, while
// replaceExtension takes one without it; flavouredPath therefore skips the first character here.
constexpr const char* flavourAReplacement = ".h";

}  // namespace

// Null is taken as empty, so callers can test the length of the result without checking the
// pointer first.
DynString trimmedText(const char* text)
{
    // The bounds first, then one copy: most texts of a module pass through here.
    const std::string_view kept = blankTrimmed(text ? text : "");
    return DynString::fromBytes(kept.data(), static_cast<std::uint32_t>(kept.size()));
}

// The early return needs both conditions: a path longer than a KitString holds goes through
// KitFileEntry even if it looks normal.
DynString absolutePathOf(const DynString& path)
{
    // Most paths that an analysis meets are absolute and normal already.
    if (path.length() <= KitString::maxLength && isPlainAbsolutePath(std::string_view(path.chars(), path.length())))
        return path;
    return DynString::fromKitString(KitFileEntry(path.toKitString()).absolute().text());
}

// Along the directory list, then the document folder; a name that is absolute and
// exists stands for itself.
DynString locateAlongLists(AnalysisDocument& document, const char* name)
{
    // The order decides which file wins when a name exists in several places: the directory list
    // comes before the document folder. An empty result means not found, and callers test just the
    // length.
    DynString found = findFileOnPath(name, document.directoryList().chars());
    if (found.length() == 0)
        found = findFileOnPath(name, document.documentFolder().chars());
    if (found.length() == 0 && name && name[0] == '/' && fileExists(name))
        found.assignChars(name);
    return found;
}

// Changes the path text alone and does not look at the disk. In a flavour-A document
// "/src/shape.hpp" becomes "/src/shape.h", whatever the case of the extension, so both spellings
// lead to one module. Other paths come back unchanged.
DynString flavouredPath(AnalysisDocument& document, const DynString& path)
{
    const char* extension = extensionOf(path.chars());
    if (document.isFlavourA() && extension && strcasecmp(extension, flavourAExtension) == 0)
        return replaceExtension(path.chars(), flavourAReplacement + 1);
    return path;
}

// A module cloned from the default module under the file's name without folder and
// extension, numbered until no module has the name.
SourceModule* newModuleForPath(DocumentBase& document, const char* path)
{
    const char* slash = std::strrchr(path, KitFileEntry::separator);
    const char* nameStart = slash ? slash + 1 : path;
    const char* extension = extensionOf(nameStart);
    // For "/src/shape.hpp" the extension points at the dot, five characters after the start, which
    // gives "shape". A name that is all extension, such as ".hpp", is used whole, since cutting it
    // would leave nothing.
    const std::size_t nameLength = extension && *extension && extension != nameStart ? extension - nameStart
                                                                                       : std::strlen(nameStart);
    const std::string name(nameStart, nameLength);
    // A path that ends in a separator leaves an empty name, and "module" then stands in as the
    // base for numbering.
    const DynString unique = document.firstFreeModuleName(!name.empty() ? name.c_str() : "module");
    return SourceModule::cloneFrom(*document.ensureDefaultModule(), unique.chars(), path);
}

// Accepts the directive with or without its "#", and with blanks around the word. For # include
// "a/b.h" the name is a/b.h and the flag 0; for #include <vector> it is vector and 1. A macro in
// place of the name, a missing closer or an empty name gives false, and the record is then
// untouched.
bool includeName(const char* text, IncludeRecord& record)
{
    const char* p = text + (*text == '#');
    while (*p == ' ' || *p == '\t')
        ++p;
    const std::size_t wordLength = std::strlen(AnalysisText::includeWord);
    if (std::strncmp(p, AnalysisText::includeWord, wordLength) != 0)
        return false;
    p += wordLength;
    while (*p == ' ' || *p == '\t')
        ++p;
    // The opening character picks the closer to search for; a zero closer means that neither form
    // was found.
    const char closer = *p == '"' ? '"' : *p == '<' ? '>' : '\0';
    const char* end = closer ? std::strchr(p + 1, closer) : nullptr;
    if (!end || end == p + 1)
        return false;
    record.name.assignChars(std::string(p + 1, end).c_str());
    record.delimiterFlag = closer == '>' ? 1 : 0;
    return true;
}

// Finds the file, gets or makes its module, and has readModule fill it. The current file, current
// module and depth are saved and put back, so a call made during the analysis of another file
// leaves that one's state as it was. Only an explicit request reports a file that cannot be
// opened; other names are passed over silently.
void AnalysisDocument::analyseSourceFile(const char* name, bool isExplicit)
{
    if (!name || !*name)
        return;
    // A file read alone is a batch of its own.
    const PathProbeScope probes;
    const DynString found = locateAlongLists(*this, name);
    // In this mode a file that was not asked for explicitly is read only if it is queued. The
    // lookup uses the absolute, flavoured path, the same form that is later recorded in
    // analysedFiles_.
    if (analysisMode() == AnalysisMode::queuedOnly && !isExplicit) {
        if (found.length() == 0 || !queuedFiles_.contains(flavouredPath(*this, absolutePathOf(found)).chars()))
            return;
    }
    // A copy is needed, because analysedFile() is overwritten below while the old path is still
    // wanted for the progress window and the final restore.
    const DynString savedFile = DynString::fromChars(analysedFile().chars);
    SourceModule* savedModule = analysisModule();
    std::unique_ptr<FileStream> file;
    // The file is opened under the path where it was found, before flavouring: a flavour-A
    // document can read a .hpp file from disk while its module is registered under the .h path.
    if (found.length() != 0)
        file = openFileShared(found.chars(), FileAccess::read, FileSharing::denyWrite);
    if (!file) {
        if (isExplicit) {
            DynString text = DynString::fromChars(name);
            text.appendChars(": ");
            text.append(StringCatalog::text(textCannotOpen));
            showUserNotice(UserNoticeKind::error, text.toKitString(), helpCannotOpen);
        }
        return;
    }
    const DynString fullPath = flavouredPath(*this, absolutePathOf(found));
    // A file already analysed is not read again; the progress window still has to be told that the
    // name is finished.
    if (analysedFiles_.contains(fullPath.chars())) {
        if (progressWindow_)
            progressWindow_->markFinished(name);
    } else {
        analysedFile().assign(fullPath.chars());
        SourceModule* module = findModuleByPath(fullPath.chars());
        // A new module has the path and the file's time already.
        const bool made = !module;
        if (made)
            module = newModuleForPath(*this, fullPath.chars());
        // A module that may not change keeps its units and settings. This test must stay ahead of
        // the setters and of readModule, which begins by clearing the units.
        if (!module->mayChange()) {
            if (progressWindow_)
                progressWindow_->markFinished(name);
        } else {
            // Library classes are excluded from generation, and a module that was already excluded
            // stays so when it is analysed again.
            const bool excluded = analysingLibraryClasses() || module->isExcludedFromGeneration();
            module->setExcludedFromGeneration(excluded ? 1 : 0);
            // Records the file's time as well.
            if (!made)
                module->setFilePath(fullPath.chars());
            // Outside library analysis, a module on this list has its exclusion lifted, then
            // leaves the list, so that the override works once. The detach relies on find having
            // made the entry current, so nothing may move the list between the two calls.
            if (!analysingLibraryClasses() && analysisListA().find(module)) {
                module->setExcludedFromGeneration(0);
                analysisListA().detachCurrent();
            }
            if (analysisMode() == AnalysisMode::everythingWithCompanions)
                queueCompanionFile(fullPath.chars());
            if (progressWindow_) {
                progressWindow_->addOpened(name);
                progressWindow_->setCurrentFile(fullPath.chars());
            }
            // Reading starts at depth 1 for this file; the outer depth comes back afterwards, in
            // the progress window too.
            const std::int32_t savedDepth = depth_;
            depth_ = 1;
            if (progressWindow_)
                progressWindow_->setCount(depth_);
            // Recorded before the reading starts, not after: if the same path comes up again while
            // its own text is being read, the test above sees it as done and the analysis does not
            // run into itself.
            analysedFiles_.addAtHead(fullPath.chars());
            SourceScanner scanner(*file);
            readModule(scanner, module);
            // Its own guard stays in its units, which is all that generation writes.
            module->recogniseGuard();
            depth_ = savedDepth;
            if (progressWindow_) {
                progressWindow_->markFinished(name);
                progressWindow_->setCurrentFile(savedFile.chars());
                progressWindow_->setCount(depth_);
            }
        }
    }
    closeFile(file.get());
    analysedFile().assign(savedFile.chars());
    setAnalysisModule(savedModule);
}

// Acts only on paths with the document's first file extension, compared without case. The first
// candidate that exists ends the search, even if it is already queued or analysed, so one header
// adds at most one file.
void AnalysisDocument::queueCompanionFile(const char* path)
{
    const char* extension = extensionOf(path);
    if (!extension || strcasecmp(extension, fileExtA().chars) != 0)
        return;
    // A C header's companion, then the document's implementation file kind.
    const char* candidates[] = {AnalysisText::cCompanionExtension + 1, fileExtB().chars + (fileExtB().chars[0] == '.')};
    for (const char* candidate : candidates) {
        const DynString companion = replaceExtension(path, candidate);
        const DynString found = locateAlongLists(*this, companion.chars());
        if (found.length() == 0)
            continue;
        const DynString full = absolutePathOf(found);
        if (!queuedFiles_.contains(full.chars()) && !analysedFiles_.contains(full.chars())) {
            queuedFiles_.addAtHead(full.chars());
            if (progressWindow_)
                progressWindow_->addWaiting(full.chars());
        }
        return;
    }
}

// Reads text from memory into an existing module, without the file lookup, the queue or the record
// of analysed files. Null text is read as empty, which still clears the module's units. An earlier
// cancel request is dropped first, or readModule would stop before its first token.
void AnalysisDocument::analyseModuleText(SourceModule* module, const char* text)
{
    if (!module)
        return;
    SourceModule* savedModule = analysisModule();
    analysedFile().assign(module->filePath().chars());
    depth_ = 1;
    cancelRequested_ = 0;
    SourceScanner scanner(text ? text : "");
    readModule(scanner, module);
    setAnalysisModule(savedModule);
}

// The token loop behind both entry points. It empties the module, then rebuilds its units in
// source order. Import list and dispatch state belong to one module's text, so fresh ones are set
// up and the outer ones put back at the end, which lets readings nest.
void AnalysisDocument::readModule(SourceScanner& scanner, SourceModule* module)
{
    setAnalysisModule(module);
    module->clearUnits();
    JavaImportList* savedList = importList();
    auto list = std::make_unique<JavaImportList>(this);
    setImportList(list.get());
    DispatchState savedState = std::move(dispatch_);
    resetDispatchState();
    setDescriptionSink(DescriptionSink::none, nullptr);
    DynString token;
    token.reserve(static_cast<std::uint32_t>(tokenCapacity_ > 0 ? tokenCapacity_ : 1));
    while (!cancelRequested()) {
        const ScanTokenCode code = readToken(token, scanner);
        if (code == ScanTokenCode::end)
            break;
        if (code != ScanTokenCode::blanks)
            dispatchTopLevel(token, scanner, code);
    }
    // Text after the last semicolon or brace is still pending here and becomes a statement, also
    // when the loop ended by cancellation.
    keepStatement("");
    setDescriptionSink(DescriptionSink::none, nullptr);
    dispatch_ = std::move(savedState);
    // The outer list must be back in place before this function returns, because the local list is
    // destroyed then and importList() would point at freed memory.
    setImportList(savedList);
}

// While a module is being read, a short name is first resolved through its package and imports,
// and the result is looked up. With no import list the name is looked up as given.
ModelClass* AnalysisDocument::findClass(const char* fullName) const
{
    if (!importList_)
        return DocumentBase::findClass(fullName);
    const DynString resolved = importList_->resolve(fullName ? fullName : "");
    return DocumentBase::findClass(resolved.chars());
}

// Called with the keyword already read. Returns true only if the whole data type was taken; on
// false the scanner stands right after the keyword again, and the caller adds the keyword to the
// statement as an ordinary word.
bool AnalysisDocument::readDataType(SourceScanner& scanner, bool enumeration)
{
    // With other words before the keyword, or inside a class head, this is not the start of a
    // declaration, and nothing is read.
    if (dispatch_.statementText.length() != 0 || dispatch_.classSeen)
        return false;
    const std::uint32_t start = scanner.position();
    if (enumeration ? !readEnumeration(scanner, nullptr, MemberVisibility::none)
                    : !readTypedef(scanner, nullptr, MemberVisibility::none)) {
        // Not of the forms a data type takes: read again as any declaration.
        scanner.seek(start);
        return false;
    }
    if (enumeration) {
        // A semicolon after the enumeration belongs to it and is swallowed, otherwise it would
        // become a statement of its own. Any other token is given back.
        const std::uint32_t afterBody = scanner.position();
        DynString token;
        if (nextSignificantToken(token, scanner) != ScanTokenCode::semicolon)
            scanner.seek(afterBody);
    }
    resetDispatchState();
    return true;
}

void DispatchState::addToStatement(const char* text)
{
    // Text and length go together: the stored length is handed in and replaced by the returned
    // one. Change the text only through here or clear both.
    statementLength = appendSpacedAfter(statementText, statementLength, text);
}

// Ends one declaration and makes ready for the next. pendingDescription is left alone on purpose
// of use: a doc block must outlive resets until declareDispatchedClass takes it.
void AnalysisDocument::resetDispatchState()
{
    dispatch_.nameText.clear();
    dispatch_.modifierText.clear();
    dispatch_.statementText.clear();
    dispatch_.statementLength = 0;
    dispatch_.templateParameters.clear();
    dispatch_.classKind = nullptr;
    dispatch_.classSeen = 0;
    dispatch_.generated = 0;
    dispatch_.afterClassBody = 0;
    dispatch_.openScope = 0;
}

// The declaration text so far and the tail become a statement, when there is any.
void AnalysisDocument::keepStatement(const char* tail)
{
    DispatchState& state = dispatch_;
    state.addToStatement(tail);
    // After "class A { };" the class is already declared and just the semicolon is left, which is
    // dropped. In "class A { } x;" the text is "x;", so it is kept.
    const bool skip = state.afterClassBody && std::strcmp(state.statementText.chars(), AnalysisText::statementEnd) == 0;
    // Copied before the reset, which clears the text it comes from.
    DynString trimmed = trimmedText(state.statementText.chars());
    resetDispatchState();
    if (!skip && trimmed.length() != 0)
        addStatementUnit(trimmed.chars(), 0);
}

// Sorts one token. Words and punctuation pile up in the dispatch state until something settles
// what they are: a brace, semicolon, marker or directive ends the statement, and a class head goes
// to declareDispatchedClass. A forward declaration "class A;" has no brace or base list, so it
// stays a plain statement and declares no class.
void AnalysisDocument::dispatchTopLevel(DynString& token, SourceScanner& scanner, ScanTokenCode code)
{
    DispatchState& state = dispatch_;
    // Only the comments right after the module marker describe the module.
    if (sink_ == DescriptionSink::moduleText && code != ScanTokenCode::comment && code != ScanTokenCode::blanks)
        setDescriptionSink(DescriptionSink::none, nullptr);
    switch (code) {
    case ScanTokenCode::word: {
        const std::int32_t keyword = keywordCode(token.chars());
        switch (keyword) {
        case Keyword::packageWord:
        case Keyword::importWord: {
            DynString collected;
            collectUntilText(scanner, collected, AnalysisText::statementEnd);
            DynString name = trimmedText(collected.chars());
            // Saved first, because keepStatement resets the flag. It is set again below, so a run
            // of generated imports stays marked until another statement or the end marker resets
            // it.
            const bool generated = state.generated != 0;
            keepStatement("");
            // Generated lines get no unit of their own, as the number unit added at their marker
            // stands for them. They still reach the import list below, since names in the module
            // are resolved through it.
            if (!generated) {
                DynString statement = DynString::fromChars(
                    keyword == Keyword::packageWord ? AnalysisText::packageWord : AnalysisText::importWord);
                statement.append(name);
                statement.appendChars(AnalysisText::statementEnd);
                addStatementUnit(statement.chars(), 0);
            }
            // The generator writes all its package and import lines after its marker.
            state.generated = generated ? 1 : 0;
            if (JavaImportList* list = importList()) {
                if (keyword == Keyword::packageWord)
                    list->setPackage(name.chars());
                else
                    list->addImport(name.chars(), true);
            }
            return;
        }
        case Keyword::abstractWord:
        case Keyword::finalWord:
        case Keyword::publicWord: {
            // The modifier is stored twice: as catalog text for a class that may follow, and as
            // the source word in the statement, for when none does. "public final class A"
            // collects two catalog texts with a separator between them.
            const std::uint32_t id =
                keyword == Keyword::abstractWord ? textAbstract : keyword == Keyword::finalWord ? textFinal : textPublic;
            if (state.modifierText.length() != 0)
                state.modifierText.appendChars(AnalysisText::modifierSeparator);
            state.modifierText.append(StringCatalog::text(id));
            state.addToStatement(token.chars());
            return;
        }
        case Keyword::classWord:
        case Keyword::structWord:
        case Keyword::interfaceWord:
            state.classKind = findNamedValue(token.chars());
            state.classSeen = 1;
            state.addToStatement(token.chars());
            return;
        case Keyword::extendsWord:
        case Keyword::implementsWord:
            // Without a class head before it the word is ordinary text of the statement.
            if (state.classSeen) {
                declareDispatchedClass(token, scanner, code);
                return;
            }
            break;
        case Keyword::enumWord:
        case Keyword::typedefWord:
            // At the start of a declaration: a data type of the module.
            if (readDataType(scanner, keyword == Keyword::enumWord))
                return;
            break;
        case Keyword::templateWord: {
            // "template<parameters>": a class declared next is a template.
            const std::uint32_t before = scanner.position();
            DynString next;
            if (nextSignificantToken(next, scanner) != ScanTokenCode::punctuation || std::strcmp(next.chars(), "<") != 0) {
                scanner.seek(before);
                break;
            }
            DynString parameters;
            // Taking the parameters in one piece keeps the "class" of "template<class T>" from
            // reaching the class case and starting a class head. Here templateParameters becomes
            // "class T" and the statement gets the text with its brackets put back.
            collectTemplateText(scanner, parameters);
            state.templateParameters = trimmedText(parameters.chars());
            DynString head = token;
            head.appendChars("<");
            head.append(parameters);
            head.appendChars(">");
            state.addToStatement(head.chars());
            return;
        }
        case Keyword::namespaceWord:
        case Keyword::externWord:
            // Only matters if a brace follows: the block is then entered instead of being
            // collected as a body. For "extern int x;" the semicolon resets it.
            state.openScope = 1;
            state.addToStatement(token.chars());
            return;
        case Keyword::none:
            state.nameText.append(token);
            state.addToStatement(token.chars());
            return;
        default: break;
        }
        state.addToStatement(token.chars());
        return;
    }
    case ScanTokenCode::openParen:
        // If this is a member definition, the call has consumed it; otherwise the parenthesis
        // joins the statement like other text.
        if (!readMemberDefinition(scanner, code))
            state.addToStatement(token.chars());
        return;
    case ScanTokenCode::punctuation:
        if (std::strcmp(token.chars(), AnalysisText::assignment) == 0 && readMemberDefinition(scanner, code))
            return;
        if (std::strcmp(token.chars(), AnalysisText::scope) == 0) {
            // The scope sign goes into the name as well, so that "A::B" is collected whole.
            state.nameText.append(token);
        } else if (state.classSeen && std::strcmp(token.chars(), AnalysisText::baseListStart) == 0) {
            declareDispatchedClass(token, scanner, code);
            return;
        }
        state.addToStatement(token.chars());
        return;
    case ScanTokenCode::blanks: return;
    case ScanTokenCode::comment: dispatchComment(token); return;
    case ScanTokenCode::markedBlock:
        keepStatement("");
        addStatementUnit(token.chars(), 1);
        return;
    case ScanTokenCode::marker:
        keepStatement("");
        // The flag has to be set after keepStatement, which clears it. The number unit holds the
        // place of the generated imports among the units.
        if (std::strcmp(token.chars(), markerCommentText(SourceMarker::generatedImports).chars()) == 0) {
            addNumberUnit(1);
            state.generated = 1;
        } else {
            addStatementUnit(token.chars(), 0);
        }
        return;
    case ScanTokenCode::endMarker: keepStatement(""); return;
    case ScanTokenCode::hash: dispatchDirective(token, scanner); return;
    case ScanTokenCode::openBrace:
        if (state.classSeen) {
            declareDispatchedClass(token, scanner, code);
        } else if (state.openScope) {
            // The declarations of a namespace or linkage block are read as top-level
            // ones; its opening and closing lines stay statements.
            keepStatement(token.chars());
        } else {
            // A definition: its body is kept with its head, as written.
            DynString body;
            // Inner text is collected raw and without its outer braces, which are put back here.
            // No semicolon is awaited: the closing brace ends the definition.
            collectRawText(scanner, body, ScanTokenCode::closeBrace);
            DynString tail = DynString::fromChars("{");
            tail.append(body);
            tail.appendChars("}");
            keepStatement(tail.chars());
        }
        return;
    case ScanTokenCode::semicolon:
    case ScanTokenCode::closeBrace: keepStatement(token.chars()); return;
    default: state.addToStatement(token.chars()); return;
    }
}

// Tries the module marker, then the class marker, then a doc block; what remains goes to the
// current description sink or, if that does not take it, becomes a comment unit.
void AnalysisDocument::dispatchComment(DynString& token)
{
    DispatchState& state = dispatch_;
    if (const char* marker = std::strstr(token.chars(), AnalysisText::moduleMarker)) {
        DynString name = trimmedText(marker + std::strlen(AnalysisText::moduleMarker));
        SourceModule* module = analysisModule();
        if (!module || name.length() == 0)
            return;
        // Appends the suffix until the name is free or belongs to this very module. The second
        // condition lets a module that is analysed again keep its name.
        for (SourceModule* other = findModule(name.chars()); other && other != module; other = findModule(name.chars()))
            name.appendChar(AnalysisText::nameClashSuffix);
        module->rename(name.chars());
        module->setText("");
        // From here the next doc block is the module's text; dispatchTopLevel drops the sink at
        // the first token that is neither comment nor blanks.
        setDescriptionSink(DescriptionSink::moduleText, module);
        addNumberUnit(0);
        return;
    }
    if (const char* marker = std::strstr(token.chars(), AnalysisText::classMarker)) {
        const DynString name = trimmedText(marker + std::strlen(AnalysisText::classMarker));
        ModelClass* modelClass = findClass(name.chars());
        // A class named by a marker may not be declared yet, so it is made here and then looked up
        // again.
        if (!modelClass && name.length() != 0) {
            declareClass(name.chars(), firstItem(), false, "");
            modelClass = findClass(name.chars());
        }
        if (modelClass && modelClass->mayChange()) {
            modelClass->setExtraText("");
            setDescriptionSink(DescriptionSink::classExtraText, modelClass);
        } else {
            // Without this, comments that follow the marker of a locked class would still go to
            // the previous owner.
            setDescriptionSink(DescriptionSink::none, nullptr);
        }
        return;
    }
    // Classification gets a copy to work on. A doc block uses the copy as classified, other
    // comments use the token as it was read.
    DynString text = token;
    const CommentKind kind = classifiedComment(text);
    if (kind == CommentKind::docBlock) {
        // Right after the module marker it describes the module.
        if (sink_ == DescriptionSink::moduleText) {
            // The cast holds because this sink is set together with a module as its owner; keep
            // the two paired.
            static_cast<SourceModule*>(sinkOwner_)->setText(text.chars());
            setDescriptionSink(DescriptionSink::none, nullptr);
            return;
        }
        state.pendingDescription = std::move(text);
        return;
    }
    if (!deliverDescription(token))
        addCommentUnit(token.chars());
}

// Entered from "extends", "implements", the base list sign or the opening brace. With a brace the
// body follows at once; otherwise the base list is read first and the body only if a brace comes
// next. A class that may not change is still read through, but its comment and template settings
// are left alone.
void AnalysisDocument::declareDispatchedClass(DynString& token, SourceScanner& scanner, ScanTokenCode code)
{
    DispatchState& state = dispatch_;
    ModelClass* modelClass = declareClass(state.nameText.chars(), state.classKind, true, state.modifierText.chars());
    if (modelClass && modelClass->mayChange() && state.pendingDescription.length() != 0)
        modelClass->setComment(state.pendingDescription.chars());
    if (modelClass && modelClass->mayChange() && state.templateParameters.length() != 0) {
        modelClass->setTemplate(true);
        modelClass->setTemplateParameters(state.templateParameters.chars());
    }
    // Cleared even if no class could be declared, so the description cannot pass to a later one.
    state.pendingDescription.clear();
    if (modelClass) {
        // The description after the class head is the class's.
        if (modelClass->mayChange())
            setDescriptionSink(DescriptionSink::classComment, modelClass);
        if (code != ScanTokenCode::openBrace) {
            readBaseList(token, scanner, modelClass);
            code = nextSignificantToken(token, scanner);
        }
        if (code == ScanTokenCode::openBrace)
            readClassBody(token, scanner, modelClass);
    }
    resetDispatchState();
    // Set after the reset, which clears it, so that keepStatement can recognise the semicolon
    // behind the body.
    state.afterClassBody = 1;
}

void AnalysisDocument::dispatchDirective(DynString& token, SourceScanner& scanner)
{
    // Closes any unfinished statement first, so the directive's unit comes after the text that
    // precedes it in the source.
    keepStatement("");
    DynString line = token;
    readRestOfLine(scanner, line);
    DynString text = trimmedText(line.chars());
    IncludeRecord record;
    // A directive that includeName does not accept, such as a condition, a define or an include
    // through a macro, is kept as a text unit with its trimmed line.
    if (includeName(text.chars(), record)) {
        addIncludeUnit(record);
        return;
    }
    addTextUnit(text.chars());
}

}  // namespace modelyard
