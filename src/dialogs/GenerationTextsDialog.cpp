/*
 * Shows six output paths of a document for editing and writes them back on OK. fieldsOf pairs each
 * field with its text, and the constructor, fill() and apply() all loop over that table, so
 * loading and storing cannot disagree about which field belongs to which path.
 */
#include "dialogs/GenerationTextsDialog.h"

#include "model/DocumentBase.h"

#include <array>
#include <utility>

namespace modelyard {
namespace {

// Built anew on each call from pointers into the dialog and the document, so both must outlive its
// use. Field 385 goes with path F and so on to 390 with path A.
template <class Dialog>
std::array<std::pair<KitTextField*, DynString*>, 6> fieldsOf(Dialog& dialog, DocumentBase& document)
{
    return {{{&dialog.editField385, &document.outputPathF()},
             {&dialog.editField386, &document.outputPathE()},
             {&dialog.editField387, &document.outputPathD()},
             {&dialog.editField388, &document.outputPathC()},
             {&dialog.editField389, &document.outputPathB()},
             {&dialog.editField390, &document.outputPathA()}}};
}

}  // namespace

GenerationTextsDialog::GenerationTextsDialog(KitWindow* parent, DocumentBase& document)
    : GenerationTextsDialogLayout(parent, ResId(resourceId), true), document_(document)
{
    okButton1.setClickHandler(Delegate::to<&GenerationTextsDialog::onOk>(this));
    const Delegate change = Delegate::to<&GenerationTextsDialog::onInputChanged>(this);
    for (auto& [field, text] : fieldsOf(*this, document))
        field->setModifyHandler(change);
    pushButton507.setClickHandler(change);
    cancelButton2.setClickHandler(Delegate::to<&GenerationTextsDialog::onCancel>(this));
    fill();
    // Comes last because fill() runs with the modify handlers attached, and a change reported
    // while filling would enable OK.
    okButton1.disable();
}

void GenerationTextsDialog::fill()
{
    for (auto& [field, text] : fieldsOf(*this, document_))
        field->setText(text->toKitString());
}

void GenerationTextsDialog::apply()
{
    for (auto& [field, text] : fieldsOf(*this, document_))
        text->assignKit(field->text());
}

long GenerationTextsDialog::onInputChanged(KitWindow*)
{
    okButton1.enable();
    return 1;
}

long GenerationTextsDialog::onOk(KitButton*)
{
    // The document's texts change here and not while typing, so leaving through onCancel needs no
    // undo.
    apply();
    endDialog(1);
    return 1;
}

long GenerationTextsDialog::onCancel(KitButton*)
{
    endDialog(0);
    return 1;
}

}  // namespace modelyard
