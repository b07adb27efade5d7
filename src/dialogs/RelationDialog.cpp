/*
 * Edits the relation between two classes and can turn it into an inheritance, a class reference or
 * a class member, with an optional member at either end. Inside the dialog the kinds are the
 * numbers 0, 1 and 2 in that order, and -1 when no button is checked. fill loads the controls, the
 * handlers keep kind, role name and ends in step, and onOk runs check, apply and close in turn.
 * relation_ turns null once the dialog lets go of the relation, so code that uses it must run
 * before that or test it.
 */
#include "dialogs/RelationDialog.h"

#include "model/SourceModule.h"
#include "dialogs/DialogBoxes.h"
#include "document/ModelDocument.h"
#include "editor/EditorButton.h"
#include "editor/EditorControl.h"
#include "foundation/StringCatalog.h"
#include "model/ClassMember.h"
#include "model/ItemListEntry.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/ModelTexts.h"
#include "model/Relation.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace modelyard {
namespace {

// What an inheritance shows at its ends, and what a reference shows at its second.
constexpr const char* inheritanceEndText = "";
constexpr const char* inheritanceCountText = "1";
constexpr const char* referenceSecondEndText = ModelText::noOppositeMultiplicity;
// The two fixed choices of each count, before and after the rest.
constexpr const char* firstCountChoice = "1";
constexpr const char* lastCountChoice = "100";
// A new member is named after the class it leads to, behind these prefixes.
constexpr const char* memberPrefix = "its";
constexpr const char* referencePrefix = "ref";
constexpr const char* oppositePrefix = "back";
constexpr std::int32_t placeholderMenuType = 8;

// Each refusal has its own help topic even where the message is shared: inheritanceExistsText
// appears with 3037, 3040 and 3041, depending on which test refused.
constexpr std::int32_t selfReferenceRoleHelp = 3034;
constexpr std::int32_t selfInheritanceRoleHelp = 3035;
constexpr std::int32_t cycleRoleHelp = 3036;
constexpr std::int32_t existsRoleHelp = 3037;
constexpr std::int32_t placeholderRoleHelp = 3038;
constexpr std::int32_t noKindHelp = 3039;
constexpr std::int32_t inheritanceExistsHelp = 3040;
constexpr std::int32_t inheritanceReverseHelp = 3041;
constexpr std::int32_t inheritanceEndsHelp = 3042;
constexpr std::int32_t referenceEndHelp = 3043;
constexpr std::int32_t selfReferenceHelp = 3044;
constexpr std::int32_t referenceOverInheritanceHelp = 3045;

DynString textOf(const KitControl& control)
{
    return DynString::fromKitString(control.text());
}

bool shows(const KitControl& control, const char* text)
{
    return textOf(control).equals(DynString::fromChars(text));
}

// Default role names come from the string catalog, so whether a box still shows a default is
// decided against the catalog and not against a literal.
bool showsCatalogText(const KitControl& control, std::uint32_t id)
{
    return textOf(control).equals(StringCatalog::text(id));
}

KitString decimal(std::int32_t value)
{
    return KitString(std::to_string(value).c_str());
}

void touchOuterModule(ModelClass* modelClass)
{
    if (SourceModule* module = classModule(modelClass, true))
        module->touch(false);
}

}  // namespace

// The document is reached through the first class. Without that class, or with a document of
// another type, document_ stays null; fill then leaves the choice lists empty, check refuses and
// apply does nothing.
RelationDialog::RelationDialog(KitWindow* parent, Relation& relation, bool isNew)
    : RelationDialogLayout(parent, ResId(resourceId), true),
      relation_(&relation),
      document_(relation.firstClass() ? dynamic_cast<ModelDocument*>(relation.firstClass()->document()) : nullptr),
      isNew_(isNew)
{
    okButton1.setClickHandler(Delegate::to<&RelationDialog::onOk>(this));
    cancelButton2.setClickHandler(Delegate::to<&RelationDialog::onCancel>(this));
    const Delegate edit = Delegate::to<&RelationDialog::onEdit>(this);
    // Typing and picking from the list arrive through different handlers, and both have to enable
    // OK.
    for (ItemDataComboBox* combo : {&comboBox793, &comboBox794, &comboBox864, &comboBox865}) {
        combo->setModifyHandler(edit);
        combo->setSelectHandler(edit);
    }
    editorField481.setModifiedHandler(edit);
    // The role boxes get handlers of their own because a changed role also affects other controls.
    const Delegate secondRole = Delegate::to<&RelationDialog::onSecondRole>(this);
    comboBox841.setModifyHandler(secondRole);
    comboBox841.setSelectHandler(secondRole);
    const Delegate firstRole = Delegate::to<&RelationDialog::onFirstRole>(this);
    comboBox840.setModifyHandler(firstRole);
    comboBox840.setSelectHandler(firstRole);
    for (KitRadioButton* radio : {&radioButton834, &radioButton835, &radioButton836})
        radio->setClickHandler(Delegate::to<&RelationDialog::onKind>(this));
    checkBox8600.setClickHandler(Delegate::to<&RelationDialog::onFirstMemberBox>(this));
    checkBox8601.setClickHandler(Delegate::to<&RelationDialog::onSecondMemberBox>(this));
    // The member editor window is not reachable from here yet.
    pushButton488.disable();
    pushButton999.disable();
    editorButton837.setEditorControl(&editorField481);
    editorButton837.setEditorTitle(title());
    editorField481.setPlaceholderMenu(placeholderMenuType);
    editField812.setReadOnly(true);
    editField813.setReadOnly(true);
    fill();
}

RelationDialog::~RelationDialog()
{
    // The relation must not keep a pointer to a dialog that is gone.
    detach();
}

void RelationDialog::detach()
{
    // Only this dialog's own registration is removed; another editor stays registered. A second
    // call finds relation_ null and does nothing, so close, applyInheritance and the destructor
    // may all call it.
    if (relation_ && relation_->editor() == this)
        relation_->forgetEditor();
    relation_ = nullptr;
}

bool RelationDialog::close()
{
    // Letting go comes before closeLater, so that a handler still running afterwards finds
    // relation_ null.
    detach();
    return closeLater();
}

std::int32_t RelationDialog::changeLevel() const
{
    if (!relation_)
        return 0;
    // The result is the highest level among the relation, its member and the opposite relation's
    // member: levels 0, 2 and 1 give 2.
    std::int32_t level = relation_->modified();
    if (ClassMember* member = relation_->linkedMember())
        level = std::max(level, member->modified());
    if (Relation* opposite = relation_->oppositeRelation()) {
        if (ClassMember* member = opposite->linkedMember())
            level = std::max(level, member->modified());
    }
    return level;
}

bool RelationDialog::isSelfRelation() const
{
    return relation_->firstClass() == relation_->secondClass();
}

bool RelationDialog::mayChangeFirst() const
{
    // A missing class counts as one that may not be changed.
    return relation_->firstClass() && relation_->firstClass()->mayChange();
}

bool RelationDialog::mayChangeSecond() const
{
    return relation_->secondClass() && relation_->secondClass()->mayChange();
}

std::int32_t RelationDialog::chosenKind() const
{
    if (radioButton834.isChecked())
        return 0;
    if (radioButton835.isChecked())
        return 1;
    if (radioButton836.isChecked())
        return 2;
    return -1;
}

void RelationDialog::checkKind(std::int32_t kind)
{
    // Any value outside 0 to 2 leaves all three buttons unchecked.
    radioButton834.setChecked(kind == 0);
    radioButton835.setChecked(kind == 1);
    radioButton836.setChecked(kind == 2);
}

void RelationDialog::enableFirstEnd(bool on)
{
    // The argument is only a wish; the right to change the class can narrow it but never widen it.
    const bool may = on && mayChangeFirst();
    comboBox864.enable(may);
    comboBox793.enable(may);
}

void RelationDialog::enableSecondEnd(bool on)
{
    const bool may = on && mayChangeSecond();
    comboBox865.enable(may);
    comboBox794.enable(may);
}

void RelationDialog::showFixedEnds()
{
    // An inheritance has no counts or multiplicities of its own. check compares the two
    // multiplicity boxes with this same constant, so an inheritance the dialog has filled in
    // passes that test.
    comboBox864.setText(KitString(inheritanceEndText));
    comboBox865.setText(KitString(inheritanceEndText));
    comboBox793.setText(KitString(inheritanceCountText));
    comboBox794.setText(KitString(inheritanceCountText));
}

// The controls that a relation with members uses, and an inheritance does not.
void RelationDialog::setEndsEnabled(bool on)
{
    // The comment is that of the relation's own member, which lies in the first class, so the
    // second class has no say here.
    const bool first = on && mayChangeFirst();
    editorField481.setReadOnly(!first);
    editorButton837.enable(first);
    if (!on) {
        comboBox841.disable();
        enableFirstEnd(false);
        enableSecondEnd(false);
        return;
    }
    // The second role stays editable even with its member box unchecked, because in apply the role
    // name alone is enough to create the opposite relation.
    comboBox841.enable(mayChangeSecond());
    enableFirstEnd(checkBox8600.isChecked());
    enableSecondEnd(checkBox8601.isChecked());
}

void RelationDialog::fill()
{
    Relation& relation = *relation_;
    ModelClass* first = relation.firstClass();
    ModelClass* second = relation.secondClass();
    editField812.setText(first ? first->name().toKitString() : KitString());
    editField813.setText(second ? second->name().toKitString() : KitString());

    comboBox840.clear();
    comboBox841.clear();
    if (document_) {
        // A relation from a class to itself has a choice list of its own.
        if (isSelfRelation())
            document_->fillChoiceComboAKind2(comboBox840);
        else
            document_->fillChoiceComboA(comboBox840);
        document_->fillChoiceComboB(comboBox841);
    }
    // A class can neither inherit from itself nor refer to itself here, which leaves only the
    // member kind for a self relation.
    radioButton834.enable(!isSelfRelation());
    radioButton835.enable(!isSelfRelation());
    for (ItemDataComboBox* combo : {&comboBox864, &comboBox865}) {
        if (document_)
            document_->fillTypedefChoices(*combo);
    }
    for (ItemDataComboBox* combo : {&comboBox793, &comboBox794}) {
        combo->clear();
        combo->insertText(KitString(firstCountChoice), 0);
        combo->insertText(KitString(lastCountChoice));
    }
    // A new relation proposes a member at both ends although none exists yet, and the flag keeps
    // the code further down from clearing the boxes again. It is reset at the end, so a later fill
    // shows the members that really exist.
    if (isNew_) {
        checkBox8600.setChecked(true);
        checkBox8601.setChecked(true);
    }

    const bool inheritance = relation.kind() == RelationKind::inheritance;
    Relation* opposite = relation.oppositeRelation();
    ClassMember* member = relation.linkedMember();
    ClassMember* oppositeMember = opposite ? opposite->linkedMember() : nullptr;
    // These are the names of the linked members at load time. apply offers them to memberName when
    // it has to create a member; an inheritance has none.
    firstRole_ = inheritance ? DynString() : relation.linkedMemberName();
    secondRole_ = inheritance ? DynString() : relation.oppositeLinkedMemberName();
    const DynString display = relation.displayName();
    const DynString oppositeRole = inheritance ? DynString() : relation.oppositeRoleName();
    editorField481.setText(relation.linkedMemberComment().toKitString());
    // Loading the text is not an edit by the user, so the modified mark is cleared right after it.
    editorField481.clearModified();

    // Whatever is neither an inheritance nor a class member is shown as a reference.
    checkKind(inheritance ? 0 : relation.kind() == RelationKind::classMember ? 2 : 1);
    if (!inheritance) {
        comboBox864.setText(relation.multiplicityText(true).toKitString());
        comboBox865.setText(relation.oppositeMultiplicityText(true).toKitString());
        // An end without a member shows the count 1.
        comboBox793.setText(decimal(member ? member->length() : 1));
        comboBox794.setText(decimal(oppositeMember ? oppositeMember->length() : 1));
        if (member)
            checkBox8600.setChecked(true);
        else if (!isNew_)
            checkBox8600.setChecked(false);
        checkBox8601.setChecked(isNew_ || oppositeMember);
        comboBox840.setText(display.toKitString());
        comboBox841.setText(oppositeRole.toKitString());
    } else {
        comboBox840.setText(display.toKitString());
        showFixedEnds();
        checkBox8600.setChecked(true);
        checkBox8601.setChecked(false);
    }

    // Called directly to derive the enabled states from the button just checked; its argument is
    // unused. It also enables OK, which is why OK is disabled only after it.
    onKind(nullptr);
    okButton1.disable();
    cancelButton2.enable();
    checkBox8600.enable(!inheritance && mayChangeFirst());
    checkBox8601.enable(!inheritance && mayChangeSecond());
    // Kind and role name stay locked without the right to change the first class, even when the
    // second class may be changed.
    if (!mayChangeFirst()) {
        comboBox840.disable();
        for (KitRadioButton* radio : {&radioButton834, &radioButton835, &radioButton836})
            radio->disable();
    }
    if (!mayChangeFirst() && !mayChangeSecond())
        comboBox841.disable();
    isNew_ = false;
    setBaseline();
}

long RelationDialog::onKind(KitButton*)
{
    if (!relation_)
        return 0;
    okButton1.enable();
    const std::int32_t kind = chosenKind();
    std::uint32_t defaultRole = inheritanceRoleText;
    if (kind == 1 || kind == 2) {
        defaultRole = kind == 1 ? referenceRoleText : memberRoleText;
        comboBox840.enable(mayChangeFirst());
        checkBox8600.enable(mayChangeFirst());
        checkBox8601.enable(mayChangeSecond());
        setEndsEnabled(true);
    } else {
        // This branch also takes the case of no checked button, which thereby becomes an
        // inheritance.
        checkKind(0);
        comboBox840.disable();
        showFixedEnds();
        checkBox8600.disable();
        checkBox8601.disable();
        setEndsEnabled(false);
    }
    // A default role name follows the kind; a name the user typed stays.
    for (std::uint32_t role : {inheritanceRoleText, memberRoleText, referenceRoleText}) {
        // Only a text equal to one of the three defaults is swapped. Going from member to
        // reference replaces the member default by the reference default, while a typed "owner" is
        // kept.
        if (showsCatalogText(comboBox840, role)) {
            comboBox840.setText(StringCatalog::kitText(defaultRole));
            break;
        }
    }
    if (kind != 0 && comboBox840.text().length() == 0)
        comboBox840.setText(StringCatalog::kitText(defaultRole));
    // An inheritance carries its default role in any case, so here even a typed name is replaced.
    if (kind == 0)
        comboBox840.setText(StringCatalog::kitText(defaultRole));
    return 1;
}

long RelationDialog::onEdit(void*)
{
    okButton1.enable();
    return 0;
}

long RelationDialog::onSecondRole(void*)
{
    okButton1.enable();
    // This only ever opens the second end; closing it is left to the member box and to the kind.
    if (checkBox8601.isChecked())
        enableSecondEnd(true);
    return 0;
}

long RelationDialog::onFirstMemberBox(KitButton*)
{
    enableFirstEnd(checkBox8600.isChecked());
    okButton1.enable();
    return 1;
}

long RelationDialog::onSecondMemberBox(KitButton*)
{
    enableSecondEnd(checkBox8601.isChecked());
    okButton1.enable();
    return 1;
}

// Works in the other direction from onKind: here the role name decides the kind. The text itself
// is tried first, then a matching entry of the choice list, whose stored kind has the last word.
long RelationDialog::onFirstRole(void*)
{
    if (!relation_)
        return 0;
    okButton1.enable();
    // With no member at the first end the name is plain text, and no kind is derived from it.
    if (!checkBox8600.isChecked())
        return 0;
    const bool self = isSelfRelation();
    if (showsCatalogText(comboBox840, inheritanceRoleText)) {
        showFixedEnds();
        checkKind(0);
        setEndsEnabled(false);
    } else {
        // Any other name contradicts an inheritance, so that kind, like a missing choice, moves to
        // member. A checked reference stays as it is.
        if (!self && chosenKind() == 0)
            checkKind(2);
        else if (!self && chosenKind() < 0)
            checkKind(2);
        setEndsEnabled(true);
    }
    // A name without an entry, such as one just typed for the first time, keeps the kind settled
    // above.
    ItemListEntry* entry = document_ ? document_->findChoiceA(textOf(comboBox840).chars()) : nullptr;
    if (!entry)
        return 0;
    const std::int32_t kind = entry->kind();
    ModelClass* first = relation_->firstClass();
    ModelClass* second = relation_->secondClass();
    if (self && kind == 1) {
        showDialogError(this, selfReferenceText, selfReferenceRoleHelp);
    } else if (kind == 1 || kind == 2) {
        checkKind(kind);
    } else if (kind == 0 && !self) {
        // The swapped arguments ask about the opposite direction; a hit means that the new link
        // would close a circle of base classes.
        if (document_->isBaseOf(second, first))
            showDialogError(this, cycleText, cycleRoleHelp);
        else if (relation_->kind() != RelationKind::inheritance && document_->hasInheritance(first, second))
            showDialogError(this, inheritanceExistsText, existsRoleHelp);
        else
            checkKind(0);
    } else if (kind == 0) {
        showDialogError(this, selfInheritanceText, selfInheritanceRoleHelp);
    }
    grabFocus();
    return 0;
}

// Returns true when apply may run. Each refusal shows its message and leaves the model untouched.
bool RelationDialog::check()
{
    if (!relation_ || !document_)
        return false;
    // With neither member wanted and no inheritance chosen, the rules below have nothing to test.
    if (!checkBox8600.isChecked() && !checkBox8601.isChecked() && !radioButton834.isChecked())
        return true;
    const std::int32_t kind = chosenKind();
    ModelClass* first = relation_->firstClass();
    ModelClass* second = relation_->secondClass();
    auto fail = [this](std::uint32_t text, std::int32_t help, KitWindow* focus) {
        showDialogError(this, text, help);
        if (focus)
            focus->grabFocus();
        // OK stays off until an edit enables it again, so the same refused input cannot be sent
        // twice in a row.
        okButton1.disable();
        return false;
    };
    // The default inheritance name under another kind would label the relation as something it is
    // not.
    if (kind != 0 && showsCatalogText(comboBox840, inheritanceRoleText))
        return fail(placeholderRoleText, placeholderRoleHelp, &comboBox840);
    if (kind < 0)
        return fail(noKindText, noKindHelp, &radioButton836);
    if (kind == 0) {
        // An inheritance that stays one is there already.
        if (relation_->kind() == RelationKind::inheritance)
            return true;
        // Both directions are tested: an existing link would be doubled, and a reversed one would
        // become a circle.
        if (document_->isBaseOf(first, second))
            return fail(inheritanceExistsText, inheritanceExistsHelp, nullptr);
        if (document_->isBaseOf(second, first))
            return fail(inheritanceExistsText, inheritanceReverseHelp, nullptr);
        if (!shows(comboBox864, inheritanceEndText) || !shows(comboBox865, inheritanceEndText))
            return fail(inheritanceEndsText, inheritanceEndsHelp, &comboBox864);
        return true;
    }
    if (kind == 1) {
        if (!shows(comboBox865, referenceSecondEndText))
            return fail(referenceEndText, referenceEndHelp, &comboBox864);
        if (first == second)
            return fail(selfReferenceText, selfReferenceHelp, &comboBox840);
        // If the relation is itself an inheritance now, its base link is the one being converted
        // and goes in apply, so it must not block the change.
        if (relation_->kind() != RelationKind::inheritance && document_->isBaseOf(first, second))
            return fail(referenceOverInheritanceText, referenceOverInheritanceHelp, nullptr);
    }
    return true;
}

DynString RelationDialog::memberName(ModelClass& owner, const DynString& role, const char* placeholder,
                                     const char* prefix, const ModelClass& other) const
{
    // A role serves as the name only if it is neither empty, nor the placeholder, nor just the
    // other class's name.
    if (role.length() != 0 && !role.equals(DynString::fromChars(placeholder)) && !role.equals(other.name()))
        return role;
    // Otherwise the name is built and made unique among the owner's attributes. Prefix "its" and
    // class Order give itsOrder, then itsOrder1 and itsOrder2 while the earlier names are taken.
    const std::string base = std::string(prefix) + other.name().chars();
    std::string name = base;
    for (int suffix = 1; owner.findAttribute(name.c_str()); ++suffix)
        name = base + std::to_string(suffix);
    return DynString::fromChars(name.c_str());
}

void RelationDialog::deleteMember(Relation& relation)
{
    ClassMember* member = relation.linkedMember();
    if (!member)
        return;
    // All links to and from the member are cut before its class removes it, so neither the
    // relation nor the partner member is left pointing at it.
    relation.setLinkedMember(nullptr);
    member->setRelation(nullptr);
    if (ClassMember* partner = member->partnerMember())
        partner->setPartnerMember(nullptr);
    member->setPartnerMember(nullptr);
    if (ModelClass* owner = member->ownerClass())
        owner->removeMember(member);
}

void RelationDialog::applyInheritance(const DynString& comment, const DynString& role)
{
    Relation& relation = *relation_;
    // An inheritance that stays one only takes the role name; no link is rebuilt.
    if (relation.kind() == RelationKind::inheritance) {
        relation.setName(role.chars());
        return;
    }
    relation.setLinkedMemberComment(comment.chars());
    // Both classes are fetched now because the relation they come from is deleted before the new
    // link is made.
    ModelClass* first = relation.firstClass();
    ModelClass* second = relation.secondClass();
    // The inheritance has a relation of its own: this one, its members and its
    // opposite go, the dialog first leaving it.
    Relation* going = relation_;
    detach();
    deleteMember(*going);
    if (Relation* opposite = going->oppositeRelation()) {
        deleteMember(*opposite);
        // The pair is unlinked in both directions before the first delete, so neither points to a
        // relation that is gone.
        going->setOppositeRelation(nullptr);
        opposite->setOppositeRelation(nullptr);
        delete opposite;
    }
    document_->deleteRelation(going);
    // The relation is added separately only when the base link was accepted and no inheritance is
    // found between the classes afterwards, which avoids a second one.
    if (document_->addInheritance(first, second) && !document_->hasInheritance(first, second))
        document_->addInheritanceRelation(first, second);
    document_->markModified();
}

void RelationDialog::apply()
{
    if (!relation_ || !document_)
        return;
    Relation& relation = *relation_;
    ModelClass* first = relation.firstClass();
    ModelClass* second = relation.secondClass();
    // All inputs are copied before the model is touched, so both ends are written from the same
    // state of the controls.
    const DynString firstCount = textOf(comboBox793);
    const DynString secondCount = textOf(comboBox794);
    const DynString firstMultiplicity = textOf(comboBox864);
    const DynString secondMultiplicity = textOf(comboBox865);
    const DynString role = textOf(comboBox840);
    const DynString oppositeRole = textOf(comboBox841);
    const DynString comment = DynString::fromKitString(editorField481.getText());

    const std::int32_t kind = chosenKind();
    if (kind == 0) {
        rememberRoleNames();
        // This call may delete the relation that the local reference names, so nothing may use it
        // afterwards and the method returns at once.
        applyInheritance(comment, role);
        return;
    }
    if (relation.kind() == RelationKind::inheritance) {
        // The base link goes; this relation stays and takes the new kind.
        document_->removeInheritanceLink(first, second, false);
        if (second) {
            second->updateMarkerFlag();
            second->changed(false);
        }
    }
    const RelationKind newKind = kind == 1 ? RelationKind::classReference : RelationKind::classMember;
    const std::int32_t code = kind == 1 ? MemberTypeCode::classReference : MemberTypeCode::classType;
    relation.setKind(newKind);

    // The first end.
    ClassMember* member = relation.linkedMember();
    // The box decides about the member: checked creates a missing one or keeps the present one,
    // unchecked removes it.
    if (checkBox8600.isChecked() && first && second) {
        if (!member) {
            member = new ClassMember(first);
            const DynString placeholderText = StringCatalog::text(kind == 1 ? referenceRoleText : memberRoleText);
            // The name comes from the member name remembered by fill, not from the role box, whose
            // text goes to the relation. Without a usable one, a reference to class Order gets
            // refOrder and a member gets itsOrder.
            member->setName(
                memberName(*first, firstRole_, placeholderText.chars(), kind == 1 ? referencePrefix : memberPrefix,
                           *second)
                    .chars());
            member->setReferencedClass(second);
            // Member and relation point at each other; deleteMember relies on this pair to undo
            // the link.
            member->setRelation(&relation);
            relation.setLinkedMember(member);
            touchOuterModule(first);
        }
        // Set for a kept member as well, so switching between reference and member reuses it under
        // its old name.
        member->setTypeCode(code);
    } else if (member) {
        deleteMember(relation);
        // Cleared so that the length and multiplicity below are not written to a removed member.
        member = nullptr;
    }
    relation.setLinkedMemberComment(comment.chars());
    relation.setName(role.chars());
    relation.setKind(newKind);
    if (member) {
        // atoi takes the leading digits: "100" gives 100, and a text that starts with no number
        // gives 0.
        member->setLength(std::atoi(firstCount.chars()));
        member->setMultiplicity(firstMultiplicity.chars());
        member->changed(true);
    }

    // The second end.
    Relation* opposite = relation.oppositeRelation();
    // The opposite relation exists for as long as it has a role name; the second member box
    // decides only about its member.
    if (oppositeRole.length() != 0 && first && second) {
        if (!opposite) {
            // The classes are swapped, since the opposite runs from the second class back to the
            // first.
            opposite = new Relation(second, first, RelationKind::classMember, nullptr);
            relation.setOppositeRelation(opposite);
        }
        ClassMember* oppositeMember = opposite->linkedMember();
        if (checkBox8601.isChecked()) {
            if (!oppositeMember) {
                oppositeMember = new ClassMember(second);
                const DynString placeholder = StringCatalog::text(oppositeRoleText);
                oppositeMember->setName(memberName(*second, secondRole_, placeholder.chars(), oppositePrefix, *first).chars());
                oppositeMember->setReferencedClass(first);
                oppositeMember->setRelation(opposite);
                // The partner may be null here, when the first end has no member; the link back is
                // then left out below.
                oppositeMember->setPartnerMember(member);
                opposite->setLinkedMember(oppositeMember);
                touchOuterModule(second);
                if (member)
                    member->setPartnerMember(oppositeMember);
            }
            oppositeMember->setTypeCode(MemberTypeCode::classType);
            oppositeMember->setLength(std::atoi(secondCount.chars()));
            oppositeMember->setMultiplicity(secondMultiplicity.chars());
        } else if (oppositeMember) {
            deleteMember(*opposite);
            oppositeMember = nullptr;
        }
        opposite->setName(oppositeRole.chars());
        // Written for a kept opposite as well as a new one, so both directions agree after each
        // apply.
        opposite->setOppositeRelation(&relation);
        opposite->setKind(RelationKind::classMember);
        opposite->setOptionFlag(true);
        relation.setOppositeRelation(opposite);
        if (oppositeMember)
            oppositeMember->changed(true);
    } else if (opposite) {
        // Nothing else holds an opposite that the relation lets go: it goes, with its member.
        deleteMember(*opposite);
        relation.setOppositeRelation(nullptr);
        // The two relations are unlinked from each other before the delete, so the one that stays
        // holds no pointer to freed memory.
        opposite->setOppositeRelation(nullptr);
        delete opposite;
    }
    rememberRoleNames();
    relation.changed();
    document_->markModified();
    // The views are refreshed last, when both ends have their final state.
    document_->updateViews(0, first, second);
}

void RelationDialog::rememberRoleNames()
{
    const DynString role = textOf(comboBox840);
    const DynString oppositeRole = textOf(comboBox841);
    // A missing choice is stored as kind 0, so an entry never carries -1.
    const std::int32_t kind = std::max(chosenKind(), 0);
    // Only names not yet known are added, which prevents duplicates. The stored kind is what
    // onFirstRole reads later: a role first used for a reference selects the reference again.
    if (role.length() != 0 && !document_->findChoiceA(role.chars()))
        document_->userChoicesA().append(new ItemListEntry(role.chars(), kind));
    // Always stored as member, since apply gives the opposite relation no other kind.
    if (oppositeRole.length() != 0 && !document_->findChoiceB(oppositeRole.chars()))
        document_->userChoicesB().append(new ItemListEntry(oppositeRole.chars(), 2));
}

long RelationDialog::onOk(KitButton*)
{
    if (!relation_)
        return 1;
    // The larger comment editor has to close first. If it refuses, the dialog stays open and
    // nothing has been written.
    if (!editorButton837.closeEditor())
        return 1;
    if (!check())
        return 1;
    apply();
    // After a conversion to inheritance the relation has already been let go, and close copes with
    // that because a repeated detach does nothing.
    close();
    return 1;
}

long RelationDialog::onCancel(KitButton*)
{
    // Nothing has to be undone, since the handlers change only controls and the model is first
    // written in apply.
    close();
    return 1;
}

}  // namespace modelyard
