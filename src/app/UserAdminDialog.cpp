/*
 * Runs the administration list and the two editors opened from it. List rows carry pointers to the
 * application's own records, and an editor writes straight into the record it was given, keeping a
 * copy so Cancel can put the old values back. After an edit, a creation or a deletion, commit()
 * saves the users file and rebuilds the list from the application's records. Rights are asked for
 * twice: when the buttons are enabled, and again when the action runs, because a double click
 * reaches editSelected() without passing the Edit button.
 */
#include "app/UserAdminDialog.h"

#include "app/Application.h"
#include "app/UserStore.h"
#include "foundation/StringCatalog.h"
#include "ui/MessageBox.h"

namespace modelyard {
namespace {

constexpr std::uint32_t textUsersTitle = 994;
constexpr std::uint32_t textGroupsTitle = 959;
constexpr std::int32_t helpUsers = 45;
constexpr std::int32_t helpGroups = 26;
constexpr std::uint32_t textDeleteUser = 996;
constexpr std::int32_t helpDeleteUser = 3068;
constexpr std::uint32_t textDeleteGroup = 961;
constexpr std::int32_t helpDeleteGroup = 3069;
constexpr std::uint32_t textGroupInUse = 1532;
constexpr std::int32_t helpGroupInUse = 3070;
// Shared by the user and the group editor, which differ in the help id they show with it.
constexpr std::uint32_t textNameTaken = 962;
constexpr std::int32_t helpUserNameTaken = 3063;
constexpr std::int32_t helpGroupNameTaken = 3066;
constexpr std::uint32_t textShortNameTaken = 997;
constexpr std::int32_t helpShortNameTaken = 3064;
constexpr std::uint32_t textNoGroup = 998;
constexpr std::int32_t helpNoGroup = 3065;
constexpr std::uint32_t textLevelOutOfRange = 963;
constexpr std::int32_t helpLevelOutOfRange = 3067;

// Means no selection; selected_ starts with the same value in the header.
constexpr std::uint16_t noRow = 0xFFFF;
constexpr std::uint16_t nameLength = 19;
constexpr std::uint16_t shortNameLength = 3;
constexpr std::uint16_t passwordLength = 9;
constexpr std::int32_t levelStep = 10;
// The step buttons stop at 990, while a typed level may go up to levelLimit, 999, in either
// direction.
constexpr std::int32_t stepLimit = 990;
constexpr std::int32_t levelLimit = 999;

UserRecord& currentUser()
{
    return Application::instance().currentUser();
}

KitString line(const DynString& name, const KitString& detail)
{
    KitString text = name.toKitString();
    text.append(" (");
    text.append(detail);
    text.append(")");
    return text;
}

}  // namespace

KitString userLine(const UserRecord& user)
{
    return line(user.name, user.groupName.toKitString());
}

KitString groupLine(const UserGroup& group)
{
    return line(group.name, KitString::fromNumber(group.level));
}

// Edit and Delete start disabled because no row is selected yet; onSelect() enables them later.
// Creating needs no target, so its right is settled here once.
UserAdminDialog::UserAdminDialog(KitWindow* parent, AdminMode mode)
    : UserAdminDialogLayout(parent, ResId(resourceId), true), mode_(mode)
{
    bool users = mode == AdminMode::users;
    setTitle(StringCatalog::kitText(users ? textUsersTitle : textGroupsTitle));
    setHelpId(users ? helpUsers : helpGroups);
    fill();
    listBox524.swapSelectHandler(Delegate::to<&UserAdminDialog::onSelect>(this));
    listBox524.swapDoubleClickHandler(Delegate::to<&UserAdminDialog::onDoubleClick>(this));
    pushButton513.setClickHandler(Delegate::to<&UserAdminDialog::onNew>(this));
    pushButton525.setClickHandler(Delegate::to<&UserAdminDialog::onEdit>(this));
    pushButton514.setClickHandler(Delegate::to<&UserAdminDialog::onDelete>(this));
    okButton1.setClickHandler(Delegate::to<&UserAdminDialog::onClose>(this));
    pushButton525.disable();
    pushButton514.disable();
    pushButton513.enable(mayAdminister(currentUser(), mode_, AdminAction::create, nullptr));
}

// changed_ is still set here only if the last save in commit() failed. The save is tried once more
// whatever code the dialog ended with, and a second failure leaves changed_ set for isChanged() to
// report.
std::uint16_t UserAdminDialog::execute()
{
    std::uint16_t code = UserAdminDialogLayout::execute();
    if (changed_ && UserStore::save())
        changed_ = false;
    return code;
}

// selected is compared with the row data and never dereferenced, since saving may have removed
// that record. If it is gone, or null was passed after a deletion, no row matches and the
// selection stays empty.
void UserAdminDialog::commit(void* selected)
{
    changed_ = true;
    if (UserStore::save())
        changed_ = false;
    // Other instances' records may have come in, and records gone.
    listBox524.clear();
    fill();
    selected_ = noRow;
    for (std::uint16_t row = 0; row < listBox524.entryCount(); ++row)
        if (selected && listBox524.dataAt(row) == selected)
            listBox524.selectPos(row);
    // Called directly so that selected_ and the buttons match the rebuilt list even when no row
    // was selected above.
    onSelect(nullptr);
}

// Appends without clearing, so commit() empties the list first. Rows store the record as an
// ObjectBase pointer, but editSelected() reads it back as the derived type, so the base must lie
// at the start of the record.
void UserAdminDialog::fill()
{
    Application& application = Application::instance();
    ItemList& records = mode_ == AdminMode::users ? application.users() : application.groups();
    for (ItemListIter it(records); it.valid();) {
        ObjectBase* record = it.advance();
        listBox524.insertTextWithData(mode_ == AdminMode::users ? userLine(*static_cast<UserRecord*>(record))
                                                                : groupLine(*static_cast<UserGroup*>(record)),
                                      record);
    }
}

// Null in group mode as well as without a selection, so the rights check gets no target user for
// groups.
UserRecord* UserAdminDialog::selectedUser() const
{
    if (mode_ != AdminMode::users || selected_ == noRow)
        return nullptr;
    return static_cast<UserRecord*>(listBox524.dataAt(selected_));
}

long UserAdminDialog::onSelect(KitListBox*)
{
    // A position at or past the end counts as no selection. In an empty list that covers every
    // position, 0 included.
    selected_ = listBox524.selectedPos();
    if (selected_ >= listBox524.entryCount())
        selected_ = noRow;
    const UserRecord* target = selectedUser();
    bool any = selected_ != noRow;
    pushButton525.enable(any && mayAdminister(currentUser(), mode_, AdminAction::edit, target));
    pushButton514.enable(any && mayAdminister(currentUser(), mode_, AdminAction::remove, target));
    return 1;
}

void UserAdminDialog::editSelected()
{
    if (selected_ == noRow || !mayAdminister(currentUser(), mode_, AdminAction::edit, selectedUser()))
        return;
    // Fetched before the editor opens, and handed to commit() afterwards to find the same record
    // in the rebuilt list, where its row may have moved.
    void* record = listBox524.dataAt(selected_);
    if (mode_ == AdminMode::users)
        UserEditDialog(this, *static_cast<UserRecord*>(record)).execute();
    else
        GroupEditDialog(this, *static_cast<UserGroup*>(record)).execute();
    commit(record);
}

// The new record belongs to this function until append() succeeds. A cancelled editor or a failed
// append() deletes it here; after a successful append() it must not be deleted, as the
// application's list then holds it.
void UserAdminDialog::createRecord()
{
    if (!mayAdminister(currentUser(), mode_, AdminAction::create, nullptr))
        return;
    Application& application = Application::instance();
    if (mode_ == AdminMode::users) {
        auto* user = new UserRecord;
        applyNewUserDefaults(currentUser(), *user);
        if (UserEditDialog(this, *user).execute() != 1 || !application.users().append(user)) {
            delete user;
            return;
        }
        commit(user);
    } else {
        auto* group = new UserGroup;
        if (GroupEditDialog(this, *group).execute() != 1 || !application.groups().append(group)) {
            delete group;
            return;
        }
        commit(group);
    }
}

void UserAdminDialog::deleteSelected()
{
    if (selected_ == noRow || !mayAdminister(currentUser(), mode_, AdminAction::remove, selectedUser()))
        return;
    bool users = mode_ == AdminMode::users;
    QueryBox query(this, MessageBoxStyle::yesNo, StringCatalog::kitText(users ? textDeleteUser : textDeleteGroup));
    query.setHelpId(users ? helpDeleteUser : helpDeleteGroup);
    if (query.execute() != resultYes)
        return;
    Application& application = Application::instance();
    auto* record = static_cast<ObjectBase*>(listBox524.dataAt(selected_));
    // A group that users still name is kept, because users refer to their group by name. The test
    // runs after the question has been answered with yes.
    if (!users && static_cast<UserGroup*>(record)->isInUse()) {
        ErrorBox box(this, MessageBoxStyle::ok, StringCatalog::kitText(textGroupInUse));
        box.setHelpId(helpGroupInUse);
        box.execute();
        return;
    }
    // The row goes first, so the list box never holds a pointer to a deleted record.
    listBox524.removeAt(selected_);
    (users ? application.users() : application.groups()).deleteItem(record);
    commit(nullptr);
}

long UserAdminDialog::onClose(KitButton*)
{
    endDialog(0);
    return 1;
}

// kept_ is copied before anything can change the record; it serves Cancel and also tells onOk()
// whether a name was altered. The password field stays blank, which onOk() reads as keeping the
// stored password.
UserEditDialog::UserEditDialog(KitWindow* parent, UserRecord& record)
    : UserEditDialogLayout(parent, ResId(resourceId), true), record_(record), kept_(record)
{
    editField508.setMaxTextLength(nameLength);
    editField518.setMaxTextLength(shortNameLength);
    editField516.setMaxTextLength(passwordLength);
    editField508.setText(record.name.toKitString());
    editField518.setText(record.shortName.toKitString());
    checkBox519.setChecked(record.mayChangeOwnPassword != 0);
    checkBox520.setChecked(record.mayManageUsers != 0);
    checkBox521.setChecked(record.isDisabled != 0);
    checkBox522.setChecked(record.isAdministrator != 0);
    for (ItemListIter it(Application::instance().groups()); it.valid();) {
        auto* group = static_cast<UserGroup*>(it.advance());
        listBox523.insertTextWithData(groupLine(*group), group);
        // The group just inserted is taken to be the last row: with three entries, row 2 is
        // selected. If no group has the user's group name, nothing is selected here and OK asks
        // for one.
        if (group->name.equals(record.groupName))
            listBox523.selectPos(static_cast<std::uint16_t>(listBox523.entryCount() - 1));
    }
    const UserRecord& current = currentUser();
    if (!mayEditAccount(current, record)) {
        for (KitWindow* field : {static_cast<KitWindow*>(&editField508), static_cast<KitWindow*>(&editField518),
                                 static_cast<KitWindow*>(&checkBox519), static_cast<KitWindow*>(&checkBox521),
                                 static_cast<KitWindow*>(&listBox523.control())})
            field->disable();
    }
    if (!mayGrantRights(current)) {
        checkBox520.disable();
        checkBox522.disable();
    }
    // Attached after the fields are filled, so that loading the stored name cannot replace the
    // stored short name with initials.
    editField508.setModifyHandler(Delegate::to<&UserEditDialog::onNameChanged>(this));
    okButton1.setClickHandler(Delegate::to<&UserEditDialog::onOk>(this));
    cancelButton2.setClickHandler(Delegate::to<&UserEditDialog::onCancel>(this));
}

// Typing in the name overwrites the short name, including one entered by hand, so a custom short
// name has to be entered last.
long UserEditDialog::onNameChanged(KitTextField*)
{
    editField518.setText(makeInitials(editField508.text()));
    return 1;
}

// Always returns true, which the click handler passes on as 1; the dialog stays open because
// endDialog() is not called.
bool UserEditDialog::refuse(std::uint32_t textId, std::int32_t helpId, KitWindow& focus)
{
    NoticeBox box(this, StringCatalog::kitText(textId));
    box.setHelpId(helpId);
    box.execute();
    focus.grabFocus();
    return true;
}

long UserEditDialog::onOk(KitButton*)
{
    KitString name = editField508.text();
    KitString shortName = editField518.text();
    // An unchanged name skips the lookup, which would otherwise find the edited record itself. The
    // short name below is treated the same way.
    if (!(name == kept_.name.toKitString()) && findUserByName(name.chars()))
        return refuse(textNameTaken, helpUserNameTaken, editField508);
    if (!(shortName == kept_.shortName.toKitString()) && findUserByShortName(shortName.chars()))
        return refuse(textShortNameTaken, helpShortNameTaken, editField518);
    std::uint16_t row = listBox523.selectedPos();
    if (listBox523.selectedCount() == 0 || row >= listBox523.entryCount())
        return refuse(textNoGroup, helpNoGroup, listBox523.control());
    const UserRecord& current = currentUser();
    // Rights the current user may not change keep their stored values.
    bool grants = mayGrantRights(current);
    // Taken before the fields are stored, so both rights are judged on the record as it was.
    bool account = mayEditAccount(current, record_);
    if (account) {
        record_.name.assignKit(name);
        record_.shortName.assignKit(shortName);
        record_.groupName = static_cast<UserGroup*>(listBox523.dataAt(row))->name;
        record_.mayChangeOwnPassword = checkBox519.isChecked() ? 1 : 0;
        record_.isDisabled = checkBox521.isChecked() ? 1 : 0;
    }
    if (grants) {
        record_.mayManageUsers = checkBox520.isChecked() ? 1 : 0;
        record_.isAdministrator = checkBox522.isChecked() ? 1 : 0;
    }
    KitString password = editField516.text();
    if (!password.isEmpty())
        record_.setPassword(password.chars());
    endDialog(1);
    return 1;
}

long UserEditDialog::onCancel(KitButton*)
{
    record_ = kept_;
    endDialog(0);
    return 1;
}

GroupEditDialog::GroupEditDialog(KitWindow* parent, UserGroup& group)
    : GroupEditDialogLayout(parent, ResId(resourceId), true),
      group_(group), keptName_(group.name), keptLevel_(group.level)
{
    editField508.setMaxTextLength(nameLength);
    editField508.setText(group.name.toKitString());
    editField517.setText(KitString::fromNumber(group.level));
    spinButton1380.setUpHandler(Delegate::to<&GroupEditDialog::onUp>(this));
    spinButton1380.setDownHandler(Delegate::to<&GroupEditDialog::onDown>(this));
    okButton1.setClickHandler(Delegate::to<&GroupEditDialog::onOk>(this));
    cancelButton2.setClickHandler(Delegate::to<&GroupEditDialog::onCancel>(this));
    if (!currentUser().isAdministrator) {
        editField508.disable();
        editField517.disable();
        spinButton1380.disable();
        okButton1.disable();
    }
}

// Only the upper end is capped: 985 becomes 990, and a typed 995 drops to 990. A typed value far
// below the range stays out of range until onOk() refuses it.
void GroupEditDialog::stepUp()
{
    std::int32_t level = editField517.text().toInt32();
    editField517.setText(KitString::fromNumber(std::min(level + levelStep, stepLimit)));
}

// Mirrors stepUp() at the lower end: -985 becomes -990.
void GroupEditDialog::stepDown()
{
    std::int32_t level = editField517.text().toInt32();
    editField517.setText(KitString::fromNumber(std::max(level - levelStep, -stepLimit)));
}

// Checks everything before storing anything, so a refused name or level leaves the group untouched
// and the dialog open.
long GroupEditDialog::onOk(KitButton*)
{
    if (!currentUser().isAdministrator)
        return 1;
    KitString name = editField508.text();
    if (!(name == keptName_.toKitString()) && findUserGroup(name.chars())) {
        NoticeBox box(this, StringCatalog::kitText(textNameTaken));
        box.setHelpId(helpGroupNameTaken);
        box.execute();
        editField508.grabFocus();
        return 1;
    }
    std::int32_t level = editField517.text().toInt32();
    if (level < -levelLimit || level > levelLimit) {
        NoticeBox box(this, StringCatalog::kitText(textLevelOutOfRange));
        box.setHelpId(helpLevelOutOfRange);
        box.execute();
        editField517.grabFocus();
        return 1;
    }
    group_.name.assignKit(name);
    group_.level = level;
    endDialog(1);
    return 1;
}

long GroupEditDialog::onCancel(KitButton*)
{
    group_.name = keptName_;
    group_.level = keptLevel_;
    endDialog(0);
    return 1;
}

}  // namespace modelyard
