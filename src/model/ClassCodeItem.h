#pragma once
// A named piece of code that a class owns beside its members, declared in one module
// and defined in another.

#include "model/CodeItemUnits.h"
#include "foundation/DynString.h"
#include "model/ModelItemBase.h"

namespace modelyard {

class AppDialog;
class FileStream;
class FindDialog;
class KitWindow;
class MemoryArchive;
class ModelClass;
class SourceModule;
class TextReplacement;
class WordRenames;

class ClassCodeItem : public ModelItemBase {
public:
    explicit ClassCodeItem(const char* name);
    // Leaves its owner's list and refreshes the owner's views; an open modules dialog
    // goes with it.
    ~ClassCodeItem() override;
    ClassCodeItem(const ClassCodeItem&) = delete;
    ClassCodeItem& operator=(const ClassCodeItem&) = delete;

    // Both modules, when set, must allow the change too.
    bool mayChange() const override;
    // Stamps the item; the definition unit and then the declaration unit tell their modules.
    virtual void changed();

    const DynString& name() const { return name_; }
    void setName(const char* name) { name_.assignChars(name); }
    void copyNameBounded(char* buffer, std::size_t size) const;
    const DynString& firstText() const { return firstText_; }
    void setFirstText(const char* text) { firstText_.assignChars(text); }
    const DynString& body() const { return body_; }
    void setBody(const char* text) { body_.assignChars(text); }
    const DynString& templateArguments() const { return templateArguments_; }
    void setTemplateArguments(const char* text) { templateArguments_.assignChars(text); }
    ModelClass* ownerClass() const { return ownerClass_; }
    void setOwnerClass(ModelClass* owner) { ownerClass_ = owner; }

    CodeItemDeclarationUnit& declarationUnit() { return declarationUnit_; }
    CodeItemDefinitionUnit& definitionUnit() { return definitionUnit_; }
    SourceModule* declaringModule() const { return declarationUnit_.module(); }
    SourceModule* definingModule() const { return definitionUnit_.module(); }
    void setDeclaringModule(SourceModule* module) { declarationUnit_.setModule(module); }
    void setDefiningModule(SourceModule* module) { definitionUnit_.setModule(module); }
    void relinkDeclaration(SourceModule* module) { declarationUnit_.moveToEnd(module); }
    void relinkDefinition(SourceModule* module) { definitionUnit_.moveToEnd(module); }

    // The item's modules dialog, made once and kept; each call shows it, brings it to
    // the front and focuses it; none without the dialogs.
    AppDialog* openModulesDialog(KitWindow* parent);
    AppDialog* modulesDialog() const { return modulesDialog_; }
    // Called by the dialog as it closes or goes.
    void forgetModulesDialog(const AppDialog* dialog);

    // In the name, the first text and the body, each change followed by the notice.
    void replaceWord(const TextReplacement& replacement);
    // Whether one of those texts holds a name the renames change.
    bool holdsRenamedWord(const WordRenames& renames) const;
    // Searches the name, the body and the template arguments; false when the run stopped.
    bool findReplace(FindDialog& dialog);

private:
    DynString name_;
    CodeItemDeclarationUnit declarationUnit_;
    CodeItemDefinitionUnit definitionUnit_;
    ModelClass* ownerClass_ = nullptr;
    DynString firstText_;
    DynString body_;
    DynString templateArguments_;
    AppDialog* modulesDialog_ = nullptr;
};

// The model-file record, after the owner and the name that the document writes. Before
// version 36 the item takes its owner's modules; from then on the modules by name.
void loadClassCodeItem(ClassCodeItem& item, FileStream& file);
void saveClassCodeItem(const ClassCodeItem& item, FileStream& file);
// The clipboard record. A pasted name that the document has already gets the first
// free number; a module name the document lacks makes a module excluded from
// generation. False, reading nothing, when the record is not a code item's.
void writeCodeItemToArchive(const ClassCodeItem& item, MemoryArchive& archive);
bool readCodeItemFromArchive(ClassCodeItem& item, MemoryArchive& archive);

}  // namespace modelyard
