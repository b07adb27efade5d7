/*
 * Loads a document's texts into edit fields and stores them on OK. The two dialogs that write to
 * the document fill their fields, attach the change handlers and disable OK as the last step, so
 * that only a later change enables it. The tool command dialog has no document and decides the
 * state of OK from its text. Texts of fixed size limit their fields on loading, which is why the
 * OK handlers can assign them without a length check. One setting lives in the program's second
 * profile, and the code copes with that profile being absent.
 */
#include "dialogs/DocumentTextDialogs.h"

#include "model/DocumentBase.h"
#include "foundation/StringCatalog.h"
#include "kit/KitProfile.h"
#include "model/OrderCommands.h"
#include "ui/ProgramShell.h"

#include <array>

namespace modelyard {
namespace {

// The placeholders the description editors offer.
constexpr std::int32_t descriptionPlaceholderMenu = 1;

// One place is kept for the terminating zero, so a FixedText of 200 lets the user type 199
// characters. The limit is passed as a 16-bit number, which bounds the sizes this can serve.
template <std::size_t Size>
void fillBounded(KitTextField& field, const FixedText<Size>& text)
{
    field.setMaxTextLength(static_cast<std::uint16_t>(Size - 1));
    field.setText(KitString(text.chars));
}

// Gives the stored description texts the same kind of line end, CR LF, whatever the editor
// delivers.
KitString editorText(const EditorControl& editor)
{
    return editor.getText().withLineEnds(KitLineEnd::crLf);
}

}  // namespace

ToolCommandDialog::ToolCommandDialog(KitWindow* parent) : ToolCommandDialogLayout(parent, ResId(resourceId), true)
{
    editField534.setModifyHandler(Delegate::to<&ToolCommandDialog::onChange>(this));
    // Sets the button for the text the field starts with; setText repeats this when the opener
    // supplies a line.
    updateOk();
    editField534.grabFocus();
}

void ToolCommandDialog::setText(const KitString& text)
{
    editField534.setText(text);
    // Called directly, so the button is right whether or not setting the text triggers the modify
    // handler.
    updateOk();
}

long ToolCommandDialog::onChange(KitTextField*)
{
    updateOk();
    return 1;
}

void ToolCommandDialog::updateOk()
{
    if (editField534.text().isEmpty())
        okButton1.disable();
    else
        okButton1.enable();
}

DescriptionTextsDialog::DescriptionTextsDialog(KitWindow* parent, DocumentBase& document)
    : DescriptionTextsDialogLayout(parent, ResId(resourceId), true), document_(document)
{
    fillBounded(editField508, document.documentTitle());
    editorField579.setText(document.extraTextA().toKitString());
    editorField580.setText(document.extraTextB().toKitString());
    editorButton581.setEditorControl(&editorField579);
    editorButton582.setEditorControl(&editorField580);
    editorButton581.setEditorTitle(title());
    editorButton582.setEditorTitle(title());
    editorField579.setPlaceholderMenu(descriptionPlaceholderMenu);
    editorField580.setPlaceholderMenu(descriptionPlaceholderMenu);
    // The loading above must not count as an edit, so the marks are cleared before the handlers
    // are attached.
    editorField579.clearModified();
    editorField580.clearModified();
    editField508.setModifyHandler(Delegate::to<&DescriptionTextsDialog::onChange>(this));
    editorField579.setModifiedHandler(Delegate::to<&DescriptionTextsDialog::onEditorChange>(this));
    editorField580.setModifiedHandler(Delegate::to<&DescriptionTextsDialog::onEditorChange>(this));
    okButton1.setClickHandler(Delegate::to<&DescriptionTextsDialog::onOk>(this));
    okButton1.disable();
}

long DescriptionTextsDialog::onChange(KitTextField*)
{
    okButton1.enable();
    return 1;
}

long DescriptionTextsDialog::onEditorChange(EditorControl*)
{
    okButton1.enable();
    return 1;
}

long DescriptionTextsDialog::onOk(KitButton*)
{
    // The second editor is not asked when the first refuses. Nothing has been written at this
    // point, so the user can carry on editing and press OK again.
    if (!editorButton581.closeEditor() || !editorButton582.closeEditor())
        return 1;
    document_.extraTextA().assignKit(editorText(editorField579));
    document_.extraTextB().assignKit(editorText(editorField580));
    // Fits because fillBounded limited the field to the size of the title.
    document_.documentTitle().assign(editField508.text().chars());
    document_.setModified(true);
    endDialog(1);
    return 1;
}

// Of the eight fields, editField549 alone does not come from the document; its value is read from
// the second profile.
SettingTextsDialog::SettingTextsDialog(KitWindow* parent, DocumentBase& document)
    : SettingTextsDialogLayout(parent, ResId(resourceId), true), document_(document)
{
    editField548.setText(document.infoTextA().toKitString());
    KitString value;
    // Without a second profile the field starts empty, and onOk then drops whatever was typed
    // there.
    if (KitProfile* profile = programShell().secondProfile()) {
        // The section has to be selected before the key is read or written, since the key calls do
        // not name it.
        profile->selectSection(StringCatalog::kitText(profileSectionText));
        value = profile->readKey(StringCatalog::kitText(profileKeyText));
        if (value.isEmpty()) {
            value = StringCatalog::kitText(profileDefaultText);
            profile->writeKey(StringCatalog::kitText(profileKeyText), value);
        }
    }
    editField549.setText(value);
    fillBounded(editField550, document.infoTextC());
    fillBounded(editField551, document.infoTextD());
    fillBounded(editField552, document.infoTextE());
    fillBounded(editField553, document.infoTextF());
    fillBounded(editField554, document.infoTextG());
    fillBounded(editField555, document.infoTextH());
    const Delegate change = Delegate::to<&SettingTextsDialog::onChange>(this);
    for (KitTextField* field : {&editField548, &editField549, &editField550, &editField551, &editField552,
                                &editField553, &editField554, &editField555})
        field->setModifyHandler(change);
    pushButton429.setClickHandler(Delegate::to<&SettingTextsDialog::onOrderModules>(this));
    okButton1.setClickHandler(Delegate::to<&SettingTextsDialog::onOk>(this));
    okButton1.disable();
}

long SettingTextsDialog::onChange(KitTextField*)
{
    okButton1.enable();
    return 1;
}

long SettingTextsDialog::onOrderModules(KitButton*)
{
    // Works on the document at once and does not enable OK, so a new order alone gives nothing to
    // confirm here.
    orderSourceModules(this, document_);
    return 1;
}

long SettingTextsDialog::onOk(KitButton*)
{
    document_.infoTextA().assignKit(editField548.text());
    if (KitProfile* profile = programShell().secondProfile()) {
        // Selected again rather than relying on the constructor's choice, as the profile is shared
        // by the program.
        profile->selectSection(StringCatalog::kitText(profileSectionText));
        profile->writeKey(StringCatalog::kitText(profileKeyText), editField549.text());
    }
    // The two arrays run in parallel: text C belongs to editField550 and text H to editField555. A
    // new text must take the same position in both.
    const std::array<FixedText<200>*, 6> texts = {&document_.infoTextC(), &document_.infoTextD(),
                                                  &document_.infoTextE(), &document_.infoTextF(),
                                                  &document_.infoTextG(), &document_.infoTextH()};
    const std::array<KitTextField*, 6> fields = {&editField550, &editField551, &editField552,
                                                 &editField553, &editField554, &editField555};
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i]->assign(fields[i]->text().chars());
    document_.setModified(true);
    endDialog(1);
    return 1;
}

}  // namespace modelyard
