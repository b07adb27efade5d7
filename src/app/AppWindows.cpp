/*
 * Computes where child windows go for each arrangement and moves them there, closes or finds
 * windows of the main window, and supplies the makers that recreate windows from a stored layout.
 * The arrangement helpers are pure arithmetic on an area and a count; arrangeWindows() gathers the
 * fitting windows, asks for as many places and pairs the two lists by index. The makers are handed
 * over as function pointers by window kind, and may be called with a null reader when no window
 * was stored. Registering and unregistering must cover the same kinds.
 */
#include "app/AppWindows.h"

#include "app/Application.h"
#include "app/MainWindow.h"
#include "document/ProjectDocument.h"
#include "document/WindowLayout.h"
#include "editor/EditorFrame.h"
#include "editor/EditorManager.h"
#include "kit/KitFileEntry.h"
#include "platform/FileChecks.h"
#include "views/EntityDiagramView.h"
#include "views/GoToItem.h"
#include "views/GraphDiagramView.h"
#include "views/ModelBrowserWindow.h"
#include "views/ModelExplorerWindow.h"

#include <algorithm>

namespace modelyard {
namespace {

constexpr std::int16_t cascadeStep = 24;
constexpr std::int16_t minimisedWidth = 160;
constexpr std::int16_t minimisedHeight = 24;

// Positions and sizes are worked out in int and cut to 16 bits at the end, so the intermediate
// sums and products do not wrap.
std::int16_t narrow(int value)
{
    return static_cast<std::int16_t>(value);
}

std::vector<Rect16> cascade(const Rect16& area, std::size_t count)
{
    // At least 1 in each direction, so that a very small area still yields a window with some
    // extent.
    const int width = std::max(1, area.getWidth() * 2 / 3);
    const int height = std::max(1, area.getHeight() * 2 / 3);
    // How many steps fit before a window would leave the area.
    const int fit = 1 + std::max(0, std::min(area.getWidth() - width, area.getHeight() - height) / cascadeStep);
    std::vector<Rect16> places;
    for (std::size_t n = 0; n < count; ++n) {
        // The offset starts again at 0 after fit windows. An area of 900 by 600 gives windows of
        // 600 by 400, leaving 300 and 200 spare; the smaller allows 8 steps of 24, so fit is 9 and
        // the tenth window is back at the top left.
        const int offset = static_cast<int>(n % static_cast<std::size_t>(fit)) * cascadeStep;
        places.push_back(Rect16::fromPosSize(Point16(narrow(area.getLeft() + offset), narrow(area.getTop() + offset)),
                                             Size16(narrow(width), narrow(height))));
    }
    return places;
}

std::vector<Rect16> tile(const Rect16& area, std::size_t count, bool columns)
{
    std::vector<Rect16> places;
    // Returning here also keeps the division by count below from dividing by zero.
    if (count == 0)
        return places;
    const int whole = columns ? area.getWidth() : area.getHeight();
    const int share = std::max(1, whole / static_cast<int>(count));
    for (std::size_t n = 0; n < count; ++n) {
        const int start = static_cast<int>(n) * share;
        // The last window takes the remainder of the integer division: 1000 split in three gives
        // 333, 333 and 334. The lower limit of 1 matters when there are more windows than units to
        // share.
        const int length = n + 1 == count ? std::max(1, whole - start) : share;
        if (columns)
            places.push_back(Rect16::fromPosSize(Point16(narrow(area.getLeft() + start), area.getTop()),
                                                 Size16(narrow(length), area.getHeight())));
        else
            places.push_back(Rect16::fromPosSize(Point16(area.getLeft(), narrow(area.getTop() + start)),
                                                 Size16(area.getWidth(), narrow(length))));
    }
    return places;
}

std::vector<Rect16> minimisedRow(const Rect16& area, std::size_t count)
{
    // At least one per row, which also keeps the remainder and division below valid in an area
    // narrower than 160.
    const int perRow = std::max(1, area.getWidth() / minimisedWidth);
    std::vector<Rect16> places;
    for (std::size_t n = 0; n < count; ++n) {
        const int column = static_cast<int>(n) % perRow;
        const int row = static_cast<int>(n) / perRow;
        // Rows count upwards from the bottom edge. In an area 500 wide three fit in a row, so the
        // fifth window (n = 4) lands in column 1 of row 1, its top 48 above the bottom.
        const int top = area.getTop() + area.getHeight() - (row + 1) * minimisedHeight;
        places.push_back(Rect16::fromPosSize(Point16(narrow(area.getLeft() + column * minimisedWidth), narrow(top)),
                                             Size16(minimisedWidth, minimisedHeight)));
    }
    return places;
}

// An editor window keeps only its file: an untitled text has nothing to reopen.
// The same file already open in an editor is not opened a second time.
KitTopWindow* makeEditorWindow(ProjectDocument&, WindowLayoutReader* reader)
{
    Application& application = Application::instance();
    MainWindow* main = application.mainWindow();
    // The file name comes from the stored layout and the window from the editor manager, so
    // without either, or without a main window, no editor is made.
    if (!reader || !main || !application.editorManager())
        return nullptr;
    const KitString file = reader->readText(editorLayoutFileKey);
    if (file.isEmpty())
        return nullptr;
    if (findEditorWindow(*main, file))
        return nullptr;
    EditorWindow* window = application.editorManager()->openTextFile(file.chars(), main);
    if (!window)
        return nullptr;
    // The stored place is applied once the window exists, as opening the file does not receive it.
    applyWindowGeometry(*window, reader->readGeometry());
    return window;
}

// Without a reader: the one graph view a model file opens in when no window was stored.
KitTopWindow* makeGraphView(ProjectDocument& document, WindowLayoutReader* reader)
{
    GraphDiagramView* view = openGraphDiagramView(document, nullptr);
    if (reader)
        view->readLayout(reader->profile());
    return view;
}

KitTopWindow* makeEntityView(ProjectDocument& document, WindowLayoutReader* reader)
{
    EntityDiagramView* view = openEntityDiagramView(document, nullptr);
    if (reader)
        view->readLayout(reader->profile());
    // Refreshed after the stored layout has been read, and also when there is none.
    view->refresh(0);
    return view;
}

// The document's one model browser, made when it has none; it keeps no keys of its own.
KitTopWindow* makeModelBrowser(ProjectDocument& document, WindowLayoutReader*)
{
    showModelBrowser(document);
    // The cast gives null when the document has no browser or its window is of another type, so
    // the caller gets either the right window or none.
    return dynamic_cast<ModelBrowserWindow*>(document.modelBrowser());
}

// A new explorer for each stored one; only its place is kept.
KitTopWindow* makeModelExplorer(ProjectDocument& document, WindowLayoutReader*)
{
    return openModelExplorer(document);
}

}  // namespace

std::vector<Rect16> arrangedPlaces(WindowArrangement arrangement, const Rect16& area, std::size_t count)
{
    switch (arrangement) {
    case WindowArrangement::cascade: return cascade(area, count);
    case WindowArrangement::sideBySide: return tile(area, count, true);
    case WindowArrangement::oneBelowAnother: return tile(area, count, false);
    case WindowArrangement::minimisedInARow: return minimisedRow(area, count);
    }
    return {};
}

void arrangeWindows(MainWindow& window, WindowArrangement arrangement)
{
    // One flag selects both groups: windows whose minimised state differs from it are left out,
    // and so take up no place in the arrangement.
    const bool minimisedOnes = arrangement == WindowArrangement::minimisedInARow;
    std::vector<WindowBase*> windows;
    for (WindowBase* child : window.windows())
        if (child->isShown() && child->isMinimised() == minimisedOnes)
            windows.push_back(child);
    const std::vector<Rect16> places = arrangedPlaces(arrangement, window.windowArea(), windows.size());
    for (std::size_t n = 0; n < windows.size(); ++n) {
        // A maximised window goes back to its normal state first, so that the place is then set on
        // an ordinary window.
        if (windows[n]->isMaximised())
            windows[n]->restore();
        windows[n]->setPosSize(places[n].topLeft(), places[n].getSize());
    }
}

bool closeAllWindows(MainWindow& window)
{
    // Each closed window leaves the list: walk a copy, skipping those that went
    // with another.
    const std::vector<WindowBase*> windows = window.windows();
    for (WindowBase* child : windows) {
        // The list is looked at afresh on every turn because closing changes it. The copied
        // pointer is just compared until it is found there; a window that has gone must not be
        // touched through it.
        const std::vector<WindowBase*>& left = window.windows();
        if (std::find(left.begin(), left.end(), child) == left.end())
            continue;
        if (!child->close())
            return false;
    }
    return true;
}

EditorWindow* findEditorWindow(MainWindow& window, const KitString& file)
{
    // Both sides are made absolute before isSameFile() compares them, so a relative and a full
    // name can meet. Editors without a file name are passed over, as they have no file to compare.
    const std::string wanted = KitFileEntry(file).absolute().nativePath();
    for (WindowBase* open : window.windows())
        if (auto* editor = dynamic_cast<EditorWindow*>(open))
            if (!editor->fileName().isEmpty()
                && isSameFile(KitFileEntry(editor->fileName()).absolute().nativePath(), wanted))
                return editor;
    return nullptr;
}

void registerAppLayoutMakers()
{
    registerLayoutWindowMaker(LayoutWindowKind::entityView, &makeEntityView);
    registerLayoutWindowMaker(LayoutWindowKind::graphView, &makeGraphView);
    registerLayoutWindowMaker(LayoutWindowKind::editorWindow, &makeEditorWindow);
    registerLayoutWindowMaker(LayoutWindowKind::modelBrowser, &makeModelBrowser);
    registerLayoutWindowMaker(LayoutWindowKind::modelExplorer, &makeModelExplorer);
}

// A null maker takes the registration back. A kind added to registerAppLayoutMakers() needs its
// line here as well.
void unregisterAppLayoutMakers()
{
    registerLayoutWindowMaker(LayoutWindowKind::entityView, nullptr);
    registerLayoutWindowMaker(LayoutWindowKind::graphView, nullptr);
    registerLayoutWindowMaker(LayoutWindowKind::editorWindow, nullptr);
    registerLayoutWindowMaker(LayoutWindowKind::modelBrowser, nullptr);
    registerLayoutWindowMaker(LayoutWindowKind::modelExplorer, nullptr);
}

}  // namespace modelyard
