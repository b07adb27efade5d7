// The document's print commands: the class graph of a graph view and the entity
// diagram of an entity view, each through the print dialog, and the model report
// through the report output dialog.
#include "reports/DocumentPrinting.h"

#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "kit/KitFont.h"
#include "kit/KitPrinter.h"
#include "reports/DiagramPrintJobs.h"
#include "reports/ModelReport.h"
#include "reports/PrintDialog.h"
#include "reports/ReportOutputDialog.h"
#include "ui/FontChooser.h"
#include "ui/ProgramShell.h"

namespace modelyard {
namespace {

void keepPrinterFont(ProjectDocument& document, const KitPrinter& printer, int fontSlot)
{
    document.viewFont(fontSlot) = printer.font();
    document.setViewFontValue(fontSlot, fromDeviceSize(printer.font().size(), printer).getHeight());
}

// Prepares and titles the job, runs the print dialog and, on its print button,
// keeps the printer's font in the slot and prints.
void runPrintJob(ProjectDocument& document, KitWindow* window, DiagramPrintJob& job, std::uint32_t titleText,
                 int fontSlot)
{
    job.prepare();
    job.setTitle(StringCatalog::kitText(titleText));
    PrintDialog dialog(window, job);
    if (dialog.execute() != 1)
        return;
    keepPrinterFont(document, job.printer(), fontSlot);
    dialog.run();
}

}  // namespace

void printReport(ProjectDocument& document, KitWindow* window, DiagramView* view)
{
    KitPrinter* printer = programShell().printer();
    if (!printer)
        return;
    ModelReport report(window, *printer, document, view);
    report.prepare();
    report.setTitle(StringCatalog::kitText(ModelReport::titleText));
    ReportOutputDialog dialog(window, document, report);
    if (dialog.execute() != 1)
        return;
    keepPrinterFont(document, *printer, ModelReport::reportFontSlot);
    applyReportOutput(dialog);
}

void printDocument(ProjectDocument& document, KitWindow* window, DiagramArranger* graph, bool doubleSpacing,
                   bool alternativeArrangement)
{
    KitPrinter* printer = programShell().printer();
    if (!printer)
        return;
    DocumentPrintJob job(window, *printer, document, graph, doubleSpacing, alternativeArrangement);
    runPrintJob(document, window, job, DocumentPrintJob::titleText, graphPrintFontSlot);
}

void printEntityDiagram(ProjectDocument& document, KitWindow* window, EntityDiagram& diagram)
{
    KitPrinter* printer = programShell().printer();
    if (!printer)
        return;
    EntityDiagramPrintJob job(window, *printer, document, diagram);
    runPrintJob(document, window, job, EntityDiagramPrintJob::titleText, entityPrintFontSlot);
}

}  // namespace modelyard
