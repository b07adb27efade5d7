/*
 * Holds what three modeless member dialogs have in common, and the fill and apply steps in which
 * they differ. Each derived constructor ends with fill(), which copies the member into the
 * controls; OK runs apply(), which writes them back and ends in finishWrite(). The link to the
 * model is member_, which closing or destroying the dialog sets to null, so whatever uses it must
 * run before close() or test it first.
 */
#include "dialogs/SourceTextMemberDialogs.h"

#include "dialogs/DialogBoxes.h"
#include "model/ClassMember.h"
#include "model/DocumentBase.h"
#include "model/ModelClass.h"
#include "model/SourceModule.h"

#include <utility>

namespace modelyard {

// Leaves fill() to the derived constructors: it is pure virtual here, and their overrides cannot
// be reached while the base is still being built.
template <class Layout>
SourceTextMemberDialog<Layout>::SourceTextMemberDialog(KitWindow* parent, ClassMember& member)
    : Layout(parent, ResId(Layout::resourceId), true), member_(&member)
{
    this->okButton1.setClickHandler(Delegate::to<&SourceTextMemberDialog::onOk>(this));
    this->cancelButton2.setClickHandler(Delegate::to<&SourceTextMemberDialog::onCancel>(this));
}

template <class Layout>
SourceTextMemberDialog<Layout>::~SourceTextMemberDialog()
{
    forgetMember();
}

// Clears member_ before telling the member, so the destructor's call after close() finds null and
// does nothing. The member drops its link only while that link points at this dialog; another
// dialog registered there stays registered.
template <class Layout>
void SourceTextMemberDialog<Layout>::forgetMember()
{
    ClassMember* member = std::exchange(member_, nullptr);
    if (member && member->propertyDialog() == this)
        member->forgetPropertyDialog();
}

template <class Layout>
std::int32_t SourceTextMemberDialog<Layout>::changeLevel() const
{
    return member_ ? member_->modified() : 0;
}

// Refilling replaces edits not yet written with the member's values.
template <class Layout>
void SourceTextMemberDialog<Layout>::changed()
{
    if (member_)
        fill();
}

template <class Layout>
void SourceTextMemberDialog<Layout>::onActivate()
{
    this->noteChange();
    Layout::onActivate();
}

template <class Layout>
void SourceTextMemberDialog<Layout>::finishWrite(bool notifyRelations)
{
    if (SourceModule* module = classModule(member_->ownerClass(), true))
        module->touch(false);
    member_->changed(notifyRelations);
}

template <class Layout>
long SourceTextMemberDialog<Layout>::onInputChanged(void*)
{
    this->okButton1.enable();
    return 1;
}

// A failed apply() returns before close(), so the dialog stays open with its member attached.
template <class Layout>
long SourceTextMemberDialog<Layout>::onOk(KitButton*)
{
    // A member the user may not change is only shown.
    if (member_ && member_->mayChange() && !apply())
        return 1;
    close();
    return 1;
}

template <class Layout>
long SourceTextMemberDialog<Layout>::onCancel(KitButton*)
{
    close();
    return 1;
}

template <class Layout>
bool SourceTextMemberDialog<Layout>::close()
{
    forgetMember();
    return this->closeLater();
}

// The template's bodies are in this source, not in the header, so a dialog with a further layout
// needs its own line here to link.
template class SourceTextMemberDialog<DirectiveMemberDialogLayout>;
template class SourceTextMemberDialog<IncludeMemberDialogLayout>;
template class SourceTextMemberDialog<VerbatimMemberDialogLayout>;

DirectiveMemberDialog::DirectiveMemberDialog(KitWindow* parent, ClassMember& member)
    : SourceTextMemberDialog(parent, member)
{
    editorField8011.setModifiedHandler(Delegate::to<&DirectiveMemberDialog::onInputChanged>(this));
    editorButton532.setEditorControl(&editorField8011);
    editorButton532.setEditorTitle(title());
    fill();
}

void DirectiveMemberDialog::fill()
{
    editorField8011.setText(member_->directiveText().toKitString());
    editorField8011.setReadOnly(!member_->mayChange());
    setBaseline();
    editorField8011.grabFocus();
}

bool DirectiveMemberDialog::apply()
{
    // What the larger editor holds comes back into the field first.
    if (!editorButton532.closeEditor())
        return false;
    member_->setDirectiveText(editorField8011.getText().chars());
    finishWrite(false);
    return true;
}

IncludeMemberDialog::IncludeMemberDialog(KitWindow* parent, ClassMember& member)
    : SourceTextMemberDialog(parent, member)
{
    const Delegate change = Delegate::to<&IncludeMemberDialog::onInputChanged>(this);
    listBox7901.swapSelectHandler(change);
    checkBox8001.setClickHandler(change);
    fill();
}

void IncludeMemberDialog::fill()
{
    // Cleared first because changed() runs fill() again on a list that already holds the modules.
    listBox7901.clear();
    if (DocumentBase* document = member_->document())
        document->fillModuleChoices(listBox7901, false, moduleChoiceMask);
    // The row is found by the module's label. A member without an included module gets no
    // selection here.
    if (SourceModule* module = member_->includedModule())
        listBox7901.selectText(module->displayLabel().toKitString());
    checkBox8001.setChecked(member_->includeOption() != 0);
    const bool mayChange = member_->mayChange();
    listBox7901.control().enable(mayChange);
    checkBox8001.enable(mayChange);
    setBaseline();
}

bool IncludeMemberDialog::apply()
{
    // Asked before either setter runs, so a missing choice leaves the member as it was and the
    // dialog open.
    SourceModule* module = requireChosenModule(this, listBox7901, noModuleText, noModuleHelp);
    if (!module)
        return false;
    member_->setIncludedModule(module);
    member_->setIncludeOption(checkBox8001.isChecked() ? 1 : 0);
    finishWrite(false);
    return true;
}

VerbatimMemberDialog::VerbatimMemberDialog(KitWindow* parent, ClassMember& member)
    : SourceTextMemberDialog(parent, member)
{
    editorField8011.setModifiedHandler(Delegate::to<&VerbatimMemberDialog::onInputChanged>(this));
    editorButton532.setEditorControl(&editorField8011);
    editorButton532.setEditorTitle(member.qualifiedName().toKitString());
    fill();
}

void VerbatimMemberDialog::fill()
{
    editorField8011.setText(member_->verbatimText().toKitString());
    // The qualified name picks KitWindow's own enable(). The field is disabled here, where the
    // directive dialog makes it read-only.
    editorField8011.KitWindow::enable(member_->mayChange());
    setBaseline();
    editorField8011.grabFocus();
}

bool VerbatimMemberDialog::apply()
{
    if (!editorButton532.closeEditor())
        return false;
    member_->setVerbatimText(editorField8011.getText().chars());
    // Passes true where the directive and include dialogs pass false; finishWrite() hands the
    // value on to the member's changed().
    finishWrite(true);
    return true;
}

}  // namespace modelyard
