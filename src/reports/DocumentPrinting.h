#pragma once
// The document's print commands: a print job with the print dialog over the window,
// which is the view printed. When the dialog ends with its print button, the
// printer's font becomes the document's view font of the job's kind (the class
// graph's, the entity diagram's) with its height in points, and the job prints.
// Nothing happens without the application's printer.

namespace modelyard {

class DiagramArranger;
class DiagramView;
class EntityDiagram;
class KitWindow;
class ProjectDocument;

// The document's view font slots that the printer's font goes to.
inline constexpr int graphPrintFontSlot = 1;
inline constexpr int entityPrintFontSlot = 2;

// The graph of a graph view (none prints an empty job); doubleSpacing prints the
// members with twice the spacing, alternativeArrangement then top-down.
void printDocument(ProjectDocument& document, KitWindow* window, DiagramArranger* graph, bool doubleSpacing,
                   bool alternativeArrangement);
void printEntityDiagram(ProjectDocument& document, KitWindow* window, EntityDiagram& diagram);
// Command 713: the model report of the document over the window (the view, when
// given, for the classes of a view or the marked ones) through the report output
// dialog; when it ends with its output or preview button, the printer's font
// becomes the document's report font and the chosen output is made.
void printReport(ProjectDocument& document, KitWindow* window, DiagramView* view);

}  // namespace modelyard
