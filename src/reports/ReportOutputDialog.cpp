/*
 * Lets the user choose how a model report goes out, then carries the choice out. The radio buttons
 * hold the writer, destination and format, and the apply functions derive from them which controls
 * are enabled and which extension the file name gets. Output and Preview validate, copy the
 * controls into the job and the document, and end the dialog with 1. applyReportOutput then reads
 * the radio buttons again, so the dialog object must still exist at that point. The set menus
 * change the name lists and the profile at once, whether or not the dialog is confirmed later.
 */
#include "reports/ReportOutputDialog.h"

#include "diagram/DiagramView.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "foundation/TimeClock.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitFont.h"
#include "kit/KitPrinter.h"
#include "kit/KitProfile.h"
#include "reports/MarginsDialog.h"
#include "reports/ModelDocumenter.h"
#include "reports/ModelReport.h"
#include "reports/OptionSetDialogs.h"
#include "reports/OutputItemDialog.h"
#include "reports/OutputItemTable.h"
#include "reports/PrintChoices.h"
#include "reports/PrintPreviewFrame.h"
#include "reports/ReportOptionSets.h"
#include "reports/StyledDocumenter.h"
#include "ui/FontChooser.h"
#include "ui/MessageBox.h"
#include "ui/ModalDialog.h"
#include "ui/ProgramShell.h"
#include "ui/ProfileHelpers.h"

#include <algorithm>
#include <string>

namespace modelyard {
namespace {

constexpr const char* browseFilterText = "Report files";

// An empty string means that nothing is selected; the two delete functions return on it.
KitString selectedName(const ItemDataList& list)
{
    return list.selectedCount() > 0 ? list.selectedText() : KitString();
}

// A name that is no longer listed, such as the last used set after its deletion, falls back to the
// first entry. An empty list is left without a selection.
void selectName(ItemDataList& list, const KitString& name)
{
    const std::uint16_t position = list.entryPos(name);
    if (position != ItemDataList::npos)
        list.selectPos(position);
    else if (list.entryCount() > 0)
        list.selectPos(0);
}

}  // namespace

ReportOutputDialog::ReportOutputDialog(KitWindow* parent, ProjectDocument& document, ModelReport& job)
    : ReportOutputDialogLayout(parent, ResId(resourceId), true),
      document_(document),
      job_(job),
      outputSetMenu_(ResId(outputSetMenuId)),
      reportSetMenu_(ResId(reportSetMenuId))
{
    menuButton4.setPopupMenu(&outputSetMenu_);
    menuButton3.setPopupMenu(&reportSetMenu_);

    for (KitRadioButton* radio : {&radioButton101, &radioButton102, &radioButton103})
        radio->setClickHandler(Delegate::to<&ReportOutputDialog::onWriter>(this));
    for (KitRadioButton* radio : {&radioButton2, &radioButton3, &radioButton4, &radioButton6})
        radio->setClickHandler(Delegate::to<&ReportOutputDialog::onFormat>(this));
    radioButton1.setClickHandler(Delegate::to<&ReportOutputDialog::onDestination>(this));
    radioButton5.setClickHandler(Delegate::to<&ReportOutputDialog::onDestination>(this));
    radioButton11.setClickHandler(Delegate::to<&ReportOutputDialog::onPageRule>(this));
    radioButton12.setClickHandler(Delegate::to<&ReportOutputDialog::onPageRule>(this));
    editField2.setLeaveHandler(Delegate::to<&ReportOutputDialog::onFileNameLeft>(this));
    pushButton1.setClickHandler(Delegate::to<&ReportOutputDialog::onPrinterSetup>(this));
    pushButton2.setClickHandler(Delegate::to<&ReportOutputDialog::onFont>(this));
    pushButton10.setClickHandler(Delegate::to<&ReportOutputDialog::onMargins>(this));
    pushButton3.setClickHandler(Delegate::to<&ReportOutputDialog::onBrowse>(this));
    pushButton4.setClickHandler(Delegate::to<&ReportOutputDialog::onOutput>(this));
    pushButton5.setClickHandler(Delegate::to<&ReportOutputDialog::onPreview>(this));
    menuButton4.setSelectHandler(Delegate::to<&ReportOutputDialog::onOutputSetMenu>(this));
    menuButton3.setSelectHandler(Delegate::to<&ReportOutputDialog::onReportSetMenu>(this));

    // Without a view both flags are false and radioButton627, the whole model, is checked.
    // Otherwise marked objects win over a view definition: with both present radioButton629 is
    // checked, with a definition alone radioButton628.
    DiagramView* view = job.view();
    const bool marked = view && !view->collectMarkedObjects().empty();
    const bool viewDefinition = view && view->currentViewDefinition();
    radioButton629.enable(marked);
    radioButton628.enable(viewDefinition);
    (marked ? radioButton629 : viewDefinition ? radioButton628 : radioButton627).setChecked(true);

    // Two format buttons are set because chooseDefaultExtension reads radioButton2 for the
    // radioButton101 writer and radioButton4 for the radioButton103 writer. The rules below read
    // these buttons, so the checks must come first.
    for (KitRadioButton* radio : {&radioButton101, &radioButton1, &radioButton2, &radioButton4, &radioButton11})
        radio->setChecked(true);
    applyWriterRules();
    applyDestinationRules();
    onPageRule(nullptr);

    showPrinter();
    editField2.setText(fileName_);
    editField584.setText(KitString::fromNumber(job.firstPageNumber()));

    if (KitProfile* profile = this->profile()) {
        fillOptionSetNameList(*profile, outputSetNames_, listBox1);
        fillSecondSetNameList(*profile, reportSetNames_, listBox2);
    }
    // The lists must be filled before this, since selectName looks the name up among the entries.
    selectName(listBox1, document.lastOutputSetName());
    selectName(listBox2, document.lastReportSetName());
}

ReportOutputDialog::~ReportOutputDialog()
{
    // The menus are members of this dialog, so the buttons are detached from them before the
    // members are destroyed.
    menuButton4.setPopupMenu(nullptr);
    menuButton3.setPopupMenu(nullptr);
}

KitProfile* ReportOutputDialog::profile() const
{
    return programShell().programProfile();
}

void ReportOutputDialog::showPrinter()
{
    showPrinterTexts(job_, fixedText3, fixedText8);
}

// Only the radioButton101 writer can print or use the option sets. The other writers force the
// file destination, and going back to radioButton101 enables the printer button again without
// checking it.
void ReportOutputDialog::applyWriterRules()
{
    const bool report = radioButton101.isChecked();
    KitWindow* const setControls[] = {&listBox1.control(), &listBox2.control(), &menuButton3, &menuButton4};
    for (KitWindow* control : setControls)
        control->enable(report);
    if (report) {
        radioButton1.enable(true);
    } else {
        radioButton1.enable(false);
        radioButton5.setChecked(true);
        if (radioButton102.isChecked())
            radioButton2.setChecked(true);
    }
    // These rules read the destination and format buttons, so they run after the changes above.
    // The extension comes last because it depends on the final format.
    applyFormatRule();
    applyDestinationRules();
    chooseDefaultExtension();
}

// For the printer all four formats are off. For a file, radioButton101 offers radioButton2 and
// radioButton3, radioButton102 offers radioButton2 alone, and radioButton103 offers radioButton4
// and radioButton6.
void ReportOutputDialog::applyFormatRule()
{
    const bool printer = radioButton1.isChecked();
    const bool report = radioButton101.isChecked();
    const bool documentation = radioButton103.isChecked();
    radioButton2.enable(!printer && !documentation);
    radioButton3.enable(!printer && report);
    radioButton4.enable(!printer && documentation);
    radioButton6.enable(!printer && documentation);
}

void ReportOutputDialog::applyDestinationRules()
{
    const bool printer = radioButton1.isChecked();
    KitWindow* const printerControls[] = {&fixedText3,    &pushButton1,   &pushButton2,   &pushButton5, &pushButton10,
                                          &fixedText8,    &radioButton11, &radioButton12, &editField584};
    for (KitWindow* control : printerControls)
        control->enable(printer);
    // The page field needs both the printer and radioButton12, so it stays out of the loop above;
    // onPageRule applies the same condition when only the page rule changes.
    editField3.enable(printer && radioButton12.isChecked());
    editField2.enable(!printer);
    pushButton3.enable(!printer);
    applyFormatRule();
    applyFileNameRule();
}

void ReportOutputDialog::chooseDefaultExtension()
{
    const KitFileEntry path(editField2.text());
    // The old default extension is taken off so that the name can follow the new format. If the
    // old default is abc, plan.abc becomes plan and then gets the new extension, while plan.xyz
    // keeps the one the user typed.
    if (path.isValid() && !defaultExtension_.isEmpty() && path.extension() == defaultExtension_)
        editField2.setText(path.withExtension(KitString()).text());
    const char* extension = textExtension;
    if (radioButton101.isChecked())
        extension = radioButton2.isChecked() ? textExtension : rtfExtension;
    else if (radioButton102.isChecked())
        extension = styledExtension;
    else
        extension = radioButton4.isChecked() ? documentationExtension : pagesExtension;
    // Must be set before applyFileNameRule, which appends it to a bare name.
    defaultExtension_ = KitString(extension);
    applyFileNameRule();
}

void ReportOutputDialog::applyFileNameRule()
{
    const KitString text = editField2.text();
    // An empty field stays empty, and validate refuses it for a file. The return also guarantees
    // that back() below has a character to read.
    if (text.isEmpty())
        return;
    KitFileEntry path(text);
    // A folder or a text with a NUL names no file to write.
    if (!path.isValid() || path.name().isEmpty()) {
        editField2.setText(KitString());
        return;
    }
    // A bare name such as plan gets the default extension, but plan. with a trailing dot is the
    // user's way to ask for none and is left alone. Either way the field ends up with an absolute
    // path.
    if (path.extension().isEmpty() && text.view().back() != '.')
        path = path.withExtension(defaultExtension_);
    editField2.setText(path.absolute().text());
}

bool ReportOutputDialog::validate()
{
    // A file name is required only for the file destination; the page choice below is checked for
    // both destinations.
    if (radioButton5.isChecked() && editField2.text().isEmpty()) {
        PrintJob::showError(this, noFileNameText, noFileNameHelp);
        editField2.grabFocus();
        return false;
    }
    return validatePageChoice(this, radioButton12.isChecked(), editField3, editField584);
}

// Called by endWith once validate has passed. The set names and switches are stored only for the
// radioButton101 writer, so using another writer leaves the document's last used sets as they
// were.
void ReportOutputDialog::storeSettings()
{
    storePageChoice(job_, radioButton12.isChecked(), editField3, editField584);
    job_.setScope(radioButton629.isChecked()   ? ReportScope::marked
                  : radioButton627.isChecked() ? ReportScope::all
                                               : ReportScope::view);
    fileName_ = editField2.text();
    if (radioButton101.isChecked()) {
        // The switches are loaded from the profile at this moment, so edits made to the selected
        // set while the dialog was open count. Without a profile the job keeps the options it has.
        if (KitProfile* profile = this->profile())
            loadReportOptionSet(*profile, job_.options(), selectedName(listBox2));
        job_.setOptionSetName(selectedName(listBox1));
        document_.setLastOutputSetName(selectedName(listBox1));
        document_.setLastReportSetName(selectedName(listBox2));
    }
}

// A failed check returns before anything is stored and leaves the dialog open. The preview flag is
// set before the dialog ends because applyReportOutput decides by it.
bool ReportOutputDialog::endWith(bool preview)
{
    if (!validate())
        return false;
    storeSettings();
    preview_ = preview ? 1 : 0;
    endDialog(1);
    return true;
}

long ReportOutputDialog::onWriter(KitWindow*)
{
    applyWriterRules();
    return 1;
}

long ReportOutputDialog::onFormat(KitWindow*)
{
    chooseDefaultExtension();
    return 1;
}

long ReportOutputDialog::onDestination(KitWindow*)
{
    applyDestinationRules();
    return 1;
}

// The constructor calls this with a null pointer, so it must not use its argument.
long ReportOutputDialog::onPageRule(KitWindow*)
{
    editField3.enable(radioButton1.isChecked() && radioButton12.isChecked());
    return 1;
}

long ReportOutputDialog::onFileNameLeft(KitWindow*)
{
    applyFileNameRule();
    return 1;
}

long ReportOutputDialog::onPrinterSetup(KitWindow*)
{
    runPrinterSetupKeepingFont(job_, this);
    showPrinter();
    return 1;
}

long ReportOutputDialog::onFont(KitWindow*)
{
    if (job_.chooseFont(this))
        showPrinter();
    return 1;
}

long ReportOutputDialog::onMargins(KitWindow*)
{
    if (KitProfile* profile = this->profile()) {
        MarginsDialog dialog(this, *profile, true);
        if (dialog.execute() == 1) {
            // The margins dialog is given the profile, not the job, so the job has to lay out its
            // page again; the body size is computed after that.
            job_.layoutPage();
            job_.computeBodySize();
        }
    }
    return 1;
}

long ReportOutputDialog::onBrowse(KitWindow*)
{
    KitFileDialog dialog(this, KitFileDialog::saveStyle);
    dialog.setHelpId(browseHelp);
    KitString pattern("*.");
    pattern.append(defaultExtension_);
    dialog.addFilter(KitString(browseFilterText), pattern);
    dialog.setDefaultExtension(defaultExtension_);
    // fileName_ takes over the field's text even if the user then cancels the file dialog.
    fileName_ = editField2.text();
    if (!fileName_.isEmpty()) {
        dialog.setPath(KitFileEntry(fileName_));
        dialog.setPresetText(KitFileEntry(fileName_).name());
    }
    ModalState::enter(&dialog);
    // The result is kept in a variable so that leave runs after a cancel too; enter and leave must
    // stay paired.
    const bool chosen = dialog.execute() == 1;
    ModalState::leave(&dialog);
    if (chosen && !dialog.path().text().isEmpty()) {
        fileName_ = dialog.path().text();
        editField2.setText(fileName_);
    }
    return 1;
}

long ReportOutputDialog::onOutput(KitWindow*)
{
    // Completes the name again, so that validate and storeSettings see the full path even if the
    // field's leave handler has not run.
    applyFileNameRule();
    if (radioButton1.isChecked() && reportNoPrinter(job_, this, false))
        return 1;
    endWith(false);
    return 1;
}

long ReportOutputDialog::onPreview(KitWindow*)
{
    // The preview needs a printer whatever the destination, so there is no test of radioButton1 as
    // in onOutput.
    if (!reportNoPrinter(job_, this, true))
        endWith(true);
    return 1;
}

bool ReportOutputDialog::askQuery(std::uint32_t text, std::int32_t helpId)
{
    QueryBox box(this, MessageBoxStyle::yesNo, StringCatalog::kitText(text));
    box.setHelpId(helpId);
    return box.execute() == resultYes;
}

// The name must not be listed yet, as no duplicate is looked for here. The whole vector is
// written, so the built-in names that were merely offered become stored ones too.
void ReportOutputDialog::addSetName(ItemDataList& list, std::vector<KitString>& names, std::uint32_t listSection,
                                    const KitString& name)
{
    list.insertText(name);
    names.push_back(name);
    if (KitProfile* profile = this->profile())
        writeProfileStringList(*profile, StringCatalog::kitText(listSection), names);
    list.clearSelection();
    selectName(list, name);
}

// Removes every entry equal to name. The reference must not point into names, because std::remove
// shifts the elements while it compares; the callers pass a local copy.
void ReportOutputDialog::removeSetName(ItemDataList& list, std::vector<KitString>& names, std::uint32_t listSection,
                                       const KitString& name)
{
    list.removeText(name);
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
    if (KitProfile* profile = this->profile())
        writeProfileStringList(*profile, StringCatalog::kitText(listSection), names);
    if (list.entryCount() > 0)
        list.selectPos(0);
}

long ReportOutputDialog::onOutputSetMenu(KitWindow*)
{
    switch (menuButton4.selectedItem()) {
    case newSetItem: newOutputSet(); break;
    case editSetItem: editOutputSet(); break;
    case deleteSetItem: deleteOutputSet(); break;
    default: break;
    }
    return 1;
}

long ReportOutputDialog::onReportSetMenu(KitWindow*)
{
    switch (menuButton3.selectedItem()) {
    case newSetItem: newReportSet(); break;
    case editSetItem: editReportSet(); break;
    case deleteSetItem: deleteReportSet(); break;
    default: break;
    }
    return 1;
}

void ReportOutputDialog::newOutputSet()
{
    OutputSetNameDialog names(this, outputSetNames_, selectedName(listBox1));
    if (names.execute() != 1)
        return;
    // The new set starts as a copy of the set chosen as its model. Its name enters the list only
    // when the item dialog ends with 1, so a cancel leaves the list unchanged.
    OutputItemTable table(profile(), names.newName());
    const OutputItemTable model(profile(), names.modelName());
    table.assign(model);
    OutputItemDialog dialog(this, table);
    if (dialog.execute() == 1)
        addSetName(listBox1, outputSetNames_, outputSetListSectionText, names.newName());
}

void ReportOutputDialog::editOutputSet()
{
    OutputItemTable table(profile(), selectedName(listBox1));
    OutputItemDialog dialog(this, table);
    // The result is not needed, because editing does not change the set's name or its place in the
    // list.
    dialog.execute();
}

// A built-in set is put back to its preset contents and stays listed; any other set loses both its
// section and its name.
void ReportOutputDialog::deleteOutputSet()
{
    const KitString name = selectedName(listBox1);
    if (name.isEmpty())
        return;
    KitProfile* profile = this->profile();
    // Zero means an ordinary set. Presets count from 1 while their name texts count from
    // firstPresetName, so preset 3 has the text firstPresetName + 2.
    std::int32_t preset = 0;
    for (std::int32_t p = 1; p <= OutputItemTable::presetCount; ++p)
        if (name == StringCatalog::kitText(OutputItemTable::firstPresetName + std::uint32_t(p - 1)))
            preset = p;
    if (preset != 0) {
        if (!askQuery(resetBuiltInSetText, resetOutputPresetHelp) || !profile)
            return;
        // The old section goes first, so that none of its keys remain beside the preset's contents
        // saved below.
        profile->deleteSection(OutputItemTable::sectionOf(name));
        OutputItemTable table(profile, name);
        table.assign(OutputItemTable(preset));
        table.save();
        return;
    }
    if (!askQuery(deleteSetText, deleteOutputSetHelp))
        return;
    // Without a profile there is no section to delete, but the name still leaves the list for as
    // long as the dialog lives.
    if (profile)
        profile->deleteSection(OutputItemTable::sectionOf(name));
    removeSetName(listBox1, outputSetNames_, outputSetListSectionText, name);
}

void ReportOutputDialog::newReportSet()
{
    KitProfile* profile = this->profile();
    // The set dialog takes the profile by reference, so without one there is nothing to open.
    if (!profile)
        return;
    ReportSetNameDialog names(this, reportSetNames_);
    if (names.execute() != 1)
        return;
    ReportOptionSetDialog dialog(this, *profile, names.newName());
    if (dialog.execute() == 1)
        addSetName(listBox2, reportSetNames_, reportSetListSectionText, names.newName());
}

void ReportOutputDialog::editReportSet()
{
    if (KitProfile* profile = this->profile()) {
        ReportOptionSetDialog dialog(this, *profile, selectedName(listBox2));
        dialog.execute();
    }
}

void ReportOutputDialog::deleteReportSet()
{
    const KitString name = selectedName(listBox2);
    KitProfile* profile = this->profile();
    if (name.isEmpty() || !profile)
        return;
    // The default set is offered even when it is not stored, so it is overwritten with
    // default-constructed options instead of being removed, and its name stays.
    if (name == StringCatalog::kitText(defaultReportSetNameText)) {
        if (askQuery(resetBuiltInSetText, resetReportSetHelp))
            saveReportOptionSet(*profile, ReportOptions(), name);
        return;
    }
    if (!askQuery(deleteSetText, deleteReportSetHelp))
        return;
    profile->deleteSection(reportOptionSetSection(name));
    removeSetName(listBox2, reportSetNames_, reportSetListSectionText, name);
}

// Called after the dialog has ended with 1. False means that the content or the output failed, or
// that the user closed the preview without printing.
bool applyReportOutput(ReportOutputDialog& dialog)
{
    ModelReport& job = dialog.job();
    const std::string path = dialog.fileName().chars();
    if (!dialog.radioButton101.isChecked()) {
        // Lives until the chosen writer has returned, so it covers the whole run.
        FrozenClock frozen;
        if (dialog.radioButton102.isChecked())
            return StyledModelDocumenter::run(job, path);
        return dialog.radioButton4.isChecked() ? RtfModelDocumenter::writeRtfFile(job, path)
                                               : RtfModelDocumenter::writeMarkupPages(job, path, true);
    }
    // The content must exist before the line height is measured and before the preview shows its
    // pages.
    if (!job.ensureContent())
        return false;
    job.measureLineHeight();
    if (dialog.previewChosen()) {
        // The preview has to be destroyed before print() runs, because its destructor gives the
        // job its printer back; the enclosing block ends its life in time.
        PrintPreviewFrame preview(job);
        if (preview.execute() != 1)
            return false;
    }
    // Created after the preview has closed, so it covers the output alone and not the time the
    // user spends looking at pages.
    FrozenClock frozen;
    // The Preview button is enabled only for the printer destination, so a confirmed preview
    // continues here.
    if (dialog.radioButton1.isChecked())
        return job.print();
    return dialog.radioButton2.isChecked() ? job.writeText(path.c_str()) : job.writeRtf(path.c_str());
}

}  // namespace modelyard
