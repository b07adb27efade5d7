#pragma once
// The drawing of class graphs: class and code-item nodes, the lines between them, and
// whole graphs on the screen, in print and in outline.

#include "kit/Rect16.h"

#include <vector>

namespace modelyard {

class ClassCodeItem;
class ClassMember;
class DiagramArranger;
class DiagramView;
class GraphEdge;
class GraphNode;
class KitOutputDevice;
class ModelClass;

// Measured for the height of a member row.
inline constexpr const char* memberRowSample = "Ag";

void drawClassNode(GraphNode& node, ModelClass& modelClass, KitOutputDevice& device, const DiagramView* view);
void drawCodeItemNode(GraphNode& node, const ClassCodeItem& item, KitOutputDevice& device);
// The name heading and, when shown, the member rows (the selected ones framed).
void drawClassBoxContents(ModelClass& modelClass, KitOutputDevice& device, const Rect16& rect, bool showMembers,
                          bool framed, const std::vector<ClassMember*>& selectedMembers);
// From the right middle of the start node to the left middle of the end node; in the
// pen of the link when coloured, with the edge's square when asked.
void drawGraphEdge(GraphEdge& edge, KitOutputDevice& device, bool squares, bool coloured);

// Every edge, then every node that meets the visible rectangle.
void drawClassGraph(KitOutputDevice& device, DiagramArranger& graph, const Rect16& visible, const DiagramView* view,
                    bool edgeSquares);
void printClassGraph(KitOutputDevice& device, DiagramArranger& graph, bool printMembers, bool topDown,
                     const DiagramView* view);
void drawClassGraphOutline(KitOutputDevice& device, DiagramArranger& graph);

}  // namespace modelyard
