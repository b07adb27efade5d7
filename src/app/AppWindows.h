#pragma once
// The application's part in the program's windows: the arrangements of the
// Window menu and the layout-file makers of the entity view and editor windows.

#include "kit/Rect16.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace modelyard {

class EditorWindow;
class KitString;
class MainWindow;

// The Window menu's arrangements, by their command ids.
enum class WindowArrangement : std::uint16_t {
    cascade = 372,
    sideBySide = 373,
    oneBelowAnother = 374,
    minimisedInARow = 375,
};

// The places of that many windows in the area, in window order. Cascaded windows
// take two thirds of the area, each one step right and down from the one before,
// starting again at the top left when the next would leave the area; the tiled
// ones share the area in equal columns or rows (the last one takes what is left);
// minimised windows line up along the bottom, wrapping upwards.
std::vector<Rect16> arrangedPlaces(WindowArrangement arrangement, const Rect16& area, std::size_t count);

// The windows that are shown take their places; cascading and tiling leave the
// minimised ones where they are, and arranging the minimised moves only those.
void arrangeWindows(MainWindow& window, WindowArrangement arrangement);
// Closes the program's windows one by one; false when one stayed open (an editor
// whose text the user kept), and the ones after it stay too.
bool closeAllWindows(MainWindow& window);
// The editor window of the main window that shows the file (by the file
// itself, however it is named), or none.
EditorWindow* findEditorWindow(MainWindow& window, const KitString& file);

// The makers of the layout file's entity views, editor windows and model browser:
// registered by start-up, taken back by shut-down.
void registerAppLayoutMakers();
void unregisterAppLayoutMakers();

}  // namespace modelyard
