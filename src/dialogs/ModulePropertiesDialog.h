#pragma once
// ModulePropertiesDialog: the modeless dialog of one source module (layout 7911).

#include "dialogs/layouts/ModulePropertiesDialogLayout.h"

#include <cstdint>

namespace modelyard {

class ModuleUnit;
class SourceModule;

// Made once per module by SourceModule::openProperties and kept by the module
// until it closes; the module deletes it when it goes first. It shows the name,
// output path, guard symbol, the two flags and the units in their order; the
// default module has only a name and its units. OK checks the name and the path
// (texts 1225 and 1304) and writes what differs, touching the module with a
// notice, and offers to make its classes follow its exclusion from generation;
// Cancel closes without writing. The unit grid shows each unit's label and icon;
// Texts writes what the fields hold (when OK's checks pass) and opens the module's
// text dialog, Order reorders the units in the item order dialog. The other unit
// operations are not offered yet: their buttons stay disabled.
class ModulePropertiesDialog : public ModulePropertiesDialogLayout {
public:
    static constexpr std::uint32_t nameUsedText = 1225;
    static constexpr std::int32_t nameUsedHelp = 3074;
    static constexpr std::int32_t pathUsedHelp = 3075;
    static constexpr std::uint32_t emptyPathText = 1304;
    static constexpr std::int32_t emptyPathHelp = 3206;
    static constexpr std::uint32_t classesDifferText = 11257;
    static constexpr std::int32_t classesDifferHelp = 3011;

    ModulePropertiesDialog(KitWindow* parent, SourceModule& module);
    ~ModulePropertiesDialog() override;

    SourceModule* module() const { return module_; }
    // The module goes first: the dialog no longer refers to it.
    void forgetModule() { module_ = nullptr; }

    void fill();
    // Writes what differs from the module; true when something did.
    bool apply();
    bool close() override;
    std::int32_t changeLevel() const override;
    void changed() override { fill(); }
    // A unit of the module changed or left it: its row shows it again, or goes.
    void onUnitChanged(ModuleUnit& unit, bool removed);

private:
    long onChange(KitWindow*);
    long onOk(KitButton*);
    long onCancel(KitButton*);
    long onTexts(KitButton*);
    long onOrderUnits(KitButton*);
    // OK's checks of the name and the path; a failure is shown and answers false.
    bool checkFields();
    void showError(std::uint32_t textId, std::int32_t helpId, KitTextField& field);
    // The classes of the module's class units whose not-generated flag differs
    // from the module's exclusion follow it when the user agrees.
    void offerClassExclusion();

    SourceModule* module_;
    bool closing_ = false;
};

}  // namespace modelyard
