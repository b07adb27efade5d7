#pragma once
// ModulePropertiesDialog: the modeless dialog of one source module (layout 7911).

#include "dialogs/layouts/ModulePropertiesDialogLayout.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace modelyard {

class KitMenu;
class KitPopupMenu;
class ModuleUnit;
class SourceModule;

// Made once per module by SourceModule::openProperties and kept by the module
// until it closes; the module deletes it when it goes first. It shows the name,
// output path, file kind, guard symbol, the exclusion flag and the units in their
// order; the default module has only a name and its units. OK checks the name and
// the path (texts 1225 and 1304) and writes what differs, touching the module with
// a notice, and offers to make its classes follow its exclusion from generation;
// Cancel closes without writing.
//
// The unit grid shows each unit's label and icon in the module's order, which OK
// writes back. Units are made, opened, deleted, moved to another module, taken from
// one, sorted, and dragged within the grid or between the grids of two modules, by
// the buttons, the grid's context menu and drag and drop. A module the user may not
// change is only shown: none of these change it, and nothing is dropped on it.
class ModulePropertiesDialog : public ModulePropertiesDialogLayout {
public:
    static constexpr std::uint32_t nameUsedText = 1225;
    static constexpr std::int32_t nameUsedHelp = 3074;
    static constexpr std::int32_t pathUsedHelp = 3075;
    static constexpr std::uint32_t emptyPathText = 1304;
    static constexpr std::int32_t emptyPathHelp = 3206;
    static constexpr std::uint32_t classesDifferText = 11257;
    static constexpr std::int32_t classesDifferHelp = 3011;
    static constexpr std::uint32_t deleteUnitsText = 13140;
    static constexpr std::int32_t deleteUnitsHelp = 3076;
    static constexpr std::uint32_t codeItemUnitKeptText = 13141;
    static constexpr std::int32_t codeItemUnitKeptHelp = 3077;

    // The new-unit menu (resource 8924) and its items, by the kind they make.
    static constexpr std::uint16_t newUnitMenu = 8924;
    static constexpr std::uint16_t newCommentText = 8040;
    static constexpr std::uint16_t newInclude = 8041;
    static constexpr std::uint16_t newText = 8042;
    static constexpr std::uint16_t newStatement = 8043;
    static constexpr std::uint16_t newNumber = 8044;
    // The grid's context menu.
    static constexpr std::uint16_t menuProperties = 8925;
    static constexpr std::uint16_t menuDelete = 8926;
    static constexpr std::uint16_t menuTake = 8927;
    static constexpr std::uint16_t menuMove = 8928;
    static constexpr std::uint16_t menuOrder = 8929;
    static constexpr std::uint16_t menuNew = 8930;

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

    // The unit operations of the buttons and the menus.
    void computePathAndGuard();
    void newUnit(std::uint16_t menuId);
    void unitProperties();
    void deleteUnits();
    void moveUnits();
    void takeUnits();
    void orderUnits();
    // The context menu as it would show now; the caller runs and deletes it.
    std::unique_ptr<KitPopupMenu> buildContextMenu();
    void onMenuCommand(std::uint16_t id);

private:
    long onChange(KitWindow*);
    long onOk(KitButton*);
    long onCancel(KitButton*);
    long onTexts(KitButton*);
    long onComputePathAndGuard(KitButton*);
    long onMoveUnits(KitButton*);
    long onTakeUnits(KitButton*);
    long onUnitProperties(void*);
    long onNewUnit(KitMenuButton*);
    long onDeleteUnits(KitButton*);
    long onOrderUnits(KitButton*);
    long onSelectionChanged(ItemListControl*);
    long onContextMenu(ItemListControl*);
    long onMenuHighlight(KitMenu* menu);
    long onDragStart(EditableItemList* list);
    long onDropQuery(EditableItemList* list);
    long onDrop(EditableItemList* list);

    bool mayChange() const;
    // The buttons that follow the selection and the edit right.
    void enableUnitButtons();
    std::vector<ModuleUnit*> selectedUnits() const;
    // The first selected row, or npos.
    ItemListControl::Index firstSelectedRow() const;
    void insertUnitRow(ModuleUnit& unit, ItemListControl::Index position);
    // The module's units put in the grid's order; true when the order changed.
    bool writeGridOrder();
    // After a path or guard change, the modules whose text names this one are stamped.
    void touchDependentModules();
    // OK's checks of the name and the path; a failure is shown and answers false.
    bool checkFields();
    void showError(std::uint32_t textId, std::int32_t helpId, KitTextField& field);
    // The classes of the module's class units whose not-generated flag differs
    // from the module's exclusion follow it when the user agrees; classes the user
    // may not change keep theirs.
    void offerClassExclusion();

    SourceModule* module_;
    std::unique_ptr<KitPopupMenu> newUnitPopup_;
    bool closing_ = false;
};

}  // namespace modelyard
