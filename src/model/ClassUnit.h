#pragma once
// The module unit that places a class's declaration in a source module.

#include "model/ModuleUnit.h"

namespace modelyard {

class ModelClass;

// Embedded in its class and destroyed with it.
class ClassUnit : public ModuleUnit {
public:
    ClassUnit(ModelClass* modelClass, SourceModule* module) : ModuleUnit(module), class_(modelClass) {}

    // Deletes the class, and with it this unit.
    void remove() override;
    DynString label() const override;
    ModuleUnitKind kind() const override { return ModuleUnitKind::classUnit; }
    void openProperties(KitWindow* parent) override;
    // The class's own texts are searched by the class walks; the unit adds nothing.
    bool findReplace(FindDialog& dialog) override;
    void collectDependencies(ModuleDependencies& modules) const override;

    ModelClass* modelClass() const { return class_; }

private:
    ModelClass* class_;
};

}  // namespace modelyard
