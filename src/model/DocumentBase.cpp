/*
 * Builds, keeps and takes down the base state of a project document: its texts and settings, its
 * lists of model items, the indexes by text and the inheritance links between classes.
 * Construction runs in a fixed order, because the profile texts feed the output directories and
 * file extensions, and the extensions in turn complete the output paths. While the document is
 * open, items enter and leave the indexes through the index and unindex calls, and a minute tick
 * drives autosave through the shell's command routing. Teardown empties the indexes and borrowed
 * lists before it deletes the items they point to. The notices to the views have empty bodies
 * here, which derived layers override.
 */
#include "model/DocumentBase.h"

#include "foundation/TimeClock.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "foundation/FilePaths.h"
#include "foundation/FileStream.h"
#include "foundation/NamedCode.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitModalRunner.h"
#include "kit/KitProfile.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/DocumentHost.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/NamedTypeEntry.h"
#include "model/TypedefItem.h"
#include "ui/BusyIndicator.h"
#include "ui/MessageBox.h"
#include "ui/ModalDialog.h"
#include "ui/ProgramShell.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace modelyard {

std::int32_t storedSharedWord = 0;

namespace {

// These are string catalogue ids, not texts: even the section and key names of the profiles are
// looked up through the catalogue.
constexpr std::uint32_t textCountKey = 11077;
constexpr std::uint32_t textNamedKindSection = 11128;
constexpr std::uint32_t textNamedTypeSection = 11129;
constexpr std::uint32_t textClassKind = 11123;
constexpr std::uint32_t textInterfaceKind = 11216;
constexpr std::uint32_t textAutosaveQuestion = 2043;
constexpr std::int32_t helpAutosaveQuestion = 3117;
constexpr std::uint32_t textProfileTextSection = 11132;
constexpr std::uint32_t textOutputDirAKey = 11133;
constexpr std::uint32_t textOutputDirBKey = 11134;
constexpr std::uint32_t textFileExtAKey = 11135;
constexpr std::uint32_t textFileExtBKey = 11136;

// The entries of the two profile sections are "name:I" and "name:code" under the
// keys Kind0, Kind1, ... and Type0, Type1, ...
const char* const namedKindKeyPrefix = "Kind";
const char* const namedTypeKeyPrefix = "Type";

// The extensions of the first (declarations) and second (definitions) file kind.
const char* const defaultFileExtA = ".h";
const char* const defaultFileExtB = ".cpp";

// The value read replaces whatever the text held. The fallback steps in only when the result is
// empty; with a null fallback an empty value stands.
void readText(KitProfile& profile, std::uint32_t key, DynString& text, const char* fallback)
{
    text.assignKit(profile.readKey(StringCatalog::kitText(key)));
    if (fallback && text.length() == 0)
        text.assignChars(fallback);
}

// The fixed texts of a new document.
const char* const initialAnalysedFile = "";
const char* const initialPathTextA = "template.txt";
const char* const initialPathTextB = "output.txt";
const char* const initialAltPathTextA = "names2.dat";
const char* const initialAltPathTextB = "names.dat";
const char* const initialProjectOptionText = "";
const char* const initialInfoText = "";
const char* const initialDocumentTitle = "";
const char* const initialToolCommand = "make";
const char* const initialShortTexts[5] = {"", "", "", "", ""};
// Paths D, B and F name the template outputs and take the file extension of their kind.
const char* const initialOutputPathA = "";
const char* const initialOutputPathB = "project";
const char* const initialOutputPathC = "";
const char* const initialOutputPathD = "project";
const char* const initialOutputPathE = "";
const char* const initialOutputPathF = "options";
const char* const initialOutputPathG = "";

// The index passes its items untyped and this callback casts them back, so nothing but a
// SourceModule may be put into the module index.
const void* moduleNameKey(const void* module)
{
    return static_cast<const SourceModule*>(module)->name().chars();
}

// Classes are keyed by full name. As with the modules, the cast allows only ModelClass items in
// this index.
const void* classNameKey(const void* modelClass)
{
    return static_cast<const ModelClass*>(modelClass)->fullName().chars();
}

// The text indexes hold each item once under its text, in the order the items came;
// an empty text is not indexed.
template <class Item>
using TextIndex = std::unordered_map<std::string, std::vector<Item*>, TextHash, std::equal_to<>>;

// Nothing here looks for an earlier entry of the same item. A second add would store it twice and
// raise the number that modulesWithPath reports, so each add needs one matching remove.
template <class Item>
void addIndexEntry(TextIndex<Item>& index, const DynString& text, Item* item)
{
    if (text.chars()[0] != '\0')
        index[text.chars()].push_back(item);
}

// The text must be the one the item was added under. With a changed text the lookup misses and the
// old entry stays, so an item leaves the index before its text changes and enters again
// afterwards.
template <class Item>
void removeIndexEntry(TextIndex<Item>& index, const DynString& text, Item* item)
{
    // An index emptied at once (a closing document) is not asked for each item.
    if (index.empty() || text.chars()[0] == '\0')
        return;
    // The map's hash and comparison accept a string view, so the lookup needs no temporary
    // std::string.
    const auto entry = index.find(std::string_view(text.chars()));
    if (entry == index.end())
        return;
    std::vector<Item*>& items = entry->second;
    const auto at = std::find(items.begin(), items.end(), item);
    if (at != items.end())
        items.erase(at);
    // A text without items loses its entry too, so the map does not fill up with old texts and the
    // early test for an empty index can succeed again.
    if (items.empty())
        index.erase(entry);
}

// Passing an error code keeps current_path from throwing; on failure the folder is an empty text.
DynString currentFolder()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return DynString::fromChars(error ? "" : folder.c_str());
}

// Reads the "name:value" entries of one profile section: the count under the count
// key, then the entries under the prefix and the numbers from 0. An entry without
// ':' is skipped; a count larger than the section's keys reads only those.
template <class Entry>
void readProfileEntries(KitProfile& profile, std::uint32_t section, const char* prefix, Entry entry)
{
    // The section has to be selected first, since the key reads and the key count below name no
    // section themselves.
    profile.selectSection(StringCatalog::kitText(section));
    std::int32_t count = profile.readKey(StringCatalog::kitText(textCountKey)).toInt32();
    if (count > profile.keyCount())
        count = profile.keyCount();
    // A zero or negative count reads nothing. With a count of 2 and the prefix "Kind" the keys
    // read are Kind0 and Kind1.
    for (std::int32_t n = 0; n < count; ++n) {
        KitString key(prefix);
        key.append(KitString::fromNumber(n));
        const KitString value = profile.readKey(key);
        // An entry "Node:3" is handed on as the name "Node" and the value "3". The value may be
        // empty, as in "Node:".
        const std::uint16_t colon = value.find(':');
        if (colon != KitString::npos)
            entry(value.substring(0, colon), value.substring(colon + 1));
    }
}

}  // namespace

// Both change times start equal. The member time copies the class time, which works because
// classChangeTime_ is declared first and members are initialised in the order of their
// declaration.
DocumentBase::DocumentBase()
    : moduleIndex_(moduleNameKey), classIndex_(classNameKey), classChangeTime_(currentTime()),
      memberChangeTime_(classChangeTime_)
{
    // This fills the profile texts and must run before fillFixedTexts, which copies the output
    // directories and file extensions out of them.
    loadGenerationTexts(*this);
    fileName_.assignChars(initialFileName);
    analysedFile_.assign(initialAnalysedFile);
    documentFolder_ = currentFolder();
    fillFixedTexts();
    // The two built-in kinds go in before those of the profile, so firstItem gets a built-in kind
    // whatever the profile holds. They pass 1 as the first argument, where profile kinds pass 0.
    namedKinds_.append(new NamedValue(1, StringCatalog::text(textClassKind).chars(), 0));
    namedKinds_.append(new NamedValue(1, StringCatalog::text(textInterfaceKind).chars(), 1));
    // Without a program profile the document has just the two built-in kinds and no named types
    // from here.
    if (KitProfile* profile = programShell().programProfile()) {
        readNamedKinds(*profile);
        readNamedTypes(*profile);
    }
    appendFallbackTypedef();
    typeMappings_ = documentHost().defaultTypeMappings();
    storedSharedWord = 1;
    // The extensions are appended once, from the values fillFixedTexts has set. With ".h" and
    // ".cpp" the paths become "options.cpp", "project.h" and "project.cpp"; a later change of an
    // extension does not reach them through this code.
    outputPaths_[5].assignChars(initialOutputPathF);
    outputPaths_[5].appendChars(fileExtB_.chars);
    outputPaths_[4].assignChars(initialOutputPathE);
    outputPaths_[3].assignChars(initialOutputPathD);
    outputPaths_[3].appendChars(fileExtA_.chars);
    outputPaths_[1].assignChars(initialOutputPathB);
    outputPaths_[1].appendChars(fileExtB_.chars);
    outputPaths_[2].assignChars(initialOutputPathC);
    outputPaths_[0].assignChars(initialOutputPathA);
    outputPaths_[6].assignChars(initialOutputPathG);
    schemaText_.assignChars(initialSchemaText);
}

void loadGenerationTexts(DocumentBase& document)
{
    KitProfile* profile = programShell().secondProfile();
    // Without a second profile only the two extensions are set; the directory texts stay as they
    // were.
    if (!profile) {
        document.profileText(2).assignChars(defaultFileExtA);
        document.profileText(4).assignChars(defaultFileExtB);
        return;
    }
    profile->selectSection(StringCatalog::kitText(textProfileTextSection));
    readText(*profile, textOutputDirAKey, document.profileText(1), nullptr);
    readText(*profile, textOutputDirBKey, document.profileText(3), nullptr);
    readText(*profile, textFileExtAKey, document.profileText(2), defaultFileExtA);
    readText(*profile, textFileExtBKey, document.profileText(4), defaultFileExtB);
}

void saveGenerationTexts(DocumentBase& document)
{
    // The profile texts in the document are updated before the profile is looked for, so they
    // follow the current settings even when there is no profile to write to.
    document.profileText(1) = document.outputDirA();
    document.profileText(2).assignChars(document.fileExtA().chars);
    document.profileText(3) = document.outputDirB();
    document.profileText(4).assignChars(document.fileExtB().chars);
    KitProfile* profile = programShell().secondProfile();
    if (!profile)
        return;
    profile->selectSection(StringCatalog::kitText(textProfileTextSection));
    profile->writeKey(StringCatalog::kitText(textOutputDirAKey), document.profileText(1).toKitString());
    profile->writeKey(StringCatalog::kitText(textOutputDirBKey), document.profileText(3).toKitString());
    profile->writeKey(StringCatalog::kitText(textFileExtAKey), document.profileText(2).toKitString());
    profile->writeKey(StringCatalog::kitText(textFileExtBKey), document.profileText(4).toKitString());
}

// Order matters inside: the short texts are filled first because five of the info texts are copies
// of them, and the profile texts must have been loaded by the caller.
void DocumentBase::fillFixedTexts()
{
    for (int n = 0; n < 5; ++n)
        shortTexts_[n].assignChars(initialShortTexts[n]);
    pathTextA_.assign(initialPathTextA);
    pathTextB_.assign(initialPathTextB);
    altPathTextA_.assign(initialAltPathTextA);
    altPathTextB_.assign(initialAltPathTextB);
    projectOptionText_.assign(initialProjectOptionText);
    infoTextE_.assign(initialInfoText);
    infoTextF_.assign(initialInfoText);
    infoTextH_.assign(initialInfoText);
    documentTitle_.assign(initialDocumentTitle);
    toolCommand_.assignChars(initialToolCommand);
    infoTextA_ = shortTexts_[3];
    infoTextB_ = shortTexts_[4];
    // The array counts from 0 while profileText counts from 1, so elements 0 and 2 are the
    // directories and 1 and 3 the extensions.
    outputDirA_ = profileTexts_[0];
    outputDirB_ = profileTexts_[2];
    // The buffers cut long extensions: with the terminator included, fileExtA_ has room for 9
    // characters and fileExtB_ for 11. saveGenerationTexts writes the cut form back.
    fileExtA_.assign(profileTexts_[1].chars());
    fileExtB_.assign(profileTexts_[3].chars());
    infoTextD_.assign(shortTexts_[0].chars());
    infoTextC_.assign(shortTexts_[1].chars());
    infoTextG_.assign(shortTexts_[2].chars());
}

// The classes go before the data types and the views.
DocumentBase::~DocumentBase()
{
    // By now the derived parts of the document are gone, so a virtual notice sent during the rest
    // of this destructor reaches the empty versions of this layer.
    documentHost().forgetDocument(this);
    // deleteModelItems tests this mark to decide whether the modules must prepare. Setting it
    // again after a derived destructor has done so changes nothing.
    markClosing();
    // Passing null closes and deletes the stream the document holds.
    setModelFileStream(nullptr);
    // A window's destructor may clear this pointer through the detach call while it is being
    // deleted. The assignment afterwards makes sure that no stale pointer is left in either case.
    delete moduleWindow_;
    moduleWindow_ = nullptr;
    delete classListWindow_;
    classListWindow_ = nullptr;
    delete viewManagerWindow_;
    viewManagerWindow_ = nullptr;
    BusyIndicator& busy = BusyIndicator::instance();
    busy.tick();
    deleteModelItems();
    busy.tick();
    // The unit list does not own its entries, so it only forgets them, and it does so before the
    // modules that hold them are deleted.
    units_.forgetAll();
    clearChosenNames();
    // Typedefs go before the modules, because a typedef may still refer to a module.
    typedefs_.deleteAll();
    modules_.deleteAll();
}

void DocumentBase::deleteModelItems()
{
    // The module indexes and the class index go first, so that no item takes itself
    // out of them one at a time while it is deleted.
    moduleIndex_.removeAll();
    modulesByPath_.clear();
    classIndex_.removeAll();
    // This list borrows its classes from the class list, so they are detached, not deleted;
    // deleting them here would destroy them a second time below.
    analysedClasses_.detachAll();
    // Once the items are gone no module holds a unit of one: a second call (each layer
    // of a document calls this as it goes) walks the modules no more.
    if (isClosing() && (classes_.count() != 0 || dataTypes_.count() != 0)) {
        for (ItemListIter it(modules_); it.valid();)
            static_cast<SourceModule*>(it.advance())->prepareForClosing();
    }
    BusyIndicator& busy = BusyIndicator::instance();
    classes_.deleteAll();
    busy.tick();
    dataTypes_.deleteAll();
    busy.tick();
    views_.deleteAll();
}

void DocumentBase::readNamedKinds(KitProfile& profile)
{
    readProfileEntries(profile, textNamedKindSection, namedKindKeyPrefix,
                       [this](const KitString& name, const KitString& rest) {
                           // The marker is read only when something follows the colon. "Name:I"
                           // and "Name:i" give the value 1, while "Name:x" and "Name:" give 0.
                           const char marker = rest.length() ? rest.chars()[0] : '\0';
                           const std::int32_t value = marker == 'I' || marker == 'i' ? 1 : 0;
                           namedKinds_.append(new NamedValue(0, name.chars(), value));
                       });
}

void DocumentBase::readNamedTypes(KitProfile& profile)
{
    readProfileEntries(profile, textNamedTypeSection, namedTypeKeyPrefix,
                       [this](const KitString& name, const KitString& rest) {
                           // A named type stands for a type of its own kind, never for
                           // another named type.
                           const std::int32_t code = rest.toInt32();
                           // An entry with a code outside the range is dropped without a message,
                           // and the entries after it are still read.
                           if (code >= 0 && code < MemberTypeCode::count && code != MemberTypeCode::namedTypeEntry)
                               namedTypes_.append(new NamedTypeEntry(name.chars(), code));
                       });
}

// The search may move the list's current item, as removeModule relies on for the modules, so do
// not call this between finding a class and using the current item.
bool DocumentBase::containsClass(const ModelClass* modelClass)
{
    return classes_.find(modelClass);
}

NamedValue* DocumentBase::firstItem()
{
    return static_cast<NamedValue*>(namedKinds_.at(1));
}

bool DocumentBase::enterDocumentFolder() const
{
    return setCurrentDirectory(documentFolder_.chars());
}

void DocumentBase::setModelFileStream(FileStream* stream)
{
    // Setting the stream already held must do nothing; otherwise it would be closed and deleted
    // and then kept as a dangling pointer.
    if (modelFile_ == stream)
        return;
    if (modelFile_)
        modelFile_->close();
    // The document owns the stream it is given, and the previous one is destroyed here after it
    // was closed.
    delete modelFile_;
    modelFile_ = stream;
}

// With a countdown of 8, a new interval of 5 lowers it to 5, while 20 leaves it at 8, so a longer
// interval takes effect only at the next restart.
void DocumentBase::setAutosaveMinutes(std::int32_t minutes)
{
    autosaveMinutes_ = minutes;
    if (minutes < autosaveCountdown_)
        autosaveCountdown_ = minutes;
}

// At 0 the countdown stays at 0 while anything holds the application, so that the
// first tick after it asks; a failed save leaves it at 0 too.
void DocumentBase::autosaveTick()
{
    // The countdown pauses while autosave is off or nothing is modified. It is not reset, so it
    // goes on from the same value after the next change.
    if (!autosaveOn_ || !modified_)
        return;
    // The test keeps the countdown from going below 0 during ticks in which the save is held back.
    if (autosaveCountdown_ > 0)
        --autosaveCountdown_;
    if (autosaveCountdown_ != 0)
        return;
    ProgramShell& shell = programShell();
    BusyIndicator& busy = BusyIndicator::instance();
    // A save must not start inside a modal dialog or a running operation. Returning with the
    // countdown at 0 makes the next tick try again.
    if (!shell.isAutosaveAllowed() || KitModalRunner::isModalActive() || busy.isWaiting() || busy.isActive() ||
        ModalState::isActive())
        return;
    if (autosaveAsks_) {
        QueryBox box(shell.mainWindow(), MessageBoxStyle::okCancel,
                     StringCatalog::kitText(textAutosaveQuestion));
        box.setHelpId(helpAutosaveQuestion);
        if (box.execute() != resultOk) {
            // After a refusal the question returns when the retry minutes have run down: with 3,
            // the countdown goes 2, 1, 0 and the third tick asks again.
            autosaveCountdown_ = autosaveRetryMinutes_;
            return;
        }
    }
    // The countdown is not restarted here but by restartAutosaveCountdown after a successful save,
    // so until then each tick with unsaved changes tries again.
    shell.routeCommand(autosaveCommand);
}

void DocumentBase::stampClassTime()
{
    classChangeTime_ = currentTime();
}

void DocumentBase::stampMemberTime()
{
    memberChangeTime_ = currentTime();
}

void DocumentBase::setChangeTimes(std::int32_t classTime, std::int32_t memberTime)
{
    classChangeTime_ = classTime;
    memberChangeTime_ = memberTime;
}

// The new name becomes the head of the list. The returned node stays owned by the document and is
// valid until clearChosenNames runs.
ChosenName* DocumentBase::pushChosenName(const char* text)
{
    chosenNames_ = new ChosenName(text, chosenNames_);
    return chosenNames_;
}

void DocumentBase::clearChosenNames()
{
    while (ChosenName* node = chosenNames_) {
        // The head moves on before the node is deleted, because the next pointer lies inside the
        // node.
        chosenNames_ = node->next;
        delete node;
    }
}

void DocumentBase::indexModule(SourceModule* module)
{
    moduleIndex_.insert(module);
}

void DocumentBase::indexModulePath(SourceModule* module)
{
    addIndexEntry(modulesByPath_, module->filePath(), module);
}

// The path is read from the module at this moment, so call this before the module's path changes.
void DocumentBase::unindexModulePath(SourceModule* module)
{
    removeIndexEntry(modulesByPath_, module->filePath(), module);
}

// The path is compared exactly and every module storing it is counted, including one that asks
// about its own path. An empty path gives 0, since such paths are not indexed.
std::int32_t DocumentBase::modulesWithPath(const std::string& path) const
{
    auto entry = modulesByPath_.find(path);
    return entry == modulesByPath_.end() ? 0 : std::int32_t(entry->second.size());
}

void DocumentBase::indexDataType(DataTypeItem* dataType)
{
    // Data types that belong to a member are left out, so that a lookup by name finds free data
    // types only.
    if (!dataType->isMemberOwned())
        addIndexEntry(dataTypesByName_, dataType->nameRef(), dataType);
}

void DocumentBase::unindexDataType(DataTypeItem* dataType)
{
    // Ownership is not tested here: a data type that was never indexed is simply not found, and
    // one that was indexed leaves whatever its owner is now.
    removeIndexEntry(dataTypesByName_, dataType->nameRef(), dataType);
}

void DocumentBase::unindexModule(SourceModule* module)
{
    moduleIndex_.remove(module);
}

void DocumentBase::indexClass(ModelClass* modelClass)
{
    // After dropClassIndex this and unindexClass do nothing, so the emptied index is not partly
    // filled again by classes that are renamed.
    if (!classIndexDropped_)
        classIndex_.insert(modelClass);
}

void DocumentBase::unindexClass(ModelClass* modelClass)
{
    if (!classIndexDropped_)
        classIndex_.remove(modelClass);
}

void DocumentBase::dropClassIndex()
{
    classIndex_.removeAll();
    classIndexDropped_ = 1;
}

// This only appends to the list; entering the class in the index and sending classAdded are
// separate steps for the caller or the class.
void DocumentBase::addItem(ModelClass* modelClass)
{
    classes_.append(modelClass);
}

void DocumentBase::addModule(SourceModule* module)
{
    modules_.append(module);
    // The notice follows the append, so a view that walks the module list in response already
    // finds the module there.
    notifyModuleChanged(module, false);
}

// The search makes the module the list's current item, which is then detached. The module is not
// deleted and no notice is sent, so both are left to the caller.
void DocumentBase::removeModule(SourceModule* module)
{
    if (modules_.find(module))
        modules_.detachCurrent();
}

void DocumentBase::forgetModule(SourceModule* module)
{
    if (selectedModule_ == module)
        selectedModule_ = nullptr;
    if (defaultModule_ == module)
        defaultModule_ = nullptr;
    if (analysisModule_ == module)
        analysisModule_ = nullptr;
    if (analysisListA_.find(module))
        analysisListA_.detachCurrent();
    // The typedefs themselves stay in the document and merely lose their module.
    for (ItemListIter it(typedefs_); it.valid();) {
        auto* typedefItem = static_cast<TypedefItem*>(it.advance());
        if (typedefItem->module() == module)
            typedefItem->setModule(nullptr);
    }
    // Each pass takes the first class again, because forgetSecondModule has to remove the class
    // from this very list; if it did not, the loop would not end.
    while (module->secondModuleClasses().rewind()) {
        auto* modelClass = static_cast<ModelClass*>(module->secondModuleClasses().currentItem());
        modelClass->forgetSecondModule();
        modelClass->touchModified();
    }
}

SourceModule* DocumentBase::ensureDefaultModule()
{
    // The module is made here without a call to addModule, so this step puts nothing in the module
    // list and sends no notice. One handed over by adoptDefaultModule is returned as it is,
    // without an added unit.
    if (!defaultModule_) {
        defaultModule_ = SourceModule::makeDefault(*this);
        // Section 0, the header comment: every module made from the default one has
        // it in its copy.
        new NumberUnit(defaultModule_);
    }
    return defaultModule_;
}

long DocumentBase::forEachClass(long (*callback)(ModelClass*, void*), void* argument)
{
    return forEachClassFrom([&](ModelClass* modelClass) { return callback(modelClass, argument); });
}

bool DocumentBase::addBaseLink(ModelClass* base, ModelClass* derived, std::uint8_t flag, std::int32_t access,
                               const char* name, std::int32_t option)
{
    return linkClasses(base, derived, flag, access, name, option);
}

void DocumentBase::removeBaseLink(ModelClass* base, ModelClass* derived, bool)
{
    unlinkClasses(base, derived);
}

// A link is stored twice, as a base entry in the derived class and a derived entry in the base.
// Either class may be null, and the link is then recorded on the other side alone.
bool DocumentBase::linkClasses(ModelClass* base, ModelClass* derived, std::uint8_t flag, std::int32_t access,
                               const char* name, std::int32_t option)
{
    if (derived) {
        // The duplicate test comes before any change, so a false answer means that neither class
        // was touched. It needs a derived class and is skipped without one.
        if (derived->findBaseRef(base))
            return false;
        derived->addBaseRef(base, flag, access, name, option);
    }
    if (base)
        base->addDerivedRef(derived, flag, access, name, option);
    return true;
}

void DocumentBase::unlinkClasses(ModelClass* base, ModelClass* derived)
{
    if (derived) {
        // findBaseRef leaves the found link as the list's current item, and deleteCurrent depends
        // on that; nothing that moves the list may come between them. The same holds for the
        // derived links below.
        if (derived->findBaseRef(base))
            derived->baseRefs().deleteCurrent();
        // The derived class is told of the change even when no link to the base was found.
        derived->changed(false);
    }
    if (base && base->findDerivedRef(derived))
        base->derivedRefs().deleteCurrent();
}

void DocumentBase::unlinkFromHierarchy(ModelClass* modelClass)
{
    if (!modelClass)
        return;
    // Each pass detaches the first link, so the count falls by one and the loop ends. Walking the
    // list with an iterator instead would mean deleting links under it.
    while (modelClass->baseRefs().count() > 0) {
        modelClass->baseRefs().rewind();
        auto* link = static_cast<BaseClassRef*>(modelClass->baseRefs().detachCurrent());
        // A link may have no target class; then there is no mirror to remove and only the link
        // itself goes.
        if (ModelClass* target = link->targetClass()) {
            if (BaseClassRef* mirror = target->findDerivedRef(modelClass))
                target->derivedRefs().deleteItem(mirror);
        }
        // Detaching handed the link to this function, so it is deleted here, after its target has
        // been read.
        delete link;
    }
    // The same for the other direction: here the mirrors are the base entries of the derived
    // classes. Unlike unlinkClasses, neither loop tells a class that it changed.
    while (modelClass->derivedRefs().count() > 0) {
        modelClass->derivedRefs().rewind();
        auto* link = static_cast<BaseClassRef*>(modelClass->derivedRefs().detachCurrent());
        if (ModelClass* target = link->targetClass()) {
            if (BaseClassRef* mirror = target->findBaseRef(modelClass))
                target->baseRefs().deleteItem(mirror);
        }
        delete link;
    }
}

// This layer answers false for every pair, even for the same class twice; an override has to
// follow the links.
bool DocumentBase::isBaseOf(ModelClass*, ModelClass*)
{
    return false;
}

// These notices are empty, not pure virtual, so model code can call them without asking whether a
// view layer exists, even while the constructor or destructor of this layer runs.
void DocumentBase::itemChanged(int, ObjectBase*) {}

void DocumentBase::updateViews(int, ModelClass*, ObjectBase*) {}

void DocumentBase::updateAllViews(ObjectBase*, bool) {}

void DocumentBase::notifyModuleChanged(SourceModule*, bool) {}

void DocumentBase::notifyUnitChanged(ModuleUnit*, SourceModule*, bool) {}

void DocumentBase::notifyMemberViews(ModelClass*, ClassMember*, bool) {}

void DocumentBase::notifyClassChange(ModelClass*, bool) {}

void DocumentBase::classAdded(ModelClass*, ObjectBase*) {}

void DocumentBase::setViewUpdates(bool) {}

void DocumentBase::onMemberTypeChanged(ModelClass*, ClassMember*) {}

void DocumentBase::onMemberRemoved(ModelClass*, ClassMember*) {}

void DocumentBase::onClassRemoved(ModelClass*) {}

// Adds to the totals instead of setting them, so the caller sets the three counters to zero once
// and can then pass many classes. None of the pointers may be null.
void countClassParts(ModelClass* modelClass, std::int32_t* members, std::int32_t* codeItems,
                     std::int32_t* derivedLinks)
{
    *members += modelClass->members().count();
    *codeItems += modelClass->codeItems().count();
    *derivedLinks += modelClass->derivedRefs().count();
}

}  // namespace modelyard
