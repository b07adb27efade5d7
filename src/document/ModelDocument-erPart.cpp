// The entity/relationship part of the model file: the classes' diagram positions per
// view, the annotations, the relations and the two user choice lists, and the pass
// that gives every inheritance link and class-typed member its relation after reading.

#include "document/ModelDocument.h"

#include "model/DiagramAnnotation.h"
#include "model/ModelFileFields.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "foundation/StringCatalog.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/ItemListEntry.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"
#include "ui/BusyIndicator.h"

#include <unordered_map>

namespace modelyard {
namespace {

constexpr std::int32_t erPartVersion = 6;

// The first part version with each field or rule.
namespace ErSince {
constexpr std::int32_t placementLists = 2;
constexpr std::int32_t pixelPositions = 5;
constexpr std::int32_t annotations = 6;
// From here on the two words before the placements are written 0 and not read.
constexpr std::int32_t positionsIgnored = 6;
}  // namespace ErSince

constexpr std::uint32_t textReading = 1003;
constexpr std::uint32_t textRelations = 1211;
constexpr std::uint32_t textChoiceLists = 1212;
constexpr std::uint32_t textGridConversion = 1213;

// The least bytes of a record of each list: what a count may claim of the rest.
constexpr std::int64_t smallestPlacementsRecord = 8;  // class name and two words
constexpr std::int64_t placementRecord = 8;           // view name and position
constexpr std::int64_t annotationRecord = 40;         // three texts and fourteen words
constexpr std::int64_t smallestRelationRecord = 18;   // kind and four texts
constexpr std::int64_t smallestChoiceRecord = 8;      // name and text

void writePlacement(ViewPlacement& placement, FileStream& stream)
{
    binWriteString(stream, placement.view ? placement.view->nameRef() : DynString());
    binWriteInt16(stream, placement.x);
    binWriteInt16(stream, placement.y);
}

}  // namespace

void ModelDocument::saveDocument(FileStream& stream)
{
    binWriteInt16(stream, erPartVersion);
    writeModelFileCount(stream, classes().count());
    forEachItem<ModelClass>(classes(), [&](ModelClass& modelClass) {
        binWriteString(stream, modelClass.qualifiedName());
        binWriteInt16(stream, 0);
        binWriteInt16(stream, 0);
        writeModelFileCount(stream, modelClass.placements().count());
        forEachItem<ViewPlacement>(modelClass.placements(),
                                   [&](ViewPlacement& placement) { writePlacement(placement, stream); });
    });
    writeModelFileCount(stream, annotations().count());
    forEachItem<DiagramAnnotation>(annotations(), [&](DiagramAnnotation& annotation) { annotation.write(stream); });
    writeModelFileCount(stream, relations().count());
    forEachItem<Relation>(relations(), [&](Relation& relation) { saveRelation(relation, stream); });
    for (const auto& [list, withoutKind] : {std::pair{&userChoicesA(), false}, std::pair{&userChoicesB(), true}}) {
        writeModelFileCount(stream, list->count());
        // The binding is named again for the lambda: clang 14 cannot capture it.
        forEachItem<ItemListEntry>(*list, [&, withoutKind = withoutKind](ItemListEntry& entry) {
            saveItemListEntry(entry, stream, withoutKind);
        });
    }
    setModified(false);
}

namespace {

void readClassPlacements(DocumentBase& document, FileStream& stream, std::int32_t version)
{
    ModelClass* modelClass = document.findClass(binReadText(stream).chars());
    const std::int32_t a = readInt16Value(stream);
    const std::int32_t b = readInt16Value(stream);
    if (modelClass && version < ErSince::positionsIgnored)
        modelClass->placements().append(new ViewPlacement(nullptr, a, b));
    if (version < ErSince::placementLists)
        return;
    readCountedRecords(stream, placementRecord, [&] {
        ViewDefinition* view = document.findViewByName(binReadText(stream).chars());
        const std::int32_t x = readInt16Value(stream);
        const std::int32_t y = readInt16Value(stream);
        if (modelClass && !modelClass->placementIn(view))
            modelClass->placements().append(new ViewPlacement(view, x, y));
    });
}

// Every view lists exactly the classes that have a placement for it.
void matchViewsToPlacements(DocumentBase& document)
{
    forEachItem<ViewDefinition>(document.views(), [&](ViewDefinition& view) {
        ItemList& listed = view.classList();
        for (listed.rewind(); listed.hasCurrent();) {
            if (static_cast<ModelClass*>(listed.currentItem())->placementIn(&view))
                listed.advanceCursor();
            else
                listed.detachCurrent();
        }
    });
    forEachItem<ModelClass>(document.classes(), [&](ModelClass& modelClass) {
        forEachItem<ViewPlacement>(modelClass.placements(), [&](ViewPlacement& placement) {
            if (placement.view && !placement.view->containsClass(&modelClass))
                placement.view->classList().append(&modelClass);
        });
    });
}

// Positions of old parts are grid cells of the entity diagram.
void convertGridPositions(ModelDocument& document)
{
    const Size16 cell = measureGridCell(document);
    forEachItem<ModelClass>(document.classes(), [&](ModelClass& modelClass) {
        forEachItem<ViewPlacement>(modelClass.placements(), [&](ViewPlacement& placement) {
            placement.x *= cell.getWidth();
            placement.y *= cell.getHeight();
        });
    });
}

// Files may lack relations that the model implies: each inheritance link gets one of
// kind 0, each class-typed member one of its kind. The document stays unmodified. The
// relations read are looked up in tables made once, so that large models stay linear.
void addMissingRelations(ModelDocument& document)
{
    const bool modified = document.isModified();
    ClassPairs inheritances;
    std::unordered_map<const ClassMember*, Relation*> linking;
    forEachItem<Relation>(document.relations(), [&](Relation& relation) {
        if (relation.kind() == RelationKind::inheritance)
            inheritances.insert({relation.firstClass(), relation.secondClass()});
        if (relation.linkedMember())
            linking.emplace(relation.linkedMember(), &relation);
    });
    forEachItem<ModelClass>(document.classes(), [&](ModelClass& modelClass) {
        forEachItem<BaseClassRef>(modelClass.baseRefs(), [&](BaseClassRef& link) {
            ModelClass* base = link.targetClass();
            if (inheritances.insert({base, &modelClass}).second)
                document.relations().append(new Relation(base, &modelClass, RelationKind::inheritance, nullptr));
        });
        forEachItem<ClassMember>(modelClass.members(), [&](ClassMember& member) {
            const std::int32_t code = member.effectiveTypeCode();
            if ((code != MemberTypeCode::classType && code != MemberTypeCode::classReference) || member.relation())
                return;
            const auto found = linking.find(&member);
            if (found != linking.end())
                member.setRelation(found->second);
            else
                document.createRelationForMember(&modelClass, &member, nullptr);
        });
    });
    document.setModified(modified);
}

}  // namespace

ModelFilePartRead ModelDocument::loadDocument(FileStream& stream)
{
    BusyIndicator& busy = BusyIndicator::instance();
    const std::int32_t version = readInt16Value(stream);
    showModelFileStatus(textReading);
    readCountedRecords(stream, smallestPlacementsRecord, [&] { readClassPlacements(*this, stream, version); });
    if (version >= ErSince::annotations) {
        readCountedRecords(stream, annotationRecord, [&] {
            auto* annotation = new DiagramAnnotation(this, nullptr);
            annotation->read(stream);
            annotations().append(annotation);
        });
    }
    matchViewsToPlacements(*this);
    busy.step();

    showModelFileStatus(textRelations);
    readCountedRecords(stream, smallestRelationRecord, [&] {
        auto* relation = new Relation;
        if (loadRelation(*relation, stream, *this, version)) {
            relation->setName(relation->displayName().chars());
            relations().append(relation);
        } else {
            delete relation;
        }
    });
    // The entries of list B keep the kind they are made with.
    for (const auto& [list, withoutKind] : {std::pair{&userChoicesA(), false}, std::pair{&userChoicesB(), true}}) {
        busy.step();
        showModelFileStatus(textChoiceLists);
        // The bindings are named again for the lambda: clang 14 cannot capture them.
        readCountedRecords(stream, smallestChoiceRecord, [&, list = list, withoutKind = withoutKind] {
            auto* entry = new ItemListEntry;
            loadItemListEntry(*entry, stream, withoutKind);
            list->append(entry);
        });
    }
    if (version < ErSince::pixelPositions) {
        busy.step();
        showModelFileStatus(textGridConversion);
        convertGridPositions(*this);
    }
    busy.end();
    const bool endedShort = stream.failed();
    addMissingRelations(*this);
    return endedShort ? ModelFilePartRead::endedShort : ModelFilePartRead::whole;
}

}  // namespace modelyard
