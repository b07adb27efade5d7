/*
 * Edits one source module: its name, path, guard symbol and flags, and the ordered units it holds.
 * Field values are copied in by fill and written back by apply, and each caller of apply runs
 * checkFields first; unit commands change the module at once. The grid and the module's unit list
 * are kept alike by onUnitChanged in one direction and writeGridOrder in the other. A drag goes
 * through one record shared by all these dialogs, filled by onDragStart and compared in onDrop.
 * Closing sets module_ to null, so steps that can lead to it test the pointer again.
 */
#include "dialogs/ModulePropertiesDialog.h"

#include "dialogs/ModuleUnitTransferDialogs.h"
#include "foundation/ItemList.h"
#include "foundation/MemoryArchive.h"
#include "foundation/StringCatalog.h"
#include "foundation/TransferFormat.h"
#include "kit/KitDrag.h"
#include "kit/KitMenu.h"
#include "model/ClassUnit.h"
#include "model/DocumentBase.h"
#include "model/ModelClass.h"
#include "model/ModuleDependencies.h"
#include "model/ModuleUnit.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "ui/DrawingResources.h"
#include "ui/MessageBox.h"
#include "ui/ProgramShell.h"

#include <algorithm>

namespace modelyard {
namespace {

// The transfer format of a unit drag.
constexpr int unitFormatNumber = 4;

// Registers the formats before asking for the id, so drag start, drop query and drop can each be
// the first to need it.
std::uint32_t unitFormat()
{
    registerTransferFormats();
    return TransferFormat::id(unitFormatNumber);
}

// The texts of the context menu's own items and their status-bar help, by item.
struct MenuText {
    std::uint16_t id;
    std::uint32_t text;
    std::uint32_t help;
};
// An item needs an entry here to appear in the context menu: appendMenuItem adds nothing for an id
// that it does not find.
constexpr MenuText menuTexts[] = {
    {ModulePropertiesDialog::menuNew, 13144, 13150},    {ModulePropertiesDialog::menuProperties, 13145, 13151},
    {ModulePropertiesDialog::menuDelete, 13146, 13152}, {ModulePropertiesDialog::menuTake, 13147, 13153},
    {ModulePropertiesDialog::menuMove, 13148, 13154},   {ModulePropertiesDialog::menuOrder, 13149, 13155},
};

void appendMenuItem(KitMenu& menu, std::uint16_t id)
{
    for (const MenuText& entry : menuTexts)
        if (entry.id == id) {
            menu.appendItem(id, StringCatalog::kitText(entry.text));
            menu.setHelpText(id, StringCatalog::kitText(entry.help));
        }
}

// Units that are no model item's: only these may be copied by a drag, or leave
// their document.
bool isFreeUnit(const ModuleUnit& unit)
{
    switch (unit.kind()) {
    case ModuleUnitKind::statement:
    case ModuleUnitKind::commentText:
    case ModuleUnitKind::number:
    case ModuleUnitKind::text: return true;
    default: return false;
    }
}

// The one unit drag under way. The archive carries pointers into this process; a
// drop takes only the units recorded here when the drag started, from the module
// recorded here, and only while the drag runs.
struct UnitDragState {
    DocumentBase* sourceDocument = nullptr;
    SourceModule* sourceModule = nullptr;
    std::vector<ModuleUnit*> units;
    bool freeUnits = false;

    void clear() { *this = UnitDragState(); }
};

// One record serves all dialogs of the process, since the dialog that receives a drop is often not
// the one where the drag began.
UnitDragState& unitDrag()
{
    static UnitDragState state;
    return state;
}

// The units of a drop, when the archive names the drag's source module and its units
// in their order; otherwise none.
std::vector<ModuleUnit*> readDroppedUnits(MemoryArchive& archive)
{
    // Reads in the order onDragStart writes: the count, the source module's address, then one
    // address per unit. A drag of three units must give 3, the recorded module and the three
    // recorded units in turn. The addresses read are only compared and never followed, and the
    // result is a copy of the recorded list, so it stays usable when the record is cleared.
    const UnitDragState& drag = unitDrag();
    const std::int32_t count = archive.readIntValue();
    SourceModule* source = nullptr;
    if (!archive.readBytes(&source, sizeof source) || source != drag.sourceModule ||
        count != static_cast<std::int32_t>(drag.units.size()))
        return {};
    for (ModuleUnit* recorded : drag.units) {
        ModuleUnit* unit = nullptr;
        if (!archive.readBytes(&unit, sizeof unit) || unit != recorded)
            return {};
    }
    return archive.isGood() ? drag.units : std::vector<ModuleUnit*>();
}

// The module itself is left out, so its own current path never counts as taken. The callback
// answers 1 on a match, and a nonzero result of the walk means that another module has the path.
bool pathUsedByAnother(DocumentBase& document, const SourceModule& module, const KitString& path)
{
    return document.forEachModule([&](SourceModule* other) -> long {
               return other != &module && other->filePath().toKitString() == path ? 1 : 0;
           }) != 0;
}

// A number unit of the module with that number.
bool holdsNumberUnit(SourceModule& module, std::int32_t number)
{
    for (ItemListIter it(module.units()); it.valid();) {
        // The kind is tested before the cast, because number() exists only on a NumberUnit and the
        // list mixes all kinds of units.
        auto* unit = static_cast<ModuleUnit*>(it.advance());
        if (unit->kind() == ModuleUnitKind::number && static_cast<NumberUnit*>(unit)->number() == number)
            return true;
    }
    return false;
}

// Gathers the dependencies of all the module's units into one collection, then looks for the used
// module among the modules found there.
bool dependsOn(SourceModule& module, SourceModule& used)
{
    ModuleDependencies dependencies;
    for (ItemListIter it(module.units()); it.valid();)
        static_cast<ModuleUnit*>(it.advance())->collectDependencies(dependencies);
    const std::vector<SourceModule*>& modules = dependencies.modules();
    return std::find(modules.begin(), modules.end(), &used) != modules.end();
}

}  // namespace

ModulePropertiesDialog::ModulePropertiesDialog(KitWindow* parent, SourceModule& module)
    : ModulePropertiesDialogLayout(parent, ResId(resourceId), true), module_(&module),
      newUnitPopup_(std::make_unique<KitPopupMenu>(ResId(newUnitMenu)))
{
    // The three text fields and both check boxes share one handler, which does no more than enable
    // OK. Nothing is written to the module until apply.
    const Delegate change = Delegate::to<&ModulePropertiesDialog::onChange>(this);
    for (KitTextField* field : {&editField508, &editField502, &editField7915})
        field->setModifyHandler(change);
    checkBox452.setClickHandler(change);
    checkBox410.setClickHandler(change);
    okButton1.setClickHandler(Delegate::to<&ModulePropertiesDialog::onOk>(this));
    cancelButton2.setClickHandler(Delegate::to<&ModulePropertiesDialog::onCancel>(this));
    pushButton507.setClickHandler(Delegate::to<&ModulePropertiesDialog::onComputePathAndGuard>(this));
    pushButton420.setClickHandler(Delegate::to<&ModulePropertiesDialog::onTexts>(this));
    pushButton7916.setClickHandler(Delegate::to<&ModulePropertiesDialog::onMoveUnits>(this));
    pushButton7917.setClickHandler(Delegate::to<&ModulePropertiesDialog::onTakeUnits>(this));
    pushButton525.setClickHandler(Delegate::to<&ModulePropertiesDialog::onUnitProperties>(this));
    // The menu button only borrows this popup, and buildContextMenu hangs the same one into the
    // context menu. The dialog owns it, so both must let go of it before it is destroyed.
    menuButton604.setPopupMenu(newUnitPopup_.get());
    menuButton604.setSelectHandler(Delegate::to<&ModulePropertiesDialog::onNewUnit>(this));
    pushButton514.setClickHandler(Delegate::to<&ModulePropertiesDialog::onDeleteUnits>(this));
    pushButton614.setClickHandler(Delegate::to<&ModulePropertiesDialog::onOrderUnits>(this));
    editableList524.swapSelectHandler(Delegate::to<&ModulePropertiesDialog::onSelectionChanged>(this));
    editableList524.swapDoubleClickHandler(Delegate::to<&ModulePropertiesDialog::onUnitProperties>(this));
    editableList524.swapContextMenuHandler(Delegate::to<&ModulePropertiesDialog::onContextMenu>(this));
    editableList524.swapDragHandler(Delegate::to<&ModulePropertiesDialog::onDragStart>(this));
    editableList524.swapDropQueryHandler(Delegate::to<&ModulePropertiesDialog::onDropQuery>(this));
    editableList524.swapDropHandler(Delegate::to<&ModulePropertiesDialog::onDrop>(this));
    fill();
}

ModulePropertiesDialog::~ModulePropertiesDialog()
{
    // The body runs before the members are destroyed, so the button gives up the popup while
    // newUnitPopup_ still holds it. After a regular close module_ is null and the module has
    // already been told.
    menuButton604.setPopupMenu(nullptr);
    if (module_)
        module_->forgetPropertiesDialog();
}

bool ModulePropertiesDialog::mayChange() const
{
    return module_ && module_->mayChange();
}

// Loads the dialog from the module and ends by taking the result as the new baseline. Whatever the
// fields held and apply had not written is overwritten. Controls are only disabled here, never
// enabled again.
void ModulePropertiesDialog::fill()
{
    if (!module_)
        return;
    SourceModule& module = *module_;
    // The selection is remembered by unit and not by row, because the refilled rows may stand in
    // another order.
    const std::vector<ModuleUnit*> selected = selectedUnits();
    module.fillUnitRows(editableList524);
    for (ModuleUnit* unit : selected)
        editableList524.setRowSelectedOf(unit, true);
    editField508.setText(module.name().toKitString());
    // For the default module the path, guard, header and exclusion controls are off. Its name and
    // its units can still be edited, and checkFields and apply skip the same four values.
    if (module.isDefaultModule()) {
        for (KitWindow* control : {static_cast<KitWindow*>(&editField502), static_cast<KitWindow*>(&editField7915),
                                   static_cast<KitWindow*>(&checkBox452), static_cast<KitWindow*>(&checkBox410),
                                   static_cast<KitWindow*>(&pushButton507)})
            control->disable();
    } else {
        editField502.setText(module.filePath().toKitString());
        editField7915.setText(module.guardSymbolText().toKitString());
        checkBox452.setChecked(module.isHeader());
        checkBox410.setChecked(module.isExcludedFromGeneration());
    }
    // The move and delete buttons are missing from this list because enableUnitButtons, called
    // next, takes mayChange into account for them. The unit properties button stays usable for
    // looking.
    if (!module.mayChange())
        for (KitWindow* control :
             {static_cast<KitWindow*>(&editField502), static_cast<KitWindow*>(&editField7915),
              static_cast<KitWindow*>(&editField508), static_cast<KitWindow*>(&checkBox452),
              static_cast<KitWindow*>(&checkBox410), static_cast<KitWindow*>(&pushButton507),
              static_cast<KitWindow*>(&pushButton7917), static_cast<KitWindow*>(&pushButton614),
              static_cast<KitWindow*>(&menuButton604)})
            control->disable();
    enableUnitButtons();
    setBaseline();
}

void ModulePropertiesDialog::enableUnitButtons()
{
    const ItemListControl::Index selected = editableList524.selectedCount();
    pushButton7916.enable(selected != 0 && mayChange());
    pushButton514.enable(selected != 0 && mayChange());
    pushButton525.enable(selected == 1);
}

std::vector<ModuleUnit*> ModulePropertiesDialog::selectedUnits() const
{
    std::vector<ModuleUnit*> units;
    for (ItemListControl::Index n = 0; n < editableList524.selectedCount(); ++n)
        units.push_back(static_cast<ModuleUnit*>(editableList524.selectedData(n)));
    return units;
}

// Gives npos when nothing is selected. Callers that insert hand that value on as the position,
// while unitProperties takes it as nothing to open.
ItemListControl::Index ModulePropertiesDialog::firstSelectedRow() const
{
    return editableList524.selectedCount() == 0 ? ItemListControl::npos : editableList524.selectedRow(0);
}

void ModulePropertiesDialog::insertUnitRow(ModuleUnit& unit, ItemListControl::Index position)
{
    editableList524.insertRowWithTag(&unit, unit.label().toKitString(), &drawingResources().imageById(unit.icon()),
                                     position);
}

// A changed unit has its row removed and inserted again at the same index, which renews label and
// icon without moving it: row 4 comes back as row 4. A unit that is not in the grid is ignored, so
// a notice may arrive before newUnit or takeUnits has inserted the row.
void ModulePropertiesDialog::onUnitChanged(ModuleUnit& unit, bool removed)
{
    const ItemListControl::Index row = editableList524.rowOfData(&unit);
    if (row == ItemListControl::npos)
        return;
    editableList524.removeRowAt(row);
    if (!removed)
        insertUnitRow(unit, row);
    enableUnitButtons();
}

std::int32_t ModulePropertiesDialog::changeLevel() const
{
    return module_ ? module_->modified() : 0;
}

long ModulePropertiesDialog::onChange(KitWindow*)
{
    okButton1.enable();
    return 1;
}

// The box is modal, and the focus goes to the offending field only after it has been dismissed.
void ModulePropertiesDialog::showError(std::uint32_t textId, std::int32_t helpId, KitTextField& field)
{
    ErrorBox box(this, MessageBoxStyle::ok, StringCatalog::kitText(textId));
    box.setHelpId(helpId);
    box.execute();
    field.grabFocus();
}

// Carries the row order over to the module and returns true only when that changed something. With
// units A, B, C and rows C, A, B, the list is emptied and filled again as C, A, B. Needs a
// non-null module_, which the callers check through mayChange.
bool ModulePropertiesDialog::writeGridOrder()
{
    ItemList& units = module_->units();
    std::vector<ModuleUnit*> order;
    for (ItemListControl::Index row = 0; row < editableList524.rowCount(); ++row)
        order.push_back(static_cast<ModuleUnit*>(editableList524.dataAt(row)));
    std::vector<ModuleUnit*> current;
    for (ItemListIter it(units); it.valid();)
        current.push_back(static_cast<ModuleUnit*>(it.advance()));
    // The rows follow the units' notices; a grid that does not hold the module's
    // units one by one is never written over them.
    if (order == current || order.size() != current.size() ||
        !std::is_permutation(order.begin(), order.end(), current.begin()))
        return false;
    // detachAll must leave the units themselves alive, since the pointers held in order are
    // appended again right after it.
    units.detachAll();
    for (ModuleUnit* unit : order)
        units.append(unit);
    return true;
}

// Writes only values that differ and returns whether the module changed, which is false for a
// module the user may not change. The values must have passed checkFields, as nothing is validated
// here.
bool ModulePropertiesDialog::apply()
{
    if (!mayChange())
        return false;
    SourceModule& module = *module_;
    bool changed = writeGridOrder();
    const KitString name = editField508.text();
    if (!(name == module.name().toKitString())) {
        module.rename(name.chars());
        changed = true;
    }
    if (!module.isDefaultModule()) {
        bool pathOrGuardChanged = false;
        const KitString path = editField502.text();
        if (!(path == module.filePath().toKitString())) {
            module.setFilePath(path.chars());
            changed = pathOrGuardChanged = true;
        }
        if (checkBox452.isChecked() != module.isHeader()) {
            module.setHeader(checkBox452.isChecked() ? 1 : 0);
            changed = true;
        }
        const KitString guard = editField7915.text();
        if (!(guard == module.guardSymbolText().toKitString())) {
            module.setGuardSymbol(guard.chars());
            changed = pathOrGuardChanged = true;
        }
        // Asked once after both path and guard are stored, so the dependent modules are touched a
        // single time even when both changed. A change of the header flag alone does not reach
        // them.
        if (pathOrGuardChanged)
            touchDependentModules();
        if (checkBox410.isChecked() != module.isExcludedFromGeneration()) {
            module.setExcludedFromGeneration(checkBox410.isChecked() ? 1 : 0);
            changed = true;
        }
        // Comes after the exclusion flag is stored, because the classes are compared with the
        // module's new value. It also runs when the flag did not change, so differences that
        // existed before are offered too.
        offerClassExclusion();
    }
    // One touch with notice closes all the writes, so whoever listens sees the finished module and
    // not a state between two fields.
    if (changed)
        module.touch(true);
    return changed;
}

// Reaches three groups: modules with a unit that includes this one, modules that hold number unit
// 1 and depend on this one, and, when this is the document's selected module, those that hold
// number unit 2. They are touched without notice, and a module in two groups is touched twice.
void ModulePropertiesDialog::touchDependentModules()
{
    SourceModule& module = *module_;
    for (ItemListIter it(module.includedBy()); it.valid();)
        if (SourceModule* includer = static_cast<ModuleUnit*>(it.advance())->module())
            includer->touch(false);
    DocumentBase& document = *module.document();
    const bool selected = document.selectedModule() == &module;
    document.forEachModule([&](SourceModule* other) -> long {
        if ((holdsNumberUnit(*other, 1) && dependsOn(*other, module)) || (selected && holdsNumberUnit(*other, 2)))
            other->touch(false);
        return 0;
    });
}

// Collects the module's classes whose not-generated flag differs from the module's exclusion and
// sets them all alike after one question. With the module excluded, a class still generated is
// listed and one already left out is not.
void ModulePropertiesDialog::offerClassExclusion()
{
    SourceModule& module = *module_;
    const bool excluded = module.isExcludedFromGeneration();
    std::vector<ModelClass*> differing;
    for (ItemListIter it(module.units()); it.valid();) {
        auto* unit = static_cast<ModuleUnit*>(it.advance());
        if (unit->kind() != ModuleUnitKind::classUnit)
            continue;
        ModelClass* modelClass = static_cast<ClassUnit*>(unit)->modelClass();
        // A class can have several units in one module, so it is added only once. Classes the user
        // may not change are neither asked about nor altered.
        if (modelClass && modelClass->mayChange() && modelClass->isNotGenerated() != excluded &&
            std::find(differing.begin(), differing.end(), modelClass) == differing.end())
            differing.push_back(modelClass);
    }
    if (differing.empty())
        return;
    QueryBox box(this, MessageBoxStyle::yesNo, StringCatalog::kitText(classesDifferText));
    box.setHelpId(classesDifferHelp);
    if (box.execute() != resultYes)
        return;
    for (ModelClass* modelClass : differing) {
        modelClass->setNotGenerated(excluded);
        modelClass->changed(true);
    }
}

// Shows the first problem found, puts the focus in its field and returns false; nothing is written
// either way. Callers must stop on false, since apply would store the refused value.
bool ModulePropertiesDialog::checkFields()
{
    SourceModule& module = *module_;
    DocumentBase& document = *module.document();
    const KitString name = editField508.text();
    // An unchanged name is let through before the search, because findModule would find this very
    // module under it.
    if (!(name == module.name().toKitString()) && document.findModule(name.chars())) {
        showError(nameUsedText, nameUsedHelp, editField508);
        return false;
    }
    const KitString path = editField502.text();
    if (!module.isDefaultModule()) {
        // An empty path is refused even if the module already had none. The search for another
        // module with the same path runs only when the path was edited.
        if (path.isEmpty()) {
            showError(emptyPathText, emptyPathHelp, editField502);
            return false;
        }
        if (!(path == module.filePath().toKitString()) && pathUsedByAnother(document, module, path)) {
            showError(nameUsedText, pathUsedHelp, editField502);
            return false;
        }
    }
    return true;
}

long ModulePropertiesDialog::onOk(KitButton*)
{
    if (!module_)
        return close();
    // A refused field keeps the dialog open. The result of apply is not needed, since the dialog
    // closes whether or not anything had changed.
    if (!checkFields())
        return 1;
    apply();
    close();
    return 1;
}

// Works from the name and header box as they stand in the dialog, not from the stored ones. The
// results go only into the two fields, where the user can still edit them, and reach the module
// with the next apply.
void ModulePropertiesDialog::computePathAndGuard()
{
    if (!module_ || module_->isDefaultModule() || !mayChange())
        return;
    DynString path;
    DynString guard;
    module_->computePathAndGuard(editField508.text().chars(), checkBox452.isChecked(), path, guard);
    editField502.setText(path.toKitString());
    editField7915.setText(guard.toKitString());
    okButton1.enable();
}

// What the fields hold is written first, so that the refill the text's change brings
// loses nothing; a name or path that OK would refuse keeps the dialog as it is.
long ModulePropertiesDialog::onTexts(KitButton*)
{
    if (!module_ || !checkFields())
        return 1;
    // For a module the user may not change apply writes nothing, and the texts open all the same.
    apply();
    module_->openTexts();
    return 1;
}

// Takes ids from both the menu button and the context menu. The pending fields are applied before
// the unit is made, so a refused name or path means that no unit is created.
void ModulePropertiesDialog::newUnit(std::uint16_t menuId)
{
    if (!mayChange() || !checkFields())
        return;
    apply();
    SourceModule* module = module_;
    ModuleUnit* unit = nullptr;
    switch (menuId) {
    case newCommentText: unit = new CommentTextUnit(module); break;
    case newInclude: unit = new IncludeUnit(module); break;
    case newText: unit = new TextUnit(module); break;
    case newStatement: unit = new StatementUnit(module); break;
    case newNumber: unit = new NumberUnit(module); break;
    default: return;
    }
    // The position is read after apply, whose notice may have refilled the grid. The row is
    // inserted before writeGridOrder, which carries the chosen place into the module and does so
    // only when grid and module hold the same units.
    const ItemListControl::Index position = firstSelectedRow();
    insertUnitRow(*unit, position);
    writeGridOrder();
    setBaseline();
    unit->openProperties(this);
}

void ModulePropertiesDialog::unitProperties()
{
    if (!module_ || !checkFields())
        return;
    apply();
    // Read after apply for the same reason as in newUnit. With several rows selected the first one
    // opens, which can happen through a double click, as the button needs exactly one.
    const ItemListControl::Index row = firstSelectedRow();
    if (row != ItemListControl::npos)
        static_cast<ModuleUnit*>(editableList524.dataAt(row))->openProperties(this);
}

void ModulePropertiesDialog::deleteUnits()
{
    if (!mayChange() || editableList524.selectedCount() == 0)
        return;
    QueryBox box(this, MessageBoxStyle::yesNo, StringCatalog::kitText(deleteUnitsText));
    box.setHelpId(deleteUnitsHelp);
    if (box.execute() != resultYes)
        return;
    bool noticeShown = false;
    // Each round takes the first selected row anew, because a removal shifts the rows below it.
    // With rows 2 and 5 selected, the second one is found at 4 once the first is gone. The test of
    // module_ ends the loop if the dialog is closed meanwhile.
    while (editableList524.selectedCount() != 0 && module_) {
        const ItemListControl::Index row = editableList524.selectedRow(0);
        auto* unit = static_cast<ModuleUnit*>(editableList524.dataAt(row));
        // Deselecting comes before any decision, so a unit that is skipped or kept also leaves the
        // selection. Without it the loop would meet the same row again and never end.
        editableList524.setRowSelectedAt(row, false);
        if (!module_->units().find(unit))
            continue;
        // Units that declare or define a code item stay in the module. The notice appears once for
        // the whole selection, and the remaining rows are still handled.
        if (unit->kind() == ModuleUnitKind::codeItemDeclaration ||
            unit->kind() == ModuleUnitKind::codeItemDefinition) {
            if (!noticeShown) {
                NoticeBox notice(this, StringCatalog::kitText(codeItemUnitKeptText));
                notice.setHelpId(codeItemUnitKeptHelp);
                notice.execute();
                noticeShown = true;
            }
            continue;
        }
        unit->remove();
    }
    enableUnitButtons();
}

void ModulePropertiesDialog::moveUnits()
{
    if (!mayChange() || editableList524.selectedCount() == 0 || !checkFields())
        return;
    apply();
    UnitMoveDialog dialog(this, *module_);
    if (dialog.execute() != 1)
        return;
    // No target, or this module itself as target, leaves the units and their selection as they
    // are.
    SourceModule* target = dialog.targetModule();
    if (!target || target == module_)
        return;
    // Works through the selection as deleteUnits does, deselecting each row before the unit goes
    // so that the count falls with every round.
    while (module_ && editableList524.selectedCount() != 0) {
        const ItemListControl::Index row = editableList524.selectedRow(0);
        auto* unit = static_cast<ModuleUnit*>(editableList524.dataAt(row));
        editableList524.setRowSelectedAt(row, false);
        unit->setModule(target);
    }
    enableUnitButtons();
    setBaseline();
}

void ModulePropertiesDialog::takeUnits()
{
    if (!mayChange() || !checkFields())
        return;
    apply();
    // The insertion point is fixed before the transfer dialog opens, so it is the row that was
    // selected when the command was given.
    const ItemListControl::Index position = firstSelectedRow();
    UnitTransferDialog dialog(this, *module_);
    if (dialog.execute() != 1 || !dialog.sourceModule())
        return;
    for (ModuleUnit* chosen : dialog.chosenUnits()) {
        // Moving takes over the chosen unit itself, copying takes a clone and leaves the original
        // where it is. A unit whose clone is null is passed over, and the others still come.
        ModuleUnit* unit = dialog.moves() ? chosen : chosen->clone();
        if (!unit || !module_)
            continue;
        unit->setModule(module_);
        insertUnitRow(*unit, position);
    }
    // The dialog may have lost its module during the loop, and writeGridOrder would go through the
    // null pointer.
    if (!module_)
        return;
    writeGridOrder();
    setBaseline();
}

void ModulePropertiesDialog::orderUnits()
{
    if (!mayChange())
        return;
    // The order shown in the grid is stored first, so the reordering starts from what the user
    // sees. Any result but 1 leaves it at that, without refilling the grid or touching the module.
    writeGridOrder();
    if (module_->reorderUnits(this) != 1)
        return;
    fill();
    module_->touch(true);
}

// Builds the menu for the current selection. With three rows selected in a changeable module it
// offers new, delete, take, move and order, but not properties, which needs a single row. With
// none selected only new, take and order remain.
std::unique_ptr<KitPopupMenu> ModulePropertiesDialog::buildContextMenu()
{
    auto menu = std::make_unique<KitPopupMenu>();
    const ItemListControl::Index selected = editableList524.selectedCount();
    // A module the user may not change offers only a look at its units.
    const bool may = mayChange();
    if (may) {
        appendMenuItem(*menu, menuNew);
        menu->setPopupMenu(menuNew, newUnitPopup_.get());
    }
    if (selected == 1)
        appendMenuItem(*menu, menuProperties);
    if (may) {
        if (selected != 0)
            appendMenuItem(*menu, menuDelete);
        menu->appendSeparator();
        appendMenuItem(*menu, menuTake);
        if (selected != 0)
            appendMenuItem(*menu, menuMove);
        menu->appendSeparator();
        appendMenuItem(*menu, menuOrder);
    }
    menu->setHighlightHandler(Delegate::to<&ModulePropertiesDialog::onMenuHighlight>(this));
    return menu;
}

long ModulePropertiesDialog::onMenuHighlight(KitMenu* menu)
{
    programShell().setStatusText(menu->helpText(menu->currentItemId()));
    return 1;
}

// The new-unit ids come from the submenu and go to newUnit as they are. Any other id without a
// case does nothing.
void ModulePropertiesDialog::onMenuCommand(std::uint16_t id)
{
    switch (id) {
    case newCommentText:
    case newInclude:
    case newText:
    case newStatement:
    case newNumber: newUnit(id); break;
    case menuProperties: unitProperties(); break;
    case menuDelete: deleteUnits(); break;
    case menuTake: takeUnits(); break;
    case menuMove: moveUnits(); break;
    case menuOrder: orderUnits(); break;
    default: break;
    }
}

long ModulePropertiesDialog::onContextMenu(ItemListControl*)
{
    std::unique_ptr<KitPopupMenu> menu = buildContextMenu();
    // The menu point is in screen coordinates and is converted to those of the list, over which
    // the menu opens.
    const std::uint16_t chosen = menu->execute(&editableList524, editableList524.fromScreen(editableList524.menuPoint()));
    // The shared new-unit menu stays the menu button's.
    menu->setPopupMenu(menuNew, nullptr);
    // The menu is destroyed before the command runs, because a command can open further dialogs or
    // close this one.
    menu.reset();
    onMenuCommand(chosen);
    return 1;
}

// Records the drag in the shared state and writes the same units to the archive, so that the drop
// can compare the two. Returns 0 without starting when nothing is selected or the data cannot be
// set.
long ModulePropertiesDialog::onDragStart(EditableItemList* list)
{
    const std::vector<ModuleUnit*> units = selectedUnits();
    if (!module_ || units.empty())
        return 0;
    UnitDragState& drag = unitDrag();
    drag.sourceDocument = module_->document();
    drag.sourceModule = module_;
    drag.units = units;
    // One unit that belongs to a model item makes the whole drag not free: four comment units and
    // one class unit count as not free.
    drag.freeUnits = std::all_of(units.begin(), units.end(), [](ModuleUnit* unit) { return isFreeUnit(*unit); });
    MemoryArchive archive;
    archive.beginWrite();
    archive.writeInt(static_cast<std::int32_t>(units.size()));
    SourceModule* source = module_;
    archive.writeBytes(&source, sizeof source);
    for (ModuleUnit* unit : units)
        archive.writeBytes(&unit, sizeof unit);
    KitDrag::clearData();
    // On failure both the drag data and the record are cleared, so no later drop finds half of a
    // drag.
    if (!archive.setDragData(unitFormat())) {
        KitDrag::clearData();
        drag.clear();
        return 0;
    }
    const bool one = units.size() == 1;
    // Units of a module the user may not change are only ever copied out of it.
    const std::uint16_t actions = mayChange() ? KitDrag::everyAction : KitDrag::copyAction;
    KitDrag::start(*list, KitPointer(one ? KitPointer::dragMoveOne : KitPointer::dragMoveSeveral),
                   KitPointer(one ? KitPointer::dragCopyOne : KitPointer::dragCopySeveral), actions);
    // The record is valid only while start runs, and clearing it here makes onDropQuery refuse
    // drops that come afterwards.
    unitDrag().clear();
    return 1;
}

// Free units may be copied or moved into any document. Others may only be moved, and only within
// their own document: a class unit can go to another module there, but copying it, or dropping it
// on another document's module, is refused. The target module must be changeable in each case.
long ModulePropertiesDialog::onDropQuery(EditableItemList* list)
{
    const UnitDragState& drag = unitDrag();
    const KitTransferData* data = KitDrag::dropData();
    if (!data || !data->holds(unitFormat()) || !drag.sourceDocument || !mayChange())
        return 0;
    const bool copy = list->lastDropEvent().action == KitDropAction::copy;
    if (copy && !drag.freeUnits)
        return 0;
    return module_->document() == drag.sourceDocument || drag.freeUnits ? 1 : 0;
}

long ModulePropertiesDialog::onDrop(EditableItemList* list)
{
    // The query's conditions are tested again, because the drop must not rely on an earlier
    // answer: the action can change between the two.
    if (!onDropQuery(list))
        return 0;
    MemoryArchive archive;
    if (!archive.getDropData(unitFormat()))
        return 0;
    const std::vector<ModuleUnit*> units = readDroppedUnits(archive);
    if (units.empty())
        return 0;
    const bool copy = list->lastDropEvent().action == KitDropAction::copy;
    const bool sameDocument = module_->document() == unitDrag().sourceDocument;
    ItemListControl::Index at = list->rowAtDropPoint();
    // Moves the position on after each insertion, so units keep their order: three copies dropped
    // at row 3 land in rows 3, 4 and 5. An npos is left alone, as counting it up would turn it
    // into a different index.
    auto place = [&](ModuleUnit& unit) {
        insertUnitRow(unit, at);
        if (at != ItemListControl::npos)
            ++at;
    };
    for (ModuleUnit* unit : units) {
        if (copy) {
            if (ModuleUnit* clone = unit->clone()) {
                clone->setModule(module_);
                place(*clone);
            }
        } else if (sameDocument) {
            // A unit already in this module only has its row taken out and put back elsewhere. Its
            // place in the module follows with writeGridOrder below.
            if (unit->module() == module_)
                editableList524.removeRowOfData(unit);
            else
                unit->setModule(module_);
            place(*unit);
        } else if (ModuleUnit* clone = unit->clone()) {
            // From another document: the copy comes, then the unit there goes; a unit
            // that could not be copied stays where it was.
            clone->setModule(module_);
            place(*clone);
            unit->remove();
        }
    }
    // Runs once after all units are placed, when the grid and the module hold the same units
    // again. Written earlier, the order would lack the rows still to come.
    writeGridOrder();
    module_->touch(false);
    enableUnitButtons();
    return 1;
}

long ModulePropertiesDialog::onComputePathAndGuard(KitButton*)
{
    computePathAndGuard();
    return 1;
}

long ModulePropertiesDialog::onMoveUnits(KitButton*)
{
    moveUnits();
    return 1;
}

long ModulePropertiesDialog::onTakeUnits(KitButton*)
{
    takeUnits();
    return 1;
}

// Takes a void pointer because the button and the list's double click both use this handler, and
// the sender is not needed.
long ModulePropertiesDialog::onUnitProperties(void*)
{
    unitProperties();
    return 1;
}

long ModulePropertiesDialog::onNewUnit(KitMenuButton* button)
{
    newUnit(button->selectedItem());
    return 1;
}

long ModulePropertiesDialog::onDeleteUnits(KitButton*)
{
    deleteUnits();
    return 1;
}

long ModulePropertiesDialog::onOrderUnits(KitButton*)
{
    orderUnits();
    return 1;
}

long ModulePropertiesDialog::onSelectionChanged(ItemListControl*)
{
    enableUnitButtons();
    return 1;
}

// Drops only what is still in the fields. Whatever an earlier unit command or onTexts already
// applied stays in the module.
long ModulePropertiesDialog::onCancel(KitButton*)
{
    close();
    return 1;
}

bool ModulePropertiesDialog::close()
{
    // A second call while the deletion is pending reports success and does nothing, so closeLater
    // is asked for only once.
    if (closing_)
        return true;
    closing_ = true;
    // Pending deletion, the dialog is no longer the module's: a module that goes
    // meanwhile does not delete it a second time.
    if (module_)
        module_->forgetPropertiesDialog();
    module_ = nullptr;
    return closeLater();
}

}  // namespace modelyard
