#pragma once
// DiagramWindow: the common base of the diagram views, with its drawing canvas, the
// scroll and zoom bars, the extent and mapping, automatic scrolling, the deferred
// refresh, the side column with the overview and the class browser panel, and the
// commands both views share; DiagramCanvas, the canvas.

#include "diagram/DiagramView.h"
#include "document/ItemClipboard.h"
#include "document/ProjectDocumentWindow.h"
#include "foundation/ItemList.h"
#include "kit/KitMapMode.h"
#include "kit/KitScrollBar.h"
#include "kit/KitSplitter.h"
#include "kit/KitWindow.h"
#include "ui/CommandTarget.h"
#include "ui/WindowBase.h"
#include "views/ClassBrowserPanel.h"
#include "views/OverviewWindow.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace modelyard {

class KitMenu;
class KitPopupMenu;
class KitTransferData;
class MemoryArchive;

class DiagramWindow;
class KitProfile;
class ProjectDocument;

// 0 lays the diagram out again before the next paint, 1 repaints, 2 rebuilds now.
enum class RefreshMode : std::int32_t { relayout = 0, repaint = 1, rebuild = 2 };

// The child window the diagram is drawn into. Its logical coordinates are diagram
// coordinates; its input and paint events go to the owner unchanged.
class DiagramCanvas : public KitWindow {
public:
    explicit DiagramCanvas(DiagramWindow& owner);

    DiagramWindow& owner() const { return owner_; }

    void onPaint(const Rect16& rect) override;
    void onMouseDown(const MouseInput& input) override;
    void onMouseUp(const MouseInput& input) override;
    void onMouseMove(const MouseInput& input) override;
    void onKeyInput(const KeyInput& input) override;
    bool onQueryDrop(KitDropEvent& event) override;
    bool onDrop(KitDropEvent& event) override;

private:
    DiagramWindow& owner_;
};

// The bars and the corner box lie over the canvas's bottom and right edges; the
// visible part of the diagram is the canvas less one bar width on the right and at
// the bottom. The thumbs hold the offset of the visible top-left corner from the
// extent's top-left, in diagram units.
class DiagramWindow : public WindowBase, public DiagramView, public ProjectDocumentWindow, public CommandTarget {
public:
    static constexpr std::uint8_t mapUnit = KitMapMode::point;
    static constexpr std::int16_t zoomMinimum = 5;
    static constexpr std::int16_t zoomMaximum = 100;

    DiagramWindow(ProjectDocument* document, KitProfile* profile);
    ~DiagramWindow() override;

    ProjectDocument* projectDocument() const { return projectDocument_; }
    void setProjectDocument(ProjectDocument* document);
    DocumentBase* shownDocument() const override;
    DiagramCanvas& diagramCanvas() { return canvas_; }
    KitOutputDevice& canvasDevice() { return canvas_; }
    KitOutputDevice* canvas() override { return &canvas_; }
    KitScrollBar& horizontalBar() { return horizontalBar_; }
    KitScrollBar& verticalBar() { return verticalBar_; }
    KitScrollBar& zoomBar() { return zoomBar_; }
    std::int32_t scrollBarWidth() const { return scrollBarWidth_; }

    // In pixels: (0, 0) with the canvas size less the bar width on both sides.
    Rect16 visibleRect() const;
    // The visible part in the canvas's logical units.
    Rect16 visibleDiagramRect() const;
    Point16 visibleOrigin() const;

    // An extent beyond the 16-bit range (a large class graph) is kept in 32 bits. The
    // scroll bars then count in steps of several diagram units, so that the whole
    // fits their 16-bit range, and the canvas's logical units are diagram units less
    // the canvas base: a 32-bit point that moves, by whole steps, only when the
    // visible part would leave the 16-bit range. While the extent fits in 16 bits the
    // steps are single units and the base is (0, 0), so that logical units are
    // diagram units. extent() is the extent in logical units, clamped.
    void setDiagramExtent(const DiagramRect& extent) override;
    const DiagramRect& diagramExtent() const { return diagramExtent_; }
    DiagramPoint canvasBase() const { return base_; }
    DiagramPoint toDiagramPoint(Point16 logical) const { return {logical.getX() + base_.x, logical.getY() + base_.y}; }
    // Clamped to the 16-bit range, far outside the visible part.
    Rect16 toCanvas(const DiagramRect& rect) const { return rect.movedBy(-base_.x, -base_.y).clamped16(); }
    // The visible part in diagram units, and its top-left corner.
    DiagramRect visibleDiagramArea() const;
    DiagramPoint visibleDiagramOrigin() const;
    void scrollToDiagram(DiagramPoint point);
    // The overview's map units: diagram units while the extent fits in 16 bits, else
    // diagram units from the extent's corner divided by the shrink, so that the whole
    // extent fits.
    std::int32_t mapShrink() const { return mapShrink_; }
    DiagramPoint mapOrigin() const;
    Rect16 mapExtent() const;
    Point16 toMap(DiagramPoint point) const;
    DiagramPoint fromMap(Point16 point) const;
    // The canvas output size in diagram units at the current zoom.
    Size16 canvasDiagramSize() const;

    void setExtent(const Rect16& extent) override;
    void scrollTo(Point16 point);
    virtual void makeVisible(const Rect16& rect);
    // The same for a rectangle in diagram units.
    void makeAreaVisible(const DiagramRect& rect);
    // Every drag calls it on every pointer move, with the pointer in pixels.
    void autoScroll(Point16 pixel);
    void drawXorLine(Point16 from, Point16 to);

    // As RefreshMode values, so that the document's notices reach it.
    void refresh(int mode) override;
    void refreshRect(int mode, const Rect16& rect);
    bool isRefreshPending() const { return refreshPending_ != 0; }
    std::int32_t pendingMode() const { return pendingMode_; }
    // The next paint has taken the noted refresh.
    void clearPendingRefresh() { refreshPending_ = 0; }

    void setZoom(std::int16_t percent);
    std::int16_t zoomPercent() const { return zoomBar_.thumbPosition(); }
    // The side column on the right: the overview pane on top, the class browser
    // panel below, each shown only once the window has it. The column's grip exists
    // while a pane is shown, the grip between the panes while both are. The width
    // is reported 0 without the column, the height 0 without the second grip.
    void sidePaneState(bool& overviewShown, bool& panelShown, std::int32_t& sideWidth,
                       std::int32_t& overviewHeight) const;
    void setSidePaneState(bool overviewShown, bool panelShown, std::int32_t sideWidth, std::int32_t overviewHeight);
    // The panes are made on first show, so that every kind of view has them.
    OverviewWindow* overviewWindow() const { return overview_.get(); }
    ClassBrowserPanel* browserPanel() const { return panel_.get(); }
    void showOverview();
    void hideOverview() { hidePane(overview_.get()); }
    void showBrowserPanel();
    void hideBrowserPanel() { hidePane(panel_.get()); }
    // The graph whose node marks the panel keeps in step with: the class graph,
    // unless the view has another.
    virtual DiagramGraph* diagramGraph() { return graph(); }
    // A node's mark changed in the view: the panel's row of its class follows, and
    // no notice goes back to the view. The views call it from elementChanged when
    // asked to mirror.
    void mirrorMark(GraphItem* node);
    // The view laid its diagram out again: the panel, when shown, is filled anew and
    // the overview repainted.
    void diagramLaidOut();
    // Every window of the document that shows this window's view definition (every
    // window, when it shows none) is refreshed.
    void refreshDefinitionViews(int mode);
    // Every window of the document is refreshed.
    void refreshAllViews(int mode);
    // A new view definition named by the text (numbered past the names in use) of the
    // chosen classes, or of all the others when marked is false, each at its place in
    // the whole document; the window then shows it and its windows are refreshed.
    void newViewFromClasses(ItemList& chosen, bool marked, std::uint32_t nameText, int refreshMode);
    // Dropped files: each model file among them is merged into the document, one after
    // another, through the merge's choice dialog; then every other file is offered in
    // the source collection dialog for an analysis run. True when the data held files.
    static bool offersFiles(const KitTransferData* data);
    bool mergeDroppedFiles(const KitTransferData& data);
    // The transfer formats of a list of class names and of one view name.
    static constexpr int classListFormat = ItemTransferFormat::classNames;
    static constexpr int viewNameFormat = ItemTransferFormat::viewName;
    // Whether the data holds a format; its bytes as an archive (false when not there).
    static bool offers(const KitTransferData* data, int format);
    static bool loadDropped(const KitTransferData* data, int format, MemoryArchive& archive);
    // A dropped view name shows that view definition; dropped class names join the
    // shown definition, and are taken only when a class came in (a panel moving its
    // classes here would otherwise lose those the definition had already). False when
    // the data holds neither; taken tells what the drop answers.
    bool dropNames(const KitTransferData* data, int refreshMode, bool& taken);
    bool isOverviewShown() const { return overview_ && overview_->isShown(); }
    bool isBrowserPanelShown() const { return panel_ && panel_->isShown(); }
    KitSplitter* columnSplitter() const { return columnSplitter_.get(); }
    KitSplitter* paneSplitter() const { return paneSplitter_.get(); }
    std::int32_t sideWidth() const { return sideWidth_; }
    std::int32_t overviewHeight() const { return overviewHeight_; }

    // True when it appended any.
    bool collectMarkedObjects(ItemList& list);
    using DiagramView::collectMarkedObjects;
    bool isViewApplied() const override { return DiagramView::isViewApplied(); }

    // The only window of its document closes the document (with its save question);
    // another leaves the document's list and goes. Always true.
    bool close() override;
    // The commands both views handle; false for another id and while the
    // application is busy.
    bool onViewBaseCommand(std::uint16_t id);
    // The view's own commands, ending in onViewBaseCommand. As the active window,
    // the main window's menus reach it here too.
    bool onCommand(std::uint16_t id) override { return onViewBaseCommand(id); }
    // The items of the menus the view brings to the main window (menuResources),
    // and the model report of the main window's Model menu.
    bool knowsCommand(std::uint16_t id) const override;
    // The states of those items as the view stands, as each menu opens.
    virtual void updateMenus(KitMenu&) {}
    // A context menu over the canvas at a pixel: the chosen command runs once the
    // menu is gone, and the holds on autosave of the gesture that opened it end.
    void runContextMenu(std::unique_ptr<KitPopupMenu> menu, Point16 at);
    // The pop-up resources of the main window's menus while the view is active.
    virtual std::vector<std::uint16_t> menuResources() const = 0;

    void onResize() override;
    // The canvas's paint, in diagram coordinates.
    virtual void onCanvasPaint(const Rect16& rect) = 0;

    // The canvas base moved by (dx, dy): logical points the view keeps are now off by
    // (-dx, -dy).
    virtual void onCanvasBaseMoved(std::int32_t dx, std::int32_t dy) { (void)dx, (void)dy; }

    // What each view supplies.
    virtual void buildDiagram() = 0;
    virtual void itemChanged(GraphItem* item) = 0;
    virtual void elementChanged(GraphItem* node, bool mirror) = 0;
    virtual std::int32_t viewKind() const = 0;
    virtual bool scrollToObject(ObjectBase* object) = 0;
    virtual void drawOnDevice(KitOutputDevice& device) = 0;
    virtual void showViewDefinition(ViewDefinition* definition) = 0;
    virtual void drawVisibleArea() = 0;
    virtual void drawArea(const Rect16& rect) = 0;
    ViewDefinition* viewDefinition() const override { return currentViewDefinition(); }

    // The clipboard pictures of both views: the visible part as a bitmap, and the
    // whole diagram as an SVG picture that drawPicture draws over pictureBounds;
    // false when nothing went onto the clipboard.
    bool copyVisibleArea();
    bool copyWholeDiagram();
    // Empty when the picture could not be written.
    std::string wholeDiagramPicture();
    virtual Rect16 pictureBounds() { return extent(); }
    virtual KitString pictureTitle() const = 0;
    virtual void drawPicture(KitOutputDevice& device, const Rect16& whole) = 0;

    // ProjectDocumentWindow.
    const KitTopWindow& frame() const override { return *this; }
    std::int32_t layoutKind() const override { return viewKind(); }
    void writeLayout(WindowLayoutWriter& writer) const override;
    // The keys writeLayout wrote, from the profile's selected section: the zoom, the
    // two fonts, the side column and the view definition by name (none when no
    // definition of that name is left), applied or not. Each view kind reads its own
    // keys after these.
    virtual void readLayout(const KitProfile& profile);

protected:
    long onHorizontalScroll(KitScrollBar* bar);
    long onVerticalScroll(KitScrollBar* bar);
    long onScrollEnd(KitScrollBar* bar);
    long onZoomScroll(KitScrollBar* bar);
    long onZoomScrollEnd(KitScrollBar* bar);
    long onColumnSplitMoved(KitSplitter* grip);
    long onPaneSplitMoved(KitSplitter* grip);

private:
    // The items of menuResources, read on first asking.
    mutable std::set<std::uint16_t> commandIds_;
    // The canvas mapping with the origin taken from the thumbs.
    void applyOrigin();
    KitMapMode mapping(Point16 origin) const;
    Size16 toDiagram(Size16 pixels) const;
    // The extent once more, after a change of zoom or size.
    void reapplyExtent();
    // The base for a visible corner: (0, 0) while the extent fits in 16 bits.
    DiagramPoint baseFor(DiagramPoint visible) const;
    // The bar's thumb for an offset from the extent's corner, in diagram units.
    static void setThumbFor(KitScrollBar& bar, std::int32_t offset, std::int32_t step);
    void scrollByBar(KitScrollBar& bar, bool vertical);
    void noteRefresh(int mode);
    void showPane(KitWindow* pane);
    void hidePane(KitWindow* pane);
    // The panes and grips in the column as the width and height stand.
    void placeSideColumn();
    void closeSideColumn();

    ItemList elementList_;
    DiagramRect diagramExtent_;
    DiagramPoint base_;
    // Diagram units per scroll-bar unit.
    std::int32_t stepX_ = 1;
    std::int32_t stepY_ = 1;
    std::int32_t mapShrink_ = 1;
    ProjectDocument* projectDocument_;
    DiagramCanvas canvas_;
    KitScrollBar horizontalBar_;
    KitScrollBar verticalBar_;
    KitScrollBar zoomBar_;
    KitWindow cornerBox_;
    std::int32_t scrollBarWidth_ = 16;
    std::unique_ptr<OverviewWindow> overview_;
    std::unique_ptr<ClassBrowserPanel> panel_;
    std::unique_ptr<KitSplitter> paneSplitter_;
    std::unique_ptr<KitSplitter> columnSplitter_;
    std::int32_t sideWidth_ = 0;
    std::int32_t overviewHeight_ = 0;
    std::int32_t pendingMode_ = 0;
    std::uint8_t refreshPending_ = 0;
};

}  // namespace modelyard
