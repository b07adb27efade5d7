/*
 * Edits a document's default texts through one shared editor field. The constructor copies the
 * texts into texts_, and switching slots moves text between that array and the editor, with
 * current_ naming the slot on display. Nothing reaches the document before OK, when applyDefaults
 * compares the copies with the document, carries each changed default into the items still holding
 * the old one, and then stores the whole set. Text typed in the editor counts only once
 * keepEditorText has run, so that call comes before any slot change and before the write-back.
 */
#include "dialogs/DefaultTextsDialog.h"

#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "foundation/ItemList.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"

namespace modelyard {
namespace {

// The placeholders the editor offers while a slot is shown.
constexpr std::int32_t placeholderMenus[DefaultTextsDialog::slotCount] = {2, 5, 5, 7, 7, 3};

// Slot numbers have the same meaning here, in setDocumentText, in carryDefault and in the button
// order of slotButton, so a change to one needs the same change in the others. A slot above 4
// falls to the last text.
const DynString& documentText(const DocumentBase& document, std::size_t slot)
{
    switch (slot) {
    case 0: return document.newModuleText();
    case 1: return document.newClassTextA();
    case 2: return document.newClassTextB();
    case 3: return document.newMemberTextA();
    case 4: return document.newMemberTextB();
    default: return document.fifthDefaultText();
    }
}

void setDocumentText(DocumentBase& document, std::size_t slot, const char* text)
{
    switch (slot) {
    case 0: document.setNewModuleText(text); break;
    case 1: document.setNewClassTextA(text); break;
    case 2: document.setNewClassTextB(text); break;
    case 3: document.setNewMemberTextA(text); break;
    case 4: document.setNewMemberTextB(text); break;
    default: document.setFifthDefaultText(text); break;
    }
}

// Accepts a null module, so callers can pass the result of a module lookup straight in.
void touchQuietly(SourceModule* module)
{
    if (module)
        module->touch(false);
}

// The iterator moves on before the visitor runs, so the visitor works on an item the iterator has
// already stepped past. Item must be the type the list really holds, as the cast is unchecked.
template <class Item, class Visit>
void forEach(ItemList& list, Visit&& visit)
{
    for (ItemListIter it(list); it.valid();)
        visit(static_cast<Item*>(it.advance()));
}

// Every item of the slot's kind whose text is exactly the old default takes the new one.
void carryDefault(DocumentBase& document, std::size_t slot, const DynString& oldText, const DynString& newText)
{
    // Points into newText, which must stay unchanged until the walk is over. applyDefaults passes
    // an element of texts_, which nothing alters meanwhile.
    const char* text = newText.chars();
    switch (slot) {
    case 0:
        forEach<SourceModule>(document.modules(), [&](SourceModule* module) {
            // Only an exact match is replaced, so a module whose text was edited by even one
            // character keeps it.
            if (module->text().equals(oldText)) {
                module->setText(text);
                module->touch(false);
            }
        });
        break;
    case 1:
        forEach<ModelClass>(document.classes(), [&](ModelClass* modelClass) {
            if (modelClass->comment().equals(oldText)) {
                modelClass->setComment(text);
                touchQuietly(classModule(modelClass, true));
            }
        });
        break;
    case 2:
        forEach<ModelClass>(document.classes(), [&](ModelClass* modelClass) {
            if (!modelClass->secondComment().equals(oldText))
                return;
            modelClass->setSecondComment(text);
            // A class's second comment touches the modules of its members, while its first comment
            // touches the module that classModule gives.
            forEach<ClassMember>(modelClass->members(), [](ClassMember* member) { touchQuietly(member->module()); });
        });
        break;
    case 3:
    case 4:
        // Both member comments share one walk, and the slot picks which is compared. The first
        // touches the owner class's module, the second the member's own module.
        forEach<ModelClass>(document.classes(), [&](ModelClass* modelClass) {
            forEach<ClassMember>(modelClass->members(), [&](ClassMember* member) {
                if (slot == 3 && member->comment().equals(oldText)) {
                    member->setComment(text);
                    touchQuietly(classModule(member->ownerClass(), true));
                } else if (slot == 4 && member->secondComment().equals(oldText)) {
                    member->setSecondComment(text);
                    touchQuietly(member->module());
                }
            });
        });
        break;
    default:
        forEach<DataTypeItem>(document.dataTypes(), [&](DataTypeItem* type) {
            if (type->comment().equals(oldText)) {
                type->setComment(text);
                touchQuietly(type->module());
            }
        });
        break;
    }
}

}  // namespace

DefaultTextsDialog::DefaultTextsDialog(KitWindow* parent, DocumentBase& document)
    : DefaultTextsDialogLayout(parent, ResId(resourceId), true), document_(document)
{
    // The copies must all be filled before showSlot reads from them below.
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        texts_[slot] = documentText(document, slot);
        slotButton(slot).setClickHandler(Delegate::to<&DefaultTextsDialog::onSlot>(this));
    }
    radioButton396.setChecked(true);
    // The first text is loaded before the modified handler is attached, so loading it cannot reach
    // onTextModified. OK is disabled last, leaving the dialog to open with it off.
    showSlot(0);
    editorField481.setModifiedHandler(Delegate::to<&DefaultTextsDialog::onTextModified>(this));
    okButton1.setClickHandler(Delegate::to<&DefaultTextsDialog::onOk>(this));
    cancelButton2.setClickHandler(Delegate::to<&DefaultTextsDialog::onCancel>(this));
    okButton1.disable();
}

KitRadioButton& DefaultTextsDialog::slotButton(std::size_t slot)
{
    KitRadioButton* buttons[slotCount] = {&radioButton396, &radioButton398, &radioButton399,
                                          &radioButton400, &radioButton401, &radioButton391};
    // An index outside the slots gives the first button instead of reading past the array.
    return *buttons[slot < slotCount ? slot : 0];
}

void DefaultTextsDialog::showSlot(std::size_t slot)
{
    // Overwrites the editor without saving what it held, so a caller that wants the old text must
    // call keepEditorText first, while current_ still names the old slot.
    current_ = slot;
    editorField481.setText(texts_[slot].toKitString());
    editorField481.clearModified();
    editorField481.setPlaceholderMenu(placeholderMenus[slot]);
}

void DefaultTextsDialog::keepEditorText()
{
    // Line ends become CR LF here, so the later comparison with the document's texts sees that
    // form, whatever the editor uses.
    texts_[current_].assignKit(editorField481.getText().withLineEnds(KitLineEnd::crLf));
}

long DefaultTextsDialog::onSlot(KitButton* button)
{
    // Saving comes first because showSlot changes both current_ and the editor. With slot 0 shown
    // and the button of slot 3 clicked, the editor's text goes to texts_[0], then texts_[3] is
    // displayed.
    keepEditorText();
    for (std::size_t slot = 0; slot < slotCount; ++slot)
        if (&slotButton(slot) == button)
            showSlot(slot);
    okButton1.enable();
    return 1;
}

long DefaultTextsDialog::onTextModified(EditorControl*)
{
    okButton1.enable();
    return 1;
}

void DefaultTextsDialog::applyDefaults()
{
    // The slot on display may hold edits that no slot change has saved yet.
    keepEditorText();
    // Copies: the default module's text is the document's own new-module text.
    std::array<DynString, slotCount> old;
    bool anyChanged = false;
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        old[slot] = documentText(document_, slot);
        anyChanged = anyChanged || texts_[slot].differs(old[slot]);
    }
    // OK can be enabled by merely switching slots, so this exit keeps an unchanged document from
    // being marked modified.
    if (!anyChanged)
        return;
    // Items are matched against the old defaults saved above, and the document's own texts are
    // replaced only after every changed slot has been carried over.
    for (std::size_t slot = 0; slot < slotCount; ++slot)
        if (texts_[slot].differs(old[slot]))
            carryDefault(document_, slot, old[slot], texts_[slot]);
    for (std::size_t slot = 0; slot < slotCount; ++slot)
        setDocumentText(document_, slot, texts_[slot].chars());
    document_.setModified(true);
}

long DefaultTextsDialog::onOk(KitButton*)
{
    applyDefaults();
    endDialog(1);
    return 1;
}

long DefaultTextsDialog::onCancel(KitButton*)
{
    endDialog(0);
    return 1;
}

}  // namespace modelyard
