/*
 * Pairs the list of user groups with a list of model items of one kind, and either writes the
 * chosen group's name into the selected items or selects the items that already carry it. A radio
 * button picks the kind; showKind then refills the item list and records the kind, which itemAt
 * needs to turn an entry's untyped pointer back into an item. List content and kind_ must
 * therefore change together. Both group actions first ask chosenGroup, which shows an error and
 * yields null when no group is selected.
 */
#include "dialogs/OwnerGroupDialog.h"

#include "dialogs/UserGroupList.h"
#include "model/SourceModule.h"
#include "diagram/DiagramView.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "model/ClassCodeItem.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "ui/MessageBox.h"
#include "ui/ProgramShell.h"

#include <string>

namespace modelyard {

OwnerGroupDialog::OwnerGroupDialog(KitWindow* parent, DiagramView& view, ProjectDocument& document)
    : OwnerGroupDialogLayout(parent, ResId(resourceId), true), document_(document), view_(view)
{
    // A group "Staff" of level 3 is listed as "Staff (3)". The group pointer travels as the
    // entry's data, so the decorated text never has to be parsed back into a name.
    for (const UserGroupEntry& group : userGroupList().groups()) {
        const std::string line = group.name + levelOpening + std::to_string(group.level) + levelClosing;
        listBox465.insertTextWithData(KitString(line.c_str()), group.group);
    }
    for (KitRadioButton* button : {&radioButton644, &radioButton645, &radioButton646, &radioButton647})
        button->setClickHandler(Delegate::to<&OwnerGroupDialog::onKind>(this));
    okButton1.setClickHandler(Delegate::to<&OwnerGroupDialog::onClose>(this));
    pushButton463.setClickHandler(Delegate::to<&OwnerGroupDialog::onGive>(this));
    pushButton464.setClickHandler(Delegate::to<&OwnerGroupDialog::onSelectOwned>(this));
    pushButton475.setClickHandler(Delegate::to<&OwnerGroupDialog::onSelectMarked>(this));
    radioButton644.setChecked(true);
    showKind(OwnerItemKind::classes);
}

void OwnerGroupDialog::showKind(OwnerItemKind kind)
{
    // Recorded before the refill, because itemAt casts the new entries by this value.
    kind_ = kind;
    multiListBox539.clear();
    switch (kind) {
    case OwnerItemKind::classes: document_.fillClassChoices(multiListBox539, false); break;
    case OwnerItemKind::modules:
        document_.fillModuleChoices(multiListBox539, false,
                                    DocumentBase::moduleMaskListed | DocumentBase::moduleMaskExcluded);
        break;
    case OwnerItemKind::codeItems: document_.fillCodeItemChoices(multiListBox539, false); break;
    case OwnerItemKind::dataTypes: document_.fillDataTypeChoices(multiListBox539, false); break;
    }
    // Marked diagram objects can be matched only against listed classes, so the button needs both
    // the class list and at least one marked object.
    pushButton475.enable(kind == OwnerItemKind::classes && !view_.collectMarkedObjects().empty());
}

ModelItemBase* OwnerGroupDialog::itemAt(std::uint16_t position)
{
    // A void pointer must first be cast to the exact type that was stored. Casting it straight to
    // ModelItemBase could give a wrong address where that base does not start the object.
    void* data = multiListBox539.dataAt(position);
    if (!data)
        return nullptr;
    // The entries hold the items by their own types.
    switch (kind_) {
    case OwnerItemKind::classes: return static_cast<ModelClass*>(data);
    case OwnerItemKind::modules: return static_cast<SourceModule*>(data);
    case OwnerItemKind::codeItems: return static_cast<ClassCodeItem*>(data);
    case OwnerItemKind::dataTypes: return static_cast<DataTypeItem*>(data);
    }
    return nullptr;
}

UserGroup* OwnerGroupDialog::chosenGroup(std::int32_t helpId)
{
    const std::uint16_t at = listBox465.selectedPos();
    if (at != ItemDataList::npos)
        return static_cast<UserGroup*>(listBox465.dataAt(at));
    ErrorBox box(programShell().mainWindow(), MessageBoxStyle::ok, StringCatalog::kitText(noGroupText));
    box.setHelpId(helpId);
    box.execute();
    return nullptr;
}

namespace {

// The items know their owner group by its name.
DynString nameOf(const UserGroup* group)
{
    // The group is found by its pointer; one that is no longer in the list yields an empty name.
    for (const UserGroupEntry& entry : userGroupList().groups()) {
        if (entry.group == group)
            return DynString::fromChars(entry.name.c_str());
    }
    return DynString();
}

}  // namespace

void OwnerGroupDialog::giveGroup()
{
    UserGroup* group = chosenGroup(giveHelp);
    if (!group)
        return;
    const DynString name = nameOf(group);
    for (std::uint16_t n = 0; n < multiListBox539.selectedCount(); ++n) {
        document_.setModified(true);
        ModelItemBase* item = itemAt(multiListBox539.selectedPos(n));
        // Items the user may not change are passed over without a message, and the rest of the
        // selection still gets the group.
        if (item && item->mayChange())
            item->setOwnerGroup(name);
    }
}

void OwnerGroupDialog::selectOwnedItems()
{
    UserGroup* group = chosenGroup(selectHelp);
    if (!group)
        return;
    const DynString name = nameOf(group);
    // Each entry is set or cleared, so the result replaces the earlier selection instead of adding
    // to it.
    for (std::uint16_t position = 0; position < multiListBox539.entryCount(); ++position) {
        ModelItemBase* item = itemAt(position);
        multiListBox539.selectPos(position, item && item->isOwnedByGroup(name));
    }
}

void OwnerGroupDialog::selectMarkedClasses()
{
    if (kind_ != OwnerItemKind::classes)
        return;
    for (ObjectBase* object : view_.collectMarkedObjects()) {
        // The entries hold ModelClass pointers, so the marked object is converted to that type
        // before the search. A class that is not listed is skipped.
        const std::uint16_t at = multiListBox539.indexOfData(dynamic_cast<ModelClass*>(object));
        if (at != ItemDataList::npos)
            multiListBox539.selectPos(at);
    }
}

long OwnerGroupDialog::onKind(KitWindow* button)
{
    // The enum values equal the control ids, so button 645 gives modules directly. Only the four
    // radio buttons may use this handler.
    showKind(static_cast<OwnerItemKind>(static_cast<KitControl*>(button)->controlId()));
    return 1;
}

long OwnerGroupDialog::onGive(KitWindow*)
{
    giveGroup();
    return 1;
}

long OwnerGroupDialog::onSelectOwned(KitWindow*)
{
    selectOwnedItems();
    return 1;
}

long OwnerGroupDialog::onSelectMarked(KitWindow*)
{
    selectMarkedClasses();
    return 1;
}

long OwnerGroupDialog::onClose(KitWindow*)
{
    endDialog(1);
    return 1;
}

}  // namespace modelyard
