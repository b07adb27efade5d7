/*
 * Lists classes beside a diagram and turns what the user does in the list into changes of the view
 * or its definition. The constructor wires the list's events to the handlers here, then fills the
 * list from the definition or the document. Rows carry plain ModelClass pointers that can outlive
 * their class, so commands take their classes from selectedClasses(), which checks them first.
 * Selection runs both ways: filling copies the node marks into the rows, and onSelectionChanged()
 * copies the rows back into the marks. Edits of the definition end in one definitionChanged()
 * after the whole batch.
 */
#include "views/ClassBrowserPanel.h"

#include "diagram/DiagramGraph.h"
#include "document/ItemClipboard.h"
#include "document/ProjectDocument.h"
#include "foundation/MemoryArchive.h"
#include "foundation/StringCatalog.h"
#include "foundation/TransferFormat.h"
#include "kit/KitDrag.h"
#include "kit/KitMenu.h"
#include "kit/KitScrollBar.h"
#include "model/ModelClass.h"
#include "model/ViewDefinition.h"
#include "ui/ProgramShell.h"
#include "views/DiagramWindow.h"

#include <unordered_set>
#include <vector>

namespace modelyard {
namespace {

constexpr std::uint32_t textClasses = 1417;
constexpr std::uint32_t textListHelp = 1638;
constexpr const char* titleSeparator = " - ";

constexpr int classNameListFormat = DiagramWindow::classListFormat;
constexpr int viewNameFormat = DiagramWindow::viewNameFormat;

// The ids serve both as resource ids of the menu items and as the commands the menu gives back.
// Those without a case in onClassBrowserCommand() are passed to the view.
enum Command : std::uint16_t {
    classProperties = 663,
    browserPanel = 679,
    secondaryDialog = 718,
    storedView = 744,
    wholeDocument = 745,
    relationWindow = 746,
    allClasses = 8816,
    addToView = 8922,
    removeFromView = 8923,
    classWindow = 8947,
};

// Orders like strcmp on lowered characters, so "Ab" comes before "abc" because its closing zero
// meets the c. The unsigned cast puts characters above 127 after the ASCII ones, even where char
// is signed. Neither text may be null.
int compareNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        const auto x = static_cast<unsigned char>(KitString::lowerChar(*a));
        const auto y = static_cast<unsigned char>(KitString::lowerChar(*b));
        if (x != y || x == 0)
            return x < y ? -1 : x > y ? 1 : 0;
    }
}

bool offers(int format)
{
    const KitTransferData* data = KitDrag::dropData();
    return data && data->holds(TransferFormat::id(format));
}

}  // namespace

// The view must already be able to answer for its graph, definition and title, because filling the
// list and setting the title ask for them here.
ClassBrowserPanel::ClassBrowserPanel(DiagramWindow& view, ProjectDocument* document)
    : KitWindow(&view, windowStyle), list_(this, listStyle), document_(document), view_(view)
{
    list_.swapSelectHandler(Delegate::to<&ClassBrowserPanel::onSelectionChanged>(this));
    list_.swapDoubleClickHandler(Delegate::to<&ClassBrowserPanel::onDoubleClick>(this));
    list_.swapDragHandler(Delegate::to<&ClassBrowserPanel::onDragStart>(this));
    list_.swapDropQueryHandler(Delegate::to<&ClassBrowserPanel::queryListDrop>(this));
    list_.swapDropHandler(Delegate::to<&ClassBrowserPanel::onListDrop>(this));
    list_.swapContextMenuHandler(Delegate::to<&ClassBrowserPanel::showContextMenu>(this));
    list_.show();
    fillClassBrowser();
    updateTitle();
    list_.setHelpText(StringCatalog::kitText(textListHelp));
}

void ClassBrowserPanel::setDocument(ProjectDocument* document)
{
    document_ = document;
    fillClassBrowser();
}

// Put together from the view's title as it is at this moment, so it has to be called again after
// that title changes.
void ClassBrowserPanel::updateTitle()
{
    setTitle(kitConcat(kitConcat(StringCatalog::kitText(textClasses), KitString(titleSeparator)), view_.title()));
}

// Gets the data pointers of two rows, not their texts; both must point to living classes, since
// their names are read here.
std::int32_t ClassBrowserPanel::compareClassNames(const void* a, const void* b, void*)
{
    if (!a || !b)
        return 0;
    return compareNoCase(static_cast<const ModelClass*>(a)->fullName().chars(),
                         static_cast<const ModelClass*>(b)->fullName().chars());
}

void ClassBrowserPanel::fillClassBrowser()
{
    // Updating is off while rows go in one by one, and the single invalidate at the end repaints
    // the result.
    list_.setUpdateMode(false);
    list_.clear();
    DiagramGraph* graph = view_.diagramGraph();
    ViewDefinition* definition = view_.viewDefinition();
    // The definition wins unless all classes were asked for; then, or without a definition, the
    // document is the source. With neither, the list stays empty, already cleared of its old
    // pointers.
    ItemList* source = !showAllClasses_ && definition ? &definition->classList()
                       : document_                    ? &document_->classes()
                                                      : nullptr;
    if (source) {
        for (ItemListIter it(*source); it.valid();) {
            // advance() returns the current item and moves on, which is why the loop header has no
            // step.
            auto* modelClass = static_cast<ModelClass*>(it.advance());
            // A row that cannot be inserted ends the filling, and the rows already in the list
            // stay.
            if (!list_.insertRowSorted(modelClass, modelClass->qualifiedName().toKitString(), compareClassNames))
                break;
            // The selection from before the fill is not carried over; it is rebuilt from the
            // marks. The row is found by its class because sorted insertion gives it no fixed
            // index.
            GraphNode* node = graph ? graph->nodeOfObject(modelClass) : nullptr;
            if (node && node->isMarked())
                list_.setRowSelectedOf(modelClass, true);
        }
    }
    list_.setUpdateMode(true);
    list_.invalidate();
}

void ClassBrowserPanel::setClassSelected(const ModelClass* modelClass, bool selected)
{
    list_.setRowSelectedOf(modelClass, selected);
}

long ClassBrowserPanel::onSelectionChanged(ItemListControl*)
{
    // The event does not say which rows changed, so all are compared with their nodes. Scrolling
    // comes before the graph is fetched, so that a node the current class gains by being shown is
    // marked in the same pass.
    for (ItemListControl::Index row = 0; row < list_.rowCount(); ++row) {
        auto* modelClass = static_cast<ModelClass*>(list_.dataAt(row));
        if (row == list_.currentIndex())
            view_.scrollToObject(modelClass);
        // Asked each time: showing the class may give the view a new graph.
        DiagramGraph* graph = view_.diagramGraph();
        GraphNode* node = graph ? graph->nodeOfObject(modelClass) : nullptr;
        const bool selected = list_.isRowSelected(row);
        // Only nodes whose mark differs are touched, so an unchanged row causes no notice to the
        // view. A class without a node in the graph is passed over.
        if (node && node->isMarked() != selected) {
            node->setMarkValue(selected ? 1 : 0);
            view_.elementChanged(node, false);
        }
    }
    return 0;
}

std::vector<ModelClass*> ClassBrowserPanel::selectedClasses()
{
    std::vector<ModelClass*> classes;
    // Without a document the result is empty, even when the definition lists classes.
    if (!document_)
        return classes;
    std::unordered_set<const ObjectBase*> listed;
    for (ItemListIter it(document_->classes()); it.valid();)
        listed.insert(it.advance());
    if (ViewDefinition* definition = view_.viewDefinition())
        for (ItemListIter it(definition->classList()); it.valid();)
            listed.insert(it.advance());
    for (ItemListControl::Index n = 0; n < list_.selectedCount(); ++n) {
        auto* modelClass = static_cast<ModelClass*>(list_.selectedData(n));
        // The pointer is only looked up by address here, so nothing is read through one whose
        // class is gone. The result follows the order of the selected rows.
        if (listed.count(modelClass) != 0)
            classes.push_back(modelClass);
    }
    return classes;
}

long ClassBrowserPanel::onDoubleClick(ItemListControl*)
{
    openFirstClassWindow();
    return 1;
}

void ClassBrowserPanel::openFirstClassWindow()
{
    const std::vector<ModelClass*> classes = selectedClasses();
    if (!classes.empty())
        classes.front()->openClassWindow();
}

void ClassBrowserPanel::definitionChanged()
{
    view_.refreshDefinitionViews(0);
}

bool ClassBrowserPanel::onClassBrowserCommand(std::uint16_t id)
{
    // While busy even the panel's own ids give false, and nothing reaches the view.
    if (programShell().isBusy())
        return false;
    ViewDefinition* definition = view_.viewDefinition();
    switch (id) {
    case Command::classWindow:
        openFirstClassWindow();
        return true;
    case Command::classProperties:
    case Command::secondaryDialog: {
        const std::vector<ModelClass*> classes = selectedClasses();
        // An empty selection still counts as handled, so the id is not passed on to the view.
        if (classes.empty())
            return true;
        if (id == Command::classProperties)
            classes.front()->openPropertiesDialog(this);
        else
            classes.front()->openSecondaryDialog(this);
        return true;
    }
    case Command::allClasses:
        // The refill takes the selection from the marks again, so marked classes stay selected
        // when the list switches between the two sources.
        showAllClasses_ = showAllClasses_ ? 0 : 1;
        fillClassBrowser();
        return true;
    case Command::addToView:
        if (definition) {
            // selectedClasses() returns its own vector, evaluated once before the loop, so changes
            // to the definition or the list do not disturb the iteration. Rows outside the
            // definition can only be there when the list shows the document's classes.
            for (ModelClass* modelClass : selectedClasses())
                definition->addClass(modelClass, true);
            definitionChanged();
        }
        return true;
    case Command::removeFromView:
        if (definition) {
            // Removing the class destroys its placement in the definition too.
            for (ModelClass* modelClass : selectedClasses())
                definition->removeClass(modelClass);
            definitionChanged();
        }
        return true;
    default:
        return view_.onCommand(id);
    }
}

std::unique_ptr<KitPopupMenu> ClassBrowserPanel::buildContextMenu()
{
    const ItemListControl::Index selected = list_.selectedCount();
    const bool definition = view_.viewDefinition() != nullptr;
    auto menu = std::make_unique<KitPopupMenu>();
    // These commands act on one class, the first selected, so they are offered only for exactly
    // one row.
    if (selected == 1) {
        for (std::uint16_t id : {Command::classWindow, Command::classProperties, Command::secondaryDialog})
            menu->appendResourceItem(ResId(id));
        menu->appendSeparator();
    }
    if (selected >= 1 && definition) {
        menu->appendResourceItem(ResId(Command::addToView));
        menu->appendResourceItem(ResId(Command::removeFromView));
        menu->appendSeparator();
    }
    // Without a definition the list shows the document's classes anyway, so the switch is left
    // out. With no definition and no selection the menu comes down to storedView and
    // relationWindow.
    if (definition) {
        menu->appendResourceItem(ResId(Command::allClasses));
        menu->checkItem(Command::allClasses, showAllClasses_ != 0);
        menu->appendSeparator();
    }
    menu->appendResourceItem(ResId(Command::storedView));
    if (definition)
        menu->appendResourceItem(ResId(Command::wholeDocument));
    menu->appendResourceItem(ResId(Command::relationWindow));
    return menu;
}

long ClassBrowserPanel::showContextMenu(ItemListControl*)
{
    list_.grabFocus();
    std::unique_ptr<KitPopupMenu> menu = buildContextMenu();
    const std::uint16_t chosen = menu->execute(nullptr, list_.menuPoint());
    // The menu is destroyed before the command runs, because a command may open a dialog or refill
    // the list.
    menu.reset();
    if (chosen != 0)
        onClassBrowserCommand(chosen);
    return 0;
}

long ClassBrowserPanel::onDragStart(EditableItemList*)
{
    KitDrag::clearData();
    const ItemListControl::Index count = list_.selectedCount();
    if (count == 0)
        return 0;
    // The names are taken before the drag starts: they are what is transferred, and they also
    // identify the classes afterwards, when the selection may no longer be the same.
    std::vector<KitString> names;
    for (ItemListControl::Index n = 0; n < count; ++n)
        names.push_back(list_.selectedText(n));
    MemoryArchive archive;
    writeClassNameList(archive, names);
    // If the names cannot be handed over, the drag data is cleared again and 0 reports that no
    // drag took place.
    if (!archive.hasData() || !archive.setDragData(TransferFormat::id(classNameListFormat))) {
        KitDrag::clearData();
        return 0;
    }
    ViewDefinition* definition = view_.viewDefinition();
    // Without a definition there is nothing to take classes out of, so even a move shows the copy
    // pointer.
    const bool one = count == 1;
    const KitPointer move(definition ? (one ? KitPointer::dragMoveOne : KitPointer::dragMoveSeveral)
                                     : (one ? KitPointer::dragCopyOne : KitPointer::dragCopySeveral));
    const KitPointer copy(one ? KitPointer::dragCopyOne : KitPointer::dragCopySeveral);
    const std::uint16_t result = KitDrag::start(list_, move, copy, KitDrag::everyAction);
    // A move takes the classes out of this view.
    if (result == KitDrag::moved && definition && document_) {
        // Each name is looked up in the document again instead of using row pointers from before
        // the drag; a name no longer found is skipped.
        for (auto name = names.rbegin(); name != names.rend(); ++name)
            if (ModelClass* modelClass = document_->findClass(name->chars()))
                definition->removeClass(modelClass);
        definitionChanged();
    }
    return 1;
}

long ClassBrowserPanel::queryListDrop(EditableItemList*)
{
    // A view name is welcome even when the view shows no definition, as it brings one. Class names
    // need a definition to be added to.
    if (offers(viewNameFormat))
        return 1;
    return offers(classNameListFormat) && view_.viewDefinition() ? 1 : 0;
}

long ClassBrowserPanel::onListDrop(EditableItemList*)
{
    // Tested first, as in queryListDrop(), so data holding both formats is taken as a view name.
    if (offers(viewNameFormat)) {
        MemoryArchive archive;
        if (!archive.getDropData(TransferFormat::id(viewNameFormat)))
            return 0;
        const KitString name = archive.readKitString();
        // A failed read, a missing document or an unknown name leaves the view as it is, yet the
        // drop still counts as taken.
        ViewDefinition* definition = archive.isGood() && document_ ? document_->findViewByName(name.chars()) : nullptr;
        if (definition) {
            view_.showViewDefinition(definition);
            view_.setViewApplied(true);
            view_.refresh(0);
        }
        return 1;
    }
    ViewDefinition* definition = view_.viewDefinition();
    if (!definition || !document_ || !offers(classNameListFormat))
        return 0;
    MemoryArchive archive;
    if (!archive.getDropData(TransferFormat::id(classNameListFormat)))
        return 0;
    bool added = false;
    // The names are resolved against this panel's document. If A and B are dropped and the
    // definition has A already, only B is added and the drop returns 1; with both present it
    // returns 0 and no view is refreshed.
    for (ModelClass* modelClass : readClassNameList(archive, *document_))
        if (!definition->containsClass(modelClass)) {
            definition->addClass(modelClass, true);
            added = true;
        }
    if (!added)
        return 0;
    definitionChanged();
    // Taken only when a class came in: a source that moved its classes here would
    // otherwise lose those the definition had already.
    return 1;
}

void ClassBrowserPanel::onResize()
{
    const Size16 size = outputSizePixel();
    const std::int32_t bar = KitScrollBar::standardWidth();
    // Leaves a strip one scroll bar wide at the right and bottom: with a bar of 16, a side of 200
    // gives 184. A side of 10 gives 0 instead of a negative size.
    const auto less = [bar](std::int32_t side) { return static_cast<std::int16_t>(side > bar ? side - bar : 0); };
    list_.setPosSize(Point16(0, 0), Size16(less(size.getWidth()), less(size.getHeight())));
    update();
}

bool ClassBrowserPanel::onCloseRequest()
{
    // The view does the closing, through the same command that a menu could send. No member is
    // used after the call, so the view is free to drop the panel during it.
    view_.onCommand(Command::browserPanel);
    return true;
}

}  // namespace modelyard
