#pragma once
// The two modal dialogs of the module dialog's unit operations: the units taken from
// another module (layout 8040) and the module that units move to (layout 8030).

#include "dialogs/layouts/ModuleSubDialogALayout.h"
#include "dialogs/layouts/ModuleSubDialogBLayout.h"
#include <cstdint>
#include <vector>

namespace modelyard {

class ModuleUnit;
class SourceModule;

// The other modules of the target's document, the default module last; choosing one
// lists its units, of which the user picks those to take, moved (as it starts) or
// copied. OK ends with 1 when units were picked, else with 0.
class UnitTransferDialog final : public ModuleSubDialogALayout {
public:
    // Every module but the default one.
    static constexpr std::int32_t moduleChoiceMask = 7;

    UnitTransferDialog(KitWindow* parent, SourceModule& target);

    SourceModule* sourceModule() const { return source_; }
    // The units picked, in list order.
    const std::vector<ModuleUnit*>& chosenUnits() const { return chosen_; }
    bool moves() const { return move_ != 0; }

private:
    long onModuleSelected(void*);
    long onUnitsSelected(void*);
    long onMove(KitButton*);
    long onCopy(KitButton*);
    long onOk(KitButton*);

    SourceModule* target_;
    SourceModule* source_ = nullptr;
    std::vector<ModuleUnit*> chosen_;
    std::uint8_t move_ = 1;
};

// The modules of the source's document that the user may change, without the
// source; OK ends with 1 once one is chosen, and stays open while none is.
class UnitMoveDialog final : public ModuleSubDialogBLayout {
public:
    static constexpr std::int32_t moduleChoiceMask = 7;

    UnitMoveDialog(KitWindow* parent, SourceModule& source);

    SourceModule* targetModule() const { return target_; }

private:
    long onSelected(void*);
    long onOk(KitButton*);

    SourceModule* target_ = nullptr;
};

}  // namespace modelyard
