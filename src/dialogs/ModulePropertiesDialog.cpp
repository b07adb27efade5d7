#include "dialogs/ModulePropertiesDialog.h"

#include "model/ClassUnit.h"
#include "model/ModuleUnit.h"
#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "foundation/ItemList.h"
#include "foundation/StringCatalog.h"
#include "model/ModelClass.h"
#include "ui/DrawingResources.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <vector>

namespace modelyard {
namespace {

bool pathUsedByAnother(DocumentBase& document, const SourceModule& module, const KitString& path)
{
    return document.forEachModule([&](SourceModule* other) -> long {
               return other != &module && other->filePath().toKitString() == path ? 1 : 0;
           }) != 0;
}

}  // namespace

ModulePropertiesDialog::ModulePropertiesDialog(KitWindow* parent, SourceModule& module)
    : ModulePropertiesDialogLayout(parent, ResId(resourceId), true), module_(&module)
{
    const Delegate change = Delegate::to<&ModulePropertiesDialog::onChange>(this);
    for (KitTextField* field : {&editField508, &editField502, &editField7915})
        field->setModifyHandler(change);
    checkBox452.setClickHandler(change);
    checkBox410.setClickHandler(change);
    okButton1.setClickHandler(Delegate::to<&ModulePropertiesDialog::onOk>(this));
    cancelButton2.setClickHandler(Delegate::to<&ModulePropertiesDialog::onCancel>(this));
    pushButton420.setClickHandler(Delegate::to<&ModulePropertiesDialog::onTexts>(this));
    pushButton614.setClickHandler(Delegate::to<&ModulePropertiesDialog::onOrderUnits>(this));
    for (KitWindow* unitControl : {static_cast<KitWindow*>(&pushButton507), static_cast<KitWindow*>(&pushButton7916),
                                   static_cast<KitWindow*>(&pushButton7917),
                                   static_cast<KitWindow*>(&pushButton525), static_cast<KitWindow*>(&menuButton604),
                                   static_cast<KitWindow*>(&pushButton514)})
        unitControl->disable();
    fill();
}

ModulePropertiesDialog::~ModulePropertiesDialog()
{
    if (module_)
        module_->forgetPropertiesDialog();
}

void ModulePropertiesDialog::fill()
{
    if (!module_)
        return;
    SourceModule& module = *module_;
    std::vector<void*> selected;
    for (ItemListControl::Index n = 0; n < editableList524.selectedCount(); ++n)
        selected.push_back(editableList524.selectedData(n));
    module.fillUnitRows(editableList524);
    for (void* unit : selected)
        editableList524.setRowSelectedOf(unit, true);
    editField508.setText(module.name().toKitString());
    if (module.isDefaultModule()) {
        for (KitWindow* control : {static_cast<KitWindow*>(&editField502), static_cast<KitWindow*>(&editField7915),
                                   static_cast<KitWindow*>(&checkBox452), static_cast<KitWindow*>(&checkBox410)})
            control->disable();
    } else {
        editField502.setText(module.filePath().toKitString());
        editField7915.setText(module.guardSymbolText().toKitString());
        checkBox452.setChecked(module.isHeader());
        checkBox410.setChecked(module.isExcludedFromGeneration());
    }
    if (!module.mayChange())
        for (KitWindow* control : {static_cast<KitWindow*>(&editField502), static_cast<KitWindow*>(&editField7915),
                                   static_cast<KitWindow*>(&editField508), static_cast<KitWindow*>(&checkBox452),
                                   static_cast<KitWindow*>(&checkBox410), static_cast<KitWindow*>(&pushButton614)})
            control->disable();
    setBaseline();
}

void ModulePropertiesDialog::onUnitChanged(ModuleUnit& unit, bool removed)
{
    const ItemListControl::Index row = editableList524.rowOfData(&unit);
    if (row == ItemListControl::npos)
        return;
    editableList524.removeRowAt(row);
    if (!removed)
        editableList524.insertRowWithTag(&unit, unit.label().toKitString(),
                                         &drawingResources().imageById(unit.icon()), row);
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

void ModulePropertiesDialog::showError(std::uint32_t textId, std::int32_t helpId, KitTextField& field)
{
    ErrorBox box(this, MessageBoxStyle::ok, StringCatalog::kitText(textId));
    box.setHelpId(helpId);
    box.execute();
    field.grabFocus();
}

bool ModulePropertiesDialog::apply()
{
    SourceModule& module = *module_;
    bool changed = false;
    const KitString name = editField508.text();
    if (!(name == module.name().toKitString())) {
        module.rename(name.chars());
        changed = true;
    }
    if (!module.isDefaultModule()) {
        const KitString path = editField502.text();
        if (!(path == module.filePath().toKitString())) {
            module.setFilePath(path.chars());
            changed = true;
        }
        // Only the path computation reads the file kind; the box keeps it as shown.
        if (checkBox452.isChecked() != module.isHeader()) {
            module.setHeader(checkBox452.isChecked() ? 1 : 0);
            changed = true;
        }
        const KitString guard = editField7915.text();
        if (!(guard == module.guardSymbolText().toKitString())) {
            module.setGuardSymbol(guard.chars());
            changed = true;
        }
        if (checkBox410.isChecked() != module.isExcludedFromGeneration()) {
            module.setExcludedFromGeneration(checkBox410.isChecked() ? 1 : 0);
            changed = true;
        }
        offerClassExclusion();
    }
    if (changed)
        module.touch(true);
    return changed;
}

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
        if (modelClass && modelClass->isNotGenerated() != excluded &&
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

bool ModulePropertiesDialog::checkFields()
{
    SourceModule& module = *module_;
    DocumentBase& document = *module.document();
    const KitString name = editField508.text();
    if (!(name == module.name().toKitString()) && document.findModule(name.chars())) {
        showError(nameUsedText, nameUsedHelp, editField508);
        return false;
    }
    const KitString path = editField502.text();
    if (!module.isDefaultModule()) {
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
    if (!checkFields())
        return 1;
    apply();
    close();
    return 1;
}

// What the fields hold is written first, so that the refill the text's change brings
// loses nothing; a name or path that OK would refuse keeps the dialog as it is.
long ModulePropertiesDialog::onTexts(KitButton*)
{
    if (!module_ || !checkFields())
        return 1;
    apply();
    module_->openTexts();
    return 1;
}

long ModulePropertiesDialog::onOrderUnits(KitButton*)
{
    if (!module_ || module_->reorderUnits(this) != 1)
        return 1;
    fill();
    module_->touch(true);
    return 1;
}

long ModulePropertiesDialog::onCancel(KitButton*)
{
    close();
    return 1;
}

bool ModulePropertiesDialog::close()
{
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
