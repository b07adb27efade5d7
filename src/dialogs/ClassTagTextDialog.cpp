/*
 * Edits a class's tag text in one field with an optional larger editor; an edit enables OK, which
 * writes the text back. The class is held by reference, so it must outlive the dialog.
 */
#include "dialogs/ClassTagTextDialog.h"

#include "model/DocumentBase.h"
#include "editor/EditorButton.h"
#include "editor/EditorControl.h"
#include "foundation/DynString.h"
#include "model/ModelClass.h"

namespace modelyard {

ClassTagTextDialog::ClassTagTextDialog(KitWindow* parent, ModelClass& modelClass)
    : ClassTagTextDialogLayout(parent, ResId(resourceId), true), class_(modelClass)
{
    okButton1.setClickHandler(Delegate::to<&ClassTagTextDialog::onOk>(this));
    editorButton532.setEditorControl(&editorField8011);
    editorButton532.setEditorTitle(title());
    editorField8011.setText(modelClass.tagText().toKitString());
    // The text is set and marked unmodified before the handler is attached, so loading it does not
    // count as a user's edit.
    editorField8011.clearModified();
    editorField8011.setModifiedHandler(Delegate::to<&ClassTagTextDialog::onModified>(this));
    editorField8011.setPlaceholderMenu(placeholderMenuType);
    editorField8011.grabFocus();
    if (!modelClass.mayChange())
        editorField8011.setReadOnly(true);
    okButton1.disable();
}

long ClassTagTextDialog::onOk(KitButton*)
{
    // An editor that refuses to close keeps the dialog open, with nothing written yet.
    if (!editorButton532.closeEditor())
        return 1;
    // The right to change is asked again at the moment of writing, independently of the button's
    // state.
    if (class_.mayChange()) {
        class_.setTagText(DynString::fromKitString(editorField8011.getText()).chars());
        class_.changed(false);
        if (DocumentBase* document = class_.document())
            document->setModified(true);
    }
    endDialog(1);
    return 1;
}

long ClassTagTextDialog::onModified(void*)
{
    if (class_.mayChange())
        okButton1.enable();
    return 0;
}

}  // namespace modelyard
