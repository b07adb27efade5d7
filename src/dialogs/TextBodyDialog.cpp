/*
 * Edits a text that belongs to the caller: the constructor copies it into the field, and only
 * onOk() copies the field back. The text and its reset value are both held by reference, so they
 * must outlive the dialog.
 */
#include "dialogs/TextBodyDialog.h"

#include "foundation/DynString.h"
#include "ui/CenterWindow.h"

namespace modelyard {
namespace {

// The placeholders a member text may hold.
constexpr std::int32_t memberTextPlaceholders = 7;

}  // namespace

TextBodyDialog::TextBodyDialog(KitWindow* parent, DynString& text, const DynString& resetText, bool readOnly)
    : TextBodyDialogLayout(parent, ResId(resourceId), true), text_(text), resetText_(resetText), readOnly_(readOnly)
{
    centerWindow(this);
    okButton1.setClickHandler(Delegate::to<&TextBodyDialog::onOk>(this));
    // The larger editor keeps the caption of the resource, whatever title the opener sets.
    editorButton532.setEditorControl(&editorField421);
    editorButton532.setEditorTitle(title());
    pushButton507.setClickHandler(Delegate::to<&TextBodyDialog::onReset>(this));
    // Filled before the handler is set, so loading the text does not reach onTextModified().
    editorField421.setText(text.chars());
    editorField421.setModifiedHandler(Delegate::to<&TextBodyDialog::onTextModified>(this));
    editorField421.grabFocus();
    editorField421.setPlaceholderMenu(memberTextPlaceholders);
    if (readOnly) {
        editorField421.setReadOnly(true);
        pushButton507.disable();
    }
}

long TextBodyDialog::onOk(KitButton*)
{
    if (!editorButton532.closeEditor())
        return 1;
    // A read-only dialog also ends with 1, so that result alone does not tell the caller that the
    // text was written.
    if (!readOnly_)
        text_.assignChars(editorField421.getText().chars());
    endDialog(1);
    return 1;
}

long TextBodyDialog::onReset(KitButton*)
{
    if (readOnly_)
        return 1;
    editorField421.setText(resetText_.chars());
    // Enabled directly, so a reset can be confirmed whether or not setText() reports a
    // modification.
    okButton1.enable();
    return 1;
}

long TextBodyDialog::onTextModified(EditorControl*)
{
    okButton1.enable();
    return 1;
}

}  // namespace modelyard
