#pragma once
// The first layer of the project document: the model's lists and indexes, the
// lookups by name, the flags, and the notices that the later layers pass to the views.

#include "document/ViewSettings.h"
#include "foundation/DynString.h"
#include "foundation/ItemList.h"
#include "foundation/ObjectBase.h"
#include "foundation/SortedIndex.h"

#include <cstdint>

namespace modelyard {

class ClassCodeItem;
class ClassMember;
class DataTypeItem;
class ModelClass;
class ModuleUnit;
class NamedTypeEntry;
class NamedValue;
class SourceModule;
class TypedefItem;
class ViewDefinition;

// Joins a class name and the name of something it holds in a qualified name.
inline constexpr char scopeSeparator[] = "::";

// The layer that every model subsystem calls. It owns the document's source
// modules (in module order, with an index by name), classes (with an index by full
// name), view definitions, typedefs, named types, class kinds and free data types,
// and lists every module unit of the document without owning them.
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
    // The member filter, notation and sort order of the document's class views.
    ViewSettings& viewSettings() { return viewSettings_; }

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
    // The classes in creation order; a class leaves the list when it is destroyed.
    ItemList& classes() { return classes_; }
    bool containsClass(const ModelClass* modelClass);
    ItemList& views() { return views_; }
    // NamedValue entries: the two built-in kinds first; the first is a new class's kind.
    ItemList& classKinds() { return classKinds_; }
    NamedValue* firstItem();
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

    // Kept by ModelClass: the index holds each registered class under its full name;
    // several classes may share one.
    void indexClass(ModelClass* modelClass);
    void unindexClass(ModelClass* modelClass);
    // Appends a class made on its own (by a reader, a paste, a copy) to the class list.
    virtual void addItem(ModelClass* modelClass);

    // Lookups by exact, case-sensitive name; none when nothing matches.
    SourceModule* findModule(const char* name) const;
    ModelClass* findClass(const char* fullName) const;
    // The first code item of any class whose name agrees in its first 199 characters.
    ClassCodeItem* findClassCodeItem(const char* name);
    NamedValue* findNamedValue(const char* name);
    ViewDefinition* findViewByName(const char* name);
    TypedefItem* findTypedef(const char* name);
    NamedTypeEntry* findNamedType(const char* name);
    // A name qualified by a known class names the data type of that class's member
    // of data-type code; any other name a free data type.
    DataTypeItem* findTypeByName(const char* name);
    // At the last scope separator: the class of the part before it (none when there
    // is no separator or no such class) and the name after it; without a separator
    // the name is the whole text.
    ModelClass* splitQualifiedName(const char* text, DynString& name) const;
    // The member type code of a type text, trimmed in place: a built-in type name, a
    // class, a class pointer, a named type, else a named type outside the model. A
    // trailing '&' is taken off and sets the reference flag.
    std::int32_t classifyTypeText(DynString& text, bool& isReference);

    // Notices to the views and browsers; this layer has none, later layers show them.
    virtual void itemChanged(int mode, ObjectBase* item);
    virtual void refreshViews(int mode, ModelClass* modelClass, ObjectBase* other);
    virtual void updateAllViews(ObjectBase* item, bool goes);
    virtual void notifyModuleChanged(SourceModule* module, bool removed);
    virtual void notifyUnitChanged(ModuleUnit* unit, SourceModule* module, bool removed);
    // The class views rebuild the member's node (goes: it is being deleted).
    virtual void notifyMemberViews(ModelClass* modelClass, ClassMember* member, bool goes);
    // The model explorers and the views learn that the class changed or goes.
    virtual void notifyClassChange(ModelClass* modelClass, bool goes);

    // The relationship layer's part; this layer keeps no relations.
    // A member's type changed: its relation follows.
    virtual void memberChanged(ModelClass* modelClass, ClassMember* member);
    // A class-typed member goes: so does what belongs to it.
    virtual void memberRemoved(ModelClass* modelClass, ClassMember* member);
    // A class goes: every relation with it at either end goes too.
    virtual void forgetClass(ModelClass* modelClass);

protected:
    // The most derived destructor marks the document closing before anything goes.
    void markClosing() { closing_ = 1; }
    // Deletes the classes, the data types and the views, in that order, as a closing
    // document does while every layer still stands.
    void deleteModelItems();
    // The layers that read a model file set the flavours from its magic.
    void assignFlavours(bool a, bool b, bool c);

private:
    void readNamedTypes();

    ViewSettings viewSettings_;
    DynString defaultTexts_[6];
    std::uint8_t modified_ = 0;
    ItemList modules_;
    SortedIndex moduleIndex_;
    ItemList units_;  // not owning
    ItemList typedefs_;
    ItemList namedTypes_;
    ItemList dataTypes_;
    ItemList views_;
    ItemList classKinds_;
    ItemList classes_;
    SortedIndex classIndex_;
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
