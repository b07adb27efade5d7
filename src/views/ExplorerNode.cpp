// The explorer's node kinds: texts, images, children, validity and commands. The
// editor texts and applying an edited text back are in ExplorerNode-apply.cpp.
#include "views/ExplorerNode.h"

#include "dialogs/DiagramWindowDialogs.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "model/ClassLinkWalk.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/MemberTexts.h"
#include "model/MemberWindows.h"
#include "model/ModelClass.h"
#include "model/ModuleUnit.h"
#include "model/SourceModule.h"
#include "ui/DrawingResources.h"
#include "ui/MessageBox.h"
#include "views/ExplorerPage.h"
#include "views/ModelExplorerWindow.h"

#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Gives the rows of the explorer's outline their texts, images and child nodes, and carries out
// their context-menu commands. When a row is filled, addChildren makes one new node per child item
// and hands the nodes to the window, which adds them to the list. A command enters through
// ExplorerNode::onCommand, goes to the kind's onKindCommand and, if that returns false, on to
// onCommonCommand. Nodes hold bare item addresses and cast them to the concrete type, so
// isStillValid has to pass before an item is read. Deletions ask mayChangeItem first, then
// confirmDeletion, and mark the document modified last.
constexpr std::uint32_t textDocumentSearch = 11018;
constexpr std::uint32_t textDocumentHistory = 11019;
constexpr std::uint32_t textClassesFolder = 11020;
constexpr std::uint32_t textModulesFolder = 11021;
constexpr std::uint32_t textDataTypesFolder = 11022;
constexpr std::uint32_t textDeleteClass = 1019;
constexpr std::uint32_t textDeleteMember = 2108;
constexpr std::uint32_t textDeleteDataType = 985;
constexpr std::uint32_t textDeleteModule = 2096;
// The unit question of its own: 1407 asks about type mappings.
constexpr std::uint32_t textDeleteUnit = 13110;

// How one kind of document-level row looks. The caption and the file name can be combined, so a
// row shows the caption, the file name or both.
struct DocumentLevelLook {
    ExplorerNodeKind kind;
    std::uint32_t text;  // 0: the document's file name alone
    bool withFileName;
    std::uint16_t image;
};

// The document entry has to stay first, because lookOf falls back to the first entry.
constexpr DocumentLevelLook documentLevelLooks[] = {
    {ExplorerNodeKind::document, 0, true, 9127},
    {ExplorerNodeKind::classesFolder, textClassesFolder, false, 9125},
    {ExplorerNodeKind::modulesFolder, textModulesFolder, false, 9126},
    {ExplorerNodeKind::dataTypesFolder, textDataTypesFolder, false, 9124},
    {ExplorerNodeKind::searchRoot, textDocumentSearch, true, 9128},
    {ExplorerNodeKind::historyRoot, textDocumentHistory, true, 9129},
};

// Searches the table in order. For classesFolder it returns text 11020 without the file name and
// image 9125; a kind that is not in the table gets the document's look.
const DocumentLevelLook& lookOf(ExplorerNodeKind kind)
{
    for (const DocumentLevelLook& look : documentLevelLooks)
        if (look.kind == kind)
            return look;
    return documentLevelLooks[0];
}

// The cast is unchecked: rows passed here must hold an ExplorerNode as their object, or nothing.
ExplorerNode* nodeOf(const OutlineItem* row)
{
    return row ? static_cast<ExplorerNode*>(row->object()) : nullptr;
}

// The item of the parent row, when that row is of the kind; its address alone until
// it is found in the document's lists.
ObjectBase* parentItem(const OutlineItem* row, ExplorerNodeKind kind)
{
    // A null row, a null parent row and a parent of another kind all end in a null result, so
    // callers need a single test.
    const ExplorerNode* parent = nodeOf(row ? row->parent() : nullptr);
    return parent && parent->kind() == kind ? parent->item() : nullptr;
}

}  // namespace

// The base.

ExplorerNode::ExplorerNode(ModelExplorerWindow& explorer, ObjectBase* item, bool editable)
    : explorer_(&explorer), editable_(editable ? 1 : 0), item_(item)
{
}

// The call goes through explorer_, so the window must still exist when its nodes are destroyed.
ExplorerNode::~ExplorerNode()
{
    explorer_->forgetNode(this);
}

// Callers need an explorer that has a document, since the pointer is dereferenced as it stands.
ProjectDocument& ExplorerNode::document() const
{
    return *explorer_->document();
}

const KitBitmap* ExplorerNode::image()
{
    return nullptr;
}

// The address is that of a bitmap the drawing resources return by reference, so the caller gets
// nothing to free.
const KitBitmap* ExplorerNode::imageOf(std::uint16_t id)
{
    return &drawingResources().imageById(id);
}

// Members, data types and units keep this empty version, which makes their rows leaves.
void ExplorerNode::addChildren(OutlineList&, OutlineItem*) {}

// Class, data type and unit nodes are constructed editable only when their unit has a module,
// members always. Folders and modules are constructed as not editable but still get the ready
// text, because the read-only note is meant only for kinds with an editable text.
KitString ExplorerNode::statusText() const
{
    switch (kind()) {
    case ExplorerNodeKind::modelClass:
    case ExplorerNodeKind::member:
    case ExplorerNodeKind::dataType:
    case ExplorerNodeKind::unit: return StringCatalog::kitText(isEditable() ? readyText : readOnlyText);
    default: return StringCatalog::kitText(readyText);
    }
}

// The default knows no commands, so every id goes on to the common ones.
bool ExplorerNode::onKindCommand(std::uint16_t, ExplorerPage&)
{
    return false;
}

void ExplorerNode::onCommand(std::uint16_t id, ExplorerPage& page)
{
    // The row is looked up in the page for each command, as the node itself keeps no pointer to
    // it.
    OutlineItem* row = page.rowOf(this);
    // A row whose item went elsewhere reaches nothing.
    if (!row || !isStillValid(row) || !explorer_->document())
        return;
    // After a true result no member is touched, because a delete command may have destroyed this
    // node along with its row. That is also why a kind returns true for a command it refused: the
    // id is dealt with and must not reach the common commands.
    if (!onKindCommand(id, page))
        onCommonCommand(id, page, row);
}

// Needs the row that onCommand has looked up and found valid. Ids it does not know, such as
// newPages (9144), give false and change nothing.
bool ExplorerNode::onCommonCommand(std::uint16_t id, ExplorerPage& page, OutlineItem* row)
{
    ModelExplorerWindow& explorer = *explorer_;
    switch (id) {
    case Command::closeRow: explorer.collapseRow(page, row); return true;
    case Command::openRow:
        // Only on a browse page does opening go through the window's expandRow; elsewhere the row
        // is just set expanded in the list.
        if (page.kind() == ExplorerPageKind::browse)
            explorer.expandRow(page.list(), row);
        else
            page.list().setExpanded(row, true);
        return true;
    case Command::closeParent: explorer.collapseRow(page, row->parent()); return true;
    case Command::newDocumentPage: explorer.openBrowsePage(nullptr); return true;
    // A node belongs to one row, so the new page gets a copy of its own that points at the same
    // item.
    case Command::newNodePage: explorer.openBrowsePage(clone()); return true;
    case Command::closePage:
        // The history page stays: the window always has a page.
        if (page.kind() != ExplorerPageKind::history)
            explorer.closePage(&page);
        return true;
    case Command::search: explorer.openFilterDialog(); return true;
    case Command::displayOptions: explorer.refreshClassRows(); return true;
    default: return false;
    }
}

// Reads the item itself, not just its address, so the item must be known to exist. The box is
// shown here, and callers only have to stop on false.
bool ExplorerNode::refuseUnlessChangeable(const ModelItemBase* item, bool isClass)
{
    if (!item || item->mayChange())
        return true;
    if (isClass) {
        NoticeBox box(explorer_, StringCatalog::kitText(classLockedText));
        box.setHelpId(classLockedHelp);
        box.execute();
    } else {
        ErrorBox box(explorer_, MessageBoxStyle::ok, StringCatalog::kitText(mayNotChangeText));
        box.setHelpId(mayNotChangeHelp);
        box.execute();
    }
    return false;
}

bool ExplorerNode::confirmDeletion(std::uint32_t questionText)
{
    // With option 753 off nothing is asked and the deletion goes ahead.
    if (!document().option753())
        return true;
    QueryBox box(explorer_, MessageBoxStyle::yesNo, StringCatalog::kitText(questionText));
    box.setHelpId(deleteQuestionHelp);
    // Only an answer of No stops the deletion; every other result goes on.
    return box.execute() != resultNo;
}

// Kinds 1 to 4, 10 and 11.

DocumentLevelNode::DocumentLevelNode(ModelExplorerWindow& explorer, ExplorerNodeKind kind)
    : ExplorerNode(explorer, explorer.document(), false), kind_(kind)
{
}

// These rows have no text to edit. Since applyText accepts anything for them, leaving such a row
// is never held up.
DynString DocumentLevelNode::editorText()
{
    return DynString();
}

// Joins caption and file name with one blank, which is left out when there is no caption. With a
// file name of a.prj the document row shows "a.prj", the search root its caption, a blank and
// "a.prj", and the classes folder its caption alone.
KitString DocumentLevelNode::text()
{
    const DocumentLevelLook& look = lookOf(kind_);
    // The std::string copies the characters within this statement, while the temporary KitString
    // still lives; a kept chars() pointer would outlast it.
    std::string text = look.text ? StringCatalog::kitText(look.text).chars() : "";
    if (look.withFileName) {
        if (!text.empty())
            text += ' ';
        text += document().fileName().chars();
    }
    return KitString(text.c_str());
}

const KitBitmap* DocumentLevelNode::image()
{
    return imageOf(lookOf(kind_).image);
}

// Only the document and its three folders get children here. The folders read the document's lists
// afresh at each call, so a refilled row shows the current items.
void DocumentLevelNode::addChildren(OutlineList& list, OutlineItem* row)
{
    ModelExplorerWindow& window = explorer();
    ProjectDocument& doc = document();
    std::vector<ExplorerNode*> nodes;
    switch (kind_) {
    case ExplorerNodeKind::document:
        // The three folders keep this order, because they are added last and not sorted.
        window.addNodesLast(list, row,
                            {new DocumentLevelNode(window, ExplorerNodeKind::classesFolder),
                             new DocumentLevelNode(window, ExplorerNodeKind::modulesFolder),
                             new DocumentLevelNode(window, ExplorerNodeKind::dataTypesFolder)});
        return;
    case ExplorerNodeKind::classesFolder:
        nodes.reserve(static_cast<std::size_t>(doc.classes().count()));
        // The loop has no step of its own: advance() returns the current item and moves on, so it
        // must be called exactly once per round.
        for (ItemListIter it(doc.classes()); it.valid();)
            nodes.push_back(new ClassNode(window, static_cast<ModelClass*>(it.advance())));
        break;
    case ExplorerNodeKind::modulesFolder:
        for (ItemListIter it(doc.modules()); it.valid();)
            nodes.push_back(new ModuleNode(window, static_cast<SourceModule*>(it.advance())));
        break;
    case ExplorerNodeKind::dataTypesFolder:
        for (ItemListIter it(doc.dataTypes()); it.valid();)
            nodes.push_back(new DataTypeNode(window, static_cast<DataTypeItem*>(it.advance())));
        break;
    // The search and history roots get no children from here.
    default: return;
    }
    // Unlike the folders under the document, the items within a folder are sorted by the window.
    window.addNodesSorted(list, row, std::move(nodes));
}

// The copy takes over the kind but no children; those are made when addChildren runs for its own
// row.
ExplorerNode* DocumentLevelNode::clone()
{
    return new DocumentLevelNode(explorer(), kind_);
}

// Each command is tested together with the kind, so a folder answers only its own command. The
// same id on another folder returns false and falls through to the common commands.
bool DocumentLevelNode::onKindCommand(std::uint16_t id, ExplorerPage&)
{
    ModelExplorerWindow& window = explorer();
    ProjectDocument& doc = document();
    if (kind_ == ExplorerNodeKind::classesFolder && id == Command::addClasses) {
        addClassesByNameToDocument(doc);
        return true;
    }
    if (kind_ == ExplorerNodeKind::modulesFolder && id == Command::newModule) {
        const std::string base = StringCatalog::kitText(newNameText).chars();
        std::string name = base;
        // Counts up until the name is free. If the base name and the base name with 1 are both
        // taken, the new module gets the base name with 2.
        for (int n = 1; doc.findModule(name.c_str()); ++n)
            name = base + std::to_string(n);
        // The new module is a copy of the default module under the free name. If there is no
        // default module or the copy fails, nothing opens, and the command still counts as
        // handled.
        SourceModule* pattern = doc.ensureDefaultModule();
        if (SourceModule* module = pattern ? SourceModule::cloneFrom(*pattern, name.c_str()) : nullptr)
            module->openProperties(&window);
        return true;
    }
    if (kind_ == ExplorerNodeKind::dataTypesFolder && id == Command::newDataType) {
        auto* dataType = new DataTypeItem(&doc);
        dataType->setName(StringCatalog::kitText(newNameText).chars());
        // The item has to be in the list before the views update and the editor opens, because
        // DataTypeNode::isStillValid accepts only data types found there.
        doc.dataTypes().append(dataType);
        doc.updateAllViews(dataType, false);
        doc.setModified(true);
        dataType->openEditor(&window);
        return true;
    }
    return false;
}

// Classes.

ClassNode::ClassNode(ModelExplorerWindow& explorer, ModelClass* modelClass)
    : ExplorerNode(explorer, modelClass, modelClass->declarationUnit().module() != nullptr)
{
}

// Only casts the stored address. The class behind it may be gone, so the result is to be followed
// only once isStillValid has found it.
ModelClass* ClassNode::modelClass() const
{
    return static_cast<ModelClass*>(item());
}

KitString ClassNode::text()
{
    return modelClass()->qualifiedName().toKitString();
}

const KitBitmap* ClassNode::image()
{
    return imageOf(modelClass()->declarationUnit().icon());
}

void ClassNode::addChildren(OutlineList& list, OutlineItem* row)
{
    // The settings of the page that shows the list decide which members appear; a list that
    // belongs to no page uses the document's settings.
    ExplorerPage* page = explorer().pageOfList(&list);
    ItemList members;
    modelClass()->collectMembers(members, page ? page->viewSettings() : document().viewSettings(), true);
    std::vector<ExplorerNode*> nodes;
    nodes.reserve(static_cast<std::size_t>(members.count()));
    for (ItemListIter it(members); it.valid();)
        nodes.push_back(new MemberNode(explorer(), static_cast<ClassMember*>(it.advance())));
    // The members belong to their classes and were only gathered here, so the temporary list lets
    // go of them before it is destroyed.
    members.detachAll();
    // Members are not sorted and keep the order in which collectMembers delivered them.
    explorer().addNodesLast(list, row, nodes);
}

bool ClassNode::isStillValid(const OutlineItem*)
{
    return document().classes().find(item());
}

ExplorerNode* ClassNode::clone()
{
    return new ClassNode(explorer(), modelClass());
}

// Passing true selects the class notice; data types and modules pass false and get the error box.
bool ClassNode::mayChangeItem()
{
    return refuseUnlessChangeable(modelClass(), true);
}

bool ClassNode::onKindCommand(std::uint16_t id, ExplorerPage&)
{
    ModelClass* modelClass = this->modelClass();
    ModelExplorerWindow& window = explorer();
    switch (id) {
    case Command::classWindow: modelClass->openClassWindow(); return true;
    case Command::classProperties: modelClass->openPropertiesDialog(&window); return true;
    case Command::classSecondary: modelClass->openSecondaryDialog(&window); return true;
    case Command::newMember: {
        if (!mayChangeItem())
            return true;
        auto* member = new ClassMember(modelClass);
        member->setName(StringCatalog::kitText(newNameText).chars());
        member->setVisibility(3);
        member->setTypeCode(0);
        // Reported only once name, visibility and type code are set, and before the editor opens
        // on the new member.
        member->changed(true);
        member->openEditor(&window);
        return true;
    }
    case Command::deleteClass: {
        if (!mayChangeItem() || !confirmDeletion(textDeleteClass))
            return true;
        // The reference is fetched before the delete, because document() reads this node, which
        // may be gone afterwards.
        ProjectDocument& doc = document();
        // The question box may have been open in the meantime, so the class is looked up by
        // address once more; if it is no longer listed, the command ends without a change.
        if (!doc.classes().find(modelClass))
            return true;
        // This node may go with the class's rows: nothing of it is used after.
        delete modelClass;
        // No item is named to the views, as the class no longer exists.
        doc.updateAllViews(nullptr, false);
        doc.setModified(true);
        return true;
    }
    default: return false;
    }
}

// Members.

MemberNode::MemberNode(ModelExplorerWindow& explorer, ClassMember* member) : ExplorerNode(explorer, member, true) {}

ClassMember* MemberNode::member() const
{
    return static_cast<ClassMember*>(item());
}

// The label comes back as an object to be freed, which the unique_ptr does after the text is
// copied into a KitString. A missing label gives an empty text.
KitString MemberNode::text()
{
    std::unique_ptr<DynString> label{memberDisplayLabel(*member(), document().viewSettings())};
    return label ? label->toKitString() : KitString();
}

const KitBitmap* MemberNode::image()
{
    return imageOf(member()->declarationUnit().icon());
}

// Valid only below a class row. For a row under class D that shows a member declared in its base
// B, the walk upward from D finds the address in B's list. The parent is cast and followed only
// after the document's class list has confirmed it.
bool MemberNode::isStillValid(const OutlineItem* row)
{
    // Addresses only until the class is known to be the document's.
    ObjectBase* parent = parentItem(row, ExplorerNodeKind::modelClass);
    if (!parent || !document().classes().find(parent))
        return false;
    // A class row lists inherited members too, when its settings ask for them.
    for (ModelClass* shown : classesUpward(*static_cast<ModelClass*>(parent), false))
        if (shown->members().find(item()))
            return true;
    // No class on the way up holds the address: the member was deleted or sits elsewhere, and it
    // must not be followed.
    return false;
}

ExplorerNode* MemberNode::clone()
{
    return new MemberNode(explorer(), member());
}

bool MemberNode::onKindCommand(std::uint16_t id, ExplorerPage&)
{
    ClassMember* member = this->member();
    switch (id) {
    case Command::memberEditor: member->openEditor(&explorer()); return true;
    case Command::memberDialog: openMemberDialog(*member, &explorer()); return true;
    case Command::deleteMember: {
        if (!mayChangeItem() || !confirmDeletion(textDeleteMember))
            return true;
        // Fetched before the delete, since the node may not outlive its member.
        ProjectDocument& doc = document();
        delete member;
        doc.setModified(true);
        return true;
    }
    default: return false;
    }
}

// Data types.

DataTypeNode::DataTypeNode(ModelExplorerWindow& explorer, DataTypeItem* dataType)
    : ExplorerNode(explorer, dataType, dataType->moduleUnit().module() != nullptr)
{
}

DataTypeItem* DataTypeNode::dataType() const
{
    return static_cast<DataTypeItem*>(item());
}

KitString DataTypeNode::text()
{
    return dataType()->nameRef().toKitString();
}

// The icon is that of the unit holding the data type, so the data type's row and its unit's row
// show the same image.
const KitBitmap* DataTypeNode::image()
{
    return imageOf(dataType()->moduleUnit().icon());
}

bool DataTypeNode::isStillValid(const OutlineItem*)
{
    return document().dataTypes().find(item());
}

ExplorerNode* DataTypeNode::clone()
{
    return new DataTypeNode(explorer(), dataType());
}

bool DataTypeNode::mayChangeItem()
{
    return refuseUnlessChangeable(dataType(), false);
}

bool DataTypeNode::onKindCommand(std::uint16_t id, ExplorerPage&)
{
    DataTypeItem* dataType = this->dataType();
    switch (id) {
    case Command::dataTypeEditor: dataType->openEditor(&explorer()); return true;
    case Command::deleteDataType: {
        if (!mayChangeItem() || !confirmDeletion(textDeleteDataType))
            return true;
        // Both questions come before this point, so a refusal or a No leaves the data type and the
        // modified mark untouched.
        ProjectDocument& doc = document();
        delete dataType;
        doc.setModified(true);
        return true;
    }
    default: return false;
    }
}

// Modules.

ModuleNode::ModuleNode(ModelExplorerWindow& explorer, SourceModule* module) : ExplorerNode(explorer, module, false) {}

SourceModule* ModuleNode::module() const
{
    return static_cast<SourceModule*>(item());
}

DynString ModuleNode::editorText()
{
    return DynString();
}

KitString ModuleNode::text()
{
    return module()->name().toKitString();
}

// All modules share one fixed image; the icons of classes, members and data types come from their
// units instead.
const KitBitmap* ModuleNode::image()
{
    return imageOf(imageId);
}

// Units are added in the module's own order and not sorted, unlike the modules themselves in their
// folder.
void ModuleNode::addChildren(OutlineList& list, OutlineItem* row)
{
    std::vector<ExplorerNode*> nodes;
    nodes.reserve(static_cast<std::size_t>(module()->units().count()));
    for (ItemListIter it(module()->units()); it.valid();)
        nodes.push_back(new UnitNode(explorer(), static_cast<ModuleUnit*>(it.advance())));
    explorer().addNodesLast(list, row, nodes);
}

bool ModuleNode::isStillValid(const OutlineItem*)
{
    return document().modules().find(item());
}

ExplorerNode* ModuleNode::clone()
{
    return new ModuleNode(explorer(), module());
}

bool ModuleNode::mayChangeItem()
{
    return refuseUnlessChangeable(module(), false);
}

bool ModuleNode::onKindCommand(std::uint16_t id, ExplorerPage&)
{
    SourceModule* module = this->module();
    switch (id) {
    case Command::moduleProperties: module->openProperties(&explorer()); return true;
    case Command::deleteModule: {
        if (!mayChangeItem() || !confirmDeletion(textDeleteModule))
            return true;
        // Kept in a local so that setModified does not need this node once the module is deleted.
        ProjectDocument& doc = document();
        delete module;
        doc.setModified(true);
        return true;
    }
    default: return false;
    }
}

// Units.

UnitNode::UnitNode(ModelExplorerWindow& explorer, ModuleUnit* unit)
    : ExplorerNode(explorer, unit, unit->module() != nullptr)
{
}

ModuleUnit* UnitNode::unit() const
{
    return static_cast<ModuleUnit*>(item());
}

KitString UnitNode::text()
{
    return unit()->label().toKitString();
}

const KitBitmap* UnitNode::image()
{
    return imageOf(unit()->icon());
}

// A unit counts only within the module its row stands under: moved to another module, it still
// exists, but the old row is no longer valid. The tests run left to right, so the parent is
// followed as a module only after the document's list has confirmed its address.
bool UnitNode::isStillValid(const OutlineItem* row)
{
    ObjectBase* parent = parentItem(row, ExplorerNodeKind::module);
    return parent && document().modules().find(parent) && static_cast<SourceModule*>(parent)->units().find(item());
}

ExplorerNode* UnitNode::clone()
{
    return new UnitNode(explorer(), unit());
}

bool UnitNode::onKindCommand(std::uint16_t id, ExplorerPage&)
{
    ModuleUnit* unit = this->unit();
    switch (id) {
    case Command::unitProperties:
        // Units have no dialog of their own: their module's lists them.
        if (SourceModule* module = unit->module())
            module->openProperties(&explorer());
        // Also reached when the unit has no module: nothing opens, and the command is still
        // handled.
        return true;
    case Command::deleteUnit: {
        if (!mayChangeItem() || !confirmDeletion(textDeleteUnit))
            return true;
        ProjectDocument& doc = document();
        // A unit is taken out through its own remove() rather than deleted here, and its pointer
        // is not used again.
        unit->remove();
        doc.setModified(true);
        return true;
    }
    default: return false;
    }
}

}  // namespace modelyard
