/*
 * Edits a class member's operation in seven dialog layouts with one template, in which code for a
 * control is compiled only where the layout has that control. The constructor wires the handlers,
 * fills the controls from the member and leaves OK disabled until an input changes. OK first
 * brings back text from the separate editors, then compares each control with the member and
 * stores just the differences, either as a full declaration or as a named operation. The member
 * and the dialog know each other until close or the destructor breaks the link, after which
 * member_ is null or gone with the dialog.
 */
#include "dialogs/OperationDialogs.h"

#include "dialogs/MemberWriteBack.h"
#include "dialogs/TextBodyDialog.h"
#include "model/DocumentBase.h"
#include "foundation/StringCatalog.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"

#include <cstring>
#include <memory>

namespace modelyard {
namespace {

// The exception list stored while the throws box is unchecked.
constexpr const char* noExceptionList = "";
constexpr std::uint32_t textSecondComment = 1201;
constexpr const char* secondCommentSeparator = ": ";

// Compares the characters exactly, case included, so that a field left as filled counts as
// unchanged and causes no store.
bool differs(const DynString& value, const KitString& text)
{
    return std::strcmp(value.chars(), text.chars()) != 0;
}

}  // namespace

// True when the layout has a member of that name. Because the test depends on the template
// parameter, a missing control makes it false instead of an error, and the if constexpr around it
// drops the code that would use the control. Outside a template on Layout it would not work this
// way.
#define HAS_CONTROL(name) requires(Layout & layout) { layout.name; }

template <class Layout, OperationForm form>
OperationDialogOf<Layout, form>::OperationDialogOf(KitWindow* parent, ClassMember& member)
    : Layout(parent, ResId(Layout::resourceId), true), member_(&member)
{
    this->okButton1.setClickHandler(Delegate::to<&OperationDialogOf::onOk>(this));
    this->cancelButton2.setClickHandler(Delegate::to<&OperationDialogOf::onCancel>(this));
    this->pushButton420.setClickHandler(Delegate::to<&OperationDialogOf::onSecondComment>(this));
    // One delegate serves edit fields, editors and check boxes alike, since onInputChanged ignores
    // its argument and merely enables OK.
    const Delegate change = Delegate::to<&OperationDialogOf::onInputChanged>(this);
    this->editorField497.setModifiedHandler(change);
    if constexpr (HAS_CONTROL(editField496))
        this->editField496.setModifyHandler(change);
    if constexpr (HAS_CONTROL(editField495))
        this->editField495.setModifyHandler(change);
    if constexpr (HAS_CONTROL(editField381))
        this->editField381.setModifyHandler(change);
    if constexpr (HAS_CONTROL(editField8811))
        this->editField8811.setModifyHandler(change);
    if constexpr (HAS_CONTROL(editorField536))
        this->editorField536.setModifiedHandler(change);
    if constexpr (HAS_CONTROL(checkBox8812))
        this->checkBox8812.setClickHandler(change);
    if constexpr (HAS_CONTROL(checkBox494))
        this->checkBox494.setClickHandler(change);
    if constexpr (HAS_CONTROL(checkBox598))
        this->checkBox598.setClickHandler(change);
    if constexpr (HAS_CONTROL(checkBox8608))
        this->checkBox8608.setClickHandler(change);
    if constexpr (HAS_CONTROL(checkBox597))
        this->checkBox597.setClickHandler(change);
    // This box has its own handler because a click must also switch the parameter field on or off.
    if constexpr (HAS_CONTROL(checkBox8904))
        this->checkBox8904.setClickHandler(Delegate::to<&OperationDialogOf::onNoParametersClicked>(this));
    const KitString name = member.qualifiedName().toKitString();
    this->editorButton532.setEditorControl(&this->editorField497);
    this->editorButton532.setEditorTitle(name);
    this->editorField497.setDisplayToggle(true);
    if constexpr (HAS_CONTROL(editorField536)) {
        this->editorButton8819.setEditorControl(&this->editorField536);
        this->editorButton8819.setEditorTitle(name);
        this->editorField536.setDisplayToggle(true);
    }
    fill();
    // A new declaration starts in its first field, one with text in its body.
    bool empty = this->editorField497.getText().isEmpty();
    if constexpr (form == OperationForm::constructor) {
        empty = empty && this->editField496.text().isEmpty() && this->editorField536.getText().isEmpty();
        if (empty)
            this->editField496.grabFocus();
    } else if constexpr (HAS_CONTROL(editField495)) {
        empty = empty && this->editField496.text().isEmpty() && this->editField495.text().isEmpty();
        if (empty)
            this->editField495.grabFocus();
    } else {
        empty = false;
    }
    if (!empty)
        this->editorField497.grabFocus();
    // Comes after the filling, because the change handlers are already attached by then and a
    // notice from setting a control would enable OK before the user has edited anything.
    this->okButton1.disable();
    setCaption();
}

template <class Layout, OperationForm form>
OperationDialogOf<Layout, form>::~OperationDialogOf()
{
    // Covers a dialog destroyed without going through close; after close the pointer is null and
    // the member is not told twice.
    if (member_)
        member_->forgetPropertyDialog();
}

template <class Layout, OperationForm form>
std::int32_t OperationDialogOf<Layout, form>::changeLevel() const
{
    // Once the dialog has let go of its member it reports level 0.
    return member_ ? member_->modified() : 0;
}

template <class Layout, OperationForm form>
void OperationDialogOf<Layout, form>::setCaption()
{
    // Uses member_ unchecked, so it may only run while the dialog still holds its member, that is,
    // before close.
    this->setTitle(member_->qualifiedName().chars());
    this->noteChange();
}

template <class Layout, OperationForm form>
void OperationDialogOf<Layout, form>::fill()
{
    ClassMember& member = *member_;
    this->editorField497.setText(member.body().chars());
    if constexpr (form == OperationForm::named2) {
        const DynString parameters = member.parameterText(true);
        // Empty parameters are shown as a fixed text with the box checked and the field disabled.
        // Parameters equal to compareText are shown as compareShown, and others appear as they
        // are, with the field enabled.
        const bool none = parameters.length() == 0;
        if (none)
            this->editField496.setText(NamedOperationText::noParametersShown);
        else if (std::strcmp(parameters.chars(), NamedOperationText::compareText) == 0)
            this->editField496.setText(NamedOperationText::compareShown);
        else
            this->editField496.setText(parameters.chars());
        this->checkBox8904.setChecked(none);
        this->editField496.enable(!none);
    } else if constexpr (HAS_CONTROL(editField496)) {
        this->editField496.setText(member.parameterText(true).chars());
    }
    if constexpr (HAS_CONTROL(editField495))
        this->editField495.setText(member.returnType().chars());
    // returnType() feeds whichever control the layout has, the one-line editField495 or the
    // editor; applyDeclaration writes the text back to the same place.
    if constexpr (HAS_CONTROL(editorField536))
        this->editorField536.setText(member.returnType().chars());
    if constexpr (HAS_CONTROL(editField381))
        this->editField381.setText(member.auxText().chars());
    if constexpr (HAS_CONTROL(checkBox8812)) {
        this->checkBox8812.setChecked(member.hasThrowsClause());
        this->editField8811.setText(member.exceptionList().chars());
    }
    if constexpr (HAS_CONTROL(checkBox494))
        this->checkBox494.setChecked(member.isVirtual());
    if constexpr (HAS_CONTROL(checkBox598))
        this->checkBox598.setChecked(member.operationFlagB());
    if constexpr (HAS_CONTROL(checkBox8608))
        this->checkBox8608.setChecked(member.auxFlag());
    if constexpr (HAS_CONTROL(checkBox597))
        this->checkBox597.setChecked(member.operationFlagC());
    // The editors turn read-only instead of being disabled, while the other inputs are disabled.
    // This follows the named2 block, so a parameter field enabled there ends up disabled.
    if (!member.mayChange()) {
        this->editorField497.setReadOnly(true);
        if constexpr (HAS_CONTROL(editorField536))
            this->editorField536.setReadOnly(true);
        if constexpr (HAS_CONTROL(editField496))
            this->editField496.disable();
        if constexpr (HAS_CONTROL(editField495))
            this->editField495.disable();
        if constexpr (HAS_CONTROL(editField381))
            this->editField381.disable();
        if constexpr (HAS_CONTROL(checkBox8812)) {
            this->checkBox8812.disable();
            this->editField8811.disable();
        }
        if constexpr (HAS_CONTROL(checkBox494))
            this->checkBox494.disable();
        if constexpr (HAS_CONTROL(checkBox598))
            this->checkBox598.disable();
        if constexpr (HAS_CONTROL(checkBox8608))
            this->checkBox8608.disable();
        if constexpr (HAS_CONTROL(checkBox597))
            this->checkBox597.disable();
        if constexpr (HAS_CONTROL(checkBox8904))
            this->checkBox8904.disable();
    }
    // The baseline is set last, when the controls hold the member's values.
    this->setBaseline();
}

template <class Layout, OperationForm form>
long OperationDialogOf<Layout, form>::onInputChanged(void*)
{
    this->okButton1.enable();
    return 1;
}

template <class Layout, OperationForm form>
long OperationDialogOf<Layout, form>::onNoParametersClicked(KitButton*)
{
    if constexpr (HAS_CONTROL(checkBox8904))
        this->editField496.enable(!this->checkBox8904.isChecked());
    this->okButton1.enable();
    return 1;
}

template <class Layout, OperationForm form>
long OperationDialogOf<Layout, form>::onOk(KitButton*)
{
    // The field must have its text back from a separate editor before apply reads it. If either
    // editor refuses to close, the dialog stays open and nothing has been stored, even when the
    // first one did close.
    if (!this->editorButton532.closeEditor())
        return 1;
    if constexpr (HAS_CONTROL(editorButton8819))
        if (!this->editorButton8819.closeEditor())
            return 1;
    // The right to change is asked again here, so a member that may not be changed is left alone
    // even if OK is pressed.
    if (member_ && member_->mayChange())
        apply();
    close();
    return 1;
}

template <class Layout, OperationForm form>
long OperationDialogOf<Layout, form>::onCancel(KitButton*)
{
    close();
    return 1;
}

template <class Layout, OperationForm form>
bool OperationDialogOf<Layout, form>::close()
{
    if (member_) {
        // The member drops its link before the dialog goes away, and the cleared pointer tells
        // later calls, such as onSecondComment and the destructor, that there is nothing left to
        // work on.
        member_->forgetPropertyDialog();
        member_ = nullptr;
    }
    return this->closeLater();
}

template <class Layout, OperationForm form>
long OperationDialogOf<Layout, form>::onSecondComment(KitButton*)
{
    if (!member_)
        return 1;
    ClassMember& member = *member_;
    DocumentBase* document = member.document();
    // A local copy goes into the text dialog and holds the edited text afterwards. It reaches the
    // member only when that dialog ends with 1.
    DynString text = member.secondComment();
    // Without a document there is no standard text to reset to, so an empty one is passed.
    const DynString reset = document ? document->newMemberTextB() : DynString();
    auto dialog = std::make_unique<TextBodyDialog>(this, text, reset, !member.mayChange());
    DynString title = StringCatalog::text(textSecondComment);
    title.appendChars(secondCommentSeparator);
    title.append(member.qualifiedName());
    dialog->setTitle(title.chars());
    // Stored at once, independently of this dialog's OK, so a later Cancel here does not take it
    // back.
    if (dialog->execute() == 1)
        member.setSecondComment(text.chars());
    return 1;
}

template <class Layout, OperationForm form>
void OperationDialogOf<Layout, form>::apply()
{
    // The form decides at compile time, so each instantiation contains one of the two ways of
    // storing.
    if constexpr (declares)
        applyDeclaration();
    else
        applyNamed();
}

template <class Layout, OperationForm form>
void OperationDialogOf<Layout, form>::applyDeclaration()
{
    ClassMember& member = *member_;
    // Two marks are kept apart. changed leads to touching the owner's module and notifying the
    // member, stamped to stamping the change. A new body sets only stamped, while new parameters
    // set both.
    bool changed = false;
    bool stamped = false;
    auto both = [&] { changed = stamped = true; };
    // Read before the first setter runs, because the setters below may change whether the
    // operation is abstract.
    const bool wasAbstract = member.isAbstractOperation();
    if constexpr (HAS_CONTROL(checkBox8812)) {
        const bool throws = this->checkBox8812.isChecked();
        if (throws != member.hasThrowsClause()) {
            member.setThrowsClause(throws);
            both();
        }
        // An unchecked box empties the list without setting a mark. If the box was checked before,
        // the flag comparison above has set both already; if not, there was no clause to change.
        if (!throws) {
            member.setExceptionList(noExceptionList);
        } else if (differs(member.exceptionList(), this->editField8811.text())) {
            member.setExceptionList(this->editField8811.text().chars());
            both();
        }
    }
    if constexpr (HAS_CONTROL(editField381))
        if (differs(member.auxText(), this->editField381.text())) {
            member.setAuxText(this->editField381.text().chars());
            stamped = true;
        }
    // The same property weighs differently by control: a change made in editField495 sets both
    // marks, one made in editorField536 only stamps the member.
    if constexpr (HAS_CONTROL(editField495)) {
        if (differs(member.returnType(), this->editField495.text())) {
            member.setReturnType(this->editField495.text().chars());
            both();
        }
    } else if constexpr (HAS_CONTROL(editorField536)) {
        const KitString text = this->editorField536.getText();
        if (differs(member.returnType(), text)) {
            member.setReturnType(text.chars());
            stamped = true;
        }
    }
    const KitString body = this->editorField497.getText();
    if (differs(member.body(), body)) {
        member.setBody(body.chars());
        stamped = true;
    }
    if constexpr (HAS_CONTROL(editField496))
        if (differs(member.parameterText(true), this->editField496.text())) {
            member.setParameterText(this->editField496.text().chars());
            both();
        }
    if constexpr (HAS_CONTROL(checkBox8608))
        if (this->checkBox8608.isChecked() != member.auxFlag()) {
            member.setAuxFlag(this->checkBox8608.isChecked());
            both();
        }
    if constexpr (HAS_CONTROL(checkBox597))
        if (this->checkBox597.isChecked() != member.operationFlagC()) {
            // The flag is set first because the choice of module below reads it back from the
            // member. A member without an owner class keeps its module.
            member.setOperationFlagC(this->checkBox597.isChecked());
            // The flag chooses where the definition goes: the class's module or its second.
            if (ModelClass* owner = member.ownerClass())
                member.setModule(member.operationFlagC() ? classModule(owner, true) : owner->secondModule(true));
            both();
        }
    if constexpr (HAS_CONTROL(checkBox494))
        if (this->checkBox494.isChecked() != member.isVirtual()) {
            member.setVirtual(this->checkBox494.isChecked());
            both();
        }
    if constexpr (HAS_CONTROL(checkBox598))
        if (this->checkBox598.isChecked() != member.operationFlagB()) {
            member.setOperationFlagB(this->checkBox598.isChecked());
            both();
        }
    if constexpr (form != OperationForm::constructor) {
        // Compared after all the setters, so the outcome counts whichever control caused it. For
        // an operation that has just become abstract, the null module also overrides one given by
        // the operationFlagC step above.
        if (member.isAbstractOperation() != wasAbstract) {
            changed = true;
            // An abstract operation has no definition to place.
            if (member.isAbstractOperation())
                member.setModule(nullptr);
        }
    }
    // The module is touched and the member notified before the stamp is made, and by now every
    // setter has run, so both work on the final values.
    if (changed) {
        touchOwnerModule(member);
        member.changed(true);
    }
    if (stamped)
        stampMemberChange(member);
}

template <class Layout, OperationForm form>
void OperationDialogOf<Layout, form>::applyNamed()
{
    ClassMember& member = *member_;
    bool stored = false;
    // Only this form stores parameters; for the other named form just the body can change.
    if constexpr (form == OperationForm::named2) {
        // The box decides, not the field: a disabled field still shows some text, such as
        // noParametersShown after fill, which must not be stored as parameters.
        KitString parameters = this->checkBox8904.isChecked() ? KitString(NamedOperationText::storedWhenChecked)
                                                              : this->editField496.text();
        // A field left blank with the box unchecked gets a fixed text of its own, so it stays
        // distinct from the choice made by the box.
        if (!this->checkBox8904.isChecked() && parameters.isEmpty())
            parameters = NamedOperationText::storedWhenEmpty;
        if (differs(member.parameterText(true), parameters)) {
            member.setParameterText(parameters.chars());
            stored = true;
        }
    }
    const KitString body = this->editorField497.getText();
    if (differs(member.body(), body)) {
        member.setBody(body.chars());
        stored = true;
    }
    // A named operation is only stamped; neither the owner's module nor changed() is involved,
    // unlike in applyDeclaration.
    if (stored)
        stampMemberChange(member);
}

#undef HAS_CONTROL

// The member functions are defined in this source file, so each pair of layout and form that other
// code uses must be instantiated here. A new pair without a line of its own would compile where it
// is used but fail to link.
template class OperationDialogOf<ConstructorDialogLayout, OperationForm::constructor>;
template class OperationDialogOf<DestructorDialogLayout, OperationForm::destructor>;
template class OperationDialogOf<OperationDialogLayout, OperationForm::plain>;
template class OperationDialogOf<OperationDialog784Layout, OperationForm::option784>;
template class OperationDialogOf<OperationDialog8612Layout, OperationForm::option8612>;
template class OperationDialogOf<NamedOperationDialogLayout, OperationForm::named>;
template class OperationDialogOf<NamedOperationDialog2Layout, OperationForm::named2>;

}  // namespace modelyard
