#pragma once
// A source module: the model item that stands for one generated source file.

#include "foundation/DynString.h"
#include "foundation/ItemList.h"
#include "model/ModelItemBase.h"

#include <cstdint>
#include <string>

namespace modelyard {

class AppDialog;
class DocumentBase;
class FileStream;
class FindDialog;
class ItemDataList;
class ItemListControl;
class KitWindow;
class ModuleUnit;
class ModulePropertiesDialog;
class TextReplacement;

// Its units, in generation order, decide what the file holds. A module is in its
// document's module list and module index from construction to destruction, under
// its name at every moment. One module of a document is its default module: never a
// file of its own, its text is the document's text for new modules, and its units
// are the pattern that new modules copy.
class SourceModule : public ModelItemBase {
public:
    SourceModule(DocumentBase& document, const char* name);
    // The document's default module.
    static SourceModule* makeDefault(DocumentBase& document);
    // A module of the pattern's document with copies of the pattern's units, in
    // order (units that cannot be copied are skipped); the document is modified.
    static SourceModule* cloneFrom(SourceModule& pattern, const char* name);
    // The same with the given file path (setFilePath) rather than one made from the
    // name.
    static SourceModule* cloneFrom(SourceModule& pattern, const char* name, const char* path);
    // The document forgets it; the include units that refer to it are deleted; its
    // units are removed (a unit of a model item takes its item with it).
    ~SourceModule() override;

    // Units join and leave it through their own module operations; the item order
    // dialog reorders it in place.
    ItemList& units() { return units_; }
    // The include units, in any module of the document, that refer to this module;
    // they go with it. Kept by the include units.
    ItemList& includedBy() { return includedBy_; }
    // The classes whose second module this is, in the order they took it (a model
    // file's reader gives them in the document's order); kept by the classes.
    ItemList& secondModuleClasses() { return secondModuleClasses_; }
    DocumentBase* document() const { return document_; }

    const DynString& name() const { return name_; }
    // Re-indexes the module under the new name.
    void rename(const char* name);
    // Renames only when the name equals the old text; true when it did.
    bool renameIfNamed(const char* oldName, const char* newName);
    // A name replaced in the module's text and in the texts of its statement, comment
    // and text units; a change touches the module. Units of model items are their
    // items' to change.
    void replaceWord(const TextReplacement& replacement);
    // The default module's text is the document's text for new modules.
    const DynString& text() const;
    void setText(const char* text);
    const DynString& filePath() const { return path_; }
    // Also stores the output file's current time (0 when there is no such file).
    void setFilePath(const char* path);

    // Paths and file times, in SourceModule-paths.cpp. A relative path or directory
    // is one in the document's folder, wherever the program runs from.
    // The output file's full path: the stored path, else the computed file name;
    // with replaceExtension, the path of the file a compiler derives from it.
    DynString resolvedPath(bool replaceExtension);
    static constexpr const char* derivedExtension = ".o";
    // The path as include lines write it: below the first header directory, source
    // directory or the document's folder that holds it, else whole; in the
    // application's path style.
    DynString includePath();
    // The same appended to out: an include line writes it in place.
    void appendIncludePath(std::string& out);
    // The output file's time on disk; 0 when there is no such file.
    std::int32_t currentFileTime();
    // After the file was read, so that it does not count as changed outside.
    void rememberFileTime() { storedFileTime_ = currentFileTime(); }
    void setStoredFileTime(std::int32_t time) { storedFileTime_ = time; }
    // The output path and guard symbol the module would get under the name and file
    // kind given; the module keeps its own.
    void computePathAndGuard(const char* name, bool header, DynString& path, DynString& guard);
    // The file is missing, changed since it was written, or older than the module.
    bool needsRegeneration();
    // The file a compiler makes of the module's first class is missing or older.
    bool needsCompile(bool force);
    static constexpr const char* compiledSuffix = ".class";
    // The name the first package statement declares; empty when none does.
    DynString packageName();

    // The module record of the model file. A read name that another module of the
    // document has already gets the name counter until it is free; the module read
    // is made in the document. The name as read goes to readName when one is given:
    // the unit records name the module by it.
    void writeRecord(FileStream& file) const;
    static SourceModule* readRecord(DocumentBase& document, FileStream& file, DynString* readName = nullptr);
    // The record of files of versions 25 to 35, which describes a pair: this module
    // and the second one of the same base name, found or made.
    void readOldRecord(FileStream& file);
    const DynString& guardSymbolText() const { return guardSymbol_; }
    void setGuardSymbol(const char* symbol) { guardSymbol_.assignChars(symbol); }
    std::int32_t storedFileTime() const { return storedFileTime_; }

    bool isDefaultModule() const { return isDefault_ != 0; }
    bool isExcludedFromGeneration() const { return isDefaultModule() || excluded_ != 0; }
    void setExcludedFromGeneration(std::uint8_t excluded) { excluded_ = excluded; }
    // A header file takes its name from the header directories and extension.
    bool isHeader() const { return header_ != 0; }
    void setHeader(std::uint8_t header) { header_ = header; }
    void clearFileKindFlag() { header_ = 0; }
    bool isProtected() const { return false; }
    // Generating it would write nothing of its own: it is neither excluded nor the
    // default module, no include unit refers to it, and it has no units or the
    // default module's units one by one.
    bool isEmpty();
    // The name with a marker for the default module, or for a module that is
    // excluded from generation, or else empty; lists show modules by it.
    DynString displayLabel();
    static constexpr std::uint32_t defaultMarkerText = 12902;
    static constexpr std::uint32_t excludedMarkerText = 12903;
    static constexpr std::uint32_t emptyMarkerText = 12904;
    // Before it is filled again: the units of model items leave it, the others go.
    void clearUnits();
    // While the document closes, before its items go: the units of items forget the
    // module and leave its list, and the include units that refer to it forget it,
    // so that nothing is looked up in a long list as the items and modules go. The
    // module keeps only the units it owns.
    void prepareForClosing();
    // After it was filled from a source file: a guard made of text units ("#ifndef S",
    // "#define S" right after it, and the "#endif" that closes that block) goes, S
    // becomes the guard symbol and the module a header. A stored guard symbol other
    // than S, or a block that is not closed, changes nothing.
    void takeGuardStatements();
    // The same guard recognised, its symbol stored and the module made a header, but
    // its units kept: what generation writes of a module is only what its units hold.
    void recogniseGuard();

    // Find and replace in the name, the path, the guard symbol and the text, then in
    // the units; false when the run stopped, when a run that opens the item at its
    // match also opens the module's dialog. A module searched before in the run is
    // passed over.
    bool findReplace(FindDialog& dialog);

    // Stamps the module; with notify, also tells the document, which is modified.
    void touch(bool notify);
    // A unit joined, left or changed: the module stamps itself and tells the document.
    void unitChanged(ModuleUnit* unit, bool removed);

    // The module's property dialog: made over the parent on the first call and
    // kept, then shown and brought to the front on every call. It goes with the
    // module, or forgets the module when it closes first.
    void openProperties(KitWindow* parent);
    ModulePropertiesDialog* propertiesDialog() const { return propertiesDialog_; }
    void forgetPropertiesDialog() { propertiesDialog_ = nullptr; }
    // The dialog of the module's text, kept in the same way; it stands over the main
    // window, whichever window opened it.
    void openTexts();
    AppDialog* textsDialog() const { return textsDialog_; }
    void forgetTextsDialog() { textsDialog_ = nullptr; }

    // The item order dialog over the units, shown by their labels and sorted by them
    // byte for byte; answers its end code (1 after OK, the order then being the new one).
    std::uint16_t reorderUnits(KitWindow* parent);
    // One row or entry per unit, in order, with the unit as its data: a list's rows
    // show the label and the icon, a list box's entries the label.
    void fillUnitRows(ItemListControl& list);
    void fillUnitList(ItemDataList& list);

private:
    // The guard recognised, and its three units removed when asked.
    void keepGuard(bool removeUnits);
    // Every change of the stored path goes through here, which the document counts.
    void storePath(const DynString& path);
    // The fields of the record after its name.
    void readRecordFields(FileStream& file);
    // A module of the pattern's document with copies of the pattern's units, no path.
    static SourceModule* cloneUnitsOf(SourceModule& pattern, const char* name);

    ItemList units_;  // not owning: units are removed before the module goes
    ItemList secondModuleClasses_;  // not owning
    ItemList includedBy_;  // not owning: the include units are deleted before the module goes
    DynString name_;
    DynString text_;
    DocumentBase* document_;
    DynString path_;
    std::uint8_t excluded_ = 0;
    std::uint8_t header_ = 0;
    DynString guardSymbol_;
    std::int32_t storedFileTime_ = 0;
    std::uint8_t isDefault_ = 0;
    ModulePropertiesDialog* propertiesDialog_ = nullptr;
    AppDialog* textsDialog_ = nullptr;
};

// The module's file name, unique among its document's stored paths: the name (cut
// at the two name markers, and in the 8.3 path style to 8 characters with the
// counter) in the first directory of its kind, with its kind's extension. A name
// read from a model file or a source never leads out of that directory: its path
// separators are written as '_'.
DynString moduleFileName(SourceModule& module);
inline constexpr const char* moduleNameMarkerA = "<";
inline constexpr const char* moduleNameMarkerB = " ";
// The stored guard symbol, else the file name of the module's path upper-cased,
// each character that cannot stand in a macro name written as '_'.
DynString includeGuardSymbol(SourceModule& module);
// The same appended to out.
void appendIncludeGuardSymbol(std::string& out, SourceModule& module);
// The keywords of the package statement and of the statements that end its place.
inline constexpr const char* packageKeyword = "package";
inline constexpr const char* packageSeparator = ".";
inline constexpr const char* importKeyword = "import";
// A text that opens with the package keyword: the words and separators after it
// joined, without the statement's end, into name.
bool readPackageStatement(const char* text, DynString& name);

// Deletes the document's empty modules; while the confirmation option is on it asks
// first (text 1575): No keeps them, Cancel keeps them and answers false.
bool deleteEmptyModules(KitWindow* parent, DocumentBase& document);

}  // namespace modelyard
