/*
 * Lets the user edit a class's two comments: the constructor wires the handlers and fills the
 * fields, an edit or a default text enables OK, and OK writes both texts through apply() before
 * closing. Class and dialog know one another, so close() and the destructor both undo that link.
 * After close() class_ is null, which is why changeLevel() and the handlers that use the class
 * test it first.
 */
#include "dialogs/ClassSecondaryDialog.h"

#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "editor/EditorButton.h"
#include "editor/EditorControl.h"
#include "foundation/DynString.h"
#include "model/ModelClass.h"

namespace modelyard {

ClassSecondaryDialog::ClassSecondaryDialog(KitWindow* parent, ModelClass& modelClass)
    : ClassSecondaryDialogLayout(parent, ResId(resourceId), true), class_(&modelClass)
{
    okButton1.setClickHandler(Delegate::to<&ClassSecondaryDialog::onOk>(this));
    cancelButton2.setClickHandler(Delegate::to<&ClassSecondaryDialog::onCancel>(this));
    pushButton507.setClickHandler(Delegate::to<&ClassSecondaryDialog::onDefaultFirst>(this));
    pushButton901.setClickHandler(Delegate::to<&ClassSecondaryDialog::onDefaultSecond>(this));
    const Delegate modified = Delegate::to<&ClassSecondaryDialog::onModified>(this);
    editorField481.setModifiedHandler(modified);
    editorField421.setModifiedHandler(modified);
    editorButton383.setEditorControl(&editorField481);
    editorButton384.setEditorControl(&editorField421);
    editorButton383.setEditorTitle(modelClass.qualifiedName().toKitString());
    editorButton384.setEditorTitle(modelClass.qualifiedName().toKitString());
    editorField481.setPlaceholderMenu(placeholderMenuType);
    editorField421.setPlaceholderMenu(placeholderMenuType);
    fill();
    // The modified handlers are in place before fill() sets the texts, so OK is disabled last; the
    // dialog then opens with it off whatever the filling triggered.
    okButton1.disable();
}

// After close() class_ is null and there is nothing left to undo here. The comparison with this
// keeps a dialog from clearing the class's link when that link points to a different dialog.
ClassSecondaryDialog::~ClassSecondaryDialog()
{
    if (class_ && class_->secondaryDialog() == this)
        class_->forgetSecondaryDialog();
}

bool ClassSecondaryDialog::close()
{
    if (class_ && class_->secondaryDialog() == this)
        class_->forgetSecondaryDialog();
    class_ = nullptr;
    return closeLater();
}

std::int32_t ClassSecondaryDialog::changeLevel() const
{
    return class_ ? class_->modified() : 0;
}

void ClassSecondaryDialog::fill()
{
    ModelClass& modelClass = *class_;
    modelClass.showStamp(fixedText527, fixedText528);
    editorField481.setText(modelClass.comment().toKitString());
    editorField421.setText(modelClass.secondComment().toKitString());
    editorField481.clearModified();
    editorField421.clearModified();
    setTitle(modelClass.qualifiedName().toKitString());
    if (!modelClass.mayChange()) {
        editorField481.setReadOnly(true);
        editorField421.setReadOnly(true);
        pushButton507.disable();
        pushButton901.disable();
    }
    setBaseline();
}

void ClassSecondaryDialog::apply()
{
    ModelClass& modelClass = *class_;
    if (!modelClass.mayChange())
        return;
    const DynString first = DynString::fromKitString(editorField481.getText());
    // The class's module is touched just when the first comment differs from the stored one. The
    // second comment is written below without a comparison and touches no module.
    if (!first.equals(modelClass.comment())) {
        modelClass.setComment(first.chars());
        if (SourceModule* module = classModule(&modelClass, true))
            module->touch(false);
    }
    modelClass.setSecondComment(DynString::fromKitString(editorField421.getText()).chars());
    modelClass.changed(false);
    if (DocumentBase* document = modelClass.document())
        document->setModified(true);
}

long ClassSecondaryDialog::onOk(KitButton*)
{
    if (!editorButton384.closeEditor() || !editorButton383.closeEditor())
        return 1;
    if (class_)
        apply();
    close();
    return 1;
}

long ClassSecondaryDialog::onCancel(KitButton*)
{
    close();
    return 1;
}

long ClassSecondaryDialog::onDefaultFirst(KitButton*)
{
    // The default text replaces what the field shows, not the class's comment; that changes when
    // OK runs apply(), so Cancel still discards it.
    if (class_ && class_->document())
        editorField481.setText(class_->document()->newClassTextA().toKitString());
    okButton1.enable();
    return 1;
}

long ClassSecondaryDialog::onDefaultSecond(KitButton*)
{
    if (class_ && class_->document())
        editorField421.setText(class_->document()->newClassTextB().toKitString());
    okButton1.enable();
    return 1;
}

long ClassSecondaryDialog::onModified(void*)
{
    if (class_ && class_->mayChange())
        okButton1.enable();
    return 0;
}

}  // namespace modelyard
