#pragma once
// The project document's choices of classes and names, each through its dialog over
// the main window: existing classes linked as bases or derived classes of a graph
// node, class code items and classes made from a list of names, and the display
// options of the document's views.

#include "kit/Rect16.h"

#include <cstdint>

namespace modelyard {

class DiagramView;
class GraphNode;
class KitWindow;
class ModelClass;
class ProjectDocument;

// Existing classes chosen in the class choice dialog become derived classes (or
// bases) of the node's class. The node's class itself (974) and a link that would
// close a cycle (972) are refused, each with a box; true when a link was made.
inline constexpr std::uint32_t cycleLinkText = 972;
inline constexpr std::uint32_t selfLinkText = 974;
bool addDerivedClasses(ProjectDocument& document, DiagramView& window, GraphNode* node);
bool addBaseClasses(ProjectDocument& document, DiagramView& window, GraphNode* node);

// Class code items of the class from a list of names (dialog 299); a name that a
// code item has already is reported (968) and left out.
inline constexpr std::uint32_t codeItemExistsText = 968;
inline constexpr std::int32_t codeItemExistsHelp = 3132;
void addCodeItemsByName(ProjectDocument& document, DiagramView& window, ModelClass* modelClass);

// The display options dialog on the document's view settings; after OK the windows
// whose classes list their members are refreshed.
void editDisplayOptions(ProjectDocument& document, KitWindow* owner);

// The name prompt; after OK its text is the names last typed, made into classes at
// the point or in the window's view definition. Nothing happens after Cancel.
void promptNamesThenAddAt(ProjectDocument& document, DiagramView& window, Point16 position);
void promptNamesThenAdd(ProjectDocument& document, DiagramView& window);

}  // namespace modelyard
