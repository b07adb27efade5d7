/*
 * Exercises edits on the class graph and its layout: linking, detaching and deleting nodes,
 * copying, reordering classes, and what a new layout carries over. Tests fill the document through
 * add and addItem, then call build to lay out the graph; a class added later has no node until the
 * next build. Most edits touch the graph and the model together, so tests look at nodes and edges
 * as well as at the references between classes. Where a command asks the user, a ScriptedUser
 * gives the answer and keeps the boxes shown.
 */
#include "diagram/ClassGraphEdits.h"
#include "diagram/DiagramView.h"
#include "diagram/GraphRenderer.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "kit/KitRecordingDevice.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "model/ViewDefinition.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// A code item that the current user may not change.
class LockedCodeItem : public ClassCodeItem {
public:
    using ClassCodeItem::ClassCodeItem;
    // A single item that answers false stops the whole deletion, including that of other marked
    // nodes.
    bool mayChange() const override { return false; }
};

// The overrides record the calls and do not pass them on to DiagramView, so a test sees what the
// view was told without any of its own reactions.
class CountingView : public DiagramView {
public:
    void refresh(int mode) override { refreshes.push_back(mode); }
    // Switching off is recorded as null, so a wrong call shows up in the list instead of looking
    // like a selection.
    void select(GraphItem* item, bool on) override { selected.push_back(on ? item : nullptr); }
    void deselect(GraphItem* item) override { deselected.push_back(item); }
    std::vector<int> refreshes;
    std::vector<GraphItem*> selected;
    std::vector<GraphItem*> deselected;
};

class ClassGraphEditTest : public ::testing::Test {
protected:
    // The link is added after the class has joined the document and has its name, and through the
    // document, which keeps its cycle check in force. The base comes first in that call, the
    // derived class second.
    ModelClass* add(const char* name, ModelClass* base = nullptr)
    {
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        modelClass->setName(name);
        if (base)
            document.addBaseLink(base, modelClass, 0, 1, "", 0);
        return modelClass;
    }
    // The owner is set before the item enters the list, and the item is returned so that its node
    // can be looked up later.
    ClassCodeItem* addItem(ModelClass* owner, ClassCodeItem* item)
    {
        item->setOwnerClass(owner);
        owner->addCodeItem(item);
        return item;
    }
    // Code items get nodes only when the view asks for them, so this switches them on. A test that
    // needs them off calls relayoutGraph itself.
    void build()
    {
        view.setShowsCodeItems(true);
        document.relayoutGraph(view, device);
    }
    // Gives null when the object is not drawn. A class below two bases can have two nodes, so a
    // test that counts them walks nodes() instead.
    GraphNode* node(const ObjectBase* object) { return view.graph()->nodeOfObject(object); }
    std::vector<std::string> classNames()
    {
        std::vector<std::string> names;
        for (ItemListIter it(document.classes()); it.valid();)
            names.push_back(static_cast<ModelClass*>(it.advance())->fullName().chars());
        return names;
    }

    ProjectDocument document;
    CountingView view;
    KitRecordingDevice device;
};

TEST_F(ClassGraphEditTest, LinkingAddsTheEdgeOnceAndTheBaseLink)
{
    ModelClass* base = add("Base");
    ModelClass* other = add("Other");
    build();
    DiagramArranger& graph = *view.graph();
    // Two classes without a link are both roots. The link puts Other below Base, which leaves 1.
    ASSERT_EQ(graph.roots().count(), 2);
    document.setModified(false);
    linkNodes(document, graph, node(base), node(other), 1, 2);
    EXPECT_TRUE(graph.hasEdge(node(base), node(other)));
    ASSERT_NE(other->findBaseRef(base), nullptr);
    EXPECT_TRUE(other->findBaseRef(base)->isFlagged());
    EXPECT_EQ(graph.roots().count(), 1);

    // Linked already: no second edge, but the derived class is told again.
    document.setModified(false);
    // The edge count stays at 1, while the document, reset to unmodified just before, is marked
    // modified again.
    linkNodes(document, graph, node(base), node(other), 0, 1);
    EXPECT_EQ(graph.edges().count(), 1);
    EXPECT_TRUE(document.isModified());
}

TEST_F(ClassGraphEditTest, DetachingTakesTheLinkOrDeletesTheCodeItem)
{
    ModelClass* base = add("Base");
    ModelClass* derived = add("Derived", base);
    ClassCodeItem* item = addItem(base, new ClassCodeItem("helper"));
    (void)item;
    build();
    DiagramArranger& graph = *view.graph();
    GraphNode* baseNode = node(base);
    // Positions count from 1: Base, Derived and then the code item. The kind is checked before the
    // node is used, since the test depends on this order.
    GraphNode* itemNode = static_cast<GraphNode*>(graph.nodes().at(3));
    ASSERT_EQ(itemNode->kind(), GraphItemKind::codeItem);
    // The two children are treated differently. For Derived the link goes on both sides and the
    // class stays; the code item leaves its owner, and its node remains with a null model object.
    // The item pointer is not used from here on.
    detachChildren(document, graph, baseNode);
    EXPECT_EQ(derived->findBaseRef(base), nullptr);
    EXPECT_EQ(base->findDerivedRef(derived), nullptr);
    EXPECT_EQ(base->codeItems().count(), 0);
    EXPECT_EQ(itemNode->modelObject(), nullptr);
    EXPECT_EQ(baseNode->successors().count(), 0);
    // What is left is drawn without the code item.
    document.drawGraph(device, graph, GraphPlacement(), &view);

    // Again is not in the graph yet, so a new build must come before its node can be passed on.
    ModelClass* again = add("Again", base);
    build();
    detachIncomingEdges(document, view, node(again));
    EXPECT_EQ(again->baseRefs().count(), 0);
}

TEST_F(ClassGraphEditTest, DeleteAsksByTheCountsOfTheMarkedNodes)
{
    ModelClass* a = add("A");
    ModelClass* b = add("B");
    ModelClass* c = add("C");
    addItem(a, new ClassCodeItem("first"));
    addItem(a, new ClassCodeItem("second"));
    build();
    // Collected once for all rows, since the row only says how many items to mark. The size check
    // below guards the indexing with up to 2.
    std::vector<GraphNode*> items;
    for (ItemListIter it(view.graph()->nodes()); it.valid();) {
        auto* n = static_cast<GraphNode*>(it.advance());
        if (n->kind() == GraphItemKind::codeItem)
            items.push_back(n);
    }
    ASSERT_EQ(items.size(), 2u);
    // The text depends on whether there are none, one or several of each kind. One item with no,
    // one or two classes gives 2100 to 2102, two items give 2103 to 2105, and classes alone give
    // 2106 and 2107.
    struct Case {
        int items;
        std::vector<ModelClass*> classes;
        std::uint32_t text;
    } cases[] = {{1, {}, 2100}, {1, {b}, 2101}, {1, {b, c}, 2102}, {2, {}, 2103},
                 {2, {b}, 2104},  {2, {b, c}, 2105}, {0, {b}, 2106},  {0, {b, c}, 2107}};
    for (const Case& row : cases) {
        // Marks stay on the nodes between rows, so they are cleared first; otherwise the counts of
        // the row before would add to these.
        view.graph()->markAll(0, nullptr);
        for (int k = 0; k < row.items; ++k)
            items[std::size_t(k)]->setMarkValue(1);
        for (ModelClass* marked : row.classes)
            node(marked)->setMarkValue(1);
        ScriptedUser user;
        // The answer has to be No, because the eight rows share the same classes and items.
        user.answer(MessageBoxButton::no);
        deleteSelection(document, view, true);
        ASSERT_EQ(user.boxes.size(), 1u);
        EXPECT_EQ(user.boxes[0].text, StringCatalog::kitText(row.text).chars());
        EXPECT_EQ(user.boxes[0].helpId, 3116);
    }
    // No: nothing went, and view updates are on again.
    EXPECT_EQ(document.classes().count(), 3);
    EXPECT_EQ(a->codeItems().count(), 2);
    // The question is asked with view updates held back, so the way out through No must switch
    // them on again too.
    EXPECT_TRUE(document.viewUpdatesOn());
}

TEST_F(ClassGraphEditTest, DeleteTakesCodeItemsFirstThenClasses)
{
    ModelClass* a = add("A");
    ModelClass* b = add("B", a);
    ModelClass* c = add("C");
    ClassCodeItem* item = addItem(a, new ClassCodeItem("helper"));
    build();
    // Fetched before the deletion: afterwards the node has no model object and can't be found
    // through the item.
    GraphNode* itemNode = node(item);
    itemNode->setMarkValue(1);
    node(b)->setMarkValue(1);
    node(c)->setMarkValue(1);
    // The current item is one of those to be deleted, so the view must let go of it and end up
    // with null.
    view.setCurrentItem(node(b));
    ScriptedUser user;
    user.answer(MessageBoxButton::yes);
    document.setModified(false);
    deleteSelection(document, view, true);
    EXPECT_EQ(user.boxes.size(), 1u);
    // A is the base of B and the owner of the item but is not marked, so it stays while both of
    // them go.
    EXPECT_EQ(classNames(), std::vector<std::string>{"A"});
    EXPECT_EQ(a->codeItems().count(), 0);
    EXPECT_EQ(view.currentItem(), nullptr);
    EXPECT_TRUE(document.isModified());
    // The nodes of what went are left without a model object; drawing skips them.
    EXPECT_EQ(itemNode->modelObject(), nullptr);
    document.drawGraph(device, *view.graph(), GraphPlacement(), &view);
}

TEST_F(ClassGraphEditTest, DeleteWithoutAskingOrWithNothingMarked)
{
    ModelClass* a = add("A");
    add("B");
    build();
    {
        ScriptedUser user;
        deleteSelection(document, view, true);
        EXPECT_TRUE(user.boxes.empty());
    }
    node(a)->setMarkValue(1);
    ScriptedUser user;
    // With false the marked class goes at once; no answer is scripted because no box may appear.
    deleteSelection(document, view, false);
    EXPECT_TRUE(user.boxes.empty());
    EXPECT_EQ(classNames(), std::vector<std::string>{"B"});
}

TEST_F(ClassGraphEditTest, AnItemTheUserMayNotChangeBlocksTheDeletion)
{
    ModelClass* a = add("A");
    addItem(a, new LockedCodeItem("locked"));
    build();
    // Class and item are both marked. The locked item is found before anything is removed, so the
    // class stays as well, and the user gets one message instead of the question.
    view.graph()->markAll(1, nullptr);
    ScriptedUser user;
    deleteSelection(document, view, true);
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text, StringCatalog::kitText(2054).chars());
    EXPECT_EQ(user.boxes[0].helpId, 3115);
    EXPECT_EQ(document.classes().count(), 1);
    EXPECT_EQ(a->codeItems().count(), 1);
}

TEST_F(ClassGraphEditTest, MarkChangesTellTheView)
{
    ModelClass* a = add("A");
    add("B", a);
    build();
    // The callbacks take a plain pointer, and this record is how they learn which view to tell. It
    // must live as long as the marking calls.
    SelectionRecord record{&view};
    view.graph()->markAll(1, notifySelect, &record);
    EXPECT_EQ(view.selected.size(), 2u);
    // Only the node whose mark changes is reported; B keeps its mark and is not mentioned.
    view.graph()->setMark(node(a), 0, notifyDeselect, &record);
    EXPECT_EQ(view.deselected, std::vector<GraphItem*>{node(a)});
}

TEST_F(ClassGraphEditTest, ClassesMoveInTheirList)
{
    ModelClass* a = add("A");
    ModelClass* b = add("B");
    ModelClass* c = add("C");
    // The class moved is the second argument and its new neighbour the third. From A, B, C,
    // putting A after C gives B, C, A; putting it before B restores A, B, C; putting it after B
    // gives B, A, C.
    moveClassAfter(document, a, c, view);
    EXPECT_EQ(classNames(), (std::vector<std::string>{"B", "C", "A"}));
    moveClassBefore(document, a, b, view);
    EXPECT_EQ(classNames(), (std::vector<std::string>{"A", "B", "C"}));
    moveClassAfter(document, a, b, view);
    EXPECT_EQ(classNames(), (std::vector<std::string>{"B", "A", "C"}));

    // A null class is accepted and changes nothing.
    document.unlinkFromHierarchy(nullptr);
    ModelClass* d = add("D", a);
    add("E", d);
    // D stands between A and E. Its links go on both sides, and E is left without a base; it is
    // not joined to A instead.
    document.unlinkFromHierarchy(d);
    EXPECT_EQ(d->baseRefs().count() + d->derivedRefs().count(), 0);
    EXPECT_EQ(a->derivedRefs().count(), 0);
    EXPECT_EQ(document.findClass("E")->baseRefs().count(), 0);

    setSortOption(view, true);
    enableSharedClassNodes(view);
    EXPECT_TRUE(view.sortsChildren() && view.sharesClassNodes());
    // Two refreshes in the whole test, both with mode 0.
    EXPECT_EQ(view.refreshes, (std::vector<int>{0, 0}));
}

TEST_F(ClassGraphEditTest, AGraphAboveTheOriginIsShiftedDown)
{
    // A tall class with members shown, centred on one small derived class, would start
    // above the margin.
    ModelClass* tall = add("Tall");
    // Twelve shown members make the class much taller than its single child, which is what pushes
    // its top above the start. Passing the owner to the constructor is enough to attach a member.
    for (int k = 0; k < 12; ++k) {
        auto* member = new ClassMember(tall);
        member->setName(("m" + std::to_string(k)).c_str());
    }
    tall->setShowMembers(true);
    ModelClass* small = add("Small", tall);
    build();
    DiagramArranger& graph = *view.graph();
    // The bounds begin at 0 while the topmost node begins at the margin, so the empty border
    // counts as part of the graph.
    EXPECT_EQ(graph.bounds().getTop(), 0);
    EXPECT_EQ(graph.bounds().getLeft(), 0);
    EXPECT_GE(node(tall)->top(), 0);
    EXPECT_GT(node(small)->top(), node(tall)->top());
    // Placed first at the margin, the child moved down with the rest.
    EXPECT_GT(node(small)->top(), graph.margin());
    EXPECT_EQ(node(tall)->top(), graph.margin());
    EXPECT_EQ(view.extent(), graph.bounds());
}

TEST_F(ClassGraphEditTest, RelayoutKeepsTheCurrentNodeAndTheMarks)
{
    ModelClass* root = add("Root");
    ModelClass* parent = add("Parent", root);
    ModelClass* first = add("First", parent);
    ModelClass* second = add("Second", parent);
    auto* member = new ClassMember(second);
    member->setName("value");
    second->setShowMembers(true);
    build();
    view.setCurrentItem(node(second));
    node(first)->setMarkValue(1);
    // The entry points to a node as well as a member, so a layout has to leave it pointing at the
    // node that now stands for the class.
    view.selectedMembers().push_back({node(second), member});
    document.relayoutGraph(view, device);
    EXPECT_EQ(view.currentItem(), node(second));
    EXPECT_TRUE(node(first)->isMarked());
    ASSERT_EQ(view.selectedMembers().size(), 1u);
    EXPECT_EQ(view.selectedMembers()[0].node, node(second));

    // The class no longer shown: its former predecessor, then the first root.
    parent->setDerivedCollapsed(true);
    document.relayoutGraph(view, device);
    EXPECT_EQ(view.currentItem(), node(parent));
    EXPECT_TRUE(view.selectedMembers().empty());
    root->setDerivedCollapsed(true);
    document.relayoutGraph(view, device);
    EXPECT_EQ(view.currentItem(), node(root));
}

TEST_F(ClassGraphEditTest, SharedNodesSortingAndCollapsedClasses)
{
    ModelClass* left = add("Left");
    ModelClass* right = add("Right");
    ModelClass* both = add("Both", left);
    document.addBaseLink(right, both, 0, 1, "", 0);
    ModelClass* below = add("Below", both);
    add("Zeta", left);
    add("Alpha", left);
    build();
    // Two nodes of Both, one under each base; its derived class only under the first.
    int bothNodes = 0;
    int belowNodes = 0;
    for (ItemListIter it(view.graph()->nodes()); it.valid();) {
        auto* n = static_cast<GraphNode*>(it.advance());
        bothNodes += n->modelObject() == both;
        belowNodes += n->modelObject() == below;
    }
    EXPECT_EQ(bothNodes, 2);
    EXPECT_EQ(belowNodes, 1);

    // With shared nodes Both has one node with two predecessors. Sorting changes the children of
    // Left from the order of creation, Both, Zeta, Alpha, to the order of names.
    view.setSharesClassNodes(true);
    view.setSortsChildren(true);
    build();
    EXPECT_EQ(node(both)->predecessors().count(), 2);
    std::vector<std::string> children;
    for (ItemListIter it(node(left)->successors()); it.valid();)
        children.push_back(static_cast<ModelClass*>(static_cast<GraphNode*>(it.advance())->modelObject())->fullName().chars());
    EXPECT_EQ(children, (std::vector<std::string>{"Alpha", "Both", "Zeta"}));

    // Collapsed: no derived classes, but its code items.
    addItem(left, new ClassCodeItem("helper"));
    // Collapsing hides the derived classes only, so of the four children the code item is left, at
    // position 1.
    left->setDerivedCollapsed(true);
    build();
    EXPECT_EQ(node(left)->successors().count(), 1);
    EXPECT_EQ(static_cast<GraphNode*>(node(left)->successors().at(1))->kind(), GraphItemKind::codeItem);
    (void)right;
}

// Both entries of a link, without the document's cycle check, as a damaged file or
// an analysis of sources with A : B and B : A leaves them.
void linkUnchecked(ModelClass* base, ModelClass* derived)
{
    // A link has an entry at each end, and the walks up and down read different ones. With just
    // one of them the link would exist in one direction only.
    derived->addBaseRef(base, 0, 1, base->name().chars(), 0);
    base->addDerivedRef(derived, 0, 1, derived->name().chars(), 0);
}

TEST_F(ClassGraphEditTest, IsBaseOfFollowsDerivedLinksAndNestingBothWays)
{
    ModelClass* top = add("Top");
    ModelClass* middle = add("Middle", top);
    ModelClass* bottom = add("Bottom", middle);
    ModelClass* other = add("Other");
    auto* holder = new ClassMember(middle);
    holder->setName("Inner");
    holder->setTypeCode(MemberTypeCode::nestedClass);
    // The nested class and the member that holds it must know each other: the constructor takes
    // the holder, and setNestedClass gives the way back. Both are needed for the questions asked
    // in either direction below.
    auto* inner = new ModelClass(&document, holder);
    holder->setNestedClass(inner);
    document.addItem(inner);
    inner->setName("Inner");
    ModelClass* belowInner = add("BelowInner", inner);

    // A class counts as lying below itself, and null on either side gives false. Top reaches
    // BelowInner through Middle, then Inner as its nested class, then the derived link. Bottom
    // does not reach Inner: it derives from the holder but holds nothing itself.
    struct Case {
        ModelClass* upper;
        ModelClass* lower;
        bool below;
    } cases[] = {
        {top, top, true},
        {nullptr, top, false},
        {top, nullptr, false},
        {top, bottom, true},
        {bottom, top, false},
        {top, other, false},
        // A nested class lies below its holder and whatever its holder lies below,
        // and so do the classes derived from it; a holder lies below its nested class.
        {middle, inner, true},
        {top, belowInner, true},
        {inner, middle, true},
        {bottom, inner, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(document.isBaseOf(c.upper, c.lower), c.below)
            << (c.upper ? c.upper->fullName().chars() : "-") << " / " << (c.lower ? c.lower->fullName().chars() : "-");
    // Without nesting, the holder's own nested class is no longer below it.
    EXPECT_FALSE(document.isBaseOf(middle, inner, true));
    // The third argument leaves out nesting only; derived links still count.
    EXPECT_TRUE(document.isBaseOf(middle, bottom, true));
}

TEST_F(ClassGraphEditTest, AnInheritanceCycleEndsTheWalksAndIsDrawn)
{
    ModelClass* root = add("Root");
    ModelClass* first = add("First", root);
    ModelClass* second = add("Second", first);
    // Closes the loop First, Second, First below Root. Layout and isBaseOf must notice a class
    // they have already visited, or they would not end.
    linkUnchecked(second, first);
    build();
    ASSERT_NE(node(root), nullptr);
    ASSERT_NE(node(first), nullptr);
    ASSERT_NE(node(second), nullptr);
    EXPECT_TRUE(view.graph()->hasEdge(node(first), node(second)));
    EXPECT_TRUE(document.isBaseOf(second, first));
    // Second reaches First and then itself again, but there is no way up to Root, so the walk has
    // to run out and answer false.
    EXPECT_FALSE(document.isBaseOf(second, root));

    // Every class derives from every other: each answer still comes at once.
    std::vector<ModelClass*> ring;
    // 14 classes with 13 links each give 182 links. The number of different paths grows
    // factorially with the size of the ring, so a walk that ends at loops but does not remember
    // visited classes would still take far too long.
    for (int k = 0; k < 14; ++k)
        ring.push_back(add(("Ring" + std::to_string(k)).c_str()));
    for (ModelClass* base : ring)
        for (ModelClass* derived : ring)
            if (base != derived)
                linkUnchecked(base, derived);
    // The false answer is the costly one, since nothing is found and the whole ring has to be
    // searched first.
    EXPECT_FALSE(document.isBaseOf(ring.front(), root));
    EXPECT_TRUE(document.isBaseOf(ring.back(), ring.front()));
    build();
}

TEST_F(ClassGraphEditTest, TheMarkedClassesAreCopiedAndPastedIntoAnotherWindowsView)
{
    ModelClass* base = add("Base");
    add("Derived", base);
    add("Unmarked");
    build();
    EXPECT_EQ(document.countMarkedItems(view), 0);
    // With nothing marked there is nothing to copy, and the result says so.
    EXPECT_FALSE(document.copySelection(view));
    node(base)->setMarkValue(1);
    node(document.findClass("Derived"))->setMarkValue(1);
    EXPECT_EQ(document.countMarkedItems(view), 2);
    ASSERT_TRUE(document.copySelection(view));

    // A separate document with its own view. The paste is given neither the source document nor
    // its view, so what was copied must be complete in itself.
    ProjectDocument other;
    auto* shown = new ViewDefinition(&other);
    other.views().append(shown);
    CountingView otherView;
    otherView.setDocument(&other);
    otherView.setViewDefinition(shown);
    ASSERT_TRUE(other.pasteIntoWindow(otherView));
    ModelClass* pasted = other.findClass("Derived");
    ASSERT_NE(pasted, nullptr);
    // Both ends were marked, so the link is copied too, and it leads to the Base of the new
    // document, not to the original.
    EXPECT_NE(pasted->findBaseRef(other.findClass("Base")), nullptr);
    EXPECT_EQ(other.findClass("Unmarked"), nullptr);
    EXPECT_TRUE(shown->containsClass(pasted));
}

TEST_F(ClassGraphEditTest, RemovingANodeTakesItsLinksAndLeavesTheClasses)
{
    ModelClass* top = add("Top");
    ModelClass* middle = add("Middle", top);
    ModelClass* bottom = add("Bottom", middle);
    build();
    GraphNode* gone = node(middle);
    view.setCurrentItem(gone);
    // The entry names no member, yet it must go as well, since it refers to the removed node.
    view.selectedMembers().push_back({gone, nullptr});
    // Middle's links go on both sides, to Top and to Bottom, in the graph and in the model. The
    // class itself stays in the document, and Bottom is left without a predecessor.
    document.removeGraphEdge(view, gone);
    EXPECT_EQ(node(middle), nullptr);
    EXPECT_EQ(view.currentItem(), nullptr);
    EXPECT_TRUE(view.selectedMembers().empty());
    EXPECT_EQ(middle->findBaseRef(top), nullptr);
    EXPECT_EQ(bottom->findBaseRef(middle), nullptr);
    EXPECT_EQ(document.findClass("Middle"), middle);
    EXPECT_EQ(node(bottom)->predecessors().count(), 0);
}

TEST_F(ClassGraphEditTest, TheRootsAreSortedAndCodeItemsShownOnlyWhenTheViewAsks)
{
    ModelClass* zed = add("Zed");
    add("Alpha");
    add("Mid");
    addItem(zed, new ClassCodeItem("helper"));
    // Asks the view for its graph at each call, so it reads the one from the latest layout.
    const auto rootNames = [this] {
        std::vector<std::string> names;
        for (ItemListIter it(view.graph()->roots()); it.valid();)
            names.push_back(static_cast<ModelClass*>(static_cast<GraphNode*>(it.advance())->modelObject())->fullName().chars());
        return names;
    };
    // The code item adds one node to the three classes, giving 4, but does not appear among the
    // roots, because it hangs below Zed.
    struct Case {
        bool sorted;
        bool codeItems;
        std::vector<std::string> roots;
        int nodes;
    } cases[] = {
        {false, false, {"Zed", "Alpha", "Mid"}, 3},
        {true, false, {"Alpha", "Mid", "Zed"}, 3},
        {true, true, {"Alpha", "Mid", "Zed"}, 4},
    };
    for (const Case& c : cases) {
        view.setSortsChildren(c.sorted);
        view.setShowsCodeItems(c.codeItems);
        // Called directly, because build would switch the code items on and undo the setting of
        // the row.
        document.relayoutGraph(view, device);
        EXPECT_EQ(rootNames(), c.roots);
        EXPECT_EQ(view.graph()->nodes().count(), c.nodes);
    }
}

TEST_F(ClassGraphEditTest, RelayoutMovesTheCurrentNodeToThePreviousSiblingWhenItsClassLeaves)
{
    add("First");
    ModelClass* second = add("Second");
    ModelClass* third = add("Third");
    build();
    // Third is a root, so there is no predecessor to fall back on. First is the first root, so
    // ending at Second shows that the previous sibling is preferred to it.
    view.setCurrentItem(node(third));
    ASSERT_EQ(view.graph()->previousSibling(node(third)), node(second));
    // The view now shows all but the current class.
    auto* shown = new ViewDefinition(&document);
    document.views().append(shown);
    for (ItemListIter it(document.classes()); it.valid();)
        if (auto* modelClass = static_cast<ModelClass*>(it.advance()); modelClass != third)
            shown->addClass(modelClass, true);
    view.setViewDefinition(shown);
    view.setViewApplied(true);
    document.relayoutGraph(view, device);
    EXPECT_EQ(node(third), nullptr);
    EXPECT_EQ(view.currentItem(), node(second));
}

}  // namespace
}  // namespace modelyard
