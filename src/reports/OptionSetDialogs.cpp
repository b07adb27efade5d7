/*
 * Carries the user's choices from small modal forms into option sets and names. The constructors
 * fill the controls and hook up onOk, which reads the controls back and ends the dialog with 1; a
 * handler that returns without endDialog leaves the dialog open. Both name dialogs pass their
 * input through acceptSetName and keep the accepted name for the caller to fetch. They hold the
 * list of taken names by reference, so that list must outlive them. The other two act directly:
 * one saves its switches to the profile, the other changes the table it was given.
 */
#include "reports/OptionSetDialogs.h"

#include "foundation/StringCatalog.h"
#include "reports/OutputItemTable.h"
#include "reports/ReportOptionSets.h"
#include "ui/CenterWindow.h"
#include "ui/MessageBox.h"

#include <algorithm>

namespace modelyard {
namespace {

constexpr std::uint32_t emptyNameText = 11005;
constexpr std::uint32_t takenNameText = 11006;

void showNameError(KitWindow* parent, std::uint32_t text, std::int32_t helpId)
{
    ErrorBox box(parent, 16, StringCatalog::kitText(text));
    box.setHelpId(helpId);
    box.execute();
}

}  // namespace

ReportOptionSetDialog::ReportOptionSetDialog(KitWindow* parent, KitProfile& profile, const KitString& setName)
    : ReportOptionSetDialogLayout(parent, ResId(resourceId), true), profile_(profile), setName_(setName)
{
    // Loading comes before the check boxes are set, because they are set from options_, whose
    // bytes all start as 1.
    loadReportOptionSet(profile_, options_, setName_);
    centerWindow(this);
    for (std::size_t i = 0; i < ReportOptions::count; ++i)
        checkBoxOf(i).setChecked(options_.bytes[i] != 0);
    okButton1.setClickHandler(Delegate::to<&ReportOptionSetDialog::onOk>(this));
}

// The array order ties a check box to its option byte, whatever the number in its name: byte 3 is
// checkBox393. Loading and saving both go through here, so a change of order changes the meaning
// of stored sets. An index of 13 or more is held to 12, the last box.
KitCheckBox& ReportOptionSetDialog::checkBoxOf(std::size_t optionByte)
{
    KitCheckBox* const boxes[ReportOptions::count] = {
        &checkBox567, &checkBox8964, &checkBox573, &checkBox393, &checkBox394, &checkBox395, &checkBox569,
        &checkBox570, &checkBox571,  &checkBox572, &checkBox392, &checkBox576, &checkBox1};
    return *boxes[std::min(optionByte, ReportOptions::count - 1)];
}

long ReportOptionSetDialog::onOk(KitWindow*)
{
    for (std::size_t i = 0; i < ReportOptions::count; ++i)
        options_.bytes[i] = checkBoxOf(i).isChecked() ? 1 : 0;
    saveReportOptionSet(profile_, options_, setName_);
    endDialog(1);
    return 1;
}

// The empty name is tested first, so it gets its own message and help id even if the list held an
// empty entry.
bool acceptSetName(KitWindow* parent, const KitString& name, const std::vector<KitString>& names,
                   std::int32_t emptyHelp, std::int32_t takenHelp)
{
    if (name.isEmpty()) {
        showNameError(parent, emptyNameText, emptyHelp);
        return false;
    }
    if (std::find(names.begin(), names.end(), name) != names.end()) {
        showNameError(parent, takenNameText, takenHelp);
        return false;
    }
    return true;
}

OutputSetNameDialog::OutputSetNameDialog(KitWindow* parent, const std::vector<KitString>& names,
                                         const KitString& currentName)
    : OutputSubDialogBLayout(parent, ResId(resourceId), true), names_(names)
{
    for (const KitString& name : names)
        listBox1.insertText(name);
    // Looked up after the list is filled, so it is the place the name really has there. A name
    // that is not listed falls back to the first entry, and an empty list gets no selection.
    const std::uint16_t current = listBox1.entryPos(currentName);
    if (listBox1.entryCount() > 0)
        listBox1.selectPos(current == ItemDataList::npos ? 0 : current);
    okButton1.setClickHandler(Delegate::to<&OutputSetNameDialog::onOk>(this));
}

long OutputSetNameDialog::onOk(KitWindow*)
{
    const KitString name = editField1.text();
    if (!acceptSetName(this, name, names_, emptyNameHelp, takenNameHelp)) {
        editField1.grabFocus();
        return 1;
    }
    newName_ = name;
    // With no entry selected the model name is empty, while the new name is still accepted.
    modelName_ = listBox1.selectedCount() > 0 ? listBox1.selectedText() : KitString();
    endDialog(1);
    return 1;
}

ReportSetNameDialog::ReportSetNameDialog(KitWindow* parent, const std::vector<KitString>& names)
    : OutputSubDialogCLayout(parent, ResId(resourceId), true), names_(names)
{
    okButton1.setClickHandler(Delegate::to<&ReportSetNameDialog::onOk>(this));
}

long ReportSetNameDialog::onOk(KitWindow*)
{
    const KitString name = editField1.text();
    if (!acceptSetName(this, name, names_, emptyNameHelp, takenNameHelp)) {
        editField1.grabFocus();
        return 1;
    }
    newName_ = name;
    endDialog(1);
    return 1;
}

CopyOutputSettingsDialog::CopyOutputSettingsDialog(KitWindow* parent, KitProfile* profile, OutputItemTable& table,
                                                   std::int32_t category)
    : OutputSubDialogALayout(parent, ResId(resourceId), true), profile_(profile), table_(table), category_(category)
{
    if (profile_) {
        fillOptionSetNameList(*profile_, names_, listBox1);
        // The set being edited is taken out of the list, so it cannot be chosen as its own source.
        // Without a profile the list is not filled here.
        listBox1.removeText(table.name());
    }
    radioButton4.setChecked(true);
    if (listBox1.entryCount() > 0)
        listBox1.selectPos(0);
    okButton1.setClickHandler(Delegate::to<&CopyOutputSettingsDialog::onOk>(this));
}

// Reads the chosen set from the profile into a temporary table and copies from that. With no set
// selected nothing is copied, yet the dialog still ends with 1.
long CopyOutputSettingsDialog::onOk(KitWindow*)
{
    if (listBox1.selectedCount() > 0) {
        const OutputItemTable source(profile_, listBox1.selectedText());
        if (radioButton5.isChecked())
            table_.assign(source);
        else if (category_ != 0)
            table_.assignCategory(category_, source);
    }
    endDialog(1);
    return 1;
}

}  // namespace modelyard
