/*
 * Edits several members of one class at once. Filling the dialog drops the members that may not
 * change, then works out which values the remaining ones share and shows those. On OK, the fields
 * are read back, and each one that holds a value is written to every remaining member, while a
 * field without one leaves the members' own values alone. The dialog works on its own list of
 * borrowed members, which has to be emptied by detaching them, because they live on after it.
 */
#include "dialogs/SelectedMembersDialog.h"

#include "dialogs/DataTypeListWindow.h"
#include "dialogs/DialogBoxes.h"
#include "dialogs/MemberWindowDispatch.h"
#include "document/ProjectDocument.h"
#include "foundation/NamedCode.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/SourceModule.h"
#include "ui/CenterWindow.h"

#include <cstring>
#include <vector>

namespace modelyard {
namespace {

// What a text field holds when it gives no value: fields whose members disagree are
// left empty.
constexpr const char* noValue = "";

// Carries a small code in the data pointer of a row; the result is never to be dereferenced. Code
// 0 comes out as a null pointer on common platforms, so whether a row exists must be decided by
// its position and not by its data.
void* codeData(std::int32_t code)
{
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(code));
}

std::int32_t dataCode(void* data)
{
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(data));
}

bool isOperationOrOwnType(const ClassMember& member)
{
    const std::int32_t code = member.effectiveTypeCode();
    return code == MemberTypeCode::operation || code == MemberTypeCode::dataType;
}

bool holdsValue(const KitString& text)
{
    return std::strcmp(text.chars(), noValue) != 0;
}

bool same(const DynString& a, const DynString& b)
{
    return std::strcmp(a.chars(), b.chars()) == 0;
}

}  // namespace

SelectedMembersDialog::SelectedMembersDialog(KitWindow* parent, ItemList& members, ModelClass& modelClass)
    : SelectedMembersDialogLayout(parent, ResId(resourceId), true), class_(&modelClass)
{
    // Copied into the dialog's own list, so that fill can drop locked members from it without
    // taking them from the caller's list.
    for (ItemListIter it(members); it.valid();)
        members_.append(it.advance());
    centerWindow(this);
    okButton1.setClickHandler(Delegate::to<&SelectedMembersDialog::onOk>(this));
    cancelButton2.setClickHandler(Delegate::to<&SelectedMembersDialog::onCancel>(this));
    pushButton531.setClickHandler(Delegate::to<&SelectedMembersDialog::onDataTypes>(this));
    const Delegate change = Delegate::to<&SelectedMembersDialog::onInputChanged>(this);
    triStateBox491.setClickHandler(change);
    for (ItemDataComboBox* combo : {&comboBox489, &comboBox493, &comboBox498, &comboBox499}) {
        combo->setModifyHandler(change);
        combo->setSelectHandler(change);
    }
    editField480.setModifyHandler(change);
    listBox416.swapSelectHandler(change);
    fill();
    // Must follow fill: the change handlers are already set, and a change reported during the
    // filling would enable OK.
    okButton1.disable();
}

SelectedMembersDialog::~SelectedMembersDialog()
{
    members_.detachAll();
}

// The rows carry different kinds of data: a DataTypeItem pointer for the document's data types, a
// plain code for the built-in ones. The data alone does not tell which it is, so apply passes the
// text of the box to the member instead.
void SelectedMembersDialog::fillTypeChoices(DocumentBase& document)
{
    comboBox489.clear();
    for (ItemListIter it(document.dataTypes()); it.valid();) {
        auto* dataType = static_cast<DataTypeItem*>(it.advance());
        comboBox489.insertTextWithData(dataType->nameRef().toKitString(), dataType);
    }
    document.fillMemberTypeChoices(comboBox489);
    document.fillNamedTypeChoices(comboBox489);
    for (std::int32_t code = 0; code < MemberTypeCode::count; ++code)
        if (code != MemberTypeCode::namedType && code != MemberTypeCode::namedTypeEntry &&
            *MemberTypeCode::shownName(code) != '\0')
            comboBox489.insertTextWithData(MemberTypeCode::shownName(code), codeData(code));
}

// Works in two passes. The first overwrites the values with each member's in turn, so those of the
// last member remain; the second compares all members with them. For lengths 10, 10 and 20 the
// value kept is 20, the first comparison fails, and the length counts as not shared. One operation
// or member of a data type is enough to turn the column values off for the whole selection.
void SelectedMembersDialog::takeCommonValues()
{
    for (ItemListIter it(members_); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        staticChosen_ = typeChosen_ = visibilityChosen_ = lengthChosen_ = multiplicityChosen_ =
            initialValueChosen_ = true;
        staticValue_ = member->isStatic();
        typeValue_ = member->typeDisplayText();
        visibilityValue_ = member->visibility();
        lengthValue_ = member->length();
        multiplicityValue_ = member->multiplicity(true);
        initialValueValue_ = member->initialValue();
        if (isOperationOrOwnType(*member))
            showColumnValues_ = false;
    }
    for (ItemListIter it(members_); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        // Joined with its old state, so a flag that has once become false stays false for the rest
        // of the pass.
        staticChosen_ = staticChosen_ && member->isStatic() == staticValue_;
        typeChosen_ = typeChosen_ && same(member->typeDisplayText(), typeValue_);
        visibilityChosen_ = visibilityChosen_ && member->visibility() == visibilityValue_;
        lengthChosen_ = lengthChosen_ && member->length() == lengthValue_;
        multiplicityChosen_ = multiplicityChosen_ && same(member->multiplicity(true), multiplicityValue_);
        initialValueChosen_ = initialValueChosen_ && same(member->initialValue(), initialValueValue_);
    }
}

void SelectedMembersDialog::fill()
{
    DocumentBase* document = class_->document();
    if (document)
        fillTypeChoices(*document);
    comboBox493.clear();
    for (std::int32_t visibility = 0; visibility <= MemberVisibility::none; ++visibility)
        comboBox493.insertTextWithData(MemberVisibility::word(visibility), codeData(visibility));
    listBox416.clear();
    if (document)
        document->fillModuleChoices(listBox416, false, moduleChoiceMask);
    // Collected first and detached afterwards, so that the list does not change under its
    // iterator. Members dropped here are neither compared nor written by apply.
    std::vector<ObjectBase*> locked;
    for (ItemListIter it(members_); it.valid();)
        if (ObjectBase* member = it.advance(); !static_cast<ClassMember*>(member)->mayChange())
            locked.push_back(member);
    for (ObjectBase* member : locked)
        if (members_.find(member))
            members_.detachCurrent();
    multiListBox485.clear();
    for (ItemListIter it(members_); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        multiListBox485.insertTextWithData(member->nameRef().toKitString(), member);
    }
    multiListBox485.control().disable();
    takeCommonValues();
    // State 1 is static for all, 0 is static for none, and 2 means that the members differ. apply
    // reads 2 as "leave alone".
    triStateBox491.setState(staticChosen_ ? (staticValue_ ? 1 : 0) : 2);
    comboBox489.setText(typeChosen_ ? typeValue_.toKitString() : KitString(noValue));
    comboBox493.setText(visibilityChosen_ ? KitString(MemberVisibility::word(visibilityValue_)) : KitString());
    // A class assigned to an item of more than two states shows its members public.
    NamedValue* item = class_->assignedItem();
    comboBox493.enable(!item || item->isBinaryFlag());
    if (showColumnValues_) {
        fillLengthCombo(comboBox498, nullptr);
        fillMultiplicityCombo(comboBox499, nullptr, document);
        if (lengthChosen_)
            comboBox498.setText(KitString::fromNumber(lengthValue_));
        comboBox499.setText(multiplicityChosen_ ? multiplicityValue_.toKitString() : KitString(noValue));
        editField480.setText(initialValueChosen_ ? initialValueValue_.toKitString() : KitString(noValue));
    }
    listBox416.control().enable();
    listBox416.clearSelection();
}

// Tests the chosen module before anything is written, so a refusal leaves every member as it was
// and the dialog open. A shared value that fill put into a field counts as chosen too, so it is
// written back even if the user did not touch it.
bool SelectedMembersDialog::apply()
{
    const std::uint16_t chosenModule = listBox416.selectedPos();
    if (chosenModule != ItemDataList::npos) {
        auto* module = static_cast<SourceModule*>(listBox416.dataAt(chosenModule));
        if (module && !module->mayChange()) {
            showDialogError(this, moduleLockedText, moduleLockedHelp);
            listBox416.control().grabFocus();
            return false;
        }
    }
    const std::uint8_t staticState = triStateBox491.state();
    const bool staticChosen = staticState != 2;
    const KitString type = comboBox489.text();
    const bool typeChosen = holdsValue(type);
    const KitString visibilityText = comboBox493.text();
    // Looked up by text, so a word that matches no entry is ignored instead of being turned into a
    // code.
    const std::uint16_t visibilityEntry = comboBox493.entryPos(visibilityText);
    const bool visibilityChosen = !visibilityText.isEmpty() && visibilityEntry != ItemDataComboBox::npos;
    const std::int32_t visibility = visibilityChosen ? dataCode(comboBox493.dataAt(visibilityEntry)) : 0;
    const std::int32_t length = comboBox498.text().toInt32();
    // A length of 0 stands for "no value" here, so the members keep their own lengths.
    const bool lengthChosen = length != 0;
    const KitString multiplicity = comboBox499.text();
    const bool multiplicityChosen = holdsValue(multiplicity);
    const KitString initialValue = editField480.text();
    const bool initialValueChosen = holdsValue(initialValue);
    const bool anyChosen =
        staticChosen || typeChosen || visibilityChosen || lengthChosen || multiplicityChosen || initialValueChosen;
    for (ItemListIter it(members_); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        if (staticChosen)
            member->setStatic(staticState == 1);
        if (typeChosen)
            member->setTypeFromText(type.chars());
        if (visibilityChosen)
            member->setVisibility(visibility);
        if (lengthChosen)
            member->setLength(length);
        if (multiplicityChosen)
            member->setMultiplicity(multiplicity.chars());
        if (initialValueChosen)
            member->setInitialValue(initialValue.chars());
        // With nothing chosen, no setter has run, and neither the modules nor the members are
        // marked as changed.
        if (!anyChosen)
            continue;
        if (SourceModule* module = member->module())
            module->touch(false);
        if (SourceModule* module = classModule(member->ownerClass(), true))
            module->touch(false);
        member->changed(true);
    }
    return true;
}

long SelectedMembersDialog::onOk(KitButton*)
{
    // After a refusal the member list must stay filled, since the user can choose another module
    // and press OK again.
    if (!apply())
        return 1;
    members_.detachAll();
    endDialog(1);
    return 1;
}

long SelectedMembersDialog::onCancel(KitButton*)
{
    members_.detachAll();
    endDialog(0);
    return 1;
}

long SelectedMembersDialog::onDataTypes(KitButton*)
{
    // The cast gives null for a class without a document or with another kind of document, and the
    // button then does nothing.
    if (auto* document = dynamic_cast<ProjectDocument*>(class_->document()))
        showDataTypeListWindow(this, *document);
    return 1;
}

// Enables OK on any reported input without comparing it with the first values, so typing a value
// and restoring it leaves OK enabled.
long SelectedMembersDialog::onInputChanged(void*)
{
    okButton1.enable();
    return 1;
}

// True means that apply went through and the dialog ended with 1; a cancel gives false.
bool runSelectedMembersDialog(KitWindow* parent, ModelClass& modelClass, ItemList& members)
{
    SelectedMembersDialog dialog(parent, members, modelClass);
    return dialog.execute() == 1;
}

}  // namespace modelyard
