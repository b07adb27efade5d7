// The explorer's pages: their controls, showing and hiding, the context menu and the
// history entries. The search is in ExplorerPage-search.cpp.
#include "views/ExplorerPage.h"

#include "document/ProjectDocument.h"
#include "editor/EditorControl.h"
#include "foundation/StringCatalog.h"
#include "kit/KitMenu.h"
#include "views/ExplorerNode.h"
#include "views/ModelExplorerWindow.h"

#include <utility>

namespace modelyard {
namespace {

constexpr std::uint32_t styleList = 1;
constexpr std::uint32_t styleButton = 0;
constexpr std::uint32_t styleEditor = 1;

using Command = ExplorerNode::Command;

// The items each node kind adds to the menu of browse and search pages; 0 is a separator.
struct KindItems {
    ExplorerNodeKind kind;
    std::size_t count;
    std::uint16_t items[8];
};

// Each row starts with a separator that sets it off from the common part of the menu. The count
// must equal the number of entries written: unused places hold 0, so a count too large adds
// separators, and one too small drops the last commands. A row has room for 8 entries, which the
// class row fills.
constexpr KindItems kindItems[] = {
    {ExplorerNodeKind::classesFolder, 2, {0, Command::addClasses}},
    {ExplorerNodeKind::modulesFolder, 2, {0, Command::newModule}},
    {ExplorerNodeKind::dataTypesFolder, 2, {0, Command::newDataType}},
    {ExplorerNodeKind::modelClass, 8,
     {0, Command::classWindow, Command::classProperties, Command::classSecondary, 0, Command::newMember, 0,
      Command::deleteClass}},
    {ExplorerNodeKind::member, 5, {0, Command::memberEditor, Command::memberDialog, 0, Command::deleteMember}},
    {ExplorerNodeKind::dataType, 4, {0, Command::dataTypeEditor, 0, Command::deleteDataType}},
    {ExplorerNodeKind::module, 4, {0, Command::moduleProperties, 0, Command::deleteModule}},
    {ExplorerNodeKind::unit, 4, {0, Command::unitProperties, 0, Command::deleteUnit}},
};

// One number serves as both the command id and the id of the item's text, so a new command needs a
// catalog text under the same number.
void addItem(KitPopupMenu& menu, std::uint16_t id)
{
    menu.appendItem(id, StringCatalog::kitText(id));
}

}  // namespace

// The explorer must already have its document, as the page's view settings are initialised from
// it. They are held as a member of the page, so each page has its own settings object.
ExplorerPage::ExplorerPage(ModelExplorerWindow& explorer, std::uint16_t number)
    : explorer_(explorer),
      list_(&explorer, styleList),
      applyButton_(&explorer, styleButton),
      resetButton_(&explorer, styleButton),
      editor_(std::make_unique<EditorControl>(&explorer, styleEditor)),
      viewSettings_(explorer.document()->viewSettings()),
      number_(number)
{
    applyButton_.setText(StringCatalog::kitText(applyCaption));
    applyButton_.setHelpText(StringCatalog::kitText(applyHelp));
    resetButton_.setText(StringCatalog::kitText(resetCaption));
    resetButton_.setHelpText(StringCatalog::kitText(resetHelp));
    editor_->setHelpText(StringCatalog::kitText(editorHelp));
    editor_->setDisplayToggle(false);
    editor_->setReadOnly(true);
}

ExplorerPage::~ExplorerPage()
{
    // The handler is replaced by an empty one before the rows go, so that a change of the current
    // row during clearing does not call back while the page is being destroyed.
    list_.swapCurrentChangeHandler(Delegate());
    list_.clear(true);
}

OutlineItem* ExplorerPage::rowOf(const ExplorerNode* node) const
{
    return list_.findItemByObject(node);
}

// Switches off list, editor and both buttons together; activate() is the counterpart. A control
// added to the page has to be entered in both, or it would stay visible on top of another page.
void ExplorerPage::deactivate()
{
    list_.setUpdateMode(false);
    list_.disable();
    list_.hide();
    editor_->setUpdateMode(false);
    editor_->disable();
    static_cast<KitWindow&>(*editor_).hide();
    applyButton_.hide();
    applyButton_.disable();
    resetButton_.hide();
    resetButton_.disable();
}

void ExplorerPage::activate()
{
    list_.setUpdateMode(true);
    list_.enable();
    list_.show();
    editor_->setUpdateMode(true);
    editor_->enable();
    static_cast<KitWindow&>(*editor_).show();
    applyButton_.show();
    applyButton_.enable();
    resetButton_.show();
    resetButton_.enable();
}

// The upper part is the same for all kinds of page and row, apart from the page and row state
// tested below; the rest comes from the kindItems table. The result holds no menu when the list
// has no event row, and showContextMenu() tests for that.
ExplorerContextMenu ExplorerPage::buildContextMenu()
{
    ExplorerContextMenu built;
    OutlineItem* row = list_.eventItem();
    if (!row)
        return built;
    const bool history = kind() == ExplorerPageKind::history;
    built.menu = std::make_unique<KitPopupMenu>();
    KitPopupMenu& menu = *built.menu;
    addItem(menu, row->isExpanded() ? Command::closeRow : Command::openRow);
    if (row->parent())
        addItem(menu, Command::closeParent);
    menu.appendSeparator();
    built.submenu = std::make_unique<KitPopupMenu>();
    addItem(*built.submenu, Command::newDocumentPage);
    addItem(*built.submenu, Command::newNodePage);
    if (!history)
        addItem(*built.submenu, Command::closePage);
    addItem(menu, Command::newPages);
    // The menu gets a bare pointer, so the submenu has to be handed out along with it and kept as
    // long as the menu is in use.
    menu.setPopupMenu(Command::newPages, built.submenu.get());
    menu.appendSeparator();
    addItem(menu, Command::search);
    if (kind() == ExplorerPageKind::browse)
        addItem(menu, Command::displayOptions);
    const auto* node = static_cast<const ExplorerNode*>(row->object());
    // History pages and rows without a node end with the common part.
    if (history || !node)
        return built;
    // A node kind that is not in the table simply adds nothing.
    for (const KindItems& entry : kindItems) {
        if (entry.kind != node->kind())
            continue;
        for (std::size_t n = 0; n < entry.count; ++n) {
            const std::uint16_t id = entry.items[n];
            if (id == 0)
                menu.appendSeparator();
            else
                addItem(menu, id);
        }
    }
    return built;
}

void ExplorerPage::showContextMenu()
{
    ExplorerContextMenu built = buildContextMenu();
    if (!built.menu)
        return;
    const std::uint16_t chosen = built.menu->execute(&list_.canvas(), list_.canvas().fromScreen(list_.menuPoint()));
    built = ExplorerContextMenu();
    // An id of 0 means that there is no command to carry out; it is also the value the table uses
    // for separators.
    if (chosen != 0)
        onMenuCommand(chosen);
}

void ExplorerPage::onMenuCommand(std::uint16_t id)
{
    // The event row is read from the list again, not passed along from the menu. Both the row and
    // its node may be null, and the command is then dropped.
    if (OutlineItem* row = list_.eventItem())
        if (auto* node = static_cast<ExplorerNode*>(row->object()))
            node->onCommand(id, *this);
}

void ExplorerHistoryPage::addEntry(ExplorerNode& node)
{
    OutlineList& list = this->list();
    OutlineItem* root = list.itemAt(0);
    if (!root)
        return;
    // Row 0 is the root, so the entries start at 1. An entry counts as the same when kind and item
    // agree, even if the node is another object. With rows root, A, B, C, adding B takes out row 2
    // and gives root, B, A, C.
    for (std::uint32_t row = 1; row < list.rowCount(); ++row) {
        auto* entry = static_cast<ExplorerNode*>(list.objectAt(row));
        if (entry && entry->kind() == node.kind() && entry->item() == node.item()) {
            // Taken out with its node kept, and put back first.
            list.removeRow(row, false);
            list.addChildAt(root, entry, entry->text(), 0, entry->image(), entry->selectedImage());
            return;
        }
    }
    // The given node may belong to a row of another page, and rows own their nodes, so the history
    // needs a copy of its own. Index 0 puts it above the older entries.
    ExplorerNode* entry = node.clone();
    list.addChildAt(root, entry, entry->text(), 0, entry->image(), entry->selectedImage());
}

}  // namespace modelyard
