#pragma once
// The commands that act on a whole document: save, close, options, flavours and
// the windows of the document. The third stage of the command route.

#include <cstdint>
#include <vector>

namespace modelyard {

class DocumentBase;
class KitMenu;
class ProjectDocument;
class ViewDefinition;

// What the document does with a command id.
enum class DocumentCommandState : std::uint8_t {
    // Not a document command.
    unknown,
    handled,
};

struct DocumentCommandEntry {
    std::uint16_t first;
    std::uint16_t last;
    DocumentCommandState state;
};

// The table in id order.
const std::vector<DocumentCommandEntry>& documentCommandTable();
DocumentCommandState documentCommandState(std::uint16_t commandId);

// False at once while the application is busy, and for every id that is not a
// handled document command; true for the others, whatever their outcome. Dialogs
// go over the application's active window.
bool onDocumentCommand(ProjectDocument& document, std::uint16_t commandId);

// The flavour switches 8610 (A), 8611 (B) and 9004 (C): each turns its flavour
// over (switching one on switches the others off as the flavours require) and
// edits the options menu, in which item 779 is there only while flavour B is on
// and item 9005 only while flavour C is on. The menu may be none.
void switchFlavour(DocumentBase& document, std::uint16_t commandId, KitMenu* options);

// The options menu's flavour items for the document as it is: 779 and 9005 (each
// with the separator before it) taken out, then 9005 added when flavour C is on
// and 779 when flavour B is on.
void showFlavourItems(KitMenu& options, const DocumentBase& document);

// The document's named views in the order of their names, at most 20: the Window
// menu lists them so, and the commands 9041 to 9060 (9071 to 9090) pick by position.
std::vector<ViewDefinition*> namedViewsInOrder(DocumentBase& document);
// The view a command of such a range picks: the first id of the range picks the
// first view in name order. None for an id outside the range or past the last view.
ViewDefinition* namedViewOfCommand(DocumentBase& document, std::uint16_t commandId, std::uint16_t firstId);
// The first ids of the two ranges: entity diagrams (9041) and class graphs (9071).
inline constexpr std::uint16_t firstEntityViewCommand = 9041;
inline constexpr std::uint16_t firstGraphViewCommand = 9071;

// When the menu holds the item: the item and the entry just before it go.
void removeItemWithSeparator(KitMenu& menu, std::uint16_t id);

}  // namespace modelyard
