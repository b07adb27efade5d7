// The project document's class graphs: building, re-laying out and drawing them.

#include "diagram/ClassGraphEdits.h"
#include "diagram/DiagramArranger.h"
#include "diagram/DiagramView.h"
#include "diagram/GraphRenderer.h"
#include "document/ItemClipboard.h"
#include "document/ProjectDocument.h"
#include "kit/KitOutputDevice.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "ui/BusyIndicator.h"
#include "ui/ProgramShell.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace modelyard {

namespace {

// Takes over the graph and destroys it here, between enterWait and leaveWait. A view without a
// graph hands over null, which returns before the busy indicator is touched, so the two calls stay
// paired.
void discardGraph(std::unique_ptr<DiagramArranger> graph)
{
    if (!graph)
        return;
    BusyIndicator::instance().enterWait();
    graph.reset();
    BusyIndicator::instance().leaveWait();
}

// Moves the whole drawing right and down so that it starts at 0.
void shiftToOrigin(DiagramArranger& graph)
{
    // A reference into the graph, not a copy: both shifts are worked out from it before
    // moveArrangedArea changes it.
    const DiagramRect& all = graph.arrangedArea();
    // Only a negative edge causes a shift. With left at -30 and top at 12, dx becomes 30 and dy 0,
    // so a drawing that already starts right of or below 0 stays where it is on that axis.
    const std::int32_t dx = all.left < 0 ? -all.left : 0;
    const std::int32_t dy = all.top < 0 ? -all.top : 0;
    if (dx == 0 && dy == 0)
        return;
    for (ItemListIter it(graph.nodes()); it.valid();)
        static_cast<GraphItem*>(it.advance())->moveBy(dx, dy);
    for (ItemListIter it(graph.edges()); it.valid();)
        static_cast<GraphItem*>(it.advance())->moveBy(dx, dy);
    // The arranged area is held apart from the items and has to move by the same amounts;
    // buildGraph reads it afterwards as the view's extent.
    graph.moveArrangedArea(dx, dy);
}

// The reachability walk of isBaseOf. Each step down a derived-class link costs one
// unit of the depth; the walk also passes into nested classes at no cost. A class
// is walked again only with more depth left than before (or with the other switch),
// which gives the same answer as walking every path, in time bounded by the links.
struct BaseSearch {
    ModelClass* target;
    // The greatest depth each class has been walked with, one table for each value of
    // skipOwnNested: index 0 for false, 1 for true. The two walks test different things, so one
    // may not stand in for the other.
    std::unordered_map<const ModelClass*, std::int32_t> bestDepth[2];
};

// Looks downwards from modelClass for the target: first the direct derived links, then nesting,
// then recursively the nested classes and the derived classes. A true result ends the whole
// search. False can also mean that an earlier visit already covers this class, so it is an answer
// only for the outermost call.
bool containsClassTransitively(ModelClass* modelClass, BaseSearch& search, std::int32_t depth, bool skipOwnNested)
{
    if (depth <= 0 || !modelClass)
        return false;
    // try_emplace leaves an existing entry alone. A class first met with depth 3 is skipped when
    // met again with 2, but with 5 the entry is raised and the class is walked again, since links
    // further down may now be within reach.
    auto [seen, first] = search.bestDepth[skipOwnNested ? 1 : 0].try_emplace(modelClass, depth);
    if (!first) {
        if (seen->second >= depth)
            return false;
        seen->second = depth;
    }
    // The direct links are compared before any descent, so with depth 1 a directly derived target
    // is still found although the recursion with depth 0 gives up at once.
    for (ItemListIter it(modelClass->derivedRefs()); it.valid();)
        if (static_cast<BaseClassRef*>(it.advance())->targetClass() == search.target)
            return true;
    // The switch suppresses only the first half: a target nested in modelClass. A modelClass
    // nested in the target counts with either setting.
    if ((!skipOwnNested && modelClass->isOuterOf(search.target)) || search.target->isOuterOf(modelClass))
        return true;
    for (ItemListIter it(modelClass->members()); it.valid();) {
        ModelClass* nested = static_cast<ClassMember*>(it.advance())->nestedClass();
        // Depth and switch are passed on unchanged. Since nesting costs no depth, it is the
        // bestDepth table that ends a walk coming back to the same class.
        if (nested && containsClassTransitively(nested, search, depth, skipOwnNested))
            return true;
    }
    // The switch falls back to false below the first derived link, so it holds for the starting
    // class and the classes nested in it, while classes nested in derived ones count again.
    for (ItemListIter it(modelClass->derivedRefs()); it.valid();)
        if (containsClassTransitively(static_cast<BaseClassRef*>(it.advance())->targetClass(), search, depth - 1,
                                      false))
            return true;
    return false;
}

}  // namespace

bool ProjectDocument::isBaseOf(ModelClass* upper, ModelClass* lower)
{
    return isBaseOf(upper, lower, false);
}

bool ProjectDocument::isBaseOf(ModelClass* upper, ModelClass* lower, bool skipOwnNested)
{
    if (!upper || !lower)
        return false;
    // A class counts as its own base; callers that need a strict relation must compare the two
    // themselves.
    if (upper == lower)
        return true;
    BaseSearch search{lower, {}};
    // A chain that repeats no class has one link fewer than it has classes: among 4 classes at
    // most 3, and a starting depth of 4 covers that.
    return containsClassTransitively(upper, search, std::int32_t(classes().count()), skipOwnNested);
}

int ProjectDocument::countMarkedItems(DiagramView& window)
{
    DiagramArranger* graph = window.graph();
    return graph ? graph->countMarked(std::int32_t(GraphItemKind::box)) : 0;
}

// Despite its name this takes out and deletes a node. The node must belong to the window's graph,
// otherwise nothing happens. References to it are dropped first: edges and children, then the
// window's current item and its selected member rows, which hold plain pointers that would dangle
// after the delete.
void ProjectDocument::removeGraphEdge(DiagramView& window, GraphNode* node)
{
    DiagramArranger* graph = window.graph();
    if (!graph || !node || !graph->nodes().find(node))
        return;
    detachIncomingEdges(*this, window, node);
    detachChildren(*this, *graph, node);
    if (window.currentItem() == node)
        window.setCurrentItem(nullptr);
    std::erase_if(window.selectedMembers(), [node](const SelectedMemberRecord& record) { return record.node == node; });
    // removeNode takes the node out of the graph without freeing it, so the delete that follows is
    // the one that ends it.
    graph->removeNode(node);
    delete node;
}

bool ProjectDocument::copySelection(DiagramView& window)
{
    BusyIndicator::instance().enterWait();
    ItemList classes;
    // Marked objects that are not classes are passed over by the cast, so a selection without any
    // class gives an empty list.
    for (ObjectBase* object : window.collectMarkedObjects())
        if (auto* modelClass = dynamic_cast<ModelClass*>(object))
            classes.append(modelClass);
    const bool copied = copyClassesToClipboard(*this, classes);
    // The list merely borrows the document's classes and lets go of them before it goes out of
    // scope.
    classes.detachAll();
    BusyIndicator::instance().leaveWait();
    return copied;
}

bool ProjectDocument::pasteIntoWindow(DiagramView& window)
{
    return pasteClassesFromClipboard(
        ClassPasteTarget{*this, window.currentViewDefinition(), programShell().mainWindow()});
}

void ProjectDocument::buildGraph(DiagramArranger& graph, DiagramView& view, KitOutputDevice& device)
{
    // Line metrics and node sizes are measured with the view's name font, so it must stay set on
    // the device until sizing is done. The font found there is put back before returning.
    const KitFont kept = device.setFont(view.nameFont());
    measureLineMetrics(graph, device);
    // All classes of the document are reset, also those outside the view, before the first one is
    // added to the graph.
    for (ItemListIter it(classes()); it.valid();)
        static_cast<ModelClass*>(it.advance())->setVisitCount(0);

    ViewDefinition* definition = view.appliedViewDefinition();
    // Without an applied view definition the graph draws on all classes of the document.
    ItemList& shown = definition ? definition->classList() : classes();
    for (ItemListIter it(shown); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        if (modelClass->isRootInView(definition))
            addClassToGraph(modelClass, graph, view, definition, nullptr);
    }
    // Sorting comes before arranging, so that the order of the roots can take effect in the
    // layout.
    if (view.sortsChildren())
        graph.roots().sort([](ObjectBase* a, ObjectBase* b) { return compareClassNodes(a, b); });
    // The order matters: arranging needs the node sizes, the shift needs the arranged area, and
    // the extent given to the view at the end must be the shifted one.
    sizeGraphNodes(graph, device, false, false);
    graph.arrange();
    shiftToOrigin(graph);
    device.setFont(kept);
    view.setDiagramExtent(graph.arrangedArea());
}

// The old nodes die with the old graph, so everything to be kept is noted as model objects first
// and looked up again in the new graph through nodeOfObject. Whatever has no node there is
// dropped.
void ProjectDocument::relayoutGraph(DiagramView& view, KitOutputDevice& device)
{
    BusyIndicator::instance().enterWait();
    ObjectBase* current = nullptr;
    ObjectBase* predecessor = nullptr;
    ObjectBase* sibling = nullptr;
    std::vector<ObjectBase*> marked;
    struct MemberRow {
        ModelClass* modelClass;
        ClassMember* member;
    };
    std::vector<MemberRow> rows;
    if (DiagramArranger* old = view.graph()) {
        if (GraphNode* node = view.currentItem()) {
            current = node->modelObject();
            if (GraphNode* up = old->firstPredecessor(node); up && up != node)
                predecessor = up->modelObject();
            if (GraphNode* before = old->previousSibling(node); before && before != node)
                sibling = before->modelObject();
        }
        marked = view.collectMarkedObjects();
        for (const SelectedMemberRecord& record : view.selectedMembers())
            if (auto* modelClass = dynamic_cast<ModelClass*>(record.node->modelObject()))
                rows.push_back({modelClass, record.member});
    }
    discardGraph(view.takeGraph());
    auto graph = std::make_unique<DiagramArranger>();
    buildGraph(*graph, view, device);
    // Moving the unique_ptr into the view does not move the graph itself, so this reference stays
    // valid for the rest of the method.
    DiagramArranger& built = *graph;
    view.setGraph(std::move(graph));

    for (ObjectBase* object : marked)
        if (GraphNode* node = built.nodeOfObject(object))
            node->setMarkValue(1);
    GraphNode* node = nullptr;
    // The first of the three that still has a node wins. If the current class is no longer shown,
    // its predecessor becomes current, and failing that its former sibling.
    for (ObjectBase* object : {current, predecessor, sibling})
        if (!node && object)
            node = built.nodeOfObject(object);
    // When none of the three is left, the root at position 1 becomes current.
    if (!node)
        node = static_cast<GraphNode*>(built.roots().at(1));
    view.setCurrentItem(node);
    for (const MemberRow& row : rows) {
        GraphNode* classNode = built.nodeOfObject(row.modelClass);
        // A row returns only if its class has a node, still shows its members and still holds this
        // member; indexOf above 0 means that the member was found.
        if (classNode && row.modelClass->showsMembers() && row.modelClass->members().indexOf(row.member) > 0)
            view.selectedMembers().push_back({classNode, row.member});
    }
    BusyIndicator::instance().leaveWait();
}

void ProjectDocument::drawGraph(KitOutputDevice& device, DiagramArranger& graph, const GraphPlacement& placement,
                                const DiagramView* view)
{
    drawClassGraph(device, graph, placement, view, edgeSquareOption() != 0);
}

void ProjectDocument::printGraph(KitOutputDevice& device, DiagramArranger& graph, bool printMembers, bool topDown,
                                 const DiagramView* view)
{
    printClassGraph(device, graph, printMembers, topDown, view);
}

void ProjectDocument::drawGraphOutline(KitOutputDevice& device, DiagramArranger& graph,
                                       const GraphPlacement& placement)
{
    drawClassGraphOutline(device, graph, placement);
}

}  // namespace modelyard
