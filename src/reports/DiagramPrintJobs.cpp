/*
 * Supplies the two diagram jobs with their fonts, header, extent and drawing, while the base class
 * does the paging. For both, applyFont() sets the printer's font, preparePrintRun() measures the
 * diagram with the printer and returns the page count, and drawDiagram() runs once for each page
 * drawn. Preparing changes the same arranger or diagram that the window uses and stops the
 * window's updating, so each prepared run needs finishPrintRun() to bring back the screen state.
 */
#include "reports/DiagramPrintJobs.h"

#include "diagram/ClassGraphEdits.h"
#include "diagram/DiagramArranger.h"
#include "diagram/DiagramView.h"
#include "diagram/EntityDiagram.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "kit/KitOutputDevice.h"
#include "kit/KitPrinter.h"
#include "kit/KitWindow.h"
#include "model/ViewDefinition.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace modelyard {
namespace {

constexpr const char* headerJoiner = " - ";

// The window's updating goes off for the print run and comes back with a repaint.
void holdUpdates(KitWindow* window)
{
    if (window)
        window->setUpdateMode(false);
}

void releaseUpdates(KitWindow* window)
{
    if (!window)
        return;
    window->setUpdateMode(true);
    window->invalidate();
    window->update();
}

}  // namespace

KitString diagramHeaderText(ProjectDocument& document, const DiagramView* view)
{
    std::string header = document.documentTitle().chars;
    // A title "Shop" with a definition "Orders" gives "Shop - Orders"; without a view or a
    // definition the title stands alone.
    if (ViewDefinition* definition = view ? view->currentViewDefinition() : nullptr)
        header += std::string(headerJoiner) + definition->name().chars();
    return KitString(header);
}

DocumentPrintJob::DocumentPrintJob(KitWindow* parentWindow, KitPrinter& printer, ProjectDocument& document,
                                   DiagramArranger* arranger, bool doubleSpacing, bool alternativeArrangement)
    : DiagramPrintJob(parentWindow, printer),
      document_(document),
      view_(dynamic_cast<DiagramView*>(parentWindow)),
      arranger_(arranger),
      doubleSpacing_(doubleSpacing ? 1 : 0),
      alternativeArrangement_(alternativeArrangement ? 1 : 0)
{
}

KitString DocumentPrintJob::printDialogTitle() const
{
    return StringCatalog::kitText(titleText);
}

KitString DocumentPrintJob::previewTitle() const
{
    return StringCatalog::kitText(titleText);
}

KitString DocumentPrintJob::headerText() const
{
    return diagramHeaderText(document_, view_);
}

void DocumentPrintJob::applyFont()
{
    useFixedUnit();
    if (view_)
        printer().setFont(printableFont(view_->nameFont()));
}

std::int32_t DocumentPrintJob::preparePrintRun()
{
    // Done before the test for an arranger, because finishPrintRun() releases the updates in
    // either case.
    holdUpdates(parentWindow());
    if (!arranger_) {
        // An empty extent gives a page count of 0.
        countTiles(Rect16(0, 0, 0, 0));
        return pageCount();
    }
    useFixedUnit();
    sizeGraphNodes(*arranger_, printer(), true, doubleSpacing_ != 0);
    // Taken before measureLineMetrics(), while the doubling below reads the values again after it.
    // If measuring turned a margin of 10 into 80, the graph would be arranged with 160 and the
    // margin would then go back to 10.
    const std::int32_t margin = arranger_->margin();
    const std::int32_t spacing = arranger_->spacing();
    measureLineMetrics(*arranger_, printer());
    if (doubleSpacing_) {
        arranger_->setMargin(2 * arranger_->margin());
        arranger_->setSpacing(2 * arranger_->spacing());
    }
    // The transposed arrangement counts only together with double spacing. drawDiagram() passes
    // printGraph() the same combination, and the two must stay alike so that the drawing fits the
    // arrangement.
    if (doubleSpacing_ && alternativeArrangement_)
        arranger_->arrangeTransposed();
    else
        arranger_->arrange();
    arranger_->setMargin(margin);
    arranger_->setSpacing(spacing);
    countTiles(arranger_->bounds());
    return pageCount();
}

std::int32_t DocumentPrintJob::finishPrintRun()
{
    // The view builds its graph again for its canvas, keeping the current node and
    // the marks; the arranger printed goes with the old graph.
    if (view_ && arranger_ && view_->graph() == arranger_ && view_->canvas()) {
        document_.relayoutGraph(*view_, *view_->canvas());
        // Follows the view to its current graph, so that arranger() and a later run do not use the
        // replaced one.
        arranger_ = view_->graph();
    }
    // Comes after the new layout, so the repaint shows the graph as arranged for the screen.
    releaseUpdates(parentWindow());
    return 0;
}

void DocumentPrintJob::drawDiagram(KitOutputDevice& device)
{
    if (arranger_)
        document_.printGraph(device, *arranger_, doubleSpacing_ != 0, doubleSpacing_ && alternativeArrangement_,
                             nullptr);
}

EntityDiagramPrintJob::EntityDiagramPrintJob(KitWindow* parentWindow, KitPrinter& printer, ProjectDocument& document,
                                             EntityDiagram& diagram)
    : DiagramPrintJob(parentWindow, printer), document_(document), diagram_(diagram)
{
}

KitString EntityDiagramPrintJob::printDialogTitle() const
{
    return StringCatalog::kitText(titleText);
}

KitString EntityDiagramPrintJob::previewTitle() const
{
    return StringCatalog::kitText(titleText);
}

KitString EntityDiagramPrintJob::headerText() const
{
    return diagramHeaderText(document_, diagram_.ownerView());
}

void EntityDiagramPrintJob::applyFont()
{
    const DiagramView* view = diagram_.ownerView();
    const KitFont textFont = printableFont(view ? view->nameFont() : printer().font());
    const KitFont labelFont = printableFont(view ? view->labelFont() : printer().font());
    const std::int32_t textHeight = textFont.size().getHeight();
    // A label height of 9 against a text height of 12 gives 0.75. A text height of 0 cannot be
    // divided by, so both fonts then count as equally high.
    fontRatio_ = textHeight != 0 ? double(labelFont.size().getHeight()) / double(textHeight) : 1.0;
    useFixedUnit();
    printer().setFont(textFont);
    // Needs the ratio and the printer's font, both set just above.
    scaleDiagramFont();
}

void EntityDiagramPrintJob::scaleDiagramFont()
{
    diagramFont_ = printer().font();
    // The ratio is kept and applied to whatever font the printer has now: 33 at 0.75 is 24.75, cut
    // to 24. Limiting the value before the cast matters because converting a double outside the
    // 16-bit range is undefined.
    const double height = std::trunc(double(diagramFont_.size().getHeight()) * fontRatio_);
    diagramFont_.setSize(Size16(0, std::int16_t(std::clamp(height, -32767.0, 32767.0))));
}

void EntityDiagramPrintJob::measurePrintExtent()
{
    // Cleared first so that nothing of an earlier measurement, made with other cell sizes, stays
    // in the extent.
    for (std::int32_t& value : diagram_.printExtent)
        value = 0;
    // advance() hands out the node and moves on, so the loop has no step of its own.
    for (ItemListIter it(diagram_.nodes()); it.valid();)
        diagram_.widenPrintExtent(static_cast<GraphNode*>(it.advance()), true, false);
}

std::int32_t EntityDiagramPrintJob::preparePrintRun()
{
    holdUpdates(parentWindow());
    // The font may have been chosen anew in the print dialog.
    scaleDiagramFont();
    useFixedUnit();
    // Must come before measurePrintExtent(), since the extent depends on the cells measured for
    // the printer.
    diagram_.measureForPrint(printer());
    measurePrintExtent();
    const std::int32_t* e = diagram_.printExtent;
    // The extent holds the vertical value first in each pair and Rect16 takes the horizontal one
    // first, hence the swapped indices: {10, 20, 300, 400} becomes Rect16(20, 10, 400, 300).
    countTiles(Rect16(std::int16_t(std::clamp(e[1], -32767, 32767)), std::int16_t(std::clamp(e[0], -32767, 32767)),
                      std::int16_t(std::clamp(e[3], -32767, 32767)), std::int16_t(std::clamp(e[2], -32767, 32767))));
    return pageCount();
}

std::int32_t EntityDiagramPrintJob::finishPrintRun()
{
    // The cell size goes back first, so that the extent measured next is the one for the screen.
    diagram_.setCellSize(diagram_.savedCellWidth(), diagram_.savedCellHeight());
    measurePrintExtent();
    releaseUpdates(parentWindow());
    return 0;
}

void EntityDiagramPrintJob::drawDiagram(KitOutputDevice& device)
{
    // The boxes are named in the view's name font: one of the default height would
    // come out at the default number of printer dots.
    DiagramView* view = diagram_.ownerView();
    // A copy, because setNameFont() replaces the view's font until the page is drawn.
    const KitFont screenFont = view ? view->nameFont() : KitFont();
    if (view)
        view->setNameFont(printableFont(screenFont));
    diagram_.printDraw(device, false, diagramFont_);
    // Put back after each page, so the view keeps its screen font between pages and the next call
    // scales from that font, not from one already made printable.
    if (view)
        view->setNameFont(screenFont);
}

}  // namespace modelyard
