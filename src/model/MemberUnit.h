#pragma once
// The module unit that places a member's declaration in a source module.

#include "model/ModuleUnit.h"

namespace modelyard {

class ClassMember;

// Embedded in its member and destroyed with it.
class MemberUnit : public ModuleUnit {
public:
    MemberUnit(ClassMember* member, SourceModule* module) : ModuleUnit(module), member_(member) {}

    // Deletes the member, and with it this unit.
    void remove() override;
    // The member's label under its document's view settings.
    DynString label() const override;
    ModuleUnitKind kind() const override { return ModuleUnitKind::member; }
    void openProperties(KitWindow* parent) override;
    bool findReplace(FindDialog& dialog) override;
    void collectDependencies(ModuleDependencies& modules) const override;

    ClassMember* member() const { return member_; }

private:
    ClassMember* member_;
};

}  // namespace modelyard
