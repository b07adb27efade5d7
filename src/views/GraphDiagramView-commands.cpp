// The graph view's commands, its node, edge and background menus, the menu bar's
// states, the member-row clipboard and the clipboard pictures.

#include "views/GraphDiagramView.h"

#include "diagram/ClassGraphEdits.h"
#include "diagram/DiagramArranger.h"
#include "diagram/EntityDiagram.h"
#include "diagram/GraphRenderer.h"
#include "dialogs/DiagramWindowDialogs.h"
#include "dialogs/DocumentChoices.h"
#include "document/RelationListWindow.h"
#include "document/ItemClipboard.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "foundation/TransferFormat.h"
#include "kit/KitClipboard.h"
#include "kit/KitMenu.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/MemberWindows.h"
#include "model/ModelClass.h"
#include "model/OrderCommands.h"
#include "model/ViewDefinition.h"
#include "reports/DocumentPrinting.h"
#include "ui/MessageBox.h"
#include "ui/ProgramShell.h"

#include <algorithm>
#include <iterator>

namespace modelyard {
namespace {

namespace Command {
// The same numbers select the case in onCommand and name the menu entries' resources (ResId), so a
// number can't be changed here alone.
constexpr std::uint16_t deleteSelection = 652;
constexpr std::uint16_t newClasses = 656;
constexpr std::uint16_t cut = 657;
constexpr std::uint16_t copy = 658;
constexpr std::uint16_t paste = 659;
constexpr std::uint16_t classProperties = 663;
constexpr std::uint16_t print = 672;
constexpr std::uint16_t printMembers = 747;
constexpr std::uint16_t printTopDown = 748;
constexpr std::uint16_t ownerGroups = 766;
constexpr std::uint16_t newDerived = 664;
constexpr std::uint16_t chooseDerived = 665;
constexpr std::uint16_t deleteNode = 666;
constexpr std::uint16_t removeBases = 667;
constexpr std::uint16_t overview = 674;
constexpr std::uint16_t sharedNodes = 675;
constexpr std::uint16_t newCodeItems = 676;
constexpr std::uint16_t itemModules = 677;
constexpr std::uint16_t deleteItem = 678;
constexpr std::uint16_t browserPanel = 679;
constexpr std::uint16_t codeItems = 680;
constexpr std::uint16_t newBase = 702;
constexpr std::uint16_t chooseBases = 703;
constexpr std::uint16_t markAll = 708;
constexpr std::uint16_t font = 710;
constexpr std::uint16_t secondaryDialog = 718;
constexpr std::uint16_t toPredecessor = 720;
constexpr std::uint16_t toSuccessor = 721;
constexpr std::uint16_t up = 722;
constexpr std::uint16_t down = 723;
constexpr std::uint16_t nodeMenu = 725;
constexpr std::uint16_t edgeSquares = 741;
constexpr std::uint16_t storedView = 744;
constexpr std::uint16_t wholeDocument = 745;
constexpr std::uint16_t relationWindow = 746;
constexpr std::uint16_t showMembers = 754;
constexpr std::uint16_t hideMembers = 755;
constexpr std::uint16_t showDerived = 756;
constexpr std::uint16_t hideDerived = 757;
constexpr std::uint16_t showMembersOfMarked = 758;
constexpr std::uint16_t hideMembersOfMarked = 759;
constexpr std::uint16_t showDerivedOfMarked = 760;
constexpr std::uint16_t hideDerivedOfMarked = 761;
constexpr std::uint16_t showAllDerived = 762;
constexpr std::uint16_t orderDerived = 770;
constexpr std::uint16_t orderBases = 771;
constexpr std::uint16_t sorted = 774;
// With a stored view shown, the direct bases and derived classes of the marked classes join it; on
// the whole document a new view is made instead.
constexpr std::uint16_t relatedOrNewView = 796;
// With a stored view shown, the marked classes leave it but stay in the model; on the whole
// document a new view is made instead.
constexpr std::uint16_t removeOrNewView = 797;
constexpr std::uint16_t newMember = 8909;
constexpr std::uint16_t memberEditor = 8910;
constexpr std::uint16_t memberDialog = 8911;
constexpr std::uint16_t deleteHotMember = 8912;
constexpr std::uint16_t deleteSelectedMembers = 8913;
constexpr std::uint16_t editSelectedMembers = 8914;
constexpr std::uint16_t previousSibling = 8915;
constexpr std::uint16_t nextSibling = 8916;
constexpr std::uint16_t linkDialog = 8918;
constexpr std::uint16_t removeLink = 8919;
constexpr std::uint16_t classWindow = 8947;
constexpr std::uint16_t statisticsOfView = 8962;
constexpr std::uint16_t statisticsOfMarked = 8963;
constexpr std::uint16_t copyVisible = 9181;
constexpr std::uint16_t copyWhole = 9182;
}  // namespace Command

// On a code item node the class window and the properties entries open the item's
// modules dialog instead.

constexpr std::uint32_t textNewName = 1132;
constexpr std::uint32_t textDeleteHotMember = 2111;
constexpr std::uint32_t textDeleteSelectedMembers = 946;
constexpr std::uint32_t textDeleteClass = 2112;
constexpr std::uint32_t textDeleteItem = 1020;
constexpr std::uint32_t textMemberNotChangeable = 2054;
constexpr std::uint32_t textClassNotChangeable = 1136;
constexpr std::uint32_t textClassDiagram = 2052;
constexpr std::int32_t helpDeleteHotMember = 3197;
constexpr std::int32_t helpDeleteSelectedMembers = 3198;
constexpr std::int32_t helpDeleteClass = 3199;
constexpr std::int32_t helpDeleteItem = 3210;
// Used with textDeleteSelectedMembers when rows go through the general delete or cut; command 8913
// asks the same question with helpDeleteSelectedMembers.
constexpr std::int32_t helpDeleteRows = 3203;
constexpr std::int32_t helpMemberNotChangeable = 3115;
constexpr std::int32_t helpClassNotChangeable = 3196;
// Between the member names of the plain-text copy.
constexpr const char* memberNameSeparator = "\n";

constexpr int memberFormat = ItemTransferFormat::members;
constexpr int classFormat = ItemTransferFormat::classes;
constexpr int dataTypeFormat = ItemTransferFormat::dataTypes;

// Null for no node, for a node that is no box and for a box whose object is no ModelClass, so
// callers need just one test before they treat a node as a class.
ModelClass* boxClass(const GraphNode* node)
{
    return node && node->kind() == GraphItemKind::box ? dynamic_cast<ModelClass*>(node->modelObject()) : nullptr;
}

ClassCodeItem* itemOf(const GraphNode* node)
{
    return node && node->kind() == GraphItemKind::codeItem ? dynamic_cast<ClassCodeItem*>(node->modelObject())
                                                             : nullptr;
}

// Callback for the arranger's markAll and setMark, whose trailing arguments arrive as a va_list.
// The first of them must be a GraphDiagramView pointer, since va_arg can't check the type; a null
// view means that nobody is told.
void markChanged(GraphNode* node, va_list args)
{
    if (auto* view = va_arg(args, GraphDiagramView*))
        view->elementChanged(node, true);
}

bool onClipboard(int format)
{
    return KitClipboard::holdsFormat(TransferFormat::id(format));
}

bool opensItemModules(std::uint16_t id)
{
    return id == Command::itemModules || id == Command::classProperties || id == Command::classWindow;
}

}  // namespace

ModelClass* GraphDiagramView::currentClass() const
{
    return boxClass(currentNode());
}

// When option753 is 0 no question is asked and the answer counts as yes, so callers go on to
// delete at once.
bool GraphDiagramView::confirm(std::uint32_t textId, std::int32_t helpId)
{
    if (!projectDocument()->option753())
        return true;
    QueryBox box(this, MessageBoxStyle::yesNo, StringCatalog::kitText(textId));
    box.setHelpId(helpId);
    return box.execute() == resultYes;
}

// Three outcomes: no class gives false without a message, a changeable class gives true, and any
// other class gives false after a notice. Callers may therefore pass the result of currentClass()
// untested.
bool GraphDiagramView::classEditable(ModelClass* modelClass)
{
    if (!modelClass || modelClass->mayChange())
        return modelClass != nullptr;
    NoticeBox box(this, StringCatalog::kitText(textClassNotChangeable));
    box.setHelpId(helpClassNotChangeable);
    box.execute();
    return false;
}

// An empty list passes, since all_of is true for no elements. Callers that need at least one row
// have to test for that themselves. One member without the right fails the whole list, so a group
// is changed completely or not at all.
bool GraphDiagramView::membersEditable(const std::vector<ClassMember*>& members, bool silent)
{
    const bool all = std::all_of(members.begin(), members.end(), [](const ClassMember* m) { return m->mayChange(); });
    if (!all && !silent) {
        ErrorBox box(this, MessageBoxStyle::ok, StringCatalog::kitText(textMemberNotChangeable));
        box.setHelpId(helpMemberNotChangeable);
        box.execute();
    }
    return all;
}

bool GraphDiagramView::onCommand(std::uint16_t id)
{
    // False tells the caller that the command was not taken; nothing has been touched at this
    // point.
    if (programShell().isBusy())
        return false;
    // Every command works on the graph as the model stands.
    bringUpToDate();
    ProjectDocument& document = *projectDocument();
    DiagramArranger* arranger = graph();
    GraphNode* current = currentNode();
    ModelClass* modelClass = currentClass();
    // Has to come before the switch: on a code item node modelClass is null, so the class cases
    // below would do nothing for these ids.
    if (opensItemModules(id) && itemOf(current)) {
        document.chooseCodeItemModules(this, current);
        return true;
    }
    // Most cases return true even if there was nothing to act on, which says that the id belongs
    // to this view, not that something changed.
    switch (id) {
    case Command::deleteSelection: {
        // Selected rows are what Delete takes; when they may not be changed, nothing
        // goes, rather than the marked classes.
        std::vector<ClassMember*> rows;
        selectedRowsOf(current, rows);
        if (rows.empty())
            deleteMarkedClasses(document.option753() != 0);
        else
            deleteRows(current, true, helpDeleteRows);
        return true;
    }
    case Command::newClasses:
        addClassesByName(document, *this);
        return true;
    case Command::classWindow:
        if (modelClass)
            modelClass->openClassWindow();
        return true;
    case Command::classProperties:
        if (modelClass)
            modelClass->openPropertiesDialog(this);
        return true;
    case Command::secondaryDialog:
        if (modelClass)
            modelClass->openSecondaryDialog(this);
        return true;
    case Command::cut:
        cutRows();
        return true;
    case Command::copy:
        // Member rows selected in the current node come first. Only when no row was copied are the
        // marked objects taken as classes.
        if (!copyRows(current)) {
            ItemList classes;
            collectMarkedObjects(classes);
            copyClassesToClipboard(document, classes);
            // The list merely borrows the model's objects, so it lets go of them before it is
            // destroyed.
            classes.detachAll();
        }
        return true;
    case Command::paste:
        // The clipboard's contents decide where the data goes. Classes go to the document and the
        // current view. Data types become members when a changeable class is current, and go to
        // the document when no class is, provided no member rows are on the clipboard as well.
        if (!pasteRows(current)) {
            if (onClipboard(classFormat))
                pasteClassesFromClipboard(ClassPasteTarget{document, currentViewDefinition(), this});
            else if (onClipboard(dataTypeFormat) && !onClipboard(memberFormat))
                pasteDataTypesFromClipboard(document);
        }
        return true;
    case Command::newDerived:
    case Command::newBase:
        // Without a current node the new classes stand alone. On a node that is no class,
        // modelClass is null, classEditable says no silently and nothing is added.
        if (!current)
            addClassesByName(document, *this);
        else if (classEditable(modelClass)) {
            if (id == Command::newDerived)
                addDerivedClassesByName(document, *this, modelClass);
            else
                addBaseClassesByName(document, *this, modelClass);
        }
        return true;
    case Command::chooseDerived:
    case Command::chooseBases:
        if (modelClass && classEditable(modelClass)) {
            const bool linked = id == Command::chooseDerived ? addDerivedClasses(document, *this, current)
                                                             : addBaseClasses(document, *this, current);
            // Leaving the choice without a new link keeps the document unmodified and spares the
            // relayout.
            if (linked) {
                document.setModified(true);
                refreshAllViews(static_cast<int>(RefreshMode::relayout));
            }
        }
        return true;
    case Command::newCodeItems:
        if (modelClass && classEditable(modelClass))
            addCodeItemsByName(document, *this, modelClass);
        return true;
    // Reached only when the current node is no code item, since the test before the switch has
    // dealt with those; there are no modules to choose then.
    case Command::itemModules:
        return true;
    case Command::linkDialog:
        // bringUpToDate above may have rebuilt the graph since the menu was opened, so the
        // remembered edge is looked up before it is used.
        if (edgeStillThere())
            document.editBaseClassLink(this, edgeMenuTarget_);
        return true;
    case Command::deleteNode:
        deleteCurrentNode();
        return true;
    case Command::removeBases:
        if (modelClass && classEditable(modelClass)) {
            // View updates stay off while the links are removed one after the other, and come back
            // once the document is marked as modified. An early exit between the two calls would
            // leave them off.
            document.setViewUpdates(false);
            detachIncomingEdges(document, *this, current);
            document.setModified(true);
            document.setViewUpdates(true);
        }
        return true;
    case Command::sharedNodes:
        if (option675())
            disableSharedClassNodes(*this);
        else
            enableSharedClassNodes(*this);
        return true;
    case Command::deleteItem:
        if (ClassCodeItem* item = itemOf(current); item && item->ownerClass()) {
            if (!item->mayChange()) {
                classEditable(item->ownerClass());
                return true;
            }
            if (!confirm(textDeleteItem, helpDeleteItem))
                return true;
            // The owner is fetched while the item still exists, because the update below needs it
            // after the item is gone. The view gives up its current node before that node's object
            // is deleted; from then on only owner may be used.
            ModelClass* owner = item->ownerClass();
            setCurrentNode(nullptr);
            deleteNodeItem(*this, current);
            document.setModified(true);
            document.updateViews(static_cast<int>(RefreshMode::relayout), owner, nullptr);
        }
        return true;
    case Command::codeItems:
        // The option belongs to this view, so only this view is laid out again; compare
        // edgeSquares, where the document holds the option and all views are refreshed.
        setOption680(option680() ? 0 : 1);
        refresh(static_cast<int>(RefreshMode::relayout));
        return true;
    case Command::markAll:
        if (arranger)
            arranger->markAll(1, &markChanged, this);
        return true;
    case Command::font: {
        KitFont chosen = nameFont();
        // The chooser edits a copy, so a cancelled choice leaves the view's font as it was. The
        // canvas gets the new font before the refresh, so that the layout is made with it.
        if (chooseViewFont(this, chosen)) {
            setNameFont(chosen);
            diagramCanvas().setFont(chosen);
            refresh(static_cast<int>(RefreshMode::relayout));
        }
        return true;
    }
    case Command::toPredecessor:
    case Command::toSuccessor:
    case Command::up:
    case Command::down:
    case Command::previousSibling:
    case Command::nextSibling:
        navigate(id);
        return true;
    case Command::nodeMenu:
        if (current)
            showNodeMenu(canvasDevice().logicToPixel(canvasRect(*current).topRight()),
                         current);
        return true;
    case Command::edgeSquares:
        document.setEdgeSquareOption(document.edgeSquareOption() ? 0 : 1);
        refreshAllViews(static_cast<int>(RefreshMode::repaint));
        return true;
    case Command::showMembers:
    case Command::hideMembers:
        if (modelClass) {
            // The flag is kept in the model class and not in the view, so the other views change
            // with it.
            modelClass->setShowMembers(id == Command::showMembers);
            refreshAllViews(static_cast<int>(RefreshMode::relayout));
        }
        return true;
    case Command::showDerived:
    case Command::hideDerived:
        if (modelClass) {
            // The flag means "collapsed", so hiding stores true and showing stores false, the
            // reverse of the member flag above.
            modelClass->setDerivedCollapsed(id == Command::hideDerived);
            refreshAllViews(static_cast<int>(RefreshMode::relayout));
        }
        return true;
    case Command::showMembersOfMarked:
    case Command::hideMembersOfMarked:
        setFlagOfMarked(true, id == Command::showMembersOfMarked);
        return true;
    case Command::showDerivedOfMarked:
    case Command::hideDerivedOfMarked:
        setFlagOfMarked(false, id == Command::hideDerivedOfMarked);
        return true;
    case Command::showAllDerived:
        // Runs over the classes of the whole document, including those the current view leaves
        // out.
        for (ItemListIter it(document.classes()); it.valid();)
            static_cast<ModelClass*>(it.advance())->setDerivedCollapsed(false);
        refreshAllViews(static_cast<int>(RefreshMode::relayout));
        return true;
    case Command::orderDerived:
        if (modelClass && orderDerivedClasses(*modelClass) == 1)
            refreshDefinitionViews(static_cast<int>(RefreshMode::relayout));
        return true;
    case Command::orderBases:
        if (modelClass)
            orderBaseClasses(*modelClass);
        return true;
    case Command::sorted:
        // Toggles: an option value of 0 passes true, any other value passes false.
        setSortOption(*this, option774() == 0);
        return true;
    case Command::relatedOrNewView:
        addRelatedClasses();
        return true;
    case Command::removeOrNewView:
        removeMarkedClasses();
        return true;
    case Command::newMember:
        newMember();
        return true;
    case Command::deleteHotMember:
        deleteHotRow();
        return true;
    case Command::memberEditor:
        if (hotRow_)
            hotRow_->openEditor(this);
        return true;
    case Command::memberDialog:
        if (hotRow_)
            openMemberDialog(*hotRow_, this);
        return true;
    case Command::editSelectedMembers: {
        std::vector<ClassMember*> rows;
        selectedRowsOf(current, rows);
        // Rows alone are not enough, as the editing goes through the class they belong to.
        if (modelClass && !rows.empty()) {
            ItemList members;
            for (ClassMember* member : rows)
                members.append(member);
            modelClass->editMembers(this, members);
            members.detachAll();
        }
        return true;
    }
    case Command::deleteSelectedMembers: {
        std::vector<ClassMember*> rows;
        selectedRowsOf(current, rows);
        // The rights are tested here, so deleteRows is told to skip its own test, which would walk
        // the same rows again.
        if (!rows.empty() && membersEditable(rows, false))
            deleteRows(current, false, helpDeleteSelectedMembers);
        return true;
    }
    case Command::removeLink:
        removeEdgeLink();
        return true;
    case Command::relationWindow: return runRelationWindowCommand(&document, this);
    case Command::storedView:
        chooseViewDefinition(document, *this);
        // Read again after the chooser has run, since the user may have picked another definition
        // there.
        showViewDefinition(currentViewDefinition());
        return true;
    case Command::copyVisible:
        copyVisibleArea();
        return true;
    case Command::copyWhole:
        copyWholeDiagram();
        return true;
    case Command::print:
        // The three print commands differ only in the last two flags: 672 sets neither, 747 the
        // first and 748 both.
        printDocument(document, this, graph(), false, false);
        return true;
    case Command::printMembers:
        printDocument(document, this, graph(), true, false);
        return true;
    case Command::printTopDown:
        printDocument(document, this, graph(), true, true);
        return true;
    case Command::ownerGroups:
        editMarkedObjects(document, this, *this);
        return true;
    default:
        // Ids without a case above, such as overview, browserPanel, wholeDocument and the two
        // statistics commands, are left to the shared view code.
        return onViewBaseCommand(id);
    }
}

// Moves the current position by one step. Up and down first try to move among the member rows of
// the current node; only when there is no further row do they go on to the sibling node. The other
// ids go straight to a neighbour in the graph.
void GraphDiagramView::navigate(std::uint16_t id)
{
    DiagramArranger* arranger = graph();
    GraphNode* node = currentNode();
    if (!arranger || !node)
        return;
    if (id == Command::up && hotRowUp())
        return;
    if (id == Command::down && hotRowDown())
        return;
    // Placed after the row moves, which return early and must leave the node highlighted.
    highlight(node, false);
    GraphNode* next = node;
    switch (id) {
    case Command::toPredecessor: next = arranger->firstPredecessor(node); break;
    case Command::toSuccessor: next = arranger->firstSuccessor(node); break;
    case Command::up:
    case Command::previousSibling: next = arranger->previousSibling(node); break;
    // Takes both down and nextSibling, so the caller must pass no id beyond the six navigation
    // commands.
    default: next = arranger->nextSibling(node); break;
    }
    // At the border of the graph the node stays current. The steps below still run, because its
    // highlight was taken away above and has to be put back.
    if (!next)
        next = node;
    // The hot row is a member shown in the old node and would be wrong in the new one.
    if (next != node)
        hotRow_ = nullptr;
    setCurrentItem(next);
    highlight(next, true);
    makeAreaVisible(next->area());
    updateHotRow(true, id == Command::up);
}

void GraphDiagramView::deleteCurrentNode()
{
    ProjectDocument& document = *projectDocument();
    GraphNode* node = currentNode();
    if (!node || !node->modelObject())
        return;
    ModelClass* modelClass = boxClass(node);
    ClassCodeItem* item = itemOf(node);
    // A class without the right gives a notice, while a code item without it, or an object of
    // neither kind, ends the command silently.
    if (modelClass ? !classEditable(modelClass) : !item || !item->mayChange())
        return;
    if (!confirm(textDeleteClass, helpDeleteClass))
        return;
    // The current node and the selected rows refer to objects that are about to be deleted, so
    // they are dropped first. This happens after the question, so that a "no" keeps the selection.
    setCurrentNode(nullptr);
    clearRowSelection();
    document.setViewUpdates(false);
    if (modelClass)
        deleteNodeClass(*this, node);
    else
        deleteNodeItem(*this, node);
    document.setModified(true);
    document.setViewUpdates(true);
}

void GraphDiagramView::deleteMarkedClasses(bool ask)
{
    ProjectDocument& document = *projectDocument();
    // Done before the deletion can free what these refer to. Unlike in deleteCurrentNode the
    // question comes later, so a declined deletion still leaves the current node and the rows
    // unselected.
    setCurrentNode(nullptr);
    clearRowSelection();
    // The document tests every marked class's right first.
    deleteSelection(document, *this, ask);
}

// Copies first and deletes only what was copied. Selected member rows of the current class have
// precedence; without them the marked objects are cut.
bool GraphDiagramView::cutRows()
{
    ProjectDocument& document = *projectDocument();
    GraphNode* current = currentNode();
    // Tested before copying, so that refused rows leave the clipboard as it was. The test passes
    // when no row is selected or the node is no class, which leads on to the marked objects.
    if (!checkRowsEditable(current, false))
        return false;
    if (copyRows(current))
        return deleteRows(current, false, helpDeleteRows);
    ItemList classes;
    collectMarkedObjects(classes);
    // Cut deletes: every marked class must pass its edit-right test first.
    bool editable = classes.count() > 0;
    for (ItemListIter it(classes); it.valid();) {
        auto* item = dynamic_cast<ModelItemBase*>(it.advance());
        // Objects that are no ModelItemBase have no right to test and do not stand in the way. One
        // refusal keeps editable false for the rest of the loop.
        editable = editable && (!item || item->mayChange());
    }
    // The && keeps a refused cut from replacing the clipboard's contents.
    const bool copied = editable && copyClassesToClipboard(document, classes);
    classes.detachAll();
    if (copied)
        deleteMarkedClasses(false);
    return copied;
}

// The first argument picks the flag, true for "shows members" and false for "derived classes
// collapsed"; the second is the value stored. Marked objects that are no classes are passed over,
// and the views are refreshed once at the end instead of after each class.
void GraphDiagramView::setFlagOfMarked(bool members, bool value)
{
    ItemList marked;
    collectMarkedObjects(marked);
    for (ItemListIter it(marked); it.valid();)
        if (auto* modelClass = dynamic_cast<ModelClass*>(it.advance())) {
            if (members)
                modelClass->setShowMembers(value);
            else
                modelClass->setDerivedCollapsed(value);
        }
    marked.detachAll();
    refreshAllViews(static_cast<int>(RefreshMode::relayout));
}

void GraphDiagramView::newMember()
{
    ModelClass* modelClass = currentClass();
    // Also ends the method when no class is current, so modelClass is not null from here on.
    if (!classEditable(modelClass))
        return;
    auto* member = new ClassMember(modelClass);
    member->setName(StringCatalog::text(textNewName).chars());
    member->setTypeCode(0);
    member->changed(false);
    // The class is told only after the name and type are set, so it sees a finished member.
    modelClass->memberChanged(member, false);
    projectDocument()->setModified(true);
    // In a class that hides its members the new one would have no row to be made hot.
    modelClass->setShowMembers(true);
    refreshAllViews(static_cast<int>(RefreshMode::relayout));
    // The refresh alone is not relied on: the graph must contain the new row before updateHotRow
    // looks for its place.
    bringUpToDate();
    hotRow_ = member;
    updateHotRow(false, false);
}

void GraphDiagramView::deleteHotRow()
{
    ClassMember* member = hotRow_;
    // The order matters: the pointer is tested before it is used, and the user is asked only about
    // a member that may really be deleted.
    if (!member || !membersEditable({member}, false) || !confirm(textDeleteHotMember, helpDeleteHotMember))
        return;
    // The hot row is chosen again at the next paint.
    hotRow_ = nullptr;
    // The rectangle is emptied together with the pointer, so no area is left that stands for the
    // deleted member.
    hotRowRect_ = Rect16(0, 0, 0, 0);
    projectDocument()->setModified(true);
    delete member;
}

void GraphDiagramView::removeEdgeLink()
{
    if (!edgeStillThere())
        return;
    // An edge runs from the base class to the derived one; swapping the two would look for the
    // link in the wrong direction.
    ModelClass* base = boxClass(edgeMenuTarget_->from());
    ModelClass* derived = boxClass(edgeMenuTarget_->to());
    // The link itself is looked up as well, because an edge in the graph does not prove that the
    // model still has it. Only the derived class needs the right to change, since its list of
    // bases is what gets shorter.
    if (!base || !derived || !base->findDerivedRef(derived) || !classEditable(derived))
        return;
    projectDocument()->removeBaseLink(base, derived, true);
    derived->updateMarkerFlag();
    derived->changed(false);
    projectDocument()->setModified(true);
    // The edge stood for the link just removed and must not serve a later command.
    edgeMenuTarget_ = nullptr;
}

// Searches the graph's present edges for the remembered pointer instead of reading through it,
// because the edge may have been freed by a rebuild. Call it before each use of edgeMenuTarget_.
bool GraphDiagramView::edgeStillThere() const
{
    DiagramArranger* arranger = graph();
    return arranger && edgeMenuTarget_ && arranger->edges().find(edgeMenuTarget_);
}

void GraphDiagramView::addRelatedClasses()
{
    ViewDefinition* definition = currentViewDefinition();
    if (!definition) {
        newViewFromClasses(true);
        return;
    }
    ItemList marked;
    collectMarkedObjects(marked);
    std::vector<ModelClass*> added;
    for (ItemListIter it(marked); it.valid();) {
        auto* modelClass = dynamic_cast<ModelClass*>(it.advance());
        if (!modelClass)
            continue;
        // Goes one step in both directions; the classes found are not searched for relatives of
        // their own.
        for (ItemList* links : {&modelClass->baseRefs(), &modelClass->derivedRefs()})
            for (ItemListIter link(*links); link.valid();) {
                ModelClass* other = static_cast<BaseClassRef*>(link.advance())->targetClass();
                // Keeps a class from being added twice. If two marked classes share the base B,
                // the first adds B and the second finds it in the definition, so B is in the added
                // list once.
                if (other && !definition->containsClass(other)) {
                    definition->addClass(other, true);
                    added.push_back(other);
                }
            }
    }
    marked.detachAll();
    refreshDefinitionViews(static_cast<int>(RefreshMode::relayout));
    // The added classes get their nodes only when the graph is rebuilt, and the marks below are
    // set on those nodes.
    bringUpToDate();
    if (DiagramArranger* arranger = graph()) {
        // Clears all marks with 0 and then sets 1 on the newcomers, so the user sees exactly what
        // was added. A class that got no node is skipped.
        arranger->markAll(0, &markChanged, this);
        for (ModelClass* modelClass : added)
            if (GraphNode* node = arranger->nodeOfObject(modelClass))
                arranger->setMark(node, 1, &markChanged, this);
    }
}

void GraphDiagramView::removeMarkedClasses()
{
    ViewDefinition* definition = currentViewDefinition();
    if (!definition) {
        newViewFromClasses(false);
        return;
    }
    ItemList marked;
    collectMarkedObjects(marked);
    // Only the view's definition shrinks; the classes stay in the model and in other views.
    for (ItemListIter it(marked); it.valid();)
        if (auto* modelClass = dynamic_cast<ModelClass*>(it.advance()))
            definition->removeClass(modelClass);
    marked.detachAll();
    refreshDefinitionViews(static_cast<int>(RefreshMode::relayout));
}

void GraphDiagramView::newViewFromClasses(bool marked)
{
    ItemList chosen;
    collectMarkedObjects(chosen);
    // The qualification is needed because this class's one-parameter function of the same name
    // hides the one meant here.
    DiagramWindow::newViewFromClasses(chosen, marked, textNewName, static_cast<int>(RefreshMode::relayout));
}

// Member-row clipboard.

bool GraphDiagramView::copyRows(GraphNode* node)
{
    // False means that no rows were copied, which the copy and cut commands take as the sign to
    // try the marked objects.
    ModelClass* modelClass = boxClass(node);
    std::vector<ClassMember*> rows;
    selectedRowsOf(node, rows);
    if (!modelClass || rows.empty())
        return false;
    ItemList members;
    for (ClassMember* member : rows)
        members.append(member);
    const bool copied = copyMembersToClipboard(*modelClass, members);
    members.detachAll();
    if (!copied)
        return false;
    // The names also go out as text for other programs. Each name is followed by the separator,
    // the last one too: Id and Name become "Id\nName\n".
    std::string names;
    for (const SelectedMemberRecord& record : selectedMembers())
        names.append(record.member->nameRef().chars()).append(memberNameSeparator);
    KitClipboard::putText(KitString(names.c_str()));
    return true;
}

bool GraphDiagramView::pasteRows(GraphNode* node)
{
    // True means that the paste is settled, even if it was refused for lack of rights; false lets
    // the paste command try the document instead.
    ModelClass* modelClass = boxClass(node);
    // Classes are pasted into the document instead.
    if (!modelClass || onClipboard(classFormat) || !(onClipboard(memberFormat) || onClipboard(dataTypeFormat)))
        return false;
    // A class the user may not change takes nothing.
    if (!classEditable(modelClass))
        return true;
    ProjectDocument& document = *projectDocument();
    document.setViewUpdates(false);
    const bool pasted = pasteMembersFromClipboard(*modelClass, nullptr, 0);
    document.setViewUpdates(true);
    // A failed paste reports false, so data types that are alone on the clipboard are then offered
    // to the document.
    return pasted;
}

bool GraphDiagramView::checkRowsEditable(GraphNode* node, bool silent)
{
    // Only classes have member rows, so any other node has nothing that could be refused.
    if (!boxClass(node))
        return true;
    std::vector<ClassMember*> rows;
    selectedRowsOf(node, rows);
    return membersEditable(rows, silent);
}

bool GraphDiagramView::deleteRows(GraphNode* node, bool checkRights, std::int32_t questionHelp)
{
    // Callers that have tested the rights already pass false, which spares the user a second error
    // message.
    if (checkRights && !checkRowsEditable(node, false))
        return false;
    ModelClass* modelClass = boxClass(node);
    std::vector<ClassMember*> rows;
    selectedRowsOf(node, rows);
    if (!modelClass || rows.empty())
        return false;
    // A declined question counts as handled, so the result is true although all rows stay. False
    // is kept for refused rights and for nothing to delete.
    if (!confirm(textDeleteSelectedMembers, questionHelp))
        return true;
    // The records go with the rows, before any member does.
    std::vector<SelectedMemberRecord>& records = selectedMembers();
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [node](const SelectedMemberRecord& record) { return record.node == node; }),
                  records.end());
    // The hot row may be among the members deleted next.
    hotRow_ = nullptr;
    for (ClassMember* member : rows)
        if (ModelClass* owner = member->ownerClass(); owner && owner->members().find(member))
            delete member;
    projectDocument()->setModified(true);
    return true;
}

// Menus.

void GraphDiagramView::appendClassEntries(KitPopupMenu& menu, GraphNode* node, ModelClass* modelClass)
{
    // The entries are appended whatever the rights are and disabled further down, so the menu
    // keeps its shape for a class that may not be changed.
    const bool editable = modelClass->mayChange();
    std::vector<ClassMember*> rows;
    selectedRowsOf(node, rows);
    const bool selected = !rows.empty();
    for (std::uint16_t id : {Command::classWindow, Command::classProperties, Command::secondaryDialog})
        menu.appendResourceItem(ResId(id));
    menu.appendSeparator();
    for (std::uint16_t id : {Command::newDerived, Command::chooseDerived, Command::newBase, Command::chooseBases})
        menu.appendResourceItem(ResId(id));
    menu.appendSeparator();
    menu.appendResourceItem(ResId(Command::deleteNode));
    menu.appendSeparator();
    menu.appendResourceItem(ResId(Command::removeBases));
    menu.appendSeparator();
    menu.appendResourceItem(ResId(Command::newMember));
    // A class with hidden members has no rows to point at, so the entries that act on rows are
    // left out rather than disabled.
    if (modelClass->showsMembers()) {
        menu.appendResourceItem(ResId(Command::memberEditor));
        menu.appendResourceItem(ResId(Command::memberDialog));
        if (selected)
            menu.appendResourceItem(ResId(Command::editSelectedMembers));
        menu.appendResourceItem(ResId(Command::deleteHotMember));
        if (selected)
            menu.appendResourceItem(ResId(Command::deleteSelectedMembers));
    }
    if (!editable)
        for (std::uint16_t id : {Command::deleteNode, Command::removeBases, Command::newBase, Command::chooseBases,
                                 Command::newMember, Command::deleteHotMember, Command::deleteSelectedMembers,
                                 Command::editSelectedMembers})
            if (menu.holdsItem(id))
                menu.enableItem(id, false);
    menu.appendSeparator();
    // Of each show and hide pair only the entry that changes the present state is offered.
    menu.appendResourceItem(ResId(modelClass->showsMembers() ? Command::hideMembers : Command::showMembers));
    menu.appendResourceItem(ResId(modelClass->isDerivedCollapsed() ? Command::showDerived : Command::hideDerived));
    // An order takes at least two entries, so a class with one derived class or one base gets no
    // ordering command.
    if (modelClass->derivedRefs().count() > 1)
        menu.appendResourceItem(ResId(Command::orderDerived));
    if (modelClass->baseRefs().count() > 1)
        menu.appendResourceItem(ResId(Command::orderBases));
}

// A null node is allowed: both casts give null for it, and the last branch builds the background
// menu. The caller owns the menu returned.
std::unique_ptr<KitPopupMenu> GraphDiagramView::buildNodeMenu(GraphNode* node)
{
    auto menu = std::make_unique<KitPopupMenu>();
    if (ClassCodeItem* item = itemOf(node)) {
        menu->appendResourceItem(ResId(Command::itemModules));
        menu->appendSeparator();
        menu->appendResourceItem(ResId(Command::deleteItem));
        menu->enableItem(Command::deleteItem, item->mayChange());
    } else if (ModelClass* modelClass = boxClass(node)) {
        appendClassEntries(*menu, node, modelClass);
    } else {
        menu->appendResourceItem(ResId(Command::newClasses));
        menu->appendSeparator();
        menu->appendResourceItem(ResId(Command::storedView));
        if (currentViewDefinition())
            menu->appendResourceItem(ResId(Command::wholeDocument));
        menu->appendResourceItem(ResId(Command::relationWindow));
    }
    return menu;
}

std::unique_ptr<KitPopupMenu> GraphDiagramView::buildEdgeMenu(GraphEdge* edge)
{
    // The menu's commands carry only an id, so the edge is remembered here for linkDialog and
    // removeLink, which run later.
    edgeMenuTarget_ = edge;
    auto menu = std::make_unique<KitPopupMenu>();
    menu->appendResourceItem(ResId(Command::linkDialog));
    menu->appendResourceItem(ResId(Command::removeLink));
    ModelClass* derived = edge ? boxClass(edge->to()) : nullptr;
    ModelClass* base = edge ? boxClass(edge->from()) : nullptr;
    // The link's editor shows a link the user may not change read-only.
    menu->enableItem(Command::linkDialog, derived && base && derived->findBaseRef(base));
    // Asks for the derived class's right only, in line with removeEdgeLink.
    menu->enableItem(Command::removeLink, derived && base && derived->mayChange());
    return menu;
}

void GraphDiagramView::showNodeMenu(Point16 pixel, GraphNode* node)
{
    // The canvas gives up the mouse first, as the menu needs it for itself while it runs.
    diagramCanvas().releaseMouse();
    runContextMenu(buildNodeMenu(node), pixel);
}

void GraphDiagramView::showEdgeMenu(Point16 pixel, GraphEdge* edge)
{
    diagramCanvas().releaseMouse();
    runContextMenu(buildEdgeMenu(edge), pixel);
}

void GraphDiagramView::updateMenus(KitMenu& menu)
{
    const bool view = currentViewDefinition() != nullptr;
    ItemList marked;
    // Only the answer whether anything is marked is needed, so the list is emptied at once.
    const bool selected = collectMarkedObjects(marked);
    marked.detachAll();
    // A menu may hold just some of the entries, so both helpers pass over ids it lacks.
    auto enable = [&menu](std::uint16_t id, bool on) {
        if (menu.holdsItem(id))
            menu.enableItem(id, on);
    };
    auto check = [&menu](std::uint16_t id, bool on) {
        if (menu.holdsItem(id))
            menu.checkItem(id, on);
    };
    enable(Command::relatedOrNewView, view);
    // Removing needs both a stored view to remove from and something marked.
    enable(Command::removeOrNewView, view && selected);
    check(Command::sorted, option774() == 1);
    enable(Command::wholeDocument, view);
    for (std::uint16_t id : {Command::showMembersOfMarked, Command::hideMembersOfMarked, Command::showDerivedOfMarked,
                             Command::hideDerivedOfMarked})
        enable(id, selected);
    check(Command::overview, isOverviewShown());
    check(Command::browserPanel, isBrowserPanelShown());
    check(Command::sharedNodes, option675() == 0);
    check(Command::codeItems, option680() == 1);
    check(Command::edgeSquares, projectDocument()->edgeSquareOption() != 0);
    // Any one of the three formats is enough here; which target fits is decided when the command
    // runs.
    enable(Command::paste, onClipboard(memberFormat) || onClipboard(classFormat) || onClipboard(dataTypeFormat));
    for (std::uint16_t id : {Command::cut, Command::copy, Command::deleteSelection})
        enable(id, selected);
    enable(Command::statisticsOfView, view);
    enable(Command::statisticsOfMarked, selected);
    // The print commands hand the graph to the printing code, so they are off while there is none.
    for (std::uint16_t id : {Command::print, Command::printMembers, Command::printTopDown})
        enable(id, graph() != nullptr);
}

// Pictures.

Rect16 GraphDiagramView::pictureBounds()
{
    // Without a graph the view's own extent serves as the picture's size.
    DiagramArranger* arranger = graph();
    return arranger ? arranger->bounds() : extent();
}

KitString GraphDiagramView::pictureTitle() const
{
    return StringCatalog::kitText(textClassDiagram);
}

void GraphDiagramView::drawPicture(KitOutputDevice& device, const Rect16& whole)
{
    if (DiagramArranger* arranger = graph()) {
        // The device belongs to the caller, so its font is kept and put back after drawing.
        // Without a graph the device is left untouched.
        const KitFont kept = device.setFont(nameFont());
        projectDocument()->drawGraph(device, *arranger, GraphPlacement{{0, 0}, DiagramRect::of(whole)}, this);
        device.setFont(kept);
    }
}

}  // namespace modelyard
