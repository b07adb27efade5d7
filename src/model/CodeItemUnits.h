#pragma once
// The two module units of a class code item: its declaration and its definition.

#include "model/ModuleUnit.h"

namespace modelyard {

class ClassCodeItem;

// Both are embedded in their code item and destroyed with it; removing either
// deletes the item.
class CodeItemDeclarationUnit : public ModuleUnit {
public:
    CodeItemDeclarationUnit(ClassCodeItem* item, SourceModule* module) : ModuleUnit(module), item_(item) {}

    void remove() override;
    DynString label() const override;
    ModuleUnitKind kind() const override { return ModuleUnitKind::codeItemDeclaration; }
    void openProperties(KitWindow* parent) override;
    // The item is searched once, through its definition unit.
    bool findReplace(FindDialog& dialog) override;
    // The module of the owner class.
    void collectDependencies(ModuleDependencies& modules) const override;

    ClassCodeItem* item() const { return item_; }

private:
    ClassCodeItem* item_;
};

class CodeItemDefinitionUnit : public ModuleUnit {
public:
    CodeItemDefinitionUnit(ClassCodeItem* item, SourceModule* module) : ModuleUnit(module), item_(item) {}

    void remove() override;
    DynString label() const override;
    ModuleUnitKind kind() const override { return ModuleUnitKind::codeItemDefinition; }
    void openProperties(KitWindow* parent) override;
    bool findReplace(FindDialog& dialog) override;
    void collectDependencies(ModuleDependencies& modules) const override;

    ClassCodeItem* item() const { return item_; }

private:
    ClassCodeItem* item_;
};

}  // namespace modelyard
