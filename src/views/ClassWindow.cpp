/*
 * Shows the members of one class in a list and turns buttons, keys, menu commands, clipboard and
 * drag and drop into changes of that class. The list handlers and onCommand lead into the same
 * member operations, which test the selection or the class's permission before they touch the
 * model. The rows follow the model in two ways: memberChanged moves a single row, refill rebuilds
 * the list, and both take content and order from collectMembers under settings_. The link to the
 * class is the shared state: the constructor registers the window with it, and close() cuts it
 * while the window object lives on for a while, so class_ can be null in later calls. Temporary
 * ItemLists only borrow the members and are detached once used.
 */
#include "views/ClassWindow.h"

#include "dialogs/DisplayOptionsDialog.h"
#include "document/DocumentShell.h"
#include "model/DocumentBase.h"
#include "document/ItemClipboard.h"
#include "document/ProjectDocument.h"
#include "foundation/ItemList.h"
#include "foundation/MemoryArchive.h"
#include "foundation/NamedCode.h"
#include "foundation/StringCatalog.h"
#include "foundation/TransferFormat.h"
#include "kit/KitApplication.h"
#include "kit/KitClipboard.h"
#include "kit/KitDrag.h"
#include "kit/KitKeyCode.h"
#include "kit/KitMenu.h"
#include "kit/KitScrollBar.h"
#include "model/ClassMember.h"
#include "model/MemberTexts.h"
#include "model/MemberTypeCode.h"
#include "model/MemberWindows.h"
#include "model/ModelClass.h"
#include "model/OrderCommands.h"
#include "ui/BusyIndicator.h"
#include "ui/MessageBox.h"
#include "ui/ProgramShell.h"
#include "views/ViewShell.h"

#include <algorithm>
#include <memory>

namespace modelyard {
namespace {

constexpr std::uint32_t textTitle = 1704;
constexpr std::uint32_t textNoneSelected = 944;
constexpr std::uint32_t textDeleteOne = 2108;
constexpr std::uint32_t textDeleteSeveral = 946;
constexpr std::uint32_t textMayNotChange = 2054;
constexpr std::uint32_t textClassLocked = 1136;
constexpr std::uint32_t textNewMemberName = 1132;
// Base of three consecutive texts: updateLabels adds an option word of 0 to 2, so word 2 reads
// text 11085.
constexpr std::uint32_t textFirstOption = 11083;
constexpr std::int32_t helpWindow = 93;
constexpr std::int32_t helpNoneSelected = 3189;
constexpr std::int32_t helpOpenNoneSelected = 3191;
constexpr std::int32_t helpMayNotChange = 3115;
constexpr std::int32_t helpDelete = 3190;

const char* const titleSeparator = ": ";
const char* const templatePrefix = "Template <";
const char* const templateSuffix = ">";
const char* const notTemplate = "Not a template";
const char* const kindSeparator = " ";
const char* const noOptionText = "";
const char* const notGeneratedText = "Not generated";
const char* const generatedText = "Generated";
const char* const copiedNameEnd = "\r\n";
const char* const placementName = "ClassWindow";
constexpr std::int32_t minimumListSide = 20;

constexpr int memberFormat = ItemTransferFormat::members;
constexpr int classFormat = ItemTransferFormat::classes;
constexpr int dataTypeFormat = ItemTransferFormat::dataTypes;

// The three item formats in the order of the archives below: members, nested
// classes, data types.
constexpr int itemFormats[] = {memberFormat, classFormat, dataTypeFormat};

// Registration comes first on each call, so no caller has to know whether the formats have been
// registered yet.
std::uint32_t formatId(int format)
{
    registerTransferFormats();
    return TransferFormat::id(format);
}

// One of the three formats is enough, since a transfer may carry, say, data types without members.
bool clipboardHoldsItems()
{
    return std::any_of(std::begin(itemFormats), std::end(itemFormats),
                       [](int format) { return KitClipboard::holdsFormat(formatId(format)); });
}

bool offersItems(const KitTransferData* data)
{
    return data && std::any_of(std::begin(itemFormats), std::end(itemFormats),
                               [data](int format) { return data->holds(formatId(format)); });
}

// False when there is no data or the format is not offered; the archive is then left as it was,
// and onListDrop relies on that by passing such an archive on empty.
bool loadDropped(const KitTransferData* data, int format, MemoryArchive& archive)
{
    const std::string* bytes = data ? data->find(formatId(format)) : nullptr;
    return bytes && archive.loadTransfer(bytes->data(), std::uint32_t(bytes->size()));
}

// The display label is handed over to the caller, hence the unique_ptr; when none is made, the
// plain name stands in.
KitString memberLabel(ClassMember& member, const ViewSettings& settings)
{
    std::unique_ptr<DynString> label(memberDisplayLabel(member, settings));
    return label ? label->toKitString() : member.nameRef().toKitString();
}

// The limit is applied before the narrowing, so a negative difference becomes 20 rather than a
// negative size. The upper end is not limited: the value has to fit 16 bits.
std::int16_t atLeast(std::int32_t value)
{
    return static_cast<std::int16_t>(std::max(value, minimumListSide));
}

}  // namespace

// Shared by all class windows: a new window sets its check box from it, and onListOpen reads it at
// the moment a member is opened.
bool ClassWindow::memberDialogPreference = false;

ClassWindow::ClassWindow(ModelClass& modelClass)
    : WindowBase(programShell().mainWindowOwner(), programShell().programProfile(), ResId(resourceId)),
      memberList_(this, ResId(memberListId)),
      hiddenControl_(this, ResId(hiddenControlId)),
      templateLabel_(this, ResId(templateLabelId)),
      kindLabel_(this, ResId(kindLabelId)),
      generationLabel_(this, ResId(generationLabelId)),
      optionLabel_(this, ResId(optionLabelId)),
      listLabel_(this, ResId(1)),
      ownMembersBox_(this, ResId(ownMembersBoxId)),
      dialogPreferenceBox_(this, ResId(dialogPreferenceBoxId)),
      closeButton_(this, ResId(closeButtonId)),
      propertiesButton_(this, ResId(propertiesButtonId)),
      secondaryButton_(this, ResId(secondaryButtonId)),
      helpButton_(this, ResId(helpButtonId)),
      class_(&modelClass)
{
    // The controls in the initialiser list are built from parts of the window resource by id, so
    // it may be released only after all of them exist.
    KitResourceManager::instance().releaseResource(*this);
    // The settings are copied, so later changes in this window do not reach the document. A class
    // without a document starts from default settings.
    if (DocumentBase* owner = modelClass.document())
        settings_ = owner->viewSettings();
    settings_.setValue(1);
    hiddenControl_.hide();
    setHelpId(helpWindow);

    // ownMembers_ is the reverse of the inherited flag in settings_. The two must agree, because
    // memberChanged filters by the first and collectMembers works from the second.
    ownMembers_ = settings_.showsInherited() ? 0 : 1;
    ownMembersBox_.setChecked(ownMembers_ != 0);
    dialogPreferenceBox_.setChecked(memberDialogPreference);

    modelClass.setClassWindow(this);
    // Return and double click share one handler, so opening a member by key or by mouse follows
    // the same rules.
    memberList_.swapReturnHandler(Delegate::to<&ClassWindow::onListOpen>(this));
    memberList_.swapDoubleClickHandler(Delegate::to<&ClassWindow::onListOpen>(this));
    memberList_.swapKeyHandlerA(Delegate::to<&ClassWindow::onListNew>(this));
    memberList_.swapKeyHandlerD(Delegate::to<&ClassWindow::onListDelete>(this));
    memberList_.swapCutHandler(Delegate::to<&ClassWindow::onListCut>(this));
    memberList_.swapCopyHandler(Delegate::to<&ClassWindow::onListCopy>(this));
    memberList_.swapPasteHandler(Delegate::to<&ClassWindow::onListPaste>(this));
    memberList_.swapContextMenuHandler(Delegate::to<&ClassWindow::onContextMenu>(this));
    memberList_.swapDragHandler(Delegate::to<&ClassWindow::onListDrag>(this));
    memberList_.swapDropQueryHandler(Delegate::to<&ClassWindow::onListDropQuery>(this));
    memberList_.swapDropHandler(Delegate::to<&ClassWindow::onListDrop>(this));
    ownMembersBox_.setClickHandler(Delegate::to<&ClassWindow::onOwnMembersClicked>(this));
    dialogPreferenceBox_.setClickHandler(Delegate::to<&ClassWindow::onDialogPreferenceClicked>(this));
    closeButton_.setClickHandler(Delegate::to<&ClassWindow::onCloseClicked>(this));
    propertiesButton_.setClickHandler(Delegate::to<&ClassWindow::onPropertiesClicked>(this));
    secondaryButton_.setClickHandler(Delegate::to<&ClassWindow::onSecondaryClicked>(this));

    keyRouter_.addCheckBox(ownMembersBox_);
    keyRouter_.addCheckBox(dialogPreferenceBox_);
    keyRouter_.addCancelButton(closeButton_);
    keyRouter_.addButton(propertiesButton_);
    keyRouter_.addButton(secondaryButton_);
    keyRouter_.addHelpButton(helpButton_);
    keyRouter_.addItemList(memberList_);

    // This only maps the keys to commands. They take effect when onActivate inserts the
    // accelerator into the application, and stop when onDeactivate removes it.
    accelerators_.addKey(KitKeyCode(KeyCodeScheme::function(6), 0), Command::newMember);
    accelerators_.addKey(KitKeyCode(KeyCodeScheme::function(7), 0), Command::openEditor);
    accelerators_.addKey(KitKeyCode(KeyCodeScheme::function(8), 0), Command::openDialog);
    accelerators_.setHandler(Delegate::to<&ClassWindow::onAccelerator>(this));

    // The order matters: the controls are placed by the window's size, so the stored placement
    // comes before them, and the labels and rows are filled in last.
    loadPlacement();
    show();
    placeControls();
    updateLabels();
    refill();
}

// Runs both after close() and when the class deletes its window. After close() class_ is already
// null, so the class is not told again.
ClassWindow::~ClassWindow()
{
    if (class_)
        class_->setClassWindow(nullptr);
    // Only a window that is still active has its router installed; onDeactivate clears the flag
    // when it has uninstalled it.
    if (activeFlag_)
        keyRouter_.uninstall();
    hide();
    if (KitApplication* library = KitApplication::instance())
        library->removeAccelerator(&accelerators_);
    // The last window of the program takes the menus with it.
    if (viewShell().isOnlyWindow(this))
        viewShell().enterNoDocumentMenus();
}

DocumentBase* ClassWindow::document() const
{
    return class_ ? class_->document() : nullptr;
}

DocumentBase* ClassWindow::shownDocument() const
{
    return document();
}

// The same name for every class window, whatever class it shows, so they do not keep placements
// under separate names.
KitString ClassWindow::profileName() const
{
    return KitString(placementName);
}

void ClassWindow::updateLabels()
{
    if (!class_)
        return;
    setTitle(kitConcat(kitConcat(StringCatalog::kitText(textTitle), KitString(titleSeparator)),
                       class_->qualifiedName().toKitString()));
    if (class_->isTemplate()) {
        DynString text = DynString::fromChars(templatePrefix);
        text.append(class_->templateParameters());
        text.appendChars(templateSuffix);
        templateLabel_.setText(text.toKitString());
    } else {
        templateLabel_.setText(KitString(notTemplate));
    }
    // Joins the assigned item's name, the extra text and the class name with blanks: item X, extra
    // text Y and class Z give "X Y Z", and an empty extra text gives "X Z" without a double blank.
    DynString kind;
    if (NamedValue* item = class_->assignedItem())
        kind = item->name();
    kind.appendChars(kindSeparator);
    if (class_->extraText().length() != 0) {
        kind.append(class_->extraText());
        kind.appendChars(kindSeparator);
    }
    kind.append(class_->simpleName());
    kindLabel_.setText(kind.toKitString());
    DocumentBase* owner = class_->document();
    // Only documents of these two flavours show an option text. A word outside 0 to 2 leaves the
    // label unchanged, which keeps the text id within the three that exist.
    if (owner && (owner->isFlavourA() || owner->isFlavourB())) {
        const std::int16_t word = class_->optionWord();
        if (word >= 0 && word <= 2)
            optionLabel_.setText(StringCatalog::kitText(textFirstOption + std::uint32_t(word)));
    } else {
        optionLabel_.setText(KitString(noOptionText));
    }
    generationLabel_.setText(KitString(class_->isNotGenerated() ? notGeneratedText : generatedText));
}

// Rebuilds all rows but keeps the selection: the selected members are noted before the list is
// cleared and selected again where they still appear. A member the settings now hide simply drops
// out of the selection.
void ClassWindow::refill()
{
    ItemList selected;
    collectSelected(selected);
    memberList_.setUpdateMode(false);
    memberList_.clear();
    if (class_) {
        ItemList shown;
        class_->collectMembers(shown, settings_, true);
        // advance() hands out the current item and steps on, which is why this loop and the others
        // like it have no step expression.
        for (ItemListIter it(shown); it.valid();) {
            auto* member = static_cast<ClassMember*>(it.advance());
            memberList_.insertRow(member, memberLabel(*member, settings_));
            if (selected.find(member))
                memberList_.setRowSelectedOf(member, true);
        }
        // The members belong to the class, so the temporary list lets go of them before it is
        // destroyed.
        shown.detachAll();
    }
    selected.detachAll();
    memberList_.setUpdateMode(true);
    memberList_.invalidate();
}

// Takes the member's row out and puts it back at its new place, so a rename or a changed order
// needs no full rebuild. A null member means that anything may have changed and leads to refill.
void ClassWindow::memberChanged(ClassMember* member, bool removed)
{
    // With only own members shown, a change in another class cannot affect a row. With inherited
    // members shown, such a change has to pass.
    if (ownMembers_ && member && member->ownerClass() != class_)
        return;
    if (!member) {
        refill();
        return;
    }
    const ItemListControl::Index row = memberList_.rowOfData(member);
    // A member without a row counts as selected, so one that has just joined appears selected,
    // while a known member keeps the state its row had.
    const bool wasSelected = row == ItemListControl::npos || memberList_.isRowSelected(row);
    if (row != ItemListControl::npos)
        memberList_.removeRowAt(row);
    if (!removed && class_) {
        ItemList shown;
        class_->collectMembers(shown, settings_, true);
        // indexOf counts from 1 and gives 0 for a member that the settings hide. A member in third
        // place thus goes to row 2, and a hidden one gets no row.
        if (const std::int32_t place = shown.indexOf(member); place > 0) {
            memberList_.insertRow(member, memberLabel(*member, settings_), ItemListControl::Index(place - 1));
            if (wasSelected)
                memberList_.setRowSelectedOf(member, true);
        }
        shown.detachAll();
    }
    memberList_.invalidate();
}

void ClassWindow::collectSelected(ItemList& members) const
{
    for (ItemListControl::Index n = 0; n < memberList_.selectedCount(); ++n)
        members.append(static_cast<ClassMember*>(memberList_.selectedData(n)));
}

// Null for an empty selection as well as for several members; callers that must tell these apart
// ask anySelected first.
ClassMember* ClassWindow::singleSelected() const
{
    return memberList_.selectedCount() == 1 ? static_cast<ClassMember*>(memberList_.selectedData(0)) : nullptr;
}

void ClassWindow::showError(std::uint32_t textId, std::int32_t helpId)
{
    auto box = std::make_unique<ErrorBox>(this, MessageBoxStyle::ok, StringCatalog::kitText(textId));
    box->setHelpId(helpId);
    box->execute();
}

// Stops at the first member that refuses. An empty selection answers true, so a caller that needs
// members has to test for them separately.
bool ClassWindow::canChangeSelected(bool quiet)
{
    ItemList members;
    collectSelected(members);
    bool may = true;
    for (ItemListIter it(members); may && it.valid();)
        may = static_cast<ClassMember*>(it.advance())->mayChange();
    members.detachAll();
    if (!may && !quiet)
        showError(textMayNotChange, helpMayNotChange);
    return may;
}

// Selection and permission are checked before the question, so the user is never asked to confirm
// a deletion that would then be refused.
bool ClassWindow::deleteMembers(bool ask)
{
    if (!anySelected()) {
        showError(textNoneSelected, helpNoneSelected);
        return false;
    }
    if (!canChangeSelected(false))
        return false;
    if (ask) {
        auto box = std::make_unique<QueryBox>(
            this, MessageBoxStyle::okCancel,
            StringCatalog::kitText(memberList_.selectedCount() == 1 ? textDeleteOne : textDeleteSeveral));
        box->setHelpId(helpDelete);
        if (box->execute() != resultOk)
            return false;
    }
    // The members are gathered in a separate list first, because each deletion also removes a row
    // and would shift the selection under a loop that ran over memberList_ itself.
    ItemList members;
    collectSelected(members);
    memberList_.setUpdateMode(false);
    DocumentBase* owner = document();
    bool deleted = false;
    // Each member takes itself out of its class, and its row out of this list.
    for (ItemListIter it(members); it.valid();) {
        delete static_cast<ClassMember*>(it.advance());
        deleted = true;
    }
    // The entries now point to deleted members, so the list is emptied without touching them.
    members.detachAll();
    if (deleted && owner)
        owner->setModified(true);
    memberList_.setUpdateMode(true);
    memberList_.invalidate();
    membersChanged_ = 1;
    return deleted;
}

// Permission is checked before copying, so a refused cut leaves the clipboard alone, and members
// are deleted only after a successful copy. With nothing selected, copyMembers answers false and
// the cut ends without a message.
bool ClassWindow::cutMembers()
{
    if (!canChangeSelected(false))
        return false;
    return copyMembers() && deleteMembers(false);
}

// Puts the members on the clipboard as items and their names as text, one per line: members a and
// b give "a", line end, "b", line end. The text is written even when the item copy fails, but the
// result is then false, which keeps cutMembers from deleting.
bool ClassWindow::copyMembers()
{
    if (!class_ || !anySelected())
        return false;
    BusyIndicator& busy = BusyIndicator::instance();
    busy.enterWait();
    ItemList members;
    collectSelected(members);
    const bool copied = copyMembersToClipboard(*class_, members);
    if (!copied)
        KitClipboard::clear();
    DynString names;
    for (ItemListIter it(members); it.valid();) {
        names.append(static_cast<ClassMember*>(it.advance())->nameRef());
        names.appendChars(copiedNameEnd);
    }
    members.detachAll();
    KitClipboard::putText(names.toKitString());
    busy.leaveWait();
    return copied;
}

bool ClassWindow::pasteMembers()
{
    // The old selection is dropped before any check, so it is gone even when there turns out to be
    // nothing to paste.
    memberList_.deselectAll();
    if (!class_ || !clipboardHoldsItems())
        return false;
    // Nothing is read for a class the user may not change.
    if (!class_->mayChange()) {
        showError(textClassLocked, helpMayNotChange);
        return false;
    }
    BusyIndicator& busy = BusyIndicator::instance();
    busy.enterWait();
    DocumentBase* owner = document();
    // View updates are held back while the members come in. Every path from here must reach the
    // matching call below, and leaveWait too, so no return may be added in between.
    if (owner)
        owner->setViewUpdates(false);
    // The -1 stands for no particular row, the same value onListDrop passes when the drop point
    // hits none.
    const bool pasted = pasteMembersFromClipboard(*class_, &settings_, -1);
    if (owner)
        owner->setViewUpdates(true);
    busy.leaveWait();
    if (pasted) {
        membersChanged_ = 1;
        if (owner)
            owner->setModified(true);
    }
    return pasted;
}

bool ClassWindow::newMember()
{
    if (!class_)
        return false;
    if (!class_->mayChange()) {
        showError(textClassLocked, helpMayNotChange);
        return false;
    }
    memberList_.deselectAll();
    auto* member = new ClassMember(class_);
    member->setName(StringCatalog::text(textNewMemberName).chars());
    // Type code 0, the first built-in type.
    member->setTypeCode(0);
    // Name and type are set before the change is announced, so whoever is told meets the finished
    // member. Selecting comes afterwards, because it looks up the member's row.
    member->changed(true);
    memberList_.setRowSelectedOf(member, true);
    membersChanged_ = 1;
    return true;
}

bool ClassWindow::reorderMembers()
{
    if (!class_)
        return false;
    if (!class_->mayChange()) {
        showError(textClassLocked, helpMayNotChange);
        return false;
    }
    // Only a result of 1 counts as a new order; with anything else the views and the list stay as
    // they are.
    if (orderClassMembers(this, *class_) != 1)
        return false;
    if (DocumentBase* owner = document())
        owner->updateViews(0, class_, nullptr);
    refill();
    return true;
}

bool ClassWindow::editSelected()
{
    if (!class_)
        return false;
    ItemList members;
    collectSelected(members);
    const bool confirmed = class_->editMembers(this, members);
    members.detachAll();
    if (confirmed)
        refill();
    return confirmed;
}

// The dialog works directly on settings_, and it may switch inherited members on or off.
// ownMembers_ and its check box are therefore derived again, or they would contradict the rows
// shown.
bool ClassWindow::displayOptions()
{
    if (!runDisplayOptions(settings_, this))
        return false;
    refill();
    ownMembers_ = settings_.showsInherited() ? 0 : 1;
    ownMembersBox_.setChecked(ownMembers_ != 0);
    return true;
}

// The caller owns the menu. Each command id is also the id of its text in the string catalog, so a
// new entry needs a text under the same number.
KitPopupMenu* ClassWindow::buildContextMenu() const
{
    auto* menu = new KitPopupMenu();
    auto item = [menu](std::uint16_t id) {
        menu->appendItem(id, StringCatalog::kitText(id));
    };
    const ItemListControl::Index selected = memberList_.selectedCount();
    if (selected == 1) {
        item(Command::openEditor);
        item(Command::openDialog);
    } else if (selected > 1) {
        item(Command::editSeveral);
    }
    item(Command::newMember);
    if (selected != 0)
        item(Command::deleteSelected);
    menu->appendSeparator();
    item(Command::displayOptions);
    item(Command::reorder);
    return menu;
}

// True means that the command belongs to this window, not that it achieved anything: a declined
// deletion or openEditor without a single selected member still answers true. While the program is
// busy or after close(), false leaves the command to others.
bool ClassWindow::onCommand(std::uint16_t id)
{
    if (programShell().isBusy() || !class_)
        return false;
    switch (id) {
    case Command::deleteMembers:
    case Command::deleteEntry:
    case Command::deleteSelected: deleteMembers(true); return true;
    case Command::cut: cutMembers(); return true;
    case Command::copy: copyMembers(); return true;
    case Command::paste: pasteMembers(); return true;
    case Command::selectAll:
        for (ItemListControl::Index row = 0; row < memberList_.rowCount(); ++row)
            memberList_.setRowSelectedAt(row, true);
        memberList_.invalidate();
        return true;
    case Command::newMember: newMember(); return true;
    case Command::reorder: reorderMembers(); return true;
    case Command::openEditor:
        if (ClassMember* member = singleSelected())
            member->openEditor(this);
        return true;
    case Command::openDialog:
        if (ClassMember* member = singleSelected())
            openMemberDialog(*member, this);
        return true;
    case Command::editSeveral:
        if (memberList_.selectedCount() > 1)
            editSelected();
        return true;
    case Command::displayOptions: displayOptions(); return true;
    default: return false;
    }
}

// Answers from the selection and the clipboard only, not from permission. Paste is thus known for
// a locked class too, and the user learns the reason from the message when it runs. The ids must
// stay in step with onCommand.
bool ClassWindow::knowsCommand(std::uint16_t id) const
{
    if (!class_)
        return false;
    switch (id) {
    case Command::paste: return clipboardHoldsItems();
    case Command::cut:
    case Command::copy:
    case Command::deleteMembers:
    case Command::deleteEntry:
    case Command::deleteSelected: return anySelected();
    case Command::selectAll:
    case Command::newMember:
    case Command::reorder:
    case Command::displayOptions: return true;
    case Command::openEditor:
    case Command::openDialog: return singleSelected() != nullptr;
    case Command::editSeveral: return memberList_.selectedCount() > 1;
    default: return false;
    }
}

void ClassWindow::onActivate()
{
    setHelpId(helpWindow);
    // The flag keeps the router and the accelerator from being installed twice when activation is
    // reported again, and a closed window installs neither.
    if (!activeFlag_ && class_) {
        activeFlag_ = 1;
        // Only a class in a project document changes the current document; for other kinds of
        // document the shell keeps the one it has.
        if (auto* project = dynamic_cast<ProjectDocument*>(class_->document()))
            documentShell().setCurrentDocument(project);
        keyRouter_.install();
        if (KitApplication* library = KitApplication::instance())
            library->insertAccelerator(&accelerators_, true);
        if (isShown()) {
            viewShell().setMenuKind4();
            WindowBase::onActivate();
        }
    }
    // Refreshed at each activation, since the class may have been renamed or changed elsewhere
    // while this window was in the background.
    updateLabels();
    memberList_.grabFocus();
}

void ClassWindow::onDeactivate()
{
    if (activeFlag_) {
        activeFlag_ = 0;
        if (KitApplication* library = KitApplication::instance())
            library->removeAccelerator(&accelerators_);
        keyRouter_.uninstall();
    }
    WindowBase::onDeactivate();
}

// The list fills the window from its own top edge, less one scroll bar's width on both axes. An
// area of 400 by 300 with a bar of 16 and a top of 60 gives 384 by 224; an area 10 wide would give
// -6 and is raised to 20.
void ClassWindow::placeControls()
{
    const Size16 area = outputSizePixel();
    const std::int32_t bar = memberList_.verticalBar().size().getWidth();
    const std::int32_t top = memberList_.position().getY();
    memberList_.setSize(Size16(atLeast(area.getWidth() - bar), atLeast(area.getHeight() - top - bar)));
}

void ClassWindow::onResize()
{
    placeControls();
    WindowBase::onResize();
}

// The flag is set before hide(), so a nested or repeated call returns at once and the deletion is
// posted only once.
bool ClassWindow::close()
{
    if (closing_)
        return true;
    closing_ = true;
    hide();
    // The class forgets the window now, so that it never deletes it a second time.
    if (class_)
        class_->setClassWindow(nullptr);
    class_ = nullptr;
    memberList_.clear();
    // Deletion has to wait, because close() may be running inside the click handler of the close
    // button, which is itself a part of this window.
    programShell().postDeleteLater(this);
    return true;
}

long ClassWindow::onOwnMembersClicked(KitButton*)
{
    const std::uint8_t own = ownMembersBox_.isChecked() ? 1 : 0;
    if (own == ownMembers_)
        return 1;
    ownMembers_ = own;
    // Only the inherited bit changes; the other display flags keep their values.
    const std::int32_t flags = settings_.flags();
    settings_.setFlags(own ? flags & ~ViewSettings::inheritedBit : flags | ViewSettings::inheritedBit);
    refill();
    return 1;
}

long ClassWindow::onCloseClicked(KitButton*)
{
    close();
    return 1;
}

long ClassWindow::onPropertiesClicked(KitButton*)
{
    if (class_)
        class_->openPropertiesDialog(this);
    return 1;
}

long ClassWindow::onSecondaryClicked(KitButton*)
{
    if (class_)
        class_->openSecondaryDialog(this);
    return 1;
}

long ClassWindow::onListOpen(ItemListControl*)
{
    if (!anySelected()) {
        showError(textNoneSelected, helpOpenNoneSelected);
        return 1;
    }
    // Something is selected at this point, so null can only mean several members, and those go to
    // the common dialog.
    ClassMember* member = singleSelected();
    if (!member) {
        editSelected();
        return 1;
    }
    const std::int32_t code = member->effectiveTypeCode();
    // The preference matters for these two type codes only; a member of another type opens its
    // editor even when the box is checked.
    if (memberDialogPreference && (code == MemberTypeCode::operation || code == MemberTypeCode::namedTypeEntry))
        openMemberDialog(*member, this);
    else
        member->openEditor(this);
    return 1;
}

long ClassWindow::onDialogPreferenceClicked(KitButton*)
{
    memberDialogPreference = dialogPreferenceBox_.isChecked();
    return 1;
}

long ClassWindow::onListNew(ItemListControl*)
{
    newMember();
    return 1;
}

long ClassWindow::onListDelete(ItemListControl*)
{
    deleteMembers(true);
    return 1;
}

long ClassWindow::onListCut(ItemListControl*)
{
    cutMembers();
    return 1;
}

long ClassWindow::onListCopy(ItemListControl*)
{
    copyMembers();
    return 1;
}

long ClassWindow::onListPaste(ItemListControl*)
{
    pasteMembers();
    return 1;
}

long ClassWindow::onContextMenu(ItemListControl*)
{
    std::unique_ptr<KitPopupMenu> menu(buildContextMenu());
    const std::uint16_t chosen = menu->execute(&memberList_, memberList_.fromScreen(memberList_.menuPoint()));
    // The popup is destroyed before the command runs, as the command may open a dialog or close
    // this window.
    menu.reset();
    if (chosen != 0)
        programShell().routeCommand(chosen);
    return 1;
}

long ClassWindow::onListDrag(EditableItemList*)
{
    if (!class_ || !anySelected())
        return 0;
    ItemList members;
    collectSelected(members);
    MemoryArchive archives[3];
    // The qualifier is needed because the method copyMembers hides the free function. The archives
    // are passed as classes, data types, members, while the array holds members first, hence 1, 2,
    // 0.
    modelyard::copyMembers(*class_, members, archives[1], archives[2], archives[0]);
    KitDrag::clearData();
    bool given = true;
    for (int n = 0; n < 3; ++n)
        if (archives[n].hasData())
            given = archives[n].setDragData(formatId(itemFormats[n])) && given;
    if (!given) {
        KitDrag::clearData();
        members.detachAll();
        return 0;
    }
    const bool several = members.count() > 1;
    // Asked quietly: members that may not change can still be dragged as a copy, they are just not
    // removed here afterwards.
    const bool mayMove = canChangeSelected(true);
    const auto shape = several ? KitPointer::dragMoveSeveral : KitPointer::dragMoveOne;
    const KitPointer first(shape);
    const KitPointer second(mayMove ? KitPointer::Style(shape + 1) : shape);
    // A close during the drag leaves the class; the window itself goes only later.
    ModelClass* source = class_;
    const std::uint16_t result = KitDrag::start(memberList_, first, second, KitDrag::everyAction);
    // Moved only when another list took them: a move within this class answers no.
    if (result == KitDrag::moved && mayMove && source && class_ == source) {
        for (ItemListIter it(members); it.valid();) {
            auto* member = static_cast<ClassMember*>(it.advance());
            // The drag may have outlived a member, so each pointer is looked up in the class
            // before it is used; one no longer found there is passed over.
            if (source->members().find(member))
                delete member;
        }
        if (DocumentBase* owner = source->document())
            owner->setModified(true);
        membersChanged_ = 1;
    }
    members.detachAll();
    return 1;
}

// Only answers whether a drop would be taken, 1 for yes; nothing is read or changed until
// onListDrop.
long ClassWindow::onListDropQuery(EditableItemList*)
{
    if (!class_ || !offersItems(KitDrag::dropData()))
        return 0;
    return canDropMembers(memberList_.lastDropEvent().action, *class_, &settings_) ? 1 : 0;
}

long ClassWindow::onListDrop(EditableItemList*)
{
    const KitTransferData* data = KitDrag::dropData();
    if (!class_ || !offersItems(data) || !class_->mayChange())
        return 0;
    MemoryArchive archives[3];
    // The results are not needed: a format that was not offered leaves its archive empty, and
    // pasteItems receives all three.
    for (int n = 0; n < 3; ++n)
        loadDropped(data, itemFormats[n], archives[n]);
    const ItemListControl::Index row = memberList_.rowAtDropPoint();
    const std::int32_t dropRow = row == ItemListControl::npos ? -1 : std::int32_t(row);
    const bool pasted = pasteItems(memberList_.lastDropEvent().action, *class_, archives[1], archives[2],
                                   archives[0], &settings_, dropRow);
    if (pasted) {
        membersChanged_ = 1;
        if (DocumentBase* owner = document())
            owner->setModified(true);
    }
    // Refilled whatever the outcome, so the rows match the class even after a paste that reported
    // failure.
    refill();
    return pasted ? 1 : 0;
}

// The keys take the route through the program shell, as the context menu does, and 1 reports that
// the command was taken.
long ClassWindow::onAccelerator(KitAcceleratorEvent* event)
{
    return programShell().routeCommand(acceleratorCommandId(event)) ? 1 : 0;
}

}  // namespace modelyard
