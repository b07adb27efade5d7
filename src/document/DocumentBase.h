#pragma once
// The first layer of the project document: the model's lists and indexes, the
// lookups by name, the flags, and the notices that the later layers pass to the views.

#include "foundation/DynString.h"
#include "foundation/ItemList.h"
#include "foundation/ObjectBase.h"
#include "foundation/SortedIndex.h"

#include <cstdint>

namespace modelyard {

class DataTypeItem;
class ModelClass;
class ModuleUnit;
class NamedTypeEntry;
class SourceModule;
class TypedefItem;

// Joins a class name and the name of something it holds in a qualified name.
inline constexpr char scopeSeparator[] = "::";

// The layer that every model subsystem calls. It owns the document's source
// modules (in module order, with an index by name), typedefs, named types and free
// data types, and lists every module unit of the document without owning them.
class DocumentBase : public ObjectBase {
public:
    // The typedef list starts with the fallback typedef; the named types come from
    // the second profile beside the program.
    DocumentBase();
    ~DocumentBase() override;
    DocumentBase(const DocumentBase&) = delete;
    DocumentBase& operator=(const DocumentBase&) = delete;

    // Every change of the model sets it; saving and opening clear it.
    bool isModified() const { return modified_ != 0; }
    void setModified(bool modified) { modified_ = modified ? 1 : 0; }
    // True while the document is destroyed; the items send no notices then.
    bool isClosing() const { return closing_ != 0; }

    bool isFlavourA() const { return flavourA_ != 0; }
    bool isFlavourB() const { return flavourB_ != 0; }
    bool isFlavourC() const { return flavourC_ != 0; }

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
    const DynString& typeCommentDefault() const { return defaultTexts_[4]; }
    void setFifthDefaultText(const char* text) { defaultTexts_[4].assignChars(text); }
    const DynString& newModuleText() const { return defaultTexts_[5]; }
    void setNewModuleText(const char* text) { defaultTexts_[5].assignChars(text); }

    void stampClassTime();
    void stampMemberTime();
    std::int32_t classChangeTime() const { return classChangeTime_; }
    std::int32_t memberChangeTime() const { return memberChangeTime_; }

    ItemList& modules() { return modules_; }
    ItemList& typedefs() { return typedefs_; }
    ItemList& namedTypes() { return namedTypes_; }
    ItemList& dataTypes() { return dataTypes_; }
    // Every module unit of the document, whichever module holds it; not owning.
    ItemList& units() { return units_; }

    // Kept by SourceModule: the index holds each module under its current name.
    void indexModule(SourceModule* module);
    void unindexModule(SourceModule* module);
    // Appends the module to the module list and tells the views.
    void addModule(SourceModule* module);
    void removeModule(SourceModule* module);
    // Drops every reference of the document to a module that is going.
    void forgetModule(SourceModule* module);
    // The module that new items go to; may be none.
    SourceModule* selectedModule() const { return selectedModule_; }
    void setSelectedModule(SourceModule* module) { selectedModule_ = module; }
    // Made on the first call; the pattern of new modules.
    SourceModule* ensureDefaultModule();

    // Lookups by exact, case-sensitive name; none when nothing matches.
    SourceModule* findModule(const char* name) const;
    TypedefItem* findTypedef(const char* name);
    NamedTypeEntry* findNamedType(const char* name);
    // The free data type of that name. (A name qualified by a class will name a data
    // type that a member of the class holds, once the document has classes.)
    DataTypeItem* findTypeByName(const char* name);

    // Notices to the views and browsers; this layer has none, later layers show them.
    virtual void itemChanged(int mode, ObjectBase* item);
    virtual void refreshViews(int mode, ModelClass* modelClass, ObjectBase* other);
    virtual void updateAllViews(ObjectBase* item, bool goes);
    virtual void notifyModuleChanged(SourceModule* module, bool removed);
    virtual void notifyUnitChanged(ModuleUnit* unit, SourceModule* module, bool removed);

protected:
    // The most derived destructor marks the document closing before anything goes.
    void markClosing() { closing_ = 1; }

private:
    void readNamedTypes();

    DynString defaultTexts_[6];
    std::uint8_t modified_ = 0;
    ItemList modules_;
    SortedIndex moduleIndex_;
    ItemList units_;  // not owning
    ItemList typedefs_;
    ItemList namedTypes_;
    ItemList dataTypes_;
    SourceModule* defaultModule_ = nullptr;
    std::uint8_t flavourA_ = 0;
    std::uint8_t flavourB_ = 0;
    std::uint8_t flavourC_ = 0;
    SourceModule* selectedModule_ = nullptr;
    std::int32_t classChangeTime_;
    std::int32_t memberChangeTime_;
    std::uint8_t closing_ = 0;
};

}  // namespace modelyard
