/*
 * Edits the text of one module in a modeless window: fill loads it from the module, and onOk
 * writes it back, stamps the module and marks its document modified. OK stays disabled until an
 * edit or Default enables it. The module and the dialog point at each other, and close cuts both
 * links before the deferred deletion, so the methods check module_ before using it.
 */
#include "dialogs/ModuleTextsDialog.h"

#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "foundation/DynString.h"

namespace modelyard {

ModuleTextsDialog::ModuleTextsDialog(KitWindow* parent, SourceModule& module)
    : ModuleTextsDialogLayout(parent, ResId(resourceId), true), module_(&module)
{
    okButton1.setClickHandler(Delegate::to<&ModuleTextsDialog::onOk>(this));
    cancelButton2.setClickHandler(Delegate::to<&ModuleTextsDialog::onCancel>(this));
    pushButton507.setClickHandler(Delegate::to<&ModuleTextsDialog::onDefault>(this));
    editorField481.setModifiedHandler(Delegate::to<&ModuleTextsDialog::onModified>(this));
    editorButton383.setEditorControl(&editorField481);
    editorButton383.setEditorTitle(module.name().toKitString());
    editorField481.setPlaceholderMenu(placeholderMenuType);
    fill();
    // Comes after fill, so OK starts disabled even if loading the text fires onModified.
    okButton1.disable();
}

ModuleTextsDialog::~ModuleTextsDialog()
{
    // After close, module_ is null and this does nothing; it matters when the dialog is destroyed
    // without being closed. The comparison keeps the link to another dialog intact.
    if (module_ && module_->textsDialog() == this)
        module_->forgetTextsDialog();
}

bool ModuleTextsDialog::close()
{
    // Pending deletion, the dialog is no longer the module's: a module that goes
    // meanwhile does not delete it a second time.
    if (module_ && module_->textsDialog() == this)
        module_->forgetTextsDialog();
    module_ = nullptr;
    return closeLater();
}

std::int32_t ModuleTextsDialog::changeLevel() const
{
    return module_ ? module_->modified() : 0;
}

void ModuleTextsDialog::fill()
{
    if (!module_)
        return;
    SourceModule& module = *module_;
    module.showStamp(fixedText527, fixedText528);
    editorField481.setText(module.text().toKitString());
    editorField481.clearModified();
    setTitle(module.name().toKitString());
    const bool mayChange = module.mayChange();
    editorField481.setReadOnly(!mayChange);
    pushButton507.enable(mayChange);
    setBaseline();
}

long ModuleTextsDialog::onOk(KitButton*)
{
    // Runs before the text is read, so that the field holds what the larger editor had.
    if (!editorButton383.closeEditor())
        return 1;
    if (module_ && module_->mayChange()) {
        // Line ends are made CR LF here, whatever form the field uses.
        module_->setText(DynString::fromKitString(editorField481.getText().withLineEnds(KitLineEnd::crLf)).chars());
        module_->touch(false);
        module_->document()->setModified(true);
    }
    close();
    return 1;
}

long ModuleTextsDialog::onCancel(KitButton*)
{
    close();
    return 1;
}

long ModuleTextsDialog::onDefault(KitButton*)
{
    if (module_)
        editorField481.setText(module_->document()->newModuleText().toKitString());
    // Enabled directly, so that OK does not depend on setText reporting a modification.
    okButton1.enable();
    return 1;
}

long ModuleTextsDialog::onModified(void*)
{
    if (module_ && module_->mayChange())
        okButton1.enable();
    return 0;
}

}  // namespace modelyard
