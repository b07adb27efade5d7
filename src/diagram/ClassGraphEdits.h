#pragma once
// The class graph of a view: built from the model, sized, and edited so that the
// edits change the document's model.

#include <cstdarg>
#include <cstdint>

namespace modelyard {

class ClassCodeItem;
class DiagramArranger;
class DiagramGraph;
class DiagramView;
class DocumentBase;
class GraphItem;
class GraphNode;
class KitOutputDevice;
class ModelClass;
class ObjectBase;
class ViewDefinition;

// The class is added under the parent node (none for a root) with its derived classes
// and, when the view shows them, its code items; with shared class nodes, a class
// reached again only gets another edge.
void addClassToGraph(ModelClass* modelClass, DiagramGraph& graph, DiagramView& view, ViewDefinition* definition,
                     GraphNode* parent);
// Class nodes take the size of their box; code-item nodes their name's extent, with
// 12 units to spare unless `tight` and not `members`.
void sizeGraphNodes(DiagramGraph& graph, KitOutputDevice& device, bool tight, bool members);
// The gap between columns and the margin from the device's current font.
void measureLineMetrics(DiagramArranger& graph, KitOutputDevice& device);

// The derived node's class derives from the base node's; the edge is added when the
// link was made. The derived class hears of it in any case.
void linkNodes(DocumentBase& document, DiagramGraph& graph, GraphNode* base, GraphNode* derived, std::uint8_t flag,
               std::int32_t access);
// Takes the child from the parent: the base link goes, or the code item is deleted.
void detachGraphChild(DocumentBase& document, DiagramGraph& graph, GraphNode* parent, GraphNode* child);
void detachIncomingEdges(DocumentBase& document, DiagramView& view, GraphNode* node);
void detachChildren(DocumentBase& document, DiagramGraph& graph, GraphNode* node);
void detachChildrenAndUnmark(DocumentBase& document, DiagramGraph& graph, GraphNode* node);

// Deletes the classes and code items of the marked nodes, after asking when asked to;
// nothing when one of them may not be changed.
void deleteSelection(DocumentBase& document, DiagramView& view, bool ask);
// The node's code item, or class, leaves its owner and is deleted; every node that
// stood for it is left without a model object until the graph is built again.
void deleteNodeItem(DiagramView& view, GraphNode* node);
void deleteNodeClass(DiagramView& view, GraphNode* node);

// In the view definition's class list while the view shows it, else in the document's.
void moveClassAfter(DocumentBase& document, ModelClass* moving, ModelClass* anchor, DiagramView& view);
void moveClassBefore(DocumentBase& document, ModelClass* moving, ModelClass* anchor, DiagramView& view);

// The view's graph options; each refreshes the view.
void setSortOption(DiagramView& view, bool on);
void enableSharedClassNodes(DiagramView& view);
void disableSharedClassNodes(DiagramView& view);

// The code item that a code-item node of a graph stands for, when its key is the text.
ClassCodeItem* nodeCodeItemWithKey(GraphItem* node, const char* key);
bool nodeOfObject(GraphItem* node, const ObjectBase* object);
// Class nodes by class name; 0 when either is not a class node.
int compareClassNodes(const ObjectBase* a, const ObjectBase* b);
// Mark callbacks of the graph: the further argument is a SelectionRecord*, whose view
// is told that the node was selected or deselected.
struct SelectionRecord {
    DiagramView* view;
};
void notifySelect(GraphNode* node, va_list args);
void notifyDeselect(GraphNode* node, va_list args);

}  // namespace modelyard
