#pragma once
// The source-analysis layer of the document chain and the reader of the document's
// profile texts.

#include "foundation/SourceScanner.h"
#include "analysis/SourceTextTools.h"
#include "model/DocumentBase.h"
#include "foundation/DynString.h"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace modelyard {

class AnalysisProgress;
class ClassFileReadAhead;
struct ClassFileReading;
class ClassMember;
class DataTypeItem;
class IncludeUnit;
class JavaImportList;
class KitWindow;
class ModelClass;
class NamedValue;
struct OperationText;
class TemporaryFile;

// Which files and classes an analysis reads besides those asked for by name.
enum class AnalysisMode : std::int32_t {
    // Whatever is found is read; a header brings its implementation file into the
    // queue, and classes a class file refers to are queued.
    everythingWithCompanions = 624,
    // Whatever is found is read; classes a class file refers to are queued.
    everything = 625,
    // Only what is queued is read; nothing more is queued.
    queuedOnly = 626,
};

// An owned list of full paths (and class names) in one analysis run; new entries go
// to the head.
class AnalysisFileList {
public:
    using Entry = std::list<DynString>::const_iterator;

    void addAtHead(const char* path);
    bool contains(const char* path) const;
    void clear();
    bool isEmpty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    // From the head; the run takes its work from here.
    const std::list<DynString>& entries() const { return entries_; }
    void erase(Entry entry);

private:
    std::list<DynString> entries_;
    // How many entries hold each text, by the text of one of them: a run asks for
    // every file it meets whether it is listed, and may list thousands.
    std::unordered_map<std::string_view, std::int32_t> counts_;
};

// The pacing and the comment in hand of the token reader.
struct TokenReaderState {
    // Tokens until the next look at the clock and the event queue.
    std::int32_t countdown = 50;
    // The clock in half seconds at the last look, and the one last shown.
    std::int32_t clock = 0;
    std::int32_t lastShown = 0;
    std::int32_t lastCode = 0;
    DynString commentText;
    std::int32_t commentKind = 0;
    // Set while a description comment runs over several lines.
    std::uint8_t continuation = 0;
    std::uint32_t savedPosition = 0;
};

// What the top-level reader keeps between the tokens of one declaration.
struct DispatchState {
    DynString nameText;
    DynString modifierText;
    DynString pendingDescription;
    // The source text of the declaration so far, kept as a statement when it turns
    // out to be none of the things the reader knows; grown only by addToStatement,
    // which keeps its length, and emptied with it.
    DynString statementText;
    std::uint32_t statementLength = 0;
    // Adds a token's text, spaced as appendSpaced spaces it.
    void addToStatement(const char* text);
    // The parameters of a "template<...>" before the declaration.
    DynString templateParameters;
    NamedValue* classKind = nullptr;
    std::uint8_t classSeen = 0;
    // Set by the marker of generated imports: the next package or import statement
    // is the generator's and is not kept.
    std::uint8_t generated = 0;
    // The ';' after a class body closes the class, not a statement.
    std::uint8_t afterClassBody = 0;
    // A namespace or linkage block: its '{' opens declarations read as top-level ones.
    std::uint8_t openScope = 0;
};

// An include directive as written: the name and whether it stood in angle brackets
// (1) or quotes (0), the two delimiter pairs an include unit writes.
struct IncludeRecord {
    DynString name;
    std::int32_t delimiterFlag = 0;
};

// The second layer of the document: the analysis settings (mode, URL base) and the
// state of one analysis run (queued and analysed files, the progress window, the
// cancel request), besides what the base layer keeps for the analysis.
class AnalysisDocument : public DocumentBase {
public:
    AnalysisDocument() = default;
    // The modules made for includes stay the document's.
    ~AnalysisDocument() override;

    // The switch of the collection dialog, forced on while the declaration text of a
    // class outside the directory lists is read: what the analysis makes is then
    // not generated.
    static bool analysingLibraryClasses();
    static void setAnalysingLibraryClasses(bool flag);

    // Where the next description comment goes; none drops it into a comment unit.
    DynString* commentTarget() const { return commentTarget_; }
    void setCommentTarget(DynString* target) { commentTarget_ = target; }
    // Class files are fetched by URL from the URL base (up to its last '/').
    std::uint8_t urlMode() const { return urlMode_; }
    void setUrlMode(std::uint8_t mode) { urlMode_ = mode; }
    DynString& urlBase() { return urlBase_; }
    // Reserved for the token text of one file.
    std::int32_t tokenCapacity() const { return tokenCapacity_; }
    void setTokenCapacity(std::int32_t capacity) { tokenCapacity_ = capacity; }
    // Set by the progress window's cancel button; ends the token loop.
    bool cancelRequested() const { return cancelRequested_ != 0; }
    void setCancelRequested(bool flag) { cancelRequested_ = flag ? 1 : 0; }
    AnalysisMode analysisMode() const { return mode_; }
    void setAnalysisMode(AnalysisMode mode) { mode_ = mode; }
    // 1 while a file or class text is analysed.
    std::int32_t depth() const { return depth_; }
    void setDepth(std::int32_t depth) { depth_ = depth; }
    bool descriptionsEnabled() const { return descriptionsEnabled_ != 0; }
    void setDescriptionsEnabled(bool flag) { descriptionsEnabled_ = flag ? 1 : 0; }
    // The comment target while a declaration is read.
    DynString& descriptionBuffer() { return descriptionBuffer_; }
    AnalysisFileList& analysedFiles() { return analysedFiles_; }
    AnalysisFileList& queuedFiles() { return queuedFiles_; }
    // Set by the analysis run for its duration; not owned.
    AnalysisProgress* progressWindow() const { return progressWindow_; }
    void setProgressWindow(AnalysisProgress* window) { progressWindow_ = window; }
    // The class files a run reads ahead of its analysis; none outside a run.
    ClassFileReadAhead* classFileReadAhead() const { return classFileReadAhead_; }
    void setClassFileReadAhead(ClassFileReadAhead* readAhead) { classFileReadAhead_ = readAhead; }
    TokenReaderState& tokenReaderState() { return readerState_; }
    // Set only while one Java source file is analysed; not owned.
    JavaImportList* importList() const { return importList_; }
    void setImportList(JavaImportList* list) { importList_ = list; }
    // While an import list is set, only the name it resolves to is looked for.
    ModelClass* findClass(const char* fullName) const override;
    // The folders of included files, ';'-separated, as the analysis finds them.
    DynString& includeDirectories() { return includeDirectories_; }

    // Model building for the source analysis, in AnalysisDocument-modelBuilding.cpp. Each trims its
    // texts first and works in the analysis module. A free data type of the name is
    // changed in place (when the user may change it) rather than made again.
    DataTypeItem* defineAliasType(const char* definition, const char* name);
    DataTypeItem* defineEnumType(const char* name, const char* enumerators);
    // A new data-type member of the class; the answer is the member's own data type.
    DataTypeItem* defineMemberAliasType(ModelClass* owner, std::int32_t visibility, const char* definition,
                                        const char* name);
    DataTypeItem* defineMemberEnumType(ModelClass* owner, std::int32_t visibility, const char* name,
                                       const char* enumerators);
    // An initialisation written outside the class: the attribute's initial value, and
    // the analysis module becomes the class's module of definitions. None when the
    // class or attribute is missing or the class may not be changed.
    ClassMember* defineStaticValue(const char* className, const char* memberName, const char* value);
    // An operation definition that belongs to no known class is kept as a statement of
    // the analysis module. False, keeping nothing, when it is a bodiless definition of
    // a known class outside a header: that one is for the analysis's definition step.
    bool keepOperationText(const OperationText& text);
    // Readers of data types, for the top level and for a class: an enumeration
    // after its keyword ("Name { A, B }", the name optional: "New",
    // numbered until free) and a type alias after "typedef" (up to ';', its last
    // word the name); each becomes a free data type, or a data-type member of the
    // owner, and takes the description buffer as its comment.
    DataTypeItem* readEnumeration(SourceScanner& scanner, ModelClass* owner, std::int32_t visibility);
    DataTypeItem* readTypedef(SourceScanner& scanner, ModelClass* owner, std::int32_t visibility);
    // The source analysis names a base class of the class (none: only find or make
    // it); this layer does nothing, the project document links it.
    virtual void addBaseClassByName(ModelClass* modelClass, const char* baseName, std::uint8_t flag);

    // Tokens, in AnalysisDocument-tokens.cpp. The reader paces the progress window
    // and the event queue and gives every comment one form per kind, joining the
    // lines of a comment written over several.
    ScanTokenCode readToken(DynString& token, SourceScanner& scanner);
    // Skips blank runs; comments become descriptions or comment units.
    ScanTokenCode nextSignificantToken(DynString& token, SourceScanner& scanner);
    // As nextSignificantToken, but a blank run comes back as one blank.
    ScanTokenCode nextCodeToken(DynString& token, SourceScanner& scanner);
    // A kind-4 comment goes to the comment target when there is one and descriptions
    // are on (the target is then cleared); true when it went.
    bool deliverDescription(const DynString& comment);
    // The source text up to the closer matching the code of the opener just read
    // (or, for 0, up to the first closer with no opener), exactly as written; the
    // scanner then stands after that closer. Answers the last code read.
    ScanTokenCode collectRawText(SourceScanner& scanner, DynString& out, ScanTokenCode closing);
    // Code tokens up to the closing code, nested brackets kept with their closers.
    ScanTokenCode collectCodeText(SourceScanner& scanner, DynString& out, ScanTokenCode closing);
    // Code tokens up to one equal to the terminator, which is not kept.
    ScanTokenCode collectUntilText(SourceScanner& scanner, DynString& out, const char* terminator);
    // Tokens as written up to one equal to the terminator, which is not kept; a
    // bracket is taken whole.
    ScanTokenCode collectRawUntilText(SourceScanner& scanner, DynString& out, const char* terminator);
    // After a '<': the text up to its matching '>', which is not kept; brackets and
    // nested '<' are taken whole.
    ScanTokenCode collectTemplateText(SourceScanner& scanner, DynString& out);
    // The characters up to and including the next line feed; a backslash takes the
    // next character along.
    ScanTokenCode readRestOfLine(SourceScanner& scanner, DynString& out);

    // Files and texts, in AnalysisDocument-files.cpp. The file is read into the
    // module of its path (made when there is none); asked for explicitly, a file
    // that cannot be opened is reported.
    virtual void analyseSourceFile(const char* name, bool isExplicit);
    // The declaration text is read into the module, which becomes the current one.
    void analyseModuleText(SourceModule* module, const char* text);
    // One token outside any class body.
    void dispatchTopLevel(DynString& token, SourceScanner& scanner, ScanTokenCode code);
    DispatchState& dispatchState() { return dispatch_; }
    void resetDispatchState();

    // Units of the current module, in AnalysisDocument-actions.cpp.
    void addStatementUnit(const char* text, std::uint8_t flag);
    void addCommentUnit(const char* comment);
    void addNumberUnit(std::int32_t value);
    // "#endif" after an include enclosed by that module's guard drops the guard.
    virtual void addTextUnit(const char* text);
    // Finds or makes the module of the included file; none when no current module.
    virtual IncludeUnit* addIncludeUnit(const IncludeRecord& record);
    // The module of an included file, found by its path or made excluded from
    // generation.
    SourceModule* includedModule(const char* name);

    // Class declarations, in AnalysisDocument-classBody.cpp. Full: a declaration with
    // a body, which sets the kind and the modifier text; else a forward one, which is
    // kept as a statement too.
    virtual ModelClass* declareClass(const char* name, NamedValue* kind, bool full, const char* text);
    void readBaseList(DynString& token, SourceScanner& scanner, ModelClass* modelClass);
    // One entry of a base list: the access and virtual words of a C++ list are passed
    // over, then the qualified name; false when no name follows.
    bool readBaseName(DynString& out, SourceScanner& scanner);
    bool readQualifiedName(DynString& out, SourceScanner& scanner);
    void readClassBody(DynString& token, SourceScanner& scanner, ModelClass* modelClass);
    // At the top level, on the '(' or '=' after a name qualified by a class of the
    // model: the definition of the class's operation or static attribute gives the
    // member declared in the class its body or initial value and its second comment,
    // and the member's definition is placed in the current module. False, nothing
    // read, when the text so far is no definition of a member the class declares.
    bool readMemberDefinition(SourceScanner& scanner, ScanTokenCode code);
    // The members of the class not met again in its body: they go when it ends.
    using MemberList = std::vector<ClassMember*>;
    // Inside a class body: as nextSignificantToken, but comments become descriptions,
    // the special members or comment members; a "/** */" comment is returned.
    ScanTokenCode nextBodyToken(DynString& token, SourceScanner& scanner, ModelClass* modelClass,
                                std::int32_t visibility, MemberList& remaining);
    // One declaration of the body from its first token: attributes, an operation, a
    // static block or a nested class. The label visibility is the one of the last
    // C++ access label; a label read here changes it.
    void readMemberDeclaration(DynString& token, ScanTokenCode code, SourceScanner& scanner, ModelClass* modelClass,
                               MemberList& remaining, MemberList& created, std::int32_t& labelVisibility);
    ClassMember* addAttribute(ModelClass* modelClass, const char* name, std::int32_t visibility, bool isStatic,
                              const char* typeText, const char* lengthText, const char* arrayText,
                              const char* templateText, bool flagB, MemberList& remaining);
    virtual ClassMember* addOperation(ModelClass* modelClass, const char* name, std::int32_t visibility, bool isStatic,
                                      bool isVirtual, const char* returnType, const char* parameterText,
                                      const char* body, bool flagB, bool blockFlag, bool templateArgumentFlag,
                                      const char* templateArguments, const char* templateText,
                                      const char* initialiser, const char* auxText, bool auxFlag, bool throwsFlag,
                                      const char* throwsList, const char* modifierText, MemberList& remaining);

    // Member actions, in AnalysisDocument-actions.cpp. Each finds or makes the member
    // in a class the user may change (none otherwise), takes it out of the remaining
    // members and marks it changed. Comment, directive and verbatim members are
    // always new: a body read again replaces them.
    ClassMember* addSpecialMember(bool kindB, ModelClass* modelClass, std::int32_t visibility, MemberList& remaining);
    ClassMember* addCommentMember(const char* comment, ModelClass* modelClass, std::int32_t visibility,
                                  MemberList& remaining);
    // A conditional block ("#if" ... "#endif") is read whole into one member; an
    // "#endif" that closes the guard around an include drops that guard.
    virtual ClassMember* addDirectiveMember(const char* text, ModelClass* modelClass, std::int32_t visibility,
                                            MemberList& remaining, MemberList& created, SourceScanner& scanner);
    virtual ClassMember* addIncludeMember(const IncludeRecord& record, ModelClass* modelClass,
                                          std::int32_t visibility, MemberList& remaining);
    ClassMember* addVerbatimMember(const char* text, ModelClass* modelClass, std::int32_t visibility,
                                   MemberList& remaining, std::int32_t position);
    // The operation of that name, found or made; its visibility set where the member
    // may change.
    virtual ClassMember* ensureOperation(ModelClass* modelClass, std::int32_t visibility, MemberList& remaining,
                                         const char* name);
    // The body of the class's type declaration operation (by the kind text, the
    // static or the dynamic one), found or made.
    virtual void setSpecialOperationBody(ModelClass* modelClass, const char* body, const char* kindText);
    // The class's initialise, register or describe operation (by the kind text),
    // found or made, with its parameters, return type and body. Parameters that name
    // exactly the base classes in order are the generator's and kept as none.
    virtual void setSpecialOperation(ModelClass* modelClass, const char* body, const char* parameterText,
                                     const char* kindText, const char* returnType);
    // A declaration kept as a statement of the current module: "static" (flag) or
    // "extern", the type with its template arguments, the name, the parameters in
    // parentheses and " = " value, each where given; nothing when name, type and
    // value are all empty.
    void writeDeclarationUnit(const char* first, const char* second, const char* third, const char* fourth,
                              bool flag, const char* templateText);
    // The member that holds the nested class of that name, found again or made with
    // its class; none when the outer class may not change and has none.
    virtual ClassMember* addNestedClassMember(const char* name, ModelClass* outer, std::int32_t visibility,
                                              MemberList& remaining);

    // Analysis runs, in AnalysisRun.cpp, and the two options the file collection
    // dialog writes besides the mode. A run disables the owner's window and holds
    // the autosave from start to end, shows the progress window and works off the
    // queue: each entry is analysed (unless the run was cancelled) and then that
    // very entry leaves the queue, wherever the analysis has put others meanwhile.
    // The names of the list, in list order; the directory list is rewritten first,
    // each entry once and followed by ';', and the output log shows the run. Empty
    // modules are removed afterwards (the user may be asked).
    bool analyseFileList(const std::vector<DynString>& files, KitWindow* owner);
    // The names of a text, separated by blanks, from the last to the first, in the
    // given folder; one name alone is analysed directly.
    bool analyseNamedFiles(const char* folder, const char* names, KitWindow* owner);
    // Set by every confirmed collection dialog.
    std::uint8_t analysisFlag() const { return analysisFlag_; }
    void setAnalysisFlag(std::uint8_t flag) { analysisFlag_ = flag; }
    // A check box the dialog keeps hidden; its state is carried over as it is.
    std::uint8_t hiddenAnalysisOption() const { return hiddenAnalysisOption_; }
    void setHiddenAnalysisOption(std::uint8_t option) { hiddenAnalysisOption_ = option; }

    // Include and import resolution and the class files of an analysis
    // (AnalysisDocument-resolve.cpp).
    // One chosen file or class of a run: the URL base is set from the name, a
    // class file is resolved as a class, anything else analysed as a source; the
    // progress window marks the name finished.
    void analyseFile(const char* name, bool explicitly);
    // A class (a.b.C, a.b.C.class, a path or a URL of its class file) found along
    // the folder lists or fetched from the URL base is read and analysed: as its
    // source when the source is found, else as a library module of its
    // declarations; outside mode 626 the classes it names are queued. A class only
    // on the class path is not analysed; one found nowhere is logged only when
    // asked for explicitly. A class is resolved at most once in a run.
    void resolveClass(const char* name, bool explicitly);
    // Read a class file, its declaration text split into the source file name (a
    // bare file name) and the rest; false, logged, when the file cannot be opened
    // or read, and false when the class names no source file. A local class file
    // that the run's read-ahead holds is taken from there. A fetched class file
    // lies in a temporary file only while it is read.
    bool readLocalClassFile(const char* path, ClassFileReading& reading);
    bool readFetchedClassFile(const char* name, ClassFileReading& reading);
    // The name itself when it starts with the whole URL base, else the base and the name.
    DynString composeClassUrl(const char* name);
    // Whether the class's URL answers; false outside URL mode. Each URL is asked
    // once in a program run; a failure is logged.
    bool checkClassUrl(const char* name);
    // The class file fetched into a new private temporary file, which goes with
    // the object; none outside URL mode and when the fetch failed (logged).
    std::optional<TemporaryFile> fetchClassFile(const char* name);
    // URL mode and the URL base (up to the last '/') for a name that is a URL
    // that answers; otherwise URL mode off and an empty base.
    void setUrlBase(const char* name);
    // Among the analysed files, compared as paths.
    bool isAnalysed(const char* name);
    // The file found along the ';'-separated list, opened; none when not found.
    std::unique_ptr<FileStream> openFoundFile(const char* name, FileAccess access, FileSharing sharing,
                                              const DynString& list);

private:
    std::uint8_t analysisFlag_ = 1;
    std::uint8_t hiddenAnalysisOption_ = 0;

private:
    // The common part of the two analyses: the token loop over the scanner into the
    // current module, with an import list of its own.
    void readModule(SourceScanner& scanner, SourceModule* module);
    void declareDispatchedClass(DynString& token, SourceScanner& scanner, ScanTokenCode code);
    void dispatchComment(DynString& token);
    void dispatchDirective(DynString& token, SourceScanner& scanner);
    // A directive inside a class body, up to the end of its line.
    void readBodyDirective(DynString& token, SourceScanner& scanner, ModelClass* modelClass,
                           std::int32_t visibility, MemberList& remaining, MemberList& created);
    // After the class keyword inside a body: false (nothing read) when no nested
    // class follows.
    bool readNestedClass(DynString& token, SourceScanner& scanner, ModelClass* outer, std::int32_t visibility,
                         MemberList& remaining, MemberList& created);
    void keepStatement(const char* tail);
    // "enum" or "typedef" at the start of a top-level declaration; false, nothing
    // read, when no data type follows.
    bool readDataType(SourceScanner& scanner, bool enumeration);
    void takeDescription(DataTypeItem* dataType);
    // Mode 624: the implementation file of a header joins the queue.
    void queueCompanionFile(const char* path);
    // Where a description read into the description buffer goes.
    enum class DescriptionSink { none, moduleText, classExtraText, classComment, memberComment };
    void setDescriptionSink(DescriptionSink sink, ObjectBase* owner);

    DescriptionSink sink_ = DescriptionSink::none;
    ObjectBase* sinkOwner_ = nullptr;
    DispatchState dispatch_;
    DynString includeDirectories_;
    // The name the last enumeration without one was given.
    DynString lastUnnamedType_;
    // Class bodies inside each other; deeper ones are passed over whole.
    std::int32_t bodyDepth_ = 0;

    DynString* commentTarget_ = nullptr;
    JavaImportList* importList_ = nullptr;
    std::uint8_t urlMode_ = 0;
    DynString urlBase_;
    std::int32_t tokenCapacity_ = 30000;
    std::uint8_t cancelRequested_ = 0;
    AnalysisMode mode_ = AnalysisMode::queuedOnly;
    std::int32_t depth_ = 0;
    std::uint8_t descriptionsEnabled_ = 1;
    DynString descriptionBuffer_;
    AnalysisFileList analysedFiles_;
    AnalysisFileList queuedFiles_;
    AnalysisProgress* progressWindow_ = nullptr;
    ClassFileReadAhead* classFileReadAhead_ = nullptr;
    TokenReaderState readerState_;
};

// Helpers shared by the analysis files. The comment's kind; the text loses its prefix,
// its closer and its outer blanks.
CommentKind classifiedComment(DynString& text);
// A copy of the text without its outer blanks.
DynString trimmedText(const char* text);
// The absolute form of a path.
DynString absolutePathOf(const DynString& path);
// The file along the directory list, then the document folder; an absolute name
// that exists stands for itself. Empty when it is found nowhere.
DynString locateAlongLists(AnalysisDocument& document, const char* name);
// A flavour-A document reads one header extension as another.
DynString flavouredPath(AnalysisDocument& document, const DynString& path);
// A module cloned from the default module for the file, named after it and numbered
// until the name is free.
SourceModule* newModuleForPath(DocumentBase& document, const char* path);
// The member leaves the remaining members, when it is among them.
void takeOutOfRemaining(AnalysisDocument::MemberList& remaining, ClassMember* member);
// A member met again goes to the end of its class's list, so that the order of the
// members follows the source.
void moveMemberToEnd(ModelClass* modelClass, ClassMember* member);
// An "#include" directive's name and delimiters; false for any other text.
bool includeName(const char* text, IncludeRecord& record);
// A directive "#word argument": its word and the first word of its argument.
bool directiveParts(const char* text, DynString& word, DynString& argument);
// Whether the text is a directive of that word, read in place.
bool directiveWordIs(const char* text, const char* word);

}  // namespace modelyard
