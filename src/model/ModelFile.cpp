// The main part of the model file: thirteen sections from the modules to the settings
// after the module units, written in the current form and read under the rules of
// every version that was ever written.

#include "model/ModelFile.h"

#include "foundation/TimeClock.h"
#include "model/ModuleUnitRecords.h"
#include "model/SourceModule.h"
#include "model/ModelFileFields.h"
#include "model/ModelFileVersion.h"
#include "foundation/BinaryIo.h"
#include "foundation/FilePaths.h"
#include "foundation/FileStream.h"
#include "foundation/StringCatalog.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/DocumentBase.h"
#include "model/ModelClass.h"
#include "model/ModelRecords.h"
#include "model/ModelTexts.h"
#include "model/TypedefItem.h"
#include "model/ViewDefinition.h"
#include "ui/BusyIndicator.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace modelyard {
namespace {

// What the reserved word after the version holds; readers skip it.
constexpr std::int32_t reservedWordValue = 0;
// Code item keys are stored from a buffer of this size.
constexpr std::size_t codeItemKeyCapacity = 200;
// What old files get for texts that they did not store.
constexpr const char* defaultDisplayOptionText = "";
constexpr std::uint32_t textDefaultOutputPathG = 11152;
// What a module and a typedef are called until their records have been read.
constexpr const char* placeholderModuleName = "module";
constexpr const char* placeholderTypedefText = "typedef";
// The least bytes of one record of each section, whatever its version: what a count
// may claim of the rest of the file.
namespace Smallest {
constexpr std::int64_t module = 4;        // its name
constexpr std::int64_t classRecord = 8;   // id and name
constexpr std::int64_t link = 8;          // the two class ids
constexpr std::int64_t member = 8;        // class id and name
constexpr std::int64_t codeItem = 8;      // class id and key
constexpr std::int64_t dataType = 16;     // name, form, definition, comment, literal count
constexpr std::int64_t view = 12;         // name, description, flag, class count
constexpr std::int64_t typedefRecord = 8; // name and definition
constexpr std::int64_t moduleUnits = 6;   // module name and unit count
}  // namespace Smallest
// The legacy text after the legacy switch of settings block C.
constexpr std::size_t legacyTextCapacity = 200;
// What the writer puts into the two legacy words of settings block C.
constexpr std::int32_t legacySwitchWritten = 0;
constexpr std::int32_t legacyWordWritten = 1;

// The first file version with each field or rule.
namespace Since {
constexpr std::int32_t classBodies = 1;
constexpr std::int32_t codeItemBodies = 2;
constexpr std::int32_t pathTextB = 4;
constexpr std::int32_t projectOption = 5;
constexpr std::int32_t legacyProjectText = 6;
constexpr std::int32_t infoTexts = 7;
constexpr std::int32_t titleTexts = 8;
constexpr std::int32_t linkFlags = 12;
constexpr std::int32_t pathTextA = 14;
constexpr std::int32_t viewDefinitions = 15;
constexpr std::int32_t outputDirectories = 16;
constexpr std::int32_t linkNames = 19;
constexpr std::int32_t typedefs = 20;
constexpr std::int32_t option763 = 21;
constexpr std::int32_t modules = 25;
constexpr std::int32_t blockCRest = 26;
constexpr std::int32_t twoSidedLinks = 27;
constexpr std::int32_t moduleUnits = 27;
constexpr std::int32_t generatorOptions = 28;
constexpr std::int32_t flavourBSwitch = 29;
constexpr std::int32_t classChangeTime = 30;
constexpr std::int32_t alternativePaths = 31;
constexpr std::int32_t option784 = 32;
constexpr std::int32_t flavourBBlock = 32;
constexpr std::int32_t option8612 = 33;
constexpr std::int32_t outputPathG = 34;
constexpr std::int32_t viewSettings = 35;
constexpr std::int32_t moduleNames = 36;
constexpr std::int32_t nestedWord = 37;
constexpr std::int32_t linkAccess = 39;
constexpr std::int32_t outerNames = 41;
constexpr std::int32_t generatorOptionC = 43;
constexpr std::int32_t storedModulePaths = 44;
constexpr std::int32_t typeMappings = 46;
constexpr std::int32_t linkOption = 46;
constexpr std::int32_t schemaQuoting = 47;
constexpr std::int32_t documentGrid = 48;
constexpr std::int32_t memberChangeTime = 49;
constexpr std::int32_t reservedWord = 50;
}  // namespace Since

// Status texts of the long operation.
constexpr std::uint32_t textClasses = 1003;
constexpr std::uint32_t textCodeItems = 1004;
constexpr std::uint32_t textDataTypes = 1005;
constexpr std::uint32_t textSettings = 1112;
constexpr std::uint32_t textClassLinks = 1113;
constexpr std::uint32_t textMembersOf = 1114;

void showMembersStatus(ModelClass& modelClass)
{
    BusyIndicator::instance().setStatus(StringCatalog::text(textMembersOf).chars(),
                                        {modelClass.qualifiedName().chars()});
}

void busyStep()
{
    BusyIndicator::instance().step();
}

// The writer's walks.

// The unit in which memory reaches the processor.
constexpr std::size_t cacheLineSize = 64;

struct ClassPartCounts {
    std::int32_t members = 0;
    std::int32_t codeItems = 0;
    std::int32_t derivedLinks = 0;
};



void writeClassRecord(ModelClass& modelClass, FileStream& stream, const ClassNumberTable& classIds)
{
    // A class of a damaged file whose holding member never came is written as a
    // top-level class under the name it has.
    ModelClass* outer = modelClass.outerClass();
    binWriteInt32(stream, classNumberOf(classIds, &modelClass));
    binWriteString(stream, modelClass.name());
    binWriteInt16(stream, outer ? 1 : 0);
    if (outer)
        binWriteString(stream, outer->qualifiedName());
    saveClass(modelClass, stream);
}

void writeClassLinkRecord(ModelClass& owner, BaseClassRef& link, std::uint8_t selector, FileStream& stream,
                          const ClassNumberTable& classIds)
{
    binWriteInt32(stream, classNumberOf(classIds, &owner));
    binWriteInt32(stream, classNumberOf(classIds, link.targetClass()));
    binWriteBool16(stream, link.isFlagged() ? 1 : 0);
    binWriteInt16(stream, link.access());
    binWriteString(stream, link.nameText());
    binWriteBool16(stream, selector);
    binWriteInt16(stream, link.option());
}

// A link to a class outside the class list would be dropped on reading; it is left out,
// so that the section holds exactly twice the links that its count gives.
bool linksListedClass(BaseClassRef& link, const ClassNumberTable& classIds)
{
    return classIds.find(link.targetClass()) != 0;
}

ClassPartCounts countClassParts(DocumentBase& document, const ClassNumberTable& classIds)
{
    ClassPartCounts counts;
    forEachItem<ModelClass>(document.classes(), [&](ModelClass& modelClass) {
        counts.members += modelClass.members().count();
        counts.codeItems += modelClass.codeItems().count();
        forEachItem<BaseClassRef>(modelClass.derivedRefs(), [&](BaseClassRef& link) {
            counts.derivedLinks += linksListedClass(link, classIds) ? 1 : 0;
        });
    });
    return counts;
}

void writeClassLinks(ModelClass& modelClass, FileStream& stream, const ClassNumberTable& classIds)
{
    forEachItem<BaseClassRef>(modelClass.derivedRefs(), [&](BaseClassRef& link) {
        if (linksListedClass(link, classIds))
            writeClassLinkRecord(modelClass, link, 0, stream, classIds);
    });
    forEachItem<BaseClassRef>(modelClass.baseRefs(), [&](BaseClassRef& link) {
        if (linksListedClass(link, classIds))
            writeClassLinkRecord(modelClass, link, 1, stream, classIds);
    });
}

}  // namespace

void writeMemberRecordStep(ClassMember& member, std::int32_t classId, FileStream& stream,
                           const ClassNumberTable& classIds)
{
    BusyIndicator::instance().tick();
    binWriteInt32(stream, classId);
    saveClassMember(member, stream, classIds);
}

namespace {

void writeClassMembers(ModelClass& modelClass, FileStream& stream, const ClassNumberTable& classIds)
{
    showMembersStatus(modelClass);
    const std::int32_t classId = classNumberOf(classIds, &modelClass);
    // A member's record takes fields from all over its large block and its name from a
    // block of its own, in an order the processor does not foresee. The walk runs one
    // member ahead of the writing, so that while a member is written the block of the
    // member after next and the name of the next one come from memory.
    ItemListIter it(modelClass.members());
    auto* next = it.valid() ? static_cast<ClassMember*>(it.advance()) : nullptr;
    while (ClassMember* member = next) {
        next = it.valid() ? static_cast<ClassMember*>(it.advance()) : nullptr;
        if (const auto* afterNext = reinterpret_cast<const char*>(it.current())) {
            // The walk has asked for the first line already.
            for (std::size_t offset = cacheLineSize; offset < sizeof(ClassMember); offset += cacheLineSize)
                __builtin_prefetch(afterNext + offset);
        }
        if (next)
            __builtin_prefetch(next->nameRef().chars());
        writeMemberRecordStep(*member, classId, stream, classIds);
    }
}

void writeCodeItemRecord(ClassCodeItem& item, std::int32_t classId, FileStream& stream)
{
    binWriteInt32(stream, classId);
    char key[codeItemKeyCapacity];
    item.copyNameBounded(key, sizeof key);
    binWriteChars(stream, key);
    saveClassCodeItem(item, stream);
}

void writeClassCodeItems(ModelClass& modelClass, FileStream& stream, const ClassNumberTable& classIds)
{
    const std::int32_t classId = classNumberOf(classIds, &modelClass);
    forEachItem<ClassCodeItem>(modelClass.codeItems(),
                               [&](ClassCodeItem& item) { writeCodeItemRecord(item, classId, stream); });
}

}  // namespace

namespace {

void writeText(FileStream& stream, const DynString& text)
{
    binWriteString(stream, text);
}

template <std::size_t Size>
void writeText(FileStream& stream, const FixedText<Size>& text)
{
    binWriteChars(stream, text.chars);
}

void readText(FileStream& stream, DynString& text)
{
    binReadString(stream, text);
}

// The whole stored text is read; what does not fit the field is dropped.
template <std::size_t Size>
void readText(FileStream& stream, FixedText<Size>& text)
{
    binReadCharsInto(stream, text.chars, Size);
}

void skipTexts(FileStream& stream, int count)
{
    for (int i = 0; i < count; ++i)
        binReadText(stream);
}

void writeSettingsBlockA(DocumentBase& document, FileStream& stream)
{
    SourceModule* selected = document.selectedModule();
    writeText(stream, selected ? selected->name() : DynString());
    writeText(stream, document.pathTextB());
    writeText(stream, document.toolCommand());
    binWriteBool16(stream, document.projectOptionFlag());
    writeText(stream, document.projectOptionText());
    writeText(stream, document.pathTextA());
    writeText(stream, document.altPathTextB());
    writeText(stream, document.altPathTextA());
    writeText(stream, document.displayOptionText());
    writeText(stream, document.infoTextA());
    writeText(stream, document.infoTextB());
    writeText(stream, document.infoTextC());
    writeText(stream, document.infoTextD());
    writeText(stream, document.infoTextE());
    writeText(stream, document.infoTextF());
    writeText(stream, document.infoTextG());
    writeText(stream, document.infoTextH());
    writeText(stream, document.documentTitle());
    writeText(stream, document.extraTextA());
    writeText(stream, document.extraTextB());
}

void writeSettingsBlockB(DocumentBase& document, FileStream& stream)
{
    writeText(stream, document.outputDirA());
    writeText(stream, document.outputDirB());
    writeText(stream, document.fileExtA());
    writeText(stream, document.fileExtB());
}

void writeSettingsBlockC(DocumentBase& document, FileStream& stream)
{
    binWriteBool16(stream, document.option763());
    binWriteBool16(stream, document.option784());
    binWriteBool16(stream, document.option8612());
    binWriteInt16(stream, storedSharedWord);
    binWriteBool16(stream, document.genOptionB());
    binWriteInt16(stream, legacySwitchWritten);
    binWriteInt16(stream, legacyWordWritten);
}

void writeFlavourBBlock(DocumentBase& document, FileStream& stream)
{
    binWriteBool16(stream, document.flavourBSwitch());
    for (DynString* path : {&document.outputPathF(), &document.outputPathE(), &document.outputPathD(),
                            &document.outputPathC(), &document.outputPathB(), &document.outputPathA(),
                            &document.outputPathG()})
        writeText(stream, *path);
}

void writeSettingsBlockD(DocumentBase& document, FileStream& stream)
{
    binWriteBool16(stream, document.genOptionA());
    binWriteBool16(stream, document.emitOptionFlag());
    binWriteInt32(stream, document.classChangeTime());
    binWriteInt32(stream, document.memberChangeTime());
    // Only a file of a B magic is read with the block: a document of both flavours is
    // saved under the A magic and without it.
    if (ModelFileMagic::isFlavourB(ModelFileMagic::written(document.isFlavourA(), document.isFlavourB())))
        writeFlavourBBlock(document, stream);
    binWriteInt16(stream, document.viewSettings().flags());
    binWriteInt16(stream, document.viewSettings().notation());
    binWriteInt16(stream, document.viewSettings().scope());
    binWriteBool16(stream, document.genOptionC());
    document.typeMappings().save(stream);
    writeText(stream, document.schemaText());
    binWriteBool16(stream, document.isFlavourC() ? 1 : 0);
    binWriteBool16(stream, document.schemaOptionFlag());
    binWriteBool16(stream, document.schemaQuoteFlag());
    document.grid().saveGrid(stream);
}

void readSettingsBlockA(DocumentBase& document, FileStream& stream, std::int32_t version)
{
    if (version >= Since::moduleNames)
        binReadText(stream);  // the selection is not restored
    else
        skipTexts(stream, version >= Since::modules ? 6 : 4);
    if (version >= Since::pathTextB) {
        readText(stream, document.pathTextB());
        readText(stream, document.toolCommand());
    }
    if (version >= Since::projectOption) {
        binReadFlag(stream);
        document.setProjectOptionFlag(0);
        readText(stream, document.projectOptionText());
    }
    if (version >= Since::legacyProjectText && version < Since::moduleNames)
        skipTexts(stream, 1);
    if (version >= Since::pathTextA)
        readText(stream, document.pathTextA());
    if (version >= Since::alternativePaths) {
        readText(stream, document.altPathTextB());
        readText(stream, document.altPathTextA());
        readText(stream, document.displayOptionText());
    } else {
        document.altPathTextB() = document.pathTextB();
        document.altPathTextA() = document.pathTextA();
        document.displayOptionText().assignChars(defaultDisplayOptionText);
    }
    if (version >= Since::infoTexts) {
        readText(stream, document.infoTextA());
        readText(stream, document.infoTextB());
        readText(stream, document.infoTextC());
        readText(stream, document.infoTextD());
        readText(stream, document.infoTextE());
        readText(stream, document.infoTextF());
        readText(stream, document.infoTextG());
        readText(stream, document.infoTextH());
    }
    if (version >= Since::titleTexts) {
        readText(stream, document.documentTitle());
        readText(stream, document.extraTextA());
        readText(stream, document.extraTextB());
    }
}

void readSettingsBlockB(DocumentBase& document, FileStream& stream, std::int32_t version)
{
    if (version < Since::outputDirectories)
        return;
    readText(stream, document.outputDirA());
    readText(stream, document.outputDirB());
    readText(stream, document.fileExtA());
    readText(stream, document.fileExtB());
}

std::uint8_t flagSince(FileStream& stream, std::int32_t version, std::int32_t since)
{
    return version >= since ? binReadFlag(stream) : 0;
}

void readSettingsBlockC(DocumentBase& document, FileStream& stream, std::int32_t version)
{
    document.setOption763(flagSince(stream, version, Since::option763));
    document.setOption784(flagSince(stream, version, Since::option784));
    document.setOption8612(flagSince(stream, version, Since::option8612));
    if (version < Since::blockCRest)
        return;
    storedSharedWord = readInt16Value(stream);
    document.setGenOptionB(binReadFlag(stream));
    if (readInt16Value(stream) != 0) {
        char legacy[legacyTextCapacity];
        binReadCharsInto(stream, legacy, sizeof legacy);
    }
    readInt16Value(stream);
}

void readFlavourBBlock(DocumentBase& document, FileStream& stream, std::int32_t version)
{
    if (version < Since::flavourBSwitch || !ModelFileMagic::isFlavourB(modelFileMagic())) {
        document.setFlavourBSwitch(0);
        return;
    }
    document.setFlavourBSwitch(binReadFlag(stream));
    for (DynString* path : {&document.outputPathF(), &document.outputPathE(), &document.outputPathD(),
                            &document.outputPathC(), &document.outputPathB(), &document.outputPathA()})
        readText(stream, *path);
    if (version >= Since::outputPathG)
        readText(stream, document.outputPathG());
    else
        document.outputPathG() = StringCatalog::text(textDefaultOutputPathG);
}

void readSettingsBlockD(DocumentBase& document, FileStream& stream, std::int32_t version)
{
    if (version >= Since::generatorOptions) {
        document.setGenOptionA(binReadFlag(stream));
        document.setEmitOptionFlag(binReadFlag(stream));
    } else if (version >= Since::blockCRest) {
        document.setGenOptionA(0);
        document.setEmitOptionFlag(0);
    }
    const std::int32_t classTime = version >= Since::classChangeTime ? readInt32Value(stream) : currentTime();
    const std::int32_t memberTime = version >= Since::memberChangeTime ? readInt32Value(stream) : currentTime();
    document.setChangeTimes(classTime, memberTime);
    if (document.isFlavourB() && version >= Since::flavourBBlock)
        readFlavourBBlock(document, stream, version);
    if (version >= Since::viewSettings) {
        ViewSettings& settings = document.viewSettings();
        settings.setFlags(readInt16Value(stream));
        settings.setNotation(readInt16Value(stream));
        settings.setScope(readInt16Value(stream));
    }
    document.setGenOptionC(flagSince(stream, version, Since::generatorOptionC));
    if (version >= Since::typeMappings) {
        document.typeMappings().clear();
        document.typeMappings().load(stream);
        document.setSchemaText(binReadText(stream).chars());
        document.restoreFlavourC(binReadFlag(stream) != 0);
        document.setSchemaOptionFlag(binReadFlag(stream));
    }
    if (version >= Since::schemaQuoting)
        document.setSchemaQuoteFlag(binReadFlag(stream));
    if (version >= Since::documentGrid)
        document.grid().loadGrid(stream);
}

}  // namespace

namespace {

Size16 defaultGridCellMeasure(ModelDocument&)
{
    return defaultGridCell;
}

GridCellMeasure gridCellMeasure = defaultGridCellMeasure;

}  // namespace

void setGridCellMeasure(GridCellMeasure measure)
{
    gridCellMeasure = measure ? measure : defaultGridCellMeasure;
}

Size16 measureGridCell(ModelDocument& document)
{
    return gridCellMeasure(document);
}

std::int32_t readModelFileCount(FileStream& stream, std::int64_t smallestRecord)
{
    const std::int32_t count = readModelFileCount(stream);
    if (count <= 0)
        return 0;
    if (count * smallestRecord > stream.bytesLeft()) {
        stream.markFailed();
        return 0;
    }
    return count;
}

void writeModelFileCount(FileStream& stream, std::int32_t count)
{
    if (count <= maxShortCount) {
        binWriteInt16(stream, count);
        return;
    }
    binWriteInt16(stream, longCountMarker);
    binWriteInt32(stream, count);
}

std::int32_t readModelFileCount(FileStream& stream)
{
    const std::int32_t count = readInt16Value(stream);
    return count == longCountMarker ? readInt32Value(stream) : count;
}

ClassNumberTable makeClassIdTable(DocumentBase& document)
{
    ClassNumberTable table;
    forEachItem<ModelClass>(document.classes(), [&](ModelClass& modelClass) { table.append(&modelClass); });
    return table;
}

void writeModelFile(DocumentBase& document, FileStream& stream, const ClassNumberTable& classIds)
{
    binWriteInt16(stream, currentModelFileVersion);
    binWriteInt32(stream, reservedWordValue);
    const ClassPartCounts counts = countClassParts(document, classIds);
    busyStep();

    writeModelFileCount(stream, document.modules().count());
    forEachItem<SourceModule>(document.modules(), [&](SourceModule& module) { module.writeRecord(stream); });

    writeModelFileCount(stream, document.classes().count());
    showModelFileStatus(textClasses);
    forEachItem<ModelClass>(document.classes(),
                            [&](ModelClass& modelClass) { writeClassRecord(modelClass, stream, classIds); });
    busyStep();

    writeModelFileCount(stream, counts.derivedLinks);
    showModelFileStatus(textClassLinks);
    forEachItem<ModelClass>(document.classes(),
                            [&](ModelClass& modelClass) { writeClassLinks(modelClass, stream, classIds); });
    busyStep();

    writeModelFileCount(stream, counts.members);
    forEachItem<ModelClass>(document.classes(),
                            [&](ModelClass& modelClass) { writeClassMembers(modelClass, stream, classIds); });
    busyStep();

    showModelFileStatus(textCodeItems);
    writeModelFileCount(stream, counts.codeItems);
    forEachItem<ModelClass>(document.classes(),
                            [&](ModelClass& modelClass) { writeClassCodeItems(modelClass, stream, classIds); });
    busyStep();

    showModelFileStatus(textDataTypes);
    writeModelFileCount(stream, document.dataTypes().count());
    forEachItem<DataTypeItem>(document.dataTypes(), [&](DataTypeItem& item) { item.save(stream); });
    busyStep();

    showModelFileStatus(textSettings);
    writeSettingsBlockA(document, stream);
    writeModelFileCount(stream, document.views().count());
    forEachItem<ViewDefinition>(document.views(), [&](ViewDefinition& view) { saveView(view, stream); });
    writeSettingsBlockB(document, stream);
    writeModelFileCount(stream, document.typedefs().count());
    forEachItem<TypedefItem>(document.typedefs(), [&](TypedefItem& item) { item.save(stream); });
    writeSettingsBlockC(document, stream);
    writeModelFileCount(stream, document.modules().count());
    forEachItem<SourceModule>(document.modules(), [&](SourceModule& module) {
        binWriteString(stream, module.name());
        saveModuleUnits(module, stream);
    });
    writeSettingsBlockD(document, stream);
}

namespace {

// The links taken so far, as (owner, target) of the derived-class and of the
// base-class lists.
struct LinkSides {
    ClassPairs derived;
    ClassPairs bases;
};

// The reader's sections, in file order.
class ModelFileReader {
public:
    ModelFileReader(DocumentBase& document, FileStream& stream) : document_(document), stream_(stream) {}

    void readModules();
    void readClasses();
    void readClassLinks();
    void completeLinkPairs(LinkSides& taken);
    void dropCyclicLinks();
    void readMembers();
    void keepFullNamesDistinct();
    void readCodeItems();
    void readDataTypes();
    void readViewDefinitions();
    void readTypedefs();
    void readModuleUnits();

private:
    // The next module of this file written under the name, else the document's.
    SourceModule* moduleReadAs(const DynString& name);

    DocumentBase& document_;
    FileStream& stream_;
    const std::int32_t version_ = modelFileVersion();
    ClassNumberTable classes_;
    // The modules of this file's current module records by the names they were
    // written under, in file order: a module renamed because its name was taken
    // still gets the unit records of that name, which come in the same order.
    std::unordered_map<std::string, std::vector<SourceModule*>> modulesByReadName_;
};

void ModelFileReader::readModules()
{
    if (version_ < Since::modules)
        return;
    // A module of the current record goes into the document under its read name; no
    // explorer watches a document while its file is read, the windows come after.
    readCountedRecords(stream_, Smallest::module, [&] {
        SourceModule* module = nullptr;
        if (version_ < Since::moduleNames) {
            module = new SourceModule(document_, placeholderModuleName);
            module->readOldRecord(stream_);
        } else {
            DynString readName;
            module = SourceModule::readRecord(document_, stream_, &readName);
            modulesByReadName_[readName.chars()].push_back(module);
        }
        if (module->isDefaultModule())
            document_.adoptDefaultModule(module);
    });
}

void ModelFileReader::readClasses()
{
    const std::int32_t count = readModelFileCount(stream_, Smallest::classRecord);
    for (std::int32_t k = 1; k <= count && !stream_.failed(); ++k) {
        readInt32Value(stream_);  // the record's place is its id
        DynString name = binReadText(stream_);
        const bool nested = version_ >= Since::nestedWord && readInt16Value(stream_) != 0;
        DynString outerName;
        if (nested && version_ >= Since::outerNames)
            outerName = binReadText(stream_);
        auto* modelClass = new ModelClass(&document_);
        if (nested)
            modelClass->markHolderPending();
        if (version_ >= Since::classBodies)
            loadClass(*modelClass, stream_);
        if (nested && outerName.length() != 0) {
            outerName.appendChars(ModelClass::nestedSeparator);
            outerName.append(name);
            name = outerName;
        }
        modelClass->setName(name.chars());
        document_.addItem(modelClass);
        classes_.setAt(k, modelClass);
    }
}

void ModelFileReader::keepFullNamesDistinct()
{
    // The program keeps full names distinct, and the second part of the file finds
    // classes by them: a repeated name would bind there to the wrong class. Full
    // names are final only once the members have given nested classes their holders
    // (a holder renames its class), so they are compared after the members. Files
    // from before the outer names were stored kept no names apart: there a repeat
    // takes '_' and the first free count, or its document would save to a file that
    // does not read back. The count goes on from the last one taken for the name, so
    // that many classes of one name stay linear.
    std::unordered_set<std::string> seen;
    std::unordered_map<std::string, int> lastCount;
    forEachItem<ModelClass>(document_.classes(), [&](ModelClass& modelClass) {
        if (seen.insert(modelClass.fullName().chars()).second)
            return;
        if (version_ >= Since::outerNames) {
            noteModelFileDamage();
            return;
        }
        const DynString name = modelClass.name();
        int& count = lastCount.try_emplace(modelClass.fullName().chars(), 1).first->second;
        do {
            DynString counted = name;
            counted.appendChars("_");
            counted.appendChars(std::to_string(++count).c_str());
            modelClass.setName(counted.chars());
        } while (!seen.insert(modelClass.fullName().chars()).second);
    });
}

void ModelFileReader::readClassLinks()
{
    // From the version with both sides the count holds half the records.
    const std::int64_t perCount = version_ >= Since::twoSidedLinks ? 2 : 1;
    const std::int64_t records = perCount * readModelFileCount(stream_, perCount * Smallest::link);
    LinkSides taken;
    readRecords(stream_, records, [&] {
        const std::int32_t a = readInt32Value(stream_);
        const std::int32_t b = readInt32Value(stream_);
        std::uint8_t flag = 0;
        std::int32_t access = 1;
        if (version_ >= Since::linkAccess) {
            flag = binReadFlag(stream_);
            access = readInt16Value(stream_);
        } else if (version_ >= Since::linkFlags) {
            flag = binReadFlag(stream_);
            access = binReadFlag(stream_) != 0 ? 1 : 0;
        }
        const DynString name = version_ >= Since::linkNames ? binReadText(stream_) : DynString();
        const std::int32_t selector = version_ >= Since::twoSidedLinks ? readInt16Value(stream_) : 0;
        const std::int32_t option = version_ >= Since::linkOption ? readInt16Value(stream_) : 0;
        ModelClass* first = classes_.classAt(a);
        ModelClass* second = classes_.classAt(b);
        if (!first || !second)
            return;
        if (version_ < Since::twoSidedLinks)
            document_.addBaseLink(first, second, flag, access, name.chars(), option);
        else if (selector == 0 && taken.derived.insert({first, second}).second)
            first->addDerivedRef(second, flag, access, name.chars(), option);
        else if (selector != 0 && taken.bases.insert({first, second}).second)
            first->addBaseRef(second, flag, access, name.chars(), option);
    });
    if (version_ >= Since::twoSidedLinks) {
        completeLinkPairs(taken);
        dropCyclicLinks();
    }
}

// Every link stands in the derived-class list of its base and in the base-class list of
// its derived class, once; the writer's count relies on it. A damaged file may hold one
// side only: the other is made from it. Links that the file repeats are taken once.
void ModelFileReader::completeLinkPairs(LinkSides& taken)
{
    forEachItem<ModelClass>(document_.classes(), [&](ModelClass& modelClass) {
        forEachItem<BaseClassRef>(modelClass.baseRefs(), [&](BaseClassRef& link) {
            ModelClass* base = link.targetClass();
            if (taken.derived.insert({base, &modelClass}).second)
                base->addDerivedRef(&modelClass, link.isFlagged(), link.access(), link.nameText().chars(),
                                    link.option());
        });
    });
    forEachItem<ModelClass>(document_.classes(), [&](ModelClass& modelClass) {
        forEachItem<BaseClassRef>(modelClass.derivedRefs(), [&](BaseClassRef& link) {
            ModelClass* derived = link.targetClass();
            if (taken.bases.insert({derived, &modelClass}).second)
                derived->addBaseRef(&modelClass, link.isFlagged(), link.access(), link.nameText().chars(),
                                    link.option());
        });
    });
}

// The walks down the derived classes cannot take a cycle. One depth-first walk over the
// classes in list order finds every link that leads back to a class on the walk's
// path, and such a link goes from both its lists.
void ModelFileReader::dropCyclicLinks()
{
    enum class Mark : std::uint8_t { unseen, onPath, done };
    struct Step {
        ModelClass* modelClass;
        std::vector<BaseClassRef*> links;
        std::size_t next = 0;
    };
    std::unordered_map<const ModelClass*, Mark> marks;
    std::vector<std::pair<ModelClass*, BaseClassRef*>> cyclic;
    const auto enter = [&](std::vector<Step>& path, ModelClass* modelClass) {
        marks[modelClass] = Mark::onPath;
        Step step{modelClass, {}};
        forEachItem<BaseClassRef>(modelClass->derivedRefs(), [&](BaseClassRef& link) { step.links.push_back(&link); });
        path.push_back(std::move(step));
    };
    forEachItem<ModelClass>(document_.classes(), [&](ModelClass& root) {
        if (marks[&root] != Mark::unseen)
            return;
        std::vector<Step> path;
        enter(path, &root);
        while (!path.empty()) {
            Step& step = path.back();
            if (step.next == step.links.size()) {
                marks[step.modelClass] = Mark::done;
                path.pop_back();
                continue;
            }
            BaseClassRef* link = step.links[step.next++];
            ModelClass* derived = link->targetClass();
            const Mark mark = marks[derived];
            if (mark == Mark::onPath)
                cyclic.emplace_back(step.modelClass, link);
            else if (mark == Mark::unseen)
                enter(path, derived);
        }
    });
    for (const auto& [base, link] : cyclic) {
        ModelClass* derived = link->targetClass();
        if (derived->findBaseRef(base))
            derived->baseRefs().deleteCurrent();
        base->derivedRefs().deleteItem(link);
    }
}

void ModelFileReader::readMembers()
{
    const std::int32_t count = readModelFileCount(stream_, Smallest::member);
    std::int32_t previous = 0;
    readRecords(stream_, count, [&] {
        busyStep();
        const std::int32_t classId = readInt32Value(stream_);
        if (ModelClass* owner = classes_.classAt(classId)) {
            if (classId != previous)
                showMembersStatus(*owner);
            previous = classId;
            loadClassMember(*new ClassMember(owner, FromRecord{}), stream_, classes_);
            return;
        }
        // Without a table the scratch member refers to no class of the document.
        ModelClass scratchClass(nullptr);
        loadClassMember(*new ClassMember(&scratchClass, FromRecord{}), stream_, ClassNumberTable());
    });
    if (version_ < Since::linkAccess) {
        forEachItem<ModelClass>(document_.classes(), [](ModelClass& modelClass) {
            if (modelClass.baseRefs().count() == 0)
                modelClass.updateMarkerFlag();
        });
    }
}

void ModelFileReader::readCodeItems()
{
    readCountedRecords(stream_, Smallest::codeItem, [&] {
        ModelClass* owner = classes_.classAt(readInt32Value(stream_));
        char key[codeItemKeyCapacity];
        binReadCharsInto(stream_, key, sizeof key);
        if (!owner) {
            if (version_ >= Since::codeItemBodies) {
                ClassCodeItem scratch(key);
                loadClassCodeItem(scratch, stream_);
            }
            return;
        }
        auto* item = new ClassCodeItem(key);
        item->setOwnerClass(owner);
        if (version_ >= Since::codeItemBodies) {
            loadClassCodeItem(*item, stream_);
        } else {
            item->setDeclaringModule(classModule(owner, true));
            item->setDefiningModule(owner->secondModule(false));
        }
        owner->addCodeItem(item);
    });
}

void ModelFileReader::readDataTypes()
{
    busyStep();
    document_.dataTypes().deleteAll();
    busyStep();
    showModelFileStatus(textDataTypes);
    readCountedRecords(stream_, Smallest::dataType, [&] {
        auto* item = new DataTypeItem(&document_, nullptr);
        item->load(stream_);
        document_.dataTypes().append(item);
        document_.updateAllViews(item, false);
    });
}

void ModelFileReader::readViewDefinitions()
{
    if (version_ < Since::viewDefinitions)
        return;
    readCountedRecords(stream_, Smallest::view, [&] {
        auto* view = new ViewDefinition(&document_);
        loadView(*view, stream_, document_);
        document_.views().append(view);
    });
}

void ModelFileReader::readTypedefs()
{
    if (version_ < Since::typedefs)
        return;
    document_.typedefs().deleteAll();
    readCountedRecords(stream_, Smallest::typedefRecord, [&] {
        auto* item = new TypedefItem(&document_, placeholderTypedefText,
                                     placeholderTypedefText, 0, 0, nullptr);
        item->load(stream_);
        document_.typedefs().append(item);
    });
}

SourceModule* ModelFileReader::moduleReadAs(const DynString& name)
{
    auto written = modulesByReadName_.find(name.chars());
    if (written == modulesByReadName_.end() || written->second.empty())
        return document_.findModule(name.chars());
    SourceModule* module = written->second.front();
    written->second.erase(written->second.begin());
    return module;
}

void ModelFileReader::readModuleUnits()
{
    if (version_ < Since::moduleUnits)
        return;
    readCountedRecords(stream_, Smallest::moduleUnits, [&] {
        DynString name = binReadText(stream_);
        if (version_ < Since::moduleNames)
            name.appendChars(ModelText::oldDeclarationModuleSuffix);
        // The records of a module that is not there are read and dropped all the same,
        // so that the rest of the file stays in step.
        loadModuleUnits(moduleReadAs(name), stream_);
    });
}

// Files written on Windows separate folders with backslashes; here they become '/'. A
// drive prefix stays, naming no folder here until the user points the module elsewhere.
DynString withForwardSlashes(const DynString& path)
{
    DynString converted = path;
    for (char* c = converted.chars(); *c; ++c) {
        if (*c == '\\')
            *c = '/';
    }
    return converted;
}

// Before version 44 module paths were relative to the second output directory.
void adjustModulePaths(DocumentBase& document, std::int32_t version)
{
    forEachItem<SourceModule>(document.modules(), [&](SourceModule& module) {
        DynString path = withForwardSlashes(module.filePath());
        if (version < Since::storedModulePaths && !module.isExcludedFromGeneration() && path.length() != 0 &&
            path.chars()[0] != '/' && document.outputDirB().length() != 0)
            path = joinPathChars(withForwardSlashes(document.outputDirB()).chars(), path.chars());
        if (std::strcmp(path.chars(), module.filePath().chars()) != 0)
            module.setFilePath(path.chars());
    });
}

}  // namespace

ModelFilePartRead readModelFile(DocumentBase& document, FileStream& stream)
{
    std::int32_t version = 0;
    binReadInt16(stream, version);
    setModelFileVersion(version);
    if (version >= Since::reservedWord)
        readInt32Value(stream);
    showModelFileStatus(textClasses);
    ModelFileReader reader(document, stream);
    reader.readModules();
    reader.readClasses();
    busyStep();
    showModelFileStatus(textClassLinks);
    reader.readClassLinks();
    busyStep();
    reader.readMembers();
    reader.keepFullNamesDistinct();
    busyStep();
    showModelFileStatus(textCodeItems);
    reader.readCodeItems();
    reader.readDataTypes();
    busyStep();
    showModelFileStatus(textSettings);
    readSettingsBlockA(document, stream, version);
    reader.readViewDefinitions();
    readSettingsBlockB(document, stream, version);
    reader.readTypedefs();
    readSettingsBlockC(document, stream, version);
    reader.readModuleUnits();
    readSettingsBlockD(document, stream, version);
    adjustModulePaths(document, version);
    return stream.failed() || modelFileDamaged() ? ModelFilePartRead::endedShort : ModelFilePartRead::whole;
}

}  // namespace modelyard
