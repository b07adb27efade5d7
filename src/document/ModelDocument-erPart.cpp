// The entity/relationship part of the model file: the classes' diagram positions per
// view, the annotations, the relations and the two user choice lists, and the pass
// that gives every inheritance link and class-typed member its relation after reading.

#include "document/ModelDocument.h"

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

// The annotation record: view name and text, four sides, the font's name, height, three
// colour components and six attributes.
constexpr int annotationTexts = 2;
constexpr int annotationWordsBeforeFont = 4;
constexpr int annotationWordsAfterFont = 10;

void showStatus(std::uint32_t textId)
{
    BusyIndicator::instance().setStatus("%s", {StringCatalog::text(textId).chars()});
}

template <typename Item, typename Visit>
void forEach(ItemList& list, Visit&& visit)
{
    for (ItemListIter it(list); it.valid();)
        visit(*static_cast<Item*>(it.advance()));
}

std::int32_t readInt16(FileStream& stream)
{
    std::int32_t value = 0;
    return binReadInt16(stream, value);
}

// A record loop that ends where the file does: what would follow are empty records.
template <typename Read>
void readRecords(FileStream& stream, Read&& read)
{
    const std::int32_t count = readModelFileCount(stream);
    for (std::int32_t i = 0; i < count && !stream.failed(); ++i)
        read();
}

// Annotations are kept by the diagrams of a later step; until then their records are
// read past.
void skipAnnotationRecord(FileStream& stream)
{
    for (int i = 0; i < annotationTexts; ++i)
        binReadText(stream);
    for (int i = 0; i < annotationWordsBeforeFont; ++i)
        readInt16(stream);
    binReadText(stream);
    for (int i = 0; i < annotationWordsAfterFont; ++i)
        readInt16(stream);
}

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
    forEach<ModelClass>(classes(), [&](ModelClass& modelClass) {
        binWriteString(stream, modelClass.qualifiedName());
        binWriteInt16(stream, 0);
        binWriteInt16(stream, 0);
        writeModelFileCount(stream, modelClass.placements().count());
        forEach<ViewPlacement>(modelClass.placements(),
                               [&](ViewPlacement& placement) { writePlacement(placement, stream); });
    });
    binWriteInt16(stream, 0);  // annotations
    writeModelFileCount(stream, relations().count());
    forEach<Relation>(relations(), [&](Relation& relation) { saveRelation(relation, stream); });
    writeModelFileCount(stream, userChoicesA().count());
    forEach<ItemListEntry>(userChoicesA(), [&](ItemListEntry& entry) { saveItemListEntry(entry, stream, false); });
    writeModelFileCount(stream, userChoicesB().count());
    forEach<ItemListEntry>(userChoicesB(), [&](ItemListEntry& entry) { saveItemListEntry(entry, stream, true); });
    setModified(false);
}

namespace {

void readClassPlacements(DocumentBase& document, FileStream& stream, std::int32_t version)
{
    ModelClass* modelClass = document.findClass(binReadText(stream).chars());
    const std::int32_t a = readInt16(stream);
    const std::int32_t b = readInt16(stream);
    if (modelClass && version < ErSince::positionsIgnored)
        modelClass->placements().append(new ViewPlacement(nullptr, a, b));
    if (version < ErSince::placementLists)
        return;
    readRecords(stream, [&] {
        ViewDefinition* view = document.findViewByName(binReadText(stream).chars());
        const std::int32_t x = readInt16(stream);
        const std::int32_t y = readInt16(stream);
        if (modelClass && !modelClass->placementIn(view))
            modelClass->placements().append(new ViewPlacement(view, x, y));
    });
}

// Every view lists exactly the classes that have a placement for it.
void matchViewsToPlacements(DocumentBase& document)
{
    forEach<ViewDefinition>(document.views(), [&](ViewDefinition& view) {
        ItemList& listed = view.classList();
        for (listed.rewind(); listed.hasCurrent();) {
            if (static_cast<ModelClass*>(listed.currentItem())->placementIn(&view))
                listed.advanceCursor();
            else
                listed.detachCurrent();
        }
    });
    forEach<ModelClass>(document.classes(), [&](ModelClass& modelClass) {
        forEach<ViewPlacement>(modelClass.placements(), [&](ViewPlacement& placement) {
            if (placement.view && !placement.view->containsClass(&modelClass))
                placement.view->classList().append(&modelClass);
        });
    });
}

// Positions of old parts are grid cells of the entity diagram.
void convertGridPositions(ModelDocument& document)
{
    const Size16 cell = measureGridCell(document);
    forEach<ModelClass>(document.classes(), [&](ModelClass& modelClass) {
        forEach<ViewPlacement>(modelClass.placements(), [&](ViewPlacement& placement) {
            placement.x *= cell.getWidth();
            placement.y *= cell.getHeight();
        });
    });
}

Relation* relationLinking(ModelDocument& document, const ClassMember* member)
{
    for (ItemListIter it(document.relations()); it.valid();) {
        auto* relation = static_cast<Relation*>(it.advance());
        if (relation->linkedMember() == member)
            return relation;
    }
    return nullptr;
}

// Files may lack relations that the model implies: each inheritance link gets one of
// kind 0, each class-typed member one of its kind. The document stays unmodified.
void addMissingRelations(ModelDocument& document)
{
    const bool modified = document.isModified();
    forEach<ModelClass>(document.classes(), [&](ModelClass& modelClass) {
        forEach<BaseClassRef>(modelClass.baseRefs(), [&](BaseClassRef& link) {
            ModelClass* base = link.targetClass();
            if (!document.findInheritance(base, &modelClass))
                document.relations().append(new Relation(base, &modelClass, RelationKind::inheritance, nullptr));
        });
        forEach<ClassMember>(modelClass.members(), [&](ClassMember& member) {
            const std::int32_t code = member.effectiveTypeCode();
            if ((code != MemberTypeCode::classType && code != MemberTypeCode::classReference) || member.relation())
                return;
            if (Relation* relation = relationLinking(document, &member))
                member.setRelation(relation);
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
    const std::int32_t version = readInt16(stream);
    showStatus(textReading);
    readRecords(stream, [&] { readClassPlacements(*this, stream, version); });
    if (version >= ErSince::annotations)
        readRecords(stream, [&] { skipAnnotationRecord(stream); });
    matchViewsToPlacements(*this);
    busy.step();

    showStatus(textRelations);
    readRecords(stream, [&] {
        auto* relation = new Relation;
        if (loadRelation(*relation, stream, *this, version)) {
            relation->setName(relation->displayName().chars());
            relations().append(relation);
        } else {
            delete relation;
        }
    });
    busy.step();
    showStatus(textChoiceLists);
    readRecords(stream, [&] {
        auto* entry = new ItemListEntry;
        loadItemListEntry(*entry, stream, false);
        userChoicesA().append(entry);
    });
    busy.step();
    showStatus(textChoiceLists);
    readRecords(stream, [&] {
        auto* entry = new ItemListEntry;
        loadItemListEntry(*entry, stream, true);
        userChoicesB().append(entry);
    });
    if (version < ErSince::pixelPositions) {
        busy.step();
        showStatus(textGridConversion);
        convertGridPositions(*this);
    }
    busy.end();
    const bool endedShort = stream.failed();
    addMissingRelations(*this);
    return endedShort ? ModelFilePartRead::endedShort : ModelFilePartRead::whole;
}

}  // namespace modelyard
