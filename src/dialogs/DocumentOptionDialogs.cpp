#include "dialogs/DocumentOptionDialogs.h"

#include "document/DocumentBase.h"

namespace modelyard {
namespace {

// The three link access buttons of both link dialogs: 1, 2, and 0 for the last.
template <class Layout>
void showLinkDefaults(Layout& dialog, const DocumentBase& document)
{
    dialog.checkBox494.setChecked(document.newLinkFlag() != 0);
    const std::int32_t access = document.newLinkAccess();
    (access == 1 ? dialog.radioButton640 : access == 2 ? dialog.radioButton8817 : dialog.radioButton641)
        .setChecked(true);
}

template <class Layout>
void takeLinkDefaults(Layout& dialog, DocumentBase& document)
{
    document.setNewLinkFlag(dialog.checkBox494.isChecked() ? 1 : 0);
    document.setNewLinkAccess(dialog.radioButton640.isChecked() ? 1 : dialog.radioButton8817.isChecked() ? 2 : 0);
}

template <class Dialog>
void bindLinkControls(Dialog& dialog, Delegate change)
{
    dialog.checkBox494.setClickHandler(change);
    dialog.radioButton640.setClickHandler(change);
    dialog.radioButton8817.setClickHandler(change);
    dialog.radioButton641.setClickHandler(change);
}

}  // namespace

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
    if (schemaOption != document_.schemaOptionFlag()) {
        document_.stampMemberTime();
        document_.setSchemaOptionFlag(schemaOption);
    }
    document_.setModified(true);
    endDialog(1);
    return 1;
}

}  // namespace modelyard
