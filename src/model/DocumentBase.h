#pragma once
// The first layer of the project document: the model's lists and indexes, the
// document's settings and texts, the flavours and option bytes, the lookups by name,
// the autosave countdown, and the notices that the later layers pass to the views.

#include "model/ModuleUnit.h"
#include "model/TypeMapping.h"
#include "model/ViewSettings.h"
#include "foundation/DynString.h"
#include "foundation/FileUtilities.h"
#include "foundation/ItemList.h"
#include "foundation/ObjectBase.h"
#include "foundation/NameIndex.h"
#include "foundation/TextHash.h"
#include "kit/KitFont.h"
#include "model/ViewDefinition.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace modelyard {

class ClassCodeItem;
class ClassMember;
class DataTypeItem;
class FileStream;
class ItemDataComboBox;
class ItemDataList;
class ItemListControl;
class KitProfile;
class ModelClass;
class ModelItemBase;
class ModuleUnit;
enum class ModuleUnitKind : int;
class NamedTypeEntry;
class NamedValue;
class SourceModule;
class TextReplacement;
class TypedefItem;

// Joins a class name and the name of something it holds in a qualified name.
inline constexpr char scopeSeparator[] = "::";

// Set by every document that is made; the model file carries it.
extern std::int32_t storedSharedWord;

// A zero-terminated text in a buffer of fixed size; a longer text is cut to fit.
template <std::size_t Size>
struct FixedText {
    static constexpr std::size_t capacity = Size;
    char chars[Size] = {};

    void assign(const char* text) { copyBounded(chars, text ? text : "", Size); }
};

// A class name chosen in the base-class dialog, kept for the base-class commands.
class ChosenName : public ObjectBase {
public:
    ChosenName(const char* text, ChosenName* next) : text(DynString::fromChars(text)), next(next) {}
    DynString text;
    ChosenName* next;
};

// The layer that every model subsystem calls. It owns the document's source
// modules (in module order, with an index by name), classes (with an index by full
// name), view definitions, typedefs, named types, named kinds, free data types and
// diagram annotations, and lists every module unit of the document without owning
// them.
class DocumentBase : public ObjectBase {
public:
    // The fixed texts a new document starts with.
    static constexpr const char* initialFileName = "noname.mod";
    static constexpr const char* initialSchemaText = "schema";
    static constexpr std::int32_t autosaveCommand = 669;

    // Reads the named kinds and named types from the program profile and the four
    // profile texts from the second profile; the typedef list starts with the
    // fallback typedef.
    DocumentBase();
    ~DocumentBase() override;
    DocumentBase(const DocumentBase&) = delete;
    DocumentBase& operator=(const DocumentBase&) = delete;

    // Every change of the model sets it; saving and opening clear it.
    bool isModified() const { return modified_ != 0; }
    void setModified(bool modified) { modified_ = modified ? 1 : 0; }
    // True from the start of the most derived destructor; the items send no notices then.
    bool isClosing() const { return closing_ != 0; }
    bool isReadOnly() const { return readOnly_ != 0; }
    void setReadOnly(bool flag) { readOnly_ = flag ? 1 : 0; }
    // Set on the source of a merge before its file is opened; opening clears it.
    bool isMergeOpen() const { return mergeOpen_ != 0; }
    void setMergeOpen(bool flag) { mergeOpen_ = flag ? 1 : 0; }
    // The magic read from the model file; 0 before one was read.
    std::int32_t fileMagic() const { return fileMagic_; }
    void setFileMagic(std::int32_t magic) { fileMagic_ = magic; }

    // Flavours, in DocumentBase-flavours.cpp. Switching adds and removes the predefined
    // typedefs of each flavour; a model file's reader sets flavour C directly.
    bool isFlavourA() const { return flavourA_ != 0; }
    bool isFlavourB() const { return flavourB_ != 0; }
    bool isFlavourC() const { return flavourC_ != 0; }
    void setFlavourA(bool on);
    void setFlavourB(bool on);
    void setFlavourC(bool on);
    void restoreFlavourC(bool on) { flavourC_ = on ? 1 : 0; }
    // The first typedef of that name and definition.
    TypedefItem* findPredefinedTypedef(const char* name, const char* definition);
    void translateMultiplicitiesForA();
    void translateMultiplicitiesForB();
    // Stored with the generation paths of a flavour B file.
    std::uint8_t flavourBSwitch() const { return flavourBSwitch_; }
    void setFlavourBSwitch(std::uint8_t value) { flavourBSwitch_ = value; }

    // Option bytes, each 0 or 1.
    std::uint8_t genOptionA() const { return genOptionA_; }
    void setGenOptionA(std::uint8_t value) { genOptionA_ = value; }
    std::uint8_t genOptionB() const { return genOptionB_; }
    void setGenOptionB(std::uint8_t value) { genOptionB_ = value; }
    std::uint8_t genOptionC() const { return genOptionC_; }
    void setGenOptionC(std::uint8_t value) { genOptionC_ = value; }
    // The confirmation switch: while on, the readers ask before they act.
    std::uint8_t option753() const { return option753_; }
    void setOption753(std::uint8_t value) { option753_ = value; }
    std::uint8_t option784() const { return option784_; }
    void setOption784(std::uint8_t value) { option784_ = value; }
    std::uint8_t option763() const { return option763_; }
    void setOption763(std::uint8_t value) { option763_ = value; }
    std::uint8_t option8612() const { return option8612_; }
    void setOption8612(std::uint8_t value) { option8612_ = value; }
    std::uint8_t emitOptionFlag() const { return emitOptionFlag_; }
    void setEmitOptionFlag(std::uint8_t value) { emitOptionFlag_ = value; }
    std::uint8_t schemaOptionFlag() const { return schemaOption_; }
    void setSchemaOptionFlag(std::uint8_t value) { schemaOption_ = value; }
    std::uint8_t schemaQuoteFlag() const { return schemaQuote_; }
    void setSchemaQuoteFlag(std::uint8_t value) { schemaQuote_ = value; }
    std::uint8_t edgeSquareOption() const { return edgeSquare_; }
    void setEdgeSquareOption(std::uint8_t value) { edgeSquare_ = value; }
    // The document commands of the three options that exclude each other; none of
    // them marks the document modified.
    void toggleOption784();
    void toggleOption763();
    void toggleOption8612();
    void toggleOption753() { option753_ = option753_ ? 0 : 1; }

    // The member filter, notation and sort order of the document's class views.
    ViewSettings& viewSettings() { return viewSettings_; }
    ViewGrid& grid() { return grid_; }
    // The logical types of the schema script and their column types.
    TypeMappingList& typeMappings() { return typeMappings_; }
    DynString schemaText() const { return schemaText_; }
    void setSchemaText(const char* text) { schemaText_.assignChars(text); }

    // The texts that new items take.
    const DynString& newMemberTextA() const { return defaultTexts_[0]; }
    void setNewMemberTextA(const char* text) { defaultTexts_[0].assignChars(text); }
    const DynString& newMemberTextB() const { return defaultTexts_[1]; }
    void setNewMemberTextB(const char* text) { defaultTexts_[1].assignChars(text); }
    const DynString& newClassTextA() const { return defaultTexts_[2]; }
    void setNewClassTextA(const char* text) { defaultTexts_[2].assignChars(text); }
    const DynString& newClassTextB() const { return defaultTexts_[3]; }
    void setNewClassTextB(const char* text) { defaultTexts_[3].assignChars(text); }
    // The comment of a new data type.
    const DynString& fifthDefaultText() const { return defaultTexts_[4]; }
    void setFifthDefaultText(const char* text) { defaultTexts_[4].assignChars(text); }
    const DynString& newModuleText() const { return defaultTexts_[5]; }
    void setNewModuleText(const char* text) { defaultTexts_[5].assignChars(text); }

    // The texts and settings that the model file and the window layout keep.
    DynString& fileName() { return fileName_; }
    DynString& documentFolder() { return documentFolder_; }
    // Makes the document folder the current directory; false when that fails.
    bool enterDocumentFolder() const;
    FixedText<200>& analysedFile() { return analysedFile_; }
    DynString& outputDirA() { return outputDirA_; }
    FixedText<10>& fileExtA() { return fileExtA_; }
    DynString& outputDirB() { return outputDirB_; }
    FixedText<12>& fileExtB() { return fileExtB_; }
    // Profile texts 1 to 4: the defaults of outputDirA, fileExtA, outputDirB, fileExtB.
    DynString& profileText(int number) { return profileTexts_[number - 1]; }
    DynString& infoTextA() { return infoTextA_; }
    DynString& infoTextB() { return infoTextB_; }
    FixedText<200>& infoTextC() { return infoTextC_; }
    FixedText<200>& infoTextD() { return infoTextD_; }
    FixedText<200>& infoTextE() { return infoTextE_; }
    FixedText<200>& infoTextF() { return infoTextF_; }
    FixedText<200>& infoTextG() { return infoTextG_; }
    FixedText<200>& infoTextH() { return infoTextH_; }
    DynString& extraTextA() { return extraTextA_; }
    DynString& extraTextB() { return extraTextB_; }
    FixedText<100>& documentTitle() { return documentTitle_; }
    FixedText<128>& projectOptionText() { return projectOptionText_; }
    std::uint8_t projectOptionFlag() const { return projectOptionFlag_; }
    void setProjectOptionFlag(std::uint8_t value) { projectOptionFlag_ = value; }
    DynString& displayOptionText() { return displayOptionText_; }
    DynString& toolCommand() { return toolCommand_; }
    FixedText<128>& pathTextA() { return pathTextA_; }
    FixedText<128>& pathTextB() { return pathTextB_; }
    FixedText<128>& altPathTextA() { return altPathTextA_; }
    FixedText<128>& altPathTextB() { return altPathTextB_; }
    // Generation paths A to G; callers may change them.
    DynString& outputPathA() { return outputPaths_[0]; }
    DynString& outputPathB() { return outputPaths_[1]; }
    DynString& outputPathC() { return outputPaths_[2]; }
    DynString& outputPathD() { return outputPaths_[3]; }
    DynString& outputPathE() { return outputPaths_[4]; }
    DynString& outputPathF() { return outputPaths_[5]; }
    DynString& outputPathG() { return outputPaths_[6]; }
    // The four project option texts and the fifth, which code generation keeps.
    DynString& shortText(int number) { return shortTexts_[number - 1]; }
    DynString& directoryList() { return directoryList_; }
    std::int32_t moduleWindowSetting() const { return moduleWindowSetting_; }
    void setModuleWindowSetting(std::int32_t value) { moduleWindowSetting_ = value; }
    // The four fonts of the diagram views and printing, each with a 16-bit value.
    KitFont& viewFont(int index) { return viewFonts_[index]; }
    std::int16_t viewFontValue(int index) const { return viewFontValues_[index]; }
    void setViewFontValue(int index, std::int16_t value) { viewFontValues_[index] = value; }
    // The option sets the report dialog chose last, offered first the next time.
    const KitString& lastOutputSetName() const { return lastOutputSetName_; }
    void setLastOutputSetName(const KitString& name) { lastOutputSetName_ = name; }
    const KitString& lastReportSetName() const { return lastReportSetName_; }
    void setLastReportSetName(const KitString& name) { lastReportSetName_ = name; }
    // The flag and access of the base-class links the user draws.
    std::uint8_t newLinkFlag() const { return newLinkFlag_; }
    void setNewLinkFlag(std::uint8_t flag) { newLinkFlag_ = flag; }
    std::int32_t newLinkAccess() const { return newLinkAccess_; }
    void setNewLinkAccess(std::int32_t access) { newLinkAccess_ = access; }

    // The model file, held open while the document is open; owned, closed with it.
    FileStream* modelFileStream() const { return modelFile_; }
    void setModelFileStream(FileStream* stream);

    // Backups and autosave.
    bool isBackupOnSave() const { return backupOnSave_ != 0; }
    void setBackupOnSave(bool flag) { backupOnSave_ = flag ? 1 : 0; }
    std::int32_t backupCount() const { return backupCount_; }
    void setBackupCount(std::int32_t count) { backupCount_ = count; }
    bool isAutosaveOn() const { return autosaveOn_ != 0; }
    void setAutosaveOn(bool flag) { autosaveOn_ = flag ? 1 : 0; }
    bool isAutosaveAsking() const { return autosaveAsks_ != 0; }
    void setAutosaveAsking(bool flag) { autosaveAsks_ = flag ? 1 : 0; }
    std::int32_t autosaveMinutes() const { return autosaveMinutes_; }
    // Also lowers the countdown to the new value when that is smaller.
    void setAutosaveMinutes(std::int32_t minutes);
    // Sets the minutes without touching the countdown, as the window layout does.
    void restoreAutosaveMinutes(std::int32_t minutes) { autosaveMinutes_ = minutes; }
    std::int32_t autosaveRetryMinutes() const { return autosaveRetryMinutes_; }
    void setAutosaveRetryMinutes(std::int32_t minutes) { autosaveRetryMinutes_ = minutes; }
    std::int32_t autosaveCountdown() const { return autosaveCountdown_; }
    // A successful save starts the interval again.
    void restartAutosaveCountdown() { autosaveCountdown_ = autosaveMinutes_; }
    // Once a minute for the current document: counts down while modified, and at 0
    // saves (asking first when asked to) unless the application is held.
    void autosaveTick();

    void stampClassTime();
    void stampMemberTime();
    std::int32_t classChangeTime() const { return classChangeTime_; }
    std::int32_t memberChangeTime() const { return memberChangeTime_; }
    void setChangeTimes(std::int32_t classTime, std::int32_t memberTime);

    ItemList& modules() { return modules_; }
    ItemList& typedefs() { return typedefs_; }
    ItemList& namedTypes() { return namedTypes_; }
    ItemList& dataTypes() { return dataTypes_; }
    // The classes in creation order; a class leaves the list when it is destroyed.
    ItemList& classes() { return classes_; }
    bool containsClass(const ModelClass* modelClass);
    ItemList& views() { return views_; }
    // NamedValue entries: the two built-in kinds first; the first is a new class's kind.
    ItemList& namedKinds() { return namedKinds_; }
    NamedValue* firstItem();
    // The diagram annotations of the entity diagram; owned.
    ItemList& annotations() { return annotations_; }
    // Every module unit of the document, whichever module holds it; not owning.
    DocumentUnits& units() { return units_; }
    // Kept by the source analysis.
    ItemList& analysisListA() { return analysisListA_; }
    // The classes the analysis made in its current run, borrowed from the class list:
    // a class leaves it when it is destroyed.
    ItemList& analysedClasses() { return analysedClasses_; }
    ItemList& analysisListB() { return analysisListB_; }
    SourceModule* analysisModule() const { return analysisModule_; }
    void setAnalysisModule(SourceModule* module) { analysisModule_ = module; }

    // Names chosen in the base-class dialog, newest first.
    ChosenName* chosenNames() const { return chosenNames_; }
    ChosenName* pushChosenName(const char* text);
    void clearChosenNames();

    // The three tool windows, owned; each window calls its detach when it is destroyed.
    ObjectBase* moduleWindow() const { return moduleWindow_; }
    void setModuleWindow(ObjectBase* window) { moduleWindow_ = window; }
    void detachModuleWindow() { moduleWindow_ = nullptr; }
    ObjectBase* classListWindow() const { return classListWindow_; }
    void setClassListWindow(ObjectBase* window) { classListWindow_ = window; }
    void detachClassListWindow() { classListWindow_ = nullptr; }
    ObjectBase* viewManagerWindow() const { return viewManagerWindow_; }
    void setViewManagerWindow(ObjectBase* window) { viewManagerWindow_ = window; }
    void detachViewManagerWindow() { viewManagerWindow_ = nullptr; }

    // Kept by SourceModule: the index holds each module under its current name.
    void indexModule(SourceModule* module);
    void unindexModule(SourceModule* module);
    // Kept by SourceModule: the modules that store each file path, so that a path
    // finds its module, and a computed file name its clash, without a walk over
    // every module.
    void indexModulePath(SourceModule* module);
    void unindexModulePath(SourceModule* module);
    std::int32_t modulesWithPath(const std::string& path) const;
    // Kept by DataTypeItem: every data type of the document that has a name and no
    // member, under that name, so that a name finds its free data type without a
    // walk over the list.
    void indexDataType(DataTypeItem* dataType);
    void unindexDataType(DataTypeItem* dataType);
    // Appends the module to the module list and tells the views.
    void addModule(SourceModule* module);
    void removeModule(SourceModule* module);
    // Drops every reference of the document to a module that is going.
    void forgetModule(SourceModule* module);
    // The module that new items go to; may be none.
    SourceModule* selectedModule() const { return selectedModule_; }
    void setSelectedModule(SourceModule* module) { selectedModule_ = module; }
    // Made on the first call with one number unit; the pattern of new modules.
    SourceModule* ensureDefaultModule();
    // None until it is made or read.
    SourceModule* defaultModule() const { return defaultModule_; }
    // The model file's reader hands over the default module it read.
    void adoptDefaultModule(SourceModule* module) { defaultModule_ = module; }

    // Kept by ModelClass: the index holds each registered class under its full name;
    // several classes may share one.
    void indexClass(ModelClass* modelClass);
    void unindexClass(ModelClass* modelClass);
    // For a document that is being emptied and then discarded (the source of a merge):
    // its classes no longer keep the index as they are renamed and leave; a class is
    // then found by a walk of the class list.
    void dropClassIndex();
    // Appends a class made on its own (by a reader, a paste, a copy) to the class list.
    virtual void addItem(ModelClass* modelClass);

    // Lookups, in DocumentBase-lookups.cpp, by exact, case-sensitive name; none when
    // nothing matches. During a Java analysis the analysis layer first resolves a
    // class name through the import list, and only the resolved name is looked for.
    SourceModule* findModule(const char* name) const;
    // The first of the name, then the name counted up (incrementNameSuffix), that no
    // module has.
    DynString firstFreeModuleName(const char* name);
    virtual ModelClass* findClass(const char* fullName) const;
    // The first code item of any class whose key agrees in its first 199 characters.
    ClassCodeItem* findClassCodeItem(const char* key);
    NamedValue* findNamedValue(const char* name);
    ViewDefinition* findViewByName(const char* name);
    // The module (never the default one) whose file path is exactly the path.
    SourceModule* findModuleByPath(const char* path);
    TypedefItem* findTypedef(const char* name);
    TypedefItem* findTypedefByDefinition(const char* definition);
    NamedTypeEntry* findNamedType(const char* name);
    // A name qualified by a known class names the data type of that class's member
    // of data-type code; any other name a free data type.
    DataTypeItem* findTypeByName(const char* name);
    // The first operation of that name in the class the qualifier names.
    ClassMember* findQualifiedOperation(const char* qualifiedName);
    // At the last scope separator: the class of the part before it (none when there
    // is no separator or no such class) and the name after it; without a separator
    // the name is the whole text.
    ModelClass* splitQualifiedName(const char* text, DynString& name) const;
    // The member type code of a type text, trimmed in place: a built-in type name, a
    // class, a class pointer, a named type, else a named type outside the model. A
    // trailing '&' is taken off and sets the reference flag.
    std::int32_t classifyTypeText(DynString& text, bool& isReference);

    // Visitors: each item of the list to the callback, from the head, until the
    // callback answers non-zero; that answer, or 0 at the end of the list.
    template <class Callback>
    long forEachModule(Callback&& callback)
    {
        return forEachOf<SourceModule>(modules_, callback);
    }
    template <class Callback>
    long forEachClassFrom(Callback&& callback)
    {
        return forEachOf<ModelClass>(classes_, callback);
    }
    long forEachClass(long (*callback)(ModelClass*, void*), void* argument);

    // The inheritance links. The base layer only links and unlinks the two classes;
    // the relationship layer keeps its relation list in step too.
    virtual bool addBaseLink(ModelClass* base, ModelClass* derived, std::uint8_t flag, std::int32_t access,
                             const char* name, std::int32_t option);
    virtual void removeBaseLink(ModelClass* base, ModelClass* derived, bool flag);
    bool linkClasses(ModelClass* base, ModelClass* derived, std::uint8_t flag, std::int32_t access,
                     const char* name, std::int32_t option);
    void unlinkClasses(ModelClass* base, ModelClass* derived);
    // Whether the second class lies below the first: it is the first, or is reached
    // from it through derived-class links and nesting.
    virtual bool isBaseOf(ModelClass* upper, ModelClass* lower);

    // Choice controls, in DocumentChoiceFills.cpp: every control shows the same texts
    // for the same items and carries the item as each entry's data. With editableOnly,
    // items the current user may not change are left out.
    void fillViewChoices(ItemDataList& list);
    // Not the default module; only with the list bit (4), and a module excluded from
    // generation only with the excluded bit (1) as well.
    static constexpr std::int32_t moduleMaskListed = 4;
    static constexpr std::int32_t moduleMaskExcluded = 1;
    void fillModuleChoices(ItemDataList& list, bool editableOnly, std::int32_t mask);
    void fillClassChoices(ItemDataList& list, bool editableOnly);
    void fillCodeItemChoices(ItemDataList& list, bool editableOnly);
    // Data types with a name; the rows below also list the unnamed ones, in name order.
    void fillDataTypeChoices(ItemDataList& list, bool editableOnly);
    void fillDataTypeRows(ItemListControl& rows, bool editableOnly);
    void fillClassCombo(ItemDataComboBox& combo);
    // Every entry's data is the named-type code.
    void fillNamedTypeChoices(ItemDataComboBox& combo);
    // The data types of the members of data-type code, class by class.
    void fillMemberTypeChoices(ItemDataComboBox& combo);
    // Two fixed entries, then the typedefs, without data.
    void fillTypedefChoices(ItemDataComboBox& combo);
    void fillNamedKindList(ItemDataList& list);
    void fillNamedKindCombo(ItemDataComboBox& combo);

    // Who asks for a rename: an item's dialog, for the user, may rename only what the
    // user may change (the others are listed in the trace); a merge renames in the
    // copy it builds, everywhere.
    enum class RenameScope { userRights, everything };
    // The old name becomes the new one in the document's title and texts and in every
    // class, data type and module; with wholeWords only where no letter, digit or '_'
    // touches it.
    void renameEverywhere(const char* oldName, const char* newName, bool wholeWords, RenameScope scope);
    // How much of a class a rename of many names walks: all its texts, its own texts
    // alone (its members and code items hold none of the names), or none (renamed
    // already).
    enum class ClassRename { whole, ownTexts, none };
    // The same for any replacement, such as many names at once; `classRename` (else
    // whole for every class) tells how much of each class.
    void renameEverywhere(const TextReplacement& replacement, RenameScope scope,
                          const std::function<ClassRename(const ModelClass&)>& classRename = nullptr);
    // After code generation: the name store file's entries of this program are
    // replaced by the paths of the modules generated. An open failure, a write
    // failure and a name the file cannot take are reported.
    void syncStoreFile();
    static constexpr std::uint32_t storeFileErrorText = 1200;
    static constexpr std::int32_t storeFileErrorHelp = 3118;

    // Notices to the views and browsers; this layer has none, later layers show them.
    virtual void itemChanged(int mode, ObjectBase* item);
    virtual void updateViews(int mode, ModelClass* modelClass, ObjectBase* other);
    virtual void updateAllViews(ObjectBase* item, bool goes);
    virtual void notifyModuleChanged(SourceModule* module, bool removed);
    virtual void notifyUnitChanged(ModuleUnit* unit, SourceModule* module, bool removed);
    // The class views rebuild the member's node (goes: it is being deleted).
    virtual void notifyMemberViews(ModelClass* modelClass, ClassMember* member, bool goes);
    // The model explorers and the views learn that the class changed or goes.
    virtual void notifyClassChange(ModelClass* modelClass, bool goes);
    // A class was added to the document.
    virtual void classAdded(ModelClass* modelClass, ObjectBase* view);

    // Every inheritance link of the class goes, with its mirror in the other class.
    void unlinkFromHierarchy(ModelClass* modelClass);
    // While off, change notices refresh no window; this layer has none.
    virtual void setViewUpdates(bool on);

    // The relationship layer's part; this layer keeps no relations.
    // A member's type changed: its relation follows.
    virtual void onMemberTypeChanged(ModelClass* modelClass, ClassMember* member);
    // A class-typed member goes: so does what belongs to it.
    virtual void onMemberRemoved(ModelClass* modelClass, ClassMember* member);
    // A class goes: every relation with it at either end goes too.
    virtual void onClassRemoved(ModelClass* modelClass);

protected:
    // The most derived destructor marks the document closing before anything goes.
    void markClosing() { closing_ = 1; }
    // Drops the module and class indexes, then (closing, while classes or data types
    // are left) lets every module prepare, then deletes the classes, the data types and
    // the views, in that order, as a closing document does while every layer still stands.
    void deleteModelItems();

private:
    template <class Item, class Callback>
    static long forEachOf(ItemList& list, Callback& callback)
    {
        for (ItemListIter it(list); it.valid();) {
            if (long answer = callback(static_cast<Item*>(it.advance())))
                return answer;
        }
        return 0;
    }

    void readNamedKinds(KitProfile& profile);
    void readNamedTypes(KitProfile& profile);
    void fillFixedTexts();
    // The predefined typedefs of the flavours, by the string id of their definition.
    void addPredefinedTypedef(std::uint32_t textId);
    void removePredefinedTypedef(std::uint32_t textId);
    void appendFallbackTypedef();

    ViewSettings viewSettings_{0};
    std::uint8_t readOnly_ = 0;
    ViewGrid grid_;
    TypeMappingList typeMappings_;
    DynString schemaText_;
    std::uint8_t flavourC_ = 0;
    std::uint8_t schemaOption_ = 0;
    std::uint8_t schemaQuote_ = 0;
    ItemList analysisListA_;
    ItemList analysedClasses_;  // not owning
    ItemList analysisListB_;
    FileStream* modelFile_ = nullptr;
    DynString defaultTexts_[6];
    std::int32_t moduleWindowSetting_ = 6;
    ItemList annotations_;
    KitFont viewFonts_[4];
    std::int16_t viewFontValues_[4] = {};
    KitString lastOutputSetName_;
    KitString lastReportSetName_;
    std::uint8_t mergeOpen_ = 0;
    FixedText<200> analysedFile_;
    DynString documentFolder_;
    DynString outputDirB_;
    FixedText<12> fileExtB_;
    DynString infoTextA_;
    DynString infoTextB_;
    DynString extraTextB_;
    FixedText<128> projectOptionText_;
    std::uint8_t modified_ = 0;
    FixedText<200> infoTextE_;
    DynString toolCommand_;
    DynString extraTextA_;
    FixedText<200> infoTextH_;
    DynString profileTexts_[4];
    std::uint8_t newLinkFlag_ = 0;
    std::int32_t newLinkAccess_ = 1;
    DynString fileName_;
    FixedText<128> altPathTextA_;
    FixedText<128> altPathTextB_;
    DynString outputPaths_[7];
    ChosenName* chosenNames_ = nullptr;
    FixedText<100> documentTitle_;
    ItemList modules_;
    NameIndex moduleIndex_;
    // Where the search for a free module name of each base went on to last, and how
    // many modules had left the index then.
    struct FreeNameHint {
        std::uint64_t removals = 0;
        DynString last;
    };
    std::unordered_map<std::string, FreeNameHint> freeNameHints_;
    std::unordered_map<std::string, std::vector<SourceModule*>, TextHash, std::equal_to<>> modulesByPath_;  // no empty paths
    DocumentUnits units_;
    ItemList typedefs_;
    FixedText<200> infoTextF_;
    FixedText<128> pathTextA_;
    FixedText<128> pathTextB_;
    FixedText<200> infoTextD_;
    FixedText<200> infoTextC_;
    FixedText<200> infoTextG_;
    DynString outputDirA_;
    FixedText<10> fileExtA_;
    std::uint8_t projectOptionFlag_ = 0;
    DynString displayOptionText_;
    ItemList views_;
    ItemList namedTypes_;
    ItemList namedKinds_;
    ItemList dataTypes_;
    std::unordered_map<std::string, std::vector<DataTypeItem*>, TextHash, std::equal_to<>> dataTypesByName_;  // no empty names
    SourceModule* analysisModule_ = nullptr;
    ItemList classes_;
    NameIndex classIndex_;
    std::uint8_t classIndexDropped_ = 0;
    std::uint8_t edgeSquare_ = 1;
    DynString shortTexts_[5];
    std::int32_t fileMagic_ = 0;
    DynString directoryList_;
    SourceModule* defaultModule_ = nullptr;
    std::uint8_t flavourA_ = 0;
    std::uint8_t flavourB_ = 0;
    SourceModule* selectedModule_ = nullptr;
    std::int32_t classChangeTime_;
    std::int32_t memberChangeTime_;
    std::uint8_t flavourBSwitch_ = 0;
    std::uint8_t backupOnSave_ = 1;
    std::int32_t backupCount_ = 999;
    std::uint8_t autosaveOn_ = 1;
    std::uint8_t autosaveAsks_ = 1;
    std::int32_t autosaveMinutes_ = 10;
    std::int32_t autosaveRetryMinutes_ = 3;
    std::int32_t autosaveCountdown_ = 10;
    std::uint8_t genOptionA_ = 1;
    std::uint8_t genOptionB_ = 0;
    std::uint8_t option753_ = 1;
    std::uint8_t option784_ = 0;
    std::uint8_t option763_ = 0;
    std::uint8_t option8612_ = 0;
    std::uint8_t emitOptionFlag_ = 0;
    std::uint8_t genOptionC_ = 0;
    ObjectBase* moduleWindow_ = nullptr;
    ObjectBase* classListWindow_ = nullptr;
    ObjectBase* viewManagerWindow_ = nullptr;
    std::uint8_t closing_ = 0;
};

// Appends the text to the zero-terminated text in the buffer, cut so that both and
// the terminator fit into size bytes; a missing buffer or text changes nothing.
char* clipText(char* buffer, const char* text, std::size_t size);

// Reads the document's four generation texts (output directories and file
// extensions of the two generated file kinds) from the second profile; an empty
// extension is replaced by the extension of its kind.
void loadGenerationTexts(DocumentBase& document);
// The document's output directories and extensions become its four generation
// texts and are written to the second profile under the keys read above.
void saveGenerationTexts(DocumentBase& document);

// Window layouts of files are saved and restored only while this program-wide
// switch is on; on by default.
bool remembersWindowLayout();
void setRemembersWindowLayout(bool flag);

// Item tests for the visitors and ItemList::forEachUntil.
bool moduleNamed(SourceModule* module, const char* name);
// Another module than the given one with that file path.
bool otherModuleWithPath(SourceModule* module, const SourceModule* other, const char* path);
// The same path, or paths whose components agree from the last one upwards as far
// as both reach.
bool moduleWithPathTail(SourceModule* module, const char* path);
bool dataTypeNamed(DataTypeItem* dataType, const char* name);
bool codeItemWithKey(ClassCodeItem* item, const char* key);

// Small helpers of the lookups.
// The first index whose value equals the key, or -1.
std::int32_t indexOfInt(std::int32_t key, const std::int32_t* values, std::int32_t count);
// Callbacks that count the items, or store them in an array and count them; both go on.
long countItem(ObjectBase* item, std::int32_t* counter);
long collectItem(ObjectBase* item, ObjectBase** array, std::int32_t* counter);
// Keeps the later of the running time and the item's modified time; goes on.
long latestModifiedTime(ModelItemBase* item, std::int32_t* latest);
// The unit when it is of that kind, which stops a walk there.
ModuleUnit* findItemOfKind(ModuleUnit* unit, ModuleUnitKind kind);
// The index of the first character where the texts differ, or -1 when the first
// ends first or both are equal; the second form after folding the case of both.
std::int32_t firstDifference(const char* a, const char* b);
std::int32_t firstDifferenceNoCase(const char* a, const char* b);
// Adds the class's numbers of members, code items and derived-class links.
void countClassParts(ModelClass* modelClass, std::int32_t* members, std::int32_t* codeItems,
                     std::int32_t* derivedLinks);

}  // namespace modelyard
