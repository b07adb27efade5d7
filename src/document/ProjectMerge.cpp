#include "document/ProjectMerge.h"

#include "foundation/TextEdits.h"
#include "foundation/TimeClock.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "document/DocumentFile.h"
#include "document/DocumentShell.h"
#include "document/ProjectDocument.h"
#include "document/RelationCopy.h"
#include "foundation/FilePaths.h"
#include "foundation/ParallelWork.h"
#include "foundation/StringCatalog.h"
#include "kit/KitWindow.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/NameSuffix.h"
#include "model/Relation.h"
#include "model/TypedefItem.h"
#include "ui/BusyIndicator.h"
#include "ui/ItemDataList.h"
#include "ui/ProgramShell.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace modelyard {
namespace {

constexpr std::uint32_t textClasses = 1003;
constexpr std::uint32_t textDataTypes = 1005;
constexpr std::uint32_t textRelations = 1211;
constexpr std::uint32_t textTypedefs = 1670;
constexpr std::uint32_t textPreparing = 1671;
constexpr std::uint32_t textMerging = 1672;
constexpr std::uint32_t textRenaming = 1673;
constexpr std::uint32_t textCreatingClasses = 1674;
constexpr std::uint32_t textModules = 1675;
constexpr std::uint32_t textClassContents = 1676;

void setStatus(std::uint32_t textId, std::initializer_list<const char*> values = {})
{
    BusyIndicator::instance().setStatus(StringCatalog::text(textId).chars(), values);
}

void step()
{
    BusyIndicator::instance().step();
}

MergeRecord* recordOf(ObjectBase* item)
{
    return static_cast<MergeRecord*>(item);
}

// The member when it is an attribute of the class (as the class's attribute of its
// name would be found), otherwise none.
ClassMember* attributeOf(ClassMember* member, const ModelClass* modelClass)
{
    if (!member || !modelClass || member->ownerClass() != modelClass || member->nameRef().length() == 0)
        return nullptr;
    const std::int32_t code = member->effectiveTypeCode();
    return code != MemberTypeCode::operation && code != MemberTypeCode::nestedClass ? member : nullptr;
}

// A typedef of the same name and definition in both documents (the predefined ones of
// a flavour, the fallback typedef) is one typedef, not a clash.
bool sameTypedef(const TypedefItem& a, const TypedefItem& b)
{
    return a.name().equals(b.name()) && a.definition().equals(b.definition()) && a.firstFlag() == b.firstFlag() &&
           a.secondFlag() == b.secondFlag();
}

}  // namespace

ProjectMerge::ProjectMerge(ProjectDocument& source, ProjectDocument& target) : source_(source), target_(target) {}

ProjectMerge::~ProjectMerge()
{
    scanWalk_.reset();
    records_.deleteAll();
    modules_.detachAll();
}

void ProjectMerge::prepare()
{
    BusyIndicator& busy = BusyIndicator::instance();
    busy.begin(programShell().mainWindow(), StringCatalog::text(textPreparing).toKitString(), 0, nullptr);
    // A scan begun by an earlier preparing reads what this one changes.
    scanWalk_.reset();
    records_.deleteAll();
    const std::size_t classCount = static_cast<std::size_t>(source_.classes().count());
    const std::size_t dataTypeCount = static_cast<std::size_t>(source_.dataTypes().count());
    const std::size_t typedefCount = static_cast<std::size_t>(source_.typedefs().count());
    // Not kept past the records' making: their entries go all at once with the arena.
    std::pmr::monotonic_buffer_resource arena;
    GivenNames givenClasses(&arena);
    GivenNames givenDataTypes(&arena);
    GivenNames givenTypedefs(&arena);
    givenClasses.reserve(classCount);
    givenDataTypes.reserve(dataTypeCount);
    givenTypedefs.reserve(typedefCount);
    // Sorted before they are listed.
    std::vector<std::unique_ptr<MergeRecord>> records;
    records.reserve(classCount + dataTypeCount + typedefCount + 3);
    const auto addHeader = [&records](std::uint32_t textId, std::int32_t kind) {
        const DynString text = StringCatalog::text(textId);
        records.push_back(std::make_unique<MergeRecord>(text, text, kind, nullptr));
    };
    addHeader(textClasses, MergeRecord::classKind);
    std::vector<ModelClass*> topClasses;
    topClasses.reserve(classCount);
    for (ItemListIter it(source_.classes()); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        if (!modelClass->isNested())
            topClasses.push_back(modelClass);
    }
    std::vector<std::string> freeNames = firstFreeClassNames(topClasses);
    for (std::size_t at = 0; at < topClasses.size(); ++at) {
        step();
        // An empty text (a class without a name, or a search short of memory) is
        // searched for again here.
        const bool found = !freeNames[at].empty();
        records.emplace_back(addClassRecord(topClasses[at],
                                            found ? std::move(freeNames[at]) : topClasses[at]->fullName().chars(), found,
                                            givenClasses));
    }
    addHeader(textDataTypes, MergeRecord::dataTypeKind);
    for (ItemListIter it(source_.dataTypes()); it.valid();) {
        step();
        records.emplace_back(addDataTypeRecord(static_cast<DataTypeItem*>(it.advance()), givenDataTypes));
    }
    addHeader(textTypedefs, MergeRecord::typedefKind);
    for (ItemListIter it(source_.typedefs()); it.valid();) {
        step();
        records.emplace_back(addTypedefRecord(static_cast<TypedefItem*>(it.advance()), givenTypedefs));
    }
    // In the records' order, by a key of each record that holds the first 16 bytes of
    // its new name in their order and where the rest of the name starts: most comparisons
    // read no name, and the others only its rest. No two records are equal in this
    // order (new names are unique within a kind, and each kind has one header).
    struct SortKey {
        std::int32_t kind;
        bool named;
        std::uint64_t first;
        std::uint64_t second;
        const char* rest;
        std::size_t at;
    };
    // The next 8 bytes of the name as one number (zeros past its end), the name moved on.
    const auto packed = [](const char*& name) {
        std::uint64_t bytes = 0;
        for (std::size_t byte = 0; byte < sizeof bytes; ++byte) {
            bytes = bytes << 8 | static_cast<unsigned char>(*name);
            name += *name != '\0' ? 1 : 0;
        }
        return bytes;
    };
    std::vector<SortKey> keys;
    keys.reserve(records.size());
    for (std::size_t at = 0; at < records.size(); ++at) {
        const MergeRecord& record = *records[at];
        const char* name = record.newName.chars();
        const std::uint64_t first = packed(name);
        const std::uint64_t second = packed(name);
        keys.push_back({record.kind, record.object != nullptr, first, second, name, at});
    }
    std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
        if (a.kind != b.kind)
            return a.kind < b.kind;
        if (a.named != b.named)
            return !a.named;
        if (a.first != b.first)
            return a.first < b.first;
        if (a.second != b.second)
            return a.second < b.second;
        return std::strcmp(a.rest, b.rest) < 0;
    });
    for (const SortKey& key : keys)
        records_.append(records[key.at].release());
    beginClassScan();
    busy.end();
}

template <class Taken>
void ProjectMerge::nextName(std::string& name, const Taken& taken) const
{
    do
        incrementNameSuffix(name);
    while (taken(source_, name.c_str()));
}

template <class Taken>
std::unique_ptr<MergeRecord> ProjectMerge::addRecord(std::string name, const DynString& oldName, std::int32_t kind,
                                                     ObjectBase* object, const Taken& taken, GivenNames& given,
                                                     bool freeInTarget)
{
    // A name given to an element before is taken too: two elements of one kind that
    // both clash would otherwise be given the same free name.
    while ((!freeInTarget && taken(target_, name.c_str())) || given.count(name) != 0) {
        nextName(name, taken);
        freeInTarget = false;
    }
    auto record = std::make_unique<MergeRecord>(DynString::fromChars(name.c_str()), oldName, kind, object);
    given.insert(record->newName.chars());
    return record;
}

namespace {

bool classTaken(const ProjectDocument& document, const char* name)
{
    return document.findClass(name) != nullptr;
}

}  // namespace

// The look-ups in both documents are most of the preparing, and they only read (the
// class indexes answer without a change): threads find each class's first name that
// the target lacks. The records are then made in order here, each name checked
// against those given before.
std::vector<std::string> ProjectMerge::firstFreeClassNames(const std::vector<ModelClass*>& classes) const
{
    std::vector<std::string> names(classes.size());
    constexpr std::size_t classesPerThread = 500;
    runInParallel(classes.size(), classesPerThread, [&](std::size_t begin, std::size_t end) {
        for (std::size_t at = begin; at < end; ++at) {
            try {
                std::string name = classes[at]->fullName().chars();
                while (classTaken(target_, name.c_str()))
                    nextName(name, classTaken);
                names[at] = std::move(name);
            } catch (const std::bad_alloc&) {
                // Left to the records' own search.
            }
        }
    });
    return names;
}

std::unique_ptr<MergeRecord> ProjectMerge::addClassRecord(ModelClass* modelClass, std::string name, bool freeInTarget,
                                                          GivenNames& given)
{
    return addRecord(std::move(name), modelClass->nameRef(), MergeRecord::classKind, modelClass, classTaken, given,
                     freeInTarget);
}

std::unique_ptr<MergeRecord> ProjectMerge::addDataTypeRecord(DataTypeItem* dataType, GivenNames& given)
{
    return addRecord(
        dataType->nameRef().chars(), dataType->nameRef(), MergeRecord::dataTypeKind, dataType,
        [](ProjectDocument& document, const char* name) { return document.findTypeByName(name) != nullptr; }, given);
}

std::unique_ptr<MergeRecord> ProjectMerge::addTypedefRecord(TypedefItem* typedefItem, GivenNames& given)
{
    return addRecord(typedefItem->name().chars(), typedefItem->name(), MergeRecord::typedefKind, typedefItem,
                     [this, typedefItem](ProjectDocument& document, const char* name) {
                         TypedefItem* found = document.findTypedef(name);
                         if (found && &document == &target_ && sameTypedef(*found, *typedefItem))
                             return false;
                         return found != nullptr;
                     },
                     given);
}

void ProjectMerge::perform(ItemDataList& list, bool exclude)
{
    BusyIndicator& busy = BusyIndicator::instance();
    busy.begin(list.control().parent(), StringCatalog::text(textMerging).toKitString(), 0, nullptr);
    freezeClock();
    target_.setViewUpdates(false);

    exclude_ = exclude ? 1 : 0;
    for (ItemListIter it(records_); it.valid();)
        recordOf(it.advance())->chosen = 0;
    for (std::uint16_t position : list.selectedPositions()) {
        auto* record = static_cast<MergeRecord*>(list.dataAt(position));
        if (record && record->object)
            record->chosen = 1;
    }

    // Nothing of the source changes before its scan is done.
    if (!scanWalk_)
        beginClassScan();
    scanWalk_->wait();
    scanWalk_.reset();
    // The source is emptied and discarded: its classes need not keep its class index in
    // step as they are renamed and move out.
    source_.dropClassIndex();
    renameInSource();
    setStatus(textModules);
    collectModules();
    // The moving classes had their texts renamed as they were gathered.
    if (!renames_.empty())
        source_.renameEverywhere(renames_, DocumentBase::RenameScope::everything, [this](const ModelClass& modelClass) {
            if (moving_.count(&modelClass) != 0)
                return DocumentBase::ClassRename::none;
            return isPlain(modelClass) ? DocumentBase::ClassRename::ownTexts : DocumentBase::ClassRename::whole;
        });
    copyModules();
    copyClasses();
    setStatus(textDataTypes);
    copyDataTypes();
    setStatus(textTypedefs);
    copyTypedefs();
    setStatus(textRelations);
    copyRelations();

    moving_.clear();
    scans_.clear();
    unfreezeClock();
    target_.setViewUpdates(true);
    target_.setModified(true);
    busy.end();
}

void ProjectMerge::renameInSource()
{
    const DynString renaming = StringCatalog::text(textRenaming);
    BusyIndicator& busy = BusyIndicator::instance();
    for (ItemListIter it(records_); it.valid();) {
        MergeRecord* record = recordOf(it.advance());
        if (!record->object || record->newName.equals(record->oldName))
            continue;
        const char* newName = record->newName.chars();
        switch (record->kind) {
        case MergeRecord::classKind: {
            auto* modelClass = static_cast<ModelClass*>(record->object);
            busy.setStatus(renaming.chars(), {modelClass->nameRef().chars()});
            // A chosen class takes its new name as it is gathered (collectModules).
            if (record->chosen)
                break;
            modelClass->setName(newName);
            // The member that holds the class took the new name too, after the scan of
            // the member's class read the old one: that class is renamed whole.
            if (ClassMember* holder = modelClass->holdingMember()) {
                const std::size_t at = scanAt(holder->ownerClass());
                if (at < scans_.size())
                    scans_[at].plain = 0;
            }
            break;
        }
        case MergeRecord::dataTypeKind: {
            auto* dataType = static_cast<DataTypeItem*>(record->object);
            busy.setStatus(renaming.chars(), {dataType->nameRef().chars()});
            dataType->setName(newName);
            break;
        }
        default: {
            auto* typedefItem = static_cast<TypedefItem*>(record->object);
            busy.setStatus(renaming.chars(), {typedefItem->name().chars()});
            typedefItem->setName(newName);
            break;
        }
        }
    }
}

// Reading the members is most of renaming and gathering the classes, and it only
// reads: threads look for the old names in every class's parts and list the members
// of each class, while the choice is made (any class may move). The few classes whose
// parts hold an old name are renamed whole as before, on this thread. The rename
// table comes of the records alone: each occurrence of an old name in the texts
// becomes its new name, in one pass over them.
void ProjectMerge::beginClassScan()
{
    renames_ = WordRenames();
    renames_.reserve(static_cast<std::size_t>(records_.count()));
    for (ItemListIter it(records_); it.valid();) {
        const MergeRecord* record = recordOf(it.advance());
        if (record->object && record->newName.differs(record->oldName))
            renames_.add(record->oldName.chars(), record->newName.chars());
    }
    std::vector<ModelClass*> classes;
    classes.reserve(static_cast<std::size_t>(source_.classes().count()));
    for (ItemListIter it(source_.classes()); it.valid();)
        classes.push_back(static_cast<ModelClass*>(it.advance()));
    std::sort(classes.begin(), classes.end(), std::less<>());
    scans_.clear();
    scans_.reserve(classes.size());
    for (ModelClass* modelClass : classes)
        scans_.push_back({modelClass, 0, 0, {}});
    constexpr std::size_t classesPerThread = 50;
    scanWalk_ = std::make_unique<ParallelWalk>(scans_.size(), classesPerThread, [this](std::size_t begin,
                                                                                        std::size_t end) {
        for (std::size_t at = begin; at < end; ++at) {
            ClassScan& scan = scans_[at];
            try {
                if (!renames_.empty())
                    scan.plain = scan.modelClass->partsHoldRenamedWord(renames_) ? 0 : 1;
                listMembers(*scan.modelClass, scan.members);
                scan.listed = 1;
            } catch (const std::bad_alloc&) {
                // Renamed whole, or listed again, on this thread.
                scan.members = HeldMembers();
            }
        }
    });
}

std::size_t ProjectMerge::scanAt(const ModelClass* modelClass) const
{
    const auto before = [](const ClassScan& scan, const ModelClass* key) {
        return std::less<>()(scan.modelClass, key);
    };
    const auto found = std::lower_bound(scans_.begin(), scans_.end(), modelClass, before);
    if (found == scans_.end() || found->modelClass != modelClass)
        return scans_.size();
    return std::size_t(found - scans_.begin());
}

bool ProjectMerge::isPlain(const ModelClass& modelClass) const
{
    const std::size_t at = scanAt(&modelClass);
    return at < scans_.size() && scans_[at].plain;
}

void ProjectMerge::listMembers(ModelClass& modelClass, HeldMembers& members) const
{
    members = HeldMembers();
    members.list.reserve(std::size_t(modelClass.members().count()));
    modelClass.members().forEachItem([this, &members](ObjectBase* item) {
        auto* member = static_cast<ClassMember*>(item);
        // A class that left the source is forgotten, as referencedClass would.
        ModelClass* referenced = member->referencedClassAsSet();
        if (referenced && scanAt(referenced) == scans_.size())
            referenced = nullptr;
        const bool nests = member->effectiveTypeCode() == MemberTypeCode::nestedClass && member->nestedClass();
        members.list.push_back({member, referenced, member->nestedClass(), member->module(), nests, nullptr});
        if (members.list.size() == 1)
            members.module = member->module();
        else if (member->module() != members.module)
            members.severalModules = 1;
        if (member->nestedClass())
            members.holdsClasses = 1;
    });
}

void ProjectMerge::collectModule(SourceModule* module)
{
    // The default module is every document's own: items in it land in the target's.
    if (!module || module->isDefaultModule() || modules_.find(module))
        return;
    modules_.append(module);
    for (ItemListIter it(module->units()); it.valid();) {
        auto* unit = static_cast<ModuleUnit*>(it.advance());
        if (unit->kind() == ModuleUnitKind::include)
            collectModule(static_cast<IncludeUnit*>(unit)->includedModule());
    }
}

// Takes note of the classes that move too (MovingClass), with their members as the
// threads listed them.
void ProjectMerge::collectModules()
{
    for (ItemListIter it(records_); it.valid();) {
        MergeRecord* record = recordOf(it.advance());
        if (!record->chosen)
            continue;
        switch (record->kind) {
        case MergeRecord::classKind: {
            auto* modelClass = static_cast<ModelClass*>(record->object);
            // Its nested classes are named again as they move.
            if (record->newName.differs(record->oldName))
                modelClass->setNameAlone(record->newName.chars());
            collectModule(classModule(modelClass, true));
            collectModule(modelClass->secondModule(false));
            chosenMoving_.emplace_back(&gatherMovingClass(*modelClass, true), record);
            break;
        }
        case MergeRecord::dataTypeKind:
            collectModule(static_cast<DataTypeItem*>(record->object)->module());
            break;
        default: {
            auto* typedefItem = static_cast<TypedefItem*>(record->object);
            if (typedefItem->secondFlag())
                collectModule(typedefItem->module());
            break;
        }
        }
    }
}

void ProjectMerge::copyModules()
{
    for (ItemListIter it(modules_); it.valid();) {
        auto* sourceModule = static_cast<SourceModule*>(it.advance());
        step();
        DynString name = sourceModule->name();
        bool renamed = false;
        if (target_.findModule(name.chars())) {
            do
                name = incrementNameSuffix(name);
            while (target_.findModule(name.chars()) || source_.findModule(name.chars()));
            sourceModule->rename(name.chars());
            renamed = true;
        }
        // A renamed module must not write over its namesake's file: its path and guard
        // are left to the generator, which derives them from the new name.
        SourceModule* copy = SourceModule::cloneFrom(*target_.ensureDefaultModule(), name.chars(),
                                                     renamed ? "" : sourceModule->filePath().chars());
        copy->setGuardSymbol(renamed ? "" : sourceModule->guardSymbolText().chars());
        copy->setText(sourceModule->text().chars());
        copy->clearFileKindFlag();
        copy->setExcludedFromGeneration(sourceModule->isExcludedFromGeneration() || exclude_ ? 1 : 0);
    }
}

void ProjectMerge::addTargetClass(ModelClass& modelClass)
{
    target_.addItem(&modelClass);
    addedClasses_.push_back(&modelClass);
}

ModelClass* ProjectMerge::targetClassOf(ModelClass& sourceClass)
{
    // A moved class's name is free in the target; a class that was not chosen may
    // still have a namesake there made for a member's type. Asked once every moving
    // class has moved.
    return hasMoved(&sourceClass) ? &sourceClass : target_.findClass(sourceClass.qualifiedName().chars());
}

void ProjectMerge::markCopy(ModelClass* copy)
{
    if (copy->isNotGenerated() || exclude_)
        copy->setNotGenerated(true);
}

void ProjectMerge::copyClasses()
{
    setStatus(textCreatingClasses);
    for (const auto& [moving, record] : chosenMoving_) {
        step();
        createClass(*moving, *record);
    }
    // The document hears of them all at once: each class added on its own would walk
    // the whole model.
    target_.classesAdded(addedClasses_, nullptr);
    addedClasses_.clear();
    const DynString classContents = StringCatalog::text(textClassContents);
    BusyIndicator& busy = BusyIndicator::instance();
    for (const auto& [moving, record] : chosenMoving_) {
        step();
        busy.setStatus(classContents.chars(), {moving->owner.nameRef().chars()});
        copyClassContents(*moving);
    }
    chosenMoving_.clear();
}

ProjectMerge::MovingClass::~MovingClass()
{
    owner.members().takeAll(heldMembers);
}

// The class and the classes nested in it, with their members' classes as the source
// sees them: once a class has moved, the source no longer holds it. The members of a
// chosen class give their modules. Each class's texts are renamed first.
ProjectMerge::MovingClass& ProjectMerge::gatherMovingClass(ModelClass& sourceClass, bool chosen)
{
    const auto [entry, added] = moving_.try_emplace(&sourceClass, sourceClass);
    MovingClass& moving = entry->second;
    if (!added)
        return moving;
    const std::size_t at = scanAt(&sourceClass);
    ClassScan* scan = at < scans_.size() ? &scans_[at] : nullptr;
    const bool plain = scan && scan->plain;
    if (plain)
        sourceClass.replaceOwnWords(renames_);
    else if (!renames_.empty())
        sourceClass.replaceWord(renames_);
    moving.bases.reserve(std::size_t(sourceClass.baseRefs().count()));
    for (ItemListIter it(sourceClass.baseRefs()); it.valid();) {
        auto* link = static_cast<BaseClassRef*>(it.advance());
        moving.bases.push_back({link->targetClass(), std::uint8_t(link->isFlagged() ? 1 : 0), link->access(),
                                link->nameText(), link->option()});
    }
    // The threads' list holds where the rename left the members as they were.
    if (scan && scan->listed && (plain || renames_.empty()))
        moving.members = std::move(scan->members);
    else
        listMembers(sourceClass, moving.members);
    // Most classes have their members in one module and hold no class: their list is
    // not read again until the members move.
    if (chosen && moving.members.severalModules) {
        for (const HeldMember& held : moving.members.list)
            collectModule(held.module);
    } else if (chosen) {
        collectModule(moving.members.module);
    }
    if (moving.members.holdsClasses) {
        for (HeldMember& held : moving.members.list) {
            // The class's own entry stays where it is while others are added (a map
            // keeps its entries in place).
            if (held.nests)
                held.nestedMoving = &gatherMovingClass(*held.nested, false);
        }
    }
    return moving;
}

// Takes the class out of the source with its members put aside; the classes that stay
// lose their inheritance entries for it (the moving ones keep theirs until they move).
void ProjectMerge::moveClass(MovingClass& moving)
{
    ModelClass& sourceClass = moving.owner;
    moving.heldMembers.takeAll(sourceClass.members());
    for (ItemListIter it(sourceClass.baseRefs()); it.valid();) {
        ModelClass* base = static_cast<BaseClassRef*>(it.advance())->targetClass();
        while (base && moving_.count(base) == 0 && base->findDerivedRef(&sourceClass))
            base->derivedRefs().deleteCurrent();
    }
    for (ItemListIter it(sourceClass.derivedRefs()); it.valid();) {
        ModelClass* derived = static_cast<BaseClassRef*>(it.advance())->targetClass();
        while (derived && moving_.count(derived) == 0 && derived->findBaseRef(&sourceClass))
            derived->baseRefs().deleteCurrent();
    }
    sourceClass.baseRefs().deleteAll();
    sourceClass.derivedRefs().deleteAll();
    // A class that a member holds without being nested in its class stays behind.
    if (moving.members.holdsClasses) {
        for (const HeldMember& held : moving.members.list) {
            if (held.nested && moving_.count(held.nested) == 0)
                held.nested->setHoldingMember(nullptr);
        }
    }
    sourceClass.moveToDocument(&target_);
}

void ProjectMerge::createClass(MovingClass& moving, const MergeRecord& record)
{
    ModelClass& sourceClass = moving.owner;
    moveClass(moving);
    markCopy(&sourceClass);
    sourceClass.setName(record.newName.chars());
    addTargetClass(sourceClass);
    createNestedClasses(moving);
}

void ProjectMerge::createNestedClasses(MovingClass& moving)
{
    step();
    if (!moving.members.holdsClasses)
        return;
    for (const HeldMember& held : moving.members.list) {
        // A class that two members claim (a damaged file) moves once.
        if (!held.nestedMoving || held.nested->document() == &target_)
            continue;
        ModelClass& nested = *held.nested;
        moveClass(*held.nestedMoving);
        // Its holding member is attached again when the members move.
        nested.markHolderPending();
        markCopy(&nested);
        nested.setName(held.member->qualifiedName().chars());
        addTargetClass(nested);
        createNestedClasses(*held.nestedMoving);
    }
}

void ProjectMerge::copyClassContents(MovingClass& moving)
{
    step();
    ModelClass& sourceClass = moving.owner;
    // Taken once, also where two members claim one class.
    const std::vector<MovingClass::BaseLink> bases = std::move(moving.bases);
    const std::vector<HeldMember> members = std::move(moving.members.list);
    moving.bases.clear();
    moving.members = HeldMembers();
    for (const MovingClass::BaseLink& link : bases) {
        if (ModelClass* base = link.base ? targetClassOf(*link.base) : nullptr)
            target_.addBaseLink(base, &sourceClass, link.flag, link.access, link.name.chars(), link.option);
    }
    sourceClass.members().takeAll(moving.heldMembers);
    for (const HeldMember& held : members) {
        held.member->moveWithOwner(held.referenced);
        // The move found or made the class in the target: no need to look it up there.
        if (held.member->referencedClassAsSet())
            referringMembers_.emplace_back(&sourceClass, held.member);
        if (held.member->effectiveTypeCode() == MemberTypeCode::nestedClass && held.nestedMoving)
            copyClassContents(*held.nestedMoving);
    }
}

void ProjectMerge::copyDataTypes()
{
    for (ItemListIter it(records_); it.valid();) {
        MergeRecord* record = recordOf(it.advance());
        if (!record->chosen || record->kind != MergeRecord::dataTypeKind)
            continue;
        step();
        auto* copy = new DataTypeItem(&target_, nullptr);
        copy->copyFrom(*static_cast<DataTypeItem*>(record->object));
        if (exclude_)
            copy->setNotGenerated(1);
        target_.dataTypes().append(copy);
        target_.updateAllViews(copy, false);
    }
}

void ProjectMerge::copyTypedefs()
{
    for (ItemListIter it(records_); it.valid();) {
        MergeRecord* record = recordOf(it.advance());
        if (!record->chosen || record->kind != MergeRecord::typedefKind)
            continue;
        step();
        auto* typedefItem = static_cast<TypedefItem*>(record->object);
        TypedefItem* present = target_.findTypedef(typedefItem->name().chars());
        if (present && sameTypedef(*present, *typedefItem))
            continue;
        SourceModule* module =
            typedefItem->module() ? target_.findModule(typedefItem->module()->name().chars()) : nullptr;
        target_.typedefs().append(new TypedefItem(&target_, typedefItem->name().chars(),
                                                  typedefItem->definition().chars(), typedefItem->firstFlag(),
                                                  typedefItem->secondFlag(), module));
    }
}

// A chosen class has moved into the target by now, with the classes nested in it;
// the others are still the source's.
bool ProjectMerge::hasMoved(const ModelClass* modelClass) const
{
    return modelClass->document() == &target_;
}

void ProjectMerge::copyRelations()
{
    for (ItemListIter it(source_.relations()); it.valid();) {
        auto* relation = static_cast<Relation*>(it.advance());
        step();
        if (relation->kind() == RelationKind::inheritance || !relation->firstClass() || !relation->secondClass())
            continue;
        if (hasMoved(relation->firstClass()->outermostClass()) && hasMoved(relation->secondClass()->outermostClass()))
            copyRelation(*relation);
    }
    // A class-typed member whose relation was not copied (its other end stayed behind)
    // gets one of its own, as every such member of a document has one.
    for (const auto& [owner, member] : referringMembers_) {
        if (!member->relation())
            target_.onMemberTypeChanged(owner, member);
    }
    referringMembers_.clear();
}

void ProjectMerge::copyRelation(Relation& relation)
{
    RelationCopy copy;
    copy.kind = relation.kind();
    copy.name = relation.displayName();
    copy.comment = relation.linkedMemberComment();
    copy.oppositeRole = relation.oppositeRoleName();
    copy.first = targetClassOf(*relation.firstClass());
    copy.second = targetClassOf(*relation.secondClass());
    // The members moved with their classes: the relation keeps the ones it linked, and
    // looks up by name only those that did not come.
    copy.linkedAttribute = attributeOf(relation.linkedMember(), copy.first);
    if (relation.oppositeRelation() && relation.oppositeRelation()->kind() != RelationKind::inheritance)
        copy.oppositeAttribute = attributeOf(relation.oppositeRelation()->linkedMember(), copy.second);
    if (!copy.linkedAttribute)
        copy.linkedMember = relation.linkedMemberName();
    if (!copy.oppositeAttribute)
        copy.oppositeMember = relation.oppositeLinkedMemberName();
    if (copy.first && copy.second)
        target_.appendRelation(makeRelationCopy(copy));
}

void ProjectMerge::fillChoiceList(ItemDataList& list)
{
    KitFrozenUpdates frozen(list.control());
    list.clear();
    // The rows' texts in one block, each row a view of its part: a merge lists every
    // class of a model.
    std::string texts;
    std::vector<std::pair<std::size_t, MergeRecord*>> ends;
    ends.reserve(static_cast<std::size_t>(records_.count()));
    for (ItemListIter it(records_); it.valid();) {
        MergeRecord* record = recordOf(it.advance());
        texts.append(record->oldName.chars(), record->oldName.length());
        if (record->newName.differs(record->oldName)) {
            texts.append(renameSeparator);
            texts.append(record->newName.chars(), record->newName.length());
        }
        ends.emplace_back(texts.size(), record);
    }
    std::vector<KitEntryView> entries;
    entries.reserve(ends.size());
    std::size_t start = 0;
    for (const auto& [end, record] : ends) {
        entries.push_back({std::string_view(texts).substr(start, end - start), record});
        start = end;
    }
    list.insertEntries(std::span<const KitEntryView>(entries));
}

void ProjectMerge::selectDependencies(ItemDataList& list)
{
    BusyIndicator& busy = BusyIndicator::instance();
    busy.enterWait();
    ItemList collected;
    std::vector<MergeRecord*> selected;
    const std::vector<std::uint16_t> positions = list.selectedPositions();
    for (std::uint16_t position : positions) {
        auto* record = static_cast<MergeRecord*>(list.dataAt(position));
        if (record && record->object) {
            selected.push_back(record);
            collected.append(record->object);
        }
    }
    for (MergeRecord* record : selected) {
        if (record->kind == MergeRecord::classKind)
            addClassDependencies(collected, static_cast<ModelClass*>(record->object));
        else if (record->kind == MergeRecord::typedefKind)
            addTypedefDependencies(collected, static_cast<TypedefItem*>(record->object));
    }
    const std::unordered_set<std::uint16_t> wasSelected(positions.begin(), positions.end());
    for (std::uint16_t row = 0; row < list.entryCount(); ++row) {
        auto* record = static_cast<MergeRecord*>(list.dataAt(row));
        if (wasSelected.count(row) == 0 && record && record->object && collected.find(record->object))
            list.selectPos(row);
    }
    collected.detachAll();
    busy.leaveWait();
}

void ProjectMerge::addClassDependencies(ItemList& collected, ModelClass* modelClass)
{
    step();
    for (ItemListIter it(modelClass->baseRefs()); it.valid();) {
        ModelClass* base = static_cast<BaseClassRef*>(it.advance())->targetClass();
        if (base && !collected.find(base)) {
            collected.append(base);
            addClassDependencies(collected, base);
        }
    }
    for (ItemListIter it(modelClass->members()); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        const std::int32_t code = member->effectiveTypeCode();
        if (code == MemberTypeCode::classType || code == MemberTypeCode::classReference) {
            // Read without forgetting a class that is gone (as referencedClass would):
            // the scan reads the members meanwhile.
            ModelClass* referenced = member->referencedClassAsSet();
            if (referenced && !source_.containsClass(referenced))
                referenced = nullptr;
            if (referenced && !collected.find(referenced)) {
                collected.append(referenced);
                addClassDependencies(collected, referenced);
            }
        } else if (code == MemberTypeCode::namedType) {
            DataTypeItem* type = source_.findTypeByName(member->namedTypeText().chars());
            if (type && !collected.find(type))
                collected.append(type);
        }
        const bool carriesMultiplicity = code != MemberTypeCode::operation && code != MemberTypeCode::dataType &&
                                         (code < MemberTypeCode::namedTypeEntry || code > MemberTypeCode::nestedClass);
        if (!carriesMultiplicity)
            continue;
        TypedefItem* typedefItem = source_.findTypedef(member->multiplicity(false).chars());
        if (typedefItem && !collected.find(typedefItem)) {
            collected.append(typedefItem);
            addTypedefDependencies(collected, typedefItem);
        }
    }
}

void ProjectMerge::addTypedefDependencies(ItemList& collected, TypedefItem* typedefItem)
{
    step();
    ModelClass* modelClass = source_.findClass(typedefItem->definition().chars());
    if (modelClass && !collected.find(modelClass)) {
        collected.append(modelClass);
        addClassDependencies(collected, modelClass);
    }
}

bool openAndMergeProject(ProjectDocument& target, const char* path, KitWindow* window,
                         const std::function<void(ProjectMerge&)>& choose)
{
    DynString folder;
    DynString name;
    splitPath(DynString::fromChars(path), folder, name);
    if (folder.length() != 0)
        setCurrentDirectory(folder.chars());
    DocumentShell& shell = documentShell();
    ProjectDocument* current = shell.currentDocument();
    auto* source = new ProjectDocument();
    shell.addDocument(source);
    source->setMergeOpen(true);
    // A damaged file opens read-only with a warning; merging what could be read would
    // bring half a model in.
    const bool opened = openModelFile(*source, path, window) && !source->isReadOnly();
    if (opened) {
        ProjectMerge merge(*source, target);
        merge.prepare();
        choose(merge);
    }
    source->setModified(false);
    source->close(false);
    shell.setCurrentDocument(current);
    return opened;
}

}  // namespace modelyard
