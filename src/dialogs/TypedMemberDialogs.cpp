/*
 * Implements one dialog template for twelve pairs of flavour and form; compile-time branches on
 * the flavour, the form or the presence of a control decide which controls take part. The
 * constructor wires the handlers, lets fill() copy the member into the controls and then disables
 * OK, which onInputChanged() enables again. OK runs apply(), which writes the controls back and
 * sends the notices, and both buttons end in close(). These steps share member_, which close()
 * sets to null, so fill() and apply() may run only before it.
 */
#include "dialogs/TypedMemberDialogs.h"

#include "model/TypeMapping.h"
#include "dialogs/MemberWindowDispatch.h"
#include "dialogs/MemberWriteBack.h"
#include "model/DocumentBase.h"
#include "foundation/ItemList.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"

#include <cstring>

namespace modelyard {
namespace {

// The class text when no class is chosen or referred to: it names no class.
constexpr const char* noClassText = "";

// Compares the bytes up to the terminating zero, so case and blanks count: "10" and "10 " differ.
bool differs(const DynString& value, const KitString& text)
{
    return std::strcmp(value.chars(), text.chars()) != 0;
}

}  // namespace

// Tests at compile time whether the layout has a control of that name, so the branch for a missing
// one is dropped instead of failing to compile. It works only where the template parameter is
// called Layout. A misspelt control name also gives false, and its branch then vanishes without an
// error.
#define HAS_CONTROL(name) requires(Layout & layout) { layout.name; }

template <class Layout, MemberFlavour flavour, MemberForm form>
TypedMemberDialog<Layout, flavour, form>::TypedMemberDialog(KitWindow* parent, ClassMember& member,
                                                            DataTypeItem* dataType)
    : Layout(parent, ResId(Layout::resourceId), true), member_(&member), dataType_(dataType)
{
    this->okButton1.setClickHandler(Delegate::to<&TypedMemberDialog::onOk>(this));
    this->cancelButton2.setClickHandler(Delegate::to<&TypedMemberDialog::onCancel>(this));
    const Delegate change = Delegate::to<&TypedMemberDialog::onInputChanged>(this);
    this->comboBox498.setModifyHandler(change);
    this->comboBox498.setSelectHandler(change);
    this->comboBox499.setModifyHandler(change);
    this->comboBox499.setSelectHandler(change);
    this->checkBox598.setClickHandler(change);
    this->checkBox7905.setClickHandler(change);
    if constexpr (hasInitialValueField)
        this->editorField480.setModifiedHandler(change);
    if constexpr (form == MemberForm::reference) {
        this->listBox477.swapSelectHandler(change);
        this->editField433.setModifyHandler(change);
    }
    if constexpr (form == MemberForm::enumeration)
        this->listBox509.swapSelectHandler(change);
    if constexpr (HAS_CONTROL(checkBox467))
        this->checkBox467.setClickHandler(change);
    if constexpr (HAS_CONTROL(checkBox468))
        this->checkBox468.setClickHandler(change);
    if constexpr (HAS_CONTROL(checkBox469))
        this->checkBox469.setClickHandler(change);
    if constexpr (HAS_CONTROL(checkBox8607))
        this->checkBox8607.setClickHandler(change);
    if constexpr (flavourC) {
        this->checkBox9012.setClickHandler(change);
        this->checkBox9013.setClickHandler(change);
        this->comboBox8939.setModifyHandler(change);
        this->editField9014.setModifyHandler(change);
        this->editorField9015.setModifiedHandler(change);
        if constexpr (form == MemberForm::reference) {
            this->checkBox9016.setClickHandler(change);
            this->editorField9017.setModifiedHandler(change);
        }
        // The column types the document maps to, each once.
        if (DocumentBase* document = member.document()) {
            for (ItemListIter it(document->typeMappings().mappings()); it.valid();) {
                const DynString target = static_cast<TypeMapping*>(it.advance())->targetType();
                // Asks the box itself for an earlier entry: mappings to INT, CHAR and INT leave
                // two entries, INT and CHAR.
                if (this->comboBox8939.entryPos(target.chars()) == KitEntryControl::npos)
                    this->comboBox8939.insertText(target.chars());
            }
        }
    }
    fill();
    // Must follow fill(): the handlers are already wired by then, so a control that reports being
    // filled would have enabled OK.
    this->okButton1.disable();
    setCaption();
}

// After close() member_ is null and nothing is left to do; the test serves a dialog destroyed
// without close(), whose member would otherwise keep a pointer to it.
template <class Layout, MemberFlavour flavour, MemberForm form>
TypedMemberDialog<Layout, flavour, form>::~TypedMemberDialog()
{
    if (member_)
        member_->forgetPropertyDialog();
}

template <class Layout, MemberFlavour flavour, MemberForm form>
std::int32_t TypedMemberDialog<Layout, flavour, form>::changeLevel() const
{
    return member_ ? member_->modified() : 0;
}

template <class Layout, MemberFlavour flavour, MemberForm form>
void TypedMemberDialog<Layout, flavour, form>::setCaption()
{
    this->setTitle(member_->qualifiedName().chars());
    this->noteChange();
}

template <class Layout, MemberFlavour flavour, MemberForm form>
void TypedMemberDialog<Layout, flavour, form>::fill()
{
    ClassMember& member = *member_;
    DocumentBase* document = member.document();
    fillMultiplicityCombo(this->comboBox499, &member, document);
    fillLengthCombo(this->comboBox498, &member);
    this->checkBox598.setChecked(member.operationFlagB());
    this->checkBox7905.setChecked(member.isReference());
    if constexpr (hasInitialValueField)
        this->editorField480.setText(member.initialValue().chars());
    if constexpr (form == MemberForm::reference) {
        this->listBox477.clear();
        if (document)
            document->fillClassChoices(this->listBox477, false);
        ModelClass* referenced = member.referencedClass();
        // Dropped after the list is filled and before the lookup, so that no row selected during
        // filling can pass for the member's class.
        this->listBox477.clearSelection();
        this->listBox477.selectText(referenced ? referenced->qualifiedName().chars() : noClassText);
        this->editField433.setText(member.templateArguments().chars());
    }
    if constexpr (form == MemberForm::enumeration) {
        this->listBox509.clear();
        // The literals must be in the list before the initial value can be matched against them.
        // Without a data type the list stays empty.
        if (dataType_) {
            dataType_->insertLiterals(this->listBox509);
            this->listBox509.selectText(member.initialValue().chars());
        }
    }
    if constexpr (HAS_CONTROL(checkBox467))
        this->checkBox467.setChecked(member.isTransient());
    if constexpr (HAS_CONTROL(checkBox468))
        this->checkBox468.setChecked(member.languageFlagB());
    if constexpr (HAS_CONTROL(checkBox469))
        this->checkBox469.setChecked(member.languageFlagC());
    if constexpr (HAS_CONTROL(checkBox8607))
        this->checkBox8607.setChecked(member.needsDefinition());
    if constexpr (flavourC) {
        this->checkBox9012.setChecked(member.isKey());
        this->checkBox9013.setChecked(member.isMandatory());
        this->comboBox8939.setText(member.columnTypeText().chars());
        this->editField9014.setText(member.defaultValueText().chars());
        this->editorField9015.setText(member.constraintText().chars());
        if constexpr (form == MemberForm::reference) {
            this->checkBox9016.setChecked(member.usesLinkTable());
            this->editorField9017.setText(member.referenceText().chars());
        }
        applyTransientRule();
    }
    // Comes after applyTransientRule(), which enables the column controls of a member that is not
    // transient; the other way round, a locked member of flavour C would end up with those
    // controls enabled.
    if (!member.mayChange())
        enableInputs(false);
    // Taken last, once the values and the enabled states are settled.
    this->setBaseline();
}

// Leaves OK and Cancel alone, so a locked member can still be viewed and the dialog closed. For
// flavour C, passing true enables the column controls without looking at checkBox467, so such a
// call needs applyTransientRule() after it.
template <class Layout, MemberFlavour flavour, MemberForm form>
void TypedMemberDialog<Layout, flavour, form>::enableInputs(bool enabled)
{
    this->comboBox498.enable(enabled);
    this->comboBox499.enable(enabled);
    this->checkBox598.enable(enabled);
    this->checkBox7905.enable(enabled);
    if constexpr (hasInitialValueField) {
        // The plain and flavour-C default forms keep the value readable and selectable.
        if constexpr (form == MemberForm::basic && (flavour == MemberFlavour::plain || flavourC))
            this->editorField480.setReadOnly(!enabled);
        else
            this->editorField480.enable(enabled);
    }
    if constexpr (form == MemberForm::reference) {
        this->listBox477.control().enable(enabled);
        this->editField433.enable(enabled);
    }
    if constexpr (form == MemberForm::enumeration)
        this->listBox509.control().enable(enabled);
    if constexpr (HAS_CONTROL(checkBox467))
        this->checkBox467.enable(enabled);
    if constexpr (HAS_CONTROL(checkBox468))
        this->checkBox468.enable(enabled);
    if constexpr (HAS_CONTROL(checkBox469))
        this->checkBox469.enable(enabled);
    if constexpr (HAS_CONTROL(checkBox8607))
        this->checkBox8607.enable(enabled);
    if constexpr (flavourC)
        enableColumnControls(enabled);
}

// Leaves out checkBox467, the control that decides over the others: if it were disabled along with
// them, the user could not clear it again. For the other flavours the body is empty, so the call
// needs no guard.
template <class Layout, MemberFlavour flavour, MemberForm form>
void TypedMemberDialog<Layout, flavour, form>::enableColumnControls(bool enabled)
{
    if constexpr (flavourC) {
        this->checkBox9012.enable(enabled);
        this->checkBox9013.enable(enabled);
        this->comboBox8939.enable(enabled);
        this->editField9014.enable(enabled);
        this->editorField9015.enable(enabled);
        if constexpr (form == MemberForm::reference) {
            this->checkBox9016.enable(enabled);
            this->editorField9017.enable(enabled);
        }
    }
}

// With checkBox467 checked the column controls are disabled but not emptied. Clearing the box
// therefore brings their values back unchanged, and apply() still writes what they hold.
template <class Layout, MemberFlavour flavour, MemberForm form>
void TypedMemberDialog<Layout, flavour, form>::applyTransientRule()
{
    if constexpr (flavourC)
        enableColumnControls(!this->checkBox467.isChecked());
}

// Shared by the wired inputs. OK stays enabled even when the old value is typed in again; the
// comparisons in apply() sort out such edits. The transient rule depends only on the state of
// checkBox467, so running it after an unrelated edit changes nothing.
template <class Layout, MemberFlavour flavour, MemberForm form>
long TypedMemberDialog<Layout, flavour, form>::onInputChanged(void*)
{
    this->okButton1.enable();
    applyTransientRule();
    return 1;
}

template <class Layout, MemberFlavour flavour, MemberForm form>
long TypedMemberDialog<Layout, flavour, form>::onOk(KitButton*)
{
    // OK is enabled only by an edit, which a member the user may not change never gets.
    if (member_ && member_->mayChange())
        apply();
    close();
    return 1;
}

template <class Layout, MemberFlavour flavour, MemberForm form>
long TypedMemberDialog<Layout, flavour, form>::onCancel(KitButton*)
{
    close();
    return 1;
}

// Releases the member ahead of closeLater(), so the destructor does not call
// forgetPropertyDialog() a second time and changeLevel() gives 0 from here on. A repeated call
// only reaches closeLater() again.
template <class Layout, MemberFlavour flavour, MemberForm form>
bool TypedMemberDialog<Layout, flavour, form>::close()
{
    if (member_) {
        member_->forgetPropertyDialog();
        member_ = nullptr;
    }
    return this->closeLater();
}

// Compares without writing: one differing column input is enough for true. Flavours other than c
// have no column inputs and give false.
template <class Layout, MemberFlavour flavour, MemberForm form>
bool TypedMemberDialog<Layout, flavour, form>::columnsDiffer()
{
    bool differ = false;
    if constexpr (flavourC) {
        const ClassMember& member = *member_;
        differ = this->checkBox467.isChecked() != member.isTransient() ||
                 this->checkBox9012.isChecked() != member.isKey() ||
                 this->checkBox9013.isChecked() != member.isMandatory() ||
                 differs(member.columnTypeText(), this->comboBox8939.text()) ||
                 differs(member.defaultValueText(), this->editField9014.text()) ||
                 differs(member.constraintText(), this->editorField9015.getText());
        if constexpr (form == MemberForm::reference)
            differ = differ || this->checkBox9016.isChecked() != member.usesLinkTable() ||
                     differs(member.referenceText(), this->editorField9017.getText());
    }
    return differ;
}

// Works in stages: guarded writes that call mark() when a value differs, then the length and
// initial value, then flavour C's column values, and last the module touch and the notices. The
// notices wait until the end so that whoever receives them finds the member fully written. The
// length and the column values are written without a guard and do not call mark().
template <class Layout, MemberFlavour flavour, MemberForm form>
void TypedMemberDialog<Layout, flavour, form>::apply()
{
    ClassMember& member = *member_;
    bool changed = false;
    bool staticChanged = false;
    // Called after the setter, so isStatic() is asked of the member as already updated. One flag
    // leads to the change notice, the other to stampMemberChange().
    auto mark = [&] {
        changed = true;
        if (member.isStatic())
            staticChanged = true;
    };
    // Flavour c has checkBox467 too, but its value is written with the column values further down,
    // because columnsDiffer() must still see the old state.
    if constexpr (flavour == MemberFlavour::a) {
        if (this->checkBox467.isChecked() != member.isTransient()) {
            member.setTransient(this->checkBox467.isChecked());
            mark();
        }
        if (this->checkBox468.isChecked() != member.languageFlagB()) {
            member.setLanguageFlagB(this->checkBox468.isChecked());
            mark();
        }
        if constexpr (form == MemberForm::reference)
            if (this->checkBox469.isChecked() != member.languageFlagC()) {
                member.setLanguageFlagC(this->checkBox469.isChecked());
                mark();
            }
    }
    if constexpr (flavour == MemberFlavour::b)
        if (this->checkBox8607.isChecked() != member.needsDefinition()) {
            member.setNeedsDefinition(this->checkBox8607.isChecked());
            mark();
        }
    if (this->checkBox598.isChecked() != member.operationFlagB()) {
        member.setOperationFlagB(this->checkBox598.isChecked());
        mark();
    }
    if (this->checkBox7905.isChecked() != member.isReference()) {
        member.setReference(this->checkBox7905.isChecked());
        mark();
    }
    if constexpr (form == MemberForm::reference) {
        const std::uint16_t row = this->listBox477.selectedPos();
        // The cast relies on fillClassChoices() having stored a ModelClass pointer with each row.
        // No selected row counts as no class, and both sides of the comparison use noClassText for
        // that, so a member without a class and a list without a choice give no change.
        auto* chosen = row == ItemDataList::npos ? nullptr : static_cast<ModelClass*>(this->listBox477.dataAt(row));
        const KitString classText = chosen ? chosen->qualifiedName().toKitString() : KitString(noClassText);
        // Compared with the class alone: the template arguments have their own field.
        ModelClass* referenced = member.referencedClass();
        const KitString current = referenced ? referenced->qualifiedName().toKitString() : KitString(noClassText);
        if (!(classText == current)) {
            member.resolveReferencedClass(classText.chars());
            mark();
        }
        if (differs(member.templateArguments(), this->editField433.text())) {
            member.setTemplateArguments(this->editField433.text().chars());
            mark();
        }
    }
    if (differs(member.multiplicity(true), this->comboBox499.text())) {
        member.setMultiplicity(this->comboBox499.text().chars());
        mark();
    }
    member.setLength(this->comboBox498.text().toInt32());
    KitString initialValue;
    // Forms without the editor field take the literal chosen in the list, so both kinds share the
    // comparison and the setter below. A new initial value does not call mark(); it counts only
    // for a static member, and only when the setter returns true.
    if constexpr (hasInitialValueField)
        initialValue = this->editorField480.getText();
    else
        initialValue = this->listBox509.selectedText();
    // The setter touches the modules of the class's constructors, which set it.
    if (differs(member.initialValue(), initialValue) && member.setInitialValue(initialValue.chars()) &&
        member.isStatic())
        staticChanged = true;
    if constexpr (flavourC) {
        // Asked before the setters below, since afterwards the controls and the member agree and
        // no difference would be found. The document is stamped once, however many values differ.
        if (columnsDiffer())
            if (DocumentBase* document = member.document())
                document->stampMemberTime();
        member.setTransient(this->checkBox467.isChecked());
        member.setKey(this->checkBox9012.isChecked());
        member.setMandatory(this->checkBox9013.isChecked());
        member.setColumnTypeText(this->comboBox8939.text().chars());
        member.setDefaultValueText(this->editField9014.text().chars());
        member.setConstraintText(this->editorField9015.getText().chars());
        if constexpr (form == MemberForm::reference) {
            member.setUsesLinkTable(this->checkBox9016.isChecked());
            member.setReferenceText(this->editorField9017.getText().chars());
        }
    }
    // The two flags act independently. In a basic form, a static member whose initial value alone
    // changed is stamped without a notice here, while a non-static member with a new multiplicity
    // has its module touched and its notice sent but is not stamped.
    if (changed) {
        touchOwnerModule(member);
        member.changed(true);
    }
    if (staticChanged)
        stampMemberChange(member);
    // Sent whether or not anything was marked, since choosing another literal alone leaves the
    // changed flag false.
    if constexpr (form == MemberForm::enumeration && (flavour == MemberFlavour::plain || flavourC))
        member.changed(true);
}

#undef HAS_CONTROL

// The template's bodies are in this source, so a combination can be used elsewhere only if it is
// instantiated here. The layout must fit the flavour and form beside it, because the branches
// chosen by those two name its controls directly: a reference form needs listBox477, an
// enumeration form listBox509.
template class TypedMemberDialog<MemberDialogLayout, MemberFlavour::plain, MemberForm::basic>;
template class TypedMemberDialog<MemberRefDialogLayout, MemberFlavour::plain, MemberForm::reference>;
template class TypedMemberDialog<MemberEnumDialogLayout, MemberFlavour::plain, MemberForm::enumeration>;
template class TypedMemberDialog<MemberDialogALayout, MemberFlavour::a, MemberForm::basic>;
template class TypedMemberDialog<MemberRefDialogALayout, MemberFlavour::a, MemberForm::reference>;
template class TypedMemberDialog<MemberEnumDialogALayout, MemberFlavour::a, MemberForm::enumeration>;
template class TypedMemberDialog<MemberDialogBLayout, MemberFlavour::b, MemberForm::basic>;
template class TypedMemberDialog<MemberRefDialogBLayout, MemberFlavour::b, MemberForm::reference>;
template class TypedMemberDialog<MemberEnumDialogBLayout, MemberFlavour::b, MemberForm::enumeration>;
template class TypedMemberDialog<MemberDialogCLayout, MemberFlavour::c, MemberForm::basic>;
template class TypedMemberDialog<MemberRefDialogCLayout, MemberFlavour::c, MemberForm::reference>;
template class TypedMemberDialog<MemberEnumDialogCLayout, MemberFlavour::c, MemberForm::enumeration>;

}  // namespace modelyard
