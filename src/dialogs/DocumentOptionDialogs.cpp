/*
 * Carries a document's settings into dialog controls and back again. Constructors load the
 * controls, attach the handlers and set the starting state of the buttons; no setting reaches the
 * document before an OK handler runs. In the generation and link dialogs a click handler enables
 * OK, while the autosave and backup dialogs check their numbers when OK is pressed and stay open
 * if one is refused. The two link dialogs share templates that rely on their layouts using the
 * same control names. The backup dialog holds no document and keeps its result for the opener to
 * read.
 */
#include "dialogs/DocumentOptionDialogs.h"

#include "model/DocumentBase.h"
#include "foundation/StringCatalog.h"
#include "ui/MessageBox.h"

#include <string>

namespace modelyard {
namespace {

// The three link access buttons of both link dialogs: 1, 2, and 0 for the last.
template <class Layout>
void showLinkDefaults(Layout& dialog, const DocumentBase& document)
{
    // A flag other than 0 shows as checked and comes back from takeLinkDefaults as 1.
    dialog.checkBox494.setChecked(document.newLinkFlag() != 0);
    // The last button also catches unexpected values: a stored 5 would select radioButton641 and
    // be written back as 0 on OK.
    const std::int32_t access = document.newLinkAccess();
    (access == 1 ? dialog.radioButton640 : access == 2 ? dialog.radioButton8817 : dialog.radioButton641)
        .setChecked(true);
}

// Reverses showLinkDefaults, so the pairing of buttons and numbers must be the same in both. It
// does not mark the document modified; the calling OK handler does that.
template <class Layout>
void takeLinkDefaults(Layout& dialog, DocumentBase& document)
{
    document.setNewLinkFlag(dialog.checkBox494.isChecked() ? 1 : 0);
    // radioButton641 need not be asked: 0 is what remains when neither of the other two is
    // checked.
    document.setNewLinkAccess(dialog.radioButton640.isChecked() ? 1 : dialog.radioButton8817.isChecked() ? 2 : 0);
}

// One delegate serves all four controls, so the handler learns that something was clicked but not
// which control it was.
template <class Dialog>
void bindLinkControls(Dialog& dialog, Delegate change)
{
    dialog.checkBox494.setClickHandler(change);
    dialog.radioButton640.setClickHandler(change);
    dialog.radioButton8817.setClickHandler(change);
    dialog.radioButton641.setClickHandler(change);
}

// The next number up or down, round within the range.
void stepRound(KitSpinField& field, int step, std::int32_t low, std::int32_t high)
{
    // In the range 5 to 60, a step up from 60 gives 61 and lands on 5, and a step down from 5
    // gives 4 and lands on 60. A number already outside is brought back too: 200 stepped up
    // becomes 5.
    std::int32_t value = field.value() + step;
    if (value < low)
        value = high;
    else if (value > high)
        value = low;
    field.setValue(value);
}

// Accepts one to three decimal digits and nothing else, so a sign, a blank or a letter is refused.
// Leading zeros pass, as in 007, and so does 000, which the caller's range check then turns down.
bool isCount(const KitString& text)
{
    const std::string digits = text.chars();
    // The empty text needs its own test, because a search for a foreign character finds none in it
    // and would let it pass.
    return !digits.empty() && digits.size() <= 3 && digits.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

// The boxes do not follow the order of the options: checkBox409 belongs to B and checkBox403 to A.
// onOk repeats this pairing, and a change here must be made there too.
GenerationOptionsDialog::GenerationOptionsDialog(KitWindow* parent, DocumentBase& document)
    : GenerationOptionsDialogLayout(parent, ResId(resourceId), true), document_(document)
{
    checkBox409.setChecked(document.genOptionB() != 0);
    checkBox403.setChecked(document.genOptionA() != 0);
    checkBox404.setChecked(document.emitOptionFlag() != 0);
    checkBox8995.setChecked(document.genOptionC() != 0);
    const Delegate change = Delegate::to<&GenerationOptionsDialog::onChange>(this);
    for (KitCheckBox* box : {&checkBox409, &checkBox403, &checkBox404, &checkBox8995})
        box->setClickHandler(change);
    okButton1.setClickHandler(Delegate::to<&GenerationOptionsDialog::onOk>(this));
    okButton1.disable();
}

long GenerationOptionsDialog::onChange(KitButton*)
{
    // Nothing is compared with the starting state, so a box clicked twice leaves OK enabled
    // although the settings are as before.
    okButton1.enable();
    return 1;
}

long GenerationOptionsDialog::onOk(KitButton*)
{
    document_.setGenOptionB(checkBox409.isChecked() ? 1 : 0);
    document_.setGenOptionA(checkBox403.isChecked() ? 1 : 0);
    document_.setEmitOptionFlag(checkBox404.isChecked() ? 1 : 0);
    document_.setGenOptionC(checkBox8995.isChecked() ? 1 : 0);
    document_.setModified(true);
    endDialog(1);
    return 1;
}

DocumentFlagsDialog::DocumentFlagsDialog(KitWindow* parent, DocumentBase& document)
    : DocumentFlagsDialogLayout(parent, ResId(resourceId), true), document_(document)
{
    showLinkDefaults(*this, document);
    bindLinkControls(*this, Delegate::to<&DocumentFlagsDialog::onChange>(this));
    okButton1.setClickHandler(Delegate::to<&DocumentFlagsDialog::onOk>(this));
    okButton1.disable();
}

long DocumentFlagsDialog::onChange(KitButton*)
{
    okButton1.enable();
    return 1;
}

long DocumentFlagsDialog::onOk(KitButton*)
{
    takeLinkDefaults(*this, document_);
    document_.setModified(true);
    endDialog(1);
    return 1;
}

ClassReferencesDialog::ClassReferencesDialog(KitWindow* parent, DocumentBase& document)
    : ClassReferencesDialogLayout(parent, ResId(resourceId), true), document_(document)
{
    showLinkDefaults(*this, document);
    // The test is the reverse of the one for the other boxes; onOk turns the value round again
    // when it stores it.
    checkBox9011.setChecked(document.schemaOptionFlag() == 0);
    const Delegate change = Delegate::to<&ClassReferencesDialog::onChange>(this);
    bindLinkControls(*this, change);
    checkBox9011.setClickHandler(change);
    okButton1.setClickHandler(Delegate::to<&ClassReferencesDialog::onOk>(this));
    okButton1.disable();
}

long ClassReferencesDialog::onChange(KitButton*)
{
    okButton1.enable();
    return 1;
}

long ClassReferencesDialog::onOk(KitButton*)
{
    takeLinkDefaults(*this, document_);
    const std::uint8_t schemaOption = checkBox9011.isChecked() ? 0 : 1;
    // Only a differing option is stamped and stored, so OK after a change to the link defaults
    // alone leaves the member-change time as it was.
    if (schemaOption != document_.schemaOptionFlag()) {
        document_.stampMemberTime();
        document_.setSchemaOptionFlag(schemaOption);
    }
    document_.setModified(true);
    endDialog(1);
    return 1;
}

// OK is not disabled here, unlike in the dialogs above: the dialog can be confirmed unchanged, and
// the numbers are then checked all the same.
DocumentOptionsDialog::DocumentOptionsDialog(KitWindow* parent, DocumentBase& document)
    : DocumentOptionsDialogLayout(parent, ResId(resourceId), true), document_(document)
{
    (document.isAutosaveOn() ? radioButton1 : radioButton2).setChecked(true);
    spinField1.setValue(document.autosaveMinutes());
    spinField8994.setValue(document.autosaveRetryMinutes());
    checkBox8704.setChecked(document.isAutosaveAsking());
    radioButton1.setClickHandler(Delegate::to<&DocumentOptionsDialog::onAutosaveSwitch>(this));
    radioButton2.setClickHandler(Delegate::to<&DocumentOptionsDialog::onAutosaveSwitch>(this));
    checkBox8704.setClickHandler(Delegate::to<&DocumentOptionsDialog::onAskFirst>(this));
    spinField1.setUpHandler(Delegate::to<&DocumentOptionsDialog::onMinutesUp>(this));
    spinField1.setDownHandler(Delegate::to<&DocumentOptionsDialog::onMinutesDown>(this));
    spinField8994.setUpHandler(Delegate::to<&DocumentOptionsDialog::onRetryUp>(this));
    spinField8994.setDownHandler(Delegate::to<&DocumentOptionsDialog::onRetryDown>(this));
    okButton1.setClickHandler(Delegate::to<&DocumentOptionsDialog::onOk>(this));
    // Comes last because it reads the switch and the box that were set above.
    updateEnabling();
}

// Derives the state of the controls afresh from the switch and the ask-first box, so it can be
// called after a change to either. Disabled controls keep their contents.
void DocumentOptionsDialog::updateEnabling()
{
    const bool on = radioButton1.isChecked();
    // The retry interval needs both: with autosave off its controls are disabled even while
    // checkBox8704 is still checked.
    const bool retry = on && checkBox8704.isChecked();
    for (KitWindow* control : {static_cast<KitWindow*>(&fixedText1), static_cast<KitWindow*>(&fixedText2),
                               static_cast<KitWindow*>(&spinField1), static_cast<KitWindow*>(&checkBox8704)})
        on ? control->enable() : control->disable();
    for (KitWindow* control : {static_cast<KitWindow*>(&fixedText3), static_cast<KitWindow*>(&fixedText4),
                               static_cast<KitWindow*>(&spinField8994)})
        retry ? control->enable() : control->disable();
}

long DocumentOptionsDialog::onAutosaveSwitch(KitButton*)
{
    // Both radio buttons lead here, so the state of radioButton1 tells which way the switch went.
    // The warning offers only OK and its result is not used; autosave stays switched off in the
    // dialog.
    if (!radioButton1.isChecked() && document_.option753()) {
        WarningBox box(this, MessageBoxStyle::ok, StringCatalog::kitText(turnOffWarningText));
        box.setHelpId(turnOffWarningHelp);
        box.execute();
    }
    updateEnabling();
    return 1;
}

long DocumentOptionsDialog::onAskFirst(KitButton*)
{
    updateEnabling();
    return 1;
}

long DocumentOptionsDialog::onMinutesUp(KitSpinField*)
{
    // The arrows use the same bounds as checkAndApply, which has its own copies of them; change
    // the two together.
    stepRound(spinField1, 1, 5, 60);
    return 1;
}

long DocumentOptionsDialog::onMinutesDown(KitSpinField*)
{
    stepRound(spinField1, -1, 5, 60);
    return 1;
}

long DocumentOptionsDialog::onRetryUp(KitSpinField*)
{
    stepRound(spinField8994, 1, 1, 60);
    return 1;
}

long DocumentOptionsDialog::onRetryDown(KitSpinField*)
{
    stepRound(spinField8994, -1, 1, 60);
    return 1;
}

// Returns true for a number within the bounds, both included. Otherwise it reports the problem and
// puts the nearer bound in the field: for 3 in the range 5 to 60 the message ends in 5 and the
// field then shows 5.
bool DocumentOptionsDialog::checkRange(KitSpinField& field, std::int32_t low, std::int32_t high,
                                       std::int32_t lowHelp, std::int32_t highHelp)
{
    const std::int32_t value = field.value();
    if (value >= low && value <= high)
        return true;
    const bool tooSmall = value < low;
    const std::int32_t bound = tooSmall ? low : high;
    std::string text = StringCatalog::text(tooSmall ? tooSmallText : tooLargeText).chars();
    text += std::to_string(bound);
    NoticeBox box(this, KitString(text.c_str()));
    box.setHelpId(tooSmall ? lowHelp : highHelp);
    box.execute();
    field.setValue(bound);
    field.grabFocus();
    // The field is valid again by now, but the user should see the replaced number and has to
    // press OK once more.
    return false;
}

bool DocumentOptionsDialog::checkAndApply()
{
    // Both checks come before the first setter, so a bad retry interval leaves the document
    // untouched. If both numbers are bad, only the first is reported now and the second at the
    // next OK.
    if (!checkRange(spinField1, 5, 60, minutesTooSmallHelp, minutesTooLargeHelp) ||
        !checkRange(spinField8994, 1, 60, retryTooSmallHelp, retryTooLargeHelp))
        return false;
    document_.setAutosaveOn(radioButton1.isChecked());
    document_.setAutosaveMinutes(spinField1.value());
    document_.setAutosaveRetryMinutes(spinField8994.value());
    document_.setAutosaveAsking(checkBox8704.isChecked());
    return true;
}

long DocumentOptionsDialog::onOk(KitButton*)
{
    if (checkAndApply())
        endDialog(1);
    return 1;
}

// The members start with the opener's values, so isOn and value still return those after Cancel.
BackupSettingsDialog::BackupSettingsDialog(KitWindow* parent, bool on, std::int32_t count)
    : BackupSettingsDialogLayout(parent, ResId(resourceId), true), on_(on), value_(count)
{
    (on ? radioButton1 : radioButton2).setChecked(true);
    editField1.setText(KitString::fromNumber(count));
    radioButton1.setClickHandler(Delegate::to<&BackupSettingsDialog::onSwitch>(this));
    radioButton2.setClickHandler(Delegate::to<&BackupSettingsDialog::onSwitch>(this));
    okButton1.setClickHandler(Delegate::to<&BackupSettingsDialog::onOk>(this));
    updateEnabling();
}

void BackupSettingsDialog::updateEnabling()
{
    for (KitWindow* control : {static_cast<KitWindow*>(&fixedText333), static_cast<KitWindow*>(&editField1)})
        radioButton1.isChecked() ? control->enable() : control->disable();
}

long BackupSettingsDialog::onSwitch(KitButton*)
{
    updateEnabling();
    return 1;
}

long BackupSettingsDialog::onOk(KitButton*)
{
    const KitString text = editField1.text();
    const std::int32_t count = text.toInt32();
    // isCount goes first because the converted number means something only for plain digits. After
    // it, the lower bound still has work to do, refusing 0 and 000.
    if (!isCount(text) || count < 1 || count > 999) {
        ErrorBox box(this, MessageBoxStyle::ok, StringCatalog::kitText(badCountText));
        box.setHelpId(badCountHelp);
        box.execute();
        return 1;
    }
    // The members change only once the count has passed, so a refused number leaves both as they
    // were.
    on_ = radioButton1.isChecked();
    value_ = count;
    endDialog(1);
    return 1;
}

}  // namespace modelyard
