/*
 * Shows and edits the values of a module's units, with one dialog class per kind over a shared
 * template. The derived constructors load the unit into the controls and their apply methods write
 * it back; the template runs OK, Cancel and closing around them. makeModuleUnitDialog picks the
 * class from the unit's kind. All of them share unit_, which is null once the dialog has closed.
 */
#include "dialogs/ModuleUnitDialogs.h"

#include "dialogs/DialogBoxes.h"
#include "model/DocumentBase.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"

#include <utility>

namespace modelyard {

template <class Layout, class Unit>
ModuleUnitDialog<Layout, Unit>::ModuleUnitDialog(KitWindow* parent, Unit& unit)
    : Layout(parent, ResId(Layout::resourceId), true), unit_(&unit)
{
    this->okButton1.setClickHandler(Delegate::to<&ModuleUnitDialog::onOk>(this));
    this->cancelButton2.setClickHandler(Delegate::to<&ModuleUnitDialog::onCancel>(this));
}

template <class Layout, class Unit>
ModuleUnitDialog<Layout, Unit>::~ModuleUnitDialog()
{
    forgetUnit();
}

template <class Layout, class Unit>
void ModuleUnitDialog<Layout, Unit>::forgetUnit()
{
    // The dialog's own pointer is cleared first, so a second call, as when the destructor follows
    // close, finds null and does nothing. The unit's link is dropped only if it still names this
    // dialog.
    Unit* unit = std::exchange(unit_, nullptr);
    if (unit && unit->dialog() == this)
        unit->forgetDialog();
}

template <class Layout, class Unit>
bool ModuleUnitDialog<Layout, Unit>::mayChange() const
{
    // Reads unit_ without a null check, so callers must make sure the dialog still has its unit,
    // as onOk does.
    return !unit_->module() || unit_->module()->mayChange();
}

template <class Layout, class Unit>
long ModuleUnitDialog<Layout, Unit>::onInputChanged(void*)
{
    this->okButton1.enable();
    return 1;
}

template <class Layout, class Unit>
long ModuleUnitDialog<Layout, Unit>::onOk(KitButton*)
{
    if (unit_ && mayChange()) {
        // A refusal leaves before the module is stamped or anyone is notified, and the dialog
        // stays open for correction.
        if (!apply())
            return 1;
        if (SourceModule* module = unit_->module())
            module->touch(false);
        // Has to come before close, which clears unit_. A unit without a module skips the stamp
        // above but still sends this notice.
        unit_->notifyChanged();
    }
    close();
    return 1;
}

template <class Layout, class Unit>
long ModuleUnitDialog<Layout, Unit>::onCancel(KitButton*)
{
    close();
    return 1;
}

template <class Layout, class Unit>
bool ModuleUnitDialog<Layout, Unit>::close()
{
    // Pending deletion, the dialog is no longer the unit's: a unit that goes
    // meanwhile does not delete it a second time.
    forgetUnit();
    return this->closeLater();
}

// The template's members are defined in this source file, so each pair of layout and unit is
// instantiated here; a new kind of dialog needs its own line.
template class ModuleUnitDialog<NameNumberUnitDialogLayout, CommentTextUnit>;
template class ModuleUnitDialog<IncludeUnitDialogLayout, IncludeUnit>;
template class ModuleUnitDialog<TextUnitDialogLayout, TextUnit>;
template class ModuleUnitDialog<StatementUnitDialogLayout, StatementUnit>;
template class ModuleUnitDialog<NumberUnitDialogLayout, NumberUnit>;

NameNumberUnitDialog::NameNumberUnitDialog(KitWindow* parent, CommentTextUnit& unit) : ModuleUnitDialog(parent, unit)
{
    editorField481.setModifiedHandler(Delegate::to<&NameNumberUnitDialog::onInputChanged>(this));
    checkBox8100.setClickHandler(Delegate::to<&NameNumberUnitDialog::onInputChanged>(this));
    editorButton532.setEditorControl(&editorField481);
    editorButton532.setEditorTitle(title());
    editorField481.setText(unit.text().toKitString());
    // Any nonzero flag shows as checked, and apply stores 1 for it: a flag of 5 would come back as
    // 1.
    checkBox8100.setChecked(unit.flag() != 0);
    if (!mayChange()) {
        checkBox8100.disable();
        editorField481.setReadOnly(true);
    }
    // Placed after the controls are loaded, because setting them may fire onInputChanged and
    // enable OK.
    okButton1.disable();
    editorField481.grabFocus();
}

bool NameNumberUnitDialog::apply()
{
    // What the larger editor holds comes back into the field first.
    if (!editorButton532.closeEditor())
        return false;
    unit_->setText(editorField481.getText().chars());
    unit_->setFlag(checkBox8100.isChecked() ? 1 : 0);
    return true;
}

IncludeUnitDialog::IncludeUnitDialog(KitWindow* parent, IncludeUnit& unit) : ModuleUnitDialog(parent, unit)
{
    const Delegate change = Delegate::to<&IncludeUnitDialog::onInputChanged>(this);
    listBox7901.swapSelectHandler(change);
    checkBox8001.setClickHandler(change);
    SourceModule* module = unit.module();
    // The choices come from the document, so a unit without a module or document gets no entries
    // here.
    if (module && module->document()) {
        module->document()->fillModuleChoices(listBox7901, false, moduleChoiceMask);
        if (SourceModule* included = unit.includedModule())
            listBox7901.selectPos(listBox7901.indexOfData(included));
    }
    checkBox8001.setChecked(unit.delimiterFlag() != 0);
    if (!mayChange()) {
        listBox7901.control().disable();
        checkBox8001.disable();
    }
}

bool IncludeUnitDialog::apply()
{
    // The choice is checked before anything is written, so a refusal leaves both the included
    // module and the delimiter flag as they were.
    SourceModule* module = requireChosenModule(this, listBox7901, noModuleText, noModuleHelp);
    if (!module)
        return false;
    unit_->setIncludedModule(module);
    unit_->setDelimiterFlag(checkBox8001.isChecked() ? 1 : 0);
    return true;
}

TextUnitDialog::TextUnitDialog(KitWindow* parent, TextUnit& unit) : ModuleUnitDialog(parent, unit)
{
    editorField8011.setModifiedHandler(Delegate::to<&TextUnitDialog::onInputChanged>(this));
    editorButton532.setEditorControl(&editorField8011);
    editorButton532.setEditorTitle(title());
    editorField8011.setText(unit.text().toKitString());
    editorField8011.setReadOnly(!mayChange());
    editorField8011.grabFocus();
}

bool TextUnitDialog::apply()
{
    // Brings the larger editor's text back before it is read; if that editor refuses to close, the
    // unit keeps its old text.
    if (!editorButton532.closeEditor())
        return false;
    unit_->setText(editorField8011.getText().chars());
    return true;
}

StatementUnitDialog::StatementUnitDialog(KitWindow* parent, StatementUnit& unit) : ModuleUnitDialog(parent, unit)
{
    editorField8011.setModifiedHandler(Delegate::to<&StatementUnitDialog::onInputChanged>(this));
    editorButton532.setEditorControl(&editorField8011);
    editorButton532.setEditorTitle(title());
    editorField8011.setText(unit.text().toKitString());
    // The qualified name calls KitWindow's own enable, bypassing any version that the field's
    // class declares.
    editorField8011.KitWindow::enable(mayChange());
    editorField8011.grabFocus();
}

bool StatementUnitDialog::apply()
{
    if (!editorButton532.closeEditor())
        return false;
    unit_->setText(editorField8011.getText().chars());
    return true;
}

// The order of buttons_ is the mapping from number to button, so radioButton8818 stands for 3 and
// radioButton8901 for 4. The chain in apply spells out the same mapping and must change along with
// it.
NumberUnitDialog::NumberUnitDialog(KitWindow* parent, NumberUnit& unit)
    : ModuleUnitDialog(parent, unit),
      buttons_{&radioButton8021, &radioButton8022, &radioButton8023, &radioButton8818, &radioButton8901}
{
    const bool locked = !mayChange();
    for (KitRadioButton* button : buttons_) {
        button->setClickHandler(Delegate::to<&NumberUnitDialog::onInputChanged>(this));
        button->setChecked(false);
        if (locked)
            button->disable();
    }
    SourceModule* module = unit.module();
    // The button is hidden but stays in the array: a unit that already has number 4 still checks
    // it below, and apply then writes 4 again.
    if (!module || !module->document() || !module->document()->isFlavourA())
        radioButton8901.hide();
    const std::int32_t number = unit.number();
    // Guards the array index, so highestSection must stay below the five buttons. A 3 checks
    // radioButton8818, while -1 or 7 checks nothing.
    if (number >= 0 && number <= NumberUnit::highestSection)
        buttons_[number]->setChecked(true);
    setBaseline();
    okButton1.disable();
}

bool NumberUnitDialog::apply()
{
    // The starting 2 stands for radioButton8023, which the chain does not test, and also for no
    // button checked. OK starts disabled and a button's click enables it, so an out-of-range
    // number is not replaced before a choice is made.
    std::int32_t number = 2;
    if (radioButton8021.isChecked())
        number = 0;
    else if (radioButton8022.isChecked())
        number = 1;
    else if (radioButton8818.isChecked())
        number = 3;
    else if (radioButton8901.isChecked())
        number = 4;
    unit_->setNumber(number);
    return true;
}

AppDialog* makeModuleUnitDialog(KitWindow* parent, ValueUnit& unit)
{
    // The casts are unchecked and rely on kind() matching the unit's real class. Other kinds give
    // null, which the caller has to expect.
    switch (unit.kind()) {
    case ModuleUnitKind::statement: return new StatementUnitDialog(parent, static_cast<StatementUnit&>(unit));
    case ModuleUnitKind::commentText: return new NameNumberUnitDialog(parent, static_cast<CommentTextUnit&>(unit));
    case ModuleUnitKind::number: return new NumberUnitDialog(parent, static_cast<NumberUnit&>(unit));
    case ModuleUnitKind::text: return new TextUnitDialog(parent, static_cast<TextUnit&>(unit));
    case ModuleUnitKind::include: return new IncludeUnitDialog(parent, static_cast<IncludeUnit&>(unit));
    default: return nullptr;
    }
}

}  // namespace modelyard
