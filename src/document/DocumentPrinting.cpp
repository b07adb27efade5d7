// The document's print commands: the class graph of a graph view and the entity
// diagram of an entity view, each through the print dialog.

#include "app/Application.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "kit/KitFont.h"
#include "kit/KitPrinter.h"
#include "reports/DiagramPrintJobs.h"
#include "reports/PrintDialog.h"
#include "ui/FontChooser.h"

namespace modelyard {

// Without a printer the command ends silently. The job lives on this frame, which is enough
// because runPrintJob keeps no hold on it after returning.
void ProjectDocument::printDocument(KitWindow* window, DiagramArranger* graph, bool doubleSpacing,
                                    bool alternativeArrangement)
{
    KitPrinter* printer = Application::instance().printer();
    if (!printer)
        return;
    DocumentPrintJob job(window, *printer, *this, graph, doubleSpacing, alternativeArrangement);
    runPrintJob(window, job, DocumentPrintJob::titleText, graphPrintFontSlot);
}

void ProjectDocument::printEntityDiagram(KitWindow* window, EntityDiagram& diagram)
{
    KitPrinter* printer = Application::instance().printer();
    if (!printer)
        return;
    EntityDiagramPrintJob job(window, *printer, *this, diagram);
    runPrintJob(window, job, EntityDiagramPrintJob::titleText, entityPrintFontSlot);
}

// Shared by both print commands. The job is prepared and titled before the dialog is built on it,
// and a dialog result other than 1 leaves the stored font unchanged and prints nothing.
void ProjectDocument::runPrintJob(KitWindow* window, DiagramPrintJob& job, std::uint32_t titleText, int fontSlot)
{
    job.prepare();
    job.setTitle(StringCatalog::kitText(titleText));
    PrintDialog dialog(window, job);
    if (dialog.execute() != 1)
        return;
    const KitPrinter& printer = job.printer();
    // The printer's font is stored in the view's slot before printing, together with its height
    // converted back from device units.
    viewFont(fontSlot) = printer.font();
    setViewFontValue(fontSlot, fromDeviceSize(printer.font().size(), printer).getHeight());
    dialog.run();
}

}  // namespace modelyard
