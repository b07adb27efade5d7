/*
 * Shows one ClassMember in a set of controls and writes the differences back. The constructor
 * connects the handlers, fill() copies the member into the controls, and refresh() renews the
 * lists while keeping what the user has entered. Edits stay in the controls until checkAndApply(),
 * reached through OK or the property dialog button, compares them with the member. The member_
 * pointer is shared by all of this and becomes null in close(), so handlers that can run
 * afterwards test it first.
 */
#include "dialogs/MemberEditorWindow.h"

#include "dialogs/DataTypeListWindow.h"
#include "dialogs/ModuleListWindow.h"
#include "document/ProjectDocument.h"

#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "foundation/ItemList.h"
#include "foundation/NamedCode.h"
#include "foundation/StringCatalog.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "model/MemberWindows.h"
#include "model/ModelClass.h"
#include "model/ModelTexts.h"
#include "model/NamedTypeEntry.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace modelyard {
namespace {

// Offered among the names: the copy operator.
constexpr const char* offeredOperatorName = "operator=";
// The type that choosing the name of string 1572 gives.
constexpr const char* classInfoType = "ClassInfo*";
constexpr std::uint32_t textClassInfoName = 1572;
constexpr std::uint32_t textFlavourBString = 11082;
constexpr std::uint32_t textNameTaken = 962;
constexpr std::int32_t helpNameTaken = 3234;
constexpr std::int32_t memberTextPlaceholders = 7;
constexpr std::int32_t allModules = 7;
constexpr std::int32_t publicVisibility = 1;
constexpr std::uint32_t names8612[] = {1550, 2084, 1555, 1557, 1553, 2085};
constexpr std::uint32_t names784[] = {1548, 1559, 1560, 1561, 1566, 1567, 1568, 1564, 1563, textClassInfoName};

// Keeps a small code in the pointer-sized data slot of a list row, so that one list can hold codes
// beside real item pointers; dataCode() turns it back.
void* codeData(std::int32_t code)
{
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(code));
}

std::int32_t dataCode(void* data)
{
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(data));
}

// Compares the characters exactly, so a change of case alone counts as a difference.
bool differs(const DynString& value, const KitString& text)
{
    return std::strcmp(value.chars(), text.chars()) != 0;
}

}  // namespace

MemberEditorWindow::MemberEditorWindow(KitWindow* parent, ClassMember& member)
    : MemberEditorWindowLayout(parent, ResId(resourceId), true), member_(&member)
{
    okButton1.setClickHandler(Delegate::to<&MemberEditorWindow::onOk>(this));
    cancelButton2.setClickHandler(Delegate::to<&MemberEditorWindow::onCancel>(this));
    pushButton531.setClickHandler(Delegate::to<&MemberEditorWindow::onDataTypeList>(this));
    pushButton7902.setClickHandler(Delegate::to<&MemberEditorWindow::onModules>(this));
    pushButton507.setClickHandler(Delegate::to<&MemberEditorWindow::onDefaultComment>(this));
    pushButton492.setClickHandler(Delegate::to<&MemberEditorWindow::onPropertyDialog>(this));
    comboBox476.setSelectHandler(Delegate::to<&MemberEditorWindow::onNameChanged>(this));
    comboBox476.setModifyHandler(Delegate::to<&MemberEditorWindow::onNameChanged>(this));
    comboBox489.setSelectHandler(Delegate::to<&MemberEditorWindow::onTypeChanged>(this));
    comboBox489.setModifyHandler(Delegate::to<&MemberEditorWindow::onTypeChanged>(this));
    // These controls only need to enable OK. Name and type have handlers of their own because a
    // choice in either one also alters other controls.
    const Delegate change = Delegate::to<&MemberEditorWindow::onInputChanged>(this);
    listBox493.swapSelectHandler(change);
    editField8935.setModifyHandler(change);
    listBox7901.swapSelectHandler(change);
    editorField481.setModifiedHandler(change);
    checkBox491.setClickHandler(change);
    editorButton532.setEditorControl(&editorField481);
    editorButton532.setEditorTitle(member.qualifiedName().toKitString());
    editorField481.setPlaceholderMenu(memberTextPlaceholders);
    fill();
    // Comes after fill(), so that a handler set off by filling the controls cannot leave OK
    // enabled before the user has edited anything.
    okButton1.disable();
    comboBox476.grabFocus();
    refresh();
}

// After close() the pointer is null and the member has already been told; this covers a window
// destroyed without close().
MemberEditorWindow::~MemberEditorWindow()
{
    if (member_)
        member_->editorClosed();
}

// Zero once the member has been let go, as there is nothing left to compare.
std::int32_t MemberEditorWindow::changeLevel() const
{
    return member_ ? member_->modified() : 0;
}

// Needs a member. The two kinds named by the user or by an entry have no fixed name, so their text
// comes from the member; the others use the name of their code. A named type text of 250
// characters is shown as its first 199.
KitString MemberEditorWindow::typeText() const
{
    const ClassMember& member = *member_;
    switch (member.typeCode()) {
    case MemberTypeCode::namedType:
        return KitString(member.namedTypeText().chars(), std::min<std::size_t>(member.namedTypeText().length(), 199));
    case MemberTypeCode::namedTypeEntry:
        return member.namedTypeEntry() ? member.namedTypeEntry()->name().toKitString() : KitString();
    default:
        return MemberTypeCode::shownName(member.typeCode());
    }
}

// Clears the box first, so a caller that wants to keep or show a type sets the text again
// afterwards. Without a document only the built-in kinds are offered.
void MemberEditorWindow::fillTypeChoices()
{
    comboBox489.clear();
    // The two named kinds are left out because they stand for a text rather than one fixed choice,
    // and a code with an empty name has nothing to show.
    for (std::int32_t code = 0; code < MemberTypeCode::count; ++code)
        if (code != MemberTypeCode::namedType && code != MemberTypeCode::namedTypeEntry &&
            *MemberTypeCode::shownName(code) != '\0')
            comboBox489.insertTextWithData(MemberTypeCode::shownName(code), codeData(code));
    DocumentBase* document = member_->document();
    if (!document)
        return;
    for (ItemListIter it(document->dataTypes()); it.valid();) {
        auto* dataType = static_cast<DataTypeItem*>(it.advance());
        // The row carries the item itself instead of a code; onTypeChanged() tells the two apart
        // by size.
        comboBox489.insertTextWithData(dataType->nameRef().toKitString(), dataType);
    }
    document->fillMemberTypeChoices(comboBox489);
    document->fillNamedTypeChoices(comboBox489);
    if (document->isFlavourB())
        comboBox489.insertText(StringCatalog::kitText(textFlavourBString));
}

void MemberEditorWindow::fill()
{
    ClassMember& member = *member_;
    DocumentBase* document = member.document();
    ModelClass* owner = member.ownerClass();
    comboBox476.clear();
    comboBox489.clear();
    listBox493.clear();
    member.showStamp(fixedText527, fixedText528);
    const KitString name = member.nameRef().toKitString();
    // Must stay the first entry: onNameChanged() takes position 0 as the member's own name and
    // then leaves type and visibility alone.
    comboBox476.insertText(name);
    if (owner)
        comboBox476.insertText(owner->name().toKitString());
    comboBox476.insertText(offeredOperatorName);
    if (document) {
        if (document->isFlavourB())
            comboBox476.insertText(document->outputPathG().toKitString());
        if (document->option8612())
            for (std::uint32_t id : names8612)
                comboBox476.insertText(StringCatalog::kitText(id));
        if (document->option784())
            for (std::uint32_t id : names784)
                comboBox476.insertText(StringCatalog::kitText(id));
    }
    comboBox476.setText(name);
    editorField481.setText(member.comment().toKitString());
    fillTypeChoices();
    // Each row carries its visibility code, so rows are found and read back by data and not by
    // their position.
    for (std::int32_t visibility = 0; visibility <= 3; ++visibility)
        listBox493.insertTextWithData(MemberVisibility::word(visibility), codeData(visibility));
    // A class assigned to an item of more than two states shows its members public.
    if (owner && owner->assignedItem() && !owner->assignedItem()->isBinaryFlag()) {
        // Set in the member before the row is selected below, so that the disabled list shows
        // public.
        member.setVisibility(publicVisibility);
        listBox493.control().disable();
    }
    listBox493.selectPos(listBox493.indexOfData(codeData(member.visibility())));
    comboBox489.setText(typeText());
    const std::int32_t code = member.typeCode();
    // Relies on the codes from comment to verbatim lying together with only kinds that have
    // neither a name nor a static flag between them. onTypeChanged() uses the same range, and the
    // two must agree.
    const bool noNameOrStatic = code >= MemberTypeCode::comment && code <= MemberTypeCode::verbatim;
    comboBox476.enable(!noNameOrStatic);
    checkBox491.enable(!noNameOrStatic);
    checkBox491.setChecked(member.isStatic());
    listBox7901.clear();
    if (document)
        document->fillModuleChoices(listBox7901, false, allModules);
    if (SourceModule* module = member.module())
        listBox7901.selectPos(listBox7901.indexOfData(module));
    listBox7901.control().disable();
    editField8935.setText(member.modifierText().toKitString());
    // Placed after the settings above, since some of them enable controls that have to end up
    // disabled for such a member.
    if (!member.mayChange()) {
        comboBox476.disable();
        editorField481.setReadOnly(true);
        comboBox489.disable();
        listBox493.control().disable();
        checkBox491.disable();
        editField8935.disable();
        // The default comment would change what cannot be changed.
        pushButton507.disable();
    }
    setBaseline();
}

// For use while the window is open and the document's modules or types may have changed. The lists
// are built anew, but the chosen module and the type text are carried over, so an unfinished edit
// survives.
void MemberEditorWindow::refresh()
{
    if (!member_)
        return;
    setTitle(member_->qualifiedName().toKitString());
    // Read before the list is cleared, which would lose the selection. It is restored by name,
    // because the rows are new.
    const KitString module = listBox7901.selectedText();
    listBox7901.clear();
    if (DocumentBase* document = member_->document())
        document->fillModuleChoices(listBox7901, false, allModules);
    if (!module.isEmpty())
        listBox7901.selectText(module);
    // fillTypeChoices() empties the box, so the text, which may be one the user typed, is saved
    // around it.
    const KitString type = comboBox489.text();
    fillTypeChoices();
    comboBox489.setText(type);
    noteChange();
}

long MemberEditorWindow::onInputChanged(void*)
{
    okButton1.enable();
    return 1;
}

long MemberEditorWindow::onDataTypeList(KitButton*)
{
    // The list windows need a ProjectDocument; with another kind of document, or none, the button
    // does nothing.
    if (member_)
        if (auto* document = dynamic_cast<ProjectDocument*>(member_->document()))
            showDataTypeListWindow(this, *document);
    return 1;
}

long MemberEditorWindow::onModules(KitButton*)
{
    if (member_)
        if (auto* document = dynamic_cast<ProjectDocument*>(member_->document()))
            showModuleWindow(this, *document);
    return 1;
}

long MemberEditorWindow::onDefaultComment(KitButton*)
{
    if (member_)
        if (DocumentBase* document = member_->document())
            editorField481.setText(document->newMemberTextA().toKitString());
    okButton1.enable();
    return 1;
}

// Runs for a pick and for typing alike, as it looks the current text up among the entries. A
// listed name implies a type: picking "operator=" sets the type to operation and the visibility to
// public, while the name of string 1572 sets "ClassInfo*" and leaves the visibility. A name not in
// the list changes neither.
long MemberEditorWindow::onNameChanged(void*)
{
    const KitString text = comboBox476.text();
    const std::uint16_t entry = comboBox476.entryPos(text);
    // The member's own name (the first entry) leaves the member what it is.
    if (entry != KitEntryControl::npos && entry != 0 && member_) {
        if (text == StringCatalog::kitText(textClassInfoName)) {
            comboBox489.setText(classInfoType);
        } else {
            comboBox489.setText(MemberTypeCode::shownName(MemberTypeCode::operation));
            listBox493.selectPos(listBox493.indexOfData(codeData(publicVisibility)));
        }
        // The type just set has a name and may be static, so both controls are opened in case the
        // former type had closed them.
        comboBox476.enable();
        checkBox491.enable();
        member_->closePropertyDialog();
    }
    okButton1.enable();
    return 1;
}

long MemberEditorWindow::onTypeChanged(void*)
{
    // The dialogs of the member's old kind would write it back as it was.
    if (member_) {
        member_->closePropertyDialog();
        member_->closeRelationDialog();
    }
    okButton1.enable();
    const std::uint16_t entry = comboBox489.textPos();
    // The text matches no entry, so it is a type typed freely and nothing is known that would rule
    // out a name, a static flag or properties.
    if (entry == KitEntryControl::npos) {
        comboBox476.enable();
        checkBox491.enable();
        pushButton492.enable();
        return 1;
    }
    // The type entries carry their code; the data types carry the item, never so small.
    const auto data = reinterpret_cast<std::uintptr_t>(comboBox489.dataAt(entry));
    // Data below the count is a code; an item pointer gives -1, which lies outside the ranges
    // tested below and so leaves the controls enabled.
    const std::int32_t code = data < std::uintptr_t(MemberTypeCode::count) ? std::int32_t(data) : -1;
    const bool noName = code >= MemberTypeCode::comment && code <= MemberTypeCode::verbatim;
    comboBox476.enable(!noName);
    checkBox491.enable(!noName && code != MemberTypeCode::nestedClass);
    pushButton492.enable(code != MemberTypeCode::sectionMarkerA && code != MemberTypeCode::sectionMarkerB);
    return 1;
}

// Works through the fields in turn and notes in changed whether any differed. The name comes first
// because it is the only step that can refuse, and at that point nothing has been written. A false
// result means there is no member or the name was refused. True is returned even if nothing
// differed, so that OK can close the window.
bool MemberEditorWindow::checkAndApply()
{
    if (!member_)
        return false;
    ClassMember& member = *member_;
    DocumentBase* document = member.document();
    ModelClass* owner = member.ownerClass();
    bool changed = false;
    const bool makeStatic = checkBox491.isChecked();
    KitString name = comboBox476.text();
    if (differs(member.nameRef(), name)) {
        DynString type = DynString::fromChars(comboBox489.text().chars());
        bool reference = false;
        // Judges the type now in the box, not the member's present one, because the type is
        // written only further down. The text is a local copy, and without a document the code is
        // -1, which skips both name checks.
        const std::int32_t code = document ? document->classifyTypeText(type, reference) : -1;
        if (code == MemberTypeCode::nestedClass && document && owner) {
            // The nested class takes the name: one that no class of the document has.
            auto takenName = [&](const KitString& candidate) {
                DynString full = owner->qualifiedName();
                full.appendChars(ModelText::scopeMark);
                full.appendChars(candidate.chars());
                return document->findClass(full.chars()) != nullptr;
            };
            // Underscores are added until the qualified name is free: with Outer::Item and
            // Outer::Item_ both present, Item becomes Item__.
            while (takenName(name))
                name.append('_');
            // The nested class created further down is named from the box, so the adjusted name
            // has to be put back there.
            comboBox476.setText(name);
        } else if ((code == MemberTypeCode::classType || code == MemberTypeCode::classReference) && owner &&
                   owner->findAttribute(name.chars())) {
            ErrorBox box(this, MessageBoxStyle::ok, StringCatalog::kitText(textNameTaken));
            box.setHelpId(helpNameTaken);
            box.execute();
            return false;
        }
        member.setName(name.chars());
        changed = true;
    }
    const KitString comment = editorField481.getText();
    if (differs(member.comment(), comment)) {
        member.setComment(comment.chars());
        changed = true;
    }
    const std::uint16_t row = listBox493.selectedPos();
    // With no row selected the visibility stays as it is.
    if (row != ItemDataList::npos && dataCode(listBox493.dataAt(row)) != member.visibility()) {
        member.setVisibility(dataCode(listBox493.dataAt(row)));
        changed = true;
    }
    if (differs(member.modifierText(), editField8935.text())) {
        member.setModifierText(editField8935.text().chars());
        changed = true;
    }
    // The old text and code are taken before setTypeFromText() overwrites them; both are needed to
    // see whether the type changed and whether a nested class has to go or come.
    const KitString oldType = typeText();
    const std::int32_t oldCode = member.effectiveTypeCode();
    member.setTypeFromText(comboBox489.text().chars());
    const std::int32_t newCode = member.effectiveTypeCode();
    if (!(typeText() == oldType)) {
        if (oldCode == MemberTypeCode::nestedClass && newCode != MemberTypeCode::nestedClass) {
            if (ModelClass* nested = member.nestedClass()) {
                // Both links are cut before the delete, so that neither side still points at the
                // other when the class goes.
                nested->setHoldingMember(nullptr);
                member.setNestedClass(nullptr);
                delete nested;
            }
        }
        // A member that has just become a nested class needs the class itself. It is linked to the
        // member in both directions and named before the document receives it.
        if (newCode == MemberTypeCode::nestedClass && !member.nestedClass() && document) {
            auto* nested = new ModelClass(document, &member);
            nested->setName(comboBox476.text().chars());
            member.setNestedClass(nested);
            document->addItem(nested);
        }
        changed = true;
    }
    // Outside the test for a changed type, because a rename alone must also reach the member's own
    // data type. The name is cut to 399 characters.
    if (newCode == MemberTypeCode::dataType && member.typeItem()) {
        const DynString qualified = member.qualifiedName();
        member.typeItem()->setName(KitString(qualified.chars(), std::min<std::size_t>(qualified.length(), 399)).chars());
    }
    if (member.isStatic() != makeStatic) {
        member.setStatic(makeStatic);
        changed = true;
    }
    member.setModule(nullptr);
    if (changed) {
        // The module of the owning class is marked only for a real change; a class without a
        // module skips this.
        if (owner)
            if (SourceModule* module = classModule(owner, true))
                module->touch(false);
        member.changed(true);
    }
    return true;
}

long MemberEditorWindow::onOk(KitButton*)
{
    // The larger editor has to close first; if it refuses, this window stays open and nothing is
    // applied.
    if (!editorButton532.closeEditor())
        return 1;
    // A member the user may not change is only shown.
    if (member_ && member_->mayChange() && !checkAndApply())
        return 1;
    close();
    return 1;
}

long MemberEditorWindow::onCancel(KitButton*)
{
    close();
    return 1;
}

long MemberEditorWindow::onPropertyDialog(KitButton*)
{
    if (!member_)
        return 1;
    // The kind of dialog opened next depends on the member's type, so what stands in the controls
    // is written first.
    if (member_->mayChange())
        checkAndApply();
    openMemberDialog(*member_, this);
    return 1;
}

// Clearing the pointer after telling the member keeps the destructor from telling it a second
// time. A further call finds no member and only repeats closeLater().
bool MemberEditorWindow::close()
{
    if (member_) {
        member_->editorClosed();
        member_ = nullptr;
    }
    return closeLater();
}

}  // namespace modelyard
