#pragma once
// The drawing of class graphs: class and code-item nodes, the lines between them, and
// whole graphs on the screen, in print and in outline.

#include "diagram/DiagramRect.h"
#include "kit/Rect16.h"

#include <cstdint>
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

// How the 32-bit diagram coordinates of a class graph reach a device's 16-bit logical
// ones: less the origin, divided by the shrink (a map of a whole large graph). Only
// what meets the window (in diagram coordinates) is drawn, and lines are cut at its
// edge, so that nothing beyond the 16-bit range wraps; a rectangle reaching out of the
// range stops at its limit, far outside any window.
struct GraphPlacement {
    DiagramPoint origin;
    DiagramRect window{INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX};
    std::int32_t shrink = 1;

    // The window of the 16-bit range around an origin.
    static GraphPlacement at(DiagramPoint origin);
    DiagramRect local(const DiagramRect& rect) const;
    DiagramRect localWindow() const { return local(window); }
    Point16 point(std::int32_t x, std::int32_t y) const;
    Rect16 rect(const DiagramRect& rect) const { return local(rect).clamped16(); }
    bool shows(const DiagramRect& rect) const { return window.meets(rect); }
    // The part of the line inside the window, on the device; false when none is.
    bool line(DiagramPoint from, DiagramPoint to, Point16& a, Point16& b) const;
};

void drawClassNode(GraphNode& node, ModelClass& modelClass, KitOutputDevice& device, const DiagramView* view,
                   const GraphPlacement& placement = {});
void drawCodeItemNode(GraphNode& node, const ClassCodeItem& item, KitOutputDevice& device,
                      const GraphPlacement& placement = {});
// The name heading and, when shown, the member rows (the selected ones framed); the
// rectangle is in the device's logical units, the rows drawn only where they meet the
// window (in the same units).
void drawClassBoxContents(ModelClass& modelClass, KitOutputDevice& device, const DiagramRect& rect, bool showMembers,
                          bool framed, const std::vector<ClassMember*>& selectedMembers, const DiagramRect& window);
// From the right middle of the start node to the left middle of the end node; in the
// pen of the link when coloured, with the edge's square when asked.
void drawGraphEdge(GraphEdge& edge, KitOutputDevice& device, bool squares, bool coloured,
                   const GraphPlacement& placement = {});

// Every edge, then every node, that meets the placement's window.
void drawClassGraph(KitOutputDevice& device, DiagramArranger& graph, const GraphPlacement& placement,
                    const DiagramView* view, bool edgeSquares);
void printClassGraph(KitOutputDevice& device, DiagramArranger& graph, bool printMembers, bool topDown,
                     const DiagramView* view);
void drawClassGraphOutline(KitOutputDevice& device, DiagramArranger& graph, const GraphPlacement& placement = {});

}  // namespace modelyard
