/*
 * Edits one base-class link through a template body shared by two layouts, one of which adds an
 * option list. The constructor loads the link's values into the controls, and apply compares the
 * controls with the link again and writes only what differs, to the link and to its mirror in the
 * base class. The link pointer doubles as the open state: closing and destruction both clear it
 * through the same step, so the link is told only once. The factory at the end picks the layout
 * from the derived class and its document.
 */
#include "dialogs/BaseClassLinkDialogs.h"

#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "foundation/StringCatalog.h"
#include "model/BaseClassRef.h"
#include "model/ModelClass.h"

namespace modelyard {
namespace {

constexpr std::int32_t helpLinkEditor = 301;

// True for a layout that has the option list, so the option code is compiled only where that
// control exists.
template <class Layout>
constexpr bool hasOptionList = requires(Layout& layout) { layout.listBox9009; };

// The reverse of the choice made in the constructor: radioButton640 is 1, radioButton8817 is 2,
// and anything else is 0. The two mappings must change together.
std::int32_t checkedAccess(const KitRadioButton& first, const KitRadioButton& second)
{
    if (first.isChecked())
        return 1;
    return second.isChecked() ? 2 : 0;
}

}  // namespace

template <class Layout>
BaseLinkEditor<Layout>::BaseLinkEditor(KitWindow* parent, BaseClassRef& link, ModelClass& base, ModelClass& derived)
    : Layout(parent, ResId(Layout::resourceId), true), link_(&link), base_(&base),
      derived_(&derived)
{
    this->setHelpId(helpLinkEditor);
    this->fixedText595.setText(base.qualifiedName().toKitString());
    this->fixedText594.setText(derived.qualifiedName().toKitString());
    this->checkBox494.setChecked(link.isFlagged());
    const std::int32_t access = link.access();
    (access == 1 ? this->radioButton640 : access == 2 ? this->radioButton8817 : this->radioButton641).setChecked(true);
    // Only a template's link has arguments to show.
    if (base.isTemplate())
        shownName_ = link.nameText().toKitString();
    // For a base that is not a template the field starts with shownName_ as constructed, not with
    // the link's text; apply relies on this to tell an untouched field from an edited one.
    this->editField433.setText(shownName_);
    if constexpr (hasOptionList<Layout>) {
        for (std::int32_t n = 0; n < BaseClassLinkOptionDialog::optionCount; ++n)
            this->listBox9009.insertText(
                StringCatalog::kitText(BaseClassLinkOptionDialog::firstOptionText + std::uint32_t(n)));
        // An option outside the list's range selects nothing, which apply reads as keeping the
        // link's option.
        if (link.option() >= 0 && link.option() < BaseClassLinkOptionDialog::optionCount)
            this->listBox9009.selectPos(std::uint16_t(link.option()));
    }
    if (!derived.mayChange()) {
        for (KitWindow* control : std::initializer_list<KitWindow*>{&this->checkBox494, &this->radioButton640,
                                                                    &this->radioButton8817, &this->radioButton641,
                                                                    &this->editField433})
            control->disable();
        if constexpr (hasOptionList<Layout>)
            this->listBox9009.control().disable();
    }
    // The handlers are attached only after the values are loaded, so loading them cannot run
    // onChange and enable OK.
    this->okButton1.disable();
    for (KitButton* button : std::initializer_list<KitButton*>{&this->checkBox494, &this->radioButton640,
                                                               &this->radioButton8817, &this->radioButton641})
        button->setClickHandler(Delegate::to<&BaseLinkEditor::onChange>(this));
    this->editField433.setModifyHandler(Delegate::to<&BaseLinkEditor::onChange>(this));
    if constexpr (hasOptionList<Layout>)
        this->listBox9009.swapSelectHandler(Delegate::to<&BaseLinkEditor::onChange>(this));
    this->okButton1.setClickHandler(Delegate::to<&BaseLinkEditor::onOk>(this));
    this->cancelButton2.setClickHandler(Delegate::to<&BaseLinkEditor::onCancel>(this));
    this->setBaseline();
}

template <class Layout>
BaseLinkEditor<Layout>::~BaseLinkEditor()
{
    leaveLink();
}

// Safe to repeat: after close has run, the destructor finds a null link and does not call
// forgetEditor again.
template <class Layout>
void BaseLinkEditor<Layout>::leaveLink()
{
    if (link_)
        link_->forgetEditor(this);
    link_ = nullptr;
}

template <class Layout>
bool BaseLinkEditor<Layout>::apply()
{
    // The right to change is asked again here, not taken from the state of the controls, because
    // the window is modeless and may have been open for some time.
    if (!link_ || !derived_->mayChange())
        return false;
    // The base class may have no matching entry for the derived class; then the link alone is
    // written.
    BaseClassRef* mirror = base_->findDerivedRef(derived_);
    auto both = [&](auto&& write) {
        write(*link_);
        if (mirror)
            write(*mirror);
    };
    bool changed = false;
    const KitString name = this->editField433.text();
    // The text must differ both from what was shown and from what the link holds. If the link
    // holds "T" but the base is no template, the untouched field still equals shownName_ and "T"
    // survives; typing "T" passes the first test, fails the second and writes nothing.
    if (!(name == shownName_) && DynString::fromKitString(name).differs(link_->nameText())) {
        both([&](BaseClassRef& ref) { ref.setNameText(name.chars()); });
        changed = true;
    }
    if (const bool flag = this->checkBox494.isChecked(); flag != link_->isFlagged()) {
        both([&](BaseClassRef& ref) { ref.setFlagged(flag); });
        changed = true;
    }
    if (const std::int32_t access = checkedAccess(this->radioButton640, this->radioButton8817);
        access != link_->access()) {
        both([&](BaseClassRef& ref) { ref.setAccess(access); });
        changed = true;
    }
    // Kept apart from changed because the follow-up differs: a new option stamps the document's
    // member time but does not touch the class's module, while the other edits do the reverse.
    bool optionChanged = false;
    // No entry chosen keeps the option.
    if constexpr (hasOptionList<Layout>) {
        if (this->listBox9009.selectedCount() != 0) {
            const std::int32_t option = this->listBox9009.selectedPos();
            if (option != link_->option()) {
                both([&](BaseClassRef& ref) { ref.setOption(option); });
                optionChanged = true;
            }
        }
    }
    derived_->changed(false);
    DocumentBase* document = derived_->document();
    if (optionChanged && document)
        document->stampMemberTime();
    if (changed)
        if (SourceModule* module = classModule(derived_, true))
            module->touch(false);
    if ((changed || optionChanged) && document)
        document->setModified(true);
    return changed || optionChanged;
}

// The link is let go at once and not when the window is destroyed, so link() is null from here on
// and a later apply returns false.
template <class Layout>
bool BaseLinkEditor<Layout>::close()
{
    leaveLink();
    return this->closeLater();
}

template <class Layout>
long BaseLinkEditor<Layout>::onChange(KitWindow*)
{
    this->okButton1.enable();
    return 1;
}

// Closes whether or not apply wrote anything; its result is not needed here.
template <class Layout>
long BaseLinkEditor<Layout>::onOk(KitWindow*)
{
    apply();
    close();
    return 1;
}

template <class Layout>
long BaseLinkEditor<Layout>::onCancel(KitWindow*)
{
    close();
    return 1;
}

// The member definitions are in this source file, so the layouts in use are instantiated here; an
// editor on a further layout needs its own line.
template class BaseLinkEditor<BaseClassRefEditorLayout>;
template class BaseLinkEditor<BaseClassLinkOptionDialogLayout>;

BaseClassRefEditor::BaseClassRefEditor(KitWindow* parent, BaseClassRef& link, ModelClass& base, ModelClass& derived)
    : BaseLinkEditor(parent, link, base, derived)
{
}

BaseClassLinkOptionDialog::BaseClassLinkOptionDialog(KitWindow* parent, BaseClassRef& link, ModelClass& base,
                                                     ModelClass& derived)
    : BaseLinkEditor(parent, link, base, derived)
{
}

// A derived class without a document, or with option word 0, gets the plain editor even though the
// link may have an option value.
AppDialog* makeBaseClassEditor(KitWindow* parent, BaseClassRef& link, ModelClass& base, ModelClass& derived)
{
    DocumentBase* document = derived.document();
    if (document && document->isFlavourC() && derived.optionWord() != 0)
        return new BaseClassLinkOptionDialog(parent, link, base, derived);
    return new BaseClassRefEditor(parent, link, base, derived);
}

}  // namespace modelyard
