/*
 * Carries a data type's values between the model and the controls of a modeless editor. fill()
 * loads them, the input handlers change only the controls and enable OK, and onOk() runs its
 * checks before apply() writes the values. dataType_ is the link to the model: close() and the
 * destructor drop it through forgetDataType(), and handlers that use it test it for null first.
 * Until apply() the combo box entries stand for the literals, while editedLiteral_ and
 * literalPending_ track what its edit text means.
 */
#include "dialogs/DataTypeEditor.h"

#include "dialogs/DialogBoxes.h"
#include "dialogs/ModuleListWindow.h"
#include "document/ProjectDocument.h"
#include "dialogs/ItemOrderDialog.h"
#include "foundation/ItemList.h"
#include "foundation/StringCatalog.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/DocumentBase.h"
#include "model/ModelClass.h"
#include "model/SourceModule.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace modelyard {
namespace {

// The default name of a new data type: renaming it concerns nothing else.
constexpr std::uint32_t textNewName = 1132;
// The modules a data type may be declared in.
constexpr std::int32_t moduleChoiceMask = 7;
// What the literal box shows once a typed literal has joined the list.
constexpr const char* literalResetText = "";

// The cast is unchecked, so a list handed to ItemOrderDialog with this callback may hold nothing
// but DataTypeLiteral objects.
DynString literalText(ObjectBase* item)
{
    return static_cast<DataTypeLiteral*>(item)->textOfEntry();
}

// Compares by byte value, so case counts: "Zeta" sorts before "alpha".
std::int32_t compareLiterals(ObjectBase* a, ObjectBase* b, void*)
{
    return std::strcmp(literalText(a).chars(), literalText(b).chars());
}

// Maps the 16-bit mark for no entry to -1, so that callers can test for >= 0; position 0 is a real
// entry.
std::int32_t entryOrNone(std::uint16_t position)
{
    return position == KitEntryControl::npos ? -1 : position;
}

// Yes and No, No being the default; true for Yes.
bool askRename(KitWindow* parent)
{
    QueryBox box(parent, MessageBoxStyle::yesNo | MessageBoxStyle::defaultNo,
                 StringCatalog::kitText(DataTypeEditor::renameQuestionText));
    box.setHelpId(DataTypeEditor::renameQuestionHelp);
    return box.execute() == resultYes;
}

}  // namespace

DataTypeEditor::DataTypeEditor(KitWindow* parent, DataTypeItem& dataType)
    : DataTypeEditorLayout(parent, ResId(resourceId), true), dataType_(&dataType)
{
    okButton1.setClickHandler(Delegate::to<&DataTypeEditor::onOk>(this));
    cancelButton2.setClickHandler(Delegate::to<&DataTypeEditor::onCancel>(this));
    comboBox509.setSelectHandler(Delegate::to<&DataTypeEditor::onLiteralChosen>(this));
    comboBox509.setModifyHandler(Delegate::to<&DataTypeEditor::onLiteralTyped>(this));
    pushButton614.setClickHandler(Delegate::to<&DataTypeEditor::onOrderLiterals>(this));
    radioButton635.setClickHandler(Delegate::to<&DataTypeEditor::onAlias>(this));
    radioButton634.setClickHandler(Delegate::to<&DataTypeEditor::onEnumeration>(this));
    pushButton507.setClickHandler(Delegate::to<&DataTypeEditor::onDefaultComment>(this));
    pushButton7902.setClickHandler(Delegate::to<&DataTypeEditor::onModules>(this));
    // One delegate serves the inputs that need no more than OK enabled. Its handler takes void* so
    // that controls of different types can share it.
    const Delegate change = Delegate::to<&DataTypeEditor::onInputChanged>(this);
    editField508.setModifyHandler(change);
    checkBox593.setClickHandler(change);
    listBox7901.swapSelectHandler(change);
    editorField481.setModifiedHandler(change);
    editorField510.setModifiedHandler(change);
    editField508.setMaxTextLength(nameCapacity);
    fill();
    // Comes after fill(), so that OK starts disabled even if setting the controls ran a change
    // handler.
    okButton1.disable();
    editorButton532.setEditorControl(&editorField481);
    editorButton532.setEditorTitle(dataType.nameRef().toKitString());
    editorField481.setPlaceholderMenu(commentPlaceholders);
}

DataTypeEditor::~DataTypeEditor()
{
    forgetDataType();
}

// Runs from close() and again from the destructor. The exchange clears dataType_ before anything
// else happens, so the second run returns at once and the data type hears of the closing a single
// time.
void DataTypeEditor::forgetDataType()
{
    DataTypeItem* dataType = std::exchange(dataType_, nullptr);
    if (!dataType)
        return;
    dataType->editorClosed();
    // A member that owns the data type may hold this editor as its property dialog. It is told to
    // forget it only if it still points here, so another dialog's registration is left alone.
    if (ClassMember* owner = dataType->isMemberOwned() ? dataType->ownerMember() : nullptr)
        if (owner->propertyDialog() == this)
            owner->forgetPropertyDialog();
}

std::int32_t DataTypeEditor::changeLevel() const
{
    return dataType_ ? dataType_->modified() : 0;
}

void DataTypeEditor::changed()
{
    if (dataType_)
        fill();
}

void DataTypeEditor::onActivate()
{
    noteChange();
    DataTypeEditorLayout::onActivate();
}

// Needs a non-null dataType_. Resetting editedLiteral_ matters because the old position referred
// to entries that have just been cleared.
void DataTypeEditor::fillLiterals()
{
    comboBox509.clear();
    dataType_->insertLiterals(comboBox509);
    comboBox509.setText(literalResetText);
    editedLiteral_ = -1;
}

// Switches only what is visible and the label; the data type keeps its form until apply() reads
// the radio buttons.
void DataTypeEditor::showForm(DataTypeForm form)
{
    const bool alias = form == DataTypeForm::alias;
    comboBox509.show(!alias);
    pushButton614.show(!alias);
    fixedText111.show(alias);
    // The qualified call runs KitWindow's own show() and not one that the field's class may
    // declare.
    editorField510.KitWindow::show(alias);
    editorButton8820.show(alias);
    if (alias)
        editorButton8820.setEditorControl(&editorField510);
    fixedText106.setText(StringCatalog::kitText(alias ? aliasLabelText : literalsLabelText));
}

// Expects dataType_ to be set, as the constructor and changed() ensure. It also serves to show the
// values again after a change made elsewhere.
void DataTypeEditor::fill()
{
    DataTypeItem& dataType = *dataType_;
    const DynString& name = dataType.nameRef();
    // The text is cut to the field's capacity: of a name with 250 characters the first 199 are
    // shown.
    editField508.setText(KitString(name.chars(), std::min<std::size_t>(name.length(), nameCapacity)));
    checkBox593.setChecked(dataType.notGenerated() != 0);
    showForm(dataType.form());
    if (dataType.form() == DataTypeForm::alias) {
        editorField510.setText(dataType.definition().toKitString());
        radioButton635.setChecked(true);
        radioButton634.setChecked(false);
    } else {
        fillLiterals();
        radioButton634.setChecked(true);
        radioButton635.setChecked(false);
    }
    literalPending_ = false;
    editorField481.setText(dataType.comment().toKitString());
    dataType.showStamp(fixedText527, fixedText528);
    listBox7901.clear();
    // A data type owned by a member has no module of its own to choose, so the list stays empty
    // and disabled, whatever the user's rights are. Its name and the check box are not edited here
    // either.
    if (dataType.isMemberOwned()) {
        listBox7901.control().disable();
        editField508.disable();
        checkBox593.disable();
    } else if (DocumentBase* document = dataType.document()) {
        document->fillModuleChoices(listBox7901, false, moduleChoiceMask);
        if (SourceModule* module = dataType.moduleUnit().module())
            listBox7901.selectText(module->displayLabel().toKitString());
    }
    if (!dataType.mayChange()) {
        editField508.disable();
        checkBox593.disable();
        comboBox509.disable();
        radioButton634.disable();
        radioButton635.disable();
        listBox7901.control().disable();
        pushButton614.disable();
        editorField510.setReadOnly(true);
        editorField481.setReadOnly(true);
        // The default comment would change what may not be changed.
        pushButton507.disable();
    }
    editField508.grabFocus();
    setBaseline();
}

long DataTypeEditor::onInputChanged(void*)
{
    okButton1.enable();
    return 1;
}

// An entry whose text was emptied is removed before the new position is taken. The order counts,
// since removing an entry shifts those after it. A chosen entry is already in the list, so nothing
// is left pending.
long DataTypeEditor::onLiteralChosen(void*)
{
    if (comboBox509.text().isEmpty() && editedLiteral_ >= 0)
        comboBox509.removeAt(static_cast<std::uint16_t>(editedLiteral_));
    editedLiteral_ = entryOrNone(comboBox509.textPos());
    literalPending_ = false;
    okButton1.enable();
    return 1;
}

// Emptying the text of a known entry deletes that entry; any other typing marks a literal as
// pending. With the entries Red and Green and Green chosen, editedLiteral_ is 1, and clearing the
// box in one go leaves just Red. Typing Blue instead matches no entry, so editedLiteral_ becomes
// -1 and literalPending_ true.
long DataTypeEditor::onLiteralTyped(void*)
{
    const KitString text = comboBox509.text();
    if (text.isEmpty() && editedLiteral_ >= 0) {
        comboBox509.removeAt(static_cast<std::uint16_t>(editedLiteral_));
        // Sets the empty text again after the removal, so that the box does not depend on what
        // removeAt leaves in it.
        comboBox509.setText(text);
        literalPending_ = false;
    } else {
        literalPending_ = true;
    }
    editedLiteral_ = entryOrNone(comboBox509.textPos());
    okButton1.enable();
    return 1;
}

// Text that already matches an entry is not inserted again: typing Red while Red is listed just
// ends the pending state.
void DataTypeEditor::takePendingLiteral()
{
    if (comboBox509.textPos() == KitEntryControl::npos) {
        comboBox509.insertText(comboBox509.text());
        comboBox509.setText(literalResetText);
        editedLiteral_ = -1;
    }
    literalPending_ = false;
}

// Works on temporary literals made from the entries, so the order dialog never touches the data
// type's own list and a cancelled run leaves the entries as they were.
long DataTypeEditor::onOrderLiterals(KitButton*)
{
    ItemList literals;
    for (std::uint16_t entry = 0; entry < comboBox509.entryCount(); ++entry)
        literals.append(new DataTypeLiteral(comboBox509.entryText(entry).chars()));
    ItemOrderSource source;
    source.items = &literals;
    source.textOf = literalText;
    source.compare = compareLiterals;
    ItemOrderDialog dialog(this, source);
    if (dialog.execute() != 0) {
        // Clearing the box would lose the text being typed, so it is saved and put back. Its
        // position is then looked up anew, because the same literal may now stand elsewhere.
        const KitString typed = comboBox509.text();
        comboBox509.clear();
        for (ItemListIter it(literals); it.valid();)
            comboBox509.insertText(literalText(it.advance()).toKitString());
        comboBox509.setText(typed);
        editedLiteral_ = entryOrNone(comboBox509.textPos());
        okButton1.enable();
    }
    // The temporaries belong to this method and are deleted whether or not the new order was
    // accepted.
    literals.deleteAll();
    return 1;
}

// If the stored form is already alias, the stored definition is loaded again and replaces unsaved
// text; otherwise the field keeps its content. Dropping the pending mark means that text left in
// the hidden combo box no longer holds up OK.
long DataTypeEditor::onAlias(KitButton*)
{
    showForm(DataTypeForm::alias);
    if (dataType_ && dataType_->form() == DataTypeForm::alias)
        editorField510.setText(dataType_->definition().toKitString());
    literalPending_ = false;
    okButton1.enable();
    return 1;
}

// Mirrors onAlias(): the stored literals come back only if the data type is an enumeration now.
// Otherwise the entries already in the box stay.
long DataTypeEditor::onEnumeration(KitButton*)
{
    showForm(DataTypeForm::enumeration);
    if (dataType_ && dataType_->form() == DataTypeForm::enumeration)
        fillLiterals();
    literalPending_ = false;
    okButton1.enable();
    return 1;
}

long DataTypeEditor::onModules(KitButton*)
{
    // The module window needs a ProjectDocument; with another kind of document, or none, the
    // button does nothing.
    if (auto* document = dataType_ ? dynamic_cast<ProjectDocument*>(dataType_->document()) : nullptr)
        showModuleWindow(this, *document);
    return 1;
}

long DataTypeEditor::onDefaultComment(KitButton*)
{
    if (dataType_)
        if (DocumentBase* document = dataType_->document())
            editorField481.setText(document->fifthDefaultText().toKitString());
    okButton1.enable();
    return 1;
}

// Relies on onOk() having tested dataType_. Each refusal puts the focus back on the name, and
// without a document the name cannot be compared with others.
bool DataTypeEditor::checkName()
{
    const KitString name = editField508.text();
    if (name.isEmpty()) {
        showDialogError(this, noNameText, noNameHelp);
        editField508.grabFocus();
        return false;
    }
    DocumentBase* document = dataType_->document();
    // An unchanged name skips the lookup, which could otherwise find this very data type and
    // report its own name as taken.
    if (name != dataType_->nameRef().toKitString() && document && document->findTypeByName(name.chars())) {
        showDialogError(this, nameTakenText, nameTakenHelp);
        editField508.grabFocus();
        return false;
    }
    return true;
}

long DataTypeEditor::onOk(KitButton*)
{
    if (!dataType_)
        return 1;
    // With three entries and Blue typed, the first OK makes Blue the fourth entry and stays open;
    // the second finds nothing pending and goes on to apply. An alias skips this step.
    if (literalPending_ && !comboBox509.text().isEmpty() && radioButton634.isChecked()) {
        takePendingLiteral();
        return 1;
    }
    // A data type the user may not change is only shown.
    if (!dataType_->mayChange()) {
        close();
        return 1;
    }
    // A member's data type is named after the member, not in this field.
    if (!dataType_->isMemberOwned() && !checkName())
        return 1;
    // What the larger editors hold comes back into the fields first.
    if (!editorButton532.closeEditor() || !editorButton8820.closeEditor())
        return 1;
    // A refused module makes apply() return false, and the editor stays open with the input
    // intact.
    if (apply())
        close();
    return 1;
}

long DataTypeEditor::onCancel(KitButton*)
{
    close();
    return 1;
}

// The rights and the module are checked before the first write, so a false result means that
// nothing was changed. After that the order is: references elsewhere, own values, module or owner,
// and last the notice.
bool DataTypeEditor::apply()
{
    if (!dataType_ || !dataType_->mayChange())
        return false;
    DataTypeItem& dataType = *dataType_;
    DocumentBase* document = dataType.document();
    const bool free = document && !dataType.isMemberOwned();
    SourceModule* module = nullptr;
    if (free) {
        // Without a selected row the document's selected module is used. That may be null, in
        // which case there is no lock to check.
        const std::uint16_t chosen = listBox7901.selectedPos();
        module = chosen == ItemDataList::npos ? document->selectedModule()
                                              : static_cast<SourceModule*>(listBox7901.dataAt(chosen));
        if (module && !module->mayChange()) {
            showDialogError(this, moduleLockedText, moduleLockedHelp);
            listBox7901.control().grabFocus();
            return false;
        }
    }
    // Both names are held in locals because the rename below needs the old one along with the new
    // one.
    const KitString oldName = dataType.nameRef().toKitString();
    const KitString newName = editField508.text();
    // References are renamed only if a non-empty name differs from the old one and the old one was
    // not the default name. With option753() set the user is asked first; No leaves the references
    // alone, but the data type itself still gets its new name below.
    if (newName != oldName && !newName.isEmpty() && document && oldName != StringCatalog::kitText(textNewName) &&
        (!document->option753() || askRename(this)))
        document->renameEverywhere(oldName.chars(), newName.chars(), true, DocumentBase::RenameScope::userRights);
    dataType.setNotGenerated(checkBox593.isChecked() ? 1 : 0);
    if (radioButton635.isChecked()) {
        dataType.setForm(DataTypeForm::alias);
        dataType.setDefinition(editorField510.getText().chars());
    } else {
        dataType.setForm(DataTypeForm::enumeration);
        // The literals are rebuilt from the entries, so their order in the box becomes their order
        // in the data type. Entries Green, Red are stored as exactly that, whatever was there
        // before.
        dataType.literals().deleteAll();
        for (std::uint16_t entry = 0; entry < comboBox509.entryCount(); ++entry)
            dataType.appendLiteral(comboBox509.entryText(entry).chars());
    }
    dataType.setComment(editorField481.getText().chars());
    dataType.setName(newName.chars());
    // The chosen module is assigned and then touched, since its content now differs.
    if (free) {
        dataType.setModule(module);
        if (module)
            module->touch(false);
    } else {
        // Without a module to carry the change, the class of the owning member is told instead.
        dataType.setModule(nullptr);
        if (ClassMember* owner = dataType.isMemberOwned() ? dataType.ownerMember() : nullptr)
            if (ModelClass* ownerClass = owner->ownerClass())
                ownerClass->changed(false);
    }
    // Comes last, so that whoever reacts to the notice finds all values written.
    dataType.changed();
    return true;
}

// Lets go of the data type before the deferred closing, so that nothing reaches it through this
// window in the meantime.
bool DataTypeEditor::close()
{
    forgetDataType();
    return closeLater();
}

}  // namespace modelyard
