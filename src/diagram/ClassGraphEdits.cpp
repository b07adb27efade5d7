// The class graph of a view: built from the model, sized, and edited so that the
// edits change the model.

#include "diagram/ClassGraphEdits.h"

#include "diagram/DiagramArranger.h"
#include "diagram/DiagramView.h"
#include "foundation/StringCatalog.h"
#include "kit/KitOutputDevice.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/DocumentBase.h"
#include "model/ModelClass.h"
#include "model/ViewDefinition.h"
#include "ui/BusyIndicator.h"
#include "ui/MessageBox.h"
#include "ui/ProgramShell.h"

#include <vector>

namespace modelyard {

namespace {

// Links made through the graph carry no name of their own.
constexpr const char* graphLinkName = "";

// Gives null for a null node, for a node of another kind and for a box whose model object has been
// cleared, so callers need only this one test before they touch the class.
ModelClass* classOfNode(const GraphNode* node)
{
    return node && node->kind() == GraphItemKind::box ? dynamic_cast<ModelClass*>(node->modelObject()) : nullptr;
}

ClassCodeItem* codeItemOfNode(const GraphNode* node)
{
    return node && node->kind() == GraphItemKind::codeItem ? dynamic_cast<ClassCodeItem*>(node->modelObject())
                                                             : nullptr;
}

// Returns a copy, because the callers detach children while they loop, and that changes the node's
// own successor list.
std::vector<GraphNode*> successorsOf(GraphNode* node)
{
    std::vector<GraphNode*> list;
    for (ItemListIter it(node->successors()); it.valid();)
        list.push_back(static_cast<GraphNode*>(it.advance()));
    return list;
}

}  // namespace

ClassCodeItem* nodeCodeItemWithKey(GraphItem* node, const char* key)
{
    if (node->kind() != GraphItemKind::codeItem)
        return nullptr;
    // The kind test above is what justifies the static cast: addClassToGraph gives this kind only
    // to nodes made from a class's code items. The object may still be null after its item was
    // deleted.
    auto* item = static_cast<ClassCodeItem*>(node->modelObject());
    return item && codeItemWithKey(item, key) ? item : nullptr;
}

bool nodeOfObject(GraphItem* node, const ObjectBase* object)
{
    return node->modelObject() == object;
}

int compareClassNodes(const ObjectBase* a, const ObjectBase* b)
{
    const ModelClass* first = classOfNode(static_cast<const GraphNode*>(a));
    const ModelClass* second = classOfNode(static_cast<const GraphNode*>(b));
    if (!first || !second)
        return 0;
    return first->compareName(*second);
}

void notifySelect(GraphNode* node, va_list args)
{
    auto* record = va_arg(args, SelectionRecord*);
    if (record && record->view && node)
        record->view->select(node, true);
}

void notifyDeselect(GraphNode* node, va_list args)
{
    auto* record = va_arg(args, SelectionRecord*);
    if (record && record->view && node)
        record->view->deselect(node);
}

// Walks the derived classes depth first, using each class's visit count to know what was reached
// before. The counts must be zero when a build starts; with shared nodes, a class with a leftover
// count would get no node at all.
void addClassToGraph(ModelClass* modelClass, DiagramGraph& graph, DiagramView& view, ViewDefinition* definition,
                     GraphNode* parent)
{
    if (!modelClass)
        return;
    if (modelClass->visitCount() != 0 && view.sharesClassNodes()) {
        GraphNode* existing = graph.nodeOfObject(modelClass);
        // The node can be missing here although the class was visited, namely when the definition
        // does not list it; then there is nothing to link.
        if (existing && parent)
            graph.addEdge(parent, existing);
        return;
    }
    GraphNode* node = nullptr;
    // A class outside the definition gets no node, but the walk goes on below it with a null
    // parent. If B derives from A and C from B, and only B is not listed, C appears as a root
    // without an edge.
    if (!definition || definition->containsClass(modelClass)) {
        node = new (std::nothrow) GraphNode(0, modelClass, GraphItemKind::box);
        if (node) {
            graph.addNode(node);
            if (parent)
                graph.addEdge(parent, node);
        }
    }
    modelClass->setVisitCount(modelClass->visitCount() + 1);
    // A repeated class keeps its second node but is not expanded again, which also ends the
    // recursion if the derivations form a circle.
    if (modelClass->visitCount() > 1)
        return;
    if (!modelClass->isDerivedCollapsed()) {
        for (ItemListIter it(modelClass->derivedRefs()); it.valid();)
            addClassToGraph(static_cast<BaseClassRef*>(it.advance())->targetClass(), graph, view, definition, node);
        // Sorting happens before the code items are added, so it sees only class nodes, and the
        // code items follow them in model order.
        if (view.sortsChildren() && node)
            node->successors().sort([](ObjectBase* a, ObjectBase* b) { return compareClassNodes(a, b); });
    }
    if (view.showsCodeItems() && node) {
        for (ItemListIter it(modelClass->codeItems()); it.valid();) {
            auto* itemNode = new (std::nothrow) GraphNode(0, it.advance(), GraphItemKind::codeItem);
            if (!itemNode)
                continue;
            graph.addNode(itemNode);
            graph.addEdge(node, itemNode);
        }
    }
}

void sizeGraphNodes(DiagramGraph& graph, KitOutputDevice& device, bool tight, bool members)
{
    // The 12 spare units are dropped only when tight is set and members is not.
    const int extra = tight && !members ? 0 : 12;
    for (ItemListIter it(graph.nodes()); it.valid();) {
        auto* node = static_cast<GraphNode*>(it.advance());
        if (ModelClass* modelClass = classOfNode(node)) {
            const ModelClass::BoxSize size = modelClass->boxSize(device, members);
            node->setWidth(size.width);
            node->setHeight(size.height);
        } else if (ClassCodeItem* item = codeItemOfNode(node)) {
            // The name is measured in italics, so the extent fits only text drawn the same way.
            // The device gets its former font back before the next node, whose box size is
            // measured with the same device.
            KitFont font = device.font();
            font.setItalic(true);
            const KitFont kept = device.setFont(font);
            const Size16 size = device.textSize(item->name().toKitString());
            device.setFont(kept);
            node->setWidth(size.getWidth() + extra);
            node->setHeight(size.getHeight() + extra);
        }
    }
}

// A font of the default size (0) has the device's measures.
void measureLineMetrics(DiagramArranger& graph, KitOutputDevice& device)
{
    const Size16 size = device.font().size();
    const KitFontMetrics metrics = device.fontMetrics();
    const int width = size.getWidth() > 0 ? size.getWidth() : metrics.averageWidth;
    const int height = size.getHeight() > 0 ? size.getHeight() : metrics.height;
    // For example, a font of height 12 and width 0 on a device with an average width of 6 gives a
    // spacing of 48 and a margin of 15.
    graph.setSpacing(8 * width);
    graph.setMargin(height + 3);
}

void linkNodes(DocumentBase& document, DiagramGraph& graph, GraphNode* base, GraphNode* derived, std::uint8_t flag,
               std::int32_t access)
{
    ModelClass* baseClass = classOfNode(base);
    ModelClass* derivedClass = classOfNode(derived);
    if (!baseClass || !derivedClass)
        return;
    // The model is asked first, so that the graph never gains an edge for a link the document
    // turned down.
    if (document.addBaseLink(baseClass, derivedClass, flag, access, graphLinkName, 0))
        graph.addEdge(base, derived);
    derivedClass->updateMarkerFlag();
    derivedClass->changed(false);
}

void detachGraphChild(DocumentBase& document, DiagramGraph& graph, GraphNode* parent, GraphNode* child)
{
    if (!parent || !child)
        return;
    // The edge goes whatever the nodes stand for; the model changes below need the parent to be a
    // class.
    graph.removeEdge(parent, child);
    ModelClass* parentClass = classOfNode(parent);
    if (ModelClass* childClass = classOfNode(child)) {
        if (parentClass) {
            document.removeBaseLink(parentClass, childClass, true);
            childClass->updateMarkerFlag();
        }
    } else if (ClassCodeItem* item = codeItemOfNode(child)) {
        // A successful find leaves the list's cursor on the item, and detachCurrent relies on
        // that, so no other use of the list may come between them.
        if (parentClass && parentClass->codeItems().find(item)) {
            parentClass->codeItems().detachCurrent();
            // Cleared before the delete, so that the node, which stays in the graph, does not
            // point to a dead object.
            child->setModelObject(nullptr);
            delete item;
        }
    }
}

void detachIncomingEdges(DocumentBase& document, DiagramView& view, GraphNode* node)
{
    DiagramArranger* graph = view.graph();
    if (!graph || !node || node->kind() != GraphItemKind::box)
        return;
    // The loop ends only because detachGraphChild removes the edge and so shortens the predecessor
    // list; the next predecessor then moves up to the first place.
    while (node->predecessors().count() > 0)
        detachGraphChild(document, *graph, static_cast<GraphNode*>(node->predecessors().at(1)), node);
}

void detachChildren(DocumentBase& document, DiagramGraph& graph, GraphNode* node)
{
    if (!node)
        return;
    for (GraphNode* child : successorsOf(node))
        detachGraphChild(document, graph, node, child);
}

void detachChildrenAndUnmark(DocumentBase& document, DiagramGraph& graph, GraphNode* node)
{
    if (!node)
        return;
    for (GraphNode* child : successorsOf(node)) {
        // Only code items lose their mark, since their object is deleted by the next call; a class
        // survives being detached and stays marked.
        if (child->kind() == GraphItemKind::codeItem)
            child->setMarkValue(0);
        detachGraphChild(document, graph, node, child);
    }
}

namespace {

// Picks the message by none, one or several of each kind: one item with three classes gives 2102,
// a single class alone 2106. The caller has already ruled out that both counts are zero.
std::uint32_t deletionQuestion(std::int32_t items, std::int32_t classes)
{
    if (items == 1)
        return classes == 0 ? 2100 : classes == 1 ? 2101 : 2102;
    if (items > 1)
        return classes == 0 ? 2103 : classes == 1 ? 2104 : 2105;
    return classes == 1 ? 2106 : 2107;
}

bool mayChangeNode(const GraphNode* node)
{
    auto* item = dynamic_cast<const ModelItemBase*>(node->modelObject());
    // An object that is not a ModelItemBase has no edit right to ask for and counts as changeable.
    return !item || item->mayChange();
}

}  // namespace

void deleteSelection(DocumentBase& document, DiagramView& view, bool ask)
{
    DiagramArranger* graph = view.graph();
    if (!graph)
        return;
    std::int32_t items = 0;
    std::int32_t classes = 0;
    // The whole selection is checked before anything is deleted, so one protected object leaves
    // the model untouched. Marked nodes without a model object are not counted.
    for (ItemListIter it(graph->nodes()); it.valid();) {
        auto* node = static_cast<GraphNode*>(it.advance());
        if (!node->isMarked() || !node->modelObject())
            continue;
        if (!mayChangeNode(node)) {
            ErrorBox box(programShell().mainWindow(), MessageBoxStyle::ok, StringCatalog::kitText(2054));
            box.setHelpId(3115);
            box.execute();
            return;
        }
        if (node->kind() == GraphItemKind::codeItem)
            ++items;
        else if (node->kind() == GraphItemKind::box)
            ++classes;
    }
    if (items + classes == 0)
        return;
    // Must be paired with the call at the end; a refused question therefore skips the passes
    // instead of returning.
    document.setViewUpdates(false);
    bool goOn = true;
    if (ask) {
        QueryBox box(programShell().mainWindow(), MessageBoxStyle::yesNo,
                     StringCatalog::kitText(deletionQuestion(items, classes)));
        box.setHelpId(3116);
        goOn = box.execute() == resultYes;
    }
    // Each pass handles the first marked node of its kind and starts again from the
    // head, since a deletion may change the nodes after it.
    auto pass = [&](GraphItemKind kind) {
        for (bool handled = true; handled;) {
            handled = false;
            for (ItemListIter it(graph->nodes()); it.valid() && !handled;) {
                auto* node = static_cast<GraphNode*>(it.advance());
                if (!node->isMarked() || node->kind() != kind)
                    continue;
                if (view.currentItem() == node)
                    view.setCurrentItem(nullptr);
                // Clearing the mark guarantees that the passes end, even when nothing is deleted.
                // If two marked nodes show one class, deleting it through the first empties the
                // second, which is then merely unmarked.
                node->setMarkValue(0);
                if (kind == GraphItemKind::codeItem)
                    deleteNodeItem(view, node);
                else if (ModelClass* modelClass = classOfNode(node); modelClass && document.containsClass(modelClass))
                    deleteNodeClass(view, node);
                document.setModified(true);
                BusyIndicator::instance().tick();
                handled = true;
            }
        }
    };
    if (goOn) {
        // Items go first, while their owner classes still exist and can release them from their
        // lists.
        if (items > 0)
            pass(GraphItemKind::codeItem);
        pass(GraphItemKind::box);
    }
    document.setViewUpdates(true);
}

namespace {

// Nodes that stand for what is about to go keep no pointer to it.
void forgetObjects(DiagramView& view, const std::vector<const ObjectBase*>& objects)
{
    DiagramArranger* graph = view.graph();
    if (!graph)
        return;
    for (ItemListIter it(graph->nodes()); it.valid();) {
        auto* node = static_cast<GraphNode*>(it.advance());
        for (const ObjectBase* object : objects)
            if (node->modelObject() == object)
                node->setModelObject(nullptr);
    }
}

}  // namespace

void deleteNodeItem(DiagramView& view, GraphNode* node)
{
    ClassCodeItem* item = codeItemOfNode(node);
    if (!item)
        return;
    // Has to precede the delete: the node lookups use dynamic_cast on the stored pointer, which
    // must not refer to a destroyed object.
    forgetObjects(view, {item});
    if (ModelClass* owner = item->ownerClass(); owner && owner->codeItems().find(item))
        owner->codeItems().detachCurrent();
    delete item;
}

void deleteNodeClass(DiagramView& view, GraphNode* node)
{
    ModelClass* modelClass = classOfNode(node);
    if (!modelClass)
        return;
    // The code items are collected along with the class, so that their nodes are emptied too. This
    // reads the class's list and so must happen before the delete.
    std::vector<const ObjectBase*> going{modelClass};
    for (ItemListIter it(modelClass->codeItems()); it.valid();)
        going.push_back(it.advance());
    forgetObjects(view, going);
    delete modelClass;
}

void moveClassAfter(DocumentBase& document, ModelClass* moving, ModelClass* anchor, DiagramView& view)
{
    ViewDefinition* definition = view.appliedViewDefinition();
    ItemList& list = definition ? definition->classList() : document.classes();
    if (!moving || moving == anchor || !list.find(moving))
        return;
    list.detachCurrent();
    // The list can only insert before its cursor, so the place after the anchor is the one before
    // its successor. Moving A after C in A, B, C, D leaves B, C, D and inserts before D, giving B,
    // C, A, D. A last, null or unlisted anchor sends the class to the end.
    if (anchor && list.find(anchor) && list.nextOfCursor()) {
        list.setCursor(list.nextOfCursor());
        list.insertBeforeCurrent(moving);
    } else {
        list.append(moving);
    }
}

void moveClassBefore(DocumentBase& document, ModelClass* moving, ModelClass* anchor, DiagramView& view)
{
    ViewDefinition* definition = view.appliedViewDefinition();
    ItemList& list = definition ? definition->classList() : document.classes();
    if (!moving || moving == anchor || !list.find(moving))
        return;
    list.detachCurrent();
    // Moving D before B in A, B, C, D gives A, D, B, C. The anchor is looked up after the detach,
    // as the cursor stood on the moved class until then.
    if (anchor && list.find(anchor))
        list.insertBeforeCurrent(moving);
    else
        list.append(moving);
}

void setSortOption(DiagramView& view, bool on)
{
    // The flag is read while addClassToGraph builds the graph, so setting it alone does not
    // reorder existing nodes.
    view.setSortsChildren(on);
    view.refresh(0);
}

void enableSharedClassNodes(DiagramView& view)
{
    // A class with two base classes then has one node with two incoming edges, instead of one node
    // under each base.
    view.setSharesClassNodes(true);
    view.refresh(0);
}

void disableSharedClassNodes(DiagramView& view)
{
    view.setSharesClassNodes(false);
    view.refresh(0);
}

}  // namespace modelyard
