/*
 * Runs two modal pickers over a document's modules and keeps the user's choice for the opener to
 * read after the run. In the first, control goes from module to units: choosing a module refills
 * the unit list, and OK copies the picked units into chosen_ and settles move or copy. The second
 * stops at the module. Both start with OK disabled, and their selection handlers enable it once
 * there is something to act on.
 */
#include "dialogs/ModuleUnitTransferDialogs.h"

#include "dialogs/DialogBoxes.h"
#include "model/DocumentBase.h"
#include "model/ModuleUnit.h"
#include "model/SourceModule.h"

#include <algorithm>

namespace modelyard {
namespace {

// The modules of the document but one, in the document's order.
void fillOtherModules(ItemDataList& list, SourceModule& skipped, bool editableOnly)
{
    skipped.document()->fillModuleChoices(list, editableOnly, UnitTransferDialog::moduleChoiceMask);
    // The position is npos when the fill left the module out, as it may when only editable modules
    // are asked for, so the removal depends on it.
    const std::uint16_t own = list.indexOfData(&skipped);
    if (own != ItemDataList::npos)
        list.removeAt(own);
}

}  // namespace

UnitTransferDialog::UnitTransferDialog(KitWindow* parent, SourceModule& target)
    : ModuleSubDialogALayout(parent, ResId(resourceId), true), target_(&target)
{
    radioButton8031.setChecked(true);
    radioButton8032.setChecked(false);
    radioButton8031.setClickHandler(Delegate::to<&UnitTransferDialog::onMove>(this));
    radioButton8032.setClickHandler(Delegate::to<&UnitTransferDialog::onCopy>(this));
    listBox7901.swapSelectHandler(Delegate::to<&UnitTransferDialog::onModuleSelected>(this));
    multiListBox524.swapSelectHandler(Delegate::to<&UnitTransferDialog::onUnitsSelected>(this));
    okButton1.setClickHandler(Delegate::to<&UnitTransferDialog::onOk>(this));
    editField508.setText(target.name().toKitString());
    fillOtherModules(listBox7901, target, false);
    // The mask leaves the default module out, so it is appended here by hand, unless it is the
    // target, which must not be offered as its own source.
    SourceModule* pattern = target.document()->defaultModule();
    if (pattern && pattern != &target)
        listBox7901.insertTextWithData(pattern->displayLabel().toKitString(), pattern);
    okButton1.disable();
}

long UnitTransferDialog::onModuleSelected(void*)
{
    source_ = chosenModule(listBox7901);
    if (source_)
        source_->fillUnitList(multiListBox524);
    else
        multiListBox524.clear();
    okButton1.enable(source_ != nullptr);
    return 1;
}

long UnitTransferDialog::onUnitsSelected(void*)
{
    okButton1.enable(multiListBox524.selectedCount() != 0);
    return 1;
}

long UnitTransferDialog::onMove(KitButton*)
{
    move_ = 1;
    return 1;
}

long UnitTransferDialog::onCopy(KitButton*)
{
    move_ = 0;
    return 1;
}

long UnitTransferDialog::onOk(KitButton*)
{
    std::vector<std::uint16_t> selected = multiListBox524.selectedPositions();
    // Ascending order serves both loops: chosen_ comes out in list order, and the removal can run
    // backwards. With positions 3 and 1 picked, the units are read as 1, 3 and removed as 3, 1;
    // removing 1 first would shift the other to 2.
    std::sort(selected.begin(), selected.end());
    for (std::uint16_t position : selected)
        chosen_.push_back(static_cast<ModuleUnit*>(multiListBox524.dataAt(position)));
    // From the last, so that the positions still to go stay where they were.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        multiListBox524.removeAt(*it);
    // The radio button has the last word here, whatever the click handlers stored in move_ before.
    move_ = radioButton8031.isChecked() ? 1 : 0;
    endDialog(chosen_.empty() ? 0 : 1);
    return 1;
}

UnitMoveDialog::UnitMoveDialog(KitWindow* parent, SourceModule& source)
    : ModuleSubDialogBLayout(parent, ResId(resourceId), true)
{
    editField508.setText(source.name().toKitString());
    fillOtherModules(listBox7901, source, true);
    listBox7901.swapSelectHandler(Delegate::to<&UnitMoveDialog::onSelected>(this));
    okButton1.setClickHandler(Delegate::to<&UnitMoveDialog::onOk>(this));
    okButton1.disable();
}

long UnitMoveDialog::onSelected(void*)
{
    target_ = chosenModule(listBox7901);
    okButton1.enable(target_ != nullptr);
    return 1;
}

long UnitMoveDialog::onOk(KitButton*)
{
    if (!chosenModule(listBox7901)) {
        okButton1.disable();
        return 1;
    }
    endDialog(1);
    return 1;
}

}  // namespace modelyard
