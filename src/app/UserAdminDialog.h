#pragma once
// The user administration: the list of users or groups (layout 284) and the editors
// of one user (282) and one group (283).

#include "app/UserRights.h"
#include "app/UserRecord.h"
#include "dialogs/layouts/GroupEditDialogLayout.h"
#include "dialogs/layouts/UserAdminDialogLayout.h"
#include "dialogs/layouts/UserEditDialogLayout.h"

#include <cstdint>

namespace modelyard {

// One line of the lists: "name (group)" for a user, "name (level)" for a group.
KitString userLine(const UserRecord& user);
KitString groupLine(const UserGroup& group);

// Lists the application's users or groups; Add, Edit and Delete follow the
// current user's rights (UserRights.h). Each change is written to the users file at
// once (merged with what other instances wrote, which the list then shows), so
// every way of closing keeps it; a write that failed is tried again when the
// dialog ends, however it ends. The dialog ends with 0.
class UserAdminDialog : public UserAdminDialogLayout {
public:
    static constexpr std::uint16_t listId = 524;
    static constexpr std::uint16_t newId = 513;
    static constexpr std::uint16_t editId = 525;
    static constexpr std::uint16_t deleteId = 514;

    UserAdminDialog(KitWindow* parent, AdminMode mode);

    std::uint16_t execute() override;

    ItemDataList& list() { return listBox524; }
    KitPushButton& newButton() { return pushButton513; }
    KitPushButton& editButton() { return pushButton525; }
    KitPushButton& deleteButton() { return pushButton514; }
    // A change not yet written.
    bool isChanged() const { return changed_; }

    long onSelect(KitListBox*);
    void editSelected();
    void createRecord();
    void deleteSelected();

private:
    long onEdit(KitButton*) { editSelected(); return 1; }
    long onDoubleClick(KitListBox*) { editSelected(); return 1; }
    long onNew(KitButton*) { createRecord(); return 1; }
    long onDelete(KitButton*) { deleteSelected(); return 1; }
    long onClose(KitButton*);
    void fill();
    // Writes the change and shows the lists as written, the record still selected.
    void commit(void* selected);
    UserRecord* selectedUser() const;

    AdminMode mode_;
    std::uint16_t selected_ = 0xFFFF;
    bool changed_ = false;
};

// Edits one user. The name and short name must be unique and a group chosen; OK
// stores the fields (a non-empty password replaces the stored one), Cancel
// restores the record; the administration dialog writes the users file. Only an administrator may change the
// administrator and user-manager rights; a non-administrator on the own record
// changes only the password.
class UserEditDialog : public UserEditDialogLayout {
public:
    static constexpr std::uint16_t nameId = 508;
    static constexpr std::uint16_t shortNameId = 518;
    static constexpr std::uint16_t passwordId = 516;
    static constexpr std::uint16_t groupListId = 523;
    static constexpr std::uint16_t ownPasswordId = 519;
    static constexpr std::uint16_t managesUsersId = 520;
    static constexpr std::uint16_t disabledId = 521;
    static constexpr std::uint16_t administratorId = 522;

    UserEditDialog(KitWindow* parent, UserRecord& record);

    KitTextField& nameField() { return editField508; }
    KitTextField& shortNameField() { return editField518; }
    KitTextField& passwordField() { return editField516; }
    ItemDataList& groupList() { return listBox523; }
    KitCheckBox& ownPasswordBox() { return checkBox519; }
    KitCheckBox& managesUsersBox() { return checkBox520; }
    KitCheckBox& disabledBox() { return checkBox521; }
    KitCheckBox& administratorBox() { return checkBox522; }

private:
    long onNameChanged(KitTextField*);
    long onOk(KitButton*);
    long onCancel(KitButton*);
    bool refuse(std::uint32_t textId, std::int32_t helpId, KitWindow& focus);

    UserRecord& record_;
    UserRecord kept_;
};

// Edits one group: a unique name and a level from -999 to 999; the step buttons
// move the level by 10 within -990 to 990. Only an administrator changes anything.
class GroupEditDialog : public GroupEditDialogLayout {
public:
    static constexpr std::uint16_t nameId = 508;
    static constexpr std::uint16_t levelId = 517;

    GroupEditDialog(KitWindow* parent, UserGroup& group);

    KitTextField& nameField() { return editField508; }
    KitTextField& levelField() { return editField517; }
    KitSpinButton& stepButton() { return spinButton1380; }

    void stepUp();
    void stepDown();

private:
    long onUp(KitSpinButton*) { stepUp(); return 1; }
    long onDown(KitSpinButton*) { stepDown(); return 1; }
    long onOk(KitButton*);
    long onCancel(KitButton*);

    UserGroup& group_;
    DynString keptName_;
    std::int32_t keptLevel_;
};

}  // namespace modelyard
