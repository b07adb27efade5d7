#pragma once
// The base of the units that make up a source module, in the order they are generated.

#include "foundation/DynString.h"
#include "foundation/ObjectBase.h"

#include <cstdint>

namespace modelyard {

class DocumentBase;
class DocumentUnits;
class FindDialog;
class KitWindow;
class ModuleDependencies;
class SourceModule;

// Stored in the model file: never renumber.
enum class ModuleUnitKind : int {
    statement = 0,
    commentText = 1,
    classUnit = 2,
    member = 3,
    codeItemDeclaration = 4,
    codeItemDefinition = 5,
    number = 6,
    text = 7,
    include = 8,
    dataType = 9,
};

// A unit is in at most one module's unit list; it enters and leaves lists only
// through its own module operations, which tell the modules and the document. A unit
// keeps the document of the first module it joined, and is listed among that
// document's units for as long as it lives, or until it leaves the document.
class ModuleUnit : public ObjectBase {
public:
    // With a module, the unit joins the end of its list and its document's units.
    explicit ModuleUnit(SourceModule* module);
    ~ModuleUnit() override;
    ModuleUnit(const ModuleUnit&) = delete;
    ModuleUnit& operator=(const ModuleUnit&) = delete;

    // A value unit deletes itself; a unit that stands for a model item deletes the
    // item, which deletes the unit.
    virtual void remove() = 0;
    virtual DynString label() const = 0;
    virtual ModuleUnitKind kind() const = 0;
    // False stops the search walk.
    virtual bool findReplace(FindDialog& dialog) = 0;
    // A new unit with no module, or none for the kinds that cannot be copied.
    virtual ModuleUnit* clone() const { return nullptr; }
    // The modules whose declarations the unit's text uses, in UnitDependencies.cpp
    // for the units of classes, members and code items; the others need none.
    virtual void collectDependencies(ModuleDependencies&) const {}
    // The unit's window over the parent: a value unit's own dialog, the window of
    // the item a unit of a model item stands for.
    virtual void openProperties(KitWindow* parent) = 0;

    SourceModule* module() const { return module_; }
    DocumentBase* document() const { return document_; }
    // The next of the document's units, in the order they joined it.
    ModuleUnit* nextInDocument() const { return nextInDocument_; }

    // Leaves the old module's list and joins the end of the new one's, telling both;
    // none detaches. While the document closes, nobody is told.
    void setModule(SourceModule* module);
    // The same, joining before the unit at the 1-based position (below 1: first;
    // past the end: last).
    void setModuleAt(SourceModule* module, std::int32_t position);
    // For a module that goes while its document closes, when it takes the unit off
    // its list: the unit no longer names it, and nobody is told.
    void forgetModule() { module_ = nullptr; }
    // To the end of the module's list; within its own module no one is told.
    void moveToEnd(SourceModule* module);
    // The unit's text changed: its module stamps itself and tells the document.
    void notifyChanged();
    // Leaves its module's list and its document's units, telling no one, and is as a
    // unit that never had a module: its item moves to another document, which the
    // next module it joins makes its own. The old document is discarded.
    void leaveDocument();

    // The id of the image that lists show beside the unit's label, by its kind (a
    // member's by its effective type code); in ModuleUnit-browsing.cpp.
    std::uint16_t icon() const;

private:
    friend class DocumentUnits;

    void changeModule(SourceModule* module, std::int32_t position);

    DocumentBase* document_ = nullptr;
    SourceModule* module_ = nullptr;
    // The links of the document's list of units.
    ModuleUnit* previousInDocument_ = nullptr;
    ModuleUnit* nextInDocument_ = nullptr;
};

// Every unit of a document, whichever module holds it, in the order they joined it;
// not owning. The links live in the units themselves: a large model holds millions
// of units, and a list node and an index slot for each would cost more than most
// units' own fields, and a cache miss at each one's coming and going.
class DocumentUnits {
public:
    DocumentUnits() = default;
    DocumentUnits(const DocumentUnits&) = delete;
    DocumentUnits& operator=(const DocumentUnits&) = delete;

    // For a unit of this list's document: the links tell whether a unit is listed,
    // not in which document's list.
    void append(ModuleUnit* unit);
    // Nothing happens to a unit that is not listed.
    void remove(ModuleUnit* unit);
    bool contains(const ModuleUnit* unit) const;
    // Forgets every unit at once, for a document that closes: the units that go
    // afterwards leave nothing to unlink.
    void forgetAll();
    ModuleUnit* first() const { return first_; }
    std::int32_t count() const { return count_; }

private:
    ModuleUnit* first_ = nullptr;
    ModuleUnit* last_ = nullptr;
    std::int32_t count_ = 0;
    bool forgotten_ = false;
};

}  // namespace modelyard
