#pragma once
// ProjectMerge: copies chosen classes, data types and typedefs of a second model file
// into the open project under names that clash with nothing there.

#include "foundation/DynString.h"
#include "foundation/ItemList.h"
#include "foundation/ObjectBase.h"
#include "foundation/SlotPool.h"
#include "foundation/TextEdits.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace modelyard {

class ClassMember;
class DataTypeItem;
class ItemDataList;
class KitWindow;
class ModelClass;
class ParallelWalk;
class ProjectDocument;
class Relation;
class SourceModule;
class TypedefItem;

// One element of the source as the choice list shows it; a group header has no object.
class MergeRecord : public ObjectBase {
public:
    enum Kind : std::int32_t { classKind = 0, dataTypeKind = 1, typedefKind = 2 };

    MergeRecord(DynString newName, const DynString& oldName, std::int32_t kind, ObjectBase* object)
        : newName(std::move(newName)), oldName(oldName), kind(kind), object(object)
    {
    }

    // Records take slots of a pool: a merge makes one for every class of a model.
    static void* operator new(std::size_t size) { return PooledSlots<MergeRecord>::take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { PooledSlots<MergeRecord>::give(block, size); }

    DynString newName;
    DynString oldName;
    std::int32_t kind;
    ObjectBase* object;
    std::uint8_t chosen = 0;
};

// One merge of a source document into a target document. The source is renamed in
// place and is to be discarded afterwards: the target gets copies of its modules, data
// types, typedefs and relations, and its chosen classes with their members themselves,
// each as a copy would be.
class ProjectMerge {
public:
    ProjectMerge(ProjectDocument& source, ProjectDocument& target);
    ~ProjectMerge();
    ProjectMerge(const ProjectMerge&) = delete;
    ProjectMerge& operator=(const ProjectMerge&) = delete;

    ProjectDocument& source() { return source_; }
    ProjectDocument& target() { return target_; }
    // The records once prepared, owned: classes first, then data types, then typedefs,
    // each group under its header and in byte order of the new names.
    ItemList& records() { return records_; }

    // One record per top-level class, data type and typedef of the source, each with a
    // name that neither document uses for another element of its kind.
    void prepare();
    // Merges the records of the list's selected rows (the list is the one that
    // fillChoiceList filled). With `exclude`, every copied class, data type and module
    // is excluded from code generation.
    void perform(ItemDataList& list, bool exclude);

    // The choice list: the old name, and the new one when it differs; each row's data
    // is its record.
    void fillChoiceList(ItemDataList& list);
    // Also selects the rows of everything the selected elements depend on.
    void selectDependencies(ItemDataList& list);
    // The closure steps, in the source document; `collected` does not own.
    void addClassDependencies(ItemList& collected, ModelClass* modelClass);
    void addTypedefDependencies(ItemList& collected, TypedefItem* typedefItem);

    // The separator between the old and the new name in a row.
    static constexpr const char* renameSeparator = " -> ";

private:
    struct MovingClass;
    // A member of a class that moves, as the class is gathered.
    struct HeldMember {
        ClassMember* member;
        // Its class and nested class as the source sees them, and its module.
        ModelClass* referenced;
        ModelClass* nested;
        SourceModule* module;
        // A nested class (type code 25) that moves with the member.
        bool nests;
        MovingClass* nestedMoving;
    };
    // A class's members in order, and what the walks over them need to know first.
    struct HeldMembers {
        std::vector<HeldMember> list;
        // The members' one module (none for a class without members), unless they are
        // spread over several.
        SourceModule* module = nullptr;
        std::uint8_t severalModules = 0;
        // A member holds a class, nested in it or not.
        std::uint8_t holdsClasses = 0;
    };
    // What threads found of a source class before the merge changed anything.
    struct ClassScan {
        ModelClass* modelClass;
        // Its members and code items hold none of the old names: only its own texts
        // are renamed.
        std::uint8_t plain;
        // Its members are listed (any class may move; where memory sufficed).
        std::uint8_t listed;
        HeldMembers members;
    };

    // The new names given so far to the elements of one kind, while the records are
    // made (the records' own texts).
    using GivenNames = std::pmr::unordered_set<std::string_view>;
    // Each answers its new record, not yet listed, and adds its name to those given. A
    // class's name may come found already free in the target (firstFreeClassNames).
    std::unique_ptr<MergeRecord> addClassRecord(ModelClass* modelClass, std::string name, bool freeInTarget,
                                                GivenNames& given);
    std::unique_ptr<MergeRecord> addDataTypeRecord(DataTypeItem* dataType, GivenNames& given);
    std::unique_ptr<MergeRecord> addTypedefRecord(TypedefItem* typedefItem, GivenNames& given);
    // `taken` (document, name) tells whether the document has an element of the kind
    // by that name. The name is the first to try; with freeInTarget, the target lacks it.
    template <class Taken>
    std::unique_ptr<MergeRecord> addRecord(std::string name, const DynString& oldName, std::int32_t kind,
                                           ObjectBase* object, const Taken& taken, GivenNames& given,
                                           bool freeInTarget = false);
    // The name after this one in a clash: the next suffix that the source lacks too.
    // In a text of its own, not the program's string storage: threads ask it too.
    template <class Taken>
    void nextName(std::string& name, const Taken& taken) const;
    // For each class, the first of its names (its own, then each nextName) that the
    // target lacks; an empty text where it could not be found ahead.
    std::vector<std::string> firstFreeClassNames(const std::vector<ModelClass*>& classes) const;

    // Makes the rename table and begins the scan of the source's classes (scans_).
    void beginClassScan();
    // Gives the elements that do not move their new names in the source.
    void renameInSource();
    // The class's place in scans_, or scans_.size() for a class the source lacks.
    std::size_t scanAt(const ModelClass* modelClass) const;
    bool isPlain(const ModelClass& modelClass) const;
    // The members as gathering a class needs them; reads only, so threads list them.
    void listMembers(ModelClass& modelClass, HeldMembers& members) const;
    void copyModules();
    void collectModules();
    void collectModule(SourceModule* module);
    void copyClasses();
    MovingClass& gatherMovingClass(ModelClass& sourceClass, bool chosen);
    void createClass(MovingClass& moving, const MergeRecord& record);
    void createNestedClasses(MovingClass& moving);
    void moveClass(MovingClass& moving);
    void markCopy(ModelClass* copy);
    void copyClassContents(MovingClass& moving);
    void copyDataTypes();
    void copyTypedefs();
    void copyRelations();
    bool hasMoved(const ModelClass* modelClass) const;
    void copyRelation(Relation& relation);
    void addTargetClass(ModelClass& modelClass);
    // The target's class of the source class's name: the class itself once it moved.
    ModelClass* targetClassOf(ModelClass& sourceClass);

    ItemList records_;
    // Each renamed element's old name to its new one, from the preparing to the merge's end.
    WordRenames renames_;
    // Every class of the source, by address: the threads' while scanWalk_ runs.
    std::vector<ClassScan> scans_;
    std::unique_ptr<ParallelWalk> scanWalk_;
    // The classes moved so far, nested ones included, for the document to take at once.
    std::vector<ModelClass*> addedClasses_;
    // A class that moves into the target rather than being copied (the source is
    // discarded): what it held in the source, taken before any class moved, for the
    // target to find again by name as it would for a copy.
    struct MovingClass {
        explicit MovingClass(ModelClass& movingClass) : owner(movingClass) {}
        // A merge that ends before the members came back gives them back all the same.
        ~MovingClass();
        MovingClass(const MovingClass&) = delete;
        MovingClass& operator=(const MovingClass&) = delete;

        struct BaseLink {
            ModelClass* base;
            std::uint8_t flag;
            std::int32_t access;
            DynString name;
            std::int32_t option;
        };
        HeldMembers members;
        std::vector<BaseLink> bases;
        ModelClass& owner;
        // The class's member list while the class moves, handed back whole.
        ItemList heldMembers;
    };
    // The moved members that refer to a class, with their classes, in the order they
    // moved (nested classes' members where their class's member is).
    std::vector<std::pair<ModelClass*, ClassMember*>> referringMembers_;
    // The classes of the chosen records with their records, in record order.
    std::vector<std::pair<MovingClass*, const MergeRecord*>> chosenMoving_;
    // Every class that moves, nested ones included, while the merge runs.
    std::unordered_map<const ModelClass*, MovingClass> moving_;
    ItemList modules_;  // not owning
    std::uint8_t exclude_ = 0;
    ProjectDocument& source_;
    ProjectDocument& target_;
};

// Reads the model file into a document of its own (read-only: the file is never
// written), lets `choose` pick and merge from the prepared merge, and always discards
// that document unsaved. False when the file could not be read (the reader has said
// why); the open document is then unchanged.
bool openAndMergeProject(ProjectDocument& target, const char* path, KitWindow* window,
                         const std::function<void(ProjectMerge&)>& choose);

}  // namespace modelyard
